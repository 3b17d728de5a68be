// The nine monthly reports over a small fixed month: every line of each
// report, the page header of the month, paging, exact sums, the month check,
// the archive day's schedule and names for codes that name no record.
#include "foundation/data_files.h"
#include "foundation/records.h"
#include "monthlyreports/month_fixture.h"
#include "monthlyreports/monthly_report.h"
#include "platform/file_error.h"
#include "support/fake_clock.h"
#include "support/temp_machine.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using monthly::MonthLoads;

namespace {

// Pads by n spaces; the expected page header builds its right-hand block with it, and the
// name-label checks use it for blank names.
QString blanks(int n) { return QString(n, u' '); }

// A rule line closes the page header and opens and closes the grand-total block, always 132
// characters wide.
const QString rule = QString(132, u'-');
// Ends each page, so counting these lines in a report counts its pages.
const QString pageBreak = QString(132, u'*');

class MonthlyReportTest : public ::testing::Test {
protected:
    // The clock is fixed so that the date and time printed in the page header can be compared
    // exactly.
    MonthlyReportTest()
    {
        clock.setDate(u"2024-04-02"_s);
        clock.setTime(u"09:15:00"_s);
        monthfixture::prepare(machine, state);
        // The month is set after the fixture is prepared, so every test reads March 2024 unless it
        // sets ReportMonth again.
        state.ReportMonth = u"202403"_s;
    }

    MonthLoads read(MonthlyReport report) { return monthly::ReadMonthLoads(paths, state, report); }

    // The whole report, or nothing when the month gives no lines.
    QStringList build(MonthlyReport report)
    {
        // A status other than Read, such as NoLoads or BadMonth, yields an empty list, so tests
        // compare sizes without a separate status check.
        const MonthLoads loads = read(report);
        if (loads.status != MonthLoads::Read)
            return {};
        return monthly::BuildMonthlyReport(paths, state, clock, report, loads.lines);
    }

    bool archiveExists(const QString& day) const
    {
        return machine.exists(u"c:\\zir\\il\\"_s + day + u".dat"_s);
    }
    bool scheduleExists(const QString& day) const
    {
        return machine.exists(u"c:\\zir\\ye\\"_s + day + u".dat"_s);
    }

