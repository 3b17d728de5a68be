// Each monthly report over a month of 31 day archives of 300 and of 900 loads
// (9,300 and 27,900 loads, near the 30,000 the reports take), beside a raw
// read() of the same archive bytes; reading the same records with the record
// layer alone (whole records, and field views of the same bytes) is set beside
// it too. Every figure is printed again at the end beside its baseline and the
// ratio of medians. Codes, names and weights vary from load to load as in a
// plant's month.
#include "bench_support.h"
#include "foundation/data_files.h"
#include "foundation/records.h"
#include "monthlyreports/monthly_report.h"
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

constexpr int Days = 31;
constexpr int LoadsPerDay[] = {300, 900};

QString hangulName(int n)
{
    static const QString syllables
        = u"김이박최정강조윤장임한오서신권황안송류홍전고문양손배백허유남심노하곽성"_s;
    const qsizetype k = syllables.size();
    return QString(syllables[n % k]) + syllables[(n / k) % k] + syllables[(n / k / k + n) % k];
}

struct Month {
    QTemporaryDir home;
    MachinePaths paths{home.path()};
    ProgramState state;
    FixedClock clock{u"2024-04-02"_s, u"09:15:00"_s};

    explicit Month(int loadsPerDay)
    {
        QDir(home.path()).mkpath(u"c/zir/il"_s);
        QDir(home.path()).mkpath(u"c/zir/ye"_s);
        state.WorkFolder = u"c:\\zir\\"_s;
        state.WorkDate = u"20240402"_s;
        state.ReportMonth = u"202403"_s;
        {
            auto trucks = datafiles::openTruckFile(paths, state);
            auto sites = datafiles::openSiteFile(paths, state);
            auto customers = datafiles::openCustomerFile(paths, state);
            for (int i = 1; i <= 999; ++i) {
                TruckRecord t = blankRecord<TruckRecord>();
                t.DriverName = hangulName(i);
                trucks.write(i, t);
                SiteRecord s = blankRecord<SiteRecord>();
                s.SiteName = hangulName(i) + u" 아파트 신축현장"_s;
                sites.write(i, s);
                CustomerRecord c = blankRecord<CustomerRecord>();
                c.CustomerName = hangulName(i + 3) + u"건설 주식회사"_s;
                customers.write(i, c);
            }
        }
        for (int day = 1; day <= Days; ++day) {
            const QString date = u"2024-03-"_s + digits(day, 2);
            auto schedule = datafiles::openScheduleFile(paths, state, u"202403"_s + digits(day, 2));
            for (int line = 1; line <= 30; ++line) {
                ScheduleRecord r = blankRecord<ScheduleRecord>();
                r.OrderKind = u"1"_s;
                r.CustomerNo = digits((day * 7 + line * 13) % 120 + 1, 3);
                schedule.write(line, r);
            }
            auto archive = datafiles::openDailyArchive(paths, state, u"202403"_s + digits(day, 2));
            for (int i = 1; i <= loadsPerDay; ++i) {
                const int k = day * loadsPerDay + i;
                ShipmentRecord r;
                r.ShipDate = date;
                const int minute = 7 * 60 + i * 12 * 60 / loadsPerDay;  // from 07:00 to 19:00
                r.ShipTime = digits(minute / 60, 2) + u":"_s + digits(minute % 60, 2) + u":00"_s;
                r.MixNo = digits(k % 40 + 1, 3);
                r.ProductName = k % 5 == 0 ? u"고강도-24"_s : u"25-21-1%1"_s.arg(k % 40 % 10);
                r.AdmixtureClass = u"1"_s;
                r.LoadVolume = k % 3 ? u"6.00"_s : u"4.50"_s;
                r.TruckNo = digits(k % 60 + 1, 3);
                r.ScheduleNo = digits(k % 32, 2);  // 00 and 31 name no line
                r.SiteNo = digits(k % 80 + 1, 3);
                QString weights;
                for (int m = 0; m < MaterialCount; ++m)
                    weights += m >= 9 ? u"%1"_s.arg((k * 37 + m * 101) % 999 / 100.0, 5, 'f', 2)
                                      : digits((k * 37 + m * 101) % 99999, 5);
                r.MaterialWeights = weights;
                r.Panel = i % 2 ? u"A"_s : u"B"_s;
                r.OrderKind = u"1"_s;
                archive.write(i, r);
            }
        }
    }
};

