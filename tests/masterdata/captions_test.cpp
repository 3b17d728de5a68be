// Every caption of the four master screens, found by control name and
// compared whole (blanks included), with the boxes' lengths.
#include "masterdata/master_record_screen.h"
#include "masterdata_fixture.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace {

// One expected caption: the object name a control is looked up by, and the exact text it must
// show, leading and trailing blanks included.
struct Caption {
    QString control;
    QString text;
};

// The text a control shows: a label's or button's text, a frame's title,
// a menu's or menu item's caption.
QString shownText(const QObject* o)
{
    // The casts are tried in turn and the first match decides which property is read. A label or
    // button gives its text, a group box its title, a menu its title, and an action its text.
    if (auto* label = qobject_cast<const QLabel*>(o))
        return label->text();
    if (auto* button = qobject_cast<const QPushButton*>(o))
        return button->text();
    if (auto* frame = qobject_cast<const QGroupBox*>(o))
        return frame->title();
    if (auto* menu = qobject_cast<const QMenu*>(o))
        return menu->title();
    if (auto* action = qobject_cast<const QAction*>(o))
        return action->text();
    // Any other type of control yields this marker instead of an empty string. It then fails the
    // comparison visibly rather than matching a caption that happens to be empty.
    return u"<no text>"_s;
}

// The customer captions, on the customer screen and in the site screen's customer panel.
const QString kCustomerLabels[]
    = {u"거 래 처  코 드"_s, u"거 래 처  명"_s,   u"전화 번호"_s,  u"주     소"_s, u"사 업 자  번 호"_s,
       u"대  표  자"_s,      u"주민 등록 번호"_s, u"업      태"_s, u"업      종"_s};

// Buttons take their captions from this table by index. Entry 0 is Command1 and entry 1 is
// Command3 (or Command96 on Form6). Entry 2 is Command99 and entry 3 is Command2. Entry 4 is the
// print buttons Command4 and Command5. Entries 2 and 3 hold the same word with different runs of
// blanks, so each must stay tied to its own button.
const QString kStoreButtons[]
    = {u"저    장"_s, u"삭    제"_s, u"종    료"_s, u"종        료"_s, u"출        력"_s};

// Builds the menu and button captions that all four screens share. Only the clear item's caption
// varies: it has the parenthesised suffix on Form3, Form4 and Form5 but not on Form6. The file
// menu's object name is a parameter because Form3 names it mnefile rather than mnufile.
QList<Caption> commonOf(const QString& clear, const QString& fileMenu = u"mnufile"_s)
{
    // The padded menu captions, such as four blanks around the file and check menus, are compared
    // whole, so the padding is part of what is tested.
    return {{fileMenu, u"    파일    "_s},           {u"mnuclear"_s, clear},
            {u"mnusave"_s, u"디스크로 자료 이동"_s}, {u"mnuload"_s, u"디스크에서 자료 이동"_s},
            {u"mnudis"_s, u"    확인    "_s},        {u"mnudisplay"_s, u"내역 확인"_s},
            {u"Command99"_s, kStoreButtons[2]},      {u"Command2"_s, kStoreButtons[3]}};
}

}  // namespace

