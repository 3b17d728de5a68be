#include "dispatch/order_counters.h"

#include "foundation/data_files.h"
#include "foundation/formatting.h"
#include "foundation/program_state.h"

#include <functional>

namespace {

// Order lines the dispatch screen knows: two digits, 1..99.
constexpr int LastOrderLine = 99;

// Reads the order line, lets change alter it and writes it back whole. A line
// number outside 1..99 or beyond the day's file, a day without its file, or a
// day that is no calendar date, changes nothing: that is decided without
// opening the file for writing, so nothing is made.
void changeOrderLine(const MachinePaths& paths, const ProgramState& state, const OrderLineLoad& load,
                     const std::function<void(ScheduleRecord&, double)>& change)
{
    const QString day = load.Day.isEmpty() ? state.WorkDate : load.Day;
    if (!isValidDate8(day))
        return;
    const QString lineText = load.ScheduleNo.trimmed();
    if (lineText.isEmpty())
        return;
    const int line = RecordCodeNumber(lineText);
    if (line < 1 || line > LastOrderLine)
        return;
    if (line > datafiles::readScheduleFile(paths, state, day).count())
        return;
    ScheduleFile file = datafiles::openScheduleFile(paths, state, day);
    ScheduleRecord record = file.read(line);
    change(record, NumericValue(load.Volume));
    file.write(line, record);
}

QString hundredths(double cubicMetres) { return FormatHundredths(cubicMetres * 100, 7); }

OrderLineLoad currentLoad(const ProgramState& state)
{
    return {state.WorkDate, state.CurrentLoadScheduleNo, state.CurrentLoadVolume};
}

}  // namespace

void AddLoadToSchedule(const MachinePaths& paths, const ProgramState& state, const OrderLineLoad& load)
{
    changeOrderLine(paths, state, load, [](ScheduleRecord& r, double v) {
        r.ShippedVolume = hundredths(NumericValue(r.ShippedVolume) + v);
        r.ShippedLoads = ZeroPad(NumericValue(r.ShippedLoads) + 1, 4);
    });
}

void AddOrderedVolume(const MachinePaths& paths, const ProgramState& state, const OrderLineLoad& load)
{
    changeOrderLine(paths, state, load, [](ScheduleRecord& r, double v) {
        r.OrderedVolume = hundredths(NumericValue(r.OrderedVolume) + v);
    });
}

void SubtractOrderedVolume(const MachinePaths& paths, const ProgramState& state, const OrderLineLoad& load)
{
    changeOrderLine(paths, state, load, [](ScheduleRecord& r, double v) {
        r.OrderedVolume = hundredths(NumericValue(r.OrderedVolume) - v);
    });
}

void AddLoadToSchedule(const MachinePaths& paths, const ProgramState& state)
{
    AddLoadToSchedule(paths, state, currentLoad(state));
}

void AddOrderedVolume(const MachinePaths& paths, const ProgramState& state)
{
    AddOrderedVolume(paths, state, currentLoad(state));
}

void SubtractOrderedVolume(const MachinePaths& paths, const ProgramState& state)
{
    SubtractOrderedVolume(paths, state, currentLoad(state));
}

void DayTotals::add(Panel panel, double volume)
{
    if (panel == Panel::A) {
        ++LoadsA;
        VolumeA += volume;
    } else {
        ++LoadsB;
        VolumeB += volume;
    }
}

void DayTotals::addUnplanned(Panel panel, const QString& truckNo, const QString& shipTime)
{
    UnplannedLoads& u = panel == Panel::A ? UnplannedA : UnplannedB;
    ++u.Count;
    u.TruckNo = truckNo;
    u.ShipTime = shipTime;
}

DayTotalsText ShowDayTotals(const DayTotals& t)
{
    DayTotalsText out;
    out.PanelA = ZeroPad(t.LoadsA, 3) + u' ' + hundredths(t.VolumeA);
    out.PanelB = ZeroPad(t.LoadsB, 3) + u' ' + hundredths(t.VolumeB);
    out.Loads = ZeroPad(t.LoadsA + t.LoadsB, 3);
    out.Volume = hundredths(t.VolumeA + t.VolumeB);
    return out;
}

DayTotalsText RecountDayTotals(const MachinePaths& paths, const ProgramState& state, DayTotals& totals)
{
    ShipmentFile log = datafiles::openShipmentLog(paths, state);
    return RecountDayTotals(log, totals);
}

DayTotalsText RecountDayTotals(ShipmentFile& log, DayTotals& totals)
{
    totals = {};
    const int count = log.count();
    if (count == 0) {
        const QString zeros = QStringLiteral("000 0000.00");
        return {zeros, zeros, QStringLiteral("000"), QStringLiteral("0000.00")};
    }
    // Only the panel, the load volume and a blank order line count: read them
    // from the bytes.
    for (const RecordView<ShipmentRecord> r : log.views()) {
        const Panel panel = r.field(&ShipmentRecord::Panel).front() == 'A' ? Panel::A : Panel::B;
        totals.add(panel, r.number(&ShipmentRecord::LoadVolume));
        if (r.isBlank(&ShipmentRecord::ScheduleNo))
            totals.addUnplanned(panel, r.text(&ShipmentRecord::TruckNo), r.text(&ShipmentRecord::ShipTime));
    }
    return ShowDayTotals(totals);
}
