// A day's schedule without the screen: the line the entry boxes give, saving
// it with its customer and site names and the counters dispatch moved,
// blanking it, the review list and the printout.
#include "foundation/data_files.h"
#include "foundation/program_state.h"
#include "platform/file_error.h"
#include "schedule/order_line.h"
#include "schedule/schedule_day.h"
#include "schedule/schedule_report.h"
#include "support/machine_fixture.h"
#include "support/sample_records.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The one day every fixture test reads and writes; SetUp sets it as the work date, so the paths
// the data files build come from it.
const QString Day = u"20261212"_s;

// MachineFixture supplies the machine, paths and state that each helper below passes to the
// data-file openers.
class ScheduleDayTest : public ::testing::Test, public MachineFixture {
protected:
    // The "ye" folder under the work path must exist before a day's file can be opened; the test
    // at 312 removes it to make that opening fail.
    void SetUp() override
    {
        state.WorkFolder = TempMachine::workFolder();
        state.WorkDate = Day;
        QDir().mkpath(machine.workPath() + u"/ye"_s);
    }
    // Opens the day's file again on every call, so each check reads what the last write left on
    // disk and not a copy held by the test.
    ScheduleRecord stored(int n)
    {
        ScheduleFile file = datafiles::openScheduleFile(paths, state, Day);
        return file.read(n);
    }
    // Writes record n of the day through a fresh file handle, the same way stored reads it, so
    // tests can seed a day before the code under test runs.
    void store(int n, const ScheduleRecord& r)
    {
        ScheduleFile file = datafiles::openScheduleFile(paths, state, Day);
        file.write(n, r);
    }
    // Reads site master record n; the save writes the site name under the record number taken from
    // the line number, so tests look up the line's own number.
    QString siteName(int n)
    {
        SiteFile file = datafiles::openSiteFile(paths, state);
        return file.read(n).SiteName;
    }
    // Reads customer master record n, numbered the same way as the site records.
    QString customerName(int n)
    {
        CustomerFile file = datafiles::openCustomerFile(paths, state);
        return file.read(n).CustomerName;
    }
};

// Builds a line from typed boxes over a record of picks, without the screen: box values replace
// those fields, and every other field comes from the picks unchanged.
TEST(LineFromBoxesTest, BoxesOverThePicks)
{
    ScheduleRecord picks = sample::orderLine(9);
    picks.KsFlag = u"YES"_s;
    schedule::LineBoxes boxes;
    boxes.CustomerName = u"한국산업"_s;
    boxes.SiteName = u"부산현장"_s;
    // Box order as the expectations trace it: order number, planned, shipped, loads, start hour,
    // start minute, interval, distance, remarks, price, balance, balance volume; hour "08" and
    // minute "30" join into StartTime "0830".
    boxes.Numbers
        = {u"B-7       "_s, u"0000030"_s, u"0000012"_s, u"0002"_s,    u"08"_s,         u"30"_s,
           u"15"_s,         u"012"_s,     u"비고"_s,    u"0050000"_s, u"0000100000"_s, u"0000002"_s};
    boxes.AdmixtureName = u"AE제"_s;
    boxes.OrderedVolume = u"   6.00"_s;
    // Line number 5 becomes both CustomerNo and SiteNo, zero-padded to three digits as "005".
    const ScheduleRecord r = schedule::LineFromBoxes(picks, 5, boxes);
    // the line number names the customer and site records
    EXPECT_EQ(r.CustomerNo, u"005"_s);
    EXPECT_EQ(r.SiteNo, u"005"_s);
    EXPECT_EQ(r.CustomerName, u"한국산업"_s);
    EXPECT_EQ(r.SiteName, u"부산현장"_s);
    EXPECT_EQ(r.OrderNo, u"B-7       "_s);
    EXPECT_EQ(r.PlannedVolume, u"0000030"_s);
    EXPECT_EQ(r.ShippedVolume, u"0000012"_s);
    EXPECT_EQ(r.ShippedLoads, u"0002"_s);
    EXPECT_EQ(r.StartTime, u"0830"_s);
    EXPECT_EQ(r.IntervalMinutes, u"15"_s);
    EXPECT_EQ(r.SiteDistance, u"012"_s);
    EXPECT_EQ(r.Remarks, u"비고"_s);
    EXPECT_EQ(r.UnitPrice, u"0050000"_s);
    EXPECT_EQ(r.Balance, u"0000100000"_s);
    EXPECT_EQ(r.BalanceVolume, u"0000002"_s);
    EXPECT_EQ(r.AdmixtureName, u"AE제"_s);
    EXPECT_EQ(r.OrderedVolume, u"   6.00"_s);
    // The reserved tail is always 27 blanks, whatever the picks held.
    EXPECT_EQ(r.Reserved, QString(27, u' '));
    // the picks stay
    EXPECT_EQ(r.OrderKind, u"3"_s);
    EXPECT_EQ(r.MixNo, u"012"_s);
    EXPECT_EQ(r.ProductName, u"25-21-150 "_s);
    EXPECT_EQ(r.AdmixtureClass, u"1"_s);
    EXPECT_EQ(r.KsFlag, u"YES"_s);
}

