// The queues on disk: whatever changes a row, a staged batch, a settled load
// or a panel's clock is written at the next save, and nothing else is; a
// load the clerk settled is remembered until its report can no longer come,
// across midnight and a restart, and those let go unreported are told.
#include "dispatch/queue_store.h"
#include "dispatch/wall_time.h"
#include "foundation/program_state.h"
#include "platform/files.h"
#include "support/fake_clock.h"
#include "support/temp_machine.h"

#include <QDir>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

class QueueStoreTest : public ::testing::Test {
protected:
    QueueStoreTest()
    {
        state.WorkFolder = TempMachine::workFolder();
        QDir().mkpath(machine.workPath());
        clock.setDate(u"2026-12-12"_s);
        files::observeSyncsForTesting(
            [this](const QString& path) { writes += path.endsWith(u"queue.dat"_s); });
    }
    ~QueueStoreTest() override { files::observeSyncsForTesting({}); }

    static SettledLoad settled(Panel panel, const QByteArray& key,
                               SettledLoad::Answer answer = SettledLoad::Answer::EnterByHand,
                               const QString& line = u"01"_s)
    {
        SettledLoad s;
        s.Panel = panel;
        s.Settled = answer;
        s.Key = key;
        s.OrderLine = line;
        s.Day = u"20261212"_s;
        return s;
    }
    // Seconds on the store's scale of a time of 2026-12-12 (or later, past 86400).
    static qint64 at(int secondsOfDay) { return walltime::seconds(QDate(2026, 12, 12), secondsOfDay); }
    // A store read afresh at 10:00.
    std::unique_ptr<QueueStore> storeAtTen()
    {
        clock.setTime(u"10:00:00"_s);
        auto store = std::make_unique<QueueStore>(state, paths, clock);
        store->restore();
        return store;
    }

    void load(QueueRow& row, const QString& truck)
    {
        row.OrderLine = u"01"_s;
        row.MixNo = u"007"_s;
        row.LoadVolume = u"6.00"_s;
        row.TruckNo = truck;
        row.Day = u"20261212"_s;
    }

    // Row 1 of panel A holding a load of the truck, its key `key`.
    QueueRow& keyedRow(QueueStore& store, const QByteArray& key, const QString& truck)
    {
        QueueRow& row = store.queue(Panel::A).row(1);
        load(row, truck);
        row.Key = key;
        return row;
    }

    TempMachine machine;
    const MachinePaths paths = machine.paths();
    ProgramState state;
    FakeClock clock;
    int writes = 0;
};

TEST_F(QueueStoreTest, WhateverChangedIsWrittenAndNothingElse)
{
    QueueStore store(state, paths, clock);
    store.restore();
    struct Case {
        const char* name;
        std::function<void()> act;
        bool written;
    };
    const Case cases[] = {
        {"a row filled", [&] { load(store.queue(Panel::A).row(1), u"101"_s); }, true},
        {"a row read", [&] { (void)std::as_const(store).queue(Panel::A).row(1).TruckNo; }, false},
        {"the selection", [&] { store.queue(Panel::A).SelectedRow = 1; }, false},
        {"a status", [&] { store.queue(Panel::A).row(1).Status = queue_status::sent(); }, true},
        {"the same status again", [&] { store.queue(Panel::A).row(1).Status = queue_status::sent(); }, false},
        {"a row of panel B", [&] { load(store.queue(Panel::B).row(1), u"201"_s); }, true},
        {"a batch staged",
         [&] {
             store.stage({Panel::A, QByteArray(111, 'x'), u"01"_s, u"20261212"_s, 3});
         },
         true},
        {"its count noted", [&] { store.batch(0).CountBefore = 4; }, true},
        {"a load settled",
         [&] { store.remember(settled(Panel::B, "007600201", SettledLoad::Answer::Deleted)); }, true},
        {"a panel's clock measured",
         [&] {
             store.clocks().measure(Panel::A, at(8 * 3600), {at(8 * 3600 + 90), at(8 * 3600 + 92)},
                                    at(8 * 3600 + 92));
         },
         true},
        {"the same measure again",
         [&] {
             store.clocks().measure(Panel::A, at(9 * 3600), {at(9 * 3600 + 90), at(9 * 3600 + 92)},
                                    at(9 * 3600 + 92));
         },
         false},
        {"the clock in doubt",
         [&] {
             store.clocks().measure(Panel::A, at(10 * 3600), {at(10 * 3600 + 690), at(10 * 3600 + 692)},
                                    at(10 * 3600 + 692));
         },
         true},
        {"the batch gone", [&] { store.unstage(0); }, true},
        {"a queue put back as it was", [&] { state.QueueB = DispatchQueue(std::as_const(state.QueueB)); },
         false},
    };
    for (const auto& c : cases) {
        writes = 0;
        c.act();
        EXPECT_TRUE(store.save()) << c.name;
        EXPECT_EQ(writes, c.written ? 1 : 0) << c.name;
        EXPECT_TRUE(store.onDisk()) << c.name;
    }
    const std::optional<StoredQueues> onDisk = DecodeQueues(machine.readFile(u"c:\\zir\\queue.dat"_s));
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(onDisk->A.row(1).Status, queue_status::sent());
    EXPECT_EQ(onDisk->B.row(1).TruckNo, u"201"_s);
    EXPECT_TRUE(onDisk->batches.isEmpty());
    EXPECT_EQ(onDisk->settled.size(), 1);
}

