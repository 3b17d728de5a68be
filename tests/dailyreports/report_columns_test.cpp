// The report columns: masked numbers rounded half away from zero on the exact
// value and never cut, and stored fields kept to their display width.
#include "dailyreports/report_columns.h"
#include "foundation/decimal_sum.h"
#include "foundation/formatting.h"
#include "platform/cp949.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

TEST(ReportColumnsTest, MaskedColumnRoundsHalvesAwayFromZero)
{
    const struct {
        const char* field;
        int decimals;
        int width;
        QString expected;
    } cases[] = {
        {"002.5", 0, 6, u"     3"_s}, {"1.005", 2, 6, u"  1.01"_s},          {"0.125", 2, 6, u"  0.13"_s},
        {"012.5", 1, 6, u"  12.5"_s}, {"  -2.5", 0, 4, u"  -3"_s},           {"-0.004", 2, 6, u"  0.00"_s},
        {"", 2, 5, u" 0.00"_s},       {"99999", 0, 3, u"99999"_s},           {"6.00", 2, 8, u"    6.00"_s},
        {"0.05", 1, 4, u" 0.1"_s},    {"1234.5678", 2, 10, u"   1234.57"_s},
    };
    // "1.005" gives "1.01" and "0.125" gives "0.13" because the units are exact decimals; "-0.004"
    // shows no minus sign; an empty field reads as zero; "99999" in width 3 overflows rather than
    // being cut.
    for (const auto& c : cases) {
        // The field text becomes an integer count of units. The second check holds MaskedColumn to
        // the same text as RightAlign over FormatUnits.
        const qint64 units = DecimalUnits(QByteArrayView(c.field));
        EXPECT_EQ(MaskedColumn(units, c.decimals, c.width), c.expected) << c.field;
        EXPECT_EQ(MaskedColumn(units, c.decimals, c.width),
                  RightAlign(FormatUnits(units, c.decimals), c.width))
            << c.field;
    }
    EXPECT_EQ(MaskedCount(7, 3), u"  7"_s);
    // 1000 needs four characters, so width 3 is exceeded, not cut.
    EXPECT_EQ(MaskedCount(1000, 3), u"1000"_s);
}

TEST(ReportColumnsTest, SumsStayExactOverManyLoads)
{
    // A thousand loads of 0.1: binary fractions would drift below 100.
    TotalsSet sums;
    // Only material slot 7 gets a value; the rest stay zero.
    MaterialUnits tenth{};
    tenth[7] = DecimalUnits(QByteArrayView("000.1"));
    // Exact units give 1000 × 0.1 = 100.0 and 1000 × 0.05 = 50.00 with no drift.
    for (int i = 0; i < 1000; ++i)
        sums.add(tenth, DecimalUnits(QByteArrayView("0.05")));
    EXPECT_EQ(MaskedColumn(sums.Materials[7], 1, 8), u"   100.0"_s);
    EXPECT_EQ(MaskedColumn(sums.Volume, 2, 8), u"   50.00"_s);
}

TEST(ReportColumnsTest, StoredFieldsKeepTheirWidth)
{
    // The two CP949 bytes of one syllable; left(1) is its lead byte alone.
    const QByteArray ga = cp949::encode(u"가"_s);
    const struct {
        QByteArray field;
        int width;
        QString expected;
    } cases[] = {
        {"2026-12-12", 10, u"2026-12-12"_s},
        {cp949::encode(u"가나다25  "_s), 10, u"가나다25  "_s},
        {QByteArray("ABCDEFGHI") + ga.left(1), 10, u"ABCDEFGHI "_s},  // a cut character
        {"007", 5, u"007  "_s},                                       // a short field
    };
    for (const auto& c : cases) {
        // The leading "|" shows AppendStored adds to the text already there.
        QString line = u"|"_s;
        AppendStored(line, c.field, c.width);
        EXPECT_EQ(line, u"|"_s + c.expected) << c.field.toHex().toStdString();
        // Every case fills exactly its width in display columns: the lone lead byte becomes a
        // space, and "007" gains two spaces.
        EXPECT_EQ(cp949::width(line), 1 + c.width);
    }
}

}  // namespace
