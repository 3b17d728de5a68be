#pragma once
// Whose load a panel's batch report is: a row of the queue, a load the clerk
// settled, a load an earlier doubted report took, or none (a load of no
// order line). One rule, on the loads of the report's key and on what tells
// when the batch was made:
//
// - A report whose batch the link saw begin (the panel heard without its key
//   in slot 1, then naming it there, the line up since) was made after that
//   and before the report came, whatever the panel stamped on it; before a
//   status named another load there only where the stamp agrees (a panel
//   may make a load after it stopped listing it). What the link saw of a
//   batch ends with its own report. Where the link saw several batches of
//   the key still unreported, the stamp on a trusted clock picks one, else
//   the report is one of them.
// - Another report is placed by its stamp on the panel's clock as measured
//   from such reports, give or take what that measurement can be wrong by,
//   while that clock is trusted (measured, and not in doubt).
// - The panel's clock is measured only from a report the link saw that one
//   load alone can be, from what holds whatever the panel did: its begin to
//   the report's arrival, narrowed to its end only where the stamp agrees.
//   A report the link saw whose stamp stands off the clock kept measures it
//   anew, either way, unless an older load of its key that waits explains
//   the stamp: then the clock is in doubt until the next report the link
//   sees agrees with the one or the other (an older report, or the clock set
//   back), and late reports are not placed by it meanwhile.
// - A batch is the load of its key asked for last before it was made: never
//   a load asked for after it, nor one asked for before another load of its
//   key that was asked for before the batch was made (that one took the
//   panel after it), whether it waits in the queue or was settled by the
//   clerk either way, even while the panel was still batching it.
// - Where the evidence cannot decide, nothing is guessed that costs a load: a
//   row the panel was asked for (or a load taken by a doubted report) comes
//   first, then a load settled as batched (the oldest first: a panel reports
//   in the order it made them; its hand entry stands for the batch), then a
//   row put back to wait; a load settled as not batched is taken only where
//   nothing else can be it (it is then ordered again: the batch was made).
//   The one load a batch can be takes it.
// - Every word of the panel's clock holds on this computer's clock: a stamp
//   is called later (earlier) than its batch could be only where it is so
//   against this computer's time too; where the clock as kept alone makes
//   it so, the panel's clock changed since it was measured.
#include "dispatch/queue_file.h"

#include <QList>

#include <optional>

// When a batch was made on this computer's clock (seconds of walltime), as
// far as the evidence tells.
struct MadeWithin {
    qint64 Earliest = 0;
    qint64 Latest = 0;
};

// What the panel's status report may lag behind the panel (its own delay,
// the line, the tick): a load it did not name may have come into slot 1
// this long before the status arrived. The panel's "OK!" to a request does
// not lag so: the load it accepted begins after the link heard it.
inline constexpr qint64 StatusLagSeconds = 2;
// The batch of a report whose begin the link saw, from this computer's time
// of the report (`arrived`, to the fraction): it began `begunAgo` seconds
// before the report (the last frame without its key in slot 1: a status,
// `byStatus`, or the panel's "OK!" to its request), and was made before the
// report came, or before the first status that named another load there
// (`endedAgo` seconds before the report).
MadeWithin madeAsSeen(double arrived, double begunAgo, bool byStatus, double endedAgo = 0);

// How far a panel's clock may drift from this computer's between two
// measures without being taken for moved: a stamp this much beyond what the
// evidence allows is drift, and the clock is measured anew.
inline constexpr qint64 ClockDriftSeconds = 10;
// A panel stamps whole seconds: a stamp t stands for a time from a second
// before t to a second after it, whichever way the panel rounds.
inline constexpr qint64 StampSecondsEitherWay = 1;

// A batch of the report's key whose begin the link saw, not reported yet.
struct WatchedBatch {
    MadeWithin Made;     // its begin to the first status naming another load in slot 1, or the report
    bool Ended = false;  // Made.Latest is that status's, not the report's arrival
    // When the panel was first asked for the load it began for, where known.
    std::optional<qint64> AskedAt{};
    int Id = 0;  // the link's own name of it
    // That load was held for checking and asked for again: its first asking
    // may have made a batch too.
    bool AskedAgain = false;
    // The last time the link heard it in slot 1 while no row of the queue
    // the panel was told of held its key (this computer's clock; 0 never):
    // the panel was batching a load the queue no longer holds (one the
    // clerk settled), so a load asked for after that is not it.
    qint64 StrayUntil = 0;
};

// What tells when a report's batch was made.
struct BatchEvidence {
    std::optional<qint64> Stamped;      // the panel's batch date and time; nothing when it cannot be read
    qint64 Arrived = 0;                 // this computer's date and time at its arrival
    QList<WatchedBatch> Seen{};         // the batches of its key the link saw begin, oldest first
    std::optional<PanelClock> Clock{};  // the panel's clock as measured
};

