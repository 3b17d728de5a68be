// The log maintenance screen closed and opened again, and while an operation
// is armed: a modification keeps every weight it is not given, nothing brings
// 입력 back, and Form_Activate runs once per return from another screen
// (real windows, real code prompt and message box, the modal event loop).
#include "foundation/shipment_menu_screen.h"
#include "log_screen_fixture.h"
#include "platform/dialogs_ui.h"
#include "support/qt_print.h"
#include "support/window_script.h"

#include <QTest>

using namespace shiplogtest;

namespace {

// A load whose C2, W1 and W2 read 319.9, 53440 and 73511.
ShipmentRecord weighedLoad(const QString& time)
{
    ShipmentRecord r = load(time);
    r.MaterialWeights.replace(30, 15, u"319.95344073511"_s);
    return r;
}

class LogScreenReopenTest : public LogScreenFixture {
protected:
    static QString selectedTime(const Form21& f)
    {
        const auto items = f.List1->selectedItems();
        return items.isEmpty() ? QString() : items.first()->text().mid(12, 8);
    }
    // Selects a box's text with Ctrl+A and types over it.
    static void retype(Form21& f, TextBox* box, const QString& text, bool enter)
    {
        clickInto(box);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        typeText(f, text);
        if (enter)
            pressEnter(f);
    }
};

TEST_F(LogScreenReopenTest, AModificationAfterANewEntryStoresOnlyTheWeightsItIsGiven)
{
    const std::pair<const char*, std::function<Form21&(Form21&)>> cases[] = {
        {"new entry left open, screen closed and opened again",
         [this](Form21& f) -> Form21& {
             adminAnswers();
             QTest::mouseClick(f.Command1, Qt::LeftButton);
             f.Command99_Click();
             return openConfirmed();
         }},
        {"new entry committed, screen closed and opened again",
         [this](Form21& f) -> Form21& {
             armNewEntry(f, u"300"_s);
             f.Command81_Click();
             f.Command99_Click();
             return openConfirmed();
         }},
        {"new entry committed on the same screen",
         [this](Form21& f) -> Form21& {
             armNewEntry(f, u"300"_s);
             f.Command81_Click();
             return f;
         }},
    };
    for (const auto& [name, enterFirst] : cases) {
        app.machine.writeFile(u"c:\\zir\\ha.dat"_s, {});
        writeOrderLine(1);
        append({weighedLoad(u"07:00:00"_s)});
        Form21& f = enterFirst(openConfirmed());
        clickLine(f, u"07:00:00"_s);
        adminAnswers();
        QTest::mouseClick(f.Command3, Qt::LeftButton);
        ASSERT_EQ(f.Command81->text(), u"수정완료"_s) << name;
        EXPECT_EQ(f.LogEditFlag, u"N"_s) << name;

        // C2 clicked and retyped; W1, where the focus moves, typed full.
        clickInto(f.Text4[7]);
        EXPECT_EQ(f.Text4[7]->text(), u"319.9"_s) << name;
        retype(f, f.Text4[7], u"12.5"_s, true);
        EXPECT_EQ(f.focusWidget(), f.Text4[8]) << name;
        EXPECT_EQ(f.Text4[8]->text(), u"53440"_s) << name;
        QTest::keyClick(f.Text4[8], Qt::Key_A, Qt::ControlModifier);
        typeText(f, u"00150"_s);
        EXPECT_EQ(f.focusWidget(), f.Text4[9]) << name;
        EXPECT_EQ(f.Text4[9]->text(), u"73511"_s) << name;
        QTest::mouseClick(f.Command81, Qt::LeftButton);

        ShipmentRecord expected = weighedLoad(u"07:00:00"_s);
        expected.MaterialWeights.replace(30, 10, u"012.5150.0"_s);
        const QList<ShipmentRecord> records = logRecords();
        ASSERT_FALSE(records.isEmpty()) << name;
        EXPECT_EQ(encodeRecord(records.first()), encodeRecord(expected)) << name;
        f.Command99_Click();
    }
}

TEST_F(LogScreenReopenTest, ANewEntryAfterACommittedOneStartsEmptyAsBefore)
{
    writeOrderLine(1);
    append({weighedLoad(u"07:00:00"_s)});
    Form21& f = openConfirmed();
    EXPECT_EQ(f.LogEditFlag, u"N"_s);
    armNewEntry(f, u"300"_s);
    f.Command81_Click();
    ASSERT_EQ(logRecords().size(), 2);
    EXPECT_EQ(f.LogEditFlag, u"Y"_s);

    adminAnswers();
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    EXPECT_EQ(f.Command81->text(), u"입력완료"_s);
    EXPECT_EQ(f.focusWidget(), f.Text4[1]);
    EXPECT_EQ(f.Text4[1]->text(), u""_s);
    EXPECT_EQ(f.Text4[2]->text(), u"*****"_s);
    typeText(f, u"2"_s);
    pressEnter(f);
    EXPECT_EQ(f.Text4[1]->text(), u"00002"_s);
    EXPECT_EQ(f.Text4[2]->text(), u""_s);  // emptied as the focus arrived
    clickInto(f.Text3[1]);
    EXPECT_EQ(f.Text3[1]->text(), u""_s);
    f.Command82_Click();

    // A deletion armed afterwards empties nothing either.
    clickLine(f, u"07:00:00"_s);
    adminAnswers();
    QTest::mouseClick(f.Command4, Qt::LeftButton);
    EXPECT_EQ(f.Command81->text(), u"삭제완료"_s);
    EXPECT_EQ(f.LogEditFlag, u"N"_s);
    clickInto(f.Text4[7]);
    EXPECT_EQ(f.Text4[7]->text(), u"319.9"_s);
}

TEST_F(LogScreenReopenTest, NothingBringsInputBackWhileAModificationIsArmed)
{
    writeOrderLine(1);
    append({weighedLoad(u"07:00:00"_s), load(u"08:00:00"_s)});
    QDir().mkpath(app.machine.home() + u"/a"_s);
    const std::pair<const char*, std::function<void(Form21&)>> cases[] = {
        {"daily report", [](Form21& f) { QTest::mouseClick(f.Command6, Qt::LeftButton); }},
        {"archive copy cancelled",
         [this](Form21& f) {
             app.dialogs.answerInput(u""_s);
             QTest::mouseClick(f.Command7, Qt::LeftButton);
         }},
        {"office backup", [](Form21& f) { QTest::mouseClick(f.Command8, Qt::LeftButton); }},
        {"activation", [](Form21& f) { f.Form_Activate(); }},
    };
    Form21& f = openConfirmed();
    for (const auto& [name, act] : cases) {
        clickLine(f, u"07:00:00"_s);
        adminAnswers();
        QTest::mouseClick(f.Command3, Qt::LeftButton);
        ASSERT_EQ(f.Command81->text(), u"수정완료"_s) << name;
        act(f);
        for (auto* b : {f.Command1, f.Command2, f.Command3, f.Command4, f.Command9})
            EXPECT_FALSE(b->isEnabled()) << name << " " << b->objectName().toStdString();
        EXPECT_EQ(f.Label11->text(), u"수정중. 완료,취소 가능"_s) << name;
        EXPECT_EQ(selectedTime(f), u"07:00:00"_s) << name;
        EXPECT_TRUE(f.Frame1->isEnabled()) << name;
        QTest::mouseClick(f.Command82, Qt::LeftButton);
        EXPECT_TRUE(f.Command1->isEnabled()) << name;
        EXPECT_EQ(f.Label11->text(), idle()) << name;
    }
}

// ---------------------------------------------------------------------------
// Activation with real windows.

// The screens, counting their activations.
class CountedForm21 : public Form21 {
public:
    using Form21::Form21;
    void Form_Activate() override
    {
        ++activations;
        Form21::Form_Activate();
    }
    int activations = 0;
};

class CountedForm2 : public Form2 {
public:
    using Form2::Form2;
    void Form_Activate() override
    {
        ++activations;
        Form2::Form_Activate();
    }
    int activations = 0;
};

TEST_F(LogScreenReopenTest, ActivatedOncePerReturnAcrossTheCodePromptAMessageBoxAndAReopening)
{
    writeOrderLine(1);
    append({weighedLoad(u"07:00:00"_s), load(u"08:00:00"_s)});
    QtDialogs dialogs;
    Screens screens;
    AppContext ctx{app.paths, dialogs, app.clock, app.codes, app.serialPorts(), screens, app.state};
    screens.registerScreen(u"Form2"_s, [&ctx] { return std::make_unique<CountedForm2>(ctx); });
    screens.registerScreen(u"Form21"_s, [&ctx] { return std::make_unique<CountedForm21>(ctx); });
    screens.show(u"Form2"_s);
    auto& menu = screens.get<CountedForm2>(u"Form2"_s);
    auto& log = screens.get<CountedForm21>(u"Form21"_s);
    QList<int> logCounts, menuCounts;
    const auto counts = [&] {
        logCounts << log.activations;
        menuCounts << menu.activations;
    };
    // The window system gives a screen its activation back once a box over
    // it closes; a click on the sub-menu behind the log screen activates it.
    const auto activateLog = [&] { log.activateWindow(); };
    const auto answerCode = [] { answerOpenBox(u"8427"_s); };

    WindowScript script;
    // The log screen opened, closed in the middle of a new entry and opened
    // again at once.
    script.then([&] {
        QTest::mouseClick(menu.Command1, Qt::LeftButton);
        QTest::mouseClick(menu.Command1, Qt::LeftButton);
    });
    script.then([&] { QTest::mouseClick(log.Command95, Qt::LeftButton); });
    script.then([&] { QTest::mouseClick(log.Command1, Qt::LeftButton); });
    script.then(answerCode);
    script.then(activateLog);
    script.then([&] {
        EXPECT_EQ(log.Command81->text(), u"입력완료"_s);
        counts();
        QTest::mouseClick(log.Command99, Qt::LeftButton);
    });
    // Opened again: a modification armed through the code prompt, another
    // line refused with its message box, a click on the sub-menu behind.
    script.then([&] { QTest::mouseClick(log.Command95, Qt::LeftButton); });
    script.then([&] { clickLine(log, u"07:00:00"_s); });
    script.then([&] { QTest::mouseClick(log.Command3, Qt::LeftButton); });
    script.then(answerCode);
    script.then(activateLog);
    script.then([&] { clickLine(log, u"08:00:00"_s); });
    script.then([] { answerOpenBox(); });
    script.then(activateLog);
    script.then([&] { menu.activateWindow(); });
    script.then(activateLog);
    script.then([&] {
        counts();
        EXPECT_EQ(log.Command81->text(), u"수정완료"_s);
        EXPECT_EQ(log.Label11->text(), u"수정중. 완료,취소 가능"_s);
        EXPECT_FALSE(log.Command1->isEnabled());
        EXPECT_EQ(selectedTime(log), u"07:00:00"_s);
        EXPECT_EQ(log.LogEditFlag, u"N"_s);
        QTest::mouseClick(log.Command82, Qt::LeftButton);
        QTest::mouseClick(log.Command99, Qt::LeftButton);
    });
    script.then([&] { menu.activateWindow(); });
    ASSERT_TRUE(script.run());
    counts();

    // One activation per opening of the log screen; the sub-menu: its showing
    // and one per return from the log screen.
    EXPECT_EQ(logCounts, (QList<int>{1, 2, 2}));
    EXPECT_EQ(menuCounts, (QList<int>{1, 2, 3}));
    EXPECT_EQ(screens.active(), &menu);
    EXPECT_FALSE(log.isLoaded());
    screens.unloadAll();
}

}  // namespace
