#pragma once
// Writing the log screen's list back to "ha.dat", with a new entry counted on
// its order line in the same step.
#include "foundation/records.h"

#include <QString>

class MachinePaths;
class ShipmentLogList;
struct ProgramState;

namespace shiplog {

// Writes the log from the list. A new entry (null for a modification or a
// deletion) first counts its load on its order line of `day`; when the log
// then cannot be written, the order line is put back as it was and the error
// (AppError) goes to the caller.
void SaveLogWithEntry(const MachinePaths& paths, const ProgramState& state, const QString& day,
                      const ShipmentLogList& list, const ShipmentRecord* newEntry);

// The eight current-load values of the delivery slip, taken from a load.
void SetCurrentLoad(ProgramState& state, const ShipmentRecord& load);

}  // namespace shiplog
