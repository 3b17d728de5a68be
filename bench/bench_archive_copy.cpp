// The archive copy ("월보용보관") of the log screen, its logic without the
// widgets (shiplog::copyToArchive: the check, the answer, the write), on a
// log of 1,000, 10,000 and 50,000 loads; every figure is printed again at the
// end beside its floor and the ratio of medians:
//   - no archive of the day yet; the archive an earlier copy of the log
//     wrote, loads added to the log since; the same with the log rewritten
//     in time order since (the log screen saved it) and one load in twenty
//     given its order line, so the archive is held by the log wholly but its
//     bytes are no part of the log's. Floor: what the copy of the log cannot
//     do without: the log read (open, one read(), close), its bytes written
//     to a new file, synced, renamed over the archive, and the folder
//     synced, as files::writeWhole does;
//   - a second day end on the same date: the archive holds the morning's
//     loads, the log as many of the afternoon, and the clerk keeps both
//     (the answer is given at once); and an archive of the log's day whose
//     every tenth load the log lacks, spread through the log's day, kept
//     too. Floor: both files read, the merged bytes written once in the same
//     way.
// Before each timed iteration of a figure and of its floor, untimed and
// alike for both, the archive is put back as the case has it and synced.
// Then, for each case and size, the memory one copy needs: a fresh process
// makes it once and tells how far its resident size rose (the peak above
// where it started), beside the size of the files it reads and writes.
#include "bench_support.h"
#include "foundation/program_state.h"
#include "foundation/records.h"
#include "platform/machine_paths.h"
#include "shiplog/log_day_end.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <string>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

using benchsupport::digits;

constexpr int Sizes[] = {1000, 10000, 50000};
const QString Day = u"20261212"_s;

enum class Case { NoArchive, Appended, Rewritten, Merge, Spread };
const std::map<Case, const char*> CaseNames{{Case::NoArchive, "NoArchive"},
                                            {Case::Appended, "LoadsAdded"},
                                            {Case::Rewritten, "LogRewritten"},
                                            {Case::Merge, "SecondDayEnd"},
                                            {Case::Spread, "TenthBeyondLog"}};
// The cases whose archive holds loads the log lacks: the clerk is asked.
bool asks(Case c) { return c == Case::Merge || c == Case::Spread; }

// Load i of `count` of the day, from `from` seconds past midnight, each
// at a time of its own.
ShipmentRecord load(int i, int count, int from, int span)
{
    ShipmentRecord r = benchsupport::shipment(i + from);
    const int at = from + int(qint64(i) * span / count);
    r.ShipDate = u"2026-12-12"_s;
    r.ShipTime = digits(at / 3600, 2) + u':' + digits(at / 60 % 60, 2) + u':' + digits(at % 60, 2);
    return r;
}

// Another load at load i's time, on its panel.
ShipmentRecord otherLoad(int i, int count)
{
    ShipmentRecord r = benchsupport::shipment(i + 7 * count);
    const ShipmentRecord same = load(i, count, 0, 24 * 3600);
    r.ShipDate = same.ShipDate;
    r.ShipTime = same.ShipTime;
    r.Panel = same.Panel;
    return r;
}

QByteArray bytesOf(const QList<ShipmentRecord>& records)
{
    QByteArray out;
    out.reserve(records.size() * RecordLayout<ShipmentRecord>::length);
    for (const ShipmentRecord& r : records)
        out += encodeRecord(r);
    return out;
}

// A work folder with the log and the archive of one case and size.
struct Folder {
    QTemporaryDir home;
    MachinePaths paths{home.path()};
    ProgramState state;
    QByteArray log, archive, written;  // archive empty: none

