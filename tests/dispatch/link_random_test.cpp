// Randomized runs of the dispatch link: the real engine ticks every 0.1 s
// over the in-memory lines against one or two panels played here, which know
// what they really did: the loads they took, the batches they made (stamped
// on their own clock), the reports they sent, repeated and let go at any
// "OK!". Faults are drawn from the run's seed: a line pulled out for a
// while, the program restarted, a report held back by the panel, a load the
// panel stops listing and makes later anyway, a truck queued again on
// another order line, a panel switched off for minutes and, in the second
// family, a panel's clock moved. A clerk reserves loads and settles the rows
// the engine lets settle as the panel and its printout show them, now and
// then wrongly, and enters batches by hand on the log screen. Once in every
// run of the second family (and in some of the first), after the reports
// the link saw have measured a panel's clock, that clock is moved ahead while
// the panel runs (in the first family it stands) and the same truck is asked
// for twice, on two order lines, one after the other: the panel makes each
// load holding back its report and stops listing it (when it makes it, or a
// while before), the clerk settles each row held for checking as batched,
// and only then do both reports come, in the order of their batches.
//
// All day long, a hand entry leaves "ha.dat" only for the panel's own record
// of the same batch, never for another batch's record (looked at whenever
// the engine records a batch or tells a box, and at the end); and a box
// that tells the clerk nothing is left to do names only batches that stand,
// as it is told, on the order lines of the loads that made them.
//
// Afterwards every batch a panel made is in "ha.dat" once (the panel's own
// record, or the clerk's hand entry), on the order line of the load it was
// and counted there once, and no load was batched again but for a wrong
// answer of the clerk. With clocks untouched no box speaks of a panel's
// clock (but to say once that one stands far off, which is true), and a
// batch may stand on another load's line only where no program could tell
// which load it was, and a box said so. With a clock moved, each move that
// the reports the link saw could show is told, and a batch on another
// load's line (or on none) was named to the clerk. Neither load of the
// truck asked for twice still waits for its report in "queue.dat". A failing
// run prints its seed, what went wrong and the trace that led there;
// LINK_RANDOM_SEEDS ("7", "1-40", "3,17,100-120") runs other seeds,
// LINK_RANDOM_MINUTES ("600") makes the main part of the day, with its
// faults, that many minutes long instead of 40 (at most 1409; a day of more
// than 929 starts before 08:00, so that it ends before midnight),
// and LINK_RANDOM_TRACE=1 prints every run's whole trace. Without
// LINK_RANDOM_SEEDS, a few long days of 600 minutes run as well.
#include "dailyreports/shipment_log_line.h"
#include "dispatch/completion.h"
#include "dispatch/queue_file.h"
#include "dispatch/shipment_log_index.h"
#include "dispatch/slot_watch.h"
#include "dispatch/wall_time.h"
#include "link_fixture.h"
#include "platform/files.h"
#include "shiplog/log_commit.h"
#include "shiplog/log_list.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <tuple>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int L = 161;  // a shipment record
constexpr double Tick = 0.1;
constexpr double Never = 1e18;  // a time that never comes
constexpr int OrderLines = 6;
// The panel repeats a report that no "OK!" answered this often.
constexpr double RepeatSeconds = 2.0;
// What the engine allows a status to lag behind the panel, and two panel
// clocks to drift apart between two measures, plus a second each way for a
// stamp's rounding: a clock moved by less than the evidence's width and this
// cannot be told from one that stood.
constexpr double Slack = double(StatusLagSeconds + ClockDriftSeconds + 2 * StampSecondsEitherWay);

// The seeds a family runs: LINK_RANDOM_SEEDS lists seeds and ranges ("7",
// "1-40", "3,17,100-120"); without it, the built-in ones.
std::vector<unsigned> seedsToRun(std::vector<unsigned> builtIn)
{
    const QString given = qEnvironmentVariable("LINK_RANDOM_SEEDS").trimmed();
    if (given.isEmpty())
        return builtIn;
    std::vector<unsigned> seeds;
    for (const QString& part : given.split(u',', Qt::SkipEmptyParts)) {
        const QStringList ends = part.trimmed().split(u'-');
        const unsigned first = ends.value(0).toUInt();
        const unsigned last = ends.size() > 1 ? ends.value(1).toUInt() : first;
        for (unsigned s = first; s <= last; ++s)
            seeds.push_back(s);
    }
    return seeds;
}

// The long days of the default run: none where LINK_RANDOM_SEEDS is given
// (LINK_RANDOM_MINUTES sets the length of those).
std::vector<unsigned> longDaysToRun(std::vector<unsigned> builtIn)
{
    return qEnvironmentVariable("LINK_RANDOM_SEEDS").trimmed().isEmpty() ? builtIn : std::vector<unsigned>{};
}

constexpr int DefaultMinutes = 40;
// The length of the long days the default run holds.
constexpr int LongDayMinutes = 600;
// The drain after the main part of the day lasts this long at the most.
constexpr int DrainCapMinutes = 30;
// The longest main part that still ends, drain and all, before midnight
// when the day starts at 00:00: the office works one date all day.
constexpr int LongestMinutes = 24 * 60 - DrainCapMinutes - 1;

// The length of the main part of the day in minutes: LINK_RANDOM_MINUTES,
// or `builtIn`; 0 where it is not a whole number from 1 to LongestMinutes.
int mainMinutes(int builtIn)
{
    const QString given = qEnvironmentVariable("LINK_RANDOM_MINUTES").trimmed();
    if (given.isEmpty())
        return builtIn;
    bool ok = false;
    const int minutes = given.toInt(&ok);
    return ok && minutes >= 1 && minutes <= LongestMinutes ? minutes : 0;
}

// When the day starts, in seconds since midnight: 08:00, or earlier where
// the day would otherwise run past midnight.
double dayStart(int minutes)
{
    const int latest = 24 * 60 - DrainCapMinutes - 1 - minutes;
    return double(std::clamp(latest, 0, 8 * 60)) * 60;
}

// "08:15:30.4"
QString timeShown(double t)
{
    const auto whole = static_cast<qint64>(std::floor(t));
    const int tenth = std::clamp(static_cast<int>((t - double(whole)) * 10 + 1e-6), 0, 9);
    return walltime::shown(walltime::stamp(whole)).mid(11) + u'.' + QString::number(tenth);
}

// "yyyymmddhhmmss" into the panel's date and time fields.
QByteArray panelDate(const QString& stamp)
{
    return (stamp.left(4) + u'-' + stamp.mid(4, 2) + u'-' + stamp.mid(6, 2)).toLatin1();
}
QByteArray panelTime(const QString& stamp)
{
    return (stamp.mid(8, 2) + u':' + stamp.mid(10, 2) + u':' + stamp.mid(12, 2)).toLatin1();
}

// The trucks a box or notice names ("차량 104").
QStringList trucksNamed(const QString& text)
{
    static const QRegularExpression truck(u"차량 (\\d{3})"_s);
    QStringList trucks;
    for (auto it = truck.globalMatch(text); it.hasNext();)
        trucks << it.next().captured(1);
    return trucks;
}

class LinkRandomRun : public LinkFixture, public ::testing::WithParamInterface<unsigned> {
protected:
    enum class Family { ClocksUntouched, ClocksMoved };

