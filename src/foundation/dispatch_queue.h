#pragma once
// The two five-row load queues of the dispatch screen, kept as a model that the
// screen shows and the link engine, completion and slip printer work on, and
// the link state of each batching panel.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <array>

// The two batching panels: A on COM1, B on COM2.
enum class Panel { A, B };

inline QString panelLetter(Panel p) { return p == Panel::A ? QStringLiteral("A") : QStringLiteral("B"); }
inline int panelPort(Panel p) { return p == Panel::A ? 1 : 2; }
// Its place in a pair of per-panel values: A first.
inline int panelIndex(Panel p) { return p == Panel::A ? 0 : 1; }

// A row's status: "", "전송", "금회", "예약" or "확인".
using QueueStatus = QString;

namespace queue_status {
// "" : waits on this computer, not sent.
inline QString none() { return {}; }
// A dispatch request for the row has been sent.
inline QString sent() { return QStringLiteral("전송"); }
// The panel is batching this load now.
inline QString batching() { return QStringLiteral("금회"); }
// The panel holds this load in reserve.
inline QString reserved() { return QStringLiteral("예약"); }
// The panel was batching this load and no longer lists it, and its batch
// report has not come: held for the clerk, never requested again by itself.
inline QString toCheck() { return QStringLiteral("확인"); }
// The panel was told of the load: sent, batching, reserved or held for checking.
inline bool knownToPanel(const QueueStatus& status)
{
    return status == sent() || status == batching() || status == reserved() || status == toCheck();
}
}  // namespace queue_status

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
    QString Day;     // the confirmed day (yyyymmdd) the load was reserved on
    QByteArray Key;  // LoadKey of the last request built for this row; moves with it
    // The pending dispatch request of the panel is this row's.
    bool Asked = false;
    // This computer's date and time when the panel was first asked for the
    // load (yyyymmddhhmmss; "" not yet, or not known): a batch made before
    // it is not this load's.
    QString AskedAt;
    // The panel took the request while it was heard holding a load of the
    // same key: a batch of the key may be that one.
    bool TakenBeside = false;
    // The panel answered the request ("OK!") or listed the load.
    bool Answered = false;

    bool occupied() const { return !OrderLine.isEmpty(); }
};

class DispatchQueue {
public:
    static constexpr int Rows = 5;

    // Row n, 1-based. A row handed out for changing counts as changed.
    QueueRow& row(int n)
    {
        touch();
        return rows_.at(n - 1);
    }
    const QueueRow& row(int n) const { return rows_.at(n - 1); }

    // Empties the data cells of row n (ClearQueueRowA/B); the selection stays.
    void clearRow(int n) { row(n) = QueueRow{}; }
    // Whether a row other than row n holds the same load (mix, volume,
    // truck) with a status the panel knows of: sent, batching, reserved or
    // held for checking.
    bool sameLoadAtPanel(int n) const;
    // Closes the gaps, rows keeping their order (CompactQueueA/B); the selection
    // does not move.
    void compact();
    // First empty row (1..5), 0 when full.
    int firstEmpty() const;
    int occupiedCount() const;
    bool empty() const { return occupiedCount() == 0; }
    void clearAll()
    {
        touch();
        rows_ = {};
    }
    // Row (1..5) whose key is key, 0 when none.
    int rowWithKey(const QByteArray& key) const;
    // Row (1..5) of the load of `key` first asked for at `askedAt`, 0 when none.
    int rowOfLoad(const QByteArray& key, const QString& askedAt) const;
    // The row whose dispatch request the link's pending request is, 0 when none.
    int askedRow(const QByteArray& pendingRequest) const;
    // The rows the panel link works on: the first two occupied rows that are
    // not held for checking (requested, or reported by the panel), 0 where
    // there is none. Held rows wait aside, so the loads behind them go on.
    std::array<int, 2> linkRows() const;

    int SelectedRow = 0;  // 0 = none; a row number, it does not follow a load

    // Changes whenever a row may have changed (any access that can change
    // one), to a value no queue had before: whoever keeps the queues on disk
    // writes them when this differs from what it wrote. The selection is not
    // kept and does not count.
    quint64 revision() const { return revision_; }

private:
    void touch();

    std::array<QueueRow, Rows> rows_{};
    quint64 revision_ = 0;
};

// The link state of one panel. It lives for the whole run of the program; the
// dispatch screen's load empties only the receive buffer and the pending request.
// Texts that travel on the line are CP949 bytes.
struct PanelLink {
    QByteArray ReceiveBuffer;    // received and not yet consumed
    QByteArray LastBatchReport;  // body of the last accepted batch report
    QByteArray FrameBody;        // body of the frame being examined
    QByteArray TransmitText;     // payload to send now; "" = nothing
    QByteArray PendingRequest;   // request waiting for the panel's answer; "" = none
    int ResendTicks = 0;         // ticks since the pending request was last sent
    int ResendLimit = 50;        // resend period in ticks
    int RetryCount = 0;          // sendings of the pending request, the first included
    int ChecksumOk = 0;          // 1 when the last checked frame was right
    // Key of the cancellation last handed to the panel, until "OK5" or "NO!"
    // answers it or its row leaves the queue.
    QByteArray CancelKey;

    // The request now pending drops when the row holding key leaves the queue.
    void forgetRequestFor(const QByteArray& key);
    // Empties the receive buffer and the pending request (screen load).
    void resetForLoad();
};

// Removes row n of a queue: clears it, closes the gap, and drops a request of
// that row still waiting for the panel's answer.
void removeQueueRow(DispatchQueue& queue, PanelLink& link, int n);
