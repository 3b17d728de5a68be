// Form6, the delivery-site screen: its modes, the customer pick, save,
// cancel, delete, the customer screen from its menu, lists and printouts.
#include "masterdata/customer_screen.h"
#include "masterdata/site_screen.h"
#include "masterdata_fixture.h"

#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

// Customers 5 and 12 are offered in the pick list, while customer 13's name starts with four
// blanks; site 1 names customer 005 and site 2 number 000, so only site 1 has a customer panel.
class SiteScreenTest : public MasterdataTest {
protected:
    SiteScreenTest()
    {
        auto customers = datafiles::openCustomerFile(app.paths, app.state);
        customers.write(5,
                        {u"C-05"_s,
                         u"오건설"_s,
                         u"055555555555"_s,
                         u"마산"_s,
                         u"1112233333"_s,
                         u"오대표"_s,
                         u"5001011234567"_s,
                         u"건설"_s,
                         u"토목"_s,
                         {}});
        customers.write(12, {u"C-12"_s, u"십이건설"_s, u"012121212121"_s, {}, {}, {}, {}, {}, {}, {}});
        customers.write(13, {u"C-13"_s, u"    지움"_s, {}, {}, {}, {}, {}, {}, {}, {}});  // not offered
        auto sites = datafiles::openSiteFile(app.paths, app.state);
        sites.write(1, {u"005"_s, u"현장A"_s, u"111122223333"_s, u"대구"_s, {}});
        sites.write(2, {u"000"_s, u"현장B"_s, {}, {}, {}});
    }

    Form6& form()
    {
        Form6& f = open<Form6>(u"Form6"_s);
        // Load leaves the rest to Timer1, so form() runs its tick by hand instead of waiting.
        f.Timer1_Timer();
        return f;
    }
    // Site records are 100 bytes: customer number 3, name 24, phone 12, address 50 and 11 more.
    QByteArray record(int n) { return workFile(u"nab.dat"_s).mid((n - 1) * 100, 100); }

    // Enabled states: browse buttons (96, 97, 98), Frame3, Label5(4), Frame4.
    void expectMode(Form6& f, bool browse, bool entry, bool pick)
    {
        EXPECT_EQ(f.Command96->isEnabled(), browse);
        EXPECT_EQ(f.Command97->isEnabled(), browse);
        EXPECT_EQ(f.Command98->isEnabled(), browse);
        EXPECT_EQ(f.Frame3->isEnabled(), entry);
        EXPECT_EQ(f.Label5[4]->isEnabled(), entry);
        EXPECT_EQ(f.Frame4->isEnabled(), pick);
        // Frame1, the scroll bar and the exit button look the same in every mode.
        EXPECT_FALSE(f.Frame1->isEnabled());
        EXPECT_TRUE(f.HScroll1->isEnabled());
        EXPECT_TRUE(f.Command99->isEnabled());
    }
};

TEST_F(SiteScreenTest, LoadStartsInBrowseModeOnSiteOne)
{
    Form6& f = open<Form6>(u"Form6"_s);
    EXPECT_EQ(f.windowTitle(), u"납품처 관리 업무"_s);
    // Load starts the 100 ms timer; its first tick stops it and fills the screen in browse mode.
    EXPECT_TRUE(f.Timer1->isActive());
    EXPECT_EQ(f.Timer1->interval(), 100);
    f.Timer1_Timer();
    EXPECT_FALSE(f.Timer1->isActive());
    expectMode(f, true, false, false);
    EXPECT_EQ(f.Label1_1->text(), u"1"_s);
    EXPECT_EQ(f.Text5[0]->text(), u"005"_s);
    EXPECT_EQ(f.Text5[1]->text(), u"현장A"_s + blanks(19));
    // The panel shows customer 5's fields padded to their widths.
    EXPECT_EQ(f.Label4[0]->text(), u"C-05"_s + blanks(10));
    EXPECT_EQ(f.Label4[1]->text(), u"오건설"_s + blanks(18));
    EXPECT_EQ(f.Label4[8]->text(), u"토목"_s + blanks(20));
    // The pick list: number, blank, name as read; names beginning with four blanks left out.
    ASSERT_EQ(f.Combo1->count(), 2);
    EXPECT_EQ(f.Combo1->itemText(0), u"005 오건설"_s + blanks(18));
    EXPECT_EQ(f.Combo1->itemText(1), u"012 십이건설"_s + blanks(16));
}

