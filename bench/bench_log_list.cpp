// The log screen's list at 999 loads, the most it shows; every figure is
// printed again at the end beside its baseline and the ratio of medians:
//   - the fill of the list's lines from "ha.dat" (ShipmentLogList::load; no
//     widget) vs a raw read() of the same bytes;
//   - a commit, the logic library's part of it: a modification that moves
//     one load from the start of the day to its end taken into the list
//     (shiplog::ApplyCommit), then the log rewritten from the list and the
//     list's lines renumbered to stand for the new file
//     (shiplog::SaveLogWithEntry) vs the write floor of the same bytes: a
//     temporary file written, synced and renamed over the log, and the
//     folder synced. Not measured: what Form21 does around it (the entry's
//     checks, the refill of its list widget with the 999 lines, the labels)
//     and the finding and parsing of the edited line, done with the timing
//     paused.
// The log is not in time order (loads entered by hand, edits), every time is
// shared by two loads, and every fifth product name is Hangul.
#include "bench_support.h"
#include "dailyreports/shipment_log_line.h"
#include "foundation/program_state.h"
#include "foundation/records.h"
#include "platform/machine_paths.h"
#include "shiplog/log_commit.h"
#include "shiplog/log_list.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace {

using benchsupport::digits;

constexpr int Records = logline::MaxRecords;

QString timeText(int seconds)
{
    return digits(seconds / 3600, 2) + u':' + digits(seconds / 60 % 60, 2) + u':' + digits(seconds % 60, 2);
}

// Load i of the log, all of one day; load 0 is the one the commit moves,
// alone at 05:30:00.
ShipmentRecord load(int i)
{
    ShipmentRecord r = benchsupport::shipment(i);
    r.ShipDate = u"2026-12-12"_s;
    r.ShipTime = i == 0 ? u"05:30:00"_s : timeText(6 * 3600 + (i * 389) % Records / 2 * 80);
    return r;
}

struct Folder {
    QTemporaryDir home;
    MachinePaths paths{home.path()};
    ProgramState state;
    QByteArray log;

    Folder()
    {
        QDir(home.path()).mkpath(u"c/zir"_s);
        state.WorkFolder = u"c:\\zir\\"_s;
        state.WorkDate = u"20261212"_s;
        for (int i = 0; i < Records; ++i)
            log += encodeRecord(load(i));
        restore();
    }
    QString workFile(const QString& name) const { return home.path() + u"/c/zir/"_s + name; }
    void restore() const { benchsupport::writeFile(workFile(u"ha.dat"_s), log); }
};

Folder& folder()
{
    static Folder f;
    return f;
}

void BM_LogListRaw(benchmark::State& s)
{
    folder().restore();
    benchsupport::rawRead(s, {folder().workFile(u"ha.dat"_s)});
}

void BM_LogListFill(benchmark::State& s)
{
    Folder& f = folder();
    f.restore();
    ShipmentLogList list;
    for (auto _ : s)
        benchmark::DoNotOptimize(list.load(f.paths, f.state));
    if (list.size() != Records)
        s.SkipWithError("the list does not hold every load");
}

// What a rewrite of the log cannot do without: the same bytes written to a
// new file, synced, renamed over the old one, and the folder synced.
void BM_LogWriteFloor(benchmark::State& s)
{
    Folder& f = folder();
    const QByteArray target = QFile::encodeName(f.workFile(u"floor.dat"_s));
    const QByteArray temporary = QFile::encodeName(f.workFile(u".floor.dat.tmp"_s));
    const QByteArray folderName = QFile::encodeName(f.workFile({}));
    for (auto _ : s)
        benchsupport::replaceSynced(temporary, target, folderName, f.log);
}

// Each commit moves the load of 05:30:00 to 18:30:00 or back: from the top
// of the list to its end, so every record after it is renumbered. Timed:
// ApplyCommit and SaveLogWithEntry only; no widget is filled.
void BM_LogCommit(benchmark::State& s)
{
    Folder& f = folder();
    f.restore();
    ShipmentLogList list;
    list.load(f.paths, f.state);
    bool early = true;
    for (auto _ : s) {
        s.PauseTiming();
        const QString from = early ? u"05:30:00"_s : u"18:30:00"_s;
        QString editLine;
        for (const QString& line : list.lines())
            if (line.mid(12, 8) == from)
                editLine = line;
        ShipmentRecord entry = ParseShipmentLogLine(editLine);
        entry.ShipTime = early ? u"18:30:00"_s : u"05:30:00"_s;
        early = !early;
        s.ResumeTiming();
        if (!shiplog::ApplyCommit(list, f.paths, f.state, shiplog::CommitKind::Modification, editLine,
                                  entry)) {
            s.SkipWithError("the commit was refused");
            break;
        }
        benchmark::DoNotOptimize(
            shiplog::SaveLogWithEntry(f.paths, f.state, f.state.WorkDate, list, nullptr));
    }
    if (list.size() != Records)
        s.SkipWithError("the list does not hold every load");
    f.restore();
}

}  // namespace

int main(int argc, char** argv)
{
    using benchsupport::Bench;
    QCoreApplication app(argc, argv);
    for (auto [name, fn] : {Bench{"BM_LogListRaw", BM_LogListRaw}, Bench{"BM_LogListFill", BM_LogListFill},
                            Bench{"BM_LogWriteFloor", BM_LogWriteFloor}, Bench{"BM_LogCommit", BM_LogCommit}})
        benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMicrosecond);
    return benchsupport::runWithSummary(
        argc, argv,
        {{"BM_LogListFill", "BM_LogListRaw", "within 60x"}, {"BM_LogCommit", "BM_LogWriteFloor", ""}});
}
