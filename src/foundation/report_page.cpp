/*
 * Builds the text lines of the 132-column printouts. Each header is a box: the first 88 columns
 * hold the title and the date line, and columns 89 to 131 hold the six-cell approval box, followed
 * by heading and rule lines. The three header builders share boxLines and differ only in their
 * date line and separator. ReportPage appends headers and body lines into one preview list and
 * counts body lines to place page-break lines. PrintReportList later sends that list to the
 * printer, with each break line going out as a form feed.
 */
#include "foundation/report_page.h"

#include "foundation/formatting.h"
#include "platform/clock.h"
#include "platform/printer.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QString blanks(int n) { return QString(n, u' '); }

const QString& cellRow()
{
    // Seven bars around six cells of 6 blanks make 43 columns, so 88 blanks before this row end it
    // at column 131.
    static const QString row = u"|      |      |      |      |      |      |"_s;
    return row;
}

// Both separators are 43 columns after 88 blanks. The solid one has no inner cell bars, and
// ReportPageHeader uses it only for the CurrentDay variant.
QString solidSeparator() { return blanks(88) + u"|"_s + QString(41, u'-') + u"|"_s; }
QString cellSeparator() { return blanks(88) + u"|------|------|------|------|------|------|"_s; }

// yyyymmdd as "yyyy 년 mm 월 dd" (by position).
QString dayText(const QString& day)
{
    // Cut by position with no length check, so a shorter string gives short or empty parts. A
    // Korean character is two CP949 bytes, so the result spans 4+4+2+4+2 = 16 columns.
    return day.mid(0, 4) + u" 년 "_s + day.mid(4, 2) + u" 월 "_s + day.mid(6, 2);
}

QString printedText(const PrintMoment& printed)
{
    // With the stored formats this is 1 + 10 + 4 + 8 = 23 columns. Every date line starts from it
    // and is padded to reach column 88.
    return u" "_s + printed.ReportPrintDate + blanks(4) + printed.ReportPrintTime;
}

// Lines 1 to 7 of every header: box top, title line, separator, two empty
// rows, the date line and a rule.
QStringList boxLines(const QString& title, const std::array<QString, 6>& approvalTitles,
                     const QString& separator, const QString& dateLine)
{
    // The title fills exactly 88 columns so the box stays in its columns.
    QString titleLine = CutToByteWidth(title + blanks(report::TitleWidth), report::TitleWidth) + u"|"_s;
    // Titles are not fitted here, so the cell bars line up only when each title is 6 columns wide,
    // as the fitted 6-byte fields give them.
    for (const QString& t : approvalTitles)
        titleLine += t + u"|"_s;
    const QString emptyRow = blanks(88) + cellRow();
    // Box top: 89 blanks, 41 dashes over the inner columns of the cells, and a closing blank, for
    // 131 columns.
    return {blanks(89) + QString(41, u'-') + u" "_s,
            titleLine,
            separator,
            emptyRow,
            emptyRow,
            dateLine,
            report::RuleLine()};
}

}  // namespace

QString report::RuleLine() { return QString(LineWidth, u'-'); }
QString report::PageBreakLine() { return QString(LineWidth, u'*'); }

PrintMoment PrintMoment::now(const Clock& clock) { return {clock.dateText(), clock.timeText()}; }

QStringList ReportPageHeader(const PageHeaderInputs& in, PageHeaderVariant variant, const QString& dayOrMonth)
{
    // Worked widths: 23 for the moment, 16 for the page label and 3 for the number make 42. The
    // day branch adds 22 blanks and 24 columns of text, the month branch 28 blanks and 18 columns,
    // so both reach 88 before the cell row.
    QString dateLine
        = printedText(in.printed) + u"         Page = "_s + FormatRightAligned(in.ReportPageNo, 3);
    if (variant == PageHeaderVariant::Month)
        dateLine += blanks(28) + dayOrMonth.mid(0, 4) + u" 년 "_s + dayOrMonth.mid(4, 2) + u" 월분   "_s;
    else
        dateLine += blanks(22) + dayText(dayOrMonth) + u" 일자   "_s;
    dateLine += cellRow();

    const QString separator = variant == PageHeaderVariant::CurrentDay ? solidSeparator() : cellSeparator();
    // Seven box lines plus the heading and a rule give the nine header lines.
    QStringList lines = boxLines(in.ReportTitle, in.ApprovalTitles, separator, dateLine);
    lines << in.ReportColumnHeading << report::RuleLine();
    return lines;
}

