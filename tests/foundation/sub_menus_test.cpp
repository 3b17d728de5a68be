// The two sub-menus, the manual and the two title editors.
#include "foundation/approval_titles_screen.h"
#include "foundation/foundation_registry_ui.h"
#include "foundation/head_title_screen.h"
#include "foundation/manual_screen.h"
#include "foundation/other_menu_screen.h"
#include "foundation/shipment_menu_screen.h"
#include "platform/cp949.h"
#include "support/app_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The CP949 bytes of the text, padded with blanks to width bytes and cut if longer, as a fixed
// field in a data file.
QByteArray field(const QString& text, int width)
{
    return cp949::encode(text).leftJustified(width, ' ', true);
}

class SubMenusTest : public ::testing::Test {
protected:
    SubMenusTest()
    {
        // The work folder holds head.dat with the 42-byte head title that screens show when they
        // load.
        fx.state.WorkFolder = u"c:\\zir\\"_s;
        fx.machine.writeFile(u"c:\\zir\\head.dat"_s, field(u"대한 레미콘"_s, 42));
        // Registers the foundation screens so the menus can look them up by name.
        registerFoundationScreens(fx.ctx());
        // The operator leaves each screen a menu opens.
        fx.screens.setModalRunner([this](Screen& s) {
            opened << s.objectName();
            // Records whether Form27 showed its hourglass while each screen was open; always false
            // while form27 is unset.
            hourglassWhileOpen << (form27 && form27->hourglass());
            // Unloading at once hands control back to the menu's click handler, as an operator
            // closing the screen would.
            s.Unload();
        });
    }

    // Registers a screen that stands for another folder's screen.
    void stand(const QString& name)
    {
        // A plain Screen registered under the name lets a menu treat that screen as available.
        fx.screens.registerScreen(name, [this] { return std::make_unique<Screen>(fx.screens, fx.dialogs); });
    }

    // One key press per character, so the box's own width limit applies, which setText would pass
    // by.
    void type(QWidget* box, const QString& text)
    {
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &press);
        }
    }

    AppFixture fx;
    QStringList opened;
    QList<bool> hourglassWhileOpen;
    Form27* form27 = nullptr;
};

}  // namespace

TEST_F(SubMenusTest, ShipmentMenuOpensItsScreensModally)
{
    auto& menu = fx.screens.get<Form2>(u"Form2"_s);
    fx.screens.show(u"Form2"_s);
    EXPECT_EQ(menu.windowTitle(), u"출하 관리 업무"_s);
    // The 11-column title is padded with 31 blanks to the 42 columns of head.dat.
    EXPECT_EQ(menu.Label99->text(), u"대한 레미콘"_s + QString(31, u' '));
    const std::pair<QPushButton*, QString> captions[] = {
        {menu.Command1, u"출하 일보 정리 업무"_s}, {menu.Command2, u"출하 일보 출력 업무"_s},
        {menu.Command4, u"월보  출력  업무"_s},    {menu.Command6, u"보관 일보 출력 업무"_s},
        {menu.Command7, u"기타 관리 업무"_s},      {menu.Command99, u"종    료"_s},
    };
    for (const auto& [button, caption] : captions)
        EXPECT_EQ(button->text(), caption);

    // Screens of folders not yet part of the program cannot be asked for.
    EXPECT_FALSE(menu.Command1->isEnabled());
    EXPECT_TRUE(menu.Command7->isEnabled());
    // Registering the four screens enables their buttons only once Form_Activate checks again.
    for (const QString& name : {u"Form21"_s, u"Form22"_s, u"Form24"_s, u"Form26"_s})
        stand(name);
    fx.screens.show(u"Form2"_s);
    menu.Form_Activate();
    EXPECT_TRUE(menu.Command1->isEnabled());

    // Each click opens its screen modally, and the runner closes it at once.
    for (QPushButton* b : {menu.Command1, menu.Command2, menu.Command4, menu.Command6, menu.Command7}) {
        b->setFocus();
        b->click();
        // Back from the screen it opened, the exit button has the focus.
        EXPECT_EQ(menu.focusWidget(), menu.Command99) << b->objectName().toStdString();
    }
    EXPECT_EQ(opened, (QStringList{u"Form21"_s, u"Form22"_s, u"Form24"_s, u"Form26"_s, u"Form27"_s}));

    // The exit button unloads the menu as well as hiding it.
    menu.Command99->click();
    EXPECT_FALSE(menu.isLoaded());
    EXPECT_FALSE(menu.isVisible());
}

