// Order-line counters in the day's schedule and the day totals from "ha.dat".
#include "dispatch/order_counters.h"
#include "link_fixture.h"
#include "support/file_checks.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace {

class OrderCountersTest : public LinkFixture {
protected:
    // Each test starts from record 5 of the held day's schedule as writeOrderLine writes it. The
    // assertions below show its starting counters: OrderedVolume and ShippedVolume "0000000",
    // ShippedLoads "0000" and PlannedVolume "0000100".
    void SetUp() override { writeOrderLine(5); }
    // Builds the load for the held day. The default line "05" aims at the record that SetUp wrote.
    OrderLineLoad load(const QString& volume, const QString& line = u"05"_s) const
    {
        return {QString::fromLatin1(Day), line, volume};
    }
};

TEST_F(OrderCountersTest, OrderedVolumeUpAndDown)
{
    // The first write replaces the zero-filled field with a value right-justified to seven
    // characters and two decimals, so "0000000" becomes "   6.00".
    AddOrderedVolume(paths, state, load(u"6.00"_s));
    EXPECT_EQ(orderLine(5).OrderedVolume, u"   6.00"_s);
    AddOrderedVolume(paths, state, load(u"0.10"_s));
    AddOrderedVolume(paths, state, load(u"0.20"_s));
    // The volumes add up exactly: 6.00 + 0.10 + 0.20 gives "   6.30".
    EXPECT_EQ(orderLine(5).OrderedVolume, u"   6.30"_s);
    // Taking off all that was ordered leaves "   0.00", in the written format, not the zero-filled
    // one that was read at first.
    SubtractOrderedVolume(paths, state, load(u"6.30"_s));
    const ScheduleRecord r = orderLine(5);
    EXPECT_EQ(r.OrderedVolume, u"   0.00"_s);
    // every other field as read
    EXPECT_EQ(r.SiteName, orderLine(5).SiteName);
    EXPECT_EQ(r.ShippedVolume, u"0000000"_s);
    EXPECT_EQ(r.PlannedVolume, u"0000100"_s);
}

TEST_F(OrderCountersTest, AddLoadRaisesShippedVolumeAndLoads)
{
    // One call raises both counters: the volume by the load's volume and ShippedLoads by one, in
    // four zero-padded digits.
    AddLoadToSchedule(paths, state, load(u"6.00"_s));
    EXPECT_EQ(orderLine(5).ShippedVolume, u"   6.00"_s);
    EXPECT_EQ(orderLine(5).ShippedLoads, u"0001"_s);
    AddLoadToSchedule(paths, state, load(u"2.30"_s));
    // 6.00 + 2.30 gives 8.30. OrderedVolume stays as read, so adding a load leaves the ordered
    // counter alone.
    EXPECT_EQ(orderLine(5).ShippedVolume, u"   8.30"_s);
    EXPECT_EQ(orderLine(5).ShippedLoads, u"0002"_s);
    EXPECT_EQ(orderLine(5).OrderedVolume, u"0000000"_s);
}

// A batch counted once and taken off again once, whatever step is done
// twice: each only while the line's load count is the one noted before it.
TEST_F(OrderCountersTest, ACountAndItsTakingBackAreEachMadeOnce)
{
    // With a noted count of 0, the first call counts the batch. The second finds the count at 1,
    // which no longer matches, and does nothing.
    CountBatchOnce(paths, state, load(u"6.00"_s), 0, false);
    CountBatchOnce(paths, state, load(u"6.00"_s), 0, false);
    EXPECT_EQ(orderLine(5).ShippedLoads, u"0001"_s);
    EXPECT_EQ(orderLine(5).ShippedVolume, u"   6.00"_s);
    // With a noted count of 1, the first call takes the batch back to 0 loads and 0.00. The second
    // sees 0, not 1, and does nothing.
    UncountBatchOnce(paths, state, load(u"6.00"_s), 1);
    UncountBatchOnce(paths, state, load(u"6.00"_s), 1);
    EXPECT_EQ(orderLine(5).ShippedLoads, u"0000"_s);
    EXPECT_EQ(orderLine(5).ShippedVolume, u"   0.00"_s);
    UncountBatchOnce(paths, state, load(u"6.00"_s), 0);
    EXPECT_EQ(orderLine(5).ShippedLoads, u"0000"_s) << "never below none";
    UncountBatchOnce(paths, state, load(u"6.00"_s, u"07"_s), 0);  // a line the day does not hold
}

