#include "dispatch/slot_watch.h"

#include <algorithm>
#include <cmath>

void SlotWatch::forget()
{
    watched_.clear();
    lastStatus_.reset();
    lastSlots_ = {};
    accepted_.clear();
    heldBefore_.clear();
    reported_.clear();
    lingering_.clear();
    strays_.clear();
    listed_.clear();
    slot1Reported_.clear();
    reserved_.clear();
    heardSince_.reset();
}

void SlotWatch::status(const std::array<QByteArray, 3>& listed, double now, const AskedAtOf& askedAtOf)
{
    if (!lastStatus_ || now - *lastStatus_ >= SilentSeconds)
        heardSince_ = now;
    const QByteArray& key = listed[0];
    // a load listed that no row the panel was told of holds: one the clerk
    // settled, or made at the panel, held until its report comes
    for (const QByteArray& k : listed) {
        if (k.trimmed().isEmpty())
            continue;
        listed_.insert(k, now);
        if (!askedAtOf(k))
            strays_.insert(k, now);
    }
    // (the load heard in slot 1 until now, where one is watched)
    int before = 0;
    for (Watch& w : watched_) {
        if (w.key != key && !w.until) {
            if (lastStatus_ && w.key == lastSlots_[0])
                before = w.id;
            w.until = now;
            w.untilAnother = !key.trimmed().isEmpty();
        }
    }
    lingering_.removeIf([&key](const QByteArray& k) { return k != key; });
    if (!key.trimmed().isEmpty()) {
        auto staying = std::find_if(watched_.begin(), watched_.end(),
                                    [&key](const Watch& w) { return w.key == key && !w.until; });
        // a report of the key since it came in that may have been its batch,
        // and a request of the key taken after that report: the panel is
        // batching that one now
        if (staying != watched_.end() && staying->maybeReported) {
            const auto reported = reported_.constFind(key);
            const bool newer = reported != reported_.cend() && *reported > staying->from
                && std::any_of(accepted_.cbegin(), accepted_.cend(),
                               [&](const auto& a) { return a.first == key && a.second > *reported; });
            if (newer) {
                staying->until = *reported;
                staying = watched_.end();
            }
        }
        const bool stays = staying != watched_.end();
        // the load reported last, still listed until the panel hears its answer
        const bool lingers = !stays && lingering_.contains(key);
        if (stays && !askedAtOf(key))
            staying->stray = now;  // the queue no longer holds the load it is batching
        if (!stays && !lingers) {
            // what the panel was heard holding before concerns this load only
            const double heldBefore = heldBefore_.take(key);
            std::optional<double> from;
            bool fromStatus = false;
            if (lastStatus_ && lastSlots_[0] != key) {
                from = lastStatus_;
                fromStatus = true;
            }
            for (const auto& [accepted, at] : std::as_const(accepted_)) {
                if (accepted == key && (!from || at >= *from - (fromStatus ? StatusLagSeconds : 0))) {
                    from = at;
                    fromStatus = false;
                }
            }
            // A load found in slot 1 with no such frame before it (the first
            // status since the line came up) was not seen to begin: it may
            // have finished long ago.
            if (from) {
                const std::optional<qint64> askedAt = askedAtOf(key);
                Watch w{key, *from, fromStatus};
                w.askedAt = askedAt;
                w.id = ++ids_;
                w.askedAgain = askedAt && askedAgain_.contains(std::pair{key, *askedAt});
                if (!askedAt)
                    w.stray = now;
                w.stray = std::max(w.stray, heldBefore);
                // begun right after another load the last status listed in
                // slot 1: a batch of this key made before it began was made
                // before that load's, and reported before it
                if (fromStatus && !lastSlots_[0].trimmed().isEmpty()) {
                    w.afterId = before;
                    w.afterReported = slot1Reported_ == lastSlots_[0];
                }
                // listed in reserve until it came in: the panel, holding a
                // load of a key once, made no other of its key meanwhile
                if (fromStatus && reserved_.contains(key))
                    w.reservedSince = reserved_.value(key);
                watched_ << w;
                // (a new load in slot 1: not the one reported)
                slot1Reported_.clear();
            }
        }
        accepted_.removeIf([&key](const auto& a) { return a.first == key; });
    }
    if (key != lastSlots_[0])
        slot1Reported_.clear();
    // (after a silence the statuses tell nothing of what came between)
    if (heardSince_ == now)
        reserved_.clear();
    reserved_.removeIf([&listed](const auto& r) {
        return r.key() == listed[0]
            || std::find(listed.cbegin() + 1, listed.cend(), r.key()) == listed.cend();
    });
    for (auto k = listed.cbegin() + 1; k != listed.cend(); ++k) {
        if (!k->trimmed().isEmpty() && *k != listed[0] && !reserved_.contains(*k))
            reserved_.insert(*k, now);
    }
    // a key no slot lists since: the panel holds no load of it, what it was
    // heard holding is done
    heldBefore_.removeIf([&listed, now](const auto& h) {
        return now - h.value() > StatusLagSeconds
            && std::find(listed.cbegin(), listed.cend(), h.key()) == listed.cend();
    });
    lastStatus_ = now;
    lastSlots_ = listed;
    // the oldest of those the panel is done with go first
    for (qsizetype i = 0; i < watched_.size() && watched_.size() > Limit;) {
        if (watched_[i].until)
            watched_.removeAt(i);
        else
            ++i;
    }
    while (accepted_.size() > Limit)
        accepted_.removeFirst();
}

