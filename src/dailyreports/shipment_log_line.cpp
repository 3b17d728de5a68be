#include "dailyreports/shipment_log_line.h"

#include "dailyreports/report_columns.h"
#include "foundation/formatting.h"
#include "platform/cp949.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

using Field = QString ShipmentRecord::*;

// Fields 1 to 12 in line order with their widths; each is followed by a blank.
struct LineField {
    Field member;
    int width;
};
constexpr LineField lineFields[] = {
    {&ShipmentRecord::ShipDate, 10},      {&ShipmentRecord::ShipTime, 8},
    {&ShipmentRecord::MixNo, 3},          {&ShipmentRecord::ProductName, 10},
    {&ShipmentRecord::AdmixtureClass, 1}, {&ShipmentRecord::LoadVolume, 4},
    {&ShipmentRecord::TruckNo, 3},        {&ShipmentRecord::ScheduleNo, 2},
    {&ShipmentRecord::SiteNo, 3},         {&ShipmentRecord::MaterialWeights, 65},
    {&ShipmentRecord::Panel, 1},          {&ShipmentRecord::OrderKind, 1},
};

// The record number's three digits.
std::array<char, 3> numberDigits(int recordNo)
{
    return {char('0' + recordNo / 100 % 10), char('0' + recordNo / 10 % 10), char('0' + recordNo % 10)};
}

template <class AppendField>
QString buildLine(AppendField appendField, int recordNo)
{
    QString line;
    line.reserve(logline::Width);
    line += u' ';
    for (const LineField& f : lineFields) {
        appendField(line, f);
        line += u' ';
    }
    const std::array<char, 3> number = numberDigits(recordNo);
    line += QLatin1StringView(number.data(), number.size());
    return line;
}

// True when the field's bytes are whole CP949 characters, the text they
// decode to: no byte the codec could not read and no character cut at the
// end (which decodes as a blank).
bool wholeCharacters(QByteArrayView bytes, const QString& text)
{
    if (text.contains(QChar(QChar::ReplacementCharacter)))
        return false;
    qsizetype i = 0;
    while (i < bytes.size())
        i += uchar(bytes[i]) >= 0x81 && uchar(bytes[i]) <= 0xFE ? 2 : 1;
    return i == bytes.size();
}

// A line's CP949 bytes, blank-filled to the whole width.
QByteArray paddedLine(QByteArrayView bytes)
{
    QByteArray padded = bytes.toByteArray();
    if (padded.size() < logline::Width)
        padded.append(QByteArray(logline::Width - padded.size(), ' '));
    return padded;
}

}  // namespace

KeyedLogLine KeyedShipmentLogLine(const RecordView<ShipmentRecord>& record, int recordNo)
{
    // Every field takes exactly its width in the line's bytes, so the key is
    // written column by column; the line has at most that many characters.
    KeyedLogLine out{QString(logline::Width, Qt::Uninitialized), QByteArray(logline::Width, ' ')};
    QChar* line = out.line.data();
    char* key = out.key.data();
    const auto ascii = [&](QByteArrayView bytes) {
        for (char c : bytes)
            *line++ = QLatin1Char(c);
        std::memcpy(key, bytes.data(), size_t(bytes.size()));
        key += bytes.size();
    };
    bool keyed = true;
    ascii(" ");
    for (const LineField& f : lineFields) {
        const QByteArrayView bytes = record.field(f.member);
        // An ASCII field is its own text at its width and its own bytes.
        if (cp949::isAscii(bytes)) {
            ascii(bytes);
        } else {
            const QString text = decodeField(bytes);
            const QString shown = FixedColumns(text, f.width);
            line = std::copy(shown.cbegin(), shown.cend(), line);
            // Whole CP949 characters decode to a text that encodes back to
            // the same bytes; a bad or cut character does not.
            const QByteArray encoded
                = wholeCharacters(bytes, text) ? bytes.toByteArray() : cp949::encode(shown);
            keyed = keyed && encoded.size() == f.width;
            std::memcpy(key, encoded.constData(), size_t(std::min<qsizetype>(encoded.size(), f.width)));
            key += f.width;
        }
        ascii(" ");
    }
    const std::array<char, 3> number = numberDigits(recordNo);
    ascii(QByteArrayView(number.data(), number.size()));
    out.line.truncate(line - out.line.constData());
    if (!keyed)
        out.key = ShipmentLogLineKey(out.line);
    return out;
}

