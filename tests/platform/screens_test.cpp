// The screen base and registry: load and activate events, errors escaping a
// handler, modal shows, lookup by caption, the entry box.
#include "platform/file_error.h"
#include "platform/screen_base_ui.h"
#include "platform/screen_registry_ui.h"
#include "support/fake_dialogs.h"
#include "support/qt_print.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <stdexcept>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A screen that logs its events, with a button whose handler shows a box.
class LogScreen : public Screen {
public:
    // The caption is the name plus " caption", which LookupByCaption matches against.
    LogScreen(Screens& screens, Dialogs& dialogs, QString name, QStringList& log)
        : Screen(screens, dialogs), name_(std::move(name)), log_(log)
    {
        setWindowTitle(name_ + u" caption"_s);
        Command1 = new QPushButton(this);
        Command1->setObjectName(u"Command1"_s);
        // Connected through the screen's on(); the error test shows that an exception thrown from
        // this handler ends as a reported box, not as an exception out of click().
        on(Command1, &QPushButton::clicked, &LogScreen::Command1_Click);
    }
    void Form_Load() override { log_.append(name_ + u".Load"_s); }
    void Form_Activate() override { log_.append(name_ + u".Activate"_s); }
    void Form_Unload() override { log_.append(name_ + u".Unload"_s); }
    // Logs Click, shows one box, then runs failWith if it is set; a throw there skips the
    // ClickDone entry, which is how the error test sees the handler abandoned.
    void Command1_Click()
    {
        log_.append(name_ + u".Click"_s);
        dialogs().messageBox(u"확인"_s, 64, u"t"_s);
        if (failWith)
            failWith();
        log_.append(name_ + u".ClickDone"_s);
    }

    QPushButton* Command1;
    // Empty by default, so a click runs through to ClickDone.
    std::function<void()> failWith;

private:
    QString name_;
    QStringList& log_;
};

// Each test registers factories for Form1 and Form2; a screen is built only when it is first
// looked up, from the fixture's dialogs and log.
class ScreensTest : public ::testing::Test {
protected:
    ScreensTest()
    {
        for (const QString& name : {u"Form1"_s, u"Form2"_s}) {
            screens.registerScreen(
                name, [this, name] { return std::make_unique<LogScreen>(screens, dialogs, name, log); });
        }
    }
    // Screens are unloaded first; screens is declared after dialogs and log, so it is destroyed
    // before the objects its screens hold references to.
    ~ScreensTest() override { screens.unloadAll(); }
    LogScreen& screen(const QString& name) { return screens.get<LogScreen>(name); }
    // What the window system does when a window gets the focus back.
    void windowActivated(Screen& s)
    {
        // Sends the activation event straight to the screen and synchronously, so the Activate
        // logic runs without a window system or event loop.
        QEvent e(QEvent::WindowActivate);
        QApplication::sendEvent(&s, &e);
    }

    FakeDialogs dialogs;
    QStringList log;
    Screens screens;
};

TEST_F(ScreensTest, LoadBeforeFirstShowAndAgainAfterUnload)
{
    // Form9 is not registered, so get throws std::out_of_range; find gives null for Form1 as well,
    // because Form1 has not been built yet.
    EXPECT_FALSE(screens.isRegistered(u"Form9"_s));
    EXPECT_THROW(screens.get(u"Form9"_s), std::out_of_range);
    EXPECT_EQ(screens.find(u"Form1"_s), nullptr);
    // get builds the screen once and returns the same object afterwards; building alone does not
    // load it, so nothing is logged.
    LogScreen& one = screen(u"Form1"_s);
    EXPECT_EQ(&one, &screen(u"Form1"_s));  // made once
    EXPECT_EQ(one.objectName(), u"Form1"_s);
    EXPECT_TRUE(log.isEmpty());

    screens.show(u"Form1"_s);
    screens.show(u"Form1"_s);  // already open: brought forward only
    EXPECT_EQ(log, (QStringList{u"Form1.Load"_s, u"Form1.Activate"_s}));
    EXPECT_TRUE(one.isLoaded());
    EXPECT_TRUE(one.isVisible());

    log.clear();
    // Unload runs Form_Unload and hides the screen; the next show starts over with Load and
    // Activate.
    one.Unload();
    EXPECT_FALSE(one.isLoaded());
    EXPECT_FALSE(one.isVisible());
    screens.show(u"Form1"_s);
    EXPECT_EQ(log, (QStringList{u"Form1.Unload"_s, u"Form1.Load"_s, u"Form1.Activate"_s}));
}

