// A load the clerk settled as batched, from the dispatch screen to the log
// screen and back: the hand entry the box asks for, then the panel's own
// report after all, end as one record counted once; a second hand entry of
// the same batch is questioned; and the delete-all waits for a batch still on
// its way to the log.
#include "dispatch/dispatch_fixture.h"
#include "dispatch/panel_frame.h"
#include "platform/files.h"
#include "shiplog/log_screen.h"
#include "shiplog/shiplog_registry_ui.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

class HandEntryTest : public DispatchFixture {
protected:
    void SetUp() override
    {
        DispatchFixture::SetUp();
        registerShiplogScreens(app.ctx());
    }
    void TearDown() override { files::refuseWritesForTesting({}); }

    void ticks(Form1& f, int n)
    {
        for (int i = 0; i < n; ++i) {
            app.clock.advance(0.1);
            f.Timer1_Timer();
        }
        QCoreApplication::processEvents();  // the boxes the link posts
    }
    // Truck 105 on order line 01 (mix 012, 6.00), requested and batching at panel A.
    Form1& batching()
    {
        Form1& f = openConfirmed();
        takenUp(f, u"01"_s);
        return f;
    }
    // Truck 105 (6.00) on the order line reserved, requested and batching at panel A.
    void takenUp(Form1& f, const QString& line)
    {
        reserve(f, u'A', line, u"6.00"_s, u"105"_s);
        ticks(f, 2);
        app.com1.send(panel::frame("OK!")
                      + panel::frame(panel::statusReport(
                          {panel::statusSlot(Key), panel::statusSlot({}), panel::statusSlot({})})));
        ticks(f, 2);
        EXPECT_EQ(app.state.QueueA.row(1).Status, u"금회"_s);
        app.com1.received();
    }
    // The panel has said nothing for a minute: the clerk settles row 1 as batched.
    void settleBatched(Form1& f)
    {
        app.clock.advance(60);
        ticks(f, 1);
        QTest::mouseClick(f.Label10[1], Qt::LeftButton);
        app.dialogs.answerMessage(mb::Yes);
        QTest::mouseClick(f.Command12, Qt::LeftButton);
        ASSERT_TRUE(app.state.QueueA.empty());
        EXPECT_TRUE(app.dialogs.last().text.contains(u"손으로 입력하신 기록을 판넬의 기록으로 바꾸고"_s))
            << app.dialogs.last().text.toStdString();
    }
    Form21& logScreen(Form1& f)
    {
        f.mnudisplay_Click();
        Form21& log = app.screens.get<Form21>(u"Form21"_s);
        log.timer99_Timer();
        log.Text1[0]->setText(Day.left(4));
        log.Text1[1]->setText(Day.mid(4, 2));
        log.Text1[2]->setText(Day.mid(6, 2));
        log.Command95_Click();
        return log;
    }
    static void pick(QComboBox* combo, const QString& start)
    {
        for (int i = 0; i < combo->count(); ++i) {
            if (combo->itemText(i).startsWith(start)) {
                combo->setCurrentIndex(i);
                return;
            }
        }
        ADD_FAILURE() << "no item " << start.toStdString();
    }
    // A new entry of the load as the box names it, from the panel's printout.
    void enterByHand(Form21& log)
    {
        app.dialogs.answerPassword(u"8427"_s);
        log.Command1_Click();
        pick(log.Combo1, u"01"_s);
        log.Combo1_Click();
        pick(log.Combo2, u"6.00"_s);
        log.Combo2_Click();
        pick(log.Combo3, u"105"_s);
        log.Combo3_Click();
        pick(log.Combo4, u"A"_s);
        log.Combo4_Click();
        for (int k = 1; k <= 13; ++k)
            log.Text4[k]->setText(u"00999"_s);
        QTest::mouseClick(log.Command81, Qt::LeftButton);
    }
    QByteArray log() const { return app.machine.readFile(u"c:\\zir\\ha.dat"_s); }

