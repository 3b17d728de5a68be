#include "dispatch/queue_store.h"

#include "dispatch/panel_frame.h"
#include "dispatch/queue_ledger.h"
#include "dispatch/wall_time.h"
#include "foundation/program_state.h"
#include "platform/clock.h"
#include "platform/cp949.h"
#include "platform/file_error.h"

#include <algorithm>
#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

namespace {

// A settled load that a report lent to a later load of its key may be: one
// of that key asked for before the later load (a time not known counts as
// older).
bool mayBeLents(const SettledLoad& s, const LentLoad& l)
{
    return l.Panel == s.Panel && l.Key == s.Key && (s.AskedAt.isEmpty() || s.AskedAt < l.AskedAt);
}

template <class Offsets>
qint64 middleOf(const Offsets& c)
{
    return (c.Earliest + c.Latest) / 2;
}

int sideOf(Panel panel) { return panel == Panel::A ? 0 : 1; }

}  // namespace

QueueStore::QueueStore(ProgramState& state, const MachinePaths& paths, const Clock& clock)
    : state_(state), paths_(paths), clock_(clock)
{
}

DispatchQueue& QueueStore::queue(Panel panel) { return state_.queue(panel); }

const DispatchQueue& QueueStore::queue(Panel panel) const
{
    return panel == Panel::A ? state_.QueueA : state_.QueueB;
}

QueueStore::Restored QueueStore::restore()
{
    Restored restored;
    const QueueFileRead read = ReadQueueFile(paths_, state_);
    restored.state = read.state;
    batches_.clear();
    settled_.clear();
    clocks_.clear();
    taken_.clear();
    lent_.clear();
    recent_ = {};
    followed_ = {};
    failing_ = false;
    unreadableAside_ = false;
    if (read.state == QueueFileRead::State::Unreadable) {
        // moved aside before the first write, which is tried at once
        unreadableAside_ = true;
        written_.reset();
        ++revision_;
        save();
        return restored;
    }
    if (read.state == QueueFileRead::State::Missing) {
        // no file is made until a load is queued
        written_ = EncodeQueues(state_.QueueA, state_.QueueB);
        markSaved();
        return restored;
    }
    state_.QueueA = read.queues.A;
    state_.QueueB = read.queues.B;
    batches_ = read.queues.batches;
    settled_ = read.queues.settled;
    clocks_ = read.queues.clocks;
    taken_ = read.queues.taken;
    lent_ = read.queues.lent;
    written_ = read.bytes;
    markSaved();
    restored.loadsA = state_.QueueA.occupiedCount();
    restored.loadsB = state_.QueueB.occupiedCount();
    restored.batches = static_cast<int>(batches_.size());
    for (const DispatchQueue* q : {&state_.QueueA, &state_.QueueB}) {
        for (int r = 1; r <= DispatchQueue::Rows; ++r) {
            if (q->row(r).occupied() && !restored.days.contains(q->row(r).Day))
                restored.days << q->row(r).Day;
        }
    }
    return restored;
}

void QueueStore::stage(const StagedBatch& batch)
{
    batches_ << batch;
    batches_.last().Stored = false;
    ++revision_;
}

StagedBatch& QueueStore::batch(int i)
{
    ++revision_;
    return batches_[i];
}

void QueueStore::unstage(int index)
{
    batches_.removeAt(index);
    ++revision_;
}

namespace {

// When the clerk settled the load, while its time is not over.
std::optional<qint64> settledWithin(const SettledLoad& s, qint64 now)
{
    const std::optional<qint64> at = walltime::fromStamp(s.SettledAt);
    if (!at || now - *at > QueueStore::SettledKeepSeconds)
        return std::nullopt;
    return at;
}

}  // namespace

