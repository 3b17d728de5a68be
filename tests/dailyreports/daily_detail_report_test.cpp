// The chronological report with panel totals: detail lines in file order,
// exact sums per block (only exact "A" and "B" count for a panel), masks
// rounded half away from zero per value, paging at 45 detail lines, and the
// two header variants.
#include "dailyreports/archive_fixture.h"
#include "dailyreports/daily_detail_report.h"
#include "foundation/data_files.h"
#include "platform/cp949.h"
#include "support/fake_clock.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using archivefixture::Load;

namespace {

// The archived day that every test writes and reports on. It differs from both ReportDate and
// WorkDate, so the date in the header shows which one the options chose.
const QString Day = u"20261211"_s;

QString blanks(int n) { return QString(n, u' '); }
// Right-aligned in n columns (ASCII values only).
QString r(const QString& text, int n) { return text.rightJustified(n, u' '); }
// Joins the values, each right-aligned in six columns, as the thirteen material columns S1..A4 of
// a detail line are laid out; thirteen values give 78 characters.
QString cols6(const QStringList& values)
{
    QString s;
    for (const QString& v : values)
        s += r(v, 6);
    return s;
}

// Each test builds a report from bytes it writes as the archive of Day, and a fixed clock keeps
// the printed date and time stable.
class DailyDetailReportTest : public ::testing::Test {
protected:
    DailyDetailReportTest()
    {
        state.WorkFolder = TempMachine::workFolder();
        state.ReportDate = u"20250101"_s;  // the options name the day
        state.WorkDate = u"20261212"_s;
        // Six approval titles fill the six open boxes of the archived-day header; the first must
        // follow the report title directly.
        state.ApprovalTitles = {u"담당  "_s, u"계장  "_s, u"과장  "_s, u"차장  "_s, u"부장  "_s, u"사장  "_s};
        clock.setDate(u"2026-12-12"_s);
        clock.setTime(u"10:20:30"_s);
    }

    // Writes the archive, opens it through the data-files layer and returns the report lines. A
    // later call overwrites the same file, so each call reports only the bytes passed to it.
    QStringList build(const QByteArray& archive,
                      const DailyDetailReportOptions& options = DailyDetailReportOptions::archivedDay(Day))
    {
        machine.writeFile(archivefixture::ArchiveFile(Day), archive);
        ShipmentFile file = datafiles::openDailyArchive(machine.paths(), state, Day);
        return DailyDetailReport(state, clock, file, options);
    }

