// The daily reports over one small fixed day: four loads of two mixes, a
// Hangul product name, a blank truck code, a truck beyond "cha.dat" and a load
// whose order line the schedule does not hold. Each report is compared line
// by line; the closing lines, the empty day and the larger sources follow.
#include "dailyreports/daily_report.h"
#include "foundation/data_files.h"
#include "foundation/program_state.h"
#include "foundation/records.h"
#include "platform/cp949.h"
#include "support/fake_clock.h"
#include "support/printer_capture.h"
#include "support/qt_print.h"
#include "support/sample_records.h"
#include "support/temp_machine.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

QString blanks(int n) { return QString(n, u' '); }
// The text right-aligned in w columns.
QString R(int w, const QString& t) { return blanks(w - cp949::width(t)) + t; }
const QString rule = QString(132, u'-');
const QString pageBreak = QString(132, u'*');

// Material weights: pattern P has a W1 of 2.5, an A3 of 1.005 and an A4 of
// 0.125, which print rounded half away from zero.
const QString P
    = QStringList{u"01000"_s, u"02000"_s, u"00300"_s, u"04000"_s, u"00500"_s, u"00320"_s, u"012.5"_s,
                  u"002.5"_s, u"00150"_s, u"01.25"_s, u"00.50"_s, u"1.005"_s, u"0.125"_s}
          .join(QString());
const QString Q
    = QStringList{u"00010"_s, u"00020"_s, u"00030"_s, u"00040"_s, u"00050"_s, u"00060"_s, u"007.0"_s,
                  u"00080"_s, u"00090"_s, u"01.00"_s, u"02.00"_s, u"03.00"_s, u"04.00"_s}
          .join(QString());
const QString PCols = u"  1000  2000   300  4000   500   320  12.5     3   150  1.25  0.50  1.01  0.13"_s;
const QString QCols = u"    10    20    30    40    50    60   7.0    80    90  1.00  2.00  3.00  4.00"_s;

// Printed sums in material order.
const QStringList Pv{u"1000"_s, u"2000"_s, u"300"_s,  u"4000"_s, u"500"_s,  u"320"_s, u"12.5"_s,
                     u"3"_s,    u"150"_s,  u"1.25"_s, u"0.50"_s, u"1.01"_s, u"0.13"_s};
const QStringList Qv{u"10"_s, u"20"_s, u"30"_s,   u"40"_s,   u"50"_s,   u"60"_s,  u"7.0"_s,
                     u"80"_s, u"90"_s, u"1.00"_s, u"2.00"_s, u"3.00"_s, u"4.00"_s};
const QStringList P2{u"2000"_s, u"4000"_s, u"600"_s,  u"8000"_s, u"1000"_s, u"640"_s, u"25.0"_s,
                     u"5"_s,    u"300"_s,  u"2.50"_s, u"1.00"_s, u"2.01"_s, u"0.25"_s};
const QStringList Q2{u"20"_s,  u"40"_s,  u"60"_s,   u"80"_s,   u"100"_s,  u"120"_s, u"14.0"_s,
                     u"160"_s, u"180"_s, u"2.00"_s, u"4.00"_s, u"6.00"_s, u"8.00"_s};
const QStringList PQ{u"1010"_s, u"2020"_s, u"330"_s,  u"4040"_s, u"550"_s,  u"380"_s, u"19.5"_s,
                     u"83"_s,   u"240"_s,  u"2.25"_s, u"2.50"_s, u"4.01"_s, u"4.13"_s};
const QStringList All{u"2020"_s, u"4040"_s, u"660"_s,  u"8080"_s, u"1100"_s, u"760"_s, u"39.0"_s,
                      u"165"_s,  u"480"_s,  u"4.50"_s, u"5.00"_s, u"8.01"_s, u"8.25"_s};
const QStringList Zero{u"0"_s, u"0"_s, u"0"_s,    u"0"_s,    u"0"_s,    u"0"_s,   u"0.0"_s,
                       u"0"_s, u"0"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s};

// The two total lines of a detail report: odd sums on the first, even on the second.
QStringList staggered(const QString& label, int w1, const QString& volume, const QStringList& s)
{
    QString first = label + R(8, volume) + R(w1, s[0]);
    for (int i = 2; i < 13; i += 2)
        first += R(12, s[i]);
    QString second = blanks(49) + R(17, s[1]);
    for (int i = 3; i < 13; i += 2)
        second += R(12, s[i]);
    return {first, second};
}

