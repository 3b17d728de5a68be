// The dispatch screen after the program ended with loads in flight: killed
// right after a reservation, the screen opened again shows the same rows with
// their statuses and days, tells the clerk in a box over the screen, and the
// link goes on with them. A queue file that cannot be read is told and never
// read as loads.
#include "dispatch/link_engine.h"
#include "dispatch/panel_frame.h"
#include "dispatch/queue_file.h"
#include "dispatch_fixture.h"
#include "foundation/foundation_registry_ui.h"
#include "foundation/main_menu_screen.h"
#include "platform/dialogs_ui.h"
#include "support/qt_print.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <cstdio>

namespace {

class DispatchRestartTest : public DispatchFixture {
protected:
    void ticks(Form1& f, int n)
    {
        for (int i = 0; i < n; ++i) {
            app.clock.advance(0.1);
            f.Timer1_Timer();
        }
    }
    QString restoredNotice() const
    {
        for (const auto& box : app.dialogs.messages()) {
            if (box.title == u"작업 복구 메세지"_s)
                return box.text;
        }
        return {};
    }
};

// Run only by QueuesStandAgainAfterTheProgramWasKilled, as its child on the
// same machine: reserves a load on panel A through the screen and sends its
// request, then reserves one on panel B, says so and waits to be killed.
TEST_F(DispatchRestartTest, ChildReservesAndWaits)
{
    if (!qEnvironmentVariableIsSet("SHIPOFFICE_TEST_HOME"))
        GTEST_SKIP() << "the child of QueuesStandAgainAfterTheProgramWasKilled";
    Form1& f = openConfirmed();
    reserve(f, u'A', u"01"_s, u"6.00"_s, u"105"_s);
    ticks(f, 2);
    reserve(f, u'B', u"02"_s, u"4.50"_s, u"106"_s);  // no tick after it
    std::printf("reserved %s\n", qPrintable(app.state.QueueA.row(1).Status));
    std::fflush(stdout);
    for (;;)
        QThread::sleep(1);
}

TEST_F(DispatchRestartTest, QueuesStandAgainAfterTheProgramWasKilled)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"SHIPOFFICE_TEST_HOME"_s, app.machine.home());
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {u"--gtest_filter=DispatchRestartTest.ChildReservesAndWaits"_s});
    ASSERT_TRUE(child.waitForStarted());
    QByteArray said;
    const QDeadlineTimer deadline(30000);
    while (!said.contains("reserved") && !deadline.hasExpired() && child.state() == QProcess::Running) {
        child.waitForReadyRead(100);
        said += child.readAllStandardOutput();
    }
    ASSERT_TRUE(said.contains("reserved 전송")) << said.constData();
    child.kill();  // SIGKILL: nothing of the program runs on
    ASSERT_TRUE(child.waitForFinished());
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

    Form1& f = open();
    QCoreApplication::processEvents();  // the notice comes from the event loop
    EXPECT_EQ(f.Label11[1]->text(), u"01"_s);
    EXPECT_EQ(f.Label17[1]->text(), u"105"_s);
    EXPECT_EQ(f.Label16[1]->text(), u"6.00"_s);
    EXPECT_EQ(f.Label18[1]->text(), u"전송"_s);
    EXPECT_EQ(f.Label21[1]->text(), u"02"_s);
    EXPECT_EQ(f.Label27[1]->text(), u"106"_s);
    EXPECT_EQ(f.Label28[1]->text(), u""_s);
    // the names as the reservation showed them, cell by cell
    EXPECT_EQ(f.Label111[1]->text(), scheduleLine(Day, 1).CustomerName);
    EXPECT_EQ(f.Label12[1]->text(), scheduleLine(Day, 1).SiteName);
    EXPECT_EQ(f.Label211[1]->text(), scheduleLine(Day, 2).CustomerName);
    EXPECT_EQ(f.Label12[1]->text().size(), 24 - 4) << "24 columns: four Hangul and 16 blanks";
    EXPECT_EQ(app.state.QueueA.row(1).Day, Day);
    EXPECT_EQ(app.state.QueueA.row(1).Key, "012600105");
    EXPECT_TRUE(f.Frame1->isEnabled()) << "the rows can be selected at once";
    EXPECT_EQ(restoredNotice(),
              u"이전 작업의 출하 지시 자료를 다시 불러왔습니다. \r\rA판넬 1건, B판넬 1건 (출하 일자 "
              u"2026-12-12)\r\r판넬의 작업 현황을 확인하시기 바랍니다.\r\r"_s);
    EXPECT_EQ(scheduleLine(Day, 1).OrderedVolume, u"   6.00"_s) << "counted once, at the reservation";

    // The link goes on with them: panel A reports the load batching and then
    // its batch; panel B's load, never sent, is requested. Panel A is not
    // asked again: whether the request sent before the end reached it is for
    // its reports to tell.
    app.com1.send(panel::frame("OK!")
                  + panel::frame(panel::statusReport({panel::statusSlot("012600105"), {}, {}})));
    ticks(f, 2);
    EXPECT_EQ(f.Label18[1]->text(), u"금회"_s);
    EXPECT_EQ(app.com1.received(), panel::frame("OK!") + panel::frame("OK!"));
    EXPECT_EQ(app.com2.received(), panel::frame("RES1007450106002   "));
    QByteArray report = "END00012026-12-1210:05:00012600105" + QByteArray("25-21-150 ");
    for (int i = 0; i < 13; ++i)
        report += "00100";
    app.com1.received();
    app.com1.send(panel::frame(report));
    ticks(f, 1);
    EXPECT_EQ(app.com1.received(), panel::frame("OK!"));
    const QByteArray log = app.machine.readFile(u"c:\\zir\\ha.dat"_s);
    ASSERT_EQ(log.size(), 161);
    EXPECT_EQ(log.mid(39, 2), "01");
    EXPECT_EQ(f.Label11[1]->text(), u""_s);
    EXPECT_EQ(scheduleLine(Day, 1).ShippedLoads, u"0001"_s);

    // the file follows: opened once more, only panel B's load stands
    f.Command99_Click();  // refused: B's load is queued
    app.screens.unloadAll();
    app.dialogs.clear();
    Form1& again = open();
    QCoreApplication::processEvents();
    EXPECT_EQ(again.Label11[1]->text(), u""_s);
    EXPECT_EQ(again.Label21[1]->text(), u"02"_s);
    EXPECT_TRUE(restoredNotice().contains(u"A판넬 0건, B판넬 1건"_s));
}

