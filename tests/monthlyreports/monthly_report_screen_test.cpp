// The monthly report screen driven through its controls: opening from the
// shipment menu, typing and confirming the month, building a report into the
// preview, the empty month, a refused month and printing.
#include "foundation/foundation_registry_ui.h"
#include "foundation/shipment_menu_screen.h"
#include "monthlyreports/month_fixture.h"
#include "monthlyreports/monthly_report_screen.h"
#include "monthlyreports/monthlyreports_registry_ui.h"
#include "platform/cp949.h"
#include "support/app_fixture.h"
#include "support/typing.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Status label text while no report is being built; every build must leave the label at this text.
const QString Idle = u" 출력 종류 선택후 출력가능 "_s;
// A preview line of 132 asterisks marks a page break; printing sends a form feed in its place.
const QString pageBreak = QString(132, u'*');

// Clicks into the box (which empties it) and types the text key by key.
void retype(QLineEdit* box, const QString& text)
{
    QTest::mouseClick(box, Qt::LeftButton);
    typing::keys(box, text);
}

// Copies the texts of the list rows in order, so a whole preview can be compared in one check.
QStringList items(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Each test starts on 2024-04-02 at 09:15 with the shipment menu shown and activated. The monthly
// screen Form24 is fetched here but only shown by open().
class MonthlyScreenTest : public ::testing::Test {
protected:
    MonthlyScreenTest()
    {
        // The clock date decides the year and month the screen opens on and the TodayDay it
        // records.
        app.clock.setDate(u"2024-04-02"_s);
        app.clock.setTime(u"09:15:00"_s);
        monthfixture::prepare(app.machine, app.state);
        registerFoundationScreens(app.ctx());
        registerMonthlyreportsScreens(app.ctx());
        menu = &app.screens.get<Form2>(u"Form2"_s);
        app.screens.show(u"Form2"_s);
        menu->Form_Activate();
        form = &app.screens.get<Form24>(u"Form24"_s);
    }

    // Opens the monthly screen the way the operator does, through the menu's Command4. If the
    // button is disabled or the screen stays hidden, a fatal failure is recorded and the helper
    // returns early.
    void open()
    {
        ASSERT_TRUE(menu->Command4->isEnabled());
        menu->Command4->click();
        ASSERT_TRUE(form->isVisible());
    }

    // Retypes both boxes and clicks the confirm button Command95; for a real month this shows the
    // report frames.
    void confirm(const QString& year, const QString& month)
    {
        retype(form->Text1[0], year);
        retype(form->Text1[1], month);
        QTest::mouseClick(form->Command95, Qt::LeftButton);
    }

    AppFixture app;
    Form2* menu = nullptr;
    Form24* form = nullptr;
};

TEST_F(MonthlyScreenTest, OpensOnTodaysMonthWithTheReportsHidden)
{
    // Report month from an earlier use, set so the test can see that opening does not change it.
    app.state.ReportMonth = u"202312"_s;
    open();
    EXPECT_EQ(form->windowTitle(), u"월보 출력"_s);
    EXPECT_EQ(form->Text1[0]->text(), u"2024"_s);
    EXPECT_EQ(form->Text1[1]->text(), u"04"_s);
    EXPECT_EQ(app.state.TodayDay, u"02"_s);
    EXPECT_TRUE(form->Frame1->isHidden());
    EXPECT_TRUE(form->Frame2->isHidden());
    EXPECT_EQ(form->List2->count(), 0);
    EXPECT_EQ(form->Label11->text(), Idle);
    EXPECT_EQ(form->focusWidget(), form->Command99);
    // Opening leaves the report month of the last use.
    EXPECT_EQ(app.state.ReportMonth, u"202312"_s);
    const std::pair<int, QString> captions[] = {
        {1, u"배합,일자별 내역 출력"_s},   {2, u"차량,일자별 내역 출력"_s}, {3, u"납품처,일자별 내역 출력"_s},
        {4, u"거래처,일자별 내역 출력"_s}, {5, u"일자별 내역 출력"_s},      {6, u"배합별 내역 출력"_s},
        {7, u"차량별 내역 출력"_s},        {8, u"납품처별 내역 출력"_s},    {9, u"거래처별 내역 출력"_s},
    };
    for (const auto& [n, caption] : captions) {
        const auto* button = form->findChild<QPushButton*>(u"Command%1"_s.arg(n));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), caption);
        // Buttons 1 to 4 belong to Frame1 and 5 to 9 to Frame2, so each group shows or hides with
        // its frame.
        EXPECT_EQ(button->parentWidget(), n <= 4 ? form->Frame1 : form->Frame2);
    }

    form->Command99->click();
    EXPECT_FALSE(form->isLoaded());
}