    static inline const QByteArray Key = "012600105";
    // The panel's own report of the batch, made at 10:00:30 by its clock.
    static QByteArray report()
    {
        QByteArray r = "END00012026-12-1210:00:30" + Key + "25-21-150 ";
        for (int i = 0; i < 13; ++i)
            r += "01234";
        return panel::frame(r);
    }
};

TEST_F(HandEntryTest, ThePanelsLateReportTakesTheHandEntrysPlace)
{
    Form1& f = batching();
    settleBatched(f);
    Form21& entry = logScreen(f);
    enterByHand(entry);
    ASSERT_EQ(log().size(), 161);
    EXPECT_TRUE(log().contains("00999"));
    EXPECT_EQ(scheduleLine(Day, 1).ShippedLoads, u"0001"_s);

    app.dialogs.clear();
    app.com1.send(report());
    ticks(f, 1);
    EXPECT_EQ(app.com1.received(), panel::frame("OK!"));
    ASSERT_EQ(log().size(), 161) << "one record";
    EXPECT_EQ(log().mid(39, 2), "01");
    EXPECT_TRUE(log().contains("0123401234")) << "the panel's weights";
    EXPECT_EQ(scheduleLine(Day, 1).ShippedLoads, u"0001"_s) << "counted once";
    EXPECT_EQ(scheduleLine(Day, 1).ShippedVolume, u"   6.00"_s);
    ASSERT_EQ(app.dialogs.count(), 1);
    EXPECT_EQ(app.dialogs.last().title, u"배합 확인 메세지"_s);
    EXPECT_TRUE(app.dialogs.last().text.startsWith(u"A판넬 차량 105 (예정 01, 6.00, 2026-12-12)의 판넬 배합 "
                                                   u"기록(배합 시각 2026-12-12 10:00:30)이 들어와, "
                                                   u"손으로 입력하신 기록을 판넬의 기록으로 바꾸었습니다."_s))
        << app.dialogs.last().text.toStdString();

    // the same batch entered by hand once more: asked first, and "아니요" enters nothing
    app.dialogs.clear();
    app.dialogs.answerMessage(mb::No);
    enterByHand(entry);
    ASSERT_GE(app.dialogs.count(), 2);
    EXPECT_EQ(app.dialogs.last().title, u"중복 입력 확인 메세지"_s);
    EXPECT_EQ(app.dialogs.last().style, mb::YesNoExclamationNo);
    EXPECT_TRUE(app.dialogs.last().text.contains(u"(배합 시각 2026-12-12 10:00:30)이 이미 들어와"_s));
    EXPECT_EQ(log().size(), 161);
    EXPECT_EQ(scheduleLine(Day, 1).ShippedLoads, u"0001"_s);
    entry.Command82_Click();
    entry.Command99_Click();
}

// A batch recorded while its order line cannot be written waits at its
// count: the delete-all says why it waits and deletes nothing; once the batch
// is counted and the day archived again, the delete-all goes on.
TEST_F(HandEntryTest, TheDeleteAllWaitsForABatchOnItsWay)
{
    Form1& f = batching();
    files::refuseWritesForTesting(app.machine.host(u"c:\\zir\\ye\\20261212.dat"_s));
    app.com1.send(report());
    ticks(f, 1);
    ASSERT_EQ(log().size(), 161);
    Form21& day = logScreen(f);
    app.dialogs.clear();
    app.dialogs.answerInput(Day);
    day.Command7_Click();
    app.dialogs.answerPassword(u"QUOMBERX"_s);
    day.Command9_Click();
    EXPECT_EQ(app.dialogs.last().title, u"전체 삭제 불가 메세지"_s);
    EXPECT_TRUE(app.dialogs.last().text.startsWith(
        u"출하 일보에는 기록하였으나 예정 집계를 아직 하지 못한 판넬 배합 기록이 1건 있습니다. "_s))
        << app.dialogs.last().text.toStdString() << ": its record is there, only its count waits";
    EXPECT_EQ(log().size(), 161) << "nothing deleted";

    files::refuseWritesForTesting({});
    ticks(f, 25);
    EXPECT_EQ(scheduleLine(Day, 1).ShippedLoads, u"0001"_s);
    app.dialogs.answerInput(Day);
    day.Command7_Click();
    app.dialogs.answerPassword(u"QUOMBERX"_s);
    day.Command9_Click();
    EXPECT_EQ(log().size(), 0) << "deleted";
    ticks(f, 25);
    EXPECT_EQ(log().size(), 0) << "and not brought back";
    day.Command99_Click();
}

