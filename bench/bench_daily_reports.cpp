// Every daily report over a log of 500 and of 2,000 loads, beside a raw read()
// of the same "ha.dat" bytes; the read of the same records with the record
// layer alone (open the log, read every record) is set beside it too. Every
// figure is printed again at the end beside its baseline and the ratio of
// medians. Mixes, trucks, order lines, names and weights differ from load to
// load.
#include "bench_support.h"
#include "dailyreports/daily_report.h"
#include "foundation/data_files.h"
#include "foundation/records.h"
#include "platform/clock.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <string>

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace {

using benchsupport::digits;
using benchsupport::FixedClock;

struct Folder {
    QTemporaryDir home;
    MachinePaths paths{home.path()};
    ProgramState state;
    FixedClock clock{u"2024-05-17"_s, u"18:00:00"_s};

    explicit Folder(int loads)
    {
        QDir(home.path()).mkpath(u"c/zir/ye"_s);
        state.WorkFolder = u"c:\\zir\\"_s;
        state.WorkDate = u"20240517"_s;
        static const QString names = u"김이박최정강조윤장임한오서신권황안송류홍"_s;
        {
            auto trucks = datafiles::openTruckFile(paths, state);
            for (int i = 1; i <= 60; ++i) {
                TruckRecord t = blankRecord<TruckRecord>();
                t.DriverName = QString(names[i % 20]) + names[(i * 7) % 20] + names[(i * 3) % 20];
                trucks.write(i, t);
            }
            auto schedule = datafiles::openScheduleFile(paths, state);
            for (int i = 1; i <= 20; ++i) {
                ScheduleRecord r = blankRecord<ScheduleRecord>();
                r.OrderKind = QString::number(1 + i % 3);
                r.OrderNo = u"A-"_s + digits(i, 4);
                r.CustomerNo = digits(i, 3);
                r.CustomerName = u"(주)"_s + names.mid(i % 10, 8) + u"건설"_s;
                r.SiteNo = digits(i, 3);
                r.SiteName = names.mid(i % 12, 6) + u" 현장"_s;
                r.MixNo = digits(i % 12 + 1, 3);
                r.ProductName = u"25-21-15"_s;
                r.AdmixtureName = u"AE감수제"_s;
                schedule.write(i, r);
            }
        }
        auto log = datafiles::openShipmentLog(paths, state);
        for (int i = 1; i <= loads; ++i) {
            ShipmentRecord r = blankRecord<ShipmentRecord>();
            r.ShipDate = u"2024-05-17"_s;
            const int minute = 7 * 60 + i * 12 * 60 / loads;  // from 07:00 to 19:00
            r.ShipTime
                = digits(minute / 60, 2) + u':' + digits(minute % 60, 2) + u':' + digits(i * 7 % 60, 2);
            r.MixNo = digits(i % 12 + 1, 3);
            r.ProductName = u"보통"_s + digits(i % 30, 2) + u"-21"_s;
            r.LoadVolume = i % 5 ? u"6.00"_s : u"3.25"_s;
            r.TruckNo = digits(i % 60 + 1, 3);
            r.ScheduleNo = digits(i % 20 + 1, 2);
            r.SiteNo = digits(i % 20 + 1, 3);
            QString weights;
            for (int k = 0; k < 13; ++k)
                weights += k == 6 ? u"012.5"_s : k >= 9 ? u"01.25"_s : digits((i * 37 + k * 101) % 99999, 5);
            r.MaterialWeights = weights;
            r.Panel = i % 2 ? u"A"_s : u"B"_s;
            r.OrderKind = u"1"_s;
            log.write(i, r);
        }
    }
};

constexpr int LogSizes[] = {500, 2000};

const char* const ReportNames[] = {"MixDetail",  "TruckDetail", "SiteDetail",    "CustomerDetail", "MixTotal",
                                   "TruckTotal", "SiteTotal",   "CustomerTotal", "Office"};

void BM_LogRaw(benchmark::State& s)
{
    Folder& f = benchsupport::ofSize<Folder>(int(s.range(0)));
    benchsupport::rawRead(
        s, {datafiles::workPath(f.paths, f.state, QString::fromUtf16(datafiles::ShipmentLogName))});
}

// The same records read through the record layer.
void BM_ReadLog(benchmark::State& s)
{
    Folder& f = benchsupport::ofSize<Folder>(int(s.range(0)));
    for (auto _ : s) {
        auto log = datafiles::openShipmentLog(f.paths, f.state);
        for (int n = 1; n <= log.count(); ++n)
            benchmark::DoNotOptimize(log.read(n));
    }
}

void BM_DailyReport(benchmark::State& s, DailyReport report)
{
    Folder& f = benchsupport::ofSize<Folder>(int(s.range(0)));
    const DailyReportOptions options = DailyReportOptions::currentLog(f.paths, f.state);
    for (auto _ : s)
        benchmark::DoNotOptimize(BuildDailyReport(report, options, f.paths, f.state, f.clock));
}

}  // namespace

int main(int argc, char** argv)
{
    using benchsupport::Bench;
    QCoreApplication app(argc, argv);
    using benchsupport::named;
    std::vector<benchsupport::Pair> pairs;
    for (auto [name, fn] : {Bench{"BM_LogRaw", BM_LogRaw}, Bench{"BM_ReadLog", BM_ReadLog}}) {
        auto* b = benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMicrosecond);
        for (int n : LogSizes)
            b->Arg(n);
    }
    for (int n : LogSizes)
        pairs.push_back({named("BM_ReadLog", n), named("BM_LogRaw", n), ""});
    for (int k = int(DailyReport::MixDetail); k <= int(DailyReport::Office); ++k) {
        const std::string name = std::string("BM_DailyReport/") + ReportNames[k];
        auto* b = benchmark::RegisterBenchmark(name.c_str(), BM_DailyReport, DailyReport(k))
                      ->Unit(benchmark::kMicrosecond);
        for (int n : LogSizes) {
            b->Arg(n);
            pairs.push_back({named(name.c_str(), n), named("BM_LogRaw", n), ""});
        }
    }
    return benchsupport::runWithSummary(argc, argv, pairs);
}
