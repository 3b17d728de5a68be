// The archive copy over an archive that exists: which of its loads the log
// lacks, told by each load's identity, and the archive written from both.
#include "dispatch/queue_file.h"
#include "dispatch/shipment_log_index.h"
#include "platform/files.h"
#include "shiplog/log_corrections.h"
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

// The same load with its time corrected (the panel's clock was off).
ShipmentRecord retimed(ShipmentRecord r, const QString& time)
{
    r.ShipTime = time;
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
    // Corrections made on the log screen since the last delete-all, and
    // none else.
    using Correction = std::pair<ShipmentRecord, ShipmentRecord>;
    void corrected(const QList<Correction>& made)
    {
        shiplog::corrections::forget(app.paths, app.state);
        for (const auto& [before, after] : made)
            shiplog::corrections::note(app.paths, app.state, before, after);
    }
    // As the check names loads: their identities one after another.
    static QByteArray identities(const QList<ShipmentRecord>& records)
    {
        QByteArray out;
        for (const auto& r : records)
            out += ShipmentLogIndex::identity(r);
        return out;
    }
};

const ShipmentRecord A = load(u"08:00:00"_s, u"105"_s, u"A"_s, u"01"_s, 1);
const ShipmentRecord B = load(u"09:00:00"_s, u"106"_s, u"B"_s, u"01"_s, 2);
const ShipmentRecord C = load(u"08:30:00"_s, u"107"_s, u"A"_s, u"01"_s, 3);
const ShipmentRecord D = load(u"13:00:00"_s, u"108"_s, u"B"_s, u"01"_s, 4);

