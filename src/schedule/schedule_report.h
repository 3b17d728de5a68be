#pragma once
// The day schedule as text: the review list line of one order line, and the
// printed schedule (its body lines and total, under the schedule header).
#include "foundation/records.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace schedule {

// Title and column heading of the printed schedule.
QString PrintoutTitle();
QString PrintoutColumnHeading();

// One review-list line (82 columns) for order line n.
QString ScheduleReviewLine(int n, const ScheduleRecord& line);

// A line of the day as read from its file: its number and values.
struct NumberedLine {
    int n = 0;
    ScheduleRecord line;
};

// The body of the printed schedule: one line per line not blanked, a rule after
// every third printed line, then a rule, the total line and a rule.
QStringList PrintoutBody(const std::vector<NumberedLine>& lines);

}  // namespace schedule
