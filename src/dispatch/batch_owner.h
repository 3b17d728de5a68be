#pragma once
// Whose load a panel's batch report is: a row of the queue, a load the clerk
// settled, a load an earlier doubted report took, or none (a load of no
// order line). One model of the evidence, read by these rules:
//
// 1. A hand entry typed from the panel's printout tells its batch's date and
//    time: a report stamped so is that load's; one stamped otherwise takes
//    the entry's place only where every reading gives it that load, the
//    entry typed as printed one of them (on one clock with the entry's
//    batch, this one made as much apart from it as their stamps are; where
//    that gives no load, the clock changed since the entry's batch, and a
//    load asked for after its load was settled, and settled since, may be
//    it). A report stamped as the entry of a load the link saw begin is
//    that batch: it settles or doubts the clock (rule 8), not narrowing
//    it, unless the load was asked for twice.
// 2. The panel makes the loads of a key in the order it took them, and
//    reports its batches in the order it made them: a report is the oldest
//    batch of its key the link saw begin and has not had the report of, or
//    a batch older than that one, but not where the link heard that one
//    come into slot 1 right after another load whose report came (the
//    panel makes slot 1 only), nor made while the statuses listed that one
//    in reserve until it came in (the panel holds a load of a key once). A
//    report recorded with no order line named as one of several loads was
//    one of them: the oldest of them is not a later report, nor a load
//    settled as batched before that one was asked for.
// 3. A batch the link saw begin was made after its begin and before its
//    report came (before the status that no longer named it in slot 1,
//    where the stamp falls wholly before that status, or that status named
//    another load there: one naming none may hide a load yet to be made).
// 4. While the panel's clock is untouched its stamps differ as the making
//    times do, give or take a drift: a stamp on the clock as measured tells
//    when a batch was made. A stamp that disagrees with the clock kept on
//    the batch the link saw may be that batch on a clock changed since, or
//    an older batch; both are kept: the clock is in doubt until a report the
//    link sees agrees with one side only (or, far from a doubt the clerk was
//    told of, comes within a drift of the clock kept: it is back as kept),
//    and meanwhile either side places.
//    Where the older batch it may be is one no side places (the clock
//    changed to another), the doubt is open: a later report agreeing with
//    the doubt's side only may as well be an older batch of any time.
//    Where no side of the clock can place a stamp (made after the report
//    came, or before any load of its key was asked for; a doubt's side
//    that puts it so is only no clock it was made on), or the stamp falls
//    before the panel's report before it (the panel reports in the order it
//    made its batches), the clock may have changed: it tells no time. The
//    clock is then open to any change for late reports; where the clerk was
//    told only of the stamp, that open side places no batch the link saw.
// 5. A batch is the load of its key asked for last before it was made (of
//    those asked within the time it may have been made, any, and the one
//    before them); never one asked for after it, nor one asked for before a
//    load of its key that took the panel before the batch (a load settled
//    before the panel answered its request could be taken only before
//    then); a load settled as batched was made before the clerk settled
//    it; a first asking held and asked for again waits no more once its
//    row took a batch made after it was asked again, and a batch its row
//    takes that every reading puts before it was asked again is that first
//    asking's (the row waits on for its own); a row the panel's last status
//    listed in reserve, behind another load in slot 1 whose report has not
//    come, was not made before that status. A row the panel took while it
//    may have held an older load of its key is the batch's all the
//    same; that load is named to the clerk. The stamps of a report lent to a load and
//    a later one, on one clock, tell how far apart they were made: the later
//    is the lent load's only where the lent report can then be an older
//    load's, and an older load's only where the lent report, made as much
//    before that load's own time, can be a load older still (of one row's
//    askings, the one asked for again first is the older); where another
//    load's lent report came between the two, it too was then an older
//    load's, the lent report a load older still. The batch the link saw a
//    lent load begin is no other load's where the stamps so rule that load
//    out. A later report
//    stamped before the lent one shows the clock was set back between them:
//    their stamps tell nothing. One the clock puts before the lent load was
//    asked for, the two stamps fitting no reading, may be any load the link
//    did not see: the clock may have changed before both.
// 6. Each reading of the evidence (rules 2 to 4: the batch the link saw on
//    a side of the clock, or an older one, or one the link did not see)
//    gives the loads the batch can be (rule 5). The one load every reading
//    gives takes it (a row held and asked for again is one load at either
//    asking: it takes the batch on its line, not moved on it, any other
//    load named, unless a row the panel answered since it was asked again
//    may be it). Otherwise one is taken in the order that costs no load
//    (a lent load, a row the panel was asked for, a load settled as batched,
//    the oldest first, a row waiting; never a load settled as not batched
//    nor a hand entry on a guess) and the clerk is told each load it may be.
//    A load of no order line only where no reading gives a load. A reading
//    that gives only loads whose request the panel may never have had
//    stands only where none gives another load.
// 7. The load taken is lent where an older settled load, or a lent one, is
//    among those it may be: that load's own report, when every reading then
//    agrees, shows the earlier one was the older load's, and the engine
//    moves it there;
//    where only a load entered by hand with another stamp is left, the
//    earlier one moves to no order line and the entry stays. A later report
//    that is the batch the link saw the lent load begin, or an older batch
//    (or one after that batch) whose load would put the lent one before the
//    lent load was asked for (their stamps minutes apart, on one clock),
//    moves it all the same, taken as the lent load's own (lent again where
//    another older settled load may be it). Of several older
//    loads the lent report may be, the oldest settled as batched takes it,
//    each named (and an earlier lent load whose own report it may have
//    been, its own lent report then an older load's). The own report of a
//    load lent a report that may have been an earlier lent load's own,
//    where every reading lets it be so and the earlier lent report an older
//    settled load's, and no other load can be it, moves both: each report
//    takes the place of the one before it, the first goes to the older
//    load; not where the two lent reports can be two older settled loads'
//    (a row's two askings), each its own, this report then either lent
//    load's, nor where the later one can be a settled load's asked for
//    between the two lent loads (the earlier one
//    then the earlier lent load's own). A report
//    lent for a clock in doubt whose doubt then falls (the clock stands as
//    kept) was the older load's: it moves there in place, and the lent row
//    waits again, held for the clerk.
// 8. A report measures the clock only where every reading makes it the
//    batch the link saw; a report whose every reading is that batch on a
//    changed clock puts the clock in doubt; one no side of the clock places,
//    the link not seeing it, leaves the clock open to any change until the
//    next report the link sees.
// Every word of the panel's clock holds on this computer's clock: a stamp
// is called later (earlier) than its batch could be only where it is so
// against this computer's time; where the clock as kept alone makes it so,
// the panel's clock seems to have changed since it was measured.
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
// The least time from a request going out to the report of its batch: the
// panel takes it, batches and sends its report (a batch takes minutes; this
// allows for the shortest and for whole seconds).
inline constexpr qint64 ShortestBatchSeconds = 3;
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
    // An earlier report may have been it: the next batch the link saw may
    // be the report as well.
    bool MaybeReported = false;
    // Its load was settled as batched: its report may have been lost, so the
    // next batch the link saw may be the report as well (though by the order
    // of the panel's reports this one's comes first).
    bool MayBeLost = false;
    // When the clerk settled that load as batched: it was made before.
    std::optional<qint64> MadeBy{};
    // It began right after another load the link heard in slot 1, whose
    // report came: the panel makes slot 1 only and reports in order, so a
    // batch of its key made before it began was reported before that one,
    // and a report now is not an older batch.
    bool AfterReported = false;
    // The statuses listed it in reserve from then until it came into slot 1:
    // the panel holds a load of a key once, so a batch of its key made before
    // it began was made before then.
    std::optional<qint64> ReservedSince{};
    // Ended by a status naming another load in slot 1: the panel, making
    // slot 1 only, was done with it (a status naming none there may hide a
    // load it has yet to make).
    bool AnotherCameIn = false;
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
    // Settled: when the clerk settled it; settled as batched, it was made before.
    std::optional<qint64> SettledAt{};
    QString OrderLine, Day;  // for the clerk's box
    // The panel never answered its request (it may never have had it): it
    // tells no time, and stands for a batch only where no other load can;
    // a row sent and still unanswered stands beside loads settled as not
    // batched or lent (they too take a batch only where no other can), but
    // not for a batch made before its request first went out, nor for a
    // report that came within ShortestBatchSeconds of it.
    bool Unanswered = false;
    std::optional<qint64> SentAt{};  // Unanswered: when its request first went out
    // Settled as batched and entered by hand: only its own batch takes the
    // hand entry's place.
    bool HandEntered = false;
    // The date and time of that hand entry, as the clerk typed it from the
    // panel's printout: a report stamped so is that batch, no other is.
    std::optional<qint64> HandStamped{};
    // Queued: the panel's last status listed it in reserve, behind another
    // load in slot 1 (when, less what a status may lag): not made before.
    std::optional<qint64> HeldAt{};
    // A row the panel took while it held a load of its key: a batch of the
    // key it is not seen to make may be an older load's.
    bool TakenBeside = false;
    // Lent: the stamp of the report lent to it, where it reads.
    std::optional<qint64> LentStamped{};
    // Settled as not batched and asked for again: the row's asking waits for
    // its batch too (the decision's own; set by OwnerOfBatch).
    bool RowWaits = false;
};
bool sameLoad(const LoadCandidate& a, const LoadCandidate& b);

