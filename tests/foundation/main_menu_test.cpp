// The main menu: start-up load and its failure prompt, the start-up tick, the
// buttons, the exit, the test print and the folder prompts.
#include "foundation/foundation_registry_ui.h"
#include "foundation/main_menu_screen.h"
#include "platform/cp949.h"
#include "platform/file_error.h"
#include "support/app_fixture.h"
#include "support/file_checks.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <stdexcept>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Encodes text as CP949 and pads it with blanks to exactly width bytes; longer text is cut at
// width bytes. For example, "c:\\" is 3 bytes and gets 37 blanks for a 40-byte field.
QByteArray field(const QString& text, int width)
{
    QByteArray bytes = cp949::encode(text);
    return bytes.leftJustified(width, ' ', true);
}

// Builds the 130-byte btdir.dat layout: work folder at bytes 0-39, receive folder at 40-79, send
// folder at 80-119 and shipper at 120-129. The receive and send folders default to "c:\\", and an
// empty shipper gives ten blanks.
QByteArray settingsRecord(const QString& work, const QString& receive = u"c:\\"_s,
                          const QString& send = u"c:\\"_s, const QString& shipper = {})
{
    return field(work, 40) + field(receive, 40) + field(send, 40) + field(shipper, 10);
}

// The tail that every start-up folder prompt appends after the file error's own text: two carriage
// returns, the request, two more and an example folder.
const QString failureText = u"\r\r작업 영역을 입력하여 주십시요\r\r예) c:\\zir\\"_s;

class MainMenuTest : public ::testing::Test {
protected:
    // The clock is fixed so that the today fields and the test print can be checked against known
    // strings. The foundation screens must be registered before start() fetches Formstart.
    MainMenuTest()
    {
        fx.clock.setDate(u"2003-05-12"_s);
        fx.clock.setTime(u"09:30:00"_s);
        registerFoundationScreens(fx.ctx());
        // A start-up prompt that keeps coming back must not hang a test.
        fx.dialogs.whileOpen([this](const ShownBox&) {
            if (fx.dialogs.count() > 20)
                throw std::runtime_error("too many boxes");
        });
    }

    // Sets endProgram before the first show, because showing the menu runs the start-up load and
    // may already show prompts. The start-up tick is not run here; tests call timer99_Timer()
    // themselves when they need the lookup tables.
    Formstart& start()
    {
        auto& menu = fx.screens.get<Formstart>(u"Formstart"_s);
        menu.endProgram = [this] { ++ended; };
        fx.screens.show(u"Formstart"_s);
        return menu;
    }

    // Writes btdir.dat before start(), so the start-up load reads this work folder. The other
    // three fields take settingsRecord's defaults.
    void useWorkFolder(const QString& folder)
    {
        fx.machine.writeFile(u"c:\\btdir.dat"_s, settingsRecord(folder));
    }

    AppFixture fx;
    // Counts calls to endProgram, so a test can tell whether exit went through or was refused.
    int ended = 0;
};

// A screen that stands for another folder's screen.
std::unique_ptr<Screen> dummy(AppFixture& fx) { return std::make_unique<Screen>(fx.screens, fx.dialogs); }

}  // namespace

