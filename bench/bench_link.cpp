// The link engine's tick against its 100 ms period; every figure is printed
// again at the end beside its baseline and the ratio, all from the same run:
//   - one tick on 5,000 garbage bytes of four shapes (noise, all STX, STX and
//     Hangul bytes, STX and CRs), with a view that sets a label's text, vs an
//     idle tick;
//   - the batch tick: one tick that receives panel A's finished-batch report
//     ("END") of the load queued on order line 01 and records it, with the
//     day's log "ha.dat" holding 1,000, 10,000 and 50,000 loads: the log
//     check for a report recorded before a restart, the batch staged in
//     "queue.dat" with its row gone, the 161-byte record appended and
//     synced, the order line's count written and synced, "queue.dat" without
//     the batch, the link log and the day totals. Beside it its floor on the
//     same files, what taking the batch to disk once whatever crash comes
//     cannot do without: queue.dat replaced with the staged batch's bytes
//     (files::writeWhole: a temporary file written and synced, renamed over
//     it, the folder synced), the same record appended to the log with
//     fdatasync, the order line's record written with pwrite and fdatasync,
//     and queue.dat replaced with the bytes the tick leaves;
//   - the first batch tick after the log changed behind the engine, on the
//     same logs: the log screen saved "ha.dat" (its bytes written whole to a
//     new file renamed over it, so its inode and time are new), no idle tick
//     and no activation of the dispatch screen came between, so the tick
//     reads the log once, for the batch and the day totals, before it
//     records the batch; beside the floor with the same save before it;
//   - the move tick, on the same logs: panel A's report of truck 101's later
//     load (order line 02), to which an earlier report was lent while the
//     truck's older load (line 01), settled by the clerk as batched, waits:
//     its record takes the place of the lent report's in "ha.dat" (read at
//     its place, written over and synced), and the lent report is staged and
//     recorded as the older load's late report (appended and synced) and
//     counted on line 01 (written and synced), "queue.dat" saved at each
//     step. Before each timed iteration of it and of its floor, untimed and
//     alike for both, the log is cut back to its size and the lent report's
//     record appended (synced), lines 01 and 02 written as the day started,
//     queue.dat written with the settled load and the lent one and the
//     engine's queues taken from it, and one idle tick comes between (the
//     log's index taken again); every report is of its own time, never in
//     the log. Beside it its floor on the same files: queue.dat replaced with
//     the bytes of each save of the tick (three: both batches staged, the
//     moved one alone, none), the lent report's record read with pread, the
//     own record written in its place with pwrite and fdatasync, the moved
//     record appended with fdatasync and line 01's record written with pwrite
//     and fdatasync, in the tick's order;
//   - the dispatch screen's activation (the day totals) on the same logs,
//     once after the log changed (the log screen saved it: counted again)
//     and once with the log as it was, beside a raw read() of "ha.dat".
// Before each timed iteration of the batch ticks and their floor, untimed
// and alike for all, the load is reserved again on an order line as the day
// started (the engine's reservation, which writes queue.dat with that row;
// then the key of its request and the panel batching it; then one idle tick
// of the link timer, as comes between two batches), and what the last
// tick left unsynced (the schedule, the link log) is synced, so all start
// from the same files with nothing pending; for the tick after the change
// the log is then saved as the log screen saves it. The log is cut back to
// its size at the start of each run and grows by one load per iteration in
// all, as in the program: each report is a batch of its own time, never in
// the log.
#include "bench_support.h"
#include "dispatch/completion.h"
#include "dispatch/link_engine.h"
#include "dispatch/order_counters.h"
#include "dispatch/panel_frame.h"
#include "dispatch/queue_file.h"
#include "dispatch/reservation.h"
#include "dispatch/wall_time.h"
#include "foundation/data_files.h"
#include "foundation/program_state.h"
#include "foundation/records.h"
#include "platform/files.h"
#include "platform/machine_paths.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QTime>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

using benchsupport::digits;
using benchsupport::writeFile;

