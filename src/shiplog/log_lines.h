#pragma once
// The day-list line of the shipment log as the log screen uses it: built from
// a record, read back into one, and the entry line of a commit (the list line
// without its record number). Lines are laid out by display columns.
#include "foundation/records.h"

#include <QByteArray>
#include <QString>

namespace shiplog {

// The 127-column list line of record n.
QString logListLine(const ShipmentRecord& record, int n);
// The twelve fields of a list line, by position; the reserve is blank.
ShipmentRecord recordOfLine(const QString& line);
// The 123-column line a commit adds: the list line without " nnn".
QString entryLine(const ShipmentRecord& record);
// The record number at the end of a list line, as text (its last three columns).
QString recordNoOfLine(const QString& line);

// The order of the sorted day list: the lines' CP949 bytes compared as
// unsigned bytes, so the list order is the stored order whatever the locale.
bool logLineLess(const QString& a, const QString& b);

}  // namespace shiplog
