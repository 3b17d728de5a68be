#include "dispatch/queue_file.h"

#include "dispatch/shipment_log_index.h"
#include "foundation/data_files.h"
#include "foundation/formatting.h"
#include "foundation/records.h"
#include "platform/cp949.h"
#include "platform/files.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int RowLength = RecordLayout<QueueRecord>::length;
constexpr int Rows = 2 * DispatchQueue::Rows;
constexpr int CheckLength = 4;
constexpr int BodyLength = 111;
constexpr int KeyLength = 9;
constexpr int IdentityLength = ShipmentLogIndex::IdentityLength;
constexpr int StampLength = 14;  // yyyymmddhhmmss
constexpr int CountWidth = 5;
// A staged batch: "M", panel (1), order line (2), day (8), count before (5
// digits; blank when there is nothing to count, "?????" when not known yet),
// "O" or blank, "H" or blank, "R" (recorded) or blank, "A" (its hand entry
// archived) or blank, the hand entry's identity (blank: none), the frame
// body (111), check (4).
constexpr char BatchTag = 'M';
constexpr int BatchLength = 1 + 1 + 2 + 8 + CountWidth + 4 + IdentityLength + BodyLength + CheckLength;
// A staged batch that takes the place of another record, or an earlier
// report moved to an older load: "N", as "M", then the identity of the
// record it replaces (blank: none), that record's order line (2), the order
// line an earlier report is moved from (2) and the batch time of the report
// that showed it (14), check (4).
constexpr char PlacedBatchTag = 'N';
constexpr int PlacedBatchLength = BatchLength + IdentityLength + 2 + 2 + 14;
// An earlier record moved in place to an older load's order line: "W", as
// "N", then the load count its line had before it gave the count back (blank:
// none; "?????" not read yet), check (4).
constexpr char RelinedBatchTag = 'W';
constexpr int RelinedBatchLength = PlacedBatchLength + CountWidth;
// The previous version's staged batch: "K", panel, order line, day, count,
// "O" or blank, "H" or blank, the frame body, check.
constexpr char EarlierBatchTag = 'K';
constexpr int EarlierBatchLength = 1 + 1 + 2 + 8 + CountWidth + 1 + 1 + BodyLength + CheckLength;
// A settled load: "V", panel (1), answer "Y" or "N" (1), "W" (waits) or "R"
// (reported), key (9), order line (2), day (8), settled at (14), batch at
// (14, blank while it waits), the hand entry's identity (blank: none), "A"
// (archived) or blank, asked at (14, blank: not known), check (4).
constexpr char SettledTag = 'V';
constexpr int SettledLength = 1 + 1 + 1 + 1 + KeyLength + 2 + 8 + StampLength + StampLength + IdentityLength
    + 1 + StampLength + CheckLength;
