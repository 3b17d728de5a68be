#include "dispatch/order_counters.h"

#include "dispatch/shipment_log_index.h"
#include "foundation/data_files.h"
#include "foundation/formatting.h"
#include "foundation/program_state.h"
#include "platform/files.h"

#include <algorithm>
#include <functional>

namespace {

// Whether the day's file is there; a folder in its place fails as the file would.
bool scheduleThere(const QString& path)
{
    if (files::folderExists(path))
        throw AppError(err::PathFileAccess);
    return files::exists(path);
}

// The order line's number when the day and line can name one, 0 otherwise.
int lineNumberOf(const ProgramState& state, const OrderLineLoad& load, QString& day)
{
    day = load.Day.isEmpty() ? state.WorkDate : load.Day;
    if (!isValidDate8(day) || load.ScheduleNo.trimmed().isEmpty())
        return 0;
    const int line = RecordCodeNumber(load.ScheduleNo.trimmed());
    return line >= 1 && line <= datafiles::LastScheduleLine ? line : 0;
}

// Reads the order line, lets change alter it and writes it back whole. A line
// number outside 1..99 or beyond the day's file, a day without its file, or a
// day that is no calendar date, changes nothing: that is decided without
// opening the file for writing, so nothing is made.
void changeOrderLine(const MachinePaths& paths, const ProgramState& state, const OrderLineLoad& load,
                     const std::function<void(ScheduleRecord&, double)>& change)
{
    QString day;
    const int line = lineNumberOf(state, load, day);
    if (line == 0 || line > datafiles::readScheduleFile(paths, state, day).count())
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

int ShippedLoadsOf(const MachinePaths& paths, const ProgramState& state, const OrderLineLoad& load)
{
    QString day;
    const int line = lineNumberOf(state, load, day);
    const QString path = datafiles::schedulePath(paths, state, day);
    if (line == 0 || !scheduleThere(path))
        return -1;
    // looking only: a file that cannot be written now is read all the same
    const ScheduleSnapshot file = datafiles::readScheduleFile(paths, state, day);
    if (line > file.count())
        return -1;
    return static_cast<int>(NumericValue(file.read(line).ShippedLoads));
}

namespace {

// The order line's counts changed once: only while its load count is
// `before`; synced either way (a change written before a crash or a failed
// sync reaches the disk now).
void changeCountOnce(const MachinePaths& paths, const ProgramState& state, const OrderLineLoad& load,
                     int before, const std::function<void(ScheduleRecord&, double)>& change)
{
    QString day;
    const int line = lineNumberOf(state, load, day);
    const QString path = datafiles::schedulePath(paths, state, day);
    if (line == 0 || !scheduleThere(path))
        return;
    ScheduleFile file = datafiles::openScheduleFile(paths, state, day);
    if (line > file.count())
        return;
    ScheduleRecord r = file.read(line);
    if (static_cast<int>(NumericValue(r.ShippedLoads)) == before) {
        change(r, NumericValue(load.Volume));
        file.write(line, r);
    }
    files::syncToDisk(path);
}

}  // namespace

void CountBatchOnce(const MachinePaths& paths, const ProgramState& state, const OrderLineLoad& load,
                    int before, bool orderAgain)
{
    changeCountOnce(paths, state, load, before, [orderAgain](ScheduleRecord& r, double v) {
        r.ShippedVolume = hundredths(NumericValue(r.ShippedVolume) + v);
        r.ShippedLoads = ZeroPad(NumericValue(r.ShippedLoads) + 1, 4);
        if (orderAgain)
            r.OrderedVolume = hundredths(NumericValue(r.OrderedVolume) + v);
    });
}

void UncountBatchOnce(const MachinePaths& paths, const ProgramState& state, const OrderLineLoad& load,
                      int before)
{
    changeCountOnce(paths, state, load, before, [](ScheduleRecord& r, double v) {
        if (NumericValue(r.ShippedLoads) < 1)
            return;
        r.ShippedVolume = hundredths(std::max(0.0, NumericValue(r.ShippedVolume) - v));
        r.ShippedLoads = ZeroPad(NumericValue(r.ShippedLoads) - 1, 4);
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

// One read of the log, a piece at a time; a missing log counts nothing and
// is not made.
DayTotalsText RecountDayTotals(const MachinePaths& paths, const ProgramState& state, DayTotals& totals)
{
    DayTotals counted;
    ForEachShipmentRecord(datafiles::workPath(paths, state, QString::fromUtf16(datafiles::ShipmentLogName)),
                          [&counted](QByteArrayView r) { counted.take(r); });
    totals = counted;
    return RecountedTotalsText(totals);
}

// Only the panel, the load volume and a blank order line count: read from
// the bytes at their places (a long log is counted at every activation that
// follows a change to it).
void DayTotals::take(QByteArrayView record)
{
    using R = ShipmentRecord;
    static constexpr int PanelAt = recordview::place(&R::Panel).offset;
    static constexpr recordview::FieldPlace Volume = recordview::place(&R::LoadVolume);
    static constexpr recordview::FieldPlace Line = recordview::place(&R::ScheduleNo);
    const Panel panel = record[PanelAt] == 'A' ? Panel::A : Panel::B;
    add(panel, NumericValue(record.sliced(Volume.offset, Volume.width)));
    if (recordview::blankPrefix(record.sliced(Line.offset, Line.width), Line.width)) {
        const RecordView<R> r(record);
        addUnplanned(panel, r.text(&R::TruckNo), r.text(&R::ShipTime));
    }
}

DayTotalsText RecountedTotalsText(const DayTotals& totals)
{
    if (totals.LoadsA + totals.LoadsB == 0) {
        const QString zeros = QStringLiteral("000 0000.00");
        return {zeros, zeros, QStringLiteral("000"), QStringLiteral("0000.00")};
    }
    return ShowDayTotals(totals);
}
