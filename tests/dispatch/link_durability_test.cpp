// What the link engine puts on disk, and when: a finished batch is in
// "ha.dat" (synced, with its folder when the file is new), counted on its
// order line and in "queue.dat" before the panel's "OK!"; a report the disk
// does not take is kept and written once; "queue.dat" follows every change
// and nothing else, and a file that cannot be written is shown and stops
// reservations. And the loads whose request may have reached the panel with
// its answer lost: never requested again by themselves.
#include "dispatch/completion.h"
#include "dispatch/order_counters.h"
#include "dispatch/queue_file.h"
#include "link_fixture.h"
#include "platform/files.h"

#include <QDir>
#include <QFileInfo>
#include <QTime>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using panel::frame;

namespace {

const QString Sent = u"전송"_s;
const QString Batching = u"금회"_s;
const QString Held = u"확인"_s;
const QString QueueFileNotice = u" 작업 현황(queue.dat) 기록 ERROR "_s;

class LinkDurabilityTest : public LinkFixture {
protected:
    void SetUp() override
    {
        writeOrderLine(1);
        writeOrderLine(2);
    }
    void TearDown() override
    {
        files::observeSyncsForTesting({});
        files::failSyncsForTesting({});
        files::limitWritesForTesting(-1);
        files::refuseWritesForTesting({});
    }
    // An idle panel; a load reserved as the screen does (its ordered volume raised, the
    // queues kept), its request answered and the panel batching it.
    QByteArray batching(Panel p, const QString& truck = u"101"_s, const QString& line = u"01"_s)
    {
        panelSends(p, status({}));  // idle: done with whatever it batched before
        ticks(1);
        sent(p);
        EXPECT_TRUE(engine.reserve(p, {line, u"6.00"_s, truck, u"007"_s}, QString::fromLatin1(Day)));
        ticks(2);
        const int row = queue(p).occupiedCount();
        const QByteArray k = queue(p).row(row).Key;
        panelSends(p, "OK!");
        panelSends(p, status(k));
        ticks(2);
        EXPECT_EQ(queue(p).row(row).Status, Batching);
        sent(p);
        return k;
    }
    // Ticks 100 ms apart: the reopening of a line, the retries of the queue
    // file and a panel's silence follow the clock.
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i) {
            clock.advance(0.1);
            engine.tick();
        }
    }
    QString hostPath(const char* name) const { return machine.workPath() + u'/' + QString::fromLatin1(name); }
    QByteArray queueFile() const { return machine.readFile(u"c:\\zir\\queue.dat"_s); }
    // A program started again on the same files: nothing held in memory survives.
    struct Restarted {
        ProgramState state;
        RecordingView view;
        std::unique_ptr<LinkEngine> engine;
    };
    std::unique_ptr<Restarted> restart()
    {
        auto r = std::make_unique<Restarted>();
        r->state.WorkFolder = state.WorkFolder;
        r->state.WorkDate = state.WorkDate;
        r->engine = std::make_unique<LinkEngine>(r->state, paths, dialogs, clock, r->view);
        r->engine->restoreQueues();
        engine.closePorts();
        r->engine->openPorts(serialPorts());
        try {
            r->engine->refreshFromLog();
        } catch (const AppError&) {
            // a log that cannot be read is the screen's error box
        }
        return r;
    }

    const QByteArray ack = frame("OK!");
};

// The first record of a day makes "ha.dat". Before the first byte of the
// answer: the batch is staged in "queue.dat" with its row gone, then the
// record and the folder entry reach the disk, then the order line's count
// (synced). "queue.dat" lets the batch go at the end of the tick.
TEST_F(LinkDurabilityTest, AnswerFollowsTheStageTheLogItsFolderAndTheCount)
{
    const QByteArray k = batching(Panel::A);
    ASSERT_FALSE(QFileInfo::exists(hostPath("ha.dat")));
    struct Seen {
        QString path;
        int bytesAtPanel;
        QString shippedLoads;
        qsizetype staged;  // batches "queue.dat" holds
    };
    QList<Seen> seen;
    files::observeSyncsForTesting([&](const QString& path) {
        const std::optional<StoredQueues> q = DecodeQueues(queueFile());
        seen << Seen{QFileInfo(path).fileName(), pair(Panel::A).panel().inBufferCount(),
                     orderLine(1).ShippedLoads, q ? q->batches.size() : -1};
    });
    panelSends(Panel::A, report(k));
    engine.tick();
    files::observeSyncsForTesting({});
    EXPECT_EQ(sent(Panel::A), ack);

    QStringList order;
    for (const Seen& s : seen)
        order << s.path;
    // the stage (its new bytes, the folder after the rename), ha.dat and the folder that now holds it, the
    // day's order lines, then the stage let go
    EXPECT_EQ(order,
              (QStringList{u"queue.dat"_s, u"zir"_s, u"ha.dat"_s, u"zir"_s, u"20261212.dat"_s, u"queue.dat"_s,
                           u"zir"_s}));
    ASSERT_EQ(seen.size(), 7);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(seen[i].bytesAtPanel, 0) << "answered before " << order[i].toStdString() << " was synced";
        if (i > 0)
            EXPECT_EQ(seen[i].staged, 1) << order[i].toStdString();
    }
    EXPECT_EQ(seen[2].shippedLoads, u"0000"_s) << "counted before it was recorded";
    EXPECT_EQ(seen[4].shippedLoads, u"0001"_s);
    EXPECT_EQ(seen[6].staged, 0);
    EXPECT_EQ(shipmentLog().size(), 161);
    const std::optional<StoredQueues> kept = DecodeQueues(queueFile());
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->A.empty());

    // a later record: the file is there, its folder is not synced again
    const QByteArray k2 = batching(Panel::A, u"102"_s);
    order.clear();
    files::observeSyncsForTesting([&](const QString& path) { order << QFileInfo(path).fileName(); });
    panelSends(Panel::A, report(k2, "08:20:00"));
    engine.tick();
    files::observeSyncsForTesting({});
    EXPECT_EQ(sent(Panel::A), ack);
    EXPECT_EQ(
        order,
        (QStringList{u"queue.dat"_s, u"zir"_s, u"ha.dat"_s, u"20261212.dat"_s, u"queue.dat"_s, u"zir"_s}));
}

