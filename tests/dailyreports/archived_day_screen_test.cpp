// The archived-day screen driven with keys and clicks over a small archive:
// confirming a day (its own day, never the work date), the day list, the
// reports in the preview and on the printer, the slip reissue and the office
// backup.
#include "dailyreports/archive_fixture.h"
#include "dailyreports/archived_day_screen.h"
#include "dailyreports/dailyreports_registry_ui.h"
#include "dailyreports/shipment_log_line.h"
#include "foundation/data_files.h"
#include "foundation/foundation_registry_ui.h"
#include "foundation/shipment_menu_screen.h"
#include "platform/cp949.h"
#include "platform/screen_registry_ui.h"
#include "slips/slip_fixture.h"
#include "support/qt_print.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using archivefixture::Load;
using slipfixture::layoutOf;

namespace {

// Also the default day of confirm(); only this day gets a schedule and an archive in SetUp, so any
// other day a test confirms starts with neither file.
const QString Chosen = u"20261210"_s;  // the archived day; today is 2026-12-12
// The printer and backup byte streams end each line with this pair, so the expected bytes below
// are built with it.
const QByteArray CRLF("\r\n");

// Padding for the fixed-width report lines compared below, where blank columns must match exactly.
QString blanks(int n) { return QString(n, u' '); }

// Sends press and release straight to the widget, not through focus, so the box reacts even when
// another widget holds focus.
void sendKey(QWidget* w, int key, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

// Each character is its own key event with key code 0 and the character as its text, so the box's
// per-key handling runs once for every character.
void typeInto(QWidget* box, const QString& text)
{
    for (QChar c : text)
        sendKey(box, 0, QString(c));
}

// The press and release share one local point, mapped to a global one; the release carries no held
// buttons, as a real click's release does.
void clickAt(QWidget* w, QPoint at)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// Two pixels inside the top-left corner hit buttons and text boxes; list lines need pickLine,
// which aims at the item itself.
void click(QWidget* w) { clickAt(w, QPoint(2, 2)); }

// Starts from a blank record, so fields not set here stay blank; customer and site numbers and the
// KS flag are the same for every line made here.
ScheduleRecord scheduleLine(const QString& kind, const QString& orderNo, const QString& customer,
                            const QString& site, const QString& mix, const QString& product,
                            const QString& admixture)
{
    ScheduleRecord s = blankRecord<ScheduleRecord>();
    s.OrderKind = kind;
    s.OrderNo = orderNo;
    s.CustomerNo = u"001"_s;
    s.CustomerName = customer;
    s.SiteNo = u"001"_s;
    s.SiteName = site;
    s.MixNo = mix;
    s.ProductName = product;
    s.AdmixtureName = admixture;
    s.KsFlag = u"YES"_s;
    return s;
}

// Four loads stored out of time order: order lines 03, 01, 00 (none) and 09
// (beyond the day's three lines).
std::vector<Load> chosenDayLoads()
{
    // Load a is the base the other three copy, so each of them differs from it only in the fields
    // set after its copy.
    Load a;
    a.ShipDate = u"2026-12-10"_s;
    a.ShipTime = u"08:10:00"_s;
    a.MixNo = u"005"_s;
    a.ProductName = u"25-21-12  "_s;
    a.TruckNo = u"012"_s;
    a.ScheduleNo = u"03"_s;
    a.SiteNo = u"003"_s;
    a.OrderKind = u"3"_s;
    // Load b ships earliest, so the time-sorted day list shows it first although it is stored as
    // record 2.
    Load b = a;
    b.ShipTime = u"07:55:00"_s;
    b.MixNo = u"007"_s;
    b.ProductName = u"고강도25  "_s;
    b.LoadVolume = u"5.50"_s;
    b.TruckNo = u"007"_s;
    b.ScheduleNo = u"01"_s;
    b.SiteNo = u"001"_s;
    b.Panel = u"B"_s;
    b.OrderKind = u"1"_s;
    b.AdmixtureClass = u"2"_s;
    Load c = a;
    c.ShipTime = u"09:00:00"_s;
    c.LoadVolume = u"3.00"_s;
    c.ScheduleNo = u"00"_s;
    Load d = a;
    d.ShipTime = u"09:30:00"_s;
    d.LoadVolume = u"2.00"_s;
    d.ScheduleNo = u"09"_s;
    d.Panel = u"B"_s;
    return {a, b, c, d};
}

// Everything used below without a declaration here (state, machine, dialogs, printer, screens,
// ctx(), writeOrderLine, writeLayout) comes from the slip fixture's world.
class ArchivedDayScreenTest : public ::testing::Test, public slipfixture::SlipWorld {
protected:
    void SetUp() override
    {
        // Today's schedule (the work date) has a line 3 of its own customer.
        state.WorkDate = u"20261212"_s;
        // ReportDate starts on the work date; confirming a day moves it to Chosen, while WorkDate
        // must never move.
        state.ReportDate = u"20261212"_s;
        machine.writeFile(archivefixture::ScheduleFileOf(Chosen), {});
        writeOrderLine(Chosen, 1,
                       scheduleLine(u"1"_s, u"A-100     "_s, u"가나다라마바사아자차카타"_s,
                                    u"서울 아파트 현장"_s, u"007"_s, u"25-24-15  "_s, u"지연제"_s));
        writeOrderLine(Chosen, 2, scheduleLine(u" "_s, {}, {}, {}, {}, {}, {}));
        ScheduleRecord three = slipfixture::orderLine();
        three.CustomerName = u"한국건설"_s;
        writeOrderLine(Chosen, 3, three);
        // Stored order is a, b, c, d, so these are records 1 to 4.
        machine.writeFile(archivefixture::ArchiveFile(Chosen), archivefixture::Bytes(chosenDayLoads()));

        // Opened from the shipment menu, as the office does.
        registerFoundationScreens(ctx());
        registerDailyreportsScreens(ctx());
        screens.show(u"Form2"_s);
        auto& menu = screens.get<Form2>(u"Form2"_s);
        EXPECT_TRUE(menu.Command6->isEnabled());
        // The click must have opened Form26; get() then returns that screen, kept in form for
        // every test.
        click(menu.Command6);
        form = &screens.get<Form26>(u"Form26"_s);
    }

    // Types the day into the boxes as the operator does: a click empties a box.
    void typeDay(const QString& y, const QString& m, const QString& d)
    {
        const QString parts[3] = {y, m, d};
        for (int i = 0; i < 3; ++i) {
            click(form->Text1[i]);
            typeInto(form->Text1[i], parts[i]);
        }
    }
    // Command95 is the confirming button; it checks the three parts before reading any file.
    void confirm(const QString& y = u"2026"_s, const QString& m = u"12"_s, const QString& d = u"10"_s)
    {
        typeDay(y, m, d);
        click(form->Command95);
    }
    // Not the negation of framesHidden: when the frames disagree both return false, so each check
    // covers all four frames.
    bool framesShown() const
    {
        return !form->Frame1->isHidden() && !form->Frame2->isHidden() && !form->Frame3->isHidden()
            && !form->Frame4->isHidden();
    }
    bool framesHidden() const
    {
        return form->Frame1->isHidden() && form->Frame2->isHidden() && form->Frame3->isHidden()
            && form->Frame4->isHidden();
    }
    QStringList listLines(QListWidget* list) const
    {
        QStringList lines;
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text();
        return lines;
    }
    // Clicks the item's centre on the viewport, which is where the list takes mouse input.
    void pickLine(int row)
    {
        QListWidgetItem* item = form->List1->item(row);
        clickAt(form->List1->viewport(), form->List1->visualItemRect(item).center());
    }
    // The office backup target on the floppy path; machine maps this path to a host file.
    QString faout() const { return u"a:\\faout.dat"_s; }

    Form26* form = nullptr;
};

// ---------------------------------------------------------------------------
// Loading and the day.

TEST_F(ArchivedDayScreenTest, OpensOnTodayWithoutFramesAndLeavesTheDaysAlone)
{
    EXPECT_EQ(form->windowTitle(), u"보관 일보 출력 업무"_s);
    EXPECT_EQ(form->Text1[0]->text(), u"2026"_s);
    EXPECT_EQ(form->Text1[1]->text(), u"12"_s);
    EXPECT_EQ(form->Text1[2]->text(), u"12"_s);
    EXPECT_TRUE(framesHidden());
    EXPECT_FALSE(form->Command13->isEnabled());
    // This status text is the screen's idle text; later tests expect it back after each report,
    // reissue and backup.
    EXPECT_EQ(form->Label11->text(), u" 출력 종류 선택후 출력가능 "_s);
    EXPECT_EQ(
        form->Label10->text(),
        u" 출하 일자  출하시각 배합  규격   혼  적  차  예 납  실계량치.. .... .... .... .... .... .... .... .... .... .... .... P 민"_s);
    // Loading the screen alone must leave the work date as SetUp set it.
    EXPECT_EQ(state.WorkDate, u"20261212"_s);
}

TEST_F(ArchivedDayScreenTest, ConfirmingListsTheArchiveAndKeepsTheWorkDate)
{
    const QByteArray scheduleBefore = machine.readFile(archivefixture::ScheduleFileOf(Chosen));
    confirm();
    EXPECT_EQ(dialogs.count(), 0);
    // The chosen day's schedule has the three lines written in SetUp.
    EXPECT_EQ(form->Label98[0]->text(), u"예정 = 3"_s);
    const QStringList lines = listLines(form->List1);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0],
              u" 2026-12-10 07:55:00 007 고강도25   2 5.50 007 01 001 "_s
              u"  100  200  300  400  500  600 70.5   80   90 1.00 2.00 3.00 4.00 B 1 002"_s);
    // The line is 127 CP949 columns; each Hangul character takes two, so its character count is
    // smaller.
    EXPECT_EQ(cp949::width(lines[0]), 127);
    // Record texts follow time order: b (002) heads the list, then a 001, c 003 and d 004.
    EXPECT_EQ(ShipmentLogLineRecordText(lines[1]), u"001"_s);
    EXPECT_EQ(ShipmentLogLineRecordText(lines[2]), u"003"_s);
    EXPECT_EQ(ShipmentLogLineRecordText(lines[3]), u"004"_s);
    EXPECT_EQ(form->Label9->text(), u"전체 4건"_s);
    EXPECT_TRUE(framesShown());
    EXPECT_FALSE(form->Command13->isEnabled());
    EXPECT_EQ(form->chosenDay(), Chosen);
    EXPECT_EQ(state.ReportDate, Chosen);
    // The dispatch screen's day does not move, and the schedule is only read.
    EXPECT_EQ(state.WorkDate, u"20261212"_s);
    EXPECT_EQ(machine.readFile(archivefixture::ScheduleFileOf(Chosen)), scheduleBefore);
}