// What tells when a report's batch was made.
struct BatchEvidence {
    std::optional<qint64> Stamped;      // the panel's batch date and time; nothing when it cannot be read
    qint64 Arrived = 0;                 // this computer's date and time at its arrival
    QList<WatchedBatch> Seen{};         // the batches of its key the link saw begin, oldest first
    std::optional<PanelClock> Clock{};  // the panel's clock as measured, with its doubt
    // The stamp of the panel's report before this one, where known.
    std::optional<qint64> LastStamped{};
    // The loads the report of its key before this one was named as, where
    // it was recorded with no order line: it was one of them, and came first.
    QList<LoadCandidate> NamedBefore{};
};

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
    Moved,           // on the panel's clock as measured, made after one load it may be could have been
                     // made and before another could; not so on this computer's clock: the panel's
                     // clock changed since
};

// What a report does to the panel's clock (rule 8).
struct ClockReading {
    enum class Does {
        Nothing,
        Measures,  // the batch the link saw: it measures the clock (narrows, settles or doubts it)
        Doubts,    // the batch the link saw on a clock changed since, or an older one: a doubt
    };
    Does Is = Does::Nothing;
    MadeWithin Made{};  // what the link saw of the batch: when it was made
    bool Told = false;  // the clerk is told the clock seems changed (nothing older explains it)
    // Doubts: it may as well be an older batch no side of the clock places
    // (the clock changed to another since)
    bool Open = false;
    // Measures: it narrows the clock it agrees with (a hand entry's batch
    // settles or doubts it only: the link saw begin its row, not its asking)
    bool Narrows = true;
};

