#pragma once
// What the benchmark programs share: stand-ins for the serial line, the clock
// and the dialogs, sample data, the raw read() baseline, and a summary that
// prints the median of every figure beside the median of its baseline from
// the same run, with their ratio.
#include "foundation/records.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/serial_port.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

namespace benchsupport {

// A serial port whose far side the benchmark fills directly.
class LoopPort : public SerialPort {
public:
    void setCommPort(int) override { }
    int commPort() const override { return 1; }
    void setSettings(const QString&) override { }
    void setInputLen(int) override { }
    void setPortOpen(bool open) override { open_ = open; }
    bool portOpen() const override { return open_; }
    bool lineLost() const override { return false; }
    int inBufferCount() override { return static_cast<int>(in.size()); }
    QByteArray input() override { return std::exchange(in, {}); }
    void output(const QByteArray& bytes) override { benchmark::DoNotOptimize(bytes.size()); }
    QByteArray in;

private:
    bool open_ = true;
};

class QuietClock : public Clock {
public:
    QString dateText() const override { return QStringLiteral("2026-12-12"); }
    QString timeText() const override { return QStringLiteral("08:00:00"); }
    double secondsSinceMidnight() const override { return 0; }
    void busyWait(double) override { }
    void beep() override { }
    double random() override { return 0.5; }
};

class NoDialogs : public Dialogs {
public:
    int messageBox(const QString&, int, const QString&) override { return 1; }
    QString inputBox(const QString&, const QString&, const QString&, int, int) override { return {}; }
    QString passwordBox(const QString&, const QString&, int, int) override { return {}; }
};

// A Hangul name of three syllables, different for every n below 8000.
inline QString hangulName(int n)
{
    static const QString syllables = QStringLiteral(
        "김이박최정강조윤장임한오서신권황안송류홍전고문양손배백허유남심노하곽성차주우구민진나지엄채원천방공현"
        "함변염여추도소석선설마길연위표명기반왕금옥육인맹제모탁국어은편용");
    const qsizetype k = syllables.size();
    return QString(syllables[n % k]) + syllables[(n / k) % k] + syllables[(n / k / k + n) % k];
}

// A clock that always tells the same moment, so report builds compare alike.
class FixedClock : public Clock {
public:
    FixedClock(QString date, QString time) : date_(std::move(date)), time_(std::move(time)) { }
    QString dateText() const override { return date_; }
    QString timeText() const override { return time_; }
    double secondsSinceMidnight() const override { return 0; }
    void busyWait(double) override { }
    void beep() override { }
    double random() override { return 0; }

private:
    QString date_, time_;
};

inline QString digits(int n, int width) { return QString::number(n).rightJustified(width, u'0'); }

// A load of a plant's log, different for every i: dates over 28 days, times,
// mixes, trucks, order lines, sites and weights vary, and every fifth product
// name is Hangul.
inline ShipmentRecord shipment(int i)
{
    ShipmentRecord r = blankRecord<ShipmentRecord>();
    r.ShipDate = QStringLiteral("2024-05-") + digits(1 + i % 28, 2);
    r.ShipTime = digits(6 + i / 3600 % 14, 2) + u':' + digits(i / 60 % 60, 2) + u':' + digits(i % 60, 2);
    r.MixNo = digits(i % 40 + 1, 3);
    r.ProductName = i % 5 == 0 ? hangulName(i) : QStringLiteral("25-21-15");
    r.AdmixtureClass = QString::number(1 + i % 4);
    r.LoadVolume = i % 7 == 0 ? QStringLiteral("3.50") : QStringLiteral("6.00");
    r.TruckNo = digits(i % 120 + 1, 3);
    r.ScheduleNo = digits(i % 30 + 1, 2);
    r.SiteNo = digits(i % 200 + 1, 3);
    QString weights;
    for (int k = 0; k < MaterialCount; ++k)
        weights += digits((i * 37 + k * 101) % 99999, 5);
    r.MaterialWeights = weights;
    r.Panel = i % 3 == 0 ? QStringLiteral("B") : QStringLiteral("A");
    r.OrderKind = QStringLiteral("1");
    return r;
}

// A fixture made for one size on first use and kept for the rest of the run.
template <class Fixture>
Fixture& ofSize(int size)
{
    static std::map<int, std::unique_ptr<Fixture>> made;
    std::unique_ptr<Fixture>& f = made[size];
    if (!f)
        f = std::make_unique<Fixture>(size);
    return *f;
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

// The baseline of reading files: each file read whole with open(), one
// read() and close(), as many bytes as the work measured beside it goes
// through.
inline void rawRead(benchmark::State& s, const QStringList& paths)
{
    std::vector<QByteArray> names;
    qint64 largest = 0, total = 0;
    for (const QString& path : paths) {
        names.push_back(QFile::encodeName(path));
        largest = std::max(largest, QFile(path).size());
        total += QFile(path).size();
    }
    QByteArray buffer(largest + 1, 0);
    for (auto _ : s) {
        for (const QByteArray& name : names) {
            const int fd = ::open(name.constData(), O_RDONLY);
            benchmark::DoNotOptimize(::read(fd, buffer.data(), size_t(buffer.size())));
            ::close(fd);
        }
    }
    s.SetBytesProcessed(qint64(s.iterations()) * total);
}

// Keeps the times (microseconds) of each benchmark's repetitions, and the
// median the library reports when it runs repetitions, while the console
// shows every run as usual.
class Collector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            if (r.error_occurred)
                continue;
            const double us = r.GetAdjustedRealTime() * toMicroseconds(r.time_unit);
            if (r.run_type == Run::RT_Iteration)
                repetitions_[r.run_name.str()].push_back(us);
            else if (r.aggregate_name == "median")
                medians_[r.run_name.str()] = us;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The median time of a benchmark: the library's median when it reported
    // one (with --benchmark_report_aggregates_only it reports nothing else),
    // otherwise the median of the repetitions, computed the same way. Negative
    // when the benchmark did not run.
    double median(const std::string& name) const
    {
        if (const auto m = medians_.find(name); m != medians_.end())
            return m->second;
        const auto r = repetitions_.find(name);
        if (r == repetitions_.end() || r->second.empty())
            return -1;
        std::vector<double> times = r->second;
        const size_t half = times.size() / 2;
        std::nth_element(times.begin(), times.begin() + std::ptrdiff_t(half), times.end());
        if (times.size() % 2 == 1)
            return times[half];
        const double upper = times[half];
        return (*std::max_element(times.begin(), times.begin() + std::ptrdiff_t(half)) + upper) / 2;
    }

private:
    static double toMicroseconds(benchmark::TimeUnit unit)
    {
        switch (unit) {
        case benchmark::kNanosecond: return 1e-3;
        case benchmark::kMicrosecond: return 1;
        case benchmark::kMillisecond: return 1e3;
        default: return 1e6;
        }
    }
    std::map<std::string, std::vector<double>> repetitions_;
    std::map<std::string, double> medians_;
};

// A benchmark function and the name it is registered under.
using Bench = std::pair<const char*, void (*)(benchmark::State&)>;

// A figure, the benchmark it is measured against, and what it should reach.
struct Pair {
    std::string figure, baseline, aim;
    std::string shownAs = {};  // the figure's name in the summary, when not its own
};

inline std::string named(const char* name, long arg)
{
    return std::string(name).append("/").append(std::to_string(arg));
}

// Runs the registered benchmarks and prints the summary of the pairs: the
// median of each figure and of its baseline, and their ratio.
inline int runWithSummary(int argc, char** argv, const std::vector<Pair>& pairs)
{
    benchmark::Initialize(&argc, argv);
    Collector c;
    benchmark::RunSpecifiedBenchmarks(&c);
    benchmark::Shutdown();
    std::printf("\n%-40s %12s   %-26s %12s %9s   %s\n", "figure", "median us", "baseline", "median us",
                "ratio", "aim");
    for (const Pair& p : pairs) {
        const double f = c.median(p.figure), b = c.median(p.baseline);
        if (f < 0 || b <= 0)
            continue;
        const std::string& name = p.shownAs.empty() ? p.figure : p.shownAs;
        std::printf("%-40s %12.2f   %-26s %12.2f %8.2fx   %s\n", name.c_str(), f, p.baseline.c_str(), b,
                    f / b, p.aim.c_str());
    }
    return 0;
}

}  // namespace benchsupport
