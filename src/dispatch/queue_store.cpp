#include "dispatch/queue_store.h"

#include "dispatch/panel_frame.h"
#include "dispatch/queue_ledger.h"
#include "dispatch/shipment_log_index.h"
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
    clocks_.restore({}, walltime::now(clock_));
    taken_.clear();
    lent_.clear();
    named_.clear();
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
    clocks_.restore(read.queues.clocks, walltime::now(clock_));
    taken_ = read.queues.taken;
    lent_ = read.queues.lent;
    named_ = read.queues.named;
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

// When the first asking, at `askedAt`, of a row of the key held and asked
// for again was asked again, where it still waits for its batch.
std::optional<qint64> askedAgainAt(const SettledLoad& s, Panel panel, const QByteArray& key,
                                   const QString& askedAt)
{
    if (s.Panel != panel || s.Key != key || s.AskedAt != askedAt
        || s.Settled != SettledLoad::Answer::AskedAgain || s.Now != SettledLoad::State::Waits)
        return std::nullopt;
    return walltime::fromStamp(s.SettledAt);
}

}  // namespace

QList<SettledLoad>
QueueStore::notHeld(Panel panel, const std::function<std::optional<qint64>(const QByteArray&)>& heardWithout)
{
    const qint64 now = walltime::now(clock_);
    QList<SettledLoad> letGo;
    settled_.removeIf([&](const SettledLoad& s) {
        if (s.Panel != panel || s.Now != SettledLoad::State::Waits
            || s.Settled != SettledLoad::Answer::Deleted || namedByLent(s))
            return false;
        const std::optional<qint64> at = walltime::fromStamp(s.SettledAt);
        const std::optional<qint64> without = heardWithout(s.Key);
        if (!at || !without || now - std::max(*at, *without) < PassedSeconds)
            return false;
        letGo << s;
        return true;
    });
    if (!letGo.isEmpty()) {
        ++revision_;
        keepTakenWhileNeeded();
    }
    return letGo;
}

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
                s.MayBeLine = l.OrderLine;
                s.MayBeBody = l.Body;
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
        // (a row held and asked for again stands for its first asking too
        // until it takes a batch: where the panel answered that one, its
        // time is known while the new request waits for its answer)
        load.Unanswered = r == unanswered && row.Status == queue_status::sent()
            && !anyWaiting(panel, key, [&row](const SettledLoad& s) {
                              return s.AskedAt == row.AskedAt && s.Settled == SettledLoad::Answer::AskedAgain
                                  && !s.Unanswered;
                          });
        load.TakenBeside = row.TakenBeside;
        load.AskedAt = load.Unanswered ? std::nullopt : walltime::fromStamp(row.AskedAt);
        if (load.Unanswered)
            load.SentAt = walltime::fromStamp(row.AskedAt);
        load.OrderLine = row.OrderLine;
        load.Day = row.Day;
        loads << load;
    }
    const qint64 now = walltime::now(clock_);
    // a held load asked for again stands for a batch of its first asking only
    // once its row has taken a batch: until then the row is that load
    const auto rowWaits = [&q, &key](const SettledLoad& s) { return q.rowOfLoad(key, s.AskedAt) != 0; };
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
        if (load.HandEntered) {
            const QByteArrayView stamp = ShipmentLogIndex::stampOf(s.HandEntry);
            load.HandStamped = walltime::fromPanel(stamp.first(10), stamp.sliced(10));
        }
        load.AskedAt = s.Unanswered ? std::nullopt : walltime::fromStamp(s.AskedAt);
        if (s.Unanswered)
            load.SentAt = walltime::fromStamp(s.AskedAt);
        load.Answer = s.Settled;
        load.SettledAt = walltime::fromStamp(s.SettledAt);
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

template <class Pred>
bool QueueStore::anyWaiting(Panel panel, const QByteArray& key, Pred&& also) const
{
    return std::any_of(settled_.cbegin(), settled_.cend(), [&](const SettledLoad& s) {
        return s.Panel == panel && s.Key == key && s.Now == SettledLoad::State::Waits && also(s);
    });
}