    // A load the clerk reserved: one panel, order line and truck per run.
    struct Load {
        Panel panel = Panel::A;
        QString line, truck;
        QByteArray key;
        std::optional<double> askedAt;  // when the engine first asked the panel for it (its row's note)
        double lastAnswer = -1;         // when the clerk last settled it
        int wrongAnswers = 0;           // "not batched" said of a batch the panel had made
        // "not batched" said while the panel, switched off, held it: wrong
        // after all where the panel makes it when it comes on
        bool heldWhenAnswered = false;
    };
    // A batch a panel made, and what became of its report.
    struct Batch {
        int load = 0;
        Panel panel = Panel::A;
        QByteArray payload;
        QString stamp;  // as the panel stamped it, "2026-12-12 11:02:10"
        qint64 stamped = 0;
        double made = 0;       // this computer's time
        double sendAfter = 0;  // a report held back goes out from then on
        bool heldBack = false;
        bool hidden = false;     // the panel stopped listing its load before it made it
        bool delivered = false;  // a copy of its report reached the program: it must be recorded
        // What the program could know of when it was made: after this, and
        // before its report came, where the link heard the panel without a
        // break from then on and saw the load in slot 1.
        std::optional<double> begunAfter, arrived;
        int begunEpoch = -1, arrivedEpoch = -2;
        bool seenInSlot1 = false;
        bool sameKeyBeside = false;  // another report of its truck waited at the panel meanwhile
        std::optional<ShipmentRecord> handEntry;
        std::optional<double> handAt;
        QByteArray handIdentity;  // the hand entry's, in ha.dat
    };
    // A load the panel holds: slot 1 is batched, slots 2 and 3 wait.
    struct Slot {
        int load = -1;
        double makeAt = 0;
        double hideAt = -1;  // from then on the status no longer lists it (-1 never)
        bool made = false;   // its batch is made, its report not yet answered
        // In slot 1: what the program could know of when it began (see
        // Batch), in which epoch, and whether a status it took listed it there.
        std::optional<double> begunAfter;
        int epoch = -1;
        bool seen = false;
    };
    // A move of a panel's clock (family of moved clocks).
    struct ClockChange {
        double at = 0;
        qint64 by = 0;
        qsizetype toldBefore = 0;  // boxes told before it
        QString how;
    };
    // A panel as played here, on its serial line.
    struct PanelModel {
        Panel panel = Panel::A;
        bool used = false;
        double statusEvery = 1;   // 0: never
        qint64 offset = 0;        // its clock less this computer's
        double batchShort = 0.4;  // the share of batches made within 15 s
        std::array<Slot, 3> held{};
        std::vector<int> reports;  // batches whose report waits for an "OK!"
        int sending = -1;          // the one going out now
        double nextRepeat = 0;
        double nextStatus = 0;
        bool plugged = true;
        double unplugUntil = -1;
        double offUntil = -1, offSince = 0;
        QByteArray in;
        std::deque<QByteArray> answers;
        int serial = 0;
        QString lastStatus;
        QByteArray refusing;        // the key it last refused, until it takes one
        bool answeredLast = false;  // the last frame it sent was an answer
        // Each break in what the link heard of the panel (a line pulled out
        // or back, the program stopped or started, the panel off or on)
        // starts a new epoch: evidence of one does not carry into the next.
        int epoch = 0;
        std::vector<std::pair<double, QByteArray>> statuses;  // taken by the program this epoch: slot 1
        bool holdNext = false, hideNext = false;
        bool unplugWanted = false;
        double unplugFor = 0;
        std::optional<qint64> clockChangeDue;  // applied once its fault has begun
        std::vector<ClockChange> changes;
        std::vector<std::pair<double, QString>> changePlan;  // when, and how ("off", "line", "running")
    };
    struct Problem {
        QString text;
        QStringList trucks;
        std::optional<double> at{};  // when it showed: the trace is shown up to then
    };
    struct TraceLine {
        double at = 0;
        QStringList trucks;  // what it is about; none: the panel or the program
        QString text;
        bool routine = false;  // a status or the queue as shown: traced for the trucks it names
    };
    // One stream of draws.
    struct Dice {
        std::mt19937 rng;
        bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; }
        double uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); }
        int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    };
    // Two loads of one truck whose reports the panel holds back after its
    // clock was moved (see the top), step by step.
    enum class TwoHeldPhase {
        None,       // not in this run
        Planned,    // from `from` on, once the reports the link saw measured the panel's clock
        Clearing,   // the panel takes no new loads until it is idle
        Asking,     // the clerk reserves load `n` at `nextAt`
        Held,       // load `n` is at the panel until the clerk settles its row
        Release,    // both settled: the panel lets their reports go at `nextAt`
        Reporting,  // until both are answered
        Done,
    };
    struct TwoHeld {
        TwoHeldPhase phase = TwoHeldPhase::None;
        int panel = 0;
        double from = 0;
        qint64 move = 0;  // the panel's clock is moved ahead by this once it is idle (0: not moved)
        QString truck;
        std::array<QString, 2> lines;
        std::array<int, 2> load{-1, -1}, batch{-1, -1};
        std::array<bool, 2> hidden{};  // the panel stops listing it a while before it makes it
        std::array<bool, 2> byHand{};  // the clerk enters it by hand before the reports come
        int n = 0;
        double nextAt = 0, deadline = 0;
    };

    // The length of the day its built-in seeds run.
    virtual int builtInMinutes() const { return DefaultMinutes; }

    void SetUp() override
    {
        files::skipSyncsForTesting(true);
        clock.setDate(u"2026-12-12"_s);
        clock.setSeconds(dayStart(std::max(mainMinutes(builtInMinutes()), 1)));
        for (int n = 1; n <= OrderLines; ++n)
            writeOrderLine(n);
        engine.restoreQueues();
    }
    void TearDown() override
    {
        if (again)
            again->closePorts();
        engine.closePorts();
        files::skipSyncsForTesting(false);
    }

    // ---------------------------------------------------------------------
    // The run

    void run(Family f)
    {
        family = f;
        seed = GetParam();
        minutes = mainMinutes(builtInMinutes());
        if (minutes == 0) {
            ADD_FAILURE() << "LINK_RANDOM_MINUTES is to be a whole number of minutes from 1 to "
                          << LongestMinutes << ", not \""
                          << qEnvironmentVariable("LINK_RANDOM_MINUTES").toStdString() << '"';
            return;
        }
        faultDice.rng.seed(seed);
        panelDice.rng.seed(seed + 1000003u);
        clerkDice.rng.seed(seed + 2000003u);
        twoHeldDice.rng.seed(seed + 3000017u);
        choosePanels();
        planTwoHeld();
        const double start = now();
        const double mainEnd = start + minutes * 60;
        while (now() < mainEnd)
            step(true);
        drain();
        check();
        report();
    }

    void choosePanels()
    {
        const bool two = faultDice.chance(0.6);
        const qint64 offsets[] = {0, -95, 3 * 3600};
        const double cadences[] = {1, 5, 60, 0};
        for (int i = 0; i < 2; ++i) {
            PanelModel& m = panels[i];
            m.panel = i == 0 ? Panel::A : Panel::B;
            m.used = i == 0 || two;
            m.offset = offsets[faultDice.pick(3)];
            m.statusEvery = cadences[faultDice.pick(4)];
            m.batchShort = faultDice.uniform(0.2, 0.6);
            m.nextStatus = now() + faultDice.uniform(0, 1);
            nextReserve[i] = now() + faultDice.uniform(1, 10);
            if (!m.used)
                continue;
            params += u"%1: clock %2 s, status %3, "_s.arg(panelLetter(m.panel))
                          .arg(m.offset)
                          .arg(m.statusEvery > 0 ? u"every %1 s"_s.arg(m.statusEvery) : u"never"_s);
            if (family == Family::ClocksMoved) {
                double at = now() + faultDice.uniform(5, 15) * 60;
                const int count = 1 + faultDice.pick(2);
                for (int c = 0; c < count; ++c) {
                    const char* hows[] = {"off", "line", "running"};
                    m.changePlan.push_back({at, QString::fromLatin1(hows[faultDice.pick(3)])});
                    at += faultDice.uniform(12, 18) * 60;
                }
                params += u"%1 clock change(s) planned, "_s.arg(count);
            }
        }
    }

    // One tick: faults begin or end, 0.1 s passes, the panels step, the
    // engine ticks, the clerk acts.
    void step(bool faults)
    {
        const double t = now();
        if (tickCount % 10 == 0)
            everySecond(t, faults);
        stepTwoHeld(t);
        ++tickCount;
        clock.advance(Tick);
        for (PanelModel& m : panels)
            stepPanel(m);
        if (programUp) {
            active->tick();
            watchEngine();
        }
        clerk(faults);
        watchEngine();
    }

    double now() const { return clock.localSeconds(); }

    // ---------------------------------------------------------------------
    // Faults

    // Whether nothing of the panel's is on its way to the program: a line
    // pulled out or a program stopped now loses no frame the panel sent, so
    // the panel's view of what reached the program stays exact.
    bool quiet(const PanelModel& m)
    {
        return pair(m.panel).waitingForProgram() == 0 && state.link(m.panel).ReceiveBuffer.isEmpty();
    }

    void everySecond(double t, bool faults)
    {
        if (!programUp && t >= programBackAt)
            startProgram(t);
        for (PanelModel& m : panels) {
            if (!m.used)
                continue;
            if (!m.plugged && t >= m.unplugUntil)
                plugIn(m, t);
            if (m.offUntil >= 0 && t >= m.offUntil)
                switchOn(m, t);
            if (m.unplugWanted && quiet(m) && m.plugged) {
                m.unplugWanted = false;
                unplug(m, t, m.unplugFor);
            }
            if (!faults)
                continue;
            const bool busy = !m.plugged || m.unplugWanted || m.offUntil >= 0;
            // the panel of the two held reports keeps its line, power and
            // clock until they are done: its faults are drawn but not played
            const bool keep = twoHeldHolds(m);
            if (!m.changePlan.empty() && t >= m.changePlan.front().first && !busy && !keep) {
                const QString how = m.changePlan.front().second;
                m.changePlan.erase(m.changePlan.begin());
                const qint64 sizes[] = {30, 600, 3 * 3600};
                const qint64 by = sizes[faultDice.pick(3)] * (faultDice.chance(0.5) ? 1 : -1);
                if (how == u"off"_s) {
                    switchOff(m, t, faultDice.uniform(90, 300));
                    changeClock(m, t, by, u"while off"_s);
                } else if (how == u"line"_s) {
                    m.unplugWanted = true;
                    m.unplugFor = faultDice.uniform(20, 90);
                    m.clockChangeDue = by;
                } else {
                    changeClock(m, t, by, u"while running"_s);
                }
                continue;
            }
            if (busy)
                continue;
            if (faultDice.chance(1.0 / 500)) {
                const double seconds
                    = faultDice.chance(0.3) ? faultDice.uniform(60, 150) : faultDice.uniform(3, 40);
                if (!keep) {
                    m.unplugWanted = true;
                    m.unplugFor = seconds;
                }
            } else if (faultDice.chance(1.0 / 1400)) {
                const double seconds = faultDice.uniform(90, 330);
                if (!keep)
                    switchOff(m, t, seconds);
            }
            if (faultDice.chance(1.0 / 700) && !m.holdNext) {
                m.holdNext = true;
                note(t, {}, u"%1 panel will hold back its next report"_s.arg(panelLetter(m.panel)));
            }
            if (faultDice.chance(1.0 / 1800) && !m.hideNext) {
                m.hideNext = true;
                note(t, {},
                     u"%1 panel will stop listing its next load in slot 1"_s.arg(panelLetter(m.panel)));
            }
        }
        if (faults && programUp && !restartWanted && faultDice.chance(1.0 / 800))
            restartWanted = true;
        if (restartWanted && programUp && quiet(panels[0]) && quiet(panels[1]) && !twoHeldRunning()) {
            restartWanted = false;
            stopProgram(t, faultDice.chance(0.5) ? 0 : faultDice.uniform(1, 15));
        }
    }

    void unplug(PanelModel& m, double t, double seconds)
    {
        pair(m.panel).unplug();
        m.plugged = false;
        m.unplugUntil = t + seconds;
        newEpoch(m);
        note(t, {}, u"%1 line pulled out for %2 s"_s.arg(panelLetter(m.panel)).arg(qRound(seconds)));
        if (m.clockChangeDue) {
            changeClock(m, t, *m.clockChangeDue, u"while its line is out"_s);
            m.clockChangeDue.reset();
        }
    }
    void plugIn(PanelModel& m, double t)
    {
        pair(m.panel).plugIn();
        m.plugged = true;
        m.unplugUntil = -1;
        newEpoch(m);
        note(t, {}, u"%1 line plugged in again"_s.arg(panelLetter(m.panel)));
    }
    void switchOff(PanelModel& m, double t, double seconds)
    {
        m.offUntil = t + seconds;
        m.offSince = t;
        newEpoch(m);
        note(t, {}, u"%1 panel switched off for %2 s"_s.arg(panelLetter(m.panel)).arg(qRound(seconds)));
    }
    // Back on where it stopped: what it was batching goes on, its reports
    // wait as they were.
    void switchOn(PanelModel& m, double t)
    {
        const double off = t - m.offSince;
        m.offUntil = -1;
        for (Slot& s : m.held) {
            if (s.load >= 0 && !s.made) {
                s.makeAt += off;
                if (s.hideAt >= m.offSince)
                    s.hideAt += off;
            }
        }
        for (int b : m.reports)
            batches[b].sendAfter = std::max(batches[b].sendAfter, t);
        m.nextStatus = t + panelDice.uniform(0, 1);
        newEpoch(m);
        note(t, {}, u"%1 panel switched on"_s.arg(panelLetter(m.panel)));
    }
    void changeClock(PanelModel& m, double t, qint64 by, const QString& how)
    {
        m.offset += by;
        m.changes.push_back({t, by, view.told.size(), how});
        note(t, {},
             u"%1 panel clock moved %2%3 s %4 (now %5 s off this computer's)"_s.arg(panelLetter(m.panel))
                 .arg(by > 0 ? u"+"_s : QString())
                 .arg(by)
                 .arg(how)
                 .arg(m.offset));
    }
    void stopProgram(double t, double downFor)
    {
        active->closePorts();
        programUp = false;
        programBackAt = t + downFor;
        for (PanelModel& m : panels)
            newEpoch(m);
        note(t, {}, u"program ended; starts again in %1 s"_s.arg(qRound(downFor)));
    }
    // A program started again on the same files: nothing of the link
    // survives in memory.
    void startProgram(double t)
    {
        state.LinkA = {};
        state.LinkB = {};
        again = std::make_unique<LinkEngine>(state, paths, dialogs, clock, view);
        again->restoreQueues();
        again->openPorts(serialPorts());
        active = again.get();
        programUp = true;
        for (PanelModel& m : panels)
            newEpoch(m);
        note(t, {}, u"program started again"_s);
    }
    void newEpoch(PanelModel& m)
    {
        ++m.epoch;
        m.statuses.clear();
    }

    // ---------------------------------------------------------------------
    // The panel

    static int panelIndex(Panel p) { return p == Panel::A ? 0 : 1; }

    // The newest load of a panel, order line and key; -1 none. A truck
    // comes back on an order line only once its older loads there are done
    // with (see freshTruck and reserveOne), so the newest is the one that
    // the queue's row, the panel's request and the clerk mean.
    int loadOf(Panel p, const QString& line, const QByteArray& key) const
    {
        const auto it = newestLoad.find({panelIndex(p), line, key});
        return it == newestLoad.end() ? -1 : it->second;
    }
    int addLoad(const Load& l)
    {
        const int index = int(loads.size());
        loads.push_back(l);
        const int i = panelIndex(l.panel);
        newestLoad[{i, l.line, l.key}] = index;
        if (!trucksSeen[i].contains(l.truck)) {
            trucksSeen[i].insert(l.truck);
            trucksUsed[i] << l.truck;
        }
        return index;
    }
    QString truckOfKey(const QByteArray& key) const { return QString::fromLatin1(key.mid(6, 3)); }

    void stepPanel(PanelModel& m)
    {
        if (!m.used)
            return;
        const double t = now();
        const QByteArray bytes = pair(m.panel).received();
        if (m.offUntil >= 0)
            return;  // switched off: hears nothing, says nothing
        m.in += bytes;
        for (;;) {
            const qsizetype stx = m.in.indexOf(panel::STX);
            if (stx < 0) {
                m.in.clear();
                break;
            }
            m.in.remove(0, stx);
            if (m.in.size() < 4)
                break;
            const QByteArray code = m.in.mid(1, 3);
            const int length = code == "OK!" ? 7 : code == "RES" ? 23 : 0;
            if (length == 0) {
                m.in.remove(0, 1);
                continue;
            }
            if (m.in.size() < length)
                break;
            const QByteArray payload = m.in.mid(1, length - 4);
            m.in.remove(0, length);
            if (code == "OK!")
                okCame(m, t);
            else
                requestCame(m, t, payload);
        }
        batching(m, t);
        sendOne(m, t);
    }

    // Any "OK!" answers the report going out, whatever frame the program
    // meant it for.
    void okCame(PanelModel& m, double t)
    {
        if (m.sending < 0)
            return;
        const Batch& b = batches[m.sending];
        m.reports.erase(std::find(m.reports.begin(), m.reports.end(), m.sending));
        note(t, {loads[b.load].truck},
             u"%1 panel takes an \"OK!\" as the answer to the report of truck %2 (%3)"_s
                 .arg(panelLetter(m.panel))
                 .arg(loads[b.load].truck)
                 .arg(b.delivered ? u"the program had it"_s : u"the program never had it"_s));
        m.sending = -1;
        if (!b.heldBack) {
            m.held[0] = {};
            moveUp(m, t);
        }
    }

    void requestCame(PanelModel& m, double t, const QByteArray& payload)
    {
        if (!panel::isDispatchRequest(payload)) {
            m.answers.push_back("NO!");
            return;
        }
        const QByteArray key = panel::requestKey(payload);
        const QString line = QString::fromLatin1(payload.mid(14, 2));
        const int load = loadOf(m.panel, line, key);
        const QString truck = truckOfKey(key);
        // a panel knows its loads by truck, mix and volume only
        for (const Slot& s : m.held) {
            if (s.load >= 0 && loads[s.load].key == key) {
                m.answers.push_back("OK!");
                note(t, {truck},
                     u"%1 panel asked for truck %2 (line %3) again: holds it already"_s
                         .arg(panelLetter(m.panel))
                         .arg(truck)
                         .arg(line));
                return;
            }
        }
        int free = -1;
        for (int i = 0; i < 3 && free < 0; ++i) {
            if (m.held[i].load < 0)
                free = i;
        }
        if (free < 0 || load < 0) {
            m.answers.push_back("NO!");
            if (m.refusing != key)  // the engine asks again at once: told once
                note(t, {truck},
                     u"%1 panel refuses truck %2 (line %3): it holds three loads"_s.arg(panelLetter(m.panel))
                         .arg(truck)
                         .arg(line));
            m.refusing = key;
            return;
        }
        m.refusing.clear();
        m.answers.push_back("OK!");
        m.held[free] = {};
        m.held[free].load = load;
        note(t, {truck},
             u"%1 panel takes truck %2 (line %3) into slot %4"_s.arg(panelLetter(m.panel))
                 .arg(truck)
                 .arg(line)
                 .arg(free + 1));
        if (free == 0)
            intoSlot1(m, t, m.plugged && programUp ? std::optional<double>(t) : std::nullopt);
    }

    static double batchSeconds(const PanelModel& m, Dice& dice)
    {
        return dice.chance(m.batchShort) ? dice.uniform(4, 15) : dice.uniform(15, 110);
    }

    // The load in slot 1 begins: after its acceptance, and after the last
    // status the program took that did not name it there.
    void intoSlot1(PanelModel& m, double t, std::optional<double> acceptedAt)
    {
        Slot& s = m.held[0];
        const int ours = twoHeldLoad(s.load);
        s.makeAt = t + batchSeconds(m, ours >= 0 ? twoHeldDice : panelDice);
        s.made = false;
        s.seen = false;
        s.hideAt = -1;
        const QByteArray& key = loads[s.load].key;
        // Where the program heard no status lately, a load of the key it
        // settled and still waits for may stand in the panel unheard: the
        // "OK!" then tells it no begin.
        const bool heardLately
            = !m.statuses.empty() && t - m.statuses.back().first < SlotWatch::SilentSeconds;
        std::optional<double> after
            = acceptedAt && !heardLately && settledWaits(m.panel, key) ? std::nullopt : acceptedAt;
        for (auto it = m.statuses.rbegin(); it != m.statuses.rend(); ++it) {
            if (it->second != key) {
                after = std::max(after.value_or(it->first - StatusLagSeconds), it->first - StatusLagSeconds);
                break;
            }
        }
        s.begunAfter = after;
        s.epoch = m.epoch;
        if (ours >= 0) {
            // one of the two held reports: the panel's pending faults wait for
            // the next load
            if (twoHeld.hidden[ours]) {
                s.hideAt = s.makeAt;
                s.makeAt += twoHeldDice.uniform(5, 60);
            }
            note(t, {loads[s.load].truck},
                 u"%1 panel will make truck %2 at %3%4 and hold back its report"_s.arg(panelLetter(m.panel))
                     .arg(loads[s.load].truck)
                     .arg(timeShown(s.makeAt))
                     .arg(s.hideAt >= 0 ? u", stop listing it at "_s + timeShown(s.hideAt) : QString()));
        } else if (m.hideNext) {
            m.hideNext = false;
            s.hideAt = t + panelDice.uniform(2, 8);
            s.makeAt = std::max(s.makeAt, s.hideAt + panelDice.uniform(60, 300));
            note(t, {loads[s.load].truck},
                 u"%1 panel will stop listing truck %2 at %3 and make it at %4"_s.arg(panelLetter(m.panel))
                     .arg(loads[s.load].truck)
                     .arg(timeShown(s.hideAt))
                     .arg(timeShown(s.makeAt)));
        }
    }
    void moveUp(PanelModel& m, double t)
    {
        if (m.held[0].load >= 0)
            return;
        m.held[0] = m.held[1];
        m.held[1] = m.held[2];
        m.held[2] = {};
        if (m.held[0].load >= 0)
            intoSlot1(m, t, std::nullopt);
    }

    void batching(PanelModel& m, double t)
    {
        Slot& s = m.held[0];
        if (s.load < 0 || s.made)
            return;
        const int ours = twoHeldLoad(s.load);
        if (ours >= 0 && !s.seen) {
            // a status the program took lists it in slot 1 before the panel
            // stops listing it, so its row is held for checking
            // (put off to a tick ahead of now: adding a tick each step would
            // fall behind the clock by the rounding of the sums)
            const double due = s.hideAt >= 0 ? s.hideAt : s.makeAt;
            if (t + Tick >= due) {
                const double by = t + 2 * Tick - due;
                s.makeAt += by;
                if (s.hideAt >= 0)
                    s.hideAt += by;
            }
            return;
        }
        if (t < s.makeAt)
            return;
        Dice& dice = ours >= 0 ? twoHeldDice : panelDice;
        Batch b;
        b.load = s.load;
        b.panel = m.panel;
        b.made = t;
        b.stamped = walltime::now(clock) + m.offset;
        const QString at = walltime::stamp(b.stamped);
        b.stamp = walltime::shown(at);
        m.serial = m.serial % 9999 + 1;  // 0001 to 9999, then 0001 again
        b.payload = "END" + QByteArray::number(m.serial).rightJustified(4, '0') + panelDate(at)
            + panelTime(at) + loads[s.load].key + "25-24-150 ";
        for (int i = 0; i < 13; ++i)
            b.payload += '0' + QByteArray::number(dice.pick(10000)).rightJustified(4, '0');
        b.hidden = s.hideAt >= 0;
        b.begunAfter = s.begunAfter;
        b.begunEpoch = s.epoch;
        b.seenInSlot1 = s.seen;
        const int index = int(batches.size());
        if (ours >= 0) {
            // held back until both loads are settled
            b.heldBack = true;
            b.sendAfter = Never;
            twoHeld.batch[ours] = index;
        } else {
            b.heldBack = m.holdNext;
            m.holdNext = false;
            b.sendAfter = b.heldBack ? t + panelDice.uniform(20, 240) : t;
        }
        for (int other : m.reports) {
            if (loads[batches[other].load].key == loads[b.load].key) {
                b.sameKeyBeside = true;
                batches[other].sameKeyBeside = true;
            }
        }
        batches.push_back(b);
        m.reports.push_back(index);
        Load& l = loads[b.load];
        if (std::exchange(l.heldWhenAnswered, false)) {
            ++l.wrongAnswers;
            ++wrongAnswers;
        }
        note(t, {l.truck},
             u"%1 panel makes truck %2 (line %3), stamped %4%5"_s.arg(panelLetter(m.panel))
                 .arg(l.truck)
                 .arg(l.line)
                 .arg(b.stamp)
                 .arg(!b.heldBack               ? QString()
                          : b.sendAfter < Never ? u", its report held back until "_s + timeShown(b.sendAfter)
                                                : u", its report held back"_s));
        if (b.heldBack) {
            s = {};
            moveUp(m, t);
        } else {
            s.made = true;
        }
    }

    // One frame a step at the most, as a 4800 baud line allows: an answer
    // first, then a report, then the status.
    void sendOne(PanelModel& m, double t)
    {
        // (a refused load asked for again at once gets its answer every other
        // frame: a report due goes out between)
        const bool reportDue = (m.sending >= 0 && t >= m.nextRepeat)
            || (m.sending < 0 && !m.reports.empty() && batches[m.reports.front()].sendAfter <= t);
        if (!m.answers.empty() && !(m.answeredLast && !m.refusing.isEmpty() && reportDue)) {
            write(m, m.answers.front());
            m.answers.pop_front();
            m.answeredLast = true;
            return;
        }
        m.answeredLast = false;
        // reports go out in the order the batches were made: one held back
        // holds back those after it
        if (m.sending < 0 && !m.reports.empty() && batches[m.reports.front()].sendAfter <= t) {
            m.sending = m.reports.front();
            m.nextRepeat = t;
        }
        if (m.sending >= 0 && t >= m.nextRepeat) {
            Batch& b = batches[m.sending];
            if (!b.delivered && m.plugged) {
                b.delivered = true;
                b.arrived = t;
                b.arrivedEpoch = m.epoch;
                note(t, {loads[b.load].truck},
                     u"%1 panel's report of truck %2 goes out, reaching the program"_s
                         .arg(panelLetter(m.panel))
                         .arg(loads[b.load].truck));
            }
            write(m, b.payload);
            m.nextRepeat = t + RepeatSeconds;
            return;
        }
        if (m.statusEvery > 0 && t >= m.nextStatus) {
            m.nextStatus = t + m.statusEvery;
            std::array<QByteArray, 3> shown;
            for (int i = 0; i < 3; ++i) {
                const Slot& s = m.held[i];
                if (s.load >= 0 && !(s.hideAt >= 0 && t >= s.hideAt))
                    shown[i] = loads[s.load].key;
            }
            write(m, status(shown[0], shown[1], shown[2]));
            if (m.plugged && programUp) {
                m.statuses.push_back({t, shown[0]});
                if (m.statuses.size() > 64)
                    m.statuses.erase(m.statuses.begin());
                if (!shown[0].isEmpty() && m.held[0].epoch == m.epoch)
                    m.held[0].seen = true;
            }
            QStringList listed, trucks;
            for (const QByteArray& k : shown) {
                listed << (k.isEmpty() ? u"---"_s : truckOfKey(k));
                if (!k.isEmpty())
                    trucks << truckOfKey(k);
            }
            const QString text = listed.join(u' ');
            if (text != m.lastStatus) {
                m.lastStatus = text;
                note(t, trucks, u"%1 status: %2"_s.arg(panelLetter(m.panel), text), true);
            }
        }
    }

    void write(PanelModel& m, const QByteArray& payload)
    {
        if (m.plugged)
            panelSends(m.panel, payload);  // else lost on the way
    }

    // ---------------------------------------------------------------------
    // The clerk

    void clerk(bool reserving)
    {
        if (!programUp)
            return;
        const double t = now();
        for (PanelModel& m : panels) {
            if (!m.used)
                continue;
            const int i = m.panel == Panel::A ? 0 : 1;
            const DispatchQueue& q = queue(m.panel);
            std::map<int, double> due;
            for (int r = 1; r <= DispatchQueue::Rows; ++r) {
                const QueueRow& row = q.row(r);
                if (!row.occupied() || !active->settleable(m.panel, r))
                    continue;
                const int load
                    = loadOf(m.panel, row.OrderLine, panel::loadKey(row.MixNo, row.LoadVolume, row.TruckNo));
                if (load < 0)
                    continue;
                const bool ours = twoHeldLoad(load) >= 0;
                // the two held reports' rows: settled once held for checking
                if (ours && twoHeldRunning() && row.Status != queue_status::toCheck())
                    continue;
                const auto known = settleDue.find(load);
                due[load] = known != settleDue.end() ? known->second
                                                     : t + (ours ? twoHeldDice : clerkDice).uniform(8, 40);
            }
            for (auto it = settleDue.begin(); it != settleDue.end();) {
                if (loads[it->first].panel == m.panel && !due.count(it->first))
                    it = settleDue.erase(it);
                else
                    ++it;
            }
            for (const auto& [load, at] : due)
                settleDue[load] = at;
            for (const auto& [load, at] : due) {
                if (t >= at) {
                    settle(load, t);
                    break;  // one at a time: the rows move
                }
            }
            if (reserving && t >= nextReserve[i]) {
                nextReserve[i] = t + clerkDice.uniform(25, 110) * reservePace();
                // not while the screen says the panel does not answer
                if (active->lineOpen(m.panel) && !active->panelSilent(m.panel) && q.occupiedCount() < 4
                    && !twoHeldHolds(m) && !logNearlyFull())
                    reserveOne(m.panel, t);
            }
        }
        for (auto it = handDue.begin(); it != handDue.end();) {
            if (t >= it->second) {
                enterByHand(it->first, t);
                it = handDue.erase(it);
            } else {
                ++it;
            }
        }
    }

    // The log holds 999 records (the log screen numbers them with three
    // digits), more than a plant ships in a day: a day longer than 700
    // minutes has its loads reserved more slowly, so that it makes about as
    // many batches as one of 700 minutes, and the clerk reserves no more in
    // the main part of the day once its loads, and the batches the clerk's
    // wrong answers added, come near what the log holds (leaving room for
    // the drain's loads, the two held reports and a few wrong answers yet).
    double reservePace() const { return std::max(1.0, minutes / 700.0); }
    bool logNearlyFull() const { return int(loads.size()) + wrongAnswers >= logline::MaxRecords - 40; }

    // A load of a truck new to the run, or now and then (`mayRepeat`) of one
    // the panel had before, on another order line.
    void reserveOne(Panel p, double t, bool mayRepeat = true)
    {
        const int i = p == Panel::A ? 0 : 1;
        QString truck;
        if (mayRepeat && clerkDice.chance(0.3)) {
            const QStringList& used = trucksUsed[i];
            if (!used.isEmpty())
                truck = used[clerkDice.pick(int(used.size()))];
        }
        QString line;
        for (int tries = 0; tries < 12 && line.isEmpty(); ++tries) {
            const QString candidate = ZeroPad(1 + clerkDice.pick(OrderLines), 2);
            if (truck.isEmpty() || loadOf(p, candidate, key("007", "6.00", truck.toLatin1().constData())) < 0)
                line = candidate;
        }
        if (truck.isEmpty() || line.isEmpty()) {
            truck = freshTruck(i);
            line = ZeroPad(1 + clerkDice.pick(OrderLines), 2);
        }
        Load l;
        l.panel = p;
        l.line = line;
        l.truck = truck;
        l.key = panel::loadKey(u"007"_s, u"6.00"_s, truck);
        if (!active->reserve(p, {line, u"6.00"_s, truck, u"007"_s}, QString::fromLatin1(Day))) {
            note(t, {truck},
                 u"%1 reservation of truck %2 on line %3 refused"_s.arg(panelLetter(p), truck, line));
            return;
        }
        addLoad(l);
        note(t, {truck}, u"clerk reserves truck %2 on line %3 at %1"_s.arg(panelLetter(p), truck, line));
    }

    // A truck number for a load of a truck new to the panel: counting up
    // from 101 (A) or 201 (B), past 999 back to 101 (a truck number has three
    // digits), never 301 or 401 (the trucks of the two held reports), nor one
    // of which the queue, the panel or the clerk still has a load.
    QString freshTruck(int i)
    {
        for (;;) {
            const int n = nextTruck[i];
            nextTruck[i] = n >= 999 ? 101 : n + 1;
            const QString truck = QString::number(n);
            if (n != 301 && n != 401 && !truckBusy(i, truck))
                return truck;
        }
    }
    bool truckBusy(int i, const QString& truck)
    {
        const PanelModel& m = panels[i];
        const DispatchQueue& q = queue(m.panel);
        for (int r = 1; r <= DispatchQueue::Rows; ++r) {
            if (q.row(r).occupied() && q.row(r).TruckNo == truck)
                return true;
        }
        const auto ofTruck = [&](int load) {
            return load >= 0 && loads[load].panel == m.panel && loads[load].truck == truck;
        };
        return std::any_of(m.held.begin(), m.held.end(), [&](const Slot& s) { return ofTruck(s.load); })
            || std::any_of(m.reports.begin(), m.reports.end(),
                           [&](int b) { return ofTruck(batches[b].load); })
            || std::any_of(settleDue.begin(), settleDue.end(),
                           [&](const auto& due) { return ofTruck(due.first); })
            || std::any_of(handDue.begin(), handDue.end(), [&](const auto& due) {
                   return due.first >= 0 && ofTruck(batches[due.first].load);
               });
    }

    // The batch of the load the panel made since the clerk last answered
    // for it, as the printout shows; -1 none.
    int madeSinceLastAnswer(int load) const
    {
        for (int b = 0; b < int(batches.size()); ++b) {
            if (batches[b].load == load && batches[b].made > loads[load].lastAnswer)
                return b;
        }
        return -1;
    }

    void settle(int load, double t)
    {
        Load& l = loads[load];
        int row = 0;
        const DispatchQueue& q = queue(l.panel);
        for (int r = 1; r <= DispatchQueue::Rows && row == 0; ++r) {
            const QueueRow& x = q.row(r);
            if (x.occupied() && x.OrderLine == l.line && x.TruckNo == l.truck)
                row = r;
        }
        settleDue.erase(load);
        if (row == 0)
            return;
        const int made = madeSinceLastAnswer(load);
        const PanelModel& m = panels[l.panel == Panel::A ? 0 : 1];
        // the two held reports' loads: answered rightly, by their own draws
        const int ours = twoHeldLoad(load);
        Dice& dice = ours >= 0 ? twoHeldDice : clerkDice;
        // what the clerk sees at the panel: a load of that truck, mix and volume
        const bool inPanel = std::any_of(m.held.begin(), m.held.end(), [&](const Slot& s) {
            return s.load >= 0 && loads[s.load].key == l.key;
        });
        if (made < 0 && inPanel && m.offUntil < 0) {
            // the panel is still at it: the clerk answers neither way yet
            settleDue[load] = t + dice.uniform(15, 40);
            note(t, {l.truck},
                 u"clerk finds truck %1 still in the panel, not batched yet: looks again later"_s.arg(
                     l.truck));
            return;
        }
        const bool wrong = made >= 0 && ours < 0 && clerkDice.chance(0.15);
        const bool batched = made >= 0 && !wrong;
        const QString status = q.row(row).Status;
        const LinkEngine::Settled settled = active->settleHeld(l.panel, row, batched);
        const char* results[] = {"not settled", "entered by hand", "waits again", "deleted"};
        note(t, {l.truck},
             u"clerk settles %1 row %2 (truck %3, line %4, %5) as %6%7: %8"_s.arg(panelLetter(l.panel))
                 .arg(row)
                 .arg(l.truck, l.line, status)
                 .arg(batched ? u"batched"_s : u"not batched"_s)
                 .arg(wrong ? u" (wrongly: the panel made it)"_s : QString())
                 .arg(QString::fromLatin1(results[int(settled)])));
        if (settled == LinkEngine::Settled::No)
            return;
        l.lastAnswer = t;
        l.heldWhenAnswered = !batched
            && std::any_of(m.held.begin(), m.held.end(), [load](const Slot& s) { return s.load == load; });
        if (wrong) {
            ++l.wrongAnswers;
            ++wrongAnswers;
        }
        if (settled == LinkEngine::Settled::EnterByHand
            && (ours >= 0 ? twoHeld.byHand[ours] : clerkDice.chance(0.6)))
            handDue.push_back({made, t + dice.uniform(5, 60)});
    }

    // A record of "ha.dat", and the batch it is found to be (-1 none yet).
    struct Logged {
        ShipmentRecord record;
        QByteArray identity;
        int batch = -1;
    };
    std::vector<Logged> loggedNow() const
    {
        const QByteArray log = shipmentLog();
        std::vector<Logged> logged;
        for (qsizetype at = 0; at + L <= log.size(); at += L) {
            Logged x;
            x.record = decodeRecord<ShipmentRecord>(log.mid(at, L));
            x.identity = ShipmentLogIndex::identity(QByteArrayView(log).sliced(at, L));
            logged.push_back(x);
        }
        return logged;
    }

    bool logHolds(const QByteArray& identity) const
    {
        const QByteArray log = shipmentLog();
        for (qsizetype at = 0; at + L <= log.size(); at += L) {
            if (ShipmentLogIndex::identity(QByteArrayView(log).sliced(at, L)) == identity)
                return true;
        }
        return false;
    }
    QByteArray panelIdentity(const Batch& b) const
    {
        return ShipmentLogIndex::identity(
            completedLoad(panel::BatchReport::parse(b.payload), {}, {}, b.panel));
    }

    // The clerk enters a batch on the log screen from the panel's printout,
    // unless the log holds it already: copied as printed, or with the
    // weights as the clerk read them.
    void enterByHand(int b, double t)
    {
        Batch& batch = batches[b];
        const Load& l = loads[batch.load];
        if (batch.handEntry)
            return;  // entered already
        if (logHolds(panelIdentity(batch))) {
            note(t, {l.truck},
                 u"clerk finds truck %1's batch of %2 in the log already"_s.arg(l.truck, batch.stamp));
            return;
        }
        const ScheduleRecord line = orderLine(l.line.toInt());
        ShipmentRecord entry
            = completedLoad(panel::BatchReport::parse(batch.payload),
                            {line.AdmixtureClass, line.SiteNo, line.OrderKind}, l.line, l.panel);
        const bool copied = clerkDice.chance(0.5);
        if (!copied)
            entry.MaterialWeights = (u'0' + ZeroPad(b % 10000, 4)).repeated(13);
        ShipmentLogList list;
        list.load(paths, state);
        if (!shiplog::ApplyCommit(list, paths, state, shiplog::CommitKind::NewEntry, {}, entry)) {
            problems.push_back(
                {u"the log screen refused the hand entry of truck %1"_s.arg(l.truck), {l.truck}});
            return;
        }
        shiplog::SaveLogWithEntry(paths, state, QString::fromLatin1(Day), list, &entry, true);
        batch.handEntry = entry;
        batch.handAt = t;
        batch.handIdentity = ShipmentLogIndex::identity(entry);
        handStanding.push_back(b);
        note(t, {l.truck},
             u"clerk enters truck %1 (line %2, %3) by hand%4"_s.arg(l.truck, l.line, batch.stamp)
                 .arg(copied ? u", as printed"_s : u", weights as read"_s));
    }

    // ---------------------------------------------------------------------
    // Two held reports of one truck

    // Every run of moved clocks, and half of those of untouched ones, on a
    // panel that sends its status (the program holds a row for checking only
    // by it: where no panel does, the one chosen does so all day).
    void planTwoHeld()
    {
        TwoHeld& h = twoHeld;
        if (family == Family::ClocksUntouched && !twoHeldDice.chance(0.5))
            return;
        std::vector<int> listing;
        for (int i = 0; i < 2; ++i) {
            if (panels[i].used && panels[i].statusEvery > 0)
                listing.push_back(i);
        }
        if (listing.empty()) {
            if (family == Family::ClocksUntouched)
                return;
            h.panel = panels[1].used ? twoHeldDice.pick(2) : 0;
            const double cadences[] = {1, 5, 60};
            panels[h.panel].statusEvery = cadences[twoHeldDice.pick(3)];
        } else {
            h.panel = listing[twoHeldDice.pick(int(listing.size()))];
        }
        const PanelModel& m = panels[h.panel];
        h.phase = TwoHeldPhase::Planned;
        h.from = now() + twoHeldDice.uniform(5, 25) * 60;
        if (family == Family::ClocksMoved) {
            const qint64 aheadBy[] = {120, 30, 600, 3 * 3600};
            h.move = aheadBy[twoHeldDice.pick(4)];
        }
        h.truck = m.panel == Panel::A ? u"301"_s : u"401"_s;
        const int first = twoHeldDice.pick(OrderLines);
        h.lines = {ZeroPad(1 + first, 2),
                   ZeroPad(1 + (first + 1 + twoHeldDice.pick(OrderLines - 1)) % OrderLines, 2)};
        for (int n = 0; n < 2; ++n) {
            h.hidden[n] = twoHeldDice.chance(0.5);
            h.byHand[n] = twoHeldDice.chance(0.5);
        }
        QStringList how;
        for (int n = 0; n < 2; ++n)
            how << h.lines[n] + (h.hidden[n] ? u" unlisted before made"_s : QString())
                    + (h.byHand[n] ? u" entered by hand"_s : QString());
        params
            += u"two held reports of truck %1 on %2 from %3 (lines %4), %5, status every %6 s, "_s
                   .arg(h.truck, panelLetter(m.panel), timeShown(h.from), how.join(u" and "_s),
                        h.move != 0 ? u"its clock moved %1 s ahead"_s.arg(h.move) : u"its clock untouched"_s)
                   .arg(m.statusEvery);
    }

    // Which of the two loads a load is (0, 1), or -1.
    int twoHeldLoad(int load) const
    {
        if (load < 0)
            return -1;
        return load == twoHeld.load[0] ? 0 : load == twoHeld.load[1] ? 1 : -1;
    }
    bool twoHeldRunning() const
    {
        return twoHeld.phase > TwoHeldPhase::Planned && twoHeld.phase < TwoHeldPhase::Done;
    }
    // Whether the panel is kept for them: no other load, fault or clock move.
    bool twoHeldHolds(const PanelModel& m) const
    {
        return twoHeldRunning() && m.panel == panels[twoHeld.panel].panel;
    }

    void stepTwoHeld(double t)
    {
        TwoHeld& h = twoHeld;
        PanelModel& m = panels[h.panel];
        switch (h.phase) {
        case TwoHeldPhase::None:
        case TwoHeldPhase::Done: return;
        case TwoHeldPhase::Planned: {
            if (t < h.from || tickCount % 10 != 0)
                return;
            const auto measured = clockBetween(m, m.changes.empty() ? 0 : m.changes.back().at, Never);
            if (!measured || measured->first > measured->second)
                return;
            const std::optional<PanelClock> kept = clockKept(m.panel);
            if (!kept)
                return;
            h.phase = TwoHeldPhase::Clearing;
            note(t, {},
                 u"%1 panel's clock measured (%2..%3 s as the reports the link saw put it, %4..%5 s as the "
                 u"program keeps it): no new loads for it until truck %6's two loads are done"_s
                     .arg(panelLetter(m.panel))
                     .arg(qRound(measured->first))
                     .arg(qRound(measured->second))
                     .arg(kept->Earliest)
                     .arg(kept->Latest)
                     .arg(h.truck));
            return;
        }
        case TwoHeldPhase::Clearing:
            if (!programUp || !panelIdle(m) || !queue(m.panel).empty() || !m.plugged || m.unplugWanted
                || m.offUntil >= 0 || !active->lineOpen(m.panel) || active->panelSilent(m.panel))
                return;
            if (!clockKept(m.panel)) {
                // a report since let go of the measure: loads go on until it is measured again
                h.phase = TwoHeldPhase::Planned;
                note(t, {}, u"%1 panel's clock no longer kept by the program"_s.arg(panelLetter(m.panel)));
                return;
            }
            if (h.move != 0)
                changeClock(m, t, h.move, u"while running"_s);
            h.phase = TwoHeldPhase::Asking;
            h.nextAt = t + twoHeldDice.uniform(2, 30);
            return;
        case TwoHeldPhase::Asking: {
            if (t < h.nextAt || !programUp)
                return;
            Load l;
            l.panel = m.panel;
            l.line = h.lines[h.n];
            l.truck = h.truck;
            l.key = panel::loadKey(u"007"_s, u"6.00"_s, h.truck);
            if (!active->lineOpen(m.panel)
                || !active->reserve(m.panel, {l.line, u"6.00"_s, l.truck, u"007"_s},
                                    QString::fromLatin1(Day))) {
                h.nextAt = t + 5;
                return;
            }
            h.load[h.n] = addLoad(l);
            note(
                t, {l.truck},
                u"clerk reserves truck %2 on line %3 at %1 (its %4 load of two whose reports the panel holds back)"_s
                    .arg(panelLetter(m.panel), l.truck, l.line, h.n == 0 ? u"first"_s : u"second"_s));
            h.phase = TwoHeldPhase::Held;
            h.deadline = t + 15 * 60;
            return;
        }
        case TwoHeldPhase::Held:
            if (loads[h.load[h.n]].lastAnswer >= 0 && h.batch[h.n] < 0) {
                abandonTwoHeld(t,
                               u"%1 truck %2's load on line %3 was settled before the panel made it"_s.arg(
                                   panelLetter(m.panel), h.truck, h.lines[h.n]));
            } else if (loads[h.load[h.n]].lastAnswer >= 0) {
                h.phase = h.n == 0 ? TwoHeldPhase::Asking : TwoHeldPhase::Release;
                h.nextAt = t + (h.n == 0 ? twoHeldDice.uniform(5, 30) : twoHeldDice.uniform(5, 60));
                h.n = 1;
            } else if (t > h.deadline) {
                abandonTwoHeld(
                    t,
                    u"%1 truck %2's load on line %3 was not held for checking and settled within 15 min"_s
                        .arg(panelLetter(m.panel), h.truck, h.lines[h.n]));
            }
            return;
        case TwoHeldPhase::Release:
            // after the clerk's hand entries
            if (t < h.nextAt || std::any_of(handDue.begin(), handDue.end(), [&h](const auto& due) {
                    return due.first == h.batch[0] || due.first == h.batch[1];
                }))
                return;
            for (const int b : h.batch)
                batches[b].sendAfter = t;
            note(t, {h.truck},
                 u"%1 panel lets the held reports of truck %2 go"_s.arg(panelLetter(m.panel), h.truck));
            h.phase = TwoHeldPhase::Reporting;
            h.deadline = t + 10 * 60;
            return;
        case TwoHeldPhase::Reporting:
            if (std::none_of(m.reports.begin(), m.reports.end(),
                             [&h](int b) { return b == h.batch[0] || b == h.batch[1]; }))
                h.phase = TwoHeldPhase::Done;
            else if (t > h.deadline)
                abandonTwoHeld(t,
                               u"%1 panel's held reports of truck %2 were not answered within 10 min"_s.arg(
                                   panelLetter(m.panel), h.truck));
            return;
        }
    }

    // Whether the program keeps a load of the key settled by the clerk and
    // waiting for its report ("queue.dat").
    bool settledWaits(Panel p, const QByteArray& key) const
    {
        const std::optional<StoredQueues> stored = DecodeQueues(machine.readFile(u"c:\\zir\\queue.dat"_s));
        for (const SettledLoad& l : stored ? stored->settled : QList<SettledLoad>()) {
            if (l.Panel == p && l.Key == key && l.Now == SettledLoad::State::Waits)
                return true;
        }
        return false;
    }

    // The panel's clock as the program keeps it in "queue.dat" (this
    // computer's time less the panel's), measured though it may be in doubt
    // (where the reports since cannot tell the clock kept from its doubt,
    // it stays so).
    std::optional<PanelClock> clockKept(Panel p) const
    {
        const std::optional<StoredQueues> stored = DecodeQueues(machine.readFile(u"c:\\zir\\queue.dat"_s));
        for (const PanelClock& c : stored ? stored->clocks : QList<PanelClock>()) {
            if (c.Panel == p)
                return c;
        }
        return std::nullopt;
    }

    // A step that did not come about in time: told, and the run goes on
    // with the panel's reports let go.
    void abandonTwoHeld(double t, const QString& why)
    {
        problems.push_back({why, {twoHeld.truck}, t});
        for (const int b : twoHeld.batch) {
            if (b >= 0)
                batches[b].sendAfter = std::min(batches[b].sendAfter, t);
        }
        twoHeld.phase = TwoHeldPhase::Done;
    }

    // They came about, and neither load still waits for its report in
    // "queue.dat".
    void checkTwoHeld(const std::optional<StoredQueues>& stored)
    {
        const TwoHeld& h = twoHeld;
        if (h.phase == TwoHeldPhase::None)
            return;
        if (h.phase == TwoHeldPhase::Planned && clockKept(panels[h.panel].panel)) {
            // the program kept the clock; no report the link saw since its
            // last move placed it for this check to know the move the two
            // loads are to make: they were not run, no fault of the program
            note(now(), {h.truck},
                 u"truck %1's two loads with held reports not run: no report the link saw since the "
                 u"clock's last move placed it"_s.arg(h.truck));
            return;
        }
        if (h.phase != TwoHeldPhase::Done) {
            problems.push_back(
                {u"truck %1's two loads with held reports %2 by the day's end"_s.arg(
                     h.truck,
                     h.phase == TwoHeldPhase::Planned ? u"never began: the panel's clock was not measured"_s
                                                      : u"were not done"_s),
                 {h.truck}});
            return;
        }
        const Panel p = panels[h.panel].panel;
        const QByteArray key = panel::loadKey(u"007"_s, u"6.00"_s, h.truck);
        for (const SettledLoad& settled : stored ? stored->settled : QList<SettledLoad>()) {
            if (settled.Panel == p && settled.Key == key
                && h.lines.end() != std::find(h.lines.begin(), h.lines.end(), settled.OrderLine)
                && settled.Now == SettledLoad::State::Waits)
                problems.push_back(
                    {u"%1 truck %2's load on line %3, settled as batched, still waits for its report at the end (queue.dat)"_s
                         .arg(panelLetter(p), h.truck, settled.OrderLine),
                     {h.truck}});
        }
    }

    // ---------------------------------------------------------------------
    // What the engine shows

    void watchEngine()
    {
        const double t = now();
        bool told = false;
        for (; toldSeen < view.told.size(); ++toldSeen) {
            toldAt.push_back(t);
            QString text = view.told[toldSeen];
            text.replace(u'\r', u' ');
            note(t, trucksNamed(text), u"box: "_s + text.simplified());
            if (text.contains(NothingLeftToDo))
                checkNothingLeftToDo(text, t);
            told = true;
        }
        // every record the engine writes shows in the day's totals, and
        // every record it replaces comes with a box: the log is looked at
        // for the hand entries only then
        const bool recorded = view.totals.size() != totalsSeen;
        totalsSeen = view.totals.size();
        if ((told || recorded) && !handStanding.empty())
            lookAtHandEntries(t);
        for (PanelModel& m : panels) {
            if (!m.used)
                continue;
            QStringList rows, trucks;
            const DispatchQueue& q = queue(m.panel);
            for (int r = 1; r <= DispatchQueue::Rows; ++r) {
                const QueueRow& row = q.row(r);
                if (!row.occupied())
                    continue;
                rows << u"%1/%2 %3"_s.arg(row.OrderLine, row.TruckNo,
                                          row.Status.isEmpty() ? u"대기"_s : row.Status);
                const int load
                    = loadOf(m.panel, row.OrderLine, panel::loadKey(row.MixNo, row.LoadVolume, row.TruckNo));
                if (load >= 0 && !loads[load].askedAt)
                    if (const std::optional<qint64> asked = walltime::fromStamp(row.AskedAt))
                        loads[load].askedAt = double(*asked);
                trucks << row.TruckNo;
            }
            const QString shown = rows.join(u", "_s);
            QString& last = queueShown[m.panel == Panel::A ? 0 : 1];
            if (shown != last) {
                last = shown;
                note(t, trucks,
                     u"%1 queue: %2"_s.arg(panelLetter(m.panel), shown.isEmpty() ? u"empty"_s : shown), true);
            }
        }
    }

    // The engine may replace a hand entry in "ha.dat" by the panel's own
    // record of the same batch, once its report comes; a hand entry gone
    // while its batch's own record is not there either was taken over by
    // another batch's record. Each hand entry is watched until it is gone.
    void lookAtHandEntries(double t)
    {
        if (handStanding.empty())
            return;
        QSet<QByteArray> held;
        const QByteArray log = shipmentLog();
        for (qsizetype at = 0; at + L <= log.size(); at += L)
            held.insert(ShipmentLogIndex::identity(QByteArrayView(log).sliced(at, L)));
        for (auto it = handStanding.begin(); it != handStanding.end();) {
            Batch& batch = batches[*it];
            if (held.contains(batch.handIdentity)) {
                ++it;
                continue;
            }
            const Load& l = loads[batch.load];
            if (held.contains(panelIdentity(batch))) {
                note(
                    t, {l.truck},
                    u"%1 truck %2's hand entry (line %3, stamped %4) gave its place to the panel's own record"_s
                        .arg(panelLetter(batch.panel), l.truck, l.line, batch.stamp));
            } else {
                problems.push_back({u"%1 truck %2's hand entry (line %3, stamped %4) was replaced by another "
                                    u"batch's record: "
                                    u"neither it nor the panel's own record of that batch is in ha.dat"_s.arg(
                                        panelLetter(batch.panel), l.truck, l.line, batch.stamp),
                                    {l.truck},
                                    t});
            }
            it = handStanding.erase(it);
        }
    }

    // A box that tells the clerk nothing is left to do ("따로 하실 일은
    // 없습니다") is right only where every batch it names (panel, truck and
    // the batch time as the panel stamped it: a box of a record moved names
    // the report that came and the batch moved) stands in "ha.dat" on the
    // order line of the load that made it.
    static constexpr char16_t NothingLeftToDo[] = u"따로 하실 일은 없습니다";
    void checkNothingLeftToDo(const QString& text, double t)
    {
        static const QRegularExpression named(u"([AB])판넬 차량 (\\d{3})"_s);
        static const QRegularExpression stamped(u"배합 시각 (\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2})"_s);
        std::vector<std::pair<Panel, QString>> trucks;
        for (auto it = named.globalMatch(text); it.hasNext();) {
            const auto match = it.next();
            trucks.push_back({match.captured(1) == u"A"_s ? Panel::A : Panel::B, match.captured(2)});
        }
        const QString box = u" (the box: "_s + QString(text).simplified() + u')';
        // the batches each stamp may name (two of one truck can share a
        // stamp across a clock set back: the box is right of either)
        std::vector<std::vector<int>> meant;
        int stamps = 0;
        for (auto it = stamped.globalMatch(text); it.hasNext(); ++stamps) {
            const QString stamp = it.next().captured(1);
            std::vector<int> alike;
            for (int b = 0; b < int(batches.size()); ++b) {
                const Batch& batch = batches[b];
                if (batch.stamp == stamp && std::any_of(trucks.begin(), trucks.end(), [&](const auto& named) {
                        return named.first == batch.panel && named.second == loads[batch.load].truck;
                    }))
                    alike.push_back(b);
            }
            if (alike.empty())
                problems.push_back(
                    {u"a box says nothing is left to do of a batch stamped %1 that no panel made "
                     u"of the truck it names"_s.arg(stamp)
                         + box,
                     trucksNamed(text), t});
            else if (std::find(meant.begin(), meant.end(), alike) == meant.end())
                meant.push_back(alike);
        }
        if (stamps == 0 || trucks.empty())
            problems.push_back(
                {u"a box says nothing is left to do, but names no batch by panel, truck and time"_s + box,
                 trucksNamed(text), t});
        const std::vector<Logged> logged = loggedNow();
        for (const std::vector<int>& alike : meant) {
            std::optional<Problem> first;
            for (const int b : alike) {
                std::optional<Problem> wrong = standsOnItsLine(b, logged, box, t);
                if (!wrong) {
                    first.reset();
                    break;
                }
                if (!first)
                    first = std::move(wrong);
            }
            if (first)
                problems.push_back(*first);
        }
    }

    // Where batch `b` stands in "ha.dat": nothing where on its load's order
    // line alone, else what is wrong.
    std::optional<Problem> standsOnItsLine(int b, const std::vector<Logged>& logged, const QString& box,
                                           double t) const
    {
        const Batch& batch = batches[b];
        const Load& l = loads[batch.load];
        const QByteArray own = panelIdentity(batch);
        QStringList on;  // the order lines its records stand on
        for (const Logged& x : logged) {
            if (x.identity == own || (!batch.handIdentity.isEmpty() && x.identity == batch.handIdentity))
                on << x.record.ScheduleNo;
        }
        const QString truck = panelLetter(batch.panel) + u" truck "_s + l.truck;
        if (on.isEmpty())
            return Problem{
                u"a box says nothing is left to do, but %1's batch stamped %2 is not in ha.dat"_s.arg(
                    truck, batch.stamp)
                    + box,
                {l.truck},
                t};
        QStringList wrong;
        for (const QString& line : on) {
            if (line != l.line)
                wrong << (line.trimmed().isEmpty() ? u"no order line"_s : u"line "_s + line);
        }
        if (wrong.isEmpty())
            return std::nullopt;
        return Problem{
            u"a box says nothing is left to do, but %1's batch stamped %2 stands on %3, not its load's line %4"_s
                    .arg(truck, batch.stamp, wrong.join(u" and "_s), l.line)
                + box,
            {l.truck},
            t};
    }

    // ---------------------------------------------------------------------
    // The end of the day

    bool panelIdle(const PanelModel& m) const
    {
        if (!m.used)
            return true;
        for (const Slot& s : m.held) {
            if (s.load >= 0)
                return false;
        }
        return m.reports.empty();
    }

    // Faults end, the panels finish what they hold, a few more loads go
    // through with the link undisturbed (so each panel's clock is measured
    // as it now stands), the clerk settles what is held; then the clerk
    // enters from the printout the batches whose report the program never
    // had.
    void drain()
    {
        const double t0 = now();
        note(t0, {}, u"faults end"_s);
        for (PanelModel& m : panels) {
            m.unplugWanted = false;
            m.clockChangeDue.reset();
            m.changePlan.clear();
            if (!m.plugged)
                m.unplugUntil = t0;
            if (m.offUntil >= 0)
                m.offUntil = t0;
        }
        restartWanted = false;
        if (!programUp)
            programBackAt = t0;
        for (int i = 0; i < 10; ++i)
            step(false);
        int extra[2] = {panels[0].used ? 0 : 3, panels[1].used ? 0 : 3};
        const double cap = t0 + DrainCapMinutes * 60;
        double settledSince = -1;
        while (now() < cap) {
            const double t = now();
            for (PanelModel& m : panels) {
                const int i = m.panel == Panel::A ? 0 : 1;
                if (m.used && extra[i] < 3 && t >= nextReserve[i] && active->lineOpen(m.panel)
                    && queue(m.panel).occupiedCount() < 2 && !twoHeldHolds(m)) {
                    nextReserve[i] = t + clerkDice.uniform(20, 60);
                    ++extra[i];
                    reserveOne(m.panel, t, false);
                }
            }
            step(false);
            const bool done = extra[0] == 3 && extra[1] == 3 && panelIdle(panels[0]) && panelIdle(panels[1])
                && queue(Panel::A).empty() && queue(Panel::B).empty() && handDue.empty()
                && (twoHeld.phase == TwoHeldPhase::None || twoHeld.phase == TwoHeldPhase::Done);
            if (!done) {
                settledSince = -1;
                continue;
            }
            if (settledSince < 0)
                settledSince = t;
            if (t - settledSince >= 30)
                break;
        }
        const double t = now();
        for (const PanelModel& m : panels) {
            if (!panelIdle(m))
                problems.push_back(
                    {u"%1 panel still holds loads or reports after the day's end"_s.arg(panelLetter(m.panel)),
                     {}});
        }
        for (Panel p : {Panel::A, Panel::B}) {
            if (!queue(p).empty())
                problems.push_back({u"%1 queue not empty after the day's end: %2"_s.arg(
                                        panelLetter(p), queueShown[p == Panel::A ? 0 : 1]),
                                    {}});
        }
        for (int b = 0; b < int(batches.size()); ++b) {
            if (!batches[b].delivered)
                enterByHand(b, t);
        }
        watchEngine();
    }

    // ---------------------------------------------------------------------
    // Checks

    void check()
    {
        lookAtHandEntries(now());
        std::vector<Logged> logged = loggedNow();
        // every batch once, and where
        std::vector<int> recordOf(batches.size(), -1);
        countedOn.assign(batches.size(), QString());
        for (int b = 0; b < int(batches.size()); ++b)
            countedOn[b] = loads[batches[b].load].line;
        for (int b = 0; b < int(batches.size()); ++b) {
            const Batch& batch = batches[b];
            const Load& l = loads[batch.load];
            const QByteArray own = panelIdentity(batch);
            const QByteArray hand
                = batch.handEntry ? ShipmentLogIndex::identity(*batch.handEntry) : QByteArray();
            QStringList where;
            for (int r = 0; r < int(logged.size()); ++r) {
                if (logged[r].identity == own || (!hand.isEmpty() && logged[r].identity == hand)) {
                    logged[r].batch = b;
                    recordOf[b] = r;
                    where << (logged[r].record.ScheduleNo.trimmed().isEmpty()
                                  ? u"no order line"_s
                                  : u"line "_s + logged[r].record.ScheduleNo)
                            + (logged[r].identity == own ? u" (the panel's)"_s : u" (by hand)"_s);
                }
            }
            if (where.size() != 1) {
                problems.push_back(
                    {u"%1 truck %2's batch for line %3 stamped %4 is in ha.dat %5 times%6"_s
                         .arg(panelLetter(batch.panel), l.truck, l.line, batch.stamp)
                         .arg(where.size())
                         .arg(where.isEmpty() ? QString() : u": "_s + where.join(u", "_s)),
                     {l.truck},
                     std::max({batch.made, batch.arrived.value_or(0), batch.handAt.value_or(0)})});
                if (where.size() > 1)
                    recordOf[b] = -1;
                continue;
            }
            const QString on = logged[recordOf[b]].record.ScheduleNo;
            if (on == l.line)
                continue;
            QString misplaced
                = u"%1 truck %2's batch stamped %3 is recorded on %4, not on its load's line %5"_s.arg(
                    panelLetter(batch.panel), l.truck, batch.stamp,
                    on.trimmed().isEmpty() ? u"no order line"_s : u"line "_s + on, l.line);
            const bool told = toldOf(l.truck, batch.stamp)
                || (on.trimmed().isEmpty() && noticedWithoutLine(batch.panel, l.truck, batch.stamp));
            // with clocks untouched, only where no program could tell its load
            const bool couldTell = family == Family::ClocksUntouched && !undecidable(b);
            if (told && !couldTell) {
                countedOn[b] = on;
                continue;
            }
            if (!told)
                misplaced += u", and no box told the clerk to check it"_s;
            else if (othersOpen(b) == 0)
                misplaced += u" (no other load of its truck was waiting for a report)"_s;
            else
                misplaced
                    += u" (the panel's clock, as the link measured it, and when its loads were asked for tell which)"_s;
            problems.push_back({misplaced, {l.truck}, batch.arrived.value_or(batch.made)});
        }
        for (const Logged& x : logged) {
            if (x.batch < 0)
                problems.push_back(
                    {u"ha.dat holds a record no panel made: %1 truck %2 line %3 at %4 %5"_s.arg(
                         x.record.Panel, x.record.TruckNo, x.record.ScheduleNo, x.record.ShipDate,
                         x.record.ShipTime),
                     {x.record.TruckNo}});
        }
        // counted once on each order line
        for (int n = 1; n <= OrderLines; ++n) {
            const QString line = ZeroPad(n, 2);
            int expected = 0;
            QStringList trucks;
            for (int b = 0; b < int(batches.size()); ++b) {
                if (countedOn[b] == line) {
                    ++expected;
                    trucks << loads[batches[b].load].truck;
                }
            }
            const int counted = orderLine(n).ShippedLoads.toInt();
            if (counted != expected)
                problems.push_back(
                    {u"line %1 counts %2 loads, not %3 (the batches that count there: trucks %4)"_s.arg(line)
                         .arg(counted)
                         .arg(expected)
                         .arg(trucks.join(u' ')),
                     trucks});
        }
        // no load batched again but for a wrong answer of the clerk
        for (int i = 0; i < int(loads.size()); ++i) {
            int made = 0;
            double last = 0;
            for (const Batch& b : batches) {
                made += b.load == i;
                last = b.load == i ? b.made : last;
            }
            if (made > 1 + loads[i].wrongAnswers)
                problems.push_back(
                    {u"%1 truck %2 (line %3) was batched %4 times; the clerk answered wrongly %5 times"_s
                         .arg(panelLetter(loads[i].panel), loads[i].truck, loads[i].line)
                         .arg(made)
                         .arg(loads[i].wrongAnswers),
                     {loads[i].truck},
                     last});
        }
        if (!dialogs.messages().isEmpty())
            problems.push_back({u"an error box: "_s + dialogs.messages().front().text, {}});
        const std::optional<StoredQueues> stored = DecodeQueues(machine.readFile(u"c:\\zir\\queue.dat"_s));
        if (stored && !stored->batches.isEmpty())
            problems.push_back(
                {u"%1 batch reports still on their way to disk at the end"_s.arg(stored->batches.size()),
                 {}});
        checkTwoHeld(stored);
        if (family == Family::ClocksUntouched)
            checkNoClockWords();
        else
            checkChangesTold();
    }

    // Whether a box named the truck and the batch time as stamped, and said
    // that its load is in doubt or what to check (not one that says all is
    // well).
    bool toldOf(const QString& truck, const QString& stamp) const
    {
        const QString doubts[] = {u"가릴 수 없습니다"_s, u"알 수 없습니다"_s, u"바로잡으시기 바랍니다"_s,
                                  u"확인하시기 바랍니다"_s};
        for (const QString& text : view.told) {
            if (text.contains(u"차량 "_s + truck) && text.contains(stamp)
                && std::any_of(std::begin(doubts), std::end(doubts),
                               [&text](const QString& d) { return text.contains(d); }))
                return true;
        }
        return false;
    }

    // Whether the panel's transmit line named the truck and batch time as a
    // load of no order line, for the clerk to give it one on the log screen.
    bool noticedWithoutLine(Panel p, const QString& truck, const QString& stamp) const
    {
        const QString named = u"차량 %1 %2"_s.arg(truck, stamp.mid(11));
        const QStringList shown = view.textsOn(p, StatusLine::Transmit);
        return std::any_of(shown.begin(), shown.end(), [&named](const QString& text) {
            return text.contains(u"예정 없는 출하"_s) && text.contains(named);
        });
    }

    // Whether no program could tell which load of its truck a batch was,
    // with the panel's clock untouched: another load of its truck, mix and
    // volume was open when its report came (asked for, its own report not
    // come), and either the panel's clock could not be measured (the link
    // never saw a batch begin and end), or the panel was asked for that load
    // while it held this one (it answered as for this one), or the batch's
    // time on the clock as measured leaves either load asked for before it.
    // The other loads of a batch's truck, mix and volume on its panel that
    // had been asked for and waited for their report when its report came.
    std::vector<int> openOthers(int index) const
    {
        const Batch& b = batches[index];
        const double came = b.arrived.value_or(1e18);
        std::vector<int> open;
        for (int i = 0; i < int(loads.size()); ++i) {
            const Load& other = loads[i];
            if (i == b.load || other.panel != b.panel || other.key != loads[b.load].key || !other.askedAt
                || *other.askedAt > came)
                continue;
            // (a load asked for again may have made a batch at each asking:
            // one whose report has not come keeps it open)
            const auto arrivedBefore = [came](const Batch& x) { return x.arrived && *x.arrived < came; };
            const bool reported = std::any_of(batches.begin(), batches.end(), [&](const Batch& x) {
                return x.load == i && arrivedBefore(x);
            });
            const bool madeUnreported = std::any_of(batches.begin(), batches.end(), [&](const Batch& x) {
                return x.load == i && x.made < came && !arrivedBefore(x);
            });
            if (!reported || madeUnreported)
                open.push_back(i);
        }
        return open;
    }
    int othersOpen(int index) const { return int(openOthers(index).size()); }

    bool undecidable(int index) const
    {
        const Batch& b = batches[index];
        const Load& l = loads[b.load];
        const PanelModel& m = panels[b.panel == Panel::A ? 0 : 1];
        // the clock as the reports that came before this one measured it: a
        // report is placed when it comes
        const auto clock = clockBetween(m, 0, b.arrived.value_or(1e18));
        for (const int i : openOthers(index)) {
            const Load& other = loads[i];
            if (!clock || clock->first > clock->second)
                return true;
            if (l.askedAt && *other.askedAt > *l.askedAt && *other.askedAt <= b.made)
                return true;
            const double earliest = double(b.stamped) + clock->first - Slack;
            const double latest = double(b.stamped) + clock->second + Slack;
            if ((*other.askedAt >= earliest && *other.askedAt <= latest)
                || (l.askedAt && *l.askedAt >= earliest && *l.askedAt <= latest))
                return true;
        }
        return false;
    }

    // With clocks nobody touched, no box speaks of a panel's clock, but to
    // say once that one stands far off, which is true.
    void checkNoClockWords()
    {
        static const QRegularExpression farOff(
            u"([AB])판넬의 시계가 이 컴퓨터의 시계보다 [^.]* (늦습니다|빠릅니다)\\. \r\r이 판넬의 배합 기록은 판넬이 찍은 일자와 시각으로 출하 일보에 들어갑니다\\. \r\r판넬의 날짜와 시각을 맞추시기 바랍니다\\.\r\r"_s);
        bool farTold[2] = {false, false};
        for (qsizetype i = 0; i < view.told.size(); ++i) {
            QString text = view.told[i];
            QString why;
            for (auto match = farOff.match(text); match.hasMatch(); match = farOff.match(text)) {
                const int p = match.captured(1) == u"A"_s ? 0 : 1;
                const qint64 offset = panels[p].offset;
                if (std::abs(offset) < PanelClocks::FarOffSeconds - 60
                    || (offset > 0) != (match.captured(2) == u"빠릅니다"_s)) {
                    why = u" (not true)"_s;
                    break;
                }
                if (farTold[p]) {
                    why = u" (told again, as if the clock had moved)"_s;
                    break;
                }
                farTold[p] = true;
                text.remove(match.capturedStart(), match.capturedLength());
            }
            if (text.contains(u"시계"_s) || text.contains(u"날짜와 시각"_s))
                problems.push_back(
                    {u"a box speaks of a panel's clock, which nobody touched%1: "_s.arg(why)
                         + QString(text).replace(u'\r', u' ').simplified(),
                     trucksNamed(text),
                     i < qsizetype(toldAt.size()) ? std::optional<double>(toldAt[i]) : std::nullopt});
        }
    }

    // The evidence the program had of a panel's clock between two times:
    // what every report it saw made narrows (this computer's time less the
    // stamp), as the link saw its load begin and its report come.
    std::optional<std::pair<double, double>> clockBetween(const PanelModel& m, double from, double to) const
    {
        std::optional<std::pair<double, double>> known;
        for (const Batch& b : batches) {
            if (b.panel != m.panel || !b.begunAfter || !b.arrived || b.begunEpoch != b.arrivedEpoch
                || !b.seenInSlot1 || b.hidden || b.heldBack || b.sameKeyBeside || *b.begunAfter < from
                || *b.arrived > to)
                continue;
            const double lo = *b.begunAfter - double(b.stamped) - 1;
            const double hi = *b.arrived - double(b.stamped) + 1;
            known = known ? std::pair{std::max(known->first, lo), std::min(known->second, hi)}
                          : std::pair{lo, hi};
        }
        return known;
    }

    // Each move of a panel's clock that the program could know (the reports
    // it saw before and after disagree beyond what drift and lag allow) is
    // told in a box that names the panel or its truck and speaks of its clock.
    void checkChangesTold()
    {
        for (const PanelModel& m : panels) {
            for (size_t c = 0; c < m.changes.size(); ++c) {
                const ClockChange& change = m.changes[c];
                const double from = c == 0 ? 0 : m.changes[c - 1].at;
                const double to = c + 1 < m.changes.size() ? m.changes[c + 1].at : 1e18;
                const auto before = clockBetween(m, from, change.at);
                const auto after = clockBetween(m, change.at, to);
                const auto shown = [](const std::optional<std::pair<double, double>>& known) {
                    return known ? u"%1..%2 s"_s.arg(qRound(known->first)).arg(qRound(known->second))
                                 : u"nothing"_s;
                };
                const QString evidence
                    = u"this computer's time less the stamp, as the reports the link saw put it: "
                      u"%1 before, %2 after"_s.arg(shown(before), shown(after));
                if (!before || !after || before->first > before->second || after->first > after->second
                    || (after->first <= before->second + Slack && after->second >= before->first - Slack)) {
                    // within what the evidence allows: no program could tell
                    note(change.at, {},
                         u"%1 panel's clock move of %2 s could not be told apart from drift (%3)"_s
                             .arg(panelLetter(m.panel))
                             .arg(change.by)
                             .arg(evidence));
                    continue;
                }
                bool told = false;
                for (qsizetype i = change.toldBefore; i < view.told.size() && !told; ++i) {
                    const QString& text = view.told[i];
                    if (!text.contains(u"시계"_s))
                        continue;
                    told = text.contains(panelLetter(m.panel) + u"판넬"_s);
                    for (const QString& truck : trucksNamed(text)) {
                        for (const Load& l : loads)
                            told = told || (l.panel == m.panel && l.truck == truck);
                    }
                }
                note(change.at, {},
                     u"%1 panel's clock move of %2 s could be known (%3): %4"_s.arg(panelLetter(m.panel))
                         .arg(change.by)
                         .arg(evidence, told ? u"told"_s : u"never told"_s));
                if (!told)
                    problems.push_back({u"%1 panel's clock moved %2 s %3 at %4: no box told of it (%5)"_s
                                            .arg(panelLetter(m.panel))
                                            .arg(change.by)
                                            .arg(change.how, timeShown(change.at), evidence),
                                        {}});
            }
        }
    }

    // A failing run's seed, what went wrong and the trace of what led
    // there: the faults, and what concerns the trucks of the first problem,
    // up to when it showed (all of it with LINK_RANDOM_TRACE=1, which prints
    // the trace of a passing run too).
    void report()
    {
        const bool all = qEnvironmentVariableIntValue("LINK_RANDOM_TRACE") > 0;
        std::stable_sort(trace.begin(), trace.end(),
                         [](const TraceLine& a, const TraceLine& b) { return a.at < b.at; });
        if (problems.empty()) {
            if (all) {
                for (const TraceLine& line : trace)
                    std::cout << (timeShown(line.at) + u"  "_s + line.text).toStdString() << '\n';
            }
            return;
        }
        QString out
            = u"seed %1 (%2): %3\nreplay: LINK_RANDOM_SEEDS=%1 %5build/dispatch_link_random_test --gtest_filter='%4'\n"_s
                  .arg(seed)
                  .arg(family == Family::ClocksUntouched ? u"panel clocks untouched"_s
                                                         : u"panel clocks moved"_s)
                  .arg(params)
                  .arg(family == Family::ClocksUntouched ? u"*ClocksUntouched*"_s : u"*ClocksMoved*"_s)
                  .arg(minutes != DefaultMinutes ? u"LINK_RANDOM_MINUTES=%1 "_s.arg(minutes) : QString());
        for (size_t i = 0; i < problems.size() && i < 12; ++i)
            out += u"- "_s + problems[i].text + u'\n';
        if (problems.size() > 12)
            out += u"- and %1 more\n"_s.arg(problems.size() - 12);
        const Problem& first = problems.front();
        const double until = first.at ? *first.at + 5 : 1e18;
        QStringList lines;
        for (const TraceLine& line : trace) {
            bool concerns = !line.routine && line.trucks.isEmpty();
            for (const QString& t : line.trucks)
                concerns = concerns || first.trucks.contains(t);
            if (all || (concerns && line.at <= until))
                lines << timeShown(line.at) + u"  "_s + line.text;
        }
        constexpr int Shown = 80;
        if (!all && lines.size() > Shown) {
            out += u"trace (the last %1 lines of the faults and of %2; LINK_RANDOM_TRACE=1 for all):\n"_s
                       .arg(Shown)
                       .arg(first.trucks.isEmpty() ? u"the first problem"_s
                                                   : u"truck "_s + first.trucks.join(u", "_s));
            lines = lines.mid(lines.size() - Shown);
        } else {
            out += u"trace:\n"_s;
        }
        out += lines.join(u'\n');
        ADD_FAILURE() << out.toStdString();
    }

    void note(double at, const QStringList& trucks, const QString& text, bool routine = false)
    {
        trace.push_back({at, trucks, text, routine});
    }

    Family family = Family::ClocksUntouched;
    unsigned seed = 0;
    int minutes = DefaultMinutes;  // the main part of the day
    // The run's draws, one stream for each who draws (the two held reports
    // of one truck have their own), so that what the engine does changes
    // the draws of the others as little as may be.
    Dice faultDice, panelDice, clerkDice, twoHeldDice;
    TwoHeld twoHeld;
    QString params;
    std::array<PanelModel, 2> panels{};
    std::vector<Load> loads;
    std::vector<Batch> batches;
    std::vector<TraceLine> trace;
    std::vector<Problem> problems;
    std::unique_ptr<LinkEngine> again;
    LinkEngine* active = &engine;
    bool programUp = true;
    double programBackAt = 0;
    bool restartWanted = false;
    long tickCount = 0;
    qsizetype toldSeen = 0;
    qsizetype totalsSeen = 0;       // the day's totals as the engine showed them, counted
    std::vector<int> handStanding;  // batches whose hand entry ha.dat held when last looked at
    std::vector<double> toldAt;     // when each box was told
    QString queueShown[2];
    std::vector<QString> countedOn;               // the order line each batch counts on, as the checks allow
    std::map<int, double> settleDue;              // load: when the clerk settles its row
    std::vector<std::pair<int, double>> handDue;  // batch: when the clerk enters it by hand
    double nextReserve[2] = {0, 0};
    int nextTruck[2] = {101, 201};
    int wrongAnswers = 0;                                            // of the clerk, all loads together
    std::map<std::tuple<int, QString, QByteArray>, int> newestLoad;  // panel, order line, key: load
    std::array<QStringList, 2> trucksUsed;  // each panel's trucks, in the order of their first loads
    std::array<QSet<QString>, 2> trucksSeen;
};