QStringList ListPageHeader(const QString& ReportTitle, const QStringList& headings,
                           const PrintMoment& printed, const QString& WorkDate,
                           const std::array<QString, 6>& ApprovalTitles)
{
    // 23 + 41 + 16 + 8 = 88 columns before the cell row. This line carries no page number.
    const QString dateLine
        = printedText(printed) + blanks(41) + dayText(WorkDate) + u" 일자   "_s + cellRow();
    QStringList lines = boxLines(ReportTitle, ApprovalTitles, solidSeparator(), dateLine);
    lines << headings << report::RuleLine();
    return lines;
}

QStringList SchedulePageHeader(const QString& ReportTitle, const QString& ReportColumnHeading,
                               const PrintMoment& printed, const QString& WorkDate,
                               const std::array<QString, 6>& ApprovalTitles)
{
    // 23 + 33 + 16 + 16 = 88: the longer blank tail after the day makes up for the shorter gap
    // before it.
    const QString dateLine
        = printedText(printed) + blanks(33) + dayText(WorkDate) + u" 일자           "_s + cellRow();
    QStringList lines = boxLines(ReportTitle, ApprovalTitles, solidSeparator(), dateLine);
    lines << ReportColumnHeading << report::RuleLine();
    return lines;
}

void PrintListHeader(PrintJob& job, const ProgramState& state, const QString& ReportTitle,
                     const QStringList& headings, const PrintMoment& printed)
{
    const QStringList lines
        = ListPageHeader(ReportTitle, headings, printed, state.WorkDate, state.ApprovalTitles);
    for (const QString& line : lines)
        job.printLine(line);
}

void PrintReportList(const MachinePaths& paths, const QStringList& lines)
{
    PrintJob job(paths);
    const QString pageBreak = report::PageBreakLine();
    for (const QString& line : lines) {
        // Only the page-break line itself ejects the page; a title or value
        // that happens to begin with "****" prints as it is.
        if (line == pageBreak)
            job.formFeed();
        else
            job.printLine(printableText(line));
    }
    // Reached after the loop even for an empty list, so one job is opened and closed per call.
    job.close();
}

ReportPage::ReportPage(const ProgramState& state, const Clock& clock, PageHeaderVariant variant,
                       QString title, QString columnHeading, QString dayOrMonth)
    : state_(state), variant_(variant), dayOrMonth_(std::move(dayOrMonth))
{
    header_.ReportTitle = std::move(title);
    header_.ReportColumnHeading = std::move(columnHeading);
    header_.ReportPageNo = 1;
    header_.printed = PrintMoment::now(clock);
    AddReportPageHeader();
    // Reset after the header is added, so header lines never count towards PageLineLimit.
    ReportPageLines = 0;
}

void ReportPage::beginRecord()
{
    if (ReportPageLines < report::PageLineLimit)
        return;
    // Order matters: the break line closes the old page, and the number rises before the new
    // header is built so that header shows the new page.
    lines_.append(report::PageBreakLine());
    ++header_.ReportPageNo;
    ReportPageLines = 0;
    AddReportPageHeader();
}

void ReportPage::addBody(const QString& line)
{
    lines_.append(line);
    ++ReportPageLines;
}

void ReportPage::AddReportPageHeader()
{
    // Copied from the state for every header, so titles changed during a build appear from the
    // next page on.
    header_.ApprovalTitles = state_.ApprovalTitles;
    // Only a null dayOrMonth_, the default argument, falls back to the state. An empty but
    // non-null string is used as it stands and gives empty date parts.
    const QString& day = !dayOrMonth_.isNull()       ? dayOrMonth_
        : variant_ == PageHeaderVariant::CurrentDay  ? state_.WorkDate
        : variant_ == PageHeaderVariant::ArchivedDay ? state_.ReportDate
                                                     : state_.ReportMonth;
    lines_ << ReportPageHeader(header_, variant_, day);
}