// A log that cannot take the report (a folder in its place, a sync that
// fails): it is not answered, no box opens at any tick, its row leaves (the
// batch was made) and the transmit line names the load on red; a repeat
// meanwhile is kept once. The first tick that can writes it (a write whose
// sync failed is not made twice) and counts it once, and the panel's repeat
// is then answered.
TEST_F(LinkDurabilityTest, ReportTheLogCannotTakeIsKeptAndWrittenOnce)
{
    const QString log = hostPath("ha.dat");
    struct Case {
        const char* name;
        const char* time;  // of the batch
        std::function<void()> fail, mend;
        int loadsShown;  // the day totals meanwhile: they count the log as it stands
    };
    const QString cannotWrite
        = u" 차량 101 배합 기록 저장 불가 - 출하 일보(ha.dat)를 기록할 수 없습니다. 작업 폴더를 확인하십시오. "_s;
    const Case cases[] = {
        {"a folder in the log's place", "08:15:30", [&] { QDir().mkpath(log); },
         [&] { QDir(log).removeRecursively(); }, 0},
        {"a failed sync of the log", "08:20:00",
         [] { files::failSyncsForTesting([](const QString& path) { return path.endsWith(u"/ha.dat"_s); }); },
         [] { files::failSyncsForTesting({}); }, 1},
    };
    for (const auto& c : cases) {
        QFile::remove(log);
        engine.refreshFromLog();  // a day without loads
        QFile::remove(log);       // which that reading made
        writeOrderLine(1);
        const QByteArray k = batching(Panel::A);
        c.fail();
        panelSends(Panel::A, report(k, c.time));
        ticks(20);
        EXPECT_TRUE(sent(Panel::A).isEmpty()) << c.name;
        EXPECT_EQ(dialogs.count(), 0) << c.name;
        EXPECT_TRUE(queue(Panel::A).empty()) << c.name;
        EXPECT_EQ(orderLine(1).ShippedLoads, u"0000"_s) << c.name;
        EXPECT_EQ(engine.dayTotals().LoadsA, c.loadsShown) << c.name;
        EXPECT_EQ(view.line(Panel::A, StatusLine::Transmit), cannotWrite) << c.name;
        EXPECT_TRUE(view.isRed(Panel::A, StatusLine::Transmit)) << c.name;
        panelSends(Panel::A, report(k, c.time));
        ticks(1);
        EXPECT_TRUE(sent(Panel::A).isEmpty()) << c.name << ": its repeat is kept once";
        EXPECT_EQ(DecodeQueues(queueFile())->batches.size(), 1) << c.name;

        c.mend();
        ticks(int(BatchRecorder::RetrySeconds * 10) + 1);
        EXPECT_TRUE(sent(Panel::A).isEmpty()) << c.name << ": no answer the panel did not ask for";
        EXPECT_EQ(shipmentLog().size(), 161) << c.name;
        EXPECT_EQ(orderLine(1).ShippedLoads, u"0001"_s) << c.name;
        EXPECT_EQ(engine.dayTotals().LoadsA, 1) << c.name;
        EXPECT_EQ(view.line(Panel::A, StatusLine::Transmit), u""_s) << c.name;
        panelSends(Panel::A, report(k, c.time));
        ticks(1);
        EXPECT_EQ(sent(Panel::A), ack) << c.name;
        EXPECT_EQ(shipmentLog().size(), 161) << c.name;
        EXPECT_EQ(orderLine(1).ShippedLoads, u"0001"_s) << c.name;
        EXPECT_EQ(dialogs.count(), 0) << c.name;
    }
}

