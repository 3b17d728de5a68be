#pragma once
// What the benchmark programs share: stand-ins for the serial line, the clock
// and the dialogs, sample data, and a summary that prints every figure beside
// its baseline from the same run, with the ratio.
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/serial_port.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdio>
#include <map>
#include <string>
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

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

// Keeps each run's time (microseconds) while the console shows it as usual.
class Collector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                microseconds[r.benchmark_name()] = r.GetAdjustedRealTime() * toMicroseconds(r.time_unit);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> microseconds;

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
};

// A figure, the benchmark it is measured against, and what it should reach.
struct Pair {
    std::string figure, baseline, aim;
    std::string shownAs = {};  // the figure's name in the summary, when not its own
};

inline std::string named(const char* name, long arg)
{
    return std::string(name).append("/").append(std::to_string(arg));
}

// Runs the registered benchmarks and prints the summary of the pairs.
inline int runWithSummary(int argc, char** argv, const std::vector<Pair>& pairs)
{
    benchmark::Initialize(&argc, argv);
    Collector c;
    benchmark::RunSpecifiedBenchmarks(&c);
    benchmark::Shutdown();
    std::printf("\n%-32s %12s   %-22s %12s %9s   %s\n", "figure", "us", "baseline", "us", "ratio", "aim");
    for (const Pair& p : pairs) {
        const auto f = c.microseconds.find(p.figure), b = c.microseconds.find(p.baseline);
        if (f == c.microseconds.end() || b == c.microseconds.end())
            continue;
        const std::string& name = p.shownAs.empty() ? p.figure : p.shownAs;
        std::printf("%-32s %12.2f   %-22s %12.2f %8.2fx   %s\n", name.c_str(), f->second, p.baseline.c_str(),
                    b->second, f->second / b->second, p.aim.c_str());
    }
    return 0;
}

}  // namespace benchsupport
