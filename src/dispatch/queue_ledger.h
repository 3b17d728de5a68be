#pragma once
// What the log screen tells the dispatch link of the clerk's work, and asks
// of it, whether or not the dispatch screen is open: its queue store when it
// is, "queue.dat" itself when it is not (nothing else writes the file then).
//
// A load the clerk settled as batched ("예") is entered by hand from the
// panel's printout. That hand entry is noted on the settled load, so that a
// report of the batch that comes after all takes the hand entry's place in
// the log and is not counted again; a hand entry made after the report came
// is questioned first. A hand entry counted on an order line while a batch
// of the same line waits to be counted moves that batch's noted count, so
// neither is taken for the other. The day end tells which hand entries went
// to the archived day.
#include "dispatch/queue_file.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class MachinePaths;
struct ProgramState;
struct ShipmentRecord;

namespace queueledger {

// The rules, on the lists of a store or a file.
// Notes the entry (of the day's order line) on the first load settled as
// batched that it can stand for (its panel, order line, day, mix, volume and
// truck) and that still waits for its report without a hand entry, or whose
// report came but was lent (`lent`: it may be an older load's) and is
// another batch than the entry; whether there was one.
bool noteHandEntry(QList<SettledLoad>& settled, const QList<LentLoad>& lent, const ShipmentRecord& entry,
                   const QString& day);
// The batch time ("2026-12-12 08:15:30") of a report that came for a load
// the entry can stand for, settled as batched; nothing when none came.
std::optional<QString> reportedBefore(const QList<SettledLoad>& settled, const QList<StagedBatch>& batches,
                                      const ShipmentRecord& entry, const QString& day);
// A load counted by hand on the day's order line: the batches of that line
// whose count is noted and waits move their noted count by one. Whether any did.
bool countByHand(QList<StagedBatch>& batches, const QString& day, const QString& orderLine);
// The log holding these identities is cleared by the day end after its
// archive copy: hand entries among them are marked archived. Whether any was.
bool clearLog(QList<SettledLoad>& settled, QList<StagedBatch>& batches, const QList<QByteArray>& inLog);

// For the log screen.
// Batch reports received and not yet wholly on disk (none when "queue.dat"
// cannot be read): those whose record is still to be written to the log,
// and those recorded whose count on their order line waits.
struct BatchesOnTheirWay {
    int unrecorded = 0;
    int uncounted = 0;
    int total() const { return unrecorded + uncounted; }
};
BatchesOnTheirWay batchesOnTheirWay(const MachinePaths& paths, const ProgramState& state);
// The clerk's hand entries whose batch the panel reported after all: the
// panel's record took (or was to take) the entry's place in the log, so an
// entry kept elsewhere (an archive copied before) is the same batch again.
// None when "queue.dat" cannot be read.
QList<QByteArray> handEntriesReported(const MachinePaths& paths, const ProgramState& state);
std::optional<QString> reportedAlready(const MachinePaths& paths, const ProgramState& state,
                                       const ShipmentRecord& entry, const QString& day);
// An entry the log screen counted on its order line of `day`; handEntry for
// a new entry (a load entered by hand), not for an unplanned load given its
// order line.
void entryCounted(const MachinePaths& paths, const ProgramState& state, const ShipmentRecord& entry,
                  const QString& day, bool handEntry);
// "ha.dat" as it stands is about to be deleted by the day end, its archive
// copy made. AppError when the log or "queue.dat" cannot be read or written.
void logCleared(const MachinePaths& paths, const ProgramState& state);

}  // namespace queueledger
