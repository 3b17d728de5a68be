// Form22 driven through its controls: the log list on each activation, the
// report buttons, the print button, and its place in the shipment menu.
#include "dailyreports/daily_report.h"
#include "dailyreports/daily_report_screen.h"
#include "dailyreports/dailyreports_registry_ui.h"
#include "dailyreports/shipment_log_line.h"
#include "foundation/data_files.h"
#include "foundation/foundation_registry_ui.h"
#include "foundation/shipment_menu_screen.h"
#include "support/app_fixture.h"
#include "support/qt_print.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// One logged load dated 2026-12-12, with all thirteen five-character weights set to 01000 and
// panel A; time, mix, truck and order line vary by test.
ShipmentRecord load(const QString& time, const QString& mix, const QString& truck, const QString& line)
{
    ShipmentRecord r = blankRecord<ShipmentRecord>();
    r.ShipDate = u"2026-12-12"_s;
    r.ShipTime = time;
    r.MixNo = mix;
    r.ProductName = u"보통25-24"_s;
    r.LoadVolume = u"6.00"_s;
    r.TruckNo = truck;
    r.ScheduleNo = line;
    r.SiteNo = u"001"_s;
    r.MaterialWeights = u"01000"_s.repeated(13);
    r.Panel = u"A"_s;
    return r;
}

// Reads a list widget's lines in order, so the preview can be compared with built report lines.
QStringList itemsOf(const QListWidget* list)
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines.append(list->item(i)->text());
    return lines;
}

// Both screen registries are set up so the shipment menu can open Form22. The clock's date differs
// from WorkDate, so a test can tell which date a control shows.
class Form22Test : public ::testing::Test {
protected:
    Form22Test()
    {
        app.state.WorkFolder = TempMachine::workFolder();
        app.state.WorkDate = u"20261212"_s;
        app.clock.setDate(u"2026-12-13"_s);
        app.clock.setTime(u"18:00:00"_s);
        // The office report writes its day file under ye/, which must exist beforehand.
        QDir().mkpath(app.machine.workPath() + u"/ye"_s);
        registerFoundationScreens(app.ctx());
        registerDailyreportsScreens(app.ctx());
    }

    // Removes ha.dat first, so a shorter log does not keep records left past its end by an
    // earlier, longer one.
    void writeLog(const QList<ShipmentRecord>& records)
    {
        const QString path = app.machine.workPath() + u"/ha.dat"_s;
        QFile::remove(path);
        RecordFile<ShipmentRecord> f(path);
        for (int i = 0; i < records.size(); ++i)
            f.write(i + 1, records[i]);
    }

    // Opens the screen from the shipment menu, as the office does; a second
    // call activates it again from there.
    Form22& open()
    {
        // Opens the screen through the menu's Command2, which must be enabled. Tests keep the
        // first returned reference and expect it to reflect later activations.
        app.screens.show(u"Form2"_s);
        auto& menu = app.screens.get<Form2>(u"Form2"_s);
        EXPECT_TRUE(menu.Command2->isEnabled());
        QTest::mouseClick(menu.Command2, Qt::LeftButton);
        return app.screens.get<Form22>(u"Form22"_s);
    }

    AppFixture app;
};

