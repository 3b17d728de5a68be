// What "ha.dat" holds, told by each batch's identity: whatever the log
// screen does to the log (a rewrite in another order, a deletion, a clear),
// the index answers for the log as it stands; it makes no log by looking,
// and a long log costs little memory.
#include "dispatch/completion.h"
#include "dispatch/panel_frame.h"
#include "dispatch/shipment_log_index.h"
#include "foundation/record_file.h"
#include "platform/files.h"
#include "support/temp_machine.h"

#include <QFile>

#include <malloc.h>
#include <optional>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

ShipmentRecord batch(const char* time, const char* truck = "101", const char* weight = "01234")
{
    QByteArray report = QByteArray("END0001") + "2026-12-12" + time + "007600" + truck + "25-24-150 ";
    for (int i = 0; i < 13; ++i)
        report += weight;
    return completedLoad(panel::BatchReport::parse(report), {}, u"01"_s, Panel::A);
}

// Load i of a long day: a batch of its own time (a second apart).
ShipmentRecord nth(int i)
{
    const QByteArray time = QByteArray::number(i / 3600 % 24).rightJustified(2, '0') + ':'
        + QByteArray::number(i / 60 % 60).rightJustified(2, '0') + ':'
        + QByteArray::number(i % 60).rightJustified(2, '0');
    return batch(time.constData(), QByteArray::number(100 + i / 86400 % 900).constData());
}

// The bytes of loads 0..n-1.
QByteArray logOf(int n)
{
    QByteArray bytes;
    bytes.reserve(qsizetype(n) * 161);
    for (int i = 0; i < n; ++i)
        bytes += encodeRecord(nth(i));
    return bytes;
}