// A machine with no settings file starts without any box. The defaults are written to btdir.dat,
// and the date fields come from the fixture clock: 2003-05-12 gives "2003", "05", "12" and
// WorkDate "20030512". The head title reads as 42 blanks, and the one-millisecond timer is left
// running for the start-up tick.
TEST_F(MainMenuTest, NewMachineStartsWithDefaultsAndBlankTables)
{
    Formstart& menu = start();
    EXPECT_EQ(fx.dialogs.count(), 0);
    EXPECT_EQ(menu.windowTitle(), u"업무 선택 "_s);
    EXPECT_EQ(fx.machine.readFile(u"c:\\btdir.dat"_s), settingsRecord(u"c:\\"_s));
    EXPECT_EQ(fx.state.WorkFolder, u"c:\\"_s);
    EXPECT_EQ(fx.state.ShipperName, QString(10, u' '));
    EXPECT_EQ(fx.state.TodayYear, u"2003"_s);
    EXPECT_EQ(fx.state.TodayMonth, u"05"_s);
    EXPECT_EQ(fx.state.TodayDay, u"12"_s);
    EXPECT_EQ(fx.state.WorkDate, u"20030512"_s);
    EXPECT_TRUE(fx.state.ReportDate.isEmpty());
    EXPECT_EQ(fx.machine.readFile(u"c:\\bai.dat"_s), QByteArray());
    EXPECT_TRUE(fx.machine.exists(u"c:\\head.dat"_s));
    EXPECT_EQ(menu.Label99->text(), QString(42, u' '));
    // The activation wrote the blank approval titles.
    EXPECT_EQ(fx.machine.readFile(u"c:\\gyeuljai.dat"_s), QByteArray(36, ' '));
    EXPECT_TRUE(menu.Timer99->isActive());
    EXPECT_EQ(menu.Timer99->interval(), 1);

    // The tick stops its own timer and clears the hourglass. It then fills both lookup tables;
    // with no records, every entry has only its code.
    menu.timer99_Timer();
    EXPECT_FALSE(menu.Timer99->isActive());
    EXPECT_FALSE(menu.hourglass());
    // Samples the two ends and the middle of the 1..999 range. Codes are zero-padded to three
    // digits, so 1 gives "001".
    for (int i : {1, 500, 999}) {
        EXPECT_EQ(fx.state.MixLookupTable[i].Code, QString::asprintf("%03d", i));
        EXPECT_EQ(fx.state.MixLookupTable[i].Name.trimmed(), QString());
        EXPECT_EQ(fx.state.TruckLookupTable[i].Code, QString::asprintf("%03d", i));
    }
    EXPECT_TRUE(fx.machine.exists(u"c:\\cha.dat"_s));
}

TEST_F(MainMenuTest, ControlsCarryTheirExactCaptions)
{
    Formstart& menu = start();
    // Command8 has no caption of its own and shows its object name.
    const std::pair<QPushButton*, QString> captions[] = {
        {menu.Command1, u"출하 지시 업무"_s},   {menu.Command2, u"출하 관리 업무"_s},
        {menu.Command3, u"배합 사항 업무"_s},   {menu.Command4, u"차량 관리 업무"_s},
        {menu.Command5, u"거래처 관리 업무"_s}, {menu.Command6, u"납품처 관리 업무"_s},
        {menu.Command7, u"출하 예정 업무"_s},   {menu.Command99, u"종    료"_s},
        {menu.Command8, u"Command8"_s},
    };
    for (const auto& [button, caption] : captions)
        EXPECT_EQ(button->text(), caption) << button->objectName().toStdString();
    EXPECT_EQ(menu.mnurunupdate->text(), u"작업 영역 수정"_s);
    EXPECT_EQ(menu.mnususinupdate->text(), u"수신 영역 수정"_s);
    EXPECT_EQ(menu.mnusongsinupdate->text(), u"송신 영역 수정"_s);
    const QMenu* mnurun = menu.findChild<QMenu*>(u"mnurun"_s);
    ASSERT_NE(mnurun, nullptr);
    EXPECT_EQ(mnurun->title(), u" 작업 영역 "_s);
    // The three folder actions belong to the work-area menu, in the order work, receive, send.
    EXPECT_EQ(mnurun->actions(),
              (QList<QAction*>{menu.mnurunupdate, menu.mnususinupdate, menu.mnusongsinupdate}));
}

