// Soak: two simulated panels on pseudo-terminals in real time, with noise
// (each burst starting with an STX), split and paced writes, corrupted and
// repeated reports, lost acknowledgements, silent spells, batches made at the
// panel for loads no one queued, adapters pulled out and plugged back (now
// and then flapping), and the program killed twice with loads in flight and
// started again from its files. The panels take any "OK!" as the answer to
// their waiting report; the clerk settles the loads held for checking from
// the panel's printout and the log, at a clerk's pace. Afterwards every batch
// a panel made is in "ha.dat" once, with the right weights, or was entered by
// the clerk, none was made twice, and the schedule's counters agree with the
// log.
#include "dispatch/completion.h"
#include "dispatch/link_engine.h"
#include "dispatch/reservation.h"
#include "foundation/data_files.h"
#include "foundation/formatting.h"
#include "panel_clerk.h"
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
#include <random>
#include <thread>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int OrderLines = 20;
// Panel A's line is paced at 4800 baud, so it takes fewer loads in the time.
// SOAK_LOADS=1000 runs the long soak; SOAK_SEED varies the panels' noise,
// drops and repeats, and the unplugs (the default run: 120 loads, seed 0).
const int Loads
    = qEnvironmentVariableIntValue("SOAK_LOADS") > 0 ? qEnvironmentVariableIntValue("SOAK_LOADS") : 120;
const unsigned Seed = unsigned(qEnvironmentVariableIntValue("SOAK_SEED"));
// The run takes as long as the machine needs (ctest's timeout bounds it); it
// stops early only when the panels make no batch for this long, which no
// load's way through the panel, the clerk or an unplug takes.
constexpr qint64 StallMs = 60000;
const int LoadsFor[2] = {Loads * 3 / 10, Loads - Loads * 3 / 10};
const QString Day = u"20261212"_s;
const char* const Volumes[] = {"6.00", "5.50", "3.00", "0.50", "9.90", "2.30", "5.10", "1.00"};

