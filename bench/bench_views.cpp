// Reading many records through views, beside the raw read of the same bytes,
// and the link engine's tick on the worst input a panel line can hold. Every
// figure is printed again at the end beside its baseline and the ratio, all
// from the same run:
//   - the shipment log through views (the fields a report uses, and those
//     with the 13 weights) and through the decoded records, at 1,000 /
//     10,000 / 50,000 records, vs one read();
//   - the day-total recount at the same sizes, and the same count over
//     decoded records, vs one read();
//   - the mix and truck lookup tables vs one read() of their files;
//   - one tick on 5,000 garbage bytes of four shapes (noise, all STX, STX and
//     Hangul bytes, STX and CRs), with a view that sets a label's text, vs an
//     idle tick;
//   - a tick that records a batch into a 1,000-record log vs a plain append
//     of one record.
#include "dispatch/link_engine.h"
#include "dispatch/order_counters.h"
#include "dispatch/panel_frame.h"
#include "foundation/data_files.h"
#include "foundation/program_state.h"
#include "foundation/record_view.h"
#include "foundation/records.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/machine_paths.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Each size becomes one argument of the six log benchmarks and one set of summary pairs in main,
// and Folder writes one archive per size, so a size added here is measured and compared
// everywhere.
constexpr int LogSizes[] = {1000, 10000, 50000};

// Pads on the left with zeros and never cuts: digits(7, 3) gives "007", digits(1234, 3) gives
// "1234".
QString digits(int n, int width) { return QString::number(n).rightJustified(width, u'0'); }

// The first two indices are the two lowest base-k digits of n, and the third mixes n in again; n =
// 5 picks indices 5, 0 and 5.
QString hangulName(int n)
{
    static const QString syllables = u"김이박최정강조윤장임한오서신권황안송류홍전고문양손배백허유남심노하곽성차주우구민진나지엄채원천방공현함변염여추도소석선설마길연위표명기반왕금옥육인맹제모탁국어은편용"_s;
    const qsizetype k = syllables.size();
    return QString(syllables[n % k]) + syllables[(n / k) % k] + syllables[(n / k / k + n) % k];
}

// Built only from i, so the same i always gives the same record and the logs of every size share
// their first records.
ShipmentRecord shipment(int i)
{
    ShipmentRecord r = blankRecord<ShipmentRecord>();
    r.ShipDate = u"2024-05-"_s + digits(1 + i % 28, 2);
    // Hours run 06 to 19 because i / 3600 % 14 stays in 0..13; i = 3725 gives date "2024-05-02"
    // and time "07:02:05".
    r.ShipTime = digits(6 + i / 3600 % 14, 2) + u':' + digits(i / 60 % 60, 2) + u':' + digits(i % 60, 2);
    r.MixNo = digits(i % 40 + 1, 3);
    // Records with i % 5 == 0 get a Hangul name; the others stay ASCII, which is what logViews
    // counts by the first byte.
    r.ProductName = i % 5 == 0 ? hangulName(i) : u"25-21-15"_s;
    r.AdmixtureClass = QString::number(1 + i % 4);
    r.LoadVolume = i % 7 == 0 ? u"3.50"_s : u"6.00"_s;
    r.TruckNo = digits(i % 120 + 1, 3);
    r.ScheduleNo = digits(i % 30 + 1, 2);
    r.SiteNo = digits(i % 200 + 1, 3);
    // Each material adds one five-digit field; i = 0, k = 1 gives "00101".
    QString weights;
    for (int k = 0; k < MaterialCount; ++k)
        weights += digits((i * 37 + k * 101) % 99999, 5);
    r.MaterialWeights = weights;
    // Records with i % 3 == 0 go to panel B and the rest to A, so 334 of the first 1,000 records
    // are B.
    r.Panel = i % 3 == 0 ? u"B"_s : u"A"_s;
    r.OrderKind = u"1"_s;
    return r;
}

// Records are laid back to back; the reserve uses one layout length per record, so the appends
// need not grow the buffer.
QByteArray logBytes(int count)
{
    QByteArray out;
    out.reserve(qsizetype(count) * RecordLayout<ShipmentRecord>::length);
    for (int i = 0; i < count; ++i)
        out += encodeRecord(shipment(i));
    return out;
}