// The 13 sums in cells of `w` (A1..A4 in `wa`).
QString cells(const QStringList& s, int w = 8, int wa = 8)
{
    QString text;
    for (int i = 0; i < 13; ++i)
        text += R(i >= 9 ? wa : w, s[i]);
    return text;
}

ShipmentRecord load(const QString& time, const QString& mix, const QString& name, const QString& volume,
                    const QString& truck, const QString& line, const QString& site, const QString& weights,
                    const QString& panel)
{
    ShipmentRecord r = sample::load(time, truck, panel, line, volume);
    r.MixNo = mix;
    r.ProductName = name;
    r.SiteNo = site;
    r.MaterialWeights = weights;
    r.OrderKind = u"1"_s;
    return r;
}

ScheduleRecord orderLine(const QString& kind, const QString& orderNo, const QString& no,
                         const QString& customer, const QString& site, const QString& mix,
                         const QString& product, const QString& admixture)
{
    ScheduleRecord r = blankRecord<ScheduleRecord>();
    r.OrderKind = kind;
    r.OrderNo = orderNo;
    r.CustomerNo = no;
    r.CustomerName = customer;
    r.SiteNo = no;
    r.SiteName = site;
    r.MixNo = mix;
    r.ProductName = product;
    r.AdmixtureName = admixture;
    return r;
}

class DailyReportTest : public ::testing::Test {
protected:
    DailyReportTest() : paths(machine.paths())
    {
        state.WorkFolder = TempMachine::workFolder();
        state.WorkDate = u"20261212"_s;
        state.ApprovalTitles = {u"담당  "_s, u"과장  "_s, u"      "_s, u"      "_s, u"      "_s, u"사장  "_s};
        clock.setDate(u"2026-12-13"_s);
        clock.setTime(u"17:30:05"_s);
        QDir().mkpath(machine.workPath() + u"/ye"_s);
        QDir().mkpath(machine.workPath() + u"/il"_s);
    }

    QString host(const QString& name) const { return machine.workPath() + u'/' + name; }

    void writeLog(const QList<ShipmentRecord>& records, const QString& name = u"ha.dat"_s)
    {
        QFile::remove(host(name));
        RecordFile<ShipmentRecord> f(host(name));
        for (int i = 0; i < records.size(); ++i)
            f.write(i + 1, records[i]);
    }

    // The fixed day: file order mix 002, 001, 002, 001.
    void writeDay()
    {
        writeLog({
            load(u"08:10:00"_s, u"002"_s, u"가나다25"_s, u"6.00"_s, u"007"_s, u"01"_s, u"001"_s, P, u"A"_s),
            load(u"08:20:00"_s, u"001"_s, u"보통25-24"_s, u"5.50"_s, u"   "_s, u"02"_s, u"002"_s, Q, u"B"_s),
            load(u"08:30:00"_s, u"002"_s, u"가나다25"_s, u"6.00"_s, u"007"_s, u"03"_s, u"003"_s, P, u"A"_s),
            load(u"08:40:00"_s, u"001"_s, u"보통25-21"_s, u"0.25"_s, u"012"_s, u"01"_s, u"001"_s, Q, u"B"_s),
        });
        RecordFile<ScheduleRecord> schedule(host(u"ye/20261212.dat"_s));
        schedule.write(1,
                       orderLine(u"1"_s, u"A-0001"_s, u"001"_s, u"(주)대한건설산업개발공사"_s,
                                 u"A현장가나다라마바사아자"_s, u"002"_s, u"가나다25"_s, u"지연제"_s));
        schedule.write(2,
                       orderLine(u"3"_s, u"B-0002"_s, u"002"_s, u"한국도로"_s, u"서울현장"_s, u"001"_s,
                                 u"보통25-24"_s, u"AE감수제"_s));
        RecordFile<TruckRecord> trucks(host(u"cha.dat"_s));
        TruckRecord driver = blankRecord<TruckRecord>();
        driver.DriverName = u"홍길동"_s;
        trucks.write(7, driver);  // seven records: truck 012 lies beyond the file
    }

    QStringList build(DailyReport report)
    {
        return BuildDailyReport(report, DailyReportOptions::currentLog(paths, state), paths, state, clock);
    }
    // The lines after the first page header.
    QStringList body(DailyReport report) { return build(report).mid(9); }

    TempMachine machine;
    MachinePaths paths;
    ProgramState state;
    FakeClock clock;
};

const QString mixLabel = u"           배합    TOTAL           "_s;
const QString mixGrand = u"           GRAND   TOTAL           "_s;
const QString wideGrand = u"                GRAND   TOTAL          "_s;