using benchsupport::LoopPort;
using benchsupport::NoDialogs;
using benchsupport::QuietClock;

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
    void tell(const QString&, const QString&) override { }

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

// Cuts the log back to `length` bytes and syncs it: the state each run
// starts from.
void cutBackAndSync(const QByteArray& local, qint64 length)
{
    const int fd = ::open(local.constData(), O_WRONLY);
    if (fd < 0 || ::ftruncate(fd, length) != 0 || ::fdatasync(fd) != 0)
        std::fprintf(stderr, "cannot cut back %s\n", local.constData());
    if (fd >= 0)
        ::close(fd);
}

// The log sizes of the batch tick.
constexpr int LogSizes[] = {1000, 10000, 50000};
constexpr int OrderLines = 30;

// Order line i of the day's schedule as the day starts: nothing ordered or
// shipped yet. Line 1 is the one of the load the reports complete.
ScheduleRecord orderLine(int i)
{
    ScheduleRecord r = blankRecord<ScheduleRecord>();
    r.OrderKind = u"1"_s;
    r.OrderNo = u"20261212"_s + digits(i, 2);
    r.CustomerNo = digits(i * 7 % 120 + 1, 3);
    r.CustomerName = benchsupport::hangulName(i + 3) + u"건설 주식회사"_s;
    r.SiteNo = digits(i * 13 % 200 + 1, 3);
    r.SiteName = benchsupport::hangulName(i) + u" 아파트 신축현장"_s;
    r.MixNo = i == 1 ? u"007"_s : digits(i % 40 + 1, 3);
    r.ProductName = u"25-24-150"_s;
    r.AdmixtureClass = u"1"_s;
    r.PlannedVolume = u"0060000"_s;
    r.OrderedVolume = r.ShippedVolume = u"0000000"_s;
    r.ShippedLoads = u"0000"_s;
    return r;
}

// The day of a batch tick: its log of `records` loads of both panels and
// its schedule, made once per log size.
struct DayLink : Link {
    const QByteArray log = QFile::encodeName(workFile(datafiles::ShipmentLogName));
    const QString queuePath = workFile(QueueFileName);
    const QString messagePath = workFile(datafiles::MessageLogName);
    const QString schedulePath = datafiles::schedulePath(paths, state, state.WorkDate);
    qint64 logLength = 0;

    explicit DayLink(int records)
    {
        QByteArray bytes;
        for (int i = 0; i < records; ++i) {
            ShipmentRecord r = benchsupport::shipment(i);
            r.ShipDate = u"2026-12-12"_s;
            bytes += encodeRecord(r);
        }
        writeFile(QFile::decodeName(log), bytes);
        logLength = bytes.size();
        ScheduleFile schedule = datafiles::openScheduleFile(paths, state, state.WorkDate);
        for (int i = 1; i <= OrderLines; ++i)
            schedule.write(i, orderLine(i));
    }

    QString workFile(const char16_t* name) const
    {
        return datafiles::workPath(paths, state, QString::fromUtf16(name));
    }

    void startRun() const { cutBackAndSync(log, logLength); }

    // What the last tick left unsynced (the schedule, the link log) on disk.
    void syncLeftovers() const
    {
        files::syncToDisk(schedulePath);
        if (files::exists(messagePath))
            files::syncToDisk(messagePath);
    }
};

// The link of the batch tick: the day's log and schedule, and the load (mix
// 007, 6.00, truck 101 on order line 01) that every report completes.
struct BatchLink : DayLink {
    const LoadPick pick{u"01"_s, u"6.00"_s, u"101"_s, u"007"_s};
    QByteArray record;  // the record a tick appends (its time aside), taken from one
    // queue.dat once the load left and with the batch staged, as a tick
    // writes them: with panel A's clock as measured from the reports
    QByteArray queueAfter, staged;
    QByteArray countedLine;  // order line 01 once counted
    int reports = 0;