// Settled at 23:50: its report after midnight finds it, also after a
// restart; it is let go once SettledKeepSeconds have passed, not at midnight,
// and told as let go unreported.
TEST_F(QueueStoreTest, SettledLoadOutlastsMidnightAndARestart)
{
    clock.setTime(u"23:50:00"_s);
    QueueStore store(state, paths, clock);
    store.restore();
    const QByteArray key = "007600101";
    SettledLoad asked = settled(Panel::A, key);
    asked.AskedAt = u"20261212234000"_s;
    store.remember(asked);
    ASSERT_TRUE(store.save());
    EXPECT_EQ(store.settled().front().SettledAt, u"20261212235000"_s);
    EXPECT_TRUE(store.loadsOf(Panel::B, key).isEmpty()) << "another panel's";
    EXPECT_TRUE(store.loadsOf(Panel::A, "007600102").isEmpty()) << "another load's";

    clock.setDate(u"2026-12-13"_s);
    clock.setTime(u"00:20:00"_s);
    ProgramState restarted;
    restarted.WorkFolder = state.WorkFolder;
    QueueStore again(restarted, paths, clock);
    again.restore();
    const QList<LoadCandidate> found = again.loadsOf(Panel::A, key);
    ASSERT_EQ(found.size(), 1) << "kept over midnight and a restart";
    EXPECT_EQ(found.front().AskedAt, at(23 * 3600 + 40 * 60)) << "when it was asked for, kept";
    const SettledLoad s = again.reported(found.front().Place, u"20261212234500"_s);
    EXPECT_EQ(s.OrderLine, u"01"_s);
    EXPECT_TRUE(again.loadsOf(Panel::A, key).isEmpty()) << "taken once";
    ASSERT_EQ(again.settled().size(), 1) << "kept a while as reported: a hand entry after it is questioned";
    EXPECT_EQ(again.settled().front().BatchAt, u"20261212234500"_s);

    again.remember(settled(Panel::A, key, SettledLoad::Answer::Deleted, u"02"_s));
    clock.setTime(u"00:19:59"_s);
    clock.advance(double(QueueStore::SettledKeepSeconds));  // the fake clock's seconds run past the day
    EXPECT_EQ(again.loadsOf(Panel::A, key).size(), 1) << "not yet over";
    EXPECT_TRUE(again.letGoOfOld().isEmpty());
    clock.advance(2);
    EXPECT_TRUE(again.loadsOf(Panel::A, key).isEmpty()) << "over";
    QueueStore later(restarted, paths, clock);
    ASSERT_TRUE(again.save());
    later.restore();
    const QList<SettledLoad> lapsed = later.letGoOfOld();
    ASSERT_EQ(lapsed.size(), 1) << "the one whose report never came";
    EXPECT_EQ(lapsed.front().OrderLine, u"02"_s);
    EXPECT_TRUE(later.settled().isEmpty()) << "over: let go of";
    ASSERT_TRUE(later.save());
    EXPECT_TRUE(DecodeQueues(machine.readFile(u"c:\\zir\\queue.dat"_s))->settled.isEmpty())
        << "let go of on disk too";
}

