#include "dispatch/batch_recorder.h"

#include "dispatch/completion.h"
#include "dispatch/panel_frame.h"
#include "dispatch/reservation.h"
#include "dispatch/wall_time.h"
#include "foundation/current_load.h"
#include "foundation/data_files.h"
#include "foundation/formatting.h"
#include "foundation/program_state.h"
#include "foundation/record_file.h"
#include "platform/clock.h"
#include "platform/cp949.h"
#include "platform/file_error.h"

#include <algorithm>
#include <functional>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

// When the panel stamped the report, "yyyymmddhhmmss"; "" where it cannot be read.
QString reportStamp(const QByteArray& body)
{
    const panel::BatchReport report = panel::BatchReport::parse(body);
    const std::optional<qint64> at = walltime::fromPanel(report.BatchDate, report.BatchTime);
    return at ? walltime::stamp(*at) : QString();
}

// The report's fields as a record without its order line: what its identity needs.
ShipmentRecord reportedLoad(const QByteArray& body, Panel panel)
{
    return completedLoad(panel::BatchReport::parse(body), {}, {}, panel);
}

QByteArray identityOf(const StagedBatch& batch)
{
    return ShipmentLogIndex::identity(reportedLoad(batch.Body, batch.Panel));
}

// A record of the log at its place (1-based), by one read of that place.
ShipmentRecord recordAt(const QString& path, int place) { return readRecordAt<ShipmentRecord>(path, place); }

// The report of a load the clerk settled: on its order line, after its hand
// entry, or ordered again where it was settled as not batched.
StagedBatch lateBatch(Panel panel, const QByteArray& body, const SettledLoad& s)
{
    StagedBatch batch;
    batch.Panel = panel;
    batch.Body = body;
    batch.OrderLine = s.OrderLine;
    batch.Day = s.Day;
    batch.OrderAgain = s.Settled != SettledLoad::Answer::EnterByHand;
    batch.Twice = s.Settled == SettledLoad::Answer::AskedAgain;
    batch.AfterHand = s.Settled == SettledLoad::Answer::EnterByHand;
    batch.HandEntry = s.HandEntry;
    batch.HandArchived = s.HandArchived;
    return batch;
}

OrderLineLoad loadOf(const StagedBatch& batch)
{
    return {batch.Day, batch.OrderLine, volumeFromKey(panel::BatchReport::parse(batch.Body).LoadKey)};
}

}  // namespace

BatchRecorder::BatchRecorder(ProgramState& state, const MachinePaths& paths, const Clock& clock,
                             QueueStore& store)
    : state_(state), paths_(paths), clock_(clock), store_(store)
{
}

QString BatchRecorder::logPath() const
{
    return datafiles::workPath(paths_, state_, QString::fromUtf16(datafiles::ShipmentLogName));
}

// The order line's load count before this batch: one more than that of the
// last batch of the same line staged before it (the first `before` staged
// batches; they are counted in order), else the line's count as it stands.
// Not known where the line cannot be read now: it is then read, and noted,
// before the count is made. Nothing to count without an order line, and for
// a load the clerk entered by hand (that entry counted it).
int BatchRecorder::countBefore(const StagedBatch& batch, qsizetype before) const
{
    // a batch that takes an earlier record's place was counted by it
    if (batch.OrderLine.isEmpty() || !batch.HandEntry.isEmpty() || batch.HandArchived
        || (!batch.Replaces.isEmpty() && !batch.Relines))
        return StagedBatch::NoCount;
    const QList<StagedBatch>& staged = store_.batches();
    for (qsizetype i = before - 1; i >= 0; --i) {
        const StagedBatch& earlier = staged[i];
        // (a line that gives a count back first is read when its turn comes)
        if (earlier.Relines && earlier.Day == batch.Day && earlier.ReplacesLine == batch.OrderLine)
            return StagedBatch::CountUnknown;
        if (earlier.Day != batch.Day || earlier.OrderLine != batch.OrderLine)
            continue;
        if (earlier.CountBefore == StagedBatch::CountUnknown)
            return StagedBatch::CountUnknown;
        if (earlier.CountBefore >= 0)
            return earlier.CountBefore + 1;
        break;
    }
    try {
        return ShippedLoadsOf(paths_, state_, loadOf(batch));
    } catch (const AppError&) {
        return StagedBatch::CountUnknown;
    }
}

// The batches the file does not hold yet take the count of their line as it
// stands now, when the file is written: a load counted meanwhile (entered by
// hand on the same line) is not taken for theirs.
void BatchRecorder::noteCountsOfUnstored()
{
    const QList<StagedBatch>& staged = store_.batches();
    for (qsizetype i = 0; i < staged.size(); ++i) {
        if (staged[i].Stored || staged[i].CountBefore == StagedBatch::NoCount)
            continue;
        const int count = countBefore(staged[i], i);
        if (count != staged[i].CountBefore)
            store_.batch(static_cast<int>(i)).CountBefore = count;
    }
}

BatchRecorder::Outcome BatchRecorder::receive(Panel panel, const QByteArray& body,
                                              const QList<WatchedBatch>& seen, const LastListed& lastListed,
                                              const InReserve& reserve)
{
    Outcome outcome;
    const QByteArray identity = ShipmentLogIndex::identity(reportedLoad(body, panel));
    const QList<StagedBatch>& staged = store_.batches();
    for (qsizetype i = 0; i < staged.size(); ++i) {
        if (staged[i].Panel == panel && identityOf(staged[i]) == identity) {
            // a repeat of a batch on its way: answered once it is on disk
            outcome.answer = finish(static_cast<int>(i), outcome);
            return outcome;
        }
    }
    if (cameBefore(panel, body, identity, seen, outcome)) {
        outcome.answer = true;
        return outcome;
    }
    for (StagedBatch& batch : ownedBatches(panel, body, seen, lastListed, reserve, outcome)) {
        batch.CountBefore = countBefore(batch, staged.size());
        store_.stage(batch);
    }
    outcome.answer = finish(static_cast<int>(store_.batches().size()) - 1, outcome);
    if (!outcome.answer) {
        // not on disk yet: what it may be is told now, and not again with its record
        for (Doubt& d : doubts_) {
            if (d.panel == panel && d.body == body && !d.told) {
                d.told = true;
                outcome.doubts << d;
            }
        }
    }
    return outcome;
}