TEST_F(ArchivedDayScreenTest, DateBoxesPadOnEnterAndHandOverWhenFull)
{
    click(form->Text1[1]);
    typeInto(form->Text1[1], u"5"_s);
    EXPECT_EQ(form->Text1[1]->text(), u"5"_s);
    // Enter pads a one-digit month to two digits and hands focus to the confirm button.
    sendKey(form->Text1[1], Qt::Key_Return, u"\r"_s);
    EXPECT_EQ(form->Text1[1]->text(), u"05"_s);
    EXPECT_EQ(form->focusWidget(), form->Command95);
    // The year box is never padded; the day box completes without Enter.
    click(form->Text1[0]);
    typeInto(form->Text1[0], u"26"_s);
    sendKey(form->Text1[0], Qt::Key_Return, u"\r"_s);
    // A two-digit year stays as typed, and the confirm below refuses it.
    EXPECT_EQ(form->Text1[0]->text(), u"26"_s);
    click(form->Text1[2]);
    typeInto(form->Text1[2], u"7"_s);
    click(form->Command95);  // pads the day as Enter would, then refuses the year
    EXPECT_EQ(form->Text1[2]->text(), u"07"_s);
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(state.WorkDate, u"20261212"_s);

    // In a full box only a key that types hands over: not an arrow, not Ctrl+A.
    form->Text1[2]->setFocus();
    QTest::keyClick(form->Text1[2], Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(form->Text1[2], Qt::Key_Left);
    QTest::keyClick(form->Text1[2], Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(form->Text1[2], Qt::Key_End);
    EXPECT_EQ(form->focusWidget(), form->Text1[2]);
    EXPECT_EQ(form->Text1[2]->text(), u"07"_s);
    // Delete at the end removes nothing, yet counts as a typing key, so the full box hands over.
    QTest::keyClick(form->Text1[2], Qt::Key_Delete);  // deletes nothing at the end, yet types
    EXPECT_EQ(form->focusWidget(), form->Command95);
}

TEST_F(ArchivedDayScreenTest, ADayThatIsNoDateIsRefusedBeforeAnyFile)
{
    struct Case {
        QString y, m, d;
    };
    // A month of 13, the 30th of February, a letter in the year, a two-digit year, an empty month
    // and dots for the month must each be refused.
    for (const Case& c : {Case{u"2026"_s, u"13"_s, u"10"_s}, Case{u"2026"_s, u"02"_s, u"30"_s},
                          Case{u"20a6"_s, u"12"_s, u"10"_s}, Case{u"26"_s, u"12"_s, u"10"_s},
                          Case{u"2026"_s, u""_s, u"10"_s}, Case{u"2026"_s, u".."_s, u"10"_s}}) {
        SCOPED_TRACE((c.y + c.m + c.d).toStdString());
        dialogs.clear();
        confirm(c.y, c.m, c.d);
        ASSERT_EQ(dialogs.count(), 1);
        EXPECT_EQ(dialogs.last().text,
                  u"보관 일자가 올바르지 않습니다. \r\r확인후 입력하여 주시기 바랍니다.\r\r"_s);
        EXPECT_EQ(dialogs.last().style, 16);
        EXPECT_EQ(dialogs.last().title, u"일자 착오 메세지"_s);
        EXPECT_TRUE(framesHidden());
        // The file counts stay as SetUp and the fixture left them: a refused day creates neither a
        // schedule nor an archive.
        EXPECT_EQ(QDir(machine.workPath() + u"/ye"_s).entryList(QDir::Files).size(), 2);
        EXPECT_EQ(QDir(machine.workPath() + u"/il"_s).entryList(QDir::Files).size(), 1);
    }
}

TEST_F(ArchivedDayScreenTest, ADayWithoutScheduleEmptiesTheListsAndKeepsTheFrames)
{
    const QString noSchedule = u"예정 내역이 없습니다. \r\r예정 내역을 확인하시기 바랍니다.\r\r"_s;
    // Unconfirmed: the frames stay hidden, and no schedule file is left behind.
    confirm(u"2026"_s, u"12"_s, u"09"_s);
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().text, noSchedule);
    EXPECT_EQ(dialogs.last().style, 16);
    EXPECT_EQ(dialogs.last().title, u"예정 내역 없음 메세지"_s);
    // The schedule count still updates, to zero.
    EXPECT_EQ(form->Label98[0]->text(), u"예정 = 0"_s);
    EXPECT_FALSE(machine.exists(archivefixture::ScheduleFileOf(u"20261209"_s)));
    EXPECT_TRUE(framesHidden());
    EXPECT_EQ(state.WorkDate, u"20261212"_s);

    // A torn schedule file holds no line either, but keeps its bytes.
    machine.writeFile(archivefixture::ScheduleFileOf(u"20261208"_s), QByteArray(100, '1'));
    dialogs.clear();
    confirm(u"2026"_s, u"12"_s, u"08"_s);
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().text, noSchedule);
    EXPECT_EQ(machine.readFile(archivefixture::ScheduleFileOf(u"20261208"_s)), QByteArray(100, '1'));

    // Confirmed, and the same day's schedule is gone meanwhile: both lists
    // empty, the frames as they were.
    dialogs.clear();
    confirm();
    click(form->Command12);
    ASSERT_GT(form->List2->count(), 0);
    // The schedule is removed after the report was filled, so the second confirm must clear both
    // lists.
    QFile::remove(machine.host(archivefixture::ScheduleFileOf(Chosen)));
    click(form->Command95);
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().text, noSchedule);
    EXPECT_EQ(form->List1->count(), 0);
    EXPECT_EQ(form->List2->count(), 0);
    EXPECT_TRUE(framesShown());
}