TEST_F(SubMenusTest, ShipmentMenuClickBeepsAndHolds)
{
    auto& menu = fx.screens.get<Form2>(u"Form2"_s);
    fx.screens.show(u"Form2"_s);
    fx.clock.setTime(u"23:59:59"_s);
    // Form_Click beeps once and holds half a second, both through the clock, so the test neither
    // hears nor waits.
    menu.Form_Click();
    EXPECT_EQ(fx.clock.beeps(), 1);
    EXPECT_EQ(fx.clock.waits(), QList<double>{0.5});
}

TEST_F(SubMenusTest, OtherMenuOpensEditorsAndLayoutUnderTheHourglass)
{
    form27 = &fx.screens.get<Form27>(u"Form27"_s);
    fx.screens.show(u"Form27"_s);
    EXPECT_EQ(form27->windowTitle(), u"기타 관리 업무"_s);
    EXPECT_EQ(form27->Command1->text(), u"HEAD TITLE 변경"_s);
    EXPECT_EQ(form27->Command2->text(), u"납품서 발행 양식"_s);
    EXPECT_EQ(form27->Command3->text(), u"결재란 TITLE 변경"_s);
    EXPECT_EQ(form27->Command9->text(), u"기본 설명서"_s);
    stand(u"Form272"_s);
    fx.screens.show(u"Form27"_s);
    // Form_Load runs after Form272 is registered, so Command2 can open it.
    form27->Form_Load();
    for (QPushButton* b : {form27->Command1, form27->Command2, form27->Command3, form27->Command9})
        b->click();
    EXPECT_EQ(opened, (QStringList{u"Form271"_s, u"Form272"_s, u"Form273"_s, u"Form279"_s}));
    // Only Form272, opened by Command2, runs under the hourglass, and the hourglass is off again
    // afterwards.
    EXPECT_EQ(hourglassWhileOpen, (QList<bool>{false, true, false, false}));
    EXPECT_FALSE(form27->hourglass());
}

TEST_F(SubMenusTest, ManualShowsTwelveNotes)
{
    auto& manual = fx.screens.get<Form279>(u"Form279"_s);
    fx.screens.show(u"Form279"_s);
    EXPECT_EQ(manual.windowTitle(), u"기본 설명서"_s);
    const QString expected[12] = {
        u" 1) BT 폴더를 생성."_s,
        u" 2) SETUP시 폴더 지정을 BT로 한다. "_s,
        {},
        {},
        u" 5) 프로그램 처음 시작시 메인 화면에서 작업영역을 BT로 지정(c:\\bt\\)"_s,
        u" 6) 배합,차량,거래,납품 업무의 파일에서 전체 CLEAR을 실시한다."_s,
        u" 7) 출하관리,출하일보정리,전체삭제(1일1회)를하여 당일 작업 준비. "_s,
        u" 8) 제어판에서 일자,시각 수정  (yyyy-mm-dd,  hh:mm:ss)"_s,
        u" 9) 배합 사항, 차량  담당 등록."_s,
        u"91) 출하 예정 업무."_s,
        u"92) 출하 지시 업무"_s,
        u"93) 출하관리, 출하일보정리 업무"_s,
    };
    for (int i = 0; i < 12; ++i) {
        // Each label is found by the object name Label1_ plus its index in the Label1 array.
        const QLabel* label = manual.findChild<QLabel*>(u"Label1_"_s + QString::number(i));
        ASSERT_NE(label, nullptr);
        if (!expected[i].isEmpty())
            EXPECT_EQ(label->text(), expected[i]) << i;
    }
    // Notes 3 and 4 are checked only by their numbers.
    EXPECT_TRUE(manual.Label1[2]->text().startsWith(u" 3) "_s));
    EXPECT_TRUE(manual.Label1[3]->text().startsWith(u" 4) "_s));
    manual.Command99->click();
    EXPECT_FALSE(manual.isLoaded());
}

