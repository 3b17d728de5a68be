#pragma once
// A temporary machine with a work folder, a day's schedule and a shipment
// log, and helpers that write and read them as the program does.
#include "foundation/data_files.h"
#include "foundation/formatting.h"
#include "support/app_fixture.h"
#include "support/sample_records.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace shiplogtest {

inline const QString Day = u"20261212"_s;

inline QString weights(int seed)
{
    QString w;
    for (int k = 1; k <= 13; ++k)
        w += ZeroPad(seed * 100 + k, 5);
    return w;
}

// A finished load as the link engine stores it.
inline ShipmentRecord load(const QString& time, const QString& truck = u"105"_s,
                           const QString& panel = u"A"_s, const QString& line = u"01"_s, int seed = 1,
                           const QString& volume = u"6.00"_s)
{
    ShipmentRecord r = sample::load(time, truck, panel, line, volume);
    r.MaterialWeights = weights(seed);
    return r;
}

// A finished load of the day before Day, on panel A.
inline ShipmentRecord yesterdays(const QString& time, const QString& truck, int seed)
{
    ShipmentRecord r = load(time, truck, u"A"_s, u"01"_s, seed);
    r.ShipDate = u"2026-12-11"_s;
    return r;
}

}  // namespace shiplogtest

class ShiplogFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.state.WorkFolder = TempMachine::workFolder();
        app.clock.setDate(u"2026-12-12"_s);
        app.clock.setTime(u"10:00:00"_s);
        QDir().mkpath(app.machine.workPath() + u"/ye"_s);
    }

    // Order line n of a day: site "0nn", kind "3", mix "012", nothing shipped.
    void writeOrderLine(int n, const QString& site = u"서울현장"_s, const QString& day = shiplogtest::Day)
    {
        ScheduleRecord r = sample::orderLine(n);
        r.OrderNo = u"A-100"_s;
        r.SiteName = site;
        ScheduleFile file = datafiles::openScheduleFile(app.paths, app.state, day);
        file.write(n, r);
    }
    ScheduleRecord orderLine(int n, const QString& day = shiplogtest::Day)
    {
        ScheduleFile file = datafiles::openScheduleFile(app.paths, app.state, day);
        return file.read(n);
    }
    QByteArray scheduleBytes(const QString& day = shiplogtest::Day) const
    {
        return app.machine.readFile(u"c:\\zir\\ye\\"_s + day + u".dat"_s);
    }

    // Appends loads to "ha.dat" as the link engine does.
    void append(std::initializer_list<ShipmentRecord> records)
    {
        ShipmentFile log = datafiles::openShipmentLog(app.paths, app.state);
        int n = log.count();
        for (const auto& r : records)
            log.write(++n, r);
    }
    QByteArray logBytes() const
    {
        return app.machine.exists(u"c:\\zir\\ha.dat"_s) ? app.machine.readFile(u"c:\\zir\\ha.dat"_s)
                                                        : QByteArray();
    }
    QList<ShipmentRecord> logRecords()
    {
        QList<ShipmentRecord> out;
        ShipmentFile log = datafiles::openShipmentLog(app.paths, app.state);
        for (int n = 1; n <= log.count(); ++n)
            out.append(log.read(n));
        return out;
    }
    static QByteArray bytesOf(const QList<ShipmentRecord>& records)
    {
        QByteArray b;
        for (const auto& r : records)
            b += encodeRecord(r);
        return b;
    }

    AppFixture app;
};
