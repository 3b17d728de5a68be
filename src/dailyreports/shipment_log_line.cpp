#include "dailyreports/shipment_log_line.h"

#include "dailyreports/report_columns.h"
#include "foundation/formatting.h"
#include "platform/cp949.h"

#include <algorithm>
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
    line += ZeroPad(recordNo, 3);
    return line;
}

bool isAscii(QByteArrayView bytes)
{
    for (char c : bytes)
        if (uchar(c) >= 0x80)
            return false;
    return true;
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

QString ShipmentLogLine(const RecordView<ShipmentRecord>& record, int recordNo)
{
    return buildLine(
        [&](QString& line, const LineField& f) {
            // An ASCII field is its own text at its width: no decoding needed.
            const QByteArrayView bytes = record.field(f.member);
            if (isAscii(bytes))
                line += QLatin1StringView(bytes);
            else
                line += FixedColumns(decodeField(bytes), f.width);
        },
        recordNo);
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
        if (isAscii(field)) {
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
    std::vector<std::pair<QByteArray, QString>> keyed;
    keyed.reserve(size_t(lines.size()));
    for (qsizetype i = 0; i < lines.size(); ++i)
        keyed.emplace_back(std::move(keys[i]), std::move(lines[i]));
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (qsizetype i = 0; i < lines.size(); ++i) {
        keys[i] = std::move(keyed[size_t(i)].first);
        lines[i] = std::move(keyed[size_t(i)].second);
    }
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
        listing.lines.append(ShipmentLogLine(file.view(n), n));
        listing.keys.append(ShipmentLogLineKey(listing.lines.constLast()));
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