    explicit BatchLink(int records) : DayLink(records)
    {
        startRun();
        prepare();
        a.in = nextReport();
        engine.tick();
        record = files::readAll(QFile::decodeName(log)).mid(logLength);
        if (record.size() != RecordLayout<ShipmentRecord>::length)
            std::fprintf(stderr, "the first batch of %d loads was not recorded\n", records);
        StagedBatch batch;
        batch.Body = nextReport().mid(1, panel::BatchLength + 2);
        batch.OrderLine = pick.ScheduleNo;
        batch.Day = state.WorkDate;
        batch.CountBefore = 0;
        const std::optional<StoredQueues> left = DecodeQueues(files::readAll(queuePath));
        const QList<PanelClock> clocks = left ? left->clocks : QList<PanelClock>();
        if (clocks.isEmpty())
            std::fprintf(stderr, "the first batch measured no panel clock\n");
        queueAfter = EncodeQueues({}, {}, {}, {}, clocks);
        staged = EncodeQueues({}, {}, {batch}, {}, clocks);
        ScheduleFile schedule = datafiles::openScheduleFile(paths, state, state.WorkDate);
        countedLine = encodeRecord(schedule.read(1));
    }

    // The load reserved anew on order line 01 as the day started, requested
    // and being batched by the panel, with queue.dat holding it; everything
    // the last tick wrote is on disk.
    void prepare()
    {
        {
            ScheduleFile schedule = datafiles::openScheduleFile(paths, state, state.WorkDate);
            schedule.write(1, orderLine(1));
        }
        engine.restoreQueues();  // the queues as the last tick (or floor) left queue.dat
        // reserved as the screen does: queue.dat holds the row
        if (!engine.reserve(Panel::A, pick, state.WorkDate) || !state.QueueA.row(1).occupied())
            std::fprintf(stderr, "the load was not reserved on row 1\n");
        QueueRow& row = state.QueueA.row(1);
        row.Key = panel::loadKey(row.MixNo, row.LoadVolume, row.TruckNo);  // as its request
        row.Status = queue_status::sent();
        // the panel's status reports say it took the load up after the last
        // one (so the link sees its batch begin, and its report measures the
        // panel's clock), in ticks of the link timer as come between two
        // batches in the program: the log's index stands for it again
        a.in = panel::frame(
            panel::statusReport({panel::statusSlot({}), panel::statusSlot({}), panel::statusSlot({})}));
        engine.tick();
        a.in = panel::frame(panel::statusReport({panel::statusSlot(row.Key), {}, {}}));
        engine.tick();
        syncLeftovers();
    }

    // The panel's report of the load, a batch of its own time: the log
    // never holds it yet.
    QByteArray nextReport()
    {
        const int n = reports++;
        const QByteArray time = QTime(0, 0).addSecs(n % 86400).toString(u"hh:mm:ss"_s).toLatin1();
        QByteArray report = "END" + QByteArray::number(n % 10000).rightJustified(4, '0') + "2026-12-12" + time
            + panel::loadKey(pick.MixNo, pick.Volume, pick.TruckNo) + "25-24-150 ";
        for (int i = 0; i < MaterialCount; ++i)
            report += "01234";
        return panel::frame(report);
    }

    // Whether the last `ticks` reports were each recorded once: the log grew
    // by as many records and queue.dat holds neither the load nor a staged
    // batch (its clock record changes with every report).
    bool recorded(qint64 ticks) const
    {
        const qint64 appended = files::length(QFile::decodeName(log)) - logLength;
        const std::optional<StoredQueues> left = DecodeQueues(files::readAll(queuePath));
        return !state.QueueA.row(1).occupied() && appended == ticks * record.size() && left
            && left->batches.isEmpty() && !left->A.row(1).occupied();
    }
};

BatchLink& batchLink(const benchmark::State& s) { return benchsupport::ofSize<BatchLink>(int(s.range(0))); }