// Whether the report's batch was taken to disk before (its answer lost, a
// restart): the last report of the panel, a settled load's report that came
// already (its record may stand in an archived day only, where its hand
// entry went), or a batch the log holds. A hand entry that holds the
// panel's very values stands for it: what the link saw of that load's
// batch ends with it.
bool BatchRecorder::cameBefore(Panel panel, const QByteArray& body, const QByteArray& identity,
                               const QList<WatchedBatch>& seen, Outcome& outcome)
{
    const panel::BatchReport report = panel::BatchReport::parse(body);
    const std::optional<qint64> stamped = walltime::fromPanel(report.BatchDate, report.BatchTime);
    const QString batchAt = stamped ? walltime::stamp(*stamped) : QString();
    PanelLink& link = state_.link(panel);
    bool before = !link.LastBatchReport.isEmpty() && body == link.LastBatchReport;
    // (one the log holds is told by its identity; where its hand entry went
    // to an archived day the log holds nothing of it, and its key and stamp
    // tell it: never else, as another batch of the key may bear its stamp)
    for (const SettledLoad& s : store_.settled()) {
        before = before
            || (s.Now == SettledLoad::State::Reported && s.HandArchived && s.Panel == panel
                && s.Key == report.LoadKey && !batchAt.isEmpty() && s.BatchAt == batchAt);
    }
    try {
        before = before || logHolds(identity);
    } catch (const AppError&) {
        // a log that cannot be read now: the batch is staged and tried again
    }
    if (!before)
        return false;
    link.LastBatchReport = body;
    const QList<SettledLoad>& settled = store_.settled();
    for (qsizetype i = 0; i < settled.size(); ++i) {
        if (settled[i].Now == SettledLoad::State::Waits && settled[i].HandEntry == identity) {
            const std::optional<qint64> asked = walltime::fromStamp(settled[i].AskedAt);
            const auto own = std::find_if(seen.cbegin(), seen.cend(), [&asked](const WatchedBatch& w) {
                return asked && w.AskedAt == asked;
            });
            if (own != seen.cend())
                outcome.seenEnded = own->Id;
            store_.reported(static_cast<int>(i), batchAt);
            break;
        }
    }
    return true;
}