QString ShipmentLogLine(const ShipmentRecord& record, int recordNo)
{
    return buildLine(
        [&](QString& line, const LineField& f) { line += FixedColumns(record.*f.member, f.width); },
        recordNo);
}

ShipmentRecord ParseShipmentLogLine(const QString& line)
{
    // Display columns are CP949 bytes: slice the encoded line.
    const QByteArray bytes = paddedLine(cp949::encode(line));
    ShipmentRecord record = blankRecord<ShipmentRecord>();
    int column = 1;  // 0-based offset of the first field
    for (const LineField& f : lineFields) {
        record.*f.member = FixedColumns(decodeField(QByteArrayView(bytes).sliced(column, f.width)), f.width);
        column += f.width + 1;
    }
    return record;
}

QByteArray ShipmentLogLineRecordBytes(QByteArrayView lineBytes)
{
    const QByteArray bytes = paddedLine(lineBytes);
    QByteArray record(RecordLayout<ShipmentRecord>::length, ' ');
    int column = 1;
    for (const LineField& f : lineFields) {
        const QByteArrayView field = QByteArrayView(bytes).sliced(column, f.width);
        const auto at = record.begin() + recordview::placeOf(f.member).offset;
        // ASCII bytes are stored as they stand; anything else as a parse
        // and an encode of the field give it.
        if (cp949::isAscii(field)) {
            std::copy(field.cbegin(), field.cend(), at);
        } else {
            const QByteArray stored = encodeField(FixedColumns(decodeField(field), f.width), f.width);
            std::copy(stored.cbegin(), stored.cend(), at);
        }
        column += f.width + 1;
    }
    return record;
}

QString ShipmentLogLineRecordText(const QString& line) { return line.right(3); }

int ShipmentLogLineRecordNo(const QString& line)
{
    // Exactly three digits, as the list wrote them.
    const QString text = ShipmentLogLineRecordText(line);
    return text.size() == 3 && !text.contains(u' ') ? RecordCodeNumber(text) : 0;
}

QByteArray ShipmentLogLineKey(const QString& line) { return cp949::encode(line); }

void SortShipmentLogLines(QStringList& lines, QByteArrayList& keys)
{
    // Byte order of the encoded lines differs from code-unit order where a
    // Hangul syllable outside the common set is involved.
    std::vector<int> order(static_cast<size_t>(lines.size()));
    std::iota(order.begin(), order.end(), 0);
    const QByteArrayList& k = keys;
    std::stable_sort(order.begin(), order.end(), [&k](int a, int b) {
        // QByteArray's order: unsigned bytes, a key that begins a longer one first.
        const QByteArray& x = k[a];
        const QByteArray& y = k[b];
        const int c = std::memcmp(x.constData(), y.constData(), size_t(std::min(x.size(), y.size())));
        return c != 0 ? c < 0 : x.size() < y.size();
    });
    QStringList sortedLines;
    QByteArrayList sortedKeys;
    sortedLines.reserve(lines.size());
    sortedKeys.reserve(keys.size());
    for (int i : order) {
        sortedLines.append(std::move(lines[i]));
        sortedKeys.append(std::move(keys[i]));
    }
    lines = std::move(sortedLines);
    keys = std::move(sortedKeys);
}

ShipmentLogListing ListShipmentLog(ShipmentFile& file)
{
    ShipmentLogListing listing;
    const int count = file.count();
    if (file.raw().bytes().isEmpty()) {
        listing.outcome = ShipmentLogListing::NoRecords;
        return listing;
    }
    if (count > logline::MaxRecords) {
        listing.outcome = ShipmentLogListing::TooMany;
        return listing;
    }
    listing.lines.reserve(count);
    listing.keys.reserve(count);
    for (int n = 1; n <= count; ++n) {
        KeyedLogLine keyed = KeyedShipmentLogLine(file.view(n), n);
        listing.lines.append(std::move(keyed.line));
        listing.keys.append(std::move(keyed.key));
    }
    SortShipmentLogLines(listing.lines, listing.keys);
    listing.outcome = ShipmentLogListing::Listed;
    return listing;
}

QString logline::noDataMessage() { return u"확인하실 자료가 없습니다.\r\r"_s; }
QString logline::noDataTitle() { return u"확인 자료 없음"_s; }
QString logline::tooManyMessage() { return u"자료가 999건을 넘어 목록에 표시할 수 없습니다.\r\r"_s; }
QString logline::tooManyTitle() { return u"확인 자료 초과"_s; }
QString logline::countLabel(int count) { return u"전체"_s + NumberText(count) + u"건"_s; }