// A settled load the panel took while it was heard holding a load of its
// key: "F", as "V".
constexpr char SettledBesideTag = 'F';
// The previous version's settled load: "L", as "V" without the time it was
// asked for.
constexpr char PreviousSettledTag = 'L';
constexpr int PreviousSettledLength = SettledLength - StampLength;
// The settled load of the version before: "S", panel, answer, key, order
// line, day, settled on (8, the date only), check.
constexpr char EarlierSettledTag = 'S';
constexpr int EarlierSettledLength = 1 + 1 + 1 + KeyLength + 2 + 8 + 8 + CheckLength;
// A panel's clock: "G", panel (1), the earliest and the latest offset (each
// a sign and 10 digits of seconds), "T" (told as far off) or blank, check.
constexpr char ClockTag = 'G';
constexpr int OffsetWidth = 11;
constexpr int ClockLength = 1 + 1 + 2 * OffsetWidth + 1 + CheckLength;
// A panel's clock with a step of this computer's clock or a doubt: "J", as
// "G", then the step (11), "D" (in doubt; "d" told to the clerk, "M" measured
// on a batch the link saw, "O" open to an older batch of any time, "o" that
// and told) or blank and the doubt's earliest and latest
// offset (11 each, zeros without a doubt), check.
constexpr char SteppedClockTag = 'J';
constexpr int SteppedClockLength = ClockLength + OffsetWidth + 1 + 2 * OffsetWidth;
// The previous version's clock: "P", as "G" without its flag.
constexpr char PreviousClockTag = 'P';
constexpr int PreviousClockLength = 1 + 1 + 2 * OffsetWidth + CheckLength;
// The clock of the version before: "C", panel, five differences of 11, check.
constexpr char EarlierClockTag = 'C';
constexpr int EarlierClockLength = 1 + 1 + 5 * OffsetWidth + CheckLength;
// When the panel was first asked for a row's load: "Q", panel (1), row (1),
// the computer's date and time (14), check (4).
constexpr char AskedTag = 'Q';
constexpr int AskedLength = 1 + 1 + 1 + StampLength + CheckLength;
// The same for a row the panel took while it was heard holding a load of its
// key: "E", as "Q"; for a row whose request the panel answered (or whose load
// it listed): "H", and "I" taken beside.
constexpr char AskedBesideTag = 'E';
constexpr char AnsweredTag = 'H';
constexpr char AnsweredBesideTag = 'I';
// A load that took its batch: "T", panel (1), key (9), asked at (14), check (4).
constexpr char TakenTag = 'T';
constexpr int TakenLength = 1 + 1 + KeyLength + StampLength + CheckLength;
// A load taken by a report that may be an older load's: "D", panel (1),
// "R" (a row) or "S" (a settled load), "C" (its stamp stood before what the
// link saw), "B" (that, and the link saw a batch of its key under way
// since its asking), "S" (only the latter) or blank, key (9), order line
// (2), day (8), asked at (14), the report's frame body (111), check (4).
// A load a report with no order line was named as: "U", panel (1), kind
// (1 digit), key (9), order line (2), day (8), asked at (14), check (4).
constexpr char NamedTag = 'U';
constexpr int NamedLength = 1 + 1 + 1 + KeyLength + 2 + 8 + StampLength + CheckLength;
constexpr char LentTag = 'D';
constexpr int LentLength = 1 + 1 + 1 + 1 + KeyLength + 2 + 8 + StampLength + BodyLength + CheckLength;
// A report the version before them kept unwritten: panel, stage "1" or "2",
// order line (2), day (8), the frame body (111), check (4).
constexpr int EarlierReportLength = 1 + 1 + 2 + 8 + BodyLength + CheckLength;

// Four upper-case hexadecimal digits of the CRC of the bytes before them.
QByteArray crcOf(QByteArrayView record)
{
    const QByteArrayView checkedBytes = record.first(record.size() - CheckLength);
    const quint16 crc = qChecksum(checkedBytes);
    return QByteArray::number(crc, 16).rightJustified(CheckLength, '0').toUpper();
}

bool checked(QByteArrayView record) { return record.last(CheckLength) == crcOf(record); }