QList<SettledLoad> QueueStore::letGoOfOld()
{
    const qint64 now = walltime::now(clock_);
    QList<SettledLoad> unreported;
    // a held load asked for again goes without a word: its row stood for it
    const auto letGo = [&unreported](const SettledLoad& s) {
        if (s.Now == SettledLoad::State::Waits && s.Settled != SettledLoad::Answer::AskedAgain)
            unreported << s;
        return true;
    };
    const qsizetype before = settled_.size();
    settled_.removeIf([&](const SettledLoad& s) { return !settledWithin(s, now) && letGo(s); });
    // beyond the limit: reported loads first (only a late hand entry is
    // questioned by them), then the oldest still waiting
    for (qsizetype i = 0; i < settled_.size() && settled_.size() > SettledLimit;) {
        if (settled_[i].Now == SettledLoad::State::Reported)
            settled_.removeAt(i);
        else
            ++i;
    }
    while (settled_.size() > SettledLimit) {
        letGo(settled_.front());
        settled_.removeFirst();
    }
    if (settled_.size() != before)
        ++revision_;
    keepTakenWhileNeeded();
    // a report lent to a later load that may be one of them is named with it
    for (SettledLoad& s : unreported) {
        for (const LentLoad& l : lent_) {
            if (mayBeLents(s, l)) {
                const panel::BatchReport report = panel::BatchReport::parse(l.Body);
                s.MayBeRecord = u"예정 "_s + l.OrderLine + u", 배합 시각 "_s + cp949::decode(report.BatchDate)
                    + u' ' + cp949::decode(report.BatchTime);
            }
        }
    }
    keepLentWhileNeeded();
    return unreported;
}

void QueueStore::remember(SettledLoad load)
{
    load.SettledAt = walltime::stamp(walltime::now(clock_));
    load.Now = SettledLoad::State::Waits;
    load.BatchAt.clear();
    settled_ << load;
    ++revision_;
}

QList<LoadCandidate> QueueStore::loadsOf(Panel panel, const QByteArray& key) const
{
    QList<LoadCandidate> loads;
    if (key.isEmpty())
        return loads;
    const DispatchQueue& q = queue(panel);
    // the row whose request the panel has not answered yet
    const int unanswered = q.askedRow(state_.link(panel).PendingRequest);
    for (int r = 1; r <= DispatchQueue::Rows; ++r) {
        const QueueRow& row = q.row(r);
        if (!row.occupied() || row.Key != key)
            continue;
        LoadCandidate load;
        load.Is = LoadCandidate::Kind::Queued;
        load.Row = r;
        load.Asked = queue_status::knownToPanel(row.Status);
        load.Unanswered = r == unanswered && row.Status == queue_status::sent();
        load.TakenBeside = row.TakenBeside;
        load.AskedAt = load.Unanswered ? std::nullopt : walltime::fromStamp(row.AskedAt);
        load.OrderLine = row.OrderLine;
        load.Day = row.Day;
        loads << load;
    }
    const qint64 now = walltime::now(clock_);
    // a held load asked for again stands for a batch of its first asking only
    // once its row has taken a batch: until then the row is that load
    const auto rowWaits = [&q, &key](const SettledLoad& s) {
        for (int r = 1; r <= DispatchQueue::Rows; ++r) {
            if (q.row(r).occupied() && q.row(r).Key == key && q.row(r).AskedAt == s.AskedAt)
                return true;
        }
        return false;
    };
    for (qsizetype i = 0; i < settled_.size(); ++i) {
        const SettledLoad& s = settled_[i];
        const std::optional<qint64> at = settledWithin(s, now);
        if (s.Panel != panel || s.Key != key || s.Now != SettledLoad::State::Waits || !at
            || (s.Settled == SettledLoad::Answer::AskedAgain && rowWaits(s)))
            continue;
        LoadCandidate load;
        load.Is = LoadCandidate::Kind::Settled;
        load.Place = static_cast<int>(i);
        load.Unanswered = s.Unanswered;
        load.TakenBeside = s.TakenBeside;
        load.HandEntered = !s.HandEntry.isEmpty();
        if (load.HandEntered)
            load.HandStamped = walltime::fromPanel(s.HandEntry.mid(0, 10), s.HandEntry.mid(10, 8));
        load.AskedAt = s.Unanswered ? std::nullopt : walltime::fromStamp(s.AskedAt);
        load.Answer = s.Settled;
        load.OrderLine = s.OrderLine;
        load.Day = s.Day;
        loads << load;
    }
    for (qsizetype i = 0; i < lent_.size(); ++i) {
        const LentLoad& l = lent_[i];
        if (l.Panel != panel || l.Key != key)
            continue;
        LoadCandidate load;
        load.Is = LoadCandidate::Kind::Lent;
        load.Place = static_cast<int>(i);
        load.Asked = true;
        const panel::BatchReport report = panel::BatchReport::parse(l.Body);
        load.LentStamped = walltime::fromPanel(report.BatchDate, report.BatchTime);
        load.AskedAt = walltime::fromStamp(l.AskedAt);
        load.OrderLine = l.OrderLine;
        load.Day = l.Day;
        loads << load;
    }
    for (const TakenLoad& t : taken_) {
        if (t.Panel != panel || t.Key != key)
            continue;
        LoadCandidate load;
        load.Is = LoadCandidate::Kind::Taken;
        load.AskedAt = walltime::fromStamp(t.AskedAt);
        loads << load;
    }
    return loads;
}