// Fixture for the caption tests. In each test expectCaptions runs before expectBoxLengths for the
// same screen, so the screen is already shown when its boxes are checked.
class CaptionsTest : public MasterdataTest {
protected:
    // Checks the window title, then each listed control in order. The failure messages name the
    // screen and the control, so a wrong caption can be traced among the many checked in one call.
    void expectCaptions(const QString& screenName, const QString& title, const QList<Caption>& captions)
    {
        // The screen is shown before it is fetched and inspected; expectBoxLengths relies on this
        // having happened already.
        app.screens.show(screenName);
        Screen& screen = app.screens.get(screenName);
        EXPECT_EQ(screen.windowTitle(), title);
        for (const Caption& c : captions) {
            // findChild searches all descendants by object name, so menus and menu actions owned
            // below the screen are found the same way as labels and buttons.
            const QObject* control = screen.findChild<QObject*>(c.control);
            // ASSERT stops the test at the first missing control, so shownText is never handed a
            // null pointer.
            ASSERT_NE(control, nullptr) << screenName.toStdString() << " " << c.control.toStdString();
            EXPECT_EQ(shownText(control), c.text)
                << screenName.toStdString() << " " << c.control.toStdString();
        }
    }
    // Compares each named TextBox's maxWidth with the expected length. It does not show the screen
    // itself, so it assumes expectCaptions has already run for that screen.
    void expectBoxLengths(const QString& screenName, const QList<std::pair<QString, int>>& boxes)
    {
        Screen& screen = app.screens.get(screenName);
        for (const auto& [name, length] : boxes) {
            auto* box = screen.findChild<TextBox*>(name);
            ASSERT_NE(box, nullptr) << name.toStdString();
            EXPECT_EQ(box->maxWidth(), length) << screenName.toStdString() << " " << name.toStdString();
        }
    }
};

// Form3 has captions for 13 field labels and 13 material labels, plus tooltips and box lengths. It
// also has two extra menu items that move data to the A and B panels.
TEST_F(CaptionsTest, MixDesignScreen)
{
    // The mix screen's file menu is named mnefile, so the default mnufile is overridden here.
    QList<Caption> captions = commonOf(u"전체 CLEAR(1회만 사용)"_s, u"mnefile"_s);
    captions
        << Caption{u"Label1_0"_s, u"배합 번호"_s} << Caption{u"Frame1"_s, u"배합 내역"_s}
        << Caption{u"Frame2"_s, u"배합 내역 확인"_s}
        << Caption{u"Label5"_s,
                   u"번호 제품명.... 골 호.. 슬  표 공기량   혼  혼화제(시멘트)명.. 비고1.................... "_s}
        << Caption{u"Command1"_s, kStoreButtons[0]} << Caption{u"Command3"_s, kStoreButtons[1]}
        << Caption{u"Command4"_s, kStoreButtons[4]} << Caption{u"mnuapannel"_s, u"A 판넬로 자료 이동"_s}
        << Caption{u"mnubpannel"_s, u"B 판넬로 자료 이동"_s};
    // The array holds 13 captions for Label2_0 to Label2_12, so its size must match the inclusive
    // bound of 12 in the loop below.
    const QString labels[]
        = {u"제   품   명"_s,         u"골재 최대 치수"_s, u"호칭(지정)강도"_s,      u"슬   럼   프"_s,
           u"표준.특주 구분 (0,1)"_s, u"공    기    량"_s, u"혼화제구분(1,2,3,4)"_s, u"혼화제(시멘트)명"_s,
           u"배합 비고 1"_s,          u"배합 비고 2"_s,    u"배합 비고 3"_s,         u"배합 비고 4"_s,
           u"KS구분    (YES,NO )"_s};
    for (int i = 0; i <= 12; ++i)
        captions << Caption{u"Label2_%1"_s.arg(i), labels[i]};
    // The material labels are numbered from 1, so Label4_1 takes materials[0] and Label4_13 takes
    // materials[12].
    const QString materials[] = {u"S 1"_s, u"S 2"_s, u"S 3"_s, u"G 1"_s, u"G 2"_s, u"C 1"_s, u"C 2"_s,
                                 u"W 1"_s, u"W 2"_s, u"A 1"_s, u"A 2"_s, u"A 3"_s, u"A 4"_s};
    for (int i = 1; i <= 13; ++i)
        captions << Caption{u"Label4_%1"_s.arg(i), materials[i - 1]};
    expectCaptions(u"Form3"_s, u"배합 사항 업무"_s, captions);

    Screen& f = app.screens.get(u"Form3"_s);
    // Tooltips are read through QWidget, so text boxes and a label (Label2_12) are checked by the
    // same loop. Text2_8 and Text2_11 carry the same hint.
    const std::pair<QString, QString> tooltips[]
        = {{u"Text2_0"_s, u"예)25-12.0-40"_s},
           {u"Text2_4"_s, u"표준 = 0,특주 = 1"_s},
           {u"Text2_6"_s, u"1=지연제, 2=조강제, 3=고유동화제,4=기타"_s},
           {u"Text2_7"_s, u"예)포클랜드"_s},
           {u"Text2_8"_s, u"예) 가수 금지"_s},
           {u"Text2_11"_s, u"예) 가수 금지"_s},
           {u"Label2_12"_s, u"KS=YES,noKS=NO ."_s}};
    for (const auto& [name, tip] : tooltips)
        EXPECT_EQ(f.findChild<QWidget*>(name)->toolTip(), tip) << name.toStdString();

    // Twelve field boxes, including Text2_51 between Text2_5 and Text2_6, each with its own limit.
    // The 13 material boxes added below all share a limit of 5.
    QList<std::pair<QString, int>> boxes{{u"Text2_0"_s, 10}, {u"Text2_1"_s, 2},   {u"Text2_2"_s, 4},
                                         {u"Text2_3"_s, 2},  {u"Text2_4"_s, 1},   {u"Text2_5"_s, 3},
                                         {u"Text2_51"_s, 3}, {u"Text2_6"_s, 1},   {u"Text2_7"_s, 18},
                                         {u"Text2_8"_s, 25}, {u"Text2_11"_s, 25}, {u"Text2_12"_s, 3}};
    for (int i = 1; i <= 13; ++i)
        boxes << std::pair{u"Text4_%1"_s.arg(i), 5};
    expectBoxLengths(u"Form3"_s, boxes);
}