bool SlotWatch::accepted(const QByteArray& key, double now, bool mayHold)
{
    lingering_.remove(key);
    reserved_.remove(key);  // (the load it lists next in reserve may be this one)
    // (a report of the key since the last status, or since the line came up
    // where no status came since: the load it listed, or may hold unheard,
    // is done)
    const auto reported = reported_.constFind(key);
    const bool reportedSince = reported != reported_.cend() && (!lastStatus_ || *reported >= *lastStatus_);
    const bool listed
        = lastStatus_ && std::find(lastSlots_.cbegin(), lastSlots_.cend(), key) != lastSlots_.cend();
    const bool fresh = lastStatus_ && now - *lastStatus_ < SilentSeconds;
    // Unheard (a line lost, a silence), the panel may still list a settled
    // load of the key made and unreported: its "OK!" then tells no begin.
    const bool unheard = mayHold && !fresh && !reportedSince;
    if ((!listed || reportedSince) && !unheard) {
        accepted_ << std::pair{key, now};
        // the panel was seen holding a load of the key the queue does not
        // (it may hold it still, unlisted): it may take this one for it
        return strays_.contains(key) && !reportedSince;
    }
    // It held a load of that key when it took this one (it may take it for
    // the same): the load of the key it batches next may be that one, asked
    // for before its last status. A status from before a silence tells
    // nothing of what it holds now.
    if (!fresh && !unheard)
        return false;
    const double held = fresh ? *lastStatus_ : now;
    const auto open = std::find_if(watched_.begin(), watched_.end(),
                                   [&key](const Watch& w) { return w.key == key && !w.until; });
    if (open != watched_.end())
        open->stray = std::max(open->stray, held);
    else
        heldBefore_.insert(key, held);
    return true;
}

std::optional<double> SlotWatch::heardSince(double now) const
{
    if (!lastStatus_ || now - *lastStatus_ >= SilentSeconds)
        return std::nullopt;
    return heardSince_;
}

std::optional<double> SlotWatch::lastListed(const QByteArray& key) const
{
    const auto it = listed_.constFind(key);
    return it == listed_.cend() ? std::nullopt : std::optional<double>(*it);
}

std::optional<std::pair<double, int>> SlotWatch::inReserve(const QByteArray& key, double now) const
{
    if (!lastStatus_ || now - *lastStatus_ >= SilentSeconds || key.trimmed().isEmpty()
        || lastSlots_[0].trimmed().isEmpty() || lastSlots_[0] == key)
        return std::nullopt;
    // (a report of the load in slot 1 since: the panel may have moved the
    // reserve up and made it)
    for (const QByteArray& k : {key, lastSlots_[0]}) {
        const auto reported = reported_.constFind(k);
        if (reported != reported_.cend() && *reported >= *lastStatus_)
            return std::nullopt;
    }
    const int held = static_cast<int>(std::count(lastSlots_.cbegin() + 1, lastSlots_.cend(), key));
    if (held == 0)
        return std::nullopt;
    return std::pair{*lastStatus_, held};
}