TEST_F(MonthlyScreenTest, TypingAndConfirmingTheMonthThenBuildingAReport)
{
    monthfixture::writeMonth(app.machine, app.state);
    open();
    // The year box is never padded; a one-digit month gets its "0" on Enter
    // and a full month box sets the report month at once.
    retype(form->Text1[0], u"2024"_s);
    retype(form->Text1[1], u"3"_s);
    EXPECT_EQ(form->Text1[1]->text(), u"3"_s);
    typing::enter(form->Text1[1]);
    EXPECT_EQ(form->Text1[1]->text(), u"03"_s);
    EXPECT_EQ(app.state.ReportMonth, u"202403"_s);
    EXPECT_EQ(form->focusWidget(), form->Command95);
    EXPECT_TRUE(form->Frame1->isHidden());

    form->Command95->click();
    EXPECT_FALSE(form->Frame1->isHidden());
    EXPECT_FALSE(form->Frame2->isHidden());

    // The truck report has 9 heading lines, one line per truck and 6 closing lines. Truck 007
    // carries three 6.00 loads, 18.00 in all, and material 1 adds up to 800 + 750 + 800 = 2350.
    // Material 7 gives 1.25 + 0.50 + 1.00 = 2.75, shown as 2.8, and material 10 gives 1.005 + 0 +
    // 0.5 = 1.505, shown as 1.51.
    form->findChild<QPushButton*>(u"Command7"_s)->click();
    const QStringList shown = items(form->List2);
    ASSERT_EQ(shown.size(), 9 + 2 + 6);
    EXPECT_EQ(
        shown[9],
        u"  007  홍길동          18.00    2350       0       0       0       0       0     2.8       0       0    1.51    0.00    0.00    0.00"_s);
    EXPECT_EQ(shown[15], u"   총  2 차량이  수고하셨습니다."_s);
    EXPECT_EQ(form->Label11->text(), Idle);
    EXPECT_EQ(form->focusWidget(), form->Command99);
    // Building a report sets the report date to the month's last day.
    EXPECT_EQ(app.state.ReportDate, u"20240331"_s);

    // The next report replaces the preview.
    form->findChild<QPushButton*>(u"Command5"_s)->click();
    const QStringList dates = items(form->List2);
    ASSERT_EQ(dates.size(), 9 + 3 + 6);
    EXPECT_EQ(dates[9].left(28), u"  2024-02-29            3.00"_s);

    // Typing the month box full changes the month for the next report but
    // keeps the preview; confirming clears it.
    retype(form->Text1[1], u"05"_s);
    EXPECT_EQ(app.state.ReportMonth, u"202405"_s);
    EXPECT_EQ(items(form->List2), dates);
    // Confirming a valid month empties the preview without any dialog, even for a month with no
    // data.
    form->Command95->click();
    EXPECT_EQ(form->List2->count(), 0);
    EXPECT_EQ(app.dialogs.count(), 0);
}

TEST_F(MonthlyScreenTest, AMonthThatIsNotRealIsRefused)
{
    open();
    // Set after opening so each refused case can be checked against an unchanged month.
    app.state.ReportMonth = u"202403"_s;
    const QString message = u"월보 년월이 올바르지 않습니다. \r\r확인후 입력하여 주시기 바랍니다.\r\r"_s;
    // Cases: a two-digit year, month 13, month 00, a letter in the year and an empty month box.
    const std::pair<QString, QString> months[] = {
        {u"24"_s, u"03"_s},   {u"2024"_s, u"13"_s},   {u"2024"_s, u"00"_s},
        {u"20a4"_s, u"03"_s}, {u"2024"_s, QString()},
    };
    for (const auto& [year, month] : months) {
        SCOPED_TRACE((year + u"/"_s + month).toStdString());
        app.dialogs.clear();
        retype(form->Text1[0], year);
        retype(form->Text1[1], month);
        // The full month box leaves the report month alone.
        EXPECT_EQ(app.state.ReportMonth, u"202403"_s);
        // Each refusal shows one critical message and keeps both report frames hidden.
        form->Command95->click();
        ASSERT_EQ(app.dialogs.count(), 1);
        EXPECT_EQ(app.dialogs.last().text, message);
        EXPECT_EQ(app.dialogs.last().style, mb::Critical);
        EXPECT_EQ(app.dialogs.last().title, u"일자 착오 메세지"_s);
        EXPECT_TRUE(form->Frame1->isHidden());
        EXPECT_EQ(app.state.ReportMonth, u"202403"_s);
    }
}

TEST_F(MonthlyScreenTest, AReportRunsOnTheMonthTheBoxesShowOrIsRefused)
{
    monthfixture::writeMonth(app.machine, app.state);
    open();
    confirm(u"2024"_s, u"03"_s);
    ASSERT_FALSE(form->Frame2->isHidden());
    auto* report = form->findChild<QPushButton*>(u"Command7"_s);
    report->click();
    const QStringList march = items(form->List2);
    ASSERT_FALSE(march.isEmpty());

    // The boxes now read 2024/13: no report of March under them.
    retype(form->Text1[1], u"13"_s);
    app.dialogs.clear();
    report->click();
    ASSERT_EQ(app.dialogs.count(), 1);
    EXPECT_EQ(app.dialogs.last().text,
              u"월보 년월이 올바르지 않습니다. \r\r확인후 입력하여 주시기 바랍니다.\r\r"_s);
    EXPECT_EQ(app.dialogs.last().title, u"일자 착오 메세지"_s);
    EXPECT_EQ(app.dialogs.last().style, mb::Critical);
    EXPECT_EQ(items(form->List2), march);  // the preview keeps what it showed
}

