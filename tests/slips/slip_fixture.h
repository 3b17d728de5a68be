#pragma once
// A work folder holding one day's order line, a mix and a truck, a slip layout
// and a current load: what the slip printer and the layout editor read.
#include "foundation/data_files.h"
#include "foundation/records.h"
#include "slips/slip_layout.h"
#include "support/app_fixture.h"
#include "support/sample_records.h"

#include <initializer_list>
#include <vector>

namespace slipfixture {

using namespace Qt::Literals::StringLiterals;

inline const QString Day = u"20261212"_s;

// A layout from lines of up to four (code, column) pairs; the rest stays blank.
inline SlipLayout layoutOf(std::initializer_list<std::vector<QString>> lines)
{
    // Starts from a blank layout, so lines and cells left out stay blank; n numbers the lines from
    // 1.
    SlipLayout layout = SlipLayout::blank();
    int n = 0;
    for (const auto& cells : lines) {
        ++n;
        // Element pairs 0-1, 2-3 and so on become cells 1, 2 and so on; an odd trailing element
        // has no partner and is ignored.
        for (int i = 0; i + 1 < int(cells.size()); i += 2) {
            layout.itemCode(i / 2 + 1, n) = cells[i];
            layout.column(i / 2 + 1, n) = cells[i + 1];
        }
    }
    return layout;
}

inline ScheduleRecord orderLine()
{
    ScheduleRecord s = sample::orderLine(3);
    s.CustomerName = u"대한건설(주)"_s;
    s.SiteName = u"서울 아파트 현장"_s;
    s.MixNo = u"005"_s;
    s.ProductName = u"25-21-12"_s;
    s.ShippedVolume = u"  12.00"_s;
    s.ShippedLoads = u"0002"_s;
    s.SiteDistance = u"015"_s;
    s.KsFlag = u"YES"_s;
    return s;
}

inline ShipmentRecord archivedLoad(const QString& truck, const QString& volume)
{
    ShipmentRecord r = sample::load(u"07:00:00"_s, truck, u"A"_s, u"03"_s, volume);
    r.ShipDate = u"2026-12-10"_s;
    r.MixNo = u"005"_s;
    r.ProductName = u"25-21-12"_s;
    return r;
}

struct SlipWorld : AppFixture {
    SlipWorld()
    {
        state.WorkFolder = TempMachine::workFolder();
        state.WorkDate = Day;
        state.ShipperName = u"홍길동    "_s;
        clock.setDate(u"2026-12-12"_s);
        clock.setTime(u"09:05:30"_s);
        machine.writeFile(u"c:\\zir\\ye\\"_s + Day + u".dat"_s, {});
        writeOrderLine(Day, 3, orderLine());
        MixRecord mix = blankRecord<MixRecord>();
        mix.ProductName = u"25-21-12"_s;
        mix.NominalStrength = u"21.0"_s;
        mix.AirContent = u"4.51.5"_s;
        mix.KsFlag = u"YES"_s;
        // Record numbers 5 and 12 match the current load's mix "005" and truck "012", so lookups
        // by those numbers find these records.
        datafiles::openMixFile(paths, state).write(5, mix);
        TruckRecord truck = blankRecord<TruckRecord>();
        truck.DriverName = u"김철수"_s;
        datafiles::openTruckFile(paths, state).write(12, truck);
    }

    void writeOrderLine(const QString& day, int n, const ScheduleRecord& line)
    {
        datafiles::openScheduleFile(paths, state, day).write(n, line);
    }
    void writeLayout(const SlipLayout& layout) { saveSlipLayout(paths, state, layout); }
    // The default order line "03" points at the line written by the constructor; another value
    // leaves the load without a matching order line.
    void setCurrentLoad(const QString& scheduleNo = u"03"_s)
    {
        state.CurrentLoadMixNo = u"005"_s;
        state.CurrentLoadVolume = u"6.00"_s;
        state.CurrentLoadTruckNo = u"012"_s;
        state.CurrentLoadProductName = u"25-21-12  "_s;
        state.CurrentLoadSiteNo = u"003"_s;
        state.CurrentLoadScheduleNo = scheduleNo;
        state.CurrentLoadAdmixtureClass = u"1"_s;
        state.CurrentLoadOrderKind = u"3"_s;
        state.QueueNote = u"A - 지금"_s;
    }
    // Fills the given row's order line, volume and day, with a fixed truck number, so the
    // composer's totals can count it against a load.
    void queue(DispatchQueue& q, int row, const QString& line, const QString& volume,
               const QString& day = Day)
    {
        q.row(row).OrderLine = line;
        q.row(row).LoadVolume = volume;
        q.row(row).TruckNo = u"009"_s;
        q.row(row).Day = day;
    }
};

}  // namespace slipfixture