// A batch on its way to disk is named on its panel's transmit line at
// whatever step stopped it, in words that fit the cause, and tried again
// every two seconds, not at every tick; once the cause is gone it is
// recorded and counted once: a count written before its sync failed is not
// made again.
TEST_F(LinkDurabilityTest, StoppedBatchIsNamedByItsCause)
{
    const QString schedule = hostPath("ye/20261212.dat");
    struct Case {
        const char* name;
        std::function<void()> fail, mend;
        QString notice;
    };
    const Case cases[] = {
        {"a full disk", [] { files::limitWritesForTesting(0); }, [] { files::limitWritesForTesting(-1); },
         u" 차량 101 배합 기록 저장 불가 - 디스크 공간을 확인하십시오. "_s},
        {"queue.dat cannot be written",
         [] { files::failSyncsForTesting([](const QString& p) { return p.contains(u"queue.dat"_s); }); },
         [] { files::failSyncsForTesting({}); },
         u" 차량 101 배합 기록 저장 불가 - 작업 현황(queue.dat)을 기록할 수 없습니다. 작업 폴더를 확인하십시오. "_s},
        {"the order lines' sync fails",
         [&] { files::failSyncsForTesting([&](const QString& p) { return p == schedule; }); },
         [] { files::failSyncsForTesting({}); },
         u" 차량 101 출하 예정 집계 불가 - 예정 파일(ye\\20261212.dat)을 확인하십시오. "_s},
    };
    int records = 0;
    for (const auto& c : cases) {
        const QByteArray k = batching(Panel::A);
        const QString loadsBefore = orderLine(1).ShippedLoads;
        int syncs = 0;
        c.fail();
        panelSends(Panel::A, report(k, QTime(8, 0).addSecs(60 * records).toString(u"hh:mm:ss"_s).toLatin1()));
        ticks(1);
        EXPECT_TRUE(sent(Panel::A).isEmpty()) << c.name;
        EXPECT_EQ(view.line(Panel::A, StatusLine::Transmit), c.notice) << c.name;
        EXPECT_TRUE(view.isRed(Panel::A, StatusLine::Transmit)) << c.name;
        files::observeSyncsForTesting([&](const QString&) { ++syncs; });
        ticks(19);
        EXPECT_EQ(view.line(Panel::A, StatusLine::Transmit), c.notice) << c.name;
        EXPECT_LE(syncs, 12) << c.name << ": tried again every two seconds";
        files::observeSyncsForTesting({});

        c.mend();
        ++records;
        ticks(int(BatchRecorder::RetrySeconds * 10) + 1);
        EXPECT_EQ(shipmentLog().size(), records * 161) << c.name;
        EXPECT_EQ(NumericValue(orderLine(1).ShippedLoads), NumericValue(loadsBefore) + 1) << c.name;
        EXPECT_EQ(view.line(Panel::A, StatusLine::Transmit), u""_s) << c.name;
        EXPECT_TRUE(DecodeQueues(queueFile())->batches.isEmpty()) << c.name;
    }
}

// A batch the log took whose order line cannot be counted: the panel, not
// answered, repeats it. Its repeats are neither recorded again nor answered
// while the count fails; once the order line can be written the batch is
// counted once and the panel's repeat is answered.
TEST_F(LinkDurabilityTest, RepeatWhileTheCountFailsIsRecordedOnceAndAnsweredOnceCounted)
{
    const QString schedule = hostPath("ye/20261212.dat");
    struct Case {
        const char* name;
        const char* time;  // of the batch
        std::function<void()> fail, mend;
    };
    const Case cases[] = {
        {"the order-line file cannot be written", "08:15:30",
         [&] { files::refuseWritesForTesting(hostPath("ye")); }, [] { files::refuseWritesForTesting({}); }},
        // the count is written, its sync fails
        {"the order line's sync fails", "08:20:00",
         [&] { files::failSyncsForTesting([&](const QString& p) { return p == schedule; }); },
         [] { files::failSyncsForTesting({}); }},
    };
    int records = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeOrderLine(1);
        const QByteArray k = batching(Panel::A);
        c.fail();
        panelSends(Panel::A, report(k, c.time));
        ticks(1);
        ++records;
        ASSERT_EQ(shipmentLog().size(), records * 161) << "recorded";
        EXPECT_TRUE(sent(Panel::A).isEmpty());
        for (int repeat = 0; repeat < 3; ++repeat) {
            panelSends(Panel::A, report(k, c.time));
            ticks(15);
            EXPECT_TRUE(sent(Panel::A).isEmpty()) << "not answered while the count fails";
            EXPECT_EQ(shipmentLog().size(), records * 161) << "not recorded again";
        }
        EXPECT_EQ(DecodeQueues(queueFile())->batches.size(), 1);
        EXPECT_EQ(view.line(Panel::A, StatusLine::Transmit),
                  u" 차량 101 출하 예정 집계 불가 - 예정 파일(ye\\20261212.dat)을 확인하십시오. "_s);

        c.mend();
        panelSends(Panel::A, report(k, c.time));
        ticks(1);
        EXPECT_EQ(sent(Panel::A), ack);
        EXPECT_EQ(orderLine(1).ShippedLoads, u"0001"_s);
        EXPECT_EQ(orderLine(1).ShippedVolume, u"   6.00"_s);
        panelSends(Panel::A, report(k, c.time));
        ticks(25);
        EXPECT_EQ(sent(Panel::A), ack);
        EXPECT_EQ(shipmentLog().size(), records * 161);
        EXPECT_EQ(orderLine(1).ShippedLoads, u"0001"_s);
        EXPECT_TRUE(DecodeQueues(queueFile())->batches.isEmpty());
        EXPECT_FALSE(view.isRed(Panel::A, StatusLine::Transmit)) << "its notice went";
    }
}

