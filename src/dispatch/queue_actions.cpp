/*
 * Decides what the dispatch screen may do with one queue row, from the row's status and, where a
 * request is involved, the panel link's pending request and retry count. Each function that takes
 * a row number, except MoveToEnd, answers a number outside 1..Rows with its neutral result.
 * RequestFailed and ClerkSettles feed CheckSelection and DeleteActionFor, and the order of tests
 * there decides which answer wins when a row fits more than one case.
 */
#include "dispatch/queue_actions.h"

#include "foundation/program_state.h"

bool RequestFailed(const DispatchQueue& queue, const PanelLink& link, int n)
{
    if (n < 1 || n > DispatchQueue::Rows)
        return false;
    // All three must hold. Matching askedRow against the pending request means retries of another
    // row's request never mark this row as failed.
    return queue.row(n).Status == queue_status::sent() && link.RetryCount > 3
        && queue.askedRow(link.PendingRequest) == n;
}

namespace {

// Sent, batching or reserved: the panel holds it or may.
bool takenByPanel(const QueueStatus& status)
{
    return status == queue_status::sent() || status == queue_status::batching()
        || status == queue_status::reserved();
}

}  // namespace

SelectRefusal CheckSelection(const DispatchQueue& queue, const PanelLink& link, int index, bool panelSilent)
{
    if (index < 1 || index > DispatchQueue::Rows)
        return SelectRefusal::Heading;
    const QueueRow& row = queue.row(index);
    if (!row.occupied())
        return SelectRefusal::Empty;
    // A reserved row never counts as Busy, and a failed request or a silent panel lets the clerk
    // pick a sent or batching row.
    if ((row.Status == queue_status::batching() || row.Status == queue_status::sent())
        && !RequestFailed(queue, link, index) && !panelSilent)
        return SelectRefusal::Busy;
    return SelectRefusal::None;
}

bool ClerkSettles(const DispatchQueue& queue, int row, bool panelSilent)
{
    if (row < 1 || row > DispatchQueue::Rows || !queue.row(row).occupied())
        return false;
    const QueueStatus& status = queue.row(row).Status;
    return status == queue_status::toCheck() || (panelSilent && takenByPanel(status));
}

int SelectedLoad(const DispatchQueue& queue)
{
    const int sel = queue.SelectedRow;
    if (sel < 1 || sel > DispatchQueue::Rows || !queue.row(sel).occupied())
        return 0;
    return sel;
}

DeleteAction DeleteActionFor(const DispatchQueue& queue, const PanelLink& link, int row, bool panelSilent)
{
    if (row < 1 || row > DispatchQueue::Rows)
        return DeleteAction::Nothing;
    const QueueStatus& status = queue.row(row).Status;
    if (status.isEmpty())
        return DeleteAction::Remove;
    // This test comes before the reserved one, so on a silent panel a reserved row is asked about
    // rather than cancelled at the panel.
    if (ClerkSettles(queue, row, panelSilent))
        return DeleteAction::AskBatched;
    // A cancellation is handed over only while no other request is pending, because the link holds
    // one pending request.
    if (status == queue_status::reserved())
        return link.PendingRequest.isEmpty() ? DeleteAction::CancelAtPanel : DeleteAction::Wait;
    if (RequestFailed(queue, link, row))
        return DeleteAction::AskThenRemove;
    return DeleteAction::Nothing;
}

MoveAction MoveActionFor(const DispatchQueue& queue, int row)
{
    if (row < 1 || row > DispatchQueue::Rows)
        return MoveAction::Stay;
    const QueueStatus& status = queue.row(row).Status;
    if (status == queue_status::reserved())
        return MoveAction::RefuseReserved;
    if (status == queue_status::toCheck())
        return MoveAction::RefuseHeld;
    if (status == queue_status::batching() || status == queue_status::sent())
        return MoveAction::Stay;
    return MoveAction::Move;
}

void MoveToEnd(DispatchQueue& queue, int row)
{
    // The row is copied before clearRow empties its slot. After compact, firstEmpty gives the slot
    // behind the last load.
    const QueueRow moved = queue.row(row);
    queue.clearRow(row);
    queue.compact();
    queue.row(queue.firstEmpty()) = moved;
}

bool LoadsQueued(const ProgramState& state)
{
    return state.QueueA.row(1).occupied() || state.QueueB.row(1).occupied();
}
