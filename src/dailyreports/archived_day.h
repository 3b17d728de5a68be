#pragma once
// The archived-day screen's rules apart from its widgets: checking and
// confirming the chosen day, and the day's files. The chosen day is the
// screen's own: it names the archive "il\day.dat" and the schedule
// "ye\day.dat" its list, reports and slip reissue read, and never moves the
// work date that dispatch and the schedule use.
#include "dailyreports/shipment_log_line.h"
#include "foundation/data_files.h"

#include <QString>

class MachinePaths;
struct ProgramState;

namespace archivedday {
// Status texts of the chronological report and of the office backup (the
// grouped reports' texts come with their builder, daily_report.h).
QString detailBusyText();
QString backupBusyText();

// A day without schedule lines (critical icon).
QString noScheduleMessage();
QString noScheduleTitle();
// A typed day that is no real date (critical icon).
QString invalidDayMessage();
QString invalidDayTitle();
// "예정 =" and the count with its leading blank.
QString scheduleCountLabel(int count);
}  // namespace archivedday

struct ArchivedDayConfirmation {
    enum Outcome {
        InvalidDay,  // not 8 digits forming a real date: no file touched
        NoSchedule,  // the day has no schedule line
        Confirmed,   // listing holds the day's archive
    };
    Outcome outcome = InvalidDay;
    int scheduleCount = 0;
    ShipmentLogListing listing;
};

// Confirms a typed day: counts its schedule lines (an empty schedule file
// left by the count is removed again) and, when there are any, lists its
// archive (created empty when missing). File errors (a missing "ye" or "il"
// folder) throw AppError.
ArchivedDayConfirmation ConfirmArchivedDay(const MachinePaths& paths, const ProgramState& state,
                                           const QString& day);
