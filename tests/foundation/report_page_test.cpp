// The report page header in all its variants, paging and printing a preview.
#include "foundation/program_state.h"
#include "foundation/report_page.h"
#include "platform/clock.h"
#include "platform/cp949.h"
#include "platform/machine_paths.h"
#include "platform/printer.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A clock whose time moves on at every reading, so a build that read it twice
// would show two moments.
class TickingClock : public Clock {
public:
    QString dateText() const override { return u"2003-05-12"_s; }
    // Each reading returns the next second and counts itself, starting at 14:05:10, so a page
    // header showing 14:05:10 proves the time was read once; reads_ is mutable because the reading
    // is a const method.
    QString timeText() const override { return u"14:05:"_s + QString::number(10 + reads_++); }
    // The other clock services return zero or do nothing, so no test here waits, beeps or depends
    // on chance.
    double secondsSinceMidnight() const override { return 0; }
    void busyWait(double) override { }
    void beep() override { }
    double random() override { return 0; }

private:
    mutable int reads_ = 0;
};

QString blanks(int n) { return QString(n, u' '); }

// Six approval cells, each six columns between bars, 43 columns in all.
const QString cells = u"|      |      |      |      |      |      |"_s;
// 89 blanks, 41 dashes and one blank make 131 columns, the dashes lying above the cells inside
// their outer bars.
const QString boxTop = blanks(89) + u"-----------------------------------------"_s + u" "_s;
// The solid separator under the titles, used by the current-day header and the list headers.
const QString solid = blanks(88) + u"|-----------------------------------------|"_s;
// The separator that keeps the cell bars, used by the archived-day and month headers.
const QString cellRule = blanks(88) + u"|------|------|------|------|------|------|"_s;
const QString emptyRow = blanks(88) + cells;
// The printer turns only this exact 132-asterisk line into a form feed.
const QString rule = QString(132, u'-');
const QString pageBreak = QString(132, u'*');

// A title centred in 88 columns.
const QString title = blanks(30) + u"** 출 하 일 보 **"_s + blanks(41);
// The 88-column title (30 + 17 + 41, each Hangul syllable counting two) and the 43-column cells
// make a 131-column line.
const QString titleLine = title + u"|담당  |과장  |부장  |이사  |      |사장  |"_s;

// Six titles of six columns each (two syllables and two blanks); the three dates differ, so each
// variant shows which one it used: WorkDate for the current day, ReportDate for an archived day,
// ReportMonth for a month.
ProgramState stateWithTitles()
{
    ProgramState s;
    s.ApprovalTitles = {u"담당  "_s, u"과장  "_s, u"부장  "_s, u"이사  "_s, u"      "_s, u"사장  "_s};
    s.WorkDate = u"20030512"_s;
    s.ReportDate = u"20030430"_s;
    s.ReportMonth = u"200305"_s;
    return s;
}

// A fixed printing moment, so only the page number varies between calls.
PageHeaderInputs inputs(int page)
{
    PageHeaderInputs in;
    in.ReportTitle = title;
    in.ReportColumnHeading = u"번호  품명"_s;
    in.ReportPageNo = page;
    in.printed = {u"2003-05-12"_s, u"14:05:09"_s};
    in.ApprovalTitles = stateWithTitles().ApprovalTitles;
    return in;
}

}  // namespace