TEST_F(ScheduleDayTest, ANewLineNamesItsCustomerAndSiteRecords)
{
    store(1, sample::orderLine(1));
    ScheduleRecord line = sample::orderLine(2);
    line.CustomerName = u"한국산업"_s;
    line.SiteName = u"부산현장"_s;
    // The two false flags say neither the shipped volume nor the loads box was typed, so the
    // stored counters stay.
    const schedule::SavedLine saved = schedule::SaveOrderLine(paths, state, Day, 2, line, false, false);
    EXPECT_EQ(saved.count, 2);
    EXPECT_EQ(stored(2).CustomerName.trimmed(), u"한국산업"_s);
    EXPECT_EQ(siteName(2).trimmed(), u"부산현장"_s);
    EXPECT_EQ(customerName(2).trimmed(), u"한국산업"_s);
    EXPECT_TRUE(siteName(1).trimmed().isEmpty());
}

// Dispatch can change a line's counters on disk while it is open for editing; the save re-reads
// them and keeps them unless the operator typed that box.
TEST_F(ScheduleDayTest, CountersDispatchMovedAreKeptUnlessTyped)
{
    ScheduleRecord moved = sample::orderLine(1);
    moved.OrderedVolume = u"  12.00"_s;
    moved.ShippedVolume = u"   6.00"_s;
    moved.ShippedLoads = u"0001"_s;
    store(1, moved);
    struct Case {
        bool shippedTyped, loadsTyped;
        QString shipped, loads;
    };
    // Each case gives the flags and the expected result: a typed box wins with the value from the
    // edited record, and an untouched one keeps the moved value from the file.
    const Case cases[] = {
        {false, false, u"   6.00"_s, u"0001"_s},
        {true, false, u"0000000"_s, u"0001"_s},
        {false, true, u"   6.00"_s, u"0000"_s},
    };
    for (const Case& c : cases) {
        // The trace number packs the flags as shippedTyped*2 + loadsTyped, so it reads 0, 2 or 1
        // for the three cases.
        SCOPED_TRACE(c.shippedTyped * 2 + c.loadsTyped);
        store(1, moved);
        const ScheduleRecord edited = sample::orderLine(1);  // opened before the loads
        const schedule::SavedLine saved
            = schedule::SaveOrderLine(paths, state, Day, 1, edited, c.shippedTyped, c.loadsTyped);
        // OrderedVolume has no typed flag, so in every case it is taken from the file.
        EXPECT_EQ(saved.line.OrderedVolume, u"  12.00"_s);  // never from the box
        EXPECT_EQ(saved.line.ShippedVolume, c.shipped);
        EXPECT_EQ(saved.line.ShippedLoads, c.loads);
        EXPECT_EQ(stored(1).ShippedVolume, c.shipped);
    }
}

// With "ye" removed the day's file cannot be opened: the save throws AppError before any master
// file is written, and the work folder holds no files at all afterwards.
TEST_F(ScheduleDayTest, ADayThatCannotBeOpenedLeavesTheMasterFilesAlone)
{
    QDir(machine.workPath() + u"/ye"_s).removeRecursively();
    EXPECT_THROW(schedule::SaveOrderLine(paths, state, Day, 1, sample::orderLine(1), false, false), AppError);
    EXPECT_FALSE(QFile::exists(machine.workPath() + u"/napum.dat"_s));
    EXPECT_EQ(QDir(machine.workPath()).entryList(QDir::Files), QStringList());
}

TEST_F(ScheduleDayTest, BlankedLinesLeaveTheReviewList)
{
    for (int n = 1; n <= 3; ++n)
        store(n, sample::orderLine(n));
    // The returned record is compared through encodeRecord, so every field's encoded bytes must
    // match the blanked values exactly.
    EXPECT_EQ(encodeRecord(schedule::BlankOrderLine(paths, state, Day, 2)),
              encodeRecord(schedule::blankedLineValues()));
    EXPECT_EQ(stored(2).OrderKind, u" "_s);
    EXPECT_EQ(stored(2).CustomerName, QString(24, u' '));
    const QStringList list = schedule::ReviewList(paths, state, Day);
    EXPECT_EQ(list,
              (QStringList{schedule::ScheduleReviewLine(1, stored(1)),
                           schedule::ScheduleReviewLine(3, stored(3))}));
}

// The printout is the page header for the title, column heading, moment, day and approval titles,
// followed by the body built from every stored line with its number.
TEST_F(ScheduleDayTest, PrintoutIsTheHeaderThenTheBodyOfEveryLine)
{
    for (int n = 1; n <= 2; ++n)
        store(n, sample::orderLine(n));
    state.ApprovalTitles = {u"담당"_s, u"대리"_s, u"과장"_s, u"부장"_s, u"이사"_s, u"사장"_s};
    // The print moment is passed in, so the header's date and time come from this value and not
    // from a clock.
    const PrintMoment printed{u"2026-12-12"_s, u"09:00:00"_s};
    const QStringList expected
        = SchedulePageHeader(schedule::PrintoutTitle(), schedule::PrintoutColumnHeading(), printed, Day,
                             state.ApprovalTitles)
        + schedule::PrintoutBody({{1, stored(1)}, {2, stored(2)}});
    EXPECT_EQ(schedule::Printout(paths, state, Day, printed), expected);
}

}  // namespace
