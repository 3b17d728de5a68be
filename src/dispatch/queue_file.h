#pragma once
// The two dispatch queues kept in "queue.dat" of the work folder, so that a
// restart (a crash, a power cut, the main menu's close) finds the loads that
// were queued, sent or being batched, with their statuses, keys and days; the
// batch reports received and not yet wholly on disk; the loads the clerk
// settled, which a late report of theirs still finds; when the panel was
// asked for each load; and how far each panel's clock is off, which tells
// whose batch a report can be.
#include "foundation/dispatch_queue.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

class MachinePaths;
struct ProgramState;

inline constexpr char16_t QueueFileName[] = u"queue.dat";
// Where an unreadable queue file is put aside for a look before it is replaced.
inline constexpr char16_t UnreadableQueueFileName[] = u"queue.dat.bad";

// A batch report received whole, on its way to disk. It is recorded in
// "ha.dat" unless the log holds its batch (told by the batch's identity) or
// a step of it did so already, then counted on its order line unless the
// line's load count has moved past CountBefore: so whatever crash comes
// between the steps, each is done once.
struct StagedBatch {
    // CountBefore when there is nothing to count (no order line, a line the
    // day's file does not hold, or a load the clerk entered by hand, which
    // counted it), and when it is not known yet (it is then read, and kept
    // in the file, before the count is made).
    static constexpr int NoCount = -1;
    static constexpr int CountUnknown = -2;

    ::Panel Panel = ::Panel::A;
    QByteArray Body;            // the frame's body: payload and its two check characters
    QString OrderLine;          // of the load it completes; "" when it named none
    QString Day;                // that load's day (yyyymmdd)
    int CountBefore = NoCount;  // the order line's loads before this batch is counted
    bool OrderAgain = false;    // the clerk had deleted its load: its ordered volume is raised again
    // The clerk had said its held load was not batched and it was asked for
    // again: both batches count, its ordered volume raised by one load.
    bool Twice = false;
    bool AfterHand = false;  // the clerk had been told to enter it by hand
    bool Recorded = false;   // its record reached "ha.dat": never written there again
    // The identity of the clerk's hand entry of this load ("" none): the
    // panel's record takes its place in the log, and is not counted again.
    QByteArray HandEntry{};
    // That hand entry went to the archived day with the log the day end
    // cleared: the batch is in the log of its day already and is not recorded.
    bool HandArchived = false;
    // The batch of a load an earlier report took while it may have been an
    // older load's: this batch takes the place of that earlier record in the
    // log (identity `Replaces`, on order line `ReplacesLine`), whose count
    // on the order line stands for it; the earlier report is staged right
    // after it as the older load's.
    QByteArray Replaces{};
    QString ReplacesLine{};
    // The earlier report so moved: recorded as the older load's late report
    // (`MovedFrom` the order line it stood on, `MovedFor` the batch time of
    // the report that showed it, "yyyymmddhhmmss").
    QString MovedFrom{};
    QString MovedFor{};
    // The earlier record (identity `Replaces`, on order line `ReplacesLine`)
    // was found the older load's once the panel's clock stood as kept: it
    // moves in place to this batch's order line (`MovedFrom` the line it
    // leaves), which counts it; `ReplacesLine` gives its count back, unless
    // that line's load count is no longer `UncountBefore`.
    bool Relines = false;
    int UncountBefore = NoCount;
    // Not kept in the file: whether the file holds this batch.
    bool Stored = false;
};

// A load the clerk took off the queue: batched, to be entered by hand, or not
// batched and deleted (its ordered volume given back). Remembered until its
// report can no longer come, so a report of it that comes after all is
// recorded on its order line and counted once.
struct SettledLoad {
    enum class Answer {
        EnterByHand,  // batched: entered by hand from the panel's printout
        Deleted,      // a silent panel's load, not batched: deleted, its volume given back
        AskedAgain,   // held for checking, not batched: its row waits again (kept for a batch made after all)
    };
    enum class State {
        Waits,     // its report has not come
        Reported,  // its report came (kept a while, so a hand entry made after it is questioned)
    };
    ::Panel Panel = ::Panel::A;
    Answer Settled = Answer::EnterByHand;
    QByteArray Key;     // its load key (mix, volume, truck)
    QString OrderLine;  // two digits
    QString Day;        // the load's day (yyyymmdd)
    QString SettledAt;  // the computer's date and time when the clerk settled it (yyyymmddhhmmss)
    QString AskedAt{};  // when the panel was first asked for it (yyyymmddhhmmss; "" not known)
    State Now = State::Waits;
    QString BatchAt{};       // Reported: the batch's date and time as the panel stamped it (yyyymmddhhmmss)
    QByteArray HandEntry{};  // the identity of the clerk's hand entry of it ("" none)
    bool HandArchived = false;  // that hand entry went to an archived day with the cleared log
    // Deleted, AskedAgain: the panel never answered its (first) request (it
    // may never have had it).
    bool Unanswered = false;
    // EnterByHand: settled while held for checking (the panel listed it no
    // more, and lists it no more).
    bool Unlisted = false;
    // The panel took its request while it was heard holding a load of the
    // same key.
    bool TakenBeside = false;
    // Not kept in the file: a report lent to a later load of its key (on
    // that load's order line) that may be this load's, told where it is let
    // go unreported.
    QString MayBeLine{};
    QByteArray MayBeBody{};
};

