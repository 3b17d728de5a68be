// The dispatch screen: opening, the date boxes, the pick lists, reservation,
// selection, deletion, moving, the menus and the exit.
#include "dispatch/link_engine.h"
#include "dispatch/panel_frame.h"
#include "dispatch/queue_file.h"
#include "dispatch/reservation.h"
#include "dispatch_fixture.h"
#include "platform/cp949.h"
#include "support/file_checks.h"
#include "support/typing.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGroupBox>
#include <QTest>
#include <QTimer>

#include <optional>

namespace {

QString sentences(std::initializer_list<QString> parts)
{
    QString text;
    for (const QString& p : parts)
        text += p + CR2;
    return text;
}

QColor colorOf(QWidget* w) { return backColor(w); }

const QColor Red(255, 0, 0);
const QColor White(255, 255, 255);

}  // namespace

using DispatchScreenTest = DispatchFixture;

// ---------------------------------------------------------------------------
// Opening and the lists

TEST_F(DispatchScreenTest, LoadShowsTodayOpensPortsAndStartsTheLink)
{
    app.state.WorkDate = u"20260101"_s;
    Form1& f = open();
    EXPECT_EQ(f.windowTitle(), u"출하 지시 업무"_s);
    EXPECT_EQ(f.Text1[0]->text(), u"2026"_s);
    EXPECT_EQ(f.Text1[1]->text(), u"12"_s);
    EXPECT_EQ(f.Text1[2]->text(), u"12"_s);
    EXPECT_EQ(app.state.WorkDate, u"20260101"_s);  // not until typed or confirmed
    EXPECT_TRUE(app.com1.programOpen());
    EXPECT_TRUE(app.com2.programOpen());
    EXPECT_EQ(app.com1.programSettings(), u"4800,n,8,1"_s);
    EXPECT_TRUE(f.Timer1->isActive());
    EXPECT_EQ(f.Timer1->interval(), 100);
    EXPECT_TRUE(f.Timer98->isActive());
    EXPECT_TRUE(app.state.dispatchOpen);
    EXPECT_FALSE(f.Frame1->isEnabled());
    EXPECT_FALSE(f.Combo11->isEnabled());
    EXPECT_EQ(f.Label1[0]->text(), u"000 0000.00"_s);
    EXPECT_EQ(f.Label1[3]->text(), u"000"_s);
    EXPECT_EQ(f.Label1[5]->text(), u"0000.00"_s);
    EXPECT_EQ(f.SameTruckRule, u"N"_s);
}

TEST_F(DispatchScreenTest, APortThatDoesNotOpenLeavesTheScreenWorking)
{
    app.com1.failOpens(err::PermissionDenied);
    Form1& f = openConfirmed();
    EXPECT_FALSE(app.com1.programOpen());
    EXPECT_TRUE(app.com2.programOpen());
    EXPECT_FALSE(f.Label94[2]->text().trimmed().isEmpty());  // shown on panel A's line
    reserve(f, u'B', u"02"_s, u"6.00"_s, u"107"_s);
    f.Timer1_Timer();
    f.Timer1_Timer();
    EXPECT_TRUE(app.com2.received().startsWith("\x02RES1007600107002   "));
    EXPECT_EQ(app.dialogs.count(), 0);
}

namespace {

const QColor LightGreen(128, 255, 128);
const QString PortNoticeA = u" COM1 PORT를 열 수 없습니다. "_s;

// Picks the first entry starting with `text` the way the operator does: down
// arrows in the list, each one an activation.
void pickByKeys(QComboBox* list, const QString& text)
{
    list->setFocus();
    for (int i = 0; i <= list->count() && !list->currentText().startsWith(text); ++i)
        QTest::keyClick(list, Qt::Key_Down);
    ASSERT_TRUE(list->currentText().startsWith(text)) << text.toStdString();
}

// Ticks of the link timer, a tenth of a second apart on the fake clock.
void linkTicks(AppFixture& app, Form1& f, int n)
{
    for (int i = 0; i < n; ++i) {
        app.clock.advance(0.1);
        f.Timer1_Timer();
    }
}

// The panel's report of the load `key` batched at 09:00:00 on the test day.
QByteArray batchReportAtNine(const QByteArray& key)
{
    QByteArray report = QByteArray("END0001") + "2026-12-12" + "09:00:00" + key + "25-21-150 ";
    for (int i = 0; i < 13; ++i)
        report += "01000";
    return report;
}

}  // namespace

// A line that does not open shows the port notice on red, at every opening of
// the screen, until the line is there: then the light green returns.
TEST_F(DispatchScreenTest, PortNoticeShowsOnEveryOpeningUntilTheLineIsBack)
{
    app.com1.failOpens(err::CommInvalidPort);
    Form1& f = open();
    EXPECT_EQ(f.Label94[2]->text(), PortNoticeA);
    EXPECT_EQ(colorOf(f.Label94[2]), Red);
    EXPECT_EQ(colorOf(f.Label95[2]), LightGreen);
    linkTicks(app, f, 5);
    EXPECT_EQ(colorOf(f.Label94[2]), Red);

    QTest::mouseClick(f.Command99, Qt::LeftButton);
    ASSERT_FALSE(f.isLoaded());
    app.screens.show(u"Form1"_s);
    EXPECT_EQ(f.Label94[2]->text(), PortNoticeA) << "shown again at the second opening";
    EXPECT_EQ(colorOf(f.Label94[2]), Red);

    app.com1.failOpens(0);
    for (int i = 0; i < 25 && !app.com1.programOpen(); ++i)
        linkTicks(app, f, 1);
    EXPECT_TRUE(app.com1.programOpen());
    EXPECT_EQ(colorOf(f.Label94[2]), LightGreen);
    EXPECT_EQ(f.Label94[2]->text(), u""_s);
    EXPECT_EQ(app.dialogs.count(), 0);
}

// No load is reserved for a panel whose line is down: no row, no slip, no
// ordered volume. The other panel reserves as before, and so does this one
// once its line is back.
TEST_F(DispatchScreenTest, ReservationOnALineThatIsDownIsRefusedBeforeAnythingChanges)
{
    app.com1.failOpens(err::CommInvalidPort);
    Form1& f = openConfirmed();
    app.dialogs.clear();
    pickByKeys(f.Combo11, u"01"_s);
    pickByKeys(f.Combo16, u"6.00"_s);
    pickByKeys(f.Combo17, u"105"_s);
    QTest::mouseClick(f.Command11, Qt::LeftButton);
    ASSERT_EQ(app.dialogs.count(), 1);
    EXPECT_EQ(
        app.dialogs.last().text,
        sentences({u"COM1 PORT를 열 수 없습니다. "_s, u"판넬과 통신이 되지 않으므로 예약하실 수 없습니다."_s,
                   u"즉시 확인 하시기 바랍니다."_s}));
    EXPECT_EQ(app.dialogs.last().style, mb::Critical);
    EXPECT_EQ(app.dialogs.last().title, u"통신 장애 예약 불가 메세지"_s);
    EXPECT_FALSE(app.state.QueueA.row(1).occupied());
    EXPECT_EQ(f.Label11[1]->text(), u""_s);
    EXPECT_EQ(scheduleLine(Day, 1).OrderedVolume, u"0000000"_s);
    EXPECT_EQ(app.printer.bytes(), QByteArray());
    EXPECT_TRUE(f.Combo17->currentText().startsWith(u"105"_s)) << "the picks stay";

    pickByKeys(f.Combo21, u"02"_s);
    pickByKeys(f.Combo27, u"107"_s);
    QTest::mouseClick(f.Command21, Qt::LeftButton);
    EXPECT_EQ(app.dialogs.count(), 1);
    EXPECT_EQ(app.state.QueueB.row(1).TruckNo, u"107"_s);
    EXPECT_FALSE(app.printer.bytes().isEmpty());

    app.com1.failOpens(0);
    linkTicks(app, f, 25);
    ASSERT_TRUE(app.com1.programOpen());
    app.printer.clear();
    QTest::mouseClick(f.Command11, Qt::LeftButton);
    EXPECT_EQ(app.dialogs.count(), 1);
    EXPECT_EQ(app.state.QueueA.row(1).TruckNo, u"105"_s);
    EXPECT_EQ(scheduleLine(Day, 1).OrderedVolume, u"   6.00"_s);
    EXPECT_FALSE(app.printer.bytes().isEmpty());
}

// "queue.dat" that cannot be written (a folder in its place, a full disk): a
// reservation is refused with a box before anything is counted or printed,
// both transmit lines say why on red, and once the file can be written again
// the notice goes by itself and loads are taken.
TEST_F(DispatchScreenTest, ReservationIsRefusedWhileTheQueueFileCannotBeWritten)
{
    Form1& f = openConfirmed();
    app.dialogs.clear();
    const QString path = app.machine.workPath() + u"/queue.dat"_s;
    QFile::remove(path);
    QDir().mkpath(path);
    reserve(f, u'A', u"01"_s, u"6.00"_s, u"105"_s);
    ASSERT_EQ(app.dialogs.count(), 1);
    EXPECT_EQ(
        app.dialogs.last().text,
        sentences({u"작업 현황(queue.dat)을 기록할 수 없습니다. "_s,
                   u"디스크 공간과 작업 폴더를 확인하시기 바랍니다."_s, u"즉시 확인 하시기 바랍니다."_s}));
    EXPECT_EQ(app.dialogs.last().style, mb::Critical);
    EXPECT_EQ(app.dialogs.last().title, u"기록 장애 예약 불가 메세지"_s);
    EXPECT_FALSE(app.state.QueueA.row(1).occupied());
    EXPECT_EQ(f.Label11[1]->text(), u""_s);
    EXPECT_EQ(scheduleLine(Day, 1).OrderedVolume, u"0000000"_s);
    EXPECT_EQ(app.printer.bytes(), QByteArray());
    for (QLabel* line : {f.Label94[2], f.Label95[2]}) {
        EXPECT_EQ(line->text(), u" 작업 현황(queue.dat) 기록 ERROR "_s);
        EXPECT_EQ(colorOf(line), Red);
    }
    // known now: refused at once, before the queue file is tried
    reserve(f, u'B', u"02"_s, u"6.00"_s, u"106"_s);
    EXPECT_EQ(app.dialogs.count(), 2);
    EXPECT_FALSE(app.state.QueueB.row(1).occupied());

    QDir(path).removeRecursively();
    linkTicks(app, f, 25);
    EXPECT_EQ(colorOf(f.Label95[2]), LightGreen);
    EXPECT_EQ(f.Label95[2]->text(), u""_s);
    reserve(f, u'A', u"01"_s, u"6.00"_s, u"105"_s);
    EXPECT_EQ(app.dialogs.count(), 2);
    EXPECT_EQ(app.state.QueueA.row(1).TruckNo, u"105"_s);
    EXPECT_EQ(scheduleLine(Day, 1).OrderedVolume, u"   6.00"_s);
    EXPECT_FALSE(app.printer.bytes().isEmpty());
}

