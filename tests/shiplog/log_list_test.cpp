// The log screen's working copy of "ha.dat": filled sorted, records appended
// meanwhile merged before a rewrite, a changed log refused, the log written
// back in list order, and the list after the rewrite the same as a fill of
// the new file.
#include "dailyreports/shipment_log_line.h"
#include "platform/cp949.h"
#include "shiplog/log_commit.h"
#include "shiplog/log_lines.h"
#include "shiplog/log_list.h"
#include "shiplog_fixture.h"

#include <functional>

using namespace shiplogtest;

using LogListTest = ShiplogFixture;

TEST_F(LogListTest, FillsInDateAndTimeOrderWithFileRecordNumbers)
{
    append({load(u"08:10:00"_s), load(u"07:55:00"_s), load(u"09:00:00"_s)});
    ShipmentLogList list;
    const auto loaded = list.load(app.paths, app.state);
    EXPECT_EQ(loaded.outcome, ShipmentLogListing::Listed);
    EXPECT_EQ(loaded.length, 3 * 161);
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list.lines()[0].mid(12, 8), u"07:55:00"_s);
    EXPECT_EQ(list.lines()[0].right(3), u"002"_s);
    EXPECT_EQ(list.lines()[1].right(3), u"001"_s);
    EXPECT_EQ(list.lines()[2].right(3), u"003"_s);
    // Written back, the records stand in list order.
    EXPECT_EQ(list.logBytes(), bytesOf({load(u"07:55:00"_s), load(u"08:10:00"_s), load(u"09:00:00"_s)}));
}

TEST_F(LogListTest, EmptyShortAndMissingLogs)
{
    ShipmentLogList list;
    auto loaded = list.load(app.paths, app.state);  // missing: created empty
    EXPECT_EQ(loaded.length, 0);
    EXPECT_TRUE(app.machine.exists(u"c:\\zir\\ha.dat"_s));
    EXPECT_TRUE(list.isEmpty());
    app.machine.writeFile(u"c:\\zir\\ha.dat"_s, QByteArray(100, ' '));
    loaded = list.load(app.paths, app.state);
    EXPECT_EQ(loaded.outcome, ShipmentLogListing::Listed);
    EXPECT_EQ(loaded.length, 100);
    EXPECT_TRUE(list.isEmpty());
}

TEST_F(LogListTest, RecordsAppendedAfterTheFillAreMergedAtTheirSortedPlace)
{
    append({load(u"08:00:00"_s, u"105"_s), load(u"09:00:00"_s, u"106"_s)});
    ShipmentLogList list;
    list.load(app.paths, app.state);
    // The link engine records two more loads meanwhile.
    append({load(u"07:00:00"_s, u"107"_s, u"B"_s), load(u"10:00:00"_s, u"108"_s)});
    ASSERT_TRUE(list.mergeAppended(app.paths, app.state));
    ASSERT_EQ(list.size(), 4);
    EXPECT_EQ(list.lines()[0].right(3), u"003"_s);
    EXPECT_EQ(list.lines()[3].right(3), u"004"_s);
    // A second merge finds nothing new and takes nothing twice.
    ASSERT_TRUE(list.mergeAppended(app.paths, app.state));
    EXPECT_EQ(list.size(), 4);
    list.saveLog(app.paths, app.state);
    EXPECT_EQ(logBytes(),
              bytesOf({load(u"07:00:00"_s, u"107"_s, u"B"_s), load(u"08:00:00"_s, u"105"_s),
                       load(u"09:00:00"_s, u"106"_s), load(u"10:00:00"_s, u"108"_s)}));
}

TEST_F(LogListTest, MergeRefusesALogWhoseEarlierRecordsChanged)
{
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"record rewritten",
         [this] {
             ShipmentFile log = datafiles::openShipmentLog(app.paths, app.state);
             log.write(1, load(u"08:00:01"_s));
         }},
        {"log deleted", [this] { QFile::remove(app.machine.host(u"c:\\zir\\ha.dat"_s)); }},
        {"log emptied", [this] { app.machine.writeFile(u"c:\\zir\\ha.dat"_s, {}); }},
    };
    for (const auto& [name, change] : changes) {
        app.machine.writeFile(u"c:\\zir\\ha.dat"_s, bytesOf({load(u"08:00:00"_s), load(u"09:00:00"_s)}));
        ShipmentLogList list;
        list.load(app.paths, app.state);
        const QStringList before = list.lines();
        change();
        EXPECT_FALSE(list.mergeAppended(app.paths, app.state)) << name;
        EXPECT_EQ(list.lines(), before) << name;
    }
}