TEST_F(DailyReportTest, DetailByMix)
{
    writeDay();
    const QStringList expected
        = QStringList{u"  2   1 보통25-24  2026-12-12 08:20:00 5.50     002 B "_s + QCols,
                      u"  4   1 보통25-21  2026-12-12 08:40:00 0.25 012 001 B "_s + QCols, rule}
        + staggered(mixLabel, 17, u"5.75"_s, Q2)
        + QStringList{rule, u"  1   2 가나다25   2026-12-12 08:10:00 6.00 007 001 A "_s + PCols,
                      u"  3   2 가나다25   2026-12-12 08:30:00 6.00 007 003 A "_s + PCols, rule}
        + staggered(mixLabel, 17, u"12.00"_s, P2) + QStringList{rule, rule}
        + staggered(mixGrand, 17, u"17.75"_s, All)
        + QStringList{rule, u"   총  4 차량이  출하되었습니다."_s, pageBreak};
    EXPECT_EQ(body(DailyReport::MixDetail), expected);
}

const QString truckLabel = u"                차량    TOTAL          "_s;
const QString siteLabel = u"                납품처  TOTAL          "_s;
const QString customerLabel = u"                거래처  TOTAL          "_s;

// A detail report's group block and closing lines.
QStringList groupBlock(const QString& label, int w1, const QString& volume, const QStringList& sums)
{
    return QStringList{rule} + staggered(label, w1, volume, sums) + QStringList{rule};
}
QStringList detailClosing(const QString& grand, int w1, const QString& volume, const QStringList& sums,
                          int loads)
{
    return QStringList{rule} + staggered(grand, w1, volume, sums)
        + QStringList{rule, u"   총 "_s + R(2, QString::number(loads)) + u" 차량이  출하되었습니다."_s,
                      pageBreak};
}

TEST_F(DailyReportTest, DetailByTruck)
{
    writeDay();
    const QStringList expected
        = QStringList{u"  2       1 보통25-24  2026-12-12 08:20:00 5.50 002 B "_s + QCols}
        + groupBlock(truckLabel, 13, u"5.50"_s, Qv)
        + QStringList{u"  1 007   2 가나다25   2026-12-12 08:10:00 6.00 001 A "_s + PCols,
                      u"  3 007   2 가나다25   2026-12-12 08:30:00 6.00 003 A "_s + PCols}
        + groupBlock(truckLabel, 13, u"12.00"_s, P2)
        + QStringList{u"  4 012   1 보통25-21  2026-12-12 08:40:00 0.25 001 B "_s + QCols}
        + groupBlock(truckLabel, 13, u"0.25"_s, Qv) + detailClosing(wideGrand, 13, u"17.75"_s, All, 4);
    EXPECT_EQ(body(DailyReport::TruckDetail), expected);
}

TEST_F(DailyReportTest, DetailBySiteOfTheRecord)
{
    writeDay();
    const QStringList expected
        = QStringList{u"  1 001   2 가나다25   2026-12-12 08:10:00 6.00 007 A "_s + PCols,
                      u"  4 001   1 보통25-21  2026-12-12 08:40:00 0.25 012 B "_s + QCols}
        + groupBlock(siteLabel, 13, u"6.25"_s, PQ)
        + QStringList{u"  2 002   1 보통25-24  2026-12-12 08:20:00 5.50     B "_s + QCols}
        + groupBlock(siteLabel, 13, u"5.50"_s, Qv)
        + QStringList{u"  3 003   2 가나다25   2026-12-12 08:30:00 6.00 007 A "_s + PCols}
        + groupBlock(siteLabel, 13, u"6.00"_s, Pv) + detailClosing(wideGrand, 13, u"17.75"_s, All, 4);
    EXPECT_EQ(body(DailyReport::SiteDetail), expected);
}

TEST_F(DailyReportTest, DetailByCustomerOfTheOrderLine)
{
    writeDay();
    // Load 3 names order line 03, which the schedule does not hold: a blank
    // customer code, sorted first.
    const QStringList expected
        = QStringList{u"  3       2 가나다25   2026-12-12 08:30:00 6.00 007 A "_s + PCols}
        + groupBlock(customerLabel, 13, u"6.00"_s, Pv)
        + QStringList{u"  1 001   2 가나다25   2026-12-12 08:10:00 6.00 007 A "_s + PCols,
                      u"  4 001   1 보통25-21  2026-12-12 08:40:00 0.25 012 B "_s + QCols}
        + groupBlock(customerLabel, 13, u"6.25"_s, PQ)
        + QStringList{u"  2 002   1 보통25-24  2026-12-12 08:20:00 5.50     B "_s + QCols}
        + groupBlock(customerLabel, 13, u"5.50"_s, Qv) + detailClosing(wideGrand, 13, u"17.75"_s, All, 4);
    EXPECT_EQ(body(DailyReport::CustomerDetail), expected);
}

