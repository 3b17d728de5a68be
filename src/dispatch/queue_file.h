#pragma once
// The two dispatch queues kept in "queue.dat" of the work folder, so that a
// restart (a crash, a power cut, the main menu's close) finds the loads that
// were queued, sent or being batched, with their statuses, keys and days, and
// the batch reports that were received but not yet written.
#include "foundation/dispatch_queue.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

class MachinePaths;
struct ProgramState;

inline constexpr char16_t QueueFileName[] = u"queue.dat";
// Where an unreadable queue file is kept for a look before it is replaced.
inline constexpr char16_t UnreadableQueueFileName[] = u"queue.dat.bad";

// A batch report received whole whose load is not yet written to "ha.dat"
// (Record) or not yet counted on its order line (Count): kept until the disk
// takes it, and then written once.
struct KeptReport {
    enum class Stage { Record, Count };
    Panel panel = Panel::A;
    Stage stage = Stage::Record;
    QByteArray body;    // the frame's body: payload and its two check characters
    QString OrderLine;  // of the queued load it completes; "" when it named none
    QString Day;        // that load's day (yyyymmdd)
};

struct StoredQueues {
    DispatchQueue A, B;
    QList<KeptReport> kept;
};

// Ten row records, panel A's rows 1..5 then panel B's, and one record per
// kept report, each closed by a check of its other bytes. The selection is
// not kept, nor whose request is pending.
QByteArray EncodeQueues(const DispatchQueue& a, const DispatchQueue& b, const QList<KeptReport>& kept = {});

// The queues of a whole file, or nothing when it is not ten row records and
// whole report records, a check fails or a field holds what no row does (a
// torn or foreign file, or one of an earlier layout).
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
// Moves an unreadable queue file aside as "queue.dat.bad" (replacing an
// earlier one), so that the next write does not take it (AppError on failure).
void KeepUnreadableQueueFile(const MachinePaths& paths, const ProgramState& state);