// Beyond the limit, the loads whose report came go before those that wait,
// oldest first; a waiting load let go is told.
TEST_F(QueueStoreTest, TheSettledListKeepsWaitingLoadsLongest)
{
    clock.setTime(u"08:00:00"_s);
    QueueStore store(state, paths, clock);
    store.restore();
    for (int i = 0; i < QueueStore::SettledLimit; ++i) {
        const QByteArray key = "007600" + QByteArray::number(100 + i);
        store.remember(
            settled(Panel::A, key, SettledLoad::Answer::EnterByHand, QString::number(i % 90 + 10)));
        clock.advance(1);
    }
    for (int i = 1; i <= 3; ++i)  // the 2nd, 3rd and 4th were reported
        store.reported(store.loadsOf(Panel::A, store.settled()[i].Key).front().Place, u"20261212080000"_s);
    EXPECT_TRUE(store.letGoOfOld().isEmpty()) << "within the limit";

    store.remember(settled(Panel::A, "007600901"));
    store.remember(settled(Panel::A, "007600902"));
    EXPECT_TRUE(store.letGoOfOld().isEmpty()) << "two reported ones went";
    ASSERT_EQ(store.settled().size(), QueueStore::SettledLimit);
    EXPECT_EQ(store.settled()[0].Key, "007600100") << "the oldest waiting load stays";
    EXPECT_EQ(store.settled()[1].Key, "007600103") << "the third reported one stays";

    store.remember(settled(Panel::A, "007600903"));
    store.remember(settled(Panel::A, "007600904"));
    const QList<SettledLoad> lapsed = store.letGoOfOld();
    ASSERT_EQ(lapsed.size(), 1) << "the last reported one went, then the oldest waiting";
    EXPECT_EQ(lapsed.front().Key, "007600100");
    ASSERT_EQ(store.settled().size(), QueueStore::SettledLimit);
    EXPECT_EQ(store.settled().front().Key, "007600104");
}

// A report made well after a load was settled shows that load's own report
// can no longer come (the panel reports in order): it is let go, and told.
TEST_F(QueueStoreTest, ALoadSettledWellBeforeAReportedBatchIsLetGo)
{
    clock.setTime(u"10:00:00"_s);
    QueueStore store(state, paths, clock);
    store.restore();
    const QByteArray key = "007600101";
    store.remember(settled(Panel::A, key, SettledLoad::Answer::Deleted));  // 10:00
    clock.setTime(u"11:00:00"_s);
    store.remember(settled(Panel::A, key, SettledLoad::Answer::EnterByHand, u"02"_s));  // 11:00
    EXPECT_TRUE(store.passed(Panel::A, at(10 * 3600 + QueueStore::PassedSeconds - 1)).isEmpty())
        << "not yet well after the first";
    EXPECT_TRUE(store.passed(Panel::B, at(12 * 3600)).isEmpty()) << "another panel's report";
    const QList<SettledLoad> letGo = store.passed(Panel::A, at(10 * 3600 + QueueStore::PassedSeconds + 1));
    ASSERT_EQ(letGo.size(), 1);
    EXPECT_EQ(letGo.front().OrderLine, u"01"_s);
    ASSERT_EQ(store.settled().size(), 1);
    EXPECT_EQ(store.settled().front().OrderLine, u"02"_s);
}

