#pragma once
// Turning a panel's finished-batch report into a shipment record.
#include "dispatch/panel_frame.h"
#include "foundation/dispatch_queue.h"

#include <QString>
#include <array>

// The shipment record's fields as the completion fills them (161 bytes once
// laid out: 10 8 3 10 1 4 3 2 3 65 1 1 50).
struct CompletedLoad {
    QString ShipDate, ShipTime, MixNo, ProductName, AdmixtureClass, LoadVolume, TruckNo,
        ScheduleNo, SiteNo, MaterialWeights, Panel, OrderKind;
    // True when a weight lost a digit other than "0" in conversion (C2's first
    // digit, an admixture's first digit).
    bool WeightDigitLost = false;
};

// Key digits "600" -> "6.00".
QString volumeFromKey(QByteArrayView key);

// The 13 report weights (5 digits each) in the stored forms: S1..C1, W1, W2 as
// sent, C2 "ddd.d" (its first digit dropped), A1..A4 "dd.dd" (first digit dropped).
// lost is set when a dropped digit was not "0".
QString storedWeights(const std::array<QByteArray, 13>& weights, bool* lost = nullptr);

// The schedule values the record copies from the order line.
struct OrderLineValues {
    QString AdmixtureClass, SiteNo, OrderKind;
};

// Fills the record from the report, the order line's values, the row-1 order
// line caption and the panel.
CompletedLoad completedLoad(const panel::BatchReport& report, const OrderLineValues& line,
                            const QString& scheduleNo, Panel panel);