// Answers the next message box with OK once it is open, polling from the
// event loop (so it runs inside the box's own), and keeps what it saw: the
// box's title and the window it shows over.
class NextBox {
public:
    NextBox()
    {
        QObject::connect(&poll_, &QTimer::timeout, &poll_, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            poll_.stop();
            title = box->windowTitle();
            parent = box->parentWidget();
            box->button(QMessageBox::Ok)->click();
        });
        poll_.start(10);
    }
    bool answered()
    {
        return QTest::qWaitFor([this] { return !poll_.isActive(); }, 5000);
    }

    QString title;
    QPointer<QWidget> parent;

private:
    QTimer poll_;
};

QString nameOf(const QWidget* window) { return window ? window->objectName() : u"(none)"_s; }

// The name of the active window once the window system has settled: the
// expected one once it is active and still is a moment later.
QString activeOnceSettled(const QWidget* expected)
{
    if (QTest::qWaitFor([expected] { return QApplication::activeWindow() == expected; }, 5000))
        QTest::qWait(100);
    return nameOf(QApplication::activeWindow());
}

// Opened from the main menu, the dispatch screen tells of the loads it found
// in a real box over itself, not over the menu that was active when it
// opened, and after OK the clerk is on the dispatch screen with those rows. A
// line lost while the clerk works on the menu is told over the dispatch
// screen the same way.
TEST_F(DispatchRestartTest, ItsBoxesShowOverTheDispatchScreenAndLeaveItActive)
{
    app.machine.writeFile(u"c:\\zir\\queue.dat"_s,
                          EncodeQueues(sentLoad(u"01"_s, u"105"_s, "012600105"), {}));
    datafiles::saveFolderSettings(app.paths, app.state);  // the work folder the main menu reads

    QtDialogs dialogs;
    Screens screens;
    AppContext ctx{app.paths, dialogs, app.clock, app.codes, app.serialPorts(), screens, app.state};
    registerFoundationScreens(ctx);
    registerDispatchScreens(ctx);
    screens.show(u"Formstart"_s);
    auto& menu = screens.get<Formstart>(u"Formstart"_s);
    auto& f = screens.get<Form1>(u"Form1"_s);
    ASSERT_EQ(activeOnceSettled(&menu), u"Formstart"_s);

    NextBox restored;
    QTest::mouseClick(menu.Command1, Qt::LeftButton);
    ASSERT_TRUE(restored.answered());
    EXPECT_EQ(restored.title, u"작업 복구 메세지"_s);
    EXPECT_EQ(nameOf(restored.parent), u"Form1"_s);
    EXPECT_EQ(activeOnceSettled(&f), u"Form1"_s);
    EXPECT_EQ(screens.active(), &f);
    EXPECT_EQ(f.Label11[1]->text(), u"01"_s);
    EXPECT_EQ(f.Label17[1]->text(), u"105"_s);

    menu.activateWindow();
    ASSERT_EQ(activeOnceSettled(&menu), u"Formstart"_s);
    NextBox lost;
    app.com1.unplug();
    ASSERT_TRUE(lost.answered());
    EXPECT_EQ(lost.title, LinkEngine::lineLostTitle());
    EXPECT_EQ(nameOf(lost.parent), u"Form1"_s);
    EXPECT_EQ(activeOnceSettled(&f), u"Form1"_s);
    screens.unloadAll();
}

