// The master screens driven as the operator drives them: mouse clicks into
// the boxes and real key presses and releases, through the widgets' own events.
#include "masterdata/customer_screen.h"
#include "masterdata/mix_screen.h"
#include "masterdata/site_screen.h"
#include "masterdata/truck_screen.h"
#include "masterdata_fixture.h"
#include "support/typing.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>

namespace {

void sendKey(QWidget* w, int key, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

// Types the text one key at a time into the widget that has the screen's focus.
void typeText(Screen& screen, const QString& text)
{
    for (QChar c : text)
        sendKey(screen.focusWidget(), c.toUpper().unicode(), QString(c));
}

void pressEnter(Screen& screen) { sendKey(screen.focusWidget(), Qt::Key_Return, u"\r"_s); }

void clickInto(QWidget* w)
{
    w->setFocus();
    const QPointF at(2, 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

}  // namespace

class TypingTest : public MasterdataTest { };

TEST_F(TypingTest, MixDesignTypedKeyByKeyAndSaved)
{
    Form3& f = open<Form3>(u"Form3"_s);
    f.HScroll1->setValue(8);

    clickInto(f.Text2[0]);
    EXPECT_EQ(f.Text2[0]->text(), u""_s);  // a click empties the box
    typeText(f, u"25-12.0-40"_s);
    EXPECT_EQ(f.Text2[1]->text(), u"25"_s);
    EXPECT_EQ(f.Text2[2]->text(), u"12.0"_s);
    EXPECT_EQ(f.Text2[3]->text(), u"40"_s);

    clickInto(f.Text2[6]);
    typeText(f, u"3"_s);
    EXPECT_EQ(f.Label2[13]->text(), u"고유동화제"_s);

    clickInto(f.Text2[12]);
    typeText(f, u"NO"_s);
    pressEnter(f);
    EXPECT_EQ(f.Text2[12]->text(), u"NO "_s);
    clickInto(f.Text2[12]);
    typeText(f, u"yes"_s);
    EXPECT_EQ(f.Text2[12]->text(), u""_s);
    typeText(f, u"YES"_s);

    // Thirteen amounts: five digits, or a shorter number and Enter, walk to the save button.
    clickInto(f.Text4[1]);
    typeText(f, u"1a2"_s);  // the letter is dropped at its release
    EXPECT_EQ(f.Text4[1]->text(), u"12"_s);
    pressEnter(f);
    EXPECT_EQ(f.Text4[1]->text(), u"00012"_s);
    EXPECT_EQ(f.focusWidget(), f.Text4[2]);
    for (int i = 2; i <= 13; ++i)
        typeText(f, u"00100"_s);
    EXPECT_EQ(f.focusWidget(), f.Command1);

    clickInto(f.Text2[5]);
    typeText(f, u"4.5"_s);
    clickInto(f.Text2_51);
    typeText(f, u"1.5"_s);
    f.Command1->click();

    const MixRecord saved = datafiles::openMixFile(app.paths, app.state).read(8);
    EXPECT_EQ(saved.ProductName, u"25-12.0-40"_s);
    EXPECT_EQ(saved.NominalStrength, u"12.0"_s);
    EXPECT_EQ(saved.AdmixtureClass, u"3"_s);
    EXPECT_EQ(saved.AirContent, u"4.51.5"_s);
    EXPECT_EQ(saved.KsFlag, u"YES"_s);
    EXPECT_EQ(saved.MaterialAmounts, u"00012"_s + QString(u"00100"_s).repeated(12));
    EXPECT_TRUE(app.dialogs.shown().isEmpty());
}

TEST_F(TypingTest, CustomerTypedAndPickedOnTheSiteScreen)
{
    Form5& customers = open<Form5>(u"Form5"_s);
    customers.HScroll1->setValue(7);
    clickInto(customers.Text2[1]);
    typeText(customers, u"ABC"_s);
    pressEnter(customers);
    EXPECT_EQ(customers.Text2[1]->text(), u"ABC"_s + blanks(21));
    customers.Command1->click();
    customers.Command99->click();

    Form6& f = open<Form6>(u"Form6"_s);
    f.Timer1_Timer();
    f.HScroll1->setValue(3);
    f.Command97->click();
    ASSERT_EQ(f.Combo1->count(), 1);
    emit f.Combo1->activated(0);  // the operator picks customer 7
    EXPECT_EQ(f.Text5[0]->text(), u"007"_s);
    EXPECT_EQ(f.Label4[1]->text(), u"ABC"_s + blanks(21));
    EXPECT_TRUE(f.Frame3->isEnabled());

    clickInto(f.Text5[0]);  // the customer number box keeps its text
    EXPECT_EQ(f.Text5[0]->text(), u"007"_s);
    clickInto(f.Text5[1]);
    typeText(f, u"SITE"_s);
    pressEnter(f);
    f.Command1->click();
    const SiteRecord saved = datafiles::openSiteFile(app.paths, app.state).read(3);
    EXPECT_EQ(saved.CustomerNo, u"007"_s);
    EXPECT_EQ(saved.SiteName, u"SITE"_s + blanks(20));
    EXPECT_TRUE(f.Command97->isEnabled());
    EXPECT_FALSE(f.Frame3->isEnabled());
}

// What the data-error message of the master screens says.
const QString DataErrorTitle = u"DATA ERROR 메세지"_s;

// Number, name and amount boxes keep only what their fields can hold,
// whichever way the text comes in, and a save refuses what the program set.
TEST_F(TypingTest, TruckBoxesHoldOnlyWhatTheirFieldsCan)
{
    Form4& f = open<Form4>(u"Form4"_s);
    f.HScroll1->setValue(5);

    clickInto(f.Text2[0]);  // driver name: 8 display columns
    for (const QString& syllable : {u"홍"_s, u"길"_s, u"동"_s, u"김"_s, u"박"_s})
        typing::keys(f.Text2[0], syllable);
    typing::keys(f.Text2[0], u"a"_s);
    EXPECT_EQ(f.Text2[0]->text(), u"홍길동김"_s);
    clickInto(f.Text2[0]);
    typing::commit(f.Text2[0], u"김"_s);
    typing::enter(f.Text2[0]);
    EXPECT_EQ(f.Text2[0]->text(), u"김"_s + blanks(6));  // Enter pads by display columns

    clickInto(f.Text2[2]);  // telephone: digits only
    typing::keys(f.Text2[2], u"02-123"_s);
    typing::home(f.Text2[2]);
    typing::keys(f.Text2[2], u"x"_s);
    typing::commit(f.Text2[2], u"가"_s);
    typing::paste(f.Text2[2], u"9 9"_s);
    EXPECT_EQ(f.Text2[2]->text(), u"02123"_s);
    QTest::keyClick(f.Text2[2], Qt::Key_End);
    typing::keys(f.Text2[2], u"4567890123"_s);  // twelve digits fit
    EXPECT_EQ(f.Text2[2]->text(), u"021234567890"_s);

    clickInto(f.Text2[3]);
    typing::setByAccessibility(f.Text2[3], u"010-1234"_s);
    EXPECT_EQ(f.Text2[3]->text(), u""_s);
    typing::setByAccessibility(f.Text2[3], u"0101234"_s);
    f.Command1->click();
    EXPECT_TRUE(app.dialogs.shown().isEmpty());
    TruckRecord saved = datafiles::openTruckFile(app.paths, app.state).read(5);
    EXPECT_EQ(saved.DriverName, u"김"_s + blanks(6));
    EXPECT_EQ(saved.Phone, u"021234567890"_s);
    EXPECT_EQ(saved.MobilePhone, u"0101234"_s + blanks(5));

    // Text set by the program that the field cannot hold is refused at save.
    const QByteArray before = workFile(u"cha.dat"_s);
    const std::pair<int, QString> unfit[] = {{1, u"70010A"_s}, {0, u"홍길동김박"_s}, {4, u"é"_s}};
    for (const auto& [box, text] : unfit) {
        f.HScroll1_Change();
        f.Text2[box]->setText(text);
        app.dialogs.clear();
        f.Command1->click();
        ASSERT_EQ(app.dialogs.count(), 1) << box;
        EXPECT_EQ(app.dialogs.last().title, DataErrorTitle);
        EXPECT_EQ(app.dialogs.last().style, mb::Exclamation);
        EXPECT_EQ(workFile(u"cha.dat"_s), before) << box;
    }
}

TEST_F(TypingTest, MixAmountsAndNumbersRefuseLettersAnywhereInTheBox)
{
    Form3& f = open<Form3>(u"Form3"_s);
    f.HScroll1->setValue(2);

    clickInto(f.Text4[1]);
    typeText(f, u"12"_s);
    typing::home(f.Text4[1]);
    typing::keys(f.Text4[1], u"a"_s);  // not the last character: the key filter alone would keep it
    typing::commit(f.Text4[1], u"가"_s);
    EXPECT_EQ(f.Text4[1]->text(), u"12"_s);
    typing::paste(f.Text4[1], u"3.4"_s);
    EXPECT_EQ(f.Text4[1]->text(), u"3.412"_s);

    clickInto(f.Text2[5]);  // air content
    typing::keys(f.Text2[5], u"4a.5"_s);
    EXPECT_EQ(f.Text2[5]->text(), u"4.5"_s);
    clickInto(f.Text2[2]);  // strength
    typing::keys(f.Text2[2], u"12.0.1"_s);
    EXPECT_EQ(f.Text2[2]->text(), u"12.0"_s);
    clickInto(f.Text2[12]);  // the KS flag is text: three columns, no Hangul beyond them
    typing::commit(f.Text2[12], u"가나"_s);
    EXPECT_EQ(f.Text2[12]->text(), u""_s);

    // An amount set with Hangul is refused at save: nothing is written.
    f.Text4[2]->setText(u"0000가"_s);
    f.Command1->click();
    ASSERT_EQ(app.dialogs.count(), 1);
    EXPECT_EQ(app.dialogs.last().title, DataErrorTitle);
    EXPECT_FALSE(app.machine.exists(u"c:\\zir\\bai.dat"_s) && !workFile(u"bai.dat"_s).isEmpty());

    // The air content is converted on the way in, as before: no refusal.
    f.Text4[2]->setText(u"00100"_s);
    f.Text2_51->setText(u"x"_s);
    app.dialogs.clear();
    f.Command1->click();
    EXPECT_TRUE(app.dialogs.shown().isEmpty());
    const MixRecord saved = datafiles::openMixFile(app.paths, app.state).read(2);
    EXPECT_EQ(saved.AirContent, u"4.5  0"_s);
    EXPECT_EQ(saved.MaterialAmounts.left(10), u"3.41200100"_s);
    EXPECT_EQ(saved.NominalStrength, u"12.0"_s);
}

TEST_F(TypingTest, SiteBoxesHoldOnlyWhatTheirFieldsCan)
{
    Form6& f = open<Form6>(u"Form6"_s);
    f.HScroll1->setValue(4);
    f.Command98->click();
    clickInto(f.Text5[1]);
    typing::commit(f.Text5[1], u"가나다라마바사아자차카타파"_s);  // 26 columns: refused whole
    EXPECT_EQ(f.Text5[1]->text(), u""_s);
    typing::commit(f.Text5[1], u"새현장"_s);
    typing::enter(f.Text5[1]);
    EXPECT_EQ(f.Text5[1]->text(), u"새현장"_s + blanks(18));
    clickInto(f.Text5[2]);
    typing::keys(f.Text5[2], u"031)111"_s);
    EXPECT_EQ(f.Text5[2]->text(), u"031111"_s);
    f.Text5[2]->setText(u"031)111"_s);
    f.Command1->click();
    ASSERT_EQ(app.dialogs.count(), 1);
    EXPECT_EQ(app.dialogs.last().title, DataErrorTitle);
    EXPECT_TRUE(f.Frame3->isEnabled());  // still open for a correction
    f.Text5[2]->setText(u"031111"_s);
    f.Command1->click();
    const SiteRecord saved = datafiles::openSiteFile(app.paths, app.state).read(4);
    EXPECT_EQ(saved.SiteName, u"새현장"_s + blanks(18));
    EXPECT_EQ(saved.Phone, u"031111"_s + blanks(6));
}
