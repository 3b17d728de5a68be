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
#include "support/qt_print.h"
#include "support/temp_machine.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace {

QString blanks(int n) { return QString(n, u' '); }
// The text right-aligned in w columns.
QString R(int w, const QString& t) { return blanks(w - cp949::width(t)) + t; }
const QString rule = QString(132, u'-');
const QString pageBreak = QString(132, u'*');

// Material weights: pattern P has a W1 of 2.5, an A3 of 1.005 and an A4 of
// 0.125, which print rounded half away from zero.
const QString P = QStringList{u"01000"_s, u"02000"_s, u"00300"_s, u"04000"_s, u"00500"_s, u"00320"_s,
                               u"012.5"_s, u"002.5"_s, u"00150"_s, u"01.25"_s, u"00.50"_s, u"1.005"_s,
                               u"0.125"_s}.join(QString());
const QString Q = QStringList{u"00010"_s, u"00020"_s, u"00030"_s, u"00040"_s, u"00050"_s, u"00060"_s,
                               u"007.0"_s, u"00080"_s, u"00090"_s, u"01.00"_s, u"02.00"_s, u"03.00"_s,
                               u"04.00"_s}.join(QString());
const QString PCols = u"  1000  2000   300  4000   500   320  12.5     3   150  1.25  0.50  1.01  0.13"_s;
const QString QCols = u"    10    20    30    40    50    60   7.0    80    90  1.00  2.00  3.00  4.00"_s;

// Printed sums in material order.
const QStringList Pv{u"1000"_s, u"2000"_s, u"300"_s, u"4000"_s, u"500"_s, u"320"_s, u"12.5"_s,
                     u"3"_s, u"150"_s, u"1.25"_s, u"0.50"_s, u"1.01"_s, u"0.13"_s};
const QStringList Qv{u"10"_s, u"20"_s, u"30"_s, u"40"_s, u"50"_s, u"60"_s, u"7.0"_s,
                     u"80"_s, u"90"_s, u"1.00"_s, u"2.00"_s, u"3.00"_s, u"4.00"_s};
const QStringList P2{u"2000"_s, u"4000"_s, u"600"_s, u"8000"_s, u"1000"_s, u"640"_s, u"25.0"_s,
                     u"5"_s, u"300"_s, u"2.50"_s, u"1.00"_s, u"2.01"_s, u"0.25"_s};
const QStringList Q2{u"20"_s, u"40"_s, u"60"_s, u"80"_s, u"100"_s, u"120"_s, u"14.0"_s,
                     u"160"_s, u"180"_s, u"2.00"_s, u"4.00"_s, u"6.00"_s, u"8.00"_s};
const QStringList PQ{u"1010"_s, u"2020"_s, u"330"_s, u"4040"_s, u"550"_s, u"380"_s, u"19.5"_s,
                     u"83"_s, u"240"_s, u"2.25"_s, u"2.50"_s, u"4.01"_s, u"4.13"_s};
const QStringList All{u"2020"_s, u"4040"_s, u"660"_s, u"8080"_s, u"1100"_s, u"760"_s, u"39.0"_s,
                      u"165"_s, u"480"_s, u"4.50"_s, u"5.00"_s, u"8.01"_s, u"8.25"_s};
const QStringList Zero{u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0.0"_s,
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
[[maybe_unused]] QString cells(const QStringList& s, int w = 8, int wa = 8)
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
    ShipmentRecord r = blankRecord<ShipmentRecord>();
    r.ShipDate = u"2026-12-12"_s;
    r.ShipTime = time;
    r.MixNo = mix;
    r.ProductName = name;
    r.AdmixtureClass = u"1"_s;
    r.LoadVolume = volume;
    r.TruckNo = truck;
    r.ScheduleNo = line;
    r.SiteNo = site;
    r.MaterialWeights = weights;
    r.Panel = panel;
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
        schedule.write(1, orderLine(u"1"_s, u"A-0001"_s, u"001"_s, u"(주)대한건설산업개발공사"_s,
                                    u"A현장가나다라마바사아자"_s, u"002"_s, u"가나다25"_s, u"지연제"_s));
        schedule.write(2, orderLine(u"3"_s, u"B-0002"_s, u"002"_s, u"한국도로"_s, u"서울현장"_s, u"001"_s,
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
    const QStringList expected = QStringList{
        u"  2   1 보통25-24  2026-12-12 08:20:00 5.50     002 B "_s + QCols,
        u"  4   1 보통25-21  2026-12-12 08:40:00 0.25 012 001 B "_s + QCols,
        rule}
        + staggered(mixLabel, 17, u"5.75"_s, Q2)
        + QStringList{rule,
                      u"  1   2 가나다25   2026-12-12 08:10:00 6.00 007 001 A "_s + PCols,
                      u"  3   2 가나다25   2026-12-12 08:30:00 6.00 007 003 A "_s + PCols,
                      rule}
        + staggered(mixLabel, 17, u"12.00"_s, P2) + QStringList{rule, rule}
        + staggered(mixGrand, 17, u"17.75"_s, All)
        + QStringList{rule, u"   총  4 차량이  출하되었습니다."_s, pageBreak};
    EXPECT_EQ(body(DailyReport::MixDetail), expected);
}

}  // namespace