// A load settled as not batched, or held and asked for again, whose truck
// the panel was heard listing since may still be held, and made later: a
// later batch lets it go only where the panel did not list its truck since.
TEST_F(QueueStoreTest, ALoadNotBatchedThePanelListedSinceIsNotLetGo)
{
    struct Case {
        const char* name;
        SettledLoad::Answer answer;
        std::optional<int> listed;  // seconds of the day the panel was last heard listing its truck
        bool letGo;
    };
    const Case cases[] = {
        {"deleted, listed since", SettledLoad::Answer::Deleted, 10 * 3600 + 60, false},
        {"asked again, listed since", SettledLoad::Answer::AskedAgain, 10 * 3600 + 60, false},
        {"asked again, listed before it was settled", SettledLoad::Answer::AskedAgain, 10 * 3600 - 60, true},
        {"asked again, never heard listed", SettledLoad::Answer::AskedAgain, std::nullopt, true},
        {"settled as batched, listed since", SettledLoad::Answer::EnterByHand, 10 * 3600 + 60, true},
    };
    const QByteArray key = "007600101";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto store = storeAtTen();
        store->remember(settled(Panel::A, key, c.answer));
        const auto lastListed = [&](const QByteArray& k) -> std::optional<qint64> {
            return k == key && c.listed ? std::optional(at(*c.listed)) : std::nullopt;
        };
        store->passed(Panel::A, at(10 * 3600 + QueueStore::PassedSeconds + 60), lastListed);
        EXPECT_EQ(store->settled().isEmpty(), c.letGo);
    }
}

// A first asking held and asked for again waits for a batch of its own only
// until its row takes one made after it was asked again: the panel holds a
// load of a truck once, and reports its batches in the order it made them.
TEST_F(QueueStoreTest, AFirstAskingAskedAgainWaitsUntilItsRowsBatchCameAfter)
{
    struct Case {
        const char* name;
        SettledLoad::Answer answer;
        QString askedAt;  // of the row that took the batch
        int madeFrom;     // the batch's earliest making, seconds of the day
        bool waits;
    };
    const QString asked = u"20261212093000"_s;
    const Case cases[] = {
        {"made after it was asked again", SettledLoad::Answer::AskedAgain, asked, 10 * 3600 + 5, false},
        {"made maybe before", SettledLoad::Answer::AskedAgain, asked, 10 * 3600 - 5, true},
        {"another asking's row", SettledLoad::Answer::AskedAgain, u"20261212093100"_s, 10 * 3600 + 5, true},
        {"deleted, not asked again", SettledLoad::Answer::Deleted, asked, 10 * 3600 + 5, true},
    };
    const QByteArray key = "007600101";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto store = storeAtTen();
        SettledLoad s = settled(Panel::A, key, c.answer);
        s.AskedAt = asked;
        store->remember(s);  // asked again at 10:00
        store->madeAfterAskedAgain(Panel::B, key, c.askedAt, at(c.madeFrom));
        EXPECT_EQ(store->settled().size(), 1) << "another panel's row";
        store->madeAfterAskedAgain(Panel::A, key, c.askedAt, at(c.madeFrom));
        EXPECT_EQ(store->settled().size(), c.waits ? 1 : 0);
    }
}

// The clocks are kept over a restart; a step of this computer's clock moves
// them, and the times kept, with it.
TEST_F(QueueStoreTest, TheClocksAreKeptOverARestartAndMoveWithAStep)
{
    QueueStore store(state, paths, clock);
    store.restore();
    EXPECT_FALSE(store.clocks().of(Panel::A));
    store.clocks().measure(Panel::A, at(8 * 3600), {at(8 * 3600 + 10), at(8 * 3600 + 12)}, at(8 * 3600 + 12));
    ASSERT_TRUE(store.save());
    ProgramState restarted;
    restarted.WorkFolder = state.WorkFolder;
    QueueStore again(restarted, paths, clock);
    again.restore();
    ASSERT_TRUE(again.clocks().of(Panel::A)) << "kept over a restart";
    EXPECT_EQ(again.clocks().of(Panel::A)->Earliest, 9);
    EXPECT_EQ(again.clocks().of(Panel::A)->Latest, 13);
    EXPECT_FALSE(again.clocks().of(Panel::B));

    // this computer's clock set back ten minutes: the panel's is ten minutes
    // nearer, and the times kept move with it
    SettledLoad s = settled(Panel::A, "007600101");
    s.AskedAt = u"20261212075500"_s;
    clock.setTime(u"08:00:00"_s);
    again.remember(s);
    load(again.queue(Panel::A).row(1), u"102"_s);
    again.queue(Panel::A).row(1).AskedAt = u"20261212075800"_s;
    again.took(Panel::A, "007600101", u"20261212075900"_s);
    again.clockStepped(-600);
    EXPECT_EQ(again.clocks().of(Panel::A)->Earliest, 9 - 600);
    EXPECT_EQ(again.clocks().of(Panel::A)->Latest, 13 - 600);
    EXPECT_EQ(again.clocks().of(Panel::A)->Stepped, -600);
    EXPECT_EQ(again.settled().back().AskedAt, u"20261212074500"_s);
    EXPECT_EQ(again.settled().back().SettledAt, u"20261212075000"_s);
    EXPECT_EQ(std::as_const(again).queue(Panel::A).row(1).AskedAt, u"20261212074800"_s);
    const QList<LoadCandidate> loads = again.loadsOf(Panel::A, "007600101");
    ASSERT_EQ(loads.size(), 2);
    EXPECT_EQ(loads.back().Is, LoadCandidate::Kind::Taken);
    EXPECT_EQ(loads.back().AskedAt, at(7 * 3600 + 49 * 60));
}

