// Reading many records beside the raw read() of the same bytes; every figure
// is printed again at the end beside its baseline and the ratio, all from the
// same run:
//   - the shipment log through views (the fields a report uses, and those
//     with the 13 weights) and through the decoded records, at 1,000 /
//     10,000 / 50,000 records;
//   - the day-total recount at the same sizes, and the same count over
//     decoded records (as it was done before views);
//   - the mix and truck lookup tables.
// Names, times and weights differ from record to record, as in a plant's files.
#include "bench_support.h"
#include "dispatch/order_counters.h"
#include "foundation/data_files.h"
#include "foundation/formatting.h"
#include "foundation/program_state.h"
#include "foundation/record_view.h"
#include "foundation/records.h"
#include "platform/machine_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <array>

using namespace Qt::Literals::StringLiterals;
using benchsupport::digits;
using benchsupport::hangulName;

namespace {

using benchsupport::writeFile;

constexpr int LogSizes[] = {1000, 10000, 50000};

QByteArray logBytes(int count)
{
    QByteArray out;
    out.reserve(qsizetype(count) * RecordLayout<ShipmentRecord>::length);
    for (int i = 0; i < count; ++i)
        out += encodeRecord(benchsupport::shipment(i));
    return out;
}

// A work folder with logs of every size, the mix and truck files, and a day's
// schedule of one order line.
struct Folder {
    QTemporaryDir home;
    MachinePaths paths{home.path()};
    ProgramState state;

