#include "shiplog/log_lines.h"

#include "dailyreports/shipment_log_line.h"

namespace shiplog {

QString entryLine(const ShipmentRecord& record)
{
    // The record number stands in the last four columns, all single-width.
    return ShipmentLogLine(record, 1).chopped(4);
}

}  // namespace shiplog
