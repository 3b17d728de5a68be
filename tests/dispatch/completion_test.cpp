// Finished-batch reports: the shipment record, what is acknowledged and
// remembered, and what happens when something fails on the way.
#include "dispatch/completion.h"
#include "link_fixture.h"
#include "platform/cp949.h"

using namespace Qt::Literals::StringLiterals;
using panel::frame;

namespace {

// The weights of the fixture's report, as the log stores them.
const QByteArray ReportWeightsStored = "0100001100012000130001400"
                                       "00300"
                                       "123.4"
                                       "00150"
                                       "00010"
                                       "01.25"
                                       "00.00"
                                       "00.50"
                                       "00.07";

TEST(CompletionFormsTest, VolumeFromKey)
{
    EXPECT_EQ(volumeFromKey("007600123"), u"6.00"_s);
    EXPECT_EQ(volumeFromKey("007075123"), u"0.75"_s);
    EXPECT_EQ(volumeFromKey("007990123"), u"9.90"_s);
}

TEST(CompletionFormsTest, StoredWeights)
{
    struct Case {
        std::array<QByteArray, 13> sent;
        const char* stored;
        bool lost;
    } cases[] = {
        {{"01000", "01100", "01200", "01300", "01400", "00300", "01234", "01234", "00010", "00125", "00000",
          "00050", "00007"},
         "01000"
         "01100"
         "01200"
         "01300"
         "01400"
         "00300"
         "123.4"
         "01234"
         "00010"
         "01.25"
         "00.00"
         "00.50"
         "00.07",
         false},
        // C2 loses a "1", A4 a "9": the stored forms cut them off
        {{"00000", "00000", "00000", "00000", "00000", "00000", "11234", "00000", "00000", "00000", "00000",
          "00000", "90007"},
         "00000"
         "00000"
         "00000"
         "00000"
         "00000"
         "00000"
         "123.4"
         "00000"
         "00000"
         "00.00"
         "00.00"
         "00.00"
         "00.07",
         true},
    };
    for (const auto& c : cases) {
        bool lost = !c.lost;
        const QString stored = storedWeights(c.sent, &lost);
        EXPECT_EQ(stored.size(), 65);
        EXPECT_EQ(stored, QString::fromLatin1(c.stored));
        EXPECT_EQ(lost, c.lost);
    }
}

class CompletionTest : public LinkFixture {
protected:
    void SetUp() override
    {
        writeOrderLine(1);
        writeOrderLine(2);
    }
    // Row 1 requested and taken up by the panel; returns its key.
    QByteArray batching(Panel p, const QString& line = u"01"_s, const QString& truck = u"101"_s,
                        const QString& day = QString::fromLatin1(Day))
    {
        reserve(p, line, u"6.00"_s, truck, u"007"_s, day);
        ticks(2);
        panelSends(p, "OK!");
        engine.tick();
        const QByteArray k = queue(p).row(1).Key;
        panelSends(p, status(k));
        engine.tick();
        sent(p);
        return k;
    }
    const QByteArray ack = frame("OK!");
};

TEST_F(CompletionTest, AcceptedReportBecomesOneShipmentRecord)
{
    const QByteArray k1 = batching(Panel::B);
    reserve(Panel::B, u"02"_s, u"5.00"_s, u"102"_s);
    ticks(2);  // row 2 requested and sent
    sent(Panel::B);
    const QByteArray k2 = queue(Panel::B).row(2).Key;
    view.totals.clear();

    panelSends(Panel::B, report(k1));
    engine.tick();
    EXPECT_EQ(sent(Panel::B), ack);

    QByteArray expected = "2026-12-12"
                          "08:15:30"
                          "007"
                          "25-24-150 "
                          "1"
                          "6.00"
                          "101"
                          "01"
                          "001";
    expected += ReportWeightsStored;
    expected += "B"
                "3"
        + QByteArray(50, ' ');
    ASSERT_EQ(expected.size(), 161);
    EXPECT_EQ(shipmentLog(), expected);

    // row 1 removed, row 2 moved up with its key
    EXPECT_EQ(queue(Panel::B).occupiedCount(), 1);
    EXPECT_EQ(queue(Panel::B).row(1).TruckNo, u"102"_s);
    EXPECT_EQ(queue(Panel::B).row(1).Key, k2);
    EXPECT_EQ(link(Panel::B).LastBatchReport, report(k1) + panel::checksum(report(k1)));
    // counters
    const ScheduleRecord line = orderLine(1);
    EXPECT_EQ(line.ShippedVolume, u"   6.00"_s);
    EXPECT_EQ(line.ShippedLoads, u"0001"_s);
    EXPECT_EQ(engine.dayTotals().LoadsB, 1);
    ASSERT_EQ(view.totals.size(), 1);
    EXPECT_EQ(view.totals[0], (QStringList{u"000    0.00"_s, u"001    6.00"_s, u"001"_s, u"   6.00"_s}));
    EXPECT_EQ(state.CurrentLoadMixNo, u"007"_s);
    EXPECT_EQ(state.CurrentLoadVolume, u"6.00"_s);
    EXPECT_EQ(state.CurrentLoadTruckNo, u"101"_s);
    EXPECT_EQ(state.CurrentLoadSiteNo, u"001"_s);
    EXPECT_EQ(state.CurrentLoadScheduleNo, u"01"_s);
    EXPECT_EQ(state.CurrentLoadOrderKind, u"3"_s);

    // the moved-up load's report matches it
    panelSends(Panel::B, report(k2, "08:20:00"));
    engine.tick();
    EXPECT_EQ(shipmentLog().size(), 2 * 161);
    EXPECT_TRUE(queue(Panel::B).empty());
}

TEST_F(CompletionTest, SerialIsNeverLookedAt)
{
    const QByteArray k = batching(Panel::A);
    QByteArray p = report(k);
    p.replace(3, 4, "?\xb0\xa1 ");  // not digits, a double-byte character among them
    panelSends(Panel::A, p);
    engine.tick();
    EXPECT_EQ(sent(Panel::A), ack);
    EXPECT_EQ(shipmentLog().left(18), "2026-12-1208:15:30");
    EXPECT_TRUE(queue(Panel::A).empty());
}

TEST_F(CompletionTest, RepeatOfTheLastAcceptedReportIsOnlyAcknowledged)
{
    const QByteArray k = batching(Panel::A);
    panelSends(Panel::A, report(k));
    engine.tick();
    sent(Panel::A);
    // the same load again in row 1 (same truck and volume): the repeat is still no new batch
    reserve(Panel::A, u"01"_s, u"6.00"_s, u"101"_s);
    ticks(2);
    sent(Panel::A);
    engine.resetForScreenLoad();  // also after the screen was opened again
    panelSends(Panel::A, report(k));
    engine.tick();
    EXPECT_EQ(sent(Panel::A), ack);
    EXPECT_EQ(shipmentLog().size(), 161);
    EXPECT_EQ(queue(Panel::A).occupiedCount(), 1);
    EXPECT_EQ(orderLine(1).ShippedLoads, u"0001"_s);
}

// The panel batched row 2 before row 1: row 2 is recorded with its own order
// line and leaves; row 1 stays as it was.
TEST_F(CompletionTest, ReportOfAnotherQueuedRowCompletesThatRow)
{
    const QByteArray k1 = batching(Panel::A);
    reserve(Panel::A, u"02"_s, u"5.00"_s, u"102"_s);
    ticks(2);
    sent(Panel::A);
    const QByteArray k2 = queue(Panel::A).row(2).Key;
    ASSERT_FALSE(k2.isEmpty());
    panelSends(Panel::A, "OK!");
    panelSends(Panel::A, status(k1, k2));
    ticks(2);
    sent(Panel::A);

    panelSends(Panel::A, report(k2, "08:20:00"));
    engine.tick();
    EXPECT_EQ(sent(Panel::A), ack);
    const QByteArray log = shipmentLog();
    ASSERT_EQ(log.size(), 161);
    EXPECT_EQ(log.mid(10, 8), "08:20:00");
    EXPECT_EQ(log.mid(32, 4), "5.00");
    EXPECT_EQ(log.mid(36, 3), "102");
    EXPECT_EQ(log.mid(39, 2), "02");   // row 2's order line
    EXPECT_EQ(log.mid(41, 3), "002");  // and its site
    EXPECT_EQ(orderLine(2).ShippedLoads, u"0001"_s);
    EXPECT_EQ(orderLine(1).ShippedLoads, u"0000"_s);
    EXPECT_EQ(queue(Panel::A).row(1).Key, k1);
    EXPECT_EQ(queue(Panel::A).row(1).Status, u"금회"_s);
    EXPECT_FALSE(queue(Panel::A).row(2).occupied());
    EXPECT_EQ(engine.dayTotals().LoadsA, 1);
}

// A report that names no queued load is a batch all the same: recorded from
// what it carries with the order-line fields blank, counted in the day totals,
// and told on the transmit line, where it stands over the frames sent, and in
// "msg.dat". Its repeat, also after a restart, is only acknowledged.
TEST_F(CompletionTest, ReportOfNoQueuedLoadIsRecordedWithoutItsOrderLine)
{
    const QByteArray k = batching(Panel::A);
    const QByteArray foreign = report(key("009", "1.00", "999"), "09:10:11");
    panelSends(Panel::A, foreign);
    engine.tick();
    EXPECT_EQ(sent(Panel::A), ack);
    QByteArray expected = "2026-12-12"
                          "09:10:11"
                          "009"
                          "25-24-150 "
                          " "
                          "1.00"
                          "999"
                          "  "
                          "   ";
    expected += ReportWeightsStored;
    expected += "A"
                " "
        + QByteArray(50, ' ');
    EXPECT_EQ(shipmentLog(), expected);
    EXPECT_EQ(queue(Panel::A).row(1).Key, k) << "row 1 waits for its own report";
    EXPECT_EQ(engine.dayTotals().LoadsA, 1);
    // the current load is the one recorded, as for any completed batch (a
    // slip reprinted in mode "Y" shows it)
    EXPECT_EQ(state.CurrentLoadTruckNo, u"999"_s);
    EXPECT_EQ(state.CurrentLoadMixNo, u"009"_s);
    EXPECT_EQ(state.CurrentLoadVolume, u"1.00"_s);
    EXPECT_EQ(state.CurrentLoadProductName, u"25-24-150 "_s);
    EXPECT_EQ(state.CurrentLoadScheduleNo, u""_s);
    EXPECT_TRUE(state.CurrentLoadSiteNo.trimmed().isEmpty());
    const QString notice
        = u" 예정 없는 출하 (차량 999 09:10:11) - 출하 일보 정리 업무에서 예정을 입력하십시오. "_s;
    EXPECT_EQ(view.line(Panel::A, StatusLine::Transmit), notice);
    EXPECT_TRUE(view.isRed(Panel::A, StatusLine::Transmit));
    EXPECT_TRUE(messageLog().contains(cp949::encode(notice)));

    // it stands over the frames sent afterwards, and over a passing notice
    panelSends(Panel::A, "OK6");
    engine.tick();
    EXPECT_EQ(sent(Panel::A), ack);
    EXPECT_EQ(view.line(Panel::A, StatusLine::Transmit), notice);
    EXPECT_TRUE(view.isRed(Panel::A, StatusLine::Transmit));

    // repeated: only acknowledged
    panelSends(Panel::A, foreign);
    engine.tick();
    EXPECT_EQ(sent(Panel::A), ack);
    EXPECT_EQ(shipmentLog().size(), 161);

    // a restart: the last report is forgotten, "ha.dat" is the proof
    engine.closePorts();
    ProgramState restarted;
    restarted.WorkFolder = state.WorkFolder;
    restarted.WorkDate = state.WorkDate;
    RecordingView view2;
    LinkEngine engine2(restarted, paths, dialogs, clock, view2);
    engine2.openPorts(serialPorts());
    engine2.refreshFromLog();
    EXPECT_EQ(view2.line(Panel::A, StatusLine::Transmit), notice) << "the notice stands at a restart too";
    panelSends(Panel::A, foreign);
    engine2.tick();
    EXPECT_EQ(sent(Panel::A), ack);
    EXPECT_EQ(shipmentLog().size(), 161);
    EXPECT_EQ(engine2.dayTotals().LoadsA, 1);

    // once the clerk has given the load its order line the notice goes
    ShipmentRecord r = decodeRecord<ShipmentRecord>(shipmentLog());
    r.ScheduleNo = u"01"_s;
    machine.writeFile(u"c:\\zir\\ha.dat"_s, encodeRecord(r));
    engine2.refreshFromLog();
    EXPECT_EQ(view2.line(Panel::A, StatusLine::Transmit), u""_s);
    EXPECT_FALSE(view2.isRed(Panel::A, StatusLine::Transmit));
}

// A repeat of a report the log holds (its answer lost, a restart): only
// acknowledged, not recorded or counted again. A row of the same truck and
// load still queued is another load (the batch's own row left the queue
// before its record was written), so it stays.
TEST_F(CompletionTest, ReportTheLogHoldsAlreadyIsOnlyAnswered)
{
    const QByteArray k = batching(Panel::A);
    reserve(Panel::A, u"02"_s, u"5.00"_s, u"102"_s);
    const DispatchQueue before = queue(Panel::A);
    const QByteArray r = report(k);
    panelSends(Panel::A, r);
    engine.tick();
    ASSERT_EQ(shipmentLog().size(), 161);
    ASSERT_EQ(orderLine(1).ShippedLoads, u"0001"_s);
    const QByteArray logged = shipmentLog();
    // restarted with the queues as they stood before the record
    engine.closePorts();
    ProgramState restarted;
    restarted.WorkFolder = state.WorkFolder;
    restarted.WorkDate = state.WorkDate;
    restarted.QueueA = before;
    RecordingView view2;
    LinkEngine engine2(restarted, paths, dialogs, clock, view2);
    engine2.openPorts(serialPorts());
    sent(Panel::A);
    panelSends(Panel::A, r);
    engine2.tick();
    EXPECT_EQ(sent(Panel::A).left(7), ack);
    EXPECT_EQ(shipmentLog(), logged);
    EXPECT_EQ(orderLine(1).ShippedLoads, u"0001"_s);
    EXPECT_EQ(restarted.QueueA.row(1).TruckNo, u"101"_s) << "a load of the same truck stays";
    EXPECT_EQ(restarted.QueueA.occupiedCount(), 2);
    EXPECT_EQ(engine2.dayTotals().LoadsA, 1) << "the log's one load, not counted again";
}

TEST_F(CompletionTest, WrongCheckCharactersAreNotAcknowledgedAndRowOneWaitsForTheRepeat)
{
    const QByteArray k = batching(Panel::A);
    QByteArray bad = frame(report(k));
    bad[111] = bad[111] == '0' ? '1' : '0';
    panelSendsRaw(Panel::A, bad);
    engine.tick();
    EXPECT_TRUE(sent(Panel::A).isEmpty());
    EXPECT_EQ(queue(Panel::A).row(1).Key, k);
    EXPECT_TRUE(link(Panel::A).LastBatchReport.isEmpty());
    panelSends(Panel::A, report(k));
    engine.tick();
    EXPECT_EQ(sent(Panel::A), ack);
    EXPECT_EQ(shipmentLog().size(), 161);
}

// A screen whose totals labels fail: a step after the append.
class FailingTotalsView : public RecordingView {
public:
    void showDayTotals(const DayTotalsText&) override { throw AppError(57); }
};

TEST_F(CompletionTest, FailureAfterTheAppendStillFinishesTheLoadAndIsReported)
{
    FailingTotalsView failing;
    LinkEngine other(state, paths, dialogs, clock, failing);
    other.setPort(Panel::A, engine.port(Panel::A));
    const QByteArray k = batching(Panel::A);
    panelSends(Panel::A, report(k));
    other.tick();
    EXPECT_EQ(sent(Panel::A), ack);
    EXPECT_EQ(shipmentLog().size(), 161);
    EXPECT_TRUE(queue(Panel::A).empty());
    EXPECT_EQ(orderLine(1).ShippedLoads, u"0001"_s);
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_TRUE(dialogs.last().text.startsWith(u"장치 입출력 오류입니다.   57\r\r"_s));
}

TEST_F(CompletionTest, LoadCompletesOnTheDayItWasReservedOn)
{
    writeOrderLine(1, u"20261211"_s);
    const QByteArray k = batching(Panel::A, u"01"_s, u"101"_s, u"20261211"_s);
    state.WorkDate = u"20261215"_s;  // another screen moved the work date on
    panelSends(Panel::A, report(k));
    engine.tick();
    EXPECT_EQ(orderLine(1, u"20261211"_s).ShippedLoads, u"0001"_s);
    EXPECT_EQ(orderLine(1).ShippedLoads, u"0000"_s);
    EXPECT_FALSE(machine.exists(u"c:\\zir\\ye\\20261215.dat"_s));
}

// A load of a day whose order-line file is gone: its order line reads blank,
// the batch is recorded and acknowledged, and no file is made for the day.
TEST_F(CompletionTest, LoadOfADayWithoutItsFileMakesNoFile)
{
    const QByteArray k = batching(Panel::A, u"01"_s, u"101"_s, u"20261213"_s);
    panelSends(Panel::A, report(k));
    engine.tick();
    EXPECT_EQ(sent(Panel::A), ack);
    const QByteArray log = shipmentLog();
    ASSERT_EQ(log.size(), 161);
    EXPECT_EQ(log.mid(31, 1), " ");   // admixture class
    EXPECT_EQ(log.mid(39, 2), "01");  // order line from the row
    EXPECT_TRUE(queue(Panel::A).empty());
    EXPECT_EQ(dialogs.count(), 0);
    EXPECT_FALSE(machine.exists(u"c:\\zir\\ye\\20261213.dat"_s));
    EXPECT_EQ(orderLine(1).ShippedLoads, u"0000"_s);
}

TEST_F(CompletionTest, LostWeightDigitIsShown)
{
    const QByteArray k = batching(Panel::A);
    panelSends(Panel::A,
               report(k, "08:15:30",
                      {"01000", "01100", "01200", "01300", "01400", "00300", "51234", "00150", "00010",
                       "00125", "00000", "00050", "00007"}));
    engine.tick();
    EXPECT_EQ(view.line(Panel::A, StatusLine::Transmit), LinkEngine::weightDigitNotice());
    EXPECT_EQ(shipmentLog().mid(74, 5), "123.4");
}

TEST_F(CompletionTest, OrderLineOutsideTheFileReadsBlankAndCountsNothing)
{
    // line 45 is not in the day's file: blank schedule values, no record 0
    const QByteArray k = batching(Panel::A, u"45"_s);
    panelSends(Panel::A, report(k));
    engine.tick();
    const QByteArray log = shipmentLog();
    ASSERT_EQ(log.size(), 161);
    EXPECT_EQ(log.mid(31, 1), " ");    // admixture class
    EXPECT_EQ(log.mid(39, 2), "45");   // order line from the row
    EXPECT_EQ(log.mid(41, 3), "   ");  // site
    EXPECT_EQ(orderLine(1).ShippedLoads, u"0000"_s);
    ScheduleFile f = datafiles::openScheduleFile(paths, state);
    EXPECT_EQ(f.count(), 2);
}

}  // namespace