void QueueStore::took(Panel panel, const QByteArray& key, const QString& askedAt)
{
    if (askedAt.isEmpty())
        return;
    // the one asked for last tells the most
    const auto later = std::find_if(taken_.cbegin(), taken_.cend(), [&](const TakenLoad& t) {
        return t.Panel == panel && t.Key == key && t.AskedAt >= askedAt;
    });
    if (later == taken_.cend()) {
        taken_.removeIf([&](const TakenLoad& t) { return t.Panel == panel && t.Key == key; });
        taken_ << TakenLoad{panel, key, askedAt};
        ++revision_;
    }
    keepTakenWhileNeeded();
}

// A load that took its batch is kept only while a load of its key asked for
// before it (or at a time not known) still waits: a report it tells the time
// of can come only for such a load.
void QueueStore::keepTakenWhileNeeded()
{
    const auto askedBefore = [](const QString& askedAt, const QString& than) {
        return askedAt.isEmpty() || askedAt < than;  // yyyymmddhhmmss compares as text
    };
    const auto waitsBefore = [&](const TakenLoad& t) {
        for (const SettledLoad& s : settled_) {
            if (s.Panel == t.Panel && s.Key == t.Key && s.Now == SettledLoad::State::Waits
                && askedBefore(s.AskedAt, t.AskedAt))
                return true;
        }
        for (const LentLoad& l : lent_) {
            if (l.Panel == t.Panel && l.Key == t.Key && askedBefore(l.AskedAt, t.AskedAt))
                return true;
        }
        const DispatchQueue& q = queue(t.Panel);
        for (int r = 1; r <= DispatchQueue::Rows; ++r) {
            const QueueRow& row = q.row(r);
            if (row.occupied() && row.Key == t.Key && !row.AskedAt.isEmpty() && row.AskedAt < t.AskedAt)
                return true;
        }
        return false;
    };
    if (taken_.removeIf([&](const TakenLoad& t) { return !waitsBefore(t); }) > 0)
        ++revision_;
}

SettledLoad QueueStore::reported(int index, const QString& batchAt, bool lent)
{
    const SettledLoad was = settled_[index];
    if (was.Settled != SettledLoad::Answer::EnterByHand) {
        settled_.removeAt(index);
    } else {
        settled_[index].Now = SettledLoad::State::Reported;
        settled_[index].BatchAt = batchAt;
    }
    ++revision_;
    if (!lent)
        took(was.Panel, was.Key, was.AskedAt);
    keepLentWhileNeeded();
    return was;
}