    TempMachine machine;
    ProgramState state;
    FakeClock clock;
};

// Every full header, detail and first-total line is checked against this 132-column page width.
const QString Rule = QString(132, u'-');
const QString PageBreak = QString(132, u'*');

TEST_F(DailyDetailReportTest, LinesTotalsAndPanelsOfASmallArchive)
{
    Load a;  // panel A, W1 80.5 prints 81
    // Each field is five characters wide. C2 keeps one decimal (70.5), W1 and W2 print whole (80.5
    // gives 81), and A1..A4 print two decimals.
    a.MaterialWeights = u"  100  200  300  400  500  600 70.5 80.5   90 1.00 2.00 3.00 4.00"_s;
    Load b;
    b.MixNo = u"012"_s;
    b.ProductName = u"고강도25  "_s;
    b.ShipTime = u"07:00:00"_s;
    b.LoadVolume = u"3.50"_s;
    b.Panel = u"B"_s;
    // Fields are cut every five characters, so " 90.5" and "0.125" touch. W2 90.5 prints 91, A1
    // 0.125 prints 0.13, an all-blank A2 prints 0.00 and A3 1.005 prints 1.01, each rounded half
    // away from zero.
    b.MaterialWeights = u" 1000 2000 3000 4000 5000 6000 10.2 10.5 90.50.125     1.005  2.5"_s;
    Load c;  // neither panel; a mix number that is no number; blank weights
    c.MixNo = u"abc"_s;
    c.Panel = u" "_s;
    c.MaterialWeights = blanks(65);
    Load lower;  // a lower-case letter is no panel either
    lower.Panel = u"a"_s;
    lower.LoadVolume = u"1.00"_s;
    lower.MaterialWeights = blanks(65);

    // The torn tail is not a record.
    const QStringList lines = build(archivefixture::Bytes({a, b, c, lower}) + QByteArray(160, '9'));

    // Nine header lines, four detail lines and twelve closing lines; the 160-byte tail adds no
    // fifth record.
    ASSERT_EQ(lines.size(), 9 + 4 + 12);
    EXPECT_EQ(lines[2], blanks(88) + u"|------|------|------|------|------|------|"_s);
    EXPECT_EQ(lines[5],
              u" 2026-12-12    10:20:30         Page =   1"_s + blanks(22)
                  + u"2026 년 12 월 11 일자   |      |      |      |      |      |      |"_s);
    EXPECT_TRUE(lines[1].startsWith(dailydetail::Title() + u"|담당  |"_s));
    EXPECT_EQ(
        lines[7],
        u" NO 배합 제 품 명    날   짜   시  각  적재  차  납 BT    S1    S2    S3    G1    G2    C1    C2    W1    W2    A1    A2    A3    A4"_s);
    // The width counts CP949 display columns, where each Hangul syllable takes two, so the Korean
    // heading must still fill exactly 132.
    EXPECT_EQ(cp949::width(lines[7]), 132);

    // The date comes from the archived day, and the time, volume, truck and site come from the
    // Load defaults.
    EXPECT_EQ(lines[9],
              u"  1   1 25-21-150  2026-12-11 08:00:00 6.00 007 001 A "_s
                  + cols6({u"100"_s, u"200"_s, u"300"_s, u"400"_s, u"500"_s, u"600"_s, u"70.5"_s, u"81"_s,
                           u"90"_s, u"1.00"_s, u"2.00"_s, u"3.00"_s, u"4.00"_s}));
    EXPECT_EQ(cp949::width(lines[9]), 132);
    EXPECT_EQ(lines[10],
              u"  2  12 고강도25   2026-12-11 07:00:00 3.50 007 001 B "_s
                  + cols6({u"1000"_s, u"2000"_s, u"3000"_s, u"4000"_s, u"5000"_s, u"6000"_s, u"10.2"_s,
                           u"11"_s, u"91"_s, u"0.13"_s, u"0.00"_s, u"1.01"_s, u"2.50"_s}));
    EXPECT_EQ(cp949::width(lines[10]), 132);
    // The mix "abc" prints as 0, and blank weights print as zeros in each column's own format, so
    // no column is left empty.
    EXPECT_EQ(lines[11],
              u"  3   0 25-21-150  2026-12-11 08:00:00 6.00 007 001   "_s
                  + cols6({u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0.0"_s, u"0"_s, u"0"_s,
                           u"0.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s}));
    // The letter is printed as stored even though "a" counts toward neither panel.
    EXPECT_TRUE(lines[12].startsWith(u"  4   1 25-21-150  2026-12-11 08:00:00 1.00 007 001 a "_s));

    // Sums keep their decimals until printed: W1 is 80.5 + 10.5 = 91, not 81 + 11.
    const QStringList closing = lines.mid(13);
    // Grand totals cover all four records: volume 6.00+3.50+6.00+1.00 = 16.50, C2 70.5+10.2 =
    // 80.7, W2 90+90.5 = 180.5 → 181, A1 1.00+0.125 = 1.125 → 1.13. The odd material columns go on
    // the first line and the even ones on the second.
    const QStringList expected{
        Rule,
        u"           GRAND   TOTAL           "_s + r(u"16.50"_s, 8) + r(u"1100"_s, 17) + r(u"3300"_s, 12)
            + r(u"5500"_s, 12) + r(u"80.7"_s, 12) + r(u"181"_s, 12) + r(u"2.00"_s, 12) + r(u"6.50"_s, 12),
        blanks(49) + r(u"2200"_s, 17) + r(u"4400"_s, 12) + r(u"6600"_s, 12) + r(u"91"_s, 12)
            + r(u"1.13"_s, 12) + r(u"4.01"_s, 12),
        Rule,
        u"      A -  PANEL   TOTAL           "_s + r(u"6.00"_s, 8) + r(u"100"_s, 17) + r(u"300"_s, 12)
            + r(u"500"_s, 12) + r(u"70.5"_s, 12) + r(u"90"_s, 12) + r(u"2.00"_s, 12) + r(u"4.00"_s, 12),
        blanks(49) + r(u"200"_s, 17) + r(u"400"_s, 12) + r(u"600"_s, 12) + r(u"81"_s, 12) + r(u"1.00"_s, 12)
            + r(u"3.00"_s, 12),
        Rule,
        u"      B -  PANEL   TOTAL           "_s + r(u"3.50"_s, 8) + r(u"1000"_s, 17) + r(u"3000"_s, 12)
            + r(u"5000"_s, 12) + r(u"10.2"_s, 12) + r(u"91"_s, 12) + r(u"0.00"_s, 12) + r(u"2.50"_s, 12),
        blanks(49) + r(u"2000"_s, 17) + r(u"4000"_s, 12) + r(u"6000"_s, 12) + r(u"11"_s, 12)
            + r(u"0.13"_s, 12) + r(u"1.01"_s, 12),
        Rule,
        u"   총  4 차량이  출하되었습니다."_s,
        PageBreak,
    };
    EXPECT_EQ(closing, expected);
    EXPECT_EQ(closing[1].size(), 132);
    // The second total line holds six columns against the first's seven, so it stops at 126.
    EXPECT_EQ(closing[2].size(), 126);

    // A second build gives the same lines: nothing carries over.
    EXPECT_EQ(build(archivefixture::Bytes({a, b, c, lower})), lines);
}

TEST_F(DailyDetailReportTest, AnEmptyArchiveIsAFullReportOfZeros)
{
    const QStringList lines = build({});
    // Nine header lines plus twelve closing lines, with no detail lines between them.
    ASSERT_EQ(lines.size(), 21);
    const QString zeros1 = r(u"0.00"_s, 8) + r(u"0"_s, 17) + r(u"0"_s, 12) + r(u"0"_s, 12) + r(u"0.0"_s, 12)
        + r(u"0"_s, 12) + r(u"0.00"_s, 12) + r(u"0.00"_s, 12);
    const QString zeros2 = blanks(49) + r(u"0"_s, 17) + r(u"0"_s, 12) + r(u"0"_s, 12) + r(u"0"_s, 12)
        + r(u"0.00"_s, 12) + r(u"0.00"_s, 12);
    // The header's last line and the closing block's opening rule stand back to back.
    EXPECT_EQ(lines[8], Rule);
    EXPECT_EQ(lines[9], Rule);
    EXPECT_EQ(lines[10], u"           GRAND   TOTAL           "_s + zeros1);
    EXPECT_EQ(lines[11], zeros2);
    EXPECT_EQ(lines[13], u"      A -  PANEL   TOTAL           "_s + zeros1);
    EXPECT_EQ(lines[16], u"      B -  PANEL   TOTAL           "_s + zeros1);
    EXPECT_EQ(lines[17], zeros2);
    EXPECT_EQ(lines[18], Rule);
    EXPECT_EQ(lines[19], u"   총  0 차량이  출하되었습니다."_s);
    EXPECT_EQ(lines[20], PageBreak);
}

TEST_F(DailyDetailReportTest, APageHoldsFortyFiveDetailLinesAndTheClosingLinesNeverBreak)
{
    struct Case {
        int records;
        int pages;
    };
    // Boundaries: 45 records fit one page, 46 and 90 need two, and 91 need three.
    for (const Case& c : {Case{45, 1}, Case{46, 2}, Case{90, 2}, Case{91, 3}}) {
        SCOPED_TRACE(c.records);
        const QStringList lines = build(archivefixture::Bytes(std::vector<Load>(c.records)));
        // Nine header lines per page, one extra break line before each later page, and twelve
        // closing lines: 46 records give 18+1+46+12 = 77.
        EXPECT_EQ(lines.size(), 9 * c.pages + (c.pages - 1) + c.records + 12);
        EXPECT_EQ(lines.count(PageBreak), c.pages);
        // Each page break is followed by the next page's header.
        for (int page = 2; page <= c.pages; ++page) {
            // A break follows the first header, 45 detail lines per full page and ten lines (break
            // plus header) per earlier break: page 2 breaks at 54, page 3 at 9+90+10 = 109.
            const int at = 9 + 45 * (page - 1) + 10 * (page - 2);
            EXPECT_EQ(lines[at], PageBreak);
            EXPECT_TRUE(lines[at + 6].contains(u"Page = "_s + r(QString::number(page), 3)));
            // Ten lines after a break comes the first detail line, which continues the count: 46
            // on page 2.
            EXPECT_TRUE(lines[at + 10].startsWith(r(QString::number(45 * (page - 1) + 1), 3)));
        }
        // The closing block follows the last detail line without a break, even after a full page
        // of 45 or 90.
        EXPECT_EQ(lines[lines.size() - 12], Rule);
        EXPECT_TRUE(lines[lines.size() - 13].startsWith(r(QString::number(c.records), 3)));
    }
}

TEST_F(DailyDetailReportTest, ThePositionColumnKeepsThreeDigits)
{
    const QByteArray bytes = encodeRecord(Load{}.record());
    const RecordView<ShipmentRecord> view(bytes);
    // Only three digits are kept: 1000 prints as 0 and 1001 as 1, so the column never widens.
    for (const auto& [position, shown] : {std::pair{1, u"  1"_s}, std::pair{999, u"999"_s},
                                          std::pair{1000, u"  0"_s}, std::pair{1001, u"  1"_s}})
        EXPECT_EQ(DailyDetailLine(position, view,
                                  MaterialUnitsOf(view.field(&ShipmentRecord::MaterialWeights)),
                                  DecimalUnits(view.field(&ShipmentRecord::LoadVolume)))
                      .left(3),
                  shown)
            << position;
}

TEST_F(DailyDetailReportTest, TheCurrentDayVariantShowsTheWorkDateUnderASolidBox)
{
    // The current-day options take the date from WorkDate (the 12th), not from the archive.
    const QStringList lines = build(archivefixture::Bytes({Load{}}), DailyDetailReportOptions::currentDay());
    // One solid 41-dash box replaces the six open approval boxes.
    EXPECT_EQ(lines[2], blanks(88) + u"|"_s + QString(41, u'-') + u"|"_s);
    EXPECT_TRUE(lines[5].contains(blanks(22) + u"2026 년 12 월 12 일자   |"_s));
    // Only the spacing of the product-name heading differs from the archived variant, and the
    // width stays 132.
    EXPECT_EQ(
        lines[7],
        u" NO 배합 제  품  명  날   짜   시  각  적재  차  납 BT    S1    S2    S3    G1    G2    C1    C2    W1    W2    A1    A2    A3    A4"_s);
    EXPECT_EQ(cp949::width(lines[7]), 132);
}

}  // namespace
