// "queue.dat": the dispatch queues as a restart finds them. Every row comes
// back as it stood, cell by cell, and so does every batch on its way to disk,
// every settled load and every load that took its batch; a file that is torn, foreign or of an earlier
// layout is refused whole, never read as garbage; the previous version's
// rows and reports read; a save cut short leaves the queues saved before.
#include "dispatch/queue_file.h"
#include "foundation/formatting.h"
#include "foundation/program_state.h"
#include "foundation/records.h"
#include "platform/files.h"
#include "support/temp_machine.h"

#include <tuple>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int L = RecordLayout<QueueRecord>::length;
constexpr int Asked = 21;  // when a row was asked for: "Q", panel, row, date and time, check

QueueRow rowOf(const QString& line, const QString& truck, const QString& status, const QByteArray& key,
               const QString& day = u"20261212"_s)
{
    QueueRow r;
    r.OrderLine = line;
    // as a schedule line reads them: fitted to 24 columns
    r.CustomerName = FitToByteWidth(u"대한건설(주)"_s, 24);
    r.SiteName = FitToByteWidth(u"서울 강남 현장"_s, 24);
    r.MixNo = u"007"_s;
    r.ProductName = u"25-24-150 "_s;
    r.Shipped = u"  12.00"_s;
    r.LoadVolume = u"6.00"_s;
    r.TruckNo = truck;
    r.Status = status;
    r.Day = day;
    r.Key = key;
    return r;
}

// Both queues with rows of every status, keys with blanks (an empty mix or
// truck caption), a row of another day, and two rows with the time the
// panel was asked for them (unless `asked` is false: none, as the previous
// versions kept them).
std::pair<DispatchQueue, DispatchQueue> sampleQueues(bool asked = true)
{
    DispatchQueue a, b;
    a.row(1) = rowOf(u"01"_s, u"105"_s, u"금회"_s, "007600105");
    a.row(2) = rowOf(u"02"_s, u"106"_s, u"확인"_s, "007600106");
    a.row(3) = rowOf(u"02"_s, u"107"_s, u"전송"_s, "007600   ");
    a.row(4) = rowOf(u"03"_s, u"108"_s, u""_s, {});
    b.row(1) = rowOf(u"05"_s, u"201"_s, u"예약"_s, "   600201", u"20261211"_s);
    if (asked) {
        a.row(1).AskedAt = u"20261212080500"_s;
        a.row(1).Answered = true;
        a.row(2).AskedAt = u"20261212081000"_s;
        b.row(1).AskedAt = u"20261211235950"_s;
        b.row(1).TakenBeside = true;
        b.row(1).Answered = true;
    }
    return {a, b};
}

void expectSameRows(const DispatchQueue& got, const DispatchQueue& want)
{
    for (int n = 1; n <= DispatchQueue::Rows; ++n) {
        const QueueRow& g = got.row(n);
        const QueueRow& w = want.row(n);
        SCOPED_TRACE(n);
        EXPECT_EQ(g.OrderLine, w.OrderLine);
        EXPECT_EQ(g.CustomerName, w.CustomerName);
        EXPECT_EQ(g.SiteName, w.SiteName);
        EXPECT_EQ(g.MixNo, w.MixNo);
        EXPECT_EQ(g.ProductName, w.ProductName);
        EXPECT_EQ(g.Shipped, w.Shipped);
        EXPECT_EQ(g.LoadVolume, w.LoadVolume);
        EXPECT_EQ(g.TruckNo, w.TruckNo);
        EXPECT_EQ(g.Status, w.Status);
        EXPECT_EQ(g.Day, w.Day);
        EXPECT_EQ(g.Key, w.Key);
        EXPECT_EQ(g.AskedAt, w.AskedAt);
        EXPECT_EQ(g.TakenBeside, w.TakenBeside);
        EXPECT_EQ(g.Answered, w.Answered);
    }
}