// The loads a report can be: the rows of its key, asked for (the panel told
// of them) or waiting; the settled loads of its key still waiting, with the
// time they were asked for; and a load of its key that took its batch, only
// while a load asked for before it still waits.
TEST_F(QueueStoreTest, TheLoadsAReportCanBe)
{
    clock.setTime(u"08:00:00"_s);
    QueueStore store(state, paths, clock);
    store.restore();
    const QByteArray key = "007600101";
    const QString statuses[] = {queue_status::none(), queue_status::sent(), queue_status::batching(),
                                queue_status::reserved(), queue_status::toCheck()};
    const bool asked[] = {false, true, true, true, true};
    DispatchQueue& q = store.queue(Panel::A);
    for (int r = 1; r <= DispatchQueue::Rows; ++r) {
        load(q.row(r), u"101"_s);
        q.row(r).Key = key;
        q.row(r).Status = statuses[r - 1];
    }
    q.row(3).AskedAt = u"20261212075000"_s;
    load(store.queue(Panel::B).row(1), u"101"_s);
    store.queue(Panel::B).row(1).Key = key;  // the same key on the other panel
    SettledLoad waiting = settled(Panel::A, key, SettledLoad::Answer::Deleted);
    waiting.AskedAt = u"20261212070000"_s;
    store.remember(waiting);
    store.remember(settled(Panel::A, "007600102"));
    const QList<LoadCandidate> loads = store.loadsOf(Panel::A, key);
    ASSERT_EQ(loads.size(), 6);
    for (int r = 1; r <= DispatchQueue::Rows; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(loads[r - 1].Is, LoadCandidate::Kind::Queued);
        EXPECT_EQ(loads[r - 1].Row, r);
        EXPECT_EQ(loads[r - 1].Asked, asked[r - 1]);
    }
    ASSERT_TRUE(loads[2].AskedAt);
    EXPECT_EQ(*loads[2].AskedAt, at(7 * 3600 + 50 * 60));
    EXPECT_EQ(loads[5].Is, LoadCandidate::Kind::Settled);
    EXPECT_EQ(loads[5].Place, 0);
    EXPECT_EQ(loads[5].Answer, SettledLoad::Answer::Deleted);
    EXPECT_EQ(*loads[5].AskedAt, at(7 * 3600));

    for (int r = DispatchQueue::Rows; r >= 1; --r)
        q.clearRow(r);
    store.took(Panel::A, key, u"20261212075500"_s);
    EXPECT_EQ(store.loadsOf(Panel::A, key).size(), 2) << "kept: a load asked for before it waits";
    store.took(Panel::A, key, u"20261212075700"_s);
    store.took(Panel::A, key, u"20261212075700"_s);
    const QList<LoadCandidate> taken = store.loadsOf(Panel::A, key);
    ASSERT_EQ(taken.size(), 3) << "each kept once: a batch made between the two is placed by the first";
    EXPECT_EQ(taken[1].Is, LoadCandidate::Kind::Taken);
    EXPECT_EQ(*taken[1].AskedAt, at(7 * 3600 + 55 * 60));
    EXPECT_EQ(*taken[2].AskedAt, at(7 * 3600 + 57 * 60));
    store.reported(0, u"20261212065900"_s);
    EXPECT_TRUE(store.loadsOf(Panel::A, key).isEmpty()) << "none waits: let go";
}