TEST_F(SiteScreenTest, SiteWithoutCustomerShowsAnEmptyPanel)
{
    Form6& f = form();
    // An empty panel differs from a blank one: 000 names no customer at all.
    f.HScroll1->setValue(2);
    for (QLabel* label : f.Label4)
        EXPECT_EQ(label->text(), u""_s);
    // A site whose customer was deleted shows a panel of blanks.
    datafiles::openSiteFile(app.paths, app.state).write(3, {u"077"_s, u"현장C"_s, {}, {}, {}});
    f.HScroll1->setValue(3);
    EXPECT_EQ(f.Label4[1]->text(), blanks(24));
}

TEST_F(SiteScreenTest, InputPickTypeSave)
{
    Form6& f = form();
    f.HScroll1->setValue(9);
    // Input at unused site 9 enables only the pick frame; picking customer 12 then enables entry
    // and fills the number.
    f.Command97->click();
    expectMode(f, false, false, true);
    f.Combo1->setCurrentIndex(1);
    f.Combo1_Click();
    expectMode(f, false, true, true);
    EXPECT_EQ(f.Text5[0]->text(), u"012"_s);
    EXPECT_EQ(f.Label4[1]->text(), u"십이건설"_s + blanks(16));

    f.Text5_Click(0);  // the customer box is not emptied
    EXPECT_EQ(f.Text5[0]->text(), u"012"_s);
    f.Text5_Click(1);
    f.Text5[1]->setText(u"새현장"_s);
    // Enter pads the name to 24 columns: 새현장 is 6 columns, plus 18 blanks.
    f.Text5_KeyUp(1, key::Enter);
    EXPECT_EQ(f.Text5[1]->text(), u"새현장"_s + blanks(18));  // 24 display columns
    f.Text5[2]->setText(u"0311112222"_s);
    f.Text5[3]->setText(u"수원"_s);
    f.Command1->click();
    // 3 + 24 + 12 + 50 + 11 = 100 bytes: the phone is padded from 10 to 12 and the address from 4
    // bytes to 50.
    EXPECT_EQ(record(9),
              QByteArray("012") + cp949::encode(u"새현장"_s) + QByteArray(18, ' ') + "0311112222  "
                  + cp949::encode(u"수원"_s) + QByteArray(46 + 11, ' '));
    // Back in browse mode, the pick frame still enabled.
    expectMode(f, true, false, true);
    EXPECT_EQ(f.Text5[0]->text(), u"012"_s);
    EXPECT_EQ(f.focusWidget(), f.Command99);

    // Command4 is what turns the pick frame off again.
    f.Command4->click();
    expectMode(f, true, false, false);
}

TEST_F(SiteScreenTest, CancelPutsBackThisScreensCustomerNumber)
{
    Form6& f = form();
    f.Command97_Click();
    f.Combo1->setCurrentIndex(1);
    f.Combo1_Click();
    // Another screen reading sites meanwhile changes nothing here.
    datafiles::openSiteFile(app.paths, app.state).read(2);
    // Cancel puts back 005, the number of site 1 as this screen displayed it.
    f.Command3_Click();
    expectMode(f, true, false, true);
    EXPECT_EQ(f.Text5[0]->text(), u"005"_s);
    EXPECT_EQ(f.Label4[1]->text(), u"십이건설"_s + blanks(16));  // the panel keeps the pick
}

