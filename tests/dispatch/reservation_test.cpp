// Reserving a load and the queue actions of the dispatch screen, without the
// screen: the order-line list, the refusals in their order, the row and the
// current-load values a reservation sets, and what selection, deletion and
// moving may do with each row status.
#include "dispatch/queue_actions.h"
#include "dispatch/reservation.h"
#include "foundation/program_state.h"
#include "support/file_checks.h"
#include "support/machine_fixture.h"
#include "support/sample_records.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString Day = u"20261212"_s;

class ReservationTest : public ::testing::Test, public MachineFixture {
protected:
    void SetUp() override
    {
        state.WorkFolder = TempMachine::workFolder();
        state.WorkDate = Day;
        QDir().mkpath(machine.workPath() + u"/ye"_s);
        writeOrderLine(1, u"대한건설"_s, u"서울현장"_s);
        writeOrderLine(2, u"한국산업"_s, u"부산현장"_s);
        MixFile mixes = datafiles::openMixFile(paths, state);
        mixes.write(12, sample::mix(u"25-21-150 "_s));
        mixes.write(13, blankRecord<MixRecord>());
    }

    void writeOrderLine(int n, const QString& customer, const QString& site)
    {
        ScheduleRecord r = sample::orderLine(n);
        r.CustomerName = customer;
        r.SiteName = site;
        r.ShippedVolume = u"   4.50"_s;
        ScheduleFile file = datafiles::openScheduleFile(paths, state, Day);
        file.write(n, r);
    }
    ScheduleRecord orderLine(int n)
    {
        ScheduleFile file = datafiles::openScheduleFile(paths, state, Day);
        return file.read(n);
    }
    static LoadPick pick(const QString& truck = u"105"_s, const QString& mix = u"012"_s)
    {
        return {u"01"_s, u"6.00"_s, truck, mix};
    }
};

