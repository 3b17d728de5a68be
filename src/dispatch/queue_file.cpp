#include "dispatch/queue_file.h"

#include "foundation/data_files.h"
#include "foundation/formatting.h"
#include "foundation/records.h"
#include "platform/cp949.h"
#include "platform/files.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

constexpr int RowLength = RecordLayout<QueueRecord>::length;
constexpr int Rows = 2 * DispatchQueue::Rows;
constexpr int CheckLength = 4;
constexpr int BodyLength = 111;
// A staged batch: "K", panel (1), order line (2), day (8), count before (5
// digits; blank when there is nothing to count, "?????" when not known yet),
// "O" or blank, "H" or blank, the frame body (111), check (4).
constexpr char BatchTag = 'K';
constexpr int CountWidth = 5;
constexpr int BatchLength = 1 + 1 + 2 + 8 + CountWidth + 1 + 1 + BodyLength + CheckLength;
// A settled load: "S", panel (1), answer "Y" or "N" (1), key (9), order line
// (2), day (8), settled on (8), check (4).
constexpr char SettledTag = 'S';
constexpr int KeyLength = 9;
constexpr int SettledLength = 1 + 1 + 1 + KeyLength + 2 + 8 + 8 + CheckLength;
// A report the previous version kept unwritten: panel, stage "1" or "2",
// order line (2), day (8), the frame body (111), check (4).
constexpr int EarlierReportLength = 1 + 1 + 2 + 8 + BodyLength + CheckLength;

QByteArray checkOf(QByteArrayView record)
{
    return QByteArray::number(qChecksum(record.first(record.size() - CheckLength)), 16)
        .rightJustified(CheckLength, '0')
        .toUpper();
}

bool checked(QByteArrayView record) { return record.last(CheckLength) == checkOf(record); }

void closeWithCheck(QByteArray& record)
{
    record += QByteArray(CheckLength, ' ');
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

bool knownStatus(const QString& status) { return status.isEmpty() || queue_status::knownToPanel(status); }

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
    }
    QByteArray bytes = encodeRecord(r);
    bytes.chop(CheckLength);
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
    const QString spare = TrimRight(r.Spare);
    if (r.Panel != panelLetter(p) || r.RowNo != QString::number(n) || !digits(orderLine)
        || !knownStatus(status) || !(day.isEmpty() || isValidDate8(day)) || !digits(spare))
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
    return row;
}

char panelByte(Panel p) { return p == Panel::A ? 'A' : 'B'; }

std::optional<Panel> panelOf(char c)
{
    if (c == 'A')
        return Panel::A;
    if (c == 'B')
        return Panel::B;
    return std::nullopt;
}

QByteArray fixed(const QString& text, int width) { return text.toLatin1().leftJustified(width, ' ', true); }

QString trimmed(QByteArrayView bytes) { return QString::fromLatin1(bytes).trimmed(); }

bool dayOrBlank(const QString& day) { return day.isEmpty() || isValidDate8(day); }

QByteArray encodeBatch(const StagedBatch& b)
{
    QByteArray bytes;
    bytes.reserve(BatchLength);
    bytes += BatchTag;
    bytes += panelByte(b.panel);
    bytes += fixed(b.OrderLine, 2);
    bytes += fixed(b.Day, 8);
    bytes += b.CountBefore >= 0 ? QByteArray::number(b.CountBefore).rightJustified(CountWidth, '0')
        : b.CountBefore == StagedBatch::CountUnknown ? QByteArray(CountWidth, '?')
                                                     : QByteArray(CountWidth, ' ');
    bytes += b.OrderAgain ? 'O' : ' ';
    bytes += b.AfterHand ? 'H' : ' ';
    bytes += b.body.leftJustified(BodyLength, ' ', true);
    closeWithCheck(bytes);
    return bytes;
}

// What both forms of a staged batch begin with: the panel (at `panelAt`),
// the order line and the day (bytes 2 to 11), under a right check; nothing
// where they are not a row's.
std::optional<StagedBatch> batchHead(QByteArrayView bytes, qsizetype panelAt)
{
    const std::optional<Panel> panel = panelOf(bytes[panelAt]);
    StagedBatch b;
    b.OrderLine = trimmed(bytes.sliced(2, 2));
    b.Day = trimmed(bytes.sliced(4, 8));
    if (!checked(bytes) || !panel || !digits(b.OrderLine) || !dayOrBlank(b.Day))
        return std::nullopt;
    b.panel = *panel;
    return b;
}

std::optional<StagedBatch> decodeBatch(QByteArrayView bytes)
{
    std::optional<StagedBatch> head = batchHead(bytes, 1);
    const QByteArrayView count = bytes.sliced(12, CountWidth);
    const char again = bytes[12 + CountWidth], hand = bytes[13 + CountWidth];
    if (!head || (again != 'O' && again != ' ') || (hand != 'H' && hand != ' '))
        return std::nullopt;
    StagedBatch& b = *head;
    if (count == QByteArrayView("?????"))
        b.CountBefore = StagedBatch::CountUnknown;
    else if (count.trimmed().isEmpty())
        b.CountBefore = StagedBatch::NoCount;
    else if (digits(QString::fromLatin1(count)))
        b.CountBefore = count.toByteArray().toInt();
    else
        return std::nullopt;
    b.OrderAgain = again == 'O';
    b.AfterHand = hand == 'H';
    b.body = bytes.sliced(14 + CountWidth, BodyLength).toByteArray();
    return head;
}