QList<SettledLoad> QueueStore::passed(Panel panel, qint64 madeAt)
{
    QList<SettledLoad> letGo;
    settled_.removeIf([&](const SettledLoad& s) {
        const std::optional<qint64> at = walltime::fromStamp(s.SettledAt);
        const bool over = s.Panel == panel && s.Now == SettledLoad::State::Waits && at
            && *at + PassedSeconds < madeAt && !namedByLent(s);
        if (over && s.Settled != SettledLoad::Answer::AskedAgain)
            letGo << s;
        return over;
    });
    if (!letGo.isEmpty()) {
        ++revision_;
        keepTakenWhileNeeded();
    }
    return letGo;
}

bool QueueStore::namedByLent(const SettledLoad& s) const
{
    return std::any_of(lent_.cbegin(), lent_.cend(), [&s](const LentLoad& l) { return mayBeLents(s, l); });
}

void QueueStore::lend(const LentLoad& load)
{
    lent_ << load;
    ++revision_;
}

LentLoad QueueStore::unlend(int index)
{
    const LentLoad load = lent_.takeAt(index);
    ++revision_;
    took(load.Panel, load.Key, load.AskedAt);
    return load;
}

std::optional<int> QueueStore::olderThanLent(const LentLoad& load) const
{
    std::optional<int> oldest;
    for (qsizetype i = 0; i < settled_.size(); ++i) {
        const SettledLoad& s = settled_[i];
        if (s.Now != SettledLoad::State::Waits || !mayBeLents(s, load))
            continue;
        // a time not known counts as the oldest
        if (!oldest || s.AskedAt.isEmpty()
            || (!settled_[*oldest].AskedAt.isEmpty() && s.AskedAt < settled_[*oldest].AskedAt))
            oldest = static_cast<int>(i);
    }
    return oldest;
}

void QueueStore::rebatched(const LentLoad& load, const QString& batchAt)
{
    for (SettledLoad& s : settled_) {
        if (s.Panel == load.Panel && s.Key == load.Key && s.AskedAt == load.AskedAt
            && s.Now == SettledLoad::State::Reported) {
            s.BatchAt = batchAt;
            ++revision_;
        }
    }
}

// The lent loads that keep their reports now: they leave the lent loads,
// having taken their batch.
template <class Pred>
QList<LentLoad> QueueStore::keepReports(Pred&& keeps)
{
    QList<LentLoad> kept;
    lent_.removeIf([&](const LentLoad& l) {
        const bool mine = keeps(l);
        if (mine)
            kept << l;
        return mine;
    });
    for (const LentLoad& l : std::as_const(kept)) {
        ++revision_;
        took(l.Panel, l.Key, l.AskedAt);
    }
    return kept;
}

QList<LentLoad> QueueStore::settleLentByClock(Panel panel)
{
    return keepReports([panel](const LentLoad& l) { return l.Panel == panel && l.ByClock; });
}

// A lent load is kept only while an older settled load of its key waits
// that its report may be: once none does, the report was its own.
void QueueStore::keepLentWhileNeeded()
{
    keepReports([this](const LentLoad& l) { return !olderThanLent(l); });
}

std::optional<PanelClock> QueueStore::clock(Panel panel) const
{
    for (const PanelClock& c : clocks_) {
        if (c.Panel == panel)
            return c;
    }
    return std::nullopt;
}