// A new batch takes its load (OwnerOfBatch) out of the queue, the settled
// loads or the lent loads, in the save that stages it: a row leaves (the
// batch was made), a settled load is reported and the batch counts on its
// order line as if the row had stood. What the report shows of the panel's
// clock is kept; a report whose batch the link saw begin, its stamp agreeing,
// lets go of the settled loads whose report can no longer come. A lent
// load's own report takes the place of the report lent to it, and that one
// is staged as the older load's.
QList<StagedBatch> BatchRecorder::ownedBatches(Panel panel, const QByteArray& body,
                                               const QList<WatchedBatch>& seen, const LastListed& lastListed,
                                               const InReserve& reserve, Outcome& outcome)
{
    const panel::BatchReport report = panel::BatchReport::parse(body);
    QList<LoadCandidate> loads = store_.loadsOf(panel, report.LoadKey);
    heldInReserve(panel, loads, reserve);
    BatchEvidence evidence;
    evidence.Stamped = walltime::fromPanel(report.BatchDate, report.BatchTime);
    evidence.Arrived = walltime::now(clock_);
    evidence.Clock = store_.clocks().of(panel);
    std::optional<qint64>& last = lastStamped_[panelIndex(panel)];
    evidence.LastStamped = last;
    if (evidence.Stamped)
        last = evidence.Stamped;
    // what the link saw of a load that took its batch already, and that the
    // panel no longer lists, is over (its report came as a repeat, or its
    // hand entry held the panel's very values)
    // (a load the clerk settled as batched was made: its report may have been
    // lost, so the next batch the link saw may be the report as well)
    for (WatchedBatch w : seen) {
        if (w.Ended && w.AskedAt && std::none_of(loads.cbegin(), loads.cend(), [&w](const LoadCandidate& l) {
                return l.Is != LoadCandidate::Kind::Taken && l.AskedAt == w.AskedAt;
            }))
            continue;
        for (const LoadCandidate& l : loads) {
            if (l.Is == LoadCandidate::Kind::Settled && l.Answer == SettledLoad::Answer::EnterByHand
                && w.AskedAt && l.AskedAt == w.AskedAt) {
                w.MayBeLost = true;
                if (l.SettledAt)
                    w.MadeBy = std::min(w.MadeBy.value_or(*l.SettledAt), *l.SettledAt);
            }
        }
        evidence.Seen << w;
    }
    evidence.NamedBefore = store_.namedBefore(panel, report.LoadKey);
    const BatchOwner owner = OwnerOfBatch(loads, evidence);
    // a report recorded with no order line was one of the loads it was named
    // as, and came before every later report of its key: that holds until
    // another such report names its own
    if (!owner.Load && !owner.MayBe.isEmpty())
        store_.nameBefore(panel, report.LoadKey, owner.MayBe);
    if (owner.SeenBatch)
        outcome.seenEnded = evidence.Seen[*owner.SeenBatch].Id;
    for (const int i : owner.MaybeSeen)
        outcome.seenMaybe << evidence.Seen[i].Id;

    Doubt doubt;
    doubt.panel = panel;
    doubt.body = body;
    doubt.truck = cp949::decode(report.LoadKey.mid(6, 3));
    doubt.batchAt = cp949::decode(report.BatchDate) + u' ' + cp949::decode(report.BatchTime);
    doubt.stamp = owner.Doubt;
    doubt.stampOff = owner.StampOff;
    doubt.stamped = evidence.Stamped;
    doubt.arrived = evidence.Arrived;
    doubt.taken = owner.Load;
    doubt.mayBe = owner.MayBe;
    if (owner.NoneOfThem) {
        for (const LoadCandidate& l : loads) {
            if (l.Is != LoadCandidate::Kind::Taken)
                doubt.notThese << l;
        }
        for (const Doubt::ByClock& r : placedAmong_[panelIndex(panel)]) {
            if (r.truck == doubt.truck)
                doubt.byStamp << r;
        }
    }
    // the places of the lent and settled loads as the decision saw them:
    // the clock's settling may let lent loads keep their reports first
    const auto sameSettled = [](const SettledLoad& a, const SettledLoad& b) {
        return a.Panel == b.Panel && a.Key == b.Key && a.AskedAt == b.AskedAt && a.Settled == b.Settled
            && a.SettledAt == b.SettledAt && a.Now == b.Now;
    };
    const bool lentTaken = owner.Load && owner.Load->Is == LoadCandidate::Kind::Lent;
    const bool settledTaken = owner.Load && owner.Load->Is == LoadCandidate::Kind::Settled;
    const std::optional<LentLoad> lentWas
        = lentTaken ? std::optional(store_.lent().at(owner.Load->Place)) : std::nullopt;
    const std::optional<SettledLoad> olderWas
        = lentTaken && owner.Older ? std::optional(store_.settled().at(*owner.Older)) : std::nullopt;
    const std::optional<LentLoad> chainedWas
        = lentTaken && owner.Chained ? std::optional(store_.lent().at(*owner.Chained)) : std::nullopt;
    const std::optional<SettledLoad> settledWas
        = settledTaken ? std::optional(store_.settled().at(owner.Load->Place)) : std::nullopt;
    QList<LentLoad> waiting;
    QList<StagedBatch> relined = judgeClock(panel, owner, evidence, doubt, outcome, lentWas, waiting);
    // a load the clock as kept chose among several of its key, with no word:
    // named to the clerk should the clock be found changed (so too the batch
    // the link saw, where an older settled or lent load may be it: only the
    // clock as kept put its stamp after that one began)
    const qsizetype open = std::count_if(loads.cbegin(), loads.cend(), [](const LoadCandidate& l) {
        return l.Is != LoadCandidate::Kind::Taken;
    });
    const bool olderOpen = std::any_of(loads.cbegin(), loads.cend(), [&owner](const LoadCandidate& l) {
        return (l.Is == LoadCandidate::Kind::Settled || l.Is == LoadCandidate::Kind::Lent)
            && !(owner.Load && sameLoad(l, *owner.Load));
    });
    if (evidence.Clock && (owner.Clock.Is != ClockReading::Does::Measures || olderOpen)
        && owner.MayBe.isEmpty() && owner.Doubt == StampDoubt::None && open > 1
        && (owner.Load || owner.NoneOfThem))
        byClock_[panelIndex(panel)] << Doubt::ByClock{doubt.truck, doubt.batchAt,
                                                      owner.Load ? owner.Load->OrderLine : QString()};
    // and any load chosen so among several of its truck, until its truck
    // has no other load open
    QList<Doubt::ByClock>& among = placedAmong_[panelIndex(panel)];
    if (open <= 1) {
        among.removeIf([&doubt](const Doubt::ByClock& r) { return r.truck == doubt.truck; });
    } else if (owner.Load && owner.MayBe.isEmpty() && owner.Doubt == StampDoubt::None) {
        among << Doubt::ByClock{doubt.truck, doubt.batchAt, owner.Load->OrderLine};
        while (among.size() > AmongKept)
            among.removeFirst();
    }
    const auto placeOf = [](const auto& list, const auto& was, const auto& same) -> std::optional<int> {
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (same(list[i], was))
                return static_cast<int>(i);
        }
        return std::nullopt;
    };
    const std::optional<int> lentPlace = lentWas ? placeOf(store_.lent(), *lentWas, sameLent) : std::nullopt;
    const std::optional<int> olderPlace
        = olderWas ? placeOf(store_.settled(), *olderWas, sameSettled) : std::nullopt;
    const std::optional<int> chainedPlace
        = chainedWas ? placeOf(store_.lent(), *chainedWas, sameLent) : std::nullopt;
    const std::optional<int> settledPlace
        = settledWas ? placeOf(store_.settled(), *settledWas, sameSettled) : std::nullopt;

    const QString batchAt = evidence.Stamped ? walltime::stamp(*evidence.Stamped) : QString();
    // the load taken lent to this report, where it may be an older one's
    const auto lendTo
        = [&](LentLoad::Was was, const QString& orderLine, const QString& day, const QString& askedAt) {
              LentLoad lent;
              lent.Panel = panel;
              lent.Key = report.LoadKey;
              lent.Is = was;
              lent.OrderLine = orderLine;
              lent.Day = day;
              lent.AskedAt = askedAt;
              lent.Body = body;
              lent.ByClock = owner.Doubt == StampDoubt::Earlier || owner.Doubt == StampDoubt::EarlierByClock;
              // (a batch of its key the link saw under way at or after its asking)
              const std::optional<qint64> asked = walltime::fromStamp(askedAt);
              lent.SeenSince = asked && std::ranges::any_of(evidence.Seen, [&asked](const WatchedBatch& w) {
                                   return !w.Ended || w.Made.Latest >= *asked - StatusLagSeconds;
                               });
              store_.lend(lent);
              doubt.lent = true;
          };
    QList<StagedBatch> batches;
    StagedBatch batch;
    batch.Panel = panel;
    batch.Body = body;
    if (lentTaken && !lentPlace) {
        // the clock's settling gave the lent load its report: this one is no load's
    } else if (lentTaken && chainedWas && chainedPlace && olderPlace) {
        batches = chainMoved(panel, body, *lentPlace, *chainedPlace, *olderPlace, batchAt);
    } else if (lentTaken && chainedWas) {
        // (the clock's settling gave the earlier lent load its report, or let
        // the older load go: the lent report was this load's, this one no load's)
        batches = moved(panel, body, *lentPlace, std::nullopt, false, batchAt);
    } else if (lentTaken) {
        batches = moved(panel, body, *lentPlace, olderPlace, owner.LentLeaves && !olderWas, batchAt);
        // (another older load may be this one: lent again)
        if (owner.Lends && !batches.isEmpty() && !batches.front().OrderLine.isEmpty())
            lendTo(lentWas->Is, lentWas->OrderLine, lentWas->Day, lentWas->AskedAt);
    } else if (settledTaken && !settledPlace) {
        // (that load is gone meanwhile: no order line)
    } else if (settledTaken) {
        const SettledLoad s = store_.reported(*settledPlace, batchAt, owner.Lends);
        batch = lateBatch(panel, body, s);
        if (owner.Lends && !s.HandArchived) {
            lendTo(LentLoad::Was::Settled, s.OrderLine, s.Day, s.AskedAt);
        } else if (owner.Lends) {
            store_.took(panel, report.LoadKey, s.AskedAt);
        }
    } else if (const int own = owner.Load ? waitingRowOf(panel, owner, evidence, waiting) : 0) {
        // the row whose report the clock's settling moved on: this is its own
        DispatchQueue& queue = store_.queue(panel);
        const QueueRow row = std::as_const(queue).row(own);
        batch.OrderLine = row.OrderLine;
        batch.Day = row.Day;
        removeQueueRow(queue, state_.link(panel), own);
        store_.took(panel, report.LoadKey, row.AskedAt);
        doubt.mayBe.clear();
        doubt.taken.reset();
        // (told with the record it moved on from, which goes first)
        batches = std::exchange(relined, {});
        batches << batch;
    } else if (const std::optional<int> first = owner.Load && !owner.Lends && owner.MadeBefore
                   ? store_.askedAgainAfter(panel, report.LoadKey,
                                            std::as_const(store_).queue(panel).row(owner.Load->Row).AskedAt,
                                            *owner.MadeBefore)
                   : std::nullopt) {
        // made before the row was asked again: its first asking's batch, on
        // its line; the row waits on for its own
        batch = lateBatch(panel, body, store_.reported(*first, batchAt, false));
    } else if (owner.Load) {
        DispatchQueue& queue = store_.queue(panel);
        const QueueRow row = std::as_const(queue).row(owner.Load->Row);
        batch.OrderLine = row.OrderLine;
        batch.Day = row.Day;
        removeQueueRow(queue, state_.link(panel), owner.Load->Row);
        if (owner.Made)
            store_.madeAfterAskedAgain(panel, report.LoadKey, row.AskedAt, owner.Made->Earliest);
        if (owner.Lends) {
            lendTo(LentLoad::Was::Row, row.OrderLine, row.Day, row.AskedAt);
        } else {
            store_.took(panel, report.LoadKey, row.AskedAt);
        }
    }
    if (batches.isEmpty())
        batches << batch;
    batches << relined;
    if (owner.MayLetGo && owner.Made)
        outcome.lapsed = store_.passed(panel, owner.Made->Earliest, lastListed);
    if (doubt.doubted() || doubt.farClock)
        doubts_ << doubt;
    if (lentWas && olderWas && (!owner.OlderMayBe.isEmpty() || !owner.MayBe.isEmpty())) {
        // the earlier report moved to the oldest of several older loads, or
        // moved by a report that may be another load's: its own box names
        // them, or says so
        Doubt older;
        older.panel = panel;
        older.body = chainedWas ? chainedWas->Body : lentWas->Body;
        older.truck = doubt.truck;
        older.olderMayBe = owner.OlderMayBe;
        older.movedByADoubt = !owner.MayBe.isEmpty();
        doubts_ << older;
    }
    return batches;
}

