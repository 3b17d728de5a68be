#pragma once
// What the link heard of one panel's slots since its line came up: which
// load came into slot 1 when, so that a report whose batch the link saw
// begin tells when that batch was made. Times are monotonic seconds; a
// batch's window is handed out on this computer's clock.
//
// A load that comes into slot 1 began after the last frame heard without it
// there: the last status (less what a status may lag), or the panel's "OK!"
// to its request, whichever tells the later time. It was made before its
// report came, or before the first status that named another load there
// (where its stamp agrees: a panel may make a load after it stopped listing
// it). A load that comes into slot 1 again is watched again; each watch
// ends with its own report. A line lost, a restart or the screen's load
// forget it all: what the panel did meanwhile was not heard.
#include "dispatch/batch_owner.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>

#include <array>
#include <functional>
#include <optional>
#include <utility>

class SlotWatch {
public:
    // At most this many loads the link saw come into slot 1 are kept.
    static constexpr int Limit = 16;
    // When the panel was first asked for the row of a key that a row the
    // panel was told of holds (this computer's clock, seconds); nothing
    // where no such row holds it.
    using AskedAtOf = std::function<std::optional<qint64>(const QByteArray& key)>;

    void forget();
    // A status heard at `now` lists `listed` in its slots (blanks: none).
    void status(const std::array<QByteArray, 3>& listed, double now, const AskedAtOf& askedAtOf);
    // The panel accepted a dispatch request of `key` at `now`. Returns
    // whether it took it while it was heard holding a load of that key (or
    // one the queue no longer holds), or while it may hold one the link has
    // not heard of (`mayHold`: a settled load of the key is unreported, and
    // no fresh status, nor a report of the key since the line came up,
    // tells): its row is then taken beside that load.
    bool accepted(const QByteArray& key, double now, bool mayHold = false);
    // A row of `key` first asked for at `askedAt` was held for checking and
    // asked for again: its first asking may have made a batch too. (Known by
    // key and time: rows of other keys asked for within the same second are
    // not that one.)
    void askedAgain(const QByteArray& key, qint64 askedAt);
    // Whether the last status, heard at most SilentSeconds before `now`,
    // listed a load of `key` in any slot: the panel holds one, and would
    // take a request of that key for it.
    bool holds(const QByteArray& key, double now) const;
    // When a status last listed a load of `key` in any slot (monotonic
    // seconds); nothing where none did since the line came up.
    std::optional<double> lastListed(const QByteArray& key) const;
    // Where the last status, heard at most SilentSeconds before `now`,
    // listed `key` in reserve only (slot 2 or 3, another load in slot 1) and
    // no report of either key came since: when, and in how many slots. The
    // panel makes slot 1 first and reports in order: those loads were not
    // made by then.
    std::optional<std::pair<double, int>> inReserve(const QByteArray& key, double now) const;
    // Since when the link has heard the panel's statuses without a break
    // (none for SilentSeconds, a line lost): nothing while it hears none.
    std::optional<double> heardSince(double now) const;
    // The batches of `key` the link saw begin and has not had the report of,
    // oldest first, on this computer's clock (`wall` its seconds at `now`).
    QList<WatchedBatch> seen(const QByteArray& key, double now, double wall) const;
    // A report of `key` came at `now`: the batch the link named `ended` was
    // it (and the older ones of its key are done: the panel reports in
    // order), or it may have been those of `maybe` (or none it saw); the
    // loads of `done` (key, when first asked for) had theirs with an
    // earlier report.
    void reported(const QByteArray& key, std::optional<int> ended, const QList<int>& maybe,
                  const QList<std::pair<QByteArray, qint64>>& done, double now);

    // A status from before a silence of this long tells nothing of what
    // the panel holds now.
    static constexpr double SilentSeconds = 60.0;

private:
    struct Watch {
        QByteArray key;
        double from = 0;                  // the last frame heard without it in slot 1, before it came in
        bool fromStatus = false;          // that frame was a status (it may lag), not the panel's "OK!"
        std::optional<double> until{};    // the first status after that naming another load or none there
        bool untilAnother = false;        // that status named another load there
        std::optional<qint64> askedAt{};  // when the panel was first asked for the row it began for
        int id = 0;
        bool askedAgain = false;  // that row was held for checking and asked for again
        // the last status that named it in slot 1 while no row the panel
        // was told of held its key (0 none)
        double stray = 0;
        bool maybeReported = false;  // an earlier report may have been it
        // the watch of the load heard in slot 1 until this one came in (0
        // none), and whether that load's report came
        int afterId = 0;
        bool afterReported = false;
        // the first of the statuses that listed it in reserve without a
        // break until it came in (none: not so listed)
        std::optional<double> reservedSince{};
    };
    int ids_ = 0;
    QList<std::pair<QByteArray, qint64>> askedAgain_;
    QList<Watch> watched_;
    std::optional<double> lastStatus_;  // the last status heard, and what its slots held
    std::array<QByteArray, 3> lastSlots_;
    // Dispatch requests the panel accepted ("OK!") while it held no load of
    // their key, and batch reports of the load it was batching, not yet
    // followed by a load of their key in slot 1: the load of that key that
    // comes into slot 1 next began after.
    QList<std::pair<QByteArray, double>> accepted_;
    // Keys the panel was heard holding a load of when it took a request of
    // them, and when: the load of that key next in slot 1 may be the one it
    // held (until a report of the key, or a status listing none of it).
    QHash<QByteArray, double> heldBefore_;
    // When a report of each key last came.
    QHash<QByteArray, double> reported_;
    // Keys reported while the panel listed them in slot 1, and in slot 1
    // since: the load reported, until the panel hears its answer.
    QSet<QByteArray> lingering_;
    // Keys listed while no row the panel was told of held them, and when
    // last: the panel holds a load the queue does not, until a report of
    // the key comes.
    QHash<QByteArray, double> strays_;
    // The load in slot 1 at the last status was reported (a report the link
    // found to be its batch came while it was listed): its key.
    QByteArray slot1Reported_;
    // Keys the statuses list in reserve (slot 2 or 3, not slot 1) without a
    // break (no report of the key, no request of it taken), since when.
    QHash<QByteArray, double> reserved_;
    // When each key was last listed in any slot.
    QHash<QByteArray, double> listed_;
    std::optional<double> heardSince_;
};