// A request the panel has not answered (it may never have had it) tells no
// time, on a row or settled: its sending is no asking the panel saw.
TEST_F(QueueStoreTest, AnUnansweredRequestTellsNoTime)
{
    clock.setTime(u"08:00:00"_s);
    QueueStore store(state, paths, clock);
    store.restore();
    const QByteArray key = "007600101";
    QueueRow& row = keyedRow(store, key, u"101"_s);
    row.Status = queue_status::sent();
    row.Asked = true;
    row.AskedAt = u"20261212075500"_s;
    state.LinkA.PendingRequest = "RES1" + key;
    SettledLoad unanswered = settled(Panel::A, key, SettledLoad::Answer::Deleted);
    unanswered.AskedAt = u"20261212075000"_s;
    unanswered.Unanswered = true;
    store.remember(unanswered);
    const QList<LoadCandidate> loads = store.loadsOf(Panel::A, key);
    ASSERT_EQ(loads.size(), 2);
    for (const LoadCandidate& l : loads) {
        EXPECT_TRUE(l.Unanswered);
        EXPECT_FALSE(l.AskedAt);
    }

    // the row held and asked for again, its first request answered: it
    // stands for that asking too, whose time is known while the new request
    // waits for its answer
    SettledLoad first = settled(Panel::A, key, SettledLoad::Answer::AskedAgain);
    first.AskedAt = row.AskedAt;
    store.remember(first);
    const QList<LoadCandidate> again = store.loadsOf(Panel::A, key);
    ASSERT_FALSE(again.isEmpty());
    EXPECT_EQ(again.front().Is, LoadCandidate::Kind::Queued);
    EXPECT_FALSE(again.front().Unanswered);
    ASSERT_TRUE(again.front().AskedAt);
    EXPECT_EQ(*again.front().AskedAt, at(7 * 3600 + 55 * 60));
}

// Two askings of one key within a second keep their order: the later is
// kept a second after the earlier, whether that one stands in the queue or
// was settled; another key, or a time past them, is kept as it is.
TEST_F(QueueStoreTest, TheAskingsOfAKeyKeepTheirOrderWithinASecond)
{
    QueueStore store(state, paths, clock);
    store.restore();
    const QByteArray key = "007600101";
    keyedRow(store, key, u"101"_s).AskedAt = walltime::stamp(at(8 * 3600));
    EXPECT_EQ(store.newAsking(Panel::A, key, at(8 * 3600)), walltime::stamp(at(8 * 3600 + 1)));
    EXPECT_EQ(store.newAsking(Panel::A, "007600102", at(8 * 3600)), walltime::stamp(at(8 * 3600)));
    EXPECT_EQ(store.newAsking(Panel::B, key, at(8 * 3600)), walltime::stamp(at(8 * 3600)));
    EXPECT_EQ(store.newAsking(Panel::A, key, at(8 * 3600 + 5)), walltime::stamp(at(8 * 3600 + 5)));
    SettledLoad s = settled(Panel::A, key);
    s.AskedAt = walltime::stamp(at(8 * 3600 + 1));
    store.remember(s);
    EXPECT_EQ(store.newAsking(Panel::A, key, at(8 * 3600)), walltime::stamp(at(8 * 3600 + 2)));
}

}  // namespace

// The panel's clock found changed keeps each lent report the clock now puts
// after its load's asking on that load, but not the one lent to the load
// whose own report found it: that report moves its lent one on itself.
TEST_F(QueueStoreTest, AClockFoundChangedKeepsLentReportsButTheOneItsReportMoves)
{
    clock.setTime(u"08:00:00"_s);
    QueueStore store(state, paths, clock);
    store.restore();
    const auto lentAt = [](const QString& askedAt, const char* stamped) {
        LentLoad l;
        l.Panel = Panel::A;
        l.Key = "007600111";
        l.OrderLine = u"02"_s;
        l.Day = u"20261212"_s;
        l.AskedAt = askedAt;
        l.Body = QByteArray("END0001") + "2026-12-12" + stamped + "007600111" + "25-24-150 "
            + QByteArray(65, '1') + "<?";
        return l;
    };
    // the panel's clock three hours ahead: reports stamped 11:34 were made at 08:34
    const LentLoad first = lentAt(u"20261212083000"_s, "11:34:57");
    const LentLoad second = lentAt(u"20261212083300"_s, "11:35:29");
    store.lend(first);
    store.lend(second);
    const PanelClock::Offsets threeHoursAhead{-3 * 3600 - 1, -3 * 3600 + 1};

    const QList<LentLoad> kept = store.settleLentByClock(Panel::A, threeHoursAhead, second);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept.front().AskedAt, first.AskedAt);
    ASSERT_EQ(store.lent().size(), 1) << "the taking load's lent report stays for it to move";
    EXPECT_EQ(store.lent().front().AskedAt, second.AskedAt);
}

