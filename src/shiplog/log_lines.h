#pragma once
// What the log screen adds to the log list line: the entry line of a commit.
#include "foundation/records.h"

#include <QString>

namespace shiplog {

// The 123-column line a commit adds: the list line without " nnn".
QString entryLine(const ShipmentRecord& record);

}  // namespace shiplog