bool QueueStore::settledWaits(Panel panel, const QByteArray& key) const
{
    return anyWaiting(panel, key,
                      [](const SettledLoad& s) { return s.Settled != SettledLoad::Answer::EnterByHand; });
}

bool QueueStore::mayStillList(Panel panel, const QByteArray& key) const
{
    // (one asked for again stands in its row while that waits)
    const DispatchQueue& q = queue(panel);
    return anyWaiting(panel, key, [&q, &key](const SettledLoad& s) {
        return !s.Unlisted
            && (s.Settled != SettledLoad::Answer::AskedAgain || q.rowOfLoad(key, s.AskedAt) == 0);
    });
}

bool QueueStore::lentWaits(Panel panel, const QByteArray& key) const
{
    return std::any_of(lent_.cbegin(), lent_.cend(),
                       [&](const LentLoad& l) { return l.Panel == panel && l.Key == key; });
}

QString QueueStore::newAsking(Panel panel, const QByteArray& key, qint64 now) const
{
    qint64 at = now;
    const auto after = [&at](const QString& asked) {
        if (const std::optional<qint64> t = walltime::fromStamp(asked); t && *t >= at)
            at = *t + 1;
    };
    const DispatchQueue& q = queue(panel);
    for (int r = 1; r <= DispatchQueue::Rows; ++r) {
        if (q.row(r).occupied() && q.row(r).Key == key)
            after(q.row(r).AskedAt);
    }
    for (const SettledLoad& s : settled_) {
        if (s.Panel == panel && s.Key == key)
            after(s.AskedAt);
    }
    for (const TakenLoad& t : taken_) {
        if (t.Panel == panel && t.Key == key)
            after(t.AskedAt);
    }
    for (const LentLoad& l : lent_) {
        if (l.Panel == panel && l.Key == key)
            after(l.AskedAt);
    }
    return walltime::stamp(at);
}

void QueueStore::took(Panel panel, const QByteArray& key, const QString& askedAt)
{
    if (askedAt.isEmpty())
        return;
    // each is kept: a batch made between two of them is placed by the one
    // asked for before it, not by the last
    const bool known = std::any_of(taken_.cbegin(), taken_.cend(), [&](const TakenLoad& t) {
        return t.Panel == panel && t.Key == key && t.AskedAt == askedAt;
    });
    if (!known) {
        taken_ << TakenLoad{panel, key, askedAt};
        ++revision_;
    }
    keepTakenWhileNeeded();
}

void QueueStore::madeAfterAskedAgain(Panel panel, const QByteArray& key, const QString& askedAt,
                                     qint64 madeFrom)
{
    if (askedAt.isEmpty())
        return;
    const qsizetype gone = settled_.removeIf([&](const SettledLoad& s) {
        const std::optional<qint64> again = askedAgainAt(s, panel, key, askedAt);
        return again && *again <= madeFrom && !namedByLent(s);
    });
    if (gone > 0) {
        ++revision_;
        keepTakenWhileNeeded();
        keepLentWhileNeeded();
    }
}

