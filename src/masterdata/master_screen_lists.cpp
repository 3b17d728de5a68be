/*
 * Builds the list-view lines of the four master screens by reading records 1 to 999 of each file
 * in the work folder, in record order. Mixes, trucks and customers share namedLines, which keeps a
 * record when its name field marks it present. Sites are chosen by their customer number instead,
 * and each site line also shows that customer's record, read from the customer file.
 */
#include "masterdata/master_screen_lists.h"

#include "foundation/data_files.h"
#include "foundation/formatting.h"
#include "masterdata/master_files.h"
#include "masterdata/master_lists.h"

namespace masterlists {

namespace {

// The screen lines of every present record, `name` telling presence.
template <class R, class Line>
QStringList namedLines(RecordFile<R> file, QString R::*name, Line line)
{
    QStringList lines;
    // The member pointer tells forEachNamed which field to test; each record it keeps adds one
    // line, formatted from its number and its contents.
    forEachNamed(file, 999, name, [&](int n, const R& record) { lines << line(n, record); });
    return lines;
}

}  // namespace

QStringList mixScreenList(const MachinePaths& paths, const ProgramState& state)
{
    return namedLines(datafiles::openMixFile(paths, state), &MixRecord::ProductName, mixScreenLine);
}

QStringList truckScreenList(const MachinePaths& paths, const ProgramState& state)
{
    return namedLines(datafiles::openTruckFile(paths, state), &TruckRecord::DriverName, truckScreenLine);
}

QStringList customerScreenList(const MachinePaths& paths, const ProgramState& state)
{
    return namedLines(datafiles::openCustomerFile(paths, state), &CustomerRecord::CustomerName,
                      customerScreenLine);
}

QStringList siteScreenList(const MachinePaths& paths, const ProgramState& state)
{
    QStringList lines;
    auto sites = datafiles::openSiteFile(paths, state);
    auto customers = datafiles::openCustomerFile(paths, state);
    // The limit of 999 matches the record numbers the screen's scroll bar can reach.
    for (int n = 1; n <= 999; ++n) {
        const SiteRecord site = sites.read(n);
        // A site whose customer number is 0, or not above 0, is left out; the customer is looked
        // up again for every site that is kept.
        if (RecordCodeNumber(site.CustomerNo) > 0)
            lines << siteScreenLine(n, site, masterfiles::readSiteCustomer(customers, site.CustomerNo));
    }
    return lines;
}

}  // namespace masterlists
