// The log screen's working copy of "ha.dat": filled sorted, records appended
// meanwhile merged before a rewrite, a changed log refused, and the log
// written back in list order.
#include "dailyreports/shipment_log_line.h"
#include "shiplog/log_list.h"
#include "shiplog_fixture.h"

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
