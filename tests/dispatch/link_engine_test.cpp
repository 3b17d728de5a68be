// The link engine tick by tick over the in-memory lines: timing, statuses,
// answers, notices, the link log, how broken input is handled, and lines that
// fail and come back (also over pseudo-terminals).
#include "dispatch/reservation.h"
#include "link_fixture.h"
#include "panel_clerk.h"
#include "platform/cp949.h"
#include "platform/files.h"
#include "platform/qt_serial_port.h"
#include "support/panel_simulator.h"

#include <QFile>

#include <random>

using namespace Qt::Literals::StringLiterals;
using panel::frame;

namespace {

// Nothing here checks what reaches the disk (link_durability_test does), so
// the files are not synced: a recovery run syncs "queue.dat" and "ha.dat"
// hundreds of times, which is most of its time on a busy disk.
class SkipSyncs : public ::testing::Environment {
public:
    void SetUp() override { files::skipSyncsForTesting(true); }
    void TearDown() override { files::skipSyncsForTesting(false); }
};
const auto* const skipSyncs = ::testing::AddGlobalTestEnvironment(new SkipSyncs);

const QString Sent = u"전송"_s;
const QString Batching = u"금회"_s;
const QString Reserved = u"예약"_s;

class LinkEngineTest : public LinkFixture {
protected:
    void SetUp() override
    {
        writeOrderLine(1);
        writeOrderLine(2);
    }
    const QByteArray k1 = key("007", "6.00", "101");
    const QByteArray k2 = key("007", "5.00", "102");
    const QByteArray req1 = frame("RES1" + k1 + "001   ");
    const QByteArray req2 = frame("RES1" + k2 + "002   ");
    const QByteArray ack = frame("OK!");