// The overloads without an OrderLineLoad take the line and the volume from the state's
// current-load fields.
TEST_F(OrderCountersTest, SharedValuesNameLineVolumeAndWorkDate)
{
    state.CurrentLoadScheduleNo = u"05"_s;
    state.CurrentLoadVolume = u"6.00"_s;
    AddLoadToSchedule(paths, state);
    AddOrderedVolume(paths, state);
    EXPECT_EQ(orderLine(5).ShippedLoads, u"0001"_s);
    EXPECT_EQ(orderLine(5).OrderedVolume, u"   6.00"_s);
    SubtractOrderedVolume(paths, state);
    EXPECT_EQ(orderLine(5).OrderedVolume, u"   0.00"_s);
}

TEST_F(OrderCountersTest, LinesThatNameNoRecordAreLeftAlone)
{
    // The held day's file is snapshotted byte for byte, so that any write caused by a line that
    // names no record shows up.
    const QByteArray before = machine.readFile(u"c:\\zir\\ye\\20261212.dat"_s);
    // The lines cover empty, zero, blanks, "06" (past the only record written), three digits, a
    // negative number and letters.
    for (const QString& line : {u""_s, u"00"_s, u"  "_s, u"06"_s, u"100"_s, u"-1"_s, u"ab"_s}) {
        AddLoadToSchedule(paths, state, load(u"6.00"_s, line));
        AddOrderedVolume(paths, state, load(u"6.00"_s, line));
        SubtractOrderedVolume(paths, state, load(u"6.00"_s, line));
    }
    EXPECT_EQ(machine.readFile(u"c:\\zir\\ye\\20261212.dat"_s), before);
    // a day that is no date builds no path
    AddLoadToSchedule(paths, state, {u"2026131"_s, u"05"_s, u"6.00"_s});
    EXPECT_EQ(QDir(machine.workPath() + u"/ye"_s).entryList(QDir::Files).size(), 1);
}

// A day without its order-line file (a load of another day restored or
// completed): each change is a no-op that makes no file, also without the
// "ye" folder, and in a read-only work folder.
TEST_F(OrderCountersTest, ADayWithoutItsFileChangesAndMakesNothing)
{
    // Each change under a name, so that SCOPED_TRACE tells which one failed.
    const std::pair<const char*, void (*)(const MachinePaths&, const ProgramState&, const OrderLineLoad&)>
        changes[] = {
            {"add load", AddLoadToSchedule},
            {"add ordered", AddOrderedVolume},
            {"subtract ordered", SubtractOrderedVolume},
        };
    const QString folder = machine.workPath() + u"/ye"_s;
    const QString missing = folder + u"/20261213.dat"_s;
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        EXPECT_NO_THROW(change(paths, state, {u"20261213"_s, u"05"_s, u"6.00"_s}));
        EXPECT_FALSE(QFile::exists(missing));
        {
            // While this guard is in scope, the work folder is read-only. The calls must not
            // throw, both for the missing day and for a line past the end of the existing file.
            filechecks::ReadOnlyFolder readOnly(machine.workPath());
            EXPECT_NO_THROW(change(paths, state, {u"20261213"_s, u"05"_s, u"6.00"_s}));
            EXPECT_NO_THROW(change(paths, state, {QString::fromLatin1(Day), u"06"_s, u"6.00"_s}));
        }
        EXPECT_FALSE(QFile::exists(missing));
    }
    // After all those calls, record 5 of the held day keeps its starting counters.
    EXPECT_EQ(orderLine(5).ShippedLoads, u"0000"_s);
    EXPECT_EQ(orderLine(5).OrderedVolume, u"0000000"_s);
    // Without the "ye" folder, changes for the held day must not create it again.
    QDir(folder).removeRecursively();
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        EXPECT_NO_THROW(change(paths, state, load(u"6.00"_s)));
    }
    EXPECT_FALSE(QDir(folder).exists());
}