TEST_F(MainMenuTest, StartsWithTheHeadTitleAndTablesOfItsFolder)
{
    // Mix records are 222 bytes each. Only the second record is filled: name at bytes 0-9,
    // admixture class at 25 and the KS flag at 209-211.
    useWorkFolder(u"c:\\zir\\"_s);
    fx.machine.writeFile(u"c:\\zir\\head.dat"_s, field(u"대한 레미콘 출하 관리"_s, 42));
    QByteArray mix(222, ' ');
    mix.replace(0, 10, "25-210-12 ");
    mix.replace(25, 1, "2");
    mix.replace(209, 3, "YES");
    fx.machine.writeFile(u"c:\\zir\\bai.dat"_s, QByteArray(222, ' ') + mix);
    Formstart& menu = start();
    // The title takes 21 CP949 bytes, so fitting it to 42 bytes adds 21 blanks after its
    // characters.
    EXPECT_EQ(menu.Label99->text(), u"대한 레미콘 출하 관리"_s + QString(21, u' '));
    // The record count is set by the load itself. The mix table entries appear only after the tick
    // on the next line.
    EXPECT_EQ(fx.state.MixRecordCount, 2);
    menu.timer99_Timer();
    EXPECT_EQ(fx.state.MixLookupTable[2].Name, u"25-210-12 "_s);
    EXPECT_EQ(fx.state.MixLookupTable[2].AdmixtureClass, u"2"_s);
    EXPECT_EQ(fx.state.MixLookupTable[2].KsFlag, u"YES"_s);
    // Record 3 is past the end of the file and reads as a blank name.
    EXPECT_EQ(fx.state.MixLookupTable[3].Name, QString(10, u' '));
}

TEST_F(MainMenuTest, MissingWorkFolderAsksUntilALoadGoesThrough)
{
    // The folder does not exist, so the load fails with error 76. The prompt then comes back until
    // an answer leads to a load that succeeds.
    useWorkFolder(u"c:\\nowhere\\"_s);
    fx.machine.writeFile(u"c:\\zir\\head.dat"_s, field(u"ZIR"_s, 42));
    fx.dialogs.answerInput(u""_s);              // retries
    fx.dialogs.answerInput(u" "_s);             // retries
    fx.dialogs.answerInput(u"c:\\zir\\   "_s);  // saved without its trailing blanks
    Formstart& menu = start();

    ASSERT_EQ(fx.dialogs.count(), 3);
    for (const ShownBox& box : fx.dialogs.shown()) {
        EXPECT_EQ(box.kind, ShownBox::Input);
        EXPECT_EQ(box.text, u"경로를 찾을 수 없습니다. 76"_s + failureText);
        EXPECT_EQ(box.title, u"작업 영역 ERROR"_s);
        // Each prompt offers the folder read from the settings and is placed at (4500, 4500).
        EXPECT_EQ(box.defaultText, u"c:\\nowhere\\"_s);
        EXPECT_EQ(box.x, 4500);
        EXPECT_EQ(box.y, 4500);
    }
    EXPECT_EQ(fx.state.WorkFolder, u"c:\\zir\\"_s);
    EXPECT_EQ(fx.machine.readFile(u"c:\\btdir.dat"_s), settingsRecord(u"c:\\zir\\"_s));
    // "ZIR" is 3 bytes, so 39 blanks fill the 42-byte head title.
    EXPECT_EQ(menu.Label99->text(), u"ZIR"_s + QString(39, u' '));
    EXPECT_TRUE(menu.Timer99->isActive());
}

// Unlike "" and " ", which only ask again, two blanks trim to an empty folder, and that empty
// folder is accepted and saved.
TEST_F(MainMenuTest, TwoBlanksSaveAnEmptyWorkFolder)
{
    useWorkFolder(u"c:\\nowhere\\"_s);
    fx.dialogs.answerInput(u"  "_s);
    start();
    EXPECT_EQ(fx.dialogs.count(), 1);
    EXPECT_EQ(fx.state.WorkFolder, QString());
    EXPECT_EQ(fx.machine.readFile(u"c:\\btdir.dat"_s), settingsRecord(QString()));
    // The data files are then looked for under their bare names.
    EXPECT_TRUE(fx.machine.exists(u"bai.dat"_s));
}

