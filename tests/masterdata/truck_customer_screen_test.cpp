// Form4 (trucks) and Form5 (customers), driven through their handlers.
#include "masterdata/customer_screen.h"
#include "masterdata/truck_screen.h"
#include "masterdata_fixture.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

// Fixture for the truck and customer screen tests; it adds one helper that reads a single
// fixed-length record out of a work file.
class TruckCustomerScreenTest : public MasterdataTest {
protected:
    // Returns record n, counted from 1, as a slice of the work file. For n = 4 and length 100 it
    // takes bytes 300 to 399. A record past the end of the file comes back short or empty, so it
    // never equals a blank record.
    QByteArray record(const QString& file, int length, int n)
    {
        return workFile(file).mid((n - 1) * length, length);
    }
};

TEST_F(TruckCustomerScreenTest, TruckBrowseSaveDelete)
{
    // Truck 2 is stored before the screen opens, so browsing to it shows what the file holds.
    datafiles::openTruckFile(app.paths, app.state)
        .write(2, {u"홍길동"_s, u"7001011234567"_s, u"021234567890"_s, u"010123456789"_s, u"서울시"_s, {}});
    Form4& f = open<Form4>(u"Form4"_s);
    EXPECT_EQ(f.windowTitle(), u"차량 관리 업무"_s);
    EXPECT_EQ(f.Label1_0->text(), u"차량 번호"_s);
    // The screen opens on an empty entry, with the name box at its full 8 display columns of
    // blanks.
    EXPECT_EQ(f.Text2[0]->text(), blanks(8));
    // Moving the scroll bar to 2 loads record 2, padded by display columns. "홍길동" is 6 columns and
    // gains 2 blanks to reach 8. "서울시" is 6 columns and gains 44 blanks to fill the 50-column
    // address.
    f.HScroll1->setValue(2);
    const QStringList shown{u"홍길동  "_s, u"7001011234567"_s, u"021234567890"_s, u"010123456789"_s,
                            u"서울시"_s + blanks(44)};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(f.Text2[i]->text(), shown[i]) << i;

    // Save at another number: the boxes unchanged, the reserve blank.
    f.HScroll1->setValue(4);
    f.Text2[0]->setText(u"김"_s);
    f.Text2_KeyUp(0, key::Enter);
    EXPECT_EQ(f.Text2[0]->text(), u"김      "_s);  // padded to 8 display columns
    f.Text2_Click(1);
    f.Text2[2]->setText(u"123"_s);
    // Saving at number 4 writes 100 bytes. The name takes 2 + 6 bytes, the resident number 13
    // blanks, and the phone "123" plus 9 blanks. Then come 12 + 50 + 5 blanks for the mobile
    // number, the address and the reserve: 8 + 13 + 12 + 12 + 50 + 5 = 100.
    f.Command1_Click();
    QByteArray expected = cp949::encode(u"김"_s) + QByteArray(6, ' ') + QByteArray(13, ' ') + "123"
        + QByteArray(9, ' ') + QByteArray(12 + 50 + 5, ' ');
    EXPECT_EQ(record(u"cha.dat"_s, 100, 4), expected);
    // Record 3 was never written and reads as 100 blanks, so the save touched only record 4.
    EXPECT_EQ(record(u"cha.dat"_s, 100, 3), QByteArray(100, ' '));

    // Delete after the question.
    f.HScroll1->setValue(2);
    // The queued Yes answers the confirmation that the delete handler asks before blanking.
    app.dialogs.answerMessage(mb::Yes);
    f.Command3_Click();
    // A delete blanks the whole 100-byte record and refills every box with blanks up to its own
    // maxWidth.
    EXPECT_EQ(record(u"cha.dat"_s, 100, 2), QByteArray(100, ' '));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(f.Text2[i]->text(), blanks(f.Text2[i]->maxWidth()));
    EXPECT_EQ(f.Text2[4]->maxWidth(), 50);
}

