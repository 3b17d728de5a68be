// The link engine's tick against its 100 ms period; every figure is printed
// again at the end beside its baseline and the ratio, all from the same run:
//   - one tick on 5,000 garbage bytes of four shapes (noise, all STX, STX and
//     Hangul bytes, STX and CRs), with a view that sets a label's text, vs an
//     idle tick;
//   - a tick that records a batch into a 1,000-record "ha.dat" (with the
//     order line, the link log and the day totals) vs an append of one
//     161-byte record to the same log followed by fdatasync, what recording
//     a batch on disk cannot do without. Before each timed run, untimed, the
//     log is cut back to its 1,000 records and synced, so both find the same
//     file on disk and sync only what they append.
#include "bench_support.h"
#include "dispatch/link_engine.h"
#include "dispatch/panel_frame.h"
#include "foundation/data_files.h"
#include "foundation/program_state.h"
#include "foundation/records.h"
#include "platform/machine_paths.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

using benchsupport::writeFile;

using benchsupport::LoopPort;
using benchsupport::NoDialogs;
using benchsupport::QuietClock;

QByteArray logBytes(int count)
{
    ShipmentRecord r = blankRecord<ShipmentRecord>();
    r.ShipDate = u"2026-12-12"_s;
    r.LoadVolume = u"6.00"_s;
    r.Panel = u"A"_s;
    QByteArray out;
    for (int i = 0; i < count; ++i)
        out += encodeRecord(r);
    return out;
}

// Status lines as labels, as on the dispatch screen.
class LabelView : public LinkView {
public:
    void setStatusText(Panel p, StatusLine line, const QString& text) override
    {
        label(p, line).setText(text);
    }
    void setStatusAlert(Panel, StatusLine, bool) override { }
    void queueChanged(Panel) override { }
    void showDayTotals(const DayTotalsText& t) override { totals.setText(t.Volume); }
    void lineLost(Panel) override { }

private:
    QLabel& label(Panel p, StatusLine l)
    {
        return labels[(p == Panel::A ? 0 : 2) + (l == StatusLine::Receive)];
    }
    QLabel labels[4];
    QLabel totals;
};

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
        state.WorkDate = u"20261212"_s;
        QDir().mkpath(dir.path() + u"/c/zir/ye"_s);
        engine.setPort(Panel::A, &a);
        engine.setPort(Panel::B, &b);
        ScheduleRecord line = blankRecord<ScheduleRecord>();
        line.ShippedVolume = line.OrderedVolume = u"0000000"_s;
        line.ShippedLoads = u"0000"_s;
        writeFile(dir.path() + u"/c/zir/ye/20261212.dat"_s, encodeRecord(line));
    }
};

QByteArray garbage(int shape)
{
    QByteArray out;
    switch (shape) {
    case 0:  // noise: no STX
        for (int i = 0; out.size() < 5000; ++i)
            if (char c = char((i * 131 + 7) % 256); c != panel::STX)
                out += c;
        return out;
    case 1: return QByteArray(5000, panel::STX);
    case 2:
        out = QByteArray(1, panel::STX);
        while (out.size() < 5000)
            out += "\xB0\xA1";
        return out.left(5000);
    default: return QByteArray(1, panel::STX) + QByteArray(4999, panel::CR);
    }
}

const char* const ShapeNames[] = {"noise", "all STX", "STX + Hangul", "STX + CRs"};

void BM_IdleTick(benchmark::State& s)
{
    Link l;
    for (auto _ : s)
        l.engine.tick();
}

void BM_WorstTick(benchmark::State& s)
{
    Link l;
    const QByteArray bytes = garbage(int(s.range(0)));
    for (auto _ : s) {
        s.PauseTiming();
        l.state.link(Panel::A).ReceiveBuffer.clear();
        l.a.in = bytes;
        s.ResumeTiming();
        l.engine.tick();
    }
    s.SetLabel(ShapeNames[s.range(0)]);
}

// Cuts the log back to `length` bytes and syncs it: the state each timed
// append starts from.
void cutBackAndSync(const QByteArray& local, qint64 length)
{
    const int fd = ::open(local.constData(), O_WRONLY);
    if (fd < 0 || ::ftruncate(fd, length) != 0 || ::fdatasync(fd) != 0)
        std::fprintf(stderr, "cannot cut back %s\n", local.constData());
    if (fd >= 0)
        ::close(fd);
}

struct SyncedLog {
    QByteArray local;
    qint64 length;
    explicit SyncedLog(const Link& l)
        : local(QFile::encodeName(l.dir.path() + u"/c/zir/ha.dat"_s)), length(l.log1000.size())
    {
        writeFile(QFile::decodeName(local), l.log1000);
        cutBackAndSync(local, length);
    }
};

void BM_AppendSync(benchmark::State& s)
{
    Link l;
    const SyncedLog log(l);
    const QByteArray record = l.log1000.left(RecordLayout<ShipmentRecord>::length);
    for (auto _ : s) {
        s.PauseTiming();
        cutBackAndSync(log.local, log.length);
        s.ResumeTiming();
        const int fd = ::open(log.local.constData(), O_WRONLY | O_APPEND);
        benchmark::DoNotOptimize(::write(fd, record.constData(), size_t(record.size())));
        ::fdatasync(fd);
        ::close(fd);
    }
}

void BM_TickRecordingBatch(benchmark::State& s)
{
    Link l;
    const SyncedLog log(l);
    const QByteArray key = panel::loadKey(u"007"_s, u"6.00"_s, u"101"_s);
    int serial = 0;
    for (auto _ : s) {
        s.PauseTiming();
        cutBackAndSync(log.local, log.length);
        QueueRow& row = l.state.QueueA.row(1);
        row.OrderLine = u"01"_s;
        row.MixNo = u"007"_s;
        row.LoadVolume = u"6.00"_s;
        row.TruckNo = u"101"_s;
        row.Status = u"금회"_s;
        row.Day = l.state.WorkDate;
        row.Key = key;
        QByteArray report = "END" + QByteArray::number(++serial % 10000).rightJustified(4, '0')
            + "2026-12-1208:15:30" + key + "25-24-150 ";
        for (int i = 0; i < MaterialCount; ++i)
            report += "01234";
        l.a.in = panel::frame(report);
        s.ResumeTiming();
        l.engine.tick();
    }
    if (l.state.QueueA.row(1).occupied() || QFile(QFile::decodeName(log.local)).size() != log.length + 161)
        s.SkipWithError("the batch was not recorded");
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    std::vector<benchsupport::Pair> pairs;
    benchmark::RegisterBenchmark("BM_IdleTick", BM_IdleTick)->Unit(benchmark::kMicrosecond);
    auto* worst = benchmark::RegisterBenchmark("BM_WorstTick", BM_WorstTick)->Unit(benchmark::kMicrosecond);
    for (int shape = 0; shape < 4; ++shape) {
        worst->Arg(shape);
        const std::string name = benchsupport::named("BM_WorstTick", shape);
        pairs.push_back(
            {name, "BM_IdleTick", "< 1000 us", std::string(name).append(" ").append(ShapeNames[shape])});
    }
    benchmark::RegisterBenchmark("BM_AppendSync", BM_AppendSync)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_TickRecordingBatch", BM_TickRecordingBatch)
        ->Unit(benchmark::kMicrosecond);
    pairs.push_back({"BM_TickRecordingBatch", "BM_AppendSync", "within 3x"});
    return benchsupport::runWithSummary(argc, argv, pairs);
}