    Folder()
    {
        QDir(home.path()).mkpath(u"c/zir/ye"_s);
        QDir(home.path()).mkpath(u"c/zir/il"_s);
        state.WorkFolder = u"c:\\zir\\"_s;
        state.WorkDate = u"20240517"_s;
        for (int n : LogSizes)
            writeFile(logPath(n), logBytes(n));
        QByteArray mixes, trucks;
        for (int i = 1; i <= 999; ++i) {
            MixRecord m = blankRecord<MixRecord>();
            TruckRecord t = blankRecord<TruckRecord>();
            if (i % 3 == 0) {  // a third of the codes in use
                m.ProductName = u"25-%1-%2"_s.arg(18 + i % 13).arg(8 + i % 17);
                m.CementName = u"포틀랜드시멘트"_s;
                m.Remarks1 = u"가수 금지 "_s + hangulName(i);
                m.MaterialAmounts = QString(65, u'0');
                m.AdmixtureClass = QString::number(1 + i % 4);
                m.KsFlag = u"YES"_s;
                t.DriverName = hangulName(i);
                t.Address = u"서울시 중구 태평로 %1가 "_s.arg(i) + hangulName(i + 7);
            }
            mixes += encodeRecord(m);
            trucks += encodeRecord(t);
        }
        writeFile(workFile(u"bai.dat"_s), mixes);
        writeFile(workFile(u"cha.dat"_s), trucks);
        ScheduleRecord line = blankRecord<ScheduleRecord>();
        line.ShippedVolume = line.OrderedVolume = u"0000000"_s;
        line.ShippedLoads = u"0000"_s;
        writeFile(workFile(u"ye/20240517.dat"_s), encodeRecord(line));
    }
    QString workFile(const QString& name) const { return home.path() + u"/c/zir/"_s + name; }
    // The logs of each size are day archives "il\<n>.dat"; "ha.dat" is the one the recount reads.
    QString logPath(int n) const { return workFile(u"il/"_s + QString::number(n) + u".dat"_s); }
    void useAsShipmentLog(int n) const
    {
        QFile::remove(workFile(u"ha.dat"_s));
        QFile::copy(logPath(n), workFile(u"ha.dat"_s));
    }
};

Folder& folder()
{
    static Folder f;
    return f;
}

// --- the shipment log -----------------------------------------------------

void BM_LogRaw(benchmark::State& s) { benchsupport::rawRead(s, {folder().logPath(int(s.range(0)))}); }

// What a daily report takes of each record: it picks the day's loads and the
// morning's, counts loads by mix and truck, sums the volume by site and panel
// and tells the Hangul product names; with `weights`, it also sums each
// material's weight (13 numbers more per record).
template <bool Weights>
void logViews(benchmark::State& s)
{
    Folder& f = folder();
    const QString day = QString::number(s.range(0));
    for (auto _ : s) {
        ShipmentFile log = datafiles::openDailyArchive(f.paths, f.state, day);
        std::array<double, MaterialCount> weights{};
        std::array<int, 1000> byMix{}, byTruck{};
        std::array<double, 1000> bySite{};
        double volumeA = 0, volumeB = 0;
        int today = 0, morning = 0, hangul = 0, lines = 0;
        for (const RecordView<ShipmentRecord> r : log.views()) {
            today += r.field(&ShipmentRecord::ShipDate) == QByteArrayView("2024-05-17");
            morning += r.field(&ShipmentRecord::ShipTime) < QByteArrayView("12:00:00");
            ++byMix[int(r.number(&ShipmentRecord::MixNo)) % 1000];
            ++byTruck[int(r.number(&ShipmentRecord::TruckNo)) % 1000];
            lines += int(r.number(&ShipmentRecord::ScheduleNo));
            const double volume = r.number(&ShipmentRecord::LoadVolume);
            bySite[int(r.number(&ShipmentRecord::SiteNo)) % 1000] += volume;
            (r.field(&ShipmentRecord::Panel).front() == 'A' ? volumeA : volumeB) += volume;
            hangul += uchar(r.field(&ShipmentRecord::ProductName).front()) >= 0x80;
            if constexpr (Weights) {
                const QByteArrayView w = r.field(&ShipmentRecord::MaterialWeights);
                for (int k = 0; k < MaterialCount; ++k)
                    weights[k] += NumericValue(w.sliced(k * MaterialFieldWidth, MaterialFieldWidth));
            }
        }
        benchmark::DoNotOptimize(weights);
        benchmark::DoNotOptimize(byMix);
        benchmark::DoNotOptimize(byTruck);
        benchmark::DoNotOptimize(bySite);
        const double total = volumeA + volumeB + today + morning + hangul + lines;
        benchmark::DoNotOptimize(total);
    }
    s.SetItemsProcessed(s.iterations() * s.range(0));
}

void BM_LogViews(benchmark::State& s) { logViews<false>(s); }
void BM_LogViewsWeights(benchmark::State& s) { logViews<true>(s); }

// The same log decoded record by record (what a screen that edits gets).
void BM_LogStruct(benchmark::State& s)
{
    Folder& f = folder();
    const QString day = QString::number(s.range(0));
    for (auto _ : s) {
        ShipmentFile log = datafiles::openDailyArchive(f.paths, f.state, day);
        for (int n = 1; n <= log.count(); ++n)
            benchmark::DoNotOptimize(log.read(n));
    }
    s.SetItemsProcessed(s.iterations() * s.range(0));
}

// --- the day totals -------------------------------------------------------

void BM_Recount(benchmark::State& s)
{
    Folder& f = folder();
    f.useAsShipmentLog(int(s.range(0)));
    DayTotals totals;
    for (auto _ : s)
        benchmark::DoNotOptimize(RecountDayTotals(f.paths, f.state, totals));
    s.counters["loadsA"] = totals.LoadsA;
}

// The same count over decoded records, as it was done before views.
void BM_RecountStruct(benchmark::State& s)
{
    Folder& f = folder();
    f.useAsShipmentLog(int(s.range(0)));
    DayTotals totals;
    for (auto _ : s) {
        totals = {};
        ShipmentFile log = datafiles::openShipmentLog(f.paths, f.state);
        for (int n = 1; n <= log.count(); ++n) {
            const ShipmentRecord r = log.read(n);
            totals.add(r.Panel == u"A" ? Panel::A : Panel::B, NumericValue(r.LoadVolume));
        }
        benchmark::DoNotOptimize(ShowDayTotals(totals));
    }
    s.counters["loadsA"] = totals.LoadsA;
}

// --- lookup tables --------------------------------------------------------

void BM_MixLookupTable(benchmark::State& s)
{
    Folder& f = folder();
    for (auto _ : s)
        datafiles::loadMixLookupTable(f.paths, f.state);
}

void BM_MixRaw(benchmark::State& s) { benchsupport::rawRead(s, {folder().workFile(u"bai.dat"_s)}); }

void BM_TruckLookupTable(benchmark::State& s)
{
    Folder& f = folder();
    for (auto _ : s)
        datafiles::loadTruckLookupTable(f.paths, f.state);
}

void BM_TruckRaw(benchmark::State& s) { benchsupport::rawRead(s, {folder().workFile(u"cha.dat"_s)}); }

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::vector<benchsupport::Pair> pairs;
    using benchsupport::Bench;
    for (auto [name, fn] :
         {Bench{"BM_LogRaw", BM_LogRaw}, Bench{"BM_LogViews", BM_LogViews},
          Bench{"BM_LogViewsWeights", BM_LogViewsWeights}, Bench{"BM_LogStruct", BM_LogStruct},
          Bench{"BM_Recount", BM_Recount}, Bench{"BM_RecountStruct", BM_RecountStruct}}) {
        auto* b = benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMicrosecond);
        for (int n : LogSizes)
            b->Arg(n);
    }
    for (int n : LogSizes) {
        using benchsupport::named;
        const std::string aim = n == 10000 ? "within 5x raw" : "";
        pairs.push_back({named("BM_LogViews", n), named("BM_LogRaw", n), aim});
        pairs.push_back({named("BM_LogViewsWeights", n), named("BM_LogRaw", n), ""});
        pairs.push_back({named("BM_LogStruct", n), named("BM_LogRaw", n), ""});
        pairs.push_back({named("BM_Recount", n), named("BM_LogRaw", n), aim});
        pairs.push_back({named("BM_RecountStruct", n), named("BM_LogRaw", n), ""});
    }
    benchmark::RegisterBenchmark("BM_MixRaw", BM_MixRaw)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_MixLookupTable", BM_MixLookupTable)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_TruckRaw", BM_TruckRaw)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_TruckLookupTable", BM_TruckLookupTable)->Unit(benchmark::kMicrosecond);
    pairs.push_back({"BM_MixLookupTable", "BM_MixRaw", ""});
    pairs.push_back({"BM_TruckLookupTable", "BM_TruckRaw", ""});
    return benchsupport::runWithSummary(argc, argv, pairs);
}
