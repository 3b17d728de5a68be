#include "dispatch/queue_actions.h"

#include "foundation/program_state.h"

bool RequestFailed(const DispatchQueue& queue, const PanelLink& link, int n)
{
    if (n < 1 || n > DispatchQueue::Rows)
        return false;
    const QueueRow& row = queue.row(n);
    return row.Status == queue_status::sent() && !row.Key.isEmpty() && link.RetryCount > 3
        && link.PendingRequest.startsWith("RES1") && link.PendingRequest.mid(4, 9) == row.Key;
}

SelectRefusal CheckSelection(const DispatchQueue& queue, const PanelLink& link, int index)
{
    if (index < 1 || index > DispatchQueue::Rows)
        return SelectRefusal::Heading;
    const QueueRow& row = queue.row(index);
    if (!row.occupied())
        return SelectRefusal::Empty;
    if ((row.Status == queue_status::batching() || row.Status == queue_status::sent())
        && !RequestFailed(queue, link, index))
        return SelectRefusal::Busy;
    return SelectRefusal::None;
}

int SelectedLoad(const DispatchQueue& queue)
{
    const int sel = queue.SelectedRow;
    if (sel < 1 || sel > DispatchQueue::Rows || !queue.row(sel).occupied())
        return 0;
    return sel;
}

DeleteAction DeleteActionFor(const DispatchQueue& queue, const PanelLink& link, int row)
{
    if (row < 1 || row > DispatchQueue::Rows)
        return DeleteAction::Nothing;
    const QueueStatus& status = queue.row(row).Status;
    if (status.isEmpty())
        return DeleteAction::Remove;
    if (status == queue_status::reserved())
        return link.PendingRequest.isEmpty() ? DeleteAction::CancelAtPanel : DeleteAction::Wait;
    if (status == queue_status::toCheck())
        return DeleteAction::AskBatched;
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
    const QueueRow moved = queue.row(row);
    queue.clearRow(row);
    queue.compact();
    queue.row(queue.firstEmpty()) = moved;
}

bool LoadsQueued(const ProgramState& state)
{
    return state.QueueA.row(1).occupied() || state.QueueB.row(1).occupied();
}