TEST_F(DailyReportTest, TotalByMixNamesTheLastLoadOfEachMix)
{
    writeDay();
    const QStringList expected{u"  1   001 보통25-21 "_s + R(8, u"5.75"_s) + cells(Q2),
                               u"  2   002 가나다25  "_s + R(8, u"12.00"_s) + cells(P2),
                               rule,
                               u"      GRAND   TOTAL "_s + R(8, u"17.75"_s) + cells(All),
                               rule,
                               u"   총  2 제품이  출하되었습니다."_s,
                               pageBreak};
    EXPECT_EQ(body(DailyReport::MixTotal), expected);
}

TEST_F(DailyReportTest, TotalByTruckReadsDriversAndCountsTrips)
{
    writeDay();
    // The blank code and truck 012 (beyond "cha.dat") get a blank driver,
    // never truck 007's driver read before them.
    const QStringList expected{u"  1           "_s + blanks(6) + R(7, u"5.50"_s) + u"(  1)"_s
                                   + cells(Qv, 8, 7),
                               u"  2   007  홍길동   "_s + R(7, u"12.00"_s) + u"(  2)"_s + cells(P2, 8, 7),
                               u"  3   012  "_s + blanks(9) + R(7, u"0.25"_s) + u"(  1)"_s + cells(Qv, 8, 7),
                               rule,
                               u"      GRAND   TOTAL "_s + R(7, u"17.75"_s) + u"(  4)"_s + cells(All, 8, 7),
                               rule,
                               u"   총  3 차량이  수고하셨습니다."_s,
                               pageBreak};
    EXPECT_EQ(body(DailyReport::TruckTotal), expected);
}

TEST_F(DailyReportTest, TotalsBySiteAndCustomerCarryTheOrderLineNames)
{
    writeDay();
    const QString grand = u"GRAND   TOTAL       "_s + R(8, u"17.75"_s) + cells(All);
    // The site name crosses column 20 inside a Hangul syllable: a blank there.
    EXPECT_EQ(body(DailyReport::SiteTotal),
              (QStringList{blanks(20) + R(8, u"6.00"_s) + cells(Pv),
                           u"A현장가나다라마바사 "_s + R(8, u"6.25"_s) + cells(PQ),
                           u"서울현장"_s + blanks(12) + R(8, u"5.50"_s) + cells(Qv), rule, grand, rule,
                           u"   총  3 납품처에 출하되었습니다."_s, pageBreak}));
    EXPECT_EQ(body(DailyReport::CustomerTotal),
              (QStringList{blanks(20) + R(8, u"6.00"_s) + cells(Pv),
                           u"(주)대한건설산업개발"_s + R(8, u"6.25"_s) + cells(PQ),
                           u"한국도로"_s + blanks(12) + R(8, u"5.50"_s) + cells(Qv), rule, grand, rule,
                           u"   총  3 거래처에 출하되었습니다."_s, pageBreak}));
}

TEST_F(DailyReportTest, OfficeReportByOrderLine)
{
    writeDay();
    const QStringList expected{
        u"  1   01    관수   A-0001     (주)대한건설산업개발A현장가나다라마바사 가나다25  (002)"_s
            + R(10, u"6.25"_s) + u"  지연제      "_s + R(6, u"2"_s),
        u"  2   02    민수   B-0002     한국도로"_s + blanks(12) + u"서울현장"_s + blanks(12)
            + u"보통25-24 (001)"_s + R(10, u"5.50"_s) + u"  AE감수제    "_s + R(6, u"1"_s),
        // Order line 03 is not in the schedule: blank values, the number as stored.
        u"  3   03    "_s + blanks(68) + u"(   )"_s + R(10, u"6.00"_s) + blanks(14) + R(6, u"1"_s), rule,
        u"GRAND   TOTAL       "_s + R(75, u"17.75"_s) + R(20, u"4"_s), rule,
        u"   총  3 예정이 출하되었습니다."_s, pageBreak};
    EXPECT_EQ(body(DailyReport::Office), expected);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(cp949::width(expected[i]), 115) << i;
}