// How far a panel's clock is off from this computer's, measured from the
// reports whose batch the link saw begin: a batch the panel stamped at t was
// made between t + Earliest and t + Latest on this computer's clock, the
// width being what the measurement can be wrong by. Narrowed by each such
// report that agrees, taken anew from one that does not; forgotten once a
// stamp shows the clock was moved.
struct PanelClock {
    ::Panel Panel = ::Panel::A;
    qint64 Earliest = 0;  // seconds to add to a panel's time
    qint64 Latest = 0;
    bool Told = false;  // the clerk was told that it stands far off
    // This computer's clock was stepped by this much since the clock was
    // measured (the offsets moved with it): the far-off box names both.
    qint64 Stepped = 0;
    // A report the link saw stood before it on this clock where an older
    // waiting load explained the stamp: an older report, or the clock set
    // back. What it would measure were it the batch the link saw (seconds
    // to add, as above); until a later report the link sees agrees with the
    // one or the other, late reports are not placed by the clock.
    struct Offsets {
        qint64 Earliest = 0;
        qint64 Latest = 0;
        bool operator==(const Offsets&) const = default;
    };
    std::optional<Offsets> Doubt{};
    // The clerk was told the clock seems changed when the doubt came (no
    // older batch explained the report): a report that then agrees with the
    // clock kept is told too (it is back).
    bool DoubtTold = false;
    // The doubt is the measure of a batch the link saw (no older batch's
    // report): where the clock kept then stands, it was changed and is back.
    bool DoubtMeasured = false;
    // The report that doubted it may as well be an older batch that no side
    // of the clock placed (the clock changed to another since): until the
    // doubt settles, a later report may be an older batch of any time too.
    bool DoubtOpen = false;
    bool operator==(const PanelClock&) const = default;
};

// A load that a report took where the evidence could not tell it from an
// older load of its key settled by the clerk and still waiting: the report
// may be that older load's. The load's own report, when it comes, shows the
// earlier one was the older load's: the engine then moves it there.
struct LentLoad {
    enum class Was { Row, Settled };
    ::Panel Panel = ::Panel::A;
    QByteArray Key;
    Was Is = Was::Row;
    QString OrderLine;  // two digits
    QString Day;        // yyyymmdd
    QString AskedAt;    // when the panel was first asked for it (yyyymmddhhmmss)
    QByteArray Body;    // the report it took (the frame's body)
    // The report's stamp stood before what the link saw, on the panel's
    // clock as measured (an older report, or the clock set back): a clock
    // found set back shows it was this load's after all.
    bool ByClock = false;
    // The link saw a batch of its key under way at or after its asking,
    // before the report came: the report may be that batch wherever the clock
    // lets it be made after the asking. Otherwise only a clock that puts it
    // wholly after the asking makes it this load's.
    bool SeenSince = false;
};
// The same lent load, lent the same report.
inline bool sameLent(const LentLoad& a, const LentLoad& b)
{
    return a.Panel == b.Panel && a.Key == b.Key && a.AskedAt == b.AskedAt && a.Body == b.Body;
}

// A load that took its batch while an earlier load of its key still waits
// for its report: a batch made after it was asked for is not the earlier
// load's (the panel took it up after that one).
struct TakenLoad {
    ::Panel Panel = ::Panel::A;
    QByteArray Key;
    QString AskedAt;  // yyyymmddhhmmss
};

// A load a report recorded with no order line was named as, one of several:
// the report was one of them, so the next report of its key is not the
// oldest of them.
struct NamedLoad {
    ::Panel Panel = ::Panel::A;
    QByteArray Key;
    int Kind = 0;       // the kind of load it was (a row, a settled or a lent load)
    QString OrderLine;  // two digits
    QString Day;        // yyyymmdd
    QString AskedAt;    // yyyymmddhhmmss
};

struct StoredQueues {
    DispatchQueue A, B;
    QList<StagedBatch> batches;
    QList<SettledLoad> settled;
    QList<PanelClock> clocks;
    QList<TakenLoad> taken;
    QList<LentLoad> lent;
    QList<NamedLoad> named;
};

// Ten row records, panel A's rows 1..5 then panel B's, then one record per
// row the panel was asked for (when it was), per staged batch, per settled
// load, per panel clock measured and per load taken, each closed by a check
// of its other bytes. The selection is not kept, nor whose request is
// pending.
QByteArray EncodeQueues(const DispatchQueue& a, const DispatchQueue& b,
                        const QList<StagedBatch>& batches = {}, const QList<SettledLoad>& settled = {},
                        const QList<PanelClock>& clocks = {}, const QList<TakenLoad>& taken = {},
                        const QList<LentLoad>& lent = {}, const QList<NamedLoad>& named = {});

// The queues of a whole file, or nothing when it is not ten row records and
// whole further records, a check fails or a field holds what no row does (a
// torn or foreign file, or one of an earlier layout). The rows, batches and
// settled loads of the previous versions' files read: their unwritten
// reports are taken with their count not known, their settled loads as
// settled at the end of the day they were settled, or asked for at a time
// not known; their panel clocks measured from late reports too are not
// taken, those measured from prompt reports only are, as not told.
std::optional<StoredQueues> DecodeQueues(QByteArrayView bytes);

struct QueueFileRead {
    enum class State { Missing, Read, Unreadable } state = State::Missing;
    StoredQueues queues;  // empty unless Read
    QByteArray bytes;     // as found
};
// Reads the file of the state's work folder. A file that cannot be read (a
// folder in its place, an error reading it) is Unreadable.
QueueFileRead ReadQueueFile(const MachinePaths& paths, const ProgramState& state);
// Replaces the file in one step, synced (AppError on failure).
void WriteQueueFile(const MachinePaths& paths, const ProgramState& state, const QByteArray& bytes);
// Moves an unreadable queue file, or a folder in its place, aside as
// "queue.dat.bad" (replacing an earlier one), so that the next write does
// not take it (AppError on failure).
void MoveUnreadableQueueFileAside(const MachinePaths& paths, const ProgramState& state);
