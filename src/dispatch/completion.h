#pragma once
// Turning a panel's finished-batch report into a shipment record.
#include "dispatch/panel_frame.h"
#include "foundation/data_files.h"
#include "foundation/dispatch_queue.h"
#include "foundation/records.h"

#include <QString>

#include <array>

// Key digits "600" -> "6.00" (digit, point, two digits).
QString volumeFromKey(QByteArrayView key);

// The 13 report weights (5 digits each) in their stored forms: S1..C1, W1, W2
// as sent; C2 "ddd.d" (first digit dropped); A1..A4 "dd.dd" (first digit
// dropped). lost is set when a dropped digit was not "0".
QString storedWeights(const std::array<QByteArray, 13>& weights, bool* lost = nullptr);

// The schedule values the record copies from the order line.
struct OrderLineValues {
    QString AdmixtureClass, SiteNo, OrderKind;
};

// The shipment record of an accepted report: date, time, key, product and
// weights from the report, the order line's values, the row-1 order line
// caption and the panel letter. lost as for storedWeights.
ShipmentRecord completedLoad(const panel::BatchReport& report, const OrderLineValues& line,
                             const QString& scheduleNo, Panel panel, bool* lost = nullptr);
