#pragma once
// The two dispatch queues kept in "queue.dat" of the work folder, so that a
// restart (a crash, a power cut, the main menu's close) finds the loads that
// were queued, sent or being batched, with their statuses, keys and days.
#include "foundation/dispatch_queue.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

class MachinePaths;
struct ProgramState;

inline constexpr char16_t QueueFileName[] = u"queue.dat";

// Ten records: panel A's rows 1..5, then panel B's, each closed by a check
// of its other bytes. The selection is not kept.
QByteArray EncodeQueues(const DispatchQueue& a, const DispatchQueue& b);

struct StoredQueues {
    DispatchQueue A, B;
};
// The queues of a whole file, or nothing when it is not ten whole records,
// a check fails or a field holds what no row does (a torn or foreign file).
std::optional<StoredQueues> DecodeQueues(QByteArrayView bytes);

struct QueueFileRead {
    enum class State { Missing, Read, Unreadable } state = State::Missing;
    StoredQueues queues;  // empty unless Read
    QByteArray bytes;     // as found
};
// Reads the file of the state's work folder; an error reading it (AppError)
// goes to the caller.
QueueFileRead ReadQueueFile(const MachinePaths& paths, const ProgramState& state);
// Replaces the file in one step, synced (AppError on failure).
void WriteQueueFile(const MachinePaths& paths, const ProgramState& state, const QByteArray& bytes);