bool SlotWatch::holds(const QByteArray& key, double now) const
{
    return lastStatus_ && now - *lastStatus_ < SilentSeconds && !key.trimmed().isEmpty()
        && std::find(lastSlots_.cbegin(), lastSlots_.cend(), key) != lastSlots_.cend();
}

void SlotWatch::askedAgain(const QByteArray& key, qint64 askedAt)
{
    askedAgain_ << std::pair{key, askedAt};
    while (askedAgain_.size() > Limit)
        askedAgain_.removeFirst();
}

QList<WatchedBatch> SlotWatch::seen(const QByteArray& key, double now, double wall) const
{
    QList<WatchedBatch> seen;
    for (const Watch& w : watched_) {
        if (w.key == key)
            seen << WatchedBatch{madeAsSeen(wall, now - w.from, w.fromStatus, w.until ? now - *w.until : 0.0),
                                 w.until.has_value(),
                                 w.askedAt,
                                 w.id,
                                 w.askedAgain,
                                 w.stray > 0 ? static_cast<qint64>(std::floor(wall - (now - w.stray))) : 0,
                                 w.maybeReported,
                                 {},
                                 {},
                                 w.afterReported,
                                 w.reservedSince ? std::optional<qint64>(
                                     static_cast<qint64>(std::floor(wall - (now - *w.reservedSince))))
                                                 : std::nullopt,
                                 w.untilAnother};
    }
    return seen;
}

void SlotWatch::reported(const QByteArray& key, std::optional<int> ended, const QList<int>& maybe,
                         const QList<std::pair<QByteArray, qint64>>& done, double now)
{
    // A batch the link saw leave slot 1 before the last status, which listed
    // the key further down: that listed load is still held.
    const bool olderThanListed
        = ended && lastSlots_[0] != key
        && std::find(lastSlots_.cbegin(), lastSlots_.cend(), key) != lastSlots_.cend()
        && std::any_of(watched_.cbegin(), watched_.cend(), [&](const Watch& w) {
               return w.id == *ended && w.until && lastStatus_ && *w.until <= *lastStatus_;
           });
    // what the link saw of it ends, so a later report of the key is not
    // placed in its time; and so do the batches of loads an earlier report
    // was found to be
    if (ended) {
        const auto it = std::find_if(watched_.cbegin(), watched_.cend(),
                                     [id = *ended](const Watch& w) { return w.id == id; });
        // the load in slot 1 reported: so is the one a later load came in after
        if (it != watched_.cend() && !it->until && lastSlots_[0] == key)
            slot1Reported_ = key;
        const qsizetype at = it - watched_.cbegin();
        qsizetype i = 0;
        watched_.removeIf([&](const Watch& w) { return i++ <= at && w.key == key; });
        for (Watch& w : watched_) {
            if (w.afterId == *ended)
                w.afterReported = true;
        }
    }
    for (Watch& w : watched_) {
        if (maybe.contains(w.id))
            w.maybeReported = true;
    }
    for (const auto& [doneKey, askedAt] : done)
        watched_.removeIf([&doneKey = doneKey, &askedAt = askedAt](const Watch& w) {
            return w.key == doneKey && w.askedAt == askedAt;
        });
    // The panel is done with the load of this key it batched: the next one
    // of the key that comes into slot 1 began after this report, unless the
    // panel took a request of the key before it (a report held back comes
    // after the panel let its load go: the next may have begun since). One
    // still in slot 1 is that load until the panel hears its answer.
    if (lastSlots_[0] == key) {
        lingering_.insert(key);
        accepted_.removeIf([&key](const auto& a) { return a.first == key; });
    } else if (ended && !olderThanListed
               && std::none_of(accepted_.cbegin(), accepted_.cend(),
                               [&key](const auto& a) { return a.first == key; })) {
        accepted_ << std::pair{key, now};
    }
    reported_.insert(key, now);
    strays_.remove(key);
    // (the load listed in reserve may have been made between two statuses)
    reserved_.remove(key);
    // a load of the key reported: what the panel was heard holding when it
    // took the last request of the key concerns no later listing
    heldBefore_.remove(key);
}
