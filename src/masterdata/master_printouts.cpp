#include "masterdata/master_printouts.h"

#include "foundation/data_files.h"
#include "foundation/formatting.h"
#include "foundation/record_file.h"
#include "foundation/records.h"
#include "masterdata/master_files.h"
#include "masterdata/master_lists.h"
#include "platform/clock.h"
#include "platform/machine_paths.h"
#include "platform/printer.h"

#include <algorithm>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace masterlists;

namespace masterprint {

namespace {

const QString Rule = QString(132, u'-');
const QString EmptyBoxRow = u"|      |      |      |      |      |      |"_s;

QString blanks(int n)
{
    return QString(n, u' ');
}

template <typename R>
RecordFile<R> openMaster(const PrintSources& sources, masterfiles::Master master)
{
    return RecordFile<R>(masterfiles::masterPath(sources.paths, sources.state, master));
}

ListHeader headerFor(const PrintSources& sources, const QString& title, const QStringList& headings)
{
    return {title, headings, sources.clock.dateText(), sources.clock.timeText(), sources.state.WorkDate,
            sources.state.ApprovalTitles};
}

void printLines(PrintJob& job, const QStringList& lines)
{
    for (const QString& line : lines)
        job.printLine(printableText(line));
}

void printClosing(PrintJob& job, const QString& countLine)
{
    printLines(job, {Rule, countLine, Rule});
}

}  // namespace

QStringList listPageHeader(const ListHeader& header)
{
    QString titleLine = header.title + u'|';
    for (const QString& approval : header.approvalTitles)
        titleLine += approval + u'|';
    const QString dateLine = u' ' + header.printDate + blanks(4) + header.printTime + blanks(41)
        + header.workDate.mid(0, 4) + u" 년 "_s + header.workDate.mid(4, 2) + u" 월 "_s
        + header.workDate.mid(6, 2) + u" 일자   "_s + EmptyBoxRow;
    QStringList lines{blanks(89) + QString(41, u'-') + blanks(1),
                      titleLine,
                      blanks(88) + u'|' + QString(41, u'-') + u'|',
                      blanks(88) + EmptyBoxRow,
                      blanks(88) + EmptyBoxRow,
                      dateLine,
                      Rule};
    lines += header.headings;
    lines += Rule;
    return lines;
}

void printMixList(const PrintSources& sources)
{
    PrintJob job(sources.paths);
    printLines(job, listPageHeader(headerFor(sources, mixListTitle(), {mixListHeading1(), mixListHeading2()})));
    auto mixes = openMaster<MixRecord>(sources, masterfiles::Master::Mix);
    int count = 0;
    const int records = mixes.count();
    for (int n = 1; n <= records; ++n) {
        const MixRecord mix = mixes.read(n);
        if (!isNamed(mix.ProductName))
            continue;
        printLines(job, mixPrintLines(n, mix));
        ++count;
    }
    printClosing(job, countLine(u"  총 "_s, count, u" 제품이 있습니다."_s));
    job.close();
}

void printTruckList(const PrintSources& sources)
{
    PrintJob job(sources.paths);
    printLines(job, listPageHeader(headerFor(sources, truckListTitle(), {truckListHeading()})));
    auto trucks = openMaster<TruckRecord>(sources, masterfiles::Master::Truck);
    int count = 0;
    const int records = trucks.count();
    for (int n = 1; n <= records; ++n) {
        const TruckRecord truck = trucks.read(n);
        if (!isNamed(truck.DriverName))
            continue;
        printLines(job, {truckPrintLine(n, truck)});
        ++count;
    }
    printClosing(job, countLine(u"   총 "_s, count, u" 차량이 있습니다."_s));
    job.close();
}

void printCustomerList(const PrintSources& sources)
{
    PrintJob job(sources.paths);
    printLines(job, listPageHeader(headerFor(sources, customerListTitle(),
                                             {customerListHeading1(), customerListHeading2()})));
    auto customers = openMaster<CustomerRecord>(sources, masterfiles::Master::Customer);
    int count = 0;
    const int records = customers.count();
    for (int n = 1; n <= records; ++n) {
        const CustomerRecord customer = customers.read(n);
        if (!isNamed(customer.CustomerName))
            continue;
        printLines(job, customerPrintLines(n, customer));
        ++count;
    }
    printClosing(job, countLine(u"   총 "_s, count, u" 거래처가 있습니다."_s));
    job.close();
}

void printSiteList(const PrintSources& sources)
{
    PrintJob job(sources.paths);
    printLines(job, listPageHeader(headerFor(sources, siteListTitle(), {siteListHeading1(), siteListHeading2()})));
    auto sites = openMaster<SiteRecord>(sources, masterfiles::Master::Site);
    auto customers = openMaster<CustomerRecord>(sources, masterfiles::Master::Customer);
    int count = 0;
    const int records = sites.count();
    for (int n = 1; n <= records; ++n) {
        const SiteRecord site = sites.read(n);
        const CustomerRecord customer = masterfiles::readSiteCustomer(customers, site.CustomerNo);
        if (!isNamed(site.SiteName))
            continue;
        printLines(job, sitePrintLines(n, site, customer));
        ++count;
    }
    printClosing(job, countLine(u"   총 "_s, count, u" 납품처가 있습니다."_s));
    job.close();
}

bool printSitesByCustomer(const PrintSources& sources)
{
    std::vector<QString> keys;
    {
        auto sites = openMaster<SiteRecord>(sources, masterfiles::Master::Site);
        const int records = sites.count();
        for (int n = 1; n <= records; ++n) {
            const SiteRecord site = sites.read(n);
            if (isNamed(site.SiteName))
                keys.push_back(siteByCustomerKey(n, site));
        }
    }
    if (keys.empty())
        return false;
    std::sort(keys.begin(), keys.end());

    PrintJob job(sources.paths);
    ListHeader header = headerFor(sources, sitesByCustomerTitle(), {sitesByCustomerHeading()});
    if (header.printTime.size() == 10)
        header.printTime.prepend(u' ');
    printLines(job, listPageHeader(header));
    auto sites = openMaster<SiteRecord>(sources, masterfiles::Master::Site);
    auto customers = openMaster<CustomerRecord>(sources, masterfiles::Master::Customer);
    int count = 0;
    for (std::size_t p = 1; p <= keys.size(); ++p) {
        const QString& key = keys[p - 1];
        const SiteRecord site = sites.read(static_cast<int>(NumericValue(key.mid(3, 3))));
        const CustomerRecord customer = masterfiles::readSiteCustomer(customers, key.left(3));
        if (!isNamed(site.SiteName))
            continue;
        printLines(job, {siteByCustomerLine(static_cast<int>(p), key, customer, site), blanks(1)});
        ++count;
    }
    printClosing(job, countLine(u"  총 "_s, count, u" 납품처가 있습니다."_s));
    job.close();
    return true;
}

}  // namespace masterprint
