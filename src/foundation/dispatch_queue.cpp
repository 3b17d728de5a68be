/*
 * Implements the lookups and upkeep of the dispatch queues and of a panel's link state. Rows are
 * numbered 1..Rows, and 0 means none. The const lookups read through the const row(), so they
 * never change the revision. removeQueueRow ties the two types together: it clears and compacts a
 * row, then drops the link's pending request or cancel key when that row owned it.
 */
#include "foundation/dispatch_queue.h"

#include <atomic>

void DispatchQueue::touch()
{
    // One counter shared by every queue, so a new revision differs from any value any queue has
    // held, not just this one's.
    static std::atomic<quint64> last{0};
    revision_ = ++last;
}

void DispatchQueue::compact()
{
    // compact assigns rows_ directly instead of going through row(), so it must mark the change
    // itself.
    touch();
    std::array<QueueRow, Rows> packed{};
    // Occupied rows 1, 3 and 5 become rows 1..3 in the same order, and rows 4 and 5 end up empty.
    int n = 0;
    for (const auto& r : rows_) {
        if (r.occupied())
            packed[n++] = r;
    }
    rows_ = packed;
}

int DispatchQueue::firstEmpty() const
{
    for (int i = 1; i <= Rows; ++i) {
        if (!row(i).occupied())
            return i;
    }
    return 0;
}

int DispatchQueue::occupiedCount() const
{
    int n = 0;
    for (const auto& r : rows_) {
        if (r.occupied())
            ++n;
    }
    return n;
}

int DispatchQueue::rowOfLoad(const QByteArray& key, const QString& askedAt) const
{
    for (int i = 1; i <= Rows; ++i) {
        if (row(i).occupied() && row(i).Key == key && row(i).AskedAt == askedAt)
            return i;
    }
    return 0;
}

int DispatchQueue::rowWithKey(const QByteArray& key) const
{
    // An empty key names no row, so an occupied row whose Key was never set is not matched.
    if (key.isEmpty())
        return 0;
    for (int i = 1; i <= Rows; ++i) {
        if (row(i).occupied() && row(i).Key == key)
            return i;
    }
    return 0;
}

int DispatchQueue::askedRow(const QByteArray& pendingRequest) const
{
    // A dispatch request is "RES1", then the 9-character key.
    if (!pendingRequest.startsWith("RES1"))
        return 0;
    const QByteArray key = pendingRequest.mid(4, 9);
    for (int i = 1; i <= Rows; ++i) {
        if (row(i).occupied() && row(i).Asked && row(i).Key == key)
            return i;
    }
    return 0;
}

bool DispatchQueue::sameLoadAtPanel(int n) const
{
    const QueueRow& own = row(n);
    for (int i = 1; i <= Rows; ++i) {
        const QueueRow& other = row(i);
        if (i != n && other.occupied() && other.MixNo == own.MixNo && other.LoadVolume == own.LoadVolume
            && other.TruckNo == own.TruckNo && queue_status::knownToPanel(other.Status))
            return true;
    }
    return false;
}

std::array<int, 2> DispatchQueue::linkRows() const
{
    std::array<int, 2> rows{0, 0};
    std::size_t n = 0;
    // Stops once two rows are found: with row 1 held for checking and rows 2..4 occupied, the
    // result is {2, 3}.
    for (int i = 1; i <= Rows && n < rows.size(); ++i) {
        if (row(i).occupied() && row(i).Status != queue_status::toCheck())
            rows[n++] = i;
    }
    return rows;
}

void PanelLink::forgetRequestFor(const QByteArray& key)
{
    if (key.isEmpty())
        return;
    // A request is "RES", "1" or "0", then the 9-character key.
    if (PendingRequest.startsWith("RES") && PendingRequest.mid(4, 9) == key) {
        PendingRequest.clear();
        ResendTicks = 0;
        RetryCount = 0;
    }
    if (CancelKey == key)
        CancelKey.clear();
}

void PanelLink::resetForLoad()
{
    PendingRequest.clear();
    ReceiveBuffer.clear();
    CancelKey.clear();
}

void removeQueueRow(DispatchQueue& queue, PanelLink& link, int n)
{
    if (n < 1 || n > DispatchQueue::Rows)
        return;
    const QByteArray key = queue.row(n).Key;
    // Taken before clearRow, because clearing and compacting lose the row's key and its Asked
    // flag.
    const bool asked = queue.askedRow(link.PendingRequest) == n;
    queue.clearRow(n);
    queue.compact();
    // Another row with the same key keeps its own request.
    if (asked || queue.rowWithKey(key) == 0)
        link.forgetRequestFor(key);
}
