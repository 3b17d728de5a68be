// A batch a panel reports that no queued load names, from the dispatch
// screen to the log screen: recorded without its order line and standing on
// the panel's transmit line, given its order line on the log screen, and the
// notice gone when the dispatch screen is shown again.
#include "dispatch/dispatch_fixture.h"
#include "dispatch/panel_frame.h"
#include "shiplog/log_screen.h"
#include "shiplog/shiplog_registry_ui.h"

#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

class UnplannedLoadTest : public DispatchFixture {
protected:
    void SetUp() override
    {
        DispatchFixture::SetUp();
        registerShiplogScreens(app.ctx());
    }
};

TEST_F(UnplannedLoadTest, TheClerkGivesItItsOrderLineOnTheLogScreen)
{
    Form1& dispatch = openConfirmed();
    QByteArray report = "END00012026-12-1210:15:20007600333" + QByteArray("25-24-150 ");
    for (int i = 0; i < 13; ++i)
        report += "00100";
    app.com1.send(panel::frame(report));
    dispatch.Timer1_Timer();
    EXPECT_EQ(app.com1.received(), panel::frame("OK!"));
    const QString notice
        = u" 예정 없는 출하 (차량 333 10:15:20) - 출하 일보 정리 업무에서 예정을 입력하십시오. "_s;
    EXPECT_EQ(dispatch.Label94[2]->text(), notice);
    EXPECT_EQ(backColor(dispatch.Label94[2]), QColor(255, 0, 0));
    EXPECT_EQ(dispatch.Label1[0]->text(), u"001    6.00"_s);
    ASSERT_EQ(app.machine.readFile(u"c:\\zir\\ha.dat"_s).mid(39, 2), "  ");

    // the log screen, as the dispatch menu opens it
    dispatch.mnudisplay_Click();
    Form21& log = app.screens.get<Form21>(u"Form21"_s);
    log.timer99_Timer();
    log.Text1[0]->setText(Day.left(4));
    log.Text1[1]->setText(Day.mid(4, 2));
    log.Text1[2]->setText(Day.mid(6, 2));
    QTest::mouseClick(log.Command95, Qt::LeftButton);
    ASSERT_EQ(log.List1->count(), 1);
    QTest::mouseClick(log.List1->viewport(), Qt::LeftButton, {},
                      log.List1->visualItemRect(log.List1->item(0)).center());
    app.dialogs.answerPassword(u"8427"_s);
    QTest::mouseClick(log.Command3, Qt::LeftButton);
    ASSERT_TRUE(log.Combo1->isEnabled());
    QTest::keyClick(log.Combo1, Qt::Key_Home);  // order line 01
    app.dialogs.clear();
    QTest::mouseClick(log.Command81, Qt::LeftButton);
    EXPECT_EQ(app.dialogs.count(), 0);
    const QByteArray record = app.machine.readFile(u"c:\\zir\\ha.dat"_s);
    EXPECT_EQ(record.mid(39, 2), "01");
    EXPECT_EQ(scheduleLine(Day, 1).ShippedLoads, u"0001"_s);
    log.Command99_Click();

    // back on the dispatch screen: the load has its line, the notice goes
    dispatch.Form_Activate();
    EXPECT_EQ(dispatch.Label94[2]->text(), u""_s);
    EXPECT_EQ(backColor(dispatch.Label94[2]), QColor(128, 255, 128));
    EXPECT_EQ(dispatch.Label1[0]->text(), u"001    6.00"_s);
}

}  // namespace