// A full work folder while reports come in: none is answered or lost, the
// transmit line names the loads instead of a box at every tick, and once
// there is space again each is recorded once.
TEST_F(LinkDurabilityTest, FullDiskCostsNoBatch)
{
    const QByteArray k1 = batching(Panel::A);
    const QByteArray k2 = batching(Panel::A, u"102"_s);
    files::limitWritesForTesting(0);
    panelSends(Panel::A, report(k1));
    ticks(3);
    panelSends(Panel::A, report(k2, "08:20:00"));
    ticks(30);
    EXPECT_TRUE(sent(Panel::A).isEmpty()) << "no answer while nothing is on disk";
    EXPECT_EQ(dialogs.count(), 0);
    EXPECT_EQ(view.line(Panel::A, StatusLine::Transmit),
              u" 차량 101, 102 배합 기록 저장 불가 - 디스크 공간을 확인하십시오. "_s);
    EXPECT_TRUE(view.isRed(Panel::A, StatusLine::Transmit));
    EXPECT_TRUE(queue(Panel::A).empty()) << "the batches were made";
    EXPECT_FALSE(
        engine.reserve(Panel::A, {u"02"_s, u"5.00"_s, u"103"_s, u"007"_s}, QString::fromLatin1(Day)));
    EXPECT_EQ(orderLine(2).OrderedVolume, u"0000000"_s) << "a refused reservation counts nothing";

    files::limitWritesForTesting(-1);
    ticks(25);
    EXPECT_EQ(shipmentLog().size(), 2 * 161);
    EXPECT_EQ(orderLine(1).ShippedLoads, u"0002"_s);
    EXPECT_EQ(view.line(Panel::A, StatusLine::Transmit), u""_s);
    EXPECT_FALSE(engine.queueFileFailing());
    for (const QByteArray& k : {k1, k2}) {
        panelSends(Panel::A, report(k, k == k1 ? "08:15:30" : "08:20:00"));
        engine.tick();
        EXPECT_EQ(sent(Panel::A), ack);
    }
    EXPECT_EQ(shipmentLog().size(), 2 * 161);
    EXPECT_EQ(dialogs.count(), 0);
    EXPECT_TRUE(engine.reserve(Panel::A, {u"02"_s, u"5.00"_s, u"103"_s, u"007"_s}, QString::fromLatin1(Day)));
}

// "ha.dat" cannot take the report but "queue.dat" can: the report is kept
// there and survives a restart, and is written once the log can be.
TEST_F(LinkDurabilityTest, KeptReportSurvivesARestart)
{
    const QByteArray k = batching(Panel::A);
    QDir().mkpath(hostPath("ha.dat"));  // a folder in the log's place
    panelSends(Panel::A, report(k));
    ticks(3);
    ASSERT_TRUE(DecodeQueues(queueFile()));
    EXPECT_EQ(DecodeQueues(queueFile())->batches.size(), 1);

    auto again = restart();
    again->engine->tick();
    EXPECT_EQ(
        again->view.line(Panel::A, StatusLine::Transmit),
        u" 차량 101 배합 기록 저장 불가 - 출하 일보(ha.dat)를 기록할 수 없습니다. 작업 폴더를 확인하십시오. "_s);
    QDir(hostPath("ha.dat")).removeRecursively();
    clock.advance(BatchRecorder::RetrySeconds);
    for (int i = 0; i < 5; ++i)
        again->engine->tick();
    EXPECT_EQ(shipmentLog().size(), 161);
    EXPECT_EQ(shipmentLog().mid(39, 2), "01");
    EXPECT_EQ(orderLine(1).ShippedLoads, u"0001"_s);
    EXPECT_TRUE(DecodeQueues(queueFile())->batches.isEmpty());
    EXPECT_EQ(again->view.line(Panel::A, StatusLine::Transmit), u""_s);
}

// "queue.dat" that cannot be written (here a folder stands in its place):
// both transmit lines say so on red and no reservation is taken, counted or
// kept; once it can be written again the notice goes by itself.
TEST_F(LinkDurabilityTest, UnwritableQueueFileStopsReservationsUntilItIsWritable)
{
    batching(Panel::A);
    QFile::remove(hostPath("queue.dat"));
    QDir().mkpath(hostPath("queue.dat"));
    EXPECT_FALSE(
        engine.reserve(Panel::A, {u"02"_s, u"5.00"_s, u"102"_s, u"007"_s}, QString::fromLatin1(Day)));
    EXPECT_EQ(queue(Panel::A).occupiedCount(), 1);
    EXPECT_EQ(orderLine(2).OrderedVolume, u"0000000"_s);
    EXPECT_TRUE(engine.queueFileFailing());
    for (Panel p : {Panel::A, Panel::B}) {
        EXPECT_EQ(view.line(p, StatusLine::Transmit), QueueFileNotice);
        EXPECT_TRUE(view.isRed(p, StatusLine::Transmit));
    }
    ticks(50);
    EXPECT_TRUE(engine.queueFileFailing());
    EXPECT_EQ(dialogs.count(), 0);

    QDir(hostPath("queue.dat")).removeRecursively();
    ticks(25);  // tried again every two seconds
    EXPECT_FALSE(engine.queueFileFailing());
    EXPECT_EQ(view.line(Panel::B, StatusLine::Transmit), u""_s);
    EXPECT_FALSE(view.isRed(Panel::B, StatusLine::Transmit));
    EXPECT_EQ(DecodeQueues(queueFile())->A.occupiedCount(), 1);
    EXPECT_TRUE(engine.reserve(Panel::A, {u"02"_s, u"5.00"_s, u"102"_s, u"007"_s}, QString::fromLatin1(Day)));
    EXPECT_EQ(orderLine(2).OrderedVolume, u"   5.00"_s);
}

