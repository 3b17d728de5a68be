// The queues on disk: whatever changes a row, a staged batch or a settled
// load is written at the next save, and nothing else is; a load the clerk
// settled is remembered for the day it was settled only.
#include "dispatch/queue_store.h"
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
        {"its count noted", [&] { store.setCountBefore(0, 4); }, true},
        {"a load settled",
         [&] {
             store.remember(
                 {Panel::B, SettledLoad::Answer::Deleted, "007600201", u"01"_s, u"20261212"_s, {}});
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

TEST_F(QueueStoreTest, SettledLoadIsRememberedForItsDayOnly)
{
    QueueStore store(state, paths, clock);
    store.restore();
    const QByteArray key = "007600101";
    store.remember({Panel::A, SettledLoad::Answer::EnterByHand, key, u"01"_s, u"20261212"_s, {}});
    ASSERT_TRUE(store.save());
    EXPECT_FALSE(store.takeSettled(Panel::B, key)) << "another panel's";
    EXPECT_FALSE(store.takeSettled(Panel::A, "007600102")) << "another load's";

    ProgramState restarted;
    restarted.WorkFolder = state.WorkFolder;
    QueueStore again(restarted, paths, clock);
    again.restore();
    const std::optional<SettledLoad> found = again.takeSettled(Panel::A, key);
    ASSERT_TRUE(found) << "kept over a restart";
    EXPECT_EQ(found->OrderLine, u"01"_s);
    EXPECT_EQ(found->SettledOn, u"20261212"_s);
    EXPECT_FALSE(again.takeSettled(Panel::A, key)) << "taken once";

    store.remember({Panel::A, SettledLoad::Answer::Deleted, key, u"02"_s, u"20261212"_s, {}});
    ASSERT_TRUE(store.save());
    clock.setDate(u"2026-12-13"_s);
    EXPECT_FALSE(store.takeSettled(Panel::A, key)) << "yesterday's";
    QueueStore nextDay(restarted, paths, clock);
    nextDay.restore();
    EXPECT_TRUE(nextDay.settled().isEmpty());
    ASSERT_TRUE(nextDay.save());
    EXPECT_TRUE(DecodeQueues(machine.readFile(u"c:\\zir\\queue.dat"_s))->settled.isEmpty())
        << "let go of on disk too";
}

}  // namespace