TEST_F(DailyReportTest, LinesHeadingsAndTitlesKeepTheirWidths)
{
    writeDay();
    const struct {
        DailyReport report;
        int headingWidth;
    } reports[] = {
        {DailyReport::MixDetail, 132},      {DailyReport::TruckDetail, 132},   {DailyReport::SiteDetail, 132},
        {DailyReport::CustomerDetail, 132}, {DailyReport::MixTotal, 132},      {DailyReport::TruckTotal, 132},
        {DailyReport::SiteTotal, 132},      {DailyReport::CustomerTotal, 132}, {DailyReport::Office, 128}};
    for (const auto& r : reports) {
        const QStringList lines = build(r.report);
        EXPECT_EQ(cp949::width(lines[1]), 131) << int(r.report);  // title 88 + the box
        EXPECT_EQ(cp949::width(lines[7]), r.headingWidth) << int(r.report);
        for (const QString& line : lines.mid(9))
            if (r.report != DailyReport::Office && !line.startsWith(blanks(49))
                && !line.startsWith(u"   총"_s))
                EXPECT_EQ(cp949::width(line), 132) << int(r.report) << line.toStdString();
    }
}

TEST_F(DailyReportTest, PageHeaderShowsTheWorkDateAndOneMoment)
{
    writeDay();
    const QStringList lines = build(DailyReport::MixDetail);
    EXPECT_EQ(
        lines[1],
        u"                  **  출    하    일    보  ( 배 합 별  세부 )   **                     |담당  |과장  |      |      |      |사장  |"_s);
    EXPECT_EQ(lines[2], blanks(88) + u"|"_s + QString(41, u'-') + u"|"_s);
    EXPECT_EQ(lines[5],
              u" 2026-12-13    17:30:05         Page =   1"_s + blanks(22)
                  + u"2026 년 12 월 12 일자   |      |      |      |      |      |      |"_s);
    EXPECT_EQ(
        lines[7],
        u" NO 배합 제  품  명  날   짜   시  각  적재  차  납 BT    S1    S2    S3    G1    G2    C1    C2    W1    W2    A1    A2    A3    A4"_s);
}

// The archived-day screen's build: the archive of its day, that day's
// schedule, the cell header and the other product label; WorkDate is not read.
TEST_F(DailyReportTest, ArchivedDayReadsItsOwnArchiveAndSchedule)
{
    writeDay();
    QFile::copy(host(u"ha.dat"_s), host(u"il/20261201.dat"_s));
    writeLog({});  // the current log is empty meanwhile
    RecordFile<ScheduleRecord> schedule(host(u"ye/20261201.dat"_s));
    // On that day, order line 1 delivers to site 005 and line 2 to site 002.
    ScheduleRecord line1
        = orderLine(u"1"_s, u"A-0001"_s, u"005"_s, u"가"_s, u"나"_s, u"002"_s, u"x"_s, u"y"_s);
    schedule.write(1, line1);
    schedule.write(2, orderLine(u"1"_s, u"B"_s, u"002"_s, u"다"_s, u"라"_s, u"001"_s, u"x"_s, u"y"_s));

    const DailyReportOptions options = DailyReportOptions::archivedDay(paths, state, u"20261201"_s);
    const QStringList lines = BuildDailyReport(DailyReport::SiteDetail, options, paths, state, clock);
    EXPECT_EQ(lines[2], blanks(88) + u"|------|------|------|------|------|------|"_s);
    EXPECT_TRUE(lines[5].contains(u"2026 년 12 월 01 일자"_s)) << lines[5].toStdString();
    EXPECT_EQ(
        lines[7],
        u" NO  납 배합 제 품 명    날   짜   시  각  적재  차 BT    S1    S2    S3    G1    G2    C1    C2    W1    W2    A1    A2    A3    A4"_s);
    const QStringList body = lines.mid(9);
    // The site of each load comes from its order line: load 3 (line 03, not
    // held) first under a blank code, then site 002, then site 005.
    EXPECT_TRUE(body[0].startsWith(u"  3    "_s)) << body[0].toStdString();
    EXPECT_TRUE(body[5].startsWith(u"  2 002"_s)) << body[5].toStdString();
    EXPECT_TRUE(body[10].startsWith(u"  1 005"_s)) << body[10].toStdString();
    EXPECT_TRUE(body[11].startsWith(u"  4 005"_s)) << body[11].toStdString();
    EXPECT_EQ(state.WorkDate, u"20261212"_s);
}