// A tick that changes a status keeps it: a restart then finds the row as it
// stood and requests nothing. A tick that changes nothing writes nothing.
TEST_F(LinkDurabilityTest, TickKeepsWhatItChangedAndOnlyThat)
{
    int queueWrites = 0;
    files::observeSyncsForTesting([&](const QString& path) { queueWrites += path.contains(u"queue.dat"_s); });
    batching(Panel::A);
    EXPECT_GT(queueWrites, 0);
    queueWrites = 0;
    ticks(50);
    EXPECT_EQ(queueWrites, 0) << "an idle tick writes nothing";
    files::observeSyncsForTesting({});

    auto again = restart();
    EXPECT_EQ(again->state.QueueA.row(1).Status, Batching);
    for (int i = 0; i < 120; ++i)
        again->engine->tick();
    EXPECT_TRUE(sent(Panel::A).isEmpty()) << "nothing requested again";
}

// The request goes out, the adapter is pulled before the panel's "OK!", the
// panel batches meanwhile and, once the line is back, its first status report
// no longer lists the load: the load is never requested again by itself and
// waits for the clerk. Listed, the listing answers the request.
TEST_F(LinkDurabilityTest, RequestWhoseAnswerWasLostWithTheLineIsNotSentAgain)
{
    struct Case {
        const char* name;
        int ticksBeforeLoss;
        bool listed;  // the status report after the reopen lists the load
        QString after;
        bool requestedAgain;
    };
    const Case cases[] = {
        {"sent, then not listed", 2, false, Held, false},
        {"sent, then listed", 2, true, Batching, false},
    };
    const QByteArray k = key("007", "6.00", "101");
    for (const auto& c : cases) {
        queue(Panel::A).clearAll();
        link(Panel::A).PendingRequest.clear();
        reserve(Panel::A, u"01"_s, u"6.00"_s, u"101"_s);
        ticks(c.ticksBeforeLoss);
        sent(Panel::A);
        pair(Panel::A).unplug();
        ticks(30);
        pair(Panel::A).plugIn();
        QByteArray out;
        for (int i = 0; i < 150; ++i) {
            if (i == 25)
                ASSERT_TRUE(engine.lineOpen(Panel::A)) << c.name;
            if (i == 85)
                panelSends(Panel::A, c.listed ? status(k) : status({}));
            ticks(1);
            out += sent(Panel::A);
        }
        EXPECT_EQ(out.contains("RES1" + k), c.requestedAgain) << c.name;
        EXPECT_EQ(queue(Panel::A).row(1).Status, c.after) << c.name;
        if (!c.requestedAgain)
            EXPECT_TRUE(link(Panel::A).PendingRequest.isEmpty()) << c.name;
    }
}

// One truck has one load at the panel: a second row of the same load (the
// same truck allowed twice) waits while the first is sent, batching or held
// for checking, and is requested once the first is recorded.
TEST_F(LinkDurabilityTest, SecondLoadOfOneTruckWaitsUntilTheFirstIsRecorded)
{
    const QByteArray k = key("007", "6.00", "101");
    reserve(Panel::A, u"01"_s, u"6.00"_s, u"101"_s);
    reserve(Panel::A, u"01"_s, u"6.00"_s, u"101"_s);
    ticks(2);
    panelSends(Panel::A, "OK!");
    panelSends(Panel::A, status(k));
    ticks(3);
    sent(Panel::A);
    EXPECT_EQ(queue(Panel::A).row(1).Status, Batching);
    EXPECT_EQ(queue(Panel::A).row(2).Status, u""_s) << "not requested while the first is at the panel";
    EXPECT_TRUE(link(Panel::A).PendingRequest.isEmpty());

    panelSends(Panel::A, status({}));  // its report ended unseen
    ticks(60);
    EXPECT_EQ(queue(Panel::A).row(1).Status, Held);
    EXPECT_EQ(queue(Panel::A).row(2).Status, u""_s) << "a held load still stands for its truck";
    EXPECT_FALSE(sent(Panel::A).contains("RES1"));

    panelSends(Panel::A, report(k));  // it comes after all
    ticks(2);
    EXPECT_EQ(shipmentLog().size(), 161);
    ASSERT_EQ(queue(Panel::A).occupiedCount(), 1);
    EXPECT_EQ(queue(Panel::A).row(1).Status, Sent);
    EXPECT_TRUE(sent(Panel::A).contains("RES1" + k)) << "the second load goes out once the first is recorded";
}