TEST_F(SiteScreenTest, ModifyKeepsTheCustomerAndScrollingRefillsTheBoxes)
{
    Form6& f = form();
    // Modify enables only the entry frame, so the customer cannot be re-picked.
    f.Command98_Click();
    expectMode(f, false, true, false);
    f.Text5[1]->setText(u"고친현장"_s);
    f.HScroll1->setValue(2);  // a display does not change the mode
    expectMode(f, false, true, false);
    EXPECT_EQ(f.Text5[1]->text(), u"현장B"_s + blanks(19));
    f.Text5[1]->setText(u"B현장"_s);
    f.Command1_Click();
    // The save goes to site 2, with its customer 000 and the new name's bytes.
    EXPECT_EQ(record(2).left(8), QByteArray("000B") + cp949::encode(u"현장"_s));
    EXPECT_EQ(record(1).mid(3, 7),
              QByteArray("\xc7\xf6\xc0\xe5"
                         "A  "));  // site 1 untouched
}

TEST_F(SiteScreenTest, DeleteBlanksTheSite)
{
    Form6& f = form();
    app.dialogs.answerMessage(mb::No);
    // No leaves the record; Yes writes 100 blanks and blanks the boxes to their widths, 3 and 50
    // here.
    f.Command96_Click();
    EXPECT_EQ(record(1).left(3), QByteArray("005"));
    app.dialogs.answerMessage(mb::Yes);
    f.Command96->click();
    EXPECT_EQ(record(1), QByteArray(100, ' '));
    EXPECT_EQ(f.Text5[0]->text(), blanks(3));
    EXPECT_EQ(f.Text5[3]->text(), blanks(50));
    for (QLabel* label : f.Label4)
        EXPECT_EQ(label->text(), u""_s);
    // A later cancel puts back the deleted site's (blank) customer number.
    f.Command98_Click();
    // Cancel after modify restores the number as displayed after the delete, three blanks.
    f.Command3_Click();
    EXPECT_EQ(f.Text5[0]->text(), blanks(3));
}

TEST_F(SiteScreenTest, CustomerMenuShowsTheCustomerScreenModallyThenReloads)
{
    Form6& f = form();
    f.HScroll1->setValue(2);
    f.Command97_Click();
    QStringList modal;
    // The runner writes customer 20 as if added on the customer screen, then unloads it.
    app.screens.setModalRunner([&](Screen& s) {
        modal << s.objectName();
        // A customer added on the customer screen.
        datafiles::openCustomerFile(app.paths, app.state)
            .write(20, {{}, u"새거래처"_s, {}, {}, {}, {}, {}, {}, {}, {}});
        s.Unload();
    });
    f.mnugerai->trigger();
    EXPECT_EQ(modal, QStringList{u"Form5"_s});
    // After the modal screen the display returns to site 1 and Timer1 restarts; its tick rebuilds
    // the pick list with customer 20, three items, and the pick mode is kept.
    EXPECT_EQ(f.Label1_1->text(), u"1"_s);
    EXPECT_TRUE(f.Timer1->isActive());
    f.Timer1_Timer();
    EXPECT_EQ(f.Combo1->count(), 3);
    expectMode(f, false, false, true);  // the mode is kept
}

TEST_F(SiteScreenTest, CustomerMenuBringsAnOpenCustomerScreenForward)
{
    Form5& customers = open<Form5>(u"Form5"_s);
    Form6& f = form();
    int modalRuns = 0;
    // The runner only counts; with Form5 already open the menu must not run it.
    app.screens.setModalRunner([&](Screen&) { ++modalRuns; });
    datafiles::openCustomerFile(app.paths, app.state)
        .write(20, {{}, u"새거래처"_s, {}, {}, {}, {}, {}, {}, {}, {}});
    f.mnugerai_Click();
    EXPECT_EQ(modalRuns, 0);
    EXPECT_TRUE(customers.isVisible());
    EXPECT_TRUE(customers.isLoaded());
    // The reload still follows through the timer.
    f.Timer1_Timer();
    EXPECT_EQ(f.Combo1->count(), 3);
}