    // Ticks a quarter of a second apart until the monotonic clock reads t:
    // quarters add up exactly, so a minute ends on a tick.
    void runUntil(double t)
    {
        while (clock.monotonicSeconds() < t) {
            clock.advance(0.25);
            engine.tick();
        }
    }
    // Panel A batching truck 101, holding 102 in reserve, 103 waiting behind
    // them: the panel's status report is its last good frame.
    void batchingReservedAndWaiting()
    {
        reserve(Panel::A, u"01"_s, u"6.00"_s, u"101"_s);
        reserve(Panel::A, u"02"_s, u"5.00"_s, u"102"_s);
        reserve(Panel::A, u"01"_s, u"6.00"_s, u"103"_s);
        ticks(2);
        panelSends(Panel::A, "OK!");
        ticks(2);
        panelSends(Panel::A, "OK1");
        panelSends(Panel::A, status(k1, k2));
        engine.tick();
        sent(Panel::A);
        ASSERT_EQ(queue(Panel::A).row(1).Status, Batching);
        ASSERT_EQ(queue(Panel::A).row(2).Status, Reserved);
        ASSERT_EQ(queue(Panel::A).row(3).Status, u""_s);
    }
    // The rows of panel A the clerk may settle.
    QList<int> settleableRows() const
    {
        QList<int> rows;
        for (int r = 1; r <= DispatchQueue::Rows; ++r) {
            if (engine.settleable(Panel::A, r))
                rows << r;
        }
        return rows;
    }
};

// --- timing ---------------------------------------------------------------

TEST_F(LinkEngineTest, RequestLeavesNextTickAndEveryFiftyTicksWithErrorFromTheFourth)
{
    reserve(Panel::A, u"01"_s, u"6.00"_s, u"101"_s);
    engine.tick();  // T: built
    EXPECT_EQ(queue(Panel::A).row(1).Status, Sent);
    EXPECT_EQ(link(Panel::A).PendingRequest, "RES1" + k1 + "001   ");
    EXPECT_TRUE(sent(Panel::A).isEmpty());

    QList<int> sendings;
    for (int t = 1; t <= 160; ++t) {
        view.events.clear();
        engine.tick();
        const QByteArray out = sent(Panel::A);
        if (out.isEmpty())
            continue;
        EXPECT_EQ(out, req1) << "tick " << t;
        sendings << t;
        const QStringList texts = view.textsOn(Panel::A, StatusLine::Transmit);
        if (sendings.size() >= 4) {
            // the notice first, then the frame replaces it
            ASSERT_EQ(texts.size(), 2);
            EXPECT_EQ(texts[0], u" 통신  ERROR "_s);
            EXPECT_EQ(texts[1], QString::fromLatin1(req1));
        } else {
            EXPECT_EQ(texts, QStringList{QString::fromLatin1(req1)});
        }
    }
    EXPECT_EQ(sendings, (QList<int>{1, 51, 101, 151}));
    EXPECT_EQ(link(Panel::A).RetryCount, 4);
    EXPECT_EQ(clock.beeps(), 1);
    EXPECT_EQ(clock.waits(), QList<double>{0.1});
}

TEST_F(LinkEngineTest, NoticeIsRedBeepWaitThenLightGreen)
{
    view.events.clear();
    engine.showLinkNotice(Panel::B, StatusLine::Receive, u" 금회로 상행 되었습니다. "_s);
    EXPECT_EQ(view.events, (QStringList{u"B3 red"_s, u"B3 text  금회로 상행 되었습니다. "_s, u"B3 green"_s}));
    EXPECT_EQ(clock.beeps(), 1);
    EXPECT_EQ(clock.waits(), QList<double>{0.1});
}

// --- requests and statuses ------------------------------------------------

TEST_F(LinkEngineTest, AcknowledgedRequestIsNotRebuiltUntilStatusReportSaysOtherwise)
{
    reserve(Panel::A, u"01"_s, u"6.00"_s, u"101"_s);
    reserve(Panel::A, u"02"_s, u"5.00"_s, u"102"_s);
    ticks(2);
    EXPECT_EQ(sent(Panel::A), req1);
    panelSends(Panel::A, "OK!");
    engine.tick();
    // the answer is acknowledged; row 2 is requested in the same tick
    EXPECT_TRUE(sent(Panel::A) == ack);
    EXPECT_EQ(queue(Panel::A).row(1).Status, Sent);
    EXPECT_EQ(queue(Panel::A).row(2).Status, Sent);
    EXPECT_EQ(link(Panel::A).PendingRequest, "RES1" + k2 + "002   ");
    engine.tick();
    EXPECT_EQ(sent(Panel::A), req2);
    panelSends(Panel::A, "OK1");
    engine.tick();
    EXPECT_EQ(sent(Panel::A), ack);
    EXPECT_TRUE(link(Panel::A).PendingRequest.isEmpty());
    ticks(60);
    EXPECT_TRUE(sent(Panel::A).isEmpty()) << "nothing rebuilt while both rows say 전송";

    panelSends(Panel::A, status(k1, k2));
    engine.tick();
    EXPECT_EQ(sent(Panel::A), ack);
    EXPECT_EQ(queue(Panel::A).row(1).Status, Batching);
    EXPECT_EQ(queue(Panel::A).row(2).Status, Reserved);

    // a report that no longer lists a reserved row: taken by the panel and
    // gone, it is held for the clerk, not requested again
    panelSends(Panel::A, status(k1));
    engine.tick();
    EXPECT_EQ(queue(Panel::A).row(1).Status, Batching);
    EXPECT_EQ(queue(Panel::A).row(2).Status, u"확인"_s);
    EXPECT_TRUE(link(Panel::A).PendingRequest.isEmpty());
}

TEST_F(LinkEngineTest, RowTwoOnlyAfterRowOneIsTakenUp)
{
    reserve(Panel::B, u"01"_s, u"6.00"_s, u"101"_s);
    reserve(Panel::B, u"02"_s, u"5.00"_s, u"102"_s);
    reserve(Panel::B, u"02"_s, u"5.00"_s, u"103"_s);
    ticks(80);
    EXPECT_EQ(queue(Panel::B).row(1).Status, Sent);
    EXPECT_EQ(queue(Panel::B).row(2).Status, u""_s);
    EXPECT_EQ(queue(Panel::B).row(3).Status, u""_s);
    EXPECT_TRUE(sent(Panel::A).isEmpty());
}

TEST_F(LinkEngineTest, StatusReportTable)
{
    struct Case {
        const char* name;
        std::array<QByteArray, 3> slotKeys;
        QString row1, row2;
    };
    const QByteArray other = key("009", "1.00", "999");
    const Case cases[] = {
        {"slot 1 batching, slot 2 reserved", {k1, k2, {}}, Batching, Reserved},
        {"slot 3 reserved; row 2 taken and gone", {other, {}, k1}, Reserved, u"확인"_s},
        {"neither listed: both taken and gone", {other, other, other}, u"확인"_s, u"확인"_s},
        {"row 2 batching", {k2, k1, {}}, Reserved, Batching},
    };
    for (const auto& c : cases) {
        queue(Panel::A).clearAll();
        reserve(Panel::A, u"01"_s, u"6.00"_s, u"101"_s);
        reserve(Panel::A, u"02"_s, u"5.00"_s, u"102"_s);
        reserve(Panel::A, u"02"_s, u"5.00"_s, u"102"_s);
        queue(Panel::A).row(1).Key = k1;
        queue(Panel::A).row(2).Key = k2;
        queue(Panel::A).row(3).Key = k2;
        queue(Panel::A).row(1).Status = Sent;
        queue(Panel::A).row(2).Status = Sent;
        queue(Panel::A).row(3).Status = u"x"_s;
        link(Panel::A).PendingRequest = "RES0000000000000   ";  // keeps the builder out
        // slot tails are not read
        QByteArray p = "SCR";
        for (const auto& s : c.slotKeys)
            p += panel::statusSlot(s, "Q7Z");
        panelSends(Panel::A, p);
        engine.tick();
        EXPECT_EQ(queue(Panel::A).row(1).Status, c.row1) << c.name;
        EXPECT_EQ(queue(Panel::A).row(2).Status, c.row2) << c.name;
        EXPECT_EQ(queue(Panel::A).row(3).Status, u"x"_s) << c.name;
        EXPECT_EQ(sent(Panel::A).left(7), ack) << c.name;
    }
}

// What a status report that does not list a load does with its row: a load
// the panel has not taken yet waits on, a load it took and let go of without
// its report is held for the clerk, a load it was asked to cancel leaves.
TEST_F(LinkEngineTest, StatusReportWithoutTheLoad)
{
    struct Case {
        const char* name;
        QString before;
        bool requestWaits;  // its dispatch request has no answer yet
        bool cancelHanded;  // a cancellation of it went to the panel
        QString after;      // "gone": the row left
    };
    const Case cases[] = {
        {"waiting on this computer", u""_s, false, false, u""_s},
        {"request not answered yet: the report is older", Sent, true, false, Sent},
        {"request answered", Sent, false, false, u"확인"_s},
        {"batching", Batching, false, false, u"확인"_s},
        {"reserved", Reserved, false, false, u"확인"_s},
        {"reserved, cancellation handed over", Reserved, false, true, u"gone"_s},
        {"held", u"확인"_s, false, false, u"확인"_s},
    };
    for (const auto& c : cases) {
        queue(Panel::A).clearAll();
        writeOrderLine(1);
        reserve(Panel::A, u"01"_s, u"6.00"_s, u"101"_s);
        AddOrderedVolume(paths, state, {QString::fromLatin1(Day), u"01"_s, u"6.00"_s});
        QueueRow& row = queue(Panel::A).row(1);
        row.Key = k1;
        row.Status = c.before;
        link(Panel::A).PendingRequest
            = c.requestWaits ? "RES1" + k1 + "001   " : QByteArray("RES0000000000000   ");
        row.Asked = c.requestWaits;
        link(Panel::A).CancelKey = c.cancelHanded ? k1 : QByteArray();
        panelSends(Panel::A, status(k2));
        engine.tick();
        if (c.after == u"gone"_s) {
            EXPECT_TRUE(queue(Panel::A).empty()) << c.name;
            EXPECT_EQ(orderLine(1).OrderedVolume, u"   0.00"_s) << c.name;
        } else {
            EXPECT_EQ(queue(Panel::A).row(1).Status, c.after) << c.name;
            EXPECT_EQ(orderLine(1).OrderedVolume, u"   6.00"_s) << c.name;
        }
    }
    // a report that lists the load of the unanswered request answers it: the
    // panel holds it, so it is not asked for again
    queue(Panel::A).clearAll();
    link(Panel::A).PendingRequest.clear();
    link(Panel::A).CancelKey.clear();
    reserve(Panel::A, u"01"_s, u"6.00"_s, u"101"_s);
    ticks(2);
    ASSERT_EQ(link(Panel::A).PendingRequest, "RES1" + k1 + "001   ");
    panelSends(Panel::A, status(k1));
    engine.tick();
    EXPECT_EQ(queue(Panel::A).row(1).Status, Batching);
    EXPECT_TRUE(link(Panel::A).PendingRequest.isEmpty());
    sent(Panel::A);
    ticks(60);
    EXPECT_TRUE(sent(Panel::A).isEmpty());
}

// The panel no longer lists the load it was batching and its report has not
// come (the program's "OK!" to a status report can end the panel's waiting
// report): the row is held for the clerk and never requested again by
// itself, while the loads behind it go on; its late report completes it.
TEST_F(LinkEngineTest, BatchingRowTheStatusNoLongerListsIsHeldForTheClerk)
{
    const QByteArray k3 = key("007", "4.00", "103");
    reserve(Panel::A, u"01"_s, u"6.00"_s, u"101"_s);
    reserve(Panel::A, u"02"_s, u"5.00"_s, u"102"_s);
    reserve(Panel::A, u"01"_s, u"4.00"_s, u"103"_s);
    ticks(2);
    panelSends(Panel::A, "OK!");
    ticks(2);
    panelSends(Panel::A, "OK!");
    panelSends(Panel::A, status(k1, k2));
    ticks(2);
    ASSERT_EQ(queue(Panel::A).row(1).Status, Batching);
    ASSERT_EQ(queue(Panel::A).row(2).Status, Reserved);
    sent(Panel::A);
    clock.clearRecords();

    panelSends(Panel::A, status(k2));
    engine.tick();
    EXPECT_EQ(queue(Panel::A).row(1).Status, u"확인"_s);
    EXPECT_EQ(queue(Panel::A).row(2).Status, Batching);
    const QString notice = u" 차량 101 배합 여부를 판넬에서 확인하십시오. (행 선택후 삭제) "_s;
    EXPECT_EQ(view.line(Panel::A, StatusLine::Transmit), notice);
    EXPECT_TRUE(view.isRed(Panel::A, StatusLine::Transmit));
    EXPECT_EQ(clock.beeps(), 1);
    EXPECT_EQ(link(Panel::A).PendingRequest, "RES1" + k3 + "001   ") << "the load behind goes on";

    // a hundred ticks, the panel listing rows 2 and 3 and answering: row 1 is
    // never requested again
    QByteArray sentMeanwhile;
    for (int t = 0; t < 100; ++t) {
        if (t == 3)
            panelSends(Panel::A, "OK!");
        if (t % 10 == 5)
            panelSends(Panel::A, status(k2, k3));
        engine.tick();
        sentMeanwhile += sent(Panel::A);
    }
    EXPECT_FALSE(sentMeanwhile.contains("RES1" + k1));
    EXPECT_TRUE(sentMeanwhile.contains("RES1" + k3));
    EXPECT_EQ(queue(Panel::A).row(1).Status, u"확인"_s);
    EXPECT_EQ(queue(Panel::A).row(3).Status, Reserved);
    EXPECT_EQ(view.line(Panel::A, StatusLine::Transmit), notice) << "it stands over the frames sent";

    // a second load held: both trucks are named
    panelSends(Panel::A, status(k2));
    engine.tick();
    ASSERT_EQ(queue(Panel::A).row(3).Status, u"확인"_s);
    EXPECT_EQ(view.line(Panel::A, StatusLine::Transmit),
              u" 차량 101, 103 배합 여부를 판넬에서 확인하십시오. (행 선택후 삭제) "_s);
    queue(Panel::A).row(3).Status = Reserved;
    engine.tick();
    EXPECT_EQ(view.line(Panel::A, StatusLine::Transmit), notice);

    // a load no row names meanwhile: in the log and "msg.dat"; the held load
    // keeps the line until it is settled
    panelSends(Panel::A, report(key("009", "1.00", "999"), "08:30:00"));
    engine.tick();
    EXPECT_TRUE(messageLog().contains(cp949::encode(
        u" 예정 없는 출하 (차량 999 08:30:00) - 출하 일보 정리 업무에서 예정을 입력하십시오. "_s)));
    EXPECT_EQ(view.line(Panel::A, StatusLine::Transmit), notice);
    QFile::remove(machine.workPath() + u"/ha.dat"_s);
    engine.refreshFromLog();
    sent(Panel::A);

    // its report after all: recorded with its order line, the notice goes
    panelSends(Panel::A, report(k1));
    engine.tick();
    EXPECT_EQ(sent(Panel::A), ack);
    const QByteArray log = shipmentLog();
    ASSERT_EQ(log.size(), 161);
    EXPECT_EQ(log.mid(36, 3), "101");
    EXPECT_EQ(log.mid(39, 2), "01");
    EXPECT_EQ(orderLine(1).ShippedLoads, u"0001"_s);
    EXPECT_EQ(queue(Panel::A).row(1).Key, k2);
    EXPECT_EQ(queue(Panel::A).occupiedCount(), 2);
    EXPECT_EQ(view.line(Panel::A, StatusLine::Transmit), u""_s);
    EXPECT_FALSE(view.isRed(Panel::A, StatusLine::Transmit));
}

// The clerk's two answers about a held load: batched, the row goes and its
// ordered volume stays (the load is entered on the log screen); not batched,
// it waits again and is requested at once.
TEST_F(LinkEngineTest, HeldLoadIsSettledByTheClerk)
{
    for (const bool batched : {true, false}) {
        queue(Panel::A).clearAll();
        link(Panel::A).PendingRequest.clear();
        writeOrderLine(1);
        reserve(Panel::A, u"01"_s, u"6.00"_s, u"101"_s);
        AddOrderedVolume(paths, state, {QString::fromLatin1(Day), u"01"_s, u"6.00"_s});
        ticks(2);
        panelSends(Panel::A, "OK!");
        panelSends(Panel::A, status(k1));
        ticks(2);
        panelSends(Panel::A, status({}));
        engine.tick();
        ASSERT_EQ(queue(Panel::A).row(1).Status, u"확인"_s);
        queue(Panel::A).SelectedRow = 1;
        sent(Panel::A);

        engine.settleHeld(Panel::A, 1, batched);
        EXPECT_EQ(queue(Panel::A).SelectedRow, 0);
        EXPECT_EQ(orderLine(1).OrderedVolume, u"   6.00"_s) << batched;
        EXPECT_EQ(view.line(Panel::A, StatusLine::Transmit), u""_s) << batched;
        ticks(2);  // built, then sent
        if (batched) {
            EXPECT_TRUE(queue(Panel::A).empty());
            EXPECT_TRUE(sent(Panel::A).isEmpty());
        } else {
            EXPECT_EQ(queue(Panel::A).row(1).Status, Sent);
            EXPECT_EQ(sent(Panel::A), req1);
        }
        EXPECT_TRUE(shipmentLog().isEmpty() || !machine.exists(u"c:\\zir\\ha.dat"_s));
    }
}

TEST_F(LinkEngineTest, StatusReportWritesOnlyOccupiedRows)
{
    panelSends(Panel::A, status(key("   ", "0.00", "   "), key("   ", "0.00", "   ")));
    engine.tick();
    EXPECT_TRUE(queue(Panel::A).empty());
    EXPECT_EQ(queue(Panel::A).row(1).Status, u""_s);
    EXPECT_EQ(queue(Panel::A).row(2).Status, u""_s);
}

TEST_F(LinkEngineTest, StatusReportWithWrongCheckCharactersChangesNothing)
{
    reserve(Panel::A, u"01"_s, u"6.00"_s, u"101"_s);
    ticks(2);
    sent(Panel::A);
    QByteArray f = frame(status(k1));
    f[41] = '0';
    panelSendsRaw(Panel::A, f);
    engine.tick();
    EXPECT_EQ(queue(Panel::A).row(1).Status, Sent);
    EXPECT_TRUE(sent(Panel::A).isEmpty());
}

// --- answers ------------------------------------------------------------------

TEST_F(LinkEngineTest, ValidRejectResetsOnlyTheRejectedRow)
{
    reserve(Panel::A, u"01"_s, u"6.00"_s, u"101"_s);
    reserve(Panel::A, u"02"_s, u"5.00"_s, u"102"_s);
    ticks(2);
    panelSends(Panel::A, "OK!");
    ticks(2);  // row 2 requested and sent
    sent(Panel::A);
    ASSERT_EQ(queue(Panel::A).row(1).Status, Sent);
    view.events.clear();
    panelSends(Panel::A, "NO!");
    engine.tick();
    // row 1 keeps 전송 (it was accepted); row 2 is requested again at once
    EXPECT_EQ(queue(Panel::A).row(1).Status, Sent);
    EXPECT_EQ(queue(Panel::A).row(2).Status, Sent);
    EXPECT_EQ(link(Panel::A).PendingRequest, "RES1" + k2 + "002   ");
    EXPECT_EQ(link(Panel::A).RetryCount, 0);
    EXPECT_EQ(sent(Panel::A), ack);
    EXPECT_TRUE(view.textsOn(Panel::A, StatusLine::Receive).contains(u" PANEL COM  ERROR.  RESEND2 "_s));
    engine.tick();
    EXPECT_EQ(sent(Panel::A), req2);
}

TEST_F(LinkEngineTest, AnswersWithWrongCheckCharactersChangeNothing)
{
    struct Case {
        const char* payload;
        const char* check;
        bool notice;
    } cases[] = {{"NO!", "00", true}, {"OK!", "00", false}, {"OK5", "<>", false}, {"OK6", "11", true}};
    for (const auto& c : cases) {
        queue(Panel::A).clearAll();
        link(Panel::A) = PanelLink{};
        reserve(Panel::A, u"01"_s, u"6.00"_s, u"101"_s);
        const int r = reserve(Panel::A, u"02"_s, u"5.00"_s, u"102"_s);
        ticks(2);
        // row 2 held in reserve and its cancellation pending
        queue(Panel::A).row(1).Status = Sent;
        queue(Panel::A).row(r).Status = Reserved;
        queue(Panel::A).row(r).Key = k2;
        engine.requestCancel(Panel::A, r);
        engine.tick();
        sent(Panel::A);
        const QByteArray pending = link(Panel::A).PendingRequest;
        view.events.clear();
        panelSendsRaw(Panel::A, "\x02" + QByteArray(c.payload) + c.check + "\x03");
        engine.tick();
        EXPECT_EQ(link(Panel::A).PendingRequest, pending) << c.payload;
        EXPECT_EQ(queue(Panel::A).row(1).Status, Sent) << c.payload;
        EXPECT_EQ(queue(Panel::A).row(2).Status, Reserved) << c.payload;
        EXPECT_EQ(queue(Panel::A).occupiedCount(), 2) << c.payload;
        EXPECT_TRUE(sent(Panel::A).isEmpty()) << c.payload;
        EXPECT_EQ(view.events.contains(u"A3 red"_s), c.notice) << c.payload;
        EXPECT_TRUE(link(Panel::A).ReceiveBuffer.isEmpty()) << c.payload;
    }
}

TEST_F(LinkEngineTest, ConfirmedCancellationRemovesTheRowHoldingItsKeyWhateverIsSelected)
{
    writeOrderLine(2, u"20261211"_s);
    reserve(Panel::A, u"01"_s, u"6.00"_s, u"101"_s);
    const int r = reserve(Panel::A, u"02"_s, u"5.00"_s, u"102"_s, u"007"_s, u"20261211"_s);
    reserve(Panel::A, u"01"_s, u"6.00"_s, u"103"_s);
    queue(Panel::A).row(1).Status = Batching;
    queue(Panel::A).row(1).Key = k1;
    queue(Panel::A).row(r).Status = Reserved;
    queue(Panel::A).row(r).Key = k2;
    {
        ScheduleFile f = datafiles::openScheduleFile(paths, state, u"20261211"_s);
        ScheduleRecord rec = f.read(2);
        rec.OrderedVolume = u"   5.00"_s;
        f.write(2, rec);
    }
    queue(Panel::A).SelectedRow = 2;
    engine.requestCancel(Panel::A, 2);
    engine.tick();
    EXPECT_EQ(sent(Panel::A), frame("RES0" + k2 + "000   "));
    queue(Panel::A).SelectedRow = 3;  // the operator moved on meanwhile
    state.WorkDate = u"20261212"_s;
    panelSends(Panel::A, "OK5");
    engine.tick();
    EXPECT_EQ(sent(Panel::A).left(7), ack);
    EXPECT_EQ(queue(Panel::A).occupiedCount(), 2);
    EXPECT_EQ(queue(Panel::A).row(1).TruckNo, u"101"_s);
    EXPECT_EQ(queue(Panel::A).row(2).TruckNo, u"103"_s);
    EXPECT_EQ(queue(Panel::A).SelectedRow, 0);
    EXPECT_TRUE(link(Panel::A).CancelKey.isEmpty());
    // the ordered volume falls on the day the load was reserved on
    EXPECT_EQ(orderLine(2, u"20261211"_s).OrderedVolume, u"   0.00"_s);
    EXPECT_EQ(orderLine(2).OrderedVolume, u"0000000"_s);
    EXPECT_EQ(state.CurrentLoadScheduleNo, u"02"_s);
    EXPECT_EQ(state.CurrentLoadVolume, u"5.00"_s);
}

TEST_F(LinkEngineTest, OkFiveWithoutCancellationRemovesNothing)
{
    reserve(Panel::A, u"01"_s, u"6.00"_s, u"101"_s);
    queue(Panel::A).row(1).Status = Reserved;
    queue(Panel::A).row(1).Key = k1;
    queue(Panel::A).SelectedRow = 1;
    panelSends(Panel::A, "OK5");
    engine.tick();
    EXPECT_EQ(queue(Panel::A).occupiedCount(), 1);
    EXPECT_EQ(queue(Panel::A).SelectedRow, 1);
    EXPECT_EQ(sent(Panel::A), ack);
}

TEST_F(LinkEngineTest, RejectedCancellationKeepsTheRowReserved)
{
    reserve(Panel::A, u"01"_s, u"6.00"_s, u"101"_s);
    queue(Panel::A).row(1).Status = Reserved;
    queue(Panel::A).row(1).Key = k1;
    engine.requestCancel(Panel::A, 1);
    engine.tick();
    panelSends(Panel::A, "NO!");
    engine.tick();
    EXPECT_EQ(queue(Panel::A).row(1).Status, Reserved);
    EXPECT_TRUE(link(Panel::A).PendingRequest.isEmpty());
    EXPECT_TRUE(link(Panel::A).CancelKey.isEmpty());
    // a late OK5 then removes nothing
    panelSends(Panel::A, "OK5");
    engine.tick();
    EXPECT_EQ(queue(Panel::A).occupiedCount(), 1);
}

TEST_F(LinkEngineTest, MovedUpNoticeFollowsTheAnswer)
{
    panelSends(Panel::B, "OK6");
    engine.tick();
    EXPECT_EQ(view.line(Panel::B, StatusLine::Receive), u" 금회로 상행 되었습니다. "_s);
    EXPECT_EQ(sent(Panel::B), ack);
    const qsizetype answered = view.events.indexOf(u"B2 text "_s + QString::fromLatin1(ack));
    ASSERT_GE(answered, 0);
    EXPECT_LT(answered, view.events.indexOf(u"B3 red"_s));
}

TEST_F(LinkEngineTest, RowLeavingWhileItsRequestIsPendingDropsTheRequest)
{
    reserve(Panel::A, u"01"_s, u"6.00"_s, u"101"_s);
    reserve(Panel::A, u"02"_s, u"5.00"_s, u"102"_s);
    ticks(2);
    ASSERT_FALSE(link(Panel::A).PendingRequest.isEmpty());
    queue(Panel::A).row(1).Status = u""_s;  // a rejected frame left it waiting
    engine.deleteLoad(Panel::A, 1);
    EXPECT_TRUE(link(Panel::A).PendingRequest.isEmpty());
    EXPECT_EQ(queue(Panel::A).row(1).TruckNo, u"102"_s);
    engine.tick();
    EXPECT_EQ(link(Panel::A).PendingRequest, "RES1" + k2 + "002   ");
}

// --- receiving ------------------------------------------------------------------

TEST_F(LinkEngineTest, NoiseBeforeTheFrameIsDroppedAndTheFrameHandledInTheSameTick)
{
    panelSendsRaw(Panel::A,
                  "\x7f\xff"
                  "abc\r\n"
                      + frame("OK6"));
    engine.tick();
    EXPECT_EQ(sent(Panel::A), ack);
    EXPECT_TRUE(link(Panel::A).ReceiveBuffer.isEmpty());
}

// A line whose bytes come in the pieces given, one piece per read.
class PiecewisePort : public SerialPort {
public:
    void setCommPort(int) override { }
    int commPort() const override { return 1; }
    void setSettings(const QString&) override { }
    void setInputLen(int) override { }
    void setPortOpen(bool) override { }
    bool portOpen() const override { return true; }
    bool lineLost() const override { return false; }
    int inBufferCount() override { return pieces.isEmpty() ? 0 : static_cast<int>(pieces.front().size()); }
    QByteArray input() override { return pieces.isEmpty() ? QByteArray() : pieces.takeFirst(); }
    void output(const QByteArray& bytes) override { out += bytes; }
    QList<QByteArray> pieces;
    QByteArray out;
};

TEST_F(LinkEngineTest, PortIsReadAgainAfterNoiseIsDropped)
{
    PiecewisePort port;
    engine.setPort(Panel::A, &port);
    port.pieces = {"xy", "\r", "z" + frame("OK6").left(3), frame("OK6").mid(3)};
    engine.tick();
    EXPECT_EQ(port.out, ack);
    EXPECT_TRUE(port.pieces.isEmpty());
    EXPECT_TRUE(link(Panel::A).ReceiveBuffer.isEmpty());
}

TEST_F(LinkEngineTest, TrailingCarriageReturnsAndLineFeeds)
{
    panelSendsRaw(Panel::A, frame("OK6") + "\r\r");
    engine.tick();
    EXPECT_EQ(sent(Panel::A), ack) << "CRs after ETX are dropped";

    panelSendsRaw(Panel::A, frame("OK6") + "\r\n");
    ticks(3);
    EXPECT_TRUE(sent(Panel::A).isEmpty()) << "an LF last: not complete";
    EXPECT_EQ(link(Panel::A).ReceiveBuffer, frame("OK6") + "\r\n");
    panelSendsRaw(Panel::A, frame("OK6"));
    engine.tick();
    EXPECT_EQ(sent(Panel::A), ack);
    engine.tick();
    EXPECT_EQ(sent(Panel::A), ack);
}

TEST_F(LinkEngineTest, SplitFrameWaitsForItsEnd)
{
    const QByteArray f = frame(status(k1));
    for (qsizetype cut = 1; cut < f.size(); cut += 7) {
        link(Panel::A) = PanelLink{};
        panelSendsRaw(Panel::A, f.left(cut));
        engine.tick();
        EXPECT_TRUE(sent(Panel::A).isEmpty()) << cut;
        panelSendsRaw(Panel::A, f.mid(cut));
        engine.tick();
        EXPECT_EQ(sent(Panel::A), ack) << cut;
    }
}

TEST_F(LinkEngineTest, TwoFramesTogetherAreLoggedOnceAndHandledOneKindPerPass)
{
    reserve(Panel::A, u"01"_s, u"6.00"_s, u"101"_s);
    queue(Panel::A).row(1).Key = k1;
    queue(Panel::A).row(1).Status = Reserved;
    link(Panel::A).PendingRequest = "RES0" + k1 + "000   ";
    const QByteArray both = frame(status(k1)) + frame("NO!");
    panelSendsRaw(Panel::A, both);
    engine.tick();
    EXPECT_EQ(queue(Panel::A).row(1).Status, Batching);
    EXPECT_FALSE(link(Panel::A).PendingRequest.isEmpty()) << "the reject waits for the next pass";
    EXPECT_EQ(link(Panel::A).ReceiveBuffer, frame("NO!"));
    engine.tick();
    EXPECT_TRUE(link(Panel::A).PendingRequest.isEmpty());
    EXPECT_EQ(messageLog(), (QList<QByteArray>{both, ack, frame("NO!"), ack}));
}

// A frame that is no frame, or fails its check, loses only its STX: a good
// frame behind it in the same buffer is handled, in the same pass when its
// kind's turn is still to come.
TEST_F(LinkEngineTest, GoodFrameBehindNoiseOrABrokenFrameIsKept)
{
    const auto wrongCheck = [](QByteArray f) {
        char& c = f[f.size() - 2];
        c = c == '0' ? '1' : '0';
        return f;
    };
    const QByteArray good = frame(report(k1));
    struct Case {
        const char* name;
        QByteArray bytes;
        int ticks;
        int acks;      // "OK!" frames sent
        QString row1;  // status of row 1 afterwards ("" once recorded: the queue is empty)
        bool recorded;
    };
    const Case cases[] = {
        {"unknown code, then an answer", frame("XYZ") + frame("OK!"), 1, 1, Sent, false},
        {"noise holding an STX, then a batch report", "\x7f\x02zq\xff\x02\x01" + good, 1, 1, {}, true},
        {"noise that starts like a batch report",
         "\x02"
         "END0001 2026"
             + good,
         1,
         1,
         {},
         true},
        {"noise that starts like a status report", "\x02SCR007" + good, 1, 1, {}, true},
        {"half a batch report, a status report, a batch report",
         good.left(56) + frame(status(k1)) + good,
         1,
         2,
         {},
         true},
        {"a status report with wrong check characters, then a batch report",
         wrongCheck(frame(status(k1))) + good,
         1,
         1,
         {},
         true},
        // one batch report a pass: the repeat is taken on the next
        {"a batch report with wrong check characters, then its repeat",
         wrongCheck(good) + good,
         2,
         1,
         {},
         true},
        {"a broken reject, then a status report", "\x02NO!;>X" + frame(status(k1)), 1, 1, Batching, false},
        // what fails its check loses only its STX: the frame behind it is whole
        {"a status report, a batch report cut short, the batch report",
         frame(status(k1)) + good.left(60) + good,
         2,
         2,
         {},
         true},
        {"an answer cut short, then a batch report", "\x02OK!" + good, 1, 1, {}, true},
        {"a reject cut short, then a batch report", "\x02NO!" + good, 1, 1, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        queue(Panel::A).clearAll();
        link(Panel::A) = PanelLink{};
        QFile::remove(machine.workPath() + u"/ha.dat"_s);
        panelSends(Panel::A, status({}));  // done with the load before
        engine.tick();
        sent(Panel::A);
        reserve(Panel::A, u"01"_s, u"6.00"_s, u"101"_s);
        ticks(2);
        ASSERT_EQ(sent(Panel::A), req1);
        panelSendsRaw(Panel::A, c.bytes);
        ticks(c.ticks);
        EXPECT_EQ(sent(Panel::A), c.acks == 2 ? ack + ack : ack);
        EXPECT_EQ(shipmentLog().size(), c.recorded ? 161 : 0);
        EXPECT_EQ(queue(Panel::A).row(1).Status, c.row1);
        EXPECT_TRUE(link(Panel::A).ReceiveBuffer.isEmpty());
        // the panel's repeat of a recorded report is only acknowledged
        if (c.recorded) {
            panelSendsRaw(Panel::A, good);
            engine.tick();
            EXPECT_EQ(sent(Panel::A), ack);
            EXPECT_EQ(shipmentLog().size(), 161);
        }
    }
}

TEST_F(LinkEngineTest, FrameWithoutEtxAtItsEndIsTreatedAsWrong)
{
    reserve(Panel::A, u"01"_s, u"6.00"_s, u"101"_s);
    queue(Panel::A).row(1).Key = k1;
    queue(Panel::A).row(1).Status = Reserved;
    link(Panel::A).PendingRequest = "RES0" + k1 + "000   ";
    // "NO!" with right check characters but a byte where ETX belongs
    panelSendsRaw(Panel::A, "\x02NO!;>X" + frame(status({}, k1)));
    ticks(2);
    EXPECT_FALSE(link(Panel::A).PendingRequest.isEmpty());
    EXPECT_EQ(queue(Panel::A).row(1).Status, Reserved);
}

TEST_F(LinkEngineTest, ReceiveBufferNeverGrowsPastFiveThousand)
{
    // frames that never end: each one starts with STX
    for (int i = 0; i < 300; ++i)
        panelSendsRaw(Panel::A, "\x02SCR" + QByteArray(30, 'x'));
    engine.tick();
    EXPECT_LE(link(Panel::A).ReceiveBuffer.size(), 5000);
    EXPECT_TRUE(link(Panel::A).ReceiveBuffer.startsWith('\x02'));
    // a run without any STX after the first byte is dropped whole
    link(Panel::A) = PanelLink{};
    panelSendsRaw(Panel::A, "\x02" + QByteArray(6000, 'y'));
    engine.tick();
    EXPECT_TRUE(link(Panel::A).ReceiveBuffer.isEmpty());
    // the line works on
    panelSendsRaw(Panel::A, frame("OK6"));
    engine.tick();
    EXPECT_EQ(sent(Panel::A), ack);
}

// --- link log ---------------------------------------------------------------------

TEST_F(LinkEngineTest, IdenticalAnswersToBothPanelsInOneTickAreLoggedOnce)
{
    panelSends(Panel::A, "OK6");
    panelSends(Panel::B, "OK6");
    engine.tick();
    // B's buffer is logged again: a frame was logged as sent in between
    EXPECT_EQ(messageLog(), (QList<QByteArray>{frame("OK6"), ack, frame("OK6")}));
    panelSends(Panel::A, "OK!");
    panelSends(Panel::B, "OK!");
    engine.tick();
    EXPECT_EQ(messageLog().mid(3), (QList<QByteArray>{ack, ack, ack}));
}

TEST_F(LinkEngineTest, LinkLogFailureIsShownOnceAndTheLinkGoesOn)
{
    // a folder where the log file should be: every append fails
    QDir().mkpath(machine.workPath() + u"/msg.dat"_s);
    reserve(Panel::A, u"01"_s, u"6.00"_s, u"101"_s);
    ticks(2);
    EXPECT_EQ(sent(Panel::A), req1);
    panelSends(Panel::A, "OK!");
    ticks(3);
    EXPECT_EQ(sent(Panel::A), ack);
    EXPECT_EQ(dialogs.count(), 0);
    int notices = 0;
    for (const auto& t :
         view.textsOn(Panel::A, StatusLine::Transmit) + view.textsOn(Panel::A, StatusLine::Receive))
        notices += t == LinkEngine::messageLogNotice();
    EXPECT_EQ(notices, 1);
}

// --- ports and ticks ----------------------------------------------------------------

// A line that does not open at the screen's load shows the port notice on red
// and is opened again from the tick about every two seconds, never read while
// down; once open, the queue goes out as it stands.
TEST(LinkEnginePortsTest, PortThatDidNotOpenIsOpenedAgainByTheTick)
{
    MachineFixture f;
    f.state.WorkFolder = TempMachine::workFolder();
    f.com2.failOpens(8002);
    RecordingView view;
    LinkEngine engine(f.state, f.paths, f.dialogs, f.clock, view);
    engine.openPorts(f.serialPorts());
    EXPECT_TRUE(f.com1.programOpen());
    EXPECT_EQ(f.com1.programSettings(), u"4800,n,8,1"_s);
    EXPECT_FALSE(f.com2.programOpen());
    EXPECT_FALSE(engine.lineOpen(Panel::B));
    EXPECT_EQ(view.line(Panel::B, StatusLine::Transmit), LinkEngine::portClosedNotice(Panel::B));
    EXPECT_TRUE(view.isRed(Panel::B, StatusLine::Transmit));
    EXPECT_FALSE(view.isRed(Panel::A, StatusLine::Transmit));
    auto& row = f.state.QueueB.row(1);
    row.OrderLine = u"01"_s;
    row.MixNo = u"007"_s;
    row.LoadVolume = u"6.00"_s;
    row.TruckNo = u"101"_s;

    // ten seconds down: an open every two seconds, no read, no box
    const int attempts = f.com2.openAttempts();
    for (int i = 0; i < 100; ++i) {
        f.clock.advance(0.1);
        engine.tick();
    }
    EXPECT_GE(f.com2.openAttempts() - attempts, 4);
    EXPECT_LE(f.com2.openAttempts() - attempts, 5);
    EXPECT_EQ(f.com2.reads(), 0);
    EXPECT_EQ(view.losses(Panel::B), 0) << "a line that never worked is not lost";
    EXPECT_EQ(row.Status, u""_s);
    EXPECT_EQ(view.line(Panel::B, StatusLine::Transmit), LinkEngine::portClosedNotice(Panel::B));
    EXPECT_TRUE(view.isRed(Panel::B, StatusLine::Transmit));

    // the device is there now: opened within two seconds, light green again
    f.com2.failOpens(0);
    for (int i = 0; i < 20 && !f.com2.programOpen(); ++i) {
        f.clock.advance(0.1);
        engine.tick();
    }
    ASSERT_TRUE(f.com2.programOpen());
    EXPECT_TRUE(engine.lineOpen(Panel::B));
    EXPECT_EQ(f.com2.programSettings(), u"4800,n,8,1"_s);
    EXPECT_FALSE(view.isRed(Panel::B, StatusLine::Transmit));
    engine.tick();
    EXPECT_TRUE(f.com2.received().startsWith("\x02RES1007600101001   "));
    EXPECT_EQ(row.Status, u"전송"_s);
    EXPECT_EQ(f.dialogs.count(), 0);
}

TEST_F(LinkEngineTest, NoTickRunsInsideAnother)
{
    // a confirmed cancellation whose order line cannot be written opens the
    // error box; the screen's timer ticks under it
    reserve(Panel::A, u"01"_s, u"6.00"_s, u"101"_s);
    ticks(2);
    panelSends(Panel::A, "OK!");
    panelSends(Panel::A, status({}, k1));
    ticks(2);
    ASSERT_EQ(queue(Panel::A).row(1).Status, Reserved);
    engine.requestCancel(Panel::A, 1);
    engine.tick();
    sent(Panel::A);
    QDir(machine.workPath() + u"/ye"_s).removeRecursively();
    machine.writeFile(u"c:\\zir\\ye"_s, "not a folder");
    int nested = 0;
    dialogs.whileOpen([&](const ShownBox&) {
        ++nested;
        panelSends(Panel::A, "OK6");
        engine.tick();
    });
    panelSends(Panel::A, "OK5");
    engine.tick();
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(sent(Panel::A), ack) << "the nested tick did not run";
    EXPECT_TRUE(queue(Panel::A).empty());
    engine.tick();
    EXPECT_EQ(sent(Panel::A), ack);
}

// The adapter pulled out while row 1 is batching: the port closes itself, the
// loss is handed to the screen once, the dead handle is never read, panel B
// works on, and once the line is back the panel's repeated batch report is
// matched to row 1 and recorded once.
TEST_F(LinkEngineTest, LineLostWhileBatchingComesBackAndTheRepeatedReportIsRecordedOnce)
{
    reserve(Panel::A, u"01"_s, u"6.00"_s, u"101"_s);
    ticks(2);
    ASSERT_EQ(sent(Panel::A), req1);
    panelSends(Panel::A, "OK!");
    panelSends(Panel::A, status(k1));
    engine.tick();
    ASSERT_EQ(queue(Panel::A).row(1).Status, Batching);
    sent(Panel::A);

    com1.unplug();
    panelSends(Panel::A, report(k1));  // lost on the way
    panelSends(Panel::B, "OK6");
    ticks(2);  // the first finds the line lost at its read, the second tells it
    EXPECT_FALSE(com1.programOpen());
    EXPECT_FALSE(engine.lineOpen(Panel::A));
    EXPECT_EQ(view.losses(Panel::A), 1);
    EXPECT_EQ(view.line(Panel::A, StatusLine::Transmit), u" COM1 PORT를 열 수 없습니다. "_s);
    EXPECT_TRUE(view.isRed(Panel::A, StatusLine::Transmit));
    EXPECT_EQ(sent(Panel::B), ack) << "panel B works on";
    EXPECT_EQ(view.losses(Panel::B), 0);

    // ten seconds down: the dead handle is not read, an open every two seconds,
    // told no second time; the queue stays as it stands
    const int reads = com1.reads();
    const int attempts = com1.openAttempts();
    for (int i = 0; i < 100; ++i) {
        clock.advance(0.1);
        engine.tick();
    }
    EXPECT_EQ(com1.reads(), reads);
    EXPECT_GE(com1.openAttempts() - attempts, 4);
    EXPECT_LE(com1.openAttempts() - attempts, 5);
    EXPECT_EQ(view.losses(Panel::A), 1);
    EXPECT_EQ(queue(Panel::A).row(1).Status, Batching);
    EXPECT_TRUE(view.isRed(Panel::A, StatusLine::Transmit));

    // plugged in again: open within two seconds, light green, the report taken
    com1.plugIn();
    for (int i = 0; i < 20 && !com1.programOpen(); ++i) {
        clock.advance(0.1);
        engine.tick();
    }
    ASSERT_TRUE(com1.programOpen());
    EXPECT_FALSE(view.isRed(Panel::A, StatusLine::Transmit));
    EXPECT_EQ(view.line(Panel::A, StatusLine::Transmit), u""_s);
    panelSends(Panel::A, report(k1));
    engine.tick();
    EXPECT_EQ(sent(Panel::A), ack);
    EXPECT_EQ(shipmentLog().size(), 161);
    EXPECT_TRUE(queue(Panel::A).empty());
    // its acknowledgement lost, the panel sends it once more: only acknowledged
    panelSends(Panel::A, report(k1));
    engine.tick();
    EXPECT_EQ(sent(Panel::A), ack);
    EXPECT_EQ(shipmentLog().size(), 161);
    EXPECT_EQ(orderLine(1).ShippedLoads, u"0001"_s);
    EXPECT_EQ(view.losses(Panel::A), 1);
    EXPECT_EQ(dialogs.count(), 0);
}

TEST_F(LinkEngineTest, ScreenLoadEmptiesBuffersAndPendingRequestsOnly)
{
    link(Panel::A).ReceiveBuffer = "\x02OK";
    link(Panel::A).PendingRequest = "RES1";
    link(Panel::A).LastBatchReport = "END";
    link(Panel::B).PendingRequest = "RES0";
    engine.resetForScreenLoad();
    EXPECT_TRUE(link(Panel::A).ReceiveBuffer.isEmpty());
    EXPECT_TRUE(link(Panel::A).PendingRequest.isEmpty());
    EXPECT_TRUE(link(Panel::B).PendingRequest.isEmpty());
    EXPECT_EQ(link(Panel::A).LastBatchReport, "END");
}

// --- a silent panel -------------------------------------------------------------

// A line that is down counts toward the silent minute: a panel behind a line
// that never comes back is silent a minute after its last good frame, and its
// loads that are batching or reserved can be settled; a waiting one cannot.
TEST_F(LinkEngineTest, LineThatStaysDownCountsTowardTheSilentMinute)
{
    batchingReservedAndWaiting();
    const double heardAt = clock.monotonicSeconds();
    com1.unplug();
    runUntil(heardAt + LinkEngine::SilentSeconds - 0.25);
    ASSERT_FALSE(engine.lineOpen(Panel::A));
    EXPECT_FALSE(engine.panelSilent(Panel::A));
    EXPECT_EQ(settleableRows(), QList<int>{});
    runUntil(heardAt + LinkEngine::SilentSeconds);
    EXPECT_FALSE(engine.lineOpen(Panel::A)) << "the line never came back";
    EXPECT_TRUE(engine.panelSilent(Panel::A));
    EXPECT_EQ(settleableRows(), (QList<int>{1, 2}));
}

// The line's coming back starts the minute again, however long the panel has
// said nothing before; a good frame ends the silence at once.
TEST_F(LinkEngineTest, LineComingBackStartsTheSilentMinuteAgainAndAFrameEndsIt)
{
    batchingReservedAndWaiting();
    const double heardAt = clock.monotonicSeconds();
    com1.unplug();
    runUntil(heardAt + 50);
    com1.plugIn();
    for (int i = 0; i < 20 && !engine.lineOpen(Panel::A); ++i)
        runUntil(clock.monotonicSeconds() + 0.25);
    ASSERT_TRUE(engine.lineOpen(Panel::A));
    const double backAt = clock.monotonicSeconds();  // reopened from this tick

    runUntil(backAt + LinkEngine::SilentSeconds - 0.25);
    ASSERT_GT(clock.monotonicSeconds() - heardAt, LinkEngine::SilentSeconds + 50);
    EXPECT_FALSE(engine.panelSilent(Panel::A));
    EXPECT_EQ(settleableRows(), QList<int>{});
    runUntil(backAt + LinkEngine::SilentSeconds);
    EXPECT_TRUE(engine.panelSilent(Panel::A));
    EXPECT_EQ(settleableRows(), (QList<int>{1, 2}));
    EXPECT_EQ(view.line(Panel::A, StatusLine::Transmit), LinkEngine::silentNotice(Panel::A, true));
    EXPECT_TRUE(view.isRed(Panel::A, StatusLine::Transmit));

    panelSends(Panel::A, status(k1, k2));
    engine.tick();
    EXPECT_FALSE(engine.panelSilent(Panel::A));
    EXPECT_EQ(settleableRows(), QList<int>{});
    EXPECT_EQ(queue(Panel::A).row(1).Status, Batching);
    EXPECT_EQ(view.line(Panel::A, StatusLine::Transmit), u""_s);
    EXPECT_FALSE(view.isRed(Panel::A, StatusLine::Transmit));
}

// A silent panel's receive line no longer shows its last frame as current:
// it says, on red, since when no good frame came (the computer's time of the
// last one, none since the start); the next good frame puts it back on light
// green, shown as before. A broken frame is no word from the panel.
TEST_F(LinkEngineTest, SilentPanelsReceiveLineSaysSinceWhenNothingCame)
{
    runUntil(LinkEngine::SilentSeconds - 0.25);
    EXPECT_FALSE(view.isRed(Panel::A, StatusLine::Receive));
    runUntil(LinkEngine::SilentSeconds);
    EXPECT_EQ(view.line(Panel::A, StatusLine::Receive), u" 수신 없음 "_s);
    EXPECT_TRUE(view.isRed(Panel::A, StatusLine::Receive));

    clock.setTime(u"08:15:30"_s);
    const QByteArray report = frame(status(k1));
    panelSendsRaw(Panel::A, report);
    engine.tick();
    const double heardAt = clock.monotonicSeconds();
    EXPECT_EQ(sent(Panel::A), ack);
    EXPECT_FALSE(view.isRed(Panel::A, StatusLine::Receive));
    EXPECT_EQ(view.line(Panel::A, StatusLine::Receive), cp949::decode(report));

    runUntil(heardAt + 30);
    QByteArray broken = report;
    broken[41] = '0';
    panelSendsRaw(Panel::A, broken);
    engine.tick();
    ASSERT_TRUE(sent(Panel::A).isEmpty()) << "not answered: broken";
    runUntil(heardAt + LinkEngine::SilentSeconds - 0.25);
    EXPECT_FALSE(view.isRed(Panel::A, StatusLine::Receive));
    runUntil(heardAt + LinkEngine::SilentSeconds);
    EXPECT_EQ(view.line(Panel::A, StatusLine::Receive), u" 수신 없음 - 마지막 수신 08:15:30 "_s);
    EXPECT_TRUE(view.isRed(Panel::A, StatusLine::Receive));

    panelSendsRaw(Panel::A, report);
    engine.tick();
    EXPECT_FALSE(view.isRed(Panel::A, StatusLine::Receive));
    EXPECT_EQ(view.line(Panel::A, StatusLine::Receive), cp949::decode(report));
}

}  // namespace

namespace {

// A screen whose queue repaint of panel A fails with the given error.
class FailingRepaintView : public RecordingView {
public:
    explicit FailingRepaintView(int number) : number_(number) { }
    void queueChanged(Panel p) override
    {
        RecordingView::queueChanged(p);
        if (p == Panel::A)
            throw AppError(number_);
    }

private:
    int number_;
};

TEST(LinkEngineErrorsTest, FileNotFoundIsPassedOverOtherErrorsEndTheTick)
{
    for (int number : {53, 76}) {
        MachineFixture f;
        f.state.WorkFolder = TempMachine::workFolder();
        FailingRepaintView view(number);
        LinkEngine engine(f.state, f.paths, f.dialogs, f.clock, view);
        engine.openPorts(f.serialPorts());
        for (DispatchQueue* q : {&f.state.QueueA, &f.state.QueueB}) {
            QueueRow& r = q->row(1);
            r.OrderLine = u"01"_s;
            r.MixNo = u"007"_s;
            r.LoadVolume = u"6.00"_s;
            r.TruckNo = u"101"_s;
        }
        engine.tick();  // building A fails in its repaint
        EXPECT_EQ(f.state.QueueA.row(1).Status, u"전송"_s);
        if (number == 53) {
            EXPECT_EQ(f.dialogs.count(), 0);
            EXPECT_EQ(f.state.QueueB.row(1).Status, u"전송"_s) << "the tick went on with panel B";
        } else {
            ASSERT_EQ(f.dialogs.count(), 1);
            EXPECT_EQ(f.dialogs.last().text,
                      u"경로를 찾을 수 없습니다.   76\r\r작업 중 중대한 ERROR가 생겼습니다."_s);
            EXPECT_EQ(f.dialogs.last().title, u"Error Message           "_s);
            EXPECT_EQ(f.dialogs.last().style, 64);
            EXPECT_EQ(f.state.QueueB.row(1).Status, u""_s) << "the tick ended";
        }
    }
}

}  // namespace

namespace {

// The engine against a simulated panel on the in-memory line, tick by tick.
class SimulatedPanelTest : public LinkFixture {
protected:
    void SetUp() override { writeOrderLine(1); }
    PanelSimulator::Options options()
    {
        PanelSimulator::Options o;
        o.batchSeconds = 1.0;
        o.statusPeriod = 2.0;
        o.repeatSeconds = 1.5;
        return o;
    }
    // Ticks until the queue is empty (at most n ticks); returns the ticks
    // used. The clerk settles the loads held for checking at a clerk's pace.
    int runUntilEmpty(PanelSimulator& sim, int n)
    {
        for (int t = 0; t < n; ++t) {
            engine.tick();
            sim.step(t * 0.1);
            clerk.settle(engine, queue(Panel::A), Panel::A, sim, t * 0.1);
            if (queue(Panel::A).empty() && sim.idle())
                return t;
        }
        return n;
    }
    PanelClerk clerk{machine.workPath() + u"/ha.dat"_s};
};

TEST_F(SimulatedPanelTest, LoadsGoThroughInOrder)
{
    SerialPanelLine line(com1.panel());
    PanelSimulator sim(line, options());
    for (int i = 1; i <= 4; ++i)
        reserve(Panel::A, u"01"_s, u"6.00"_s, ZeroPad(100 + i, 3));
    EXPECT_LT(runUntilEmpty(sim, 400), 400);
    const auto done = sim.finished();
    ASSERT_EQ(done.size(), 4);
    const QByteArray log = shipmentLog();
    ASSERT_EQ(log.size(), 4 * 161);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(log.mid(i * 161 + 36, 3), done[i].key.right(3));
    EXPECT_EQ(orderLine(1).ShippedLoads, u"0004"_s);
    EXPECT_EQ(sim.badFrames(), 0);
}

TEST_F(SimulatedPanelTest, FaultsOnTheLineLoseNoBatchAndRecordNoneTwice)
{
    SerialPanelLine line(com1.panel());
    PanelSimulator::Options o = options();
    o.splitWrites = true;
    o.noise = 0.3;
    o.noiseStx = true;
    o.trailingCr = 0.2;
    o.badChecksum = 0.3;
    o.dropAck = 0.3;
    o.statusTails = true;
    o.seed = 7;
    PanelSimulator sim(line, o);
    sim.scriptAnswers({"NO!", ""});  // the first request refused, the next one unanswered
    for (int i = 1; i <= 5; ++i)
        reserve(Panel::A, u"01"_s, u"6.00"_s, ZeroPad(200 + i, 3));
    EXPECT_LT(runUntilEmpty(sim, 3000), 3000);
    EXPECT_EQ(sim.finishedCount(), 5);
    ExpectEveryBatchOnce(shipmentLog(), Panel::A, sim, clerk);
    EXPECT_EQ(shipmentLog().size() / 161 + clerk.entered().size(), 5);
    EXPECT_EQ(NumericValue(orderLine(1).ShippedLoads) + clerk.entered().size(), 5);
    EXPECT_EQ(dialogs.count(), 0);
}

// A whole run against the panel on the in-memory line: the line unplugged and
// plugged back (now and then flapping), noise, broken reports, lost answers,
// and the program restarted twice from its files with loads in flight (all it
// held in memory gone). Every batch the panel makes is in the log once or
// entered once by the clerk, none is made twice, and the order lines agree.
class LinkRecoveryTest : public LinkFixture, public ::testing::WithParamInterface<unsigned> { };

TEST_P(LinkRecoveryTest, UnplugsNoiseAndRestartsLoseNoBatchAndMakeNoneTwice)
{
    constexpr int Loads = 24;
    writeOrderLine(1);
    writeOrderLine(2);
    engine.closePorts();
    PanelSimulator::Options o;
    // a batch outlasts a few status reports, as at the plant (minutes there)
    o.batchSeconds = 3.0;
    o.statusPeriod = 1.0;
    o.repeatSeconds = 2.0;
    o.splitWrites = true;
    o.noise = 0.1;
    o.noiseStx = true;
    o.badChecksum = 0.15;
    o.dropAck = 0.1;
    o.foreignKey = 0.05;
    o.seed = GetParam();
    SerialPanelLine line(com1.panel());
    PanelSimulator sim(line, o);
    PanelClerk clerk(machine.workPath() + u"/ha.dat"_s);
    std::mt19937 rng(GetParam());

    auto run = std::make_unique<ProgramState>();
    auto link = std::make_unique<LinkEngine>(*run, paths, dialogs, clock, view);
    const auto start = [&] {
        run->WorkFolder = state.WorkFolder;
        run->WorkDate = state.WorkDate;
        link->restoreQueues();
        link->openPorts(serialPorts());
        link->refreshFromLog();
    };
    start();
    int reserved = 0, restarts = 0, unplugs = 0;
    int pluggedAt = -1;
    int unplugAt = std::uniform_int_distribution<int>(20, 120)(rng);
    int t = 0;
    for (; t < 40000; ++t) {
        const double now = t * 0.1;
        clock.advance(0.1);
        link->tick();
        sim.step(now);
        clerk.settle(*link, run->QueueA, Panel::A, sim, now);
        if (reserved < Loads && run->QueueA.occupiedCount() < 4) {
            const LoadPick pick{ZeroPad(reserved % 2 + 1, 2), u"6.00"_s, ZeroPad(101 + reserved, 3),
                                u"007"_s};
            link->reserve(Panel::A, pick, QString::fromLatin1(Day));
            ++reserved;
        }
        // the adapter pulled out for 0.5 to 3 s every 2 to 12 s; sometimes it flaps
        if (pluggedAt == -1 && t == unplugAt) {
            com1.unplug();
            ++unplugs;
            pluggedAt = t + std::uniform_int_distribution<int>(5, 30)(rng);
            unplugAt = pluggedAt + std::uniform_int_distribution<int>(20, 120)(rng);
        } else if (pluggedAt == t) {
            com1.plugIn();
            pluggedAt = std::uniform_int_distribution<int>(0, 3)(rng) == 0 ? -2 : -1;
        } else if (pluggedAt == -2) {
            com1.unplug();  // flapping: out again at once
            pluggedAt = t + 2;
        }
        // killed with loads in flight: nothing the program held in memory survives
        if (restarts < 2 && reserved == 8 * (restarts + 1) && run->QueueA.occupiedCount() >= 3) {
            ++restarts;
            link.reset();
            run = std::make_unique<ProgramState>();
            link = std::make_unique<LinkEngine>(*run, paths, dialogs, clock, view);
            start();
        }
        if (reserved == Loads && run->QueueA.empty() && sim.idle() && pluggedAt == -1)
            break;
    }
    ASSERT_LT(t, 40000) << sim.describe().toStdString();
    EXPECT_EQ(restarts, 2);
    EXPECT_GT(unplugs, 2);
    ExpectEveryBatchOnce(shipmentLog(), Panel::A, sim, clerk);
    EXPECT_EQ(sim.made().size(), Loads + sim.foreignReports());
    // what was recorded counts on its order line; what the clerk entered
    // keeps its ordered volume
    int recorded = 0;  // with their order line
    for (qsizetype at = 0; at < shipmentLog().size(); at += 161)
        recorded += shipmentLog().mid(at + 39, 2) != "  ";
    EXPECT_EQ(NumericValue(orderLine(1).ShippedLoads) + NumericValue(orderLine(2).ShippedLoads), recorded);
    EXPECT_EQ(NumericValue(orderLine(1).OrderedVolume) + NumericValue(orderLine(2).OrderedVolume),
              6.0 * Loads);
    EXPECT_EQ(dialogs.count(), 0);
    std::printf("seed %u: %d unplugs, %d held loads settled, %d entered by hand, %d made at the panel\n",
                GetParam(), unplugs, clerk.settled(), static_cast<int>(clerk.entered().size()),
                sim.foreignReports());
}

INSTANTIATE_TEST_SUITE_P(Seeds, LinkRecoveryTest, ::testing::Range(1u, 41u));

TEST_F(SimulatedPanelTest, CancelledReserveLeavesPanelAndQueue)
{
    SerialPanelLine line(com1.panel());
    PanelSimulator sim(line, options());
    for (int i = 1; i <= 3; ++i) {
        reserve(Panel::A, u"01"_s, u"6.00"_s, ZeroPad(300 + i, 3));
        AddOrderedVolume(paths, state, {QString::fromLatin1(Day), u"01"_s, u"6.00"_s});
    }
    int t = 0;
    for (; t < 100 && queue(Panel::A).row(2).Status != Reserved; ++t) {
        engine.tick();
        sim.step(t * 0.1);
    }
    ASSERT_EQ(queue(Panel::A).row(2).Status, Reserved);
    const QByteArray cancelled = queue(Panel::A).row(2).Key;
    EXPECT_EQ(sim.slot(2), cancelled);
    engine.requestCancel(Panel::A, 2);
    for (int end = t + 400; t < end && !(queue(Panel::A).empty() && sim.idle()); ++t) {
        engine.tick();
        sim.step(t * 0.1);
    }
    EXPECT_TRUE(queue(Panel::A).empty());
    ASSERT_EQ(sim.finishedCount(), 2);
    for (const auto& b : sim.finished())
        EXPECT_NE(b.key, cancelled);
    EXPECT_TRUE(sim.requests().contains("RES0" + cancelled + "000   "));
    EXPECT_EQ(shipmentLog().size(), 2 * 161);
    EXPECT_EQ(orderLine(1).OrderedVolume, u"  12.00"_s);
    EXPECT_EQ(orderLine(1).ShippedVolume, u"  12.00"_s);
}

TEST_F(SimulatedPanelTest, PacedOutputKeepsTo4800Baud)
{
    SerialPanelLine line(com1.panel());
    PanelSimulator::Options o = options();
    o.baud = 4800;
    PanelSimulator sim(line, o);
    for (int i = 0; i < 20; ++i)
        sim.sendFrame("OK1");  // 140 bytes waiting
    sim.step(0);
    sim.step(0.1);
    // 480 bytes a second: about 48 in 0.1 s
    const int first = engine.port(Panel::A)->inBufferCount();
    EXPECT_GE(first, 40);
    EXPECT_LE(first, 64);
    sim.step(0.2);
    EXPECT_LE(engine.port(Panel::A)->inBufferCount(), 100);
    sim.step(0.3);
    EXPECT_EQ(engine.port(Panel::A)->inBufferCount(), 20 * 7);
}

}  // namespace

namespace {

// The real port on pseudo-terminals, COM1 configured as a symlink (as udev's
// by-id names are). The far end hangs up: the port closes itself and the box
// tells it; the symlink is pointed at a new terminal: the tick opens it within
// a few seconds and the link works on.
TEST(LinkEnginePtyTest, HungUpLineIsOpenedAgainThroughItsSymlink)
{
    TempMachine machine;
    auto first = std::make_unique<PtyPanelLine>();
    const QString device = machine.home() + u"/panel-a"_s;
    ASSERT_TRUE(QFile::link(first->devicePath(), device));
    machine.setSetting(u"devices/com1"_s, device);
    machine.setSetting(u"devices/com2"_s, machine.home() + u"/no-such-tty"_s);
    const MachinePaths paths = machine.paths();
    ProgramState state;
    state.WorkFolder = TempMachine::workFolder();
    FakeDialogs dialogs;
    FakeClock clock;
    RecordingView view;
    LinkEngine engine(state, paths, dialogs, clock, view);
    engine.openPorts(qtSerialPorts(paths));
    ASSERT_TRUE(engine.lineOpen(Panel::A));
    EXPECT_FALSE(engine.lineOpen(Panel::B));

    // An answer goes through: the panel's frame is acknowledged.
    const auto answered = [&](PtyPanelLine& line) {
        line.write(panel::frame("OK6"));
        QByteArray got;
        for (int i = 0; i < 200 && got.size() < 7; ++i) {
            engine.tick();
            line.waitReadable(5);
            got += line.read();
        }
        return got;
    };
    EXPECT_EQ(answered(*first), panel::frame("OK!"));

    first->hangUp();
    engine.tick();
    EXPECT_FALSE(engine.lineOpen(Panel::A));
    EXPECT_TRUE(engine.port(Panel::A)->lineLost());
    engine.tick();
    EXPECT_EQ(view.losses(Panel::A), 1);

    PtyPanelLine second;
    ASSERT_TRUE(QFile::remove(device));
    ASSERT_TRUE(QFile::link(second.devicePath(), device));
    int t = 0;
    for (; t < 30 && !engine.lineOpen(Panel::A); ++t) {
        clock.advance(0.1);
        engine.tick();
    }
    ASSERT_TRUE(engine.lineOpen(Panel::A));
    EXPECT_LE(t, 21);
    EXPECT_FALSE(view.isRed(Panel::A, StatusLine::Transmit));
    EXPECT_EQ(answered(second), panel::frame("OK!"));
    EXPECT_EQ(view.losses(Panel::A), 1);
}

}  // namespace
