#include "shiplog/log_commit.h"

#include "dailyreports/shipment_log_line.h"
#include "dispatch/order_counters.h"
#include "dispatch/queue_ledger.h"
#include "foundation/data_files.h"
#include "foundation/formatting.h"
#include "foundation/program_state.h"
#include "shiplog/log_corrections.h"
#include "shiplog/log_entry.h"
#include "shiplog/log_lines.h"

#include <optional>

namespace shiplog {

bool countsLoadOnOrderLine(CommitKind kind)
{
    return kind == CommitKind::NewEntry || kind == CommitKind::Completion;
}

bool commitAcceptable(const MachinePaths& paths, const ProgramState& state, const QString& day,
                      CommitKind kind, const ShipmentRecord& entry)
{
    if (kind == CommitKind::None || kind == CommitKind::Deletion)
        return true;
    if (!logentry::entryAcceptable(entry))
        return false;
    return !countsLoadOnOrderLine(kind) || logentry::orderLineExists(paths, state, day, entry.ScheduleNo);
}

bool ApplyCommit(ShipmentLogList& list, const MachinePaths& paths, const ProgramState& state, CommitKind kind,
                 const QString& editLine, const ShipmentRecord& entry)
{
    const bool edits
        = kind == CommitKind::Modification || kind == CommitKind::Completion || kind == CommitKind::Deletion;
    if (!list.mergeAppended(paths, state))
        return false;
    if (edits && list.indexOf(editLine) < 0)
        return false;
    // Noted before the log is written: a note whose corrected form never
    // reached the log names no load of it.
    if (kind == CommitKind::Modification || kind == CommitKind::Completion)
        corrections::note(paths, state, ParseShipmentLogLine(editLine), entry);
    if (edits)
        list.remove(editLine);
    if (kind == CommitKind::NewEntry || kind == CommitKind::Modification || kind == CommitKind::Completion)
        list.add(entryLine(entry));
    return true;
}

ShipmentLogList::Loaded SaveLogWithEntry(const MachinePaths& paths, const ProgramState& state,
                                         const QString& day, ShipmentLogList& list,
                                         const ShipmentRecord* countedEntry, bool enteredByHand)
{
    std::optional<ScheduleRecord> lineBefore;
    const int lineNo = RecordCodeNumber(countedEntry ? countedEntry->ScheduleNo : QString());
    ShipmentLogList::Loaded written;
    try {
        if (countedEntry) {
            // read only: a folder that cannot be written refuses the count itself
            lineBefore = datafiles::readScheduleRecord(paths, state, day, lineNo);
            AddLoadToSchedule(paths, state,
                              OrderLineLoad{day, countedEntry->ScheduleNo, countedEntry->LoadVolume});
        }
        written = list.saveLog(paths, state);
    } catch (...) {
        if (lineBefore) {
            ScheduleFile file = datafiles::openScheduleFile(paths, state, day);
            file.write(lineNo, *lineBefore);
        }
        throw;
    }
    // the dispatch link learns of it: a batch of the line waiting to be
    // counted, and a settled load the entry stands for
    if (countedEntry)
        queueledger::entryCounted(paths, state, *countedEntry, day, enteredByHand);
    return written;
}

std::optional<QString> reportedBeforeEntry(const MachinePaths& paths, const ProgramState& state,
                                           const QString& day, CommitKind kind, const ShipmentRecord& entry)
{
    if (kind != CommitKind::NewEntry)
        return std::nullopt;
    return queueledger::reportedAlready(paths, state, entry, day);
}

}  // namespace shiplog