TEST_F(DailyReportTest, EmptyDayGivesZerosAndNoPhantomGroup)
{
    writeLog({});
    const QStringList zeroDetail
        = groupBlock(mixLabel, 17, u"0.00"_s, Zero) + detailClosing(mixGrand, 17, u"0.00"_s, Zero, 0);
    EXPECT_EQ(body(DailyReport::MixDetail), zeroDetail);
    EXPECT_EQ(body(DailyReport::TruckDetail),
              groupBlock(truckLabel, 13, u"0.00"_s, Zero) + detailClosing(wideGrand, 13, u"0.00"_s, Zero, 0));

    const struct {
        DailyReport report;
        QString grand;
        QString count;
    } totals[] = {
        {DailyReport::MixTotal, u"      GRAND   TOTAL "_s + R(8, u"0.00"_s) + cells(Zero),
         u"   총  0 제품이  출하되었습니다."_s},
        {DailyReport::TruckTotal,
         u"      GRAND   TOTAL "_s + R(7, u"0.00"_s) + u"(  0)"_s + cells(Zero, 8, 7),
         u"   총  0 차량이  수고하셨습니다."_s},
        {DailyReport::SiteTotal, u"GRAND   TOTAL       "_s + R(8, u"0.00"_s) + cells(Zero),
         u"   총  0 납품처에 출하되었습니다."_s},
        {DailyReport::CustomerTotal, u"GRAND   TOTAL       "_s + R(8, u"0.00"_s) + cells(Zero),
         u"   총  0 거래처에 출하되었습니다."_s},
        {DailyReport::Office, u"GRAND   TOTAL       "_s + R(75, u"0.00"_s) + R(20, u"0"_s),
         u"   총  0 예정이 출하되었습니다."_s},
    };
    for (const auto& t : totals)
        EXPECT_EQ(body(t.report), (QStringList{rule, t.grand, rule, t.count, pageBreak})) << int(t.report);
}

// `mixes` lists, per mix in code order, how many loads it has.
QList<ShipmentRecord> loadsOfMixes(const QList<int>& mixes)
{
    QList<ShipmentRecord> records;
    for (int m = 0; m < mixes.size(); ++m)
        for (int i = 0; i < mixes[m]; ++i)
            records.append(load(u"09:00:00"_s, QString::number(m + 1).rightJustified(3, u'0'), u"M"_s,
                                u"1.00"_s, u"001"_s, u"01"_s, u"001"_s, Q, u"A"_s));
    return records;
}

// Pages of a report: the body lines between each header and its page break.
QList<QStringList> pages(const QStringList& lines)
{
    QList<QStringList> result;
    QStringList current;
    for (int i = 9; i < lines.size(); ++i) {
        if (lines[i] == pageBreak) {
            result.append(current);
            current.clear();
            i += 9;  // the next header
        } else {
            current.append(lines[i]);
        }
    }
    return result;
}

TEST_F(DailyReportTest, DetailPagesBreakBeforeARecordAt45CountedLines)
{
    const struct {
        QList<int> mixes;
        QList<int> bodyLines;  // per page, closing lines included
    } cases[] = {
        // 45 loads: no test after the last, so one page (45 + block + closing).
        {{45}, {45 + 4 + 5}},
        // 46 loads: the 46th starts page 2.
        {{46}, {45, 1 + 4 + 5}},
        // 44 lines, then a group block and a load before the next test: 49.
        {{44, 2}, {49, 1 + 4 + 5}},
        // A break on a new mix's first load: the finished mix's block opens page 2.
        {{45, 1}, {45, 4 + 1 + 4 + 5}},
    };
    for (const auto& c : cases) {
        writeLog(loadsOfMixes(c.mixes));
        const QList<QStringList> body = pages(build(DailyReport::MixDetail));
        QList<int> sizes;
        for (const QStringList& p : body)
            sizes.append(int(p.size()));
        EXPECT_EQ(sizes, c.bodyLines) << c.mixes.size();
    }
    // The page after a break starts with its own header, page 2.
    writeLog(loadsOfMixes({46}));
    const QStringList lines = build(DailyReport::MixDetail);
    EXPECT_EQ(lines[9 + 45], pageBreak);
    EXPECT_TRUE(lines[9 + 46 + 5].contains(u"Page =   2"_s));
    writeLog(loadsOfMixes({45, 1}));
    const QList<QStringList> split = pages(build(DailyReport::MixDetail));
    EXPECT_EQ(split[1][0], rule);
    EXPECT_TRUE(split[1][1].startsWith(mixLabel + u"   45.00"_s)) << split[1][1].toStdString();
    EXPECT_TRUE(split[1][4].startsWith(u" 46   2 M"_s)) << split[1][4].toStdString();
}

