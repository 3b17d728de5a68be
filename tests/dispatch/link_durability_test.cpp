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
    }
    // A load reserved as the screen does (its ordered volume raised, the
    // queues kept), its request answered and the panel batching it.
    QByteArray batching(Panel p, const QString& truck = u"101"_s)
    {
        EXPECT_TRUE(engine.reserve(p, {u"01"_s, u"6.00"_s, truck, u"007"_s}, QString::fromLatin1(Day)));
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
            r->engine->recountDayTotals();
        } catch (const AppError&) {
            // a log that cannot be read is the screen's error box
        }
        return r;
    }

    const QByteArray ack = frame("OK!");
};

// The first record of a day makes "ha.dat": the record and the folder entry
// reach the disk, the order line is counted and "queue.dat" written, all
// before the first byte of the answer.
TEST_F(LinkDurabilityTest, AnswerFollowsTheLogItsFolderTheCountAndTheQueues)
{
    const QByteArray k = batching(Panel::A);
    ASSERT_FALSE(QFileInfo::exists(hostPath("ha.dat")));
    struct Seen {
        QString path;
        int bytesAtPanel;
        QString shippedLoads;
    };
    QList<Seen> seen;
    files::observeSyncsForTesting([&](const QString& path) {
        seen << Seen{QFileInfo(path).fileName(), pair(Panel::A).panel().inBufferCount(),
                     orderLine(1).ShippedLoads};
    });
    panelSends(Panel::A, report(k));
    engine.tick();
    files::observeSyncsForTesting({});
    EXPECT_EQ(sent(Panel::A), ack);

    QStringList order;
    for (const Seen& s : seen) {
        order << s.path;
        EXPECT_EQ(s.bytesAtPanel, 0) << "answered before " << s.path.toStdString() << " was synced";
    }
    // ha.dat, the work folder that now holds it, then queue.dat (its new
    // bytes under the temporary name, then the folder after the rename)
    ASSERT_GE(order.size(), 4) << order.join(u' ').toStdString();
    EXPECT_EQ(order[0], u"ha.dat"_s);
    EXPECT_EQ(order[1], u"zir"_s);
    EXPECT_EQ(order.last(), u"zir"_s);
    EXPECT_EQ(seen.first().shippedLoads, u"0000"_s);
    EXPECT_EQ(seen.last().shippedLoads, u"0001"_s) << "counted before the queues were kept";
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
    EXPECT_EQ(sent(Panel::A), ack);
    ASSERT_FALSE(order.isEmpty());
    EXPECT_EQ(order[0], u"ha.dat"_s);
    EXPECT_NE(order[1], u"zir"_s);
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
    };
    const Case cases[] = {
        {"a folder in the log's place", "08:15:30", [&] { QDir().mkpath(log); },
         [&] { QDir(log).removeRecursively(); }},
        {"a failed sync of the log", "08:20:00",
         [] { files::failSyncsForTesting([](const QString& path) { return path.endsWith(u"/ha.dat"_s); }); },
         [] { files::failSyncsForTesting({}); }},
    };
    for (const auto& c : cases) {
        QFile::remove(log);
        engine.recountDayTotals();  // a day without loads
        QFile::remove(log);         // which that reading made
        writeOrderLine(1);
        const QByteArray k = batching(Panel::A);
        c.fail();
        panelSends(Panel::A, report(k, c.time));
        ticks(20);
        EXPECT_TRUE(sent(Panel::A).isEmpty()) << c.name;
        EXPECT_EQ(dialogs.count(), 0) << c.name;
        EXPECT_TRUE(queue(Panel::A).empty()) << c.name;
        EXPECT_EQ(orderLine(1).ShippedLoads, u"0000"_s) << c.name;
        EXPECT_EQ(engine.dayTotals().LoadsA, 0) << c.name;
        EXPECT_EQ(view.line(Panel::A, StatusLine::Transmit),
                  u" 차량 101 배합 기록 저장 불가 - 디스크 공간을 확인하십시오. "_s)
            << c.name;
        EXPECT_TRUE(view.isRed(Panel::A, StatusLine::Transmit)) << c.name;
        panelSends(Panel::A, report(k, c.time));
        ticks(1);
        EXPECT_TRUE(sent(Panel::A).isEmpty()) << c.name << ": its repeat is kept once";

        c.mend();
        ticks(1);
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
    EXPECT_EQ(DecodeQueues(queueFile())->kept.size(), 1);

    auto again = restart();
    again->engine->tick();
    EXPECT_EQ(again->view.line(Panel::A, StatusLine::Transmit),
              u" 차량 101 배합 기록 저장 불가 - 디스크 공간을 확인하십시오. "_s);
    QDir(hostPath("ha.dat")).removeRecursively();
    for (int i = 0; i < 5; ++i)
        again->engine->tick();
    EXPECT_EQ(shipmentLog().size(), 161);
    EXPECT_EQ(shipmentLog().mid(39, 2), "01");
    EXPECT_EQ(orderLine(1).ShippedLoads, u"0001"_s);
    EXPECT_TRUE(DecodeQueues(queueFile())->kept.isEmpty());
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

// Two rows of one key (the same truck allowed twice): a report listing the
// key once answers only the first row; the second row's request waits for a
// listing of its own.
TEST_F(LinkDurabilityTest, TwoRowsOfOneKeyEachTakeTheirOwnListing)
{
    const QByteArray k = key("007", "6.00", "101");
    reserve(Panel::A, u"01"_s, u"6.00"_s, u"101"_s);
    reserve(Panel::A, u"01"_s, u"6.00"_s, u"101"_s);
    ticks(2);
    panelSends(Panel::A, "OK!");
    panelSends(Panel::A, status(k));
    ticks(3);  // row 1 batching, row 2's request built and sent
    ASSERT_EQ(queue(Panel::A).row(1).Status, Batching);
    ASSERT_EQ(queue(Panel::A).row(2).Status, Sent);
    ASSERT_EQ(link(Panel::A).PendingRequest, "RES1" + k + "001   ");

    panelSends(Panel::A, status(k));
    engine.tick();
    EXPECT_EQ(queue(Panel::A).row(1).Status, Batching);
    EXPECT_EQ(queue(Panel::A).row(2).Status, Sent) << "row 1's listing is not row 2's answer";
    EXPECT_FALSE(link(Panel::A).PendingRequest.isEmpty());

    panelSends(Panel::A, status(k, k));
    engine.tick();
    EXPECT_EQ(queue(Panel::A).row(2).Status, u"예약"_s);
    EXPECT_TRUE(link(Panel::A).PendingRequest.isEmpty());

    // a reject of row 2's request sends back only row 2
    queue(Panel::A).row(2).Status = Sent;
    queue(Panel::A).row(2).Asked = true;
    link(Panel::A).PendingRequest = "RES1" + k + "001   ";
    panelSends(Panel::A, "NO!");
    engine.tick();
    EXPECT_EQ(queue(Panel::A).row(1).Status, Batching);
    EXPECT_EQ(queue(Panel::A).row(2).Status, Sent) << "requested again at once";
    EXPECT_EQ(link(Panel::A).PendingRequest, "RES1" + k + "001   ");
}

// The record is written, "queue.dat" is not (a full disk), then a crash: the
// restarted program finds the row batching; when the panel no longer lists
// it, the row leaves as recorded instead of going to the clerk, and a row of
// the same truck reserved after that record still waits for its own batch.
TEST_F(LinkDurabilityTest, HeldRowWhoseBatchTheLogHoldsIsNotEnteredAgain)
{
    const QByteArray k = batching(Panel::A);
    const QByteArray before = queueFile();
    panelSends(Panel::A, report(k));
    engine.tick();
    ASSERT_EQ(shipmentLog().size(), 161);
    machine.writeFile(u"c:\\zir\\queue.dat"_s, before);  // as if its write had failed

    auto again = restart();
    EXPECT_EQ(again->state.QueueA.row(1).Status, Batching);
    // the same truck and load reserved again after the record
    EXPECT_TRUE(
        again->engine->reserve(Panel::A, {u"01"_s, u"6.00"_s, u"101"_s, u"007"_s}, QString::fromLatin1(Day)));
    panelSends(Panel::A, status({}));
    again->engine->tick();
    EXPECT_EQ(again->state.QueueA.occupiedCount(), 1);
    EXPECT_EQ(again->state.QueueA.row(1).Status, Sent) << "the new load is requested";
    EXPECT_FALSE(again->view.line(Panel::A, StatusLine::Transmit).contains(u"배합 여부"_s))
        << "no load for the clerk";
    EXPECT_EQ(shipmentLog().size(), 161);

    // held for the clerk all the same (its mark says the record is older):
    // batched means entered by hand
    again->state.QueueA.row(1).Status = Held;
    EXPECT_EQ(again->engine->settleHeld(Panel::A, 1, true), LinkEngine::Settled::EnterByHand);
}

// Two loads of one key held at once, and one record of that key after both
// were reserved: the record is the first load's; the second goes to the clerk.
TEST_F(LinkDurabilityTest, OneRecordSettlesOneHeldLoad)
{
    const QByteArray k = key("007", "6.00", "101");
    for (int i = 0; i < 2; ++i) {
        const int n = reserve(Panel::A, u"01"_s, u"6.00"_s, u"101"_s);
        queue(Panel::A).row(n).Key = k;
        queue(Panel::A).row(n).Status = Batching;
        queue(Panel::A).row(n).LogMark = 0;
    }
    ShipmentRecord r = completedLoad(panel::BatchReport::parse(report(k)), {}, u"01"_s, Panel::A);
    machine.writeFile(u"c:\\zir\\ha.dat"_s, encodeRecord(r));
    link(Panel::A).PendingRequest = "RES0000000000000   ";  // keeps the builder out
    panelSends(Panel::A, status({}));
    ticks(1);
    ASSERT_EQ(queue(Panel::A).occupiedCount(), 1);
    EXPECT_EQ(queue(Panel::A).row(1).Status, Held);
    EXPECT_EQ(queue(Panel::A).row(1).LogMark, 1);
    EXPECT_EQ(view.line(Panel::A, StatusLine::Transmit),
              u" 차량 101 배합 여부를 판넬에서 확인하십시오. (행 선택후 삭제) "_s);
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

}  // namespace
