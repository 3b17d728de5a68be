// Form_Activate with real windows: modal screens in their own event loops,
// real message and input boxes, and the activations the window system gives
// (offscreen: a window activated by the program or by a click becomes the
// active one, whatever modal window is open); the boxes a screen posts.
#include "platform/dialogs_ui.h"
#include "platform/screen_base_ui.h"
#include "platform/screen_registry_ui.h"
#include "support/qt_print.h"
#include "support/window_script.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <functional>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A screen that logs its events; Command1 opens the screen named by `opens`
// modally, Command2 shows a message box, Command3 asks for a code.
class EventScreen : public Screen {
public:
    EventScreen(Screens& screens, Dialogs& dialogs, const QString& name, QString opens, QStringList& log)
        : Screen(screens, dialogs), name_(name), opens_(std::move(opens)), log_(log)
    {
        setWindowTitle(name);
        for (auto** b : {&Command1, &Command2, &Command3})
            *b = new QPushButton(this);
        on(Command1, &QPushButton::clicked, [this] { this->screens().showModal(opens_); });
        on(Command2, &QPushButton::clicked,
           [this] { this->dialogs().messageBox(u"확인"_s, mb::Information, u"t"_s); });
        on(Command3, &QPushButton::clicked, [this] { this->dialogs().passwordBox(u"암호"_s, u"t"_s); });
    }
    void Form_Load() override { log_.append(name_ + u".Load"_s); }
    void Form_Activate() override { log_.append(name_ + u".Activate"_s); }
    void Form_Unload() override { log_.append(name_ + u".Unload"_s); }

    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;

private:
    QString name_;
    QString opens_;
    QStringList& log_;
};

class ScreenActivationTest : public ::testing::Test {
protected:
    ScreenActivationTest()
    {
        const std::pair<QString, QString> screens_[]
            = {{u"Menu"_s, u"Sub"_s}, {u"Sub"_s, u"Inner"_s}, {u"Inner"_s, {}}};
        for (const auto& [name, opens] : screens_) {
            screens.registerScreen(name, [this, name, opens] {
                return std::make_unique<EventScreen>(screens, dialogs, name, opens, log);
            });
        }
    }
    ~ScreenActivationTest() override { screens.unloadAll(); }
    EventScreen& screen(const QString& name) { return screens.get<EventScreen>(name); }

    QtDialogs dialogs;
    QStringList log;
    Screens screens;
};

TEST_F(ScreenActivationTest, OneActivationPerReturnFromAnotherScreen)
{
    screens.show(u"Menu"_s);
    EventScreen& menu = screen(u"Menu"_s);
    WindowScript script;
    // The operator opens Sub, leaves it and opens it again at once: the
    // window system's activation of Menu for the first return arrives only
    // while Sub is open again.
    script.then([&] {
        menu.Command1->click();
        menu.Command1->click();
    });
    // In Sub: a message box and the code prompt close; the window system
    // gives Sub its activation back, and a click on Menu behind it activates
    // Menu's window.
    for (QPushButton* box : {screen(u"Sub"_s).Command2, screen(u"Sub"_s).Command3}) {
        script.then([box] { box->click(); });
        script.then([] { answerOpenBox(); });
        script.then([&] { screen(u"Sub"_s).activateWindow(); });
    }
    script.then([&] { menu.activateWindow(); });
    script.then([&] { screen(u"Sub"_s).activateWindow(); });
    script.then([&] { EXPECT_EQ(screens.active(), &screen(u"Sub"_s)); });
    // A modal screen from the modal screen; the two behind it get clicks.
    script.then([&] { screen(u"Sub"_s).Command1->click(); });
    script.then([&] {
        menu.activateWindow();
        screen(u"Sub"_s).activateWindow();
    });
    script.then([&] { EXPECT_EQ(screens.active(), &screen(u"Inner"_s)); });
    script.then([&] { screen(u"Inner"_s).Unload(); });
    script.then([&] { screen(u"Sub"_s).activateWindow(); });
    script.then([&] { screen(u"Sub"_s).Unload(); });
    // Opened again at once; its activation by the window system and a click
    // on Menu behind it.
    script.then([&] {
        screen(u"Sub"_s).activateWindow();
        menu.activateWindow();
    });
    script.then([&] { screen(u"Sub"_s).Command3->click(); });
    script.then([] { answerOpenBox(); });
    script.then([&] { screen(u"Sub"_s).activateWindow(); });
    script.then([&] { screen(u"Sub"_s).Unload(); });
    script.then([&] { menu.activateWindow(); });
    ASSERT_TRUE(script.run());

    EXPECT_EQ(log,
              (QStringList{u"Menu.Load"_s, u"Menu.Activate"_s, u"Sub.Load"_s, u"Sub.Activate"_s,
                           u"Inner.Load"_s, u"Inner.Activate"_s, u"Inner.Unload"_s, u"Sub.Activate"_s,
                           u"Sub.Unload"_s, u"Menu.Activate"_s, u"Sub.Load"_s, u"Sub.Activate"_s,
                           u"Sub.Unload"_s, u"Menu.Activate"_s}));
    EXPECT_EQ(screens.active(), &menu);
}