// Whether the log holds a held row's batch is told by the batch itself: a
// record of the same truck and load at another place (the log screen's save
// in time order with loads entered before it, or its delete-all) never takes
// the row away. It waits for the clerk, and "예" means: enter it by hand.
TEST_F(LinkDurabilityTest, HeldRowStaysWhateverTheLogScreenDidToTheLog)
{
    struct Case {
        const char* name;
        std::function<QByteArray(const QByteArray& log)> rewrite;
        const char *first, *second;  // the panel's batch times, going forward as its clock does
    };
    ShipmentRecord early = completedLoad(
        panel::BatchReport::parse(report(key("007", "5.00", "201"), "07:00:00")), {}, u"02"_s, Panel::A);
    const QByteArray entered = encodeRecord(early);
    early.ShipTime = u"07:30:00"_s;
    const QByteArray entered2 = encodeRecord(early);
    const Case cases[] = {
        {"saved in time order after two entries",
         [&](const QByteArray& log) { return entered + entered2 + log; }, "08:00:00", "09:00:00"},
        {"cleared", [](const QByteArray&) { return QByteArray(); }, "10:00:00", "11:00:00"},
    };
    for (const auto& c : cases) {
        QFile::remove(hostPath("ha.dat"));
        queue(Panel::A).clearAll();
        const QByteArray k101 = batching(Panel::A);
        panelSends(Panel::A, report(k101, c.first));
        ticks(1);
        const QByteArray k102 = batching(Panel::A, u"102"_s);
        panelSends(Panel::A, report(k102, c.second));
        ticks(1);
        ASSERT_EQ(shipmentLog().size(), 2 * 161) << c.name;
        batching(Panel::A);  // truck 101, the same mix and volume, again
        files::writeWhole(hostPath("ha.dat"), c.rewrite(shipmentLog()));

        panelSends(Panel::A, status({}));  // its report ended unseen
        ticks(2);
        ASSERT_EQ(queue(Panel::A).occupiedCount(), 1) << c.name << ": held, not gone";
        EXPECT_EQ(queue(Panel::A).row(1).Status, Held) << c.name;
        EXPECT_EQ(view.line(Panel::A, StatusLine::Transmit),
                  u" 차량 101 배합 여부를 판넬에서 확인하십시오. (행 선택후 삭제) "_s)
            << c.name;
        EXPECT_EQ(engine.settleHeld(Panel::A, 1, true), LinkEngine::Settled::EnterByHand) << c.name;
        EXPECT_TRUE(queue(Panel::A).empty()) << c.name;
    }
}

// The clerk settled a silent panel's load, and its report comes after all
// (made before the settling, on the panel's clock as measured): recorded
// once, on its order line, and counted once, as if the row had stood. After
// "아니요" (deleted, its ordered volume given back) the ordered volume is
// taken again; either way the clerk is told what became of it, so that a
// load entered by hand meanwhile can be deleted.
TEST_F(LinkDurabilityTest, LateReportAfterTheClerkSettledFindsItsOrderLine)
{
    // the panel's clock measured: a load of line 02 reported at once, the
    // panel's clock and this computer's agreeing
    clock.setDate(u"2026-12-12"_s);
    clock.setTime(u"08:14:55"_s);
    const QByteArray k109 = batching(Panel::A, u"109"_s, u"02"_s);
    panelSends(Panel::A, report(k109, "08:15:00"));
    ticks(1);
    ASSERT_TRUE(queue(Panel::A).empty());
    sent(Panel::A);

    struct Case {
        const char* name;
        bool batched;
        const char* time;
        QString ordered, shippedLoads;
        const char* told;
    };
    const Case cases[] = {
        {"not batched", false, "08:15:30", u"   6.00"_s, u"0001"_s,
         "'배합하지 않았음'으로 정리하신 작업이나 판넬이 배합하였으므로, 정리할 때 뺀 주문량을 예정에 다시 "
         "더하였습니다."},
        // batched half a minute after the first came, before the clerk settled it
        {"batched", true, "08:16:00", u"  12.00"_s, u"0002"_s, "출하 일보에 기록하고 예정에 집계하였습니다."},
    };
    int records = 1;
    for (const auto& c : cases) {
        const QByteArray k = batching(Panel::A);
        clock.advance(LinkEngine::SilentSeconds);
        ASSERT_TRUE(engine.settleable(Panel::A, 1)) << c.name;
        EXPECT_EQ(engine.settleHeld(Panel::A, 1, c.batched),
                  c.batched ? LinkEngine::Settled::EnterByHand : LinkEngine::Settled::Deleted)
            << c.name;
        ticks(3);
        sent(Panel::A);

        panelSends(Panel::A, report(k, c.time));
        ticks(1);
        EXPECT_EQ(sent(Panel::A), ack) << c.name;
        ++records;
        ASSERT_EQ(shipmentLog().size(), records * 161) << c.name;
        EXPECT_EQ(shipmentLog().right(161).mid(39, 2), "01") << c.name << ": on its order line";
        EXPECT_EQ(orderLine(1).ShippedLoads, c.shippedLoads) << c.name;
        EXPECT_EQ(orderLine(1).OrderedVolume, c.ordered) << c.name;
        EXPECT_EQ(engine.dayTotals().unplanned(Panel::A).Count, 0) << c.name;
        ASSERT_EQ(view.told.size(), records - 1) << c.name << ": one box for each";
        EXPECT_TRUE(view.told.last().contains(u"A판넬 차량 101 (예정 01, 6.00, 2026-12-12)"_s)) << c.name;
        EXPECT_TRUE(view.told.last().contains(QString::fromUtf8(c.told))) << view.told.last().toStdString();

        panelSends(Panel::A, report(k, c.time));  // its repeat
        ticks(1);
        EXPECT_EQ(sent(Panel::A), ack) << c.name;
        EXPECT_EQ(shipmentLog().size(), records * 161) << c.name;
        EXPECT_EQ(orderLine(1).ShippedLoads, c.shippedLoads) << c.name;
    }
}

