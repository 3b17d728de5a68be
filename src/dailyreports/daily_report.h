#pragma once
// The daily shipment reports of one day: the detail reports (one line per
// load) and the TOTAL reports (one line per group) by mix, truck, delivery
// site and customer, and the office report by order line. One engine builds
// them all in two passes over the day's shipment records:
//
//   pass 1  the group code of every record, made once per distinct code
//           field; records sorted by code as binary text, a code's records
//           in file order;
//   pass 2  before each record the page test (45 counted body lines end the
//           page), then the finished group's block when the group changes
//           (by site and by customer under the name of the order line of the
//           group's first record, read once per group), the sums, and in the
//           detail reports the record's line.
//
// After the last record come the last group's block, the grand block and the
// count line, and every report ends with a page-break line. A report is a
// function of its files, the options and the print moment taken once.
//
// Look-ups of an order line (schedule file of the report's day) and of a
// truck ("cha.dat") that name a record outside 1..999 or beyond the file give
// blank values, never record 0 and never the previous load's values.
#include "foundation/report_page.h"

#include <QString>
#include <QStringList>

class Clock;
class MachinePaths;
struct ProgramState;

enum class DailyReport {
    MixDetail,       // detail by mix
    TruckDetail,     // detail by truck
    SiteDetail,      // detail by delivery site
    CustomerDetail,  // detail by customer (of the load's order line)
    MixTotal,        // TOTAL by mix
    TruckTotal,      // TOTAL by truck, with driver names and trips
    SiteTotal,       // TOTAL by delivery site (order line's site and name)
    CustomerTotal,   // TOTAL by customer (order line's customer and name)
    Office,          // office report: one line per order line with loads
};

// What a report reads and how it is headed. The daily report screen takes
// currentLog(); the archived-day screen takes archivedDay() for its chosen day.
struct DailyReportOptions {
    // Which record of a load gives the delivery site of the detail by site.
    enum class SiteFrom {
        Record,    // the load's own SiteNo (the current log)
        Schedule,  // SiteNo of the load's order line in the day's schedule
    };

    // Host path of the file of shipment records read in both passes.
    QString sourcePath;
    // yyyymmdd: the day printed in the page header, and the day whose
    // schedule file ("ye\" day ".dat") gives the order lines.
    QString day;
    // CurrentDay (solid box separator) or ArchivedDay (cells).
    PageHeaderVariant header = PageHeaderVariant::CurrentDay;
    // The product-name label of the detail headings, 12 columns:
    // "제  품  명  " on the current log, "제 품 명    " for an archived day.
    QString productLabel;
    SiteFrom siteFrom = SiteFrom::Record;

    // "ha.dat" of the work folder, the work date as it stands now.
    static DailyReportOptions currentLog(const MachinePaths& paths, const ProgramState& state);
    // The archive "il\" day ".dat", the schedule of that day, the archived-day
    // header and heading, sites from the schedule. Leaves WorkDate alone.
    static DailyReportOptions archivedDay(const MachinePaths& paths, const ProgramState& state,
                                          const QString& day);
};

// The status text shown while a report is built.
QString DailyReportBusyText(DailyReport report);
// The status text when no build runs: " 출력 종류 선택후 출력가능 ".
QString DailyReportIdleText();

// Builds the report and returns its lines (page headers, body, closing lines
// and page-break lines), ready for the preview list and PrintReportList.
// state gives the work folder and the approval titles; clock the print date
// and time, taken once. File errors (a missing folder) are thrown as FileError.
QStringList BuildDailyReport(DailyReport report, const DailyReportOptions& options, const MachinePaths& paths,
                             const ProgramState& state, const Clock& clock);