// A clock found changed only roughly (a minute wide) keeps a lent report on
// its load where the clock may put it after the asking only if the link saw
// a batch of the key under way since that asking; else the report may be an
// older load's, and only a clock that puts it wholly after the asking keeps it.
// A clock measured again, standing as kept, keeps only what it puts wholly after.
TEST_F(QueueStoreTest, ALooseClockKeepsALentReportOnlyWhereTheLinkSawABatchSinceItsAsking)
{
    clock.setTime(u"08:00:00"_s);
    QueueStore store(state, paths, clock);
    store.restore();
    // made 08:34:57 to 08:35:57 on the clock as found: the load asked for at 08:35:00
    const PanelClock::Offsets roughly{-3 * 3600, -3 * 3600 + 60};
    for (const bool seen : {false, true}) {
        SCOPED_TRACE(seen);
        LentLoad l;
        l.Panel = Panel::A;
        l.Key = "007600111";
        l.OrderLine = u"02"_s;
        l.Day = u"20261212"_s;
        l.AskedAt = u"20261212083500"_s;
        l.Body = QByteArray("END0001") + "2026-12-12" + "11:34:57" + "007600111" + "25-24-150 "
            + QByteArray(65, '1') + "<?";
        l.SeenSince = seen;
        store.lend(l);
        EXPECT_TRUE(store.settleLentByClock(Panel::A, roughly, std::nullopt, true).isEmpty())
            << "measured again, the clock keeps only what it puts wholly after";
        const QList<LentLoad> kept = store.settleLentByClock(Panel::A, roughly, std::nullopt);
        EXPECT_EQ(kept.size(), seen ? 1 : 0);
        EXPECT_EQ(store.lent().size(), seen ? 0 : 1);
        store.settleLentByClock(Panel::A, {-3 * 3600 + 60, -3 * 3600 + 61}, std::nullopt);
        EXPECT_TRUE(store.lent().isEmpty()) << "a clock wholly after the asking keeps it";
    }
}

// A settled load the panel may still list (made and unreported, or held):
// not one held for checking; one asked for again only once its row has gone
// (that row stands for it while it waits).
TEST_F(QueueStoreTest, ASettledLoadThePanelMayStillList)
{
    struct Case {
        const char* name;
        SettledLoad::Answer answer;
        bool unlisted;
        bool rowStands;
        bool may;
    };
    const Case cases[] = {
        {"settled as batched", SettledLoad::Answer::EnterByHand, false, false, true},
        {"settled while held for checking", SettledLoad::Answer::EnterByHand, true, false, false},
        {"asked again, its row waiting", SettledLoad::Answer::AskedAgain, false, true, false},
        {"asked again, its row gone", SettledLoad::Answer::AskedAgain, false, false, true},
    };
    int truck = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // (a truck of its own each: the store is read from the same folder)
        const QString truckNo = QString::number(++truck);
        const QByteArray key = "007600" + truckNo.toLatin1();
        clock.setTime(u"08:00:00"_s);
        QueueStore store(state, paths, clock);
        store.restore();
        if (c.rowStands) {
            QueueRow& row = keyedRow(store, key, truckNo);
            row.Status = queue_status::sent();
            row.AskedAt = u"20261212075500"_s;
        }
        SettledLoad s = settled(Panel::A, key, c.answer);
        s.AskedAt = u"20261212075500"_s;
        s.Unlisted = c.unlisted;
        store.remember(s);
        EXPECT_EQ(store.mayStillList(Panel::A, key), c.may);
        EXPECT_FALSE(store.mayStillList(Panel::B, key));
    }
}