// The batch tick (see the top). The waits are the disk's, so iterations are
// counted by real time.
void BM_BatchTick(benchmark::State& s)
{
    BatchLink& l = batchLink(s);
    l.startRun();
    for (auto _ : s) {
        s.PauseTiming();
        l.prepare();
        l.a.in = l.nextReport();
        s.ResumeTiming();
        l.engine.tick();
    }
    if (!l.recorded(s.iterations()))
        s.SkipWithError("a batch was not recorded");
}

// The batch tick after the log screen rewrote the log behind the engine
// (see the top): the tick takes the log again, its index and the day
// totals, and records the batch.
void BM_BatchTickAfterLogChange(benchmark::State& s)
{
    BatchLink& l = batchLink(s);
    l.startRun();
    const QString log = QFile::decodeName(l.log);
    for (auto _ : s) {
        s.PauseTiming();
        l.prepare();
        // the same bytes in a new file renamed over the log, as the log
        // screen saves it: another inode and time, so the index no longer
        // stands for it; no activation comes between, so the totals are
        // stale too
        const files::Stamp before = files::stampOf(log);
        files::writeWhole(log, files::readAll(log));
        if (files::stampOf(log) == before)
            s.SkipWithError("the rewritten log kept its stamp");
        l.a.in = l.nextReport();
        s.ResumeTiming();
        l.engine.tick();
    }
    const DayTotals& totals = l.engine.dayTotals();
    if (!l.recorded(s.iterations()))
        s.SkipWithError("a batch was not recorded");
    else if (totals.LoadsA + totals.LoadsB != s.range(0) + s.iterations())
        s.SkipWithError("the totals are not the log's");
}

// Its floor: the batch staged in queue.dat, the record appended with
// fdatasync, the order line's count written with fdatasync, queue.dat
// without the batch. After a log change the log is first saved anew, untimed,
// as for the tick after the change: the append then syncs a file just put in
// place, which the disk may take longer over.
void floorOfABatch(benchmark::State& s, bool afterLogChange)
{
    BatchLink& l = batchLink(s);
    l.startRun();
    const QByteArray schedule = QFile::encodeName(l.schedulePath);
    const QString log = QFile::decodeName(l.log);
    for (auto _ : s) {
        s.PauseTiming();
        l.prepare();
        if (afterLogChange)
            files::writeWhole(log, files::readAll(log));
        s.ResumeTiming();
        files::writeWhole(l.queuePath, l.staged);
        int fd = ::open(l.log.constData(), O_WRONLY | O_APPEND);
        benchmark::DoNotOptimize(::write(fd, l.record.constData(), size_t(l.record.size())));
        ::fdatasync(fd);
        ::close(fd);
        fd = ::open(schedule.constData(), O_WRONLY);
        benchmark::DoNotOptimize(::pwrite(fd, l.countedLine.constData(), size_t(l.countedLine.size()), 0));
        ::fdatasync(fd);
        ::close(fd);
        files::writeWhole(l.queuePath, l.queueAfter);
    }
}
void BM_BatchFloor(benchmark::State& s) { floorOfABatch(s, false); }
void BM_BatchFloorAfterLogChange(benchmark::State& s) { floorOfABatch(s, true); }

constexpr int L = RecordLayout<ShipmentRecord>::length;

// The link of the move tick (see the top): the day's log and schedule, and
// truck 101's two loads of mix 007, 6.00 on panel A: the older on order line
// 01, settled by the clerk as batched with no hand entry made, its report
// awaited; the later on line 02, lent to a report the log holds as line 02's
// (the last record). The later load's own report moves that one to the older
// load.
struct MoveLink : DayLink {
    const QByteArray key = panel::loadKey(u"007"_s, u"6.00"_s, u"101"_s);
    // What the tick writes, taken from one: the own record in the place of
    // the lent report's, the lent report's appended on line 01, order line
    // 01 once counted, and queue.dat as each of its saves left it.
    QByteArray ownRecord, movedRecord, countedLine;
    QList<QByteArray> queueSaves;
    int reports = 0;