// Batches on their way to disk: one of a queued load whose count is noted,
// one of a load the clerk had deleted, whose count is not known yet, one of
// no queued load, and one of a load entered by hand, recorded already.
QList<StagedBatch> sampleBatches()
{
    StagedBatch one;
    one.Panel = Panel::A;
    one.Body = QByteArray("END0001") + "2026-12-12" + "08:15:30" + "007600105" + "25-24-150 "
        + QByteArray(65, '1') + "<?";
    one.OrderLine = u"01"_s;
    one.Day = u"20261212"_s;
    one.CountBefore = 12;
    StagedBatch two = one;
    two.CountBefore = StagedBatch::CountUnknown;
    two.OrderAgain = true;
    StagedBatch three = one;
    three.Panel = Panel::B;
    three.OrderLine.clear();
    three.Day.clear();
    three.CountBefore = StagedBatch::NoCount;
    StagedBatch four = one;
    four.CountBefore = StagedBatch::NoCount;
    four.AfterHand = true;
    four.Recorded = true;
    four.HandEntry = QByteArray("A2026-12-1208:10:00007") + QByteArray(72, '2');
    four.HandArchived = true;
    // a lent load's own batch in its earlier report's place, and that
    // report moved to the older load
    StagedBatch five = one;
    five.CountBefore = StagedBatch::NoCount;
    five.Replaces = QByteArray("A2026-12-1208:11:00007") + QByteArray(72, '4');
    five.ReplacesLine = u"02"_s;
    StagedBatch six = four;
    six.MovedFrom = u"02"_s;
    six.MovedFor = u"20261212081500"_s;
    // an earlier record moving in place to the older load's line, its old
    // line's count not read yet, and read
    StagedBatch seven = one;
    seven.Replaces = five.Replaces;
    seven.ReplacesLine = u"02"_s;
    seven.MovedFrom = u"02"_s;
    seven.MovedFor = u"20261212082000"_s;
    seven.Relines = true;
    seven.UncountBefore = StagedBatch::CountUnknown;
    StagedBatch eight = seven;
    eight.UncountBefore = 4;
    eight.Recorded = true;
    return {one, two, three, four, five, six, seven, eight};
}

QList<SettledLoad> sampleSettled()
{
    SettledLoad deleted;
    deleted.Panel = Panel::B;
    deleted.Settled = SettledLoad::Answer::Deleted;
    deleted.Key = "   600201";
    deleted.OrderLine = u"05"_s;
    deleted.Day = u"20261211"_s;
    deleted.SettledAt = u"20261212000130"_s;
    deleted.TakenBeside = true;
    SettledLoad byHand;
    byHand.Key = "007600105";
    byHand.OrderLine = u"01"_s;
    byHand.Day = u"20261212"_s;
    byHand.SettledAt = u"20261212103000"_s;
    byHand.Now = SettledLoad::State::Reported;
    byHand.BatchAt = u"20261212102500"_s;
    byHand.HandEntry = QByteArray("A2026-12-1210:25:00007") + QByteArray(72, '3');
    byHand.HandArchived = true;
    byHand.AskedAt = u"20261212101000"_s;
    SettledLoad again = deleted;  // held, asked for again, its first request never answered
    again.Settled = SettledLoad::Answer::AskedAgain;
    again.Unanswered = true;
    again.AskedAt = u"20261212000100"_s;
    SettledLoad checked = byHand;  // settled while held for checking
    checked.Unlisted = true;
    checked.Now = SettledLoad::State::Waits;
    checked.HandEntry.clear();
    checked.HandArchived = false;
    return {deleted, byHand, checked, again};
}

QList<TakenLoad> sampleTaken()
{
    return {{Panel::A, "007600105", u"20261212102000"_s}, {Panel::B, "   600201", u"20261211235950"_s}};
}

