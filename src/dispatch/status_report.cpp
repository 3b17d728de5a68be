/*
 * Matches a status report's three slot keys to the queue's rows, then turns one row's listing,
 * stored status and pending request into the status it takes next. MatchStatusSlots gives one
 * Listing per row, and StatusVerdictFor takes one such Listing together with that row's status,
 * request state and cancellation flag.
 */
#include "dispatch/status_report.h"

std::array<Listing, DispatchQueue::Rows>
MatchStatusSlots(const DispatchQueue& queue, const std::array<QByteArray, 3>& slotKeys,
                 const std::array<bool, DispatchQueue::Rows>& considered)
{
    std::array<Listing, DispatchQueue::Rows> listings;
    listings.fill(Listing::Absent);
    // Claimed slots are skipped. With rows 1 and 2 both of key "A" and slots {"A", "", "A"}, row 1
    // takes slot 1 (Batching) and row 2 takes slot 3 (Reserved).
    std::array<bool, 3> taken{};
    for (int r = 1; r <= DispatchQueue::Rows; ++r) {
        const QByteArray& key = queue.row(r).Key;
        // A row without a key never claims a slot.
        if (!considered[r - 1] || key.isEmpty())
            continue;
        for (std::size_t s = 0; s < slotKeys.size(); ++s) {
            if (taken[s] || slotKeys[s] != key)
                continue;
            taken[s] = true;
            listings[r - 1] = s == 0 ? Listing::Batching : Listing::Reserved;
            break;
        }
    }
    return listings;
}

StatusVerdict StatusVerdictFor(const QueueStatus& status, Listing listing, RowRequest request,
                               bool cancelHanded)
{
    if (listing == Listing::Batching)
        return {queue_status::batching(), request != RowRequest::None, false};
    if (listing == Listing::Reserved)
        return {queue_status::reserved(), request != RowRequest::None, false};
    // The checks run in order, so any listing outweighs the stored status. An unlisted row with no
    // status stays at none.
    if (status.isEmpty())
        return {queue_status::none(), false, false};
    if (status == queue_status::sent() && request == RowRequest::Waiting)
        return {queue_status::sent(), false, false};
    if (status == queue_status::reserved() && cancelHanded)
        return {queue_status::reserved(), false, true};
    // Only a request still pending counts as answered here.
    return {queue_status::toCheck(), request != RowRequest::None, false};
}