// The rows of the key the panel listed in reserve at its last status were
// not made by then, where those slots can hold no other load of the key:
// none was taken beside a load the panel held, and no settled or lent load
// waits that the panel may still hold (all but one the clerk settled as
// batched once the panel no longer listed it).
void BatchRecorder::heldInReserve(Panel panel, QList<LoadCandidate>& loads, const InReserve& reserve) const
{
    if (!reserve.At)
        return;
    const auto reserved = [&](const LoadCandidate& l) {
        return l.Is == LoadCandidate::Kind::Queued
            && std::as_const(store_).queue(panel).row(l.Row).Status == queue_status::reserved();
    };
    int mayHold = 0;
    for (const LoadCandidate& l : loads) {
        if (l.Is == LoadCandidate::Kind::Queued && l.TakenBeside)
            return;
        if (reserved(l))
            ++mayHold;
        else if (l.Is == LoadCandidate::Kind::Settled)
            mayHold += store_.settled().at(l.Place).Unlisted ? 0 : 1;
        else if (l.Is == LoadCandidate::Kind::Lent)
            ++mayHold;  // its own batch may not be made yet
    }
    if (mayHold == 0 || mayHold > reserve.Slots)
        return;
    for (LoadCandidate& l : loads) {
        if (reserved(l))
            l.HeldAt = reserve.At;
    }
}

// What the report shows of the panel's clock: measured by it, put in doubt,
// or a doubt settled (the clock changed: the reports taken while it was in
// doubt keep their loads).
QList<StagedBatch> BatchRecorder::judgeClock(Panel panel, const BatchOwner& owner,
                                             const BatchEvidence& evidence, Doubt& doubt, Outcome& outcome,
                                             const std::optional<LentLoad>& taking, QList<LentLoad>& waiting)
{
    if (!evidence.Stamped)
        return {};
    PanelClocks& clocks = store_.clocks();
    const qint64 now = walltime::now(clock_);
    clocks.madeBefore(panel, *evidence.Stamped, evidence.Arrived);
    PanelClocks::Told told;
    switch (owner.Clock.Is) {
    case ClockReading::Does::Nothing:
        // no side of the clock placed it, and the link did not see it to
        // measure the clock anew: until a report it sees tells, any clock
        // (one stamped later or earlier than possible on this computer's
        // clock too was told so, not as a clock changed: were the clock kept
        // to stand, nothing is told back)
        if (owner.Doubt == StampDoubt::MovedLater || owner.Doubt == StampDoubt::MovedEarlier
            || owner.Doubt == StampDoubt::Moved)
            clocks.doubtAnyway(panel, now, true);
        else if (owner.Doubt == StampDoubt::Fast || owner.Doubt == StampDoubt::Behind)
            clocks.doubtAnyway(panel, now, false);
        return {};
    case ClockReading::Does::Doubts:
        clocks.doubt(panel, *evidence.Stamped, owner.Clock.Made, now, owner.Clock.Told, owner.Clock.Open);
        return {};
    case ClockReading::Does::Measures:
        told = clocks.measure(panel, *evidence.Stamped, owner.Clock.Made, now, owner.Clock.Told,
                              owner.Clock.Narrows);
        break;
    }
    // the loads the clock as kept chose since it last agreed are named where
    // it was found changed, and forgotten where it stands as kept
    QList<Doubt::ByClock>& byClock = byClock_[panelIndex(panel)];
    if (!told.changed && (!clocks.of(panel) || !clocks.of(panel)->Doubt))
        byClock.clear();
    if (told.changed) {
        doubt.byOldClock = std::exchange(byClock, {});
        // the reports taken while it was in doubt that the clock now puts
        // after their loads' asking were those loads'
        const PanelClock stands = *clocks.of(panel);
        for (const LentLoad& l : store_.settleLentByClock(panel, {stands.Earliest, stands.Latest}, taking)) {
            doubt.kept << l;
            if (const std::optional<qint64> at = walltime::fromStamp(l.AskedAt))
                outcome.loadsDone << std::pair{l.Key, *at};
        }
    } else if (!told.kept && !clocks.of(panel)->Doubt) {
        // measured again and standing: a lent report it now puts wholly after
        // its load's asking was that load's (no older load made it then)
        const PanelClock stands = *clocks.of(panel);
        for (const LentLoad& l :
             store_.settleLentByClock(panel, {stands.Earliest, stands.Latest}, taking, true)) {
            if (const std::optional<qint64> at = walltime::fromStamp(l.AskedAt))
                outcome.loadsDone << std::pair{l.Key, *at};
        }
    }
    // the reports lent while it was in doubt that the clock as kept puts
    // before their loads' asking were the older loads'
    QList<StagedBatch> relined;
    if (told.kept)
        relined = relineLentByClock(panel, *clocks.of(panel), walltime::stamp(*evidence.Stamped), taking,
                                    waiting);
    doubt.farClock = told.far;
    // (a change the clerk was told of as a doubt is told by how much where it
    // settles loads that box left open)
    doubt.setBackBy = told.movedBy != 0 || doubt.kept.isEmpty() ? told.movedBy : told.by;
    doubt.back = told.back;
    return relined;
}