PanelSimulator::Options panelOptions(unsigned seed, int baud)
{
    PanelSimulator::Options o;
    // a batch outlasts a few status reports, as at the plant (minutes there)
    o.batchSeconds = 0.75;
    o.statusPeriod = 0.25;
    o.repeatSeconds = 0.5;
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

// The program: its state and link engine, started from the files of the home.
struct Program {
    Program(const MachinePaths& paths, FakeDialogs& dialogs, FakeClock& clock)
        : engine(state, paths, dialogs, clock, view)
    {
        state.WorkFolder = TempMachine::workFolder();
        state.WorkDate = Day;
        engine.restoreQueues();
        engine.openPorts(qtSerialPorts(paths));
        engine.refreshFromLog();
    }
    ProgramState state;
    NullLinkView view;
    LinkEngine engine;
};

TEST(LinkSoakTest, EveryBatchIsRecordedOnceAndNoneIsMadeTwice)
{
    TempMachine machine;
    ReplugLine lines[2]
        = {ReplugLine(machine.home() + u"/panel-a"_s), ReplugLine(machine.home() + u"/panel-b"_s)};
    machine.setSetting(u"devices/com1"_s, lines[0].devicePath());
    machine.setSetting(u"devices/com2"_s, lines[1].devicePath());
    const MachinePaths paths = machine.paths();
    QDir().mkpath(machine.workPath() + u"/ye"_s);
    {
        ProgramState state;
        state.WorkFolder = TempMachine::workFolder();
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
    auto program = std::make_unique<Program>(paths, dialogs, clock);
    ASSERT_TRUE(program->engine.lineOpen(Panel::A));
    ASSERT_TRUE(program->engine.lineOpen(Panel::B));

    PanelSimulator simA(lines[0], panelOptions(11 + 2 * Seed, 4800));
    PanelSimulator simB(lines[1], panelOptions(23 + 2 * Seed, 0));
    PanelSimulator* sims[2] = {&simA, &simB};
    PanelClerk clerks[2]
        = {PanelClerk(machine.workPath() + u"/ha.dat"_s), PanelClerk(machine.workPath() + u"/ha.dat"_s)};
    simA.start();
    simB.start();

    std::mt19937 rng(Seed + 5);
    int reserved[2] = {0, 0};
    int cancels[2] = {0, 0};
    int unplugs = 0, restarts = 0;
    // per panel: when the adapter comes back (0: plugged in), when it goes next
    qint64 backAt[2] = {0, 0};
    qint64 outAt[2] = {0, 0};
    for (auto& at : outAt)
        at = std::uniform_int_distribution<qint64>(3000, 10000)(rng);
    std::map<QString, double> orderedByLine;
    QElapsedTimer elapsed;
    elapsed.start();
    qint64 lastTick = 0;
    qsizetype batches = 0;
    qint64 lastBatchAt = 0;
    bool drained = false;
    for (;;) {
        const qint64 now = elapsed.elapsed();
        if (const qsizetype made = simA.made().size() + simB.made().size(); made != batches) {
            batches = made;
            lastBatchAt = now;
        } else if (now - lastBatchAt > StallMs) {
            break;  // stuck: the state is printed below
        }
        clock.advance((now - lastTick) / 1000.0);  // the reopen period runs on this clock
        lastTick = now;
        program->engine.tick();
        for (Panel p : {Panel::A, Panel::B}) {
            const int i = p == Panel::A ? 0 : 1;
            ProgramState& state = program->state;
            DispatchQueue& q = state.queue(p);
            clerks[i].settle(program->engine, q, p, *sims[i], now / 1000.0);
            // the operator keeps three or four loads queued, on a line that works
            if (reserved[i] < LoadsFor[i] && q.occupiedCount() < 4 && program->engine.lineOpen(p)) {
                // a key (volume, truck) of its own for each of a panel's first 3992 loads
                const int n = reserved[i]++;
                const LoadPick pick{ZeroPad(n % OrderLines + 1, 2),
                                    QString::fromLatin1(Volumes[(n % 499 + n / 499) % 8]),
                                    ZeroPad(i * 500 + n % 499 + 1, 3), u"007"_s};
                program->engine.reserve(p, pick, Day);
                orderedByLine[pick.ScheduleNo] += NumericValue(pick.Volume);
            }
            // now and then the operator cancels a load the panel holds in reserve
            if (reserved[i] % 17 == 5 && cancels[i] < reserved[i] / 17 + 1 && q.row(2).Status == u"예약"_s
                && state.link(p).PendingRequest.isEmpty()) {
                ++cancels[i];
                program->engine.requestCancel(p, 2);
            }
            // the adapter pulled out for 0.3 to 3 s every 3 to 10 s; now and then it flaps
            if (backAt[i] == 0 && now >= outAt[i]) {
                lines[i].unplug();
                ++unplugs;
                backAt[i] = now + std::uniform_int_distribution<qint64>(300, 3000)(rng);
            } else if (backAt[i] != 0 && now >= backAt[i]) {
                lines[i].plugIn();
                backAt[i] = 0;
                const bool flap = std::uniform_int_distribution<int>(0, 3)(rng) == 0;
                outAt[i] = now + (flap ? 200 : std::uniform_int_distribution<qint64>(3000, 10000)(rng));
            }
        }
        // killed twice with loads in flight: started again from its files
        const int total = reserved[0] + reserved[1];
        if (restarts < 2 && total >= Loads * (restarts + 1) / 3
            && program->state.QueueA.occupiedCount() + program->state.QueueB.occupiedCount() >= 4) {
            ++restarts;
            program.reset();
            program = std::make_unique<Program>(paths, dialogs, clock);
        }
        if (reserved[0] == LoadsFor[0] && reserved[1] == LoadsFor[1] && program->state.QueueA.empty()
            && program->state.QueueB.empty() && simA.idle() && simB.idle() && backAt[0] == 0
            && backAt[1] == 0) {
            drained = true;
            break;
        }
        // one tick every 20 ms: the 50-tick resend (1 s) stays well above what
        // a 4800-baud line needs to bring an answer, as at 100 ms
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    simA.stop();
    simB.stop();
    program->engine.closePorts();
    if (!drained) {
        for (Panel p : {Panel::A, Panel::B}) {
            const PanelSimulator& sim = *sims[p == Panel::A ? 0 : 1];
            const PanelLink& link = program->state.link(p);
            std::printf("panel %s: made %d, outstanding report %d, slots [%s] [%s] [%s], pending [%s]\n",
                        qPrintable(panelLetter(p)), static_cast<int>(sim.made().size()),
                        sim.reportOutstanding(), sim.slot(1).constData(), sim.slot(2).constData(),
                        sim.slot(3).constData(), link.PendingRequest.constData());
            std::printf("  %s\n  buffer %s\n", qPrintable(sim.describe()),
                        link.ReceiveBuffer.toPercentEncoding().constData());
            for (int r = 1; r <= 5; ++r) {
                const QueueRow& row = program->state.queue(p).row(r);
                std::printf("  row %d: %s %s %s [%s] key [%s]\n", r, qPrintable(row.OrderLine),
                            qPrintable(row.LoadVolume), qPrintable(row.TruckNo), qPrintable(row.Status),
                            row.Key.constData());
            }
        }
    }
    ASSERT_TRUE(drained) << "no batch made for " << StallMs / 1000 << " s, after " << batches << " batches";
    EXPECT_EQ(restarts, 2);
    EXPECT_GT(unplugs, 4);

    // Every batch once, in the log or entered by the clerk; none made twice.
    const QByteArray log = machine.readFile(u"c:\\zir\\ha.dat"_s);
    ASSERT_EQ(log.size() % 161, 0);
    ExpectEveryBatchOnce(log, Panel::A, simA, clerks[0]);
    ExpectEveryBatchOnce(log, Panel::B, simB, clerks[1]);

    // The records hold what the reports carried and the order line's values.
    std::map<QByteArray, QByteArray> expected;  // by panel, time and weights
    std::map<QString, int> loadsByLine;
    std::map<QString, double> shippedByLine, enteredByLine;
    for (int i = 0; i < 2; ++i) {
        const Panel p = i == 0 ? Panel::A : Panel::B;
        for (const auto& b : sims[i]->made()) {
            const QString line = b.foreign ? QString() : QString::fromLatin1(b.orderLine);
            const OrderLineValues values
                = b.foreign ? OrderLineValues{} : OrderLineValues{u"2"_s, u"0"_s + line, u"3"_s};
            const QByteArray record
                = encodeRecord(completedLoad(panel::BatchReport::parse(b.payload), values, line, p));
            expected[record.mid(109, 1) + record.mid(10, 8) + record.mid(44, 65)] = record;
            if (clerks[i].enteredByHand(b) > 0)
                enteredByLine[line] += NumericValue(QString::fromLatin1(record.mid(32, 4)));
        }
    }
    for (qsizetype at = 0; at < log.size(); at += 161) {
        const QByteArray r = log.mid(at, 161);
        const QByteArray id = r.mid(109, 1) + r.mid(10, 8) + r.mid(44, 65);
        EXPECT_EQ(r, expected[id]) << "record " << at / 161;
        const QString line = QString::fromLatin1(r.mid(39, 2));
        ++loadsByLine[line];
        shippedByLine[line] += NumericValue(QString::fromLatin1(r.mid(32, 4)));
    }
    const int made = static_cast<int>(simA.made().size() + simB.made().size());
    EXPECT_GE(made, Loads * 10 / 11);
    EXPECT_GT(simA.foreignReports() + simB.foreignReports(), 0);

    // The schedule agrees with the log: what was recorded counts as shipped;
    // what was reserved and not shipped was cancelled and taken off again, or
    // entered by the clerk (its ordered volume stays).
    ScheduleFile file = datafiles::openScheduleFile(paths, program->state, Day);
    for (int n = 1; n <= OrderLines; ++n) {
        const QString line = ZeroPad(n, 2);
        const ScheduleRecord r = file.read(n);
        EXPECT_EQ(r.ShippedLoads, ZeroPad(loadsByLine[line], 4)) << line.toStdString();
        EXPECT_NEAR(NumericValue(r.ShippedVolume), shippedByLine[line], 0.001) << line.toStdString();
        EXPECT_NEAR(NumericValue(r.OrderedVolume), shippedByLine[line] + enteredByLine[line], 0.001)
            << line.toStdString();
    }
    EXPECT_EQ(dialogs.count(), 0);
    EXPECT_EQ(simA.badFrames() + simB.badFrames(), 0) << "the program sent a broken frame";
    std::printf(
        "soak: seed %u, %d loads: %d batches (A %d, B %d), %d cancelled, %d unplugs, %d restarts, %d held "
        "and settled, %d entered by hand, %d silent spells, %.1f s\n",
        Seed, Loads, made, static_cast<int>(simA.made().size()), static_cast<int>(simB.made().size()),
        cancels[0] + cancels[1], unplugs, restarts, clerks[0].settled() + clerks[1].settled(),
        static_cast<int>(clerks[0].entered().size() + clerks[1].entered().size()),
        simA.silences() + simB.silences(), elapsed.elapsed() / 1000.0);
}

}  // namespace