// A silent panel's load settled as not batched, the same truck, mix and
// volume asked for again on order line 03, then a report whose batch date
// cannot be read: nothing tells whose batch it is, so the row the panel was
// asked for takes it, nothing is ordered again for the settled one, and the
// dispatch screen's one box names both loads and what to check.
TEST_F(HandEntryTest, AReportThatCannotBeToldIsNamedInABox)
{
    writeSchedule(Day,
                  {{1, u"대한건설"_s, u"서울현장"_s, u"012"_s, u"25-21-150 "_s},
                   {2, u"한국산업"_s, u"부산현장"_s, u"007"_s, u"25-24-150 "_s},
                   {3, u"대한건설"_s, u"서울현장"_s, u"012"_s, u"25-21-150 "_s}});
    Form1& f = batching();
    app.clock.advance(60);
    ticks(f, 1);
    QTest::mouseClick(f.Label10[1], Qt::LeftButton);
    app.dialogs.answerMessage(mb::No);
    QTest::mouseClick(f.Command12, Qt::LeftButton);
    ASSERT_TRUE(app.state.QueueA.empty());
    EXPECT_EQ(scheduleLine(Day, 1).OrderedVolume, u"   0.00"_s);
    takenUp(f, u"03"_s);
    app.dialogs.clear();

    QByteArray r = "END00012026-12-3210:00:30" + Key + "25-21-150 ";
    for (int i = 0; i < 13; ++i)
        r += "01234";
    app.com1.send(panel::frame(r));
    ticks(f, 1);
    EXPECT_EQ(app.com1.received(), panel::frame("OK!"));
    ASSERT_EQ(log().size(), 161);
    EXPECT_EQ(log().mid(39, 2), "03") << "the row the panel was asked for";
    EXPECT_EQ(scheduleLine(Day, 1).OrderedVolume, u"   0.00"_s) << "not ordered again";
    EXPECT_EQ(scheduleLine(Day, 1).ShippedLoads, u"0000"_s);
    EXPECT_EQ(scheduleLine(Day, 3).ShippedLoads, u"0001"_s);
    ASSERT_EQ(app.dialogs.count(), 1) << "one box";
    EXPECT_EQ(app.dialogs.last().title, u"배합 확인 메세지"_s);
    EXPECT_EQ(
        app.dialogs.last().text,
        u"A판넬 차량 105의 판넬 배합 기록(배합 시각 2026-12-32 10:00:30)이 들어와, 예정 03 (2026-12-12, "
        u"판넬에 지시한 작업)의 배합으로 출하 일보에 기록하였습니다. \r\r다만 어느 작업의 배합인지 가릴 수 "
        u"없습니다. 이 배합일 수 있는 작업: 예정 03 (2026-12-12, 판넬에 지시한 작업), 예정 01 (2026-12-12, "
        u"'배합하지 않았음'으로 정리)\r\r판넬이 보낸 배합 일자나 시각을 읽을 수 없습니다. \r\r이 차량의 "
        u"다음 배합 기록이 들어와 어느 작업의 배합인지 가려지면 프로그램이 출하 일보와 예정을 바로잡습니다. "
        u"그 "
        u"전에 판넬의 배합 일지에서 이 배합 시각에 배합한 작업을 확인하실 수 있습니다.\r\r판넬의 날짜와 "
        u"시각을 확인하시기 바랍니다. 출하 일보에는 판넬이 찍은 "
        u"일자와 시각(2026-12-32 10:00:30)으로 기록하였으니, 틀렸으면 출하 일보 정리 업무에서 이 기록의 출하 "
        u"일자와 시각을 바로잡으시기 바랍니다.\r\r"_s);
}

}  // namespace
