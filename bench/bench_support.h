#pragma once
// What the benchmark programs share: stand-ins for the serial line, the clock
// and the dialogs, sample data, the raw read() baseline, and the runner that
// measures each figure beside its baseline in rounds and prints their medians
// and the ratio.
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
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <memory>
#include <regex>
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

// Fixed texts; this computer's local time read as the program's real clock
// reads it each tick (its cost is the tick's).
class QuietClock : public Clock {
public:
    QString dateText() const override { return QStringLiteral("2026-12-12"); }
    QString timeText() const override { return QStringLiteral("08:00:00"); }
    double secondsSinceMidnight() const override { return 0; }
    double localSeconds() const override { return real_.localSeconds(); }
    void busyWait(double) override { }
    void beep() override { }
    double random() override { return 0.5; }

private:
    SystemClock real_;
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

// What replacing a file whole cannot do without, as files::writeWhole does
// it: the bytes written to a new file, synced, renamed over the file, and the
// folder synced. Names as the system takes them (QFile::encodeName).
inline void replaceSynced(const QByteArray& temporary, const QByteArray& target, const QByteArray& folder,
                          const QByteArray& bytes)
{
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    benchmark::DoNotOptimize(::write(fd, bytes.constData(), size_t(bytes.size())));
    ::fsync(fd);
    ::close(fd);
    ::rename(temporary.constData(), target.constData());
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY);
    ::fsync(dir);
    ::close(dir);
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

// Keeps the time (microseconds) of each benchmark's last run, while the
// console shows every run as usual (its context once).
class Collector : public benchmark::ConsoleReporter {
public:
    bool ReportContext(const Context& context) override
    {
        if (!contextShown_) {
            contextShown_ = true;
            return ConsoleReporter::ReportContext(context);
        }
        name_field_width_ = std::max(name_field_width_, context.name_field_width);
        return true;
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (!r.error_occurred && r.run_type == Run::RT_Iteration)
                last_[r.run_name.str()] = r.GetAdjustedRealTime() * toMicroseconds(r.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }

    // The time of the named benchmark's run since the last clear(); negative
    // when it did not run (or failed).
    double last(const std::string& name) const
    {
        const auto t = last_.find(name);
        return t == last_.end() ? -1 : t->second;
    }
    void clear() { last_.clear(); }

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
    bool contextShown_ = false;
    std::map<std::string, double> last_;
};

inline double median(std::vector<double> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    const size_t half = values.size() / 2;
    return values.size() % 2 == 1 ? values[half] : (values[half - 1] + values[half]) / 2;
}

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

// The value of a flag "--name=value" given on the command line, taken out of
// the arguments; `otherwise` when it is not there.
inline std::string takeFlag(int& argc, char** argv, const std::string& name, const std::string& otherwise)
{
    const std::string prefix = "--" + name + "=";
    std::string value = otherwise;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]).rfind(prefix, 0) == 0)
            value = argv[i] + prefix.size();
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return value;
}

// Runs the pairs in rounds and prints the summary. In every round each pair
// runs on its own, its baseline and its figure one right after the other, so
// a burst of other work on the machine (a disk flush, another build) falls on
// both of them or on one round only. The summary gives, per pair, the median
// of the figure and of its baseline over the rounds, the median of the
// rounds' ratios and their spread (lowest and highest).
//
// --benchmark_repetitions=N gives the rounds (5 unless given); each run lasts
// --benchmark_min_time (0.1 s unless given). --benchmark_filter picks the
// pairs whose figure it matches (a regular expression, as for the library).
inline int runWithSummary(int argc, char** argv, const std::vector<Pair>& pairs)
{
    const int rounds = std::max(1, std::atoi(takeFlag(argc, argv, "benchmark_repetitions", "5").c_str()));
    const std::regex filter(takeFlag(argc, argv, "benchmark_filter", "."));
    std::string minTime = "--benchmark_min_time=" + takeFlag(argc, argv, "benchmark_min_time", "0.1");
    std::vector<char*> args(argv, argv + argc);
    args.push_back(minTime.data());
    int count = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());

    const auto exact = [](const std::string& name) {
        static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
        return std::regex_replace(name, special, R"(\$&)");
    };
    struct Samples {
        std::vector<double> figure, baseline, ratio;
    };
    std::vector<Samples> samples(pairs.size());
    Collector c;
    for (int round = 0; round < rounds; ++round) {
        for (size_t i = 0; i < pairs.size(); ++i) {
            const Pair& p = pairs[i];
            if (!std::regex_search(p.figure, filter))
                continue;
            c.clear();
            benchmark::RunSpecifiedBenchmarks(&c, "^(" + exact(p.baseline) + "|" + exact(p.figure) + ")$");
            const double f = c.last(p.figure), b = c.last(p.baseline);
            if (f < 0 || b <= 0)
                continue;
            samples[i].figure.push_back(f);
            samples[i].baseline.push_back(b);
            samples[i].ratio.push_back(f / b);
        }
    }
    benchmark::Shutdown();

    std::printf("\n%d rounds; medians of the rounds, the ratio's spread over them\n", rounds);
    std::printf("%-38s %12s   %-36s %12s %9s  %-17s %s\n", "figure", "median us", "baseline", "median us",
                "ratio", "spread", "aim");
    for (size_t i = 0; i < pairs.size(); ++i) {
        const Pair& p = pairs[i];
        const Samples& s = samples[i];
        if (s.ratio.empty())
            continue;
        const std::string& name = p.shownAs.empty() ? p.figure : p.shownAs;
        const auto [low, high] = std::minmax_element(s.ratio.begin(), s.ratio.end());
        char spread[40];
        std::snprintf(spread, sizeof spread, "%.2f-%.2fx", *low, *high);
        std::printf("%-38s %12.2f   %-36s %12.2f %8.2fx  %-17s %s\n", name.c_str(), median(s.figure),
                    p.baseline.c_str(), median(s.baseline), median(s.ratio), spread, p.aim.c_str());
    }
    return 0;
}

}  // namespace benchsupport
