// The link engine's tick against its 100 ms period: an idle tick, and a tick
// that records a finished batch into a 1,000-record "ha.dat" (with the order
// line and the day totals), and the recount of the day totals at activation.
#include "dispatch/link_engine.h"
#include "dispatch/panel_frame.h"
#include "foundation/data_files.h"
#include "foundation/program_state.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/machine_paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A serial port whose far side the benchmark fills directly.
class LoopPort : public SerialPort {
public:
    void setCommPort(int) override {}
    int commPort() const override { return 1; }
    void setSettings(const QString&) override {}
    void setInputLen(int) override {}
    void setPortOpen(bool open) override { open_ = open; }
    bool portOpen() const override { return open_; }
    int inBufferCount() override { return static_cast<int>(in.size()); }
    QByteArray input() override { return std::exchange(in, {}); }
    void output(const QByteArray& bytes) override { benchmark::DoNotOptimize(bytes.size()); }
    QByteArray in;

private:
    bool open_ = true;
};

class QuietClock : public Clock {
public:
    QString dateText() const override { return u"2026-12-12"_s; }
    QString timeText() const override { return u"08:00:00"_s; }
    double secondsSinceMidnight() const override { return 0; }
    void busyWait(double) override {}
    void beep() override {}
    double random() override { return 0.5; }
};

class NoDialogs : public Dialogs {
public:
    int messageBox(const QString&, int, const QString&) override { return 1; }
    QString inputBox(const QString&, const QString&, const QString&, int, int) override { return {}; }
    QString passwordBox(const QString&, const QString&, int, int) override { return {}; }
};

struct Bench {
    QTemporaryDir dir;
    MachinePaths paths{dir.path()};
    ProgramState state;
    QuietClock clock;
    NoDialogs dialogs;
    NullLinkView view;
    LoopPort a, b;
    LinkEngine engine{state, paths, dialogs, clock, view};
    QByteArray log1000;

    Bench()
    {
        state.WorkFolder = u"c:\\zir\\"_s;
        state.WorkDate = u"20261212"_s;
        QDir().mkpath(dir.path() + u"/c/zir/ye"_s);
        engine.setPort(Panel::A, &a);
        engine.setPort(Panel::B, &b);
        ScheduleFile schedule = datafiles::openScheduleFile(paths, state);
        ScheduleRecord line = blankRecord<ScheduleRecord>();
        line.ShippedVolume = line.OrderedVolume = u"0000000"_s;
        line.ShippedLoads = u"0000"_s;
        schedule.write(1, line);
        ShipmentRecord r = blankRecord<ShipmentRecord>();
        r.LoadVolume = u"6.00"_s;
        r.Panel = u"A"_s;
        for (int i = 0; i < 1000; ++i)
            log1000 += encodeRecord(r);
    }
    QString logPath() const { return dir.path() + u"/c/zir/ha.dat"_s; }
    void resetLog()
    {
        QFile f(logPath());
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(log1000);
    }
};

void BM_IdleTick(benchmark::State& s)
{
    Bench b;
    for (auto _ : s)
        b.engine.tick();
}
BENCHMARK(BM_IdleTick);

void BM_TickRecordingBatch(benchmark::State& s)
{
    Bench b;
    const QByteArray key = panel::loadKey(u"007"_s, u"6.00"_s, u"101"_s);
    int serial = 0;
    for (auto _ : s) {
        s.PauseTiming();
        b.resetLog();
        QueueRow& row = b.state.QueueA.row(1);
        row.OrderLine = u"01"_s;
        row.MixNo = u"007"_s;
        row.LoadVolume = u"6.00"_s;
        row.TruckNo = u"101"_s;
        row.Status = u"금회"_s;
        row.Day = b.state.WorkDate;
        row.Key = key;
        QByteArray report = "END" + QByteArray::number(++serial % 10000).rightJustified(4, '0') + "2026-12-1208:15:30"
            + key + "25-24-150 ";
        for (int i = 0; i < 13; ++i)
            report += "01234";
        b.a.in = panel::frame(report);
        s.ResumeTiming();
        b.engine.tick();
    }
    if (b.state.QueueA.row(1).occupied())
        s.SkipWithError("the batch was not recorded");
}
BENCHMARK(BM_TickRecordingBatch)->Unit(benchmark::kMicrosecond);

void BM_RecountDayTotals1000(benchmark::State& s)
{
    Bench b;
    b.resetLog();
    for (auto _ : s)
        b.engine.recountDayTotals();
    s.counters["loads"] = b.engine.dayTotals().LoadsA;
}
BENCHMARK(BM_RecountDayTotals1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