TEST_F(ArchivedDayScreenTest, AMissingArchiveFolderIsReportedAndLeavesTheDayUnconfirmed)
{
    confirm();
    ASSERT_TRUE(framesShown());
    // Removing the archive folder after a good confirm makes the next confirm fail on its path.
    QDir(machine.workPath() + u"/il"_s).removeRecursively();
    click(form->Command95);
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().text, u"경로를 찾을 수 없습니다.   76\r\r작업 중 중대한 ERROR가 생겼습니다."_s);
    EXPECT_EQ(dialogs.last().title, u"Error Message           "_s);
    // After the error the day is withdrawn: frames hidden, no chosen day and an empty list.
    EXPECT_TRUE(framesHidden());
    EXPECT_EQ(form->chosenDay(), QString());
    EXPECT_EQ(form->List1->count(), 0);
}

TEST_F(ArchivedDayScreenTest, ChangingTheDayAfterConfirmationWithdrawsIt)
{
    confirm();
    pickLine(0);
    ASSERT_TRUE(form->Command13->isEnabled());
    // A key that changes nothing keeps the day.
    sendKey(form->Text1[2], Qt::Key_Left, {});
    EXPECT_TRUE(framesShown());
    EXPECT_TRUE(form->Command13->isEnabled());
    // A typed character withdraws it, without a click into the box.
    form->Text1[2]->setFocus();
    // The caret goes to the end so Backspace deletes the last digit and the text really changes.
    form->Text1[2]->end(false);
    sendKey(form->Text1[2], Qt::Key_Backspace, {});
    EXPECT_TRUE(framesHidden());
    EXPECT_FALSE(form->Command13->isEnabled());
    EXPECT_EQ(form->chosenDay(), QString());
    // The lists keep what they showed; a pick no longer enables the reissue.
    EXPECT_EQ(form->List1->count(), 4);
    pickLine(1);
    EXPECT_FALSE(form->Command13->isEnabled());
}