// The rows lent a report whose stamp stood before what the link saw, on
// the clock now found as kept, made before they were asked for: the report
// was the older load's it may be (one order line; a load entered by hand is
// left to its own report), a settled load's or a row's whose own report
// moved on this way (a row lent a report for another reason only moves on
// to such a row). Its record moves there in place. Taken in the order
// they were asked for, a row whose report moved on waits in the queue again,
// held for the clerk (`waiting`), unless a later row's report moves to it:
// the panel makes the loads of a key in turn. Nothing moves where the queue
// has no room.
QList<StagedBatch> BatchRecorder::relineLentByClock(Panel panel, const PanelClock& stands,
                                                    const QString& batchAt,
                                                    const std::optional<LentLoad>& taking,
                                                    QList<LentLoad>& waiting)
{
    const QList<LentLoad>& lent = store_.lent();
    QList<qsizetype> order;
    for (qsizetype i = 0; i < lent.size(); ++i) {
        const LentLoad& l = lent[i];
        // (the load this report is moves its lent report itself)
        if (l.Panel == panel && l.Is == LentLoad::Was::Row && !(taking && sameLent(l, *taking)))
            order << i;
    }
    std::stable_sort(order.begin(), order.end(),
                     [&lent](qsizetype a, qsizetype b) { return lent[a].AskedAt < lent[b].AskedAt; });
    int room = DispatchQueue::Rows - store_.queue(panel).occupiedCount();
    QList<qsizetype> rowsBack;                     // lent places whose rows wait again
    QList<qsizetype> rowsDone;                     // lent places whose own report came as another's
    QList<std::pair<qsizetype, QString>> reports;  // settled places reported, with the batch time
    QList<StagedBatch> moves;
    for (const qsizetype i : order) {
        const LentLoad l = lent.at(i);
        const panel::BatchReport report = panel::BatchReport::parse(l.Body);
        const std::optional<qint64> stamped = walltime::fromPanel(report.BatchDate, report.BatchTime);
        const std::optional<qint64> asked = walltime::fromStamp(l.AskedAt);
        if (!stamped || !asked)
            continue;
        const qint64 earliest = *stamped + stands.Earliest - StampSecondsEitherWay - ClockDriftSeconds;
        const qint64 latest = *stamped + stands.Latest + StampSecondsEitherWay + ClockDriftSeconds;
        if (latest >= *asked - StatusLagSeconds)
            continue;
        // the oldest load it may be, settled or a row left waiting above
        // (a place among the settled loads, or among the rows waiting again)
        qsizetype older = -1;
        bool olderRow = false;
        QString olderAsked;
        QString olderLine;
        bool lines = false;
        const auto consider = [&](const QString& askedAt, const QString& orderLine) {
            lines = lines || (older >= 0 && olderLine != orderLine);
            if (older < 0 || askedAt < olderAsked) {
                olderAsked = askedAt;
                olderLine = orderLine;
                return true;
            }
            return false;
        };
        const QList<SettledLoad>& settled = store_.settled();
        for (qsizetype j = 0; j < settled.size(); ++j) {
            const SettledLoad& s = settled[j];
            const std::optional<qint64> sAsked = walltime::fromStamp(s.AskedAt);
            const std::optional<qint64> sSettled = walltime::fromStamp(s.SettledAt);
            if (s.Panel != panel || s.Key != l.Key || s.Day != l.Day || s.Now != SettledLoad::State::Waits
                || !s.HandEntry.isEmpty() || !sAsked || *sAsked > latest
                || (s.Settled == SettledLoad::Answer::EnterByHand && sSettled && *sSettled < earliest)
                || std::any_of(reports.cbegin(), reports.cend(), [j](const auto& r) { return r.first == j; }))
                continue;
            if (consider(s.AskedAt, s.OrderLine)) {
                older = j;
                olderRow = false;
            }
        }
        for (qsizetype k = 0; k < rowsBack.size(); ++k) {
            const LentLoad& w = lent.at(rowsBack[k]);
            const std::optional<qint64> wAsked = walltime::fromStamp(w.AskedAt);
            // (its batch came after the one that moved on from it)
            const panel::BatchReport was = panel::BatchReport::parse(w.Body);
            const std::optional<qint64> wasStamped = walltime::fromPanel(was.BatchDate, was.BatchTime);
            if (w.Key != l.Key || w.Day != l.Day || !wAsked || *wAsked > latest || !wasStamped
                || *wasStamped >= *stamped)
                continue;
            if (consider(w.AskedAt, w.OrderLine)) {
                older = k;
                olderRow = true;
            }
        }
        if (older < 0 || lines || (!olderRow && (room == 0 || !l.ByClock)))
            continue;
        StagedBatch move;
        if (olderRow) {
            const qsizetype doneAt = rowsBack.takeAt(older);
            rowsDone << doneAt;
            move.Panel = panel;
            move.Body = l.Body;
            move.OrderLine = lent.at(doneAt).OrderLine;
            move.Day = lent.at(doneAt).Day;
        } else {
            --room;
            move = lateBatch(panel, l.Body, settled.at(older));
            reports << std::pair{older, walltime::stamp(*stamped)};
        }
        rowsBack << i;
        move.Replaces = ShipmentLogIndex::identity(reportedLoad(l.Body, panel));
        move.ReplacesLine = l.OrderLine;
        move.MovedFrom = l.OrderLine;
        move.MovedFor = batchAt;
        move.Relines = true;
        move.UncountBefore = StagedBatch::CountUnknown;
        moves << move;
    }
    // the lent places go, last first
    QList<qsizetype> places = rowsBack + rowsDone;
    std::sort(places.begin(), places.end(), std::greater<>());
    for (const qsizetype i : places) {
        if (rowsDone.contains(i)) {
            store_.unlend(static_cast<int>(i));
            continue;
        }
        const LentLoad l = lent.at(i);
        QueueRow row = QueueRowOfLoad(paths_, state_, l.Key, l.OrderLine, l.Day);
        row.AskedAt = l.AskedAt;
        row.Answered = true;  // the panel took it: a report was lent to it
        row.Status = queue_status::toCheck();
        store_.giveBack(static_cast<int>(i), row);
        waiting << l;
    }
    // then the settled loads (a report lets go of lent loads no older load
    // is left for)
    std::sort(reports.begin(), reports.end(), std::greater<>());
    for (const auto& [at, batchTime] : reports)
        store_.reported(static_cast<int>(at), batchTime);
    return moves;
}

// The row of the queue whose own report a report lent to a row is: on the
// clock found as kept at this report, made before that row was asked for,
// and every other load it was named as is one row the clock's settling left
// waiting (`waiting`), asked for before it was made. 0 where there is none.
int BatchRecorder::waitingRowOf(Panel panel, const BatchOwner& owner, const BatchEvidence& evidence,
                                const QList<LentLoad>& waiting) const
{
    const std::optional<PanelClock> stands = store_.clocks().of(panel);
    if (waiting.isEmpty() || !owner.Lends || owner.Load->Is != LoadCandidate::Kind::Queued
        || !evidence.Stamped || !stands || stands->Doubt || !owner.Load->AskedAt)
        return 0;
    const qint64 latest = *evidence.Stamped + stands->Latest + StampSecondsEitherWay + ClockDriftSeconds;
    if (latest >= *owner.Load->AskedAt - StatusLagSeconds)
        return 0;
    std::optional<LentLoad> one;
    for (const LoadCandidate& m : owner.MayBe) {
        if (m.Is == LoadCandidate::Kind::Queued && m.Row == owner.Load->Row)
            continue;
        const auto w = std::find_if(waiting.cbegin(), waiting.cend(), [&m](const LentLoad& l) {
            return m.AskedAt && walltime::fromStamp(l.AskedAt) == m.AskedAt && l.OrderLine == m.OrderLine
                && l.Day == m.Day;
        });
        if (w == waiting.cend() || *m.AskedAt > latest || (one && one->AskedAt != w->AskedAt))
            return 0;
        one = *w;
    }
    return one ? store_.queue(panel).rowOfLoad(one->Key, one->AskedAt) : 0;
}

