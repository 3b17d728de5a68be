#pragma once
// The chronological daily report with panel totals: every load of a shipment
// file in stored order with its thirteen weights, then the totals of the day,
// of panel A and of panel B. The archived-day screen builds it from a day
// archive, the log screen from the current log.
#include "foundation/data_files.h"
#include "foundation/record_view.h"
#include "foundation/report_page.h"
#include "foundation/report_totals.h"

#include <QString>
#include <QStringList>

class Clock;
struct ProgramState;

struct DailyDetailReportOptions {
    // ArchivedDay: cell separator and ReportDate; CurrentDay: solid separator
    // and WorkDate.
    PageHeaderVariant variant = PageHeaderVariant::ArchivedDay;
    QString columnHeading;
    // yyyymmdd printed in the page header; empty: the variant's day in the
    // state (ReportDate or WorkDate) as it stands.
    QString day;

    // The archived-day screen's report of the day ("제 품 명    " heading).
    static DailyDetailReportOptions archivedDay(const QString& day);
    // The log screen's report ("제  품  명  " heading).
    static DailyDetailReportOptions currentDay();
};

namespace dailydetail {
QString Title();
QString ArchivedDayHeading();
QString CurrentDayHeading();
// The count line's phrase after the number.
inline constexpr char16_t CountPhrase[] = u" 차량이  출하되었습니다.";
}  // namespace dailydetail

// The detail line of the record at `position` (from 1) of its file, with its
// weights and load volume as the report has read them: 132 columns unless a
// value overflows its field.
QString DailyDetailLine(int position, const RecordView<ShipmentRecord>& record, const MaterialUnits& weights,
                        qint64 volume);

// The report's lines: page headers, one detail line per record of the source
// in record order (a new page before a record once 45 detail lines are on the
// page), then the GRAND, panel A and panel B blocks between rules, the count
// line and the page-break line. The page header reads the approval titles
// (and the day unless the options name one) from state; the print date and
// time are taken once from the clock.
QStringList DailyDetailReport(const ProgramState& state, const Clock& clock, ShipmentFile& source,
                              const DailyDetailReportOptions& options);
