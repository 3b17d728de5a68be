#pragma once
// The printed lists of the master tables on "lpt1:": a list page header,
// the records, the count. No pages and no form feeds.
#include "foundation/program_state.h"

#include <QString>
#include <QStringList>
#include <array>

class Clock;
class MachinePaths;

namespace masterprint {

// The head of every master list: the approval box, the title, the print date
// and time with the work date, and one or two heading lines between rules.
struct ListHeader {
    QString title;     // 88 columns
    QStringList headings;  // one or two lines
    QString printDate;  // yyyy-mm-dd
    QString printTime;  // hh:mm:ss
    QString workDate;   // yyyymmdd
    std::array<QString, 6> approvalTitles;
};
QStringList listPageHeader(const ListHeader& header);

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
