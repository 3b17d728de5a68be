#pragma once
// Whose load a panel's batch report is: a row of the queue, a load the clerk
// settled, or none (a load of no order line). One rule, on the loads of the
// report's key and on what tells when the batch was made:
//
// - A report the link saw come promptly (the panel said it was batching the
//   load a few seconds before, its line up since) was made between that
//   status and its arrival, whatever the panel stamped on it.
// - Another report is placed by its stamp on the panel's clock as measured
//   from such prompt reports, give or take what that measurement can be
//   wrong by. A stamp that cannot be true on that clock (after the report's
//   own arrival, or against a prompt report's own evidence), or a date that
//   cannot be read, shows the clock was moved: the time then decides nothing.
// - A batch is not the load of a row asked for after it was made, nor of a
//   load the clerk settled before it was made.
// - Where the time tells, a settled load comes before a row of its key (the
//   first settled of them), except that a row the panel was asked for and a
//   settled load both possible is a case the evidence cannot decide.
// - Where the evidence cannot decide, nothing is guessed that costs a load: a
//   row the panel was asked for comes first, then a load settled as batched
//   (its hand entry stands for the batch), then a row waiting; a load settled
//   as not batched is never taken (it would be ordered again).
#include "dispatch/queue_file.h"

#include <QList>

#include <optional>

// When a batch was made on this computer's clock (seconds of walltime), as
// far as the evidence tells.
struct MadeWithin {
    qint64 Earliest = 0;
    qint64 Latest = 0;
};

// A report is prompt when the panel's status said it was batching the load
// at most this long before it came, the line up all the while.
inline constexpr double PromptSeconds = 15;
// What the status that listed the load as batching may be older than its
// arrival says (the panel's own delay, the line, the tick).
inline constexpr qint64 PromptSlackSeconds = 2;
// The batch of a prompt report that came `sinceBatching` seconds after the
// status that said the panel was batching it.
MadeWithin promptlyMade(qint64 arrived, double sinceBatching);

// What tells when a report's batch was made.
struct BatchEvidence {
    std::optional<qint64> Stamped;     // the panel's batch date and time; nothing when it cannot be read
    qint64 Arrived = 0;                // this computer's date and time at its arrival
    std::optional<MadeWithin> Prompt;  // a prompt report: made within this
    std::optional<PanelClock> Clock;   // the panel's clock as measured
};

// A load the report's key names.
struct LoadCandidate {
    enum class Kind { Queued, Settled };
    Kind Is = Kind::Queued;
    int Index = 0;                  // its row number (Queued) or its place in the settled list
    bool Asked = false;             // Queued: the panel was told of it (sent, batching, reserved, held)
    std::optional<qint64> AskedAt;  // Queued: when the panel was first asked for it, where known
    qint64 SettledAt = 0;           // Settled: when the clerk settled it
    SettledLoad::Answer Answer = SettledLoad::Answer::EnterByHand;  // Settled: the clerk's answer
    QString OrderLine, Day;                                         // for the clerk's box
};

struct BatchOwner {
    std::optional<LoadCandidate> Load;  // nothing: a load of no order line
    // When the batch was made as the evidence tells; nothing where the time
    // decided nothing.
    std::optional<MadeWithin> Made;
    bool ClockMoved = false;  // the panel's clock as measured no longer holds
    // The settled loads of the panel settled well before the batch may be let
    // go (a prompt report with a true stamp: the panel reports in order).
    bool MayLetGo = false;
    // The evidence could not tell which of these loads it is (the one taken,
    // if any, first); empty when it could.
    QList<LoadCandidate> MayBe;
};

BatchOwner OwnerOfBatch(const QList<LoadCandidate>& loads, const BatchEvidence& evidence);