    TempMachine machine;
    MachinePaths paths = machine.paths();
    FakeClock clock;
    ProgramState state;
};

// One row of fixedMonth: the report number, the lines it must print between the header and the
// first rule, and the group count its count line must show.
struct Expected {
    int report;
    QStringList body;  // the group lines, in order
    int groups;
};

// Reports 1 to 4 print one line per group and date, reports 5 to 9 one line per group, so their
// sums must agree, for example 3.00 + 16.50 + 6.00 = 25.50 in report 5.
const Expected fixedMonth[] = {
    {1,
     {
         u"  001  25-21-150     2024-02-29      3.00    400      0      0      0      0      0    0.2      0      0   0.01   0.00   0.00   0.00"_s,
         u"  001  25-21-150     2024-03-01     10.50   1400      0      0      0      0      0    1.6      0      0   1.13   0.00   0.00   0.00"_s,
         u"  001  25-21-150     2024-03-05      6.00    800      0      0      0      0      0    1.0      0      0   0.50   0.00   0.00   0.00"_s,
         u"  002  25-24-150     2024-03-01      6.00    750      0      0      0      0      0    0.5      0      0   0.00   0.00   0.00   0.00"_s,
     },
     4},
    {2,
     {
         u"  007  홍길동        2024-03-01     12.00   1550      0      0      0      0      0    1.8      0      0   1.01   0.00   0.00   0.00"_s,
         u"  007  홍길동        2024-03-05      6.00    800      0      0      0      0      0    1.0      0      0   0.50   0.00   0.00   0.00"_s,
         u"  012  김철수        2024-02-29      3.00    400      0      0      0      0      0    0.2      0      0   0.01   0.00   0.00   0.00"_s,
         u"  012  김철수        2024-03-01      4.50    600      0      0      0      0      0    0.3      0      0   0.12   0.00   0.00   0.00"_s,
     },
     4},
    {3,
     {
         u"가나다라마바사아자차 2024-03-01     12.00   1550      0      0      0      0      0    1.8      0      0   1.01   0.00   0.00   0.00"_s,
         u"가나다라마바사아자차 2024-03-05      6.00    800      0      0      0      0      0    1.0      0      0   0.50   0.00   0.00   0.00"_s,
         u"서울역               2024-02-29      3.00    400      0      0      0      0      0    0.2      0      0   0.01   0.00   0.00   0.00"_s,
         u"서울역               2024-03-01      4.50    600      0      0      0      0      0    0.3      0      0   0.12   0.00   0.00   0.00"_s,
     },
     4},
    {4,
     {
         u"x가나다라마바사아자  2024-03-01      6.00    800      0      0      0      0      0    1.3      0      0   1.01   0.00   0.00   0.00"_s,
         u"                     2024-03-01      4.50    600      0      0      0      0      0    0.3      0      0   0.12   0.00   0.00   0.00"_s,
         u"미지정거래처         2024-02-29      3.00    400      0      0      0      0      0    0.2      0      0   0.01   0.00   0.00   0.00"_s,
         u"미지정거래처         2024-03-01      6.00    750      0      0      0      0      0    0.5      0      0   0.00   0.00   0.00   0.00"_s,
         u"미지정거래처         2024-03-05      6.00    800      0      0      0      0      0    1.0      0      0   0.50   0.00   0.00   0.00"_s,
     },
     5},
    {5,
     {
         u"  2024-02-29            3.00     400       0       0       0       0       0     0.2       0       0    0.01    0.00    0.00    0.00"_s,
         u"  2024-03-01           16.50    2150       0       0       0       0       0     2.1       0       0    1.13    0.00    0.00    0.00"_s,
         u"  2024-03-05            6.00     800       0       0       0       0       0     1.0       0       0    0.50    0.00    0.00    0.00"_s,
     },
     3},
    {6,
     {
         u"  001  25-21-150       19.50    2600       0       0       0       0       0     2.8       0       0    1.64    0.00    0.00    0.00"_s,
         u"  002  25-24-150        6.00     750       0       0       0       0       0     0.5       0       0    0.00    0.00    0.00    0.00"_s,
     },
     2},
    {7,
     {
         u"  007  홍길동          18.00    2350       0       0       0       0       0     2.8       0       0    1.51    0.00    0.00    0.00"_s,
         u"  012  김철수           7.50    1000       0       0       0       0       0     0.5       0       0    0.13    0.00    0.00    0.00"_s,
     },
     2},
    {8,
     {
         u"가나다라마바사아자     18.00    2350       0       0       0       0       0     2.8       0       0    1.51    0.00    0.00    0.00"_s,
         u"서울역                  7.50    1000       0       0       0       0       0     0.5       0       0    0.13    0.00    0.00    0.00"_s,
     },
     2},
    {9,
     {
         u"x가나다라마바사아       6.00     800       0       0       0       0       0     1.3       0       0    1.01    0.00    0.00    0.00"_s,
         u"                        4.50     600       0       0       0       0       0     0.3       0       0    0.12    0.00    0.00    0.00"_s,
         u"미지정거래처           15.00    1950       0       0       0       0       0     1.7       0       0    0.51    0.00    0.00    0.00"_s,
     },
     3},
};

// The grand totals take two lines, with the second line holding the remaining columns; reports 1
// to 4 use this layout.
const QStringList perDateGrand = {
    u"           GRAND   TOTAL            25.50   3350             0             0           3.3             0          0.00          0.00"_s,
    u"                                                      0             0             0             0          1.64          0.00"_s,
};
const QStringList totalGrand = {
    u"  GRAND   TOTAL        25.50    3350               0               0             3.3               0            0.00            0.00"_s,
    u"                                           0               0               0               0            1.64            0.00"_s,
};
// Reports 8 and 9 start the label at column 0 instead of after two blanks; their second line is
// the same as in totalGrand.
const QStringList namedTotalGrand = {
    u"GRAND   TOTAL          25.50    3350               0               0             3.3               0            0.00            0.00"_s,
    totalGrand[1],
};

// Builds the next-to-last line of a report from the number of groups and a phrase picked by report
// number.
QString countLine(int report, int groups)
{
    // Reports are numbered from 1, so slot 0 is left empty and each report indexes the array
    // directly.
    static const QString phrase[] = {
        {},
        u" 배합이  출하되었습니다."_s,
        u" 차량이  수고하셨습니다."_s,
        u" 납품처에 출하되었습니다."_s,
        u" 거래처에 출하되었습니다."_s,
        u" 일  출하되었습니다."_s,
        u" 배합이  출하되었습니다."_s,
        u" 차량이  수고하셨습니다."_s,
        u" 납품처에 출하되었습니다."_s,
        u" 거래처에 출하되었습니다."_s,
    };
    return u"   총  "_s + QString::number(groups) + phrase[report];
}

TEST_F(MonthlyReportTest, EachReportOfTheFixedMonthMatchesItsLines)
{
    monthfixture::writeMonth(machine, state);
    for (const Expected& e : fixedMonth) {
        SCOPED_TRACE(e.report);
        const MonthlyReport report = MonthlyReport(e.report);
        const QStringList lines = build(report);
        // Each report is 9 header lines, the group lines and 6 closing lines, so report 4 gives 9
        // + 5 + 6 = 20 lines.
        ASSERT_EQ(lines.size(), 9 + e.body.size() + 6);
        EXPECT_EQ(lines.mid(9, e.body.size()), e.body);
        // Reports 1 to 4 take perDateGrand, 8 and 9 take namedTotalGrand and 5 to 7 take
        // totalGrand.
        const QStringList& grand = e.report <= 4 ? perDateGrand
            : e.report == 8 || e.report == 9     ? namedTotalGrand
                                                 : totalGrand;
        const QStringList closing{rule, grand[0], grand[1], rule, countLine(e.report, e.groups), pageBreak};
        EXPECT_EQ(lines.mid(9 + e.body.size()), closing);
        // Every day up to the 31st is tried, so ReportDate ends on the last one, while WorkDate
        // keeps its earlier value.
        EXPECT_EQ(state.ReportDate, u"20240331"_s);
        EXPECT_EQ(state.WorkDate, u"20261212"_s);
    }
}

TEST_F(MonthlyReportTest, PageHeaderCarriesTheMonth)
{
    monthfixture::writeMonth(machine, state);
    const QStringList lines = build(MonthlyReport::MixByDate);
    const QString cells = u"|      |      |      |      |      |      |"_s;
    const QStringList header{
        blanks(89) + QString(41, u'-') + u" "_s,
        u"                 **  출    하    월    보  ( 배합,일자별  세부 )   **                   "_s
            + u"|담당  |과장  |부장  |이사  |      |사장  |"_s,
        blanks(88) + u"|------|------|------|------|------|------|"_s,
        blanks(88) + cells,
        blanks(88) + cells,
        u" 2024-04-02    09:15:00         Page =   1"_s + blanks(28) + u"2024 년 03 월분   "_s + cells,
        rule,
        u" 배합  제 품 명      날      짜      적재     S1     S2     S3     G1     G2     C1     C2     W1     W2     A1     A2     A3     A4"_s,
        rule,
    };
    EXPECT_EQ(lines.mid(0, 9), header);
}

TEST_F(MonthlyReportTest, ArchivesOfTheMonthAreLeftAsTheReportFindsThem)
{
    monthfixture::writeMonth(machine, state);
    // The month is read twice, so the second read finds the archives the way the first one left
    // them.
    for (MonthlyReport report : {MonthlyReport::SiteByDate, MonthlyReport::CustomerTotal}) {
        ASSERT_EQ(read(report).status, MonthLoads::Read);
        // The empty archive is removed, a missing day stays missing, and a
        // file too short for one record is neither read nor removed.
        EXPECT_FALSE(archiveExists(u"20240302"_s));
        EXPECT_FALSE(archiveExists(u"20240303"_s));
        EXPECT_TRUE(archiveExists(u"20240331"_s));
        EXPECT_EQ(machine.readFile(u"c:\\zir\\il\\20240331.dat"_s).size(), 100);
        // Only days of the report month are looked at, so an April archive is never created.
        EXPECT_FALSE(archiveExists(u"20240430"_s));
    }
}

TEST_F(MonthlyReportTest, CustomerReportsReadEachArchiveDaysScheduleWithoutMovingTheWorkDate)
{
    monthfixture::writeMonth(machine, state);
    // Report 6 does not touch schedules, which is why none exists for the 5th before the customer
    // report runs.
    ASSERT_EQ(read(MonthlyReport::SiteTotal).status, MonthLoads::Read);
    EXPECT_FALSE(scheduleExists(u"20240305"_s));

    const MonthLoads loads = read(MonthlyReport::CustomerByDate);
    ASSERT_EQ(loads.status, MonthLoads::Read);
    // Reading each archive day's schedule must not change WorkDate, and ReportDate still ends on
    // the 31st.
    EXPECT_EQ(state.WorkDate, u"20261212"_s);
    EXPECT_EQ(state.ReportDate, u"20240331"_s);
    // A day with loads and no schedule gets an empty one; days without
    // loads get none.
    EXPECT_TRUE(scheduleExists(u"20240305"_s));
    EXPECT_EQ(machine.readFile(u"c:\\zir\\ye\\20240305.dat"_s).size(), 0);
    EXPECT_FALSE(scheduleExists(u"20240302"_s));
    EXPECT_FALSE(scheduleExists(u"20261212"_s));
}

TEST_F(MonthlyReportTest, AMissingScheduleFolderAbandonsTheReportAndLeavesTheDates)
{
    monthfixture::writeMonth(machine, state);
    // Without the schedule folder, the customer reports throw PathNotFound instead of returning a
    // status.
    QDir(machine.workPath() + u"/ye"_s).removeRecursively();
    try {
        read(MonthlyReport::CustomerTotal);
        FAIL() << "no error";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), err::PathNotFound);
    }
    // The dates stay as they were before the failed read.
    EXPECT_EQ(state.WorkDate, u"20261212"_s);
    EXPECT_EQ(state.ReportDate, u"20240331"_s);
}

