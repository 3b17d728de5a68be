/*
 * Builds one shipment record from a panel's finished-batch report. The load key is read by
 * position: the mix number is bytes 0-2, the volume bytes 3-5 and the truck bytes 6-8. The order
 * line supplies the admixture class, site and order kind. The 13 weights are recast into their
 * stored widths, and any dropped digit that was not "0" is flagged through `lost`.
 */
#include "dispatch/completion.h"

#include "platform/cp949.h"

namespace {

// Every byte field of the report is decoded as CP949 through this single helper.
QString text(QByteArrayView bytes) { return cp949::decode(bytes); }

}  // namespace

QString volumeFromKey(QByteArrayView key)
{
    // A key shorter than 6 bytes falls back to three spaces, so slicing never runs past its end.
    // That fallback yields " .  " rather than a number.
    const QByteArrayView v = key.size() >= 6 ? key.sliced(3, 3) : QByteArrayView("   ");
    // For example, key bytes 3-5 "600" give "6" + "." + "00", which is "6.00".
    return text(v.first(1)) + u'.' + text(v.sliced(1, 2));
}

QString storedWeights(const std::array<QByteArray, 13>& weights, bool* lost)
{
    bool anyLost = false;
    QString out;
    for (int i = 0; i < 13; ++i) {
        // Each weight is padded with spaces or cut to exactly 5 bytes. The fixed slices below
        // therefore always stay in range.
        QByteArray w = weights[i].leftJustified(5, ' ', true);
        if (i == 6) {  // C2 in tenths: digits 2-4, ".", digit 5
            anyLost |= w[0] != '0';
            // Index 6 (C2) turns "01234" into "123.4". Its first byte is dropped, and `lost` is
            // set if that byte was anything but '0'.
            out += text(w.sliced(1, 3)) + u'.' + text(w.sliced(4, 1));
        } else if (i >= 9) {  // A1..A4 in hundredths: digits 2-3, ".", digits 4-5
            anyLost |= w[0] != '0';
            // Indexes 9-12 turn "01234" into "12.34", dropping the first byte the same way.
            out += text(w.sliced(1, 2)) + u'.' + text(w.sliced(3, 2));
        } else {
            out += text(w);
        }
    }
    // `lost` is optional. When it is null the loss is computed but not reported.
    if (lost)
        *lost = anyLost;
    return out;
}

ShipmentRecord completedLoad(const panel::BatchReport& report, const OrderLineValues& line,
                             const QString& scheduleNo, Panel panel, bool* lost)
{
    ShipmentRecord r;
    r.ShipDate = text(report.BatchDate);
    r.ShipTime = text(report.BatchTime);
    r.MixNo = text(report.LoadKey.left(3));
    r.ProductName = text(report.ProductName);
    r.AdmixtureClass = line.AdmixtureClass;
    r.LoadVolume = volumeFromKey(report.LoadKey);
    r.TruckNo = text(report.LoadKey.mid(6, 3));
    r.ScheduleNo = scheduleNo;
    r.SiteNo = line.SiteNo;
    r.MaterialWeights = storedWeights(report.Weights, lost);
    r.Panel = panelLetter(panel);
    r.OrderKind = line.OrderKind;
    // The reserved field is filled with 50 spaces rather than left empty.
    r.Reserved = QString(50, u' ');
    return r;
}