QByteArray encodeSettled(const SettledLoad& s)
{
    QByteArray bytes;
    bytes.reserve(SettledLength);
    bytes += SettledTag;
    bytes += panelByte(s.panel);
    bytes += s.answer == SettledLoad::Answer::EnterByHand ? 'Y' : 'N';
    bytes += s.Key.leftJustified(KeyLength, ' ', true);
    bytes += fixed(s.OrderLine, 2);
    bytes += fixed(s.Day, 8);
    bytes += fixed(s.SettledOn, 8);
    closeWithCheck(bytes);
    return bytes;
}

std::optional<SettledLoad> decodeSettled(QByteArrayView bytes)
{
    if (!checked(bytes))
        return std::nullopt;
    const std::optional<Panel> panel = panelOf(bytes[1]);
    const char answer = bytes[2];
    SettledLoad s;
    s.Key = bytes.sliced(3, KeyLength).toByteArray();
    s.OrderLine = trimmed(bytes.sliced(12, 2));
    s.Day = trimmed(bytes.sliced(14, 8));
    s.SettledOn = trimmed(bytes.sliced(22, 8));
    if (!panel || (answer != 'Y' && answer != 'N') || !digits(s.OrderLine) || !dayOrBlank(s.Day)
        || !isValidDate8(s.SettledOn))
        return std::nullopt;
    s.panel = *panel;
    s.answer = answer == 'Y' ? SettledLoad::Answer::EnterByHand : SettledLoad::Answer::Deleted;
    return s;
}

// A report the previous version kept: recorded or not, its count is not
// known, so it is read from the order line before it is made.
std::optional<StagedBatch> decodeEarlierReport(QByteArrayView bytes)
{
    std::optional<StagedBatch> b = batchHead(bytes, 0);
    if (!b || (bytes[1] != '1' && bytes[1] != '2'))
        return std::nullopt;
    b->body = bytes.sliced(12, BodyLength).toByteArray();
    b->CountBefore = b->OrderLine.isEmpty() ? StagedBatch::NoCount : StagedBatch::CountUnknown;
    return b;
}

}  // namespace

QByteArray EncodeQueues(const DispatchQueue& a, const DispatchQueue& b, const QList<StagedBatch>& batches,
                        const QList<SettledLoad>& settled)
{
    QByteArray out;
    out.reserve(Rows * RowLength + batches.size() * BatchLength + settled.size() * SettledLength);
    for (Panel p : {Panel::A, Panel::B}) {
        const DispatchQueue& q = p == Panel::A ? a : b;
        for (int n = 1; n <= DispatchQueue::Rows; ++n)
            out += encodeRow(p, n, q.row(n));
    }
    for (const StagedBatch& batch : batches)
        out += encodeBatch(batch);
    for (const SettledLoad& s : settled)
        out += encodeSettled(s);
    return out;
}

std::optional<StoredQueues> DecodeQueues(QByteArrayView bytes)
{
    if (bytes.size() < Rows * RowLength)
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
    // The further records, each known by its first byte.
    for (qsizetype at = Rows * RowLength; at < bytes.size();) {
        const char tag = bytes[at];
        const int length = tag == BatchTag ? BatchLength
            : tag == SettledTag            ? SettledLength
            : panelOf(tag)                 ? EarlierReportLength
                                           : 0;
        if (length == 0 || bytes.size() - at < length)
            return std::nullopt;
        const QByteArrayView record = bytes.sliced(at, length);
        at += length;
        if (tag == SettledTag) {
            const std::optional<SettledLoad> s = decodeSettled(record);
            if (!s)
                return std::nullopt;
            stored.settled << *s;
            continue;
        }
        const std::optional<StagedBatch> b
            = tag == BatchTag ? decodeBatch(record) : decodeEarlierReport(record);
        if (!b)
            return std::nullopt;
        stored.batches << *b;
    }
    stored.A.compact();
    stored.B.compact();
    return stored;
}

QueueFileRead ReadQueueFile(const MachinePaths& paths, const ProgramState& state)
{
    QueueFileRead read;
    const QString path = datafiles::workPath(paths, state, QString::fromUtf16(QueueFileName));
    if (files::folderExists(path)) {
        read.state = QueueFileRead::State::Unreadable;
        return read;
    }
    if (!files::exists(path))
        return read;
    read.state = QueueFileRead::State::Unreadable;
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

void MoveUnreadableQueueFileAside(const MachinePaths& paths, const ProgramState& state)
{
    const QString path = datafiles::workPath(paths, state, QString::fromUtf16(QueueFileName));
    if (!files::exists(path) && !files::folderExists(path))
        return;
    const QString aside = datafiles::workPath(paths, state, QString::fromUtf16(UnreadableQueueFileName));
    // a folder is not renamed over a file, nor over a folder that holds anything
    if (files::folderExists(aside) && !QDir(aside).removeRecursively())
        throw AppError(err::PathFileAccess);
    if (files::folderExists(path) && files::exists(aside))
        files::remove(aside);
    files::rename(path, aside);
}