TEST_F(MonthlyReportTest, OnlyARealMonthBuildsAFileName)
{
    monthfixture::writeMonth(machine, state);
    // Wrong length, a month of 00 or 13, spaces, letters, seven digits and an empty string are all
    // refused.
    for (const QString& month : {u"2024"_s, u"24003"_s, u"202413"_s, u"202400"_s, u"2024 3"_s, u"20243 "_s,
                                 u"abcdef"_s, u"2024033"_s, QString()}) {
        SCOPED_TRACE(month.toStdString());
        state.ReportMonth = month;
        // ReportDate is reset on each pass so that any change a refused month made would show.
        state.ReportDate = u"20261212"_s;
        EXPECT_EQ(read(MonthlyReport::DateTotal).status, MonthLoads::BadMonth);
        EXPECT_EQ(state.ReportDate, u"20261212"_s);
    }
    // Nothing was touched: the empty archive of the fixed month is still there.
    EXPECT_TRUE(archiveExists(u"20240302"_s));
}

TEST_F(MonthlyReportTest, AMonthWithoutLoadsGivesNoReport)
{
    // The only archive is empty: it gives no lines and is removed all the same.
    machine.writeFile(u"c:\\zir\\il\\20240302.dat"_s, {});
    const MonthLoads loads = read(MonthlyReport::TruckTotal);
    EXPECT_EQ(loads.status, MonthLoads::NoLoads);
    EXPECT_EQ(loads.lines.count(), 0);
    EXPECT_FALSE(archiveExists(u"20240302"_s));
    // All days are still tried, so ReportDate again ends on the 31st.
    EXPECT_EQ(state.ReportDate, u"20240331"_s);
    // No name file is opened for it.
    EXPECT_FALSE(machine.exists(u"c:\\zir\\cha.dat"_s));
}