TEST_F(ScreensTest, ActivateOnlyWhenAnotherScreenHandsOver)
{
    screens.show(u"Form1"_s);
    screens.show(u"Form2"_s);
    log.clear();

    // A message box of Form2 closes: Form2's window is active again, no event.
    screen(u"Form2"_s).Command1->click();
    // Form2 was already the active screen when its box closed, so getting the window back runs no
    // Form_Activate.
    windowActivated(screen(u"Form2"_s));
    EXPECT_EQ(log, (QStringList{u"Form2.Click"_s, u"Form2.ClickDone"_s}));
    // The fake dialogs record the one box the handler showed.
    EXPECT_EQ(dialogs.count(), 1);

    // The operator goes back to Form1: it is activated; back to Form2 again.
    log.clear();
    windowActivated(screen(u"Form1"_s));
    // A second activation of the screen that is already active adds nothing; each change of active
    // screen gives one Activate, and active() follows the last change.
    windowActivated(screen(u"Form1"_s));
    windowActivated(screen(u"Form2"_s));
    EXPECT_EQ(log, (QStringList{u"Form1.Activate"_s, u"Form2.Activate"_s}));
    EXPECT_EQ(screens.active(), &screen(u"Form2"_s));
}

TEST_F(ScreensTest, ModalScreenHandsBackToTheScreenBefore)
{
    screens.show(u"Form1"_s);
    log.clear();
    bool wasModal = false;
    // The runner replaces the modal event loop and is called inside showModal after Load and
    // Activate; unloading there lets showModal return and hands activation back to Form1.
    screens.setModalRunner([&](Screen& s) {
        wasModal = s.isModal();
        log.append(u"running"_s);
        s.Unload();
    });
    screens.showModal(u"Form2"_s);
    EXPECT_TRUE(wasModal);
    EXPECT_EQ(log,
              (QStringList{u"Form2.Load"_s, u"Form2.Activate"_s, u"running"_s, u"Form2.Unload"_s,
                           u"Form1.Activate"_s}));
    // The modal flag holds only while the screen is being shown modally.
    EXPECT_FALSE(screen(u"Form2"_s).isModal());
}

TEST_F(ScreensTest, DefaultModalShowWaitsUntilTheScreenIsHidden)
{
    screens.show(u"Form1"_s);
    // A zero timer fires only once an event loop runs, so this shows that the default showModal
    // waits in a loop until the screen is hidden.
    QTimer::singleShot(0, [this] {
        log.append(u"inside"_s);
        screen(u"Form2"_s).Unload();
    });
    screens.showModal(u"Form2"_s);
    EXPECT_TRUE(log.contains(u"inside"_s));
    EXPECT_FALSE(screen(u"Form2"_s).isVisible());
}

TEST_F(ScreensTest, LookupByCaption)
{
    // Only an open screen is found, and only by its full caption; the name alone or an unloaded
    // screen gives null.
    EXPECT_EQ(screens.openWithCaption(u"Form2 caption"_s), nullptr);
    screens.show(u"Form2"_s);
    EXPECT_EQ(screens.openWithCaption(u"Form2 caption"_s), &screen(u"Form2"_s));
    EXPECT_EQ(screens.openWithCaption(u"Form2"_s), nullptr);
    screen(u"Form2"_s).Unload();
    EXPECT_EQ(screens.openWithCaption(u"Form2 caption"_s), nullptr);
}

