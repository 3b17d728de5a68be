// Writing the list back with a new entry: the entry's order line counts the
// load, and a log that cannot be written puts the order line back.
#include "dailyreports/shipment_log_line.h"
#include "foundation/current_load.h"
#include "platform/file_error.h"
#include "shiplog/log_commit.h"
#include "shiplog/log_lines.h"
#include "shiplog/log_list.h"
#include "shiplog_fixture.h"

using namespace shiplogtest;

using LogCommitTest = ShiplogFixture;

TEST_F(LogCommitTest, ANewEntryIsCountedOnItsOrderLineWithTheWrite)
{
    writeOrderLine(1);
    append({load(u"08:00:00"_s)});
    ShipmentLogList list;
    list.load(app.paths, app.state);
    const ShipmentRecord entry = load(u"09:00:00"_s, u"106"_s, u"A"_s, u"01"_s, 2, u"4.50"_s);
    list.add(shiplog::entryLine(entry));
    shiplog::SaveLogWithEntry(app.paths, app.state, Day, list, &entry);
    EXPECT_EQ(orderLine(1).ShippedLoads, u"0001"_s);
    EXPECT_EQ(orderLine(1).ShippedVolume, u"   4.50"_s);
    EXPECT_EQ(logBytes(), bytesOf({load(u"08:00:00"_s), entry}));

    // A modification or deletion leaves the order line alone. The list now
    // shows the entry as the log's second record.
    ASSERT_TRUE(list.remove(ShipmentLogLine(entry, 2)));
    shiplog::SaveLogWithEntry(app.paths, app.state, Day, list, nullptr);
    EXPECT_EQ(orderLine(1).ShippedLoads, u"0001"_s);
    EXPECT_EQ(logBytes(), bytesOf({load(u"08:00:00"_s)}));
}

TEST_F(LogCommitTest, ALogThatCannotBeWrittenPutsTheOrderLineBack)
{
    writeOrderLine(1);
    const QByteArray scheduleBefore = scheduleBytes();
    ShipmentLogList list;
    list.load(app.paths, app.state);
    const ShipmentRecord entry = load(u"09:00:00"_s);
    list.add(shiplog::entryLine(entry));
    // "ha.dat" turned into a folder with something in it: no file can replace it.
    QFile::remove(app.machine.workPath() + u"/ha.dat"_s);
    QDir().mkpath(app.machine.workPath() + u"/ha.dat/x"_s);
    EXPECT_THROW(shiplog::SaveLogWithEntry(app.paths, app.state, Day, list, &entry), AppError);
    EXPECT_EQ(scheduleBytes(), scheduleBefore);
}

TEST_F(LogCommitTest, CommitsTakeLoadsRecordedMeanwhileThenEditTheList)
{
    using shiplog::CommitKind;
    const ShipmentRecord first = load(u"08:00:00"_s), second = load(u"09:00:00"_s, u"106"_s);
    const ShipmentRecord typed = load(u"07:30:00"_s, u"107"_s);
    struct Case {
        const char* name;
        CommitKind kind;
        bool edited;  // the edited line is still listed
        bool applied;
        QList<ShipmentRecord> after;  // the log written from the list
    };
    const Case cases[] = {
        {"new entry", CommitKind::NewEntry, true, true, {typed, first, second}},
        {"modification", CommitKind::Modification, true, true, {typed, second}},
        {"completion of an unplanned load", CommitKind::Completion, true, true, {typed, second}},
        {"deletion", CommitKind::Deletion, true, true, {second}},
        {"nothing armed", CommitKind::None, true, true, {first, second}},
        {"edited line gone", CommitKind::Deletion, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(app.machine.workPath() + u"/ha.dat"_s);
        append({first});
        ShipmentLogList list;
        list.load(app.paths, app.state);
        const QString editLine = c.edited ? list.lines()[0] : u"no such line"_s;
        append({second});  // recorded by the link engine meanwhile
        EXPECT_EQ(shiplog::ApplyCommit(list, app.paths, app.state, c.kind, editLine, typed), c.applied);
        if (!c.applied)
            continue;
        list.saveLog(app.paths, app.state);
        QByteArray expected;
        for (const ShipmentRecord& r : c.after)
            expected += encodeRecord(r);
        EXPECT_EQ(logBytes(), expected);
    }
}

TEST_F(LogCommitTest, ALogChangedBehindTheListAbandonsTheCommit)
{
    append({load(u"08:00:00"_s)});
    ShipmentLogList list;
    list.load(app.paths, app.state);
    app.machine.writeFile(u"c:\\zir\\ha.dat"_s, bytesOf({load(u"10:00:00"_s)}));
    EXPECT_FALSE(shiplog::ApplyCommit(list, app.paths, app.state, shiplog::CommitKind::NewEntry, {},
                                      load(u"09:00:00"_s)));
    EXPECT_EQ(list.size(), 1);
}

TEST(LogCommitCurrentLoadTest, TheSlipValuesComeFromTheLoad)
{
    ProgramState state;
    const ShipmentRecord r = load(u"09:00:00"_s, u"106"_s, u"B"_s, u"02"_s, 1, u"4.50"_s);
    SetCurrentLoad(state, r);
    EXPECT_EQ(state.CurrentLoadMixNo, u"012"_s);
    EXPECT_EQ(state.CurrentLoadVolume, u"4.50"_s);
    EXPECT_EQ(state.CurrentLoadTruckNo, u"106"_s);
    EXPECT_EQ(state.CurrentLoadProductName, u"25-21-150 "_s);
    EXPECT_EQ(state.CurrentLoadSiteNo, u"002"_s);
    EXPECT_EQ(state.CurrentLoadScheduleNo, u"02"_s);
    EXPECT_EQ(state.CurrentLoadAdmixtureClass, u"1"_s);
    EXPECT_EQ(state.CurrentLoadOrderKind, u"3"_s);
}