TEST_F(Form22Test, ListsTheLogInTimeOrderOnEveryActivation)
{
    // The records are written out of time order: 09:00 first, then 08:00.
    writeLog(
        {load(u"09:00:00"_s, u"002"_s, u"007"_s, u"01"_s), load(u"08:00:00"_s, u"001"_s, u"003"_s, u"01"_s)});
    Form22& f = open();
    EXPECT_EQ(f.windowTitle(), u"출하 일보 출력 업무"_s);
    // The three date boxes show the clock's date, 2026-12-13, not WorkDate.
    EXPECT_EQ(f.Text1[0]->text() + f.Text1[1]->text() + f.Text1[2]->text(), u"20261213"_s);
    ASSERT_EQ(f.List1->count(), 2);
    // The 08:00 load comes first, so the list is sorted by time, not by file order.
    EXPECT_TRUE(f.List1->item(0)->text().startsWith(u" 2026-12-12 08:00:00 001"_s));
    EXPECT_TRUE(f.List1->item(0)->text().endsWith(u" 002"_s));
    EXPECT_EQ(f.Label9->text(), u"전체 2건"_s);
    EXPECT_EQ(f.Label11->text(), u" 출력 종류 선택후 출력가능 "_s);
    EXPECT_EQ(f.focusWidget(), f.Command99);
    EXPECT_EQ(app.dialogs.count(), 0);

    // A click leaves no line selected and the focus on the exit button.
    const QRect first = f.List1->visualItemRect(f.List1->item(0));
    QTest::mouseClick(f.List1->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_TRUE(f.List1->selectedItems().isEmpty());
    EXPECT_EQ(f.focusWidget(), f.Command99);

    // Loads logged meanwhile show at the next activation.
    writeLog({load(u"09:00:00"_s, u"002"_s, u"007"_s, u"01"_s),
              load(u"08:00:00"_s, u"001"_s, u"003"_s, u"01"_s),
              load(u"07:00:00"_s, u"001"_s, u"003"_s, u"01"_s)});
    // Reactivating re-reads ha.dat, so the third load appears.
    open();
    EXPECT_EQ(f.List1->count(), 3);
    EXPECT_EQ(f.Label9->text(), u"전체 3건"_s);
}

TEST_F(Form22Test, EmptyOrOversizedLogShowsItsMessageAndKeepsTheCount)
{
    writeLog({load(u"09:00:00"_s, u"002"_s, u"007"_s, u"01"_s)});
    Form22& f = open();
    ASSERT_EQ(f.Label9->text(), u"전체 1건"_s);

    // An empty file and a file of 1000 records each raise one information dialog and empty the
    // list. Label9 keeps the count from the last good read.
    const struct {
        QByteArray content;
        QString text;
        QString title;
    } cases[] = {
        {QByteArray(), u"확인하실 자료가 없습니다.\r\r"_s, u"확인 자료 없음"_s},
        {encodeRecord(load(u"09:00:00"_s, u"002"_s, u"007"_s, u"01"_s)).repeated(1000),
         logline::tooManyMessage(), logline::tooManyTitle()},
    };
    for (const auto& c : cases) {
        QFile raw(app.machine.workPath() + u"/ha.dat"_s);
        // Raw writes bypass RecordFile, so the file can be made empty or exactly 1000 records
        // long.
        ASSERT_TRUE(raw.open(QIODevice::WriteOnly | QIODevice::Truncate));
        raw.write(c.content);
        raw.close();
        app.dialogs.clear();
        open();
        ASSERT_EQ(app.dialogs.count(), 1) << c.content.size();
        EXPECT_EQ(app.dialogs.last().text, c.text);
        EXPECT_EQ(app.dialogs.last().title, c.title);
        EXPECT_EQ(app.dialogs.last().style, mb::Information);
        EXPECT_EQ(f.List1->count(), 0);
        EXPECT_EQ(f.Label9->text(), u"전체 1건"_s);
        EXPECT_EQ(f.Label11->text(), u" 출력 종류 선택후 출력가능 "_s);
        EXPECT_EQ(f.focusWidget(), f.Command99);
    }
}

TEST_F(Form22Test, ALogShorterThanOneRecordListsNothingWithoutAMessage)
{
    writeLog({load(u"09:00:00"_s, u"002"_s, u"007"_s, u"01"_s)});
    Form22& f = open();
    QFile raw(app.machine.workPath() + u"/ha.dat"_s);
    ASSERT_TRUE(raw.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // 100 bytes is shorter than one record. It reads as no records and raises no dialog, and,
    // unlike the cases above, Label9 shows 0.
    raw.write(QByteArray(100, ' '));
    raw.close();
    app.dialogs.clear();
    open();
    EXPECT_EQ(app.dialogs.count(), 0);
    EXPECT_EQ(f.List1->count(), 0);
    EXPECT_EQ(f.Label9->text(), u"전체 0건"_s);
}

TEST_F(Form22Test, EachReportButtonBuildsItsReportIntoThePreview)
{
    writeLog(
        {load(u"09:00:00"_s, u"002"_s, u"007"_s, u"01"_s), load(u"08:00:00"_s, u"001"_s, u"003"_s, u"02"_s)});
    Form22& f = open();
    const struct {
        QPushButton* button;
        DailyReport report;
        QString caption;
    } buttons[] = {
        {f.Command1, DailyReport::MixDetail, u"배합별 내역 출력"_s},
        {f.Command2, DailyReport::TruckDetail, u"차량별 내역 출력"_s},
        {f.Command3, DailyReport::SiteDetail, u"납품처별 내역 출력"_s},
        {f.Command4, DailyReport::CustomerDetail, u"거래처별 내역 출력"_s},
        {f.Command6, DailyReport::MixTotal, u"배합별 내역 출력"_s},
        {f.Command7, DailyReport::TruckTotal, u"차량별 내역 출력"_s},
        {f.Command8, DailyReport::SiteTotal, u"납품처별 내역 출력"_s},
        {f.Command9, DailyReport::CustomerTotal, u"거래처별 내역 출력"_s},
        {f.Command11, DailyReport::Office, u"출하 일보 (사무실용)"_s},
    };
    // A stale line is put back before every click, so each button must be seen replacing the
    // preview, not appending to it.
    const QStringList previous = {u"an earlier report"_s};
    for (const auto& b : buttons) {
        f.List2->clear();
        f.List2->addItems(previous);
        EXPECT_EQ(b.button->text(), b.caption);
        QTest::mouseClick(b.button, Qt::LeftButton);
        // The expected lines come from the same builder with the current-log options, so this
        // checks each button's wiring, not the report layout.
        const QStringList expected = BuildDailyReport(
            b.report, DailyReportOptions::currentLog(app.paths, app.state), app.paths, app.state, app.clock);
        EXPECT_EQ(itemsOf(f.List2), expected) << b.button->objectName().toStdString();
        EXPECT_EQ(f.Label11->text(), u" 출력 종류 선택후 출력가능 "_s);
        EXPECT_EQ(f.focusWidget(), f.Command99);
        EXPECT_FALSE(f.hourglass());
    }
    // Detail and total buttons share captions; only these frame titles tell the groups apart.
    EXPECT_EQ(f.Frame1->title(), u"세부 내역 출력 종류 선택"_s);
    EXPECT_EQ(f.Frame2->title(), u"TOTAL 내역 출력 종류 선택"_s);
    EXPECT_EQ(f.Frame3->title(), u"예정별 내역 출력"_s);
}

TEST_F(Form22Test, ReportsTheWorkDateAsItStandsWhenPressed)
{
    writeLog({load(u"09:00:00"_s, u"002"_s, u"007"_s, u"01"_s)});
    Form22& f = open();
    // A WorkDate changed after opening must still be used, so the screen reads it at click time.
    app.state.WorkDate = u"20261130"_s;  // another screen moved it meanwhile
    QTest::mouseClick(f.Command11, Qt::LeftButton);
    EXPECT_TRUE(f.List2->item(5)->text().contains(u"2026 년 11 월 30 일자"_s));
    // The office report leaves its day file in ye/, named after WorkDate.
    EXPECT_TRUE(QFile::exists(app.machine.workPath() + u"/ye/20261130.dat"_s));
    // The date boxes are shown only: typing in them changes nothing printed.
    f.Text1[2]->setText(u"01"_s);
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    EXPECT_TRUE(f.List2->item(5)->text().contains(u"2026 년 11 월 30 일자"_s));
}

TEST_F(Form22Test, PrintButtonSendsThePreviewWithAFormFeedPerPage)
{
    writeLog({load(u"09:00:00"_s, u"002"_s, u"007"_s, u"01"_s)});
    Form22& f = open();
    QTest::mouseClick(f.Command6, Qt::LeftButton);
    const QStringList preview = itemsOf(f.List2);
    // The printer receives one line per preview line, and the last preview line reaches it as a
    // lone form feed.
    QTest::mouseClick(f.Command98, Qt::LeftButton);
    const QList<QByteArray> printed = app.printer.lines();
    ASSERT_EQ(printed.size(), preview.size());
    EXPECT_EQ(printed.first(), QByteArray(89, ' ') + QByteArray(41, '-') + ' ');
    EXPECT_EQ(printed.last(), QByteArray("\f"));
    EXPECT_EQ(itemsOf(f.List2), preview);  // the preview stays for another copy

    // The exit button unloads the form.
    QTest::mouseClick(f.Command99, Qt::LeftButton);
    EXPECT_FALSE(f.isLoaded());
}

}  // namespace