    explicit MoveLink(int records) : DayLink(records)
    {
        startRun();
        prepare();
        files::observeSyncsForTesting([this](const QString& path) {
            if (QFileInfo(path).fileName() == QString::fromUtf16(QueueFileName))
                queueSaves << files::readAll(files::temporaryPathFor(path));  // synced, not renamed yet
        });
        engine.tick();
        files::observeSyncsForTesting({});
        if (!moved() || queueSaves.size() < 2)
            std::fprintf(stderr, "the first move of %d loads was not made\n", records);
        const QByteArray tail = files::readAll(QFile::decodeName(log)).mid(logLength);
        ownRecord = tail.left(L);
        movedRecord = tail.mid(L, L);
        ScheduleFile schedule = datafiles::openScheduleFile(paths, state, state.WorkDate);
        countedLine = encodeRecord(schedule.read(1));
    }

    // Panel A's report of truck 101's load made at `madeAt` (this
    // computer's time; the panel's clock agrees), its weights `weight`.
    QByteArray report(qint64 madeAt, const QByteArray& weight) const
    {
        const QString at = walltime::stamp(madeAt);
        QByteArray payload = "END" + weight.right(4) + at.left(4).toLatin1() + '-' + at.mid(4, 2).toLatin1()
            + '-' + at.mid(6, 2).toLatin1() + at.mid(8, 2).toLatin1() + ':' + at.mid(10, 2).toLatin1() + ':'
            + at.mid(12, 2).toLatin1() + key + "25-24-150 ";
        for (int i = 0; i < MaterialCount; ++i)
            payload += weight;
        return panel::frame(payload);
    }

    // The files as the lent load's own report finds them, its times this
    // computer's now: the log holds the lent report's record last (synced),
    // order lines 01 and 02 as the day started, queue.dat the settled load
    // and the lent one (the engine's queues taken from it), and one idle
    // tick of the link timer came between; the report is in the port, a
    // batch of its own time and weights, never in the log.
    void prepare()
    {
        a.in.clear();  // a report a floor left unread
        const qint64 now = walltime::now(clock);
        const int n = reports++;
        SettledLoad older;
        older.Panel = Panel::A;
        older.Settled = SettledLoad::Answer::EnterByHand;
        older.Key = key;
        older.OrderLine = u"01"_s;
        older.Day = state.WorkDate;
        older.AskedAt = walltime::stamp(now - 900);
        older.SettledAt = walltime::stamp(now - 600);
        LentLoad lent;
        lent.Panel = Panel::A;
        lent.Key = key;
        lent.Is = LentLoad::Was::Row;
        lent.OrderLine = u"02"_s;
        lent.Day = state.WorkDate;
        lent.AskedAt = walltime::stamp(now - 300);
        lent.Body = report(now - 700, "01234").mid(1, panel::BatchLength + 2);  // made for the older load

        startRun();
        const ScheduleRecord line2 = orderLine(2);
        const QByteArray lentRecord = encodeRecord(
            completedLoad(panel::BatchReport::parse(lent.Body),
                          {line2.AdmixtureClass, line2.SiteNo, line2.OrderKind}, u"02"_s, Panel::A));
        const int fd = ::open(log.constData(), O_WRONLY | O_APPEND);
        if (fd < 0 || ::write(fd, lentRecord.constData(), size_t(L)) != L || ::fdatasync(fd) != 0)
            std::fprintf(stderr, "cannot append the lent record\n");
        if (fd >= 0)
            ::close(fd);
        {
            ScheduleFile schedule = datafiles::openScheduleFile(paths, state, state.WorkDate);
            schedule.write(1, orderLine(1));
            schedule.write(2, line2);
        }
        files::writeWhole(queuePath, EncodeQueues({}, {}, {}, {older}, {}, {}, {lent}));
        engine.restoreQueues();
        engine.tick();  // idle: the log's index taken again
        syncLeftovers();
        a.in = report(now - 2, digits(50000 + n % 10000, 5).toLatin1());
    }