TEST_F(LogListTest, AddKeepsSortedOrderAndRemoveTakesOneEqualLine)
{
    append({load(u"07:00:00"_s), load(u"08:00:00"_s)});
    ShipmentLogList list;
    list.load(app.paths, app.state);
    const QString entry = ShipmentLogLine(load(u"07:30:00"_s), 1).chopped(4);
    EXPECT_EQ(list.add(entry), 1);
    EXPECT_EQ(list.indexOf(entry), 1);
    EXPECT_TRUE(list.remove(entry));
    EXPECT_FALSE(list.remove(entry));
    EXPECT_EQ(list.size(), 2);
}

// A line goes where its stored bytes sort, whatever the locale: Hangul before
// Hanja (as in CP949, though not in UTF-16), and an entry line before the
// whole line it begins.
TEST_F(LogListTest, AddPlacesALineByItsStoredBytes)
{
    ShipmentRecord hanja = load(u"08:00:00"_s);
    hanja.ProductName = u"一"_s;
    ShipmentRecord hangul = hanja;
    hangul.ProductName = u"가"_s;
    append({hanja});
    ShipmentLogList list;
    list.load(app.paths, app.state);
    EXPECT_EQ(list.add(shiplog::entryLine(hangul)), 0);
    EXPECT_EQ(list.add(shiplog::entryLine(hanja)), 1);
    EXPECT_EQ(list.lines()[2], ShipmentLogLine(hanja, 1));
}

TEST_F(LogListTest, ALogTooLongToNumberIsNeverRewrittenFromTheList)
{
    QByteArray bytes;
    for (int i = 0; i < 1000; ++i)
        bytes += encodeRecord(load(u"08:00:00"_s));
    app.machine.writeFile(u"c:\\zir\\ha.dat"_s, bytes);
    ShipmentLogList list;
    EXPECT_EQ(list.load(app.paths, app.state).outcome, ShipmentLogListing::TooMany);
    EXPECT_TRUE(list.isEmpty());
    EXPECT_FALSE(list.mergeAppended(app.paths, app.state));
}

