#pragma once
// Reserving a load on a panel's queue: the day's order-line list, the checks
// before a reservation, the row it fills and the current-load values the
// delivery slip prints from.
#include "foundation/data_files.h"
#include "foundation/dispatch_queue.h"
#include "foundation/records.h"

#include <QString>
#include <QStringList>

#include <functional>

class MachinePaths;
struct ProgramState;

// The day's schedule file of the state's work folder; the "ye" folder of a new
// work folder is made on first use. Other errors (AppError) go to the caller.
ScheduleFile OpenScheduleMakingFolder(const MachinePaths& paths, const ProgramState& state,
                                      const QString& day);
// Order line `line` ("05") of the day, blank when it names no record; read
// without asking for write access, so a missing file or folder reads blank
// and nothing is made.
ScheduleRecord ReadOrderLine(const MachinePaths& paths, const ProgramState& state, const QString& day,
                             const QString& line);

// The row of a load of `key` (mix, volume, truck) on order line `line` of
// the day, its names as the day's schedule has them (blank where it cannot
// be read), waiting.
QueueRow QueueRowOfLoad(const MachinePaths& paths, const ProgramState& state, const QByteArray& key,
                        const QString& line, const QString& day);

// The order lines the operator picks from.
struct OrderLineList {
    int Count = 0;      // records in the day's file
    QStringList Items;  // "01 <customer> <site> <mix>(<product>)"
};
// Lines 1..99 only (an item's line number has two digits); a line whose site
// name starts with four blanks is left out. The file is read without asking
// for write access; a missing one is made empty where the folder can be
// written, and lists nothing where it cannot.
OrderLineList ListOrderLines(const MachinePaths& paths, const ProgramState& state, const QString& day);

// The 108 load volumes of the volume lists, in list order ("6.00" first).
QStringList LoadVolumes();
// Every truck number "001".."999" whose driver name in the truck table does
// not start with three blanks.
QStringList TruckNumbers(const ProgramState& state);

// What the operator picked for a new load; an empty text means nothing picked.
struct LoadPick {
    QString ScheduleNo;  // the order line, two digits
    QString Volume;      // "6.00"
    QString TruckNo;     // "105"
    QString MixNo;       // the mix box as typed
};

// Whether the three digits name a mix 001..999 of the work folder's mix file as
// it stands now (a design added or blanked since start-up counts). A work
// folder without a mix file names no mix, and none is made.
bool MixFileNamesMix(const MachinePaths& paths, const ProgramState& state, const QString& mixNo);

enum class ReservationRefusal {
    None,
    QueueFull,       // the panel's five rows are taken (checked before anything picked)
    LineDown,        // the panel's serial line is not open: the load could not be sent
    FolderReadOnly,  // the work folder cannot be written: nothing of the load could be kept
    QueueFileDown,   // "queue.dat" cannot be written: a restart would not find the load
    Incomplete,      // something not picked, or a mix box that names no mix
    SameTruck,       // the truck is queued on either panel and the rule forbids it
};

// Whether a reservation on `day` can be written: the work folder takes new
// files (the queues are saved whole beside the old file) and the day's
// order-line file, where it stands, can be written. Asks the file system
// only: nothing is written. False on a read-only disk or without permission.
bool WorkFolderWritable(const MachinePaths& paths, const ProgramState& state, const QString& day);
// The refusal's first sentence: the work folder as set and, beside it, the
// folder it is on this machine, so it can be found there ("작업 폴더(c:\zir\ =
// /home/clerk/.local/share/shipoffice/c/zir)에 기록할 수 없습니다. ").
QString FolderReadOnlyText(const MachinePaths& paths, const ProgramState& state);

// The first reason the reservation is refused, in the order above. lineOpen:
// whether the panel's port is open now; queueFileOk: whether "queue.dat" can
// be written, as far as is known; folderWritable: WorkFolderWritable.
ReservationRefusal CheckReservation(const MachinePaths& paths, const ProgramState& state, Panel panel,
                                    const LoadPick& pick, bool sameTruckAllowed, bool lineOpen,
                                    bool queueFileOk = true, bool folderWritable = true);

// Reserves a load that passed the checks on the panel's first empty row. The
// row copies the order line's names, product and shipped volume. Once it
// stands, `keep` (when given) is called with it, to put the queues on disk:
// false (or an AppError) takes the row back and nothing is reserved. Then the
// order line's ordered volume on `day` is raised: a schedule file that cannot
// be written (AppError) takes the row back too, so no row is left whose later
// deletion would lower it. Last the current-load values, SlipPrintMode "Y"
// and the turn note ("A - 지금", "A - 105 다음") are set for the slip.
// Returns the row filled; a full queue or a refusal of `keep` takes nothing (0).
int ReserveLoad(const MachinePaths& paths, ProgramState& state, Panel panel, const LoadPick& pick,
                const QString& day, const std::function<bool(QueueRow& row)>& keep = {});