// A failed write is only printed, and the benchmarks then run on whatever the file holds.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

// A work folder with logs of every size, the mix and truck files, and a day's
// schedule of one order line.
struct Folder {
    // home is declared before paths, so the temporary folder exists when paths is built from its
    // path; both go away with the Folder at exit.
    QTemporaryDir home;
    MachinePaths paths{home.path()};
    ProgramState state;

    Folder()
    {
        // ye holds the day's schedule, il the day archives written below.
        QDir(home.path()).mkpath(u"c/zir/ye"_s);
        QDir(home.path()).mkpath(u"c/zir/il"_s);
        state.WorkFolder = u"c:\\zir\\"_s;
        // Matches the schedule file name written at the end of the constructor.
        state.WorkDate = u"20240517"_s;
        for (int n : LogSizes)
            writeFile(logPath(n), logBytes(n));
        QByteArray mixes, trucks;
        // Code i is record i of each file, so the tables read 999 records, two thirds of them
        // blank.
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
        // A single order line with zero shipped and ordered volume and zero loads.
        ScheduleRecord line = blankRecord<ScheduleRecord>();
        line.ShippedVolume = line.OrderedVolume = u"0000000"_s;
        line.ShippedLoads = u"0000"_s;
        writeFile(workFile(u"ye/20240517.dat"_s), encodeRecord(line));
    }
    QString workFile(const QString& name) const { return home.path() + u"/c/zir/"_s + name; }
    // The logs of each size are day archives "il\<n>.dat"; "ha.dat" is the one the recount reads.
    QString logPath(int n) const { return workFile(u"il/"_s + QString::number(n) + u".dat"_s); }
    // QFile::copy does not overwrite an existing file, so the old ha.dat is removed first.
    void useAsShipmentLog(int n) const
    {
        QFile::remove(workFile(u"ha.dat"_s));
        QFile::copy(logPath(n), workFile(u"ha.dat"_s));
    }
};

// Built on the first call, before any timed loop, and shared by every log and table benchmark; its
// setup writes 61,000 log records once per run.
Folder& folder()
{
    static Folder f;
    return f;
}

// The buffer is one byte longer than the file, so a single read() takes the whole file; the bytes
// counted are the file's size.
void rawRead(benchmark::State& s, const QString& path)
{
    const QByteArray local = QFile::encodeName(path);
    QByteArray buffer(qsizetype(QFile(path).size()) + 1, 0);
    for (auto _ : s) {
        const int fd = ::open(local.constData(), O_RDONLY);
        const auto n = ::read(fd, buffer.data(), buffer.size());
        ::close(fd);
        benchmark::DoNotOptimize(n);
    }
    s.SetBytesProcessed(qint64(s.iterations()) * (buffer.size() - 1));
}

// --- the shipment log -----------------------------------------------------

void BM_LogRaw(benchmark::State& s) { rawRead(s, folder().logPath(int(s.range(0)))); }