TEST_F(DailyReportTest, TotalPagesBreakAfter45GroupLinesEvenWithinAGroup)
{
    // 46 mixes: with one load in the last, its line is written without a test
    // and the page holds 46 lines; with two, the second load starts page 2.
    QList<int> mixes(46, 1);
    writeLog(loadsOfMixes(mixes));
    QList<QStringList> body = pages(build(DailyReport::MixTotal));
    ASSERT_EQ(body.size(), 1);
    EXPECT_EQ(body[0].size(), 46 + 4);
    EXPECT_EQ(body[0][45].left(3), u" 46"_s);

    mixes.last() = 2;
    writeLog(loadsOfMixes(mixes));
    body = pages(build(DailyReport::MixTotal));
    ASSERT_EQ(body.size(), 2);
    EXPECT_EQ(body[0].size(), 45);
    EXPECT_EQ(body[1][0].left(3), u" 46"_s);
    EXPECT_EQ(body[1].last(), u"   총  46 제품이  출하되었습니다."_s);
}

TEST_F(DailyReportTest, ALargeLogKeepsFileOrderAndEveryRecord)
{
    // 1000 loads of one order line: the record number takes 4 digits in the
    // key, so record 1000 neither reads as record 0 nor sorts first.
    writeDay();
    QList<ShipmentRecord> records;
    for (int n = 1; n <= 1000; ++n)
        records.append(
            load(u"09:00:00"_s, u"001"_s, u"M"_s, u"1.00"_s, u"007"_s, u"02"_s, u"002"_s, Q, u"A"_s));
    writeLog(records);
    const QStringList detail = build(DailyReport::MixDetail);
    QStringList numbers;
    for (const QString& line : detail)
        if (line.contains(u"09:00:00"_s))
            numbers.append(line.section(u' ', 0, 0, QString::SectionSkipEmpty));
    QStringList inFileOrder;
    for (int n = 1; n <= 1000; ++n)
        inFileOrder.append(QString::number(n));
    EXPECT_EQ(numbers, inFileOrder);  // "1000" last, and never cut
    EXPECT_EQ(detail[detail.size() - 2], u"   총  1000 차량이  출하되었습니다."_s);
    // The name travels behind the wider number and is taken back whole.
    const QStringList site = build(DailyReport::SiteTotal);
    EXPECT_EQ(
        site[9],
        u"서울현장"_s + blanks(12) + R(8, u"1000.00"_s)
            + cells({u"10000"_s, u"20000"_s, u"30000"_s, u"40000"_s, u"50000"_s, u"60000"_s, u"7000.0"_s,
                     u"80000"_s, u"90000"_s, u"1000.00"_s, u"2000.00"_s, u"3000.00"_s, u"4000.00"_s}));
}

TEST_F(DailyReportTest, PrintedStreamEjectsEveryPage)
{
    writeLog(loadsOfMixes({46}));
    const QStringList lines = build(DailyReport::MixDetail);
    PrintReportList(paths, lines);
    const QByteArray printed = PrinterCapture(paths).bytes();
    QByteArray expected;
    for (const QString& line : lines)
        expected += (line == pageBreak ? QByteArray("\f") : cp949::encode(line)) + "\r\n";
    EXPECT_EQ(printed, expected);
    EXPECT_EQ(printed.count('\f'), 2);
}