// The lent load's own report: it takes the place of the report lent to it,
// which is staged after it as the older settled load's late report.
QList<StagedBatch> BatchRecorder::moved(Panel panel, const QByteArray& body, int lentPlace,
                                        std::optional<int> older, bool leaves, const QString& batchAt)
{
    const LentLoad lent = store_.unlend(lentPlace);
    StagedBatch own;
    own.Panel = panel;
    own.Body = body;
    if (!older && !leaves)
        return {own};  // nothing older waits: the earlier report was the lent load's, this one no load's
    if (lent.Is == LentLoad::Was::Settled)
        store_.rebatched(lent, batchAt);
    own.OrderLine = lent.OrderLine;
    own.Day = lent.Day;
    own.Replaces = ShipmentLogIndex::identity(reportedLoad(lent.Body, panel));
    own.ReplacesLine = lent.OrderLine;
    if (!older) {
        // the earlier report is no load's: a load entered by hand with
        // another stamp may be it, its entry left as it is
        StagedBatch was;
        was.Panel = panel;
        was.Body = lent.Body;
        was.MovedFrom = lent.OrderLine;
        was.MovedFor = batchAt;
        return {own, was};
    }

    const SettledLoad y = store_.reported(*older, reportStamp(lent.Body));
    StagedBatch was = lateBatch(panel, lent.Body, y);
    was.MovedFrom = lent.OrderLine;
    was.MovedFor = batchAt;
    const QByteArray hand = lent.Is == LentLoad::Was::Settled ? handEntryOf(lent, body) : QByteArray();
    if (hand.isEmpty())
        return {own, was};
    // the clerk entered this batch by hand meanwhile: it takes that entry's
    // place, and the earlier record moves in place to the older load
    own.Replaces.clear();
    own.ReplacesLine.clear();
    own.AfterHand = true;
    own.HandEntry = hand;
    was.Replaces = ShipmentLogIndex::identity(reportedLoad(lent.Body, panel));
    was.ReplacesLine = lent.OrderLine;
    was.Relines = true;
    was.UncountBefore = StagedBatch::CountUnknown;
    return {was, own};
}

// The hand entry the clerk made of a lent settled load's own batch, stamped
// as the report `body`; empty where there is none.
QByteArray BatchRecorder::handEntryOf(const LentLoad& lent, const QByteArray& body) const
{
    const panel::BatchReport report = panel::BatchReport::parse(body);
    for (const SettledLoad& s : store_.settled()) {
        if (s.Panel == lent.Panel && s.Key == lent.Key && s.AskedAt == lent.AskedAt
            && s.Now == SettledLoad::State::Reported && !s.HandEntry.isEmpty()
            && ShipmentLogIndex::stampOf(s.HandEntry) == report.BatchDate + report.BatchTime)
            return s.HandEntry;
    }
    return {};
}

// A lent load's own batch whose lent report was another lent load's own,
// whose lent report in turn was the older settled load's: each takes the
// place of the record before it, the last goes to the older load.
QList<StagedBatch> BatchRecorder::chainMoved(Panel panel, const QByteArray& body, int lentPlace,
                                             int chainedPlace, int older, const QString& batchAt)
{
    const LentLoad later = store_.lent().at(lentPlace);
    const LentLoad earlier = store_.lent().at(chainedPlace);
    store_.unlend(std::max(lentPlace, chainedPlace));
    store_.unlend(std::min(lentPlace, chainedPlace));
    const QString laterAt = reportStamp(later.Body);
    if (later.Is == LentLoad::Was::Settled)
        store_.rebatched(later, batchAt);
    if (earlier.Is == LentLoad::Was::Settled)
        store_.rebatched(earlier, laterAt);
    // this one in the later lent report's place
    StagedBatch own;
    own.Panel = panel;
    own.Body = body;
    own.OrderLine = later.OrderLine;
    own.Day = later.Day;
    own.Replaces = ShipmentLogIndex::identity(reportedLoad(later.Body, panel));
    own.ReplacesLine = later.OrderLine;
    // that one in the earlier lent report's place
    StagedBatch middle;
    middle.Panel = panel;
    middle.Body = later.Body;
    middle.OrderLine = earlier.OrderLine;
    middle.Day = earlier.Day;
    middle.Replaces = ShipmentLogIndex::identity(reportedLoad(earlier.Body, panel));
    middle.ReplacesLine = earlier.OrderLine;
    middle.MovedFrom = later.OrderLine;
    middle.MovedFor = batchAt;
    // and the earliest to the older load
    const SettledLoad y = store_.reported(older, reportStamp(earlier.Body));
    StagedBatch was = lateBatch(panel, earlier.Body, y);
    was.MovedFrom = earlier.OrderLine;
    was.MovedFor = laterAt;
    return {own, middle, was};
}

BatchRecorder::Outcome BatchRecorder::retry()
{
    Outcome outcome;
    if (store_.batches().isEmpty()) {
        failure_ = {};
        return outcome;
    }
    if (failure_.where != Failure::Where::None && clock_.monotonicSeconds() < nextTry_)
        return outcome;
    finish(static_cast<int>(store_.batches().size()) - 1, outcome);
    return outcome;
}

bool BatchRecorder::finish(int through, Outcome& outcome)
{
    for (int left = through + 1; left > 0; --left) {
        if (!advance(outcome))
            return false;
        store_.unstage(0);
    }
    failure_ = {};
    return true;
}

bool BatchRecorder::fail(Failure::Where where, int number, const QString& day)
{
    failure_ = {where, number, day};
    nextTry_ = clock_.monotonicSeconds() + RetrySeconds;
    return false;
}