// A folder in the queue file's place is told as an unreadable file is, and
// moved aside too (over an earlier file of that name).
TEST_F(DispatchRestartTest, AFolderInTheQueueFilesPlaceIsToldAndMovedAside)
{
    app.machine.writeFile(u"c:\\zir\\queue.dat.bad"_s, "earlier");
    QDir().mkpath(app.machine.host(u"c:\\zir\\queue.dat\\inside"_s));
    Form1& f = openConfirmed();
    QCoreApplication::processEvents();
    EXPECT_EQ(restoredNotice(),
              u"이전 작업의 출하 지시 자료(queue.dat)를 읽을 수 없습니다. \r\r판넬의 작업 "
              u"현황을 확인하시기 바랍니다.\r\r"_s);
    EXPECT_TRUE(QFileInfo(app.machine.host(u"c:\\zir\\queue.dat.bad\\inside"_s)).isDir()) << "moved aside";
    ASSERT_TRUE(DecodeQueues(app.machine.readFile(u"c:\\zir\\queue.dat"_s)));
    EXPECT_NE(f.Label94[2]->text(), LinkEngine::queueFileNotice());
    reserve(f, u'A', u"01"_s, u"6.00"_s, u"105"_s);
    EXPECT_EQ(DecodeQueues(app.machine.readFile(u"c:\\zir\\queue.dat"_s))->A.row(1).TruckNo, u"105"_s);
}

// A queue file that cannot be read (torn by a disk fault, not one at all, or
// of the earlier layout) is told; no row is made of it, it is kept aside as
// "queue.dat.bad" for a look, and the queues are written anew.
TEST_F(DispatchRestartTest, AQueueFileThatCannotBeReadIsToldAndNotRead)
{
    app.machine.writeFile(u"c:\\zir\\queue.dat"_s, QByteArray(700, 'x'));
    Form1& f = openConfirmed();
    QCoreApplication::processEvents();
    EXPECT_EQ(restoredNotice(),
              u"이전 작업의 출하 지시 자료(queue.dat)를 읽을 수 없습니다. \r\r판넬의 작업 "
              u"현황을 확인하시기 바랍니다.\r\r"_s);
    EXPECT_TRUE(app.state.QueueA.empty());
    EXPECT_TRUE(app.state.QueueB.empty());
    EXPECT_EQ(app.machine.readFile(u"c:\\zir\\queue.dat.bad"_s), QByteArray(700, 'x'));
    ASSERT_TRUE(DecodeQueues(app.machine.readFile(u"c:\\zir\\queue.dat"_s)));
    ticks(f, 30);
    EXPECT_EQ(app.machine.readFile(u"c:\\zir\\queue.dat.bad"_s), QByteArray(700, 'x')) << "kept";
    reserve(f, u'A', u"01"_s, u"6.00"_s, u"105"_s);
    const std::optional<StoredQueues> stored = DecodeQueues(app.machine.readFile(u"c:\\zir\\queue.dat"_s));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->A.row(1).TruckNo, u"105"_s);
}