    // Whether the last tick made the move: the log ends in the own record
    // on line 02 in the lent report's place and that report's record on
    // line 01, order line 01 counted it, and queue.dat holds no lent load,
    // no staged batch, and the older load reported.
    bool moved() const
    {
        const QString path = QFile::decodeName(log);
        const QByteArray tail = files::readAt(path, logLength, 2 * L + 1);
        const std::optional<StoredQueues> left = DecodeQueues(files::readAll(queuePath));
        if (tail.size() != 2 * L || !left || !left->lent.isEmpty() || !left->batches.isEmpty()
            || left->settled.size() != 1 || left->settled[0].Now != SettledLoad::State::Reported)
            return false;
        const ShipmentRecord own = decodeRecord<ShipmentRecord>(tail.left(L));
        const ShipmentRecord moved = decodeRecord<ShipmentRecord>(tail.mid(L));
        ScheduleFile schedule = datafiles::openScheduleFile(paths, state, state.WorkDate);
        return own.ScheduleNo == u"02"_s && !own.MaterialWeights.startsWith(u"01234"_s)
            && moved.ScheduleNo == u"01"_s && moved.MaterialWeights.startsWith(u"01234"_s)
            && schedule.read(1).ShippedLoads == u"0001"_s;
    }
};

MoveLink& moveLink(const benchmark::State& s) { return benchsupport::ofSize<MoveLink>(int(s.range(0))); }

// The move tick (see the top).
void BM_MoveTick(benchmark::State& s)
{
    MoveLink& l = moveLink(s);
    bool all = true;
    for (auto _ : s) {
        s.PauseTiming();
        l.prepare();
        s.ResumeTiming();
        l.engine.tick();
        s.PauseTiming();
        all = all && l.moved();
        s.ResumeTiming();
    }
    if (!all)
        s.SkipWithError("a move was not made");
}

// Its floor: queue.dat as each save of the tick leaves it, the lent
// report's record read at its place, the own record written there with
// fdatasync, the moved record appended with fdatasync, order line 01
// written with fdatasync, in the tick's order.
void BM_MoveFloor(benchmark::State& s)
{
    MoveLink& l = moveLink(s);
    const QByteArray schedule = QFile::encodeName(l.schedulePath);
    const qsizetype saves = l.queueSaves.size();
    if (saves < 2) {
        s.SkipWithError("the tick's saves were not taken");
        return;
    }
    QByteArray was(L, 0);
    for (auto _ : s) {
        s.PauseTiming();
        l.prepare();
        s.ResumeTiming();
        files::writeWhole(l.queuePath, l.queueSaves.front());
        int fd = ::open(l.log.constData(), O_RDWR);
        benchmark::DoNotOptimize(::pread(fd, was.data(), size_t(L), off_t(l.logLength)));
        benchmark::DoNotOptimize(::pwrite(fd, l.ownRecord.constData(), size_t(L), off_t(l.logLength)));
        ::fdatasync(fd);
        ::close(fd);
        for (qsizetype i = 1; i < saves - 1; ++i)
            files::writeWhole(l.queuePath, l.queueSaves[i]);
        fd = ::open(l.log.constData(), O_WRONLY | O_APPEND);
        benchmark::DoNotOptimize(::write(fd, l.movedRecord.constData(), size_t(L)));
        ::fdatasync(fd);
        ::close(fd);
        fd = ::open(schedule.constData(), O_WRONLY);
        benchmark::DoNotOptimize(::pwrite(fd, l.countedLine.constData(), size_t(l.countedLine.size()), 0));
        ::fdatasync(fd);
        ::close(fd);
        files::writeWhole(l.queuePath, l.queueSaves.back());
    }
}

// The activation after the log screen changed the log: the totals counted
// again (the change stands in as a new time of the file).
void BM_Activation(benchmark::State& s)
{
    BatchLink& l = batchLink(s);
    l.startRun();
    for (auto _ : s) {
        s.PauseTiming();
        ::utimensat(AT_FDCWD, l.log.constData(), nullptr, 0);
        s.ResumeTiming();
        l.engine.refreshFromLog();
    }
    if (l.engine.dayTotals().LoadsA + l.engine.dayTotals().LoadsB != int(s.range(0)))
        s.SkipWithError("the totals are not the log's");
}

