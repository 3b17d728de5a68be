#pragma once
// The report page shared by every printout: the page header with its
// six-cell approval box (columns 89 to 131), the paging of the reports that
// are built into a preview list, printing such a list on "lpt1:", and the
// header the list printouts write straight to the printer.
#include "foundation/program_state.h"

#include <QString>
#include <QStringList>

#include <array>

class Clock;
class MachinePaths;
class PrintJob;

namespace report {
inline constexpr int LineWidth = 132;
inline constexpr int TitleWidth = 88;
// A page is ended before a record once this many body lines are on it.
inline constexpr int PageLineLimit = 45;

QString RuleLine();       // 132 "-"
QString PageBreakLine();  // 132 "*"; printed as a form feed
}  // namespace report

// The moment a printout was started; taken once per build so every page
// header of one report shows the same date and time.
struct PrintMoment {
    QString ReportPrintDate;  // "yyyy-mm-dd"
    QString ReportPrintTime;  // "hh:mm:ss"
    static PrintMoment now(const Clock& clock);
};

// The header variants of the paged reports.
enum class PageHeaderVariant {
    CurrentDay,   // solid separator, WorkDate (daily reports of the log)
    ArchivedDay,  // cell separator, ReportDate (reports of an archived day)
    Month,        // cell separator, ReportMonth (monthly reports)
};

struct PageHeaderInputs {
    QString ReportTitle;  // fitted to 88 columns
    QString ReportColumnHeading;
    int ReportPageNo = 1;
    PrintMoment printed;
    std::array<QString, 6> ApprovalTitles;  // Title1 (leftmost) .. Title6
};

// The nine lines of a report page header. dayOrMonth is yyyymmdd for the day
// variants and yyyymm for the month, cut by position.
QStringList ReportPageHeader(const PageHeaderInputs& in, PageHeaderVariant variant,
                             const QString& dayOrMonth);

// The header of a master-data list: the box, the list date line (WorkDate, no
// page number) and one or two heading lines between rules.
QStringList ListPageHeader(const QString& ReportTitle, const QStringList& headings,
                           const PrintMoment& printed, const QString& WorkDate,
                           const std::array<QString, 6>& ApprovalTitles);
// The schedule printout's variant: its own date line and ReportColumnHeading.
QStringList SchedulePageHeader(const QString& ReportTitle, const QString& ReportColumnHeading,
                               const PrintMoment& printed, const QString& WorkDate,
                               const std::array<QString, 6>& ApprovalTitles);

// Writes the list header to an open print job, one line each.
void PrintListHeader(PrintJob& job, const ProgramState& state, const QString& ReportTitle,
                     const QStringList& headings, const PrintMoment& printed);

// Prints a preview list on "lpt1:" in one job: each page-break line goes out
// as a form feed, every other line as it is. An empty list opens and closes
// the printer. The list is left as it was, so it can be printed again.
void PrintReportList(const MachinePaths& paths, const QStringList& lines);

// A paged report being built into its preview list. Making one starts the
// build: print date and time from the clock, page 1, the first header, no
// body lines. The header reads the approval titles and the variant's day or
// month (WorkDate, ReportDate, ReportMonth) from the state each time, unless
// the build names its own day or month (a screen that keeps its own day).
class ReportPage {
public:
    ReportPage(const ProgramState& state, const Clock& clock, PageHeaderVariant variant, QString title,
               QString columnHeading, QString dayOrMonth = {});

    // The page test before each record: with 45 or more body lines on the
    // page, a page-break line, the next page number and a new header.
    void beginRecord();
    // A body line that counts towards the page.
    void addBody(const QString& line);
    // A line that does not count (closing lines; lines a builder counts itself).
    void add(const QString& line) { lines_.append(line); }
    // Raises the body-line count by a builder's own rule.
    void countLines(int n) { ReportPageLines += n; }
    // Ends the report: the last page ends with a page-break line too.
    void finish() { lines_.append(report::PageBreakLine()); }
    // Appends the nine header lines of the current page: the variant's
    // separator and day or month, the approval titles as they stand now.
    void AddReportPageHeader();

    const QStringList& lines() const { return lines_; }
    const PrintMoment& printed() const { return header_.printed; }
    int pageNo() const { return header_.ReportPageNo; }

    int ReportPageLines = 0;

private:
    const ProgramState& state_;
    PageHeaderVariant variant_;
    QString dayOrMonth_;
    PageHeaderInputs header_;
    QStringList lines_;
};
