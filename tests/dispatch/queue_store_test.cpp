// The queues on disk: whatever changes a row, a staged batch, a settled load
// or a panel's clock is written at the next save, and nothing else is; a
// load the clerk settled is remembered until its report can no longer come,
// across midnight and a restart, and found by the time its batch was made.
#include "dispatch/queue_store.h"
#include "dispatch/wall_time.h"
#include "foundation/program_state.h"
#include "platform/files.h"
#include "support/fake_clock.h"
#include "support/temp_machine.h"

#include <QDir>

#include <functional>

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

    void load(QueueRow& row, const QString& truck)
    {
        row.OrderLine = u"01"_s;
        row.MixNo = u"007"_s;
        row.LoadVolume = u"6.00"_s;
        row.TruckNo = truck;
        row.Day = u"20261212"_s;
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
        {"a panel's clock measured", [&] { store.measureClock(Panel::A, -120); }, true},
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
// restart; it is let go once SettledKeepSeconds have passed, not at midnight.
TEST_F(QueueStoreTest, SettledLoadOutlastsMidnightAndARestart)
{
    clock.setTime(u"23:50:00"_s);
    QueueStore store(state, paths, clock);
    store.restore();
    const QByteArray key = "007600101";
    store.remember(settled(Panel::A, key));
    ASSERT_TRUE(store.save());
    EXPECT_EQ(store.settled().front().SettledAt, u"20261212235000"_s);
    EXPECT_FALSE(store.settledFor(Panel::B, key, {})) << "another panel's";
    EXPECT_FALSE(store.settledFor(Panel::A, "007600102", {})) << "another load's";

    clock.setDate(u"2026-12-13"_s);
    clock.setTime(u"00:20:00"_s);
    ProgramState restarted;
    restarted.WorkFolder = state.WorkFolder;
    QueueStore again(restarted, paths, clock);
    again.restore();
    const std::optional<int> found = again.settledFor(Panel::A, key, at(23 * 3600 + 45 * 60));
    ASSERT_TRUE(found) << "kept over midnight and a restart";
    const SettledLoad s = again.reported(*found, u"20261212234500"_s);
    EXPECT_EQ(s.OrderLine, u"01"_s);
    EXPECT_FALSE(again.settledFor(Panel::A, key, {})) << "taken once";
    ASSERT_EQ(again.settled().size(), 1) << "kept a while as reported: a hand entry after it is questioned";
    EXPECT_EQ(again.settled().front().BatchAt, u"20261212234500"_s);

    again.remember(settled(Panel::A, key, SettledLoad::Answer::Deleted, u"02"_s));
    clock.setTime(u"00:19:59"_s);
    clock.advance(double(QueueStore::SettledKeepSeconds));  // the fake clock's seconds run past the day
    EXPECT_TRUE(again.settledFor(Panel::A, key, {})) << "not yet over";
    clock.advance(2);
    EXPECT_FALSE(again.settledFor(Panel::A, key, {})) << "over";
    QueueStore later(restarted, paths, clock);
    ASSERT_TRUE(again.save());
    later.restore();
    EXPECT_TRUE(later.settled().isEmpty()) << "over: let go of";
    ASSERT_TRUE(later.save());
    EXPECT_TRUE(DecodeQueues(machine.readFile(u"c:\\zir\\queue.dat"_s))->settled.isEmpty())
        << "let go of on disk too";
}

// Whose batch a report can be, told by when it was made: a load settled
// before the batch was made is not its load; of those settled after it, the
// first settled; a report made well after a load was settled shows that
// load's own report can no longer come (the panel reports in order).
TEST_F(QueueStoreTest, AReportFindsTheLoadItsBatchCanBe)
{
    clock.setTime(u"10:00:00"_s);
    QueueStore store(state, paths, clock);
    store.restore();
    const QByteArray key = "007600101";
    store.remember(settled(Panel::A, key, SettledLoad::Answer::Deleted));  // 10:00
    clock.setTime(u"11:00:00"_s);
    store.remember(settled(Panel::A, key, SettledLoad::Answer::EnterByHand, u"02"_s));  // 11:00
    struct Case {
        const char* name;
        std::optional<qint64> madeAt;
        std::optional<QString> line;  // of the load found, nothing for none
    };
    const Case cases[] = {
        {"made before both", at(9 * 3600 + 50 * 60), u"01"_s},
        {"made within the clock's margin of the first", at(10 * 3600 + 20), u"01"_s},
        {"made between the two", at(10 * 3600 + 50 * 60), u"02"_s},
        {"made after both", at(11 * 3600 + 5 * 60), std::nullopt},
        {"made at an unknown time: the first", std::nullopt, u"01"_s},
    };
    for (const auto& c : cases) {
        const std::optional<int> found = store.settledFor(Panel::A, key, c.madeAt);
        ASSERT_EQ(found.has_value(), c.line.has_value()) << c.name;
        if (found)
            EXPECT_EQ(store.settled()[*found].OrderLine, *c.line) << c.name;
    }
    store.passed(Panel::A, at(10 * 3600 + QueueStore::PassedSeconds - 1));
    EXPECT_EQ(store.settled().size(), 2) << "not yet well after the first";
    store.passed(Panel::B, at(12 * 3600));
    EXPECT_EQ(store.settled().size(), 2) << "another panel's report";
    store.passed(Panel::A, at(10 * 3600 + QueueStore::PassedSeconds + 1));
    ASSERT_EQ(store.settled().size(), 1);
    EXPECT_EQ(store.settled().front().OrderLine, u"02"_s);
}

// The panel's clock is the least difference of the last few arrivals: a
// late report does not move it, a clock set anew does at once.
TEST_F(QueueStoreTest, ThePanelsClockIsMeasuredByItsPromptReports)
{
    QueueStore store(state, paths, clock);
    store.restore();
    EXPECT_FALSE(store.clockOffset(Panel::A));
    store.measureClock(Panel::A, 65);
    store.measureClock(Panel::A, 62);
    store.measureClock(Panel::A, 3600);  // a report that waited an hour
    EXPECT_EQ(store.clockOffset(Panel::A), 62);
    EXPECT_FALSE(store.clockOffset(Panel::B));
    store.measureClock(Panel::A, -300);  // the panel's clock put forward
    EXPECT_EQ(store.clockOffset(Panel::A), -300);
    for (int i = 0; i < PanelClock::Window; ++i)
        store.measureClock(Panel::A, 10);
    EXPECT_EQ(store.clockOffset(Panel::A), 10) << "the old measures leave the window";
    ASSERT_TRUE(store.save());
    ProgramState restarted;
    restarted.WorkFolder = state.WorkFolder;
    QueueStore again(restarted, paths, clock);
    again.restore();
    EXPECT_EQ(again.clockOffset(Panel::A), 10) << "kept over a restart";
}

}  // namespace