TEST_F(MonthlyReportTest, EveryDayUpToTheThirtyFirstIsTried)
{
    // February is read up to its 31st day as well, so an archive named for the 30th is found and
    // printed.
    state.ReportMonth = u"202402"_s;
    monthfixture::writeArchive(paths, state, u"20240230"_s,
                               {monthfixture::load(u"2024-02-30"_s, u"001"_s, u"25-21-150 "_s, u"6.00"_s,
                                                   u"007"_s, u"01"_s, u"005"_s, {})});
    const QStringList lines = build(MonthlyReport::DateTotal);
    ASSERT_EQ(lines.size(), 9 + 1 + 6);
    EXPECT_TRUE(lines[9].startsWith(u"  2024-02-30            6.00"_s));
    EXPECT_EQ(state.ReportDate, u"20240231"_s);
}

// Codes that name no record print blank names; the report is built all the same.
TEST_F(MonthlyReportTest, CodesThatNameNoRecordGiveBlankNames)
{
    using monthfixture::load;
    // The truck codes here are "000", blank, "1.5" and "500", and the site codes "000", blank,
    // "-01" and "500"; none of them is 1, the only code given a name below.
    monthfixture::writeArchive(
        paths, state, u"20240310"_s,
        {load(u"2024-03-10"_s, u"001"_s, u"A"_s, u"1.00"_s, u"000"_s, u"00"_s, u"000"_s, {}),
         load(u"2024-03-10"_s, u"001"_s, u"A"_s, u"1.00"_s, u"   "_s, u"  "_s, u"   "_s, {}),
         load(u"2024-03-10"_s, u"001"_s, u"A"_s, u"1.00"_s, u"1.5"_s, u"03"_s, u"-01"_s, {}),
         load(u"2024-03-10"_s, u"001"_s, u"A"_s, u"1.00"_s, u"500"_s, u"01"_s, u"500"_s, {})});
    // Line 1 is a blanked order line (customer "   "); line 2 does not exist.
    monthfixture::writeScheduleCustomers(paths, state, u"20240310"_s, {u"   "_s});
    {
        // The files are opened in a block, so they go out of scope before any report is built.
        TruckFile trucks = datafiles::openTruckFile(paths, state);
        monthfixture::writeName(trucks, 1, &TruckRecord::DriverName, u"일번차"_s);
        SiteFile sites = datafiles::openSiteFile(paths, state);
        monthfixture::writeName(sites, 1, &SiteRecord::SiteName, u"일번현장"_s);
        CustomerFile customers = datafiles::openCustomerFile(paths, state);
        monthfixture::writeName(customers, 1, &CustomerRecord::CustomerName, u"일번거래처"_s);
    }
    const auto labels = [&](MonthlyReport report, int width) {
        const QStringList lines = build(report);
        QStringList out;
        for (int i = 9; i < lines.size() && lines[i] != rule; ++i)
            out << lines[i].left(width);
        return out;
    };
    // The truck code stays printed as written, with a blank name after it.
    EXPECT_EQ(labels(MonthlyReport::TruckTotal, 18),
              (QStringList{u"     "_s + blanks(13), u"  000"_s + blanks(13), u"  1.5"_s + blanks(13),
                           u"  500"_s + blanks(13)}));
    // All four site groups print blank labels, since no site code is 1.
    EXPECT_EQ(labels(MonthlyReport::SiteTotal, 18), (QStringList(4, blanks(18))));
    // Order lines "00", "  ", "03": no such line, customer "999" (here without
    // a record); order line 1: the blanked customer "   ".
    EXPECT_EQ(labels(MonthlyReport::CustomerByDate, 31),
              (QStringList{blanks(21) + u"2024-03-10"_s, blanks(21) + u"2024-03-10"_s}));
    // The customer total still counts two groups, one of them with the blank customer and one with
    // the customer code that has no record.
    const QStringList customers = build(MonthlyReport::CustomerTotal);
    // The count line is always the next-to-last line, just before the page break.
    EXPECT_EQ(customers.last(2).first(), u"   총  2 거래처에 출하되었습니다."_s);
}