// After a restart the panel stays silent (switched off for the day): its
// load restored as sent cannot be selected at first; once the panel has said
// nothing for a minute its transmit line says so on red, and the clerk
// settles the load with one question that says why it is asked; not batched,
// it goes as a waiting load does and is never sent. Then the screen may close.
TEST_F(DispatchRestartTest, RestoredLoadOfASilentPanelIsSettledByTheClerk)
{
    DispatchQueue a;
    QueueRow& row = a.row(1);
    row.OrderLine = u"01"_s;
    row.CustomerName = scheduleLine(Day, 1).CustomerName;
    row.SiteName = scheduleLine(Day, 1).SiteName;
    row.MixNo = u"012"_s;
    row.ProductName = u"25-21-150 "_s;
    row.Shipped = u"   0.00"_s;
    row.LoadVolume = u"6.00"_s;
    row.TruckNo = u"105"_s;
    row.Status = u"전송"_s;
    row.Day = Day;
    row.Key = "012600105";
    app.machine.writeFile(u"c:\\zir\\queue.dat"_s, EncodeQueues(a, {}));
    {
        ScheduleFile file = datafiles::openScheduleFile(app.paths, app.state, Day);
        ScheduleRecord r = file.read(1);
        r.OrderedVolume = u"   6.00"_s;
        file.write(1, r);
    }
    Form1& f = open();
    QCoreApplication::processEvents();
    app.dialogs.clear();
    QTest::mouseClick(f.Label10[1], Qt::LeftButton);
    EXPECT_EQ(app.state.QueueA.SelectedRow, 0);
    EXPECT_EQ(f.Label94[2]->text(), u" 금회 또는 전송시에는 선택하실 수 없습니다. "_s);

    ticks(f, 595);
    EXPECT_NE(f.Label94[2]->text(), LinkEngine::silentNotice(::Panel::A, true));
    ticks(f, 10);  // a minute without a word from the panel
    EXPECT_TRUE(app.com1.received().isEmpty()) << "the request sent before the end is not sent again";
    EXPECT_EQ(f.Label94[2]->text(),
              u" A판넬 응답 없음 - 판넬 전원과 선을 확인하십시오. (행 선택후 삭제로 정리) "_s);
    EXPECT_EQ(backColor(f.Label94[2]), QColor(255, 0, 0));
    QTest::mouseClick(f.Label10[1], Qt::LeftButton);
    ASSERT_EQ(app.state.QueueA.SelectedRow, 1);
    app.dialogs.answerMessage(mb::No);
    QTest::mouseClick(f.Command12, Qt::LeftButton);
    ASSERT_EQ(app.dialogs.count(), 1);
    EXPECT_EQ(app.dialogs.last().title, u"배합 확인 메세지"_s);
    EXPECT_EQ(app.dialogs.last().text,
              u"A판넬이 60초 넘게 아무 응답이 없습니다 (판넬 전원 또는 통신선). \r\r"
              u"차량 105 (예정 01, 6.00)의 배합이 끝났습니까? \r\r"
              u"예: 판넬이 배합하였음 - 작업에서 지우고 출하 일보에 입력합니다.\r\r"
              u"아니요: 배합하지 않았음 - 작업에서 지웁니다. 판넬에 다시 전송하지 않습니다.\r\r"_s);
    EXPECT_TRUE(app.state.QueueA.empty());
    EXPECT_EQ(scheduleLine(Day, 1).OrderedVolume, u"   0.00"_s);
    ticks(f, 60);
    EXPECT_TRUE(app.com1.received().isEmpty());
    EXPECT_TRUE(DecodeQueues(app.machine.readFile(u"c:\\zir\\queue.dat"_s))->A.empty());
    EXPECT_EQ(f.Label94[2]->text(), LinkEngine::silentNotice(::Panel::A, false)) << "until it speaks again";
    app.com1.send(panel::frame(
        panel::statusReport({panel::statusSlot({}), panel::statusSlot({}), panel::statusSlot({})})));
    ticks(f, 1);
    EXPECT_NE(f.Label94[2]->text(), LinkEngine::silentNotice(::Panel::A, false));
    f.Command99_Click();
    EXPECT_FALSE(f.isLoaded()) << "nothing stands in the way of closing";
}

// Nothing queued, nothing told: a home without the file, or with empty queues.
TEST_F(DispatchRestartTest, EmptyQueuesAreNotTold)
{
    open();
    QCoreApplication::processEvents();
    EXPECT_FALSE(app.machine.exists(u"c:\\zir\\queue.dat"_s)) << "no file until a load is queued";
    app.screens.unloadAll();
    app.machine.writeFile(u"c:\\zir\\queue.dat"_s, EncodeQueues({}, {}));
    Form1& f = open();
    QCoreApplication::processEvents();
    EXPECT_EQ(restoredNotice(), u""_s);
    EXPECT_FALSE(f.Frame1->isEnabled());
}

}  // namespace
