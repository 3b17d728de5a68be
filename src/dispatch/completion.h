#pragma once
// Turning a panel's finished-batch report into a shipment record.
#include "dispatch/panel_frame.h"
#include "foundation/data_files.h"
#include "foundation/dispatch_queue.h"
#include "foundation/records.h"

#include <QHash>
#include <QList>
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

// The reports "ha.dat" holds, kept in memory so that telling a repeat costs
// no read of the log: each record's panel, batch date, time, load (mix,
// volume, truck) and weights, with its place in the log.
class RecordedReports {
public:
    // Takes every whole record of the log, in order.
    void rebuild(ShipmentFile& log);
    // The record appended at `place` (its record number).
    void add(const ShipmentRecord& record, int place);
    // Whole records of the log when it was last taken or appended to.
    int count() const { return count_; }
    // The place of the record that holds this report already, 0 when none: a
    // record of the same panel, batch date, time, load and weights (a truck
    // loaded twice within a second is two batches). Only a report recorded
    // before (a restart, an answer lost) finds one.
    int placeOf(const ShipmentRecord& reported) const;
    bool holds(const ShipmentRecord& reported) const { return placeOf(reported) != 0; }
    // What tells one batch from another in the log (the fields placeOf compares).
    static QByteArray identity(const ShipmentRecord& record);
    // The place of the first record of the panel and load (mix, volume,
    // truck: a load key) after place `after`, 0 when there is none.
    int firstAfter(const QString& panel, QByteArrayView loadKey, int after) const;

private:
    QHash<QByteArray, int> identities_;     // identity -> place
    QHash<QByteArray, QList<int>> places_;  // panel letter + load key -> places, ascending
    int count_ = 0;
};