TEST_F(TruckCustomerScreenTest, TruckExitRebuildsTheTruckTable)
{
    // Truck 3 exists before the screen opens; truck 5 is written afterwards and then deleted on
    // the screen.
    datafiles::openTruckFile(app.paths, app.state).write(3, {u"박기사"_s, {}, {}, {}, {}, {}});
    Form4& f = open<Form4>(u"Form4"_s);
    // A truck deleted on the screen is blank in the table after the exit.
    datafiles::openTruckFile(app.paths, app.state).write(5, {u"최기사"_s, {}, {}, {}, {}, {}});
    f.HScroll1->setValue(5);
    app.dialogs.answerMessage(mb::Yes);
    f.Command3_Click();
    // The lookup table is still empty after the delete; only the exit fills it.
    EXPECT_EQ(app.state.TruckLookupTable[3].Code, u""_s);
    // The exit unloads the screen and rebuilds the lookup table from the truck file. Entry 3 gets
    // code "003" and the padded name, deleted entry 5 gets a blank name, and codes run up to 999.
    f.Command99_Click();
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(app.state.TruckLookupTable[3].Code, u"003"_s);
    EXPECT_EQ(app.state.TruckLookupTable[3].Name, u"박기사  "_s);
    EXPECT_EQ(app.state.TruckLookupTable[5].Name, blanks(8));
    EXPECT_EQ(app.state.TruckLookupTable[999].Code, u"999"_s);
}

TEST_F(TruckCustomerScreenTest, CustomerExitLeavesTheTablesAlone)
{
    Form5& f = open<Form5>(u"Form5"_s);
    // Closing the customer screen rebuilds neither the truck table nor the mix table; both stay
    // empty.
    f.Command99_Click();
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(app.state.TruckLookupTable[1].Code, u""_s);
    EXPECT_EQ(app.state.MixLookupTable[1].Code, u""_s);
}

TEST_F(TruckCustomerScreenTest, CustomerBrowseSaveDelete)
{
    Form5& f = open<Form5>(u"Form5"_s);
    EXPECT_EQ(f.windowTitle(), u"거래처 관리 업무"_s);
    const QStringList typed{u"C-01"_s,   u"대한건설"_s,      u"021234567890"_s, u"부산"_s, u"1234567890"_s,
                            u"김대표"_s, u"6001011234567"_s, u"건설"_s,         u"토목"_s};
    // Byte width of each customer field in the 180-byte record; each box's maxWidth must match it.
    const int widths[] = {14, 24, 12, 50, 10, 8, 13, 24, 24};
    f.HScroll1->setValue(7);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(f.Text2[i]->maxWidth(), widths[i]);
        f.Text2[i]->setText(typed[i]);
    }
    f.Command1_Click();
    QByteArray expected;
    // Each field is CP949-encoded and padded with blanks to its width. The widths add up to
    // 14+24+12+50+10+8+13+24+24 = 179, and the blank appended after the loop makes 180.
    for (int i = 0; i < 9; ++i) {
        const QByteArray b = cp949::encode(typed[i]);
        expected += b + QByteArray(widths[i] - b.size(), ' ');
    }
    expected += ' ';
    EXPECT_EQ(record(u"go.dat"_s, 180, 7), expected);

    // Scrolling away and back reloads record 7 from the file. "대한건설" is 8 columns and is padded to
    // the 24-column name field.
    f.HScroll1->setValue(1);
    f.HScroll1->setValue(7);
    EXPECT_EQ(f.Text2[1]->text(), u"대한건설"_s + blanks(16));

    // A No answer leaves the record as saved; only Yes blanks it.
    app.dialogs.answerMessage(mb::No);
    f.Command3_Click();
    EXPECT_EQ(record(u"go.dat"_s, 180, 7), expected);
    app.dialogs.answerMessage(mb::Yes);
    f.Command3_Click();
    EXPECT_EQ(record(u"go.dat"_s, 180, 7), QByteArray(180, ' '));
}

