#pragma once
// Whose load a panel's batch report is: a row of the queue, a load the clerk
// settled, or none (a load of no order line). One rule, on the loads of the
// report's key and on what tells when the batch was made:
//
// - A report whose batch the link saw begin (the panel heard without its key
//   in slot 1, then naming it there, the line up since) was made after that
//   and before the report came, or before a status named another load there,
//   whatever the panel stamped on it. What the link saw of a batch ends with
//   its report: a later report of the key is not compared with it.
// - Another report is placed by its stamp on the panel's clock as measured
//   from such reports, give or take what that measurement can be wrong by.
//   A stamp that cannot be true on that clock (after the report came, or
//   after what the link saw), or a date that cannot be read, shows the clock
//   was moved; a stamp before what the link saw, or before every load of its
//   key was asked for, may be an older report as well as a clock set back:
//   either way the time then decides nothing. Where an older load of its key
//   that still waits explains such a stamp, the clock stands and the batch
//   the link saw is still to come.
// - A batch is the load of its key asked for last before it was made: never
//   a load asked for after it, nor one asked for before another load of its
//   key that was asked for before the batch was made (that one took the
//   panel after it), whether it waits in the queue or was settled by the
//   clerk either way, even while the panel was still batching it.
// - Where the evidence cannot decide, nothing is guessed that costs a load: a
//   row the panel was asked for comes first, then a load settled as batched
//   (its hand entry stands for the batch), then a row put back to wait; a
//   load settled as not batched is taken only where nothing else can be it
//   (it is then ordered again: the batch was made). The one load a batch can
//   be takes it.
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

// What tells when a report's batch was made.
struct BatchEvidence {
    std::optional<qint64> Stamped;    // the panel's batch date and time; nothing when it cannot be read
    qint64 Arrived = 0;               // this computer's date and time at its arrival
    std::optional<MadeWithin> Seen;   // the link saw the batch begin: made within this
    std::optional<PanelClock> Clock;  // the panel's clock as measured
};

// A load the report's key names.
struct LoadCandidate {
    enum class Kind {
        Queued,   // a row of the panel's queue
        Settled,  // a load the clerk settled, its report awaited
        Taken,    // a load of the key that took its batch already: it only tells the time
    };
    Kind Is = Kind::Queued;
    int Row = 0;                    // Queued: its row number
    int Place = -1;                 // Settled: its place among the settled loads
    bool Asked = false;             // Queued: the panel was told of it (sent, batching, reserved, held)
    std::optional<qint64> AskedAt;  // when the panel was first asked for it, where known
    SettledLoad::Answer Answer = SettledLoad::Answer::EnterByHand;  // Settled: the clerk's answer
    QString OrderLine, Day;                                         // for the clerk's box
};
bool sameLoad(const LoadCandidate& a, const LoadCandidate& b);

// Why the time of a report decides nothing, or what it leaves open.
enum class StampDoubt {
    None,
    Unreadable,  // the batch date or time cannot be read
    Fast,        // stamped after it came, on this computer's clock too: the panel's clock is ahead
    Moved,       // on the panel's clock as measured, made after it came or after the link saw it
                 // made; not so on this computer's clock: the panel's clock changed since
    Behind,      // stamped before the link saw it begin, or before any load of its key was asked
                 // for: the panel's clock set back, or an older report
    Earlier,     // stamped before the link saw it begin, at a time when an older load of its key
                 // waited: an older report of that load, or a clock set back a little
};

struct BatchOwner {
    std::optional<LoadCandidate> Load;  // nothing: a load of no order line
    // When the batch was made as the evidence tells; nothing where the time
    // decided nothing.
    std::optional<MadeWithin> Made;
    StampDoubt Doubt = StampDoubt::None;
    // The report is the batch the link saw begin: what the link saw of it ends.
    bool SeenBatch = false;
    // The report measures the panel's clock: the link saw its batch, and its
    // stamp is not one that an older report or a moved clock could make.
    bool Measures = false;
    // The panel's clock as measured no longer holds: forgotten.
    bool ClockFails = false;
    // The settled loads of the panel settled well before the batch may be let
    // go (the link saw it begin and its stamp agrees: the panel reports in order).
    bool MayLetGo = false;
    // The evidence could not tell which of these loads it is (the one taken,
    // if any, first); empty when it could.
    QList<LoadCandidate> MayBe;
};

BatchOwner OwnerOfBatch(const QList<LoadCandidate>& loads, const BatchEvidence& evidence);
