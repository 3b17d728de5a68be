#include "dispatch/queue_file.h"

#include "foundation/data_files.h"
#include "foundation/formatting.h"
#include "foundation/records.h"
#include "platform/cp949.h"
#include "platform/files.h"

#include <QFile>

#include <cstdio>

namespace {

constexpr int RowLength = RecordLayout<QueueRecord>::length;
constexpr int Rows = 2 * DispatchQueue::Rows;
constexpr int CheckLength = 4;
// A kept report: panel (1), stage (1), order line (2), day (8), the frame
// body (111), check (4).
constexpr int BodyLength = 111;
constexpr int ReportLength = 1 + 1 + 2 + 8 + BodyLength + CheckLength;
constexpr int LogMarkWidth = 6;

QByteArray checkOf(QByteArrayView record)
{
    return QByteArray::number(qChecksum(record.first(record.size() - CheckLength)), 16)
        .rightJustified(CheckLength, '0')
        .toUpper();
}

bool checked(QByteArrayView record) { return record.last(CheckLength) == checkOf(record); }

void closeWithCheck(QByteArray& record)
{
    record.replace(record.size() - CheckLength, CheckLength, checkOf(record));
}

bool digits(QStringView text)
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

QByteArray encodeRow(Panel p, int n, const QueueRow& row)
{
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
        if (row.LogMark >= 0)
            r.LogMark = QString::number(row.LogMark).rightJustified(LogMarkWidth, u'0');
    }
    QByteArray bytes = encodeRecord(r);
    closeWithCheck(bytes);
    return bytes;
}

// Row n of panel p, or nothing when the record is not one.
std::optional<QueueRow> decodeRow(QByteArrayView bytes, Panel p, int n)
{
    if (!checked(bytes))
        return std::nullopt;
    const QueueRecord r = decodeRecord<QueueRecord>(bytes);
    const QString orderLine = TrimRight(r.OrderLine);
    const QString day = TrimRight(r.Day);
    const QString status = TrimRight(r.Status);
    const QString mark = TrimRight(r.LogMark);
    if (r.Panel != panelLetter(p) || r.RowNo != QString::number(n) || !digits(orderLine)
        || !knownStatus(status) || !(day.isEmpty() || isValidDate8(day)) || !digits(mark))
        return std::nullopt;
    QueueRow row;
    if (orderLine.isEmpty())
        return row;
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
    row.LogMark = mark.isEmpty() ? -1 : mark.toInt();
    return row;
}

QByteArray encodeReport(const KeptReport& k)
{
    QByteArray bytes;
    bytes.reserve(ReportLength);
    bytes += k.panel == Panel::A ? 'A' : 'B';
    bytes += k.stage == KeptReport::Stage::Record ? '1' : '2';
    bytes += k.OrderLine.toLatin1().leftJustified(2, ' ', true);
    bytes += k.Day.toLatin1().leftJustified(8, ' ', true);
    bytes += k.body.leftJustified(BodyLength, ' ', true);
    bytes += QByteArray(CheckLength, ' ');
    closeWithCheck(bytes);
    return bytes;
}

std::optional<KeptReport> decodeReport(QByteArrayView bytes)
{
    if (!checked(bytes))
        return std::nullopt;
    KeptReport k;
    const char panel = bytes[0], stage = bytes[1];
    const QString orderLine = QString::fromLatin1(bytes.sliced(2, 2)).trimmed();
    const QString day = QString::fromLatin1(bytes.sliced(4, 8)).trimmed();
    if ((panel != 'A' && panel != 'B') || (stage != '1' && stage != '2') || !digits(orderLine)
        || !(day.isEmpty() || isValidDate8(day)))
        return std::nullopt;
    k.panel = panel == 'A' ? Panel::A : Panel::B;
    k.stage = stage == '1' ? KeptReport::Stage::Record : KeptReport::Stage::Count;
    k.OrderLine = orderLine;
    k.Day = day;
    k.body = bytes.sliced(12, BodyLength).toByteArray();
    return k;
}

}  // namespace

QByteArray EncodeQueues(const DispatchQueue& a, const DispatchQueue& b, const QList<KeptReport>& kept)
{
    QByteArray out;
    out.reserve(Rows * RowLength + kept.size() * ReportLength);
    for (Panel p : {Panel::A, Panel::B}) {
        const DispatchQueue& q = p == Panel::A ? a : b;
        for (int n = 1; n <= DispatchQueue::Rows; ++n)
            out += encodeRow(p, n, q.row(n));
    }
    for (const KeptReport& k : kept)
        out += encodeReport(k);
    return out;
}

std::optional<StoredQueues> DecodeQueues(QByteArrayView bytes)
{
    if (bytes.size() < Rows * RowLength || (bytes.size() - Rows * RowLength) % ReportLength != 0)
        return std::nullopt;
    StoredQueues stored;
    for (int i = 0; i < Rows; ++i) {
        const Panel p = i < DispatchQueue::Rows ? Panel::A : Panel::B;
        const int n = i % DispatchQueue::Rows + 1;
        const std::optional<QueueRow> row = decodeRow(bytes.sliced(i * RowLength, RowLength), p, n);
        if (!row)
            return std::nullopt;
        (p == Panel::A ? stored.A : stored.B).row(n) = *row;
    }
    for (qsizetype at = Rows * RowLength; at < bytes.size(); at += ReportLength) {
        const std::optional<KeptReport> k = decodeReport(bytes.sliced(at, ReportLength));
        if (!k)
            return std::nullopt;
        stored.kept << *k;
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
    read.state = QueueFileRead::State::Unreadable;
    if (files::folderExists(path))
        return read;
    try {
        read.bytes = files::readAll(path);
    } catch (const AppError&) {
        return read;
    }
    const std::optional<StoredQueues> queues = DecodeQueues(read.bytes);
    if (!queues)
        return read;
    read.state = QueueFileRead::State::Read;
    read.queues = *queues;
    return read;
}

void WriteQueueFile(const MachinePaths& paths, const ProgramState& state, const QByteArray& bytes)
{
    files::writeWhole(datafiles::workPath(paths, state, QString::fromUtf16(QueueFileName)), bytes);
}

void KeepUnreadableQueueFile(const MachinePaths& paths, const ProgramState& state)
{
    const QString path = datafiles::workPath(paths, state, QString::fromUtf16(QueueFileName));
    if (!files::exists(path))
        return;
    files::rename(path, datafiles::workPath(paths, state, QString::fromUtf16(UnreadableQueueFileName)));
}