    Folder(Case c, int n)
    {
        QDir(home.path()).mkpath(u"c/zir/il"_s);
        state.WorkFolder = u"c:\\zir\\"_s;
        state.WorkDate = Day;
        QList<ShipmentRecord> loads;
        const int day = 24 * 3600;
        switch (c) {
        case Case::NoArchive:
        case Case::Appended:
            for (int i = 0; i < n; ++i)
                loads << load(i, n, 0, day);
            log = bytesOf(loads);
            written = log;
            if (c == Case::Appended)
                archive = log.first(log.size() * 9 / 10);
            break;
        case Case::Rewritten: {
            // As the panels reported them: two loads in every seven swapped.
            for (int i = 0; i < n; ++i)
                loads << load(i, n, 0, day);
            QList<ShipmentRecord> arrived = loads;
            for (int i = 0; i + 1 < n; i += 7)
                std::swap(arrived[i], arrived[i + 1]);
            archive = bytesOf(arrived.first(n * 9 / 10));
            for (int i = 0; i < n; i += 20)
                loads[i].ScheduleNo = u"07"_s;
            log = bytesOf(loads);
            written = log;
            break;
        }
        case Case::Merge: {
            QList<ShipmentRecord> morning;
            for (int i = 0; i < n; ++i) {
                morning << load(i, n, 0, day / 2);
                loads << load(i, n, day / 2, day / 2);
            }
            archive = bytesOf(morning);
            log = bytesOf(loads);
            written = archive + log;
            break;
        }
        case Case::Spread: {
            // The archive: an earlier copy of the log's day whose every
            // tenth load stands in another form (as loads corrected since).
            QList<ShipmentRecord> archived, merged;
            for (int i = 0; i < n; ++i) {
                loads << load(i, n, 0, day);
                archived << (i % 10 == 5 ? otherLoad(i, n) : loads.back());
                if (i % 10 == 5)
                    merged << archived.back();
                merged << loads.back();
            }
            archive = bytesOf(archived);
            log = bytesOf(loads);
            written = bytesOf(merged);
            break;
        }
        }
        benchsupport::writeFile(workFile(u"ha.dat"_s), log);
        restoreArchive();
    }
    QString workFile(const QString& name) const { return home.path() + u"/c/zir/"_s + name; }
    QString archivePath() const { return workFile(u"il/"_s + Day + u".dat"_s); }

    // The archive as the case has it, on the disk, with the folder.
    void restoreArchive() const
    {
        const QByteArray name = QFile::encodeName(archivePath());
        if (archive.isEmpty()) {
            ::unlink(name.constData());
        } else {
            const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
            benchmark::DoNotOptimize(::write(fd, archive.constData(), size_t(archive.size())));
            ::fsync(fd);
            ::close(fd);
        }
        const int dir = ::open(QFile::encodeName(workFile(u"il"_s)).constData(), O_RDONLY | O_DIRECTORY);
        ::fsync(dir);
        ::close(dir);
    }
};

Folder& folder(Case c, int n)
{
    static std::map<std::pair<Case, int>, std::unique_ptr<Folder>> made;
    std::unique_ptr<Folder>& f = made[{c, n}];
    if (!f)
        f = std::make_unique<Folder>(c, n);
    return *f;
}

// One copy as the log screen makes it; whether it asked.
bool copyOnce(Folder& f)
{
    bool asked = false;
    benchmark::DoNotOptimize(shiplog::copyToArchive(f.paths, f.state, Day, [&](const shiplog::ArchiveCheck&) {
        asked = true;
        return std::optional<QByteArray>(QByteArray());
    }));
    return asked;
}

void BM_ArchiveCopy(benchmark::State& s, Case c)
{
    Folder& f = folder(c, int(s.range(0)));
    for (auto _ : s) {
        s.PauseTiming();
        f.restoreArchive();
        s.ResumeTiming();
        if (copyOnce(f) != asks(c)) {
            s.SkipWithError("asked where nothing was to ask, or the reverse");
            break;
        }
    }
    if (QFile(f.archivePath()).size() != f.written.size())
        s.SkipWithError("the archive is not what the copy writes");
}

