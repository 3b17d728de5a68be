// The log maintenance screen: opening and activation, the date confirmation,
// the picks, the entry editor typed key by key, and the commit with its
// rewrite of "ha.dat" and the order-line update.
#include "dailyreports/shipment_log_line.h"
#include "log_screen_fixture.h"
#include "platform/cp949.h"
#include "platform/file_error.h"
#include "support/file_checks.h"
#include "support/qt_print.h"

#include <QFile>
#include <QFileInfo>

using namespace shiplogtest;

using LogScreenTest = LogScreenFixture;

namespace {

// A load a panel reported that no queued load named, recorded without its
// order line: mix 021 "25-24-120 ", 5.50 on truck 210, panel B.
ShipmentRecord unplannedLoad(const QString& time)
{
    ShipmentRecord r = load(time, u"210"_s, u"B"_s, u"  "_s, 3, u"5.50"_s);
    r.SiteNo = u"   "_s;
    r.AdmixtureClass = u" "_s;
    r.OrderKind = u" "_s;
    r.MixNo = u"021"_s;
    r.ProductName = u"25-24-120 "_s;
    return r;
}

QString unplannedStatus() { return u"예정 미지정 출하. 예정을 선택후 수정완료"_s; }

}  // namespace

TEST_F(LogScreenTest, OpeningShowsTodayAndTheLogInTimeOrder)
{
    app.state.WorkDate = u"20261201"_s;
    append({load(u"08:10:00"_s), load(u"07:55:00"_s), load(u"09:00:00"_s)});
    Form21& f = open();
    EXPECT_EQ(f.windowTitle(), u"출하 일보 정리 업무"_s);
    EXPECT_EQ(f.Text1[0]->text(), u"2026"_s);
    EXPECT_EQ(f.Text1[1]->text(), u"12"_s);
    EXPECT_EQ(f.Text1[2]->text(), u"12"_s);
    EXPECT_EQ(app.state.WorkDate, u"20261201"_s);
    ASSERT_EQ(f.List1->count(), 3);
    EXPECT_EQ(f.List1->item(0)->text(), ShipmentLogLine(load(u"07:55:00"_s), 2));
    EXPECT_EQ(f.Label9->text(), u"전체 3건"_s);
    EXPECT_EQ(f.Label11->text(), idle());
    EXPECT_FALSE(f.Frame1->isEnabled());
    EXPECT_FALSE(f.Frame2->isEnabled());
    EXPECT_TRUE(f.Frame3->isEnabled());
    EXPECT_EQ(f.focusWidget(), f.Command99);
    EXPECT_EQ(f.Combo2->count(), 108);
    EXPECT_EQ(f.Combo3->count(), 999);
    EXPECT_EQ(f.Combo4->count(), 2);
    EXPECT_EQ(app.dialogs.count(), 0);
}

TEST_F(LogScreenTest, AnEmptyLogIsReportedOnceAndKeepsTheCountLabel)
{
    Form21& f = open();
    ASSERT_EQ(app.dialogs.count(), 1);
    EXPECT_EQ(app.dialogs.last().text, u"확인하실 자료가 없습니다.\r\r"_s);
    EXPECT_EQ(app.dialogs.last().title, u"확인 자료 없음"_s);
    EXPECT_EQ(app.dialogs.last().style, mb::Information);
    EXPECT_EQ(f.List1->count(), 0);
    EXPECT_EQ(f.Label9->text(), u""_s);
    EXPECT_EQ(logBytes(), QByteArray());
    EXPECT_TRUE(app.machine.exists(u"c:\\zir\\ha.dat"_s));
    // A file shorter than one record: an empty list and no message.
    f.Command99_Click();
    app.machine.writeFile(u"c:\\zir\\ha.dat"_s, QByteArray(100, ' '));
    app.dialogs.clear();
    open();
    EXPECT_EQ(app.dialogs.count(), 0);
    EXPECT_EQ(f.Label9->text(), u"전체 0건"_s);
}

TEST_F(LogScreenTest, TypingInTheDateBoxesChangesNothingUntilConfirmed)
{
    app.state.WorkDate = u"20261201"_s;
    writeOrderLine(1);
    writeOrderLine(2, u"    "_s);  // a blanked line
    writeOrderLine(3, u"부산현장"_s);
    Form21& f = open();
    clickInto(f.Text1[1]);
    EXPECT_EQ(f.Text1[1]->text(), u""_s);
    typeText(f, u"5"_s);
    pressEnter(f);
    EXPECT_EQ(f.Text1[1]->text(), u"05"_s);
    EXPECT_EQ(f.focusWidget(), f.Command95);
    EXPECT_EQ(app.state.WorkDate, u"20261201"_s);
    clickInto(f.Text1[1]);
    typeText(f, u"12"_s);  // the second digit moves on without Enter
    EXPECT_EQ(f.focusWidget(), f.Command95);
    EXPECT_EQ(app.state.WorkDate, u"20261201"_s);

    f.Command95_Click();
    EXPECT_EQ(app.state.WorkDate, Day);
    EXPECT_EQ(f.confirmedDay(), Day);
    EXPECT_EQ(f.Label98[0]->text(), u"예정 = 3"_s);
    ASSERT_EQ(f.Combo1->count(), 2);
    EXPECT_EQ(f.Combo1->itemText(0), u"01 001 서울현장                 3 012 (25-21-150 ) 1"_s);
    EXPECT_TRUE(f.Combo1->itemText(1).startsWith(u"03 003 부산현장"_s));
    EXPECT_TRUE(f.Frame2->isEnabled());
    EXPECT_FALSE(f.Command95->isEnabled());

    // Typing another day afterwards leaves the confirmed one in force.
    clickInto(f.Text1[2]);
    typeText(f, u"13"_s);
    EXPECT_EQ(f.confirmedDay(), Day);
    EXPECT_EQ(app.state.WorkDate, Day);
}

TEST_F(LogScreenTest, ADateThatIsNoRealDayIsRefusedBeforeAnyFileIsNamed)
{
    app.state.WorkDate = u"20261201"_s;
    Form21& f = open();
    app.dialogs.clear();
    for (const auto& [y, m, d] :
         {std::tuple{u"26"_s, u"12"_s, u"12"_s}, std::tuple{u"2026"_s, u"02"_s, u"30"_s},
          std::tuple{u"20a6"_s, u"12"_s, u"12"_s}}) {
        f.Text1[0]->setText(y);
        f.Text1[1]->setText(m);
        f.Text1[2]->setText(d);
        f.Command95_Click();
        ASSERT_GE(app.dialogs.count(), 1);
        EXPECT_EQ(app.dialogs.last().title, u"일자 착오 메세지"_s);
        EXPECT_EQ(app.dialogs.last().style, mb::Critical);
    }
    EXPECT_EQ(app.state.WorkDate, u"20261201"_s);
    EXPECT_EQ(f.confirmedDay(), u""_s);
    EXPECT_EQ(QDir(app.machine.workPath() + u"/ye"_s).entryList(QDir::Files).size(), 0);
}

TEST_F(LogScreenTest, ADayWithoutOrderLinesIsReportedAndItsEmptyFileStays)
{
    append({load(u"08:00:00"_s)});
    Form21& f = openConfirmed();
    EXPECT_EQ(f.Label98[0]->text(), u"예정 = 0"_s);
    EXPECT_EQ(app.dialogs.last().text, u"예정 내역이 없습니다. \r\r예정 내역을 확인하시기 바랍니다.\r\r"_s);
    EXPECT_EQ(app.dialogs.last().title, u"예정 내역 없음 메세지"_s);
    EXPECT_TRUE(app.machine.exists(u"c:\\zir\\ye\\20261212.dat"_s));
    EXPECT_FALSE(f.Frame2->isEnabled());
    EXPECT_EQ(f.List1->count(), 1);  // the log list is not reloaded
}

