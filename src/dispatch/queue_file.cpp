#include "dispatch/queue_file.h"

#include "foundation/data_files.h"
#include "foundation/formatting.h"
#include "foundation/records.h"
#include "platform/cp949.h"
#include "platform/files.h"

namespace {

constexpr int RecordLength = RecordLayout<QueueRecord>::length;
constexpr int Checked = RecordLength - 4;  // the bytes the check covers
constexpr int Records = 2 * DispatchQueue::Rows;

QByteArray checkOf(QByteArrayView bytes)
{
    return QByteArray::number(qChecksum(bytes.first(Checked)), 16).rightJustified(4, '0').toUpper();
}

bool digits(const QString& text)
{
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

bool knownStatus(const QString& status)
{
    return status.isEmpty() || status == queue_status::sent() || status == queue_status::batching()
        || status == queue_status::reserved() || status == queue_status::toCheck();
}

}  // namespace

QByteArray EncodeQueues(const DispatchQueue& a, const DispatchQueue& b)
{
    QByteArray out;
    out.reserve(Records * RecordLength);
    for (Panel p : {Panel::A, Panel::B}) {
        const DispatchQueue& q = p == Panel::A ? a : b;
        for (int n = 1; n <= DispatchQueue::Rows; ++n) {
            const QueueRow& row = q.row(n);
            QueueRecord r;
            r.Panel = panelLetter(p);
            r.RowNo = QString::number(n);
            if (row.occupied()) {
                r.OrderLine = row.OrderLine;
                r.CustomerName = row.CustomerName;
                r.SiteName = row.SiteName;
                r.MixNo = row.MixNo;
                r.ProductName = row.ProductName;
                r.Shipped = row.Shipped;
                r.LoadVolume = row.LoadVolume;
                r.TruckNo = row.TruckNo;
                r.Status = row.Status;
                r.Day = row.Day;
                r.Key = cp949::decode(row.Key);
            }
            QByteArray bytes = encodeRecord(r);
            bytes.replace(Checked, 4, checkOf(bytes));
            out += bytes;
        }
    }
    return out;
}

std::optional<StoredQueues> DecodeQueues(QByteArrayView bytes)
{
    if (bytes.size() != Records * RecordLength)
        return std::nullopt;
    StoredQueues stored;
    for (int i = 0; i < Records; ++i) {
        const QByteArrayView bytesOf = bytes.sliced(i * RecordLength, RecordLength);
        if (bytesOf.sliced(Checked) != checkOf(bytesOf))
            return std::nullopt;
        const QueueRecord r = decodeRecord<QueueRecord>(bytesOf);
        const Panel p = i < DispatchQueue::Rows ? Panel::A : Panel::B;
        const int n = i % DispatchQueue::Rows + 1;
        const QString orderLine = TrimRight(r.OrderLine);
        const QString day = TrimRight(r.Day);
        const QString status = TrimRight(r.Status);
        if (r.Panel != panelLetter(p) || r.RowNo != QString::number(n) || !digits(orderLine)
            || !knownStatus(status) || !(day.isEmpty() || isValidDate8(day)))
            return std::nullopt;
        if (orderLine.isEmpty())
            continue;
        QueueRow& row = (p == Panel::A ? stored.A : stored.B).row(n);
        row.OrderLine = orderLine;
        row.CustomerName = r.CustomerName;
        row.SiteName = r.SiteName;
        row.MixNo = r.MixNo;
        row.ProductName = r.ProductName;
        row.Shipped = r.Shipped;
        row.LoadVolume = r.LoadVolume;
        row.TruckNo = r.TruckNo;
        row.Status = status;
        row.Day = day;
        // a key is nine characters, blanks included; none at all is all blanks
        row.Key = TrimRight(r.Key).isEmpty() ? QByteArray() : cp949::encode(r.Key);
    }
    stored.A.compact();
    stored.B.compact();
    return stored;
}

QueueFileRead ReadQueueFile(const MachinePaths& paths, const ProgramState& state)
{
    QueueFileRead read;
    const QString path = datafiles::workPath(paths, state, QString::fromUtf16(QueueFileName));
    if (!files::exists(path))
        return read;
    read.bytes = files::readAll(path);
    const std::optional<StoredQueues> queues = DecodeQueues(read.bytes);
    if (!queues) {
        read.state = QueueFileRead::State::Unreadable;
        return read;
    }
    read.state = QueueFileRead::State::Read;
    read.queues = *queues;
    return read;
}

void WriteQueueFile(const MachinePaths& paths, const ProgramState& state, const QByteArray& bytes)
{
    files::writeWhole(datafiles::workPath(paths, state, QString::fromUtf16(QueueFileName)), bytes);
}