// What a daily report takes of each record: it picks the day's loads and the
// morning's, counts loads by mix and truck, sums the volume by site and panel
// and tells the Hangul product names; with `weights`, it also sums each
// material's weight (13 numbers more per record).
template <bool Weights>
void logViews(benchmark::State& s)
{
    Folder& f = folder();
    // The size doubles as the archive's day name, which is how logPath names the files.
    const QString day = QString::number(s.range(0));
    for (auto _ : s) {
        ShipmentFile log = datafiles::openDailyArchive(f.paths, f.state, day);
        std::array<double, MaterialCount> weights{};
        std::array<int, 1000> byMix{}, byTruck{};
        std::array<double, 1000> bySite{};
        double volumeA = 0, volumeB = 0;
        int today = 0, morning = 0, hangul = 0, lines = 0;
        // Each record is read in place as a view; nothing is decoded into a ShipmentRecord.
        for (const RecordView<ShipmentRecord> r : log.views()) {
            // Only records with i % 28 == 16 carry the 17th.
            today += r.field(&ShipmentRecord::ShipDate) == QByteArrayView("2024-05-17");
            // A byte comparison suffices because times are zero-padded HH:MM:SS.
            morning += r.field(&ShipmentRecord::ShipTime) < QByteArrayView("12:00:00");
            // The % 1000 keeps each index inside the 1000-entry arrays; the sample data uses mixes
            // 1..40, trucks 1..120 and sites 1..200.
            ++byMix[int(r.number(&ShipmentRecord::MixNo)) % 1000];
            ++byTruck[int(r.number(&ShipmentRecord::TruckNo)) % 1000];
            lines += int(r.number(&ShipmentRecord::ScheduleNo));
            const double volume = r.number(&ShipmentRecord::LoadVolume);
            bySite[int(r.number(&ShipmentRecord::SiteNo)) % 1000] += volume;
            (r.field(&ShipmentRecord::Panel).front() == 'A' ? volumeA : volumeB) += volume;
            // Only the Hangul names, stored as non-ASCII bytes, start with a byte of 0x80 or more.
            hangul += uchar(r.field(&ShipmentRecord::ProductName).front()) >= 0x80;
            if constexpr (Weights) {
                const QByteArrayView w = r.field(&ShipmentRecord::MaterialWeights);
                for (int k = 0; k < MaterialCount; ++k)
                    weights[k] += NumericValue(w.sliced(k * MaterialFieldWidth, MaterialFieldWidth));
            }
        }
        // Keeping every result alive stops the compiler from dropping the loop as unused work.
        benchmark::DoNotOptimize(weights);
        benchmark::DoNotOptimize(byMix);
        benchmark::DoNotOptimize(byTruck);
        benchmark::DoNotOptimize(bySite);
        const double total = volumeA + volumeB + today + morning + hangul + lines;
        benchmark::DoNotOptimize(total);
    }
    // Items are records, so the rate reads as records per second.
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
        // Records are numbered from 1 through count().
        for (int n = 1; n <= log.count(); ++n)
            benchmark::DoNotOptimize(log.read(n));
    }
    s.SetItemsProcessed(s.iterations() * s.range(0));
}

// --- the day totals -------------------------------------------------------

