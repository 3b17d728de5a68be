#pragma once
// The printed lists of the master tables on "lpt1:": the list page header,
// the records, the count. No pages and no form feeds.
#include "foundation/program_state.h"

#include <QString>
#include <QStringList>

class Clock;
class MachinePaths;

namespace masterprint {

// What every printout reads: the machine (printer, work folder), the shared
// state (work date, approval titles) and the clock.
struct PrintSources {
    const MachinePaths& paths;
    const ProgramState& state;
    Clock& clock;
};

void printMixList(const PrintSources& sources);
void printTruckList(const PrintSources& sources);
void printCustomerList(const PrintSources& sources);
void printSiteList(const PrintSources& sources);

// The sites ordered by customer. Returns false, printing nothing, when no
// site is named.
bool printSitesByCustomer(const PrintSources& sources);

}  // namespace masterprint