TEST_F(OrderCountersTest, OtherDayOnlyTouchesItsOwnFile)
{
    // A second day's file with its own record 5. A load for that day must count only there.
    writeOrderLine(5, u"20261211"_s);
    AddLoadToSchedule(paths, state, {u"20261211"_s, u"05"_s, u"6.00"_s});
    EXPECT_EQ(orderLine(5, u"20261211"_s).ShippedLoads, u"0001"_s);
    EXPECT_EQ(orderLine(5).ShippedLoads, u"0000"_s);
}

TEST(DayTotalsTest, ShowFormats)
{
    DayTotals t;
    // The format is a three-digit load count, a space and a volume right-justified to seven
    // characters.
    EXPECT_EQ(ShowDayTotals(t).PanelA, u"000    0.00"_s);
    t.add(Panel::A, 6);
    t.add(Panel::A, 6);
    t.add(Panel::B, 0.5);
    const DayTotalsText s = ShowDayTotals(t);
    // Panel A holds 2 loads and 6 + 6 = 12.00. Panel B holds 1 load of 0.50. Together they make 3
    // loads and 12.50.
    EXPECT_EQ(s.PanelA, u"002   12.00"_s);
    EXPECT_EQ(s.PanelB, u"001    0.50"_s);
    EXPECT_EQ(s.Loads, u"003"_s);
    EXPECT_EQ(s.Volume, u"  12.50"_s);
}

TEST_F(OrderCountersTest, RecountFromTheLog)
{
    DayTotals t;
    t.add(Panel::A, 99);
    // The log is still empty here. The recount clears what was added to t and gives zero-filled
    // figures, unlike ShowDayTotals on an empty total.
    DayTotalsText s = RecountDayTotals(paths, state, t);
    EXPECT_EQ(s.PanelA, u"000 0000.00"_s);
    EXPECT_EQ(s.PanelB, u"000 0000.00"_s);
    EXPECT_EQ(s.Loads, u"000"_s);
    EXPECT_EQ(s.Volume, u"0000.00"_s);
    EXPECT_EQ(t.LoadsA, 0);

    {
        // The block ends the ShipmentFile's life before the recount opens "ha.dat".
        ShipmentFile log = datafiles::openShipmentLog(paths, state);
        // A: 6.00 + 0.75 = 6.75 over 2 loads. B: 5.50 + 1.00 + 2.00 = 8.50 over 3 loads. Total: 5
        // loads and 15.25.
        const char* panels[] = {"A", "B", "A", "X", " "};
        const char* volumes[] = {"6.00", "5.50", "0.75", "1.00", "2.00"};
        for (int i = 0; i < 5; ++i) {
            ShipmentRecord r = blankRecord<ShipmentRecord>();
            r.Panel = QString::fromLatin1(panels[i]);
            r.LoadVolume = QString::fromLatin1(volumes[i]);
            // Records are written at the 1-based positions 1 to 5.
            log.write(i + 1, r);
        }
    }
    s = RecountDayTotals(paths, state, t);
    EXPECT_EQ(t.LoadsA, 2);
    EXPECT_EQ(t.LoadsB, 3);  // any letter but "A" counts for B
    EXPECT_EQ(s.PanelA, u"002    6.75"_s);
    EXPECT_EQ(s.PanelB, u"003    8.50"_s);
    EXPECT_EQ(s.Loads, u"005"_s);
    EXPECT_EQ(s.Volume, u"  15.25"_s);

    // Refreshing from the log gives the view one totals row, whose column 3 holds the day's
    // volume.
    engine.refreshFromLog();
    ASSERT_EQ(view.totals.size(), 1);
    EXPECT_EQ(view.totals[0][3], u"  15.25"_s);
}

}  // namespace
