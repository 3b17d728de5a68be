/*
 * Prints the master-table lists. Each function opens a print job, prints the list header with the
 * current moment, and walks the present records of a master file in record order. It prints their
 * lines and closes with a rule, a count line and a rule. The site lists read each site's customer
 * too. The sites-by-customer list first collects one sort key per present site, sorts the keys,
 * then reads both files again in key order.
 */
#include "masterdata/master_printouts.h"

#include "foundation/data_files.h"
#include "foundation/formatting.h"
#include "foundation/record_file.h"
#include "foundation/records.h"
#include "foundation/report_page.h"
#include "foundation/report_totals.h"
#include "masterdata/master_files.h"
#include "masterdata/master_lists.h"
#include "platform/clock.h"
#include "platform/machine_paths.h"
#include "platform/printer.h"

using namespace Qt::Literals::StringLiterals;
using namespace masterlists;

namespace masterprint {

namespace {

const QString Rule = report::RuleLine();

QString blanks(int n) { return QString(n, u' '); }

template <typename R>
RecordFile<R> openMaster(const PrintSources& sources, masterfiles::Master master)
{
    return RecordFile<R>(masterfiles::masterPath(sources.paths, sources.state, master));
}

// Prints the list page header with the date and time the printout starts.
void printHeader(PrintJob& job, const PrintSources& sources, const QString& title,
                 const QStringList& headings)
{
    PrintListHeader(job, sources.state, title, headings, PrintMoment::now(sources.clock));
}

void printLines(PrintJob& job, const QStringList& lines)
{
    for (const QString& line : lines)
        job.printLine(printableText(line));
}

void printClosing(PrintJob& job, const QString& countLine) { printLines(job, {Rule, countLine, Rule}); }

}  // namespace

void printMixList(const PrintSources& sources)
{
    PrintJob job(sources.paths);
    printHeader(job, sources, mixListTitle(), {mixListHeading1(), mixListHeading2()});
    auto mixes = openMaster<MixRecord>(sources, masterfiles::Master::Mix);
    int count = 0;
    // The last record number is the file's count, so every stored record is tested.
    forEachNamed(mixes, mixes.count(), &MixRecord::ProductName, [&](int n, const MixRecord& mix) {
        printLines(job, mixPrintLines(n, mix));
        ++count;
    });
    printClosing(job, countLine(u"  총 "_s, count, u" 제품이 있습니다."_s));
    job.close();
}

void printTruckList(const PrintSources& sources)
{
    PrintJob job(sources.paths);
    printHeader(job, sources, truckListTitle(), {truckListHeading()});
    auto trucks = openMaster<TruckRecord>(sources, masterfiles::Master::Truck);
    int count = 0;
    forEachNamed(trucks, trucks.count(), &TruckRecord::DriverName, [&](int n, const TruckRecord& truck) {
        printLines(job, {truckPrintLine(n, truck)});
        ++count;
    });
    printClosing(job, countLine(u"   총 "_s, count, u" 차량이 있습니다."_s));
    job.close();
}

void printCustomerList(const PrintSources& sources)
{
    PrintJob job(sources.paths);
    printHeader(job, sources, customerListTitle(), {customerListHeading1(), customerListHeading2()});
    auto customers = openMaster<CustomerRecord>(sources, masterfiles::Master::Customer);
    int count = 0;
    forEachNamed(customers, customers.count(), &CustomerRecord::CustomerName,
                 [&](int n, const CustomerRecord& customer) {
                     printLines(job, customerPrintLines(n, customer));
                     ++count;
                 });
    printClosing(job, countLine(u"   총 "_s, count, u" 거래처가 있습니다."_s));
    job.close();
}

void printSiteList(const PrintSources& sources)
{
    PrintJob job(sources.paths);
    printHeader(job, sources, siteListTitle(), {siteListHeading1(), siteListHeading2()});
    auto sites = openMaster<SiteRecord>(sources, masterfiles::Master::Site);
    auto customers = openMaster<CustomerRecord>(sources, masterfiles::Master::Customer);
    int count = 0;
    // Sites are walked here with the same present test as forEachNamed, but the loop calls
    // readSiteCustomer itself for each site.
    const int records = sites.count();
    for (int n = 1; n <= records; ++n) {
        const RecordView<SiteRecord> view = sites.view(n);
        if (!isNamed(view, &SiteRecord::SiteName))
            continue;
        const SiteRecord site = view.record();
        // A site whose customer number cannot be read prints beside the blank customer record.
        printLines(job, sitePrintLines(n, site, masterfiles::readSiteCustomer(customers, site.CustomerNo)));
        ++count;
    }
    printClosing(job, countLine(u"   총 "_s, count, u" 납품처가 있습니다."_s));
    job.close();
}

bool printSitesByCustomer(const PrintSources& sources)
{
    // The site file is opened twice: its path is looked up once.
    const MachinePaths::ResolveScope resolveOnce(sources.paths);
    ReportSortList keys;
    {
        auto sites = openMaster<SiteRecord>(sources, masterfiles::Master::Site);
        forEachNamed(sites, sites.count(), &SiteRecord::SiteName,
                     [&keys](int n, const SiteRecord& site) { keys.add(siteByCustomerKey(n, site)); });
    }
    // With no present site, this returns false before a print job is created, so nothing is
    // printed.
    if (keys.ReportSortCount() == 0)
        return false;
    // The stable binary sort orders the keys by customer number text, then by the zero-padded site
    // number.
    keys.SortList();

    PrintJob job(sources.paths);
    PrintMoment moment = PrintMoment::now(sources.clock);
    // A ten-character print time is widened to eleven with a leading blank; other lengths are left
    // as they are.
    if (moment.ReportPrintTime.size() == 10)
        moment.ReportPrintTime.prepend(u' ');
    PrintListHeader(job, sources.state, sitesByCustomerTitle(), {sitesByCustomerHeading()}, moment);
    auto sites = openMaster<SiteRecord>(sources, masterfiles::Master::Site);
    auto customers = openMaster<CustomerRecord>(sources, masterfiles::Master::Customer);
    int count = 0;
    for (int p = 1; p <= keys.ReportSortCount(); ++p) {
        const QString& key = keys.at(p);
        // The site is read back by the number inside the key, not by p. p is the position in
        // sorted order and is printed as the serial number.
        const SiteRecord site = datafiles::readOrBlank(sites, RecordCodeNumber(key.mid(3, 3)));
        const CustomerRecord customer = masterfiles::readSiteCustomer(customers, key.left(3));
        // A site read back without a name is skipped and not counted, but p still advances, so the
        // serial numbers can have gaps.
        if (!isNamed(site.SiteName))
            continue;
        printLines(job, {siteByCustomerLine(p, key, customer, site), blanks(1)});
        ++count;
    }
    printClosing(job, countLine(u"  총 "_s, count, u" 납품처가 있습니다."_s));
    job.close();
    // True once the list has been printed, even if the count line shows zero.
    return true;
}

}  // namespace masterprint
