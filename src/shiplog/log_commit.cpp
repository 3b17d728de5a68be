#include "shiplog/log_commit.h"

#include "dailyreports/shipment_log_line.h"
#include "dispatch/order_counters.h"
#include "dispatch/queue_ledger.h"
#include "dispatch/reservation.h"
#include "foundation/data_files.h"
#include "foundation/formatting.h"
#include "foundation/program_state.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "shiplog/log_corrections.h"
#include "shiplog/log_entry.h"
#include "shiplog/log_lines.h"

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace shiplog {

namespace {

// Whether the commit's writes can go, as the system answers without anything
// written: the log is replaced in one rename in the work folder, and a
// counted load's order line is written in place. A folder or file that is not
// there is left to the write, which fails with its own error (76, 53).
bool commitWritable(const MachinePaths& paths, const ProgramState& state, const QString& day, bool countsLine)
{
    const QString folder = paths.resolve(state.WorkFolder);
    const QString orderLines = datafiles::schedulePath(paths, state, day);
    return (!files::folderExists(folder) || files::writable(folder))
        && (!countsLine || !files::exists(orderLines) || files::writable(orderLines));
}

// Puts the order line back where the count changed it: one the count never
// reached is not written again, so a refused count leaves nothing to put back.
void putLineBack(const MachinePaths& paths, const ProgramState& state, const QString& day, int lineNo,
                 const ScheduleRecord& before)
{
    if (encodeRecord(datafiles::readScheduleRecord(paths, state, day, lineNo)) == encodeRecord(before))
        return;
    ScheduleFile file = datafiles::openScheduleFile(paths, state, day);
    file.write(lineNo, before);
}

}  // namespace

FolderNotWritable::FolderNotWritable(const QString& folderText) : AppError(err::PermissionDenied, folderText)
{
}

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
    // nothing is counted for a log the folder would not take
    if (!commitWritable(paths, state, day, countedEntry != nullptr))
        throw FolderNotWritable(FolderReadOnlyText(paths, state));
    std::optional<ScheduleRecord> lineBefore;
    const int lineNo = RecordCodeNumber(countedEntry ? countedEntry->ScheduleNo : QString());
    ShipmentLogList::Loaded written;
    try {
        if (countedEntry) {
            lineBefore = datafiles::readScheduleRecord(paths, state, day, lineNo);
            AddLoadToSchedule(paths, state,
                              OrderLineLoad{day, countedEntry->ScheduleNo, countedEntry->LoadVolume});
        }
        written = list.saveLog(paths, state);
    } catch (const AppError& e) {
        if (lineBefore)
            putLineBack(paths, state, day, lineNo, *lineBefore);
        if (e.number() == err::PermissionDenied)
            throw FolderNotWritable(FolderReadOnlyText(paths, state));
        throw;
    } catch (...) {
        if (lineBefore)
            putLineBack(paths, state, day, lineNo, *lineBefore);
        throw;
    }
    // the dispatch link learns of it: a batch of the line waiting to be
    // counted, and a settled load the entry stands for
    if (countedEntry)
        queueledger::entryCounted(paths, state, *countedEntry, day, enteredByHand);
    return written;
}

Refusal folderRefusal(CommitKind kind, const QString& folderText)
{
    const QString check = u"읽기 전용 디스크인지, 작업 폴더의 사용 권한을 확인하신 후 다시 "_s;
    const auto box = [&](const QString& notDone, const QString& commit, const QString& kept,
                         const QString& title) {
        return Refusal{notDone + CR2 + folderText + CR2 + check + commit + u"를 누르십시오. "_s + kept + CR2,
                       title};
    };
    switch (kind) {
    case CommitKind::NewEntry:
        return box(u"출하 일보에 입력하지 않았습니다. 출하 일보와 예정은 그대로 있습니다. "_s, u"입력완료"_s,
                   u"입력하신 내역은 그대로 있으며, 취소를 누르시면 입력하지 않습니다."_s,
                   u"입력 불가 메세지"_s);
    case CommitKind::Completion:
        return box(u"출하 일보를 수정하지 않았습니다. 출하 일보와 예정은 그대로 있습니다. "_s, u"수정완료"_s,
                   u"입력하신 내역은 그대로 있으며, 취소를 누르시면 수정하지 않습니다."_s,
                   u"수정 불가 메세지"_s);
    case CommitKind::Modification:
    case CommitKind::None:
        return box(u"출하 일보를 수정하지 않았습니다. 출하 일보는 그대로 있습니다. "_s, u"수정완료"_s,
                   u"입력하신 내역은 그대로 있으며, 취소를 누르시면 수정하지 않습니다."_s,
                   u"수정 불가 메세지"_s);
    case CommitKind::Deletion:
        return box(u"출하 일보에서 삭제하지 않았습니다. 출하 일보는 그대로 있습니다. "_s, u"삭제완료"_s,
                   u"취소를 누르시면 삭제하지 않습니다."_s, u"삭제 불가 메세지"_s);
    }
    return {};
}

std::optional<QString> reportedBeforeEntry(const MachinePaths& paths, const ProgramState& state,
                                           const QString& day, CommitKind kind, const ShipmentRecord& entry)
{
    if (kind != CommitKind::NewEntry)
        return std::nullopt;
    return queueledger::reportedAlready(paths, state, entry, day);
}

}  // namespace shiplog