// The oldest staged batch, one step after another; a step done is not done
// again. True once it is recorded and counted.
bool BatchRecorder::advance(Outcome& outcome)
{
    // 1. Staged on disk first, so that a restart finds it whatever comes next.
    if (store_.failing())
        noteCountsOfUnstored();
    if (!store_.save())
        return fail(Failure::Where::QueueFile, store_.failure());
    const StagedBatch batch = store_.batches().front();
    const QString day = batch.Day.isEmpty() ? state_.WorkDate : batch.Day;

    // 2. The record, once.
    Recorded done;
    done.panel = batch.Panel;
    done.day = batch.Day;
    done.unplanned = batch.OrderLine.isEmpty();
    OrderLineValues line;
    try {
        if (!done.unplanned && isValidDate8(day)) {
            // read only: a day without its file makes none
            const ScheduleRecord r
                = datafiles::readScheduleRecord(paths_, state_, day, RecordCodeNumber(batch.OrderLine));
            line = {r.AdmixtureClass, r.SiteNo, r.OrderKind};
        }
    } catch (const AppError& e) {
        return fail(Failure::Where::Schedule, e.number(), day);
    }
    done.record = completedLoad(panel::BatchReport::parse(batch.Body), line, batch.OrderLine, batch.Panel,
                                &done.digitLost);
    if (!batch.Recorded) {
        try {
            record(batch, done);
        } catch (const AppError& e) {
            return fail(Failure::Where::Log, e.number());
        }
        store_.batch(0).Recorded = true;
        for (qsizetype i = 0; i < doubts_.size(); ++i) {
            if (doubts_[i].panel == batch.Panel && doubts_[i].body == batch.Body) {
                done.doubt = doubts_.takeAt(i);
                break;
            }
        }
        outcome.recorded << done;
    }
    state_.link(batch.Panel).LastBatchReport = batch.Body;

    // 3. The count, unless the order line's count moved past the one noted;
    // a record moved in place gives its old line's count back first.
    try {
        if (store_.batches().front().Relines) {
            const OrderLineLoad left{batch.Day, batch.ReplacesLine, loadOf(batch).Volume};
            if (store_.batches().front().UncountBefore == StagedBatch::CountUnknown) {
                store_.batch(0).UncountBefore = ShippedLoadsOf(paths_, state_, left);
                if (!store_.save())
                    return fail(Failure::Where::QueueFile, store_.failure());
            }
            const int had = store_.batches().front().UncountBefore;
            if (had > 0)
                UncountBatchOnce(paths_, state_, left, had);
        }
        if (store_.batches().front().CountBefore == StagedBatch::CountUnknown) {
            store_.batch(0).CountBefore = ShippedLoadsOf(paths_, state_, loadOf(batch));
            if (!store_.save())
                return fail(Failure::Where::QueueFile, store_.failure());
        }
        const int before = store_.batches().front().CountBefore;
        if (before >= 0)
            CountBatchOnce(paths_, state_, loadOf(batch), before, batch.OrderAgain);
    } catch (const AppError& e) {
        return fail(Failure::Where::Schedule, e.number(), day);
    }
    return true;
}

// Step 2: the batch's record in the log. One the log holds already was
// written by a try whose end was lost (a failed sync, a crash): it is only
// synced. The report of a load the clerk entered by hand takes the place of
// that entry; where the entry went to an archived day, it is not recorded.
void BatchRecorder::record(const StagedBatch& batch, Recorded& done)
{
    using Late = Recorded::Late;
    done.late = batch.AfterHand ? Late::Recorded
        : batch.Twice           ? Late::Twice
        : batch.OrderAgain      ? Late::NotBatched
                                : Late::No;
    if (batch.Relines) {
        relineInPlace(batch, done);
        return;
    }
    if (!batch.Replaces.isEmpty()) {
        recordInPlace(batch, done);
        return;
    }
    done.movedFrom = batch.MovedFrom;
    done.movedFor = batch.MovedFor.isEmpty() ? QString() : walltime::shown(batch.MovedFor);
    if (!batch.MovedFrom.isEmpty() && batch.OrderLine.isEmpty()) {
        for (const SettledLoad& s : handEntered(batch))
            done.handMayBe << std::pair{s.OrderLine, s.Day};
    }
    if (batch.HandArchived) {
        done.late = Late::HandArchived;
        return;
    }
    const QString path = logPath();
    if (!batch.MovedFrom.isEmpty()) {
        recordMoved(batch, done);
        if (done.clerksLine)
            return;
    }
    if (logHolds(ShipmentLogIndex::identity(done.record))) {
        files::syncToDisk(path);
        if (!batch.HandEntry.isEmpty())
            done.late = Late::ReplacedHand;
        SetCurrentLoad(state_, done.record);
        return;
    }
    if (!batch.HandEntry.isEmpty()) {
        if (const std::optional<int> place = index_.placeOf(path, batch.HandEntry)) {
            // the same load (panel, volume, order line) in its place: the
            // totals stand as they were
            const bool current = totalsCurrent();
            index_.replace(path, *place, done.record);
            if (current)
                totalsStamp_ = files::stampOf(path);
            SetCurrentLoad(state_, done.record);
            done.late = Late::ReplacedHand;
            return;
        }
        done.late = Late::HandNotFound;
    }
    const bool totalsStood = totalsCurrent();
    index_.append(path, done.record);
    appended(done.record, totalsStood);
}

// A lent load's own batch takes the place of the earlier report's record,
// where the log holds it as recorded (on that load's order line); else it
// is added, and the clerk told.
void BatchRecorder::recordInPlace(const StagedBatch& batch, Recorded& done)
{
    const QString path = logPath();
    // (a lent report moving on to the lent load it was: told as moved)
    done.movedFrom = batch.MovedFrom;
    done.movedFor = batch.MovedFor.isEmpty() ? QString() : walltime::shown(batch.MovedFor);
    if (logHolds(ShipmentLogIndex::identity(done.record))) {
        files::syncToDisk(path);  // a try whose end was lost wrote it
        SetCurrentLoad(state_, done.record);
        return;
    }
    if (const std::optional<int> place = index_.placeOf(path, batch.Replaces);
        place && recordAt(path, *place).ScheduleNo == batch.ReplacesLine) {
        replaceInLog(path, *place, done.record);
        return;
    }
    done.placeGone = true;
    const bool totalsStood = totalsCurrent();
    index_.append(path, done.record);
    appended(done.record, totalsStood);
}

// The record at `place` of the log replaced by `record`, the day totals
// kept current where they were.
void BatchRecorder::replaceInLog(const QString& path, int place, const ShipmentRecord& record)
{
    const bool current = totalsCurrent();
    index_.replace(path, place, record);
    if (current)
        totalsStamp_ = files::stampOf(path);
    SetCurrentLoad(state_, record);
}

