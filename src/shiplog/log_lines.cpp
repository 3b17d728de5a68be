#include "shiplog/log_lines.h"

#include "dailyreports/shipment_log_line.h"
#include "platform/cp949.h"

#include <algorithm>

namespace shiplog {

QString entryLine(const ShipmentRecord& record)
{
    // The record number stands in the last four columns, all single-width.
    return ShipmentLogLine(record, 1).chopped(4);
}

bool logLineLess(const QString& a, const QString& b)
{
    const QByteArray x = cp949::encode(a);
    const QByteArray y = cp949::encode(b);
    return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(),
                                        [](char p, char q) { return uchar(p) < uchar(q); });
}

}  // namespace shiplog