TEST_F(LogScreenTest, AWorkFolderWithoutItsScheduleFolderGetsItAtTheConfirmation)
{
    append({load(u"08:00:00"_s)});
    ASSERT_TRUE(QDir(app.machine.workPath() + u"/ye"_s).removeRecursively());
    Form21& f = openConfirmed();
    ASSERT_EQ(app.dialogs.count(), 2);
    const ShownBox& made = app.dialogs.shown()[0];
    EXPECT_EQ(made.title, u"작업 Message           "_s);
    EXPECT_EQ(made.style, mb::Information);
    EXPECT_TRUE(made.text.endsWith(u" 76\r\rDATA 보관을위한 폴더를 만듭니다."_s)) << made.text.toStdString();
    EXPECT_EQ(app.dialogs.last().title, u"예정 내역 없음 메세지"_s);
    EXPECT_TRUE(app.machine.exists(u"c:\\zir\\ye\\20261212.dat"_s));
    EXPECT_EQ(f.Label98[0]->text(), u"예정 = 0"_s);
}

// An order-line file that is there but cannot be written (a read-only file,
// a read-only work folder) is only read: the day is confirmed, its lines
// listed and a log line's site shown as from any other, and the file keeps
// its bytes and its mode.
TEST_F(LogScreenTest, AReadOnlyOrderLineFileIsConfirmedAndListedAndLeftAsItIs)
{
    writeOrderLine(1);
    writeOrderLine(3, u"부산현장"_s);
    append({load(u"08:00:00"_s)});
    const QString file = app.machine.host(u"c:\\zir\\ye\\20261212.dat"_s);
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QByteArray bytes = filechecks::contents(file);
    const QFileDevice::Permissions mode = QFile::permissions(file);
    const struct {
        const char* name;
        QString readOnly;
    } cases[] = {
        {"a read-only file", file},
        {"a read-only work folder", app.machine.workPath()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app.state.WorkDate = u"20261201"_s;
        Form21& f = open();
        app.dialogs.clear();
        {
            filechecks::ReadOnlyFolder readOnly(c.readOnly);
            confirm(f, Day);
            EXPECT_EQ(app.dialogs.count(), 0);
            // and a line is picked for an entry, reading it only
            adminAnswers();
            f.Command1_Click();
            pick(f.Combo1, u"03"_s, [&] { f.Combo1_Click(); });
            EXPECT_EQ(f.Label1[15]->text(), u"03"_s);
            EXPECT_EQ(app.dialogs.count(), 1) << "the code prompt only";
            f.Command82_Click();
            // a log line is picked, its site read from its order line
            clickLine(f, u"08:00:00"_s);
            EXPECT_EQ(f.Label1[13]->text().trimmed(), u"서울현장"_s);
            EXPECT_TRUE(f.Command3->isEnabled());
            EXPECT_EQ(app.dialogs.count(), 1);
        }
        EXPECT_EQ(app.state.WorkDate, Day);
        EXPECT_EQ(f.confirmedDay(), Day);
        EXPECT_EQ(f.Label98[0]->text(), u"예정 = 3"_s);
        ASSERT_EQ(f.Combo1->count(), 2);
        EXPECT_TRUE(f.Combo1->itemText(0).startsWith(u"01 001 서울현장"_s));
        EXPECT_TRUE(f.Combo1->itemText(1).startsWith(u"03 003 부산현장"_s));
        EXPECT_TRUE(f.Frame2->isEnabled());
        EXPECT_EQ(filechecks::contents(file), bytes);
        EXPECT_EQ(QFile::permissions(file), mode);
        f.Command99_Click();
    }
}

// A work folder read-only before the screen opens (a disk remounted
// read-only overnight): the screen opens with its title and the log listed,
// with no box, and the log is read for the day's report and the office
// backup. A day without its order-line file has no lines and gets none
// made; the day that has them is confirmed, and an order line picked for a
// new entry shows in its box. The entry goes as far as the save, which is
// refused in a box naming the folder: the log and the order line stay as
// they were, the list shows the log and the entry stays as typed. A
// correction is refused with the screen's own box, the entry kept as typed.
TEST_F(LogScreenTest, AWorkFolderReadOnlyBeforeTheOpeningIsWorkedFromAndRefusesWrites)
{
    app.machine.writeFile(u"c:\\zir\\head.dat"_s, cp949::encode(u"대한 레미콘"_s).leftJustified(42, ' '));
    writeOrderLine(1);
    writeOrderLine(3, u"부산현장"_s);
    append({load(u"08:00:00"_s)});
    const QByteArray logBefore = logBytes();
    const QByteArray scheduleBefore = scheduleBytes();
    filechecks::ReadOnlyFolder readOnly(app.machine.workPath());
    Form21& f = open();
    EXPECT_EQ(f.Label99->text().trimmed(), u"대한 레미콘"_s);
    EXPECT_EQ(f.List1->count(), 1);
    EXPECT_EQ(f.Label9->text(), u"전체 1건"_s);
    // the whole log is read for the day's report and the office backup on a:
    f.Command6_Click();
    EXPECT_GT(f.List2->count(), 0);
    QDir().mkpath(app.machine.home() + u"/a"_s);
    f.Command8_Click();
    EXPECT_TRUE(app.machine.readFile(u"a:\\faout.dat"_s).startsWith("2026-12-1208:00:00"));
    EXPECT_EQ(app.dialogs.count(), 0);

    const QString other = u"20261213"_s;
    confirm(f, other);
    ASSERT_EQ(app.dialogs.count(), 1);
    EXPECT_EQ(app.dialogs.last().title, u"예정 내역 없음 메세지"_s);
    EXPECT_EQ(f.confirmedDay(), other);
    EXPECT_FALSE(app.machine.exists(u"c:\\zir\\ye\\20261213.dat"_s));
    clickInto(f.Text1[2]);
    confirm(f, Day);
    EXPECT_EQ(app.dialogs.count(), 1);
    ASSERT_EQ(f.Combo1->count(), 2);

    armNewEntry(f, u"105"_s);
    pick(f.Combo1, u"03"_s, [&] { f.Combo1_Click(); });
    EXPECT_EQ(f.Label1[15]->text(), u"03"_s);
    EXPECT_EQ(f.Label1[13]->text().trimmed(), u"부산현장"_s);
    app.dialogs.clear();
    QTest::mouseClick(f.Command81, Qt::LeftButton);
    ASSERT_EQ(app.dialogs.count(), 1);
    EXPECT_EQ(app.dialogs.last().title, u"입력 불가 메세지"_s);
    EXPECT_TRUE(app.dialogs.last().text.contains(u")에 기록할 수 없습니다. "_s))
        << app.dialogs.last().text.toStdString();
    EXPECT_EQ(logBytes(), logBefore);
    EXPECT_EQ(scheduleBytes(), scheduleBefore);
    EXPECT_EQ(f.List1->count(), 1);
    EXPECT_EQ(f.Label11->text(), u"입력중. 완료,취소가능"_s);
    EXPECT_EQ(f.Label1[15]->text(), u"03"_s);
    EXPECT_EQ(f.Text4[13]->text(), u"00001"_s);
    f.Command82_Click();

    pickLine(f, u"08:00:00"_s);
    adminAnswers();
    f.Command3_Click();
    f.Text3[1]->setText(u"08:05:00"_s);
    app.dialogs.clear();
    QTest::mouseClick(f.Command81, Qt::LeftButton);
    ASSERT_EQ(app.dialogs.count(), 1);
    EXPECT_EQ(app.dialogs.last().title, u"수정 불가 메세지"_s);
    EXPECT_EQ(f.Text3[1]->text(), u"08:05:00"_s);
    EXPECT_EQ(f.Command81->text(), u"수정완료"_s);
    EXPECT_EQ(logBytes(), logBefore);
}

// Everything the entry frame shows: the date and time, the weights, the
// order line, site, kind, mix, product, admixture, volume, truck and panel,
// and the picks.
QStringList entryFrame(const Form21& f)
{
    QStringList shown{f.Text3[0]->text(), f.Text3[1]->text(), f.Label1[13]->text(), f.Label1[15]->text()};
    for (int k = 1; k <= 13; ++k)
        shown << f.Text4[k]->text();
    for (int i = 2; i <= 9; ++i)
        shown << f.Label2[i]->text();
    for (const QComboBox* combo : {f.Combo1, f.Combo2, f.Combo3, f.Combo4})
        shown << combo->currentText();
    return shown;
}

// A new entry, a completion and a deletion whose save the work folder does
// not take (no write permission on it, its folders and files) are refused in
// a box that names the folder as set and where it is: the log, the order
// line and every other file stay as they were, the list shows the log, and
// the operation stays armed with every value as typed, a click into a box
// emptying none; the box is the only one, also over an empty log. Once the
// folder takes writes, the same commit goes through.
TEST_F(LogScreenTest, ACommitTheWorkFolderDoesNotTakeIsRefusedNamingItAndKeepsWhatWasTyped)
{
    const ShipmentRecord planned = load(u"08:00:00"_s), unplanned = unplannedLoad(u"09:00:00"_s);
    const QString folder = u"작업 폴더(c:\\zir\\ = "_s + QDir::toNativeSeparators(app.machine.workPath())
        + u")에 기록할 수 없습니다. "_s;
    const QString check = u"읽기 전용 디스크인지, 작업 폴더의 사용 권한을 확인하신 후 다시 "_s;
    ShipmentRecord typed = load(u"10:00:00"_s, u"107"_s, u"B"_s, u"03"_s, 1, u"6.00"_s);
    typed.SiteNo = u"003"_s;
    typed.MaterialWeights
        = QString(u"00001"_s).repeated(6) + QString(u"001.0"_s).repeated(3) + QString(u"01.00"_s).repeated(4);
    ShipmentRecord completed = unplanned;
    completed.ScheduleNo = u"01"_s;
    completed.SiteNo = u"001"_s;
    completed.OrderKind = u"3"_s;
    completed.AdmixtureClass = u"1"_s;
    struct Case {
        const char* name;
        QList<ShipmentRecord> log;
        std::function<void(Form21&)> arm;  // by the clerk's clicks and keys
        QString caption, status, title, text;
        QList<ShipmentRecord> saved;  // the log once the folder takes writes
        int countedOn;                // the order line that then counts one load (0: none)
    };
    const Case cases[] = {
        {"new entry",
         {},
         [&](Form21& f) {
             adminAnswers();
             QTest::mouseClick(f.Command1, Qt::LeftButton);
             for (int k = 1; k <= 13; ++k)
                 typeText(f, u"00001"_s);
             chooseByKeys(f.Combo1, u"03"_s);
             chooseByKeys(f.Combo2, u"6.00"_s);
             chooseByKeys(f.Combo3, u"107"_s);
             chooseByKeys(f.Combo4, u"B"_s);
         },
         u"입력완료"_s,
         u"입력중. 완료,취소가능"_s,
         u"입력 불가 메세지"_s,
         u"출하 일보에 입력하지 않았습니다. 출하 일보와 예정은 그대로 있습니다. \r\r"_s + folder + u"\r\r"_s
             + check
             + u"입력완료를 누르십시오. 입력하신 내역은 그대로 있으며, 취소를 누르시면 입력하지 않습니다.\r\r"_s,
         {typed},
         3},
        {"completion of an unplanned load",
         {planned, unplanned},
         [&](Form21& f) {
             clickLine(f, u"09:00:00"_s);
             adminAnswers();
             QTest::mouseClick(f.Command3, Qt::LeftButton);
             chooseByKeys(f.Combo1, u"01"_s);
         },
         u"수정완료"_s,
         unplannedStatus(),
         u"수정 불가 메세지"_s,
         u"출하 일보를 수정하지 않았습니다. 출하 일보와 예정은 그대로 있습니다. \r\r"_s + folder + u"\r\r"_s
             + check
             + u"수정완료를 누르십시오. 입력하신 내역은 그대로 있으며, 취소를 누르시면 수정하지 않습니다.\r\r"_s,
         {planned, completed},
         1},
        {"deletion",
         {planned, unplanned},
         [&](Form21& f) {
             clickLine(f, u"08:00:00"_s);
             adminAnswers();
             QTest::mouseClick(f.Command4, Qt::LeftButton);
         },
         u"삭제완료"_s,
         u"삭제중. 완료,취소 가능"_s,
         u"삭제 불가 메세지"_s,
         u"출하 일보에서 삭제하지 않았습니다. 출하 일보는 그대로 있습니다. \r\r"_s + folder + u"\r\r"_s
             + check + u"삭제완료를 누르십시오. 취소를 누르시면 삭제하지 않습니다.\r\r"_s,
         {unplanned},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.machine.writeFile(u"c:\\zir\\ha.dat"_s, {});
        QFile::remove(app.machine.host(u"c:\\zir\\ye\\20261212.dat"_s));
        writeOrderLine(1);
        writeOrderLine(3, u"부산현장"_s);
        for (const ShipmentRecord& r : c.log)
            append({r});
        Form21& f = openConfirmed();
        f.show();
        app.clock.setTime(u"10:00:00"_s);
        c.arm(f);
        const QString picked
            = f.List1->selectedItems().isEmpty() ? QString() : f.List1->selectedItems()[0]->text();
        const QStringList typedIn = entryFrame(f);
        const auto before = filechecks::treeContents(app.machine.workPath());
        app.dialogs.clear();
        {
            filechecks::ReadOnlyTree readOnly(app.machine.workPath());
            QTest::mouseClick(f.Command81, Qt::LeftButton);
            ASSERT_EQ(app.dialogs.count(), 1);
            EXPECT_EQ(app.dialogs.last().title, c.title);
            EXPECT_EQ(app.dialogs.last().text, c.text);
            EXPECT_EQ(app.dialogs.last().style, mb::Exclamation);
            EXPECT_EQ(filechecks::treeContents(app.machine.workPath()), before);
            EXPECT_EQ(entryFrame(f), typedIn);
            EXPECT_EQ(f.Command81->text(), c.caption);
            EXPECT_TRUE(f.Command81->isEnabled());
            EXPECT_EQ(f.Label11->text(), c.status);
            EXPECT_FALSE(f.Command1->isEnabled());
            EXPECT_EQ(f.List1->count(), c.log.size());
            EXPECT_EQ(f.List1->selectedItems().isEmpty() ? QString() : f.List1->selectedItems()[0]->text(),
                      picked);
            EXPECT_EQ(f.focusWidget(), f.Command82);
            clickInto(f.Text4[5]);
            EXPECT_EQ(f.Text4[5]->text(), typedIn[8]) << "a click empties no box";
        }
        app.dialogs.clear();
        QTest::mouseClick(f.Command81, Qt::LeftButton);
        EXPECT_EQ(app.dialogs.count(), 0);
        EXPECT_EQ(logBytes(), bytesOf(c.saved));
        for (int line : {1, 3})
            EXPECT_EQ(orderLine(line).ShippedLoads, line == c.countedOn ? u"0001"_s : u"0000"_s) << line;
        EXPECT_EQ(f.Label11->text(), idle());
        f.Command99_Click();
    }
}

// A new entry tried again and again while the work folder takes no writes,
// its order line picked from the list by the keys each time: every pick
// lands in the order-line box with its site, and the refused save leaves it
// there and the list open, so the next pick (another line, or the same one
// again) takes as the first did.
TEST_F(LogScreenTest, EveryOrderLinePickedForAnEntryTheFolderRefusesStaysInItsBox)
{
    writeOrderLine(1);
    writeOrderLine(3, u"부산현장"_s);
    append({load(u"08:00:00"_s)});
    Form21& f = openConfirmed();
    f.show();
    filechecks::ReadOnlyTree readOnly(app.machine.workPath());
    adminAnswers();
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    for (int k = 1; k <= 13; ++k)
        typeText(f, u"00001"_s);
    chooseByKeys(f.Combo2, u"6.00"_s);
    chooseByKeys(f.Combo3, u"107"_s);
    chooseByKeys(f.Combo4, u"B"_s);
    const std::pair<QString, QString> tries[]
        = {{u"03"_s, u"부산현장"_s}, {u"01"_s, u"서울현장"_s}, {u"01"_s, u"서울현장"_s}};
    for (const auto& [line, site] : tries) {
        SCOPED_TRACE(line.toStdString());
        chooseByKeys(f.Combo1, line);
        EXPECT_EQ(f.Label1[15]->text(), line);
        EXPECT_EQ(f.Label1[13]->text().trimmed(), site);
        app.dialogs.clear();
        QTest::mouseClick(f.Command81, Qt::LeftButton);
        ASSERT_EQ(app.dialogs.count(), 1);
        EXPECT_EQ(app.dialogs.last().title, u"입력 불가 메세지"_s);
        EXPECT_EQ(f.Label1[15]->text(), line);
        EXPECT_EQ(f.Label1[13]->text().trimmed(), site);
        EXPECT_TRUE(f.Combo1->isEnabled());
    }
    EXPECT_EQ(f.Combo1->currentText().left(2), u"01"_s);
}

// An order-line file that cannot even be read (a folder in its place) is
// named in a box and nothing changes: no day is confirmed, the lists stay as
// they were and no frame is enabled; "확인" can be pressed again.
TEST_F(LogScreenTest, AnUnreadableOrderLineFileIsNamedAndChangesNothing)
{
    append({load(u"08:00:00"_s)});
    const QString other = u"20261211"_s;
    writeOrderLine(1, u"서울현장"_s, other);
    QDir().mkpath(app.machine.host(u"c:\\zir\\ye\\20261212.dat"_s));
    app.state.WorkDate = u"20261201"_s;
    const QString named = u"예정 파일(ye\\20261212.dat)을 읽을 수 없습니다. \r\r"
                          u"작업 폴더의 예정 파일을 확인하시기 바랍니다.\r\r"_s;
    Form21& f = open();
    app.dialogs.clear();
    confirm(f, Day);
    ASSERT_EQ(app.dialogs.count(), 1);
    EXPECT_EQ(app.dialogs.last().text, named);
    EXPECT_EQ(app.dialogs.last().style, mb::Information);
    EXPECT_EQ(app.dialogs.last().title, u"예정 파일 ERROR 메세지"_s);
    EXPECT_EQ(app.state.WorkDate, u"20261201"_s);
    EXPECT_EQ(f.confirmedDay(), u""_s);
    EXPECT_EQ(f.Label98[0]->text(), u""_s);
    EXPECT_EQ(f.Combo1->count(), 0);
    EXPECT_FALSE(f.Frame2->isEnabled());
    EXPECT_TRUE(f.Command95->isEnabled());

    // After another day is confirmed, its lines stay in force.
    confirm(f, other);
    ASSERT_EQ(f.Combo1->count(), 1);
    clickInto(f.Text1[2]);
    confirm(f, Day);
    EXPECT_EQ(app.dialogs.count(), 2);
    EXPECT_EQ(app.dialogs.last().text, named);
    EXPECT_EQ(app.state.WorkDate, other);
    EXPECT_EQ(f.confirmedDay(), other);
    EXPECT_EQ(f.Label98[0]->text(), u"예정 = 1"_s);
    ASSERT_EQ(f.Combo1->count(), 1);
    EXPECT_TRUE(f.Combo1->itemText(0).startsWith(u"01 001 서울현장"_s));
    EXPECT_TRUE(QFileInfo(app.machine.host(u"c:\\zir\\ye\\20261212.dat"_s)).isDir());
}

TEST_F(LogScreenTest, PicksFillTheEntryFromTheFileAndTheLogLine)
{
    writeOrderLine(1);
    writeOrderLine(5, u"부산현장"_s);
    append({load(u"08:00:00"_s, u"105"_s, u"B"_s, u"05"_s, 7)});
    Form21& f = openConfirmed();
    pick(f.Combo1, u"05"_s, [&] { f.Combo1_Click(); });
    EXPECT_EQ(f.Label1[15]->text(), u"05"_s);
    EXPECT_EQ(f.Label2[2]->text(), u"005"_s);
    EXPECT_EQ(f.Label1[13]->text(), u"부산현장                "_s);
    EXPECT_EQ(f.Label2[3]->text(), u"3"_s);
    EXPECT_EQ(f.Label2[4]->text(), u"012"_s);
    EXPECT_EQ(f.Label2[5]->text(), u"25-21-150 "_s);
    EXPECT_EQ(f.Label2[6]->text(), u"1"_s);
    pick(f.Combo2, u"5.50"_s, [&] { f.Combo2_Click(); });
    pick(f.Combo3, u"123"_s, [&] { f.Combo3_Click(); });
    pick(f.Combo4, u"B"_s, [&] { f.Combo4_Click(); });
    EXPECT_EQ(f.Label2[7]->text(), u"5.50"_s);
    EXPECT_EQ(f.Label2[8]->text(), u"123"_s);
    EXPECT_EQ(f.Label2[9]->text(), u"B"_s);

    pickLine(f, u"08:00:00"_s);
    EXPECT_EQ(f.Text3[0]->text(), u"2026-12-12"_s);
    EXPECT_EQ(f.Text3[1]->text(), u"08:00:00"_s);
    EXPECT_EQ(f.Label1[15]->text(), u"05"_s);
    EXPECT_EQ(f.Label1[13]->text(), u"부산현장                "_s);
    EXPECT_EQ(f.Label2[9]->text(), u"B"_s);
    EXPECT_EQ(f.Text4[1]->text(), u"00701"_s);
    EXPECT_EQ(f.Text4[13]->text(), u"00713"_s);
    EXPECT_TRUE(f.Command2->isEnabled());
    EXPECT_TRUE(f.Command3->isEnabled());
    EXPECT_TRUE(f.Command4->isEnabled());
}

TEST_F(LogScreenTest, AWrongOrMissingCodeArmsNothing)
{
    writeOrderLine(1);
    append({load(u"08:00:00"_s)});
    Form21& f = openConfirmed();
    for (const QString& answer : {u""_s, u" "_s, u"1234"_s}) {
        app.dialogs.answerPassword(answer);
        app.dialogs.clear();
        f.Command1_Click();
        ASSERT_EQ(app.dialogs.count(), 1);
        EXPECT_EQ(app.dialogs.last().kind, ShownBox::Password);
        EXPECT_FALSE(f.Frame1->isEnabled());
        EXPECT_EQ(f.Command81->text(), u"완료"_s);
    }
    // "수정" with no line picked still asks, then does nothing.
    adminAnswers();
    f.Command3_Click();
    EXPECT_FALSE(f.Frame1->isEnabled());
    EXPECT_FALSE(app.dialogs.pendingAnswers());
}

TEST_F(LogScreenTest, NewEntryTypedKeyByKeyIsStoredAndCountedOnItsOrderLine)
{
    writeOrderLine(1);
    {
        ScheduleRecord line = orderLine(1);
        line.ShippedVolume = u"  12.00"_s;
        line.ShippedLoads = u"0002"_s;
        ScheduleFile file = datafiles::openScheduleFile(app.paths, app.state, Day);
        file.write(1, line);
    }
    append({load(u"07:00:00"_s, u"105"_s, u"A"_s, u"01"_s, 1),
            load(u"08:00:00"_s, u"106"_s, u"A"_s, u"01"_s, 2)});
    app.state.SlipPrintMode = u"before"_s;
    Form21& f = openConfirmed();
    app.clock.setTime(u"07:30:00"_s);
    adminAnswers();
    f.Command1_Click();
    EXPECT_TRUE(f.Frame1->isEnabled());
    EXPECT_EQ(f.Command81->text(), u"입력완료"_s);
    EXPECT_EQ(f.Label11->text(), u"입력중. 완료,취소가능"_s);
    EXPECT_EQ(f.LogEditFlag, u"Y"_s);
    EXPECT_EQ(f.Text3[0]->text(), u"2026-12-12"_s);
    EXPECT_EQ(f.Text3[1]->text(), u"07:30:00"_s);
    EXPECT_EQ(f.Label1[15]->text(), u"??"_s);
    EXPECT_EQ(f.Label2[5]->text(), u"??????????"_s);
    EXPECT_EQ(f.Text4[1]->text(), u""_s);
    EXPECT_EQ(f.Text4[2]->text(), u"*****"_s);
    EXPECT_EQ(f.focusWidget(), f.Text4[1]);
    for (auto* b : {f.Command1, f.Command2, f.Command3, f.Command4, f.Command9})
        EXPECT_FALSE(b->isEnabled());

    // S1: "2" and Enter; S2..C1 full without Enter; C2 "105" Enter; W1 "10.5"
    // Enter; W2 "150" Enter; A1 "3" Enter; A2..A4 typed full.
    typeText(f, u"2"_s);
    pressEnter(f);
    EXPECT_EQ(f.Text4[1]->text(), u"00002"_s);
    EXPECT_EQ(f.focusWidget(), f.Text4[2]);
    EXPECT_EQ(f.Text4[2]->text(), u""_s);
    for (const QString& w : {u"01100"_s, u"0120x0"_s, u"01300"_s, u"01400"_s, u"00300"_s})
        typeText(f, w);
    EXPECT_EQ(f.Text4[3]->text(), u"01200"_s);  // the letter went at its key release
    typeText(f, u"105"_s);
    pressEnter(f);
    EXPECT_EQ(f.Text4[7]->text(), u"105.0"_s);
    typeText(f, u"10.5"_s);
    pressEnter(f);
    EXPECT_EQ(f.Text4[8]->text(), u"010.5"_s);
    typeText(f, u"150"_s);
    pressEnter(f);
    typeText(f, u"3"_s);
    pressEnter(f);
    EXPECT_EQ(f.Text4[10]->text(), u"03.00"_s);
    typeText(f, u"00.5000.0000.07"_s);
    EXPECT_EQ(f.focusWidget(), f.Command81);
    pick(f.Combo1, u"01"_s, [&] { f.Combo1_Click(); });
    pick(f.Combo2, u"6.00"_s, [&] { f.Combo2_Click(); });
    pick(f.Combo3, u"107"_s, [&] { f.Combo3_Click(); });
    pick(f.Combo4, u"B"_s, [&] { f.Combo4_Click(); });
    f.Command81_Click();

    ShipmentRecord entry = load(u"07:30:00"_s, u"107"_s, u"B"_s, u"01"_s);
    entry.MixNo = u"012"_s;
    entry.MaterialWeights = u"00002"
                            "01100"
                            "01200"
                            "01300"
                            "01400"
                            "00300"
                            "105.0"
                            "010.5"
                            "150.0"
                            "03.00"
                            "00.50"
                            "00.00"
                            "00.07"_s;
    EXPECT_EQ(logBytes(),
              bytesOf({load(u"07:00:00"_s, u"105"_s, u"A"_s, u"01"_s, 1), entry,
                       load(u"08:00:00"_s, u"106"_s, u"A"_s, u"01"_s, 2)}));
    EXPECT_EQ(orderLine(1).ShippedVolume, u"  18.00"_s);
    EXPECT_EQ(orderLine(1).ShippedLoads, u"0003"_s);
    ASSERT_EQ(f.List1->count(), 3);
    EXPECT_EQ(f.List1->item(1)->text().right(3), u"002"_s);
    EXPECT_EQ(f.Label9->text(), u"전체 3건"_s);
    EXPECT_EQ(f.Label11->text(), idle());
    EXPECT_EQ(f.Command81->text(), u"완료"_s);
    EXPECT_FALSE(f.Frame1->isEnabled());
    EXPECT_EQ(f.LogEditFlag, u"Y"_s);
    EXPECT_EQ(f.Text3[0]->text(), u""_s);
    EXPECT_EQ(f.Label2[9]->text(), u""_s);
    EXPECT_EQ(app.state.CurrentLoadTruckNo, u"107"_s);
    EXPECT_EQ(app.state.CurrentLoadVolume, u"6.00"_s);
    EXPECT_EQ(app.state.CurrentLoadScheduleNo, u"01"_s);
    EXPECT_EQ(app.state.SlipPrintMode, u"before"_s);
    EXPECT_EQ(f.focusWidget(), f.Command99);
}

TEST_F(LogScreenTest, RefusedEntriesChangeNothingAndStayArmed)
{
    writeOrderLine(1);
    writeOrderLine(2, u"    "_s);  // blanked
    writeOrderLine(3);
    {
        // A damaged byte in line 3's product name: it reads as a character
        // CP949 lacks.
        QByteArray bytes = scheduleBytes();
        bytes[2 * 201 + 68 + 8] = char(0x81);  // a lead byte before a blank
        app.machine.writeFile(u"c:\\zir\\ye\\"_s + Day + u".dat"_s, bytes);
    }
    append({load(u"08:00:00"_s)});
    const std::pair<const char*, std::function<void(Form21&)>> cases[] = {
        {"damaged order line", [](Form21& f) { pick(f.Combo1, u"03"_s, [&] { f.Combo1_Click(); }); }},
        {"line never picked", [](Form21&) {}},
        {"weights left as stars",
         [](Form21& f) {
             pick(f.Combo1, u"01"_s, [&] { f.Combo1_Click(); });
             f.Text4[1]->setText(u"00001"_s);
         }},
        {"blanked order line",
         [](Form21& f) {
             pick(f.Combo1, u"01"_s, [&] { f.Combo1_Click(); });
             f.Label1[15]->setText(u"02"_s);
         }},
        {"line beyond the day's file",
         [](Form21& f) {
             pick(f.Combo1, u"01"_s, [&] { f.Combo1_Click(); });
             f.Label1[15]->setText(u"07"_s);
         }},
        {"no such time",
         [](Form21& f) {
             pick(f.Combo1, u"01"_s, [&] { f.Combo1_Click(); });
             f.Text3[1]->setText(u"25:00:00"_s);
         }},
        {"date box emptied",
         [](Form21& f) {
             pick(f.Combo1, u"01"_s, [&] { f.Combo1_Click(); });
             f.Text3[0]->clear();
         }},
    };
    Form21& f = openConfirmed();
    const QByteArray logBefore = logBytes();
    const QByteArray scheduleBefore = scheduleBytes();
    for (const auto& [name, prepare] : cases) {
        adminAnswers();
        f.Command1_Click();
        pick(f.Combo2, u"6.00"_s, [&] { f.Combo2_Click(); });
        pick(f.Combo3, u"105"_s, [&] { f.Combo3_Click(); });
        pick(f.Combo4, u"A"_s, [&] { f.Combo4_Click(); });
        for (int k = 1; k <= 13; ++k)
            f.Text4[k]->setText(u"00001"_s);
        prepare(f);
        if (std::string(name) == "weights left as stars")
            f.Text4[5]->setText(u"*****"_s);
        app.dialogs.clear();
        f.Command81_Click();
        ASSERT_EQ(app.dialogs.count(), 1) << name;
        EXPECT_EQ(app.dialogs.last().text, dataError()) << name;
        EXPECT_EQ(app.dialogs.last().title, u"DATA ERROR 메세지"_s) << name;
        EXPECT_EQ(app.dialogs.last().style, mb::Exclamation) << name;
        EXPECT_EQ(f.focusWidget(), f.Command82) << name;
        EXPECT_EQ(f.LogEditFlag, u"N"_s) << name;
        EXPECT_TRUE(f.Frame1->isEnabled()) << name;
        EXPECT_EQ(f.Command81->text(), u"입력완료"_s) << name;
        EXPECT_EQ(logBytes(), logBefore) << name;
        EXPECT_EQ(scheduleBytes(), scheduleBefore) << name;
        EXPECT_EQ(f.List1->count(), 1) << name;
        f.Command82_Click();
    }
    // An emptied date box was completed to ten blanks and kept them.
    adminAnswers();
    f.Command1_Click();
    f.Text3[0]->clear();
    f.Command81_Click();
    EXPECT_EQ(f.Text3[0]->text(), QString(10, u' '));
}

TEST_F(LogScreenTest, ModificationMovesTheLoadAndDeletionTakesItOutWithoutTouchingTheSchedule)
{
    writeOrderLine(1);
    append({load(u"07:00:00"_s, u"105"_s), load(u"07:30:00"_s, u"106"_s), load(u"08:00:00"_s, u"107"_s)});
    Form21& f = openConfirmed();
    const QByteArray scheduleBefore = scheduleBytes();

    pickLine(f, u"07:30:00"_s);
    adminAnswers();
    f.Command3_Click();
    EXPECT_EQ(f.Command81->text(), u"수정완료"_s);
    EXPECT_EQ(f.Label11->text(), u"수정중. 완료,취소 가능"_s);
    EXPECT_FALSE(f.Combo1->isEnabled());
    EXPECT_EQ(f.focusWidget(), f.Command82);
    // Another line cannot be picked meanwhile.
    app.dialogs.clear();
    pickLine(f, u"07:00:00"_s);
    ASSERT_EQ(app.dialogs.count(), 1);
    EXPECT_EQ(app.dialogs.last().text, u"작업 중 입니다.\r\r현재 작업을 처리후 작업하시기 바랍니다.\r\r"_s);
    EXPECT_EQ(app.dialogs.last().title, u"이중 작업 ERROR"_s);
    EXPECT_EQ(f.List1->currentItem()->text().mid(12, 8), u"07:30:00"_s);
    // A click into a box does not empty it: no new entry is armed.
    clickInto(f.Text3[1]);
    EXPECT_EQ(f.Text3[1]->text(), u"07:30:00"_s);  // not emptied: no new entry armed
    f.Text3[1]->setText(u"08:30:00"_s);
    f.Text4[2]->setText(u"02000"_s);
    pick(f.Combo2, u"4.00"_s, [&] { f.Combo2_Click(); });
    f.Command81_Click();
    ShipmentRecord moved = load(u"08:30:00"_s, u"106"_s, u"A"_s, u"01"_s, 1, u"4.00"_s);
    moved.MaterialWeights.replace(5, 5, u"02000"_s);
    EXPECT_EQ(logBytes(), bytesOf({load(u"07:00:00"_s, u"105"_s), load(u"08:00:00"_s, u"107"_s), moved}));
    EXPECT_EQ(scheduleBytes(), scheduleBefore);

    pickLine(f, u"07:00:00"_s);
    adminAnswers();
    f.Command4_Click();
    EXPECT_EQ(f.Command81->text(), u"삭제완료"_s);
    EXPECT_EQ(f.Label11->text(), u"삭제중. 완료,취소 가능"_s);
    EXPECT_EQ(f.Label9->text(), u"전체 3건"_s);
    f.Command81_Click();
    EXPECT_EQ(logBytes(), bytesOf({load(u"08:00:00"_s, u"107"_s), moved}));
    EXPECT_EQ(f.Label9->text(), u"전체 2건"_s);
    EXPECT_EQ(scheduleBytes(), scheduleBefore);
    EXPECT_FALSE(f.Command3->isEnabled());
    EXPECT_FALSE(f.Command4->isEnabled());
}

TEST_F(LogScreenTest, DeletingTheOnlyLoadLeavesAnEmptyLog)
{
    writeOrderLine(1);
    append({load(u"08:00:00"_s)});
    Form21& f = openConfirmed();
    pickLine(f, u"08:00:00"_s);
    adminAnswers();
    f.Command4_Click();
    app.dialogs.clear();
    f.Command81_Click();
    EXPECT_EQ(logBytes(), QByteArray());
    EXPECT_TRUE(app.machine.exists(u"c:\\zir\\ha.dat"_s));
    ASSERT_EQ(app.dialogs.count(), 1);
    EXPECT_EQ(app.dialogs.last().title, u"확인 자료 없음"_s);
    EXPECT_EQ(f.List1->count(), 0);
    EXPECT_EQ(f.Label9->text(), u"전체 0건"_s);
}

TEST_F(LogScreenTest, LoadsRecordedWhileTheScreenIsOpenAreKeptByEveryCommit)
{
    writeOrderLine(1);
    append({load(u"08:00:00"_s, u"105"_s), load(u"09:00:00"_s, u"106"_s)});
    Form21& f = openConfirmed();
    pickLine(f, u"09:00:00"_s);
    adminAnswers();
    f.Command3_Click();
    // The panels finish two loads, one of them earlier in the day, while the
    // modification is open.
    append({load(u"07:00:00"_s, u"201"_s, u"B"_s), load(u"10:00:00"_s, u"202"_s, u"B"_s)});
    f.Text3[1]->setText(u"09:30:00"_s);
    f.Command81_Click();
    EXPECT_EQ(logBytes(),
              bytesOf({load(u"07:00:00"_s, u"201"_s, u"B"_s), load(u"08:00:00"_s, u"105"_s),
                       load(u"09:30:00"_s, u"106"_s), load(u"10:00:00"_s, u"202"_s, u"B"_s)}));
    EXPECT_EQ(f.List1->count(), 4);

    // A new entry while another load arrives: both stay, and the entry's
    // order line counts only the entry.
    armNewEntry(f, u"300"_s);
    f.Text3[1]->setText(u"11:00:00"_s);
    append({load(u"10:30:00"_s, u"203"_s, u"B"_s)});
    f.Command81_Click();
    const auto records = logRecords();
    ASSERT_EQ(records.size(), 6);
    QStringList times;
    for (const auto& r : records)
        times << r.ShipTime;
    EXPECT_EQ(times,
              (QStringList{u"07:00:00"_s, u"08:00:00"_s, u"09:30:00"_s, u"10:00:00"_s, u"10:30:00"_s,
                           u"11:00:00"_s}));
    EXPECT_EQ(orderLine(1).ShippedLoads, u"0001"_s);
}

TEST_F(LogScreenTest, ACommitOnALogChangedBehindTheListIsAbandoned)
{
    writeOrderLine(1);
    append({load(u"08:00:00"_s), load(u"09:00:00"_s)});
    Form21& f = openConfirmed();
    armNewEntry(f, u"300"_s);
    // Another program run rewrote the log meanwhile.
    const QByteArray changed = bytesOf({load(u"08:00:00"_s, u"999"_s), load(u"09:00:00"_s)});
    app.machine.writeFile(u"c:\\zir\\ha.dat"_s, changed);
    const QByteArray scheduleBefore = scheduleBytes();
    app.dialogs.clear();
    f.Command81_Click();
    ASSERT_EQ(app.dialogs.count(), 1);
    EXPECT_EQ(app.dialogs.last().title, u"작업 취소 메세지"_s);
    EXPECT_EQ(logBytes(), changed);
    EXPECT_EQ(scheduleBytes(), scheduleBefore);
    EXPECT_FALSE(f.Frame1->isEnabled());
    ASSERT_EQ(f.List1->count(), 2);
    EXPECT_EQ(f.List1->item(0)->text(), ShipmentLogLine(load(u"08:00:00"_s, u"999"_s), 1));
}

TEST_F(LogScreenTest, CancelEmptiesTheBoxesAndKeepsTheLabels)
{
    writeOrderLine(1);
    append({load(u"08:00:00"_s)});
    Form21& f = openConfirmed();
    adminAnswers();
    f.Command1_Click();
    f.Command82_Click();
    EXPECT_EQ(f.Text3[0]->text(), u""_s);
    EXPECT_EQ(f.Text4[2]->text(), u""_s);
    EXPECT_EQ(f.Label2[5]->text(), u"??????????"_s);
    EXPECT_EQ(f.LogEditFlag, u"N"_s);
    EXPECT_EQ(f.Command81->text(), u"완료"_s);
    EXPECT_FALSE(f.Frame1->isEnabled());
    EXPECT_TRUE(f.Command1->isEnabled());
    EXPECT_TRUE(f.Command9->isEnabled());
    EXPECT_EQ(f.Label11->text(), idle());
    EXPECT_EQ(f.focusWidget(), f.Command99);
}

TEST_F(LogScreenTest, TheCommitCountsTheConfirmedDayWhateverTheSharedDaySays)
{
    writeOrderLine(1);
    writeOrderLine(1, u"다른현장"_s, u"20261201"_s);
    append({load(u"08:00:00"_s)});
    Form21& f = openConfirmed();
    armNewEntry(f, u"300"_s);
    app.state.WorkDate = u"20261201"_s;  // another screen's date entry
    f.Command81_Click();
    EXPECT_EQ(orderLine(1).ShippedLoads, u"0001"_s);
    EXPECT_EQ(orderLine(1, u"20261201"_s).ShippedLoads, u"0000"_s);
    EXPECT_EQ(logRecords().size(), 2);
}

TEST_F(LogScreenTest, AWeightTooLargeForItsFieldStaysWholeAndIsRefused)
{
    writeOrderLine(1);
    append({load(u"08:00:00"_s)});
    Form21& f = openConfirmed();
    armNewEntry(f, u"300"_s);
    clickInto(f.Text4[7]);
    typeText(f, u"1055"_s);
    pressEnter(f);
    EXPECT_EQ(f.Text4[7]->text(), u"1055.0"_s);  // not cut to the box's five columns
    app.dialogs.clear();
    f.Command81_Click();
    ASSERT_EQ(app.dialogs.count(), 1);
    EXPECT_EQ(app.dialogs.last().text, dataError());
    EXPECT_EQ(logRecords().size(), 1);
}

TEST_F(LogScreenTest, KeysThatTypeCompleteAWeightBoxWithItsMaskAndOthersLeaveItAlone)
{
    writeOrderLine(1);
    ShipmentRecord stored = load(u"07:30:00"_s);
    stored.MaterialWeights.replace(35, 5, u"00150"_s);  // W1
    append({stored});
    Form21& f = openConfirmed();
    pickLine(f, u"07:30:00"_s);
    adminAnswers();
    f.Command3_Click();

    // C2: Ctrl+A to select, a selection and a caret key: the box keeps its
    // text and the focus; the BackSpace and digits that follow go into it.
    clickInto(f.Text4[7]);
    ASSERT_EQ(f.Text4[7]->text(), u"00107"_s);
    QTest::keyClick(f.Text4[7], Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(f.Text4[7], Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClick(f.Text4[7], Qt::Key_Right);
    EXPECT_EQ(f.focusWidget(), f.Text4[7]);
    EXPECT_EQ(f.Text4[7]->text(), u"00107"_s);
    QTest::keyClick(f.Text4[7], Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(f.Text4[7], Qt::Key_Backspace);
    typeText(f, u"12.5"_s);
    pressEnter(f);
    EXPECT_EQ(f.Text4[7]->text(), u"012.5"_s);
    // W1 "00150": completed by a digit, not by Enter, it is rewritten too.
    ASSERT_EQ(f.focusWidget(), f.Text4[8]);
    QTest::keyClick(f.Text4[8], Qt::Key_Left);
    EXPECT_EQ(f.focusWidget(), f.Text4[8]);
    QTest::keyClick(f.Text4[8], Qt::Key_End);
    QTest::keyClick(f.Text4[8], Qt::Key_Backspace);
    typeText(f, u"0"_s);
    EXPECT_EQ(f.Text4[8]->text(), u"150.0"_s);
    ASSERT_EQ(f.focusWidget(), f.Text4[9]);
    // A digit in the full W2 box types nothing more, yet completes it.
    typeText(f, u"7"_s);
    EXPECT_EQ(f.Text4[9]->text(), u"109.0"_s);
    EXPECT_EQ(f.focusWidget(), f.Text4[10]);

    f.Command81_Click();
    ShipmentRecord modified = stored;
    modified.MaterialWeights.replace(30, 15, u"012.5150.0109.0"_s);
    EXPECT_EQ(logBytes(), bytesOf({modified}));
}

TEST_F(LogScreenTest, ALineClickedAgainAfterWholeLogWorkIsPickedAgain)
{
    writeOrderLine(1);
    append({load(u"07:30:00"_s), load(u"08:00:00"_s)});
    Form21& f = openConfirmed();
    const QRect line = f.List1->visualItemRect(f.List1->item(1));
    QTest::mouseClick(f.List1->viewport(), Qt::LeftButton, {}, line.center());
    ASSERT_TRUE(f.Command3->isEnabled());
    f.Command6_Click();  // the daily report disables 수정 and 삭제
    ASSERT_FALSE(f.Command3->isEnabled());
    ASSERT_EQ(f.List1->currentRow(), 1);
    QTest::mouseClick(f.List1->viewport(), Qt::LeftButton, {}, line.center());
    EXPECT_TRUE(f.Command3->isEnabled());
    EXPECT_TRUE(f.Command4->isEnabled());
    EXPECT_EQ(f.Text3[1]->text(), u"08:00:00"_s);
}

TEST_F(LogScreenTest, FullDateAndTimeBoxesMoveOnOnlyAtAKeyThatTypes)
{
    writeOrderLine(1);
    append({load(u"08:00:00"_s)});
    Form21& f = open();
    struct Row {
        TextBox* box;
        QString full;
        QWidget* next;
    };
    const auto check = [](const Row& row) {
        row.box->setText(row.full);
        EXPECT_TRUE(typing::movesOnOnlyAtAKeyThatTypes(row.box, row.next))
            << row.box->objectName().toStdString();
    };
    // The day boxes before the day is confirmed, then the entry's date and
    // time armed for a new entry (where a hand-over empties the next box).
    for (const Row& row : {Row{f.Text1[1], u"12"_s, f.Command95}, Row{f.Text1[2], u"12"_s, f.Command95}})
        check(row);
    f.Command95_Click();
    adminAnswers();
    f.Command1_Click();
    for (const Row& row :
         {Row{f.Text3[0], u"2026-12-12"_s, f.Text3[1]}, Row{f.Text3[1], u"10:00:00"_s, f.Text4[1]}})
        check(row);
}

TEST_F(LogScreenTest, AModificationGivesAnUnplannedLoadItsOrderLineAndCountsItThere)
{
    writeOrderLine(1);
    writeOrderLine(2, u"부산현장"_s);
    {
        ScheduleRecord line = orderLine(2);
        line.ShippedVolume = u"  12.00"_s;
        line.ShippedLoads = u"0002"_s;
        ScheduleFile file = datafiles::openScheduleFile(app.paths, app.state, Day);
        file.write(2, line);
    }
    const ShipmentRecord unplanned = unplannedLoad(u"08:00:00"_s);
    append({load(u"07:00:00"_s), unplanned});
    Form21& f = openConfirmed();

    clickLine(f, u"08:00:00"_s);
    adminAnswers();
    QTest::mouseClick(f.Command3, Qt::LeftButton);
    EXPECT_EQ(f.Command81->text(), u"수정완료"_s);
    EXPECT_EQ(f.Label11->text(), unplannedStatus());
    EXPECT_TRUE(f.Combo1->isEnabled());

    // Line 02 picked with the keys: the order line, site, kind and admixture
    // of the line; the mix and product the panel batched.
    QTest::keyClick(f.Combo1, Qt::Key_Home);
    QTest::keyClick(f.Combo1, Qt::Key_Down);
    const QStringList shown{f.Label1[15]->text(), f.Label2[2]->text(), f.Label1[13]->text(),
                            f.Label2[3]->text(),  f.Label2[6]->text(), f.Label2[4]->text(),
                            f.Label2[5]->text()};
    EXPECT_EQ(shown,
              (QStringList{u"02"_s, u"002"_s, u"부산현장                "_s, u"3"_s, u"1"_s, u"021"_s,
                           u"25-24-120 "_s}));
    app.dialogs.clear();
    QTest::mouseClick(f.Command81, Qt::LeftButton);
    EXPECT_EQ(app.dialogs.count(), 0);

    ShipmentRecord completed = unplanned;
    completed.ScheduleNo = u"02"_s;
    completed.SiteNo = u"002"_s;
    completed.OrderKind = u"3"_s;
    completed.AdmixtureClass = u"1"_s;
    EXPECT_EQ(logBytes(), bytesOf({load(u"07:00:00"_s), completed}));
    EXPECT_EQ(orderLine(2).ShippedVolume, u"  17.50"_s);
    EXPECT_EQ(orderLine(2).ShippedLoads, u"0003"_s);
    EXPECT_EQ(orderLine(1).ShippedLoads, u"0000"_s);
    EXPECT_EQ(f.Label11->text(), idle());
    EXPECT_FALSE(f.Frame1->isEnabled());

    // Planned now, its next modification keeps the order line and leaves the
    // schedule alone.
    const QByteArray scheduleBefore = scheduleBytes();
    clickLine(f, u"08:00:00"_s);
    adminAnswers();
    QTest::mouseClick(f.Command3, Qt::LeftButton);
    EXPECT_EQ(f.Label11->text(), u"수정중. 완료,취소 가능"_s);
    EXPECT_FALSE(f.Combo1->isEnabled());
    QTest::keyClick(f.Combo1, Qt::Key_Home);
    EXPECT_EQ(f.Label1[15]->text(), u"02"_s);
    f.Text3[1]->setText(u"08:30:00"_s);
    QTest::mouseClick(f.Command81, Qt::LeftButton);
    completed.ShipTime = u"08:30:00"_s;
    EXPECT_EQ(logBytes(), bytesOf({load(u"07:00:00"_s), completed}));
    EXPECT_EQ(scheduleBytes(), scheduleBefore);
}

TEST_F(LogScreenTest, AnUnplannedLoadIsNotStoredWithoutAnOrderLineOfTheDay)
{
    writeOrderLine(1);
    writeOrderLine(2);
    append({unplannedLoad(u"08:00:00"_s)});
    const std::pair<const char*, std::function<void(Form21&)>> cases[] = {
        {"no line picked", [](Form21&) {}},
        {"line deleted after the pick",
         [this](Form21& f) {
             QTest::keyClick(f.Combo1, Qt::Key_End);
             writeOrderLine(2, u"    "_s);
         }},
    };
    Form21& f = openConfirmed();
    for (const auto& [name, prepare] : cases) {
        const QByteArray logBefore = logBytes();
        clickLine(f, u"08:00:00"_s);
        adminAnswers();
        QTest::mouseClick(f.Command3, Qt::LeftButton);
        prepare(f);
        const QByteArray scheduleBefore = scheduleBytes();
        app.dialogs.clear();
        QTest::mouseClick(f.Command81, Qt::LeftButton);
        ASSERT_EQ(app.dialogs.count(), 1) << name;
        EXPECT_EQ(app.dialogs.last().text, dataError()) << name;
        EXPECT_EQ(app.dialogs.last().title, u"DATA ERROR 메세지"_s) << name;
        EXPECT_EQ(logBytes(), logBefore) << name;
        EXPECT_EQ(scheduleBytes(), scheduleBefore) << name;
        // Still armed, also after an activation.
        f.Form_Activate();
        EXPECT_EQ(f.Command81->text(), u"수정완료"_s) << name;
        EXPECT_EQ(f.Label11->text(), unplannedStatus()) << name;
        EXPECT_TRUE(f.Combo1->isEnabled()) << name;
        QTest::mouseClick(f.Command82, Qt::LeftButton);
    }
}