TEST_F(MainMenuTest, StartupRefusesAFolderTooLongForTheSettings)
{
    useWorkFolder(u"c:\\nowhere\\"_s);
    // 3 bytes of "c:\\" plus 38 one-byte letters make 41, one more than the 40-byte settings
    // field. The boxes are therefore a prompt, a warning and a second prompt.
    const QString tooLong = u"c:\\"_s + QString(38, u'a');  // 41 bytes
    fx.dialogs.answerInput(tooLong);
    fx.dialogs.answerInput(u"c:\\zir\\"_s);
    start();
    const QList<ShownBox> boxes = fx.dialogs.shown();
    ASSERT_EQ(boxes.size(), 3);
    EXPECT_EQ(boxes[1].kind, ShownBox::Message);
    EXPECT_EQ(boxes[1].style, mb::Exclamation);
    EXPECT_EQ(boxes[1].title, u"작업 영역 ERROR"_s);
    EXPECT_EQ(boxes[2].kind, ShownBox::Input);
    EXPECT_EQ(fx.state.WorkFolder, u"c:\\zir\\"_s);
    // Forty bytes are taken.
    EXPECT_EQ(cp949::width(tooLong.left(40)), 40);
}

// Each failed save in the start-up path shows the prompt again instead of an error box.
TEST_F(MainMenuTest, SaveFailureInTheStartupPathShowsThePromptAgain)
{
    // "c:\btdir.dat" is a folder: loading and saving the settings fail until
    // it is taken away while the second prompt is open.
    QDir().mkpath(fx.machine.host(u"c:\\btdir.dat"_s));
    fx.dialogs.answerInput(u"c:\\zir\\"_s);
    fx.dialogs.answerInput(u"c:\\zir\\"_s);
    // Replaces the constructor's hook, so the guard against endless prompts is repeated here. At
    // count 2 the second prompt is open, and the settings save that follows its answer succeeds.
    fx.dialogs.whileOpen([this](const ShownBox&) {
        if (fx.dialogs.count() == 2)
            QDir(fx.machine.host(u"c:\\btdir.dat"_s)).removeRecursively();
        if (fx.dialogs.count() > 20)
            throw std::runtime_error("too many boxes");
    });
    Formstart& menu = start();
    ASSERT_EQ(fx.dialogs.count(), 2);
    EXPECT_EQ(fx.dialogs.shown()[0].title, u"작업 영역 ERROR"_s);
    EXPECT_EQ(fx.dialogs.shown()[1].title, u"작업 영역 ERROR"_s);
    EXPECT_TRUE(fx.dialogs.shown()[1].text.endsWith(failureText));
    EXPECT_EQ(fx.dialogs.messages().size(), 0);  // no error box
    // The other settings were never read, so they are stored blank.
    EXPECT_EQ(fx.machine.readFile(u"c:\\btdir.dat"_s), settingsRecord(u"c:\\zir\\"_s, {}, {}));
    EXPECT_TRUE(menu.isLoaded());
}