TEST_F(MonthlyScreenTest, APreviewLineShowsWholeWithoutSideScrolling)
{
    monthfixture::writeMonth(app.machine, app.state);
    open();
    confirm(u"2024"_s, u"03"_s);
    form->findChild<QPushButton*>(u"Command7"_s)->click();
    // Pending events are processed first so the list's layout has settled before its width is
    // measured.
    QApplication::processEvents();
    // Width of 132 characters in the list's font, the length of a page-break line; the viewport
    // must be at least this wide and show no side scroll bar.
    const int widest = form->List2->fontMetrics().horizontalAdvance(QString(132, u'0'));
    EXPECT_GE(form->List2->viewport()->width(), widest);
    EXPECT_FALSE(form->List2->horizontalScrollBar()->isVisible());
}

TEST_F(MonthlyScreenTest, AnEmptyMonthShowsItsMessageAndChangesNothing)
{
    monthfixture::writeMonth(app.machine, app.state);
    open();
    // May 2024 has no archives, so the report finds nothing to show.
    confirm(u"2024"_s, u"05"_s);
    ASSERT_FALSE(form->Frame2->isHidden());
    auto* button = form->findChild<QPushButton*>(u"Command9"_s);
    button->setFocus();
    // A marker text on the status label shows that an empty report does not touch it.
    form->Label11->setText(u"이전 상태"_s);
    button->click();
    ASSERT_EQ(app.dialogs.count(), 1);
    EXPECT_EQ(app.dialogs.last().text, u"확인하실 자료가 없습니다.\r\r"_s);
    EXPECT_EQ(app.dialogs.last().style, mb::Information);
    EXPECT_EQ(app.dialogs.last().title, u"확인 자료 없음"_s);
    EXPECT_EQ(form->Label11->text(), u"이전 상태"_s);
    EXPECT_EQ(form->focusWidget(), button);
    EXPECT_EQ(form->List2->count(), 0);
    // The wait cursor is off again after the empty report.
    EXPECT_FALSE(form->hourglass());
}

TEST_F(MonthlyScreenTest, ANameFileThatCannotBeOpenedAbandonsTheReport)
{
    monthfixture::writeMonth(app.machine, app.state);
    QFile::remove(app.machine.host(u"c:\\zir\\nab.dat"_s));
    // A folder now stands where the name file should be, so opening it as a file fails.
    QDir().mkpath(app.machine.host(u"c:\\zir\\nab.dat"_s));
    open();
    confirm(u"2024"_s, u"03"_s);
    // The failed open shows one error dialog and abandons the report. The preview stays empty, the
    // label idle and the wait cursor off.
    form->findChild<QPushButton*>(u"Command3"_s)->click();
    ASSERT_EQ(app.dialogs.count(), 1);
    EXPECT_EQ(app.dialogs.last().title, u"Error Message           "_s);
    EXPECT_EQ(form->List2->count(), 0);
    EXPECT_EQ(form->Label11->text(), Idle);
    EXPECT_FALSE(form->hourglass());
}

TEST_F(MonthlyScreenTest, PrintingSendsThePagesWithAFormFeedAfterEach)
{
    QList<ShipmentRecord> loads;
    // Forty-seven trucks with one load each on 2024-03-10 make the truck report long enough to
    // contain two page-break lines.
    for (int t = 1; t <= 47; ++t)
        loads << monthfixture::load(u"2024-03-10"_s, u"001"_s, u"A"_s, u"1.00"_s,
                                    QString::number(t).rightJustified(3, u'0'), u"01"_s, u"001"_s, {});
    monthfixture::writeArchive(app.paths, app.state, u"20240310"_s, loads);
    open();
    confirm(u"2024"_s, u"03"_s);
    form->findChild<QPushButton*>(u"Command7"_s)->click();
    const QStringList shown = items(form->List2);
    ASSERT_EQ(shown.count(pageBreak), 2);

    // Printing twice sends the preview twice. Each page-break line goes out as a form feed and
    // every other line as CP949 bytes.
    form->Command98->click();
    form->Command98->click();
    const QList<QByteArray> printed = app.printer.lines();
    ASSERT_EQ(printed.size(), 2 * shown.size());
    for (int i = 0; i < shown.size(); ++i) {
        const QByteArray expected = shown[i] == pageBreak ? QByteArray("\f") : cp949::encode(shown[i]);
        EXPECT_EQ(printed[i], expected) << i;
        EXPECT_EQ(printed[shown.size() + i], expected) << i;
    }
    // The preview's last line is a page break, so each printed copy ends with a form feed.
    EXPECT_EQ(printed[shown.size() - 1], QByteArray("\f"));
}

TEST_F(MonthlyScreenTest, AFullMonthBoxMovesOnOnlyAtAKeyThatTypes)
{
    open();
    // A full month box moves the focus to the confirm button only when the key pressed types a
    // character.
    EXPECT_TRUE(typing::movesOnOnlyAtAKeyThatTypes(form->Text1[1], form->Command95));
}

}  // namespace
