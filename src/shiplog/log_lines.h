#pragma once
// What the log screen adds to the log list line: the entry line of a commit
// and the order of its sorted list.
#include "foundation/records.h"

#include <QString>

namespace shiplog {

// The 123-column line a commit adds: the list line without " nnn".
QString entryLine(const ShipmentRecord& record);

// The order of the sorted day list: the lines' CP949 bytes compared as
// unsigned bytes, so the list order is the stored order whatever the locale.
// Encodes both lines: a list sorts by keys made once (ShipmentLogLineKey).
bool logLineLess(const QString& a, const QString& b);

}  // namespace shiplog
