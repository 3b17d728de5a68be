#pragma once
// The lines of the master-table lists: one line per record on the screens'
// list views, and the lines of the printed lists.
#include "foundation/record_file.h"
#include "foundation/records.h"
#include "platform/cp949.h"

#include <QString>
#include <QStringList>

namespace masterlists {

// A record is present when the first four characters of its name are not all blanks.
bool isNamed(const QString& name);

// isNamed on a record's name field, read from its bytes where they are plain
// ASCII (blank records, the most of a master file, are never decoded).
template <class R>
bool isNamed(const RecordView<R>& view, QString R::*name)
{
    const QByteArrayView field = view.field(name);
    const QByteArrayView head = field.first(std::min<qsizetype>(4, field.size()));
    if (!cp949::isAscii(head))
        return isNamed(view.text(name));
    return head != QByteArrayView("    ");
}

// Calls visit(n, record) for each present record 1..last of a master file, in
// order; `name` is the field that tells whether a record is present. Only
// present records are decoded.
template <class R, class Visit>
void forEachNamed(RecordFile<R>& file, int last, QString R::*name, Visit visit)
{
    for (int n = 1; n <= last; ++n) {
        const RecordView<R> view = file.view(n);
        if (isNamed(view, name))
            visit(n, view.record());
    }
}

// A number formatted with 0, 1 or 2 decimals and right-aligned with blanks in
// width columns; a longer text is returned whole.
QString maskedColumn(double value, int decimals, int width);

// Printed forms of the stored digit strings.
QString phoneWithDash(const QString& phone);        // 1234-5678-9012
QString phoneWithSpacedDash(const QString& phone);  // 1234 - 5678 - 9012
QString idNumber(const QString& id);                // 123456-1234567
QString businessNumber(const QString& number);      // 123-45-67890

// Lines of the on-screen lists (record number n).
QString mixScreenLine(int n, const MixRecord& mix);
QString truckScreenLine(int n, const TruckRecord& truck);
QString customerScreenLine(int n, const CustomerRecord& customer);
QString siteScreenLine(int n, const SiteRecord& site, const CustomerRecord& customer);

// Lines of the printed lists.
QStringList mixPrintLines(int n, const MixRecord& mix);
QString truckPrintLine(int n, const TruckRecord& truck);
QStringList customerPrintLines(int n, const CustomerRecord& customer);
QStringList sitePrintLines(int n, const SiteRecord& site, const CustomerRecord& customer);
// Key of the sites-by-customer list: the stored customer number and the site number.
QString siteByCustomerKey(int siteNo, const SiteRecord& site);
QString siteByCustomerLine(int position, const QString& key, const CustomerRecord& customer,
                           const SiteRecord& site);

// The closing line: lead-in, the count with its sign position, the phrase.
QString countLine(const QString& leadIn, int count, const QString& phrase);

// Titles and headings of the printed lists.
QString mixListTitle();
QString mixListHeading1();
QString mixListHeading2();
QString truckListTitle();
QString truckListHeading();
QString customerListTitle();
QString customerListHeading1();
QString customerListHeading2();
QString siteListTitle();
QString siteListHeading1();
QString siteListHeading2();
QString sitesByCustomerTitle();
QString sitesByCustomerHeading();

}  // namespace masterlists