std::optional<int> QueueStore::askedAgainAfter(Panel panel, const QByteArray& key, const QString& askedAt,
                                               qint64 madeBy) const
{
    if (askedAt.isEmpty())
        return std::nullopt;
    for (qsizetype i = 0; i < settled_.size(); ++i) {
        const std::optional<qint64> again = askedAgainAt(settled_[i], panel, key, askedAt);
        if (again && madeBy < *again)
            return static_cast<int>(i);
    }
    return std::nullopt;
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

QList<SettledLoad>
QueueStore::passed(Panel panel, qint64 madeAt,
                   const std::function<std::optional<qint64>(const QByteArray&)>& lastListed)
{
    QList<SettledLoad> letGo;
    settled_.removeIf([&](const SettledLoad& s) {
        const std::optional<qint64> at = walltime::fromStamp(s.SettledAt);
        // (a load deleted as not batched, or held and asked for again, that
        // the panel listed since may still be held, and made later)
        const bool notBatched
            = s.Settled == SettledLoad::Answer::Deleted || s.Settled == SettledLoad::Answer::AskedAgain;
        const std::optional<qint64> listed = notBatched && lastListed ? lastListed(s.Key) : std::nullopt;
        const bool over = s.Panel == panel && s.Now == SettledLoad::State::Waits && at
            && *at + PassedSeconds < madeAt && !namedByLent(s) && !(listed && *listed >= *at);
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

bool QueueStore::giveBack(int index, const QueueRow& row)
{
    DispatchQueue& q = queue(lent_.at(index).Panel);
    const int free = q.firstEmpty();
    if (free == 0)
        return false;
    q.row(free) = row;
    lent_.removeAt(index);
    ++revision_;
    return true;
}

QList<LoadCandidate> QueueStore::namedBefore(Panel panel, const QByteArray& key) const
{
    QList<LoadCandidate> loads;
    for (const NamedLoad& n : named_) {
        if (n.Panel != panel || n.Key != key)
            continue;
        LoadCandidate l;
        l.Is = static_cast<LoadCandidate::Kind>(n.Kind);
        l.OrderLine = n.OrderLine;
        l.Day = n.Day;
        l.AskedAt = walltime::fromStamp(n.AskedAt);
        loads << l;
    }
    return loads;
}

void QueueStore::nameBefore(Panel panel, const QByteArray& key, const QList<LoadCandidate>& loads)
{
    const qsizetype gone
        = named_.removeIf([&](const NamedLoad& n) { return n.Panel == panel && n.Key == key; });
    for (const LoadCandidate& l : loads) {
        if (l.AskedAt)
            named_ << NamedLoad{panel,       key,   static_cast<int>(l.Is),
                                l.OrderLine, l.Day, walltime::stamp(*l.AskedAt)};
    }
    // (a few trucks' worth: the oldest go first)
    constexpr qsizetype Kept = 60;
    if (named_.size() > Kept)
        named_.remove(0, named_.size() - Kept);
    if (gone > 0 || !loads.isEmpty())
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

QList<LentLoad> QueueStore::settleLentByClock(Panel panel, const PanelClock::Offsets& clock,
                                              const std::optional<LentLoad>& taking, bool wholly)
{
    return keepReports([panel, &clock, &taking, wholly](const LentLoad& l) {
        // (the load whose own report settled it moves its lent report itself)
        if (l.Panel != panel || (taking && sameLent(l, *taking)))
            return false;
        // on the clock as it now stands, made after the lent load was asked
        // for: may be so where the link saw a batch of its key under way
        // since, wholly so where it did not (else an older load's it may be)
        const panel::BatchReport report = panel::BatchReport::parse(l.Body);
        const std::optional<qint64> stamped = walltime::fromPanel(report.BatchDate, report.BatchTime);
        const std::optional<qint64> asked = walltime::fromStamp(l.AskedAt);
        if (!stamped || !asked)
            return l.ByClock && !wholly;
        const qint64 offset = l.SeenSince && !wholly ? clock.Latest + StampSecondsEitherWay
                                                     : clock.Earliest - StampSecondsEitherWay;
        return *stamped + offset >= *asked - StatusLagSeconds;
    });
}

// A lent load is kept only while an older settled load of its key waits
// that its report may be: once none does, the report was its own.
void QueueStore::keepLentWhileNeeded()
{
    keepReports([this](const LentLoad& l) { return !olderThanLent(l); });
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
    clocks_.stepped(seconds);
    ++revision_;
}

bool QueueStore::handEntered(const ShipmentRecord& entry, const QString& day)
{
    if (!queueledger::noteHandEntry(settled_, lent_, entry, day))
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
        || revision_ != writtenRevision_ || clocks_.revision() != writtenClocks_;
}

void QueueStore::markSaved()
{
    writtenA_ = state_.QueueA.revision();
    writtenB_ = state_.QueueB.revision();
    writtenRevision_ = revision_;
    writtenClocks_ = clocks_.revision();
    for (StagedBatch& b : batches_)
        b.Stored = true;
}

bool QueueStore::save()
{
    if (!failing_ && !changed())
        return true;
    const QByteArray bytes = EncodeQueues(state_.QueueA, state_.QueueB, batches_, settled_, clocks_.all(),
                                          taken_, lent_, named_);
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
