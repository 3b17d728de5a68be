#pragma once
// The nine monthly shipment reports. Each reads the day archives 01 to 31 of
// ReportMonth, keeps one line of record bytes per load (a group code, the ship
// date, the load and the 13 weights), sorts them by group, and prints one line
// per group with the group's sums, grand totals and a count, paged under the
// month header. Building is two steps so the screen can show its status text
// between them: read the month, then build the lines.
#include "foundation/program_state.h"
#include "foundation/report_totals.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <vector>

class Clock;
class MachinePaths;

// Numbered as the report buttons Command1 to Command9 of the monthly screen.
enum class MonthlyReport {
    MixByDate = 1,
    TruckByDate,
    SiteByDate,
    CustomerByDate,
    DateTotal,
    MixTotal,
    TruckTotal,
    SiteTotal,
    CustomerTotal,
};

namespace monthly {

// The most loads one report sorts.
inline constexpr int SortLineLimit = 30000;

// The month's sort lines, one per load: a group code, the ship date, the load
// and the 13 weights as stored, all of one length and kept back to back.
// Sorting orders them by the group key they begin with; the lines of one
// group keep the order in which they were read (a group's sums, the only
// thing its lines give, do not depend on it).
class MonthSortLines {
public:
    MonthSortLines() = default;
    MonthSortLines(int lineLength, int keyLength) : length_(lineLength), keyLength_(keyLength) { }

    // A new last line: its lineLength bytes, to be written by the caller.
    char* append();
    void clear();
    // ReportSortCount: the number of lines.
    int count() const { return length_ > 0 ? int(bytes_.size() / length_) : 0; }
    void sort();
    // Line k (from 1), in sorted order once sorted.
    QByteArrayView line(int k) const
    {
        return QByteArrayView(bytes_).sliced(qsizetype(order_[size_t(k - 1)]) * length_, length_);
    }

private:
    QByteArray bytes_;
    std::vector<int> order_;  // line numbers from 0, in the order the lines are listed
    int length_ = 0;
    int keyLength_ = 0;
};

struct MonthLoads {
    enum Status {
        Read,      // at least one load; lines are sorted
        NoLoads,   // no archive of the month holds a load
        TooMany,   // more than SortLineLimit loads; nothing to build
        BadMonth,  // ReportMonth is not a real yyyymm; no file was touched
    };
    Status status = NoLoads;
    // One line of record bytes per load, sorted.
    MonthSortLines lines;
};

// Reads every load of the archives of days 01..31 of state.ReportMonth, setting
// state.ReportDate to each day in turn and leaving it at day 31. An archive of
// length 0 is deleted; a missing one is left missing. The customer reports
// take each load's customer from its order line in the schedule of the archive
// day (customer "999" when the day has no such line), naming that file by the
// day itself: state.WorkDate does not move. File errors throw AppError.
MonthLoads ReadMonthLoads(const MachinePaths& paths, ProgramState& state, MonthlyReport report);

// The status text shown while the report is built.
QString StatusText(MonthlyReport report);

// The report's lines from the month's sorted loads (at least one): page
// headers of the month, one line per group, grand totals, count line and the
// closing page break. The truck, site and customer reports read their names
// from "cha.dat", "nab.dat" and "go.dat".
QStringList BuildMonthlyReport(const MachinePaths& paths, const ProgramState& state, const Clock& clock,
                               MonthlyReport report, const MonthSortLines& loads);

}  // namespace monthly