std::string seedName(const ::testing::TestParamInfo<unsigned>& info)
{
    return "seed" + std::to_string(info.param);
}

// Seeds 1-12 of each family, and a few that met rarer turns: two loads of a
// truck whose reports came back in another order than their batches, a
// hand entry and another batch's report of its truck, a clock moved by 30 s
// with the link watching.

// Panel clocks at a constant offset each (on time, 95 s behind, 3 h ahead).
class ClocksUntouched : public LinkRandomRun { };
TEST_P(ClocksUntouched, EveryBatchOnceOnItsLoadAndNoBoxSpeaksOfTheClock) { run(Family::ClocksUntouched); }
INSTANTIATE_TEST_SUITE_P(
    Seeds, ClocksUntouched,
    ::testing::ValuesIn(seedsToRun(
        {1,        2,       3,        4,        5,        6,        7,        8,        9,
         10,       11,      12,       46,       51,       64,       225,      244,      5313,
         6376,     7123,    700004,   700048,   700131,   700317,   7475,     8105,     800478,
         900497,   1100250, 1300290,  1300469,  1100227,  700087,   700470,   1400318,  1600026,
         1500321,  1900171, 2200098,  700331,   2400136,  2400224,  2600221,  2700109,  3100291,
         3000163,  3200069, 2800299,  3500135,  5500029,  5800405,  5700271,  6900154,  7200238,
         7500192,  7900315, 8500379,  4300270,  8100369,  9100238,  4200023,  10200389, 6200398,
         10900140, 8400255, 11800404, 13400169, 13800328, 14000491, 15300215, 10900457, 15800331})),
    seedName);

