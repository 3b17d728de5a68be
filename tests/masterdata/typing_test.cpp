// The master screens driven as the operator drives them: mouse clicks into
// the boxes and real key presses and releases, through the widgets' own events.
#include "masterdata/customer_screen.h"
#include "masterdata/mix_screen.h"
#include "masterdata/site_screen.h"
#include "masterdata_fixture.h"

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

void pressEnter(Screen& screen)
{
    sendKey(screen.focusWidget(), Qt::Key_Return, u"\r"_s);
}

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

class TypingTest : public MasterdataTest {};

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