struct BatchOwner {
    std::optional<LoadCandidate> Load;  // nothing: a load of no order line
    // When the batch was made as the link saw it, where every reading is
    // that batch (on any side of the clock they place it); nothing otherwise.
    std::optional<MadeWithin> Made;
    StampDoubt Doubt = StampDoubt::None;
    // The stamp stands off this computer's time by more than the evidence
    // allows: the panel's date and time are to be checked, and the record's.
    bool StampOff = false;
    // The latest every reading of the evidence puts the batch's making, where
    // each places it; nothing otherwise.
    std::optional<qint64> MadeBefore;
    // The report is this batch of the evidence's Seen: what the link saw of
    // it ends (and of the older ones an earlier report may have been).
    std::optional<int> SeenBatch;
    // It may be these batches of the evidence's Seen, or an older one.
    QList<int> MaybeSeen;
    ClockReading Clock;
    // The settled loads of the panel settled well before the batch may be let
    // go (the link saw it begin and its stamp agrees: the panel reports in order).
    bool MayLetGo = false;
    // The loads it may be (the one taken, if any, first; each order line
    // once); empty when the evidence decided.
    QList<LoadCandidate> MayBe;
    // Loads of its key wait, but the time shows none of them is it (made
    // after a later load of its key took its batch): told.
    bool NoneOfThem = false;
    // The load taken is lent: an older settled load may be it (rule 7).
    bool Lends = false;
    // The load taken is a lent one: its own report. The lent report is the
    // older settled load's (`Older` its place), which every reading agrees
    // on; where more than one older load can be it, the oldest, and
    // `OlderMayBe` names them (rule 7).
    std::optional<int> Older;
    QList<LoadCandidate> OlderMayBe;
    // The lent report of the load taken was this other lent load's own (its
    // place among the lent loads): it takes that one's place, and that one's
    // lent report goes on to the older settled load `Older`.
    std::optional<int> Chained;
    // No older load can be the lent report but loads entered by hand with
    // another stamp: it leaves the lent load's line for none, and this
    // report takes its place.
    bool LentLeaves = false;
};

BatchOwner OwnerOfBatch(const QList<LoadCandidate>& loads, const BatchEvidence& evidence);