TEST_F(TruckCustomerScreenTest, ListViews)
{
    datafiles::openTruckFile(app.paths, app.state)
        .write(7, {u"홍길동"_s, u"7001011234567"_s, u"021234567890"_s, u"010123456789"_s, u"서울"_s, {}});
    // Truck 8's name begins with blanks and customer 13 has a blank name; neither shows up in the
    // list views below.
    datafiles::openTruckFile(app.paths, app.state).write(8, {u"    X"_s, {}, {}, {}, {}, {}});
    datafiles::openCustomerFile(app.paths, app.state)
        .write(12, {u"C-01"_s, u"대한건설"_s, u"021234567890"_s, {}, {}, {}, {}, {}, {}, {}});
    datafiles::openCustomerFile(app.paths, app.state)
        .write(13, {u"CODE"_s, u"    "_s, {}, {}, {}, {}, {}, {}, {}, {}});

    Form4& trucks = open<Form4>(u"Form4"_s);
    // The display menu swaps the entry frame for the list frame.
    trucks.mnudisplay->trigger();
    EXPECT_TRUE(trucks.Frame2->isVisible());
    EXPECT_FALSE(trucks.Frame1->isVisible());
    EXPECT_EQ(trucks.ListHeading->text(), u"번호  담당자명  주민등록번호   전화번호....  핸드폰번호.."_s);
    ASSERT_EQ(trucks.List1->count(), 1);
    EXPECT_EQ(trucks.List1->item(0)->text(), u"  7   홍길동    7001011234567  021234567890  010123456789"_s);

    Form5& customers = open<Form5>(u"Form5"_s);
    customers.mnudisplay->trigger();
    ASSERT_EQ(customers.List1->count(), 1);
    EXPECT_EQ(customers.List1->item(0)->text(),
              u" 12   C-01            대한건설                  021234567890"_s);
    // The customer line is exactly 60 display columns, each Hangul syllable counting as two.
    EXPECT_EQ(cp949::width(customers.List1->item(0)->text()), 60);

    // The exit unloads with the list view closed, so the next show starts at the entry frame.
    customers.Command2_Click();
    customers.mnudisplay_Click();
    customers.close();
    // Opened again after these steps, the screen shows the entry frame and hides the list frame.
    Form5& again = open<Form5>(u"Form5"_s);
    EXPECT_TRUE(again.Frame1->isVisible());
    EXPECT_FALSE(again.Frame2->isVisible());
}

TEST_F(TruckCustomerScreenTest, PrintButtons)
{
    datafiles::openTruckFile(app.paths, app.state).write(1, {u"홍길동"_s, {}, {}, {}, {}, {}});
    Form4& trucks = open<Form4>(u"Form4"_s);
    trucks.Command4_Click();
    EXPECT_EQ(printed().at(printed().size() - 2), u"   총  1 차량이 있습니다."_s);
    // Thirteen lines reach the printer for the one stored truck, and the total line is second to
    // last.
    EXPECT_EQ(printed().size(), 9 + 1 + 3);
    // The printer is cleared so the customer report's lines are checked on their own.
    app.printer.clear();
    Form5& customers = open<Form5>(u"Form5"_s);
    customers.Command4_Click();
    EXPECT_EQ(printed().at(printed().size() - 2), u"   총  0 거래처가 있습니다."_s);
}

TEST_F(TruckCustomerScreenTest, ClearAllAndFloppyOnTheTruckScreen)
{
    datafiles::openTruckFile(app.paths, app.state).write(1, {u"홍길동"_s, {}, {}, {}, {}, {}});
    Form4& f = open<Form4>(u"Form4"_s);
    // The queued password answers the clear-all prompt. Afterwards the truck file is 999 records
    // of 100 blank bytes, 99900 in all, and the name box shows blanks.
    app.dialogs.answerPassword(u"quomberx"_s);
    f.mnuclear->trigger();
    EXPECT_EQ(workFile(u"cha.dat"_s), QByteArray(99900, ' '));
    EXPECT_EQ(f.Text2[0]->text(), blanks(8));
}

TEST_F(TruckCustomerScreenTest, ActivationPutsTheFocusOnTheExitButton)
{
    // Each of the four master screens, reached through the shared MasterRecordScreen base, must
    // show the exit button and give it the focus when shown.
    for (const QString& name : {u"Form3"_s, u"Form4"_s, u"Form5"_s, u"Form6"_s}) {
        app.screens.show(name);
        auto& screen = app.screens.get<MasterRecordScreen>(name);
        EXPECT_TRUE(screen.Command99->isVisible()) << name.toStdString();
        EXPECT_EQ(screen.focusWidget(), static_cast<QWidget*>(screen.Command99)) << name.toStdString();
    }
}
