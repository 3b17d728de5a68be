#include "shiplog/log_commit.h"

#include "dispatch/order_counters.h"
#include "foundation/data_files.h"
#include "foundation/formatting.h"
#include "foundation/program_state.h"
#include "shiplog/log_lines.h"

#include <optional>

namespace shiplog {

bool ApplyCommit(ShipmentLogList& list, const MachinePaths& paths, const ProgramState& state, CommitKind kind,
                 const QString& editLine, const ShipmentRecord& entry)
{
    const bool edits = kind == CommitKind::Modification || kind == CommitKind::Deletion;
    if (!list.mergeAppended(paths, state))
        return false;
    if (edits && list.indexOf(editLine) < 0)
        return false;
    if (edits)
        list.remove(editLine);
    if (kind == CommitKind::NewEntry || kind == CommitKind::Modification)
        list.add(entryLine(entry));
    return true;
}

ShipmentLogList::Loaded SaveLogWithEntry(const MachinePaths& paths, const ProgramState& state,
                                         const QString& day, ShipmentLogList& list,
                                         const ShipmentRecord* newEntry)
{
    std::optional<ScheduleRecord> lineBefore;
    const int lineNo = RecordCodeNumber(newEntry ? newEntry->ScheduleNo : QString());
    try {
        if (newEntry) {
            {
                ScheduleFile file = datafiles::openScheduleFile(paths, state, day);
                lineBefore = file.read(lineNo);
            }
            AddLoadToSchedule(paths, state, OrderLineLoad{day, newEntry->ScheduleNo, newEntry->LoadVolume});
        }
        return list.saveLog(paths, state);
    } catch (...) {
        if (lineBefore) {
            ScheduleFile file = datafiles::openScheduleFile(paths, state, day);
            file.write(lineNo, *lineBefore);
        }
        throw;
    }
}

}  // namespace shiplog
