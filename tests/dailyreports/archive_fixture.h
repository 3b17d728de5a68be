#pragma once
// Small day archives for the archived-day tests: shipment records built field
// by field and written as the record bytes the link engine stores.
#include "foundation/records.h"
#include "support/temp_machine.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace archivefixture {

// Thirteen weights of 5 characters, S1 first.
inline QString Weights(const QStringList& thirteen)
{
    QString w;
    for (const QString& x : thirteen)
        w += x.rightJustified(5, u' ').left(5);
    return w;
}

struct Load {
    QString ShipDate = QStringLiteral("2026-12-11");
    QString ShipTime = QStringLiteral("08:00:00");
    QString MixNo = QStringLiteral("001");
    QString ProductName = QStringLiteral("25-21-150 ");
    QString AdmixtureClass = QStringLiteral("1");
    QString LoadVolume = QStringLiteral("6.00");
    QString TruckNo = QStringLiteral("007");
    QString ScheduleNo = QStringLiteral("01");
    QString SiteNo = QStringLiteral("001");
    // S1 100, S2 200, ... C2 70.5, W1 80, W2 90, A1 1.00 .. A4 4.00
    QString MaterialWeights
        = QStringLiteral("  100  200  300  400  500  600 70.5   80   90 1.00 2.00 3.00 4.00");
    QString Panel = QStringLiteral("A");
    QString OrderKind = QStringLiteral("1");

    ShipmentRecord record() const
    {
        ShipmentRecord r = blankRecord<ShipmentRecord>();
        r.ShipDate = ShipDate;
        r.ShipTime = ShipTime;
        r.MixNo = MixNo;
        r.ProductName = ProductName;
        r.AdmixtureClass = AdmixtureClass;
        r.LoadVolume = LoadVolume;
        r.TruckNo = TruckNo;
        r.ScheduleNo = ScheduleNo;
        r.SiteNo = SiteNo;
        r.MaterialWeights = MaterialWeights;
        r.Panel = Panel;
        r.OrderKind = OrderKind;
        return r;
    }
};

inline QByteArray Bytes(const std::vector<Load>& loads)
{
    QByteArray bytes;
    for (const Load& l : loads)
        bytes += encodeRecord(l.record());
    return bytes;
}

// Windows paths of a day's archive and schedule in the test work folder.
inline QString ArchiveFile(const QString& day)
{
    return TempMachine::workFolder() + QStringLiteral("il\\") + day + QStringLiteral(".dat");
}
inline QString ScheduleFileOf(const QString& day)
{
    return TempMachine::workFolder() + QStringLiteral("ye\\") + day + QStringLiteral(".dat");
}

}  // namespace archivefixture
