#pragma once
// A day's schedule file as the schedule screen works on it: the line its
// entry boxes give, saving it (with the names it gives its customer and site
// records), blanking it, the review list and the printed schedule.
#include "foundation/records.h"
#include "foundation/report_page.h"

#include <QString>
#include <QStringList>

#include <array>

class MachinePaths;
struct ProgramState;

namespace schedule {

// What the entry boxes of a line hold once padded.
struct LineBoxes {
    QString CustomerName;             // Text3(0)
    QString SiteName;                 // Text3(1)
    std::array<QString, 12> Numbers;  // Text2(0)..Text2(11)
    QString AdmixtureName;            // Text4
    QString OrderedVolume;            // Label5(5)
};

// Order line n as the boxes give it over the line's picks (kind, mix,
// product, admixture class, KS flag): customer and site numbers are the line
// number ("005"), the start time is the hour and minute boxes joined, and the
// 27 reserved bytes are blanks.
ScheduleRecord LineFromBoxes(const ScheduleRecord& line, int n, const LineBoxes& boxes);

struct SavedLine {
    ScheduleRecord line;  // as written
    int count = 0;        // lines of the day afterwards
};
// Saves order line n of the day. The day's file is opened first, so a day
// that cannot be written leaves the master files as they were; then site and
// customer record n take the line's names, and the counters that dispatch
// moved while the line was open are kept unless typed (takeStoredCounters).
// Errors (AppError) go to the caller.
SavedLine SaveOrderLine(const MachinePaths& paths, const ProgramState& state, const QString& day, int n,
                        const ScheduleRecord& line, bool shippedTyped, bool loadsTyped);

// Writes the blanked values over order line n of the day and returns them.
ScheduleRecord BlankOrderLine(const MachinePaths& paths, const ProgramState& state, const QString& day,
                              int n);

// The review list of the day: one line for every order line not blanked.
QStringList ReviewList(const MachinePaths& paths, const ProgramState& state, const QString& day);

// The printed schedule of the day: the page header, the body and its total.
QStringList Printout(const MachinePaths& paths, const ProgramState& state, const QString& day,
                     const PrintMoment& printed);

}  // namespace schedule