void closeWithCheck(QByteArray& record)
{
    record += QByteArray(CheckLength, ' ');
    record.replace(record.size() - CheckLength, CheckLength, crcOf(record));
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

char panelByte(::Panel p) { return p == ::Panel::A ? 'A' : 'B'; }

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

QByteArray countField(int count)
{
    return count >= 0                        ? QByteArray::number(count).rightJustified(CountWidth, '0')
        : count == StagedBatch::CountUnknown ? QByteArray(CountWidth, '?')
                                             : QByteArray(CountWidth, ' ');
}

std::optional<int> countOf(QByteArrayView field)
{
    if (field == QByteArrayView("?????"))
        return StagedBatch::CountUnknown;
    if (field.trimmed().isEmpty())
        return StagedBatch::NoCount;
    if (digits(QString::fromLatin1(field)))
        return field.toByteArray().toInt();
    return std::nullopt;
}

bool flag(char c, char set) { return c == set; }
bool flagOrBlank(char c, char set) { return c == set || c == ' '; }

// An identity field: all blanks for none.
QByteArray identityField(const QByteArray& identity)
{
    return identity.isEmpty() ? QByteArray(IdentityLength, ' ')
                              : identity.leftJustified(IdentityLength, ' ', true);
}
QByteArray identityOf(QByteArrayView field)
{
    return field.trimmed().isEmpty() ? QByteArray() : field.toByteArray();
}

bool stampOrBlank(const QString& stamp)
{
    return stamp.isEmpty() || (stamp.size() == StampLength && digits(stamp) && isValidDate8(stamp.left(8)));
}

bool placed(const StagedBatch& b) { return !b.Replaces.isEmpty() || !b.MovedFrom.isEmpty(); }

QByteArray encodeBatch(const StagedBatch& b)
{
    QByteArray bytes;
    bytes.reserve(PlacedBatchLength);
    bytes += b.Relines ? RelinedBatchTag : placed(b) ? PlacedBatchTag : BatchTag;
    bytes += panelByte(b.Panel);
    bytes += fixed(b.OrderLine, 2);
    bytes += fixed(b.Day, 8);
    bytes += countField(b.CountBefore);
    bytes += b.OrderAgain ? (b.Twice ? 'T' : 'O') : ' ';
    bytes += b.AfterHand ? 'H' : ' ';
    bytes += b.Recorded ? 'R' : ' ';
    bytes += b.HandArchived ? 'A' : ' ';
    bytes += identityField(b.HandEntry);
    bytes += b.Body.leftJustified(BodyLength, ' ', true);
    if (placed(b)) {
        bytes += identityField(b.Replaces);
        bytes += fixed(b.ReplacesLine, 2);
        bytes += fixed(b.MovedFrom, 2);
        bytes += fixed(b.MovedFor, StampLength);
    }
    if (b.Relines)
        bytes += countField(b.UncountBefore);
    closeWithCheck(bytes);
    return bytes;
}

// What every form of a staged batch begins with: the panel (at `panelAt`),
// the order line and the day (bytes 2 to 11), under a right check; nothing
// where they are not a row's.
std::optional<StagedBatch> batchHead(QByteArrayView bytes, qsizetype panelAt)
{
    const std::optional<::Panel> panel = panelOf(bytes[panelAt]);
    StagedBatch b;
    b.OrderLine = trimmed(bytes.sliced(2, 2));
    b.Day = trimmed(bytes.sliced(4, 8));
    if (!checked(bytes) || !panel || !digits(b.OrderLine) || !dayOrBlank(b.Day))
        return std::nullopt;
    b.Panel = *panel;
    b.Stored = true;
    return b;
}

std::optional<StagedBatch> decodeBatch(QByteArrayView bytes)
{
    std::optional<StagedBatch> head = batchHead(bytes, 1);
    if (!head)
        return std::nullopt;
    constexpr int FlagsAt = 12 + CountWidth;
    const std::optional<int> count = countOf(bytes.sliced(12, CountWidth));
    const char again = bytes[FlagsAt], hand = bytes[FlagsAt + 1], recorded = bytes[FlagsAt + 2],
               archived = bytes[FlagsAt + 3];
    if (!count || !(flagOrBlank(again, 'O') || flag(again, 'T')) || !flagOrBlank(hand, 'H')
        || !flagOrBlank(recorded, 'R') || !flagOrBlank(archived, 'A'))
        return std::nullopt;
    StagedBatch& b = *head;
    b.CountBefore = *count;
    b.OrderAgain = flag(again, 'O') || flag(again, 'T');
    b.Twice = flag(again, 'T');
    b.AfterHand = flag(hand, 'H');
    b.Recorded = flag(recorded, 'R');
    b.HandArchived = flag(archived, 'A');
    b.HandEntry = identityOf(bytes.sliced(FlagsAt + 4, IdentityLength));
    constexpr qsizetype BodyAt = FlagsAt + 4 + IdentityLength;
    b.Body = bytes.sliced(BodyAt, BodyLength).toByteArray();
    if (bytes[0] == PlacedBatchTag || bytes[0] == RelinedBatchTag) {
        constexpr qsizetype PlacedAt = BodyAt + BodyLength;
        b.Replaces = identityOf(bytes.sliced(PlacedAt, IdentityLength));
        b.ReplacesLine = trimmed(bytes.sliced(PlacedAt + IdentityLength, 2));
        b.MovedFrom = trimmed(bytes.sliced(PlacedAt + IdentityLength + 2, 2));
        b.MovedFor = trimmed(bytes.sliced(PlacedAt + IdentityLength + 4, StampLength));
        if (!digits(b.ReplacesLine) || !digits(b.MovedFrom) || !stampOrBlank(b.MovedFor))
            return std::nullopt;
    }
    if (bytes[0] == RelinedBatchTag) {
        const std::optional<int> uncount = countOf(bytes.sliced(PlacedBatchLength - CheckLength, CountWidth));
        if (!uncount || b.Replaces.isEmpty() || b.ReplacesLine.isEmpty() || b.MovedFrom.isEmpty())
            return std::nullopt;
        b.Relines = true;
        b.UncountBefore = *uncount;
    }
    return head;
}

std::optional<StagedBatch> decodeEarlierBatch(QByteArrayView bytes)
{
    std::optional<StagedBatch> head = batchHead(bytes, 1);
    if (!head)
        return std::nullopt;
    const std::optional<int> count = countOf(bytes.sliced(12, CountWidth));
    const char again = bytes[12 + CountWidth], hand = bytes[13 + CountWidth];
    if (!count || !flagOrBlank(again, 'O') || !flagOrBlank(hand, 'H'))
        return std::nullopt;
    StagedBatch& b = *head;
    b.CountBefore = *count;
    b.OrderAgain = flag(again, 'O');
    b.AfterHand = flag(hand, 'H');
    b.Body = bytes.sliced(14 + CountWidth, BodyLength).toByteArray();
    return head;
}

QByteArray encodeSettled(const SettledLoad& s)
{
    QByteArray bytes;
    bytes.reserve(SettledLength);
    bytes += s.TakenBeside ? SettledBesideTag : SettledTag;
    bytes += panelByte(s.Panel);
    bytes += s.Settled == SettledLoad::Answer::EnterByHand ? (s.Unlisted ? 'C' : 'Y')
        : s.Settled == SettledLoad::Answer::AskedAgain     ? (s.Unanswered ? 'R' : 'A')
        : s.Unanswered                                     ? 'U'
                                                           : 'N';
    bytes += s.Now == SettledLoad::State::Waits ? 'W' : 'R';
    bytes += s.Key.leftJustified(KeyLength, ' ', true);
    bytes += fixed(s.OrderLine, 2);
    bytes += fixed(s.Day, 8);
    bytes += fixed(s.SettledAt, StampLength);
    bytes += fixed(s.BatchAt, StampLength);
    bytes += identityField(s.HandEntry);
    bytes += s.HandArchived ? 'A' : ' ';
    bytes += fixed(s.AskedAt, StampLength);
    closeWithCheck(bytes);
    return bytes;
}

// What both forms of a settled load begin with, under a right check: the
// panel (byte 1), the answer (byte 2), then from `keyAt` on the key, the
// order line and the day; nothing where they are not a settled load's.
std::optional<SettledLoad> settledHead(QByteArrayView bytes, qsizetype keyAt)
{
    if (!checked(bytes))
        return std::nullopt;
    const std::optional<::Panel> panel = panelOf(bytes[1]);
    const char answer = bytes[2];
    SettledLoad s;
    s.Key = bytes.sliced(keyAt, KeyLength).toByteArray();
    s.OrderLine = trimmed(bytes.sliced(keyAt + KeyLength, 2));
    s.Day = trimmed(bytes.sliced(keyAt + KeyLength + 2, 8));
    if (!panel || !QByteArrayView("YCNARU").contains(answer) || !digits(s.OrderLine) || !dayOrBlank(s.Day))
        return std::nullopt;
    s.Panel = *panel;
    s.Unlisted = answer == 'C';
    s.Settled = answer == 'Y' || answer == 'C' ? SettledLoad::Answer::EnterByHand
        : answer == 'A' || answer == 'R'       ? SettledLoad::Answer::AskedAgain
                                               : SettledLoad::Answer::Deleted;
    s.Unanswered = answer == 'U' || answer == 'R';
    return s;
}

// A settled load of this version (with the time it was asked for) or the
// previous one.
std::optional<SettledLoad> decodeSettled(QByteArrayView bytes, bool withAsked)
{
    std::optional<SettledLoad> s = settledHead(bytes, 4);
    if (!s)
        return std::nullopt;
    constexpr qsizetype StampsAt = 4 + KeyLength + 2 + 8;
    constexpr qsizetype HandAt = StampsAt + 2 * StampLength;
    constexpr qsizetype AskedAt = HandAt + IdentityLength + 1;
    const char now = bytes[3], archived = bytes[HandAt + IdentityLength];
    s->SettledAt = trimmed(bytes.sliced(StampsAt, StampLength));
    s->BatchAt = trimmed(bytes.sliced(StampsAt + StampLength, StampLength));
    s->HandEntry = identityOf(bytes.sliced(HandAt, IdentityLength));
    if (withAsked)
        s->AskedAt = trimmed(bytes.sliced(AskedAt, StampLength));
    if ((now != 'W' && now != 'R') || s->SettledAt.isEmpty() || !stampOrBlank(s->SettledAt)
        || !stampOrBlank(s->BatchAt) || !flagOrBlank(archived, 'A') || !stampOrBlank(s->AskedAt))
        return std::nullopt;
    s->Now = now == 'W' ? SettledLoad::State::Waits : SettledLoad::State::Reported;
    s->HandArchived = flag(archived, 'A');
    return s;
}

// The previous version kept the day of the settling only: the load counts
// as settled at that day's end.
std::optional<SettledLoad> decodeEarlierSettled(QByteArrayView bytes)
{
    std::optional<SettledLoad> s = settledHead(bytes, 3);
    if (!s)
        return std::nullopt;
    const QString settledOn = trimmed(bytes.sliced(3 + KeyLength + 2 + 8, 8));
    if (!isValidDate8(settledOn))
        return std::nullopt;
    s->SettledAt = settledOn + u"235959"_s;
    return s;
}

QByteArray offsetField(qint64 seconds)
{
    return (seconds < 0 ? '-' : '+')
        + QByteArray::number(seconds < 0 ? -seconds : seconds).rightJustified(OffsetWidth - 1, '0');
}

std::optional<qint64> offsetOf(QByteArrayView field)
{
    const QString number = QString::fromLatin1(field.sliced(1));
    if ((field[0] != '+' && field[0] != '-') || number.isEmpty() || !digits(number))
        return std::nullopt;
    return field[0] == '-' ? -number.toLongLong() : number.toLongLong();
}

QByteArray encodeClock(const PanelClock& c)
{
    const bool stepped = c.Stepped != 0 || c.Doubt;
    QByteArray bytes;
    bytes.reserve(SteppedClockLength);
    bytes += stepped ? SteppedClockTag : ClockTag;
    bytes += panelByte(c.Panel);
    bytes += offsetField(c.Earliest);
    bytes += offsetField(c.Latest);
    bytes += c.Told ? 'T' : ' ';
    if (stepped) {
        bytes += offsetField(c.Stepped);
        bytes += !c.Doubt     ? ' '
            : c.DoubtOpen     ? (c.DoubtTold ? 'o' : 'O')
            : c.DoubtTold     ? 'd'
            : c.DoubtMeasured ? 'M'
                              : 'D';
        bytes += offsetField(c.Doubt ? c.Doubt->Earliest : 0);
        bytes += offsetField(c.Doubt ? c.Doubt->Latest : 0);
    }
    closeWithCheck(bytes);
    return bytes;
}

// "J", "G", or the previous version's "P" (without its flag: not told).
std::optional<PanelClock> decodeClock(QByteArrayView bytes)
{
    const char tag = bytes[0];
    const std::optional<::Panel> panel = panelOf(bytes[1]);
    const std::optional<qint64> earliest = offsetOf(bytes.sliced(2, OffsetWidth));
    const std::optional<qint64> latest = offsetOf(bytes.sliced(2 + OffsetWidth, OffsetWidth));
    if (!checked(bytes) || !panel || !earliest || !latest || *earliest > *latest)
        return std::nullopt;
    PanelClock c{*panel, *earliest, *latest, false};
    if (tag == PreviousClockTag)
        return c;
    constexpr qsizetype FlagAt = 2 + 2 * OffsetWidth;
    const char told = bytes[FlagAt];
    if (!flagOrBlank(told, 'T'))
        return std::nullopt;
    c.Told = flag(told, 'T');
    if (tag == ClockTag)
        return c;
    const std::optional<qint64> stepped = offsetOf(bytes.sliced(FlagAt + 1, OffsetWidth));
    const char doubt = bytes[FlagAt + 1 + OffsetWidth];
    const std::optional<qint64> from = offsetOf(bytes.sliced(FlagAt + 2 + OffsetWidth, OffsetWidth));
    const std::optional<qint64> to = offsetOf(bytes.sliced(FlagAt + 2 + 2 * OffsetWidth, OffsetWidth));
    if (!stepped || !QByteArrayView(" DdMOo").contains(doubt) || !from || !to || *from > *to)
        return std::nullopt;
    c.Stepped = *stepped;
    if (doubt != ' ')
        c.Doubt = PanelClock::Offsets{*from, *to};
    c.DoubtTold = doubt == 'd' || doubt == 'o';
    c.DoubtMeasured = doubt == 'M';
    c.DoubtOpen = doubt == 'O' || doubt == 'o';
    return c;
}

// A load's key, order line, day and asking time, as lent and named loads
// keep them one after another; read back, and whether they hold what a load
// does.
struct LoadFields {
    QByteArray Key;
    QString OrderLine, Day, AskedAt;
};
void appendLoadFields(QByteArray& bytes, const QByteArray& key, const QString& line, const QString& day,
                      const QString& askedAt)
{
    bytes += key.leftJustified(KeyLength, ' ', true);
    bytes += fixed(line, 2);
    bytes += fixed(day, 8);
    bytes += fixed(askedAt, StampLength);
}
constexpr qsizetype LoadFieldsLength = KeyLength + 2 + 8 + StampLength;
std::optional<LoadFields> loadFieldsOf(QByteArrayView bytes)
{
    LoadFields f;
    f.Key = bytes.sliced(0, KeyLength).toByteArray();
    f.OrderLine = trimmed(bytes.sliced(KeyLength, 2));
    f.Day = trimmed(bytes.sliced(KeyLength + 2, 8));
    f.AskedAt = trimmed(bytes.sliced(KeyLength + 10, StampLength));
    if (!digits(f.OrderLine) || !dayOrBlank(f.Day) || f.AskedAt.isEmpty() || !stampOrBlank(f.AskedAt))
        return std::nullopt;
    return f;
}

QByteArray encodeLent(const LentLoad& l)
{
    QByteArray bytes;
    bytes.reserve(LentLength);
    bytes += LentTag;
    bytes += panelByte(l.Panel);
    bytes += l.Is == LentLoad::Was::Row ? 'R' : 'S';
    bytes += l.ByClock ? (l.SeenSince ? 'B' : 'C') : (l.SeenSince ? 'S' : ' ');
    appendLoadFields(bytes, l.Key, l.OrderLine, l.Day, l.AskedAt);
    bytes += l.Body.leftJustified(BodyLength, ' ', true);
    closeWithCheck(bytes);
    return bytes;
}

// The fields a lent or named load shares, put on it.
template <class Load>
void takeLoadFields(Load& load, const LoadFields& f)
{
    load.Key = f.Key;
    load.OrderLine = f.OrderLine;
    load.Day = f.Day;
    load.AskedAt = f.AskedAt;
}

std::optional<LentLoad> decodeLent(QByteArrayView bytes)
{
    const std::optional<::Panel> panel = panelOf(bytes[1]);
    const char was = bytes[2], byClock = bytes[3];
    const std::optional<LoadFields> f = loadFieldsOf(bytes.sliced(4));
    if (!checked(bytes) || !panel || (was != 'R' && was != 'S') || !QByteArrayView(" CBS").contains(byClock)
        || !f)
        return std::nullopt;
    LentLoad l;
    takeLoadFields(l, *f);
    l.Body = bytes.sliced(4 + LoadFieldsLength, BodyLength).toByteArray();
    l.Panel = *panel;
    l.Is = was == 'R' ? LentLoad::Was::Row : LentLoad::Was::Settled;
    l.ByClock = byClock == 'C' || byClock == 'B';
    l.SeenSince = byClock == 'S' || byClock == 'B';
    return l;
}

QByteArray encodeNamed(const NamedLoad& n)
{
    QByteArray bytes;
    bytes.reserve(NamedLength);
    bytes += NamedTag;
    bytes += panelByte(n.Panel);
    bytes += char('0' + std::clamp(n.Kind, 0, 9));
    appendLoadFields(bytes, n.Key, n.OrderLine, n.Day, n.AskedAt);
    closeWithCheck(bytes);
    return bytes;
}

std::optional<NamedLoad> decodeNamed(QByteArrayView bytes)
{
    const std::optional<::Panel> panel = panelOf(bytes[1]);
    const char kind = bytes[2];
    const std::optional<LoadFields> f = loadFieldsOf(bytes.sliced(3));
    if (!checked(bytes) || !panel || kind < '0' || kind > '9' || !f)
        return std::nullopt;
    NamedLoad n;
    takeLoadFields(n, *f);
    n.Panel = *panel;
    n.Kind = kind - '0';
    return n;
}

QByteArray encodeAsked(::Panel p, int n, const QueueRow& row)
{
    QByteArray bytes;
    bytes.reserve(AskedLength);
    bytes += row.Answered ? (row.TakenBeside ? AnsweredBesideTag : AnsweredTag)
                          : (row.TakenBeside ? AskedBesideTag : AskedTag);
    bytes += panelByte(p);
    bytes += QByteArray::number(n);
    bytes += fixed(row.AskedAt, StampLength);
    closeWithCheck(bytes);
    return bytes;
}

// Puts the time a row was asked for on its row; false for a record that is
// none.
bool decodeAsked(QByteArrayView bytes, StoredQueues& stored)
{
    const std::optional<::Panel> panel = panelOf(bytes[1]);
    const int n = bytes[2] - '0';
    const QString at = trimmed(bytes.sliced(3, StampLength));
    if (!checked(bytes) || !panel || n < 1 || n > DispatchQueue::Rows || at.isEmpty() || !stampOrBlank(at))
        return false;
    QueueRow& row = (*panel == ::Panel::A ? stored.A : stored.B).row(n);
    if (row.occupied()) {
        row.AskedAt = at;
        row.TakenBeside = bytes[0] == AskedBesideTag || bytes[0] == AnsweredBesideTag;
        row.Answered = bytes[0] == AnsweredTag || bytes[0] == AnsweredBesideTag;
    }
    return true;
}

QByteArray encodeTaken(const TakenLoad& t)
{
    QByteArray bytes;
    bytes.reserve(TakenLength);
    bytes += TakenTag;
    bytes += panelByte(t.Panel);
    bytes += t.Key.leftJustified(KeyLength, ' ', true);
    bytes += fixed(t.AskedAt, StampLength);
    closeWithCheck(bytes);
    return bytes;
}

std::optional<TakenLoad> decodeTaken(QByteArrayView bytes)
{
    const std::optional<::Panel> panel = panelOf(bytes[1]);
    TakenLoad t;
    t.Key = bytes.sliced(2, KeyLength).toByteArray();
    t.AskedAt = trimmed(bytes.sliced(2 + KeyLength, StampLength));
    if (!checked(bytes) || !panel || t.AskedAt.isEmpty() || !stampOrBlank(t.AskedAt))
        return std::nullopt;
    t.Panel = *panel;
    return t;
}

// A report the version before them kept: recorded or not, its count is not
// known, so it is read from the order line before it is made.
std::optional<StagedBatch> decodeEarlierReport(QByteArrayView bytes)
{
    std::optional<StagedBatch> b = batchHead(bytes, 0);
    if (!b || (bytes[1] != '1' && bytes[1] != '2'))
        return std::nullopt;
    b->Body = bytes.sliced(12, BodyLength).toByteArray();
    b->CountBefore = b->OrderLine.isEmpty() ? StagedBatch::NoCount : StagedBatch::CountUnknown;
    return b;
}

}  // namespace