TEST_F(ArchivedDayScreenTest, AnEmptyArchiveIsReportedAndAShortOneListsNothing)
{
    dialogs.clear();
    // A marker text, so the test sees that an empty archive leaves the count label untouched.
    form->Label9->setText(u"before"_s);
    machine.writeFile(archivefixture::ArchiveFile(Chosen), {});
    confirm();
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().text, u"확인하실 자료가 없습니다.\r\r"_s);
    EXPECT_EQ(dialogs.last().style, 64);
    EXPECT_EQ(dialogs.last().title, u"확인 자료 없음"_s);
    EXPECT_EQ(form->List1->count(), 0);
    EXPECT_EQ(form->Label9->text(), u"before"_s);
    EXPECT_TRUE(framesShown());
    // Bytes, but not one whole record: an empty list counted 0, no message.
    dialogs.clear();
    // 100 blanks are fewer bytes than one record: the list stays empty and counts 0 without a box.
    machine.writeFile(archivefixture::ArchiveFile(Chosen), QByteArray(100, ' '));
    confirm();
    EXPECT_EQ(dialogs.count(), 0);
    EXPECT_EQ(form->List1->count(), 0);
    EXPECT_EQ(form->Label9->text(), u"전체 0건"_s);
    EXPECT_TRUE(framesShown());
    // A missing archive is made empty.
    QFile::remove(machine.host(archivefixture::ArchiveFile(Chosen)));
    confirm();
    EXPECT_TRUE(machine.exists(archivefixture::ArchiveFile(Chosen)));
    EXPECT_EQ(dialogs.last().title, u"확인 자료 없음"_s);
}

