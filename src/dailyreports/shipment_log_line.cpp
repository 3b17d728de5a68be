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

template <class FieldText>
QString buildLine(FieldText fieldText, int recordNo)
{
    QString line = u" "_s;
    line.reserve(logline::Width);
    for (const LineField& f : lineFields)
        line += FixedColumns(fieldText(f.member), f.width) + u' ';
    return line + ZeroPad(recordNo, 3);
}

}  // namespace

QString ShipmentLogLine(const RecordView<ShipmentRecord>& record, int recordNo)
{
    return buildLine([&](Field m) { return record.text(m); }, recordNo);
}

QString ShipmentLogLine(const ShipmentRecord& record, int recordNo)
{
    return buildLine([&](Field m) { return record.*m; }, recordNo);
}

ShipmentRecord ParseShipmentLogLine(const QString& line)
{
    // Display columns are CP949 bytes: slice the encoded line.
    QByteArray bytes = cp949::encode(line);
    if (bytes.size() < logline::Width)
        bytes.append(QByteArray(logline::Width - bytes.size(), ' '));
    ShipmentRecord record = blankRecord<ShipmentRecord>();
    int column = 1;  // 0-based offset of the first field
    for (const LineField& f : lineFields) {
        record.*f.member = FixedColumns(decodeField(QByteArrayView(bytes).sliced(column, f.width)), f.width);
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

void SortShipmentLogLines(QStringList& lines)
{
    // Byte order of the encoded lines differs from code-unit order where a
    // Hangul syllable outside the common set is involved.
    std::vector<std::pair<QByteArray, QString>> keyed;
    keyed.reserve(lines.size());
    for (QString& line : lines)
        keyed.emplace_back(cp949::encode(line), std::move(line));
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (qsizetype i = 0; i < lines.size(); ++i)
        lines[i] = std::move(keyed[size_t(i)].second);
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
    for (int n = 1; n <= count; ++n)
        listing.lines.append(ShipmentLogLine(file.view(n), n));
    SortShipmentLogLines(listing.lines);
    listing.outcome = ShipmentLogListing::Listed;
    return listing;
}

QString logline::noDataMessage() { return u"확인하실 자료가 없습니다.\r\r"_s; }
QString logline::noDataTitle() { return u"확인 자료 없음"_s; }
QString logline::tooManyMessage() { return u"자료가 999건을 넘어 목록에 표시할 수 없습니다.\r\r"_s; }
QString logline::tooManyTitle() { return u"확인 자료 초과"_s; }
QString logline::countLabel(int count) { return u"전체"_s + NumberText(count) + u"건"_s; }