TEST_F(MonthlyReportTest, SumsAreExactAndRoundHalfAwayFromZeroOnlyWhenPrinted)
{
    using monthfixture::load;
    // Ten loads of 0.1 m3, C2 0.035 and A1 0.0005: binary sums drift around
    // the halves, exact ones give 0.35 ("0.4") and 0.005 ("0.01").
    QList<ShipmentRecord> loads;
    // The extra fields are keyed by column: 7 is C2, 10 is A1, 11 is A2 and 12 is A3, as the
    // expected line shows.
    for (int i = 0; i < 10; ++i)
        loads << load(u"2024-03-10"_s, u"001"_s, u"A"_s, u"0.10"_s, u"001"_s, u"01"_s, u"001"_s,
                      {{7, u"0.035"_s}, {10, u".0005"_s}, {11, u" 1.2"_s}, {12, u"abc"_s}});
    monthfixture::writeArchive(paths, state, u"20240310"_s, loads);
    // Ten loads of 0.10 sum to exactly 1.00, ten of 0.035 to 0.35 and ten of 1.2 to 12.00.
    const QStringList lines = build(MonthlyReport::DateTotal);
    // A2 " 1.2" reads 1.2 each; A3 not numeric counts 0.
    EXPECT_EQ(
        lines[9],
        u"  2024-03-10            1.00       0       0       0       0       0       0     0.4       0       0    0.01   12.00    0.00    0.00"_s);
}

