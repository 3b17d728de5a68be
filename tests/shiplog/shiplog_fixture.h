#pragma once
// A temporary machine with a work folder, a day's schedule and a shipment
// log, and helpers that write and read them as the program does.
#include "foundation/data_files.h"
#include "foundation/formatting.h"
#include "shiplog/log_corrections.h"
#include "support/app_fixture.h"
#include "support/sample_records.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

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

inline const QString CorrectionsFile = u"c:\\zir\\corrections.dat"_s;

// "corrections.dat" that cannot be read, made in place of a file of at
// least one correction, and what the clerk is told of it.
struct UnreadableCorrections {
    const char* name;
    std::function<void(const QString& host)> make;
    shiplog::corrections::Trouble trouble;
    QString told;
};
inline QList<UnreadableCorrections> unreadableCorrections()
{
    using Trouble = shiplog::corrections::Trouble;
    const auto replace = [](const QString& host, const QByteArray& bytes) {
        QFile file(host);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    };
    const QString file = u"수정 내역 파일(corrections.dat"_s;
    return {
        {"a folder in its place",
         [](const QString& host) {
             QFile::remove(host);
             QDir().mkpath(host + u"/x"_s);
         },
         Trouble{false, 75, 0}, file + u")을 읽을 수 없습니다 (경로/파일 액세스 오류입니다. 75). "_s},
        // a copy or a disk that failed while it was written: a correction and a half
        {"cut short",
         [replace](const QString& host) {
             QFile in(host);
             ASSERT_TRUE(in.open(QIODevice::ReadOnly));
             const QByteArray held = in.readAll();
             ASSERT_GE(held.size(), 188);
             in.close();
             replace(host, held.first(188) + held.first(94));
         },
         Trouble{false, 0, 282}, file + u", 282바이트)은 수정 내역으로 읽을 수 없는 파일입니다. "_s},
        {"other data of a correction's length",
         [replace](const QString& host) {
             replace(host, QByteArray("PK\x03\x04", 4).leftJustified(188, '\0'));
         },
         Trouble{false, 0, 188}, file + u", 188바이트)은 수정 내역으로 읽을 수 없는 파일입니다. "_s},
        // a read the disk fails (EIO)
        {"a read that fails",
         [](const QString& host) {
             QFile::remove(host);
             ASSERT_TRUE(QFile::link(u"/proc/self/mem"_s, host));
         },
         Trouble{false, 57, 0}, file + u")을 읽을 수 없습니다 (장치 입출력 오류입니다. 57). "_s},
    };
}
// Puts the file back as it was, over whatever stands in its place.
inline void putBack(const QString& host, const QByteArray& bytes)
{
    if (QFileInfo(host).isDir() && !QFileInfo(host).isSymLink())
        QDir(host).removeRecursively();
    else
        QFile::remove(host);
    QFile file(host);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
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