TEST_F(ScreensTest, ErrorEscapingAHandlerIsReportedAndTheHandlerAbandoned)
{
    screens.show(u"Form1"_s);
    LogScreen& one = screen(u"Form1"_s);
    struct Case {
        std::function<void()> fail;
        QString text;
    };
    // An AppError is reported as its text, three spaces and its number; another exception shows
    // its what() text with 51; both end with two CRs and the same closing sentence.
    const Case cases[] = {
        {[] { throw AppError(53); },
         u"파일을 찾을 수 없습니다.   53\r\r작업 중 중대한 ERROR가 생겼습니다."_s},
        {[] { throw AppError(76); },
         u"경로를 찾을 수 없습니다.   76\r\r작업 중 중대한 ERROR가 생겼습니다."_s},
        {[] { throw std::runtime_error("bad state"); },
         u"bad state   51\r\r작업 중 중대한 ERROR가 생겼습니다."_s},
    };
    for (const Case& c : cases) {
        log.clear();
        dialogs.clear();
        one.failWith = c.fail;
        // The hourglass is on before the failing click, so the check after the click shows that
        // the report turns it off.
        one.setHourglass(true);
        one.Command1->click();
        EXPECT_EQ(log, QStringList{u"Form1.Click"_s});  // abandoned after the failure
        // Two boxes: the handler's own box, then the error report, which is the last one.
        ASSERT_EQ(dialogs.count(), 2);
        const ShownBox& report = dialogs.last();
        EXPECT_EQ(report.text, c.text);
        // The report's title has trailing spaces, and its style is 64, the value the handler's own
        // box also uses.
        EXPECT_EQ(report.title, u"Error Message           "_s);
        EXPECT_EQ(report.style, 64);
        EXPECT_FALSE(one.hourglass());
    }
    // The screen stays open through all three failures.
    EXPECT_TRUE(one.isVisible());
}

