/*
 * Carries out the file side of editing one day's schedule: building a record from the entry boxes,
 * saving or blanking order line n, and listing the day's lines for review or printing. Each
 * function opens the day's schedule file itself through datafiles, so no file object lives between
 * calls. Saving also writes the customer and site names to record n of the customer and site
 * files, so line n, customer n and site n share one number.
 */
#include "schedule/schedule_day.h"

#include "foundation/data_files.h"
#include "foundation/formatting.h"
#include "schedule/order_line.h"
#include "schedule/schedule_report.h"

#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace schedule {

ScheduleRecord LineFromBoxes(const ScheduleRecord& line, int n, const LineBoxes& boxes)
{
    ScheduleRecord r = line;
    const auto& b = boxes.Numbers;
    r.OrderedVolume = boxes.OrderedVolume;
    r.CustomerNo = ZeroPad(n, 3);
    r.SiteNo = r.CustomerNo;
    r.CustomerName = boxes.CustomerName;
    r.SiteName = boxes.SiteName;
    r.OrderNo = b[0];
    r.PlannedVolume = b[1];
    r.ShippedVolume = b[2];
    r.ShippedLoads = b[3];
    // The two-digit boxes 4 and 5 join into the start time: "08" and "30" give "0830".
    r.StartTime = b[4] + b[5];
    r.IntervalMinutes = b[6];
    r.SiteDistance = b[7];
    r.Remarks = b[8];
    r.UnitPrice = b[9];
    r.Balance = b[10];
    r.BalanceVolume = b[11];
    r.AdmixtureName = boxes.AdmixtureName;
    // Reserved is reset to 27 blanks on every build.
    r.Reserved = QString(27, u' ');
    return r;
}

SavedLine SaveOrderLine(const MachinePaths& paths, const ProgramState& state, const QString& day, int n,
                        const ScheduleRecord& line, bool shippedTyped, bool loadsTyped)
{
    SavedLine saved{line, 0};
    ScheduleFile file = datafiles::openScheduleFile(paths, state, day);
    {
        // Each inner block ends its file object before the next file is opened.
        SiteFile sites = datafiles::openSiteFile(paths, state);
        SiteRecord site = sites.read(n);
        site.SiteName = line.SiteName;
        sites.write(n, site);
    }
    {
        CustomerFile customers = datafiles::openCustomerFile(paths, state);
        CustomerRecord customer = customers.read(n);
        customer.CustomerName = line.CustomerName;
        customers.write(n, customer);
    }
    // Only a line already in the file takes counters from its stored record; a line past the end
    // is written as given.
    if (n <= file.count())
        takeStoredCounters(saved.line, file.read(n), shippedTyped, loadsTyped);
    file.write(n, saved.line);
    saved.count = file.recount();
    return saved;
}

ScheduleRecord BlankOrderLine(const MachinePaths& paths, const ProgramState& state, const QString& day, int n)
{
    const ScheduleRecord blanked = blankedLineValues();
    ScheduleFile file = datafiles::openScheduleFile(paths, state, day);
    // The line is overwritten in place, not removed, so the numbers of later lines stay the same.
    file.write(n, blanked);
    return blanked;
}

QStringList ReviewList(const MachinePaths& paths, const ProgramState& state, const QString& day)
{
    QStringList list;
    ScheduleFile file = datafiles::openScheduleFile(paths, state, day);
    const int count = file.count();
    for (int n = 1; n <= count; ++n) {
        const ScheduleRecord r = file.read(n);
        // Blanked lines are left out, but the lines after them keep their own numbers.
        if (r.OrderKind != u" "_s)
            list << ScheduleReviewLine(n, r);
    }
    return list;
}

QStringList Printout(const MachinePaths& paths, const ProgramState& state, const QString& day,
                     const PrintMoment& printed)
{
    std::vector<NumberedLine> lines;
    {
        // The file object ends with this block, before the page is built.
        ScheduleFile file = datafiles::openScheduleFile(paths, state, day);
        const int count = file.count();
        for (int n = 1; n <= count; ++n)
            lines.push_back({n, file.read(n)});
    }
    QStringList out
        = SchedulePageHeader(PrintoutTitle(), PrintoutColumnHeading(), printed, day, state.ApprovalTitles);
    out += PrintoutBody(lines);
    return out;
}

}  // namespace schedule