// The activation with the log as the dispatch screen last saw it.
void BM_ActivationUnchanged(benchmark::State& s)
{
    BatchLink& l = batchLink(s);
    l.startRun();
    l.engine.refreshFromLog();
    for (auto _ : s)
        l.engine.refreshFromLog();
}

void BM_LogRead(benchmark::State& s)
{
    BatchLink& l = batchLink(s);
    l.startRun();
    benchsupport::rawRead(s, {QFile::decodeName(l.log)});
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
    auto* batchFloor = benchmark::RegisterBenchmark("BM_BatchFloor", BM_BatchFloor)
                           ->Unit(benchmark::kMicrosecond)
                           ->UseRealTime();
    auto* batchTick = benchmark::RegisterBenchmark("BM_BatchTick", BM_BatchTick)
                          ->Unit(benchmark::kMicrosecond)
                          ->UseRealTime();
    auto* afterChange = benchmark::RegisterBenchmark("BM_BatchTickAfterLogChange", BM_BatchTickAfterLogChange)
                            ->Unit(benchmark::kMicrosecond)
                            ->UseRealTime();
    auto* floorAfterChange
        = benchmark::RegisterBenchmark("BM_BatchFloorAfterLogChange", BM_BatchFloorAfterLogChange)
              ->Unit(benchmark::kMicrosecond)
              ->UseRealTime();
    auto* moveFloor = benchmark::RegisterBenchmark("BM_MoveFloor", BM_MoveFloor)
                          ->Unit(benchmark::kMicrosecond)
                          ->UseRealTime();
    auto* moveTick = benchmark::RegisterBenchmark("BM_MoveTick", BM_MoveTick)
                         ->Unit(benchmark::kMicrosecond)
                         ->UseRealTime();
    auto* activation
        = benchmark::RegisterBenchmark("BM_Activation", BM_Activation)->Unit(benchmark::kMicrosecond);
    auto* unchanged = benchmark::RegisterBenchmark("BM_ActivationUnchanged", BM_ActivationUnchanged)
                          ->Unit(benchmark::kMicrosecond);
    auto* logRead = benchmark::RegisterBenchmark("BM_LogRead", BM_LogRead)->Unit(benchmark::kMicrosecond);
    // UseRealTime names a run ".../real_time".
    for (int n : LogSizes) {
        batchFloor->Arg(n);
        batchTick->Arg(n);
        const std::string figure = benchsupport::named("BM_BatchTick", n);
        pairs.push_back({figure + "/real_time", benchsupport::named("BM_BatchFloor", n) + "/real_time",
                         "within 2x", figure});
    }
    for (int n : LogSizes) {
        afterChange->Arg(n);
        floorAfterChange->Arg(n);
        const std::string figure = benchsupport::named("BM_BatchTickAfterLogChange", n);
        pairs.push_back({figure + "/real_time",
                         benchsupport::named("BM_BatchFloorAfterLogChange", n) + "/real_time",
                         n == 1000 ? "" : "within 2x", figure});
    }
    for (int n : LogSizes) {
        moveFloor->Arg(n);
        moveTick->Arg(n);
        const std::string figure = benchsupport::named("BM_MoveTick", n);
        pairs.push_back({figure + "/real_time", benchsupport::named("BM_MoveFloor", n) + "/real_time",
                         "within 2x", figure});
    }
    for (int n : LogSizes) {
        activation->Arg(n);
        unchanged->Arg(n);
        logRead->Arg(n);
        pairs.push_back({benchsupport::named("BM_Activation", n), benchsupport::named("BM_LogRead", n),
                         n == 10000 ? "within 3x" : ""});
        pairs.push_back(
            {benchsupport::named("BM_ActivationUnchanged", n), benchsupport::named("BM_LogRead", n), ""});
    }
    return benchsupport::runWithSummary(argc, argv, pairs);
}
