// Soak: two simulated panels on pseudo-terminals in real time, with noise
// (each burst starting with an STX), split and paced writes, corrupted and
// repeated reports, lost acknowledgements, silent spells and foreign reports.
// Afterwards "ha.dat" holds exactly one record per batch the panels finished,
// with the right weights, and the schedule's counters agree with it.
#include "dispatch/completion.h"
#include "dispatch/link_engine.h"
#include "foundation/data_files.h"
#include "foundation/formatting.h"
#include "platform/qt_serial_port.h"
#include "support/fake_clock.h"
#include "support/fake_dialogs.h"
#include "support/panel_simulator.h"
#include "support/sample_records.h"
#include "support/temp_machine.h"

#include <QDir>
#include <QElapsedTimer>

#include <chrono>
#include <map>
#include <thread>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int OrderLines = 20;
// Panel A's line is paced at 4800 baud, so it takes fewer loads in the time.
// SOAK_LOADS=1000 runs the long soak; SOAK_SEED varies the panels' noise,
// drops and repeats (the default run: 220 loads, seed 0).
const int Loads
    = qEnvironmentVariableIntValue("SOAK_LOADS") > 0 ? qEnvironmentVariableIntValue("SOAK_LOADS") : 220;
const unsigned Seed = unsigned(qEnvironmentVariableIntValue("SOAK_SEED"));
// Room for the slower panel A: about a quarter second a load, with margin.
const qint64 TimeLimitMs = std::max<qint64>(100000, qint64(Loads) * 450);
const int LoadsFor[2] = {Loads * 3 / 10, Loads - Loads * 3 / 10};
const QString Day = u"20261212"_s;
const char* const Volumes[] = {"6.00", "5.50", "3.00", "0.50", "9.90", "2.30", "5.10", "1.00"};

PanelSimulator::Options panelOptions(unsigned seed, int baud)
{
    PanelSimulator::Options o;
    o.batchSeconds = 0.05;
    o.statusPeriod = 0.4;
    o.repeatSeconds = 0.3;
    o.baud = baud;
    o.splitWrites = true;
    o.statusTails = true;
    o.movedUpNotice = true;
    o.badChecksum = 0.12;
    o.noise = 0.08;
    o.noiseStx = true;
    o.trailingCr = 0.05;
    o.trailingCrLf = 0.04;
    o.dropAck = 0.15;
    o.foreignKey = 0.04;
    o.silence = 0.02;
    o.silenceSeconds = 0.6;
    o.seed = seed;
    return o;
}

struct Expected {
    QByteArray record;  // 161 bytes
    QString line;
    double volume;
};

