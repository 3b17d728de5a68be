#pragma once
// The two five-row load queues of the dispatch screen, kept as a model that the
// screen shows and the link engine, completion and slip printer work on.
#include <QString>
#include <array>

// A row's status: "", "전송", "금회" or "예약".
using QueueStatus = QString;

struct QueueRow {
    QString OrderLine;     // two digits; "" marks an empty row
    QString CustomerName;  // as read from the schedule line (24 bytes)
    QString SiteName;      // as read (24 bytes)
    QString MixNo;         // three characters
    QString ProductName;   // 10 characters
    QString Shipped;       // shipped volume at reservation, hundredths in 7 columns
    QString LoadVolume;    // "6.00"
    QString TruckNo;       // three digits
    QueueStatus Status;
    QString Day;           // the confirmed day (yyyymmdd) the load was reserved on
    QString Key;           // the request key that belongs to this row (moves with it)

    bool occupied() const { return !OrderLine.isEmpty(); }
};

class DispatchQueue {
public:
    static constexpr int Rows = 5;

    // Row n, 1-based.
    QueueRow& row(int n) { return rows_.at(n - 1); }
    const QueueRow& row(int n) const { return rows_.at(n - 1); }

    void clearRow(int n) { row(n) = QueueRow{}; }
    // Closes gaps in one pass; the selection does not move.
    void compact();
    // First empty row (1..5), 0 when full.
    int firstEmpty() const;
    int occupiedCount() const;
    bool empty() const { return !row(1).occupied() && occupiedCount() == 0; }
    void clearAll() { rows_ = {}; }

    int SelectedRow = 0;  // 0 = none

private:
    std::array<QueueRow, Rows> rows_{};
};