QueueStore::Measured QueueStore::measureClock(Panel panel, qint64 stamped, const MadeWithin& made, bool anew)
{
    PanelClock measured{panel, made.Earliest - stamped - StampSecondsEitherWay,
                        made.Latest - stamped + StampSecondsEitherWay};
    QList<PanelClock::Offsets>& recent = recent_[sideOf(panel)];
    if (anew)
        recent.clear();
    recent.prepend({measured.Earliest, measured.Latest});
    while (recent.size() > RecentMeasures)
        recent.removeLast();
    Measured result;
    // as exact as the measurements together allow while they agree; the
    // newest alone where they do not (the clock was moved, or drifted); told
    // again only where it moved more than a drift
    if (const std::optional<PanelClock> kept = clock(panel)) {
        measured.Stepped = kept->Stepped;
        // the last measures together, where they stand off the clock kept
        PanelClock::Offsets together = recent.front();
        for (qsizetype i = 1; !anew && i < recent.size(); ++i) {
            together.Earliest = std::max(together.Earliest, recent[i].Earliest);
            together.Latest = std::min(together.Latest, recent[i].Latest);
            if (together.Earliest > together.Latest)
                break;  // not one clock: moved between them, or drifted
            if (together.Earliest > kept->Latest + ClockDriftSeconds
                || together.Latest < kept->Earliest - ClockDriftSeconds) {
                measured.Earliest = together.Earliest;
                measured.Latest = together.Latest;
                result.movedBy = middleOf(together) - middleOf(*kept);
                anew = true;
                recent = {together};
                break;
            }
        }
        Followed& followed = followed_[sideOf(panel)];
        const bool agrees = !anew && kept->Earliest <= measured.Latest && measured.Earliest <= kept->Latest;
        if (agrees) {
            measured.Earliest = std::max(measured.Earliest, kept->Earliest);
            measured.Latest = std::min(measured.Latest, kept->Latest);
            measured.Told = kept->Told;
            measured.Doubt = kept->Doubt;  // a report that agrees with both settles nothing
        } else {
            measured.Told = kept->Told && std::abs(middleOf(measured) - middleOf(*kept)) <= RetellSeconds;
            // followed as a drift: the clock before it is kept to compare
            // with what the next measures narrow it to
            if (!anew)
                followed = {PanelClock::Offsets{kept->Earliest, kept->Latest}, walltime::now(clock_)};
        }
        if (anew) {
            followed = {};
        } else if (followed.clock && agrees) {
            // more than a drift since: the clock was moved, not drifted
            const qint64 drift = ClockDriftSeconds + (walltime::now(clock_) - followed.since) / DriftMinute;
            if (measured.Earliest > followed.clock->Latest + drift
                || measured.Latest < followed.clock->Earliest - drift) {
                result.movedBy = middleOf(measured) - middleOf(*followed.clock);
                measured.Told = kept->Told && std::abs(result.movedBy) <= RetellSeconds;
                followed = {};
            } else if (measured.Earliest <= followed.clock->Latest
                       && followed.clock->Earliest <= measured.Latest) {
                followed = {};  // it agrees with the clock before after all
            }
        }
    }
    const bool far = measured.Earliest >= FarOffSeconds || measured.Latest <= -FarOffSeconds;
    const bool tell = far && !measured.Told;
    const PanelClock told = measured;
    measured.Told = measured.Told || tell;
    if (tell)
        measured.Stepped = 0;  // named in the box
    clocks_.removeIf([panel](const PanelClock& c) { return c.Panel == panel; });
    clocks_ << measured;
    ++revision_;
    if (tell)
        result.far = told;
    return result;
}

void QueueStore::doubtClock(Panel panel, qint64 stamped, const MadeWithin& made)
{
    for (PanelClock& c : clocks_) {
        if (c.Panel == panel) {
            c.Doubt = PanelClock::Offsets{made.Earliest - stamped - StampSecondsEitherWay,
                                          made.Latest - stamped + StampSecondsEitherWay};
            ++revision_;
        }
    }
}

void QueueStore::settleClock(Panel panel, bool setBack)
{
    for (PanelClock& c : clocks_) {
        if (c.Panel != panel || !c.Doubt)
            continue;
        if (setBack) {
            PanelClock was = c;
            c.Earliest = c.Doubt->Earliest;
            c.Latest = c.Doubt->Latest;
            c.Told = was.Told && std::abs(middleOf(c) - middleOf(was)) <= RetellSeconds;
        }
        c.Doubt.reset();
        ++revision_;
    }
}