// An earlier record found the older load's: it moves in place to that
// load's order line where the log holds it on the line it leaves (one on the
// new line was moved by a try whose end was lost). Otherwise the clerk
// changed it on the log screen meanwhile: it is left as the clerk left it,
// nothing is counted or given back, and the clerk is told.
void BatchRecorder::relineInPlace(const StagedBatch& batch, Recorded& done)
{
    const QString path = logPath();
    done.movedFrom = batch.MovedFrom;
    done.movedFor = batch.MovedFor.isEmpty() ? QString() : walltime::shown(batch.MovedFor);
    done.relined = true;
    // (a later report of its key staged for the line it leaves is that
    // load's own batch: its row does not wait again)
    const QList<StagedBatch>& staged = store_.batches();
    const QByteArray key = panel::BatchReport::parse(batch.Body).LoadKey;
    for (qsizetype i = 1; i < staged.size(); ++i) {
        const panel::BatchReport next = panel::BatchReport::parse(staged[i].Body);
        if (staged[i].Panel == batch.Panel && staged[i].Day == batch.Day
            && staged[i].OrderLine == batch.MovedFrom && next.LoadKey == key) {
            done.relinedTakes
                = QString::fromLatin1(next.BatchDate) + u' ' + QString::fromLatin1(next.BatchTime);
            break;
        }
    }
    const std::optional<int> place = index_.placeOf(path, batch.Replaces);
    const QString line = place ? recordAt(path, *place).ScheduleNo.trimmed() : QString();
    if (place && line == batch.OrderLine.trimmed()) {
        files::syncToDisk(path);
        SetCurrentLoad(state_, done.record);
        return;
    }
    if (place && line == batch.ReplacesLine.trimmed()) {
        replaceInLog(path, *place, done.record);
        return;
    }
    done.clerksLine = line;
    store_.batch(0).CountBefore = StagedBatch::NoCount;
    store_.batch(0).UncountBefore = StagedBatch::NoCount;
}

// The earlier report moved to the older load: where the log still holds it
// (the lent load's own batch took nothing's place), the clerk changed it on
// the log screen meanwhile: it is left as the clerk left it, and what is
// left to do is told (its order line, the older load's hand entry beside
// it). One on the older load's line with no hand entry beside it was moved
// by a try whose end was lost, or as the clerk would have.
void BatchRecorder::recordMoved(const StagedBatch& batch, Recorded& done)
{
    const QString path = logPath();
    const std::optional<int> place = index_.placeOf(path, ShipmentLogIndex::identity(done.record));
    if (!place)
        return;
    const QString line = recordAt(path, *place).ScheduleNo;
    // (moved to no order line: the hand entry of a load on the line the
    // clerk gave it is of the same batch)
    QByteArray handEntry = batch.HandEntry;
    if (batch.OrderLine.isEmpty()) {
        for (const SettledLoad& s : handEntered(batch)) {
            if (s.OrderLine == line)
                handEntry = s.HandEntry;
        }
    }
    const std::optional<int> hand = handEntry.isEmpty() ? std::nullopt : index_.placeOf(path, handEntry);
    const bool handLeft = hand && *hand != *place;
    if (line.trimmed() == batch.OrderLine.trimmed() && !handLeft)
        return;
    files::syncToDisk(path);
    done.clerksLine = line;
    done.handLeft = handLeft;
}

// The loads of a batch's key settled as batched and entered by hand, still
// waiting for their report.
QList<SettledLoad> BatchRecorder::handEntered(const StagedBatch& batch) const
{
    const QByteArray key = panel::BatchReport::parse(batch.Body).LoadKey;
    QList<SettledLoad> loads;
    for (const SettledLoad& s : store_.settled()) {
        if (s.Panel == batch.Panel && s.Key == key && s.Now == SettledLoad::State::Waits
            && !s.HandEntry.isEmpty())
            loads << s;
    }
    return loads;
}

bool BatchRecorder::totalsCurrent() const
{
    return totalsTaken_ && files::stampOf(logPath()) == totalsStamp_;
}

// Whether the log holds the batch: by the index where it stands for the log
// as it is, else by one read of the log that counts the totals too when they
// are stale. The index is taken again at the end of a tick that touched no
// batch, so the tick that records one does not build it. The answer is kept
// for the log as it is, so the report's check and its record step read once.
bool BatchRecorder::logHolds(const QByteArray& identity)
{
    logTouched_ = true;
    const QString path = logPath();
    const files::Stamp stamp = files::stampOf(path);
    if (index_.current(path, stamp))
        return index_.placeOf(path, identity).has_value();
    if (scanned_.stamp == stamp && scanned_.identity == identity && scanned_.path == path)
        return scanned_.held;
    const bool totalsStale = !(totalsTaken_ && stamp == totalsStamp_);
    DayTotals totals;
    const bool held = ShipmentLogIndex::scan(path, identity,
                                             totalsStale ? std::function<void(QByteArrayView)>(
                                                 [&totals](QByteArrayView r) { totals.take(r); })
                                                         : std::function<void(QByteArrayView)>())
                          .has_value();
    if (totalsStale) {
        totals_ = totals;
        totalsStamp_ = stamp;
        totalsTaken_ = true;
    }
    scanned_ = {path, stamp, identity, held};
    return held;
}

void BatchRecorder::tickEnded()
{
    if (logTouched_) {
        logTouched_ = false;
        return;
    }
    // the log's place as last looked up for the work folder: a look-up of its
    // case on the disk is dear for a tick that does nothing else, and a
    // report looks the place up anew
    if (idlePath_.isEmpty() || idleFolder_ != state_.WorkFolder) {
        idlePath_ = logPath();
        idleFolder_ = state_.WorkFolder;
    }
    const files::Stamp stamp = files::stampOf(idlePath_);
    if (index_.current(idlePath_, stamp))
        return;
    try {
        takeLog(idlePath_, stamp);
    } catch (const AppError&) {
        // a log that cannot be read now: a report reads it when it comes
    }
}

// The index taken again, with the totals in the same read when they are stale.
void BatchRecorder::takeLog(const QString& path, const files::Stamp& stamp)
{
    if (totalsTaken_ && stamp == totalsStamp_) {
        index_.take(path, stamp);
        return;
    }
    DayTotals totals;
    index_.take(path, stamp, [&totals](QByteArrayView r) { totals.take(r); });
    totals_ = totals;
    totalsStamp_ = stamp;
    totalsTaken_ = true;
}

// A record appended: it is the current load, and it counts in the totals
// (added where they stood for the log right before it, else taken again
// whole).
void BatchRecorder::appended(const ShipmentRecord& record, bool totalsStood)
{
    SetCurrentLoad(state_, record);
    if (totalsStood) {
        totals_.take(encodeRecord(record));
        totalsStamp_ = files::stampOf(logPath());
        return;
    }
    totalsTaken_ = false;
    try {
        refreshTotals();
    } catch (const AppError&) {
        // taken again at the screen's next activation
    }
}

bool BatchRecorder::refreshTotals()
{
    const QString path = logPath();
    const files::Stamp stamp = files::stampOf(path);
    if (totalsTaken_ && stamp == totalsStamp_)
        return false;
    RecountDayTotals(paths_, state_, totals_);
    totalsStamp_ = stamp;
    totalsTaken_ = true;
    return true;
}
