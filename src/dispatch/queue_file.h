#pragma once
// The two dispatch queues kept in "queue.dat" of the work folder, so that a
// restart (a crash, a power cut, the main menu's close) finds the loads that
// were queued, sent or being batched, with their statuses, keys and days; the
// batch reports received and not yet wholly on disk; and the loads the clerk
// settled today, which a late report of theirs still finds.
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
// "ha.dat" unless the log holds its batch (told by the batch's identity), then
// counted on its order line unless the line's load count has moved past
// CountBefore: so whatever crash comes between the steps, each is done once.
struct StagedBatch {
    // CountBefore when there is nothing to count (no order line, or a line
    // the day's file does not hold), and when it is not known yet (it is then
    // read and kept in the file before the count is made).
    static constexpr int NoCount = -1;
    static constexpr int CountUnknown = -2;

    Panel panel = Panel::A;
    QByteArray body;            // the frame's body: payload and its two check characters
    QString OrderLine;          // of the load it completes; "" when it named none
    QString Day;                // that load's day (yyyymmdd)
    int CountBefore = NoCount;  // the order line's loads before this batch is counted
    bool OrderAgain = false;    // the clerk had deleted its load: its ordered volume is raised again
    bool AfterHand = false;     // the clerk had been told to enter it by hand
};

// A load the clerk took off the queue: batched, to be entered by hand, or not
// batched and deleted (its ordered volume given back). Remembered for the day
// it was settled, so a report of it that comes after all is recorded on its
// order line and counted once.
struct SettledLoad {
    enum class Answer { EnterByHand, Deleted };
    Panel panel = Panel::A;
    Answer answer = Answer::EnterByHand;
    QByteArray Key;     // its load key (mix, volume, truck)
    QString OrderLine;  // two digits
    QString Day;        // the load's day (yyyymmdd)
    QString SettledOn;  // the computer's date when the clerk settled it (yyyymmdd)
};

struct StoredQueues {
    DispatchQueue A, B;
    QList<StagedBatch> batches;
    QList<SettledLoad> settled;
};

// Ten row records, panel A's rows 1..5 then panel B's, then one record per
// staged batch and per settled load, each closed by a check of its other
// bytes. The selection is not kept, nor whose request is pending.
QByteArray EncodeQueues(const DispatchQueue& a, const DispatchQueue& b,
                        const QList<StagedBatch>& batches = {}, const QList<SettledLoad>& settled = {});

// The queues of a whole file, or nothing when it is not ten row records and
// whole further records, a check fails or a field holds what no row does (a
// torn or foreign file, or one of an earlier layout). The rows of the previous
// version's files read; its unwritten reports are taken with their count not
// known.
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
