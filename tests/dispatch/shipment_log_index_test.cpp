// What "ha.dat" holds, told by each batch's identity: whatever the log
// screen does to the log (a rewrite in another order, a deletion, a clear),
// the index answers for the log as it stands; it makes no log by looking,
// and a long log costs little memory.
#include "dispatch/completion.h"
#include "dispatch/panel_frame.h"
#include "dispatch/shipment_log_index.h"
#include "platform/files.h"
#include "support/temp_machine.h"

#include <QFile>

#include <malloc.h>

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

// A day's log of 50,000 loads: the index holds at most 3 MB.
TEST_F(ShipmentLogIndexTest, LongLogCostsLittleMemory)
{
    QByteArray bytes;
    bytes.reserve(50000 * 161);
    for (int i = 0; i < 50000; ++i) {
        const QByteArray time = QByteArray::number(i / 3600 % 24).rightJustified(2, '0') + ':'
            + QByteArray::number(i / 60 % 60).rightJustified(2, '0') + ':'
            + QByteArray::number(i % 60).rightJustified(2, '0');
        bytes += encodeRecord(batch(time.constData(), QByteArray::number(100 + i / 86400 % 900).constData()));
    }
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
