// Writing the list back with a new entry: the entry's order line counts the
// load, and a log that cannot be written puts the order line back.
#include "dailyreports/shipment_log_line.h"
#include "dispatch/reservation.h"
#include "dispatch/shipment_log_index.h"
#include "foundation/current_load.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "shiplog/log_commit.h"
#include "shiplog/log_corrections.h"
#include "shiplog/log_lines.h"
#include "shiplog/log_list.h"
#include "shiplog_fixture.h"
#include "support/file_checks.h"
#include "support/qt_print.h"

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

// A commit the work folder does not take leaves every file of the folder as
// it was, and is told as the folder that cannot be written: refused before
// anything is written where the system answers that the folder, or the order
// line the load counts on, takes no writes; where only the log's own write is
// refused on the way, after the order line is put back. A deletion counts
// nothing, so a read-only order-line file does not stop it.
TEST_F(LogCommitTest, ACommitTheWorkFolderDoesNotTakeLeavesEveryFileAsItWas)
{
    using shiplog::CommitKind;
    const ShipmentRecord first = load(u"08:00:00"_s);
    // recorded without its order line, then given line 01 (its batch unchanged)
    ShipmentRecord unplanned = first, completed = first;
    unplanned.ScheduleNo = u"  "_s;
    unplanned.SiteNo = u"   "_s;
    const ShipmentRecord typed = load(u"09:00:00"_s, u"106"_s, u"A"_s, u"01"_s, 2, u"4.50"_s);
    const QString folder = app.machine.workPath(),
                  orderLines = app.machine.host(u"c:\\zir\\ye\\20261212.dat"_s),
                  log = app.machine.host(u"c:\\zir\\ha.dat"_s);
    struct Case {
        const char* name;
        CommitKind kind;
        QString refused;              // the host path whose writes are refused
        QList<ShipmentRecord> saved;  // the log when the commit goes through; none: refused
    };
    const Case cases[] = {
        {"new entry, read-only work folder", CommitKind::NewEntry, folder, {}},
        {"new entry, read-only order-line file", CommitKind::NewEntry, orderLines, {}},
        {"new entry, the log refused after the count", CommitKind::NewEntry, log, {}},
        {"completion, read-only work folder", CommitKind::Completion, folder, {}},
        {"completion, the log refused after the count", CommitKind::Completion, log, {}},
        {"deletion, read-only work folder", CommitKind::Deletion, folder, {}},
        {"deletion, the log refused", CommitKind::Deletion, log, {}},
        {"deletion, read-only order-line file", CommitKind::Deletion, orderLines, {load(u"10:00:00"_s)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(log);
        writeOrderLine(1);
        const bool completion = c.kind == CommitKind::Completion;
        append({completion ? unplanned : first, load(u"10:00:00"_s)});
        const ShipmentRecord& entry = completion ? completed : typed;
        ShipmentLogList list;
        list.load(app.paths, app.state);
        ASSERT_TRUE(shiplog::ApplyCommit(list, app.paths, app.state, c.kind, list.lines()[0], entry));
        const auto before = filechecks::treeContents(folder);
        const ShipmentRecord* counted = shiplog::countsLoadOnOrderLine(c.kind) ? &entry : nullptr;
        {
            filechecks::ReadOnlyFolder readOnly(c.refused);
            try {
                shiplog::SaveLogWithEntry(app.paths, app.state, Day, list, counted,
                                          c.kind == CommitKind::NewEntry);
                EXPECT_FALSE(c.saved.isEmpty()) << "saved";
            } catch (const shiplog::FolderNotWritable& e) {
                EXPECT_TRUE(c.saved.isEmpty()) << "refused";
                EXPECT_EQ(e.number(), err::PermissionDenied);
                EXPECT_EQ(e.description(), FolderReadOnlyText(app.paths, app.state));
            }
        }
        if (c.saved.isEmpty())
            EXPECT_EQ(filechecks::treeContents(folder), before);
        else
            EXPECT_EQ(logBytes(), bytesOf(c.saved));
        EXPECT_EQ(orderLine(1).ShippedLoads, u"0000"_s);
    }
}

// A modification or completion is noted as a correction of the edited load
// (its identity before and after), so an archive copied before it knows the
// earlier form.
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
        bool corrects;                // noted as a correction of the first load into the typed one
    };
    const Case cases[] = {
        {"new entry", CommitKind::NewEntry, true, true, {typed, first, second}, false},
        {"modification", CommitKind::Modification, true, true, {typed, second}, true},
        {"completion of an unplanned load", CommitKind::Completion, true, true, {typed, second}, true},
        {"deletion", CommitKind::Deletion, true, true, {second}, false},
        {"nothing armed", CommitKind::None, true, true, {first, second}, false},
        {"edited line gone", CommitKind::Deletion, false, false, {}, false},
        {"modified line gone", CommitKind::Modification, false, false, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(app.machine.workPath() + u"/ha.dat"_s);
        shiplog::corrections::forget(app.paths, app.state);
        append({first});
        ShipmentLogList list;
        list.load(app.paths, app.state);
        const QString editLine = c.edited ? list.lines()[0] : u"no such line"_s;
        append({second});  // recorded by the link engine meanwhile
        EXPECT_EQ(shiplog::ApplyCommit(list, app.paths, app.state, c.kind, editLine, typed), c.applied);
        EXPECT_EQ(shiplog::corrections::noted(app.paths, app.state).pairs,
                  c.corrects ? ShipmentLogIndex::identity(first) + ShipmentLogIndex::identity(typed)
                             : QByteArray());
        if (!c.applied)
            continue;
        list.saveLog(app.paths, app.state);
        QByteArray expected;
        for (const ShipmentRecord& r : c.after)
            expected += encodeRecord(r);
        EXPECT_EQ(logBytes(), expected);
    }
}

// A correction that leaves the load's identity (an order line given, a site
// changed) notes nothing; corrections add up in the order made.
TEST_F(LogCommitTest, OnlyACorrectionOfTheIdentityIsNoted)
{
    const ShipmentRecord first = load(u"08:00:00"_s);
    ShipmentRecord planned = first, moved = first;
    planned.ScheduleNo = u"02"_s;
    planned.SiteNo = u"002"_s;
    moved.ShipTime = u"08:05:00"_s;
    using shiplog::corrections::note;
    note(app.paths, app.state, first, planned);
    EXPECT_EQ(shiplog::corrections::noted(app.paths, app.state).pairs, QByteArray());
    note(app.paths, app.state, first, moved);
    note(app.paths, app.state, moved, planned);
    const auto id = [](const ShipmentRecord& r) { return ShipmentLogIndex::identity(r); };
    EXPECT_EQ(shiplog::corrections::noted(app.paths, app.state).pairs,
              id(first) + id(moved) + id(moved) + id(planned));
    EXPECT_EQ(app.machine.readFile(u"c:\\zir\\corrections.dat"_s).size(),
              4 * ShipmentLogIndex::IdentityLength);
}

// A file that cannot be read is never taken for one of no corrections: it is
// told, and a note leaves it as it is, so the archive copy finds it so too.
// A missing or empty file holds none.
TEST_F(LogCommitTest, ACorrectionsFileThatCannotBeReadIsToldAndKeptAsItIs)
{
    using namespace shiplog::corrections;
    const QString host = app.machine.host(CorrectionsFile);
    const ShipmentRecord first = load(u"08:00:00"_s), moved = load(u"08:05:00"_s);
    EXPECT_EQ(noted(app.paths, app.state).pairs, QByteArray());
    EXPECT_FALSE(noted(app.paths, app.state).trouble) << "no file";
    app.machine.writeFile(CorrectionsFile, {});
    EXPECT_FALSE(noted(app.paths, app.state).trouble) << "an empty file";
    note(app.paths, app.state, first, moved);
    const QByteArray held = app.machine.readFile(CorrectionsFile);
    for (const UnreadableCorrections& form : unreadableCorrections()) {
        SCOPED_TRACE(form.name);
        putBack(host, held);
        form.make(host);
        const QFileInfo made(host);
        const QByteArray bytes
            = made.isFile() && !made.isSymLink() ? app.machine.readFile(CorrectionsFile) : "";
        const Noted read = noted(app.paths, app.state);
        EXPECT_EQ(read.trouble, form.trouble);
        EXPECT_EQ(read.pairs, QByteArray());
        EXPECT_EQ(troubleText(form.trouble), form.told);
        try {
            note(app.paths, app.state, moved, first);
            ADD_FAILURE() << "noted over a file that cannot be read";
        } catch (const NotNoted& e) {
            EXPECT_EQ(e.trouble(), form.trouble);
        }
        EXPECT_EQ(QFileInfo(host).isDir(), made.isDir());
        EXPECT_EQ(QFileInfo(host).isSymLink(), made.isSymLink());
        if (!bytes.isEmpty())
            EXPECT_EQ(app.machine.readFile(CorrectionsFile), bytes);
    }
}

// A file that reads but cannot be replaced keeps what it held; the note is
// told as not made.
TEST_F(LogCommitTest, ANoteThatCannotBeWrittenLeavesTheFileAsItWas)
{
    using namespace shiplog::corrections;
    const QString host = app.machine.host(CorrectionsFile);
    const ShipmentRecord first = load(u"08:00:00"_s), moved = load(u"08:05:00"_s);
    note(app.paths, app.state, first, moved);
    const QByteArray held = app.machine.readFile(CorrectionsFile);
    struct Case {
        const char* name;
        std::function<void()> fail, mend;
        Trouble trouble;
        QString told;
    };
    const Case cases[] = {
        {"a sync the disk fails",
         [&] { files::failSyncsForTesting([&](const QString& path) { return path == host; }); },
         [] { files::failSyncsForTesting({}); }, Trouble{true, 57, 0},
         u"수정 내역 파일(corrections.dat)에 기록할 수 없습니다 (장치 입출력 오류입니다. 57). "_s},
        {"a full disk", [] { files::limitWritesForTesting(100); }, [] { files::limitWritesForTesting(-1); },
         Trouble{true, 61, 0},
         u"수정 내역 파일(corrections.dat)에 기록할 수 없습니다 (디스크가 꽉 찼습니다. 61). "_s},
        {"a read-only work folder", [&] { files::refuseWritesForTesting(app.machine.workPath()); },
         [] { files::refuseWritesForTesting({}); }, Trouble{true, 70, 0},
         u"수정 내역 파일(corrections.dat)에 기록할 수 없습니다 (사용 권한이 없습니다. 70). "_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.fail();
        try {
            note(app.paths, app.state, moved, first);
            ADD_FAILURE() << "noted";
        } catch (const NotNoted& e) {
            EXPECT_EQ(e.trouble(), c.trouble);
            EXPECT_EQ(troubleText(e.trouble()), c.told);
        }
        c.mend();
        EXPECT_EQ(app.machine.readFile(CorrectionsFile), held);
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
