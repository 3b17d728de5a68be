#pragma once
// A small fixed month of day archives (March 2024) with its schedules and
// master names, written into a temporary machine for the monthly reports.
//
//  il\20240301.dat  three loads shipped that day (one on order line 09, which
//                   the day's schedule does not have)
//  il\20240302.dat  empty (length 0)
//  il\20240305.dat  a load of that day and one shipped 2024-02-29; no
//                   schedule file for the day
//  il\20240331.dat  100 bytes: no whole record
#include "foundation/data_files.h"
#include "foundation/records.h"
#include "support/sample_records.h"
#include "support/temp_machine.h"

#include <QDir>
#include <QString>

#include <map>

namespace monthfixture {

using namespace Qt::Literals::StringLiterals;

// The 65-character weights field: "00000" except the materials given (1..13).
inline QString weights(const std::map<int, QString>& given)
{
    QString field;
    for (int m = 1; m <= MaterialCount; ++m) {
        const auto it = given.find(m);
        field += it == given.end() ? u"00000"_s : it->second;
    }
    return field;
}

inline ShipmentRecord load(const QString& date, const QString& mix, const QString& product,
                           const QString& volume, const QString& truck, const QString& order,
                           const QString& site, const std::map<int, QString>& given)
{
    ShipmentRecord r = sample::load(u"08:30:00"_s, truck, u"A"_s, order, volume);
    r.ShipDate = date;
    r.MixNo = mix;
    r.ProductName = product;
    r.SiteNo = site;
    r.MaterialWeights = weights(given);
    r.OrderKind = u"1"_s;
    return r;
}

inline void writeArchive(const MachinePaths& paths, const ProgramState& state, const QString& day,
                         const QList<ShipmentRecord>& loads)
{
    ShipmentFile file = datafiles::openDailyArchive(paths, state, day);
    for (int n = 0; n < loads.size(); ++n)
        file.write(n + 1, loads[n]);
}

inline void writeScheduleCustomers(const MachinePaths& paths, const ProgramState& state, const QString& day,
                                   const QStringList& customers)
{
    ScheduleFile file = datafiles::openScheduleFile(paths, state, day);
    for (int n = 0; n < customers.size(); ++n) {
        ScheduleRecord line = blankRecord<ScheduleRecord>();
        line.OrderKind = u"1"_s;
        line.CustomerNo = customers[n];
        line.CustomerName = u"일정표 이름"_s;  // never printed: names come from "go.dat"
        file.write(n + 1, line);
    }
}

template <class R>
void writeName(RecordFile<R>& file, int n, QString R::*member, const QString& name)
{
    R r = blankRecord<R>();
    r.*member = name;
    file.write(n, r);
}

// Work folder with "il\" and "ye\", and the state the reports read.
inline void prepare(const TempMachine& machine, ProgramState& state)
{
    state.WorkFolder = TempMachine::workFolder();
    state.WorkDate = u"20261212"_s;
    state.ReportDate = u"20261212"_s;
    state.ApprovalTitles = {u"담당  "_s, u"과장  "_s, u"부장  "_s, u"이사  "_s, u"      "_s, u"사장  "_s};
    QDir().mkpath(machine.workPath() + u"/il"_s);
    QDir().mkpath(machine.workPath() + u"/ye"_s);
}

inline void writeMonth(const TempMachine& machine, ProgramState& state)
{
    const MachinePaths paths = machine.paths();
    writeArchive(paths, state, u"20240301"_s,
                 {load(u"2024-03-01"_s, u"001"_s, u"25-21-150 "_s, u"6.00"_s, u"007"_s, u"01"_s, u"005"_s,
                       {{1, u"00800"_s}, {7, u"01.25"_s}, {10, u"1.005"_s}}),
                  load(u"2024-03-01"_s, u"001"_s, u"25-21-150 "_s, u"4.50"_s, u"012"_s, u"02"_s, u"012"_s,
                       {{1, u"00600"_s}, {7, u"00.30"_s}, {10, u"0.120"_s}}),
                  load(u"2024-03-01"_s, u"002"_s, u"25-24-150 "_s, u"6.00"_s, u"007"_s, u"09"_s, u"005"_s,
                       {{1, u"00750"_s}, {7, u"00.50"_s}, {10, u"0.000"_s}})});
    machine.writeFile(u"c:\\zir\\il\\20240302.dat"_s, {});
    writeArchive(paths, state, u"20240305"_s,
                 {load(u"2024-03-05"_s, u"001"_s, u"25-21-150 "_s, u"6.00"_s, u"007"_s, u"01"_s, u"005"_s,
                       {{1, u"00800"_s}, {7, u"01.00"_s}, {10, u"0.500"_s}}),
                  load(u"2024-02-29"_s, u"001"_s, u"25-21-150 "_s, u"3.00"_s, u"012"_s, u"01"_s, u"012"_s,
                       {{1, u"00400"_s}, {7, u"00.20"_s}, {10, u"0.010"_s}})});
    machine.writeFile(u"c:\\zir\\il\\20240331.dat"_s, QByteArray(100, ' '));
    writeScheduleCustomers(paths, state, u"20240301"_s, {u"001"_s, u"003"_s});

    TruckFile trucks = datafiles::openTruckFile(paths, state);
    writeName(trucks, 7, &TruckRecord::DriverName, u"홍길동"_s);
    writeName(trucks, 12, &TruckRecord::DriverName, u"김철수"_s);
    SiteFile sites = datafiles::openSiteFile(paths, state);
    writeName(sites, 5, &SiteRecord::SiteName, u"가나다라마바사아자차"_s);
    writeName(sites, 12, &SiteRecord::SiteName, u"서울역"_s);
    CustomerFile customers = datafiles::openCustomerFile(paths, state);
    writeName(customers, 1, &CustomerRecord::CustomerName, u"x가나다라마바사아자차"_s);
    writeName(customers, 999, &CustomerRecord::CustomerName, u"미지정거래처"_s);
}

}  // namespace monthfixture
