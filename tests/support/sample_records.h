#pragma once
// Sample records the tests share, filled as the program writes them: an order
// line of a day's schedule, a finished load of the shipment log and a mix
// design. A test takes one and changes the fields its case is about.
#include "foundation/formatting.h"
#include "foundation/records.h"

namespace sample {

// Order line n as the schedule screen writes a new one: kind "3", customer
// and site numbers "0nn" (대한건설, 서울현장), mix "012" "25-21-150 ",
// admixture class "1", 120 m3 planned, nothing ordered or shipped; the other
// fields blank.
inline ScheduleRecord orderLine(int n)
{
    ScheduleRecord r = blankRecord<ScheduleRecord>();
    r.OrderKind = QStringLiteral("3");
    r.CustomerNo = r.SiteNo = ZeroPad(n, 3);
    r.CustomerName = QStringLiteral("대한건설");
    r.SiteName = QStringLiteral("서울현장");
    r.MixNo = QStringLiteral("012");
    r.ProductName = QStringLiteral("25-21-150 ");
    r.AdmixtureClass = QStringLiteral("1");
    r.PlannedVolume = QStringLiteral("0000120");
    r.OrderedVolume = r.ShippedVolume = QStringLiteral("0000000");
    r.ShippedLoads = QStringLiteral("0000");
    return r;
}

// A finished load as the link engine stores it, on 2026-12-12: mix "012"
// "25-21-150 ", admixture class "1", site "0" + line, kind "3", no weights.
inline ShipmentRecord load(const QString& time = QStringLiteral("08:00:00"),
                           const QString& truck = QStringLiteral("105"),
                           const QString& panel = QStringLiteral("A"),
                           const QString& line = QStringLiteral("01"),
                           const QString& volume = QStringLiteral("6.00"))
{
    ShipmentRecord r = blankRecord<ShipmentRecord>();
    r.ShipDate = QStringLiteral("2026-12-12");
    r.ShipTime = time;
    r.MixNo = QStringLiteral("012");
    r.ProductName = QStringLiteral("25-21-150 ");
    r.AdmixtureClass = QStringLiteral("1");
    r.LoadVolume = volume;
    r.TruckNo = truck;
    r.ScheduleNo = line;
    r.SiteNo = QStringLiteral("0") + line;
    r.Panel = panel;
    r.OrderKind = QStringLiteral("3");
    return r;
}

// A standard mix design: "25-12.0-40" (25 mm, 12.0 MPa, slump 40), air
// "4.51.5", admixture class "2", cement "포클랜드", the first remark
// "가수 금지", every material amount "00000", KS "YES"; the rest blank.
inline MixRecord mix(const QString& productName = QStringLiteral("25-12.0-40"))
{
    MixRecord m = blankRecord<MixRecord>();
    m.ProductName = productName;
    m.MaxAggregateSize = QStringLiteral("25");
    m.NominalStrength = QStringLiteral("12.0");
    m.Slump = QStringLiteral("40");
    m.OrderType = QStringLiteral("0");
    m.AirContent = QStringLiteral("4.51.5");
    m.AdmixtureClass = QStringLiteral("2");
    m.CementName = QStringLiteral("포클랜드");
    m.Remarks1 = QStringLiteral("가수 금지");
    m.MaterialAmounts = QString(65, u'0');
    m.KsFlag = QStringLiteral("YES");
    return m;
}

}  // namespace sample