void expectSameBatches(const QList<StagedBatch>& got, const QList<StagedBatch>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (int i = 0; i < want.size(); ++i) {
        const StagedBatch& g = got[i];
        const StagedBatch& w = want[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(g.Panel, w.Panel);
        EXPECT_EQ(g.Body, w.Body);
        EXPECT_EQ(g.OrderLine, w.OrderLine);
        EXPECT_EQ(g.Day, w.Day);
        EXPECT_EQ(g.CountBefore, w.CountBefore);
        EXPECT_EQ(g.OrderAgain, w.OrderAgain);
        EXPECT_EQ(g.AfterHand, w.AfterHand);
        EXPECT_EQ(g.Recorded, w.Recorded);
        EXPECT_EQ(g.HandEntry, w.HandEntry);
        EXPECT_EQ(g.HandArchived, w.HandArchived);
        EXPECT_EQ(g.Replaces, w.Replaces);
        EXPECT_EQ(g.ReplacesLine, w.ReplacesLine);
        EXPECT_EQ(g.MovedFrom, w.MovedFrom);
        EXPECT_EQ(g.MovedFor, w.MovedFor);
        EXPECT_EQ(g.Relines, w.Relines);
        EXPECT_EQ(g.UncountBefore, w.UncountBefore);
        EXPECT_TRUE(g.Stored) << "read from the file";
    }
}

void expectSameSettled(const QList<SettledLoad>& got, const QList<SettledLoad>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (int i = 0; i < want.size(); ++i) {
        const SettledLoad& g = got[i];
        const SettledLoad& w = want[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(g.Panel, w.Panel);
        EXPECT_EQ(g.Settled, w.Settled);
        EXPECT_EQ(g.Key, w.Key);
        EXPECT_EQ(g.OrderLine, w.OrderLine);
        EXPECT_EQ(g.Day, w.Day);
        EXPECT_EQ(g.SettledAt, w.SettledAt);
        EXPECT_EQ(g.Now, w.Now);
        EXPECT_EQ(g.BatchAt, w.BatchAt);
        EXPECT_EQ(g.HandEntry, w.HandEntry);
        EXPECT_EQ(g.HandArchived, w.HandArchived);
        EXPECT_EQ(g.AskedAt, w.AskedAt);
        EXPECT_EQ(g.TakenBeside, w.TakenBeside);
        EXPECT_EQ(g.Unlisted, w.Unlisted);
    }
}

QList<PanelClock> sampleClocks()
{
    PanelClock doubted{Panel::A, 90, 97, true, 7200};
    doubted.Doubt = PanelClock::Offsets{690, 697};
    PanelClock toldDoubt{Panel::B, -3, 4, false};
    toldDoubt.Doubt = PanelClock::Offsets{-603, -596};
    toldDoubt.DoubtTold = true;
    PanelClock measuredDoubt{Panel::A, 60, 64, false};
    measuredDoubt.Doubt = PanelClock::Offsets{-600, -590};
    measuredDoubt.DoubtMeasured = true;
    PanelClock openDoubt = doubted;
    openDoubt.DoubtOpen = true;
    PanelClock toldOpenDoubt = toldDoubt;
    toldOpenDoubt.DoubtOpen = true;
    return {{Panel::A, -87400006, -87399990, true},
            {Panel::B, -3, 4, false},
            doubted,
            toldDoubt,
            measuredDoubt,
            openDoubt,
            toldOpenDoubt};
}

// One of each pair of flags: the clock's, and a batch seen under way.
QList<LentLoad> sampleLent()
{
    return {{Panel::A, "007600105", LentLoad::Was::Row, u"02"_s, u"20261212"_s, u"20261212101500"_s,
             QByteArray(111, '5'), true, false},
            {Panel::B, "   600201", LentLoad::Was::Settled, u"05"_s, u"20261211"_s, u"20261211235000"_s,
             QByteArray(111, '6'), false, false},
            {Panel::A, "007600106", LentLoad::Was::Row, u"03"_s, u"20261212"_s, u"20261212102000"_s,
             QByteArray(111, '7'), true, true},
            {Panel::A, "007600107", LentLoad::Was::Row, u"04"_s, u"20261212"_s, u"20261212102500"_s,
             QByteArray(111, '8'), false, true}};
}

// A record of the file closed by its check, as the file writes it.
QByteArray checkedRecord(QByteArray record)
{
    return record + QByteArray::number(qChecksum(record), 16).rightJustified(4, '0').toUpper();
}

TEST(QueueFileTest, EveryRowComesBackAsItStood)
{
    const auto [a, b] = sampleQueues();
    const QByteArray bytes = EncodeQueues(a, b);
    EXPECT_EQ(bytes.size(), 10 * L + 3 * Asked);
    const std::optional<StoredQueues> back = DecodeQueues(bytes);
    ASSERT_TRUE(back);
    expectSameRows(back->A, a);
    expectSameRows(back->B, b);
    EXPECT_TRUE(back->batches.isEmpty());
    EXPECT_EQ(EncodeQueues(back->A, back->B), bytes);
    EXPECT_TRUE(DecodeQueues(EncodeQueues({}, {}))->A.empty());

    const QList<StagedBatch> batches = sampleBatches();
    const QList<SettledLoad> settled = sampleSettled();
    const QList<PanelClock> clocks = sampleClocks();
    const QList<TakenLoad> taken = sampleTaken();
    const QList<LentLoad> lent = sampleLent();
    const QList<NamedLoad> named = {{Panel::B, "   600201", 1, u"05"_s, u"20261211"_s, u"20261211235000"_s},
                                    {Panel::B, "   600201", 0, u"06"_s, u"20261212"_s, u"20261212000500"_s}};
    const QByteArray full = EncodeQueues(a, b, batches, settled, clocks, taken, lent, named);
    const std::optional<StoredQueues> again = DecodeQueues(full);
    ASSERT_TRUE(again);
    expectSameRows(again->A, a);
    expectSameBatches(again->batches, batches);
    expectSameSettled(again->settled, settled);
    ASSERT_EQ(again->clocks.size(), clocks.size());
    for (int i = 0; i < clocks.size(); ++i) {
        EXPECT_EQ(again->clocks[i].Panel, clocks[i].Panel);
        EXPECT_EQ(again->clocks[i].Earliest, clocks[i].Earliest);
        EXPECT_EQ(again->clocks[i].Latest, clocks[i].Latest);
        EXPECT_EQ(again->clocks[i].Told, clocks[i].Told);
        EXPECT_EQ(again->clocks[i].Stepped, clocks[i].Stepped);
        EXPECT_EQ(again->clocks[i].DoubtTold, clocks[i].DoubtTold);
        EXPECT_EQ(again->clocks[i].DoubtMeasured, clocks[i].DoubtMeasured);
        EXPECT_EQ(again->clocks[i].DoubtOpen, clocks[i].DoubtOpen);
        ASSERT_EQ(again->clocks[i].Doubt.has_value(), clocks[i].Doubt.has_value());
        if (clocks[i].Doubt) {
            EXPECT_EQ(again->clocks[i].Doubt->Earliest, clocks[i].Doubt->Earliest);
            EXPECT_EQ(again->clocks[i].Doubt->Latest, clocks[i].Doubt->Latest);
        }
    }
    ASSERT_EQ(again->lent.size(), lent.size());
    for (int i = 0; i < lent.size(); ++i) {
        const LentLoad& g = again->lent[i];
        EXPECT_EQ(g.Panel, lent[i].Panel);
        EXPECT_EQ(g.Key, lent[i].Key);
        EXPECT_EQ(g.Is, lent[i].Is);
        EXPECT_EQ(g.OrderLine, lent[i].OrderLine);
        EXPECT_EQ(g.Day, lent[i].Day);
        EXPECT_EQ(g.AskedAt, lent[i].AskedAt);
        EXPECT_EQ(g.Body, lent[i].Body);
        EXPECT_EQ(g.ByClock, lent[i].ByClock);
        EXPECT_EQ(g.SeenSince, lent[i].SeenSince);
    }
    ASSERT_EQ(again->taken.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(again->taken[i].Panel, taken[i].Panel);
        EXPECT_EQ(again->taken[i].Key, taken[i].Key);
        EXPECT_EQ(again->taken[i].AskedAt, taken[i].AskedAt);
    }
    const auto fieldsOf
        = [](const NamedLoad& n) { return std::tie(n.Panel, n.Key, n.Kind, n.OrderLine, n.Day, n.AskedAt); };
    ASSERT_EQ(again->named.size(), named.size());
    for (int i = 0; i < named.size(); ++i)
        EXPECT_TRUE(fieldsOf(again->named[i]) == fieldsOf(named[i])) << i;
    EXPECT_EQ(EncodeQueues(again->A, again->B, again->batches, again->settled, again->clocks, again->taken,
                           again->lent, again->named),
              full);
}

// The previous version's file: its rows carried a number where the spare
// field is, and its unwritten reports a stage; the rows read as they stood,
// and each report is taken with its count to be read before it is made. Its
// panel clock, measured from late reports too, is not taken; the settled
// loads of the last version read with the time they were asked for not
// known, and its clock (from prompt reports only) as not told.
TEST(QueueFileTest, ThePreviousVersionsFileReads)
{
    const auto [a, b] = sampleQueues(false);
    QByteArray earlier = EncodeQueues(a, b);
    // row 1 of panel A with its log mark, checked again
    QByteArray row = earlier.left(L);
    row.replace(L - 10, 6, "001234");
    row.replace(L - 4, 4,
                QByteArray::number(qChecksum(row.first(L - 4)), 16).rightJustified(4, '0').toUpper());
    earlier.replace(0, L, row);
    const QByteArray body = sampleBatches().front().Body;
    for (const char* stage : {"1", "2"})
        earlier += checkedRecord(QByteArray("A") + stage + "01" + "20261212" + body);
    // and the last version's staged batch and settled load
    earlier += checkedRecord(QByteArray("KB0220261212") + "00007" + "OH" + body);
    earlier += checkedRecord(QByteArray("SAY") + "007600105" + "03" + "20261212" + "20261213");
    earlier += checkedRecord(QByteArray("CA") + "+0000000095" + "+0000003600" + QByteArray(33, ' '));
    QByteArray lastVersion = EncodeQueues({}, {}, {}, {sampleSettled()[1]}).mid(10 * L);
    lastVersion = lastVersion.left(lastVersion.size() - 4 - 14);  // without the time it was asked for
    lastVersion[0] = 'L';
    earlier += checkedRecord(lastVersion);
    earlier += checkedRecord(QByteArray("PB") + "-0000000003" + "+0000000004");
    const std::optional<StoredQueues> read = DecodeQueues(earlier);
    ASSERT_TRUE(read);
    expectSameRows(read->A, a);
    ASSERT_EQ(read->batches.size(), 3);
    for (int i = 0; i < 2; ++i) {
        const StagedBatch& batch = read->batches[i];
        EXPECT_EQ(batch.Body, body);
        EXPECT_EQ(batch.OrderLine, u"01"_s);
        EXPECT_EQ(batch.CountBefore, StagedBatch::CountUnknown);
    }
    const StagedBatch& last = read->batches[2];
    EXPECT_EQ(last.Panel, Panel::B);
    EXPECT_EQ(last.OrderLine, u"02"_s);
    EXPECT_EQ(last.CountBefore, 7);
    EXPECT_TRUE(last.OrderAgain && last.AfterHand);
    EXPECT_FALSE(last.Recorded);
    EXPECT_TRUE(last.HandEntry.isEmpty());
    EXPECT_EQ(last.Body, body);
    ASSERT_EQ(read->settled.size(), 2);
    SettledLoad lastSettled = sampleSettled()[1];
    lastSettled.AskedAt.clear();
    expectSameSettled({read->settled[1]}, {lastSettled});
    const SettledLoad& s = read->settled[0];
    EXPECT_EQ(s.Panel, Panel::A);
    EXPECT_EQ(s.Settled, SettledLoad::Answer::EnterByHand);
    EXPECT_EQ(s.Key, "007600105");
    EXPECT_EQ(s.OrderLine, u"03"_s);
    EXPECT_EQ(s.SettledAt, u"20261213235959"_s) << "the end of the day it was settled";
    EXPECT_EQ(s.Now, SettledLoad::State::Waits);
    ASSERT_EQ(read->clocks.size(), 1) << "the oldest clock measured again from a prompt report";
    EXPECT_EQ(read->clocks[0].Panel, Panel::B);
    EXPECT_EQ(read->clocks[0].Earliest, -3);
    EXPECT_EQ(read->clocks[0].Latest, 4);
    EXPECT_FALSE(read->clocks[0].Told);
}

TEST(QueueFileTest, ATornOrForeignFileIsRefusedWhole)
{
    const auto [a, b] = sampleQueues();
    const QByteArray good = EncodeQueues(a, b);
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    QByteArray flipped = good;
    flipped[3 * L + 60] = 'X';  // a byte of row 4 changed
    QByteArray swapped = good.mid(L, L) + good.left(L) + good.mid(2 * L);
    QByteArray renumbered = good;
    renumbered.replace(3 * L + 1, 1, "9");  // a row number that is not its place
    const QByteArray withReports
        = EncodeQueues(a, b, sampleBatches(), sampleSettled(), sampleClocks(), sampleTaken());
    QByteArray reportFlipped = withReports;
    reportFlipped[10 * L + 30] ^= 1;  // a byte of the first staged batch changed
    const QByteArray withClocks = EncodeQueues(a, b, sampleBatches(), sampleSettled(), sampleClocks());
    QByteArray clockFlipped = withClocks;
    clockFlipped[withClocks.size() - 10] ^= 1;  // a byte of the last clock changed
    QByteArray takenFlipped = withReports;
    takenFlipped[withReports.size() - 10] ^= 1;  // a byte of the last taken load changed
    const QByteArray withSettled = EncodeQueues(a, b, {}, sampleSettled());
    QByteArray settledFlipped = withSettled;
    settledFlipped[withSettled.size() - 10] ^= 1;  // a byte of the last settled load changed
    QByteArray unknownRecord = withReports;
    unknownRecord[10 * L] = 'X';
    QByteArray askedFlipped = withReports;
    askedFlipped[10 * L + 5] ^= 1;  // a byte of the first asked time changed
    // the earlier layout: 106-byte rows, customer and site in 25 bytes, no log mark
    QByteArray earlier;
    for (int i = 0; i < 10; ++i)
        earlier += good.mid(i * L, 106);
    const Case cases[] = {
        {"empty", {}},
        {"cut in a record", good.left(5 * L + 40)},
        {"whole records missing", good.left(5 * L)},
        {"a byte too many", good + ' '},
        {"a byte changed", flipped},
        {"rows out of place", swapped},
        {"row number changed", renumbered},
        {"another file", QByteArray(10 * L, ' ')},
        {"a clock cut short", withClocks.chopped(3)},
        {"a clock changed", clockFlipped},
        {"a taken load cut short", withReports.chopped(3)},
        {"a taken load changed", takenFlipped},
        {"a staged batch changed", reportFlipped},
        {"a settled load changed", settledFlipped},
        {"an asked time changed", askedFlipped},
        {"a record of no known kind", unknownRecord},
        {"the earlier layout", earlier},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(DecodeQueues(c.bytes)) << c.name;
}

TEST(QueueFileTest, ASaveCutShortLeavesTheQueuesSavedBefore)
{
    TempMachine machine;
    ProgramState state;
    state.WorkFolder = TempMachine::workFolder();
    const auto [a, b] = sampleQueues();
    const QByteArray before = EncodeQueues(a, {});
    WriteQueueFile(machine.paths(), state, before);
    const QByteArray after = EncodeQueues(a, b);
    for (qint64 stop = 0; stop < after.size(); stop += 97) {
        files::limitWritesForTesting(stop);
        EXPECT_THROW(WriteQueueFile(machine.paths(), state, after), AppError) << stop;
        files::limitWritesForTesting(-1);
        const QueueFileRead read = ReadQueueFile(machine.paths(), state);
        ASSERT_EQ(read.state, QueueFileRead::State::Read) << stop;
        expectSameRows(read.queues.A, a);
        EXPECT_TRUE(read.queues.B.empty()) << stop;
    }
    WriteQueueFile(machine.paths(), state, after);
    expectSameRows(ReadQueueFile(machine.paths(), state).queues.B, b);

    // a file torn some other way is told, not read
    machine.writeFile(u"c:\\zir\\queue.dat"_s, after.left(700));
    EXPECT_EQ(ReadQueueFile(machine.paths(), state).state, QueueFileRead::State::Unreadable);
    EXPECT_TRUE(ReadQueueFile(machine.paths(), state).queues.A.empty());
    QFile::remove(machine.host(u"c:\\zir\\queue.dat"_s));
    EXPECT_EQ(ReadQueueFile(machine.paths(), state).state, QueueFileRead::State::Missing);
}

}  // namespace
