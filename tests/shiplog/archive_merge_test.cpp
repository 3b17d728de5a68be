// The archive copy over an archive that exists: which of its loads the log
// lacks, told by each load's identity, and the archive written from both.
#include "dispatch/queue_file.h"
#include "dispatch/shipment_log_index.h"
#include "shiplog/log_day_end.h"
#include "shiplog_fixture.h"

using namespace shiplogtest;

namespace {

const QString Archived = u"c:\\zir\\il\\20261212.dat"_s;

// The same batch after the clerk changed something outside its identity.
ShipmentRecord givenOrderLine(ShipmentRecord r, const QString& line)
{
    r.ScheduleNo = line;
    r.SiteNo = u"0"_s + line;
    return r;
}

// The same batch (panel, date, time) with a weight the clerk corrected.
ShipmentRecord reweighed(ShipmentRecord r)
{
    r.MaterialWeights.replace(5, 5, u"02000"_s);
    return r;
}

class ArchiveMergeTest : public ShiplogFixture {
protected:
    void SetUp() override
    {
        ShiplogFixture::SetUp();
        QDir().mkpath(app.machine.workPath() + u"/il"_s);
    }
    void writeLog(const QList<ShipmentRecord>& records)
    {
        app.machine.writeFile(u"c:\\zir\\ha.dat"_s, bytesOf(records));
    }
    void writeArchive(const QList<ShipmentRecord>& records)
    {
        app.machine.writeFile(Archived, bytesOf(records));
    }
    static QList<QByteArray> identities(const QList<ShipmentRecord>& records)
    {
        QList<QByteArray> out;
        for (const auto& r : records)
            out << ShipmentLogIndex::identity(r);
        return out;
    }
};

const ShipmentRecord A = load(u"08:00:00"_s, u"105"_s, u"A"_s, u"01"_s, 1);
const ShipmentRecord B = load(u"09:00:00"_s, u"106"_s, u"B"_s, u"01"_s, 2);
const ShipmentRecord C = load(u"08:30:00"_s, u"107"_s, u"A"_s, u"01"_s, 3);
const ShipmentRecord D = load(u"13:00:00"_s, u"108"_s, u"B"_s, u"01"_s, 4);

TEST_F(ArchiveMergeTest, KeepsTheArchivesLoadsTheLogLacksOnceInTimeOrder)
{
    const ShipmentRecord unplanned = givenOrderLine(A, u"  "_s), planned = givenOrderLine(A, u"02"_s);
    const ShipmentRecord fixedA = reweighed(A);
    const ShipmentRecord y15 = yesterdays(u"15:00:00"_s, u"109"_s, 5),
                         y14 = yesterdays(u"14:00:00"_s, u"110"_s, 6);
    struct Case {
        const char* name;
        QList<ShipmentRecord> archive;  // none: no archive
        QList<ShipmentRecord> log;
        QList<ShipmentRecord> notInLog;
        const char* times;  // their first and last
        QList<ShipmentRecord> earlierForms;
        QList<ShipmentRecord> written;  // none: the log's bytes as they are
    };
    const Case cases[] = {
        {"no archive yet", {}, {B, A}, {}, "", {}, {}},
        // the usual second press: the log as it is, its own order kept
        {"the log archived before, loads added since", {A, B}, {B, A, D}, {}, "", {}, {}},
        {"a load given its order line since", {unplanned, B}, {B, planned}, {}, "", {}, {}},
        {"a second day end on the same date", {A, B}, {C, D}, {A, B}, "08:00:00 09:00:00", {}, {A, C, B, D}},
        // date first: yesterday's afternoon before today's morning
        {"yesterday's archive", {y15, y14}, {A}, {y15, y14}, "14:00:00 15:00:00", {}, {y14, y15, A}},
        {"a load the archive holds twice", {A, A, B}, {D}, {A, B}, "08:00:00 09:00:00", {}, {A, B, D}},
        // kept unless the clerk lets it go: at one time the older form first
        {"a weight corrected", {A, B}, {B, fixedA}, {A}, "08:00:00 08:00:00", {A}, {A, fixedA, B}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(app.machine.host(Archived));
        if (!c.archive.isEmpty())
            writeArchive(c.archive);
        writeLog(c.log);
        const QByteArray log = logBytes();

        const shiplog::ArchiveCheck check = shiplog::checkArchive(app.paths, app.state, Day);
        EXPECT_EQ(check.notInLog.identities, identities(c.notInLog));
        EXPECT_EQ((check.notInLog.firstTime + u' ' + check.notInLog.lastTime).trimmed(),
                  QString::fromLatin1(c.times));
        EXPECT_EQ(check.earlierForms.identities, identities(c.earlierForms));

        EXPECT_EQ(shiplog::archiveLog(app.paths, app.state, Day), log);
        EXPECT_EQ(app.machine.readFile(Archived), c.written.isEmpty() ? log : bytesOf(c.written));
        EXPECT_EQ(logBytes(), log);
    }
}

TEST_F(ArchiveMergeTest, OnlyTheLoadsTheClerkLetGoAreLeftOut)
{
    writeArchive({A, B});
    writeLog({reweighed(A), D});
    const shiplog::ArchiveCheck check = shiplog::checkArchive(app.paths, app.state, Day);
    ASSERT_EQ(check.notInLog.identities, identities({A, B}));
    ASSERT_EQ(check.earlierForms.identities, identities({A}));

    // the earlier form of the corrected load goes, the other load stays
    shiplog::archiveLog(app.paths, app.state, Day, check.earlierForms.identities);
    EXPECT_EQ(app.machine.readFile(Archived), bytesOf({reweighed(A), B, D}));

    // all that were named go: the log as it is
    writeArchive({A, B});
    shiplog::archiveLog(app.paths, app.state, Day, check.notInLog.identities);
    EXPECT_EQ(app.machine.readFile(Archived), logBytes());

    // a load the archive gained after the question was not named: it stays
    writeArchive({A, B, C});
    shiplog::archiveLog(app.paths, app.state, Day, check.notInLog.identities);
    EXPECT_EQ(app.machine.readFile(Archived), bytesOf({reweighed(A), C, D}));
}

// The clerk's hand entry of a load settled as batched, archived by a first
// copy; the panel's own report came after it and took its place in the log.
// The archived entry is the same batch again: it is an earlier form, asked
// about, unless it went to the archive with a log the day end cleared (then
// it is the batch's only record).
TEST_F(ArchiveMergeTest, AHandEntryThePanelsRecordReplacedIsAnEarlierForm)
{
    ShipmentRecord hand = load(u"08:20:00"_s, u"105"_s, u"A"_s, u"01"_s, 5);
    ShipmentRecord panels = reweighed(load(u"08:15:30"_s, u"105"_s, u"A"_s, u"01"_s, 5));
    for (const bool archivedWithClearedLog : {false, true}) {
        SCOPED_TRACE(archivedWithClearedLog ? "archived with a cleared log" : "replaced in the log");
        SettledLoad s;
        s.Key = "012600105";
        s.OrderLine = u"01"_s;
        s.Day = Day;
        s.SettledAt = u"20261212081700"_s;
        s.Now = SettledLoad::State::Reported;
        s.BatchAt = u"20261212081530"_s;
        s.HandEntry = ShipmentLogIndex::identity(hand);
        s.HandArchived = archivedWithClearedLog;
        WriteQueueFile(app.paths, app.state, EncodeQueues({}, {}, {}, {s}));
        writeArchive({A, hand});
        writeLog({A, panels, B});
        const shiplog::ArchiveCheck check = shiplog::checkArchive(app.paths, app.state, Day);
        EXPECT_EQ(check.notInLog.identities, identities({hand}));
        EXPECT_EQ(check.earlierForms.identities,
                  archivedWithClearedLog ? QList<QByteArray>{} : identities({hand}));
    }
}

}  // namespace
