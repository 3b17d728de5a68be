#include "foundation/dispatch_queue.h"

void DispatchQueue::compact()
{
    std::array<QueueRow, Rows> packed{};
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