TEST(LinkSoakTest, EveryFinishedBatchIsRecordedExactlyOnce)
{
    TempMachine machine;
    PtyPanelLine lineA, lineB;
    machine.setSetting(u"devices/com1"_s, lineA.devicePath());
    machine.setSetting(u"devices/com2"_s, lineB.devicePath());
    const MachinePaths paths = machine.paths();
    ProgramState state;
    state.WorkFolder = TempMachine::workFolder();
    state.WorkDate = Day;
    QDir().mkpath(machine.workPath() + u"/ye"_s);
    {
        ScheduleFile file = datafiles::openScheduleFile(paths, state, Day);
        for (int n = 1; n <= OrderLines; ++n) {
            ScheduleRecord r = sample::orderLine(n);
            r.SiteName = u"현장"_s;
            r.MixNo = u"007"_s;
            r.ProductName = u"25-24-150"_s;
            r.AdmixtureClass = u"2"_s;
            file.write(n, r);
        }
    }

    FakeDialogs dialogs;
    FakeClock clock;
    NullLinkView view;
    LinkEngine engine(state, paths, dialogs, clock, view);
    engine.openPorts(qtSerialPorts(paths));
    ASSERT_TRUE(engine.port(Panel::A) && engine.port(Panel::A)->portOpen());
    ASSERT_TRUE(engine.port(Panel::B) && engine.port(Panel::B)->portOpen());

    PanelSimulator simA(lineA, panelOptions(11 + 2 * Seed, 4800));
    PanelSimulator simB(lineB, panelOptions(23 + 2 * Seed, 0));
    simA.start();
    simB.start();

    int reserved[2] = {0, 0};
    int cancels[2] = {0, 0};
    std::map<QString, double> orderedByLine;
    QElapsedTimer elapsed;
    elapsed.start();
    bool drained = false;
    while (elapsed.elapsed() < TimeLimitMs) {
        engine.tick();
        for (Panel p : {Panel::A, Panel::B}) {
            const int i = p == Panel::A ? 0 : 1;
            DispatchQueue& q = state.queue(p);
            // the operator keeps three or four loads queued
            if (reserved[i] < LoadsFor[i] && q.occupiedCount() < 4) {
                const int n = reserved[i]++;
                QueueRow& r = q.row(q.firstEmpty());
                r.OrderLine = ZeroPad(n % OrderLines + 1, 2);
                r.MixNo = u"007"_s;
                r.ProductName = u"25-24-150 "_s;
                r.LoadVolume = QString::fromLatin1(Volumes[n % 8]);
                r.TruckNo = ZeroPad(i * 500 + n % 400 + 1, 3);
                r.Day = Day;
                AddOrderedVolume(paths, state, {Day, r.OrderLine, r.LoadVolume});
                orderedByLine[r.OrderLine] += NumericValue(r.LoadVolume);
            }
            // now and then the operator cancels a load the panel holds in reserve
            if (reserved[i] % 17 == 5 && cancels[i] < reserved[i] / 17 + 1 && q.row(2).Status == u"예약"_s
                && state.link(p).PendingRequest.isEmpty()) {
                ++cancels[i];
                engine.requestCancel(p, 2);
            }
        }
        if (reserved[0] == LoadsFor[0] && reserved[1] == LoadsFor[1] && state.QueueA.empty()
            && state.QueueB.empty() && simA.idle() && simB.idle()) {
            drained = true;
            break;
        }
        // one tick every 20 ms: the 50-tick resend (1 s) stays well above what
        // a 4800-baud line needs to bring an answer, as at 100 ms
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    simA.stop();
    simB.stop();
    engine.closePorts();
    if (!drained) {
        for (Panel p : {Panel::A, Panel::B}) {
            const auto& sim = p == Panel::A ? simA : simB;
            std::printf("panel %s: finished %d, outstanding report %d, slots [%s] [%s] [%s], pending [%s], "
                        "buffer %d\n",
                        qPrintable(panelLetter(p)), sim.finishedCount(), sim.reportOutstanding(),
                        sim.slot(1).constData(), sim.slot(2).constData(), sim.slot(3).constData(),
                        state.link(p).PendingRequest.constData(), int(state.link(p).ReceiveBuffer.size()));
            std::printf("  %s\n  buffer %s\n", qPrintable(sim.describe()),
                        state.link(p).ReceiveBuffer.toPercentEncoding().constData());
            for (int r = 1; r <= 5; ++r) {
                const QueueRow& row = state.queue(p).row(r);
                std::printf("  row %d: %s %s %s [%s] key [%s]\n", r, qPrintable(row.OrderLine),
                            qPrintable(row.LoadVolume), qPrintable(row.TruckNo), qPrintable(row.Status),
                            row.Key.constData());
            }
        }
    }
    ASSERT_TRUE(drained);
    EXPECT_LT(elapsed.elapsed(), TimeLimitMs + 20000);

    // What the records must be, panel by panel in the order the panels finished.
    std::map<QString, int> loadsByLine;
    std::map<QString, double> shippedByLine;
    QList<Expected> expected[2];
    for (int i = 0; i < 2; ++i) {
        const auto batches = (i == 0 ? simA : simB).finished();
        for (const auto& b : batches) {
            panel::BatchReport report = panel::BatchReport::parse(b.payload);
            const QString line = QString::fromLatin1(b.orderLine);
            const ShipmentRecord r
                = completedLoad(report, {u"2"_s, u"0"_s + line, u"3"_s}, line, i == 0 ? Panel::A : Panel::B);
            expected[i].append({encodeRecord(r), line, NumericValue(r.LoadVolume)});
            ++loadsByLine[line];
            shippedByLine[line] += NumericValue(r.LoadVolume);
        }
    }
    const QByteArray log = machine.readFile(u"c:\\zir\\ha.dat"_s);
    ASSERT_EQ(log.size() % 161, 0);
    QList<QByteArray> recorded[2];
    for (qsizetype at = 0; at < log.size(); at += 161) {
        const QByteArray rec = log.mid(at, 161);
        recorded[rec.at(109) == 'A' ? 0 : 1].append(rec);
    }
    for (int i = 0; i < 2; ++i) {
        if (recorded[i].size() != expected[i].size()) {
            // where the two sequences part
            for (qsizetype n = 0; n < std::max(recorded[i].size(), expected[i].size()); ++n) {
                const QByteArray r = n < recorded[i].size() ? recorded[i][n].mid(18, 26) : QByteArray("-");
                const QByteArray e
                    = n < expected[i].size() ? expected[i][n].record.mid(18, 26) : QByteArray("-");
                std::printf("%c %3d recorded %s finished %s\n", r == e ? ' ' : '*', int(n), r.constData(),
                            e.constData());
            }
        }
        ASSERT_EQ(recorded[i].size(), expected[i].size()) << "panel " << i;
        for (qsizetype n = 0; n < recorded[i].size(); ++n)
            EXPECT_EQ(recorded[i][n], expected[i][n].record) << "panel " << i << " record " << n;
    }
    const int finished = static_cast<int>(expected[0].size() + expected[1].size());
    EXPECT_GE(finished, Loads * 10 / 11);
    EXPECT_GE(finished + cancels[0] + cancels[1], Loads);

    // The schedule agrees with the log; what was reserved and not shipped was cancelled.
    ScheduleFile file = datafiles::openScheduleFile(paths, state, Day);
    for (int n = 1; n <= OrderLines; ++n) {
        const QString line = ZeroPad(n, 2);
        const ScheduleRecord r = file.read(n);
        EXPECT_EQ(r.ShippedLoads, ZeroPad(loadsByLine[line], 4)) << line.toStdString();
        EXPECT_NEAR(NumericValue(r.ShippedVolume), shippedByLine[line], 0.001) << line.toStdString();
        // every load not shipped was cancelled and taken off again
        EXPECT_NEAR(NumericValue(r.OrderedVolume), shippedByLine[line], 0.001) << line.toStdString();
    }
    EXPECT_EQ(dialogs.count(), 0);
    EXPECT_EQ(simA.badFrames() + simB.badFrames(), 0) << "the program sent a broken frame";
    EXPECT_GT(simA.foreignReports() + simB.foreignReports(), 0);
    std::printf("soak: seed %u, %d loads: %d batches (A %d, B %d), %d cancelled, %d silent spells, %.1f s\n",
                Seed, Loads, finished, static_cast<int>(expected[0].size()),
                static_cast<int>(expected[1].size()), cancels[0] + cancels[1],
                simA.silences() + simB.silences(), elapsed.elapsed() / 1000.0);
}

}  // namespace