// ---------------------------------------------------------------------------
// Reports.

TEST_F(ArchivedDayScreenTest, ChronologicalReportOfTheChosenDayPrintsPageByPage)
{
    confirm();
    click(form->Command12);
    const QStringList lines = listLines(form->List2);
    // 9 heading lines, one line per load, then 12 lines of totals and the closing line.
    ASSERT_EQ(lines.size(), 9 + 4 + 12);
    EXPECT_EQ(lines[2], blanks(88) + u"|------|------|------|------|------|------|"_s);
    EXPECT_EQ(lines[5],
              u" 2026-12-12    09:05:30         Page =   1"_s + blanks(22)
                  + u"2026 년 12 월 10 일자   |      |      |      |      |      |      |"_s);
    // The body follows stored order, a before b, unlike the time-sorted day list; mix 005 shows as
    // 5.
    EXPECT_EQ(lines[9],
              u"  1   5 25-21-12   2026-12-10 08:10:00 6.00 012 003 A "_s
              u"   100   200   300   400   500   600  70.5    80    90  1.00  2.00  3.00  4.00"_s);
    EXPECT_TRUE(lines[10].startsWith(u"  2   7 고강도25   2026-12-10 07:55:00 5.50 007 001 B "_s));
    // The grand total is 6.00 + 5.50 + 3.00 + 2.00 = 16.50; panel A holds a and c (9.00), panel B
    // holds b and d (7.50).
    EXPECT_TRUE(lines[14].startsWith(u"           GRAND   TOTAL              16.50"_s));
    EXPECT_TRUE(lines[17].startsWith(u"      A -  PANEL   TOTAL               9.00"_s));
    EXPECT_TRUE(lines[20].startsWith(u"      B -  PANEL   TOTAL               7.50"_s));
    EXPECT_EQ(lines[23], u"   총  4 차량이  출하되었습니다."_s);
    EXPECT_EQ(form->Label11->text(), u" 출력 종류 선택후 출력가능 "_s);
    EXPECT_FALSE(form->hourglass());

    click(form->Command98);
    QByteArray expected;
    // Every preview line but the last is sent as CP949 plus CRLF, then a form-feed line, so the
    // last list line is not printed.
    for (int i = 0; i < lines.size() - 1; ++i)
        expected += cp949::encode(lines[i]) + CRLF;
    expected += "\x0c" + CRLF;
    EXPECT_EQ(printer.bytes(), expected);
    // Printing leaves the preview for another copy.
    EXPECT_EQ(listLines(form->List2), lines);
}