// A work folder that cannot be written (a disk remounted read-only): the day
// is confirmed and an order line picked as before, since both only read; a
// reservation is refused with one box of the program's own naming the
// folder as set and where it is on this machine, before anything is sent,
// counted or printed. Once the folder can be written again the same picks
// reserve the load.
TEST_F(DispatchScreenTest, ReadOnlyWorkFolderIsPickedFromAndRefusesAReservationOnce)
{
    Form1& f = open();
    app.dialogs.clear();
    std::optional<filechecks::ReadOnlyFolder> readOnly(std::in_place, app.machine.workPath());
    confirm(f);
    EXPECT_EQ(f.Combo11->count(), 2);
    pickByKeys(f.Combo11, u"02"_s);
    EXPECT_EQ(f.Text12->text(), u"007"_s);
    EXPECT_EQ(f.Label19[0]->text(), u"예정량= 120.00"_s);
    pickByKeys(f.Combo16, u"6.00"_s);
    pickByKeys(f.Combo17, u"105"_s);
    EXPECT_EQ(app.dialogs.count(), 0);

    QTest::mouseClick(f.Command11, Qt::LeftButton);
    ASSERT_EQ(app.dialogs.count(), 1);
    EXPECT_EQ(app.dialogs.last().text,
              sentences({u"작업 폴더(c:\\zir\\ = "_s + app.machine.workPath() + u")에 기록할 수 없습니다. "_s,
                         u"읽기 전용 디스크인지, 작업 폴더의 사용 권한을 확인하시기 바랍니다."_s,
                         u"즉시 확인 하시기 바랍니다."_s}));
    EXPECT_EQ(app.dialogs.last().style, mb::Critical);
    EXPECT_EQ(app.dialogs.last().title, u"기록 장애 예약 불가 메세지"_s);
    EXPECT_FALSE(app.state.QueueA.row(1).occupied());
    EXPECT_EQ(f.Label11[1]->text(), u""_s);
    f.Timer1_Timer();
    f.Timer1_Timer();
    EXPECT_EQ(app.com1.received(), QByteArray());
    EXPECT_EQ(app.printer.bytes(), QByteArray());
    EXPECT_EQ(app.dialogs.count(), 1);

    readOnly.reset();
    EXPECT_EQ(scheduleLine(Day, 2).OrderedVolume, u"0000000"_s);
    QTest::mouseClick(f.Command11, Qt::LeftButton);
    EXPECT_EQ(app.dialogs.count(), 1);
    EXPECT_EQ(app.state.QueueA.row(1).TruckNo, u"105"_s);
    EXPECT_EQ(scheduleLine(Day, 2).OrderedVolume, u"   6.00"_s);
    EXPECT_FALSE(app.printer.bytes().isEmpty());
}

