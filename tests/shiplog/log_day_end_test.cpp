// The log screen's whole-log buttons: the daily report and its printout, the
// slip reprint, the archive copy, the office backup and the delete-all.
#include "dailyreports/daily_detail_report.h"
#include "log_screen_fixture.h"
#include "platform/cp949.h"
#include "platform/files.h"

#include <QDir>

using namespace shiplogtest;

namespace {

class LogDayEndTest : public LogScreenFixture {
protected:
    void SetUp() override
    {
        LogScreenFixture::SetUp();
        writeOrderLine(1);
        append({load(u"08:00:00"_s, u"105"_s, u"A"_s, u"01"_s, 1),
                load(u"07:00:00"_s, u"106"_s, u"B"_s, u"01"_s, 2)});
    }
    // Collects the preview rows in List2 in their shown order, so tests can index heading, load
    // and total lines directly.
    QStringList preview(Form21& f) const
    {
        QStringList lines;
        for (int i = 0; i < f.List2->count(); ++i)
            lines << f.List2->item(i)->text();
        return lines;
    }
    // The archive for a day sits under the il folder and takes the day as its name; for example,
    // "20261212" reads c:\zir\il\20261212.dat.
    QByteArray archive(const QString& day) const
    {
        return app.machine.readFile(u"c:\\zir\\il\\"_s + day + u".dat"_s);
    }
    // Lists only the files in the host il folder, so an empty list proves that no archive of any
    // day was written.
    QStringList archives() const { return QDir(app.machine.workPath() + u"/il"_s).entryList(QDir::Files); }
    // The state every whole-log button must leave behind when it ends normally. The no-disk and
    // failed-copy tests check the opposite state by hand instead.
    void expectIdleAfterWholeLogWork(Form21& f)
    {
        EXPECT_EQ(f.Label11->text(), idle());
        EXPECT_TRUE(f.Command1->isEnabled());
        EXPECT_TRUE(f.Command2->isEnabled());
        EXPECT_TRUE(f.Command9->isEnabled());
        EXPECT_FALSE(f.Command3->isEnabled());
        EXPECT_FALSE(f.Command4->isEnabled());
        EXPECT_EQ(f.focusWidget(), f.Command99);
    }
};

TEST_F(LogDayEndTest, DailyReportShowsTheScreensDayAndPrintsPageBreaksAsFormFeeds)
{
    Form21& f = openConfirmed();
    // The shared day is moved after the screen opened, so the heading checked below shows the
    // report kept the screen's own day, 12 December.
    app.state.WorkDate = u"20261201"_s;  // another screen moves the shared day
    pickLine(f, u"07:00:00"_s);
    f.Command6_Click();
    const QStringList lines = preview(f);
    // Nine heading lines, one line for each of the two loads and twelve closing lines make 23
    // lines in all.
    ASSERT_EQ(lines.size(), 9 + 2 + 12);
    EXPECT_EQ(lines[2], QString(88, u' ') + u'|' + QString(41, u'-') + u'|');
    EXPECT_TRUE(lines[5].contains(u"2026 년 12 월 12 일자   |"_s)) << lines[5].toStdString();
    EXPECT_EQ(lines[7], dailydetail::CurrentDayHeading());
    EXPECT_TRUE(lines[7].startsWith(u" NO 배합 제  품  명  날"_s));
    // Stored order, not list order.
    EXPECT_TRUE(lines[9].startsWith(u"  1"_s) && lines[9].contains(u"08:00:00"_s));
    EXPECT_TRUE(lines[10].startsWith(u"  2"_s) && lines[10].contains(u"07:00:00"_s));
    // The count in the total line comes from the stored loads, here 2.
    EXPECT_EQ(lines[lines.size() - 2], u"   총  2 차량이  출하되었습니다."_s);
    expectIdleAfterWholeLogWork(f);

    // Clearing the printer first leaves only the bytes printed by Command5 to compare.
    app.printer.clear();
    f.Command5_Click();
    QByteArray expected;
    // The expected print is every preview line in CP949 followed by CR LF. Any line starting with
    // "****" is replaced by a form feed (0x0C), so the page break goes to the printer as a byte
    // and not as text.
    for (const QString& line : lines)
        expected += (line.startsWith(u"****"_s) ? QByteArray("\x0c") : cp949::encode(line)) + "\r\n";
    EXPECT_EQ(app.printer.bytes(), expected);
    EXPECT_EQ(preview(f), lines);  // printing leaves the preview
}

TEST_F(LogDayEndTest, ReportWithAnEmptyListKeepsThePreview)
{
    Form21& f = openConfirmed();
    f.Command6_Click();
    const QStringList built = preview(f);
    // The day is archived and deleted: the list is empty, the preview stays.
    QDir().mkpath(app.machine.workPath() + u"/il"_s);
    // Archiving the day first is what lets the delete-all that follows go through and empty the
    // list.
    app.dialogs.answerInput(u"20261212"_s);
    f.Command7_Click();
    app.dialogs.answerPassword(u"QUOMBERX"_s);
    f.Command9_Click();
    ASSERT_EQ(f.List1->count(), 0);
    f.Command6_Click();
    EXPECT_EQ(preview(f), built);
    expectIdleAfterWholeLogWork(f);
    // An empty preview prints nothing.
    f.Command99_Click();
    open();
    app.printer.clear();
    f.Command5_Click();
    EXPECT_EQ(app.printer.bytes(), QByteArray());
}

TEST_F(LogDayEndTest, ReprintPrintsThePickedLoadAndClearsThePreview)
{
    {
        // The layout file object lives only inside this scope, so it is gone before the screen
        // opens and reads the layout.
        SlipLayoutFile file = datafiles::openSlipLayoutFile(app.paths, app.state);
        file.write(1, SlipLayoutLine{u"63"_s, u"01"_s, u"61"_s, u"10"_s, u"51"_s, u"20"_s, u"  "_s, u"  "_s});
        file.write(2, SlipLayoutLine{u"99"_s, u"11"_s, u"  "_s, u"  "_s, u"  "_s, u"  "_s, u"  "_s, u"  "_s});
    }
    Form21& f = openConfirmed();
    f.Command6_Click();
    app.state.CurrentLoadTruckNo = u"999"_s;  // the load dispatch handled last
    pickLine(f, u"08:00:00"_s);
    f.Command2_Click();
    EXPECT_EQ(app.dialogs.messages().size(), 0);
    EXPECT_EQ(f.List2->count(), 0);
    // The reprint replaced the stale truck 999 with the values of the picked load.
    EXPECT_EQ(app.state.CurrentLoadTruckNo, u"105"_s);
    EXPECT_EQ(app.state.CurrentLoadScheduleNo, u"01"_s);
    // The 08:00 load is stored first, which gives the record number 001.
    EXPECT_EQ(app.state.SlipRecordNo, u"001"_s);
    EXPECT_EQ(app.state.SlipPrintMode, u"Y"_s);
    const QString printed = cp949::decode(app.printer.bytes());
    // The slip carries truck 105 and volume 6.00, the same volume that appears in the office
    // backup lines.
    EXPECT_TRUE(printed.contains(u"105      6.00"_s)) << printed.toStdString();
    EXPECT_TRUE(printed.contains(u"서울현장"_s));
    expectIdleAfterWholeLogWork(f);
    EXPECT_TRUE(f.List1->currentItem() != nullptr);  // the pick stays
}

TEST_F(LogDayEndTest, ArchiveCopyMakesTheMissingFolderAndCopiesInTheSameClick)
{
    Form21& f = openConfirmed();
    QStringList statusAtBox;
    // Records the status label each time a box opens, which proves the status was set before the
    // prompt and before the folder notice.
    app.dialogs.whileOpen([&](const ShownBox&) { statusAtBox << f.Label11->text(); });
    app.dialogs.answerInput(u"20261212"_s);
    // Clearing the box history keeps the queued answer, so the counts below cover this click only.
    app.dialogs.clear();
    f.Command7_Click();
    // There are two boxes: the date prompt, then the notice that il was missing and is being made.
    // The copy then goes ahead in the same click.
    ASSERT_EQ(app.dialogs.count(), 2);
    const ShownBox ask = app.dialogs.shown()[0];
    EXPECT_EQ(ask.kind, ShownBox::Input);
    EXPECT_EQ(ask.text, u"보관 일자를 입력\r\r예)20261212"_s);
    EXPECT_EQ(ask.title, u"보관 일자 입력"_s);
    EXPECT_EQ(ask.defaultText, u"20261212"_s);
    EXPECT_EQ(ask.x, 4000);
    EXPECT_EQ(ask.y, 6500);
    const ShownBox folder = app.dialogs.shown()[1];
    EXPECT_EQ(folder.text, u"경로를 찾을 수 없습니다.   76\r\rDATA 보관을위한 폴더를 만듭니다."_s);
    EXPECT_EQ(folder.title, u"작업 Message           "_s);
    EXPECT_EQ(folder.style, mb::Information);
    EXPECT_EQ(statusAtBox,
              (QStringList{u"월보용 보관 일자를 입력하여 주십시요."_s,
                           u"월보용 보관 일자 20261212를 보관중 입니다."_s}));
    // The archive is a byte-for-byte copy of the log as it stands.
    EXPECT_EQ(archive(u"20261212"_s), logBytes());
    EXPECT_TRUE(app.clock.waits().contains(0.2));
    expectIdleAfterWholeLogWork(f);

    // A second copy replaces the archive without asking.
    append({load(u"09:00:00"_s)});
    app.dialogs.answerInput(u"20261212"_s);
    app.dialogs.clear();
    f.Command7_Click();
    // The il folder now exists, so only the prompt shows, and the changed log overwrites the
    // earlier archive.
    EXPECT_EQ(app.dialogs.count(), 1);
    EXPECT_EQ(archive(u"20261212"_s), logBytes());
}

TEST_F(LogDayEndTest, ArchiveAnswerMustBeARealDayAndCancelIsSilent)
{
    QDir().mkpath(app.machine.workPath() + u"/il"_s);
    Form21& f = openConfirmed();
    // The answers are: seven digits, month 13, dashes, a path-like text and a blank. Each one must
    // bring the date-error box as the second box and leave no archive.
    for (const QString& answer : {u"2026121"_s, u"20261332"_s, u"2026-12-12"_s, u"../ha"_s, u" "_s}) {
        app.dialogs.answerInput(answer);
        app.dialogs.clear();
        f.Command7_Click();
        ASSERT_EQ(app.dialogs.count(), 2) << answer.toStdString();
        EXPECT_EQ(app.dialogs.last().title, u"일자 착오 메세지"_s);
        EXPECT_EQ(app.dialogs.last().style, mb::Critical);
        expectIdleAfterWholeLogWork(f);
    }
    // An empty answer counts as a cancel, so only the prompt shows, with no error box.
    app.dialogs.answerInput(u""_s);
    app.dialogs.clear();
    f.Command7_Click();
    EXPECT_EQ(app.dialogs.count(), 1);
    expectIdleAfterWholeLogWork(f);
    EXPECT_EQ(archives(), QStringList());
}

TEST_F(LogDayEndTest, ArchiveLooksAtTheLogItselfNotAtItsList)
{
    QDir().mkpath(app.machine.workPath() + u"/il"_s);
    Form21& f = openConfirmed();
    // The log vanished after the list was filled: nothing to archive, no prompt.
    QFile::remove(app.machine.host(u"c:\\zir\\ha.dat"_s));
    app.dialogs.clear();
    f.Command7_Click();
    EXPECT_EQ(app.dialogs.count(), 0);
    EXPECT_EQ(archives(), QStringList());
    expectIdleAfterWholeLogWork(f);
}

TEST_F(LogDayEndTest, AnEmptyListAsksNothingAndWritesNothing)
{
    app.machine.writeFile(u"c:\\zir\\ha.dat"_s, {});
    // The a folder exists, so a missing faout.dat can only come from the empty log and not from a
    // missing disk.
    QDir().mkpath(app.machine.home() + u"/a"_s);
    Form21& f = openConfirmed();
    app.dialogs.clear();
    f.Command7_Click();
    f.Command8_Click();
    EXPECT_EQ(app.dialogs.count(), 0);
    EXPECT_FALSE(app.machine.exists(u"a:\\faout.dat"_s));
    expectIdleAfterWholeLogWork(f);
}

TEST_F(LogDayEndTest, OfficeBackupWritesEveryLoadInRecordOrder)
{
    // The home a folder stands in for the a: drive; the next test leaves it out.
    QDir().mkpath(app.machine.home() + u"/a"_s);
    Form21& f = openConfirmed();
    f.Command8_Click();
    QByteArray expected;
    // Each line is made of these fields run together. For example, the first line starts
    // "2026-12-1208:00:00012", then continues with the product name, "6.00", "105", "01", "001",
    // the weights of seed 1, "A", "3" and "1".
    for (const auto& [time, truck, panel, seed] :
         {std::tuple{"08:00:00", "105", "A", 1}, std::tuple{"07:00:00", "106", "B", 2}})
        expected += QByteArray("2026-12-12") + time + "012" + "25-21-150 " + "6.00" + truck + "01" + "001"
            + weights(seed).toLatin1() + panel + "3" + "1" + "\r\n";
    EXPECT_EQ(app.machine.readFile(u"a:\\faout.dat"_s), expected);
    expectIdleAfterWholeLogWork(f);
}

TEST_F(LogDayEndTest, OfficeBackupWithoutADiskReportsAndStops)
{
    Form21& f = openConfirmed();
    app.dialogs.clear();
    // With no a folder the backup fails with a single error box.
    f.Command8_Click();
    ASSERT_EQ(app.dialogs.count(), 1);
    EXPECT_EQ(app.dialogs.last().title, u"Error Message           "_s);
    EXPECT_TRUE(app.dialogs.last().text.endsWith(u"\r\r작업 중 중대한 ERROR가 생겼습니다."_s));
    // The click stops at its failure: the status stays on the backup message and the buttons stay
    // off.
    EXPECT_EQ(f.Label11->text(), u"사무실용 BACK UP중 입니다."_s);
    for (auto* b : {f.Command1, f.Command2, f.Command9})
        EXPECT_FALSE(b->isEnabled());
}

TEST_F(LogDayEndTest, DeleteAllAsksForThePassCodeAndAWrongOneChangesNothing)
{
    // msg.dat is given a line here so the test can see whether a delete-all emptied it.
    app.machine.writeFile(u"c:\\zir\\msg.dat"_s, "frame\r\n");
    Form21& f = openConfirmed();
    const QByteArray before = logBytes();
    // All four answers are refused. Nothing is archived here, so a correct passcode would bring a
    // second refusal box; a single box therefore shows that each answer was stopped at the
    // passcode.
    for (const QString& answer : {u""_s, u"********"_s, u"QUOMBERX "_s, u"Quomberx"_s}) {
        app.dialogs.answerPassword(answer);
        app.dialogs.clear();
        f.Command9_Click();
        ASSERT_EQ(app.dialogs.count(), 1);
        const ShownBox& box = app.dialogs.last();
        EXPECT_EQ(box.kind, ShownBox::Password);
        EXPECT_EQ(box.text, u"삭제 암호를 입력하여 주십시요\r\r예) ********"_s);
        EXPECT_EQ(box.title, u"전체 삭제 암호 입력"_s);
        EXPECT_EQ(box.x, 3000);
        EXPECT_EQ(box.y, 4500);
    }
    EXPECT_EQ(logBytes(), before);
    EXPECT_EQ(app.machine.readFile(u"c:\\zir\\msg.dat"_s), QByteArray("frame\r\n"));
    EXPECT_EQ(f.Label11->text(), idle());
}

TEST_F(LogDayEndTest, DeleteAllRefusesALogThatIsNotArchivedAsItStands)
{
    app.machine.writeFile(u"c:\\zir\\msg.dat"_s, "frame\r\n");
    QDir().mkpath(app.machine.workPath() + u"/il"_s);
    Form21& f = openConfirmed();
    const auto deleteAll = [&] {
        app.dialogs.answerPassword(u"QUOMBERX"_s);
        app.dialogs.clear();
        f.Command9_Click();
    };
    // No archive was made in this run, so the correct passcode still gets the refusal box.
    deleteAll();  // nothing archived in this run
    ASSERT_EQ(app.dialogs.count(), 2);
    EXPECT_EQ(app.dialogs.last().title, u"전체 삭제 불가 메세지"_s);
    // The log keeps both records of 161 bytes each.
    EXPECT_EQ(logBytes().size(), 2 * 161);
    EXPECT_EQ(app.machine.readFile(u"c:\\zir\\msg.dat"_s), QByteArray("frame\r\n"));

    // Archived, then a panel finishes another load: still refused, and the
    // list shows the new load.
    app.dialogs.answerInput(u"20261212"_s);
    f.Command7_Click();
    append({load(u"09:00:00"_s, u"107"_s)});
    deleteAll();
    EXPECT_EQ(app.dialogs.last().title, u"전체 삭제 불가 메세지"_s);
    // The refusal refilled the list from the log, so it now shows the third load.
    EXPECT_EQ(f.List1->count(), 3);
    EXPECT_EQ(logBytes().size(), 3 * 161);
}

TEST_F(LogDayEndTest, DeleteAllAfterTheArchiveEmptiesTheDay)
{
    app.machine.writeFile(u"c:\\zir\\msg.dat"_s, "frame\r\n");
    QDir().mkpath(app.machine.workPath() + u"/il"_s);
    Form21& f = openConfirmed();
    app.dialogs.answerInput(u"20261212"_s);
    f.Command7_Click();
    // The passcode in lower case is accepted here, while "Quomberx" was refused in the test above.
    app.dialogs.answerPassword(u"quomberx"_s);
    app.dialogs.clear();
    f.Command9_Click();
    ASSERT_EQ(app.dialogs.count(), 2);
    // After the delete-all, refilling the empty list brings the no-data box.
    EXPECT_EQ(app.dialogs.last().text, u"확인하실 자료가 없습니다.\r\r"_s);
    EXPECT_EQ(app.machine.readFile(u"c:\\zir\\msg.dat"_s), QByteArray());
    EXPECT_EQ(logBytes(), QByteArray());
    // The log is emptied but kept as a file.
    EXPECT_TRUE(app.machine.exists(u"c:\\zir\\ha.dat"_s));
    EXPECT_EQ(app.machine.readFile(u"c:\\zir\\chong.dat"_s), QByteArray("0000000000.00"));
    EXPECT_EQ(f.List1->count(), 0);
    // The total label still shows the two loads counted before the delete.
    EXPECT_EQ(f.Label9->text(), u"전체 2건"_s);
    EXPECT_EQ(f.Label11->text(), u"전체삭제. 기다려 주십시요."_s);
    EXPECT_EQ(f.focusWidget(), f.Command99);
    // The delete-all leaves the archive it depended on untouched.
    EXPECT_EQ(archive(u"20261212"_s).size(), 2 * 161);

    // With the log already gone the remaining steps still run.
    QFile::remove(app.machine.host(u"c:\\zir\\ha.dat"_s));
    app.machine.writeFile(u"c:\\zir\\msg.dat"_s, "frame\r\n");
    app.dialogs.answerPassword(u"QUOMBERX"_s);
    app.dialogs.clear();
    f.Command9_Click();
    // With no log, the only box is the no-data one, and msg.dat is still emptied.
    EXPECT_EQ(app.dialogs.messages().size(), 1);
    EXPECT_EQ(app.dialogs.last().title, u"확인 자료 없음"_s);
    EXPECT_EQ(app.machine.readFile(u"c:\\zir\\msg.dat"_s), QByteArray());
}

TEST_F(LogDayEndTest, ADayTooLongToListIsStillReportedArchivedBackedUpAndCleared)
{
    // 1,000 loads: 998 more after the two of every test here.
    {
        ShipmentFile log = datafiles::openShipmentLog(app.paths, app.state);
        // The trucks cycle through n % 999 + 1, padded to three digits: n = 3 gives "004", n = 999
        // gives "001" and n = 1000 gives "002".
        for (int n = 3; n <= 1000; ++n)
            log.write(n, load(u"09:00:00"_s, ZeroPad(n % 999 + 1, 3)));
    }
    QDir().mkpath(app.machine.workPath() + u"/il"_s);
    QDir().mkpath(app.machine.home() + u"/a"_s);
    Form21& f = openConfirmed();
    // The screen refuses to list 1,000 loads, yet each whole-log button below still works from the
    // file itself.
    ASSERT_EQ(f.List1->count(), 0);  // the list refuses it with its message
    const QByteArray day = logBytes();
    ASSERT_EQ(day.size(), 1000 * 161);

    f.Command6_Click();
    const QStringList report = preview(f);
    ASSERT_FALSE(report.isEmpty());
    EXPECT_TRUE(report[report.size() - 2].contains(u"1000 차량이"_s))
        << report[report.size() - 2].toStdString();

    app.dialogs.answerInput(u"20261212"_s);
    f.Command7_Click();
    EXPECT_EQ(archive(u"20261212"_s), day);

    f.Command8_Click();
    // The office backup holds one CR LF line for each of the 1,000 loads.
    EXPECT_EQ(app.machine.readFile(u"a:\\faout.dat"_s).count("\r\n"), 1000);

    app.dialogs.answerPassword(u"QUOMBERX"_s);
    app.dialogs.clear();
    f.Command9_Click();
    EXPECT_EQ(app.dialogs.last().title, u"확인 자료 없음"_s);  // the refilled, empty list
    EXPECT_EQ(logBytes(), QByteArray());
}

// A power cut after the delete-all must not bring the log back: it would be
// archived again the next day and its loads counted twice in the month. The
// totals file is replaced whole, synced before its rename and the folder after.
TEST_F(LogDayEndTest, DeleteAllSyncsTheEmptiedLinkLogTheFolderWithoutTheLogAndTheTotals)
{
    // The totals start non-zero so that the reset to zeros is visible.
    app.machine.writeFile(u"c:\\zir\\chong.dat"_s, "1231230012.50");
    QDir().mkpath(app.machine.workPath() + u"/il"_s);
    Form21& f = openConfirmed();
    app.dialogs.answerInput(u"20261212"_s);
    f.Command7_Click();
    const QString log = app.machine.host(u"c:\\zir\\ha.dat"_s);
    QStringList synced;
    // Each sync is logged as a path relative to home, marked "(log)" when the log file exists at
    // that moment, which shows the order of emptying, removing and refilling.
    files::observeSyncsForTesting([&](const QString& path) {
        synced << QDir(app.machine.home()).relativeFilePath(path)
                + (QFile::exists(log) ? u" (log)"_s : u""_s);
    });
    app.dialogs.answerPassword(u"quomberx"_s);
    f.Command9_Click();
    files::observeSyncsForTesting({});
    // The list refill has made an empty log again before the totals are reset.
    EXPECT_EQ(
        synced,
        QStringList({u"c/zir/msg.dat (log)"_s, u"c/zir"_s, u"c/zir/chong.dat (log)"_s, u"c/zir (log)"_s}))
        << synced.join(u", "_s).toStdString();
    EXPECT_EQ(app.machine.readFile(u"c:\\zir\\chong.dat"_s), QByteArray("0000000000.00"));
    // No temporary totals file is left behind after the rename.
    EXPECT_FALSE(QFile::exists(files::temporaryPathFor(app.machine.host(u"c:\\zir\\chong.dat"_s))));
}

// Any failure of the archive copy but a missing "il" is reported in the error
// box and ends the click: no archive, the buttons left off and the status as
// it stands, so the clerk never takes a failed copy for a saved day.
TEST_F(LogDayEndTest, AFailedArchiveCopyIsReportedAndNothingLooksDone)
{
    const QString log = app.machine.host(u"c:\\zir\\ha.dat"_s);
    const QByteArray day = logBytes();
    const QString il = app.machine.workPath() + u"/il"_s;
    const QString archived = il + u"/20261212.dat"_s;
    struct Case {
        const char* name;
        std::function<void()> arrange;
        int number;
        int boxes;  // the prompt, the folder box where "il" is missing, the error box
    };
    const Case cases[] = {
        {"the log gone while the date is asked",
         [&] {
             QDir().mkpath(il);
             app.dialogs.whileOpen([&](const ShownBox& box) {
                 if (box.kind == ShownBox::Input)
                     QFile::remove(log);
             });
         },
         err::FileNotFound, 2},
        {"a folder where the archive goes", [&] { QDir().mkpath(archived); }, err::PathFileAccess, 2},
        {"a disk full after 100 bytes",
         [&] {
             QDir().mkpath(il);
             files::limitWritesForTesting(100);
         },
         err::DiskFull, 2},
        {"a file where il goes", [&] { app.machine.writeFile(u"c:\\zir\\il"_s, "x"); }, err::PathFileAccess,
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts with no il folder or file and with the full log put back.
        QDir(il).removeRecursively();
        QFile::remove(il);
        app.machine.writeFile(u"c:\\zir\\ha.dat"_s, day);
        Form21& f = openConfirmed();
        c.arrange();
        app.dialogs.answerInput(u"20261212"_s);
        app.dialogs.clear();
        f.Command7->click();
        // The write limit and the box observer are undone before checking, so they affect neither
        // the later steps nor the next case.
        files::limitWritesForTesting(-1);
        app.dialogs.whileOpen({});

        ASSERT_EQ(app.dialogs.count(), c.boxes);
        const ShownBox& box = app.dialogs.last();
        // The error box shows the error number with its standard description, for example the
        // disk-full text when writes stop after 100 bytes.
        EXPECT_EQ(box.text, errorReportText(c.number, AppError(c.number).description()));
        EXPECT_EQ(box.title, u"Error Message           "_s);
        EXPECT_EQ(box.style, mb::Information);
        EXPECT_FALSE(QFileInfo(archived).isFile());
        EXPECT_EQ(f.Label11->text(), u"월보용 보관 일자 20261212를 보관중 입니다."_s);
        for (auto* b : {f.Command1, f.Command2, f.Command3, f.Command4, f.Command9})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        // The screen is closed so the next case opens a fresh one.
        f.Command99_Click();
    }
}

}  // namespace
