#include "shiplog/log_lines.h"

#include "foundation/formatting.h"
#include "platform/cp949.h"

#include <algorithm>

namespace shiplog {

namespace {

// The twelve listed fields of a shipment record, in record order.
constexpr QString ShipmentRecord::*Listed[] = {
    &ShipmentRecord::ShipDate,       &ShipmentRecord::ShipTime,   &ShipmentRecord::MixNo,
    &ShipmentRecord::ProductName,    &ShipmentRecord::AdmixtureClass, &ShipmentRecord::LoadVolume,
    &ShipmentRecord::TruckNo,        &ShipmentRecord::ScheduleNo, &ShipmentRecord::SiteNo,
    &ShipmentRecord::MaterialWeights, &ShipmentRecord::Panel,     &ShipmentRecord::OrderKind,
};

int widthOf(QString ShipmentRecord::*member)
{
    for (const auto& f : RecordLayout<ShipmentRecord>::fields) {
        if (f.member == member)
            return f.width;
    }
    return 0;
}

QByteArray entryBytes(const ShipmentRecord& record)
{
    QByteArray bytes(" ");
    bool first = true;
    for (auto member : Listed) {
        if (!first)
            bytes += ' ';
        first = false;
        bytes += encodeField(record.*member, widthOf(member));
    }
    return bytes;
}

}  // namespace

QString entryLine(const ShipmentRecord& record) { return cp949::decode(entryBytes(record)); }

QString logListLine(const ShipmentRecord& record, int n)
{
    return cp949::decode(entryBytes(record) + ' ' + ZeroPad(n, 3).toLatin1());
}

ShipmentRecord recordOfLine(const QString& line)
{
    const QByteArray bytes = cp949::encode(line);
    ShipmentRecord r = blankRecord<ShipmentRecord>();
    qsizetype start = 1;  // after the leading blank
    for (auto member : Listed) {
        const int width = widthOf(member);
        r.*member = start < bytes.size() ? decodeField(QByteArrayView(bytes).sliced(start).first(
                                               std::min<qsizetype>(width, bytes.size() - start)))
                                         : QString();
        start += width + 1;
    }
    return r;
}

QString recordNoOfLine(const QString& line)
{
    const QByteArray bytes = cp949::encode(line);
    return cp949::decode(bytes.right(3));
}

bool logLineLess(const QString& a, const QString& b)
{
    const QByteArray x = cp949::encode(a);
    const QByteArray y = cp949::encode(b);
    return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(),
                                        [](char p, char q) { return uchar(p) < uchar(q); });
}

}  // namespace shiplog