// The bytes this process has read from files so far, as the system counts
// them ("rchar"); nothing where the system does not tell.
std::optional<qint64> bytesRead()
{
    QFile io(u"/proc/self/io"_s);
    if (!io.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray& line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return std::nullopt;
}

class ShipmentLogIndexTest : public ::testing::Test {
protected:
    QString log() const { return machine.workPath() + u"/ha.dat"_s; }
    // Whether the log holds the record's batch, as the index tells it.
    bool holds(ShipmentLogIndex& index, const ShipmentRecord& r) const
    {
        return index.placeOf(log(), ShipmentLogIndex::identity(r)).has_value();
    }
    TempMachine machine;
};

TEST_F(ShipmentLogIndexTest, AnswersForTheLogAsItStands)
{
    ShipmentLogIndex index;
    const ShipmentRecord one = batch("08:00:00"), two = batch("09:00:00"), three = batch("10:00:00");
    EXPECT_FALSE(holds(index, one));
    EXPECT_FALSE(QFile::exists(log())) << "no log made by looking";

    index.append(log(), one);
    index.append(log(), two);
    EXPECT_TRUE(holds(index, one));
    EXPECT_TRUE(holds(index, two));
    EXPECT_FALSE(holds(index, three));
    // the same load a second later, or with other weights, is another batch
    EXPECT_FALSE(holds(index, batch("08:00:01")));
    EXPECT_FALSE(holds(index, batch("08:00:00", "101", "01235")));
    EXPECT_FALSE(holds(index, batch("08:00:00", "102")));

    struct Case {
        const char* name;
        QByteArray bytes;
        bool one, two, three;
    };
    const Case cases[] = {
        {"rewritten in another order with an entry",
         encodeRecord(three) + encodeRecord(two) + encodeRecord(one), true, true, true},
        {"a record deleted", encodeRecord(three) + encodeRecord(one), true, false, true},
        {"a torn tail", encodeRecord(two) + encodeRecord(one).left(100), false, true, false},
        {"cleared", {}, false, false, false},
    };
    for (const auto& c : cases) {
        files::writeWhole(log(), c.bytes);  // as the log screen saves
        EXPECT_EQ(holds(index, one), c.one) << c.name;
        EXPECT_EQ(holds(index, two), c.two) << c.name;
        EXPECT_EQ(holds(index, three), c.three) << c.name;
        // the same answers by one read, without the index
        for (const auto& [r, held] :
             {std::pair{one, c.one}, std::pair{two, c.two}, std::pair{three, c.three}})
            EXPECT_EQ(ShipmentLogIndex::scan(log(), ShipmentLogIndex::identity(r)).has_value(), held)
                << c.name;
    }
    // appended through another handle, in the same place as before
    files::writeWhole(log(), encodeRecord(three));
    EXPECT_FALSE(holds(index, two));
    QFile f(log());
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(encodeRecord(two));
    f.close();
    EXPECT_TRUE(holds(index, two));
    index.append(log(), one);
    EXPECT_TRUE(holds(index, one));
    EXPECT_EQ(QFile(log()).size(), 3 * 161);
    EXPECT_EQ(index.placeOf(log(), ShipmentLogIndex::identity(two)), 2);

    // a record written over another in its place (a hand entry the panel's record replaces)
    const ShipmentRecord panels = batch("11:00:00");
    index.replace(log(), 2, panels);
    EXPECT_TRUE(holds(index, panels));
    EXPECT_FALSE(holds(index, two));
    EXPECT_EQ(ShipmentLogIndex::scan(log(), ShipmentLogIndex::identity(panels)), 2);
    ShipmentRecord otherPanel = panels;
    otherPanel.Panel = u"B"_s;
    EXPECT_FALSE(holds(index, otherPanel)) << "the panel is part of a batch";
}

// A record written over another through the index (a lent load's own
// batch in the place of the report lent to it, at the first, a middle or the
// last place of a long log): the index stands for the log as written, so
// neither identity is looked for by a read of the log: the one written over
// is no longer there, the new one is at that place, by one read of it.
TEST_F(ShipmentLogIndexTest, AReplaceKeepsTheIndexStandingForTheLog)
{
    if (!bytesRead())
        GTEST_SKIP() << "the system does not count the bytes read";
    constexpr int Records = 1000;
    for (const int place : {1, 500, Records}) {
        SCOPED_TRACE(place);
        files::writeWhole(log(), logOf(Records));
        ShipmentLogIndex index;
        ASSERT_EQ(index.placeOf(log(), ShipmentLogIndex::identity(nth(0))), 1);  // taken
        const ShipmentRecord was = nth(place - 1), own = batch("23:59:59", "777", "00500");
        index.replace(log(), place, own);
        EXPECT_TRUE(index.current(log(), files::stampOf(log())));

        const qint64 before = *bytesRead();
        const std::optional<int> wasAt = index.placeOf(log(), ShipmentLogIndex::identity(was));
        const std::optional<int> ownAt = index.placeOf(log(), ShipmentLogIndex::identity(own));
        const qint64 read = *bytesRead() - before;
        EXPECT_EQ(wasAt, std::nullopt);
        EXPECT_EQ(ownAt, place);
        EXPECT_LT(read, 1000) << "one record and the count itself, never the log's " << Records * 161;
        // as a read of the whole log tells
        EXPECT_EQ(ShipmentLogIndex::scan(log(), ShipmentLogIndex::identity(was)), std::nullopt);
        EXPECT_EQ(ShipmentLogIndex::scan(log(), ShipmentLogIndex::identity(own)), place);
        EXPECT_EQ(index.placeOf(log(), ShipmentLogIndex::identity(nth(place % Records))), place % Records + 1)
            << "the others stay";
    }
}

// The same batch twice in the log (entered by hand as the panel made it):
// a replace of one of its records leaves the other found.
TEST_F(ShipmentLogIndexTest, ABatchTwiceInTheLogIsFoundWhileOneOfItsRecordsStands)
{
    const ShipmentRecord one = batch("08:00:00"), two = batch("09:00:00"), three = batch("10:00:00");
    files::writeWhole(log(), encodeRecord(one) + encodeRecord(two) + encodeRecord(three) + encodeRecord(two));
    ShipmentLogIndex index;
    EXPECT_TRUE(holds(index, two));
    index.replace(log(), 4, batch("11:00:00"));
    EXPECT_EQ(index.placeOf(log(), ShipmentLogIndex::identity(two)), 2);
    index.replace(log(), 2, batch("12:00:00"));
    EXPECT_FALSE(holds(index, two));
    EXPECT_TRUE(holds(index, one));
    EXPECT_TRUE(holds(index, three));
    EXPECT_TRUE(holds(index, batch("11:00:00")));
    EXPECT_TRUE(holds(index, batch("12:00:00")));
}

// One record of the log read by its place: the record written there, by one
// read of its place, not of the log; beyond the end, in a partial tail and
// in a missing log, what a record file reads there (blanks), nothing made.
TEST_F(ShipmentLogIndexTest, ARecordIsReadByItsPlaceAlone)
{
    constexpr int Records = 1000;
    files::writeWhole(log(), logOf(Records));
    for (const int place : {1, 500, Records}) {
        const std::optional<qint64> before = bytesRead();
        const ShipmentRecord r = readRecordAt<ShipmentRecord>(log(), place);
        const std::optional<qint64> after = bytesRead();
        EXPECT_EQ(encodeRecord(r), encodeRecord(nth(place - 1))) << place;
        if (before && after)
            EXPECT_LT(*after - *before, 1000) << place << ": one record, never the log's " << Records * 161;
    }
    const QByteArray blank = encodeRecord(blankRecord<ShipmentRecord>());
    EXPECT_EQ(encodeRecord(readRecordAt<ShipmentRecord>(log(), Records + 1)), blank);
    EXPECT_EQ(encodeRecord(readRecordAt<ShipmentRecord>(log(), 5 * Records)), blank);
    try {
        readRecordAt<ShipmentRecord>(log(), 0);
        ADD_FAILURE() << "place 0 read";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), 63);
    }

    const QByteArray tail = encodeRecord(nth(Records)).left(100);
    QFile f(log());
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(tail);
    f.close();
    EXPECT_EQ(encodeRecord(readRecordAt<ShipmentRecord>(log(), Records + 1)), tail + blank.mid(100))
        << "a partial tail filled with blanks";

    const QString none = machine.workPath() + u"/il/ha.dat"_s;
    EXPECT_EQ(encodeRecord(readRecordAt<ShipmentRecord>(none, 1)), blank);
    EXPECT_FALSE(QFile::exists(none)) << "nothing made by looking";
}

// A day's log of 50,000 loads: the index holds at most 3 MB.
TEST_F(ShipmentLogIndexTest, LongLogCostsLittleMemory)
{
    QByteArray bytes = logOf(50000);
    files::writeWhole(log(), bytes);
    bytes.clear();
    bytes.squeeze();
    const ShipmentRecord last = batch("13:53:19", "100");
    ShipmentLogIndex index;
    const std::size_t before = mallinfo2().uordblks;
    EXPECT_TRUE(holds(index, last));
    const std::size_t after = mallinfo2().uordblks;
    EXPECT_LE(after - before, std::size_t(3) << 20) << (after - before) << " bytes";
}

}  // namespace
