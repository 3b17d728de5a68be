// Reading the master files into the lookup tables and the shipment log record
// by record, beside one raw read() of the same bytes. Names, times and weights
// differ from record to record, as in a plant's files.
#include "foundation/data_files.h"
#include "foundation/records.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A Hangul name of three syllables, different for every n below 8000.
QString hangulName(int n)
{
    static const QString syllables = u"김이박최정강조윤장임한오서신권황안송류홍전고문양손배백허유남심노하곽성차주우구민진나지엄채원천방공현함변염여추도소석선설마길연위표명기반왕금옥육인맹제모탁국어은편용"_s;
    const qsizetype k = syllables.size();
    return QString(syllables[n % k]) + syllables[(n / k) % k] + syllables[(n / k / k + n) % k];
}

QString digits(int n, int width) { return QString::number(n).rightJustified(width, u'0'); }

struct Folder {
    QTemporaryDir home;
    MachinePaths paths{home.path()};
    ProgramState state;

    Folder()
    {
        QDir(home.path()).mkpath(u"c/zir"_s);
        state.WorkFolder = u"c:\\zir\\"_s;
        auto mixes = datafiles::openMixFile(paths, state);
        auto trucks = datafiles::openTruckFile(paths, state);
        for (int i = 1; i <= 999; ++i) {
            MixRecord m;
            if (i % 3 == 0) {  // a third of the codes in use, the rest blank
                m.ProductName = u"25-%1-%2"_s.arg(18 + i % 13).arg(8 + i % 17);
                m.CementName = u"포틀랜드시멘트"_s;
                m.Remarks1 = u"가수 금지 "_s + hangulName(i);
                m.MaterialAmounts = QString(65, u'0');
                m.AdmixtureClass = QString::number(1 + i % 4);
            }
            m.KsFlag = u"YES"_s;
            m.AirContent = u"4.51.5"_s;
            mixes.write(i, m);
            TruckRecord t;
            if (i % 3 == 0) {
                t.DriverName = hangulName(i);
                t.Address = u"서울시 중구 태평로 %1가 "_s.arg(i) + hangulName(i + 7);
                t.Phone = u"021234567890"_s;
            }
            trucks.write(i, t);
        }
        auto log = datafiles::openShipmentLog(paths, state);
        for (int i = 1; i <= 500; ++i) {
            ShipmentRecord r;
            r.ShipDate = u"2024-05-17"_s;
            r.ShipTime = digits(8 + i / 60, 2) + u':' + digits(i % 60, 2) + u':' + digits(i * 7 % 60, 2);
            r.MixNo = digits(i % 40 + 1, 3);
            r.ProductName = u"25-21-15"_s;
            r.LoadVolume = u"6.00"_s;
            r.TruckNo = u"012"_s;
            r.ScheduleNo = u"03"_s;
            r.SiteNo = u"003"_s;
            QString weights;
            for (int k = 0; k < 13; ++k)
                weights += digits((i * 37 + k * 101) % 99999, 5);
            r.MaterialWeights = weights;
            r.Panel = u"A"_s;
            r.OrderKind = u"1"_s;
            log.write(i, r);
        }
    }

    QString host(const char16_t* name) const { return datafiles::workPath(paths, state, QString::fromUtf16(name)); }
};

Folder& folder()
{
    static Folder f;
    return f;
}

void rawRead(benchmark::State& s, const QString& path)
{
    const QByteArray local = QFile::encodeName(path);
    QByteArray buffer(300000, 0);
    for (auto _ : s) {
        const int fd = ::open(local.constData(), O_RDONLY);
        const auto n = ::read(fd, buffer.data(), buffer.size());
        ::close(fd);
        benchmark::DoNotOptimize(n);
    }
}

void BM_MixLookupTable(benchmark::State& s)
{
    Folder& f = folder();
    for (auto _ : s)
        datafiles::loadMixLookupTable(f.paths, f.state);
}
BENCHMARK(BM_MixLookupTable)->Unit(benchmark::kMicrosecond);

void BM_MixRawRead(benchmark::State& s) { rawRead(s, folder().host(datafiles::MixName)); }
BENCHMARK(BM_MixRawRead)->Unit(benchmark::kMicrosecond);

void BM_TruckLookupTable(benchmark::State& s)
{
    Folder& f = folder();
    for (auto _ : s)
        datafiles::loadTruckLookupTable(f.paths, f.state);
}
BENCHMARK(BM_TruckLookupTable)->Unit(benchmark::kMicrosecond);

void BM_TruckRawRead(benchmark::State& s) { rawRead(s, folder().host(datafiles::TruckName)); }
BENCHMARK(BM_TruckRawRead)->Unit(benchmark::kMicrosecond);

void BM_ShipmentLog500(benchmark::State& s)
{
    Folder& f = folder();
    for (auto _ : s) {
        auto log = datafiles::openShipmentLog(f.paths, f.state);
        for (int n = 1; n <= log.count(); ++n)
            benchmark::DoNotOptimize(log.read(n));
    }
}
BENCHMARK(BM_ShipmentLog500)->Unit(benchmark::kMicrosecond);

void BM_ShipmentLogRawRead(benchmark::State& s) { rawRead(s, folder().host(datafiles::ShipmentLogName)); }
BENCHMARK(BM_ShipmentLogRawRead)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