// Paging: the page test runs before every sorted line, so a page ends once 45
// group lines stand on it, even inside a group; the last group line and the
// closing lines are added without a test.
class MonthlyPagingTest : public MonthlyReportTest {
protected:
    // One load per truck 001..groups; the last truck gets `lastExtra` more.
    QStringList truckReport(int groups, int lastExtra)
    {
        // For example, groups 46 with lastExtra 1 gives trucks 001 to 045 one load each and truck
        // 046 two loads, all on the same date.
        QList<ShipmentRecord> loads;
        for (int t = 1; t <= groups; ++t) {
            for (int k = 0; k < (t == groups ? 1 + lastExtra : 1); ++k)
                loads << monthfixture::load(u"2024-03-10"_s, u"001"_s, u"A"_s, u"1.00"_s,
                                            QString::number(t).rightJustified(3, u'0'), u"01"_s, u"001"_s,
                                            {});
        }
        monthfixture::writeArchive(paths, state, u"20240310"_s, loads);
        return build(MonthlyReport::TruckTotal);
    }

    // The truck code stands in columns 2 to 4 of each TruckTotal group line.
    static QStringList groupTrucks(const QStringList& lines)
    {
        QStringList trucks;
        for (const QString& l : lines)
            trucks << l.mid(2, 3);
        return trucks;
    }
    // Pads to three digits, so 7 becomes "007", the way the loads are written.
    static QString truckNo(int t) { return QString::number(t).rightJustified(3, u'0'); }
    static QStringList trucksFrom(int first, int last)
    {
        QStringList out;
        for (int t = first; t <= last; ++t)
            out << truckNo(t);
        return out;
    }
};