TEST_F(ReservationTest, RefusalsComeInTheirOrder)
{
    struct Case {
        const char* name;
        LoadPick pick;
        bool fullA;         // panel A's five rows taken
        QString queuedOnB;  // truck already on panel B
        bool sameTruckAllowed;
        ReservationRefusal expected;
        bool lineOpen = true;
        bool queueFileOk = true;
        bool folderWritable = true;
    };
    const Case cases[] = {
        {"everything picked", pick(), false, {}, false, ReservationRefusal::None},
        {"full queue before an empty pick", LoadPick{}, true, {}, false, ReservationRefusal::QueueFull},
        {"full queue before a line down", pick(), true, {}, false, ReservationRefusal::QueueFull, false},
        {"line down before an empty pick", LoadPick{}, false, {}, false, ReservationRefusal::LineDown, false},
        {"line down before the same truck", pick(), false, u"105"_s, false, ReservationRefusal::LineDown,
         false},
        {"line down before a read-only folder",
         pick(),
         false,
         {},
         false,
         ReservationRefusal::LineDown,
         false,
         true,
         false},
        {"read-only folder before the queue file",
         LoadPick{},
         false,
         {},
         false,
         ReservationRefusal::FolderReadOnly,
         true,
         false,
         false},
        {"queue file before an empty pick",
         LoadPick{},
         false,
         {},
         false,
         ReservationRefusal::QueueFileDown,
         true,
         false},
        {"no order line",
         {{}, u"6.00"_s, u"105"_s, u"012"_s},
         false,
         {},
         false,
         ReservationRefusal::Incomplete},
        {"no volume", {u"01"_s, {}, u"105"_s, u"012"_s}, false, {}, false, ReservationRefusal::Incomplete},
        {"no truck", pick({}), false, {}, false, ReservationRefusal::Incomplete},
        {"mix of two characters", pick(u"105"_s, u"12"_s), false, {}, false, ReservationRefusal::Incomplete},
        {"mix of four characters",
         pick(u"105"_s, u"0120"_s),
         false,
         {},
         false,
         ReservationRefusal::Incomplete},
        {"mix not digits", pick(u"105"_s, u"01a"_s), false, {}, false, ReservationRefusal::Incomplete},
        {"mix 000", pick(u"105"_s, u"000"_s), false, {}, false, ReservationRefusal::Incomplete},
        {"mix without a product name",
         pick(u"105"_s, u"013"_s),
         false,
         {},
         false,
         ReservationRefusal::Incomplete},
        {"mix beyond the file", pick(u"105"_s, u"500"_s), false, {}, false, ReservationRefusal::Incomplete},
        {"incomplete before same truck", pick(u"105"_s, u"013"_s), false, u"105"_s, false,
         ReservationRefusal::Incomplete},
        {"truck queued on the other panel", pick(), false, u"105"_s, false, ReservationRefusal::SameTruck},
        {"same truck allowed", pick(), false, u"105"_s, true, ReservationRefusal::None},
        {"another truck", pick(u"106"_s), false, u"105"_s, false, ReservationRefusal::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state.QueueA.clearAll();
        state.QueueB.clearAll();
        if (c.fullA) {
            for (int i = 1; i <= DispatchQueue::Rows; ++i)
                state.QueueA.row(i).OrderLine = u"01"_s;
        }
        if (!c.queuedOnB.isEmpty()) {
            state.QueueB.row(1).OrderLine = u"02"_s;
            state.QueueB.row(1).TruckNo = c.queuedOnB;
        }
        EXPECT_EQ(CheckReservation(paths, state, Panel::A, c.pick, c.sameTruckAllowed, c.lineOpen,
                                   c.queueFileOk, c.folderWritable),
                  c.expected);
    }
}

TEST_F(ReservationTest, SameTruckOnTheSamePanelIsRefusedToo)
{
    state.QueueB.row(4).OrderLine = u"01"_s;
    state.QueueB.row(4).TruckNo = u"105"_s;
    EXPECT_EQ(CheckReservation(paths, state, Panel::B, pick(), false, true), ReservationRefusal::SameTruck);
}

TEST_F(ReservationTest, AWorkFolderWithoutMixFileNamesNoMix)
{
    QFile::remove(machine.workPath() + u"/bai.dat"_s);
    EXPECT_FALSE(MixFileNamesMix(paths, state, u"012"_s));
    EXPECT_FALSE(QFile::exists(machine.workPath() + u"/bai.dat"_s));
    EXPECT_EQ(CheckReservation(paths, state, Panel::A, pick(), false, true), ReservationRefusal::Incomplete);
}

TEST_F(ReservationTest, ReservationFillsTheRowRaisesTheOrderAndSetsTheCurrentLoad)
{
    state.WorkDate = u"20261213"_s;  // the given day counts, not the work date
    EXPECT_EQ(ReserveLoad(paths, state, Panel::A, pick(), Day), 1);
    const QueueRow& r = state.QueueA.row(1);
    EXPECT_EQ(r.OrderLine, u"01"_s);
    EXPECT_EQ(r.CustomerName, u"대한건설                "_s);
    EXPECT_EQ(r.SiteName, u"서울현장                "_s);
    EXPECT_EQ(r.MixNo, u"012"_s);
    EXPECT_EQ(r.ProductName, u"25-21-150 "_s);
    EXPECT_EQ(r.Shipped, u"   4.50"_s);
    EXPECT_EQ(r.LoadVolume, u"6.00"_s);
    EXPECT_EQ(r.TruckNo, u"105"_s);
    EXPECT_EQ(r.Status, QString());
    EXPECT_EQ(r.Day, Day);
    EXPECT_EQ(orderLine(1).OrderedVolume, u"   6.00"_s);

    EXPECT_EQ(state.CurrentLoadScheduleNo, u"01"_s);
    EXPECT_EQ(state.CurrentLoadVolume, u"6.00"_s);
    EXPECT_EQ(state.CurrentLoadMixNo, u"012"_s);
    EXPECT_EQ(state.CurrentLoadTruckNo, u"105"_s);
    EXPECT_EQ(state.CurrentLoadProductName, u"25-21-150 "_s);
    EXPECT_EQ(state.CurrentLoadSiteNo, u"001"_s);
    EXPECT_EQ(state.CurrentLoadAdmixtureClass, u"1"_s);
    EXPECT_EQ(state.CurrentLoadOrderKind, u"3"_s);
    EXPECT_EQ(state.SlipPrintMode, u"Y"_s);
    EXPECT_EQ(state.QueueNote, u"A - 지금"_s);

    // The next load waits behind truck 105; a row's mix is the box's, not the line's.
    EXPECT_EQ(ReserveLoad(paths, state, Panel::A, {u"02"_s, u"5.00"_s, u"106"_s, u"013"_s}, Day), 2);
    EXPECT_EQ(state.QueueA.row(2).CustomerName.trimmed(), u"한국산업"_s);
    EXPECT_EQ(state.QueueA.row(2).MixNo, u"013"_s);
    EXPECT_EQ(state.QueueNote, u"A - 105 다음"_s);
    EXPECT_EQ(orderLine(2).OrderedVolume, u"   5.00"_s);
    EXPECT_FALSE(state.QueueB.row(1).occupied());

    EXPECT_EQ(ReserveLoad(paths, state, Panel::B, pick(u"107"_s), Day), 1);
    EXPECT_EQ(state.QueueNote, u"B - 지금"_s);
    EXPECT_EQ(orderLine(1).OrderedVolume, u"  12.00"_s);
}

TEST_F(ReservationTest, AFullQueueTakesNothing)
{
    for (int i = 1; i <= DispatchQueue::Rows; ++i)
        state.QueueA.row(i).OrderLine = u"02"_s;
    EXPECT_EQ(ReserveLoad(paths, state, Panel::A, pick(), Day), 0);
    EXPECT_EQ(orderLine(1).OrderedVolume, u"0000000"_s);
    EXPECT_EQ(state.QueueA.row(1).OrderLine, u"02"_s);
}

TEST_F(ReservationTest, OrderLineListLeavesOutBlankSitesAndLinesAbove99)
{
    writeOrderLine(3, u"빈현장"_s, u"    뒤"_s);
    writeOrderLine(100, u"백번째"_s, u"현장"_s);
    const OrderLineList list = ListOrderLines(paths, state, Day);
    EXPECT_EQ(list.Count, 100);
    // Line 3 (site starting with four blanks), the unwritten lines 4..99 and
    // line 100 are left out.
    ASSERT_EQ(list.Items.size(), 2);
    EXPECT_EQ(list.Items[0], u"01 대한건설                 서울현장                 012(25-21-150 )"_s);
    EXPECT_TRUE(list.Items[1].startsWith(u"02 한국산업"_s));
}

TEST_F(ReservationTest, ADayWithoutScheduleMakesTheFolderAndListsNothing)
{
    QDir(machine.workPath() + u"/ye"_s).removeRecursively();
    const OrderLineList list = ListOrderLines(paths, state, u"20261214"_s);
    EXPECT_EQ(list.Count, 0);
    EXPECT_TRUE(list.Items.isEmpty());
    EXPECT_TRUE(QDir(machine.workPath() + u"/ye"_s).exists());
    EXPECT_EQ(ReadOrderLine(paths, state, u"20261214"_s, u"01"_s).CustomerName.trimmed(), QString());
}

// Picking an order line only looks: the lines read the same in a read-only
// work folder, and a day without its file (or folder) reads blank without
// one being made. Listing makes a missing day file only where it can.
TEST_F(ReservationTest, PickingAndListingReadWithoutWriteAccess)
{
    const QString otherDay = u"20261214"_s;
    const QString otherFile = machine.workPath() + u"/ye/20261214.dat"_s;
    {
        filechecks::ReadOnlyFolder readOnly(machine.workPath());
        EXPECT_EQ(ReadOrderLine(paths, state, Day, u"02"_s).CustomerName.trimmed(), u"한국산업"_s);
        const OrderLineList list = ListOrderLines(paths, state, Day);
        EXPECT_EQ(list.Count, 2);
        EXPECT_EQ(list.Items.size(), 2);
        EXPECT_EQ(ListOrderLines(paths, state, otherDay).Count, 0);
        EXPECT_FALSE(QFile::exists(otherFile));
    }
    EXPECT_EQ(ReadOrderLine(paths, state, otherDay, u"01"_s).CustomerName.trimmed(), QString());
    EXPECT_FALSE(QFile::exists(otherFile));
    QDir(machine.workPath() + u"/ye"_s).removeRecursively();
    EXPECT_EQ(ReadOrderLine(paths, state, Day, u"01"_s).CustomerName.trimmed(), QString());
    EXPECT_FALSE(QDir(machine.workPath() + u"/ye"_s).exists());
}

// What a reservation writes: new files in the work folder (the queues) and
// the day's order-line file where it stands.
TEST_F(ReservationTest, WorkFolderWritableAsksForWhatAReservationWrites)
{
    const QString work = machine.workPath();
    const struct {
        const char* name;
        QString readOnly;  // the folder acting as read-only; empty: none
        QString day;
        bool writable;
    } cases[] = {
        {"a writable folder", {}, Day, true},
        {"a read-only work folder", work, Day, false},
        {"a read-only order-line folder", work + u"/ye"_s, Day, false},
        {"a read-only order-line folder without the day's file", work + u"/ye"_s, u"20261214"_s, true},
        {"a read-only disk holding the work folder", machine.home() + u"/c"_s, Day, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        filechecks::ReadOnlyFolder readOnly(c.readOnly);
        EXPECT_EQ(WorkFolderWritable(paths, state, c.day), c.writable);
    }
    ProgramState elsewhere = state;  // a work folder that is gone
    elsewhere.WorkFolder = u"c:\\nowhere\\"_s;
    EXPECT_FALSE(WorkFolderWritable(paths, elsewhere, Day));
}

// The refusal names the folder as set and where it is on this machine, whole
// and without a trailing "/", so the folder can be found there.
TEST_F(ReservationTest, TheReadOnlyRefusalNamesTheFolderAsSetAndOnThisMachine)
{
    const struct {
        QString workFolder;
        QString host;  // below the home
    } cases[] = {
        {u"c:\\zir\\"_s, u"/c/zir"_s},
        {u"c:\\"_s, u"/c"_s},
        {u"D:\\Work"_s, u"/d/Work"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.workFolder.toStdString());
        ProgramState s = state;
        s.WorkFolder = c.workFolder;
        EXPECT_EQ(FolderReadOnlyText(paths, s),
                  u"작업 폴더("_s + c.workFolder + u" = "_s + machine.home() + c.host
                      + u")에 기록할 수 없습니다. "_s);
    }
}

TEST(LoadVolumesTest, Has108ItemsWithTheRunTwice)
{
    const QStringList v = LoadVolumes();
    ASSERT_EQ(v.size(), 108);
    EXPECT_EQ(v.first(), u"6.00"_s);
    EXPECT_EQ(v.last(), u"6.10"_s);
    EXPECT_EQ(v.mid(0, 7),
              QStringList({u"6.00"_s, u"5.00"_s, u"4.00"_s, u"3.00"_s, u"2.00"_s, u"1.00"_s, u"6.90"_s}));
    EXPECT_EQ(v.indexOf(u"0.10"_s), 68);
    EXPECT_EQ(v.mid(69, 4), QStringList({u"9.00"_s, u"8.00"_s, u"7.00"_s, u"9.90"_s}));
    EXPECT_EQ(v.count(u"6.50"_s), 2);
    EXPECT_EQ(v.count(u"6.00"_s), 1);
}

// ---------------------------------------------------------------------------
// Queue actions

class QueueActionsTest : public ::testing::Test {
protected:
    // Rows 1..n with trucks 105.. and the statuses given.
    void withLoads(const QStringList& statuses)
    {
        for (int i = 0; i < statuses.size(); ++i) {
            QueueRow& r = queue.row(i + 1);
            r.OrderLine = u"01"_s;
            r.TruckNo = QString::number(105 + i);
            r.Status = statuses[i];
            r.Key = "012600" + QByteArray::number(105 + i);
        }
    }
    // Row n's request is the one pending, sent `sendings` times.
    void pending(int n, int sendings)
    {
        link.PendingRequest = "RES1" + queue.row(n).Key + "X";
        link.RetryCount = sendings;
        queue.row(n).Asked = true;
    }

    DispatchQueue queue;
    PanelLink link;
};

TEST_F(QueueActionsTest, WhatEachRowStatusAllows)
{
    withLoads({u""_s, u"예약"_s, u"금회"_s, u"전송"_s});
    struct Case {
        int row;
        SelectRefusal select;
        DeleteAction remove;
        MoveAction move;
    };
    const Case cases[] = {
        {0, SelectRefusal::Heading, DeleteAction::Nothing, MoveAction::Stay},
        {1, SelectRefusal::None, DeleteAction::Remove, MoveAction::Move},
        {2, SelectRefusal::None, DeleteAction::CancelAtPanel, MoveAction::RefuseReserved},
        {3, SelectRefusal::Busy, DeleteAction::Nothing, MoveAction::Stay},
        {4, SelectRefusal::Busy, DeleteAction::Nothing, MoveAction::Stay},
        {5, SelectRefusal::Empty, DeleteAction::Remove, MoveAction::Move},
        {6, SelectRefusal::Heading, DeleteAction::Nothing, MoveAction::Stay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(CheckSelection(queue, link, c.row), c.select);
        EXPECT_EQ(DeleteActionFor(queue, link, c.row), c.remove);
        EXPECT_EQ(MoveActionFor(queue, c.row), c.move);
    }
}

TEST_F(QueueActionsTest, AReservedLoadWaitsWhileARequestIsPending)
{
    withLoads({u"금회"_s, u"예약"_s});
    link.PendingRequest = "RES2";
    EXPECT_EQ(DeleteActionFor(queue, link, 2), DeleteAction::Wait);
}

TEST_F(QueueActionsTest, ARequestFailsAfterItsFourthSending)
{
    withLoads({u"전송"_s, u""_s});
    struct Case {
        const char* name;
        int sendings;
        int pendingRow;     // whose request is pending
        QByteArray prefix;  // of the pending request
        bool failed;
    };
    const Case cases[] = {
        {"three sendings", 3, 1, "RES1", false},
        {"four sendings", 4, 1, "RES1", true},
        {"another row's request", 4, 2, "RES1", false},
        {"not a dispatch request", 4, 1, "RES2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pending(c.pendingRow, c.sendings);
        link.PendingRequest.replace(0, 4, c.prefix);
        EXPECT_EQ(RequestFailed(queue, link, 1), c.failed);
        EXPECT_EQ(CheckSelection(queue, link, 1), c.failed ? SelectRefusal::None : SelectRefusal::Busy);
        EXPECT_EQ(DeleteActionFor(queue, link, 1),
                  c.failed ? DeleteAction::AskThenRemove : DeleteAction::Nothing);
        // A failed request still stays where it is on a move.
        EXPECT_EQ(MoveActionFor(queue, 1), MoveAction::Stay);
    }
    // A row without a key was never sent.
    pending(1, 5);
    queue.row(1).Key.clear();
    EXPECT_FALSE(RequestFailed(queue, link, 1));
}

TEST_F(QueueActionsTest, SelectedLoadAndMoveToTheEnd)
{
    withLoads({u""_s, u""_s, u""_s});
    EXPECT_EQ(SelectedLoad(queue), 0);
    queue.SelectedRow = 4;  // empty row
    EXPECT_EQ(SelectedLoad(queue), 0);
    queue.SelectedRow = 2;
    EXPECT_EQ(SelectedLoad(queue), 2);

    MoveToEnd(queue, 1);
    EXPECT_EQ(queue.row(1).TruckNo, u"106"_s);
    EXPECT_EQ(queue.row(2).TruckNo, u"107"_s);
    EXPECT_EQ(queue.row(3).TruckNo, u"105"_s);
    EXPECT_EQ(queue.row(3).Key, QByteArray("012600105"));  // the key moves with the load
    EXPECT_FALSE(queue.row(4).occupied());
}

TEST(LoadsQueuedTest, EitherPanelsFirstRow)
{
    ProgramState state;
    EXPECT_FALSE(LoadsQueued(state));
    state.QueueB.row(1).OrderLine = u"01"_s;
    EXPECT_TRUE(LoadsQueued(state));
    state.QueueB.clearAll();
    state.QueueA.row(1).OrderLine = u"01"_s;
    EXPECT_TRUE(LoadsQueued(state));
}

}  // namespace