// The baseline: the 31 archives read raw.
void BM_MonthRaw(benchmark::State& s)
{
    Month& m = benchsupport::ofSize<Month>(int(s.range(0)));
    QStringList paths;
    for (int day = 1; day <= Days; ++day)
        paths << datafiles::dailyArchivePath(m.paths, m.state, u"202403"_s + digits(day, 2));
    benchsupport::rawRead(s, paths);
}

// The record layer alone: every record of the 31 archives read whole.
void BM_MonthRecordsRead(benchmark::State& s)
{
    Month& m = benchsupport::ofSize<Month>(int(s.range(0)));
    for (auto _ : s) {
        for (int day = 1; day <= Days; ++day) {
            auto archive = datafiles::openDailyArchive(m.paths, m.state, u"202403"_s + digits(day, 2));
            for (int n = 1; n <= archive.count(); ++n)
                benchmark::DoNotOptimize(archive.read(n));
        }
    }
}

// The same through field views: the bytes of the fields a report uses.
void BM_MonthRecordsViewed(benchmark::State& s)
{
    Month& m = benchsupport::ofSize<Month>(int(s.range(0)));
    for (auto _ : s) {
        for (int day = 1; day <= Days; ++day) {
            auto archive = datafiles::openDailyArchive(m.paths, m.state, u"202403"_s + digits(day, 2));
            for (int n = 1; n <= archive.count(); ++n) {
                const auto v = archive.view(n);
                benchmark::DoNotOptimize(v.field(&ShipmentRecord::ShipDate).data());
                benchmark::DoNotOptimize(v.field(&ShipmentRecord::MaterialWeights).data());
            }
        }
    }
}

void BM_MonthlyReport(benchmark::State& s, MonthlyReport report)
{
    Month& m = benchsupport::ofSize<Month>(int(s.range(0)));
    for (auto _ : s) {
        const monthly::MonthLoads loads = monthly::ReadMonthLoads(m.paths, m.state, report);
        if (loads.status != monthly::MonthLoads::Read) {
            s.SkipWithError("the month was not read");
            break;
        }
        benchmark::DoNotOptimize(monthly::BuildMonthlyReport(m.paths, m.state, m.clock, report, loads.lines));
    }
}

const std::pair<const char*, MonthlyReport> Reports[] = {
    {"MixByDate", MonthlyReport::MixByDate},         {"TruckByDate", MonthlyReport::TruckByDate},
    {"SiteByDate", MonthlyReport::SiteByDate},       {"CustomerByDate", MonthlyReport::CustomerByDate},
    {"DateTotal", MonthlyReport::DateTotal},         {"MixTotal", MonthlyReport::MixTotal},
    {"TruckTotal", MonthlyReport::TruckTotal},       {"SiteTotal", MonthlyReport::SiteTotal},
    {"CustomerTotal", MonthlyReport::CustomerTotal},
};

}  // namespace

int main(int argc, char** argv)
{
    using benchsupport::Bench;
    QCoreApplication app(argc, argv);
    using benchsupport::named;
    std::vector<benchsupport::Pair> pairs;
    for (auto [name, fn] :
         {Bench{"BM_MonthRaw", BM_MonthRaw}, Bench{"BM_MonthRecordsRead", BM_MonthRecordsRead},
          Bench{"BM_MonthRecordsViewed", BM_MonthRecordsViewed}}) {
        auto* b = benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMillisecond);
        for (int n : LoadsPerDay) {
            b->Arg(n);
            if (name != std::string("BM_MonthRaw"))
                pairs.push_back({named(name, n), named("BM_MonthRaw", n), ""});
        }
    }
    for (const auto& [name, report] : Reports) {
        const std::string full = std::string("BM_MonthlyReport/") + name;
        auto* b = benchmark::RegisterBenchmark(full.c_str(), BM_MonthlyReport, report)
                      ->Unit(benchmark::kMillisecond);
        for (int n : LoadsPerDay) {
            b->Arg(n);
            pairs.push_back({named(full.c_str(), n), named("BM_MonthRaw", n), ""});
        }
    }
    return benchsupport::runWithSummary(argc, argv, pairs);
}