TEST_F(ArchivedDayScreenTest, OfficeReportReadsTheChosenDaysScheduleAndBlanksMissingLines)
{
    confirm();
    click(form->Command11);
    const QStringList lines = listLines(form->List2);
    ASSERT_EQ(lines.size(), 9 + 4 + 5);
    EXPECT_TRUE(lines[5].contains(blanks(22) + u"2026 년 12 월 10 일자"_s));
    EXPECT_EQ(
        lines[7],
        u"번호 예정 민관구분 주문서NO   거래처명            현장명              제 품 명           수  량  혼화제      차량대수  비   고  "_s);
    // The order columns of a blank order line: order number, customer, site, product, then an
    // empty mix code in brackets.
    const QString noLine
        = blanks(7) + blanks(10) + u" "_s + blanks(20) + blanks(20) + blanks(10) + u"(   )"_s;
    const QStringList body{
        u"  1   00    "_s + noLine + u"      3.00  "_s + blanks(10) + u"       1"_s,
        u"  2   01    관수   A-100      가나다라마바사아자차서울 아파트 현장    25-24-15  (007)      5.50  지연제    "_s
        u"       1"_s,
        u"  3   03    민수   "_s + blanks(10)
            + u" 한국건설            서울 아파트 현장    25-21-12  (005)      6.00  "_s + blanks(10)
            + u"       1"_s,
        u"  4   09    "_s + noLine + u"      2.00  "_s + blanks(10) + u"       1"_s,
    };
    EXPECT_EQ(lines.mid(9, 4), body);
    for (const QString& line : body)
        EXPECT_EQ(cp949::width(line), 115) << line.toStdString();
    EXPECT_EQ(lines[13], QString(132, u'-'));
    // 16.50 is right-aligned in 75 columns after the label and the load count 4 in the next 20.
    EXPECT_EQ(lines[14],
              u"GRAND   TOTAL       "_s + u"16.50"_s.rightJustified(75, u' ')
                  + u"4"_s.rightJustified(20, u' '));
    EXPECT_EQ(lines[16], u"   총  4 예정이 출하되었습니다."_s);
    EXPECT_EQ(lines[17], QString(132, u'*'));
    EXPECT_EQ(form->Label11->text(), u" 출력 종류 선택후 출력가능 "_s);
}

TEST_F(ArchivedDayScreenTest, OfficeReportOfAnEmptyArchiveShowsTheNoDataBoxAndPrintsNothing)
{
    confirm();
    click(form->Command12);
    // The archive becomes 160 blanks after a good report, which the office report finds holds
    // nothing to list.
    machine.writeFile(archivefixture::ArchiveFile(Chosen), QByteArray(160, ' '));
    form->Label9->setText(u"before"_s);
    dialogs.clear();
    click(form->Command11);
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().text, u"확인하실 자료가 없습니다.\r\r"_s);
    EXPECT_EQ(dialogs.last().style, 64);
    EXPECT_EQ(dialogs.last().title, u"확인 자료 없음"_s);
    EXPECT_EQ(form->List2->count(), 0);
    EXPECT_EQ(form->Label9->text(), u"before"_s);
    // The failed report emptied List2, so printing sends no bytes at all.
    click(form->Command98);
    EXPECT_EQ(printer.bytes(), QByteArray());
}

TEST_F(ArchivedDayScreenTest, GroupedReportsReadTheArchiveUnderTheArchivedDayHeader)
{
    confirm();
    struct Case {
        QPushButton* button;
        QString busyFree;  // a text the report must hold
    };
    for (const Case& c : {Case{form->Command1, u"제 품 명    "_s},
                          Case{form->Command8, u"서울 아파트 현장"_s}, Case{form->Command9, u"한국건설"_s}}) {
        SCOPED_TRACE(c.button->objectName().toStdString());
        click(c.button);
        const QStringList lines = listLines(form->List2);
        ASSERT_GT(lines.size(), 9);
        EXPECT_EQ(lines[2], blanks(88) + u"|------|------|------|------|------|------|"_s);
        EXPECT_TRUE(lines[5].contains(u"2026 년 12 월 10 일자"_s));
        EXPECT_TRUE(lines.join(u'\n').contains(c.busyFree));
        // The work date's schedule names another customer for line 3.
        EXPECT_FALSE(lines.join(u'\n').contains(u"대한건설"_s));
        EXPECT_EQ(form->Label11->text(), u" 출력 종류 선택후 출력가능 "_s);
    }
}

// ---------------------------------------------------------------------------
// Slip reissue.

