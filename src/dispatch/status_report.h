#pragma once
// What a panel's status report makes of the rows of its queue: which row each
// listed load is, and the status each row the link works on takes from it.
#include "foundation/dispatch_queue.h"

#include <QByteArray>
#include <QByteArrayView>

#include <array>

// Where a status report lists a row's load.
enum class Listing {
    Batching,  // slot 1: being batched now
    Reserved,  // slot 2 or 3: held in reserve
    Absent,    // in no slot
};

// The report's three slot keys matched to the rows in queue order, one row
// per slot: a row takes the first slot still free that holds its key, so two
// rows of one key (the same truck allowed twice) each need a slot of their
// own. Rows not `considered` take no slot and read Absent.
std::array<Listing, DispatchQueue::Rows>
MatchStatusSlots(const DispatchQueue& queue, const std::array<QByteArray, 3>& slotKeys,
                 const std::array<bool, DispatchQueue::Rows>& considered);

// The row's dispatch request as the link stands when the report comes.
enum class RowRequest {
    None,      // no request of this row waits for the panel's answer
    Waiting,   // sent on a line that stayed open and not answered yet: the
               // report may be older than the request
    Doubtful,  // sent before the line was lost: it may have reached the panel,
               // and its answer was lost with the line
};

struct StatusVerdict {
    QueueStatus status;      // the row's status from now on
    bool answered = false;   // the row's request is settled: it is not sent again
    bool cancelled = false;  // the panel let go of the load it was asked to cancel
};

// The status a report gives a row. Listed, the row is batching or reserved,
// and its request is answered. Not listed: a row that waits stays waiting; a
// request still waiting on an open line stays sent; a reserved row whose
// cancellation the panel was handed has been let go; any other load the panel
// took (sent and answered, a doubtful request, batching, reserved, held) may
// have been batched and is held for the clerk ("확인"), never requested again
// by itself.
StatusVerdict StatusVerdictFor(const QueueStatus& status, Listing listing, RowRequest request,
                               bool cancelHanded);
