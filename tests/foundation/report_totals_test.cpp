// The report sort list and the total accumulators.
#include "foundation/report_totals.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Fills a fresh list through add, sorts it and returns the keys in their new order.
QStringList sorted(QStringList keys)
{
    ReportSortList list;
    list.ClearSortList();
    for (const QString& k : keys)
        list.add(k);
    list.SortList();
    return list.keys();
}

}  // namespace

TEST(ReportSortListTest, SortsAscendingByCharacterCode)
{
    struct Case {
        QStringList in, out;
    } cases[] = {
        {{u"002001"_s, u"001003"_s, u"001002"_s}, {u"001002"_s, u"001003"_s, u"002001"_s}},
        // A key that begins a longer one sorts first.
        {{u"001002"_s, u"001"_s}, {u"001"_s, u"001002"_s}},
        // Binary order: upper case before lower case, blank before digits,
        // Hangul after ASCII in syllable order.
        {{u"b"_s, u"B"_s, u"a"_s}, {u"B"_s, u"a"_s, u"b"_s}},
        {{u"001가나"_s, u"001 가"_s, u"001각"_s}, {u"001 가"_s, u"001가나"_s, u"001각"_s}},
        {{u"가"_s, u"Z"_s, u"a"_s, u"1"_s}, {u"1"_s, u"Z"_s, u"a"_s, u"가"_s}},
        {{}, {}},
        {{u"x"_s}, {u"x"_s}},
    };
    // The empty and single-key cases show that sorting needs no minimum number of keys.
    for (const Case& c : cases)
        EXPECT_EQ(sorted(c.in), c.out) << c.in.join(u',').toStdString();
}

TEST(ReportSortListTest, ClearEmptiesAndCountsFromOne)
{
    ReportSortList list;
    list.add(u"b"_s);
    list.add(u"a"_s);
    ASSERT_EQ(list.ReportSortCount(), 2);
    // at counts from one, so before SortList at(1) is the first key added.
    EXPECT_EQ(list.at(1), u"b"_s);
    list.SortList();
    EXPECT_EQ(list.at(1), u"a"_s);
    list.ClearSortList();
    EXPECT_EQ(list.ReportSortCount(), 0);
    // Sorting after a clear leaves the count at zero.
    list.SortList();
    EXPECT_EQ(list.ReportSortCount(), 0);
}

