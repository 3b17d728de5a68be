#pragma once
// Writing the log screen's list back to "ha.dat", with a new entry counted on
// its order line in the same step.
#include "foundation/records.h"
#include "platform/file_error.h"
#include "shiplog/log_list.h"

#include <QString>

#include <optional>

class MachinePaths;
struct ProgramState;

namespace shiplog {

// What the commit button completes ("입력완료", "수정완료", "삭제완료"), or
// None for a press with nothing armed. A completion is the modification of an
// unplanned load that gives it its order line.
enum class CommitKind { None, NewEntry, Modification, Completion, Deletion };

// Whether the commit counts the entry's load on its order line: a new entry
// and a completion do.
bool countsLoadOnOrderLine(CommitKind kind);

// Whether the entry of a new entry, modification or completion may be stored
// (logentry::entryAcceptable); one whose load is counted must also name an
// order line that `day` offers. A deletion and None check nothing.
bool commitAcceptable(const MachinePaths& paths, const ProgramState& state, const QString& day,
                      CommitKind kind, const ShipmentRecord& entry);

// Takes a commit into the list. The loads the link engine recorded since the
// list was filled join it first; then the edited line of a modification,
// completion or deletion leaves, and the entry's line of a new entry,
// modification or completion takes its sorted place. A modification or
// completion is noted as a correction first (corrections::note), so an
// archive copied before it knows the load's earlier form; one that cannot be
// noted throws corrections::NotNoted and the list is not edited. False when
// the log changed behind the list or the edited line is no longer listed: the
// commit is abandoned (loads merged stay).
bool ApplyCommit(ShipmentLogList& list, const MachinePaths& paths, const ProgramState& state, CommitKind kind,
                 const QString& editLine, const ShipmentRecord& entry);

// Thrown by SaveLogWithEntry where the work folder cannot be written (a disk
// mounted read-only, a permission taken away): nothing of the commit is on
// the disk and its order line stands as it was. Its description names the
// folder as set and where it is on this computer ("작업 폴더(c:\zir\ =
// /home/clerk/.local/share/shipoffice/c/zir)에 기록할 수 없습니다. ").
class FolderNotWritable : public AppError {
public:
    explicit FolderNotWritable(const QString& folderText);
};

// Writes the log from the list (ShipmentLogList::saveLog: the list then
// stands for the new file, renumbered) and returns what a fill from the new
// file returns. The entry of a commit that counts its load (null for the
// others) first has its load counted on its order line of `day`; when the log
// then cannot be written, the order line is put back as it was and the error
// (AppError) goes to the caller. A work folder, or an order line to count on,
// that the system answers cannot be written is refused before anything is
// written, and a write refused with 70 on the way is told the same way, once
// what was written is put back: both as FolderNotWritable. Once written, the
// dispatch link is told of the count, and of a load entered by hand
// (enteredByHand: a new entry), so that a panel's report of the same batch
// takes the entry's place instead of being recorded and counted again.
ShipmentLogList::Loaded SaveLogWithEntry(const MachinePaths& paths, const ProgramState& state,
                                         const QString& day, ShipmentLogList& list,
                                         const ShipmentRecord* countedEntry, bool enteredByHand = false);

// The box that refuses a commit the work folder did not take: the folder
// (FolderNotWritable's text), that nothing changed and that the entry stays
// as typed, to be committed again once the folder takes writes, or
// cancelled. Its title names the operation ("입력 불가 메세지", "수정 불가
// 메세지", "삭제 불가 메세지").
struct Refusal {
    QString text;
    QString title;
};
Refusal folderRefusal(CommitKind kind, const QString& folderText);

// For a new entry: the batch time ("2026-12-12 08:15:30") when the panel's
// own report of a load the entry stands for (one the clerk settled as
// batched) came already, so the entry would record the batch twice.
std::optional<QString> reportedBeforeEntry(const MachinePaths& paths, const ProgramState& state,
                                           const QString& day, CommitKind kind, const ShipmentRecord& entry);

}  // namespace shiplog