// A load is kept as often as the archive holds it beyond the log: two loads
// entered alike are two loads.
TEST_F(ArchiveMergeTest, KeepsEveryLoadTheLogLacksAsOftenAsTheArchiveHoldsItInTimeOrder)
{
    const ShipmentRecord unplanned = givenOrderLine(A, u"  "_s), planned = givenOrderLine(A, u"02"_s);
    const ShipmentRecord fixedA = reweighed(A), movedA = retimed(A, u"08:05:00"_s);
    const ShipmentRecord y15 = yesterdays(u"15:00:00"_s, u"109"_s, 5),
                         y14 = yesterdays(u"14:00:00"_s, u"110"_s, 6);
    struct Case {
        const char* name;
        QList<ShipmentRecord> archive;  // none: no archive
        QList<ShipmentRecord> log;
        QList<ShipmentRecord> notInLog;
        const char* span;  // their first and last date and time
        QList<ShipmentRecord> earlierForms;
        bool otherDates;                     // their dates are not the log's
        QList<ShipmentRecord> written;       // none: the log's bytes as they are
        QList<Correction> corrections = {};  // made on the log screen since the archive
    };
    const Case cases[] = {
        {"no archive yet", {}, {B, A}, {}, "", {}, false, {}},
        // the usual second press: the log as it is, its own order kept
        {"the log archived before, loads added since", {A, B}, {B, A, D}, {}, "", {}, false, {}},
        {"the log archived before, as it is", {B, A}, {B, A}, {}, "", {}, false, {}},
        {"a load given its order line since", {unplanned, B}, {B, planned}, {}, "", {}, false, {}},
        {"the log's own loads entered alike", {A}, {D, A, D}, {}, "", {}, false, {}},
        {"a second day end on the same date",
         {A, B},
         {C, D},
         {A, B},
         "2026-12-12 08:00:00 2026-12-12 09:00:00",
         {},
         false,
         {A, C, B, D}},
        // date first: yesterday's afternoon before today's morning
        {"yesterday's archive",
         {y15, y14},
         {A},
         {y15, y14},
         "2026-12-11 14:00:00 2026-12-11 15:00:00",
         {},
         true,
         {y14, y15, A}},
        {"two loads entered alike",
         {A, A, B},
         {D},
         {A, A, B},
         "2026-12-12 08:00:00 2026-12-12 09:00:00",
         {},
         false,
         {A, A, B, D}},
        {"a load the archive holds once more than the log",
         {A, B, A},
         {B, A},
         {A},
         "2026-12-12 08:00:00 2026-12-12 08:00:00",
         {},
         false,
         {A, A, B}},
        {"of two loads entered alike, one corrected since",
         {A, A},
         {fixedA, A},
         {A},
         "2026-12-12 08:00:00 2026-12-12 08:00:00",
         {A},
         false,
         {A, fixedA, A},
         {{A, fixedA}}},
        {"of two loads entered alike, one corrected and the other deleted",
         {A, A},
         {fixedA},
         {A, A},
         "2026-12-12 08:00:00 2026-12-12 08:00:00",
         {A},
         false,
         {A, A, fixedA},
         {{A, fixedA}}},
        {"two loads entered alike, both corrected",
         {A, A, B},
         {fixedA, B, fixedA},
         {A, A},
         "2026-12-12 08:00:00 2026-12-12 08:00:00",
         {A, A},
         false,
         {A, A, fixedA, fixedA, B},
         {{A, fixedA}, {A, fixedA}}},
        // kept unless the clerk lets it go: at one time the older form first
        {"a weight corrected",
         {A, B},
         {B, fixedA},
         {A},
         "2026-12-12 08:00:00 2026-12-12 08:00:00",
         {A},
         false,
         {A, fixedA, B},
         {{A, fixedA}}},
        {"a time corrected",
         {A, B},
         {B, movedA},
         {A},
         "2026-12-12 08:00:00 2026-12-12 08:00:00",
         {A},
         false,
         {A, movedA, B},
         {{A, movedA}}},
        {"a weight corrected, then the time",
         {A, B},
         {B, retimed(fixedA, u"08:05:00"_s)},
         {A},
         "2026-12-12 08:00:00 2026-12-12 08:00:00",
         {A},
         false,
         {A, retimed(fixedA, u"08:05:00"_s), B},
         {{A, fixedA}, {fixedA, retimed(fixedA, u"08:05:00"_s)}}},
        // no corrected form in the log: asked about as a deleted load
        {"a load corrected, then deleted",
         {A, B},
         {B},
         {A},
         "2026-12-12 08:00:00 2026-12-12 08:00:00",
         {},
         false,
         {A, B},
         {{A, fixedA}}},
        // the panel, date and time of a load of the log, but never corrected
        // into it: a load of its own
        {"a load entered at a load's time",
         {A, B},
         {B, fixedA},
         {A},
         "2026-12-12 08:00:00 2026-12-12 08:00:00",
         {},
         false,
         {A, fixedA, B}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(app.machine.host(Archived));
        if (!c.archive.isEmpty())
            writeArchive(c.archive);
        writeLog(c.log);
        corrected(c.corrections);
        const QByteArray log = logBytes();

        const shiplog::ArchiveCheck check = shiplog::checkArchive(app.paths, app.state, Day);
        EXPECT_FALSE(check.notAnArchive);
        EXPECT_EQ(check.notInLog.identities, identities(c.notInLog));
        EXPECT_EQ(check.notInLog.count(), c.notInLog.size());
        EXPECT_EQ((check.notInLog.first + u' ' + check.notInLog.last).trimmed(), QString::fromLatin1(c.span));
        EXPECT_EQ(check.earlierForms.identities, identities(c.earlierForms));
        if (!c.notInLog.isEmpty())
            EXPECT_EQ(check.datesDiffer(), c.otherDates);

        EXPECT_EQ(shiplog::archiveLog(app.paths, app.state, Day), log);
        EXPECT_EQ(app.machine.readFile(Archived), c.written.isEmpty() ? log : bytesOf(c.written));
        EXPECT_EQ(logBytes(), log);
    }
}

// Files far from time order (written by hand or another program) are told
// load by load all the same.
TEST_F(ArchiveMergeTest, LoadsFarFromTimeOrderAreToldAsWell)
{
    // The archive in reverse order, the log shuffled and lacking two loads.
    QList<ShipmentRecord> day, archived, logged;
    for (int i = 0; i < 30; ++i)
        day << load(u"06:"_s + ZeroPad(i, 2) + u":00"_s, ZeroPad(100 + i, 3), u"A"_s, u"01"_s, i);
    for (int i = 0; i < 30; ++i) {
        archived << day[29 - i];
        if (const int k = i * 7 % 30; k != 4 && k != 17)
            logged << day[k];
    }
    writeArchive(archived);
    writeLog(logged);
    const shiplog::ArchiveCheck check = shiplog::checkArchive(app.paths, app.state, Day);
    EXPECT_EQ(check.notInLog.identities, identities({day[17], day[4]}));
    shiplog::archiveLog(app.paths, app.state, Day);
    EXPECT_EQ(app.machine.readFile(Archived), bytesOf(day));
}

// The box's dates: those of the archive's loads the log lacks, and the
// log's. They differ unless both run over the same dates.
TEST_F(ArchiveMergeTest, TellsTheDatesOfTheArchivesLoadsAndOfTheLogs)
{
    const ShipmentRecord late = yesterdays(u"23:50:00"_s, u"121"_s, 8);
    const ShipmentRecord pastMidnight = load(u"00:10:00"_s, u"120"_s, u"A"_s, u"01"_s, 9);
    struct Case {
        const char* name;
        QList<ShipmentRecord> archive, log;
        const char *span, *logDates;
        bool differ;
    };
    const ShipmentRecord alsoLate = yesterdays(u"23:55:00"_s, u"122"_s, 7);
    const Case cases[] = {
        {"a second day end of one day",
         {A, B},
         {C, D},
         "2026-12-12 08:00:00 2026-12-12 09:00:00",
         "2026-12-12 2026-12-12",
         false},
        {"yesterday's date typed, its shift into today",
         {late, pastMidnight},
         {C},
         "2026-12-11 23:50:00 2026-12-12 00:10:00",
         "2026-12-12 2026-12-12",
         true},
        // asked as another day's: only an explicit answer keeps them together
        {"a night shift archived before midnight, again after it",
         {late},
         {pastMidnight, C},
         "2026-12-11 23:50:00 2026-12-11 23:50:00",
         "2026-12-12 2026-12-12",
         true},
        {"both over midnight",
         {late, pastMidnight, A},
         {alsoLate, B},
         "2026-12-11 23:50:00 2026-12-12 08:00:00",
         "2026-12-11 2026-12-12",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeArchive(c.archive);
        writeLog(c.log);
        const shiplog::ArchiveCheck check = shiplog::checkArchive(app.paths, app.state, Day);
        EXPECT_EQ(check.notInLog.first + u' ' + check.notInLog.last, QString::fromLatin1(c.span));
        EXPECT_EQ(check.logFirstDate + u' ' + check.logLastDate, QString::fromLatin1(c.logDates));
        EXPECT_EQ(check.datesDiffer(), c.differ);
    }
}

TEST_F(ArchiveMergeTest, OnlyTheLoadsTheClerkLetGoAreLeftOut)
{
    writeArchive({A, B});
    writeLog({reweighed(A), D});
    corrected({{A, reweighed(A)}});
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

    // of two loads entered alike, one named goes and the other stays
    writeArchive({A, A, B});
    shiplog::archiveLog(app.paths, app.state, Day, identities({A}));
    EXPECT_EQ(app.machine.readFile(Archived), bytesOf({A, reweighed(A), B, D}));
}

// Corrections that cannot be read leave it unknown which of the archive's
// loads the log lacks are earlier forms: the copy writes nothing, whatever
// the answer, and tells it once. Where the archive holds no load the log
// lacks, they are not needed and the copy goes on.
TEST_F(ArchiveMergeTest, CorrectionsThatCannotBeReadStopTheCopyOfLoadsTheLogLacks)
{
    const QString host = app.machine.host(CorrectionsFile);
    writeArchive({A, B});
    writeLog({reweighed(A), D});
    corrected({{A, reweighed(A)}});
    const QByteArray held = app.machine.readFile(CorrectionsFile);
    const QByteArray archive = app.machine.readFile(Archived), log = logBytes();
    for (const UnreadableCorrections& form : unreadableCorrections()) {
        SCOPED_TRACE(form.name);
        putBack(host, held);
        form.make(host);
        const shiplog::ArchiveCheck check = shiplog::checkArchive(app.paths, app.state, Day);
        EXPECT_EQ(check.correctionsUnreadable, form.trouble);
        EXPECT_EQ(check.notInLog.identities, identities({A, B}));
        EXPECT_EQ(check.earlierForms.count(), 0);
        int asked = 0;
        // an answer that keeps every load
        EXPECT_FALSE(shiplog::copyToArchive(app.paths, app.state, Day, [&](const shiplog::ArchiveCheck& c) {
            ++asked;
            EXPECT_EQ(c.correctionsUnreadable, form.trouble);
            return std::optional(QByteArray());
        }));
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(app.machine.readFile(Archived), archive);
        EXPECT_EQ(logBytes(), log);
    }

    // The log's own copy: nothing asked, the corrections not read.
    app.machine.writeFile(Archived, log);
    const auto asked = [](const shiplog::ArchiveCheck&) -> std::optional<QByteArray> {
        ADD_FAILURE() << "asked";
        return std::nullopt;
    };
    EXPECT_EQ(shiplog::copyToArchive(app.paths, app.state, Day, asked), log);
    EXPECT_FALSE(shiplog::checkArchive(app.paths, app.state, Day).correctionsUnreadable);

    // Put right: the corrected load's earlier form is known again.
    putBack(host, held);
    app.machine.writeFile(Archived, archive);
    const shiplog::ArchiveCheck check = shiplog::checkArchive(app.paths, app.state, Day);
    EXPECT_FALSE(check.correctionsUnreadable);
    EXPECT_EQ(check.earlierForms.identities, identities({A}));
}

// A file in the archive's place that does not read as whole shipment records
// of real dates and times is renamed aside, never merged nor deleted, and
// the log archived in its place; the name says what it is and takes no
// earlier one's place.
TEST_F(ArchiveMergeTest, AFileThatIsNoArchiveIsKeptAsideAndNothingOfItMerged)
{
    const auto other = [](qsizetype size) {
        QByteArray bytes;
        while (bytes.size() < size)
            bytes += QByteArray("\x7f"
                                "ELF\x02\x01v29@GNU\\",
                                14)
                + QByteArray::number(bytes.size());
        return bytes.left(size);
    };
    ShipmentRecord badTime = C, noDay = C;
    badTime.ShipTime = u"v29@GNU\\"_s;
    noDay.ShipDate = u"2026-02-30"_s;
    struct Case {
        const char* name;
        QByteArray archive;
    };
    const Case cases[] = {
        {"161 bytes of other data", other(161)},
        {"400 bytes of other data", other(400)},
        {"20 bytes: no whole record", bytesOf({B}).first(20)},
        {"a load of a time that is none", bytesOf({A, badTime})},
        {"a load of a day that is none", bytesOf({noDay, B})},
        {"a cut tail after a load of a time that is none", bytesOf({badTime, B}).chopped(20)},
    };
    const QString il = app.machine.workPath() + u"/il/"_s;
    writeLog({A, D});
    const QByteArray log = logBytes();
    QStringList aside;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.machine.writeFile(Archived, c.archive);
        const shiplog::ArchiveCheck check = shiplog::checkArchive(app.paths, app.state, Day);
        ASSERT_TRUE(check.notAnArchive);
        EXPECT_EQ(check.notAnArchive->size, c.archive.size());
        const QString name = aside.isEmpty() ? u"20261212.dat.bad"_s
                                             : u"20261212.dat.bad"_s + QString::number(aside.size() + 1);
        EXPECT_EQ(check.notAnArchive->asideName, name);
        EXPECT_EQ(check.notInLog.count(), 0);

        EXPECT_EQ(shiplog::archiveLog(app.paths, app.state, Day), log);
        EXPECT_EQ(app.machine.readFile(Archived), log);
        aside << name;
        EXPECT_EQ(QDir(il).entryList(QDir::Files | QDir::Hidden), QStringList{u"20261212.dat"_s} + aside);
        EXPECT_EQ(app.machine.readFile(u"c:\\zir\\il\\"_s + name), c.archive);
    }
    EXPECT_EQ(app.machine.readFile(u"c:\\zir\\il\\20261212.dat.bad"_s), other(161))
        << "the first kept as it was";
}

// An archive cut short: its whole records are loads of real dates and
// times, then part of one. Its whole loads are the archive's, merged as any
// archive's are; the file itself is kept aside, never over another file, and
// its whole loads stay under the archive's name until the new archive is
// there. A copy of the log cut short is the log's copy.
TEST_F(ArchiveMergeTest, ACutArchiveKeepsItsWholeLoadsAndIsKeptAside)
{
    const QByteArray cutC = encodeRecord(C).first(80);
    struct Case {
        const char* name;
        QByteArray archive;
        QList<ShipmentRecord> log;
        int wholeLoads;  // -1: no cut archive
        QList<ShipmentRecord> notInLog, written;
    };
    const Case cases[] = {
        {"two whole loads the log lacks, 80 bytes of a third",
         bytesOf({A, B}) + cutC,
         {D},
         2,
         {A, B},
         {A, B, D}},
        {"whole loads the log holds", bytesOf({A}) + cutC, {A, D}, 1, {}, {A, D}},
        {"the log's copy cut short", bytesOf({A, D}).first(161 + 80), {A, D}, -1, {}, {A, D}},
    };
    const QString il = app.machine.workPath() + u"/il/"_s;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& name : QDir(il).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(il + name);
        app.machine.writeFile(Archived, c.archive);
        writeLog(c.log);
        const shiplog::ArchiveCheck check = shiplog::checkArchive(app.paths, app.state, Day);
        EXPECT_FALSE(check.notAnArchive);
        ASSERT_EQ(check.cutArchive.has_value(), c.wholeLoads >= 0);
        EXPECT_EQ(check.notInLog.identities, identities(c.notInLog));
        QStringList files{u"20261212.dat"_s};
        if (check.cutArchive) {
            EXPECT_EQ(check.cutArchive->size, c.archive.size());
            EXPECT_EQ(check.cutArchive->wholeLoads, c.wholeLoads);
            EXPECT_EQ(check.cutArchive->cutBytes, 80);
            EXPECT_EQ(check.cutArchive->asideName, u"20261212.dat.bad"_s);

            // A disk that fails while the new archive is written leaves the
            // cut archive under its own name as well; the next copy keeps it
            // under a name of its own again.
            files::limitWritesForTesting(161);
            EXPECT_THROW(shiplog::archiveLog(app.paths, app.state, Day), AppError);
            files::limitWritesForTesting(-1);
            EXPECT_EQ(app.machine.readFile(Archived), c.archive);
            EXPECT_EQ(shiplog::checkArchive(app.paths, app.state, Day).cutArchive->asideName,
                      u"20261212.dat.bad2"_s);
            files << u"20261212.dat.bad"_s << u"20261212.dat.bad2"_s;
        }
        shiplog::archiveLog(app.paths, app.state, Day);
        EXPECT_EQ(app.machine.readFile(Archived), bytesOf(c.written));
        EXPECT_EQ(QDir(il).entryList(QDir::Files | QDir::Hidden), files);
        for (const QString& aside : files.mid(1))
            EXPECT_EQ(app.machine.readFile(u"c:\\zir\\il\\"_s + aside), c.archive);
    }
}