TEST(ReportTotalsTest, ResetCascadesFromTheLevelDown)
{
    // Index 0 stays zero; material k gets k whole units, so material 13 holds 13 units.
    MaterialUnits one{};
    for (int k = 1; k <= MaterialCount; ++k)
        one[k] = k * DecimalUnitsPerOne;

    // Which of G, T, S, A, B keep their sums after each reset.
    struct Case {
        QString level;
        std::array<bool, 5> kept;
    } cases[] = {
        {u"G"_s, {false, false, false, false, false}}, {u"T"_s, {true, false, false, false, false}},
        {u"S"_s, {true, true, false, false, false}},   {u"A"_s, {true, true, true, false, false}},
        {u"B"_s, {true, true, true, false, false}},    {u"g"_s, {true, true, true, true, true}},
        {u"X"_s, {true, true, true, true, true}},      {u"T "_s, {true, true, true, true, true}},
        {u""_s, {true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        ReportTotals t;
        for (TotalsSet* s : {&t.Grand, &t.Group, &t.LevelS, &t.PanelA, &t.PanelB})
            s->add(one, 6 * DecimalUnitsPerOne);
        // G clears all five sets, T clears from Group down, S from LevelS down, and A and B both
        // clear the two panels; the match is exact, so lower case, another letter, a trailing
        // blank or an empty level clears nothing.
        t.ResetTotals(c.level);
        const std::array<const TotalsSet*, 5> sets{&t.Grand, &t.Group, &t.LevelS, &t.PanelA, &t.PanelB};
        for (int i = 0; i < 5; ++i) {
            const qint64 expectVolume = c.kept[i] ? 6 * DecimalUnitsPerOne : 0;
            EXPECT_EQ(sets[i]->Volume, expectVolume) << c.level.toStdString() << " set " << i;
            EXPECT_EQ(sets[i]->Materials[13], c.kept[i] ? 13 * DecimalUnitsPerOne : 0)
                << c.level.toStdString() << " set " << i;
            EXPECT_EQ(sets[i]->Materials[1], c.kept[i] ? DecimalUnitsPerOne : 0);
        }
    }
}

TEST(ReportTotalsTest, AddFieldsSumsThirteenWeightsAndVolumeExactly)
{
    // S1 "01200", C2 "012.5", A4 "1.234": one decimal and three decimals kept.
    const QByteArray weights = "01200" + QByteArray(25, '0') + "012.5" + QByteArray(25, '0') + "1.234";
    // Thirteen five-character fields: S1 at offset 0, C2 as field 7 at offset 30 and A4 as field
    // 13 at offset 60.
    ASSERT_EQ(weights.size(), 65);
    TotalsSet s;
    s.addFields(weights, "6.00");
    s.addFields(weights, "5.5 ");
    EXPECT_EQ(s.Materials[1], 2400 * DecimalUnitsPerOne);
    // 12.5 added twice is 25, shown as 250000, so one unit is a ten-thousandth.
    EXPECT_EQ(s.Materials[7], 250000);
    // 1.234 added twice is 2.468, 24680 units; the volume 6.00 + 5.5 is 11.5, 115000 units, the
    // trailing blank of "5.5 " ignored.
    EXPECT_EQ(s.Materials[13], 24680);
    EXPECT_EQ(s.Volume, 115000);
    // Index 0 lies outside the thirteen fields and is never added to.
    EXPECT_EQ(s.Materials[0], 0);
    // A short field counts its missing weights as 0.
    TotalsSet t;
    t.addFields("00010", "");
    EXPECT_EQ(t.Materials[1], 10 * DecimalUnitsPerOne);
    EXPECT_EQ(t.Materials[2], 0);
}

TEST(DecimalUnitsTest, ReadsFieldTextsExactly)
{
    const struct {
        const char* text;
        qint64 units;
    } cases[] = {
        {"6.00", 60000},    {"  12", 120000}, {"012.5", 125000}, {".1234", 1234}, {"1.23456", 12346},
        {"1.23449", 12345}, {"-5", -50000},   {"0000a", 0},      {"abc", 0},      {"", 0},
        {"1 2", 120000},    {"1E2", 1000000}, {"3.", 30000},     {"*****", 0},
    };
    // Leading blanks are skipped, a fifth decimal rounds the fourth ("1.23456" gives 12346,
    // "1.23449" gives 12345), an inner blank is passed over ("1 2" reads 12), an E exponent is
    // read, reading stops at a letter or asterisk, and text with no leading number gives 0.
    for (const auto& c : cases) {
        EXPECT_EQ(DecimalUnits(QByteArrayView(c.text)), c.units) << c.text;
        // The QString overload must read the same value as the byte view.
        EXPECT_EQ(DecimalUnits(QString::fromLatin1(c.text)), c.units) << c.text;
    }
    // A Hangul character ends the number as a letter does.
    EXPECT_EQ(DecimalUnits(u"12가"_s), 120000);
}

TEST(DecimalUnitsTest, FormatsMasksRoundingHalvesAwayFromZero)
{
    const struct {
        const char* text;
        int decimals;
        const char* shown;
    } cases[] = {
        {"2.5", 0, "3"},    {"1.005", 2, "1.01"},  {"0.125", 2, "0.13"},   {"0.124", 2, "0.12"},
        {"2.45", 1, "2.5"}, {"0", 2, "0.00"},      {"0.4", 0, "0"},        {"12345", 0, "12345"},
        {"-2.5", 0, "-3"},  {"-0.004", 2, "0.00"}, {".1234", 4, "0.1234"}, {"99.995", 2, "100.00"},
    };
    // Rounding works on the exact units: "1.005" to two decimals is 1.01, "99.995" carries to
    // 100.00, "-2.5" gives -3, and "-0.004" rounds to zero with no minus sign.
    for (const auto& c : cases)
        EXPECT_EQ(FormatUnits(DecimalUnits(QByteArrayView(c.text)), c.decimals), QString::fromLatin1(c.shown))
            << c.text << " " << c.decimals;
    // A sum of many small values stays exact: 10,000 x 0.01 is 100.00.
    qint64 sum = 0;
    // Each 0.01 is exactly 100 units, so 10,000 of them are 1,000,000 units with no drift.
    for (int i = 0; i < 10000; ++i)
        sum += DecimalUnits(QByteArrayView("0.01"));
    EXPECT_EQ(FormatUnits(sum, 2), u"100.00"_s);
}
