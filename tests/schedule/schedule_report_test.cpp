// The review-list line and the body of the printed schedule, column by column.
#include "foundation/formatting.h"
#include "platform/cp949.h"
#include "schedule/schedule_report.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace schedule;

namespace {

// Returns n blanks, the padding that the fixed-width columns below are built from.
QString blanks(int n) { return QString(n, u' '); }

// Builds a line whose names are fitted to the 24-byte fields as stored; mix, product, balance
// volume and admixture are fixed, so only kind, names, planned volume and KS vary between cases.
ScheduleRecord line(const QString& kind, const QString& customer, const QString& site, const QString& planned,
                    const QString& ks = u"YES"_s)
{
    ScheduleRecord r;
    r.OrderKind = kind;
    r.CustomerName = FitToByteWidth(customer, 24);
    r.SiteName = FitToByteWidth(site, 24);
    r.MixNo = u"012"_s;
    r.ProductName = u"25-21-150 "_s;
    r.PlannedVolume = planned;
    r.BalanceVolume = u"0000020"_s;
    r.AdmixtureName = u"지연제    "_s;
    r.KsFlag = ks;
    return r;
}

// The 132-dash rule that opens and closes the total and separates each group of printed lines.
const QString Rule = QString(132, u'-');

}  // namespace

// Review layout: a three-wide number, the kind word, the customer in 24 columns, a blank, the site
// in 24 columns, then mix number, product and planned volume; "0012.5" prints as "12.50", for a
// width of 82.
TEST(ScheduleReviewTest, LineHas82ColumnsWithTheKindWord)
{
    const QString text = ScheduleReviewLine(3, line(u"2"_s, u"대한건설"_s, u"서울 현장"_s, u"0012.5"_s));
    EXPECT_EQ(text,
              u"  3  그룹 대한건설"_s + blanks(16) + u' ' + u"서울 현장"_s + blanks(15)
                  + u"012  25-21-150    12.50"_s);
    EXPECT_EQ(cp949::width(text), 82);
}

// An unknown kind such as "9" has no word, so its columns vanish: the customer name starts at
// column 7 and the line is 4 columns shorter, at 78.
TEST(ScheduleReviewTest, OtherKindsTakeNoColumns)
{
    const QString text = ScheduleReviewLine(12, line(u"9"_s, u"A"_s, u"B"_s, u"0000006"_s));
    EXPECT_EQ(text.left(7), u" 12   A"_s);
    EXPECT_EQ(cp949::width(text), 78);
}

// An empty day still prints the rule, a TOTAL line with a count of 0 and a sum of 0.00, and the
// closing rule.
TEST(SchedulePrintoutTest, EmptyDayPrintsRuleTotalRule)
{
    const QStringList body = PrintoutBody({});
    ASSERT_EQ(body.size(), 3);
    EXPECT_EQ(body[0], Rule);
    EXPECT_EQ(body[1], u"      TOTAL    0 건"_s + blanks(55) + u"      0.00"_s);
    EXPECT_EQ(body[2], Rule);
}

// Record 2 is blanked and skipped, and the rule falls after the third printed line; the total
// counts the four printed lines, including the zero-volume one, and sums 12.5 + 6 + 1 + 0 = 19.50.
TEST(SchedulePrintoutTest, RulesFollowEveryThirdPrintedLineAndBlankedLinesAreSkipped)
{
    std::vector<NumberedLine> day{
        {1, line(u"1"_s, u"대한건설"_s, u"서울"_s, u"0012.5"_s)},
        {2, line(u" "_s, u""_s, u""_s, u"       "_s)},
        {3, line(u"3"_s, u"ABC"_s, u"A가나다라마바사아자차카타"_s, u"0000006"_s, u"NO "_s)},
        {4, line(u"2"_s, u"X"_s, u"Y"_s, u"0000001"_s)},
        {5, line(u"1"_s, u"Z"_s, u"W"_s, u"0000000"_s)},
    };
    const QStringList body = PrintoutBody(day);
    ASSERT_EQ(body.size(), 8);
    EXPECT_EQ(body[0],
              u"  1    관수  대한건설"_s + blanks(16) + u' ' + u"서울"_s + blanks(20)
                  + u"  25-21-150      12.50     20.00  지연제     KS"_s);
    // The site name's 24th column would hold half a character: a blank instead.
    EXPECT_EQ(body[1],
              u"  3    민수  ABC"_s + blanks(21) + u' ' + u"A가나다라마바사아자차카 "_s
                  + u"  25-21-150       6.00     20.00  지연제    "_s);
    EXPECT_EQ(cp949::width(body[1]), 106);
    EXPECT_TRUE(body[2].startsWith(u"  4    그룹  X"_s));
    EXPECT_EQ(body[3], Rule);  // after the third printed line, not record 3
    EXPECT_TRUE(body[4].startsWith(u"  5    관수  Z"_s));
    EXPECT_EQ(body[5], Rule);
    EXPECT_EQ(body[6], u"      TOTAL    4 건"_s + blanks(55) + u"     19.50"_s);
    // The TOTAL line is 84 columns wide, narrower than the 132-dash rules around it.
    EXPECT_EQ(cp949::width(body[6]), 84);
    EXPECT_EQ(body[7], Rule);
}

// With exactly three lines, the rule after the third line is followed at once by the rule that
// opens the total: 3 lines, 2 rules, the total and the closing rule make 7, with a sum of 3 × 6 =
// 18.00.
TEST(SchedulePrintoutTest, ExactlyThreeLinesGiveTwoRulesInARow)
{
    std::vector<NumberedLine> day;
    for (int n = 1; n <= 3; ++n)
        day.push_back({n, line(u"1"_s, u"A"_s, u"B"_s, u"0000006"_s)});
    const QStringList body = PrintoutBody(day);
    ASSERT_EQ(body.size(), 7);
    EXPECT_EQ(body[3], Rule);
    EXPECT_EQ(body[4], Rule);
    EXPECT_EQ(body[5], u"      TOTAL    3 건"_s + blanks(55) + u"     18.00"_s);
}

// A form feed in the customer name and a tab in the site name both print as blanks, at the
// customer columns from 11 and the site columns from 36.
TEST(SchedulePrintoutTest, ControlCharactersInNamesPrintAsBlanks)
{
    const QStringList body = PrintoutBody({{1, line(u"1"_s, u"A\x0c"_s, u"B\tC"_s, u"0000006"_s)}});
    EXPECT_EQ(body[0].mid(11, 3), u"A  "_s);
    EXPECT_EQ(body[0].mid(36, 3), u"B C"_s);
}

// The title is 88 display columns and the column heading 112; the header lines in the screen test
// are built around these widths.
TEST(SchedulePrintoutTest, TitleAndHeadingWidths)
{
    EXPECT_EQ(cp949::width(PrintoutTitle()), 88);
    EXPECT_EQ(cp949::width(PrintoutColumnHeading()), 112);
}