TEST_F(ArchivedDayScreenTest, ReissuePrintsThePickedLoadWithTheChosenDaysLineOncePerPick)
{
    writeLayout(layoutOf(
        {{u"12"_s, u"  "_s, u"61"_s, u"04"_s, u"63"_s, u"09"_s, u"42"_s, u"13"_s}, {u"99"_s, u"11"_s}}));
    confirm();
    pickLine(1);  // 08:10:00, record 001, order line 03
    EXPECT_TRUE(form->Command13->isEnabled());
    // The pick stores the archive record number as text; PrintDeliverySlip reads that record from
    // the chosen day's archive.
    EXPECT_EQ(state.SlipRecordNo, u"001"_s);
    click(form->Command13);
    // 11 inches of paper are 64 lines; the customer name is its 24 columns.
    EXPECT_EQ(printer.bytes(),
              QByteArray("\x1b"
                         "C")
                  + char(64) + CRLF + "005 6.00 012 " + cp949::encode(u"한국건설"_s) + QByteArray(16, ' ')
                  + CRLF + "\x0c" + CRLF
                  + QByteArray("\x1b"
                               "C")
                  + char(66) + CRLF);
    EXPECT_EQ(form->List1->currentRow(), -1);
    EXPECT_FALSE(form->Command13->isEnabled());
    EXPECT_EQ(form->focusWidget(), form->Command99);
    // The screen reissues in mode YY; PrintDeliverySlip returns the mode to Y afterwards.
    EXPECT_EQ(state.SlipPrintMode, u"Y"_s);
    EXPECT_EQ(state.WorkDate, u"20261212"_s);

    // A second slip needs another pick.
    click(form->Command13);
    // Still the first slip's four lines: the button was disabled by the reissue, so this click
    // prints nothing.
    EXPECT_EQ(printer.lines().size(), 4);
    pickLine(0);
    EXPECT_EQ(state.SlipRecordNo, u"002"_s);
    click(form->Command13);
    // Picking b, record 002, enables the button again and its slip adds four more lines.
    EXPECT_EQ(printer.lines().size(), 8);
}

TEST_F(ArchivedDayScreenTest, ALineClickedAgainIsPickedAgain)
{
    confirm();
    pickLine(1);
    ASSERT_EQ(state.SlipRecordNo, u"001"_s);
    // A marker value, so the test sees the second click on the same line store the record number
    // again.
    state.SlipRecordNo = u"x"_s;
    form->Command12->setFocus();
    pickLine(1);  // the line still selected
    EXPECT_EQ(state.SlipRecordNo, u"001"_s);
    EXPECT_TRUE(form->Command13->isEnabled());
    EXPECT_EQ(form->focusWidget(), form->Command99);
}

TEST_F(ArchivedDayScreenTest, AFailedReportLeavesTheScreenIdleUnderItsErrorBox)
{
    confirm();
    QStringList statusAtBox;
    // Records the status text at the moment each box is shown, to check it is already idle then.
    dialogs.whileOpen([&](const ShownBox&) { statusAtBox << form->Label11->text(); });
    QDir(machine.workPath() + u"/il"_s).removeRecursively();
    // The time-order report and a grouped report both read the removed archive folder.
    for (QPushButton* report : {form->Command12, form->Command1}) {
        statusAtBox.clear();
        dialogs.clear();
        click(report);
        ASSERT_EQ(dialogs.count(), 1) << report->objectName().toStdString();
        EXPECT_EQ(dialogs.last().title, u"Error Message           "_s);
        EXPECT_EQ(statusAtBox, QStringList{u" 출력 종류 선택후 출력가능 "_s});
        EXPECT_EQ(form->Label11->text(), u" 출력 종류 선택후 출력가능 "_s);
        EXPECT_EQ(form->focusWidget(), form->Command99);
        EXPECT_FALSE(form->hourglass());
    }
}

// ---------------------------------------------------------------------------
// Office backup.

TEST_F(ArchivedDayScreenTest, BackupWritesEveryRecordInFileOrder)
{
    // 900 old bytes, more than the new content, so the size below shows the file is replaced, not
    // overwritten in place.
    machine.writeFile(faout(), QByteArray(900, 'o'));
    confirm();
    click(form->Command14);
    const QByteArray written = machine.readFile(faout());
    // Each record is written as 111 bytes plus CRLF, 113 in all, in stored order.
    ASSERT_EQ(written.size(), 4 * 113);
    // Fields run on without separators; the closing A31 is a's panel, order kind and admixture
    // class, as b's ends in B12.
    EXPECT_EQ(written.left(113),
              QByteArray("2026-12-1008:10:0000525-21-12  6.0001203003"
                         "  100  200  300  400  500  600 70.5   80   90 1.00 2.00 3.00 4.00A31")
                  + CRLF);
    EXPECT_TRUE(written.mid(113, 113).startsWith("2026-12-1007:55:00007" + cp949::encode(u"고강도25  "_s)));
    EXPECT_TRUE(written.mid(113, 113).endsWith("B12\r\n"));
    EXPECT_EQ(dialogs.count(), 0);
    EXPECT_EQ(form->Label11->text(), u" 출력 종류 선택후 출력가능 "_s);
}