TEST_F(ScreensTest, HourglassAndRefresh)
{
    screens.show(u"Form1"_s);
    LogScreen& one = screen(u"Form1"_s);
    one.setHourglass(true);
    EXPECT_EQ(one.cursor().shape(), Qt::WaitCursor);
    // Refresh is called while the wait cursor is on; clearing the hourglass afterwards still gives
    // the arrow cursor.
    one.Refresh();
    one.setHourglass(false);
    EXPECT_EQ(one.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(ScreensTest, CloseBoxUnloadsThroughTheScreen)
{
    screens.show(u"Form1"_s);
    LogScreen& one = screen(u"Form1"_s);
    log.clear();
    // close() goes through the screen's unload: Form_Unload runs and the screen is no longer
    // loaded, yet close() still returns true.
    EXPECT_TRUE(one.close());
    EXPECT_FALSE(one.isLoaded());
    EXPECT_FALSE(one.isVisible());
    EXPECT_EQ(log, QStringList{u"Form1.Unload"_s});
    screens.show(u"Form1"_s);  // loads again
    // Index 0 holds the Unload from the close, so the Load from the new show is at index 1.
    EXPECT_EQ(log.mid(1, 1), QStringList{u"Form1.Load"_s});
}

TEST(KeyCodesTest, QtKeysMapToTheKeyUpCodes)
{
    // Return and keypad Enter both give 13; a letter gives its upper-case code with or without
    // Shift (Shift+Z gives 90); keypad 7 gives 103 while top-row 0 gives 48.
    const std::tuple<int, Qt::KeyboardModifiers, int> cases[] = {
        {Qt::Key_Return, Qt::NoModifier, 13}, {Qt::Key_Enter, Qt::KeypadModifier, 13},
        {Qt::Key_Escape, Qt::NoModifier, 27}, {Qt::Key_Backspace, Qt::NoModifier, 8},
        {Qt::Key_Tab, Qt::NoModifier, 9},     {Qt::Key_Delete, Qt::NoModifier, 46},
        {Qt::Key_Left, Qt::NoModifier, 37},   {Qt::Key_Up, Qt::NoModifier, 38},
        {Qt::Key_Right, Qt::NoModifier, 39},  {Qt::Key_Down, Qt::NoModifier, 40},
        {Qt::Key_A, Qt::NoModifier, 65},      {Qt::Key_Z, Qt::ShiftModifier, 90},
        {Qt::Key_0, Qt::NoModifier, 48},      {Qt::Key_7, Qt::KeypadModifier, 103},
        {Qt::Key_F1, Qt::NoModifier, 112},    {Qt::Key_Space, Qt::NoModifier, 32},
    };
    for (const auto& [qt, mods, code] : cases)
        EXPECT_EQ(keyCodeOf(qt, mods), code) << qt;
}

TEST(ScreenFontTest, HangulIsExactlyTwoColumnsWide)
{
    // Lists line up by columns only in this face (fonts-nanum-coding).
    for (int size : {9, 12}) {
        // At both sizes, three Hangul syllables must be exactly as wide as six Latin letters, and
        // W as wide as i, so a syllable takes two columns of a fixed-width face.
        const QFont font = screenFont(size);
        EXPECT_EQ(QFontInfo(font).family(), u"NanumGothicCoding"_s);
        const QFontMetrics metrics(font);
        EXPECT_EQ(metrics.horizontalAdvance(u"가나다"_s), 2 * metrics.horizontalAdvance(u"abc"_s)) << size;
        EXPECT_EQ(metrics.horizontalAdvance(u"W"_s), metrics.horizontalAdvance(u"i"_s)) << size;
    }
}

// Sends a press and then a release carrying the text; key stays 0 for text with no key of its own,
// such as a Hangul syllable or an emoji.
void type(QWidget* w, const QString& text, int key = 0)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

// A screen with the controls a click may land on, counting its own clicks.
class ClickScreen : public Screen {
public:
    // The 20-pixel margins leave bare surface around the controls, so a click at (3,3) lands on
    // the screen itself.
    explicit ClickScreen(Screens& screens, Dialogs& dialogs) : Screen(screens, dialogs)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(20, 20, 20, 20);
        Label1 = new QLabel(u"제목"_s, this);
        Label2 = new ClickLabel(this);
        Label2->setText(u"칸"_s);
        Frame1 = new QGroupBox(u"틀"_s, this);
        Frame1->setMinimumHeight(60);
        Label3 = new QLabel(u"틀 안"_s, Frame1);
        Label3->move(10, 25);
        // A container that only lays controls out, with room of its own.
        Area = new QWidget(this);
        // Area is taller than the entry box at (5,5), so a click at (200,45) lands on its empty
        // part, which the click test counts as the screen's own click.
        Area->setMinimumHeight(60);
        Text1 = new TextBox(Area);
        Text1->move(5, 5);
        Command1 = new QPushButton(u"확인"_s, this);
        for (QWidget* w : std::initializer_list<QWidget*>{Label1, Label2, Frame1, Area, Command1})
            layout->addWidget(w);
        connect(Label2, &ClickLabel::clicked, this, [this] { ++labelClicks; });
        // The handler moves the focus to Text1, which the Enter test relies on to send the later
        // key events to the box.
        on(Command1, &QPushButton::clicked, [this] {
            ++buttonClicks;
            Text1->setFocus();
        });
        connect(Text1, &TextBox::keyUp, this, [this](int k) { keyUps.append(k); });
        resize(300, 400);
    }
    void Form_Click() override { ++formClicks; }

    QLabel* Label1;
    ClickLabel* Label2;
    QGroupBox* Frame1;
    QLabel* Label3;
    QWidget* Area;
    TextBox* Text1;
    QPushButton* Command1;
    int formClicks = 0;
    int labelClicks = 0;
    int buttonClicks = 0;
    QList<int> keyUps;
};

// Sends a left press and release straight to the given widget at a point in its own coordinates,
// so the test, not hit testing, decides which control gets the click.
void pressMouse(QWidget* w, QPoint at = QPoint(2, 2))
{
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// Form_Click counts only for the bare screen or a plain layout container; labels, a frame, a
// caption inside a frame and the entry box do not count, and a ClickLabel counts its own click.
TEST(ScreenClickTest, OnlyTheBareSurfaceIsTheScreensOwnClick)
{
    FakeDialogs dialogs;
    Screens screens;
    ClickScreen screen(screens, dialogs);
    screen.show();
    struct Case {
        const char* what;
        QWidget* target;
        QPoint at;
        int formClicks, labelClicks;
    } cases[] = {
        {"surface", &screen, QPoint(3, 3), 1, 0},
        {"caption", screen.Label1, QPoint(2, 2), 0, 0},
        {"click label", screen.Label2, QPoint(2, 2), 0, 1},
        {"frame", screen.Frame1, QPoint(4, 50), 0, 0},
        {"caption in a frame", screen.Label3, QPoint(2, 2), 0, 0},
        {"layout container", screen.Area, QPoint(200, 45), 1, 0},
        {"entry box", screen.Text1, QPoint(2, 2), 0, 0},
    };
    for (const Case& c : cases) {
        // One screen serves every case, so both counters start again from zero for each case.
        screen.formClicks = screen.labelClicks = 0;
        pressMouse(c.target, c.at);
        EXPECT_EQ(screen.formClicks, c.formClicks) << c.what;
        EXPECT_EQ(screen.labelClicks, c.labelClicks) << c.what;
    }
}

// Keypad Enter carries the keypad modifier, as it would from a real keypad; the text is a space
// for Space and a carriage return for any other key.
void key(QWidget* w, QEvent::Type type, int k, bool autoRepeat = false)
{
    QKeyEvent event(type, k, k == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier,
                    k == Qt::Key_Space ? u" "_s : u"\r"_s, autoRepeat);
    QApplication::sendEvent(w, &event);
}

TEST(ScreenKeysTest, EnterOnAFocusedButtonPressesItOnce)
{
    FakeDialogs dialogs;
    Screens screens;
    ClickScreen screen(screens, dialogs);
    screen.show();
    for (int k : {Qt::Key_Return, Qt::Key_Enter}) {
        screen.buttonClicks = 0;
        screen.keyUps.clear();
        screen.Command1->setFocus();
        // The handler moves the focus to the box: the release and the
        // repeats of the held key land there and are not the box's keys.
        key(screen.Command1, QEvent::KeyPress, k);
        // The repeated press and the release land in the box after the handler has moved the
        // focus, and they give neither a second click nor a keyUp.
        key(screen.Text1, QEvent::KeyPress, k, true);
        key(screen.Text1, QEvent::KeyRelease, k);
        EXPECT_EQ(screen.buttonClicks, 1) << k;
        EXPECT_TRUE(screen.keyUps.isEmpty()) << k;
        // The next Enter in the box is the box's own.
        key(screen.Text1, QEvent::KeyPress, k);
        key(screen.Text1, QEvent::KeyRelease, k);
        // Return and keypad Enter both report 13 from the box.
        EXPECT_EQ(screen.keyUps, QList<int>{13}) << k;
        EXPECT_EQ(screen.buttonClicks, 1) << k;
        EXPECT_EQ(screen.formClicks, 0);
    }

    // A disabled button is not pressed.
    screen.buttonClicks = 0;
    screen.Command1->setEnabled(false);
    // With the button disabled, Return does not press it.
    key(screen.Command1, QEvent::KeyPress, Qt::Key_Return);
    key(screen.Command1, QEvent::KeyRelease, Qt::Key_Return);
    EXPECT_EQ(screen.buttonClicks, 0);
}

TEST(TextBoxTest, TypingIsLimitedByDisplayWidthAndToCp949)
{
    // A Hangul syllable takes two columns and a Latin letter one; a character that would pass the
    // limit is dropped, while a later, narrower one can still fit.
    TextBox box;
    box.setMaxWidth(5);
    QList<int> keys;
    int clicks = 0;
    QObject::connect(&box, &TextBox::keyUp, [&](int k) { keys.append(k); });
    QObject::connect(&box, &TextBox::clicked, [&] { ++clicks; });
    box.show();
    box.setFocus();

    type(&box, u"가"_s);
    type(&box, u"나"_s);
    type(&box, u"다"_s);  // would make 6 columns
    type(&box, u"a"_s, Qt::Key_A);
    type(&box, u"b"_s, Qt::Key_B);  // would make 6 columns
    EXPECT_EQ(box.text(), u"가나a"_s);

    box.clear();
    // A width of 0 sets no limit, since x is still accepted; the emoji is refused anyway.
    box.setMaxWidth(0);
    type(&box, u"😀"_s);  // no CP949 form
    type(&box, u"x"_s, Qt::Key_X);
    type(&box, u"\r"_s, Qt::Key_Return);
    EXPECT_EQ(box.text(), u"x"_s);
    // Key codes are reported on release: X gives 88 and Return gives 13.
    EXPECT_EQ(keys.mid(keys.size() - 2), (QList<int>{88, 13}));

    for (int i = 0; i < 2; ++i) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), box.mapToGlobal(QPointF(2, 2)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&box, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), box.mapToGlobal(QPointF(2, 2)),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&box, &release);
    }
    EXPECT_EQ(clicks, 2);  // every click, focused or not
}

