/*
 * Applies the clerk's hand entries, hand counts and the day end's log clearing to the dispatch
 * queues, whether or not the dispatch screen's queue store is open. The list rules work on plain
 * lists. The store calls them on its own lists, and the public functions here call them on a copy
 * of the file's lists through changeFile. Each public function checks state.OpenQueues first. With
 * a store open it goes through the store and saves it; otherwise it reads the file and rewrites it
 * only when a rule reports a change.
 */
#include "dispatch/queue_ledger.h"

#include "dispatch/panel_frame.h"
#include "dispatch/queue_store.h"
#include "dispatch/shipment_log_index.h"
#include "dispatch/wall_time.h"
#include "foundation/data_files.h"
#include "foundation/program_state.h"
#include "foundation/records.h"
#include "platform/cp949.h"

#include <QSet>

namespace queueledger {

namespace {

// Whether the entry of `day` can stand for a load of the panel, order line,
// day and key.
bool standsFor(const ShipmentRecord& entry, const QString& day, Panel panel, const QString& orderLine,
               const QString& loadDay, const QByteArray& key)
{
    // All four must match; the key is rebuilt from the entry's mix, volume and truck so it
    // compares with the key kept on the load, and the panel field is compared with its spaces
    // trimmed.
    return entry.Panel.trimmed() == panelLetter(panel) && entry.ScheduleNo == orderLine && day == loadDay
        && panel::loadKey(entry.MixNo, entry.LoadVolume, entry.TruckNo) == key;
}

// Changes the file's lists; written when the change says it changed them.
// Nothing when the file is not there or cannot be read (the dispatch
// screen's opening tells of it).
template <class Change>
void changeFile(const MachinePaths& paths, const ProgramState& state, Change&& change)
{
    const QueueFileRead read = ReadQueueFile(paths, state);
    // A missing or unreadable file is left as it stands: nothing is made or written over it.
    if (read.state != QueueFileRead::State::Read)
        return;
    // A copy, since the read is const; the file is re-encoded and written only when the change
    // returns true.
    StoredQueues q = read.queues;
    if (change(q))
        WriteQueueFile(paths, state,
                       EncodeQueues(q.A, q.B, q.batches, q.settled, q.clocks, q.taken, q.lent, q.named));
}

}  // namespace

bool noteHandEntry(QList<SettledLoad>& settled, const QList<LentLoad>& lent, const ShipmentRecord& entry,
                   const QString& day)
{
    const QByteArray identity = ShipmentLogIndex::identity(entry);
    // (the clerk entered another batch than the report lent to it: the load's
    // own, whose report is still to come)
    const auto lentAnother = [&](const SettledLoad& s) {
        // Only reports lent from a settled load with the same panel, key and asking time count,
        // and only when their batch date and time differ from the stamp in the entry's identity.
        return std::ranges::any_of(lent, [&](const LentLoad& l) {
            const panel::BatchReport report = panel::BatchReport::parse(l.Body);
            return l.Is == LentLoad::Was::Settled && l.Panel == s.Panel && l.Key == s.Key
                && l.AskedAt == s.AskedAt
                && ShipmentLogIndex::stampOf(identity) != report.BatchDate + report.BatchTime;
        });
    };
    // Only the first matching load takes the entry, and one that already holds a hand entry is
    // passed over, so a second entry of the same batch goes to a later load or to none.
    for (SettledLoad& s : settled) {
        if (s.Settled == SettledLoad::Answer::EnterByHand
            && (s.Now == SettledLoad::State::Waits
                || (s.Now == SettledLoad::State::Reported && lentAnother(s)))
            && s.HandEntry.isEmpty() && standsFor(entry, day, s.Panel, s.OrderLine, s.Day, s.Key)) {
            s.HandEntry = identity;
            // Cleared so that clearLog can mark this entry once the log holding it is archived.
            s.HandArchived = false;
            return true;
        }
    }
    return false;
}

std::optional<QString> reportedBefore(const QList<SettledLoad>& settled, const QList<StagedBatch>& batches,
                                      const ShipmentRecord& entry, const QString& day)
{
    // Staged batches flagged AfterHand are searched before settled loads; their time is the
    // report's date and time, decoded from cp949 and joined by a space.
    for (const StagedBatch& b : batches) {
        if (!b.AfterHand)
            continue;
        const panel::BatchReport report = panel::BatchReport::parse(b.Body);
        if (standsFor(entry, day, b.Panel, b.OrderLine, b.Day, report.LoadKey))
            return cp949::decode(report.BatchDate) + u' ' + cp949::decode(report.BatchTime);
    }
    for (const SettledLoad& s : settled) {
        if (s.Settled == SettledLoad::Answer::EnterByHand && s.Now == SettledLoad::State::Reported
            && standsFor(entry, day, s.Panel, s.OrderLine, s.Day, s.Key))
            return walltime::shown(s.BatchAt);
    }
    return std::nullopt;
}

bool countByHand(QList<StagedBatch>& batches, const QString& day, const QString& orderLine)
{
    bool moved = false;
    for (StagedBatch& b : batches) {
        // A negative CountBefore means no count is noted, so the batch is left alone; e.g. a batch
        // on line X of the day with CountBefore 3 moves to 4 when a load on X is counted by hand.
        if (b.CountBefore >= 0 && b.Day == day && b.OrderLine == orderLine) {
            ++b.CountBefore;
            moved = true;
        }
        // A batch that relines also moves its UncountBefore when the hand count lands on the line
        // it replaces.
        if (b.Relines && b.UncountBefore >= 0 && b.Day == day && b.ReplacesLine == orderLine) {
            ++b.UncountBefore;
            moved = true;
        }
    }
    return moved;
}

bool clearLog(QList<SettledLoad>& settled, QList<StagedBatch>& batches, const QList<QByteArray>& inLog)
{
    bool marked = false;
    const auto mark = [&](const QByteArray& hand, bool& archived) {
        // An entry already archived is not marked again, so the result tells only of new marks.
        if (!hand.isEmpty() && !archived && inLog.contains(hand)) {
            archived = true;
            marked = true;
        }
    };
    for (SettledLoad& s : settled)
        mark(s.HandEntry, s.HandArchived);
    for (StagedBatch& b : batches) {
        // Recorded staged batches are skipped even when their entry is in the log.
        if (!b.Recorded)
            mark(b.HandEntry, b.HandArchived);
    }
    return marked;
}

BatchesOnTheirWay batchesOnTheirWay(const MachinePaths& paths, const ProgramState& state)
{
    const auto count = [](const QList<StagedBatch>& batches) {
        BatchesOnTheirWay on;
        for (const StagedBatch& b : batches)
            ++(b.Recorded ? on.uncounted : on.unrecorded);
        return on;
    };
    if (state.OpenQueues)
        return count(state.OpenQueues->batches());
    return count(ReadQueueFile(paths, state).queues.batches);
}

QList<QByteArray> handEntriesReported(const MachinePaths& paths, const ProgramState& state)
{
    const auto reported = [](const QList<SettledLoad>& settled) {
        QList<QByteArray> hands;
        for (const SettledLoad& s : settled) {
            // one that went to an archived day was not recorded again: it is the batch's only record
            if (s.Now == SettledLoad::State::Reported && !s.HandEntry.isEmpty() && !s.HandArchived)
                hands << s.HandEntry;
        }
        return hands;
    };
    if (state.OpenQueues)
        return reported(state.OpenQueues->settled());
    return reported(ReadQueueFile(paths, state).queues.settled);
}

std::optional<QString> reportedAlready(const MachinePaths& paths, const ProgramState& state,
                                       const ShipmentRecord& entry, const QString& day)
{
    if (state.OpenQueues)
        return state.OpenQueues->reportedAlready(entry, day);
    const QueueFileRead read = ReadQueueFile(paths, state);
    return reportedBefore(read.queues.settled, read.queues.batches, entry, day);
}

void entryCounted(const MachinePaths& paths, const ProgramState& state, const ShipmentRecord& entry,
                  const QString& day, bool handEntry)
{
    if (QueueStore* store = state.OpenQueues) {
        // The count moves before the hand entry is noted, and a single save follows both.
        store->countedByHand(day, entry.ScheduleNo);
        if (handEntry)
            store->handEntered(entry, day);
        store->save();  // a failing file is the dispatch screen's notice, and tried again
        return;
    }
    changeFile(paths, state, [&](StoredQueues& q) {
        // Computed before the condition so the short-circuit on handEntry never skips moving the
        // counts; the file is written when either rule changed something.
        const bool moved = countByHand(q.batches, day, entry.ScheduleNo);
        return (handEntry && noteHandEntry(q.settled, q.lent, entry, day)) || moved;
    });
}

void logCleared(const MachinePaths& paths, const ProgramState& state)
{
    const auto handEntries = [](const QList<SettledLoad>& settled, const QList<StagedBatch>& batches) {
        // A set, so an entry held by both a settled load and a batch is looked for once.
        QSet<QByteArray> hands;
        for (const SettledLoad& s : settled) {
            if (!s.HandEntry.isEmpty())
                hands << s.HandEntry;
        }
        for (const StagedBatch& b : batches) {
            if (!b.HandEntry.isEmpty())
                hands << b.HandEntry;
        }
        return hands;
    };
    const auto inLog = [&](const QSet<QByteArray>& hands) {
        QList<QByteArray> found;
        // With no hand entries the shipment log is not read at all.
        if (hands.isEmpty())
            return found;
        ForEachShipmentRecord(
            datafiles::workPath(paths, state, QString::fromUtf16(datafiles::ShipmentLogName)),
            [&](QByteArrayView record) {
                const QByteArray identity = ShipmentLogIndex::identity(record);
                if (hands.contains(identity))
                    found << identity;
            });
        return found;
    };
    if (QueueStore* store = state.OpenQueues) {
        // The store's own lists are searched and marked, then saved; without a store the file's
        // lists are, and the file is rewritten only if some entry was newly marked.
        store->logCleared(inLog(handEntries(store->settled(), store->batches())));
        store->save();
        return;
    }
    changeFile(paths, state, [&](StoredQueues& q) {
        return clearLog(q.settled, q.batches, inLog(handEntries(q.settled, q.batches)));
    });
}

}  // namespace queueledger
