// Finished-batch reports: the shipment record, what is acknowledged and
// remembered, and what happens when something fails on the way.
#include "dispatch/completion.h"
#include "link_fixture.h"

using namespace Qt::Literals::StringLiterals;
using panel::frame;

namespace {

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
    expected += "0100001100012000130001400"
                "00300"
                "123.4"
                "00150"
                "00010"
                "01.25"
                "00.00"
                "00.50"
                "00.07";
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

TEST_F(CompletionTest, ForeignKeyIsAcknowledgedShownAndNotRemembered)
{
    const QByteArray k = batching(Panel::A);
    const QByteArray foreign = report(key("009", "1.00", "999"));
    for (int i = 0; i < 2; ++i) {
        view.events.clear();
        panelSends(Panel::A, foreign);
        engine.tick();
        EXPECT_EQ(sent(Panel::A), ack);
        EXPECT_EQ(view.line(Panel::A, StatusLine::Transmit), u" 출하 지시 DATA가 아님 "_s);
        EXPECT_TRUE(view.events.contains(u"A2 red"_s)) << "judged again: " << i;
    }
    EXPECT_FALSE(machine.exists(u"c:\\zir\\ha.dat"_s) && !shipmentLog().isEmpty());
    EXPECT_TRUE(link(Panel::A).LastBatchReport.isEmpty());
    EXPECT_EQ(queue(Panel::A).row(1).Key, k);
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

TEST_F(CompletionTest, FailureBeforeTheAppendLeavesTheReportForItsRepeat)
{
    const QByteArray k = batching(Panel::A);
    // "ha.dat" cannot be opened: a folder stands in its place
    QDir().mkpath(machine.workPath() + u"/ha.dat"_s);
    panelSends(Panel::A, report(k));
    engine.tick();
    EXPECT_TRUE(sent(Panel::A).isEmpty()) << "not acknowledged";
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().style, 64);
    EXPECT_EQ(dialogs.last().title, u"Error Message           "_s);
    EXPECT_TRUE(dialogs.last().text.endsWith(u"\r\r작업 중 중대한 ERROR가 생겼습니다."_s));
    EXPECT_TRUE(link(Panel::A).LastBatchReport.isEmpty());
    EXPECT_TRUE(link(Panel::A).ReceiveBuffer.isEmpty());
    EXPECT_EQ(queue(Panel::A).row(1).Key, k);
    EXPECT_EQ(orderLine(1).ShippedLoads, u"0000"_s);

    QDir(machine.workPath() + u"/ha.dat"_s).removeRecursively();
    panelSends(Panel::A, report(k));
    engine.tick();
    EXPECT_EQ(sent(Panel::A), ack);
    EXPECT_EQ(shipmentLog().size(), 161);
    EXPECT_TRUE(queue(Panel::A).empty());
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
