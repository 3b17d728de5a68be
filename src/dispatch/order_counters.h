#pragma once
// The running figures of dispatch: the order line's ordered and shipped
// quantities and load count in a day's schedule file, and the loads and volume
// each panel completed today (rebuilt from "ha.dat").
#include "foundation/data_files.h"
#include "foundation/dispatch_queue.h"

#include <QString>

class MachinePaths;
struct ProgramState;

// Which order line, on which day, by how much. Day is yyyymmdd (the schedule
// file "ye\<day>.dat" of the work folder), ScheduleNo the order line ("05"),
// Volume the load volume ("6.00").
struct OrderLineLoad {
    QString Day;
    QString ScheduleNo;
    QString Volume;
};

// Each reads the order line, changes its one field and writes the whole line
// back. An order line outside 1..99 or beyond the day's file is left alone
// (never read as record 0). Errors (AppError) go to the caller.
// ShippedVolume += volume, ShippedLoads += 1.
// The work folder is the state's; an empty Day means the state's WorkDate.
void AddLoadToSchedule(const MachinePaths& paths, const ProgramState& state, const OrderLineLoad& load);
// OrderedVolume += volume.
void AddOrderedVolume(const MachinePaths& paths, const ProgramState& state, const OrderLineLoad& load);
// OrderedVolume -= volume.
void SubtractOrderedVolume(const MachinePaths& paths, const ProgramState& state, const OrderLineLoad& load);

// A batch counted once, whatever crash comes between its count and what
// notes it: the count the order line had before it (its ShippedLoads), read
// and noted first, tells afterwards whether it was made.
// The order line's load count as it stands, or -1 when there is no such line
// (no calendar day, a line outside 1..99 or beyond the day's file, no file).
// Nothing is made by looking.
int ShippedLoadsOf(const MachinePaths& paths, const ProgramState& state, const OrderLineLoad& load);
// Adds the load to its order line (as AddLoadToSchedule, and its ordered
// volume again when orderAgain) in one write of the line, synced, unless the
// line's load count is no longer `before`: then it was counted already and
// the file is only synced. A line that is not there changes nothing.
void CountBatchOnce(const MachinePaths& paths, const ProgramState& state, const OrderLineLoad& load,
                    int before, bool orderAgain);
// Takes the load off its order line again (a batch counted there that was
// another load's), the same way: only while its load count is `before`.
void UncountBatchOnce(const MachinePaths& paths, const ProgramState& state, const OrderLineLoad& load,
                      int before);

// The same three on the shared values: CurrentLoadScheduleNo, CurrentLoadVolume
// and the work date WorkDate.
void AddLoadToSchedule(const MachinePaths& paths, const ProgramState& state);
void AddOrderedVolume(const MachinePaths& paths, const ProgramState& state);
void SubtractOrderedVolume(const MachinePaths& paths, const ProgramState& state);

// Loads a panel reported that no queued load named, recorded without their
// order line until the clerk gives them one on the log screen.
struct UnplannedLoads {
    int Count = 0;
    QString TruckNo, ShipTime;  // of the last one in the log
};

// Loads and cubic metres completed today on each panel.
struct DayTotals {
    int LoadsA = 0, LoadsB = 0;
    double VolumeA = 0, VolumeB = 0;
    UnplannedLoads UnplannedA, UnplannedB;
    void add(Panel panel, double volume);
    void addUnplanned(Panel panel, const QString& truckNo, const QString& shipTime);
    // Counts one record of the log (its bytes).
    void take(QByteArrayView record);
    const UnplannedLoads& unplanned(Panel panel) const { return panel == Panel::A ? UnplannedA : UnplannedB; }
};

// The texts of the totals labels Label1(0), (1), (3), (5).
struct DayTotalsText {
    QString PanelA;  // "006   36.00": loads (3 digits), a blank, volume (7 columns)
    QString PanelB;
    QString Loads;   // loads of A and B together, 3 digits
    QString Volume;  // volume of A and B together, 7 columns
};

// ShowDayTotals: the label texts of the counters.
DayTotalsText ShowDayTotals(const DayTotals& totals);
// RecountDayTotals: rebuilds the counters from "ha.dat" (a record whose panel is
// not "A" counts for B), with the loads still without an order line, and
// returns the texts; an empty log gives "000 0000.00", "000 0000.00", "000",
// "0000.00". The dispatch screen's activation counts through it.
DayTotalsText RecountDayTotals(const MachinePaths& paths, const ProgramState& state, DayTotals& totals);
// The texts of counters recounted from the log: an empty log's as above.
DayTotalsText RecountedTotalsText(const DayTotals& totals);