TEST_F(DailyReportTest, NumbersThatNameNoRecordReadBlank)
{
    writeDay();
    // Order lines and trucks named by data: 0, blank, beyond the file or
    // beyond 999 give blank values, and each is read afresh for its load.
    const struct {
        QString line;
        QString truck;
    } cases[] = {{u"00"_s, u"000"_s}, {u"  "_s, u"   "_s}, {u"03"_s, u"008"_s}, {u"01"_s, u"007"_s}};
    QList<ShipmentRecord> records;
    for (const auto& c : cases)
        records.append(
            load(u"10:00:00"_s, u"001"_s, u"M"_s, u"1.00"_s, c.truck, c.line, u"001"_s, Q, u"A"_s));
    writeLog(records);
    const QStringList customers = body(DailyReport::CustomerDetail);
    // Three loads under a blank customer, the one of line 01 under 001.
    EXPECT_TRUE(customers[0].startsWith(u"  1    "_s)) << customers[0].toStdString();
    EXPECT_TRUE(customers[1].startsWith(u"  2    "_s)) << customers[1].toStdString();
    EXPECT_TRUE(customers[2].startsWith(u"  3    "_s)) << customers[2].toStdString();
    EXPECT_TRUE(customers[7].startsWith(u"  4 001"_s)) << customers[7].toStdString();
    const QStringList trucks = body(DailyReport::TruckTotal);
    EXPECT_EQ(trucks[0].left(20), u"  1           "_s + blanks(6));  // blank code
    EXPECT_EQ(trucks[1].left(20), u"  2   000  "_s + blanks(9));
    EXPECT_TRUE(trucks[2].startsWith(u"  3   007  홍길동    "_s)) << trucks[2].toStdString();
    EXPECT_EQ(trucks[3].left(20), u"  4   008  "_s + blanks(9));  // beyond "cha.dat"
    const QStringList office = body(DailyReport::Office);
    EXPECT_EQ(office[0].left(20), u"  1         "_s + blanks(8));  // blank number as stored
    EXPECT_EQ(office[1].left(20), u"  2   00    "_s + blanks(8));
    EXPECT_TRUE(office[2].startsWith(u"  3   01    관수   A-0001"_s)) << office[2].toStdString();
    EXPECT_EQ(office[3].left(20), u"  4   03    "_s + blanks(8));
}

// A clock whose time moves on at every reading.
class TickingClock : public FakeClock {
public:
    QString timeText() const override { return u"18:00:"_s + QString::number(10 + reads_++); }

private:
    mutable int reads_ = 0;
};

TEST_F(DailyReportTest, EveryPageShowsTheMomentTheBuildStarted)
{
    writeLog(loadsOfMixes({50}));
    TickingClock ticking;
    ticking.setDate(u"2026-12-13"_s);
    const QStringList lines = BuildDailyReport(
        DailyReport::MixDetail, DailyReportOptions::currentLog(paths, state), paths, state, ticking);
    QStringList dateLines;
    for (const QString& line : lines)
        if (line.contains(u"Page ="_s))
            dateLines.append(line.left(23));
    EXPECT_EQ(dateLines, (QStringList{u" 2026-12-13    18:00:10"_s, u" 2026-12-13    18:00:10"_s}));
}

}  // namespace

// Codes stored with other bytes that print alike form one group, in file
// order: an order line with a blank customer number and one the schedule
// does not hold both print "   "; a truck code cut inside a double-byte
// character prints like the same code with a blank.
TEST_F(DailyReportTest, CodesThatPrintAlikeAreOneGroup)
{
    writeDay();
    RecordFile<ScheduleRecord> schedule(host(u"ye/20261212.dat"_s));
    ScheduleRecord blankCustomer = schedule.read(2);
    blankCustomer.CustomerNo = u"   "_s;
    schedule.write(2, blankCustomer);
    writeLog({
        load(u"08:10:00"_s, u"001"_s, u"M"_s, u"1.00"_s, u"12 "_s, u"02"_s, u"001"_s, Q, u"A"_s),
        load(u"08:20:00"_s, u"001"_s, u"M"_s, u"1.00"_s, u"007"_s, u"01"_s, u"001"_s, Q, u"A"_s),
        load(u"08:30:00"_s, u"001"_s, u"M"_s, u"1.00"_s, u"12 "_s, u"09"_s, u"001"_s, Q, u"A"_s),
    });
    // The third load's truck code ends in the lead byte of a Hangul syllable.
    QFile log(host(u"ha.dat"_s));
    ASSERT_TRUE(log.open(QIODevice::ReadWrite));
    const qint64 recordLength = RecordLayout<ShipmentRecord>::length;
    const qint64 truckAt = recordview::placeOf(&ShipmentRecord::TruckNo).offset;
    log.seek(2 * recordLength + truckAt + 2);
    log.write("\xB0", 1);
    log.close();

    // The customer group is named by its first load's order line.
    const QStringList customers = body(DailyReport::CustomerTotal);
    EXPECT_EQ(customers.mid(0, 3),
              (QStringList{u"한국도로"_s + blanks(12) + R(8, u"2.00"_s) + cells(Q2),
                           u"(주)대한건설산업개발"_s + R(8, u"1.00"_s) + cells(Qv), rule}));
    const QStringList trucks = body(DailyReport::TruckTotal);
    EXPECT_EQ(trucks[1], u"  2   12   "_s + blanks(9) + R(7, u"2.00"_s) + u"(  2)"_s + cells(Q2, 8, 7));
    EXPECT_EQ(trucks[2], rule);
}
