// The office report of an archived day: one line per order line of the
// chosen day's schedule, paged before each load with the group change after
// the page test, so a finished line can open the next page.
#include "dailyreports/archive_fixture.h"
#include "dailyreports/daily_report.h"
#include "foundation/data_files.h"
#include "support/fake_clock.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using archivefixture::Load;

namespace {

const QString Day = u"20261210"_s;
const QString PageBreak = QString(132, u'*');

class ArchivedOfficeReportTest : public ::testing::Test {
protected:
    ArchivedOfficeReportTest()
    {
        state.WorkFolder = TempMachine::workFolder();
        state.WorkDate = u"20261212"_s;
        clock.setDate(u"2026-12-12"_s);
        clock.setTime(u"10:00:00"_s);
    }

    // One load on each of the order lines 01..lines, the last line `lastLoads` times.
    QStringList build(int lines, int lastLoads)
    {
        std::vector<Load> loads;
        for (int n = 1; n <= lines; ++n) {
            Load l;
            l.ScheduleNo = QString::number(n).rightJustified(2, u'0');
            for (int k = 0; k < (n == lines ? lastLoads : 1); ++k)
                loads.push_back(l);
        }
        machine.writeFile(archivefixture::ArchiveFile(Day), archivefixture::Bytes(loads));
        ScheduleRecord line = blankRecord<ScheduleRecord>();
        line.OrderKind = u"2"_s;
        QByteArray schedule;
        for (int n = 1; n <= lines; ++n)
            schedule += encodeRecord(line);
        machine.writeFile(archivefixture::ScheduleFileOf(Day), schedule);
        return BuildDailyReport(DailyReport::Office,
                                DailyReportOptions::archivedDay(machine.paths(), state, Day), machine.paths(),
                                state, clock);
    }

    TempMachine machine;
    ProgramState state;
    FakeClock clock;
};

TEST_F(ArchivedOfficeReportTest, TheLastPageHoldsFortySixLinesAndAFinishedLineOpensTheNext)
{
    struct Case {
        int lines, lastLoads;
        int firstPageLines;  // group lines on page 1
    };
    for (const Case& c : {Case{46, 1, 46}, Case{46, 2, 45}, Case{47, 1, 45}}) {
        SCOPED_TRACE(c.lines * 10 + c.lastLoads);
        const QStringList lines = build(c.lines, c.lastLoads);
        const int pages = c.firstPageLines == c.lines ? 1 : 2;
        ASSERT_EQ(lines.size(), 9 * pages + (pages - 1) + c.lines + 5);
        EXPECT_EQ(lines[9 + c.firstPageLines - 1].left(3),
                  QString::number(c.firstPageLines).rightJustified(3));
        if (pages == 2) {
            EXPECT_EQ(lines[9 + 45], PageBreak);
            EXPECT_TRUE(lines[9 + 45 + 6].contains(u"Page =   2"_s));
            EXPECT_TRUE(lines[9 + 45 + 6].contains(u"2026 년 12 월 10 일자"_s));
            EXPECT_EQ(lines[9 + 45 + 10].left(3), u" 46"_s);
        }
        EXPECT_EQ(lines[lines.size() - 2],
                  u"   총 "_s + QString::number(c.lines).rightJustified(3) + u" 예정이 출하되었습니다."_s);
        EXPECT_EQ(lines.last(), PageBreak);
    }
}

}  // namespace