TEST(TextBoxTest, ABoxThatMovesOnWhenFullReportsOnlyKeysThatType)
{
    TextBox box;
    box.setMaxWidth(5);
    // The box moves on when full and already holds five characters at width 5, so only keys that
    // type or edit are reported.
    box.setMovesOnWhenFull(true);
    QList<int> keys;
    QObject::connect(&box, &TextBox::keyUp, [&](int k) { keys.append(k); });
    box.show();
    box.setFocus();
    box.setText(u"00150"_s);

    struct Key {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool reported;
    };
    // Modifier keys alone, Ctrl or Alt chords, Shift with a navigation key, arrows, End and
    // function keys are not reported; a digit even into a full box, a shifted letter, both Enters,
    // Delete and BackSpace are.
    const Key cases[] = {
        {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, false},
        {"Ctrl alone", Qt::Key_Control, Qt::ControlModifier, false},
        {"Shift alone", Qt::Key_Shift, Qt::ShiftModifier, false},
        {"Shift+Home", Qt::Key_Home, Qt::ShiftModifier, false},
        {"Left", Qt::Key_Left, Qt::NoModifier, false},
        {"End", Qt::Key_End, Qt::NoModifier, false},
        {"Alt+1", Qt::Key_1, Qt::AltModifier, false},
        {"F1", Qt::Key_F1, Qt::NoModifier, false},
        {"digit in a full box", Qt::Key_7, Qt::NoModifier, true},
        {"Shift+letter", Qt::Key_A, Qt::ShiftModifier, true},
        {"Enter", Qt::Key_Return, Qt::NoModifier, true},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, true},
        {"Delete", Qt::Key_Delete, Qt::NoModifier, true},
        {"BackSpace", Qt::Key_Backspace, Qt::NoModifier, true},
    };
    for (const Key& c : cases) {
        keys.clear();
        QTest::keyClick(&box, c.key, c.modifiers);
        EXPECT_EQ(keys.size(), c.reported ? 1 : 0) << c.name;
    }
    // A release whose press went to another box (Tab moving the focus here)
    // is no typing of this box's.
    keys.clear();
    QTest::keyRelease(&box, Qt::Key_Tab);
    QTest::keyRelease(&box, Qt::Key_5);
    EXPECT_TRUE(keys.isEmpty());
    // Ctrl let go before the A of Ctrl+A: the A's release is still no typing.
    QTest::keyPress(&box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyRelease(&box, Qt::Key_A, Qt::NoModifier);
    EXPECT_TRUE(keys.isEmpty());

    // Any other box reports every key, as before.
    TextBox plain;
    QObject::connect(&plain, &TextBox::keyUp, [&](int k) { keys.append(k); });
    plain.show();
    plain.setFocus();
    // The plain box reports Left as 37, a key the box that moves on when full keeps to itself.
    QTest::keyClick(&plain, Qt::Key_Left);
    EXPECT_EQ(keys, QList<int>{37});
}

TEST(ListBoxTest, ClickRunsOnEveryClickOnALineAndOnKeyboardMovesOnce)
{
    // clicked runs on every mouse click on a line, even one already selected, and once for each
    // change of the current row by keyboard or by the program.
    ListBox list;
    list.addItems({u"one"_s, u"two"_s, u"three"_s});
    int clicks = 0;
    QObject::connect(&list, &ListBox::clicked, [&] { ++clicks; });
    list.show();
    list.setFocus();
    // The centre of the second line's rectangle, so the click lands on row 1.
    const QPoint second = list.visualItemRect(list.item(1)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(clicks, 1);  // a click that selects runs once
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(clicks, 2);  // the line already selected: again
    EXPECT_EQ(list.currentRow(), 1);
    QTest::keyClick(list.viewport(), Qt::Key_Down);
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(list.currentRow(), 2);
    list.setCurrentRow(0);  // the program moving the selection
    EXPECT_EQ(clicks, 4);
    // A click below the last line is no click on a line.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(5, list.viewport()->height() - 2));
    EXPECT_EQ(clicks, 4);
}

}  // namespace