// A panel's clock moved by 30 s, 10 min or 3 h either way, while the panel
// is off, its line out, or while it runs; and ahead by 30 s, 2 min, 10 min
// or 3 h while it runs, before the two held reports of one truck.
class ClocksMoved : public LinkRandomRun { };
TEST_P(ClocksMoved, EveryBatchOnceAndEveryMoveTold) { run(Family::ClocksMoved); }
INSTANTIATE_TEST_SUITE_P(
    Seeds, ClocksMoved,
    ::testing::ValuesIn(seedsToRun(
        {1,        2,        3,        4,        5,        6,        7,        8,        9,        10,
         11,       12,       28,       31,       41,       50,       161,      7083,     7458,     40105,
         40244,    700025,   700438,   800200,   800493,   900125,   1300467,  1400294,  1700071,  1600396,
         1900298,  1900235,  2000429,  1900138,  1400053,  2800164,  2800193,  2900465,  3300014,  1600400,
         3400437,  1800398,  4000476,  3200039,  3300291,  2700027,  4500315,  4600247,  4800096,  4700408,
         4800169,  3400006,  3400493,  5600471,  6000446,  6500012,  1400118,  2700478,  6800279,  6900413,
         6100403,  7100278,  6100012,  7600338,  8600141,  2300109,  9500167,  10300314, 10800232, 2500454,
         4900399,  11400061, 11900181, 11900248, 12500330, 9300326,  13300023, 11900340, 14200152, 14000257,
         14200495, 14700016, 9200241,  14200151, 10900229, 16000214, 16100297, 16400157, 8500100})),
    seedName);

// Long days that met rarer turns, run at their length.
class LongDayClocksUntouched : public ClocksUntouched {
protected:
    int builtInMinutes() const override { return LongDayMinutes; }
};
TEST_P(LongDayClocksUntouched, EveryBatchOnceOnItsLoadAndNoBoxSpeaksOfTheClock)
{
    run(Family::ClocksUntouched);
}
INSTANTIATE_TEST_SUITE_P(Seeds, LongDayClocksUntouched,
                         ::testing::ValuesIn(longDaysToRun({1310016, 1810018, 1810021})), seedName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(LongDayClocksUntouched);

class LongDayClocksMoved : public ClocksMoved {
protected:
    int builtInMinutes() const override { return LongDayMinutes; }
};
TEST_P(LongDayClocksMoved, EveryBatchOnceAndEveryMoveTold) { run(Family::ClocksMoved); }
INSTANTIATE_TEST_SUITE_P(Seeds, LongDayClocksMoved, ::testing::ValuesIn(longDaysToRun({1310007, 1610014})),
                         seedName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(LongDayClocksMoved);

}  // namespace