TEST_F(ArchivedDayScreenTest, BackupOfAnEmptyListWritesNothing)
{
    machine.writeFile(faout(), "kept");
    machine.writeFile(archivefixture::ArchiveFile(Chosen), {});
    confirm();
    dialogs.clear();
    // A marker status, to see the empty backup still returns the status to idle.
    form->Label11->setText(u"x"_s);
    click(form->Command14);
    EXPECT_EQ(machine.readFile(faout()), QByteArray("kept"));
    EXPECT_EQ(dialogs.count(), 0);
    EXPECT_EQ(form->Label11->text(), u" 출력 종류 선택후 출력가능 "_s);
}

TEST_F(ArchivedDayScreenTest, AFailedBackupKeepsTheOldFileAndItsStatus)
{
    machine.writeFile(faout(), "kept");
    confirm();
    // The archive folder disappears before the backup reads it.
    QDir(machine.workPath() + u"/il"_s).removeRecursively();
    click(form->Command14);
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().text, u"경로를 찾을 수 없습니다.   76\r\r작업 중 중대한 ERROR가 생겼습니다."_s);
    EXPECT_EQ(dialogs.last().style, 64);
    EXPECT_EQ(dialogs.last().title, u"Error Message           "_s);
    EXPECT_EQ(machine.readFile(faout()), QByteArray("kept"));
    // Only the old faout.dat remains on the floppy: the failed backup leaves no other file there.
    EXPECT_EQ(QDir(machine.paths().floppyFolder()).entryList(QDir::Files), QStringList{u"faout.dat"_s});
    // Closing the box is no activation: the status keeps the backup's text.
    EXPECT_EQ(form->Label11->text(), u"사무실용 BACK UP중 입니다."_s);

    // No floppy at all: the same box, nothing written.
    QDir(machine.paths().floppyFolder()).removeRecursively();
    machine.writeFile(archivefixture::ArchiveFile(Chosen), archivefixture::Bytes(chosenDayLoads()));
    dialogs.clear();
    click(form->Command14);
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_TRUE(dialogs.last().text.startsWith(u"경로를 찾을 수 없습니다.   76"_s));
    EXPECT_FALSE(QDir(machine.paths().floppyFolder()).exists());
}

TEST_F(ArchivedDayScreenTest, ClosingKeepsTheWorkDateAndReopeningStartsOverOnToday)
{
    confirm();
    // Command99 closes the screen; WorkDate stays put.
    click(form->Command99);
    EXPECT_FALSE(form->isLoaded());
    EXPECT_EQ(state.WorkDate, u"20261212"_s);
    // Reopening shows today's day again, with no frames, no list and no chosen day.
    screens.show(u"Form26"_s);
    EXPECT_TRUE(framesHidden());
    EXPECT_EQ(form->List1->count(), 0);
    EXPECT_EQ(form->Text1[2]->text(), u"12"_s);
    EXPECT_EQ(form->chosenDay(), QString());
}

// The backup follows the archive, not the list: a day of more loads than the
// list can number is still backed up whole.
TEST_F(ArchivedDayScreenTest, TheBackupTakesEveryLoadOfTheArchiveWhetherListedOrNot)
{
    // At exactly MaxRecords loads the list shows them all; one more and the list stays empty,
    // while the backup still writes every load.
    for (const int loads : {logline::MaxRecords, logline::MaxRecords + 1}) {
        SCOPED_TRACE(loads);
        machine.writeFile(archivefixture::ArchiveFile(Chosen),
                          archivefixture::Bytes(std::vector<Load>(size_t(loads), chosenDayLoads()[0])));
        machine.writeFile(faout(), "kept");
        confirm();
        EXPECT_EQ(form->List1->count(), loads > logline::MaxRecords ? 0 : loads);
        dialogs.clear();
        click(form->Command14);
        EXPECT_EQ(dialogs.count(), 0);
        const QByteArray written = machine.readFile(faout());
        EXPECT_EQ(written.size(), loads * 113);
        EXPECT_EQ(written.count(CRLF), loads);
    }
}

}  // namespace