void BM_Recount(benchmark::State& s)
{
    Folder& f = folder();
    // The copy happens once, outside the timed loop.
    f.useAsShipmentLog(int(s.range(0)));
    DayTotals totals;
    // totals is reused on every pass; the counter shows what the last pass left in it, so both
    // recounts at one size can be compared.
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
        // add() accumulates, so the totals are reset on each pass.
        totals = {};
        ShipmentFile log = datafiles::openShipmentLog(f.paths, f.state);
        for (int n = 1; n <= log.count(); ++n) {
            const ShipmentRecord r = log.read(n);
            // Any panel text other than "A" counts as panel B.
            totals.add(r.Panel == u"A" ? Panel::A : Panel::B, NumericValue(r.LoadVolume));
        }
        // Turning the totals into text is part of the time, as in BM_Recount.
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

// The baseline reads the same file bytes that the table load goes through.
void BM_MixRaw(benchmark::State& s) { rawRead(s, folder().workFile(u"bai.dat"_s)); }

void BM_TruckLookupTable(benchmark::State& s)
{
    Folder& f = folder();
    for (auto _ : s)
        datafiles::loadTruckLookupTable(f.paths, f.state);
}

void BM_TruckRaw(benchmark::State& s) { rawRead(s, folder().workFile(u"cha.dat"_s)); }

// --- the link tick --------------------------------------------------------

class LoopPort : public SerialPort {
public:
    // Port settings are ignored; only the open flag and the input bytes matter to the tick.
    void setCommPort(int) override {}
    int commPort() const override { return 1; }
    void setSettings(const QString&) override {}
    void setInputLen(int) override {}
    void setPortOpen(bool open) override { open_ = open; }
    bool portOpen() const override { return open_; }
    int inBufferCount() override { return static_cast<int>(in.size()); }
    // Hands the waiting bytes to the engine and leaves the buffer empty, as a read from a real
    // port would.
    QByteArray input() override { return std::exchange(in, {}); }
    // Output is dropped; only its size is kept alive.
    void output(const QByteArray& bytes) override { benchmark::DoNotOptimize(bytes.size()); }
    QByteArray in;

private:
    bool open_ = true;
};

class QuietClock : public Clock {
public:
    // Same day as the WorkDate the Link sets.
    QString dateText() const override { return u"2024-05-17"_s; }
    QString timeText() const override { return u"08:00:00"_s; }
    double secondsSinceMidnight() const override { return 0; }
    void busyWait(double) override {}
    void beep() override {}
    double random() override { return 0.5; }
};

class NoDialogs : public Dialogs {
public:
    // Answers 1 without showing anything, so the tick never waits on a dialog.
    int messageBox(const QString&, int, const QString&) override { return 1; }
    QString inputBox(const QString&, const QString&, const QString&, int, int) override { return {}; }
    QString passwordBox(const QString&, const QString&, int, int) override { return {}; }
};

// Status lines as labels, as on the dispatch screen.
class LabelView : public LinkView {
public:
    // Real QLabels are set, so the tick pays for label updates as on screen.
    void setStatusText(Panel p, StatusLine line, const QString& text) override { label(p, line).setText(text); }
    void setStatusAlert(Panel, StatusLine, bool) override {}
    void queueChanged(Panel) override {}
    void showDayTotals(const DayTotalsText& t) override { totals.setText(t.Volume); }

private:
    // Panel A uses slots 0 and 1, B uses 2 and 3, and the receive line adds 1; B's receive line is
    // slot 3, and every other line shares the send slot.
    QLabel& label(Panel p, StatusLine l) { return labels[(p == Panel::A ? 0 : 2) + (l == StatusLine::Receive)]; }
    QLabel labels[4];
    QLabel totals;
};

// engine is declared after everything it is given, so state, paths, dialogs, clock and view are
// built before it.
struct Link {
    QTemporaryDir dir;
    MachinePaths paths{dir.path()};
    ProgramState state;
    QuietClock clock;
    NoDialogs dialogs;
    LabelView view;
    LoopPort a, b;
    LinkEngine engine{state, paths, dialogs, clock, view};
    QByteArray log1000 = logBytes(1000);

    Link()
    {
        state.WorkFolder = u"c:\\zir\\"_s;
        state.WorkDate = u"20240517"_s;
        QDir().mkpath(dir.path() + u"/c/zir/ye"_s);
        // Ports are attached after the engine exists; the tick reads panel A's port through a.
        engine.setPort(Panel::A, &a);
        engine.setPort(Panel::B, &b);
        ScheduleRecord line = blankRecord<ScheduleRecord>();
        line.ShippedVolume = line.OrderedVolume = u"0000000"_s;
        line.ShippedLoads = u"0000"_s;
        writeFile(dir.path() + u"/c/zir/ye/20240517.dat"_s, encodeRecord(line));
    }
};

// Each shape is exactly 5,000 bytes and starts, except for the noise, with an STX.
QByteArray garbage(int shape)
{
    QByteArray out;
    switch (shape) {
    case 0:  // noise: no STX
        // 131 is odd, so each run of 256 steps yields every byte value once; the STX is skipped
        // and the loop stops at 5,000 bytes.
        for (int i = 0; out.size() < 5000; ++i)
            if (char c = char((i * 131 + 7) % 256); c != panel::STX)
                out += c;
        return out;
    case 1:
        return QByteArray(5000, panel::STX);
    case 2:
        // One STX plus 2,500 pairs makes 5,001 bytes, so left(5000) trims the last byte.
        out = QByteArray(1, panel::STX);
        while (out.size() < 5000)
            out += "\xB0\xA1";
        return out.left(5000);
    default:
        return QByteArray(1, panel::STX) + QByteArray(4999, panel::CR);
    }
}

// Indexed by shape, in the order of garbage()'s cases.
const char* const ShapeNames[] = {"noise", "all STX", "STX + Hangul", "STX + CRs"};

void BM_IdleTick(benchmark::State& s)
{
    // Each benchmark run gets a fresh Link with its own temporary folder.
    Link l;
    for (auto _ : s)
        l.engine.tick();
}

void BM_WorstTick(benchmark::State& s)
{
    Link l;
    const QByteArray bytes = garbage(int(s.range(0)));
    for (auto _ : s) {
        // Clearing the receive buffer and refilling the port outside the timing makes every tick
        // start from the same 5,000 bytes; without the clear, bytes the last tick kept would pile
        // up.
        s.PauseTiming();
        l.state.link(Panel::A).ReceiveBuffer.clear();
        l.a.in = bytes;
        s.ResumeTiming();
        l.engine.tick();
    }
    s.SetLabel(ShapeNames[s.range(0)]);
}

void BM_PlainAppend(benchmark::State& s)
{
    Link l;
    // The file is opened in append mode, so it grows by one record on each pass.
    const QByteArray local = QFile::encodeName(l.dir.path() + u"/c/zir/plain.dat"_s);
    // The first record of the sample log, the same size as a record the engine writes.
    const QByteArray record = l.log1000.left(RecordLayout<ShipmentRecord>::length);
    for (auto _ : s) {
        const int fd = ::open(local.constData(), O_WRONLY | O_CREAT | O_APPEND, 0666);
        benchmark::DoNotOptimize(::write(fd, record.constData(), record.size()));
        ::close(fd);
    }
}

void BM_TickRecordingBatch(benchmark::State& s)
{
    Link l;
    const QString logPath = l.dir.path() + u"/c/zir/ha.dat"_s;
    const QByteArray key = panel::loadKey(u"007"_s, u"6.00"_s, u"101"_s);
    int serial = 0;
    for (auto _ : s) {
        s.PauseTiming();
        // The log is reset to 1,000 records on each pass, so every tick appends to a log of the
        // same size.
        writeFile(logPath, l.log1000);
        // Row 1 of panel A's queue gets the same key, mix, volume and truck as the report below.
        QueueRow& row = l.state.QueueA.row(1);
        row.OrderLine = u"01"_s;
        row.MixNo = u"007"_s;
        row.LoadVolume = u"6.00"_s;
        row.TruckNo = u"101"_s;
        row.Status = u"금회"_s;
        row.Day = l.state.WorkDate;
        row.Key = key;
        // The serial changes on each pass (++serial % 10000, so 12 becomes "0012"), then come the
        // date and time, the key, the product and one five-digit weight per material.
        QByteArray report = "END" + QByteArray::number(++serial % 10000).rightJustified(4, '0')
            + "2024-05-1708:15:30" + key + "25-24-150 ";
        for (int i = 0; i < MaterialCount; ++i)
            report += "01234";
        l.a.in = panel::frame(report);
        s.ResumeTiming();
        l.engine.tick();
    }
    // A tick that records the batch leaves row 1 empty; an error run is left out of Collector, so
    // no summary line appears.
    if (l.state.QueueA.row(1).occupied())
        s.SkipWithError("the batch was not recorded");
}

// --- the summary ----------------------------------------------------------

// Keeps each run's time while the console shows it as usual.
class Collector : public benchmark::ConsoleReporter {
public:
    // Only plain iteration runs are kept, keyed by the full name such as "BM_LogViews/1000";
    // aggregate and failed runs are skipped.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                microseconds[r.benchmark_name()] = r.GetAdjustedRealTime() * toMicroseconds(r.time_unit);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> microseconds;

private:
    // Any other unit is taken as seconds.
    static double toMicroseconds(benchmark::TimeUnit unit)
    {
        switch (unit) {
        case benchmark::kNanosecond: return 1e-3;
        case benchmark::kMicrosecond: return 1;
        case benchmark::kMillisecond: return 1e3;
        default: return 1e6;
        }
    }
};

struct Pair {
    std::string figure, baseline, aim;
};

// A pair is skipped when either time is missing, for a filtered-out or failed benchmark.
void printSummary(const Collector& c, const std::vector<Pair>& pairs)
{
    std::printf("\n%-34s %12s   %-26s %12s %9s   %s\n", "figure", "us", "baseline", "us", "ratio", "aim");
    for (const Pair& p : pairs) {
        const auto f = c.microseconds.find(p.figure), b = c.microseconds.find(p.baseline);
        if (f == c.microseconds.end() || b == c.microseconds.end())
            continue;
        std::printf("%-34s %12.2f   %-26s %12.2f %8.2fx   %s\n", p.figure.c_str(), f->second, p.baseline.c_str(),
                    b->second, f->second / b->second, p.aim.c_str());
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // Falls back to the offscreen platform when none is set, so the labels can be made without a
    // display.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // A QApplication must exist before LabelView builds its QLabels.
    QApplication app(argc, argv);
    std::vector<Pair> pairs;
    using Bench = std::pair<const char*, void (*)(benchmark::State&)>;
    // Each of the six log benchmarks runs once per log size.
    for (auto [name, fn] : {Bench{"BM_LogRaw", BM_LogRaw}, Bench{"BM_LogViews", BM_LogViews},
                            Bench{"BM_LogViewsWeights", BM_LogViewsWeights},
                            Bench{"BM_LogStruct", BM_LogStruct}, Bench{"BM_Recount", BM_Recount},
                            Bench{"BM_RecountStruct", BM_RecountStruct}}) {
        auto* b = benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMicrosecond);
        for (int n : LogSizes)
            b->Arg(n);
    }
    for (int n : LogSizes) {
        const auto at = [n](const char* name) { return std::string(name).append("/").append(std::to_string(n)); };
        // Only the 10,000-record views and recount carry an aim.
        const std::string aim = n == 10000 ? "within 5x raw" : "";
        pairs.push_back({at("BM_LogViews"), at("BM_LogRaw"), aim});
        pairs.push_back({at("BM_LogViewsWeights"), at("BM_LogRaw"), ""});
        pairs.push_back({at("BM_LogStruct"), at("BM_LogRaw"), ""});
        pairs.push_back({at("BM_Recount"), at("BM_LogRaw"), aim});
        pairs.push_back({at("BM_RecountStruct"), at("BM_LogRaw"), ""});
    }
    benchmark::RegisterBenchmark("BM_MixRaw", BM_MixRaw)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_MixLookupTable", BM_MixLookupTable)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_TruckRaw", BM_TruckRaw)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_TruckLookupTable", BM_TruckLookupTable)->Unit(benchmark::kMicrosecond);
    pairs.push_back({"BM_MixLookupTable", "BM_MixRaw", ""});
    pairs.push_back({"BM_TruckLookupTable", "BM_TruckRaw", ""});
    benchmark::RegisterBenchmark("BM_IdleTick", BM_IdleTick)->Unit(benchmark::kMicrosecond);
    auto* worst = benchmark::RegisterBenchmark("BM_WorstTick", BM_WorstTick)->Unit(benchmark::kMicrosecond);
    for (int shape = 0; shape < 4; ++shape) {
        worst->Arg(shape);
        const std::string name = std::string("BM_WorstTick/").append(std::to_string(shape));
        // The figure's name adds the shape's label, which no run has; the times are copied under
        // these names after the run.
        pairs.push_back({std::string(name).append(" ").append(ShapeNames[shape]), "BM_IdleTick", "< 1000 us"});
    }
    benchmark::RegisterBenchmark("BM_PlainAppend", BM_PlainAppend)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_TickRecordingBatch", BM_TickRecordingBatch)->Unit(benchmark::kMicrosecond);
    pairs.push_back({"BM_TickRecordingBatch", "BM_PlainAppend", "< 150 us"});

    // Called after all registrations, so --benchmark_filter and the other flags apply to all of
    // them.
    benchmark::Initialize(&argc, argv);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    // the worst ticks are kept under their own names in the summary
    for (int shape = 0; shape < 4; ++shape) {
        // Runs that were filtered out or failed have no time and are left unnamed.
        const std::string name = std::string("BM_WorstTick/").append(std::to_string(shape));
        if (auto it = collector.microseconds.find(name); it != collector.microseconds.end())
            collector.microseconds[std::string(name).append(" ").append(ShapeNames[shape])] = it->second;
    }
    // Prints one line per pair whose figure and baseline both ran.
    printSummary(collector, pairs);
    return 0;
}