TEST_F(ScreenActivationTest, AModalScreenARunnerLeavesOpenStaysActiveUntilItCloses)
{
    screens.show(u"Menu"_s);
    screens.setModalRunner([](Screen&) {});
    screens.showModal(u"Sub"_s);
    QTest::qWait(20);
    EXPECT_EQ(screens.active(), &screen(u"Sub"_s));
    EXPECT_EQ(log, (QStringList{u"Menu.Load"_s, u"Menu.Activate"_s, u"Sub.Load"_s, u"Sub.Activate"_s}));
    log.clear();
    screen(u"Sub"_s).Unload();
    QTest::qWait(20);
    EXPECT_EQ(log, (QStringList{u"Sub.Unload"_s, u"Menu.Activate"_s}));
    EXPECT_EQ(screens.active(), &screen(u"Menu"_s));
    EXPECT_FALSE(screen(u"Sub"_s).isModal());
}

QString nameOf(const QWidget* window) { return window ? window->objectName() : u"(none)"_s; }

// A box a screen posts shows over that screen, which is the active window
// again once the box is answered, and its answer reaches the poster. A
// screen under a modal screen it opened leaves its box to that one and is
// not brought over it.
TEST_F(ScreenActivationTest, APostedBoxShowsOverItsScreenUnlessAModalWindowIsOverIt)
{
    screens.show(u"Menu"_s);
    EventScreen& menu = screen(u"Menu"_s);
    QList<int> answers;
    QStringList over;
    QList<bool> menuActiveAfter;
    const auto post = [&] {
        menu.postMessageBox(u"배합이 끝났습니까?"_s, mb::YesNoCancelQuestionCancel, u"배합 확인 메세지"_s,
                            [&](int answer) { answers << answer; });
    };
    const auto answerNo = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        over << nameOf(box->parentWidget());
        box->button(QMessageBox::No)->click();
    };
    // The window system hands the activation over in its own time: a busy
    // machine may take a while.
    const auto active = [&] {
        menuActiveAfter << QTest::qWaitFor([&] { return QApplication::activeWindow() == &menu; }, 1500);
    };
    WindowScript script;
    script.then([&] { screen(u"Menu"_s).activateWindow(); });
    script.then(post);
    script.then(answerNo);
    script.then(active);
    script.then([&] { menu.Command1->click(); });  // Sub, modal
    script.then(post);
    script.then(answerNo);
    script.then(active);
    script.then([&] { screen(u"Sub"_s).Unload(); });
    ASSERT_TRUE(script.run());

    EXPECT_EQ(over, (QStringList{u"Menu"_s, u"Sub"_s}));
    EXPECT_EQ(menuActiveAfter, (QList<bool>{true, false}));
    EXPECT_EQ(answers, (QList<int>{mb::No, mb::No}));
}

}  // namespace