TEST_F(SubMenusTest, HeadTitleEditorStoresTellsAndCloses)
{
    auto& shipment = fx.screens.get<Form2>(u"Form2"_s);
    fx.screens.show(u"Form2"_s);
    auto& editor = fx.screens.get<Form271>(u"Form271"_s);
    fx.screens.show(u"Form271"_s);
    EXPECT_EQ(editor.windowTitle(), u"HEAD TITLE 변경"_s);
    EXPECT_EQ(editor.Label1->text(), u"변경 전 TITLE"_s);
    EXPECT_EQ(editor.Label2->text(), u"변경 후 TITLE"_s);
    EXPECT_EQ(editor.Command1->text(), u"변경 확인"_s);
    // The stored title with its blanks, 42 columns as in head.dat.
    const QString before = u"대한 레미콘"_s + QString(31, u' ');
    EXPECT_EQ(editor.Label3->text(), before);
    EXPECT_EQ(editor.Text1->text(), before);

    editor.Text1->setText(u"새 제목"_s);
    editor.Command1->click();
    EXPECT_EQ(fx.machine.readFile(u"c:\\zir\\head.dat"_s), field(u"새 제목"_s, 42));
    // "새 제목" is 7 columns wide, so 35 blanks fill the 42.
    const QString after = u"새 제목"_s + QString(35, u' ');
    EXPECT_EQ(editor.Label3->text(), after);
    EXPECT_EQ(editor.Label99->text(), after);
    EXPECT_EQ(fx.state.HeadTitle, after);
    // One exclamation message confirms the change, and the editor then closes itself.
    ASSERT_EQ(fx.dialogs.count(), 1);
    EXPECT_EQ(fx.dialogs.last().text,
              u"HEAD TITLE를 변경 하였습니다.\r\r이미 불려진 화면은 변경전 상태 입니다."_s);
    EXPECT_EQ(fx.dialogs.last().style, mb::Exclamation);
    EXPECT_EQ(fx.dialogs.last().title, u"HEAD TITLE 변경 메세지"_s);
    EXPECT_FALSE(editor.isLoaded());

    // Screens already open keep the former title; one loaded now shows the new.
    EXPECT_EQ(shipment.Label99->text(), before);
    fx.screens.show(u"Form279"_s);
    EXPECT_EQ(fx.screens.get<Form279>(u"Form279"_s).Label99->text(), after);
}

TEST_F(SubMenusTest, HeadTitleBoxTakesFortyTwoColumns)
{
    auto& editor = fx.screens.get<Form271>(u"Form271"_s);
    fx.screens.show(u"Form271"_s);
    editor.Text1->clear();
    // 30 syllables would be 60 columns; typing stops at 21, the 42 columns of the field.
    type(editor.Text1, QString(30, u'가'));
    EXPECT_EQ(editor.Text1->text(), QString(21, u'가'));
    // Command99 closes the editor without storing anything or showing a message.
    editor.Command99->click();
    EXPECT_FALSE(editor.isLoaded());
    EXPECT_EQ(fx.dialogs.count(), 0);
    EXPECT_EQ(fx.machine.readFile(u"c:\\zir\\head.dat"_s), field(u"대한 레미콘"_s, 42));
}

TEST_F(SubMenusTest, ApprovalTitleEditorStoresSixTitles)
{
    auto& editor = fx.screens.get<Form273>(u"Form273"_s);
    fx.screens.show(u"Form273"_s);
    EXPECT_EQ(editor.windowTitle(), u"결재란 TITLE 변경"_s);
    EXPECT_EQ(editor.Label1->text(), u"변경 전 결재란 TITLE"_s);
    EXPECT_EQ(editor.Label2->text(), u"변경 후 결재란 TITLE"_s);
    // A new folder gets six blank titles.
    EXPECT_EQ(fx.machine.readFile(u"c:\\zir\\gyeuljai.dat"_s), QByteArray(36, ' '));
    EXPECT_EQ(editor.Label3[1]->text(), u"      "_s);

    for (int k = 1; k <= 6; ++k) {
        // Clicking a box empties it before typing, as the third box shows below.
        editor.Text1_Click(k);
        type(editor.Text1[k], u"결재"_s + QString::number(k) + u"xyz"_s);
    }
    // Typing stops at six columns.
    EXPECT_EQ(editor.Text1[1]->text(), u"결재1x"_s);
    editor.Text1_Click(3);
    EXPECT_EQ(editor.Text1[3]->text(), QString());
    editor.Command1->click();
    EXPECT_EQ(fx.machine.readFile(u"c:\\zir\\gyeuljai.dat"_s),
              cp949::encode(u"결재1x결재2x      결재4x결재5x결재6x"_s));
    // Report pages built from now on carry the titles fitted to their cells.
    EXPECT_EQ(fx.state.ApprovalTitles[2], u"      "_s);
    // ApprovalTitles counts from zero, so index 2 is the third title.
    EXPECT_EQ(fx.state.ApprovalTitles[5], u"결재6x"_s);
    EXPECT_FALSE(editor.isLoaded());
    EXPECT_EQ(fx.dialogs.count(), 0);

    // Opened again, it shows what was stored.
    fx.screens.show(u"Form273"_s);
    EXPECT_EQ(editor.Label3[4]->text(), u"결재4x"_s);
    editor.Text1[2]->setText(u"과장"_s);
    editor.Command1_Click();
    // A title shorter than six columns is padded with blanks to six.
    EXPECT_EQ(fx.state.ApprovalTitles[1], u"과장  "_s);
}