// What reads as an archive is one, though a load of it is odd: an empty
// file, or one whose odd load the log holds as well.
TEST_F(ArchiveMergeTest, AnArchiveWithNothingUnreadableBeyondTheLogIsMerged)
{
    ShipmentRecord badTime = B;
    badTime.ShipTime = u"99:99:99"_s;
    app.machine.writeFile(Archived, {});
    writeLog({A, badTime});
    EXPECT_FALSE(shiplog::checkArchive(app.paths, app.state, Day).notAnArchive);
    shiplog::archiveLog(app.paths, app.state, Day);
    EXPECT_EQ(app.machine.readFile(Archived), logBytes());

    writeArchive({badTime, C});
    writeLog({D, badTime});
    const shiplog::ArchiveCheck check = shiplog::checkArchive(app.paths, app.state, Day);
    EXPECT_FALSE(check.notAnArchive);
    EXPECT_EQ(check.notInLog.identities, identities({C}));
    shiplog::archiveLog(app.paths, app.state, Day);
    EXPECT_EQ(app.machine.readFile(Archived), bytesOf({C, D, badTime}));
    EXPECT_EQ(QDir(app.machine.workPath() + u"/il"_s).entryList(QDir::Files | QDir::Hidden),
              QStringList{u"20261212.dat"_s});
}