QByteArray EncodeQueues(const DispatchQueue& a, const DispatchQueue& b, const QList<StagedBatch>& batches,
                        const QList<SettledLoad>& settled, const QList<PanelClock>& clocks,
                        const QList<TakenLoad>& taken, const QList<LentLoad>& lent,
                        const QList<NamedLoad>& named)
{
    QByteArray out;
    out.reserve(Rows * RowLength + Rows * AskedLength + batches.size() * PlacedBatchLength
                + settled.size() * SettledLength + clocks.size() * SteppedClockLength
                + taken.size() * TakenLength + lent.size() * LentLength);
    for (::Panel p : {::Panel::A, ::Panel::B}) {
        const DispatchQueue& q = p == ::Panel::A ? a : b;
        for (int n = 1; n <= DispatchQueue::Rows; ++n)
            out += encodeRow(p, n, q.row(n));
    }
    for (::Panel p : {::Panel::A, ::Panel::B}) {
        const DispatchQueue& q = p == ::Panel::A ? a : b;
        for (int n = 1; n <= DispatchQueue::Rows; ++n) {
            if (q.row(n).occupied() && !q.row(n).AskedAt.isEmpty())
                out += encodeAsked(p, n, q.row(n));
        }
    }
    for (const StagedBatch& batch : batches)
        out += encodeBatch(batch);
    for (const SettledLoad& s : settled)
        out += encodeSettled(s);
    for (const PanelClock& c : clocks)
        out += encodeClock(c);
    for (const TakenLoad& t : taken)
        out += encodeTaken(t);
    for (const LentLoad& l : lent)
        out += encodeLent(l);
    for (const NamedLoad& n : named)
        out += encodeNamed(n);
    return out;
}