// The list a save leaves is the list a fill of the new file gives: the same
// lines in the same order, record numbers 1, 2, 3 ... down the list, the same
// outcome and length, and loads appended afterwards merge into both alike.
TEST_F(LogListTest, AfterASaveTheListIsTheFillOfTheNewFile)
{
    using shiplog::CommitKind;
    // Loads of the same date and time stand in the order of the rest of the line.
    const ShipmentRecord early = load(u"07:00:00"_s, u"105"_s);
    const ShipmentRecord tieB = load(u"08:00:00"_s, u"106"_s, u"B"_s);
    const ShipmentRecord tieA = load(u"08:00:00"_s, u"106"_s, u"A"_s);
    const ShipmentRecord tieSeed = load(u"08:00:00"_s, u"106"_s, u"A"_s, u"01"_s, 2);
    ShipmentRecord hangul = load(u"09:00:00"_s, u"107"_s);
    hangul.ProductName = u"고강도-24"_s;
    const QByteArray log = bytesOf({tieSeed, hangul, tieB, early, tieA});
    // The line of a load, whatever its record number.
    const auto lineOf = [](const ShipmentLogList& list, const ShipmentRecord& r) {
        for (const QString& line : list.lines())
            if (line.startsWith(shiplog::entryLine(r)))
                return line;
        return QString();
    };
    const auto commit
        = [this](ShipmentLogList& list, CommitKind kind, const QString& edited, const ShipmentRecord& entry) {
              EXPECT_TRUE(shiplog::ApplyCommit(list, app.paths, app.state, kind, edited, entry));
          };
    // A product name that begins with a pair of bytes CP949 gives no character.
    QByteArray undecodable = log;
    const qsizetype name = undecodable.indexOf(cp949::encode(hangul.ProductName));
    undecodable[name] = char(0xA2);
    undecodable[name + 1] = char(0xE8);
    QByteArray full;
    for (int i = 0; i < logline::MaxRecords; ++i)
        full += encodeRecord(load(u"08:00:00"_s, ZeroPad(i, 3)));

    struct Case {
        const char* name;
        QByteArray log;
        std::function<void(ShipmentLogList&)> change;
    };
    const Case cases[] = {
        {"nothing changed", log, [](ShipmentLogList&) {}},
        {"a new entry among the ties", log,
         [&](ShipmentLogList& l) {
             commit(l, CommitKind::NewEntry, {}, load(u"08:00:00"_s, u"106"_s, u"A"_s, u"01"_s, 0));
         }},
        {"the same load entered again", log,
         [&](ShipmentLogList& l) { commit(l, CommitKind::NewEntry, {}, tieA); }},
        {"a tie moved to the start", log,
         [&](ShipmentLogList& l) {
             commit(l, CommitKind::Modification, lineOf(l, tieB), load(u"06:00:00"_s, u"106"_s, u"B"_s));
         }},
        {"a deletion", log,
         [&](ShipmentLogList& l) { commit(l, CommitKind::Deletion, lineOf(l, tieA), {}); }},
        {"every line deleted", bytesOf({early}),
         [&](ShipmentLogList& l) { commit(l, CommitKind::Deletion, lineOf(l, early), {}); }},
        {"loads appended meanwhile", log,
         [&](ShipmentLogList& l) {
             append({load(u"08:00:00"_s, u"106"_s, u"A"_s, u"01"_s, 3), load(u"06:30:00"_s)});
             commit(l, CommitKind::None, {}, {});
         }},
        {"a byte CP949 cannot decode", undecodable,
         [](const ShipmentLogList& l) {
             EXPECT_TRUE(l.lines().join(QString()).contains(QChar::ReplacementCharacter));
         }},
        {"more loads than the list numbers", full,
         [&](ShipmentLogList& l) { commit(l, CommitKind::NewEntry, {}, early); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.machine.writeFile(u"c:\\zir\\ha.dat"_s, c.log);
        ShipmentLogList saved;
        saved.load(app.paths, app.state);
        c.change(saved);
        const ShipmentLogList::Loaded written = saved.saveLog(app.paths, app.state);
        ShipmentLogList filled;
        const ShipmentLogList::Loaded loaded = filled.load(app.paths, app.state);
        EXPECT_EQ(written.outcome, loaded.outcome);
        EXPECT_EQ(written.length, loaded.length);
        EXPECT_EQ(saved.lines(), filled.lines());
        for (int i = 0; i < saved.size(); ++i)
            EXPECT_EQ(ShipmentLogLineRecordNo(saved.lines()[i]), i + 1);

        append({load(u"08:00:00"_s, u"106"_s, u"A"_s, u"01"_s, 4)});
        EXPECT_EQ(saved.mergeAppended(app.paths, app.state), filled.mergeAppended(app.paths, app.state));
        EXPECT_EQ(saved.lines(), filled.lines());
        EXPECT_EQ(saved.logBytes(), filled.logBytes());
    }
}

// A save writes "?" for stored bytes CP949 cannot read, so the line of such a
// load is corrected; among loads of the same date, time and mix a corrected
// line may sort elsewhere than its stored bytes did. The list after the save
// still stands as a fill of the new file puts it.
TEST_F(LogListTest, ACorrectedLineStandsWhereAFillOfTheNewFilePutsIt)
{
    const auto withName = [](const QByteArray& name) {
        QByteArray record = encodeRecord(load(u"08:00:00"_s));
        record.replace(recordview::placeOf(&ShipmentRecord::ProductName).offset, name.size(), name);
        return record;
    };
    struct Case {
        const char* name;
        QByteArray corrected;  // a product name the save corrects
        QByteArray tie;        // one that sorts between its stored and its corrected bytes
    };
    const Case cases[] = {
        {"a pair that is no character", QByteArray("\xA2\xE8") + "AAAAAAAA", "BBBBBBBBBB"},
        {"a character cut at the end", QByteArray("ABCDEFGHI\xB0"), "ABCDEFGHIJ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray log = withName(c.corrected) + withName(c.tie) + withName("5-21-150  ");
        app.machine.writeFile(u"c:\\zir\\ha.dat"_s, log);
        ShipmentLogList saved;
        saved.load(app.paths, app.state);
        saved.saveLog(app.paths, app.state);
        ASSERT_FALSE(logBytes().contains(c.corrected));
        ShipmentLogList filled;
        filled.load(app.paths, app.state);
        EXPECT_EQ(saved.lines(), filled.lines());
    }
}