TEST(ReportPageHeaderTest, VariantsGiveTheirExactLines)
{
    // 42 columns: a blank, the 10-character date, four blanks, the 8-character time, then "Page ="
    // and a three-column number.
    const QString printed = u" 2003-05-12    14:05:09         Page =   1"_s;
    struct Case {
        PageHeaderVariant variant;
        QString day;
        QString separator;
        QString dateLine;
    } cases[] = {
        {PageHeaderVariant::CurrentDay, u"20030512"_s, solid,
         printed + blanks(22) + u"2003 년 05 월 12 일자   "_s + cells},
        {PageHeaderVariant::ArchivedDay, u"20030430"_s, cellRule,
         printed + blanks(22) + u"2003 년 04 월 30 일자   "_s + cells},
        // The month shows characters 1-4 of ReportMonth as its year.
        {PageHeaderVariant::Month, u"200305"_s, cellRule,
         printed + blanks(28) + u"2003 년 05 월분   "_s + cells},
    };
    for (const Case& c : cases) {
        const QStringList lines = ReportPageHeader(inputs(1), c.variant, c.day);
        // Nine lines: box top, titles, separator, two empty cell rows, the date line, a rule, the
        // column heading and a closing rule; only the separator and the date line differ by
        // variant.
        const QStringList expected{boxTop,     titleLine, c.separator,     emptyRow, emptyRow,
                                   c.dateLine, rule,      u"번호  품명"_s, rule};
        EXPECT_EQ(lines, expected) << c.day.toStdString();
        // Each of the six box lines is 131 columns wide in CP949; the date text is padded to end
        // at column 88, as 42 + 22 + 24 for a day and 42 + 28 + 18 for a month.
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(cp949::width(lines[i]), 131) << "line " << i + 1;
        EXPECT_EQ(cp949::width(lines[5].left(lines[5].size() - cells.size())), 88);
    }
}

TEST(ReportPageHeaderTest, PageNumberRightAlignedInThree)
{
    struct Case {
        int page;
        QString text;
    } cases[] = {{1, u"  1"_s}, {12, u" 12"_s}, {999, u"999"_s}, {1234, u"234"_s}, {1000, u"  0"_s}};
    // Pages past 999 show their number less whole thousands: 1234 shows 234 and 1000 shows a
    // blank-padded 0.
    for (const Case& c : cases) {
        const QString line
            = ReportPageHeader(inputs(c.page), PageHeaderVariant::CurrentDay, u"20030512"_s)[5];
        // Characters 23 to 41 follow the date and time: nine blanks, "Page = " and the
        // three-column number.
        EXPECT_EQ(line.mid(23, 19), u"         Page = "_s + c.text) << c.page;
    }
}

TEST(ReportPageHeaderTest, TitleIsKeptToEightyEightColumns)
{
    PageHeaderInputs in = inputs(1);
    // "짧은 제목" is 9 columns wide, so 79 blanks bring it to 88 before the cells.
    in.ReportTitle = u"짧은 제목"_s;
    EXPECT_EQ(ReportPageHeader(in, PageHeaderVariant::CurrentDay, u"20030512"_s)[1],
              u"짧은 제목"_s + blanks(79) + u"|담당  |과장  |부장  |이사  |      |사장  |"_s);
    // A double-width character that would cross column 88 becomes a blank.
    in.ReportTitle = blanks(87) + u"가나"_s;
    // Only the first 89 characters are checked: 88 blanks and the cells' first bar, so neither
    // syllable appears there.
    EXPECT_EQ(ReportPageHeader(in, PageHeaderVariant::CurrentDay, u"20030512"_s)[1].left(89),
              blanks(88) + u"|"_s);
}