// A batch the log took while "queue.dat" could not be written, then a kill:
// the restarted program finds it staged and neither records nor counts it
// again; the count was synced before the answer.
TEST_F(LinkDurabilityTest, BatchIsCountedOnceWhateverCrashFollows)
{
    const QByteArray k = batching(Panel::A);
    QDir().mkpath(hostPath("ha.dat"));  // the log cannot take it: it stays staged
    panelSends(Panel::A, report(k));
    ticks(1);
    ASSERT_EQ(DecodeQueues(queueFile())->batches.size(), 1);
    EXPECT_TRUE(sent(Panel::A).isEmpty());

    files::failSyncsForTesting([](const QString& path) { return path.contains(u"queue.dat"_s); });
    QDir(hostPath("ha.dat")).removeRecursively();
    ticks(int(BatchRecorder::RetrySeconds * 10) + 1);
    EXPECT_EQ(shipmentLog().size(), 161);
    EXPECT_EQ(orderLine(1).ShippedLoads, u"0001"_s);
    EXPECT_EQ(DecodeQueues(queueFile())->batches.size(), 1) << "still staged on disk";

    auto again = restart();  // killed
    files::failSyncsForTesting({});
    for (int i = 0; i < 3; ++i)
        again->engine->tick();
    EXPECT_EQ(shipmentLog().size(), 161);
    EXPECT_EQ(orderLine(1).ShippedLoads, u"0001"_s);
    EXPECT_EQ(orderLine(1).ShippedVolume, u"   6.00"_s);
    EXPECT_TRUE(DecodeQueues(queueFile())->batches.isEmpty());
    panelSends(Panel::A, report(k));
    again->engine->tick();
    EXPECT_EQ(sent(Panel::A), ack) << "its repeat is answered";
    EXPECT_EQ(orderLine(1).ShippedLoads, u"0001"_s);
}