void QueueStore::forgetClock(Panel panel)
{
    recent_[sideOf(panel)].clear();
    followed_[sideOf(panel)] = {};
    if (clocks_.removeIf([panel](const PanelClock& c) { return c.Panel == panel; }) > 0)
        ++revision_;
}

void QueueStore::clockStepped(qint64 seconds)
{
    const auto moved = [seconds](QString& stamp) {
        if (const std::optional<qint64> at = walltime::fromStamp(stamp))
            stamp = walltime::stamp(*at + seconds);
    };
    for (Panel p : {Panel::A, Panel::B}) {
        DispatchQueue& q = queue(p);
        for (int r = 1; r <= DispatchQueue::Rows; ++r) {
            if (!std::as_const(q).row(r).AskedAt.isEmpty())
                moved(q.row(r).AskedAt);
        }
    }
    for (SettledLoad& s : settled_) {
        moved(s.SettledAt);
        moved(s.AskedAt);
    }
    for (TakenLoad& t : taken_)
        moved(t.AskedAt);
    for (QList<PanelClock::Offsets>& measures : recent_) {
        for (PanelClock::Offsets& m : measures) {
            m.Earliest += seconds;
            m.Latest += seconds;
        }
    }
    for (Followed& f : followed_) {
        if (f.clock) {
            f.clock->Earliest += seconds;
            f.clock->Latest += seconds;
        }
    }
    for (PanelClock& c : clocks_) {
        c.Earliest += seconds;
        c.Latest += seconds;
        c.Stepped += seconds;
        if (c.Doubt) {
            c.Doubt->Earliest += seconds;
            c.Doubt->Latest += seconds;
        }
    }
    ++revision_;
}

bool QueueStore::handEntered(const ShipmentRecord& entry, const QString& day)
{
    if (!queueledger::noteHandEntry(settled_, entry, day))
        return false;
    ++revision_;
    return true;
}

std::optional<QString> QueueStore::reportedAlready(const ShipmentRecord& entry, const QString& day) const
{
    return queueledger::reportedBefore(settled_, batches_, entry, day);
}

void QueueStore::countedByHand(const QString& day, const QString& orderLine)
{
    if (queueledger::countByHand(batches_, day, orderLine))
        ++revision_;
}

void QueueStore::logCleared(const QList<QByteArray>& identitiesInLog)
{
    if (queueledger::clearLog(settled_, batches_, identitiesInLog))
        ++revision_;
}

bool QueueStore::changed() const
{
    return state_.QueueA.revision() != writtenA_ || state_.QueueB.revision() != writtenB_
        || revision_ != writtenRevision_;
}

void QueueStore::markSaved()
{
    writtenA_ = state_.QueueA.revision();
    writtenB_ = state_.QueueB.revision();
    writtenRevision_ = revision_;
    for (StagedBatch& b : batches_)
        b.Stored = true;
}

bool QueueStore::save()
{
    if (!failing_ && !changed())
        return true;
    const QByteArray bytes
        = EncodeQueues(state_.QueueA, state_.QueueB, batches_, settled_, clocks_, taken_, lent_);
    if (!failing_ && written_ && *written_ == bytes) {
        // the file holds these bytes already
        markSaved();
        return true;
    }
    try {
        if (unreadableAside_) {
            MoveUnreadableQueueFileAside(paths_, state_);
            unreadableAside_ = false;
        }
        WriteQueueFile(paths_, state_, bytes);
    } catch (const AppError& e) {
        failing_ = true;
        failure_ = e.number();
        nextTry_ = clock_.monotonicSeconds() + RetrySeconds;
        return false;
    }
    written_ = bytes;
    markSaved();
    failing_ = false;
    return true;
}

void QueueStore::saveWhenDue()
{
    if (failing_ && clock_.monotonicSeconds() < nextTry_)
        return;
    save();
}