TEST(ListPageHeaderTest, ListAndScheduleHeaders)
{
    const ProgramState s = stateWithTitles();
    const PrintMoment printed{u"2003-05-12"_s, u"14:05:09"_s};
    const QString head = u" 2003-05-12    14:05:09"_s;

    // A list header takes any number of heading lines between its rules and uses the solid
    // separator and WorkDate; with no page number its date text needs 41 blanks to reach column 88
    // (23 + 41 + 24).
    const QStringList two = ListPageHeader(title, {u"h1"_s, u"h2"_s}, printed, s.WorkDate, s.ApprovalTitles);
    const QString listDate = head + blanks(41) + u"2003 년 05 월 12 일자   "_s + cells;
    EXPECT_EQ(
        two,
        (QStringList{boxTop, titleLine, solid, emptyRow, emptyRow, listDate, rule, u"h1"_s, u"h2"_s, rule}));

    // One heading line gives nine lines, the heading at index 7.
    const QStringList one = ListPageHeader(title, {u"h1"_s}, printed, s.WorkDate, s.ApprovalTitles);
    EXPECT_EQ(one.size(), 9);
    EXPECT_EQ(one[7], u"h1"_s);

    // A schedule header takes a single heading, and its date text carries eight more trailing
    // blanks, so 23 + 33 + 32 = 88.
    const QStringList schedule = SchedulePageHeader(title, u"번호"_s, printed, s.WorkDate, s.ApprovalTitles);
    const QString scheduleDate = head + blanks(33) + u"2003 년 05 월 12 일자           "_s + cells;
    EXPECT_EQ(
        schedule,
        (QStringList{boxTop, titleLine, solid, emptyRow, emptyRow, scheduleDate, rule, u"번호"_s, rule}));
    EXPECT_EQ(cp949::width(scheduleDate), 131);
    EXPECT_EQ(cp949::width(listDate), 131);
}

class ReportPagingTest : public ::testing::Test {
protected:
    // A report of n records of one body line each, with the closing lines.
    ReportPage build(int records)
    {
        // Each record opens with beginRecord, where the page decides whether to break; TOTAL is
        // added outside any record and finish closes the last page.
        ReportPage page(state, clock, PageHeaderVariant::CurrentDay, title, u"번호"_s);
        for (int i = 1; i <= records; ++i) {
            page.beginRecord();
            page.addBody(u"line "_s + QString::number(i));
        }
        page.add(u"TOTAL"_s);
        page.finish();
        return page;
    }

    ProgramState state = stateWithTitles();
    TickingClock clock;
};

TEST_F(ReportPagingTest, FortyFiveRecordsFitOnePage)
{
    const QStringList lines = build(45).lines();
    // Nine header lines, 45 body lines, TOTAL and the closing break: 45 one-line records fill a
    // page exactly.
    ASSERT_EQ(lines.size(), 9 + 45 + 1 + 1);
    EXPECT_EQ(lines[9], u"line 1"_s);
    EXPECT_EQ(lines[53], u"line 45"_s);
    EXPECT_EQ(lines[54], u"TOTAL"_s);
    EXPECT_EQ(lines[55], pageBreak);
    EXPECT_EQ(lines.count(pageBreak), 1);
}

TEST_F(ReportPagingTest, FortySixthRecordStartsPageTwo)
{
    const ReportPage page = build(46);
    const QStringList lines = page.lines();
    ASSERT_EQ(lines.size(), 9 + 45 + 1 + 9 + 1 + 1 + 1);
    EXPECT_EQ(lines[53], u"line 45"_s);
    EXPECT_EQ(lines[54], pageBreak);
    EXPECT_EQ(lines[55], boxTop);
    // Both headers show the moment the build began, page 2 its own number.
    EXPECT_EQ(lines[60].left(42), u" 2003-05-12    14:05:10         Page =   2"_s);
    EXPECT_EQ(lines[5].left(42), u" 2003-05-12    14:05:10         Page =   1"_s);
    EXPECT_EQ(lines[64], u"line 46"_s);
    EXPECT_EQ(lines[65], u"TOTAL"_s);
    EXPECT_EQ(lines.last(), pageBreak);
    // pageNo is the page being written after the last break.
    EXPECT_EQ(page.pageNo(), 2);
}