// The floor: the files the copy must read, read whole; the bytes it must
// write written to a new file, synced, renamed over the archive; the folder
// synced.
void BM_ArchiveFloor(benchmark::State& s, Case c)
{
    Folder& f = folder(c, int(s.range(0)));
    std::vector<QByteArray> inputs{QFile::encodeName(f.workFile(u"ha.dat"_s))};
    if (asks(c))
        inputs.push_back(QFile::encodeName(f.archivePath()));
    const QByteArray target = QFile::encodeName(f.archivePath());
    const QByteArray temporary = QFile::encodeName(f.workFile(u"il/.floor.tmp"_s));
    const QByteArray il = QFile::encodeName(f.workFile(u"il"_s));
    QByteArray buffer(std::max(f.log.size(), f.archive.size()) + 1, 0);
    for (auto _ : s) {
        s.PauseTiming();
        f.restoreArchive();
        s.ResumeTiming();
        for (const QByteArray& name : inputs) {
            const int in = ::open(name.constData(), O_RDONLY);
            benchmark::DoNotOptimize(::read(in, buffer.data(), size_t(buffer.size())));
            ::close(in);
        }
        benchsupport::replaceSynced(temporary, target, il, f.written);
    }
}

// The resident size of this process, in kB: now ("VmRSS") or at its peak
// ("VmHWM").
long residentKb(const char* field)
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field)) + 1).trimmed().split(' ').front().toLong();
    }
    return -1;
}

// In a fresh process: one copy on the folder at `home`, and how far the
// resident size rose over it (kB).
int measurePeak(const QString& home, bool merge)
{
    const MachinePaths paths{home};
    ProgramState state;
    state.WorkFolder = u"c:\\zir\\"_s;
    const long before = residentKb("VmRSS:");
    const auto archived = shiplog::copyToArchive(paths, state, Day, [&](const shiplog::ArchiveCheck&) {
        return merge ? std::optional<QByteArray>(QByteArray()) : std::nullopt;
    });
    std::printf("%ld\n", archived ? residentKb("VmHWM:") - before : -1);
    return 0;
}

void printPeaks()
{
    std::printf(
        "\nmemory of one copy (a fresh process; its resident size at the peak above where it started)\n");
    std::printf("%-14s %8s %12s %14s\n", "case", "loads", "files MB", "peak rise MB");
    for (const auto& [c, name] : CaseNames) {
        for (int n : Sizes) {
            Folder& f = folder(c, n);
            f.restoreArchive();
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(),
                        {u"--peak"_s, f.home.path(), asks(c) ? u"merge"_s : u"copy"_s});
            child.waitForFinished(-1);
            const double rise = child.readAllStandardOutput().trimmed().toDouble() / 1024;
            const double files = double(f.log.size() + f.archive.size() + f.written.size()) / (1024 * 1024);
            std::printf("%-14s %8d %12.1f %14.1f\n", name, n, files, rise);
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == "--peak")
        return measurePeak(QString::fromLocal8Bit(argv[2]), std::string(argv[3]) == "merge");
    QCoreApplication app(argc, argv);
    using benchsupport::named;
    std::vector<benchsupport::Pair> pairs;
    for (const auto& [c, name] : CaseNames) {
        const std::string figure = std::string("BM_ArchiveCopy/") + name;
        const std::string floor = std::string("BM_ArchiveFloor/") + name;
        auto* b
            = benchmark::RegisterBenchmark(figure.c_str(), BM_ArchiveCopy, c)->Unit(benchmark::kMillisecond);
        auto* f
            = benchmark::RegisterBenchmark(floor.c_str(), BM_ArchiveFloor, c)->Unit(benchmark::kMillisecond);
        for (int n : Sizes) {
            b->Arg(n);
            f->Arg(n);
            pairs.push_back({named(figure.c_str(), n), named(floor.c_str(), n), "within 2x"});
        }
    }
    const int status = benchsupport::runWithSummary(argc, argv, pairs);
    printPeaks();
    return status;
}