// A disk remounted read-only (the "c:" holding the work folder and the
// settings): the main menu starts as on any day, with no prompt and no box.
// The settings, the head title, the approval titles, the mix count and both
// lookup tables are read as they stand; a file a new work folder gets is not
// made there, and reads blank. A work folder typed in the prompt is refused
// with the error box of a save that fails, and the folder stays as set.
TEST_F(MainMenuTest, AReadOnlyDiskStartsAsOnAnyDay)
{
    useWorkFolder(u"c:\\zir\\"_s);
    const QString work = fx.machine.workPath();
    // Two 222-byte mix records, with a name in the second only, so the count is 2.
    QByteArray mixes(2 * 222, ' ');
    mixes.replace(222, 10, "25-210-12 ");
    // Per case: files to put in the work folder, then the expected title, first approval title,
    // name of mix 2, name of truck 3 and mix count.
    const struct {
        const char* name;
        QList<std::pair<QString, QByteArray>> files;  // the work folder's files
        QString title, approval, mix2, truck3;
        int mixCount;
    } cases[] = {
        {"a work folder with its files",
         {{u"head.dat"_s, field(u"대한 레미콘"_s, 42)},
          {u"gyeuljai.dat"_s, field(u"담당  과장  부장  이사  상무  사장  "_s, 36)},
          {u"bai.dat"_s, mixes},
          {u"cha.dat"_s, QByteArray(2 * 100, ' ') + field(u"홍길동"_s, 100)}},
         u"대한 레미콘"_s + QString(31, u' '),
         u"담당  "_s,
         u"25-210-12 "_s,
         u"홍길동  "_s,
         2},
        {"a work folder without them",
         {},
         QString(42, u' '),
         QString(6, u' '),
         QString(10, u' '),
         QString(8, u' '),
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the work folder so the second case starts with none of the first case's files.
        // btdir.dat lies outside this folder and is kept.
        for (const QString& name : QDir(work).entryList(QDir::Files))
            QFile::remove(work + u'/' + name);
        for (const auto& [name, bytes] : c.files)
            fx.machine.writeFile(u"c:\\zir\\"_s + name, bytes);
        // Listing taken before the read-only guard, compared after start-up to show no file was
        // created.
        const QStringList there = QDir(work).entryList(QDir::Files);
        fx.dialogs.clear();
        // The read-only guard covers the whole "c" folder, which holds both btdir.dat and the work
        // folder.
        filechecks::ReadOnlyFolder readOnly(fx.machine.home() + u"/c"_s);
        Formstart& menu = start();
        // The tick is needed here, because the lookup table checks below depend on it.
        menu.timer99_Timer();
        EXPECT_EQ(fx.dialogs.count(), 0);
        EXPECT_EQ(fx.state.WorkFolder, u"c:\\zir\\"_s);
        EXPECT_EQ(menu.Label99->text(), c.title);
        EXPECT_EQ(fx.state.ApprovalTitles[0], c.approval);
        EXPECT_EQ(fx.state.MixRecordCount, c.mixCount);
        EXPECT_EQ(fx.state.MixLookupTable[2].Name, c.mix2);
        EXPECT_EQ(fx.state.TruckLookupTable[3].Name, c.truck3);
        EXPECT_EQ(QDir(work).entryList(QDir::Files), there) << "nothing made";

        fx.dialogs.answerInput(u"c:\\data\\"_s);
        // The answer passes the checks, but saving to the read-only disk fails. That shows the
        // generic error report for a denied permission as the second box.
        menu.mnurunupdate->trigger();
        ASSERT_EQ(fx.dialogs.count(), 2);
        EXPECT_EQ(fx.dialogs.last().kind, ShownBox::Message);
        EXPECT_EQ(fx.dialogs.last().text,
                  errorReportText(err::PermissionDenied, errorDescription(err::PermissionDenied)));
        EXPECT_EQ(fx.dialogs.last().title, errorReportTitle());
        EXPECT_EQ(fx.state.WorkFolder, u"c:\\zir\\"_s);
        EXPECT_EQ(fx.machine.readFile(u"c:\\btdir.dat"_s), settingsRecord(u"c:\\zir\\"_s));
        // The menu is unloaded so the next case's start() shows it afresh.
        menu.Unload();
    }
}

TEST_F(MainMenuTest, ButtonsOpenOnlyRegisteredScreens)
{
    Formstart& menu = start();
    // A button is enabled only when a screen is registered under its form name; Form2 comes with
    // the foundation.
    EXPECT_FALSE(menu.Command1->isEnabled());
    EXPECT_TRUE(menu.Command2->isEnabled());
    EXPECT_FALSE(menu.Command3->isEnabled());
    EXPECT_FALSE(menu.Command7->isEnabled());

    // Another folder's registration enables its button.
    fx.screens.registerScreen(u"Form7"_s, [this] { return dummy(fx); });
    fx.screens.registerScreen(u"Form1"_s, [this] { return dummy(fx); });
    // Registering alone does not change the menu. Leaving and returning to the menu reactivates
    // it, and that rechecks which buttons to enable.
    fx.screens.show(u"Form2"_s);
    fx.screens.show(u"Formstart"_s);
    EXPECT_TRUE(menu.Command7->isEnabled());
    EXPECT_TRUE(menu.Command1->isEnabled());

    menu.Command7->click();
    ASSERT_NE(fx.screens.find(u"Form7"_s), nullptr);
    EXPECT_TRUE(fx.screens.find(u"Form7"_s)->isVisible());
    // Modeless: the main menu stays open.
    EXPECT_TRUE(menu.isVisible());
}

TEST_F(MainMenuTest, ExitAsksOnlyWhileAQueueHoldsALoad)
{
    Formstart& menu = start();
    menu.Command99_Click();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(fx.dialogs.count(), 0);

    // A non-empty order line in queue B's first row counts as a load in the queue. Exit then asks
    // a Yes/No question whose default is No.
    fx.state.QueueB.row(1).OrderLine = u"03"_s;
    fx.dialogs.answerMessage(mb::No);
    menu.Command99_Click();
    EXPECT_EQ(ended, 1);
    ASSERT_EQ(fx.dialogs.count(), 1);
    EXPECT_EQ(fx.dialogs.last().style, mb::YesNoExclamationNo);
    // Line breaks in the question are carriage returns only.
    EXPECT_TRUE(fx.dialogs.last().text.contains(u"\r\r"_s));
    EXPECT_FALSE(fx.dialogs.last().text.contains(u'\n'));

    fx.dialogs.answerMessage(mb::Yes);
    menu.Command99_Click();
    EXPECT_EQ(ended, 2);

    // The window's close box asks the same and keeps the menu on No.
    fx.dialogs.answerMessage(mb::No);
    // A close by the window goes through the same question. On No the close is refused, so the
    // menu stays shown and loaded, and endProgram is not called.
    menu.close();
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(fx.dialogs.count(), 3);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_TRUE(menu.isLoaded());
}

TEST_F(MainMenuTest, TestPrintShowsUntilTheNextActivation)
{
    fx.machine.writeFile(u"c:\\gyeuljai.dat"_s, cp949::encode(u"담당  과장  부장  이사  상무  사장  "_s));
    Formstart& menu = start();
    menu.Command8_Click();
    // The test print gives date, time, a ten-digit ruler and the first approval title between
    // asterisks. It stays until the next activation.
    EXPECT_EQ(menu.surfaceLines(),
              (QStringList{u"2003-05-12"_s, u"09:30:00"_s, u"1234567890"_s, u"*담당  *"_s}));
    fx.screens.show(u"Form2"_s);
    fx.screens.show(u"Formstart"_s);
    EXPECT_TRUE(menu.surfaceLines().isEmpty());
}

TEST_F(MainMenuTest, ActivationReloadsTheApprovalTitles)
{
    start();
    fx.machine.writeFile(u"c:\\gyeuljai.dat"_s, cp949::encode(u"담당  과장  부장  이사  상무  사장  "_s));
    fx.screens.show(u"Form2"_s);
    Formstart& menu = fx.screens.get<Formstart>(u"Formstart"_s);
    // Focus is moved away so the check below shows that activation itself puts focus on the exit
    // button.
    menu.Command2->setFocus();
    fx.screens.show(u"Formstart"_s);
    EXPECT_EQ(fx.state.ApprovalTitles[5], u"사장  "_s);
    EXPECT_EQ(menu.focusWidget(), menu.Command99);
}

TEST_F(MainMenuTest, ClickOnTheSurfaceBeepsAndWaitsHalfASecond)
{
    Formstart& menu = start();
    fx.clock.setTime(u"23:59:59"_s);  // the wait is not on the time of day
    // Sends a synthetic left-button press straight to the widget. It defaults to a point near the
    // widget's top-left corner.
    const auto press = [](QWidget* target, QPointF at = QPointF(2, 2)) {
        QMouseEvent event(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    };
    // The margin at the bottom right corner: no control, no menu bar.
    const QPoint surface(menu.width() - 2, menu.height() - 2);
    // The point must hit no child widget, or the press would go to that control instead of the
    // form.
    ASSERT_EQ(menu.childAt(surface), nullptr);
    press(&menu, surface);
    EXPECT_EQ(fx.clock.beeps(), 1);
    EXPECT_EQ(fx.clock.waits(), QList<double>{0.5});
    // A click on the head title, a button or the menu bar is not one on the surface.
    for (QWidget* control : std::initializer_list<QWidget*>{menu.Label99, menu.Command1, menu.menuBar})
        press(control);
    EXPECT_EQ(fx.clock.beeps(), 1);
}

TEST_F(MainMenuTest, FolderPromptsSaveTheTrimmedAnswer)
{
    // A table of cases, one per folder prompt. Each holds the handler, the prompt texts, the
    // ProgramState member it sets and that folder's byte offset in btdir.dat.
    struct Case {
        void (Formstart::*handler)();
        QString request, example, title;
        QString ProgramState::*folder;
        int offset;
    } cases[] = {
        {&Formstart::mnurunupdate_Click, u"작업 영역을 입력하여 주십시요"_s, u"예) c:\\zir\\"_s,
         u"PROGRAM 작업 영역 입력(수정)"_s, &ProgramState::WorkFolder, 0},
        {&Formstart::mnususinupdate_Click, u"DATA 수신 영역을 입력하여 주십시요"_s, u"예) x:\\dpsin\\"_s,
         u"DATA 수신 영역 입력(수정)"_s, &ProgramState::ReceiveFolder, 40},
        {&Formstart::mnusongsinupdate_Click, u"DATA 송신 영역을 입력하여 주십시요"_s, u"예) x:\\dpsout\\"_s,
         u"DATA 송신 영역 입력(수정)"_s, &ProgramState::SendFolder, 80},
    };
    for (const Case& c : cases) {
        // A fresh fixture per case, so each prompt starts from a default settings file and the
        // earlier cases' answers do not carry over.
        AppFixture local;
        registerFoundationScreens(local.ctx());
        Formstart& menu = local.screens.get<Formstart>(u"Formstart"_s);
        local.screens.show(u"Formstart"_s);
        const QString titleBefore = menu.Label99->text();
        // The default comes from the file, not from memory.
        local.state.*c.folder = u"memory"_s;

        local.dialogs.answerInput(u"c:\\zir\\  "_s);
        (menu.*c.handler)();
        ASSERT_EQ(local.dialogs.count(), 1);
        const ShownBox& box = local.dialogs.last();
        EXPECT_EQ(box.text, c.request + u"\r\r"_s + c.example);
        EXPECT_EQ(box.title, c.title);
        EXPECT_EQ(box.defaultText, u"c:\\"_s);
        EXPECT_EQ(box.x, 4500);
        EXPECT_EQ(local.state.*c.folder, u"c:\\zir\\"_s);
        const QByteArray stored = local.machine.readFile(u"c:\\btdir.dat"_s);
        EXPECT_EQ(stored.mid(c.offset, 40), field(u"c:\\zir\\"_s, 40));
        // The file stays 130 bytes whichever field is saved. The save changes only the settings;
        // the title and tables are not reloaded.
        EXPECT_EQ(stored.size(), 130);
        // Nothing is reloaded.
        EXPECT_EQ(menu.Label99->text(), titleBefore);

        // "" and " " leave everything; two blanks store an empty folder.
        local.dialogs.answerInput(u""_s);
        (menu.*c.handler)();
        local.dialogs.answerInput(u" "_s);
        (menu.*c.handler)();
        EXPECT_EQ(local.machine.readFile(u"c:\\btdir.dat"_s), stored);
        local.dialogs.answerInput(u"  "_s);
        (menu.*c.handler)();
        EXPECT_EQ(local.state.*c.folder, QString());
        EXPECT_EQ(local.machine.readFile(u"c:\\btdir.dat"_s).mid(c.offset, 40), QByteArray(40, ' '));

        // Longer than the file holds: refused and asked again.
        local.dialogs.clear();
        // "x:\\" is 3 bytes and each '가' is 2 in CP949. So 19 of them make 41 bytes and are
        // refused, while 18 plus a backslash make exactly 40 and are stored.
        local.dialogs.answerInput(u"x:\\"_s + QString(19, u'가'));            // 41 bytes
        local.dialogs.answerInput(u"x:\\"_s + QString(18, u'가') + u"\\"_s);  // 40 bytes
        (menu.*c.handler)();
        ASSERT_EQ(local.dialogs.count(), 3);
        EXPECT_EQ(local.dialogs.shown()[1].kind, ShownBox::Message);
        EXPECT_EQ(local.dialogs.shown()[1].title, c.title);
        EXPECT_EQ(local.state.*c.folder, u"x:\\"_s + QString(18, u'가') + u"\\"_s);
        EXPECT_EQ(local.machine.readFile(u"c:\\btdir.dat"_s).mid(c.offset, 40),
                  cp949::encode(local.state.*c.folder));

        // A character CP949 cannot hold, or a control character: refused and
        // asked again, never stored as "?" or as a TAB or line break.
        const QByteArray before = local.machine.readFile(u"c:\\btdir.dat"_s);
        for (const QString& bad : {u"c:\\ziré\\"_s, u"c:\\zir\t\\"_s, u"c:\\zir\\\r\n"_s, u"\x1b@c:\\"_s}) {
            local.dialogs.clear();
            local.dialogs.answerInput(bad);
            // After a refused answer the prompt comes back. The empty answer closes it and leaves
            // everything unchanged.
            local.dialogs.answerInput(u""_s);
            (menu.*c.handler)();
            ASSERT_EQ(local.dialogs.count(), 3);
            EXPECT_EQ(local.dialogs.shown()[1].kind, ShownBox::Message);
            EXPECT_EQ(local.dialogs.shown()[1].title, c.title);
            EXPECT_TRUE(
                local.dialogs.shown()[1].text.startsWith(u"입력한 영역에 사용할 수 없는 문자가 있습니다."_s));
            EXPECT_EQ(local.machine.readFile(u"c:\\btdir.dat"_s), before);
        }
    }
}

TEST_F(MainMenuTest, FolderPromptThatCannotSaveReportsAndKeepsTheFolder)
{
    Formstart& menu = start();
    // The settings file turns into a folder while the prompt is open.
    fx.dialogs.whileOpen([this](const ShownBox& box) {
        if (box.kind == ShownBox::Input) {
            QFile::remove(fx.machine.host(u"c:\\btdir.dat"_s));
            QDir().mkpath(fx.machine.host(u"c:\\btdir.dat"_s));
        }
    });
    fx.dialogs.answerInput(u"c:\\zir\\"_s);
    menu.mnurunupdate->trigger();
    ASSERT_EQ(fx.dialogs.count(), 2);
    EXPECT_EQ(fx.dialogs.last().kind, ShownBox::Message);
    // The error box title is padded with blanks as shown. The work folder keeps its earlier value
    // because the save failed.
    EXPECT_EQ(fx.dialogs.last().title, u"Error Message           "_s);
    EXPECT_EQ(fx.state.WorkFolder, u"c:\\"_s);
}