// Form4 and Form5 use the common menu and button set unchanged, with the default file menu name.
// Each adds its own field labels and box lengths.
TEST_F(CaptionsTest, TruckAndCustomerScreens)
{
    QList<Caption> trucks = commonOf(u"전체 CLEAR(1회만 사용)"_s);
    trucks << Caption{u"Label1_0"_s, u"차량 번호"_s} << Caption{u"Frame1"_s, u"차량 내역"_s}
           << Caption{u"Frame2"_s, u"차량 내역 확인"_s}
           << Caption{u"Label5"_s, u"번호  담당자명  주민등록번호   전화번호....  핸드폰번호.."_s}
           << Caption{u"Command1"_s, kStoreButtons[0]} << Caption{u"Command3"_s, kStoreButtons[1]}
           << Caption{u"Command4"_s, kStoreButtons[4]} << Caption{u"Label2_0"_s, u"담   당   자"_s}
           << Caption{u"Label2_1"_s, u"주민 등록 번호"_s} << Caption{u"Label2_2"_s, u"전화 번호"_s}
           << Caption{u"Label2_3"_s, u"핸드폰 번호"_s} << Caption{u"Label2_4"_s, u"주    소"_s};
    expectCaptions(u"Form4"_s, u"차량 관리 업무"_s, trucks);
    expectBoxLengths(
        u"Form4"_s,
        {{u"Text2_0"_s, 8}, {u"Text2_1"_s, 13}, {u"Text2_2"_s, 12}, {u"Text2_3"_s, 12}, {u"Text2_4"_s, 50}});

    QList<Caption> customers = commonOf(u"전체 CLEAR(1회만 사용)"_s);
    customers << Caption{u"Label1_0"_s, u"거래처 번호"_s} << Caption{u"Frame1"_s, u"거래처 내역"_s}
              << Caption{u"Frame2"_s, u"거래처 내역 확인"_s}
              << Caption{u"Label5"_s, u"번호  거래처코드....  거래처명................  전화번호...."_s}
              << Caption{u"Command1"_s, kStoreButtons[0]} << Caption{u"Command3"_s, kStoreButtons[1]}
              << Caption{u"Command4"_s, kStoreButtons[4]};
    // Form5's nine field labels come from kCustomerLabels, the same table Form6 uses for its
    // customer panel.
    for (int i = 0; i < 9; ++i)
        customers << Caption{u"Label2_%1"_s.arg(i), kCustomerLabels[i]};
    expectCaptions(u"Form5"_s, u"거래처 관리 업무"_s, customers);
    // Nine boxes, one per customer field, in the same order as the labels Label2_0 to Label2_8.
    expectBoxLengths(u"Form5"_s,
                     {{u"Text2_0"_s, 14},
                      {u"Text2_1"_s, 24},
                      {u"Text2_2"_s, 12},
                      {u"Text2_3"_s, 50},
                      {u"Text2_4"_s, 10},
                      {u"Text2_5"_s, 8},
                      {u"Text2_6"_s, 13},
                      {u"Text2_7"_s, 24},
                      {u"Text2_8"_s, 24}});
}