TEST_F(MonthlyPagingTest, TheLastPageCanHoldFortySixGroupLines)
{
    const QStringList lines = truckReport(46, 0);
    // One page: 9 + 46 + 6 lines, with a single page break, the final one.
    ASSERT_EQ(lines.size(), 9 + 46 + 6);
    EXPECT_EQ(groupTrucks(lines.mid(9, 46)), trucksFrom(1, 46));
    EXPECT_EQ(lines.count(pageBreak), 1);
    EXPECT_EQ(lines.last(), pageBreak);
    EXPECT_EQ(lines[lines.size() - 2], u"   총  46 차량이  수고하셨습니다."_s);
}

TEST_F(MonthlyPagingTest, TheFinishedGroupGoesToTheNewPage)
{
    const QStringList lines = truckReport(47, 0);
    // Page 1: header and 45 group lines; page 2: the line of truck 046, which
    // ended on the line that found the page full, and the last group.
    ASSERT_EQ(lines.size(), 9 + 45 + 1 + 9 + 2 + 6);
    // Page 1 holds the header and 45 group lines, then the page break at index 9 + 45 = 54.
    EXPECT_EQ(groupTrucks(lines.mid(9, 45)), trucksFrom(1, 45));
    EXPECT_EQ(lines[54], pageBreak);
    // Page 2's header runs from 55 to 63, and its sixth line, index 60, carries the page number.
    EXPECT_TRUE(lines[60].contains(u"Page =   2"_s));
    // Trucks 046 and 047 open page 2 at indexes 64 and 65, followed by the six closing lines from
    // 66.
    EXPECT_EQ(groupTrucks(lines.mid(64, 2)), trucksFrom(46, 47));
    EXPECT_EQ(
        lines.mid(66),
        (QStringList{rule, lines[67], lines[68], rule, u"   총  47 차량이  수고하셨습니다."_s, pageBreak}));
}

TEST_F(MonthlyPagingTest, APageCanEndInsideAGroup)
{
    // The 46th truck's second load finds 45 lines on the page: a new page
    // starts before its group line is written.
    const QStringList lines = truckReport(46, 1);
    // Page 2 holds one group line, truck 046 with both of its loads summed to 2.00.
    ASSERT_EQ(lines.size(), 9 + 45 + 1 + 9 + 1 + 6);
    EXPECT_EQ(lines[54], pageBreak);
    EXPECT_EQ(groupTrucks(lines.mid(64, 1)), trucksFrom(46, 46));
    EXPECT_TRUE(lines[64].contains(u"      2.00"_s));
}

TEST_F(MonthlyReportTest, AMonthOfMoreThanThirtyThousandLoadsIsRefused)
{
    // One encoded load is repeated to fill archives without writing each record separately.
    const QByteArray record = encodeRecord(
        monthfixture::load(u"2024-03-10"_s, u"001"_s, u"A"_s, u"1.00"_s, u"001"_s, u"01"_s, u"001"_s, {}));
    machine.writeFile(u"c:\\zir\\il\\20240310.dat"_s, record.repeated(20000));
    machine.writeFile(u"c:\\zir\\il\\20240311.dat"_s, record.repeated(10000));
    // Exactly 30000 loads are still accepted: 20000 from the 10th plus 10000 from the 11th.
    EXPECT_EQ(read(MonthlyReport::MixTotal).lines.count(), 30000);
    // One more load, on the 12th, goes over the limit.
    machine.writeFile(u"c:\\zir\\il\\20240312.dat"_s, record);
    const MonthLoads loads = read(MonthlyReport::MixTotal);
    // TooMany is a status and not an exception, and ReportDate still ends on the 31st.
    EXPECT_EQ(loads.status, MonthLoads::TooMany);
    EXPECT_EQ(state.ReportDate, u"20240331"_s);
}

}  // namespace