TEST_F(ReportPagingTest, RecordNeverSplitAcrossPages)
{
    ReportPage page(state, clock, PageHeaderVariant::ArchivedDay, title, u"번호"_s);
    for (int i = 1; i <= 44; ++i) {
        page.beginRecord();
        page.addBody(u"d"_s);
    }
    // A record with a group line at 44 lines stays whole on this page.
    page.beginRecord();
    page.addBody(u"group"_s);
    page.addBody(u"d"_s);
    // The record begun at 44 lines takes the count to 46, past a full page of 45, with no break
    // inside it.
    EXPECT_EQ(page.ReportPageLines, 46);
    EXPECT_EQ(page.lines().count(pageBreak), 0);
    // Only the next beginRecord sees the full page, writes the break and the new header and sets
    // the count back to zero.
    page.beginRecord();
    EXPECT_EQ(page.ReportPageLines, 0);
    EXPECT_EQ(page.lines().count(pageBreak), 1);
    // The archived-day header of page 2 shows ReportDate.
    EXPECT_TRUE(page.lines().last() == rule);
    // A header's date line is fourth from its end, before the rule, the heading and the closing
    // rule.
    EXPECT_TRUE(page.lines()[page.lines().size() - 4].contains(u"2003 년 04 월 30 일자"_s));
}

class PrintingReportsTest : public ::testing::Test {
protected:
    // Reads what the printer got from its file under the temporary home, or a marker text when no
    // file was made.
    QByteArray printed() const
    {
        QFile f(paths.printerPath());
        if (!f.open(QIODevice::ReadOnly))
            return "<no printer file>";
        return f.readAll();
    }

    QTemporaryDir home;
    // Each test gets its own machine folders, so printer files do not carry over between tests.
    MachinePaths paths{home.path()};
};

TEST_F(PrintingReportsTest, PageBreakLineBecomesFormFeed)
{
    const QStringList preview{u"일자 A"_s, pageBreak, u"**** 제목"_s, u"****"_s, u"a\tb"_s};
    // Each line is written in CP949 and ended with CR LF.
    PrintReportList(paths, preview);
    QByteArray expected;
    expected += QByteArray::fromHex("c0cfc0da2041") + "\r\n";  // "일자 A"
    // The page-break line prints as a form feed, still followed by CR LF.
    expected += "\x0c\r\n";
    // Only the exact page-break line ejects a page.
    expected += "**** " + QByteArray::fromHex("c1a6b8f1") + "\r\n";
    expected += "****\r\n";
    expected += "a b\r\n";  // a control character prints as a blank
    EXPECT_EQ(printed().toHex(' '), expected.toHex(' '));
    // The preview stays, so it can be printed again.
    PrintReportList(paths, preview);
    // A second print appends to the printer file instead of replacing it.
    EXPECT_EQ(printed(), expected + expected);
}

TEST_F(PrintingReportsTest, WholeReportEndsWithFormFeed)
{
    ProgramState state = stateWithTitles();
    TickingClock clock;
    ReportPage page(state, clock, PageHeaderVariant::Month, title, u"번호"_s);
    page.beginRecord();
    page.addBody(u"x"_s);
    page.finish();
    // A finished one-page report: nine header lines, one body line and the closing page break.
    PrintReportList(paths, page.lines());
    const QList<QByteArray> lines = printed().split('\n');
    ASSERT_EQ(lines.size(), 12);  // 11 lines, each ended by CR LF
    EXPECT_EQ(lines[0], cp949::encode(boxTop) + "\r");
    // The header shows 14:05:10, the clock's first reading.
    EXPECT_EQ(lines[5],
              cp949::encode(u" 2003-05-12    14:05:10         Page =   1"_s + blanks(28)
                            + u"2003 년 05 월분   "_s + cells)
                  + "\r");
    EXPECT_EQ(lines[9], "x\r");
    // The closing page break becomes the form feed that ejects the last page.
    EXPECT_EQ(lines[10], "\x0c\r");
    EXPECT_EQ(lines[11], "");
}

TEST_F(PrintingReportsTest, EmptyListOpensAndClosesThePrinter)
{
    // Even an empty list creates the printer file, and leaves it empty.
    PrintReportList(paths, {});
    EXPECT_TRUE(QFile::exists(paths.printerPath()));
    EXPECT_EQ(printed(), QByteArray());
}