// Form6 differs from the other screens in several ways. Its clear caption has no suffix. Command3
// and Command4 carry their own cancel captions. The delete caption from kStoreButtons[1] moves to
// Command96. It adds Frame3, Frame4 and a menu item for the customer screen.
TEST_F(CaptionsTest, DeliverySiteScreen)
{
    QList<Caption> captions = commonOf(u"전체 CLEAR"_s);
    captions
        << Caption{u"Label1_0"_s, u"납품처 번호"_s} << Caption{u"Frame1"_s, u"거래처 내역"_s}
        << Caption{u"Frame2"_s, u"납품처 내역 확인"_s} << Caption{u"Frame3"_s, u"납품처 내역"_s}
        << Caption{u"Frame4"_s, u"거래처 번호 선택"_s}
        << Caption{u"Label9"_s,
                   u"번호 거번  거래처명................전화번호....  납품처명................전화번호...."_s}
        << Caption{u"Label3"_s, u"거래처 번호"_s} << Caption{u"Label5_0"_s, u"거래처 번호"_s}
        << Caption{u"Label5_1"_s, u"납 품 처  명"_s} << Caption{u"Label5_2"_s, u"전화 번호"_s}
        << Caption{u"Label5_3"_s, u"주     소"_s}
        << Caption{u"Label5_4"_s, u"(거래처 번호 수정은 입력 업무임)"_s}
        << Caption{u"Command1"_s, kStoreButtons[0]} << Caption{u"Command3"_s, u"취    소"_s}
        << Caption{u"Command4"_s, u"취 소"_s} << Caption{u"Command5"_s, kStoreButtons[4]}
        << Caption{u"Command6"_s, u"거래처별 납품처 출력"_s} << Caption{u"Command96"_s, kStoreButtons[1]}
        << Caption{u"Command97"_s, u"입    력"_s} << Caption{u"Command98"_s, u"수    정"_s}
        << Caption{u"mnugerai"_s, u"거래처 관리 업무"_s};
    // The customer panel repeats Form5's nine labels under the same control names.
    for (int i = 0; i < 9; ++i)
        captions << Caption{u"Label2_%1"_s.arg(i), kCustomerLabels[i]};
    expectCaptions(u"Form6"_s, u"납품처 관리 업무"_s, captions);
    // Only the Text5 site boxes are checked here; the customer panel's Text2 boxes are not.
    expectBoxLengths(u"Form6"_s,
                     {{u"Text5_0"_s, 3}, {u"Text5_1"_s, 24}, {u"Text5_2"_s, 12}, {u"Text5_3"_s, 50}});

    // The customer menu between the file and the check menus.
    auto& f = app.screens.get<MasterRecordScreen>(u"Form6"_s);
    // The menu bar's top-level actions, in order. The middle entry is padded with four blanks on
    // each side, unlike the unpadded mnugerai caption checked above.
    const QList<QAction*> menus = f.menuBar->actions();
    ASSERT_EQ(menus.size(), 3);
    EXPECT_EQ(menus[0]->text(), u"    파일    "_s);
    EXPECT_EQ(menus[1]->text(), u"    거래처 관리 업무    "_s);
    EXPECT_EQ(menus[2]->text(), u"    확인    "_s);
}