// A load the report's key names.
struct LoadCandidate {
    enum class Kind {
        Queued,   // a row of the panel's queue
        Settled,  // a load the clerk settled, its report awaited
        Lent,     // a load an earlier report took that may be an older load's: its own report moves
                  // that one there
        Taken,    // a load of the key that took its batch already: it only tells the time
    };
    Kind Is = Kind::Queued;
    int Row = 0;                    // Queued: its row number
    int Place = -1;                 // Settled, Lent: its place among the settled (lent) loads
    bool Asked = false;             // Queued: the panel was told of it (sent, batching, reserved, held)
    std::optional<qint64> AskedAt;  // when the panel was first asked for it, where known
    SettledLoad::Answer Answer = SettledLoad::Answer::EnterByHand;  // Settled: the clerk's answer
    QString OrderLine, Day;                                         // for the clerk's box
    // The panel never answered its request (it may never have had it): it
    // stands for a batch only where no other load can, and tells no time.
    bool Unanswered = false;
    // Settled as batched and entered by hand: its report takes the hand
    // entry's place, so it is not taken on a guess (a wrong guess would put
    // another batch in place of a batch the clerk entered).
    bool HandEntered = false;
    // The date and time of that hand entry, as the clerk typed it from the
    // panel's printout: a report stamped so is that batch.
    std::optional<qint64> HandStamped{};
    // A row the panel took while it held a load of its key: a batch of the
    // key it is not seen to make may be an older load's.
    bool TakenBeside = false;
    // Lent: the stamp of the report lent to it, where it reads. A panel
    // makes its loads in the order it was asked for them: a batch stamped
    // after that report is not an older load's; one stamped before it is
    // not this load's.
    std::optional<qint64> LentStamped{};
};
bool sameLoad(const LoadCandidate& a, const LoadCandidate& b);

// Why the time of a report decides nothing, or what it leaves open; each
// holds on this computer's clock.
enum class StampDoubt {
    None,
    Unreadable,      // the batch date or time cannot be read
    Fast,            // stamped after it came, on this computer's clock too: the panel's clock is ahead
    Behind,          // stamped before the link saw it begin (before any load of its key was asked
                     // for), on this computer's clock too: the clock set back, or an older report
    MovedLater,      // on the panel's clock as measured, made after it came or after the link saw it
                     // begin; not so on this computer's clock: the panel's clock changed since
    MovedEarlier,    // on the panel's clock as measured, made before it could be; not so on this
                     // computer's clock: the panel's clock changed since
    Earlier,         // stamped before the link saw it begin, on this computer's clock too, at a time
                     // an older load of its key waited: an older report of it, or a clock set back
    EarlierByClock,  // the same on the panel's clock as measured only
};

// A doubt of the panel's clock that a report settles.
enum class ClockSettled {
    No,
    Old,      // the earlier report was an older load's: the clock kept stands
    SetBack,  // the clock was set back: the earlier report stands, the clock is measured anew
    Moved,    // agrees with neither: the clock was moved again
};

struct BatchOwner {
    std::optional<LoadCandidate> Load;  // nothing: a load of no order line
    // When the batch was made as the evidence tells; nothing where the time
    // decided nothing.
    std::optional<MadeWithin> Made;
    StampDoubt Doubt = StampDoubt::None;
    // The stamp stands off this computer's time by more than the evidence
    // allows: the panel's date and time are to be checked, and the record's.
    bool StampOff = false;
    // The report is this batch of the evidence's Seen: what the link saw of
    // it ends.
    std::optional<int> SeenBatch;
    // The panel's clock: measured from the stamp and this range (together
    // with the clock kept where they agree; alone where `Anew`), forgotten,
    // or put in doubt (what the report measures were it the batch the link
    // saw); a doubt settled by it.
    std::optional<MadeWithin> Measure;
    bool Anew = false;
    bool ClockFails = false;
    std::optional<MadeWithin> DoubtFrom;
    ClockSettled Settles = ClockSettled::No;
    // Settles SetBack: by how far (seconds, the panel's clock now less as it was).
    qint64 SetBackBy = 0;
    // The settled loads of the panel settled well before the batch may be let
    // go (the link saw it begin and its stamp agrees: the panel reports in order).
    bool MayLetGo = false;
    // The evidence could not tell which of these loads it is (the one taken,
    // if any, first); empty when it could.
    QList<LoadCandidate> MayBe;
    // Loads of its key wait, but the time shows none of them is it (made
    // after a later load of its key took its batch): told.
    bool NoneOfThem = false;
    // The load taken is newer than a load settled by the clerk that still
    // waits and that the report may be (the evidence could not tell them
    // apart, or no clock tells an older report from the batch the link
    // saw): it is lent to the report.
    bool Lends = false;
};

BatchOwner OwnerOfBatch(const QList<LoadCandidate>& loads, const BatchEvidence& evidence);