// Every change reaches "queue.dat" without anyone asking: a restart right
// after each finds it as it stood.
TEST_F(LinkDurabilityTest, RestartRightAfterAChangeFindsIt)
{
    const QString day = QString::fromLatin1(Day);
    struct Case {
        const char* name;
        std::function<void()> change;
        std::function<void(Restarted&)> check;
    };
    const Case cases[] = {
        {"a request made once the panel is done with another load of its truck",
         [&] {
             const QByteArray k = batching(Panel::A);
             EXPECT_TRUE(engine.reserve(Panel::A, {u"01"_s, u"6.00"_s, u"101"_s, u"007"_s}, day));
             ticks(2);
             panelSends(Panel::A, report(k));
             engine.tick();
             panelSends(Panel::A, status({}));
             engine.tick();
             EXPECT_EQ(queue(Panel::A).row(1).Status, Sent);
         },
         [](Restarted& r) {
             ASSERT_EQ(r.state.QueueA.occupiedCount(), 1);
             EXPECT_EQ(r.state.QueueA.row(1).Status, Sent);
         }},
        {"a local delete",
         [&] {
             EXPECT_TRUE(engine.reserve(Panel::B, {u"01"_s, u"6.00"_s, u"201"_s, u"007"_s}, day));
             EXPECT_TRUE(engine.reserve(Panel::B, {u"02"_s, u"5.00"_s, u"202"_s, u"007"_s}, day));
             engine.deleteLoad(Panel::B, 2);
         },
         [](Restarted& r) {
             ASSERT_EQ(r.state.QueueB.occupiedCount(), 1);
             EXPECT_EQ(r.state.QueueB.row(1).TruckNo, u"201"_s);
         }},
        {"a move",
         [&] {
             EXPECT_TRUE(engine.reserve(Panel::B, {u"01"_s, u"6.00"_s, u"201"_s, u"007"_s}, day));
             EXPECT_TRUE(engine.reserve(Panel::B, {u"02"_s, u"5.00"_s, u"202"_s, u"007"_s}, day));
             engine.moveToEnd(Panel::B, 1);
         },
         [](Restarted& r) {
             EXPECT_EQ(r.state.QueueB.row(1).TruckNo, u"202"_s);
             EXPECT_EQ(r.state.QueueB.row(2).TruckNo, u"201"_s);
         }},
        {"a report of no queued load the log cannot take",
         [&] {
             QDir().mkpath(hostPath("ha.dat"));
             panelSends(Panel::A, report(key("009", "1.00", "999")));
             engine.tick();
             EXPECT_EQ(sent(Panel::A), QByteArray());
         },
         [&](Restarted& r) {
             QDir(hostPath("ha.dat")).removeRecursively();
             clock.advance(BatchRecorder::RetrySeconds);
             r.engine->tick();
             EXPECT_EQ(shipmentLog().size(), 161);
             EXPECT_EQ(shipmentLog().mid(39, 2), "  ") << "without an order line";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(hostPath("ha.dat"));
        QFile::remove(hostPath("queue.dat"));
        queue(Panel::A).clearAll();
        queue(Panel::B).clearAll();
        engine.resetForScreenLoad();
        engine.restoreQueues();
        c.change();
        auto again = restart();  // killed right after
        c.check(*again);
        engine.closePorts();
        again->engine->closePorts();
        engine.openPorts(serialPorts());
        sent(Panel::A);
    }
}

// A panel that sends nothing: its loads that are sent, batching or reserved
// can be settled by the clerk once it has been silent for a while, since the
// line came back or the program started; not batched, such a load goes as a
// waiting load does (its ordered volume back), and is not sent again.
TEST_F(LinkDurabilityTest, LoadsOfASilentPanelCanBeSettled)
{
    EXPECT_TRUE(engine.reserve(Panel::A, {u"01"_s, u"6.00"_s, u"101"_s, u"007"_s}, QString::fromLatin1(Day)));
    ticks(2);
    auto again = restart();
    ASSERT_EQ(again->state.QueueA.row(1).Status, Sent);
    EXPECT_FALSE(again->engine->settleable(Panel::A, 1));
    EXPECT_EQ(again->engine->settleHeld(Panel::A, 1, false), LinkEngine::Settled::No);
    clock.advance(LinkEngine::SilentSeconds / 2);
    panelSends(Panel::A, status({}, {}, key("009", "1.00", "999")));  // the panel speaks: not silent
    again->engine->tick();
    EXPECT_EQ(again->state.QueueA.row(1).Status, Held) << "not listed after the restart";
    again->state.QueueA.row(1).Status = Sent;  // as if restored and the panel silent since
    clock.advance(LinkEngine::SilentSeconds - 1);
    EXPECT_FALSE(again->engine->settleable(Panel::A, 1));
    clock.advance(1);
    EXPECT_TRUE(again->engine->settleable(Panel::A, 1));
    EXPECT_EQ(orderLine(1).OrderedVolume, u"   6.00"_s);
    sent(Panel::A);
    EXPECT_EQ(again->engine->settleHeld(Panel::A, 1, false), LinkEngine::Settled::Deleted);
    EXPECT_TRUE(again->state.QueueA.empty());
    EXPECT_EQ(orderLine(1).OrderedVolume, u"   0.00"_s);
    for (int i = 0; i < 60; ++i)
        again->engine->tick();
    EXPECT_FALSE(sent(Panel::A).contains("RES1"));
    EXPECT_TRUE(DecodeQueues(queueFile())->A.empty());
}

// A row that leaves with its ordered volume given back (a local deletion of
// a waiting load, a silent panel's load settled as not batched) is out of
// "queue.dat" before the order line is written: where that write fails (a
// folder in the order-line file's place), the file no longer holds the row,
// so a restart cannot bring back a load whose volume may have been given back.
TEST_F(LinkDurabilityTest, RowLeavesTheQueueFileBeforeItsOrderedVolumeIsGivenBack)
{
    const QString schedule = hostPath("ye/20261212.dat");
    struct Case {
        const char* name;
        std::function<void()> before, leave;
    };
    const Case cases[] = {
        {"a waiting load deleted", [] {}, [&] { engine.deleteLoad(Panel::A, 1); }},
        {"a silent panel's load settled as not batched",
         [&] {
             ticks(2);
             clock.advance(LinkEngine::SilentSeconds);
             ASSERT_TRUE(engine.settleable(Panel::A, 1));
         },
         [&] { engine.settleHeld(Panel::A, 1, false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeOrderLine(1);
        ASSERT_TRUE(
            engine.reserve(Panel::A, {u"01"_s, u"6.00"_s, u"101"_s, u"007"_s}, QString::fromLatin1(Day)));
        c.before();
        ASSERT_EQ(DecodeQueues(queueFile())->A.occupiedCount(), 1);
        QFile::remove(schedule);
        QDir().mkpath(schedule);
        EXPECT_THROW(c.leave(), AppError) << "the ordered volume could not be given back";
        EXPECT_TRUE(queue(Panel::A).empty());
        EXPECT_TRUE(DecodeQueues(queueFile())->A.empty()) << "queue.dat still holds the row";
        QDir(schedule).removeRecursively();
    }
}

}  // namespace