std::optional<StoredQueues> DecodeQueues(QByteArrayView bytes)
{
    if (bytes.size() < Rows * RowLength)
        return std::nullopt;
    StoredQueues stored;
    for (int i = 0; i < Rows; ++i) {
        const ::Panel p = i < DispatchQueue::Rows ? ::Panel::A : ::Panel::B;
        const int n = i % DispatchQueue::Rows + 1;
        const std::optional<QueueRow> row = decodeRow(bytes.sliced(i * RowLength, RowLength), p, n);
        if (!row)
            return std::nullopt;
        (p == ::Panel::A ? stored.A : stored.B).row(n) = *row;
    }
    // The further records, each known by its first byte.
    for (qsizetype at = Rows * RowLength; at < bytes.size();) {
        const char tag = bytes[at];
        const int length = tag == BatchTag ? BatchLength
            : tag == PlacedBatchTag        ? PlacedBatchLength
            : tag == RelinedBatchTag       ? RelinedBatchLength
            : tag == EarlierBatchTag       ? EarlierBatchLength
            : tag == SettledTag            ? SettledLength
            : tag == SettledBesideTag      ? SettledLength
            : tag == PreviousSettledTag    ? PreviousSettledLength
            : tag == EarlierSettledTag     ? EarlierSettledLength
            : tag == TakenTag              ? TakenLength
            : tag == ClockTag              ? ClockLength
            : tag == SteppedClockTag       ? SteppedClockLength
            : tag == LentTag               ? LentLength
            : tag == NamedTag              ? NamedLength
            : tag == PreviousClockTag      ? PreviousClockLength
            : tag == EarlierClockTag       ? EarlierClockLength
            : tag == AskedTag              ? AskedLength
            : tag == AskedBesideTag        ? AskedLength
            : tag == AnsweredTag           ? AskedLength
            : tag == AnsweredBesideTag     ? AskedLength
            : panelOf(tag)                 ? EarlierReportLength
                                           : 0;
        if (length == 0 || bytes.size() - at < length)
            return std::nullopt;
        const QByteArrayView record = bytes.sliced(at, length);
        at += length;
        if (tag == SettledTag || tag == SettledBesideTag || tag == PreviousSettledTag
            || tag == EarlierSettledTag) {
            std::optional<SettledLoad> s = tag == EarlierSettledTag
                ? decodeEarlierSettled(record)
                : decodeSettled(record, tag != PreviousSettledTag);
            if (!s)
                return std::nullopt;
            s->TakenBeside = tag == SettledBesideTag;
            stored.settled << *s;
            continue;
        }
        if (tag == ClockTag || tag == SteppedClockTag || tag == PreviousClockTag) {
            const std::optional<PanelClock> c = decodeClock(record);
            if (!c)
                return std::nullopt;
            stored.clocks << *c;
            continue;
        }
        if (tag == EarlierClockTag) {
            if (!checked(record))
                return std::nullopt;
            continue;  // measured from late reports too: measured again
        }
        if (tag == AskedTag || tag == AskedBesideTag || tag == AnsweredTag || tag == AnsweredBesideTag) {
            if (!decodeAsked(record, stored))
                return std::nullopt;
            continue;
        }
        if (tag == LentTag) {
            const std::optional<LentLoad> l = decodeLent(record);
            if (!l)
                return std::nullopt;
            stored.lent << *l;
            continue;
        }
        if (tag == NamedTag) {
            const std::optional<NamedLoad> l = decodeNamed(record);
            if (!l)
                return std::nullopt;
            stored.named << *l;
            continue;
        }
        if (tag == TakenTag) {
            const std::optional<TakenLoad> t = decodeTaken(record);
            if (!t)
                return std::nullopt;
            stored.taken << *t;
            continue;
        }
        const std::optional<StagedBatch> b
            = tag == BatchTag || tag == PlacedBatchTag || tag == RelinedBatchTag ? decodeBatch(record)
            : tag == EarlierBatchTag                                             ? decodeEarlierBatch(record)
                                     : decodeEarlierReport(record);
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