// A reservation refused for a disk that cannot be written leaves the pick as
// the clerk made it by keys, with the link ticking under the box: the order
// line, its amounts, the mix, the volume and the truck stay shown, and "입력"
// takes the same load once the disk can be written. The pick only reads, so
// a folder read-only since before the day was confirmed is picked from too.
TEST_F(DispatchScreenTest, ARefusedReservationLeavesThePickShown)
{
    const QString queueFile = app.machine.workPath() + u"/queue.dat"_s;
    struct Case {
        const char* name;
        std::function<void()> fail, mend;
        bool beforeConfirmation;
    };
    std::optional<filechecks::ReadOnlyFolder> readOnly;
    const auto folderReadOnly = [&] { readOnly.emplace(app.machine.workPath()); };
    const auto folderWritable = [&] { readOnly.reset(); };
    const Case cases[] = {
        {"a read-only work folder since the pick", folderReadOnly, folderWritable, false},
        {"a read-only work folder since before the confirmation", folderReadOnly, folderWritable, true},
        {"a folder in the place of queue.dat",
         [&] {
             QFile::remove(queueFile);
             QDir().mkpath(queueFile);
         },
         [&] { QDir(queueFile).removeRecursively(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // no load of the case before restored
        app.state.QueueA.clearAll();
        QFile::remove(queueFile);
        Form1& f = open();
        if (c.beforeConfirmation)
            c.fail();
        confirm(f);
        pickByKeys(f.Combo11, u"02"_s);
        pickByKeys(f.Combo16, u"4.50"_s);
        pickByKeys(f.Combo17, u"106"_s);
        if (!c.beforeConfirmation)
            c.fail();
        app.dialogs.clear();
        app.dialogs.whileOpen([&](const ShownBox&) { linkTicks(app, f, 30); });
        QTest::mouseClick(f.Command11, Qt::LeftButton);
        app.dialogs.whileOpen({});
        ASSERT_EQ(app.dialogs.count(), 1);
        EXPECT_EQ(app.dialogs.last().title, u"기록 장애 예약 불가 메세지"_s);
        EXPECT_FALSE(app.state.QueueA.row(1).occupied());
        EXPECT_TRUE(f.Combo11->currentText().startsWith(u"02 한국산업"_s))
            << f.Combo11->currentText().toStdString();
        EXPECT_EQ(f.PickedScheduleNo, u"02"_s);
        EXPECT_EQ(f.Label19[0]->text(), u"예정량= 120.00"_s);
        EXPECT_EQ(f.Label19[1]->text(), u"출하량=   0.00"_s);
        EXPECT_EQ(f.Text12->text(), u"007"_s);
        EXPECT_EQ(f.Combo16->currentText(), u"4.50"_s);
        EXPECT_TRUE(f.Combo17->currentText().startsWith(u"106"_s));

        c.mend();
        linkTicks(app, f, 25);
        app.dialogs.clear();
        QTest::mouseClick(f.Command11, Qt::LeftButton);
        EXPECT_EQ(app.dialogs.count(), 0);
        EXPECT_EQ(app.state.QueueA.row(1).OrderLine, u"02"_s);
        EXPECT_EQ(app.state.QueueA.row(1).TruckNo, u"106"_s);
        EXPECT_EQ(f.Combo11->currentIndex(), -1) << "reset once reserved";
        app.state.QueueA.clearAll();
        f.Command99_Click();
        ASSERT_FALSE(f.isLoaded());
    }
}

// A work folder read-only before the screen opens (a disk remounted
// read-only overnight): the screen opens as on any day, with no error box. Its
// title is read from "head.dat", or left blank where there is none (and none
// is made); the serial lines open, the link timer runs and the load the last
// run left queued stands again. The day is confirmed, an order line picked
// into panel A's box, and a reservation is refused with the program's own
// box naming the folder, before anything is sent.
TEST_F(DispatchScreenTest, AWorkFolderReadOnlyBeforeTheOpeningIsWorkedFrom)
{
    const QString headFile = u"c:\\zir\\head.dat"_s;
    const QString title = u"대한 레미콘 출하 관리"_s;
    const struct {
        const char* name;
        QByteArray head;
        QString shown;
    } cases[] = {
        {"a head title", cp949::encode(title).leftJustified(42, ' '), title + QString(21, u' ')},
        {"no head.dat", {}, QString(42, u' ')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(app.machine.host(headFile));
        if (!c.head.isEmpty())
            app.machine.writeFile(headFile, c.head);
        app.machine.writeFile(u"c:\\zir\\queue.dat"_s,
                              EncodeQueues({}, sentLoad(u"01"_s, u"107"_s, "012600107")));
        app.state.QueueB.clearAll();
        app.dialogs.clear();
        filechecks::ReadOnlyFolder readOnly(app.machine.workPath());
        Form1& f = open();
        QCoreApplication::processEvents();  // the restore notice comes from the event loop
        EXPECT_EQ(f.Label99->text(), c.shown);
        EXPECT_TRUE(app.com1.programOpen());
        EXPECT_TRUE(app.com2.programOpen());
        EXPECT_TRUE(f.Timer1->isActive());
        EXPECT_EQ(f.Label21[1]->text(), u"01"_s);
        EXPECT_EQ(f.Label27[1]->text(), u"107"_s);
        ASSERT_EQ(app.dialogs.count(), 1);
        EXPECT_EQ(app.dialogs.last().title, u"작업 복구 메세지"_s);

        confirm(f);
        pickByKeys(f.Combo11, u"02"_s);
        EXPECT_TRUE(f.Combo11->currentText().startsWith(u"02 한국산업"_s))
            << f.Combo11->currentText().toStdString();
        EXPECT_EQ(f.Text12->text(), u"007"_s);
        EXPECT_EQ(f.Label19[0]->text(), u"예정량= 120.00"_s);
        pickByKeys(f.Combo16, u"6.00"_s);
        pickByKeys(f.Combo17, u"105"_s);
        QTest::mouseClick(f.Command11, Qt::LeftButton);
        ASSERT_EQ(app.dialogs.count(), 2);
        EXPECT_EQ(app.dialogs.last().title, u"기록 장애 예약 불가 메세지"_s);
        EXPECT_TRUE(app.dialogs.last().text.startsWith(FolderReadOnlyText(app.paths, app.state)))
            << app.dialogs.last().text.toStdString();
        EXPECT_FALSE(app.state.QueueA.row(1).occupied());
        linkTicks(app, f, 2);
        EXPECT_EQ(app.com1.received(), QByteArray());
        EXPECT_EQ(app.printer.bytes(), QByteArray());
        EXPECT_EQ(app.machine.exists(headFile), !c.head.isEmpty()) << "looking made no head.dat";
        f.Unload();
    }
}

// A working line lost (the adapter pulled out), found by the link timer
// itself: told once in a box while the timer runs on under it (panel B's
// answer is taken meanwhile), the notice on red until the line is back; the
// request that went out before the loss is not sent again.
TEST_F(DispatchScreenTest, LostLineIsToldOnceWhileTheLinkRunsOn)
{
    Form1& f = openConfirmed();
    reserve(f, u'A', u"01"_s, u"6.00"_s, u"105"_s);
    linkTicks(app, f, 2);
    const QByteArray request = panel::frame("RES1012600105001   ");
    ASSERT_EQ(app.com1.received(), request);
    app.dialogs.clear();

    QByteArray answeredUnderTheBox;
    app.dialogs.whileOpen([&](const ShownBox&) {
        app.com2.send(panel::frame("OK6"));
        QEventLoop loop;
        QTimer::singleShot(600, &loop, &QEventLoop::quit);
        loop.exec();
        answeredUnderTheBox = app.com2.received();
    });
    app.com1.unplug();
    for (int i = 0; i < 100 && app.dialogs.count() == 0; ++i)
        QTest::qWait(20);
    ASSERT_EQ(app.dialogs.count(), 1);
    EXPECT_EQ(app.dialogs.last().text,
              u"A판넬(COM1 PORT)과의 통신이 끊어졌습니다. \r\r선이 다시 연결되면 자동으로 통신을 "
              u"계속합니다.\r\r즉시 확인 하시기 바랍니다.\r\r"_s);
    EXPECT_EQ(app.dialogs.last().style, mb::Information);
    EXPECT_EQ(app.dialogs.last().title, u"통신 장애 메세지"_s);
    EXPECT_EQ(answeredUnderTheBox, panel::frame("OK!")) << "the link timer ran on under the box";
    app.dialogs.whileOpen({});
    EXPECT_EQ(f.Label94[2]->text(), PortNoticeA);
    EXPECT_EQ(colorOf(f.Label94[2]), Red);
    EXPECT_EQ(colorOf(f.Label95[2]), LightGreen);
    EXPECT_EQ(app.state.QueueA.row(1).Status, u"전송"_s);
    linkTicks(app, f, 10);
    QTest::qWait(250);
    EXPECT_EQ(app.dialogs.count(), 1) << "once per loss";

    // The request may have reached the panel with its answer lost on the
    // line: it is not sent again; the panel's status report tells.
    app.com1.plugIn();
    linkTicks(app, f, 25);
    EXPECT_TRUE(app.com1.programOpen());
    EXPECT_EQ(colorOf(f.Label94[2]), LightGreen);
    linkTicks(app, f, 100);
    EXPECT_TRUE(app.com1.received().isEmpty()) << "not requested again by itself";
    app.com1.send(panel::frame(
        panel::statusReport({panel::statusSlot({}), panel::statusSlot({}), panel::statusSlot({})})));
    linkTicks(app, f, 60);
    EXPECT_EQ(app.com1.received(), panel::frame("OK!"));
    EXPECT_EQ(f.Label18[1]->text(), u"확인"_s);
    EXPECT_EQ(f.Label94[2]->text(), u" 차량 105 배합 여부를 판넬에서 확인하십시오. (행 선택후 삭제) "_s);
    EXPECT_EQ(app.dialogs.count(), 1);
}

// A line lost again and again (a loose adapter): one box for its first
// loss; while it is lost again within minutes its transmit line counts the
// losses on red and no other box interrupts the clerk, whose reservation on
// the other panel goes through. A line that stays up a few minutes earns its
// box again.
TEST_F(DispatchScreenTest, AFlappingLineShowsOneBoxAndCountsTheRest)
{
    Form1& f = openConfirmed();
    app.dialogs.clear();
    const auto lose = [&] {
        app.com1.unplug();
        linkTicks(app, f, 2);
        app.com1.plugIn();
        linkTicks(app, f, 21);  // opened again
        QCoreApplication::processEvents();
    };
    const auto lossBoxes = [&] {
        int n = 0;
        for (const ShownBox& box : app.dialogs.shown())
            n += box.title == LinkEngine::lineLostTitle();
        return n;
    };
    for (int i = 0; i < 10; ++i) {
        lose();
        if (i == 4)
            reserve(f, u'B', u"02"_s, u"6.00"_s, u"106"_s);
    }
    EXPECT_EQ(lossBoxes(), 1);
    EXPECT_EQ(app.state.QueueB.row(1).TruckNo, u"106"_s) << "panel B's reservation went through";
    EXPECT_EQ(f.Label94[2]->text(), LinkEngine::unsteadyLineNotice(::Panel::A, 10));
    EXPECT_EQ(f.Label94[2]->text(), u" COM1 연결 불안정 (10번 끊김) - 선 연결을 확인하십시오. "_s);
    EXPECT_EQ(backColor(f.Label94[2]), Red);
    app.com1.unplug();
    linkTicks(app, f, 2);
    EXPECT_EQ(f.Label94[2]->text(),
              u" COM1 PORT를 열 수 없습니다. (11번째 끊김 - 선 연결을 확인하십시오.) "_s);
    EXPECT_EQ(backColor(f.Label94[2]), Red);
    app.com1.plugIn();
    linkTicks(app, f, int(LinkEngine::SteadySeconds * 10) + 30);  // up for three minutes
    QCoreApplication::processEvents();
    EXPECT_NE(f.Label94[2]->text(), LinkEngine::unsteadyLineNotice(::Panel::A, 11));
    EXPECT_EQ(lossBoxes(), 1);
    lose();
    EXPECT_EQ(lossBoxes(), 2) << "a steady line's next loss is told again";
}

// Both lines lost together (a USB hub pulled out), or one while the other's
// box shows: each line's first loss has a box of its own naming its port,
// and each line flapping on opens no other.
TEST_F(DispatchScreenTest, EachLinesFirstLossHasItsOwnBox)
{
    Form1& f = openConfirmed();
    app.dialogs.clear();
    const auto lossBoxes = [&] {
        QStringList texts;
        for (const ShownBox& box : app.dialogs.shown()) {
            if (box.title == LinkEngine::lineLostTitle())
                texts << box.text;
        }
        return texts;
    };
    const QStringList bothLost{LinkEngine::lineLostText(::Panel::A), LinkEngine::lineLostText(::Panel::B)};
    for (int i = 0; i < 5; ++i) {
        app.com1.unplug();
        app.com2.unplug();
        linkTicks(app, f, 2);  // both lost in the first tick
        app.com1.plugIn();
        app.com2.plugIn();
        linkTicks(app, f, 21);  // opened again
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(lossBoxes(), bothLost);
    EXPECT_EQ(f.Label94[2]->text(), LinkEngine::unsteadyLineNotice(::Panel::A, 5));
    EXPECT_EQ(f.Label95[2]->text(), LinkEngine::unsteadyLineNotice(::Panel::B, 5));

    // Steady again; then B is lost while A's box shows.
    linkTicks(app, f, int(LinkEngine::SteadySeconds * 10) + 30);
    app.dialogs.clear();
    bool bLost = false;
    app.dialogs.whileOpen([&](const ShownBox& box) {
        if (bLost || box.text != LinkEngine::lineLostText(::Panel::A))
            return;
        bLost = true;
        app.com2.unplug();
        linkTicks(app, f, 2);
        QCoreApplication::processEvents();
    });
    app.com1.unplug();
    linkTicks(app, f, 2);
    QCoreApplication::processEvents();
    app.dialogs.whileOpen({});
    EXPECT_TRUE(bLost);
    EXPECT_EQ(lossBoxes(), bothLost);
}

TEST_F(DispatchScreenTest, ReloadKeepsSelectionAndKeysButEmptiesBuffersAndRule)
{
    Form1& f = openConfirmed();
    f.mnuchayes_Click();
    app.state.QueueA.SelectedRow = 3;
    app.state.LinkA.PendingRequest = "RES1";
    app.state.LinkB.ReceiveBuffer = "\x02OK";
    app.state.LinkA.LastBatchReport = "END...";
    f.Command99_Click();
    EXPECT_FALSE(f.isLoaded());
    EXPECT_FALSE(app.state.dispatchOpen);
    EXPECT_FALSE(app.com1.programOpen());

    app.screens.show(u"Form1"_s);
    EXPECT_EQ(f.SameTruckRule, u"N"_s);
    EXPECT_TRUE(app.state.LinkA.PendingRequest.isEmpty());
    EXPECT_TRUE(app.state.LinkB.ReceiveBuffer.isEmpty());
    EXPECT_EQ(app.state.LinkA.LastBatchReport, "END...");
    EXPECT_EQ(app.state.QueueA.SelectedRow, 3);
    EXPECT_EQ(colorOf(f.Label10[3]), White);
    EXPECT_TRUE(f.confirmedDay().isEmpty());
}

TEST_F(DispatchScreenTest, ClockLabelsShowTheDateAndTimeTextsEverySecond)
{
    Form1& f = open();
    EXPECT_EQ(f.Label96->text(), u"2026-12-12"_s);
    EXPECT_EQ(f.Label97->text(), u"10:00:00"_s);
    EXPECT_EQ(f.Timer98->interval(), 1000);
    app.clock.setDate(u"2026-12-13"_s);
    app.clock.setTime(u"00:00:01"_s);
    f.Timer98_Timer();
    EXPECT_EQ(f.Label96->text(), u"2026-12-13"_s);
    EXPECT_EQ(f.Label97->text(), u"00:00:01"_s);
}

TEST_F(DispatchScreenTest, ListTimerFillsVolumesAndTrucksWithNothingPicked)
{
    app.state.TruckLookupTable[3].Name = u"  김 "_s;  // fewer than three leading blanks
    Form1& f = open();
    EXPECT_EQ(f.Combo16->count(), 108);
    EXPECT_EQ(f.Combo26->count(), 108);
    const QStringList trucks = TruckNumbers(app.state);
    EXPECT_EQ(trucks, QStringList({u"003"_s, u"105"_s, u"106"_s, u"107"_s, u"108"_s, u"109"_s, u"110"_s}));
    EXPECT_EQ(f.Combo17->count(), trucks.size());
    EXPECT_EQ(f.Combo27->count(), trucks.size());
    EXPECT_EQ(f.Combo16->currentIndex(), -1);
    EXPECT_EQ(f.Combo27->currentIndex(), -1);
    EXPECT_FALSE(f.Timer99->isActive());
}

// ---------------------------------------------------------------------------
// Date boxes

TEST_F(DispatchScreenTest, DateBoxKeyUpRule)
{
    struct Case {
        const char* name;
        int index;
        QString typed;
        int key;
        QString boxAfter;
        QString workDateAfter;  // "" = unchanged
    };
    const Case cases[] = {
        {"month 5 + Enter pads", 1, u"5"_s, key::Enter, u"05"_s, u"20260512"_s},
        {"month 05 on the second digit", 1, u"05"_s, '5', u"05"_s, u"20260512"_s},
        {"month 5 without Enter", 1, u"5"_s, '5', u"5"_s, {}},
        {"day 3 + Enter", 2, u"3"_s, key::Enter, u"03"_s, u"20261203"_s},
        {"year never pads", 0, u"03"_s, key::Enter, u"03"_s, {}},
        {"no real date: 31 in a month of 30", 2, u"31"_s, '1', u"31"_s, {}},
        {"not digits", 2, u"1a"_s, 'a', u"1a"_s, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form1& f = open();
        if (QString::fromLatin1(c.name).startsWith(u"no real"_s))
            f.Text1[1]->setText(u"11"_s);
        app.state.WorkDate = u"19990101"_s;
        f.Text1_Click(c.index);
        EXPECT_TRUE(f.Text1[c.index]->text().isEmpty());
        f.Text1[c.index]->setText(c.typed);
        f.Text1_KeyUp(c.index, c.key);
        EXPECT_EQ(f.Text1[c.index]->text(), c.boxAfter);
        EXPECT_EQ(app.state.WorkDate, c.workDateAfter.isEmpty() ? u"19990101"_s : c.workDateAfter);
        f.Command99_Click();
    }
}

TEST_F(DispatchScreenTest, ConfirmationFillsTheOrderLineLists)
{
    writeSchedule(Day, {{3, u"삭제된줄"_s, u"    "_s, u"012"_s, u"25-21-150 "_s}});
    Form1& f = openConfirmed();
    EXPECT_EQ(app.state.WorkDate, Day);
    EXPECT_EQ(f.confirmedDay(), Day);
    EXPECT_EQ(f.Label98[0]->text(), u"예정 = 3"_s);
    ASSERT_EQ(f.Combo11->count(), 2);
    EXPECT_EQ(f.Combo11->itemText(0),
              u"01 대한건설                 서울현장                 012(25-21-150 )"_s);
    EXPECT_EQ(cp949::width(f.Combo11->itemText(0)), 68);
    EXPECT_EQ(f.Combo21->itemText(1).left(3), u"02 "_s);
    EXPECT_EQ(f.Combo11->currentIndex(), -1);
    EXPECT_TRUE(f.Frame1->isEnabled());
    EXPECT_TRUE(f.Frame2->isEnabled());
    EXPECT_TRUE(f.Combo27->isEnabled());
    EXPECT_EQ(app.dialogs.count(), 0);
}

TEST_F(DispatchScreenTest, ConfirmationLeavesOutLinesAbove99)
{
    QList<OrderLineSpec> lines;
    for (int n = 3; n <= 100; ++n)
        lines.append({n, u"고객"_s, u"현장"_s, u"012"_s, u"25-21-150 "_s});
    writeSchedule(Day, lines);
    Form1& f = openConfirmed();
    EXPECT_EQ(f.Label98[0]->text(), u"예정 = 100"_s);
    EXPECT_EQ(f.Combo11->count(), 99);
    EXPECT_TRUE(f.Combo11->itemText(98).startsWith(u"99 "_s));
}

TEST_F(DispatchScreenTest, ConfirmingADayWithoutScheduleReportsItAndCreatesTheFile)
{
    Form1& f = openConfirmed(u"20261213"_s);
    EXPECT_EQ(f.Label98[0]->text(), u"예정 = 0"_s);
    ASSERT_EQ(app.dialogs.count(), 1);
    EXPECT_EQ(app.dialogs.last().text, u"예정 내역이 없습니다. \r\r예정 내역을 확인하시기 바랍니다.\r\r"_s);
    EXPECT_EQ(app.dialogs.last().style, mb::Critical);
    EXPECT_EQ(app.dialogs.last().title, u"예정 내역 없음 메세지"_s);
    EXPECT_TRUE(app.machine.exists(u"c:\\zir\\ye\\20261213.dat"_s));
    EXPECT_FALSE(f.Frame1->isEnabled());
}

TEST_F(DispatchScreenTest, ConfirmingNoRealDateIsRefusedBeforeAnyFile)
{
    Form1& f = open();
    app.state.WorkDate = u"20261212"_s;
    f.Text1[0]->setText(u"03"_s);  // a year typed short
    f.Command95_Click();
    ASSERT_EQ(app.dialogs.count(), 1);
    EXPECT_EQ(app.dialogs.last().title, u"일자 착오 메세지"_s);
    EXPECT_EQ(app.dialogs.last().style, mb::Critical);
    EXPECT_EQ(app.state.WorkDate, u"20261212"_s);
    EXPECT_FALSE(app.machine.exists(u"c:\\zir\\ye\\031212.dat"_s));
    EXPECT_TRUE(f.confirmedDay().isEmpty());
}

// ---------------------------------------------------------------------------
// Picking and reserving

TEST_F(DispatchScreenTest, PickingAnOrderLineFillsMixAndAmounts)
{
    Form1& f = openConfirmed();
    f.Combo11->setCurrentIndex(1);
    f.Combo11_Click();
    EXPECT_EQ(f.PickedScheduleNo, u"02"_s);
    EXPECT_EQ(f.Text12->text(), u"007"_s);
    EXPECT_EQ(f.Label19[0]->text(), u"예정량= 120.00"_s);
    EXPECT_EQ(f.Label19[1]->text(), u"출하량=   0.00"_s);
    EXPECT_EQ(f.Combo16->currentIndex(), 0);
}

TEST_F(DispatchScreenTest, ReservationFillsRowCountsAndPrintsTheSlip)
{
    Form1& f = openConfirmed();
    reserve(f, u'A', u"01"_s, u"6.00"_s, u"105"_s);
    EXPECT_EQ(app.dialogs.count(), 0);
    const QueueRow& r = app.state.QueueA.row(1);
    EXPECT_EQ(r.OrderLine, u"01"_s);
    EXPECT_EQ(r.CustomerName, u"대한건설                "_s);
    EXPECT_EQ(r.SiteName, u"서울현장                "_s);
    EXPECT_EQ(r.MixNo, u"012"_s);
    EXPECT_EQ(r.ProductName, u"25-21-150 "_s);
    EXPECT_EQ(r.Shipped, u"   0.00"_s);
    EXPECT_EQ(r.LoadVolume, u"6.00"_s);
    EXPECT_EQ(r.TruckNo, u"105"_s);
    EXPECT_EQ(r.Status, u""_s);
    EXPECT_EQ(r.Day, Day);
    EXPECT_EQ(f.Label11[1]->text(), u"01"_s);
    EXPECT_EQ(f.Label17[1]->text(), u"105"_s);
    EXPECT_EQ(scheduleLine(Day, 1).OrderedVolume, u"   6.00"_s);
    EXPECT_EQ(app.state.CurrentLoadMixNo, u"012"_s);
    EXPECT_EQ(app.state.CurrentLoadSiteNo, u"001"_s);
    EXPECT_EQ(app.state.CurrentLoadAdmixtureClass, u"1"_s);
    EXPECT_EQ(app.state.CurrentLoadOrderKind, u"3"_s);
    EXPECT_EQ(app.state.SlipPrintMode, u"Y"_s);
    EXPECT_EQ(app.state.QueueNote, u"A - 지금"_s);
    EXPECT_TRUE(cp949::decode(app.printer.bytes()).contains(u"A - 지금"_s));
    // The entry is reset; the mix box keeps its text.
    EXPECT_EQ(f.Combo11->currentIndex(), -1);
    EXPECT_EQ(f.Combo16->currentIndex(), -1);
    EXPECT_EQ(f.Combo17->currentIndex(), -1);
    EXPECT_EQ(f.Label19[0]->text(), u""_s);
    EXPECT_EQ(f.Label19[1]->text(), u""_s);
    EXPECT_EQ(f.Text12->text(), u"012"_s);

    // Pressing again at once: nothing picked.
    f.Command11_Click();
    EXPECT_EQ(app.dialogs.last().title, u"자료 불충분 메세지"_s);

    // The next load goes to row 2 behind truck 105; the slip counts both rows.
    app.printer.clear();
    reserve(f, u'A', u"01"_s, u"5.00"_s, u"106"_s);
    EXPECT_EQ(app.state.QueueA.row(2).TruckNo, u"106"_s);
    EXPECT_EQ(app.state.QueueNote, u"A - 105 다음"_s);
    EXPECT_EQ(scheduleLine(Day, 1).OrderedVolume, u"  11.00"_s);
    const QString slip = cp949::decode(app.printer.bytes());
    EXPECT_TRUE(slip.contains(u"A - 105 다음"_s));
    EXPECT_TRUE(slip.contains(u"11.00"_s)) << slip.toStdString();
}

TEST_F(DispatchScreenTest, PanelBReservationRaisesTheOrderedVolume)
{
    Form1& f = openConfirmed();
    reserve(f, u'B', u"02"_s, u"4.50"_s, u"107"_s);
    EXPECT_EQ(app.state.QueueB.row(1).MixNo, u"007"_s);
    EXPECT_EQ(app.state.QueueNote, u"B - 지금"_s);
    EXPECT_EQ(scheduleLine(Day, 2).OrderedVolume, u"   4.50"_s);
    EXPECT_EQ(f.Label21[1]->text(), u"02"_s);
}

TEST_F(DispatchScreenTest, ReservationRefusals)
{
    const QString urgent = u"즉시 확인 하시기 바랍니다."_s;
    const QString incomplete
        = sentences({u"불충분한 자료가 있습니다. "_s, u"확인후 입력하여 주시기 바랍니다."_s, urgent});
    const QString sameTruck
        = sentences({u"기입력된 차량과 동일한 차량이 입력되었습니다. "_s,
                     u"동일한 차량 입력요구시 MENU화면에서 설정하시기 바랍니다."_s, urgent});
    struct Case {
        const char* name;
        QChar panel;
        QString mixBox;  // "" = as the pick fills it
        QString truck;
        QString text;
        QString title;
    };
    const Case cases[] = {
        {"mix box of two characters", u'A', u"12"_s, u"108"_s, incomplete, u"자료 불충분 메세지"_s},
        {"mix box of four characters", u'A', u"0120"_s, u"108"_s, incomplete, u"자료 불충분 메세지"_s},
        {"mix box not digits", u'A', u"01a"_s, u"108"_s, incomplete, u"자료 불충분 메세지"_s},
        {"mix without a product name", u'A', u"013"_s, u"108"_s, incomplete, u"자료 불충분 메세지"_s},
        {"mix 000", u'A', u"000"_s, u"108"_s, incomplete, u"자료 불충분 메세지"_s},
        {"truck queued on B refused on A", u'A', {}, u"105"_s, sameTruck, u"동일 차량 입력 메세지"_s},
        {"truck queued on B refused on B", u'B', {}, u"105"_s, sameTruck, u"동일 차량 입력 메세지"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.state.QueueA.clearAll();
        app.state.QueueB.clearAll();
        Form1& f = openConfirmed();
        QueueRow queued;
        queued.OrderLine = u"02"_s;
        queued.TruckNo = u"105"_s;
        queued.Status = u"금회"_s;
        app.state.QueueB.row(1) = queued;
        app.dialogs.clear();
        const bool a = c.panel == u'A';
        QComboBox* lines = a ? f.Combo11 : f.Combo21;
        lines->setCurrentIndex(0);
        a ? f.Combo11_Click() : f.Combo21_Click();
        if (!c.mixBox.isEmpty())
            (a ? f.Text12 : f.Text22)->setText(c.mixBox);
        choose(a ? f.Combo17 : f.Combo27, c.truck);
        a ? f.Command11_Click() : f.Command21_Click();
        ASSERT_EQ(app.dialogs.count(), 1);
        EXPECT_EQ(app.dialogs.last().text, c.text);
        EXPECT_EQ(app.dialogs.last().style, mb::Critical);
        EXPECT_EQ(app.dialogs.last().title, c.title);
        EXPECT_FALSE(app.state.QueueA.row(1).occupied());
        EXPECT_EQ(scheduleLine(Day, 1).OrderedVolume, u"0000000"_s);
        EXPECT_EQ(app.printer.bytes(), QByteArray());
        app.state.QueueB.clearAll();
        f.Command99_Click();
    }
}

TEST_F(DispatchScreenTest, FullQueueIsRefusedFirstEvenWithNothingPicked)
{
    Form1& f = openConfirmed();
    for (int i = 1; i <= 5; ++i)
        app.state.QueueA.row(i).OrderLine = u"01"_s;
    f.Command11_Click();
    ASSERT_EQ(app.dialogs.count(), 1);
    EXPECT_EQ(app.dialogs.last().text,
              sentences({u"작업이 너무 많아 예약하실 수 없습니다. "_s,
                         u"자리가 비거든 예약하시기 바랍니다."_s, u"즉시 확인 하시기 바랍니다."_s}));
    EXPECT_EQ(app.dialogs.last().title, u"예약 장소 부족 메세지"_s);
    app.state.QueueA.clearAll();
}

TEST_F(DispatchScreenTest, SameTruckAllowedAfterTheMenuSwitch)
{
    Form1& f = openConfirmed();
    reserve(f, u'A', u"01"_s, u"6.00"_s, u"105"_s);
    f.mnuchayes_Click();
    reserve(f, u'B', u"02"_s, u"6.00"_s, u"105"_s);
    EXPECT_EQ(app.dialogs.count(), 0);
    EXPECT_EQ(app.state.QueueB.row(1).TruckNo, u"105"_s);
    f.mnuchano_Click();
    reserve(f, u'B', u"02"_s, u"6.00"_s, u"105"_s);
    EXPECT_EQ(app.dialogs.last().title, u"동일 차량 입력 메세지"_s);
}

// The screen keeps to the day it confirmed whatever another screen does to
// the shared work date afterwards.
TEST_F(DispatchScreenTest, RowsKeepTheirConfirmedDay)
{
    writeSchedule(u"20261213"_s, {{1, u"다른날"_s, u"다른현장"_s, u"012"_s, u"25-21-150 "_s}});
    Form1& f = openConfirmed();
    app.state.WorkDate = u"20261213"_s;
    reserve(f, u'A', u"01"_s, u"6.00"_s, u"105"_s);
    EXPECT_EQ(app.state.QueueA.row(1).CustomerName.trimmed(), u"대한건설"_s);
    EXPECT_EQ(scheduleLine(Day, 1).OrderedVolume, u"   6.00"_s);
    EXPECT_EQ(scheduleLine(u"20261213"_s, 1).OrderedVolume, u"0000000"_s);

    f.Label10_Click(1);
    f.Command12_Click();
    EXPECT_EQ(scheduleLine(Day, 1).OrderedVolume, u"   0.00"_s);
    EXPECT_EQ(scheduleLine(u"20261213"_s, 1).OrderedVolume, u"0000000"_s);
}

// ---------------------------------------------------------------------------
// Selecting, deleting, moving

class DispatchQueueOpsTest : public DispatchFixture {
protected:
    // Rows 1..n of panel A with trucks 105.., statuses as given.
    Form1& withLoads(const QStringList& statuses)
    {
        Form1& f = openConfirmed();
        f.mnuchayes_Click();
        for (int i = 0; i < statuses.size(); ++i)
            reserve(f, u'A', u"01"_s, u"6.00"_s, QString::number(105 + i));
        for (int i = 0; i < statuses.size(); ++i)
            app.state.QueueA.row(i + 1).Status = statuses[i];
        app.dialogs.clear();
        app.clock.clearRecords();
        return f;
    }
    QStringList trucks() const
    {
        QStringList t;
        for (int i = 1; i <= 5; ++i)
            t << app.state.QueueA.row(i).TruckNo;
        return t;
    }
};

TEST_F(DispatchQueueOpsTest, SelectionRules)
{
    Form1& f = withLoads({u""_s, u"예약"_s, u"금회"_s, u"전송"_s});
    f.Label10_Click(5);
    EXPECT_EQ(f.Label94[2]->text(), u" 작업 자료가 없으므로 선택하실 필요가 없습니다. "_s);
    EXPECT_EQ(app.clock.beeps(), 1);
    f.Label10_Click(2);
    f.Label10_Click(4);
    EXPECT_EQ(f.Label94[2]->text(), u" 금회 또는 전송시에는 선택하실 수 없습니다. "_s);
    f.Label10_Click(3);
    EXPECT_EQ(app.clock.beeps(), 3);
    EXPECT_EQ(app.state.QueueA.SelectedRow, 2);
    EXPECT_EQ(colorOf(f.Label10[2]), Red);
    f.Label10_Click(1);
    EXPECT_EQ(app.state.QueueA.SelectedRow, 1);
    EXPECT_EQ(colorOf(f.Label10[1]), Red);
    EXPECT_EQ(colorOf(f.Label10[2]), White);
    f.Label10_Click(0);  // the heading selects nothing
    EXPECT_EQ(app.state.QueueA.SelectedRow, 1);
    f.Command14_Click();
    EXPECT_EQ(app.state.QueueA.SelectedRow, 0);
    EXPECT_EQ(colorOf(f.Label10[1]), White);
    EXPECT_EQ(app.dialogs.count(), 0);
}

// Panel B's cancel button, pressed as the operator presses it, clears panel
// B's selection only.
TEST_F(DispatchQueueOpsTest, PanelBCancelButtonClearsOnlyPanelBsSelection)
{
    Form1& f = withLoads({u""_s});
    reserve(f, u'B', u"02"_s, u"6.00"_s, u"110"_s);
    f.Label10_Click(1);
    f.Label20_Click(1);
    ASSERT_EQ(app.state.QueueB.SelectedRow, 1);
    ASSERT_EQ(colorOf(f.Label20[1]), Red);
    f.Command24->click();
    EXPECT_EQ(app.state.QueueB.SelectedRow, 0);
    EXPECT_EQ(colorOf(f.Label20[1]), White);
    EXPECT_EQ(app.state.QueueA.SelectedRow, 1);
    EXPECT_EQ(colorOf(f.Label10[1]), Red);
    EXPECT_TRUE(app.state.QueueB.row(1).occupied());
    EXPECT_EQ(app.dialogs.count(), 0);
}

TEST_F(DispatchQueueOpsTest, DeleteAndMoveWithoutSelection)
{
    Form1& f = withLoads({u""_s});
    struct Case {
        void (Form1::*handler)();
        int selected;
        QString second;
        QString title;
    };
    const Case cases[] = {
        {&Form1::Command12_Click, 0, u"삭제하실 번호를 미리 선택 하시기 바랍니다."_s,
         u"삭제 번호 없음 메세지"_s},
        {&Form1::Command13_Click, 0, u"이동하실 번호를 미리 선택 하시기 바랍니다."_s,
         u"이동 번호 없음 메세지"_s},
        // A selected row that has become empty counts as none.
        {&Form1::Command12_Click, 3, u"삭제하실 번호를 미리 선택 하시기 바랍니다."_s,
         u"삭제 번호 없음 메세지"_s},
        {&Form1::Command13_Click, 3, u"이동하실 번호를 미리 선택 하시기 바랍니다."_s,
         u"이동 번호 없음 메세지"_s},
    };
    for (const Case& c : cases) {
        app.dialogs.clear();
        app.state.QueueA.SelectedRow = c.selected;
        (f.*c.handler)();
        ASSERT_EQ(app.dialogs.count(), 1);
        EXPECT_EQ(app.dialogs.last().text, sentences({u"선택 하신 번호가 없습니다. "_s, c.second}));
        EXPECT_EQ(app.dialogs.last().title, c.title);
        EXPECT_EQ(app.dialogs.last().style, mb::Critical);
        EXPECT_TRUE(app.state.QueueA.row(1).occupied());
        EXPECT_EQ(scheduleLine(Day, 1).OrderedVolume, u"   6.00"_s);
    }
}

TEST_F(DispatchQueueOpsTest, LocalDeletionLowersTheOrderedVolumeAndClosesTheGap)
{
    Form1& f = withLoads({u""_s, u""_s, u""_s, u""_s});
    EXPECT_EQ(scheduleLine(Day, 1).OrderedVolume, u"  24.00"_s);
    f.Label10_Click(2);
    f.Command12_Click();
    EXPECT_EQ(trucks(), QStringList({u"105"_s, u"107"_s, u"108"_s, u""_s, u""_s}));
    EXPECT_EQ(scheduleLine(Day, 1).OrderedVolume, u"  18.00"_s);
    EXPECT_EQ(app.state.QueueA.SelectedRow, 0);
    EXPECT_EQ(colorOf(f.Label10[2]), White);
    EXPECT_EQ(f.Label17[2]->text(), u"107"_s);
    EXPECT_EQ(f.Label11[4]->text(), u""_s);
    EXPECT_EQ(app.state.CurrentLoadVolume, u"6.00"_s);
    EXPECT_EQ(app.dialogs.count(), 0);
}

TEST_F(DispatchQueueOpsTest, DeletingAReservedLoadHandsACancellationToTheLink)
{
    Form1& f = withLoads({u"금회"_s, u"예약"_s});
    app.state.QueueA.row(2).TruckNo = u""_s;
    f.Label10_Click(2);
    f.Command12_Click();
    PanelLink& link = app.state.LinkA;
    EXPECT_EQ(link.PendingRequest, QByteArray("RES0012600   000   "));
    EXPECT_EQ(link.ResendTicks, link.ResendLimit);
    EXPECT_EQ(link.RetryCount, 0);
    EXPECT_TRUE(app.state.QueueA.row(2).occupied());
    EXPECT_EQ(app.state.QueueA.SelectedRow, 2);
    EXPECT_EQ(colorOf(f.Label10[2]), Red);
    EXPECT_EQ(scheduleLine(Day, 1).OrderedVolume, u"  12.00"_s);
    EXPECT_TRUE(app.state.LinkB.PendingRequest.isEmpty());

    // Again before the panel has answered: the selection goes, with a beep.
    f.Command12_Click();
    EXPECT_EQ(app.state.QueueA.SelectedRow, 0);
    EXPECT_EQ(colorOf(f.Label10[2]), White);
    EXPECT_EQ(app.clock.beeps(), 1);
    EXPECT_EQ(app.dialogs.count(), 0);
}

TEST_F(DispatchQueueOpsTest, RowsThatBecameBusyAreNotDeleted)
{
    Form1& f = withLoads({u""_s});
    f.Label10_Click(1);
    app.state.QueueA.row(1).Status = u"금회"_s;
    f.Command12_Click();
    EXPECT_TRUE(app.state.QueueA.row(1).occupied());
    EXPECT_EQ(app.state.QueueA.SelectedRow, 1);
    EXPECT_EQ(app.dialogs.count(), 0);
    EXPECT_EQ(app.clock.beeps(), 0);
}

// Nor moved: the panel's batch report finds its load in row 1.
TEST_F(DispatchQueueOpsTest, RowsThatBecameBusyAreNotMoved)
{
    Form1& f = withLoads({u""_s, u""_s});
    for (const QString& status : {u"금회"_s, u"전송"_s}) {
        SCOPED_TRACE(status.toStdString());
        f.Label10_Click(1);
        app.state.QueueA.row(1).Status = status;
        f.Command13_Click();
        EXPECT_EQ(trucks(), QStringList({u"105"_s, u"106"_s, u""_s, u""_s, u""_s}));
        EXPECT_EQ(app.state.QueueA.SelectedRow, 1);
        EXPECT_EQ(app.dialogs.count(), 0);
        EXPECT_EQ(app.clock.beeps(), 0);
        app.state.QueueA.row(1).Status.clear();
    }
}

// A request repeated past " 통신  ERROR " may be taken off the queue.
TEST_F(DispatchQueueOpsTest, DeadRequestCanBeDeletedAfterAsking)
{
    Form1& f = withLoads({u""_s, u""_s});
    // The engine builds row 1's request and sends it four times.
    f.Timer1_Timer();
    ASSERT_EQ(app.state.QueueA.row(1).Status, u"전송"_s);
    f.Label10_Click(1);
    EXPECT_EQ(app.state.QueueA.SelectedRow, 0);  // not while it may still be answered
    for (int i = 0; i < 3 * 50 + 1; ++i)
        f.Timer1_Timer();
    EXPECT_EQ(app.state.LinkA.RetryCount, 4);
    EXPECT_EQ(f.Label94[2]->text().left(1), QString(QChar(2)));

    f.Label10_Click(1);
    ASSERT_EQ(app.state.QueueA.SelectedRow, 1);
    app.dialogs.answerMessage(mb::No);
    f.Command12_Click();
    ASSERT_EQ(app.dialogs.count(), 1);
    EXPECT_EQ(app.dialogs.last().style, mb::YesNoExclamationNo);
    EXPECT_EQ(app.dialogs.last().title, u"삭제 메세지"_s);
    EXPECT_TRUE(app.state.QueueA.row(1).occupied());
    EXPECT_FALSE(app.state.LinkA.PendingRequest.isEmpty());

    app.dialogs.answerMessage(mb::Yes);
    f.Command12_Click();
    EXPECT_EQ(app.state.QueueA.row(1).TruckNo, u"106"_s);
    EXPECT_FALSE(app.state.QueueA.row(2).occupied());
    EXPECT_EQ(scheduleLine(Day, 1).OrderedVolume, u"   6.00"_s);
    EXPECT_EQ(app.state.QueueA.SelectedRow, 0);
    // The next tick builds the next load's request.
    f.Timer1_Timer();
    EXPECT_EQ(app.state.QueueA.row(1).Status, u"전송"_s);
    EXPECT_EQ(panel::requestKey(app.state.LinkA.PendingRequest), QByteArray("012600106"));
}

TEST_F(DispatchQueueOpsTest, MoveToTheEnd)
{
    Form1& f = withLoads({u""_s, u""_s, u""_s, u""_s});
    f.Label10_Click(2);
    f.Command13_Click();
    EXPECT_EQ(trucks(), QStringList({u"105"_s, u"107"_s, u"108"_s, u"106"_s, u""_s}));
    EXPECT_EQ(app.state.QueueA.SelectedRow, 0);
    EXPECT_EQ(scheduleLine(Day, 1).OrderedVolume, u"  24.00"_s);
    EXPECT_EQ(f.Label17[4]->text(), u"106"_s);

    f.Label10_Click(4);
    f.Command13_Click();  // the last load stays where it is
    EXPECT_EQ(trucks(), QStringList({u"105"_s, u"107"_s, u"108"_s, u"106"_s, u""_s}));
    EXPECT_TRUE(app.state.LinkA.PendingRequest.isEmpty());
}

TEST_F(DispatchQueueOpsTest, MovingAReservedLoadIsRefused)
{
    Form1& f = withLoads({u"금회"_s, u"예약"_s, u""_s});
    f.Label10_Click(2);
    f.Command13_Click();
    EXPECT_EQ(f.Label94[2]->text(), u" 예약시에는 이동하실 수 없습니다. 삭제만 가능 합니다."_s);
    EXPECT_EQ(app.state.QueueA.SelectedRow, 0);
    EXPECT_EQ(app.clock.beeps(), 1);
    EXPECT_EQ(trucks(), QStringList({u"105"_s, u"106"_s, u"107"_s, u""_s, u""_s}));
}

// A load the panel took and no longer lists, without its report: held for the
// clerk, its status cell on red, the truck named on the transmit line. It can
// be selected; "이  동" refuses it; "삭  제" asks whether the panel batched it.
// Cancelled, nothing changes; not batched, it waits again and is requested
// anew; batched, the row goes, the ordered volume stays and the clerk is sent
// to the log screen; the report that comes after all is recorded on its
// order line, and the clerk is told.
TEST_F(DispatchQueueOpsTest, HeldLoadIsSettledWithOneQuestion)
{
    Form1& f = withLoads({});
    reserve(f, u'A', u"01"_s, u"6.00"_s, u"105"_s);
    const QByteArray request = panel::frame("RES1012600105001   ");
    const QByteArray key = "012600105";
    const auto statusOf = [](const QByteArray& k) {
        return panel::frame(
            panel::statusReport({panel::statusSlot(k), panel::statusSlot({}), panel::statusSlot({})}));
    };
    const auto holdIt = [&] {
        linkTicks(app, f, 2);
        ASSERT_EQ(app.com1.received(), request);
        app.com1.send(panel::frame("OK!") + statusOf(key));
        linkTicks(app, f, 2);
        ASSERT_EQ(app.state.QueueA.row(1).Status, u"금회"_s);
        app.com1.send(statusOf({}));
        linkTicks(app, f, 1);
        app.com1.received();
    };
    holdIt();
    EXPECT_EQ(f.Label18[1]->text(), u"확인"_s);
    EXPECT_EQ(colorOf(f.Label18[1]), Red);
    EXPECT_EQ(f.Label94[2]->text(), u" 차량 105 배합 여부를 판넬에서 확인하십시오. (행 선택후 삭제) "_s);
    EXPECT_EQ(colorOf(f.Label94[2]), Red);
    linkTicks(app, f, 60);
    EXPECT_TRUE(app.com1.received().isEmpty()) << "never requested again by itself";

    QTest::mouseClick(f.Label10[1], Qt::LeftButton);
    EXPECT_EQ(app.state.QueueA.SelectedRow, 1);
    QTest::mouseClick(f.Command13, Qt::LeftButton);
    EXPECT_EQ(f.Label94[2]->text(), u" 확인시에는 이동하실 수 없습니다. 삭제로 정리 하십시오."_s);
    EXPECT_EQ(app.state.QueueA.SelectedRow, 0);

    const QString question
        = sentences({u"판넬이 이 차량을 더 이상 작업 중으로 알리지 않는데 배합 기록이 오지 않았습니다. "_s,
                     u"차량 105 (예정 01, 6.00)의 배합이 끝났습니까? "_s,
                     u"예: 판넬이 배합하였음 - 작업에서 지우고 출하 일보에 입력합니다."_s,
                     u"아니요: 배합하지 않았음 - 판넬에 다시 전송합니다."_s});
    QTest::mouseClick(f.Label10[1], Qt::LeftButton);
    app.dialogs.answerMessage(mb::Cancel);
    QTest::mouseClick(f.Command12, Qt::LeftButton);
    ASSERT_EQ(app.dialogs.count(), 1);
    EXPECT_EQ(app.dialogs.last().text, question);
    EXPECT_EQ(app.dialogs.last().style, 547);
    EXPECT_EQ(app.dialogs.last().title, u"배합 확인 메세지"_s);
    EXPECT_EQ(app.state.QueueA.row(1).Status, u"확인"_s);

    // not batched: requested again, as any waiting load
    app.dialogs.answerMessage(mb::No);
    QTest::mouseClick(f.Command12, Qt::LeftButton);
    EXPECT_EQ(app.dialogs.count(), 2);
    EXPECT_EQ(app.state.QueueA.row(1).Status, u""_s);
    EXPECT_EQ(colorOf(f.Label94[2]), LightGreen);
    EXPECT_EQ(app.state.QueueA.SelectedRow, 0);

    // held once more, and this time batched
    holdIt();
    QTest::mouseClick(f.Label10[1], Qt::LeftButton);
    app.dialogs.answerMessage(mb::Yes);
    QTest::mouseClick(f.Command12, Qt::LeftButton);
    ASSERT_EQ(app.dialogs.count(), 4);
    EXPECT_EQ(
        app.dialogs.last().text,
        sentences(
            {u"A판넬 차량 105 (예정 01, 6.00, 2026-12-12)의 출하 기록이 없습니다. "_s,
             u"출하 일보 정리 업무에서 판넬 출력지의 계량값으로 입력하시기 바랍니다."_s,
             u"판넬의 배합 기록이 뒤늦게 들어오면 손으로 입력하신 기록을 판넬의 기록으로 바꾸고 알려 드립니다."_s}));
    EXPECT_EQ(app.dialogs.last().style, mb::Information);
    EXPECT_TRUE(app.state.QueueA.empty());
    EXPECT_EQ(scheduleLine(Day, 1).OrderedVolume, u"   6.00"_s) << "the ordered volume stays";
    EXPECT_EQ(f.Label94[2]->text(), u""_s);
    linkTicks(app, f, 60);
    EXPECT_TRUE(app.com1.received().isEmpty());

    // its report comes after all: recorded on its order line and counted
    // once, and the clerk is told, so that an entry made by hand can go
    app.com1.send(panel::frame(batchReportAtNine(key)));
    linkTicks(app, f, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(app.com1.received(), panel::frame("OK!"));
    ASSERT_EQ(app.dialogs.count(), 5);
    EXPECT_EQ(app.dialogs.last().title, u"배합 확인 메세지"_s);
    EXPECT_TRUE(app.dialogs.last().text.startsWith(u"A판넬 차량 105 (예정 01, 6.00, 2026-12-12)의 판넬 배합 "
                                                   u"기록(배합 시각 2026-12-12 09:00:00)이 들어와 "
                                                   u"출하 일보에 기록하고 예정에 집계하였습니다."_s))
        << app.dialogs.last().text.toStdString();
    const QByteArray log = app.machine.readFile(u"c:\\zir\\ha.dat"_s);
    ASSERT_EQ(log.size(), 161);
    EXPECT_EQ(log.mid(39, 2), "01");
    EXPECT_EQ(scheduleLine(Day, 1).ShippedLoads, u"0001"_s);
}

// A batch that comes while the work folder cannot be written waits to be
// recorded, unanswered: its load stays on the screen as it stood, the
// order line's names read from the schedule, until the batch is on disk.
TEST_F(DispatchQueueOpsTest, ABatchWaitingForTheWorkFolderKeepsItsRow)
{
    Form1& f = withLoads({});
    reserve(f, u'A', u"01"_s, u"6.00"_s, u"105"_s);
    reserve(f, u'A', u"01"_s, u"5.00"_s, u"106"_s);
    const QByteArray key = "012600105";
    linkTicks(app, f, 2);
    app.com1.send(panel::frame("OK!")
                  + panel::frame(panel::statusReport(
                      {panel::statusSlot(key), panel::statusSlot({}), panel::statusSlot({})})));
    linkTicks(app, f, 2);
    ASSERT_EQ(app.state.QueueA.row(1).Status, u"금회"_s);
    app.com1.received();

    std::optional<filechecks::ReadOnlyFolder> readOnly(std::in_place, app.machine.workPath());
    app.com1.send(panel::frame(batchReportAtNine(key)));
    linkTicks(app, f, 1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(app.com1.received().contains("OK!")) << "not answered before it is on disk";
    EXPECT_EQ(app.state.QueueA.row(1).TruckNo, u"106"_s);
    const auto shown = [&f](int row) {
        return QStringList{f.Label11[row]->text(), f.Label12[row]->text(), f.Label14[row]->text(),
                           f.Label16[row]->text(), f.Label17[row]->text(), f.Label18[row]->text()};
    };
    EXPECT_EQ(f.Label17[1]->text(), u"106"_s) << "the queue's own rows first";
    EXPECT_EQ(shown(2),
              (QStringList{u"01"_s, u"서울현장                "_s, u"25-21-150 "_s, u"6.00"_s, u"105"_s,
                           u"금회"_s}));
    EXPECT_EQ(app.machine.readFile(u"c:\\zir\\ha.dat"_s), QByteArray());

    readOnly.reset();
    linkTicks(app, f, 30);
    QCoreApplication::processEvents();
    EXPECT_EQ(app.machine.readFile(u"c:\\zir\\ha.dat"_s).size(), 161);
    EXPECT_EQ(f.Label17[1]->text(), u"106"_s);
    EXPECT_EQ(f.Label17[2]->text(), u""_s) << "recorded: its row goes";
    EXPECT_EQ(f.Label11[2]->text(), u""_s);
}

TEST_F(DispatchQueueOpsTest, PanelBOperationsLeavePanelAAlone)
{
    Form1& f = withLoads({u""_s, u""_s});
    app.state.QueueA.SelectedRow = 1;
    app.state.LinkA.RetryCount = 7;
    reserve(f, u'B', u"02"_s, u"6.00"_s, u"109"_s);
    reserve(f, u'B', u"02"_s, u"6.00"_s, u"110"_s);
    app.state.QueueB.row(2).Status = u"예약"_s;
    f.Label20_Click(1);
    f.Command23_Click();
    EXPECT_EQ(app.state.QueueB.row(2).TruckNo, u"109"_s);
    EXPECT_EQ(app.state.QueueA.row(1).TruckNo, u"105"_s);
    f.Label20_Click(1);
    f.Command22_Click();
    EXPECT_EQ(app.state.LinkB.PendingRequest, QByteArray("RES0007600110000   "));
    EXPECT_EQ(app.state.LinkA.RetryCount, 7);
    EXPECT_EQ(app.state.QueueA.SelectedRow, 1);
}

// ---------------------------------------------------------------------------
// Exit and menus

TEST_F(DispatchScreenTest, ExitIsRefusedWhileEitherQueueHoldsALoad)
{
    Form1& f = openConfirmed();
    reserve(f, u'B', u"02"_s, u"6.00"_s, u"107"_s);
    app.dialogs.clear();
    const QString text = u"작업 중 입니다.\r\r작업 중에는 종료하실 수 없습니다.\r\r"
                         u"통신에 장애를 줄 수 있으므로 즉시 확인 하십시요.\r\r"_s;
    f.Command99_Click();
    f.close();  // the window's close box asks the same
    ASSERT_EQ(app.dialogs.count(), 2);
    for (const ShownBox& box : app.dialogs.shown()) {
        EXPECT_EQ(box.text, text);
        EXPECT_EQ(box.style, mb::Information);
        EXPECT_EQ(box.title, u"작업 중 종료 선택 불가 "_s);
    }
    EXPECT_TRUE(f.isLoaded());
    EXPECT_TRUE(app.com2.programOpen());

    f.Label20_Click(1);
    f.Command22_Click();
    f.close();
    EXPECT_FALSE(f.isLoaded());
    EXPECT_FALSE(app.com1.programOpen());
    EXPECT_FALSE(app.com2.programOpen());
    EXPECT_FALSE(app.state.dispatchOpen);
    EXPECT_FALSE(f.Timer1->isActive());
}

// Closing the program with the dispatch screen open lets the lines go too.
TEST_F(DispatchScreenTest, ProgramEndStopsTheLinkAndClosesThePorts)
{
    Form1& f = openConfirmed();
    app.screens.unloadAll();
    EXPECT_FALSE(f.isLoaded());
    EXPECT_FALSE(f.Timer1->isActive());
    EXPECT_FALSE(f.Timer98->isActive());
    EXPECT_FALSE(app.com1.programOpen());
    EXPECT_FALSE(app.com2.programOpen());
    EXPECT_FALSE(app.state.dispatchOpen);
}

// The mix box is checked against the mix file as it stands, not as it was at
// start-up.
TEST_F(DispatchScreenTest, MixBoxIsCheckedAgainstTheMixFile)
{
    Form1& f = openConfirmed();
    {
        MixFile file = datafiles::openMixFile(app.paths, app.state);
        file.write(30, sample::mix(u"25-30-150 "_s));
        file.write(12, blankRecord<MixRecord>());
    }
    reserve(f, u'A', u"01"_s, u"6.00"_s, u"105"_s);  // mix 012, now blank
    ASSERT_EQ(app.dialogs.count(), 1);
    EXPECT_EQ(app.dialogs.last().title, u"자료 불충분 메세지"_s);
    EXPECT_FALSE(app.state.QueueA.row(1).occupied());

    f.Combo11->setCurrentIndex(0);
    f.Combo11_Click();
    f.Text12->setText(u"030"_s);
    choose(f.Combo16, u"6.00"_s);
    choose(f.Combo17, u"105"_s);
    f.Command11_Click();
    EXPECT_EQ(app.dialogs.count(), 1);
    EXPECT_EQ(app.state.QueueA.row(1).MixNo, u"030"_s);
}

TEST_F(DispatchScreenTest, ShipperNamePrompt)
{
    Form1& f = open();
    app.state.ShipperName = u"OLD"_s;
    struct Case {
        QString answer;
        QString nameAfter;
    };
    // The prompt shows the name as stored in the settings file.
    const Case cases[] = {{u""_s, u"          "_s}, {u" "_s, u"          "_s}, {u"김철수 "_s, u"김철수 "_s}};
    for (const Case& c : cases) {
        app.dialogs.clear();
        app.dialogs.answerInput(c.answer);
        f.mnunameyes_Click();
        ASSERT_EQ(app.dialogs.count(), 1);
        const ShownBox& box = app.dialogs.last();
        EXPECT_EQ(box.kind, ShownBox::Input);
        EXPECT_EQ(box.text, u"출하자명을 입력하여 주십시요\r\r"_s);
        EXPECT_EQ(box.title, u"출하자명 입력"_s);
        EXPECT_EQ(box.x, 4500);
        EXPECT_EQ(box.y, 4500);
        EXPECT_EQ(app.state.ShipperName, c.nameAfter);
    }
    app.state.ShipperName.clear();
    datafiles::loadFolderSettings(app.paths, app.state);
    EXPECT_EQ(app.state.ShipperName, u"김철수    "_s);
}

// A name the settings file cannot hold is refused, as in the folder prompts,
// and asked again; nothing is stored ("Café" would become "Caf?"). So is a
// control character: the name is printed on every slip, and TAB, CR LF, ESC
// "@" or a form feed would reach the printer as commands.
TEST_F(DispatchScreenTest, ShipperNamePromptRefusesWhatTheFieldCannotHold)
{
    Form1& f = open();
    const QString stored = u"김철수    "_s;
    app.state.ShipperName = stored;
    datafiles::saveFolderSettings(app.paths, app.state);
    const QByteArray settings = app.machine.readFile(u"c:\\btdir.dat"_s);
    // The refusal names the character: a pasted one cannot be seen.
    const auto badCharacter = [](const QString& which) {
        return u"입력한 출하자명에 사용할 수 없는 문자가 있습니다.\r\r"_s + which
            + u"\r\r영문, 숫자, 한글로 입력하여 주십시요."_s;
    };
    struct Case {
        QString answer, refusal;
    } cases[] = {
        {u"Café"_s, badCharacter(u"4번째 글자: 'é' (U+00E9)"_s)},
        {u"\x01김철수"_s, badCharacter(u"1번째 글자: U+0001"_s)},
        {u"김\t철수"_s, badCharacter(u"2번째 글자: 탭"_s)},
        {u"AB\r\nCD"_s, badCharacter(u"3번째 글자: 줄바꿈"_s)},
        {u"\x1b@KIM"_s, badCharacter(u"1번째 글자: ESC"_s)},
        {u"KIM\f"_s, badCharacter(u"4번째 글자: 용지넘김"_s)},
        {QStringView(u"KIM\0LEE", 7).toString(), badCharacter(u"4번째 글자: NUL"_s)},
        {u"KIM\x7f"_s, badCharacter(u"4번째 글자: DEL"_s)},
        {u"가나다라마바"_s,
         u"입력한 출하자명이 너무 깁니다.\r\r10 BYTE(한글 5자) 이내로 입력하여 주십시요."_s},
    };
    for (const Case& c : cases) {
        app.dialogs.clear();
        app.dialogs.answerInput(c.answer);
        app.dialogs.answerInput(u""_s);
        f.mnunameyes_Click();
        ASSERT_EQ(app.dialogs.count(), 3) << c.answer.toStdString();
        const ShownBox& refusal = app.dialogs.shown()[1];
        EXPECT_EQ(refusal.kind, ShownBox::Message);
        EXPECT_EQ(refusal.text, c.refusal);
        EXPECT_EQ(refusal.style, mb::Exclamation);
        EXPECT_EQ(refusal.title, u"출하자명 입력"_s);
        EXPECT_EQ(app.dialogs.last().kind, ShownBox::Input);
        EXPECT_EQ(app.state.ShipperName, stored);
        EXPECT_EQ(app.machine.readFile(u"c:\\btdir.dat"_s), settings);
    }
    // Ten bytes fill the field; blanks typed after them are not counted.
    app.dialogs.answerInput(u"가나다라마 "_s);
    f.mnunameyes_Click();
    EXPECT_EQ(app.machine.readFile(u"c:\\btdir.dat"_s).mid(120), cp949::encode(u"가나다라마"_s));
}

TEST_F(DispatchScreenTest, ScheduleAndLogMenusOpenTheirScreensWhenRegistered)
{
    Form1& f = open();
    f.mnuyejeong_Click();  // nothing registered: nothing happens
    f.mnudisplay_Click();
    QStringList shown;
    struct Stub : Screen {
        Stub(AppContext& c, QStringList& log, QString name)
            : Screen(c.screens, c.dialogs), log_(log), name_(std::move(name))
        {
        }
        void Form_Load() override { log_ << name_; }
        QStringList& log_;
        QString name_;
    };
    app.screens.registerScreen(u"Form7"_s,
                               [&] { return std::make_unique<Stub>(app.ctx(), shown, u"Form7"_s); });
    app.screens.registerScreen(u"Form21"_s,
                               [&] { return std::make_unique<Stub>(app.ctx(), shown, u"Form21"_s); });
    f.mnuyejeong_Click();
    f.mnudisplay_Click();
    EXPECT_EQ(shown, QStringList({u"Form7"_s, u"Form21"_s}));
}

TEST_F(DispatchScreenTest, ActivationRecountsTheDayTotals)
{
    ShipmentFile log = datafiles::openShipmentLog(app.paths, app.state);
    ShipmentRecord r;
    r.LoadVolume = u"6.00"_s;
    r.Panel = u"A"_s;
    log.write(1, r);
    r.LoadVolume = u"4.50"_s;
    r.Panel = u"X"_s;
    log.write(2, r);
    Form1& f = open();
    f.Form_Activate();
    EXPECT_EQ(f.Label1[0]->text(), u"001    6.00"_s);
    EXPECT_EQ(f.Label1[1]->text(), u"001    4.50"_s);
    EXPECT_EQ(f.Label1[3]->text(), u"002"_s);
    EXPECT_EQ(f.Label1[5]->text(), u"  10.50"_s);
}

// ---------------------------------------------------------------------------
// Test mode

TEST_F(DispatchScreenTest, TestModeRepliesReachTheReceiveBuffer)
{
    Form1& f = openConfirmed();
    EXPECT_FALSE(f.Combo1->isVisibleTo(&f));
    f.mnutestyes_Click();
    EXPECT_TRUE(f.Combo1->isVisibleTo(&f));
    EXPECT_TRUE(f.Combo2->isVisibleTo(&f));
    EXPECT_EQ(f.Combo1->count(), 13);
    EXPECT_EQ(f.Combo2->itemText(12), u"SCR"_s);

    reserve(f, u'A', u"01"_s, u"6.00"_s, u"105"_s);
    app.state.LinkA.ReceiveBuffer = "\x02SCR0126";  // half a frame from the line
    f.Combo1->setCurrentIndex(12);
    f.Combo1_Click();
    EXPECT_EQ(app.state.LinkA.ReceiveBuffer,
              panel::frame("SCR"
                           "012600105   "
                           "   000      "
                           "   000      "));
    EXPECT_TRUE(app.state.LinkB.ReceiveBuffer.isEmpty());

    f.Combo2->setCurrentIndex(6);
    f.Combo2_Click();
    EXPECT_EQ(app.state.LinkB.ReceiveBuffer, panel::frame("OK5"));

    f.mnutestno_Click();
    EXPECT_FALSE(f.Combo1->isVisibleTo(&f));
    EXPECT_EQ(f.Combo1->count(), 13);
}

// The row follows the panel's reports on the engine's ticks.
TEST_F(DispatchScreenTest, TestModeDrivesALoadThroughTheLink)
{
    Form1& f = openConfirmed();
    f.mnutestyes_Click();
    reserve(f, u'A', u"01"_s, u"6.00"_s, u"105"_s);
    f.Timer1_Timer();  // builds the request
    EXPECT_EQ(f.Label18[1]->text(), u"전송"_s);
    f.Timer1_Timer();  // sends it
    EXPECT_TRUE(app.com1.received().startsWith("\x02RES1012600105001   "));

    f.Combo1->setCurrentIndex(1);  // OK!
    f.Combo1_Click();
    f.Timer1_Timer();
    EXPECT_TRUE(app.state.LinkA.PendingRequest.isEmpty());
    f.Combo1->setCurrentIndex(12);  // SCR
    f.Combo1_Click();
    f.Timer1_Timer();
    EXPECT_EQ(f.Label18[1]->text(), u"금회"_s);

    // A second load, selected: the selection stays on row 2 when the rows shift.
    reserve(f, u'A', u"02"_s, u"5.00"_s, u"106"_s);
    f.Label10_Click(2);
    f.Combo1->setCurrentIndex(0);  // END
    f.Combo1_Click();
    f.Timer1_Timer();
    EXPECT_EQ(app.state.QueueA.row(1).TruckNo, u"106"_s);
    EXPECT_FALSE(app.state.QueueA.row(2).occupied());
    EXPECT_EQ(app.state.QueueA.SelectedRow, 2);
    EXPECT_EQ(colorOf(f.Label10[2]), Red);
    EXPECT_EQ(f.Label11[1]->text(), u"02"_s);
    EXPECT_EQ(f.Label11[2]->text(), u""_s);
    EXPECT_EQ(f.Label1[0]->text(), u"001    6.00"_s);
    EXPECT_EQ(scheduleLine(Day, 1).ShippedLoads, u"0001"_s);
    ShipmentFile log = datafiles::openShipmentLog(app.paths, app.state);
    ASSERT_EQ(log.count(), 1);
    EXPECT_EQ(log.read(1).TruckNo, u"105"_s);
}

// A reserved load cancelled at the panel, as the operator does it with the
// test mode standing in for the panel.
TEST_F(DispatchScreenTest, TestModeCancelsAReservedLoad)
{
    Form1& f = openConfirmed();
    f.mnutestyes_Click();
    reserve(f, u'A', u"01"_s, u"6.00"_s, u"105"_s);
    reserve(f, u'A', u"02"_s, u"5.00"_s, u"106"_s);
    auto answer = [&](int item) {
        f.Combo1->setCurrentIndex(item);
        f.Combo1_Click();
        f.Timer1_Timer();
    };
    f.Timer1_Timer();  // row 1 requested
    f.Timer1_Timer();  // sent
    answer(1);         // OK!: row 2 requested in the same tick
    f.Timer1_Timer();
    answer(1);
    answer(12);  // SCR: row 1 batching, row 2 held in reserve
    EXPECT_EQ(f.Label18[1]->text(), u"금회"_s);
    EXPECT_EQ(f.Label18[2]->text(), u"예약"_s);
    app.com1.received();

    f.Label10_Click(2);
    f.Command12_Click();
    f.Timer1_Timer();
    EXPECT_TRUE(app.com1.received().startsWith("\x02RES0007500106000   "));
    EXPECT_EQ(colorOf(f.Label10[2]), Red);
    EXPECT_EQ(scheduleLine(Day, 2).OrderedVolume, u"   5.00"_s);

    answer(6);  // OK5: the panel has dropped it
    EXPECT_FALSE(app.state.QueueA.row(2).occupied());
    EXPECT_EQ(f.Label11[2]->text(), u""_s);
    EXPECT_EQ(f.Label17[1]->text(), u"105"_s);
    EXPECT_EQ(app.state.QueueA.SelectedRow, 0);
    EXPECT_EQ(colorOf(f.Label10[2]), White);
    EXPECT_EQ(scheduleLine(Day, 2).OrderedVolume, u"   0.00"_s);
    EXPECT_TRUE(app.state.LinkA.PendingRequest.isEmpty());
    EXPECT_EQ(app.dialogs.count(), 0);
}

TEST_F(DispatchScreenTest, FullDateBoxesMoveOnOnlyAtAKeyThatTypes)
{
    Form1& f = open();
    for (TextBox* box : {f.Text1[1], f.Text1[2]})
        EXPECT_TRUE(typing::movesOnOnlyAtAKeyThatTypes(box, f.Command95)) << box->objectName().toStdString();
}