TEST_F(SiteScreenTest, ListViewListsSitesWithACustomerNumber)
{
    // Site 4 names customer 12 and has a blank name, yet it is listed; site 2 with 000 is not.
    datafiles::openSiteFile(app.paths, app.state).write(4, {u"012"_s, u"    "_s, u"999988887777"_s, {}, {}});
    Form6& f = form();
    f.Command97_Click();
    f.mnudisplay->trigger();
    EXPECT_TRUE(f.Frame2->isVisible());
    // The list view hides the frames and all browse and exit buttons.
    for (QWidget* w :
         {static_cast<QWidget*>(f.Frame1), static_cast<QWidget*>(f.Frame3), static_cast<QWidget*>(f.Frame4),
          static_cast<QWidget*>(f.Command96), static_cast<QWidget*>(f.Command97),
          static_cast<QWidget*>(f.Command98), static_cast<QWidget*>(f.Command99)})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_EQ(f.ListHeading->objectName(), u"Label9"_s);
    ASSERT_EQ(f.List1->count(), 2);
    // Each line: site number in three columns, customer number, customer name padded to 24
    // columns, customer phone, site name padded to 24, site phone; 85 columns for site 1.
    EXPECT_EQ(f.List1->item(0)->text(),
              u"  1   005  오건설"_s + blanks(18) + u"055555555555  현장A"_s + blanks(19)
                  + u"111122223333"_s);
    EXPECT_EQ(f.List1->item(1)->text(),
              u"  4   012  십이건설"_s + blanks(16) + u"012121212121  "_s + blanks(24) + u"999988887777"_s);
    EXPECT_EQ(cp949::width(f.List1->item(0)->text()), 85);

    // Command2 brings back the frames and buttons with the enabled states they had.
    f.Command2_Click();
    EXPECT_FALSE(f.Frame2->isVisible());
    EXPECT_TRUE(f.Frame3->isVisible());
    EXPECT_TRUE(f.Command99->isVisible());
    expectMode(f, false, false, true);  // enabled states as they were
}

TEST_F(SiteScreenTest, PrintButtons)
{
    Form6& f = form();
    f.Command5->click();
    // Command5 and Command6 print different lists; each total sits on the second-to-last line,
    // with three and two leading blanks.
    EXPECT_EQ(printed().at(printed().size() - 2), u"   총  2 납품처가 있습니다."_s);
    app.printer.clear();
    f.Command6->click();
    EXPECT_EQ(printed().at(printed().size() - 2), u"  총  2 납품처가 있습니다."_s);
    EXPECT_TRUE(app.dialogs.shown().isEmpty());
}

TEST_F(SiteScreenTest, SitesByCustomerWithoutSitesShowsTheMessage)
{
    Form6& f = form();
    app.dialogs.answerPassword(u"QUOMBERX"_s);
    // Clearing all sites with the pass code leaves nothing to list or print; the by-customer print
    // then shows the no-data message and sends no bytes to the printer.
    f.mnuclear->trigger();
    EXPECT_EQ(f.Text5[0]->text(), blanks(3));  // the cleared record is shown
    f.mnudisplay_Click();
    EXPECT_EQ(f.List1->count(), 0);
    app.dialogs.clear();
    f.Command6_Click();
    ASSERT_EQ(app.dialogs.count(), 1);
    EXPECT_EQ(app.dialogs.last().text, u"확인하실 자료가 없습니다.\r\r"_s);
    EXPECT_EQ(app.dialogs.last().style, mb::Information);
    EXPECT_EQ(app.dialogs.last().title, u"확인 자료 없음"_s);
    EXPECT_TRUE(app.printer.bytes().isEmpty());
    EXPECT_FALSE(f.hourglass());
}

TEST_F(SiteScreenTest, ExitUnloadsAndTheNextLoadStartsInBrowseMode)
{
    Form6& f = form();
    // Exiting from modify mode unloads the screen, and the next load starts in browse mode again;
    // exit here touches no mix lookup entry.
    f.Command98_Click();
    f.Command99->click();
    EXPECT_FALSE(f.isLoaded());
    EXPECT_FALSE(f.isVisible());
    Form6& again = form();
    expectMode(again, true, false, false);
    EXPECT_EQ(app.state.MixLookupTable[1].Code, u""_s);
}