// After a second day end the archive holds the only copy of the loads the log
// lacks: the merged archive replaces it in one rename of a synced file, so a
// crash or a full disk at any byte leaves the old archive whole.
TEST_F(ArchiveMergeTest, TheMergedArchiveReplacesTheOldOneInOneSyncedRename)
{
    writeArchive({A, B});
    writeLog({C, D});
    const QByteArray old = app.machine.readFile(Archived);
    const QString host = app.machine.host(Archived);
    for (const qint64 stop : {qint64(0), qint64(161), qint64(3 * 161 + 5), qint64(4 * 161 - 1)}) {
        SCOPED_TRACE(stop);
        files::limitWritesForTesting(stop);
        EXPECT_THROW(shiplog::archiveLog(app.paths, app.state, Day), AppError);
        files::limitWritesForTesting(-1);
        EXPECT_EQ(app.machine.readFile(Archived), old);
        EXPECT_EQ(QDir(app.machine.workPath() + u"/il"_s).entryList(QDir::Files | QDir::Hidden),
                  QStringList{u"20261212.dat"_s});
    }
    files::failSyncsForTesting([&](const QString& path) { return path == host; });
    EXPECT_THROW(shiplog::archiveLog(app.paths, app.state, Day), AppError);
    files::failSyncsForTesting({});
    EXPECT_EQ(app.machine.readFile(Archived), old);

    QStringList synced;
    files::observeSyncsForTesting([&](const QString& path) { synced << path; });
    const files::Stamp before = files::stampOf(host);
    shiplog::archiveLog(app.paths, app.state, Day);
    files::observeSyncsForTesting({});
    EXPECT_EQ(app.machine.readFile(Archived), bytesOf({A, C, B, D}));
    EXPECT_NE(files::stampOf(host).inode, before.inode) << "a new file renamed over the old one";
    EXPECT_EQ(synced, (QStringList{host, QFileInfo(host).absolutePath()}));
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
        EXPECT_EQ(check.earlierForms.identities, archivedWithClearedLog ? QByteArray() : identities({hand}));
    }
}

}  // namespace
