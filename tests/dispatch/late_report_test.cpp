// Reports that come after the clerk settled their load: each goes to the
// load of its key asked for last before its batch was made, told by what the
// link saw of the batch or by the time the panel stamped on it, on the
// panel's clock as measured; it is recorded once and counted once, also
// beside a hand entry of the same batch, across midnight and a restart, and
// through the day end. Where that cannot tell, no load is lost and the
// clerk is told, in one box, what to check.
#include "dispatch/completion.h"
#include "dispatch/queue_file.h"
#include "dispatch/wall_time.h"
#include "link_fixture.h"
#include "platform/files.h"
#include "shiplog/log_commit.h"
#include "shiplog/log_day_end.h"
#include "shiplog/log_list.h"

#include <QDir>

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int L = 161;  // a shipment record

class LateReportTest : public LinkFixture {
protected:
    // The panel's clock runs this far behind the computer's.
    static constexpr qint64 PanelBehind = 95;

    void SetUp() override
    {
        clock.setDate(u"2026-12-12"_s);
        clock.setTime(u"08:00:00"_s);
        for (int n = 1; n <= 3; ++n)
            writeOrderLine(n);
        QDir().mkpath(machine.workPath() + u"/il"_s);
        engine.restoreQueues();
    }
    void TearDown() override
    {
        files::observeSyncsForTesting({});
        files::failSyncsForTesting({});
        files::refuseWritesForTesting({});
    }

    void ticks(int n)
    {
        for (int i = 0; i < n; ++i) {
            clock.advance(0.1);
            engine.tick();
        }
    }
    qint64 now() const { return walltime::now(clock); }
    // The report of a batch of the key made at `computerTime`, as the panel
    // stamps it on its own clock.
    static QByteArray madeAt(const QByteArray& key, qint64 computerTime, const char* weight = "01000")
    {
        return madeAt(key, computerTime, weight, PanelBehind);
    }
    // The same from a panel whose clock runs `behind` seconds behind the
    // computer's (ahead where negative).
    static QByteArray madeAt(const QByteArray& key, qint64 computerTime, const char* weight, qint64 behind)
    {
        const QString at = walltime::stamp(computerTime - behind);
        QByteArray p = "END0001" + at.left(4).toLatin1() + '-' + at.mid(4, 2).toLatin1() + '-'
            + at.mid(6, 2).toLatin1() + at.mid(8, 2).toLatin1() + ':' + at.mid(10, 2).toLatin1() + ':'
            + at.mid(12, 2).toLatin1() + key + "25-24-150 ";
        for (int i = 0; i < 13; ++i)
            p += weight;
        return p;
    }
    // A load reserved as the screen does, requested, answered and batching.
    QByteArray batching(Panel p, const QString& truck, const QString& line = u"01"_s)
    {
        EXPECT_TRUE(engine.reserve(p, {line, u"6.00"_s, truck, u"007"_s}, QString::fromLatin1(Day)));
        ticks(2);
        const int row = queue(p).occupiedCount();
        const QByteArray k = queue(p).row(row).Key;
        panelSends(p, "OK!");
        panelSends(p, status(k));
        ticks(2);
        EXPECT_EQ(queue(p).row(row).Status, u"금회"_s);
        sent(p);
        return k;
    }
    // The same from a panel that lists no statuses: the link sees no batch
    // begin.
    QByteArray askedUnseen(Panel p, const QString& truck, const QString& line)
    {
        EXPECT_TRUE(engine.reserve(p, {line, u"6.00"_s, truck, u"007"_s}, QString::fromLatin1(Day)));
        ticks(2);
        const QByteArray k = queue(p).row(queue(p).occupiedCount()).Key;
        panelSends(p, "OK!");
        ticks(2);
        sent(p);
        return k;
    }
    // The day goes on: a load of truck 109 (or another) on line 03 batched
    // and reported at once, so the panel's clock is measured.
    void promptLoad(Panel p = Panel::A, const char* truck = "109", qint64 behind = PanelBehind)
    {
        const QByteArray k = batching(p, QString::fromLatin1(truck), u"03"_s);
        clock.advance(3);
        panelSends(p, madeAt(k, now() - 1, "01000", behind));
        ticks(1);
        ASSERT_EQ(queue(p).occupiedCount(), 0);
        sent(p);
    }
    // A load of the truck on the line batching, then gone from the panel's
    // slots 20 s later, its report lost on the way: held for checking. When
    // it was made.
    qint64 heldForChecking(const QString& truck, const QString& line)
    {
        batching(Panel::A, truck, line);
        clock.advance(20);
        const qint64 made = now();
        panelSends(Panel::A, status({}));
        ticks(2);
        EXPECT_EQ(queue(Panel::A).row(1).Status, u"확인"_s);
        return made;
    }
    // Truck 005's load on the line made 50 s into its batching, its report
    // held back; held for checking and settled as batched. Its key, and when
    // it was made.
    std::pair<QByteArray, qint64> heldAndSettledBatched(const char* line)
    {
        const QByteArray k = batching(Panel::A, u"005"_s, QString::fromLatin1(line));
        clock.advance(50);
        const qint64 made = now();
        clock.advance(50);
        panelSends(Panel::A, status({}));  // its report held back
        ticks(2);
        EXPECT_EQ(queue(Panel::A).row(1).Status, u"확인"_s);
        EXPECT_EQ(engine.settleHeld(Panel::A, 1, true), LinkEngine::Settled::EnterByHand);
        clock.advance(5);
        return {k, made};
    }
    // The scene of a report the clock as kept placed, and a clock change
    // found after it: before the report, or after a report agreed with it.
    void heldReportAroundAClockChange(bool changedFirst)
    {
        constexpr qint64 Ahead = PanelBehind - 90;
        const auto prompt = [&](const char* truck, qint64 behind) {
            promptLoad(Panel::A, truck, behind);
            clock.advance(30);
        };
        const auto toCheck = [this] {
            return std::any_of(view.told.cbegin(), view.told.cend(), [](const QString& t) {
                return t.contains(u"가릴 수 없습니다"_s) || t.contains(u"바로잡으시기 바랍니다"_s)
                    || t.contains(u"확인하시기 바랍니다"_s);
            });
        };
        promptLoad();
        const auto [k, made] = heldAndSettledBatched("01");
        heldAndSettledBatched("02");
        lineLost();  // what the link saw of them is gone
        lineBack();
        view.told.clear();
        sent(Panel::A);
        panelSends(Panel::A, madeAt(k, made, "01111", changedFirst ? Ahead : PanelBehind));
        ticks(1);
        EXPECT_EQ(sent(Panel::A), ack);
        ASSERT_EQ(records(), 2);
        EXPECT_EQ(record(2).ScheduleNo, changedFirst ? u"02"_s : u"01"_s);
        EXPECT_FALSE(toCheck()) << "no word: " << view.told.join(u'\n').toStdString();
        if (!changedFirst)
            prompt("101", PanelBehind);
        prompt("102", Ahead);
        prompt("103", Ahead);
        const QString told = view.told.join(u'\n');
        EXPECT_TRUE(told.contains(u"시계가 그 뒤에 바뀐 것 같습니다"_s))
            << "the change told: " << told.toStdString();
        EXPECT_EQ(told.contains(u"가린 기록(차량 005 (배합 시각 "_s), changedFirst) << told.toStdString();
        if (changedFirst) {
            EXPECT_TRUE(told.contains(
                u", 예정 02))은 시계가 바뀐 뒤에 배합한 것이면 다른 작업의 배합일 수 있습니다."_s));
            EXPECT_TRUE(told.contains(u"그 배합 시각에 배합한 작업을 확인하시고, 다른 작업의 배합이면 "_s
                                      u"출하 일보와 예정을 바로잡으시기 바랍니다."_s));
        }
    }
    // The panel clocks "queue.dat" holds.
    QList<PanelClock> clocksOnDisk() const
    {
        return DecodeQueues(machine.readFile(u"c:\\zir\\queue.dat"_s))->clocks;
    }
    // The panel says nothing for a minute; the clerk settles row 1.
    void settledSilent(Panel p, bool batched)
    {
        clock.advance(LinkEngine::SilentSeconds);
        ticks(1);
        ASSERT_TRUE(engine.settleable(p, 1));
        EXPECT_EQ(engine.settleHeld(p, 1, batched),
                  batched ? LinkEngine::Settled::EnterByHand : LinkEngine::Settled::Deleted);
    }
    // Truck 101's load on line 01 batched while the line was lost and
    // settled as batched; the truck asked for on line 02 and seen batching,
    // then the line 01 batch's report comes: stamped, on the clock as
    // measured, before that asking. The row takes it, lent, and the clock
    // is in doubt. The key.
    QByteArray lentOnAClockInDoubt()
    {
        promptLoad();
        const QByteArray k = batching(Panel::A, u"101"_s, u"01"_s);
        lineLost();  // the link does not see it made
        clock.advance(5);
        const qint64 made = now();
        lineBack();
        settledSilent(Panel::A, true);
        panelSends(Panel::A, status({}));  // the panel back, its slots empty
        ticks(1);
        EXPECT_EQ(batching(Panel::A, u"101"_s, u"02"_s), k);
        clock.advance(30);
        panelSends(Panel::A, status(k));
        ticks(1);
        sent(Panel::A);
        panelSends(Panel::A, madeAt(k, made));
        ticks(1);
        EXPECT_EQ(sent(Panel::A), ack);
        EXPECT_EQ(record(records()).ScheduleNo, u"02"_s) << "the row takes it, lent";
        EXPECT_TRUE(clocksOnDisk().front().Doubt);
        return k;
    }
    // Panel A's line lost (its adapter pulled out), and back once the tick
    // has opened it again.
    void lineLost()
    {
        com1.unplug();
        activeTicks(2);
    }
    void lineBack()
    {
        com1.plugIn();
        activeTicks(int(LinkEngine::ReopenSeconds * 10) + 3);
        ASSERT_TRUE(active->lineOpen(Panel::A));
    }
    int records() const { return static_cast<int>(shipmentLog().size() / L); }
    ShipmentRecord record(int n) const
    {
        return decodeRecord<ShipmentRecord>(shipmentLog().mid((n - 1) * L, L));
    }
    // A record of the log for a load of truck 101, mix 007, 6.00 on the line.
    ShipmentRecord typed(const QString& line, const QString& time, const QString& weight) const
    {
        ShipmentRecord r
            = completedLoad(panel::BatchReport::parse(madeAt(key("007", "6.00", "101"), now())),
                            {u"1"_s, line.right(3).rightJustified(3, u'0'), u"3"_s}, line, Panel::A);
        r.ShipTime = time;
        r.MaterialWeights = weight.repeated(13);
        return r;
    }
    // A load the clerk enters by hand on the log screen (as its commit does).
    void enterByHand(const ShipmentRecord& entry)
    {
        ShipmentLogList list;
        list.load(paths, state);
        ASSERT_TRUE(shiplog::ApplyCommit(list, paths, state, shiplog::CommitKind::NewEntry, {}, entry));
        shiplog::SaveLogWithEntry(paths, state, QString::fromLatin1(Day), list, &entry, true);
    }
    // The log screen's rewrite of the log with a record changed.
    void rewriteRecord(const ShipmentRecord& was, const ShipmentRecord& now)
    {
        QByteArray log = shipmentLog();
        const qsizetype at = log.indexOf(encodeRecord(was));
        ASSERT_GE(at, 0);
        log.replace(at, L, encodeRecord(now));
        files::writeWhole(machine.workPath() + u"/ha.dat"_s, log);
    }
    // A load of truck 101 on line 01 reported at once while the day's order
    // lines cannot be written (they stay so): recorded, its count waiting.
    void recordedWithItsCountWaiting()
    {
        promptLoad();
        const QByteArray k = batching(Panel::A, u"101"_s, u"01"_s);
        files::refuseWritesForTesting(machine.workPath() + u"/ye/"_s + QString::fromLatin1(Day) + u".dat"_s);
        panelSends(Panel::A, madeAt(k, now() - 2));
        ticks(1);
        ASSERT_EQ(records(), 2) << "recorded, its count waiting";
    }
    // A case of a table from empty files: the panel's clock measured (unless
    // not `measured`), and truck 101 on order line 01 batching; its key.
    QByteArray startedAfresh(bool measured = true)
    {
        QFile::remove(machine.workPath() + u"/ha.dat"_s);
        QFile::remove(machine.workPath() + u"/queue.dat"_s);
        writeOrderLine(1);
        active = &engine;
        engine.restoreQueues();
        engine.openPorts(serialPorts());
        view.told.clear();
        if (measured)
            promptLoad();
        return batching(Panel::A, u"101"_s);
    }
    // Truck 101's load on order line 01 reported at once (the clock
    // measured); truck 102's load on 01 held for checking, settled as
    // batched and entered by hand; its next load asked for on 02 (the line
    // lost meanwhile, where `lost`) and taken up; then the first load's
    // report, held back by the panel (weights 01234). The key of truck 102.
    QByteArray oldReportAfterNextLoad(bool lost)
    {
        writeOrderLine(2);
        startedAfresh();
        clock.advance(3);
        panelSends(Panel::A, madeAt(queue(Panel::A).row(1).Key, now() - 1));
        ticks(1);
        sent(Panel::A);
        const qint64 made1 = heldForChecking(u"102"_s, u"01"_s);
        const QByteArray k = queue(Panel::A).row(1).Key;
        EXPECT_EQ(engine.settleHeld(Panel::A, 1, true), LinkEngine::Settled::EnterByHand);
        ShipmentRecord hand = typed(u"01"_s, u"08:01:00"_s, u"00999"_s);
        hand.TruckNo = u"102"_s;
        enterByHand(hand);
        clock.advance(60);
        if (lost) {
            lineLost();
            lineBack();
        }
        batching(Panel::A, u"102"_s, u"02"_s);
        clock.advance(3);
        panelSends(Panel::A, madeAt(k, made1, "01234"));
        ticks(1);
        return k;
    }
    // Truck 101's loads on order lines 01, 02 and 03, the panel's clock not
    // measured: the first held and settled as batched, its report held back;
    // each report comes once the next load is asked for (the panel lists no
    // statuses), so each is taken by that next load, lent. The key, and when
    // the third load was made.
    std::pair<QByteArray, qint64> lentChain()
    {
        writeOrderLine(2);
        writeOrderLine(3);
        const QByteArray k = startedAfresh(false);
        clock.advance(20);
        const qint64 made1 = now();
        panelSends(Panel::A, status({}));
        ticks(2);
        EXPECT_EQ(queue(Panel::A).row(1).Status, u"확인"_s);
        EXPECT_EQ(engine.settleHeld(Panel::A, 1, true), LinkEngine::Settled::EnterByHand);
        // (the line lost and back: what the link saw of it is forgotten)
        lineLost();
        lineBack();
        qint64 made = made1;
        for (const char* line : {"02", "03"}) {
            SCOPED_TRACE(line);
            EXPECT_TRUE(engine.reserve(Panel::A, {QString::fromLatin1(line), u"6.00"_s, u"101"_s, u"007"_s},
                                       QString::fromLatin1(Day)));
            ticks(2);
            panelSends(Panel::A, "OK!");
            ticks(2);
            sent(Panel::A);
            clock.advance(5);
            // the load before's report, held back until now
            panelSends(Panel::A, madeAt(k, made, made == made1 ? "01111" : "01222"));
            ticks(1);
            EXPECT_EQ(sent(Panel::A), ack);
            EXPECT_EQ(record(records()).ScheduleNo, QString::fromLatin1(line)) << "lent to the load taken up";
            made = now() + 10;
            clock.advance(40);
        }
        return {k, made};
    }
    // The three batches of `lentChain` (weights 01111, 01222, 01333), each
    // once, on its own order line, which counts it once.
    void eachOnItsLine()
    {
        ASSERT_EQ(records(), 3);
        for (int n = 1; n <= 3; ++n) {
            SCOPED_TRACE(n);
            const QString weight = u"01"_s + QString::number(n).repeated(3);
            int line = 0;
            for (int m = 1; m <= 3; ++m) {
                if (record(m).MaterialWeights.startsWith(weight))
                    line = record(m).ScheduleNo.toInt();
            }
            EXPECT_EQ(line, n) << "the batch on its own load's line";
            EXPECT_EQ(orderLine(n).ShippedLoads, u"0001"_s);
        }
    }
    // The panel's report, its record's `failing`th sync of "ha.dat" failing
    // (so not answered), the program started again, and the report repeated:
    // answered then.
    void crashedAndRepeated(const QByteArray& report, int failing)
    {
        int syncs = 0;
        files::failSyncsForTesting([&syncs, failing](const QString& path) {
            return path.endsWith(u"ha.dat"_s) && ++syncs == failing;
        });
        panelSends(Panel::A, report);
        ticks(1);
        EXPECT_TRUE(sent(Panel::A).isEmpty()) << "not answered before it is on disk";
        files::failSyncsForTesting({});
        restart();
        activeTicks(2);
        panelSends(Panel::A, report);  // repeated: the answer never came
        activeTicks(1);
        EXPECT_EQ(sent(Panel::A).right(ack.size()), ack);
    }
    std::optional<SettledLoad> settledSentBeforeARestart(bool heard);
    void stopAgain()
    {
        if (again) {
            again->closePorts();
            again.reset();
        }
    }
    // A program started again on the same files.
    void restart()
    {
        engine.closePorts();
        if (again)
            again->closePorts();
        state.LinkA = {};  // nothing of the link survives in memory
        state.LinkB = {};
        again = std::make_unique<LinkEngine>(state, paths, dialogs, clock, view);
        again->restoreQueues();
        again->openPorts(serialPorts());
        active = again.get();
    }
    void activeTicks(int n)
    {
        for (int i = 0; i < n; ++i) {
            clock.advance(0.1);
            active->tick();
        }
    }

    std::unique_ptr<LinkEngine> again;
    LinkEngine* active = &engine;
    const QByteArray ack = panel::frame("OK!");
};

// The clerk settles a quiet panel's load as batched and follows the boxes:
// whatever order the hand entry and the panel's own report come in, the
// batch is once in the log and counted once on its order line.
TEST_F(LateReportTest, LateReportAndHandEntryEndAsOneRecordCountedOnce)
{
    enum class Then { HandEntryFirst, ReportFirst, HandEntryChanged, DayEndBetween, HandEntryWhileClosed };
    struct Case {
        const char* name;
        Then then;
        int records;       // of truck 101's load in the end
        const char* told;  // what the late box says
    };
    const Case cases[] = {
        {"the hand entry, then the report", Then::HandEntryFirst, 1,
         "손으로 입력하신 기록을 판넬의 기록으로 바꾸었습니다."},
        {"the report, then no hand entry", Then::ReportFirst, 1, "손으로 입력하지 마십시오."},
        {"the hand entry changed, then the report", Then::HandEntryChanged, 2,
         "수정하신 기록이 남아 있으면 출하 일보 정리 업무에서 삭제하시기 바랍니다."},
        {"the hand entry, the day end, then the report", Then::DayEndBetween, 0, "다시 기록하지 않았습니다."},
        {"the hand entry while the dispatch screen was closed, then the report", Then::HandEntryWhileClosed,
         1, "손으로 입력하신 기록을 판넬의 기록으로 바꾸었습니다."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray k = startedAfresh();
        const qint64 made = now() + 20;  // the panel falls silent while batching it
        settledSilent(Panel::A, true);
        EXPECT_EQ(orderLine(1).OrderedVolume, u"   6.00"_s);

        const ShipmentRecord hand = typed(u"01"_s, u"08:00:40"_s, u"00999"_s);
        const QString day = QString::fromLatin1(Day);
        if (c.then == Then::HandEntryWhileClosed) {
            engine.queuesClosed();  // the screen closed: the log screen works on queue.dat itself
            enterByHand(hand);
            ASSERT_FALSE(
                DecodeQueues(machine.readFile(u"c:\\zir\\queue.dat"_s))->settled.front().HandEntry.isEmpty());
            restart();
        } else if (c.then != Then::ReportFirst) {
            enterByHand(hand);
        }
        EXPECT_EQ(orderLine(1).ShippedLoads, c.then == Then::ReportFirst ? u"0000"_s : u"0001"_s);
        if (c.then == Then::HandEntryChanged) {
            ShipmentRecord changed = hand;
            changed.MaterialWeights = u"00998"_s.repeated(13);  // a weight corrected on the log screen
            rewriteRecord(hand, changed);
        }
        if (c.then == Then::DayEndBetween) {
            EXPECT_EQ(shiplog::batchesOnTheirWay(paths, state).total(), 0);
            shiplog::archiveLog(paths, state, day);
            shiplog::deleteLog(paths, state);
        }

        panelSends(Panel::A, madeAt(k, made, "01234"));
        activeTicks(1);
        EXPECT_EQ(sent(Panel::A), ack);
        int of101 = 0;
        for (int n = 1; n <= records(); ++n)
            of101 += record(n).TruckNo == u"101"_s;
        EXPECT_EQ(of101, c.records);
        if (c.then != Then::DayEndBetween) {
            int panels = 0;
            for (int n = 1; n <= records(); ++n)
                panels += record(n).MaterialWeights.startsWith(u"01234"_s);
            EXPECT_EQ(panels, 1) << "the panel's own record";
        } else {
            EXPECT_EQ(records(), 0) << "in the archived day only, as entered";
        }
        EXPECT_EQ(orderLine(1).ShippedLoads, u"0001"_s);
        EXPECT_EQ(orderLine(1).ShippedVolume, u"   6.00"_s);
        EXPECT_EQ(orderLine(1).OrderedVolume, u"   6.00"_s);
        ASSERT_EQ(view.told.size(), 1);
        EXPECT_TRUE(view.told.last().contains(u"A판넬 차량 101 (예정 01, 6.00, 2026-12-12)"_s));
        EXPECT_TRUE(
            view.told.last().contains(u"배합 시각 "_s + walltime::shown(walltime::stamp(made - PanelBehind))))
            << view.told.last().toStdString();
        EXPECT_TRUE(view.told.last().contains(QString::fromUtf8(c.told))) << view.told.last().toStdString();

        if (c.then == Then::ReportFirst) {
            // a hand entry now would record the batch twice: the log screen asks first
            const std::optional<QString> at
                = shiplog::reportedBeforeEntry(paths, state, day, shiplog::CommitKind::NewEntry, hand);
            ASSERT_TRUE(at);
            EXPECT_EQ(*at, walltime::shown(walltime::stamp(made - PanelBehind)));
            EXPECT_FALSE(shiplog::reportedBeforeEntry(paths, state, day, shiplog::CommitKind::NewEntry,
                                                      typed(u"02"_s, u"08:00:40"_s, u"00999"_s)))
                << "another order line's load";
        }
        panelSends(Panel::A, madeAt(k, made, "01234"));  // its repeat
        activeTicks(1);
        EXPECT_EQ(sent(Panel::A), ack);
        EXPECT_EQ(orderLine(1).ShippedLoads, u"0001"_s);
        const QByteArray log = shipmentLog();
        restart();  // and once more after a restart, its answer lost
        panelSends(Panel::A, madeAt(k, made, "01234"));
        activeTicks(1);
        EXPECT_EQ(sent(Panel::A), ack);
        EXPECT_EQ(shipmentLog(), log) << "recorded nowhere again";
        EXPECT_EQ(orderLine(1).ShippedLoads, u"0001"_s);
        stopAgain();
    }
}

// Two settled loads of one truck, mix and volume: the first not batched
// ("아니요", its volume given back), the second batched ("예"). The report of
// a batch made after the second was asked for is the second's: counted on
// its line, and nothing ordered again for the first. The panel, silent, may
// have held the first still and taken the second's request for it: the box
// names the first too.
TEST_F(LateReportTest, OfTwoSettledLoadsTheReportGoesToTheOneItsBatchCanBe)
{
    promptLoad();
    const QByteArray k = batching(Panel::A, u"101"_s, u"01"_s);
    settledSilent(Panel::A, false);
    EXPECT_EQ(orderLine(1).OrderedVolume, u"   0.00"_s);
    clock.advance(120);
    const QByteArray k2 = batching(Panel::A, u"101"_s, u"02"_s);
    ASSERT_EQ(k2, k);
    clock.advance(20);
    const qint64 made = now();
    settledSilent(Panel::A, true);

    panelSends(Panel::A, madeAt(k, made));
    ticks(1);
    EXPECT_EQ(sent(Panel::A), ack);
    EXPECT_EQ(record(records()).ScheduleNo, u"02"_s);
    EXPECT_EQ(orderLine(2).ShippedLoads, u"0001"_s);
    EXPECT_EQ(orderLine(2).OrderedVolume, u"   6.00"_s);
    EXPECT_EQ(orderLine(1).ShippedLoads, u"0000"_s);
    EXPECT_EQ(orderLine(1).OrderedVolume, u"   0.00"_s) << "not ordered again";
    ASSERT_EQ(view.told.size(), 1) << "the batched load's late box";
    EXPECT_TRUE(view.told.last().contains(u"예정 02 (2026-12-12, '배합하였음'으로 정리)의 배합으로"_s))
        << view.told.last().toStdString();
    EXPECT_TRUE(view.told.last().contains(u"예정 01 (2026-12-12, '배합하지 않았음'으로 정리)"_s))
        << "the panel may have held the first and taken the second's request for it";
}

// Settled before midnight, its report after it, with and without a restart,
// either answer: on its order line of its own day, counted once, and the
// clerk told. A load settled as not batched, the one load the report can
// be, takes it also with no panel clock measured yet.
TEST_F(LateReportTest, ALoadSettledBeforeMidnightFindsItsReportAfterIt)
{
    struct Case {
        const char* name;
        bool restarted, batched, measured;
    };
    const Case cases[] = {
        {"batched", false, true, true},
        {"not batched", false, false, true},
        {"batched, restarted", true, true, true},
        {"not batched, restarted", true, false, true},
        {"not batched, restarted, no clock measured yet", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clock.setDate(u"2026-12-12"_s);
        clock.setTime(u"23:56:00"_s);
        const QByteArray k = startedAfresh(c.measured);
        const qint64 made = now() + 5;
        settledSilent(Panel::A, c.batched);  // about 23:57
        clock.passTo(u"2026-12-13"_s, u"00:10:00"_s);
        if (c.restarted)
            restart();
        activeTicks(3);

        panelSends(Panel::A, madeAt(k, made));
        activeTicks(1);
        EXPECT_EQ(sent(Panel::A), ack);
        EXPECT_EQ(record(records()).ScheduleNo, u"01"_s);
        EXPECT_EQ(orderLine(1).ShippedLoads, u"0001"_s);
        EXPECT_EQ(orderLine(1).OrderedVolume, u"   6.00"_s);
        EXPECT_EQ(clocksOnDisk().isEmpty(), !c.measured);
        ASSERT_EQ(view.told.size(), 1) << "what became of it";
        EXPECT_TRUE(
            view.told.front().contains(u"A판넬 차량 101 (예정 01, 6.00, 2026-12-12)의 판넬 배합 기록"_s));
        if (!c.batched)
            EXPECT_TRUE(view.told.front().contains(
                u"'배합하지 않았음'으로 정리하신 작업이나 판넬이 배합하였으므로"_s));
        panelSends(Panel::A, madeAt(k, made));
        activeTicks(1);
        EXPECT_EQ(orderLine(1).ShippedLoads, u"0001"_s) << "its repeat counts nothing";
        stopAgain();
    }
}

// Truck 101 on lines 01 and 02: the first is settled as batched while its
// line is down, the line comes back and the second is asked for; the first
// load's report, stamped before the second was asked for, is not the
// second's but the first's, and the second's own report later is the
// second's.
TEST_F(LateReportTest, TwoLoadsOfOneTruckEachTakeTheirOwnReport)
{
    promptLoad();
    const QByteArray k = batching(Panel::A, u"101"_s, u"01"_s);
    EXPECT_TRUE(engine.reserve(Panel::A, {u"02"_s, u"6.00"_s, u"101"_s, u"007"_s}, QString::fromLatin1(Day)));
    const qint64 made = now() + 5;
    lineLost();
    ASSERT_FALSE(engine.lineOpen(Panel::A));
    settledSilent(Panel::A, true);  // the line down counts toward the silent minute
    lineBack();
    ASSERT_EQ(queue(Panel::A).row(1).OrderLine, u"02"_s);
    EXPECT_EQ(queue(Panel::A).row(1).Status, u"전송"_s) << "the second is asked for";
    sent(Panel::A);

    panelSends(Panel::A, madeAt(k, made));
    ticks(1);
    EXPECT_EQ(sent(Panel::A), ack);
    EXPECT_EQ(record(records()).ScheduleNo, u"01"_s) << "the first load's batch";
    EXPECT_EQ(orderLine(1).ShippedLoads, u"0001"_s);
    ASSERT_EQ(queue(Panel::A).occupiedCount(), 1) << "the second stays";
    EXPECT_EQ(view.told.size(), 1);

    clock.advance(240);
    panelSends(Panel::A, "OK!");
    panelSends(Panel::A, status(k));
    ticks(2);
    panelSends(Panel::A, madeAt(k, now() - 3));
    ticks(1);
    EXPECT_EQ(record(records()).ScheduleNo, u"02"_s);
    EXPECT_EQ(orderLine(2).ShippedLoads, u"0001"_s);
    EXPECT_EQ(orderLine(1).ShippedLoads, u"0001"_s);
    EXPECT_TRUE(queue(Panel::A).empty());
    EXPECT_EQ(view.told.size(), 1) << "no late box for the second";
}

// A settled load whose report never came; a later load of its key is asked
// for and recorded; then the panel makes a batch unasked. Neither report is
// the settled load's: each was made after the later load was asked for, and
// the panel took that one up after the settled one. The unasked batch is a
// load of no order line, told in a box that names the load still waiting.
TEST_F(LateReportTest, ABatchMadeAfterTheSettlingIsNeverTheSettledLoads)
{
    promptLoad();
    batching(Panel::A, u"101"_s, u"01"_s);
    settledSilent(Panel::A, true);
    clock.advance(60);
    const QByteArray k = batching(Panel::A, u"101"_s, u"02"_s);
    clock.advance(30);
    panelSends(Panel::A, madeAt(k, now() - 3));
    ticks(1);
    EXPECT_EQ(record(records()).ScheduleNo, u"02"_s) << "the later load's own";
    clock.advance(120);
    panelSends(Panel::A, madeAt(k, now() - 3, "00500"));  // made at the panel, unasked
    ticks(1);
    EXPECT_EQ(sent(Panel::A).right(ack.size()), ack);
    EXPECT_EQ(record(records()).ScheduleNo, u"  "_s) << "a load of no order line";
    EXPECT_EQ(orderLine(1).ShippedLoads, u"0000"_s);
    EXPECT_EQ(orderLine(2).ShippedLoads, u"0001"_s);
    EXPECT_EQ(engine.dayTotals().unplanned(Panel::A).Count, 1);
    ASSERT_EQ(view.told.size(), 1) << view.told.join(u'\n').toStdString();
    const QString& told = view.told[0];
    EXPECT_TRUE(told.contains(u"예정 없는 출하로 출하 일보에 기록하였습니다."_s)) << told.toStdString();
    EXPECT_TRUE(
        told.contains(u"이 차량의 기다리는 작업(예정 01 (2026-12-12, '배합하였음'으로 정리))이 있으나"_s));
    EXPECT_FALSE(told.contains(u"삭제"_s)) << "no box tells to delete a real batch";
    EXPECT_FALSE(told.contains(u"시계"_s)) << "nothing of the clock";
}

// A report that "queue.dat" cannot take yet waits in memory; meanwhile the
// clerk enters another load of the same order line by hand. Both count: the
// batch's count is the one that stands when its stage reaches the file.
TEST_F(LateReportTest, AHandEntryWhileABatchWaitsForTheQueueFileCountsBoth)
{
    promptLoad();
    const QByteArray k = batching(Panel::A, u"101"_s, u"01"_s);
    files::failSyncsForTesting([](const QString& path) { return path.contains(u"queue.dat"_s); });
    panelSends(Panel::A, madeAt(k, now() - 2));
    ticks(1);
    EXPECT_TRUE(sent(Panel::A).isEmpty()) << "not answered before it is on disk";
    ASSERT_EQ(records(), 1);

    ShipmentRecord other = typed(u"01"_s, u"08:03:00"_s, u"00100"_s);
    other.TruckNo = u"105"_s;
    enterByHand(other);
    EXPECT_EQ(orderLine(1).ShippedLoads, u"0001"_s);

    files::failSyncsForTesting({});
    ticks(int(QueueStore::RetrySeconds * 10) + 1);
    EXPECT_EQ(records(), 3);
    EXPECT_EQ(orderLine(1).ShippedLoads, u"0002"_s);
    EXPECT_EQ(orderLine(1).ShippedVolume, u"  12.00"_s);
    panelSends(Panel::A, madeAt(k, now() - 4));
    ticks(1);
    EXPECT_EQ(sent(Panel::A), ack) << "its repeat is answered";
    EXPECT_EQ(orderLine(1).ShippedLoads, u"0002"_s);
}

// A batch staged and recorded whose count could not be made, then the end of
// the program; before the dispatch screen opens again, the clerk enters
// another load of the same line by hand. The batch's count moves with it in
// "queue.dat", so the restart counts the batch too.
TEST_F(LateReportTest, AHandEntryBeforeARestartFinishesABatchCountsBoth)
{
    recordedWithItsCountWaiting();
    files::refuseWritesForTesting({});
    ASSERT_EQ(DecodeQueues(machine.readFile(u"c:\\zir\\queue.dat"_s))->batches.size(), 1);
    engine.closePorts();
    engine.queuesClosed();  // the program ended

    ShipmentRecord other = typed(u"01"_s, u"08:03:00"_s, u"00100"_s);
    other.TruckNo = u"105"_s;
    enterByHand(other);
    EXPECT_EQ(orderLine(1).ShippedLoads, u"0001"_s);

    restart();
    activeTicks(2);
    EXPECT_EQ(orderLine(1).ShippedLoads, u"0002"_s);
    EXPECT_EQ(records(), 3);
    EXPECT_TRUE(DecodeQueues(machine.readFile(u"c:\\zir\\queue.dat"_s))->batches.isEmpty());
    stopAgain();
}

// A batch recorded while its order line could not be written waits at its
// count: the delete-all waits for it; and were the log cleared all the same,
// the batch finishes without a second record in the next day's log.
TEST_F(LateReportTest, TheDayEndNeverBringsARecordBack)
{
    recordedWithItsCountWaiting();
    EXPECT_TRUE(sent(Panel::A).isEmpty());
    EXPECT_EQ(shiplog::batchesOnTheirWay(paths, state).uncounted, 1) << "the delete-all waits for it";
    EXPECT_EQ(shiplog::batchesOnTheirWay(paths, state).unrecorded, 0) << "its record is there";
    engine.queuesClosed();
    EXPECT_EQ(shiplog::batchesOnTheirWay(paths, state).uncounted, 1) << "also told from queue.dat";
    engine.restoreQueues();

    const QString day = QString::fromLatin1(Day);
    const QByteArray archived = shiplog::archiveLog(paths, state, day);
    shiplog::deleteLog(paths, state);
    files::refuseWritesForTesting({});
    ticks(int(BatchRecorder::RetrySeconds * 10) + 1);
    EXPECT_FALSE(files::exists(machine.workPath() + u"/ha.dat"_s)) << "not appended to the next day's log";
    EXPECT_EQ(archived.size(), 2 * L) << "once in all: in the archived day";
    EXPECT_EQ(orderLine(1).ShippedLoads, u"0001"_s);
    EXPECT_EQ(shiplog::batchesOnTheirWay(paths, state).total(), 0);
}

// The panel's clock put an hour ahead while two loads were settled as
// batched ("예"): their reports are stamped an hour after the link saw them
// made, a time that cannot be true. Each goes to its own load all the same,
// on its order line and counted once; the first lets go of neither, tells
// the clerk to check the panel's clock in its one box, and puts the clock
// in doubt; the second agrees with the doubt's side, which then stands.
TEST_F(LateReportTest, APanelClockPutAheadLetsNoSettledLoadGo)
{
    promptLoad();
    const QByteArray k1 = batching(Panel::A, u"101"_s, u"01"_s);
    const qint64 made1 = now() + 5;
    settledSilent(Panel::A, true);
    const QByteArray k2 = batching(Panel::A, u"102"_s, u"02"_s);
    const qint64 made2 = now() + 5;
    settledSilent(Panel::A, true);
    const ShipmentRecord hand = typed(u"01"_s, u"08:01:00"_s, u"00999"_s);
    enterByHand(hand);  // as the first box asked
    ASSERT_EQ(orderLine(1).ShippedLoads, u"0001"_s);
    clock.advance(120);

    panelSends(Panel::A, madeAt(k1, made1 + 3600, "01234"));
    ticks(1);
    EXPECT_EQ(sent(Panel::A), ack);
    const std::optional<StoredQueues> measured = DecodeQueues(machine.readFile(u"c:\\zir\\queue.dat"_s));
    ASSERT_EQ(measured->clocks.size(), 1);
    EXPECT_LE(measured->clocks.front().Earliest, PanelBehind) << "one report never changes the clock";
    EXPECT_GE(measured->clocks.front().Latest, PanelBehind);
    ASSERT_TRUE(measured->clocks.front().Doubt) << "what the link saw puts it in doubt";
    EXPECT_LE(measured->clocks.front().Doubt->Earliest, -3600 + PanelBehind);
    EXPECT_GE(measured->clocks.front().Doubt->Latest, -3600 + PanelBehind);
    ASSERT_EQ(view.told.size(), 1);
    EXPECT_TRUE(view.told.front().contains(u"손으로 입력하신 기록을 판넬의 기록으로 바꾸었습니다."_s));
    EXPECT_TRUE(view.told.front().contains(u"판넬의 시계가 빠른 것 같습니다."_s))
        << view.told.front().toStdString();
    EXPECT_TRUE(view.told.front().contains(u"판넬의 날짜와 시각을 확인하시기 바랍니다."_s));
    EXPECT_FALSE(view.told.front().contains(u"따로 하실 일은 없습니다."_s)) << "there is something to check";
    panelSends(Panel::A, madeAt(k2, made2 + 3600, "02345"));
    ticks(1);
    EXPECT_EQ(sent(Panel::A), ack);

    EXPECT_EQ(records(), 3) << "the prompt load, the hand entry replaced, the second load";
    int onTheirLines = 0;
    for (int n = 1; n <= records(); ++n) {
        const ShipmentRecord r = record(n);
        onTheirLines
            += (r.TruckNo == u"101"_s && r.ScheduleNo == u"01"_s && r.MaterialWeights.startsWith(u"01234"_s))
            || (r.TruckNo == u"102"_s && r.ScheduleNo == u"02"_s);
    }
    EXPECT_EQ(onTheirLines, 2);
    EXPECT_EQ(orderLine(1).ShippedLoads, u"0001"_s);
    EXPECT_EQ(orderLine(2).ShippedLoads, u"0001"_s);
    EXPECT_EQ(engine.dayTotals().unplanned(Panel::A).Count, 0);
    EXPECT_EQ(view.told.size(), 2) << "each load's one box, nothing else";
    const std::optional<StoredQueues> settled = DecodeQueues(machine.readFile(u"c:\\zir\\queue.dat"_s));
    EXPECT_FALSE(settled->clocks.front().Doubt) << "the second report settled the doubt";
    EXPECT_LE(settled->clocks.front().Earliest, -3600 + PanelBehind);
    EXPECT_GE(settled->clocks.front().Latest, -3600 + PanelBehind);

    // the clock followed
    const QByteArray k3 = batching(Panel::A, u"103"_s, u"03"_s);
    panelSends(Panel::A, madeAt(k3, now() + 3600 - 1));
    ticks(1);
    const std::optional<StoredQueues> q = DecodeQueues(machine.readFile(u"c:\\zir\\queue.dat"_s));
    ASSERT_EQ(q->clocks.size(), 1);
    EXPECT_LE(q->clocks.front().Earliest, -3600 + PanelBehind);
    EXPECT_GE(q->clocks.front().Latest, -3600 + PanelBehind);
    EXPECT_EQ(orderLine(3).ShippedLoads, u"0002"_s) << "truck 109's and truck 103's";
}

// A panel that lost its time in a power cut runs three hours behind. The
// clerk settled its load as not batched ("아니요"); the same load is asked
// for again on another order line and reported while the link watched: its
// stamp, three hours before the link saw it begin, may be an older report's
// as well as a clock set back, so the time decides nothing. The row the
// panel was asked for takes it, nothing is ordered again for the one
// settled, the clerk is told in one box, and the clock is in doubt until the
// next report agrees with its side set back: that box tells the clock set
// back, the first record as it stands, and the clock far off.
TEST_F(LateReportTest, APanelClockSetBackIsMeasuredAgainFromTheNextReport)
{
    promptLoad();
    batching(Panel::A, u"101"_s, u"01"_s);
    settledSilent(Panel::A, false);
    EXPECT_EQ(orderLine(1).OrderedVolume, u"   0.00"_s);
    const QByteArray k = batching(Panel::A, u"101"_s, u"02"_s);
    clock.advance(30);  // the batch takes its time, the panel's status saying so
    panelSends(Panel::A, status(k));
    ticks(1);
    sent(Panel::A);
    panelSends(Panel::A, madeAt(k, now() - 1 - 3 * 3600));
    ticks(1);
    EXPECT_EQ(sent(Panel::A), ack);
    EXPECT_EQ(record(records()).ScheduleNo, u"02"_s);
    EXPECT_TRUE(queue(Panel::A).empty()) << "its row left: not left for the clerk with its batch recorded";
    EXPECT_EQ(orderLine(2).ShippedLoads, u"0001"_s);
    EXPECT_EQ(orderLine(1).ShippedLoads, u"0000"_s);
    EXPECT_EQ(orderLine(1).OrderedVolume, u"   0.00"_s) << "not ordered again";
    ASSERT_EQ(view.told.size(), 1);
    const QString& told = view.told.front();
    EXPECT_TRUE(told.contains(u"이 배합일 수 있는 작업: 예정 02 (2026-12-12, 판넬에 지시한 작업), 예정 01 "
                              u"(2026-12-12, '배합하지 않았음'으로 정리)"_s))
        << told.toStdString();
    EXPECT_TRUE(
        told.contains(u"판넬의 시계가 늦춰졌거나, 전에 배합한 기록이 이제야 들어온 것일 수 있습니다."_s));
    EXPECT_TRUE(told.contains(u"판넬의 날짜와 시각을 확인하시기 바랍니다."_s));
    const QList<PanelClock> kept = clocksOnDisk();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_LE(kept[0].Earliest, PanelBehind) << "one report never changes the clock";
    EXPECT_GE(kept[0].Latest, PanelBehind);
    ASSERT_TRUE(kept[0].Doubt) << "it puts the clock in doubt";
    EXPECT_LE(kept[0].Doubt->Earliest, 3 * 3600 + PanelBehind);
    EXPECT_GE(kept[0].Doubt->Latest, 3 * 3600 + PanelBehind);

    const QByteArray k3 = batching(Panel::A, u"103"_s, u"03"_s);
    clock.advance(30);
    panelSends(Panel::A, madeAt(k3, now() - 1 - 3 * 3600));
    ticks(1);
    EXPECT_EQ(record(records()).ScheduleNo, u"03"_s);
    ASSERT_EQ(view.told.size(), 2) << "the clock found set back and far off, told once";
    EXPECT_TRUE(view.told[1].contains(u"A판넬의 시계가 약 3시간 늦춰진 것 같습니다."_s))
        << view.told[1].toStdString();
    EXPECT_TRUE(view.told[1].contains(u"(차량 101 (예정 02, 배합 시각 "_s));
    EXPECT_TRUE(view.told[1].contains(u"은 기록한 대로 그 작업의 배합입니다."_s))
        << "the first box left it open";
    // three hours and 95 s, give or take what the measure can be wrong by
    EXPECT_TRUE(view.told[1].contains(u"A판넬의 시계가 이 컴퓨터의 시계보다 약 3시간 "_s));
    EXPECT_TRUE(
        view.told[1].endsWith(u"분 늦습니다. \r\r이 판넬의 배합 기록은 판넬이 찍은 일자와 시각으로 출하 "
                              u"일보에 들어갑니다. \r\r판넬의 날짜와 시각을 맞추시기 바랍니다.\r\r"_s));
    const std::optional<StoredQueues> q = DecodeQueues(machine.readFile(u"c:\\zir\\queue.dat"_s));
    ASSERT_EQ(q->clocks.size(), 1);
    EXPECT_LE(q->clocks.front().Earliest, 3 * 3600 + PanelBehind) << "followed";
    EXPECT_GE(q->clocks.front().Latest, 3 * 3600 + PanelBehind);

    const QByteArray k4 = batching(Panel::A, u"104"_s, u"03"_s);
    clock.advance(30);
    panelSends(Panel::A, madeAt(k4, now() - 1 - 3 * 3600));
    ticks(1);
    EXPECT_EQ(orderLine(3).ShippedLoads, u"0003"_s);
    EXPECT_EQ(view.told.size(), 2) << "not told again at each report";
}

// A load settled as batched, its report lost; the truck asked for again on
// another line and seen batching; a report stamped, on the clock as
// measured, before that asking: the older load's report, or this one's on a
// clock changed since. The row takes it, lent, and the clock is in doubt.
// The next report the link sees agrees with the clock as kept: the lent
// report was the older load's. Its record moves there in place, the count
// goes with it, and the row waits again, held for the clerk.
TEST_F(LateReportTest, AReportLentOnAClockInDoubtMovesToTheOlderLoadOnceTheClockStands)
{
    lentOnAClockInDoubt();
    const int lent = records();
    EXPECT_EQ(orderLine(2).ShippedLoads, u"0001"_s);
    EXPECT_TRUE(queue(Panel::A).empty());
    const qsizetype toldBefore = view.told.size();

    const QByteArray k3 = batching(Panel::A, u"109"_s, u"03"_s);
    clock.advance(3);
    panelSends(Panel::A, madeAt(k3, now() - 1));
    ticks(2);
    EXPECT_FALSE(clocksOnDisk().front().Doubt) << "the clock stands as kept";
    EXPECT_EQ(records(), lent + 1);
    EXPECT_EQ(record(lent).ScheduleNo, u"01"_s) << "moved in place";
    EXPECT_EQ(orderLine(1).ShippedLoads, u"0001"_s);
    EXPECT_EQ(orderLine(2).ShippedLoads, u"0000"_s) << "its count went with it";
    EXPECT_EQ(orderLine(2).ShippedVolume, u"   0.00"_s);
    ASSERT_EQ(queue(Panel::A).occupiedCount(), 1);
    EXPECT_EQ(queue(Panel::A).row(1).OrderLine, u"02"_s);
    EXPECT_EQ(queue(Panel::A).row(1).TruckNo, u"101"_s);
    EXPECT_EQ(queue(Panel::A).row(1).Status, u"확인"_s) << "its own batch has not come: held for the clerk";
    ASSERT_EQ(view.told.size(), toldBefore + 1);
    const QString& told = view.told.back();
    EXPECT_TRUE(told.contains(u"그 기록을 예정 01의 배합으로 옮기고, 예정 02의 집계에서 뺐습니다."_s))
        << told.toStdString();
    EXPECT_FALSE(told.contains(u"시계"_s));

    // a restart finds it all as it was left
    restart();
    EXPECT_EQ(queue(Panel::A).row(1).Status, u"확인"_s);
    EXPECT_EQ(orderLine(2).ShippedLoads, u"0000"_s);
    EXPECT_EQ(orderLine(1).ShippedLoads, u"0001"_s);
}

// A panel with its clock unmeasured. Truck 101 asked for on line 01, settled
// as not batched; asked for on line 02, settled as batched. A report comes
// that either load may be: line 02 takes it, lent. The clerk enters line 02's
// batch by hand from the printout, another batch than that report; its own
// report then takes the hand entry's place, and the lent record moves in
// place to line 01: the batch is recorded and counted once.
TEST_F(LateReportTest, ALentLoadsOwnReportTakesItsHandEntrysPlace)
{
    const QByteArray k = askedUnseen(Panel::A, u"101"_s, u"01"_s);
    const qint64 first = now() + 10;
    settledSilent(Panel::A, false);
    EXPECT_EQ(askedUnseen(Panel::A, u"101"_s, u"02"_s), k);
    const qint64 second = now() + 10;
    settledSilent(Panel::A, true);
    panelSends(Panel::A, madeAt(k, first, "00111"));
    ticks(1);
    EXPECT_EQ(sent(Panel::A), ack);
    ASSERT_EQ(records(), 1);
    EXPECT_EQ(record(1).ScheduleNo, u"02"_s) << "the load settled as batched takes it, lent";
    ASSERT_EQ(DecodeQueues(machine.readFile(u"c:\\zir\\queue.dat"_s))->lent.size(), 1);

    const QString printed = walltime::stamp(second - PanelBehind);
    const ShipmentRecord hand = typed(
        u"02"_s, printed.mid(8, 2) + u':' + printed.mid(10, 2) + u':' + printed.mid(12, 2), u"00999"_s);
    enterByHand(hand);
    EXPECT_EQ(orderLine(2).ShippedLoads, u"0002"_s);
    panelSends(Panel::A, madeAt(k, second, "00222"));
    ticks(1);
    EXPECT_EQ(sent(Panel::A), ack);
    ASSERT_EQ(records(), 2) << "the hand entry replaced, not kept beside its batch";
    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        const ShipmentRecord r = record(n);
        EXPECT_EQ(r.ScheduleNo, r.MaterialWeights.startsWith(u"00111"_s) ? u"01"_s : u"02"_s);
        EXPECT_FALSE(r.MaterialWeights.startsWith(u"00999"_s)) << "the hand entry is the panel's record now";
    }
    EXPECT_EQ(orderLine(1).ShippedLoads, u"0001"_s);
    EXPECT_EQ(orderLine(2).ShippedLoads, u"0001"_s);
    EXPECT_EQ(orderLine(1).OrderedVolume, u"   6.00"_s) << "ordered again: the panel made it";
}

// A row lent a report on a clock in doubt; the next report of its truck,
// its own batch made before the truck's next row was asked for, finds the
// clock as kept. The first report goes to the settled load it was, the
// second to the row it leaves, and the later row waits for its own.
TEST_F(LateReportTest, AReportThatFindsTheClockAsKeptIsTheRowItsLentReportLeaves)
{
    writeOrderLine(4);
    const QByteArray k = lentOnAClockInDoubt();
    const int first = records();

    // line 02's own batch, the panel listing it, its report held back past
    // the asking of line 04
    clock.advance(10);
    panelSends(Panel::A, status(k));
    ticks(1);
    clock.advance(8);
    const qint64 made2 = now();
    clock.advance(20);
    panelSends(Panel::A, status({}));
    ticks(1);
    const qsizetype toldBefore = view.told.size();
    batching(Panel::A, u"101"_s, u"04"_s);
    clock.advance(10);
    panelSends(Panel::A, madeAt(k, made2));
    ticks(2);
    EXPECT_EQ(sent(Panel::A), ack);
    EXPECT_FALSE(clocksOnDisk().front().Doubt) << "the clock stands as kept";
    ASSERT_EQ(records(), first + 1);
    EXPECT_EQ(record(first).ScheduleNo, u"01"_s) << "moved in place";
    EXPECT_EQ(record(first + 1).ScheduleNo, u"02"_s);
    EXPECT_EQ(orderLine(1).ShippedLoads, u"0001"_s);
    EXPECT_EQ(orderLine(2).ShippedLoads, u"0001"_s);
    EXPECT_EQ(orderLine(4).ShippedLoads, u"0000"_s);
    ASSERT_EQ(queue(Panel::A).occupiedCount(), 1);
    EXPECT_EQ(queue(Panel::A).row(1).OrderLine, u"04"_s);
    EXPECT_NE(queue(Panel::A).row(1).Status, u"확인"_s) << "asked, not held";
    ASSERT_EQ(view.told.size(), toldBefore + 1);
    const QString& told = view.told.back();
    EXPECT_TRUE(told.contains(u"그 기록을 예정 01의 배합으로 옮기고, 예정 02의 집계에서 뺐습니다."_s))
        << told.toStdString();
    EXPECT_TRUE(told.contains(u"예정 02의 배합은 그 뒤에 들어온 배합 기록(배합 시각 "_s))
        << told.toStdString();
    EXPECT_FALSE(told.contains(u"다시 올렸습니다"_s)) << told.toStdString();

    // the panel's next batch of the truck is line 04's own
    clock.advance(20);
    panelSends(Panel::A, status(k));
    ticks(1);
    clock.advance(20);
    panelSends(Panel::A, madeAt(k, now() - 1));
    ticks(1);
    EXPECT_EQ(records(), first + 2);
    EXPECT_EQ(record(first + 2).ScheduleNo, u"04"_s);
    EXPECT_EQ(orderLine(4).ShippedLoads, u"0001"_s);
    EXPECT_TRUE(queue(Panel::A).empty());
}

// A load held for checking and settled as batched, what the link saw of it
// forgotten with the line lost; the truck asked for again while the panel batches
// another load, the new row in reserve behind
// it. A report of the truck comes while the panel still lists that row in
// reserve: whatever its stamp says on the clock kept (after the settling
// and the new asking: the clock moved unseen), it is not the row's batch.
// The row waits for its own; the box names the settled load.
TEST_F(LateReportTest, ARowThePanelStillHoldsInReserveIsNotTheReportsBatch)
{
    promptLoad();
    const qint64 made = heldForChecking(u"101"_s, u"01"_s);
    const QByteArray k = queue(Panel::A).row(1).Key;
    EXPECT_EQ(engine.settleHeld(Panel::A, 1, true), LinkEngine::Settled::EnterByHand);
    lineLost();  // what the link saw of its batch is forgotten
    lineBack();
    const QByteArray other = batching(Panel::A, u"109"_s, u"03"_s);
    clock.advance(5);
    EXPECT_TRUE(engine.reserve(Panel::A, {u"02"_s, u"6.00"_s, u"101"_s, u"007"_s}, QString::fromLatin1(Day)));
    ticks(2);
    panelSends(Panel::A, "OK!");
    panelSends(Panel::A, status(other, k));
    ticks(2);
    ASSERT_EQ(queue(Panel::A).row(2).Status, u"예약"_s);
    sent(Panel::A);
    clock.advance(70);
    panelSends(Panel::A, status(other, k));
    ticks(1);
    sent(Panel::A);
    const int before = records();
    panelSends(Panel::A, madeAt(k, made, "01000", PanelBehind - 60));
    ticks(1);
    EXPECT_EQ(sent(Panel::A), ack);
    ASSERT_EQ(records(), before + 1);
    EXPECT_NE(record(before + 1).ScheduleNo, u"02"_s);
    EXPECT_EQ(orderLine(2).ShippedLoads, u"0000"_s);
    ASSERT_EQ(queue(Panel::A).occupiedCount(), 2);
    EXPECT_EQ(queue(Panel::A).row(2).OrderLine, u"02"_s);
    ASSERT_FALSE(view.told.isEmpty());
    EXPECT_TRUE(view.told.back().contains(u"예정 01 (2026-12-12, '배합하였음'으로 정리)"_s))
        << view.told.back().toStdString();
}

// The panel's clock moves ahead unseen. A load settled as batched, its
// truck asked for again; the older batch's report, placed by the clock kept
// alone, goes to the new row with no word. The new row's own report then
// fits no load of the truck: its box names the earlier record as well, for
// the clerk to check both on the panel's printout.
TEST_F(LateReportTest, AReportThatFitsNoLoadNamesTheRecordsItsStampsAlonePlaced)
{
    promptLoad();
    const qint64 made1 = heldForChecking(u"101"_s, u"01"_s);
    const QByteArray k = queue(Panel::A).row(1).Key;
    EXPECT_EQ(engine.settleHeld(Panel::A, 1, true), LinkEngine::Settled::EnterByHand);
    batching(Panel::A, u"101"_s, u"02"_s);
    clock.advance(5);
    const qint64 made2 = now();
    lineLost();  // what the link saw of either batch is forgotten
    lineBack();
    clock.advance(200);
    constexpr qint64 Ahead = 150;
    const int before = records();
    panelSends(Panel::A, madeAt(k, made1, "01000", PanelBehind - Ahead));
    ticks(1);
    ASSERT_EQ(records(), before + 1);
    EXPECT_EQ(record(before + 1).ScheduleNo, u"02"_s) << "the clock kept places it";
    const qsizetype toldBefore = view.told.size();
    const QString firstStamp = walltime::shown(walltime::stamp(made1 + Ahead - PanelBehind));

    clock.advance(5);
    panelSends(Panel::A, madeAt(k, made2, "01100", PanelBehind - Ahead));
    ticks(1);
    ASSERT_EQ(records(), before + 2);
    ASSERT_EQ(view.told.size(), toldBefore + 1);
    const QString& told = view.told.back();
    EXPECT_TRUE(told.contains(u"그 어느 작업의 배합도 아닙니다"_s)) << told.toStdString();
    EXPECT_TRUE(told.contains(u"기록(차량 101 (배합 시각 "_s + firstStamp
                              + u", 예정 02))도 다른 작업의 배합일 수 있습니다."_s))
        << told.toStdString();
    EXPECT_TRUE(told.contains(u"바로잡으시기 바랍니다"_s)) << told.toStdString();
    EXPECT_FALSE(told.contains(u"시계"_s)) << told.toStdString();
}

// A settled load's report came; the panel's clock set back since, a later
// batch of the same truck bears that very stamp, with its own weights. It
// is another batch (the log holds none of its identity): recorded, not
// answered as a repeat of the settled load's.
TEST_F(LateReportTest, AnotherBatchWithASettledLoadsStampIsNoRepeat)
{
    promptLoad();
    const QByteArray k = batching(Panel::A, u"101"_s, u"01"_s);
    clock.advance(5);
    const qint64 made = now();
    settledSilent(Panel::A, true);
    panelSends(Panel::A, madeAt(k, made, "01000"));
    ticks(1);
    EXPECT_EQ(sent(Panel::A), ack);
    const int first = records();
    EXPECT_EQ(record(first).ScheduleNo, u"01"_s);

    panelSends(Panel::A, status({}));
    ticks(1);
    batching(Panel::A, u"101"_s, u"02"_s);
    clock.advance(20);
    const qint64 setBack = now() - made;  // its clock now stamps this batch as the first
    panelSends(Panel::A, madeAt(k, now() - 1, "02000", PanelBehind + setBack - 1));
    ticks(1);
    EXPECT_EQ(sent(Panel::A), ack);
    ASSERT_EQ(records(), first + 1) << "recorded, not taken for a repeat";
    EXPECT_EQ(record(first + 1).ScheduleNo, u"02"_s);
    EXPECT_EQ(orderLine(2).ShippedLoads, u"0001"_s);
}

// A fresh setup: the panel's first report comes minutes late, after its
// line was lost, so it measures nothing; a later load settled as batched,
// whose report comes late too, is still found on its order line beside the
// clerk's hand entry.
TEST_F(LateReportTest, LateReportsMeasureNoClock)
{
    const QByteArray k1 = batching(Panel::A, u"101"_s, u"01"_s);
    const qint64 made1 = now();
    lineLost();
    clock.advance(300);  // the panel said nothing for five minutes
    lineBack();
    panelSends(Panel::A, madeAt(k1, made1));
    ticks(1);
    EXPECT_EQ(sent(Panel::A), ack);
    EXPECT_EQ(record(1).ScheduleNo, u"01"_s) << "the row asked for";
    EXPECT_TRUE(clocksOnDisk().isEmpty());

    const QByteArray k2 = batching(Panel::A, u"102"_s, u"02"_s);
    const qint64 made2 = now() + 20;
    settledSilent(Panel::A, true);
    ShipmentRecord hand = typed(u"02"_s, u"08:06:00"_s, u"00999"_s);
    hand.TruckNo = u"102"_s;
    enterByHand(hand);
    clock.advance(60);
    panelSends(Panel::A, madeAt(k2, made2, "01234"));
    ticks(1);
    EXPECT_EQ(records(), 2) << "the panel's record took the hand entry's place";
    EXPECT_EQ(record(2).ScheduleNo, u"02"_s);
    EXPECT_TRUE(record(2).MaterialWeights.startsWith(u"01234"_s));
    EXPECT_EQ(orderLine(2).ShippedLoads, u"0001"_s);
    EXPECT_EQ(engine.dayTotals().unplanned(Panel::A).Count, 0);
}

// A load settled as batched, then a later load of its key asked for at once:
// a batch made 20 s after that was asked for is the later load's, on the
// panel's clock as measured.
TEST_F(LateReportTest, ABatchMadeAfterALaterLoadWasAskedForIsThatLoads)
{
    promptLoad();
    batching(Panel::A, u"101"_s, u"01"_s);
    settledSilent(Panel::A, true);
    const QByteArray k = batching(Panel::A, u"101"_s, u"02"_s);
    clock.advance(20);
    const qint64 made = now();
    clock.advance(30);
    ticks(1);
    panelSends(Panel::A, madeAt(k, made));
    ticks(1);
    EXPECT_EQ(record(records()).ScheduleNo, u"02"_s);
    EXPECT_TRUE(queue(Panel::A).empty());
    EXPECT_EQ(orderLine(2).ShippedLoads, u"0001"_s);
    EXPECT_EQ(orderLine(1).ShippedLoads, u"0000"_s) << "the settled load's own batch is still to come";
    EXPECT_TRUE(view.told.isEmpty()) << "no box tells the clerk not to enter the settled load: "
                                     << view.told.join(u"\n"_s).toStdString();
    EXPECT_EQ(DecodeQueues(machine.readFile(u"c:\\zir\\queue.dat"_s))->settled.size(), 1) << "it still waits";
}

// Two settled loads of one key: the first not batched ("아니요"), the second
// asked for at once and batched 21 s after the first was settled, then
// settled as batched and entered by hand. Its report is the second's: its
// hand entry replaced, nothing ordered again for the first.
TEST_F(LateReportTest, ABatchBetweenTwoSettlingsIsTheSecondLoads)
{
    promptLoad();
    batching(Panel::A, u"101"_s, u"01"_s);
    settledSilent(Panel::A, false);
    const QByteArray k = batching(Panel::A, u"101"_s, u"02"_s);
    clock.advance(21);
    const qint64 made = now();
    settledSilent(Panel::A, true);
    const ShipmentRecord hand = typed(u"02"_s, u"08:02:00"_s, u"00999"_s);
    enterByHand(hand);
    clock.advance(60);

    panelSends(Panel::A, madeAt(k, made, "01234"));
    ticks(1);
    EXPECT_EQ(records(), 2) << "the prompt load and the second's, once";
    EXPECT_EQ(record(2).ScheduleNo, u"02"_s);
    EXPECT_TRUE(record(2).MaterialWeights.startsWith(u"01234"_s)) << "the hand entry replaced";
    EXPECT_EQ(orderLine(2).ShippedLoads, u"0001"_s);
    EXPECT_EQ(orderLine(1).ShippedLoads, u"0000"_s);
    EXPECT_EQ(orderLine(1).OrderedVolume, u"   0.00"_s) << "not ordered again";
    ASSERT_EQ(view.told.size(), 1);
    EXPECT_TRUE(view.told.front().contains(u"손으로 입력하신 기록을 판넬의 기록으로 바꾸었습니다."_s));
}

// A report whose date cannot be read: its time decides nothing, and the
// clerk is told to check the panel's date and to put the record's date right.
// With a row asked for again beside a load settled as batched, the row takes
// it, the settled load is not let go, and the box names both. With only a
// load settled as not batched, that one load takes it: the batch was made,
// so it is counted on its order line and ordered again.
TEST_F(LateReportTest, AReportWhoseDateCannotBeReadDecidesNothingByItsTime)
{
    const auto unreadable = [](QByteArray report) { return report.replace(7, 10, "2026-13-45"); };
    struct Case {
        const char* name;
        bool askedAgain;  // the same load asked for again on line 02
        bool settledBatched;
        const char* line;  // of the record
        const char* ordered;
        const char* shipped;  // on line 01
        int waiting;          // settled loads still waiting
        const char* told;
    };
    const Case cases[] = {
        {"a row asked for and a load settled as batched", true, true, "02", "   6.00", "0000", 1,
         "이 배합일 수 있는 작업: 예정 02 (2026-12-12, 판넬에 지시한 작업), 예정 01 (2026-12-12, "
         "'배합하였음'으로 정리)"},
        {"only a load settled as not batched", false, false, "01", "   6.00", "0001", 0,
         "'배합하지 않았음'으로 정리하신 작업이나 판넬이 배합하였으므로"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray k = startedAfresh();
        settledSilent(Panel::A, c.settledBatched);
        if (c.askedAgain)
            batching(Panel::A, u"101"_s, u"02"_s);
        clock.advance(30);
        ticks(1);
        panelSends(Panel::A, unreadable(madeAt(k, now() - 40)));
        ticks(1);
        EXPECT_EQ(sent(Panel::A), ack);
        EXPECT_EQ(record(records()).ScheduleNo, QString::fromLatin1(c.line));
        EXPECT_EQ(orderLine(1).OrderedVolume, QString::fromLatin1(c.ordered));
        EXPECT_EQ(orderLine(1).ShippedLoads, QString::fromLatin1(c.shipped));
        const std::optional<StoredQueues> q = DecodeQueues(machine.readFile(u"c:\\zir\\queue.dat"_s));
        EXPECT_EQ(q->settled.size(), c.waiting) << "not let go";
        ASSERT_EQ(q->clocks.size(), 1);
        EXPECT_FALSE(q->clocks.front().Doubt)
            << "the clock as measured: a stamp that cannot be read tells nothing";
        ASSERT_EQ(view.told.size(), 1) << "one box";
        const QString& told = view.told.front();
        EXPECT_TRUE(told.contains(u"판넬이 보낸 배합 일자나 시각을 읽을 수 없습니다."_s))
            << told.toStdString();
        EXPECT_TRUE(told.contains(QString::fromUtf8(c.told))) << told.toStdString();
        EXPECT_TRUE(
            told.contains(u"판넬의 날짜와 시각을 확인하시기 바랍니다. 출하 일보에는 판넬이 찍은 일자와 "
                          u"시각(2026-13-45 "_s));
        EXPECT_TRUE(
            told.contains(u"출하 일보 정리 업무에서 이 기록의 출하 일자와 시각을 바로잡으시기 바랍니다."_s));
    }
}

// A load settled as batched whose report never comes is let go after
// SettledKeepSeconds, with a box that names it as the panel's printout
// shows it, and "queue.dat" lets go of it at once. A report that comes
// after all is recorded as a load of no order line.
TEST_F(LateReportTest, ASettledLoadLetGoUnreportedIsTold)
{
    promptLoad();
    const QByteArray k = batching(Panel::A, u"101"_s, u"01"_s);
    const qint64 made = now() + 10;
    settledSilent(Panel::A, true);
    clock.advance(double(QueueStore::SettledKeepSeconds) - 100);
    ticks(int(LinkEngine::LapseCheckSeconds * 10) + 1);
    EXPECT_TRUE(view.told.isEmpty()) << "not yet";
    clock.advance(100);
    ticks(int(LinkEngine::LapseCheckSeconds * 10) + 1);
    ASSERT_EQ(view.told.size(), 1);
    EXPECT_TRUE(view.told.front().contains(
        u"A판넬 차량 101 (배합 007, 6.00, 예정 01, 2026-12-12, 정리 2026-12-12 08:"_s))
        << view.told.front().toStdString();
    EXPECT_TRUE(view.told.front().contains(u"판넬 배합 기록이 오지 않아, 더 기다리지 않습니다."_s));
    EXPECT_TRUE(view.told.front().contains(
        u"손으로 입력하지 않으셨으면 판넬의 인쇄를 보고 출하 일보 정리 업무에서 입력하시기 바랍니다."_s))
        << "no hand entry was noted";
    EXPECT_TRUE(DecodeQueues(machine.readFile(u"c:\\zir\\queue.dat"_s))->settled.isEmpty());

    lineLost();  // the report comes after a silence of days
    lineBack();
    panelSends(Panel::A, madeAt(k, made));
    ticks(1);
    EXPECT_EQ(sent(Panel::A).right(ack.size()), ack);
    EXPECT_EQ(record(records()).ScheduleNo, u"  "_s) << "a load of no order line";
    EXPECT_EQ(orderLine(1).ShippedLoads, u"0000"_s);
    EXPECT_EQ(engine.dayTotals().unplanned(Panel::A).Count, 1);
}

// With the dispatch screen open, a batch recorded whose count waits (its
// order line could not be written) and a load of the same line entered by
// hand meanwhile: the hand entry moves the batch's noted count through the
// screen's queues, so both are counted.
TEST_F(LateReportTest, AHandEntryWhileABatchWaitsAtItsCountCountsBoth)
{
    recordedWithItsCountWaiting();
    files::refuseWritesForTesting({});

    ShipmentRecord other = typed(u"01"_s, u"08:03:00"_s, u"00100"_s);
    other.TruckNo = u"105"_s;
    enterByHand(other);  // the screen stays open: no tick comes between
    EXPECT_EQ(orderLine(1).ShippedLoads, u"0001"_s);
    ticks(int(BatchRecorder::RetrySeconds * 10) + 1);
    EXPECT_EQ(orderLine(1).ShippedLoads, u"0002"_s);
    EXPECT_EQ(orderLine(1).ShippedVolume, u"  12.00"_s);
    EXPECT_TRUE(DecodeQueues(machine.readFile(u"c:\\zir\\queue.dat"_s))->batches.isEmpty());
}

// The panel's record that takes the place of the clerk's hand entry is on
// disk (the log synced) before the panel is answered.
TEST_F(LateReportTest, TheRecordReplacingAHandEntryIsSyncedBeforeTheAnswer)
{
    promptLoad();
    const QByteArray k = batching(Panel::A, u"101"_s, u"01"_s);
    const qint64 made = now() - 5;
    settledSilent(Panel::A, true);
    enterByHand(typed(u"01"_s, u"08:01:00"_s, u"00999"_s));
    const QByteArray before = shipmentLog();
    int answeredAtSync = -1;
    files::observeSyncsForTesting([&](const QString& path) {
        if (path.endsWith(u"ha.dat"_s) && answeredAtSync < 0)
            answeredAtSync = pair(Panel::A).panel().inBufferCount();
    });
    panelSends(Panel::A, madeAt(k, made, "01234"));
    ticks(1);
    files::observeSyncsForTesting({});
    EXPECT_EQ(sent(Panel::A), ack);
    EXPECT_EQ(shipmentLog().size(), before.size()) << "in the hand entry's place";
    EXPECT_EQ(answeredAtSync, 0) << "the log synced, and before the answer";
}

// The panel falls silent while batching a load (its line up), the clerk
// settles the load either way, and the panel comes back with a status that
// still names that load in slot 1 before its report (it keeps a finished,
// unanswered load there). The link saw the batch begin before the silence:
// the report is the settled load's, on its order line and counted once, its
// hand entry replaced after "예", ordered again after "아니요", and the
// panel's clock stays as it was measured.
TEST_F(LateReportTest, ASilentPanelBackWithItsLoadInSlot1BeforeItsReportIsTheSettledLoads)
{
    struct Case {
        const char* name;
        bool batched;
        const char* told;
    };
    const Case cases[] = {
        {"settled as batched, entered by hand", true, "손으로 입력하신 기록을 판넬의 기록으로 바꾸었습니다."},
        {"settled as not batched", false, "'배합하지 않았음'으로 정리하신 작업이나 판넬이 배합하였으므로"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray k = startedAfresh();
        const PanelClock before = clocksOnDisk().value(0);
        clock.advance(20);
        const qint64 made = now();
        settledSilent(Panel::A, c.batched);
        if (c.batched)
            enterByHand(typed(u"01"_s, u"08:01:00"_s, u"00999"_s));
        clock.advance(200);  // the panel comes back
        panelSends(Panel::A, status(k));
        ticks(2);
        sent(Panel::A);
        panelSends(Panel::A, madeAt(k, made, "01234"));
        ticks(1);
        EXPECT_EQ(sent(Panel::A), ack);
        EXPECT_EQ(records(), 2) << "truck 109's and this one, once";
        EXPECT_EQ(record(2).ScheduleNo, u"01"_s);
        EXPECT_TRUE(record(2).MaterialWeights.startsWith(u"01234"_s)) << "the panel's own record";
        EXPECT_EQ(orderLine(1).ShippedLoads, u"0001"_s);
        EXPECT_EQ(orderLine(1).OrderedVolume, u"   6.00"_s);
        EXPECT_TRUE(DecodeQueues(machine.readFile(u"c:\\zir\\queue.dat"_s))->settled.size() <= 1);
        const PanelClock after = clocksOnDisk().value(0);
        EXPECT_GE(after.Earliest, before.Earliest) << "not moved by it";
        EXPECT_LE(after.Latest, before.Latest);
        ASSERT_EQ(view.told.size(), 1);
        EXPECT_TRUE(view.told.front().contains(QString::fromUtf8(c.told))) << view.told.front().toStdString();
    }
}

// A line lost while the panel batches a load: after a silent minute the
// clerk settles it (the mixer still running), and the batch ends ten
// seconds after the settling. It is still that load's batch, either answer:
// on its order line, counted once.
TEST_F(LateReportTest, ALoadSettledWhileItsPanelWasStillBatchingItKeepsItsBatch)
{
    for (const bool batched : {true, false}) {
        SCOPED_TRACE(batched ? "예" : "아니요");
        const QByteArray k = startedAfresh();
        lineLost();
        settledSilent(Panel::A, batched);
        const qint64 made = now() + 10;
        clock.advance(60);
        lineBack();
        panelSends(Panel::A, madeAt(k, made));
        ticks(1);
        EXPECT_EQ(sent(Panel::A), ack);
        EXPECT_EQ(record(records()).ScheduleNo, u"01"_s);
        EXPECT_EQ(orderLine(1).ShippedLoads, u"0001"_s);
        EXPECT_EQ(orderLine(1).OrderedVolume, u"   6.00"_s);
        EXPECT_EQ(engine.dayTotals().unplanned(Panel::A).Count, 0);
        EXPECT_EQ(view.told.size(), 1) << "what became of it";
    }
}

// Panel A's clock set back three hours while it was off (a power cut): two
// loads of one truck settled meanwhile, "아니요" then "예" with its hand
// entry; the panel's report comes stamped three hours before either was
// asked for. The time decides nothing, and no guess costs a batch: nothing
// is ordered again, the hand entry is not replaced by a batch that may be
// another's; the report is recorded as a load of no order line, and one box
// names both loads and what to check.
TEST_F(LateReportTest, APanelClockSetBackWhileOffOrdersNothingAgain)
{
    promptLoad();
    batching(Panel::A, u"101"_s, u"01"_s);
    settledSilent(Panel::A, false);
    const QByteArray k = batching(Panel::A, u"101"_s, u"02"_s);
    const qint64 made = now() + 20;
    settledSilent(Panel::A, true);
    const ShipmentRecord hand = typed(u"02"_s, u"08:02:00"_s, u"00999"_s);
    enterByHand(hand);
    clock.advance(120);
    panelSends(Panel::A, status({}));  // back, its slot 1 empty
    ticks(2);
    sent(Panel::A);
    panelSends(Panel::A, madeAt(k, made - 3 * 3600, "01234"));
    ticks(1);
    EXPECT_EQ(sent(Panel::A), ack);
    EXPECT_EQ(records(), 3) << "truck 109's, the hand entry, and the report";
    EXPECT_EQ(record(2).MaterialWeights, hand.MaterialWeights) << "the hand entry stands";
    EXPECT_EQ(record(3).ScheduleNo, u"  "_s);
    EXPECT_TRUE(record(3).MaterialWeights.startsWith(u"01234"_s));
    EXPECT_EQ(orderLine(2).ShippedLoads, u"0001"_s) << "by the hand entry";
    EXPECT_EQ(orderLine(1).ShippedLoads, u"0000"_s);
    EXPECT_EQ(orderLine(1).OrderedVolume, u"   0.00"_s) << "not ordered again";
    ASSERT_EQ(view.told.size(), 1) << "one box";
    const QString& told = view.told.front();
    EXPECT_TRUE(told.contains(u"예정 없는 출하로 출하 일보에 기록하였습니다."_s)) << told.toStdString();
    EXPECT_TRUE(told.contains(u"예정 02 (2026-12-12, '배합하였음'으로 정리)"_s));
    EXPECT_TRUE(told.contains(u"예정 01 (2026-12-12, '배합하지 않았음'으로 정리)"_s));
    EXPECT_TRUE(told.contains(u"판넬의 시계가 늦춰졌거나"_s));
    EXPECT_TRUE(told.contains(u"둘 중 하나를 삭제하시기 바랍니다."_s));
    EXPECT_FALSE(told.contains(u"따로 하실 일은 없습니다."_s));
}

// This computer's clock stepped between a request (or a settling) and the
// report, the report placed by its stamp (its line was lost meanwhile): the
// times kept move with the step, so the report is its load's and nothing
// else needs telling.
TEST_F(LateReportTest, AStepOfThisComputersClockDecidesNothing)
{
    struct Case {
        const char* name;
        double step;
        bool settled;
    };
    const Case cases[] = {
        {"set back ten minutes between a request and its report", -600, false},
        {"set back a minute between a request and its report", -60, false},
        {"put ahead ten minutes after the load was settled as batched", 600, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray k = startedAfresh();
        const qint64 made = now() + 10;
        lineLost();
        if (c.settled)
            settledSilent(Panel::A, true);
        else
            clock.advance(30);
        clock.setSeconds(clock.secondsSinceMidnight() + c.step);
        ticks(1);
        lineBack();
        panelSends(Panel::A, madeAt(k, made));  // the panel's clock did not move
        ticks(1);
        EXPECT_EQ(sent(Panel::A), ack);
        EXPECT_EQ(record(records()).ScheduleNo, u"01"_s);
        EXPECT_EQ(orderLine(1).ShippedLoads, u"0001"_s);
        EXPECT_EQ(view.told.size(), c.settled ? 1 : 0) << view.told.join(u'\n').toStdString();
        if (c.settled)
            EXPECT_FALSE(view.told.front().contains(u"판넬의 날짜와 시각을 확인하시기 바랍니다."_s));
    }
}

// A stamp that cannot be true is told where only one load fits: the clerk
// checks the panel's date and time and puts the record's right.
TEST_F(LateReportTest, AStampThatCannotBeTrueIsToldWhereOnlyOneLoadFits)
{
    struct Case {
        const char* name;
        qint64 ahead;  // of the panel's clock as measured
        const char* why;
    };
    const Case cases[] = {
        {"stamped a day after it came", 24 * 3600, "판넬의 시계가 빠른 것 같습니다."},
        {"stamped three hours before its load was asked for", -3 * 3600,
         "판넬이 찍은 배합 시각이 실제로 배합할 수 있었던 때보다 이릅니다."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray k = startedAfresh();
        const qint64 made = now() + 10;
        lineLost();
        lineBack();
        panelSends(Panel::A, madeAt(k, made + c.ahead));
        ticks(1);
        EXPECT_EQ(record(records()).ScheduleNo, u"01"_s) << "the one load it can be";
        EXPECT_EQ(orderLine(1).ShippedLoads, u"0001"_s);
        ASSERT_EQ(view.told.size(), 1);
        const QString& told = view.told.front();
        EXPECT_TRUE(told.contains(QString::fromUtf8(c.why))) << told.toStdString();
        EXPECT_TRUE(told.contains(
            u"예정 01 (2026-12-12, 판넬에 지시한 작업)의 배합으로 출하 일보에 기록하였습니다."_s));
        EXPECT_TRUE(
            told.contains(u"출하 일보 정리 업무에서 이 기록의 출하 일자와 시각을 바로잡으시기 바랍니다."_s));
        const QList<PanelClock> kept = clocksOnDisk();
        ASSERT_EQ(kept.size(), 1);
        EXPECT_LE(kept[0].Earliest, PanelBehind) << "a report the link did not see moves no clock";
        EXPECT_GE(kept[0].Latest, PanelBehind);
        ASSERT_TRUE(kept[0].Doubt) << "no side of it placed the stamp: it may have changed";
        EXPECT_TRUE(PanelClocks::anyway(*kept[0].Doubt));
        EXPECT_FALSE(kept[0].DoubtTold) << "the box spoke of the stamp, not of a clock changed";
    }
}

// A clock left open by such a stamp does not place a report the link saw
// begin: stamped off the clock kept (the panel now on time), it is told as
// a clock that seems changed, and that report's measure is the doubt's
// other side, not yet the clock.
TEST_F(LateReportTest, AfterAStampNoClockPlacesAReportTheLinkSawIsJudgedOnTheClockKept)
{
    const QByteArray k = startedAfresh();
    lineLost();
    lineBack();
    panelSends(Panel::A, madeAt(k, now() - 3 * 3600));
    ticks(1);
    sent(Panel::A);
    ASSERT_TRUE(clocksOnDisk().front().Doubt);
    const QByteArray k2 = batching(Panel::A, u"102"_s, u"02"_s);
    clock.advance(10);
    view.told.clear();
    panelSends(Panel::A, madeAt(k2, now() - 1, "01000", 0));
    ticks(1);
    EXPECT_EQ(record(records()).ScheduleNo, u"02"_s);
    ASSERT_EQ(view.told.size(), 1);
    EXPECT_TRUE(view.told.front().contains(u"판넬의 시계가 그 뒤에 바뀐 것 같습니다."_s))
        << view.told.front().toStdString();
    const PanelClock kept = clocksOnDisk().front();
    EXPECT_LE(kept.Earliest, PanelBehind) << "one report never changes the clock";
    EXPECT_GE(kept.Latest, PanelBehind);
    ASSERT_TRUE(kept.Doubt);
    EXPECT_FALSE(PanelClocks::anyway(*kept.Doubt));
    EXPECT_LE(kept.Doubt->Earliest, 0);
    EXPECT_GE(kept.Doubt->Latest, 0);
}

// A load the panel stopped listing and held unlisted, asked for again
// ("아니요"), then settled as batched and entered by hand as printed: its
// report, when it comes, is that entry, and what the link saw of its batch
// ends with it. The next load of the truck, seen batching, takes its own
// report on the clock as measured, with no word of the clock.
TEST_F(LateReportTest, AReportAHandEntryHoldsEndsWhatTheLinkSawOfItsBatch)
{
    promptLoad();
    const QByteArray k = batching(Panel::A, u"101"_s, u"01"_s);
    clock.advance(20);
    panelSends(Panel::A, status({}));
    ticks(2);
    ASSERT_EQ(queue(Panel::A).row(1).Status, u"확인"_s);
    EXPECT_EQ(engine.settleHeld(Panel::A, 1, false), LinkEngine::Settled::WaitsAgain);
    ticks(2);
    panelSends(Panel::A, "OK!");  // it holds the load still
    clock.advance(5);
    panelSends(Panel::A, status({}));
    ticks(2);
    sent(Panel::A);
    ASSERT_EQ(queue(Panel::A).row(1).Status, u"확인"_s);
    clock.advance(10);
    const QByteArray first = madeAt(k, now());
    clock.advance(5);
    EXPECT_EQ(engine.settleHeld(Panel::A, 1, true), LinkEngine::Settled::EnterByHand);
    enterByHand(
        completedLoad(panel::BatchReport::parse(first), {u"1"_s, u"001"_s, u"3"_s}, u"01"_s, Panel::A));

    const QByteArray k2 = batching(Panel::A, u"101"_s, u"02"_s);
    clock.advance(30);
    const QByteArray second = madeAt(k2, now());
    clock.advance(60);
    view.told.clear();
    panelSends(Panel::A, first);
    ticks(1);
    EXPECT_EQ(sent(Panel::A), ack);
    panelSends(Panel::A, second);
    ticks(1);
    EXPECT_EQ(sent(Panel::A), ack);
    EXPECT_EQ(records(), 3) << "truck 109's, the hand entry, and the second load's";
    EXPECT_EQ(record(3).ScheduleNo, u"02"_s);
    EXPECT_EQ(orderLine(2).ShippedLoads, u"0001"_s);
    for (const QString& told : view.told)
        EXPECT_FALSE(told.contains(u"시계"_s)) << told.toStdString();
    const QList<PanelClock> kept = clocksOnDisk();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_FALSE(kept[0].Doubt);
}

// After such a report the clock as kept may have changed: the next report
// the link does not see is placed by no clock. It goes to the row the panel
// was asked for, the box naming the older load the clock as kept would have
// put it on (a load settled as not batched: it would be ordered again on a
// guess).
TEST_F(LateReportTest, AfterAStampNoClockPlacesTheNextLateReportIsNotPlacedByTheClock)
{
    for (const bool stampedOff : {true, false}) {
        SCOPED_TRACE(stampedOff ? "after a report stamped before its load was asked for" : "none before");
        startedAfresh();
        settledSilent(Panel::A, false);  // truck 101's load on line 01, the panel silent
        clock.advance(120);
        const qint64 held = now();  // the panel may have held that load still
        clock.advance(120);
        if (stampedOff) {
            const QByteArray k2 = batching(Panel::A, u"102"_s, u"02"_s);
            lineLost();
            lineBack();
            panelSends(Panel::A, madeAt(k2, now() - 3 * 3600));
            ticks(1);
            ASSERT_EQ(record(records()).ScheduleNo, u"02"_s);
            sent(Panel::A);
        }
        const QByteArray k = batching(Panel::A, u"101"_s, u"03"_s);
        lineLost();
        lineBack();
        view.told.clear();
        panelSends(Panel::A, madeAt(k, held));
        ticks(1);
        ASSERT_FALSE(view.told.isEmpty());
        const QString& told = view.told.back();
        if (!stampedOff) {
            EXPECT_EQ(record(records()).ScheduleNo, u"01"_s) << "the clock as kept: the older load's";
            break;
        }
        EXPECT_EQ(record(records()).ScheduleNo, u"03"_s) << told.toStdString();
        EXPECT_TRUE(told.contains(u"이 배합일 수 있는 작업"_s) && told.contains(u"예정 01"_s)
                    && told.contains(u"예정 03"_s))
            << told.toStdString();
    }
}

// What the link saw of slot 1 tells when a batch was made only while the
// line stayed up: a line lost, a restart or the screen's load forgets it, so
// the report that follows measures no clock; with none of them the clock is
// measured, as wide as the time since the load's request was accepted.
TEST_F(LateReportTest, WhatTheLinkSawIsForgottenAtALineLossARestartAndAScreenLoad)
{
    enum class Then { Nothing, LineLost, Restart, ScreenLoad };
    struct Case {
        const char* name;
        Then then;
    };
    const Case cases[] = {
        {"nothing between", Then::Nothing},
        {"a line lost", Then::LineLost},
        {"a restart", Then::Restart},
        {"the screen's load", Then::ScreenLoad},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(machine.workPath() + u"/ha.dat"_s);
        QFile::remove(machine.workPath() + u"/queue.dat"_s);
        writeOrderLine(1);
        active = &engine;
        engine.restoreQueues();
        engine.openPorts(serialPorts());
        const QByteArray k = batching(Panel::A, u"101"_s, u"01"_s);
        switch (c.then) {
        case Then::Nothing: break;
        case Then::LineLost:
            lineLost();
            lineBack();
            break;
        case Then::Restart: restart(); break;
        case Then::ScreenLoad: engine.resetForScreenLoad(); break;
        }
        clock.advance(40);
        panelSends(Panel::A, status(k));  // still batching it
        activeTicks(1);
        sent(Panel::A);
        panelSends(Panel::A, madeAt(k, now() - 2));
        activeTicks(1);
        EXPECT_EQ(record(records()).ScheduleNo, u"01"_s);
        const QList<PanelClock> clocks = clocksOnDisk();
        if (c.then != Then::Nothing) {
            EXPECT_TRUE(clocks.isEmpty());
        } else {
            ASSERT_EQ(clocks.size(), 1);
            EXPECT_LE(clocks.front().Earliest, PanelBehind);
            EXPECT_GE(clocks.front().Latest, PanelBehind);
            const qint64 wide = clocks.front().Latest - clocks.front().Earliest;
            EXPECT_GE(wide, 40) << "the batch began after the request was accepted, 40 s before";
            EXPECT_LE(wide, 48);
        }
        stopAgain();
    }
}

// A load that left slot 1 (the panel listed it no more, and its row was held
// for checking) and that the panel made after all, reporting it at once:
// its own load's, and no clock word. Its stamp, after what the link saw of
// it, bounds nothing: a clock measured stands, and the next ordinary report
// of the panel is told nothing either; with none measured yet, the clock is
// measured only from the batch's begin to the report's arrival.
TEST_F(LateReportTest, ABatchMadeAfterThePanelStoppedListingItMovesNoClock)
{
    for (const bool measured : {true, false}) {
        SCOPED_TRACE(measured ? "a clock measured" : "no clock measured");
        const QByteArray k = startedAfresh(measured);
        const PanelClock before = clocksOnDisk().value(0);
        clock.advance(5);
        panelSends(Panel::A, status({}));  // listed no more
        ticks(2);
        ASSERT_EQ(queue(Panel::A).row(1).Status, u"확인"_s);
        clock.advance(50);
        sent(Panel::A);
        panelSends(Panel::A, madeAt(k, now()));  // made after all, reported at once
        ticks(1);
        EXPECT_EQ(sent(Panel::A), ack);
        EXPECT_EQ(record(records()).ScheduleNo, u"01"_s);
        EXPECT_TRUE(view.told.isEmpty()) << view.told.join(u'\n').toStdString();
        const QList<PanelClock> clocks = clocksOnDisk();
        ASSERT_EQ(clocks.size(), 1);
        EXPECT_LE(clocks[0].Earliest, PanelBehind);
        EXPECT_GE(clocks[0].Latest, PanelBehind);
        if (measured) {
            EXPECT_GE(clocks[0].Earliest, before.Earliest) << "kept as measured, not moved";
            EXPECT_LE(clocks[0].Latest, before.Latest);
        } else {
            EXPECT_GE(clocks[0].Latest - clocks[0].Earliest, 55) << "from its begin to the report";
        }

        clock.advance(20);  // the panel's next load, an ordinary one
        writeOrderLine(2);
        const QByteArray next = batching(Panel::A, u"102"_s, u"02"_s);
        clock.advance(3);
        panelSends(Panel::A, madeAt(next, now() - 1));
        ticks(1);
        EXPECT_EQ(sent(Panel::A), ack);
        EXPECT_EQ(record(records()).ScheduleNo, u"02"_s);
        EXPECT_TRUE(view.told.isEmpty()) << view.told.join(u'\n').toStdString();
    }
}

// A report whose stamp cannot be true while "queue.dat" cannot be written:
// the clerk is told at once what to check; once the report reaches the disk,
// what became of it follows, without saying there is nothing to do.
TEST_F(LateReportTest, ADoubtIsToldAtOnceWhereTheDiskHoldsItsReportBack)
{
    const QByteArray k = startedAfresh();
    const qint64 made = now() + 10;
    settledSilent(Panel::A, true);
    enterByHand(typed(u"01"_s, u"08:01:00"_s, u"00999"_s));
    files::failSyncsForTesting([](const QString& path) { return path.contains(u"queue.dat"_s); });
    panelSends(Panel::A, madeAt(k, made, "01234").replace(7, 10, "2026-13-45"));
    ticks(1);
    EXPECT_TRUE(sent(Panel::A).isEmpty()) << "not answered before it is on disk";
    ASSERT_EQ(view.told.size(), 1);
    EXPECT_TRUE(view.told[0].contains(u"판넬이 보낸 배합 일자나 시각을 읽을 수 없습니다."_s));
    files::failSyncsForTesting({});
    ticks(int(BatchRecorder::RetrySeconds * 10) + 1);
    ASSERT_EQ(view.told.size(), 2);
    EXPECT_TRUE(view.told[1].contains(u"손으로 입력하신 기록을 판넬의 기록으로 바꾸었습니다."_s));
    EXPECT_FALSE(view.told[1].contains(u"따로 하실 일은 없습니다."_s)) << view.told[1].toStdString();
    EXPECT_FALSE(view.told[1].contains(u"읽을 수 없습니다."_s)) << "the doubt was told, not again";
    EXPECT_EQ(orderLine(1).ShippedLoads, u"0001"_s);
    EXPECT_EQ(records(), 2) << "truck 109's, and the hand entry replaced";
}

// A row keeps when the panel was first asked for it: refused ("NO!") and
// asked for again later, its time stays the first.
TEST_F(LateReportTest, ARowKeepsWhenItWasFirstAskedFor)
{
    EXPECT_TRUE(engine.reserve(Panel::A, {u"01"_s, u"6.00"_s, u"101"_s, u"007"_s}, QString::fromLatin1(Day)));
    ticks(2);
    const QString first = queue(Panel::A).row(1).AskedAt;
    ASSERT_FALSE(first.isEmpty());
    sent(Panel::A);
    clock.advance(30);
    panelSends(Panel::A, "NO!");
    ticks(2);
    EXPECT_EQ(queue(Panel::A).row(1).Status, u"전송"_s) << "asked for again";
    EXPECT_TRUE(sent(Panel::A).contains("RES1"));
    EXPECT_EQ(queue(Panel::A).row(1).AskedAt, first);
    EXPECT_EQ(DecodeQueues(machine.readFile(u"c:\\zir\\queue.dat"_s))->A.row(1).AskedAt, first);
}

// A truck's load that left the panel's slot 1 unreported, held for
// checking and settled as batched; the truck's next load is asked for and
// taken up by the panel. The first load's report comes now, stamped when it
// was made: the panel reports its batches in the order it made them, so it
// is the oldest batch of the truck the link saw, judged by what the link saw
// of that batch alone (not the next load's, which the link sees now): the
// settled load's, told as a late report, nothing of the clock, which stands.
// The next load's own report then is an ordinary batch, no box; and the
// truck's third load, its status lost, is placed by its stamp.
TEST_F(LateReportTest, AReportIsJudgedOnlyByWhatTheLinkSawOfItsOwnBatch)
{
    promptLoad();
    const qint64 made1 = heldForChecking(u"101"_s, u"01"_s);
    EXPECT_EQ(engine.settleHeld(Panel::A, 1, true), LinkEngine::Settled::EnterByHand);
    enterByHand(typed(u"01"_s, u"08:01:00"_s, u"00999"_s));
    clock.advance(60);
    const QByteArray k = batching(Panel::A, u"101"_s, u"02"_s);
    const PanelClock before = clocksOnDisk().value(0);
    clock.advance(3);
    panelSends(Panel::A, madeAt(k, made1, "02345"));  // the first load's, late
    ticks(1);
    EXPECT_EQ(sent(Panel::A), ack);
    EXPECT_EQ(orderLine(1).ShippedLoads, u"0001"_s) << "counted once, by the hand entry";
    int onLine1 = 0;
    for (int n = 1; n <= records(); ++n)
        onLine1 += record(n).ScheduleNo == u"01"_s && record(n).MaterialWeights.startsWith(u"02345"_s);
    EXPECT_EQ(onLine1, 1) << "the hand entry replaced by the panel's record";
    ASSERT_EQ(view.told.size(), 1);
    EXPECT_TRUE(view.told[0].contains(u"손으로 입력하신 기록을 판넬의 기록으로 바꾸었습니다."_s));
    EXPECT_TRUE(view.told[0].contains(u"따로 하실 일은 없습니다."_s)) << view.told[0].toStdString();
    EXPECT_FALSE(view.told[0].contains(u"시계"_s)) << "nothing of the clock";
    ASSERT_EQ(queue(Panel::A).occupiedCount(), 1) << "the next load still to come";

    clock.advance(30);
    panelSends(Panel::A, madeAt(k, now() - 1, "01234"));
    ticks(1);
    EXPECT_EQ(sent(Panel::A), ack);
    EXPECT_EQ(record(records()).ScheduleNo, u"02"_s);
    EXPECT_EQ(orderLine(2).ShippedLoads, u"0001"_s);
    EXPECT_EQ(view.told.size(), 1) << "an ordinary batch: " << view.told.join(u'\n').toStdString();
    const QList<PanelClock> after = clocksOnDisk();
    ASSERT_EQ(after.size(), 1) << "the clock stands";
    EXPECT_GE(after[0].Earliest, before.Earliest);
    EXPECT_LE(after[0].Latest, before.Latest);
    EXPECT_FALSE(after[0].Doubt);

    // the truck's third load, its status lost: placed by its stamp, not in
    // the second's time
    clock.advance(40);
    panelSends(Panel::A, status({}));  // done with it
    ticks(2);
    sent(Panel::A);
    EXPECT_TRUE(engine.reserve(Panel::A, {u"03"_s, u"6.00"_s, u"101"_s, u"007"_s}, QString::fromLatin1(Day)));
    ticks(2);
    panelSends(Panel::A, "OK!");
    ticks(1);
    clock.advance(20);
    sent(Panel::A);
    panelSends(Panel::A, madeAt(k, now() - 1));
    ticks(1);
    EXPECT_EQ(sent(Panel::A), ack);
    EXPECT_EQ(orderLine(3).ShippedLoads, u"0002"_s) << "truck 109's and this one";
    EXPECT_EQ(view.told.size(), 1) << view.told.join(u'\n').toStdString();
}

// A truck's load settled as batched, its report not come; the truck's next
// load asked for, and the panel's "OK!" followed by a status that does not
// list it yet, then one that names it in slot 1: the panel held no load of
// that key when it took the request, so the load that comes into slot 1 is
// the one it took, begun after its "OK!", and its report is that load's, no
// box. With no panel clock measured yet, the settled load's report (lost, or
// come late) may be it as well: the row takes it, and the box names both.
TEST_F(LateReportTest, AStatusBetweenThePanelsOkAndItsLoadInSlot1TellsNothingOlder)
{
    heldForChecking(u"101"_s, u"01"_s);
    EXPECT_EQ(engine.settleHeld(Panel::A, 1, true), LinkEngine::Settled::EnterByHand);
    clock.advance(60);
    EXPECT_TRUE(engine.reserve(Panel::A, {u"02"_s, u"6.00"_s, u"101"_s, u"007"_s}, QString::fromLatin1(Day)));
    ticks(2);
    panelSends(Panel::A, "OK!");
    ticks(1);
    panelSends(Panel::A, status({}));  // taken before the panel lists it
    ticks(5);
    const QByteArray k = queue(Panel::A).row(1).Key;
    panelSends(Panel::A, status(k));
    ticks(10);
    clock.advance(3);
    sent(Panel::A);
    panelSends(Panel::A, madeAt(k, now() - 1));
    ticks(1);
    EXPECT_EQ(sent(Panel::A), ack);
    EXPECT_EQ(record(records()).ScheduleNo, u"02"_s);
    ASSERT_EQ(view.told.size(), 1);
    EXPECT_TRUE(
        view.told[0].contains(u"이 배합일 수 있는 작업: 예정 02 (2026-12-12, 판넬에 지시한 작업), 예정 01 "
                              u"(2026-12-12, '배합하였음'으로 정리)"_s))
        << view.told[0].toStdString();
}

// A load held for checking ("확인") that the panel did batch: the clerk
// answers "아니요", so it is asked for again and the panel takes it up; its
// held report comes seconds after, stamped half a minute before the panel's
// "OK!". With the line up the link saw its first batch too, and the stamp
// falls in it, before the row was asked again: it is the first asking's,
// counted on the row's line, the ordered volume raised by one load, and the
// clerk is told; the row waits on for its own. With the line lost between
// (or the program started again, which still knows of the first asking),
// the row takes it, told nothing: its own first asking explains the stamp,
// which measures nothing and leaves the clock in doubt. The batch the link
// saw is still to come: its report agrees with the clock kept, which stands
// as measured, and is the row's (or, where the row took the first, the
// first asking's, told so). Both batches count on the row's order line.
TEST_F(LateReportTest, AnOldStampMeasuresNothing)
{
    enum class Between { Nothing, LineLost, Restart };
    for (const Between between : {Between::Nothing, Between::LineLost, Between::Restart}) {
        SCOPED_TRACE(between == Between::Nothing        ? "the line up all along"
                         : between == Between::LineLost ? "the line lost between"
                                                        : "the program started again between");
        const bool lost = between != Between::Nothing;
        startedAfresh();
        clock.advance(3);
        panelSends(Panel::A, madeAt(queue(Panel::A).row(1).Key, now() - 1));
        ticks(1);
        const PanelClock measured = clocksOnDisk().value(0);
        const qint64 made = heldForChecking(u"102"_s, u"01"_s);
        const QByteArray k = queue(Panel::A).row(1).Key;
        clock.advance(30);
        if (between == Between::LineLost) {
            lineLost();
            lineBack();
        }
        EXPECT_EQ(engine.settleHeld(Panel::A, 1, false), LinkEngine::Settled::WaitsAgain);
        if (between == Between::Restart)
            restart();
        activeTicks(2);
        ASSERT_EQ(queue(Panel::A).row(1).Status, u"전송"_s) << "asked for again";
        sent(Panel::A);
        panelSends(Panel::A, "OK!");
        panelSends(Panel::A, status(k));
        activeTicks(2);
        sent(Panel::A);
        clock.advance(3);
        panelSends(Panel::A, madeAt(k, made, "01234"));  // the held report
        activeTicks(1);
        EXPECT_EQ(sent(Panel::A), ack);
        EXPECT_EQ(record(records()).ScheduleNo, u"01"_s);
        EXPECT_EQ(orderLine(1).ShippedLoads, u"0002"_s) << "truck 101's and this one";
        EXPECT_EQ(view.told.size(), lost ? 0 : 1) << view.told.join(u'\n').toStdString();
        if (!lost)
            EXPECT_EQ(queue(Panel::A).row(1).Key, k) << "the row waits on for its own batch";
        const QList<PanelClock> kept = clocksOnDisk();
        ASSERT_EQ(kept.size(), 1);
        EXPECT_GE(kept[0].Earliest, measured.Earliest) << "not moved by it";
        EXPECT_LE(kept[0].Latest, measured.Latest);
        EXPECT_EQ(kept[0].Doubt.has_value(), lost);

        clock.advance(30);  // the batch asked for again, made all the same
        panelSends(Panel::A, madeAt(k, now() - 1, "00500"));
        activeTicks(1);
        EXPECT_EQ(sent(Panel::A), ack);
        EXPECT_EQ(record(records()).ScheduleNo, u"01"_s) << "the row's second batch: on its line too";
        EXPECT_EQ(orderLine(1).ShippedLoads, u"0003"_s);
        EXPECT_EQ(orderLine(1).OrderedVolume, u"  18.00"_s)
            << "two reserved, and ordered again: one load more";
        ASSERT_EQ(view.told.size(), 1);
        EXPECT_TRUE(view.told[0].contains(u"두 배합 모두 예정에 집계하고 주문량에 한 대분을 더하였습니다."_s))
            << view.told[0].toStdString();
        EXPECT_FALSE(view.told[0].contains(u"시계"_s));
        const QList<PanelClock> then = clocksOnDisk();
        ASSERT_EQ(then.size(), 1);
        EXPECT_LE(then[0].Earliest, PanelBehind) << "measured from the batch the link saw, as it stands";
        EXPECT_GE(then[0].Latest, PanelBehind);
        stopAgain();
    }
}

// A row sent just before the program ended and settled "not batched" after
// the restart: held (the panel heard, "아니요") or deleted (the panel
// silent). What "queue.dat" then keeps of it.
std::optional<SettledLoad> LateReportTest::settledSentBeforeARestart(bool heard)
{
    const QByteArray k = startedAfresh(false);
    if (!engine.reserve(Panel::A, {u"02"_s, u"6.00"_s, u"102"_s, u"007"_s}, QString::fromLatin1(Day)))
        return std::nullopt;
    ticks(2);
    EXPECT_EQ(queue(Panel::A).row(2).Status, u"전송"_s);
    restart();
    if (heard)
        panelSends(Panel::A, status(k));
    activeTicks(2);
    if (!heard) {
        clock.advance(LinkEngine::SilentSeconds);
        activeTicks(1);
    }
    EXPECT_EQ(queue(Panel::A).row(2).Status, heard ? u"확인"_s : u"전송"_s) << "not sent again by itself";
    EXPECT_EQ(active->settleHeld(Panel::A, 2, false),
              heard ? LinkEngine::Settled::WaitsAgain : LinkEngine::Settled::Deleted);
    activeTicks(1);
    const QList<SettledLoad> kept = DecodeQueues(machine.readFile(u"c:\\zir\\queue.dat"_s))->settled;
    stopAgain();
    if (kept.size() != 1)
        return std::nullopt;
    return kept.front();
}

// Its first asking is kept as one the panel never answered (no "OK!" came
// for it). (One that was answered is kept as such: the held loads above.)
TEST_F(LateReportTest, AFirstAskingNeverAnsweredIsKeptSo)
{
    const std::optional<SettledLoad> kept = settledSentBeforeARestart(true);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->Settled, SettledLoad::Answer::AskedAgain);
    EXPECT_TRUE(kept->Unanswered);
}

// So too one deleted while the panel stays silent: a batch its stamp alone
// places there, while a load the panel did answer waits, may be on a clock
// changed since.
TEST_F(LateReportTest, ARequestDeletedUnansweredAfterARestartIsKeptSo)
{
    const std::optional<SettledLoad> kept = settledSentBeforeARestart(false);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->Settled, SettledLoad::Answer::Deleted);
    EXPECT_TRUE(kept->Unanswered);
}

// A truck's load held for checking and settled as batched, entered by hand
// (with a time other than the panel's stamp); its next load asked for and
// taken up; then the first load's report, held back by the panel, stamped in
// the first load's time. With the line up all along, the link saw the first
// load's batch too: the report is its own, replacing the hand entry. With
// the line lost between, what the link saw of it is forgotten: the stamp,
// before the link saw the next load begin and in the first load's time on
// the clock as measured, decides nothing; the row asked for takes it, one
// box names both loads and says the program will put it right, and the
// clock is in doubt. The next load's own report then agrees with the clock
// kept: the earlier report was not the next load's. The first load's hand
// entry, typed with another time, may be another batch: it stays, and the
// earlier report moves to no order line, in one box that names the entry
// to check. Either way each order line counts its loads once.
TEST_F(LateReportTest, AnOldReportAfterThePanelTookTheNextLoadGoesToItsOwnLoad)
{
    for (const bool lost : {false, true}) {
        SCOPED_TRACE(lost ? "the line lost between" : "the line up all along");
        const QByteArray k = oldReportAfterNextLoad(lost);
        EXPECT_EQ(sent(Panel::A).right(ack.size()), ack);
        ASSERT_EQ(view.told.size(), 1);
        const QString& told = view.told[0];
        if (lost) {
            EXPECT_EQ(record(records()).ScheduleNo, u"02"_s) << "the row asked for";
            EXPECT_TRUE(
                told.contains(u"이 배합일 수 있는 작업: 예정 02 (2026-12-12, 판넬에 지시한 작업), 예정 01 "
                              u"(2026-12-12, '배합하였음'으로 정리)"_s))
                << told.toStdString();
            EXPECT_TRUE(
                told.contains(u"판넬이 찍은 배합 시각이 판넬이 지금의 작업을 받은 때보다 이릅니다."_s));
            EXPECT_TRUE(told.contains(u"프로그램이 출하 일보와 예정을 바로잡습니다."_s));
            EXPECT_FALSE(told.contains(u"판넬의 날짜와 시각을 확인하시기 바랍니다."_s))
                << "the clock is not doubted";
            const QList<PanelClock> kept = clocksOnDisk();
            ASSERT_EQ(kept.size(), 1);
            EXPECT_TRUE(kept[0].Doubt.has_value()) << "the clock stands, in doubt";
        } else {
            EXPECT_TRUE(told.contains(u"손으로 입력하신 기록을 판넬의 기록으로 바꾸었습니다."_s))
                << told.toStdString();
            EXPECT_FALSE(told.contains(u"가릴 수 없습니다"_s));
        }

        clock.advance(5);
        panelSends(Panel::A, madeAt(k, now() - 1, "00500"));  // the next load's own
        ticks(1);
        EXPECT_EQ(sent(Panel::A), ack);
        EXPECT_EQ(records(), lost ? 5 : 4)
            << "trucks 109's and 101's, the first load's (its hand entry replaced, or beside it), the next "
               "load's";
        int hands = 0;
        for (int n = 1; n <= records(); ++n) {
            if (record(n).MaterialWeights.startsWith(u"01234"_s))
                EXPECT_EQ(record(n).ScheduleNo, lost ? u"  "_s : u"01"_s) << "the first load's batch";
            if (record(n).MaterialWeights.startsWith(u"00500"_s))
                EXPECT_EQ(record(n).ScheduleNo, u"02"_s) << "the next load's on its own";
            hands += record(n).MaterialWeights.startsWith(u"00999"_s);
        }
        EXPECT_EQ(hands, lost ? 1 : 0) << "the hand entry replaced only where the link saw its batch";
        EXPECT_EQ(orderLine(1).ShippedLoads, u"0002"_s)
            << "truck 101's and the first load, by its hand entry";
        EXPECT_EQ(orderLine(2).ShippedLoads, u"0001"_s);
        const std::optional<StoredQueues> onDisk = DecodeQueues(machine.readFile(u"c:\\zir\\queue.dat"_s));
        ASSERT_TRUE(onDisk);
        EXPECT_TRUE(onDisk->lent.isEmpty());
        ASSERT_FALSE(onDisk->clocks.isEmpty());
        EXPECT_FALSE(onDisk->clocks[0].Doubt.has_value()) << "the doubt settled";
        if (lost) {
            ASSERT_EQ(view.told.size(), 2) << view.told.join(u'\n').toStdString();
            const QString& moved = view.told[1];
            EXPECT_TRUE(moved.contains(u"앞서 예정 02의 배합으로 기록한 배합(배합 시각 "_s))
                << moved.toStdString();
            EXPECT_TRUE(moved.contains(u"예정 02의 배합이 아니었으므로 예정 없는 출하로 옮겼습니다."_s));
            EXPECT_TRUE(
                moved.contains(u"손으로 입력하신 작업(예정 01 (2026-12-12))의 배합일 수 있습니다."_s));
            EXPECT_TRUE(moved.contains(u"둘 중 하나를 삭제하시기 바랍니다."_s));
            EXPECT_FALSE(moved.contains(u"따로 하실 일은 없습니다."_s));
            EXPECT_FALSE(moved.contains(u"시계"_s));
        } else {
            for (const SettledLoad& s : onDisk->settled)
                EXPECT_EQ(s.Now, SettledLoad::State::Reported) << "no settled load waits";
            EXPECT_EQ(view.told.size(), 1) << view.told.join(u'\n').toStdString();
        }
    }
}

// A panel's clock that drifts a second a minute from this computer's, either
// way, over forty loads a minute apart: followed by the reports that measure
// it, so none is taken for a moved clock.
TEST_F(LateReportTest, ADriftingPanelClockIsFollowed)
{
    for (const int way : {1, -1}) {
        SCOPED_TRACE(way > 0 ? "losing" : "gaining");
        writeOrderLine(2);
        startedAfresh();
        clock.advance(3);
        panelSends(Panel::A, madeAt(queue(Panel::A).row(1).Key, now() - 1));
        ticks(1);
        qint64 drift = 0;
        for (int n = 0; n < 40; ++n) {
            clock.advance(55);
            drift += way;
            const QByteArray k = batching(Panel::A, u"10"_s + QString::number(n % 10), u"02"_s);
            clock.advance(3);
            panelSends(Panel::A, madeAt(k, now() - 1 - drift));
            ticks(1);
            ASSERT_EQ(sent(Panel::A), ack);
            ASSERT_TRUE(view.told.isEmpty()) << n << ": " << view.told.join(u'\n').toStdString();
        }
        EXPECT_EQ(orderLine(2).ShippedLoads, u"0040"_s);
        const QList<PanelClock> clocks = clocksOnDisk();
        ASSERT_EQ(clocks.size(), 1);
        // within a second or two of it: each measure agrees with the last
        // but for the second it drifted since
        EXPECT_LE(clocks[0].Earliest, PanelBehind + drift + 2);
        EXPECT_GE(clocks[0].Latest, PanelBehind + drift - 2);
        EXPECT_LE(clocks[0].Latest - clocks[0].Earliest, 6) << "as exact as the measures allow";
    }
}

// Two loads of one truck a minute apart, the line up; the panel's clock set
// back by 40 s between them, less than the gap: the second's stamp, before
// the link saw it begin with no older load of it waiting, is told as a clock
// set back or an older report (not a drift), its load the one asked for;
// one report does not change the clock: it stands in doubt until the next
// report, on the clock set back, settles it without a second word.
TEST_F(LateReportTest, AClockSetBackByLessThanTheGapBetweenTwoLoadsIsTold)
{
    promptLoad();
    const QByteArray k = batching(Panel::A, u"101"_s, u"01"_s);
    clock.advance(3);
    panelSends(Panel::A, madeAt(k, now() - 1));
    ticks(1);
    panelSends(Panel::A, status({}));  // done with it
    ticks(2);
    clock.advance(60);
    batching(Panel::A, u"101"_s, u"02"_s);
    clock.advance(3);
    panelSends(Panel::A, madeAt(k, now() - 1 - 40));
    ticks(1);
    EXPECT_EQ(sent(Panel::A), ack);
    EXPECT_EQ(record(records()).ScheduleNo, u"02"_s);
    ASSERT_EQ(view.told.size(), 1);
    EXPECT_TRUE(view.told[0].contains(u"판넬의 시계가 늦춰졌거나"_s)) << view.told[0].toStdString();
    EXPECT_TRUE(view.told[0].contains(u"보다 약 2분 이릅니다."_s))
        << "against this computer's time: 40 s and the panel's own 95 s: " << view.told[0].toStdString();
    QList<PanelClock> clocks = clocksOnDisk();
    ASSERT_EQ(clocks.size(), 1);
    EXPECT_LE(clocks[0].Earliest, PanelBehind) << "one report changes nothing";
    EXPECT_GE(clocks[0].Latest, PanelBehind);
    ASSERT_TRUE(clocks[0].Doubt);
    EXPECT_LE(clocks[0].Doubt->Earliest, PanelBehind + 40);
    EXPECT_GE(clocks[0].Doubt->Latest, PanelBehind + 40);

    panelSends(Panel::A, status({}));
    ticks(2);
    clock.advance(60);
    const QByteArray k3 = batching(Panel::A, u"103"_s, u"03"_s);
    clock.advance(3);
    panelSends(Panel::A, madeAt(k3, now() - 1 - 40));
    ticks(1);
    EXPECT_EQ(record(records()).ScheduleNo, u"03"_s);
    EXPECT_EQ(view.told.size(), 1) << "told once: " << view.told.join(u'\n').toStdString();
    clocks = clocksOnDisk();
    ASSERT_EQ(clocks.size(), 1);
    EXPECT_FALSE(clocks[0].Doubt) << "settled";
    EXPECT_LE(clocks[0].Earliest, PanelBehind + 40);
    EXPECT_GE(clocks[0].Latest, PanelBehind + 40);
}

// A panel clock set three hours behind: the report that shows it is told as
// a clock set back or an older report; the next, on the same clock, settles
// it, and the clock far off is told once with what it does to the log and
// what to do; not again at each report. Put right, its next report is not
// called fast: the box says the clock seems changed since it was measured,
// against this computer's time, and asks for no correction of the record;
// the next settles it near this computer's, and nothing more is told.
TEST_F(LateReportTest, AClockFarOffIsToldOnceAndPutRightIsNotCalledFast)
{
    promptLoad();
    const auto load = [&](const char* truck, qint64 panelOff) {
        const QByteArray k = batching(Panel::A, QString::fromLatin1(truck), u"01"_s);
        clock.advance(3);
        panelSends(Panel::A, madeAt(k, now() - 1 - panelOff));
        ticks(1);
        EXPECT_EQ(sent(Panel::A), ack);
        clock.advance(60);
    };
    constexpr qint64 Hours3 = 3 * 3600;
    load("101", Hours3);  // set back while the line was up: told as such, and how far
    ASSERT_EQ(view.told.size(), 1);
    EXPECT_TRUE(view.told[0].contains(u"판넬의 시계가 늦춰졌거나"_s)) << view.told[0].toStdString();
    EXPECT_TRUE(view.told[0].contains(u"보다 약 3시간 2분 이릅니다."_s));
    load("102", Hours3);
    ASSERT_EQ(view.told.size(), 2);
    EXPECT_TRUE(view.told[1].contains(u"A판넬의 시계가 이 컴퓨터의 시계보다 약 3시간 "_s))
        << view.told[1].toStdString();
    EXPECT_TRUE(view.told[1].contains(u"분 늦습니다."_s));
    EXPECT_TRUE(view.told[1].contains(u"판넬의 날짜와 시각을 맞추시기 바랍니다."_s));
    load("103", Hours3);
    load("104", Hours3);
    EXPECT_EQ(view.told.size(), 2) << "not again at each report";
    ASSERT_TRUE(clocksOnDisk().value(0).Told);

    load("105", 0);  // put right
    ASSERT_EQ(view.told.size(), 3);
    const QString& moved = view.told[2];
    EXPECT_FALSE(moved.contains(u"빠른"_s)) << moved.toStdString();
    EXPECT_TRUE(moved.contains(u"판넬의 시계가 그 뒤에 바뀐 것 같습니다."_s)) << moved.toStdString();
    EXPECT_FALSE(moved.contains(u"바로잡으시기"_s)) << "the stamp is right on this computer's clock";
    EXPECT_TRUE(moved.contains(u"판넬이 찍은 배합 시각은 기록이 들어온 때의 이 컴퓨터 시각("_s));
    EXPECT_TRUE(moved.contains(u")보다 약 2분 이릅니다."_s)) << "96 s, the panel's own lag";
    EXPECT_TRUE(moved.indexOf(u"출하 일보에 기록하였습니다."_s) < moved.indexOf(u"바뀐 것 같습니다"_s))
        << "what was done first";
    load("106", 0);
    EXPECT_EQ(view.told.size(), 3) << "settled near this computer's: nothing to tell";
    EXPECT_FALSE(clocksOnDisk().value(0).Told);
    EXPECT_FALSE(clocksOnDisk().value(0).Doubt);
}

// A panel's clock measured twenty minutes behind, then set two minutes ahead
// while the same truck's two loads were each held at the panel with their
// reports, and settled by the clerk as batched; then both reports come. The
// clock kept cannot be true for either, and the link saw both batches: the
// first report is the older load's (the panel reports in order), named in
// one box with the other it may be, and measures nothing; the second is the
// other's, seen alone, and measures the clock anew. Each batch ends on its
// own load, counted once, and no settled load waits.
TEST_F(LateReportTest, TwoHeldReportsOfOneTruckAfterTheClockMovedEachGoToTheirOwnLoad)
{
    constexpr qint64 Before = 20 * 60, After = -2 * 60;
    writeOrderLine(2);
    const QByteArray first = batching(Panel::A, u"109"_s, u"03"_s);
    clock.advance(3);
    panelSends(Panel::A, madeAt(first, now() - 1, "01000", Before));
    ticks(1);
    sent(Panel::A);
    ASSERT_EQ(clocksOnDisk().size(), 1);
    view.told.clear();

    qint64 made[2];
    QByteArray k;
    for (int n = 0; n < 2; ++n) {
        k = batching(Panel::A, u"005"_s, n == 0 ? u"01"_s : u"02"_s);
        clock.advance(20);
        made[n] = now();
        panelSends(Panel::A, status({}));  // its report held back
        ticks(2);
        ASSERT_EQ(queue(Panel::A).row(1).Status, u"확인"_s);
        EXPECT_EQ(engine.settleHeld(Panel::A, 1, true), LinkEngine::Settled::EnterByHand);
        clock.advance(10);
    }
    sent(Panel::A);
    panelSends(Panel::A, madeAt(k, made[0], "01111", After));
    ticks(1);
    panelSends(Panel::A, madeAt(k, made[1], "02222", After));
    ticks(1);
    EXPECT_EQ(sent(Panel::A), ack + ack);

    for (int n = 1; n <= records(); ++n) {
        if (record(n).MaterialWeights.startsWith(u"01111"_s))
            EXPECT_EQ(record(n).ScheduleNo, u"01"_s) << "the first load's on its own line";
        if (record(n).MaterialWeights.startsWith(u"02222"_s))
            EXPECT_EQ(record(n).ScheduleNo, u"02"_s) << "the second load's on its own line";
    }
    EXPECT_EQ(records(), 3);
    EXPECT_EQ(orderLine(1).ShippedLoads, u"0001"_s);
    EXPECT_EQ(orderLine(2).ShippedLoads, u"0001"_s);
    const std::optional<StoredQueues> onDisk = DecodeQueues(machine.readFile(u"c:\\zir\\queue.dat"_s));
    ASSERT_TRUE(onDisk);
    for (const SettledLoad& s : onDisk->settled)
        EXPECT_EQ(s.Now, SettledLoad::State::Reported) << "no settled load waits";
    ASSERT_EQ(onDisk->clocks.size(), 1) << "measured anew from the second";
    EXPECT_LE(onDisk->clocks[0].Earliest, After);
    EXPECT_GE(onDisk->clocks[0].Latest, After);

    ASSERT_EQ(view.told.size(), 2) << view.told.join(u'\n').toStdString();
    const QString& doubted = view.told[0];
    EXPECT_TRUE(
        doubted.contains(u"예정 01 (2026-12-12, '배합하였음'으로 정리)의 배합으로 출하 일보에 기록하고 "
                         u"예정에 집계하였습니다."_s))
        << doubted.toStdString();
    EXPECT_TRUE(
        doubted.contains(u"이 배합일 수 있는 작업: 예정 01 (2026-12-12, '배합하였음'으로 정리), 예정 02 "
                         u"(2026-12-12, '배합하였음'으로 정리)"_s));
    EXPECT_TRUE(doubted.contains(u"판넬의 시계가 빠른 것 같습니다."_s)) << "stamped after it came";
    EXPECT_TRUE(view.told[1].contains(u"예정 02, 6.00, 2026-12-12)의 판넬 배합 기록"_s))
        << view.told[1].toStdString();
    EXPECT_FALSE(view.told[1].contains(u"시계"_s));
}

// A panel's clock set back ten minutes while a settled load of a truck,
// asked for a quarter of an hour before, waits for its report. The truck's
// next load is reported while the link watched: its stamp, ten minutes
// before the link saw it begin, falls in the settled load's time, so it
// decides nothing, the row asked for takes it and the clock is in doubt.
// The next report the link sees, of another truck, stands off the same way:
// the clock was set back, measured anew and told once (how far, and that the
// earlier record stands); the reports after it are told nothing.
TEST_F(LateReportTest, AClockSetBackWhileAnOlderLoadWaitsIsToldByTheNextReport)
{
    constexpr qint64 SetBack = 600;
    promptLoad();
    heldForChecking(u"101"_s, u"01"_s);
    EXPECT_EQ(engine.settleHeld(Panel::A, 1, true), LinkEngine::Settled::EnterByHand);
    clock.advance(15 * 60);
    writeOrderLine(2);
    const QByteArray k = batching(Panel::A, u"101"_s, u"02"_s);
    clock.advance(3);
    panelSends(Panel::A, madeAt(k, now() - 1, "01234", PanelBehind + SetBack));
    ticks(1);
    EXPECT_EQ(sent(Panel::A), ack);
    EXPECT_EQ(record(records()).ScheduleNo, u"02"_s) << "the row asked for";
    ASSERT_EQ(view.told.size(), 1);
    EXPECT_TRUE(view.told[0].contains(u"이 배합일 수 있는 작업"_s)) << view.told[0].toStdString();
    ASSERT_TRUE(clocksOnDisk().value(0).Doubt.has_value());

    const auto load = [&](const char* truck, const char* line) {
        const QByteArray next = batching(Panel::A, QString::fromLatin1(truck), QString::fromLatin1(line));
        clock.advance(3);
        panelSends(Panel::A, madeAt(next, now() - 1, "01000", PanelBehind + SetBack));
        ticks(1);
        EXPECT_EQ(sent(Panel::A), ack);
        clock.advance(30);
    };
    load("102", "03");
    // the settled load's own report can no longer come: let go, and the
    // clock set back told
    ASSERT_EQ(view.told.size(), 3) << view.told.join(u'\n').toStdString();
    EXPECT_TRUE(view.told[1].contains(u"더 기다리지 않습니다."_s)) << view.told[1].toStdString();
    const QString& told = view.told[2];
    EXPECT_TRUE(told.contains(u"A판넬의 시계가 약 10분 늦춰진 것 같습니다."_s)) << told.toStdString();
    EXPECT_TRUE(told.contains(u"(차량 101 (예정 02, 배합 시각 "_s));
    EXPECT_TRUE(told.contains(u"은 기록한 대로 그 작업의 배합입니다."_s));
    EXPECT_TRUE(told.contains(u"A판넬의 시계가 이 컴퓨터의 시계보다 약 12분 늦습니다."_s))
        << "far off: told once";
    const QList<PanelClock> clocks = clocksOnDisk();
    ASSERT_EQ(clocks.size(), 1);
    EXPECT_FALSE(clocks[0].Doubt.has_value());
    EXPECT_LE(clocks[0].Earliest, PanelBehind + SetBack);
    EXPECT_GE(clocks[0].Latest, PanelBehind + SetBack);
    EXPECT_EQ(record(1 + records() - 2).ScheduleNo, u"02"_s) << "the earlier record stands";
    load("103", "03");
    load("104", "03");
    EXPECT_EQ(view.told.size(), 3) << "told once: " << view.told.join(u'\n').toStdString();
    EXPECT_EQ(orderLine(2).ShippedLoads, u"0001"_s);
}

// A report recorded with no order line, named as a load settled as not
// batched, was that load's: a later report of the truck, placed by the clock
// as kept at that load's time, is never counted there, even with another
// report of the truck between them.
TEST_F(LateReportTest, ALoadNamedByAnEarlierReportTakesNoLaterOne)
{
    constexpr qint64 SetBack = 600;
    writeOrderLine(4);
    promptLoad();
    clock.advance(300);
    const qint64 asked = now();
    const QByteArray k = batching(Panel::A, u"101"_s, u"01"_s);
    settledSilent(Panel::A, false);
    // the line lost and back, the panel on a clock set back ten minutes:
    // the deleted load's batch, stamped after truck 109's
    lineLost();
    lineBack();
    clock.advance(asked + 450 - now());
    panelSends(Panel::A, madeAt(k, now(), "01111", PanelBehind + SetBack));
    ticks(1);
    EXPECT_EQ(sent(Panel::A), ack);
    ASSERT_EQ(view.told.size(), 1);
    EXPECT_TRUE(view.told[0].contains(u"예정 없는 출하로 출하 일보에 기록하였습니다."_s))
        << view.told[0].toStdString();
    EXPECT_TRUE(view.told[0].contains(u"예정 01 (2026-12-12, '배합하지 않았음'으로 정리)"_s));
    for (const char* line : {"02", "04"}) {
        SCOPED_TRACE(line);
        // (a panel that lists no statuses now: the link sees no batch begin)
        const QByteArray next = askedUnseen(Panel::A, u"101"_s, QString::fromLatin1(line));
        clock.advance(3);
        // (on the clock as kept, the last is made while line 01 waited)
        panelSends(Panel::A, madeAt(next, now() - 1, "01000", PanelBehind + SetBack));
        ticks(1);
        EXPECT_EQ(sent(Panel::A), ack);
        EXPECT_EQ(record(records()).ScheduleNo, QString::fromLatin1(line)) << "the row asked for";
        clock.advance(asked + SetBack + 10 - now() - 5);
    }
    EXPECT_EQ(orderLine(1).ShippedLoads, u"0000"_s);
    EXPECT_EQ(orderLine(2).ShippedLoads, u"0001"_s);
    EXPECT_EQ(orderLine(4).ShippedLoads, u"0001"_s);
}

// Three loads of one truck, the panel's clock not measured: the first held
// and settled as batched, its report held back; each report comes once the
// next load is asked for (the panel lists no statuses), so each is taken by
// that next load, lent. The third
// load's own report then puts all three right: each on its own order line,
// each line counting one load, the clerk told of each move.
TEST_F(LateReportTest, AChainOfLentReportsEndsWithEachOnItsOwnLoad)
{
    const auto [k, made] = lentChain();
    view.told.clear();
    panelSends(Panel::A, madeAt(k, made, "01333"));
    ticks(2);
    EXPECT_EQ(sent(Panel::A), ack);
    eachOnItsLine();
    ASSERT_EQ(view.told.size(), 2) << view.told.join(u'\n').toStdString();
    EXPECT_TRUE(view.told[0].contains(u"예정 03의 배합으로 기록한 배합"_s)) << view.told[0].toStdString();
    EXPECT_TRUE(view.told[0].contains(u"먼저 지시한 예정 02"_s));
    EXPECT_TRUE(view.told[1].contains(u"예정 02의 배합으로 기록한 배합"_s)) << view.told[1].toStdString();
    EXPECT_TRUE(view.told[1].contains(u"먼저 지시한 예정 01"_s));
}

// The two moves of such a chain are staged on disk like any batch: a
// failing write at any of its three steps, and a restart then, leaves each
// batch once, on its own line, counted once.
TEST_F(LateReportTest, AChainCutShortByACrashFinishesOnceAfterTheRestart)
{
    for (const int failing : {1, 2, 3}) {
        SCOPED_TRACE(failing);
        const auto [k, made] = lentChain();
        crashedAndRepeated(madeAt(k, made, "01333"), failing);
        eachOnItsLine();
        stopAgain();
    }
}

// A report moved off a lent load's line is staged on disk like any batch: a
// failing write between its two steps, and a restart then, leaves every
// batch once in the log and counted once.
TEST_F(LateReportTest, AMoveCutShortByACrashFinishesOnceAfterTheRestart)
{
    for (const int failing : {1, 2}) {
        SCOPED_TRACE(failing == 1 ? "the first write failing" : "the second write failing");
        const QByteArray k = oldReportAfterNextLoad(true);
        ASSERT_EQ(record(records()).ScheduleNo, u"02"_s);
        sent(Panel::A);

        clock.advance(5);
        crashedAndRepeated(madeAt(k, now() - 1, "00500"), failing);
        int first = 0, next = 0, hand = 0;
        for (int n = 1; n <= records(); ++n) {
            first += record(n).MaterialWeights.startsWith(u"01234"_s) && record(n).ScheduleNo == u"  "_s;
            next += record(n).MaterialWeights.startsWith(u"00500"_s) && record(n).ScheduleNo == u"02"_s;
            hand += record(n).MaterialWeights.startsWith(u"00999"_s);
        }
        EXPECT_EQ(first, 1) << "moved to no order line once";
        EXPECT_EQ(next, 1);
        EXPECT_EQ(hand, 1) << "the hand entry of another time stays";
        EXPECT_EQ(records(), 5);
        EXPECT_EQ(orderLine(1).ShippedLoads, u"0002"_s);
        EXPECT_EQ(orderLine(2).ShippedLoads, u"0001"_s);
        stopAgain();
    }
}

// The clerk moved the doubted record to the first load's order line on the
// log screen before the next load's own report came, leaving the hand entry:
// the program leaves the clerk's record as it is, records the next load's
// own batch, and its one box names exactly what is left: the hand entry of
// the same batch to delete.
TEST_F(LateReportTest, AMoveAfterTheClerkCorrectedTheRecordTellsWhatIsLeft)
{
    const QByteArray k = oldReportAfterNextLoad(true);
    const ShipmentRecord doubted = record(records());
    ASSERT_EQ(doubted.ScheduleNo, u"02"_s);
    ShipmentRecord corrected = doubted;
    corrected.ScheduleNo = u"01"_s;
    rewriteRecord(doubted, corrected);
    sent(Panel::A);

    clock.advance(5);
    panelSends(Panel::A, madeAt(k, now() - 1, "00500"));
    ticks(1);
    EXPECT_EQ(sent(Panel::A), ack);
    ASSERT_EQ(view.told.size(), 2);
    const QString& told = view.told[1];
    EXPECT_TRUE(told.contains(u"고치신 대로 두었습니다."_s)) << told.toStdString();
    EXPECT_TRUE(
        told.contains(u"예정 01에 손으로 입력하신 기록은 같은 배합이므로 출하 일보 정리 업무에서 삭제하시기 "
                      u"바랍니다."_s));
    EXPECT_TRUE(told.contains(u"이번 배합은 예정 02의 배합으로 새로 기록하였습니다."_s));
    EXPECT_FALSE(told.contains(u"따로 하실 일은 없습니다."_s));
    EXPECT_FALSE(told.contains(u"그 기록의 예정을"_s)) << "its order line is right already";
    int onLine1 = 0, onLine2 = 0;
    for (int n = 1; n <= records(); ++n) {
        onLine1 += record(n).MaterialWeights.startsWith(u"01234"_s) && record(n).ScheduleNo == u"01"_s;
        onLine2 += record(n).MaterialWeights.startsWith(u"00500"_s) && record(n).ScheduleNo == u"02"_s;
    }
    EXPECT_EQ(onLine1, 1) << "the clerk's, once";
    EXPECT_EQ(onLine2, 1);
    EXPECT_EQ(orderLine(1).ShippedLoads, u"0002"_s) << "truck 101's and the hand entry";
    EXPECT_EQ(orderLine(2).ShippedLoads, u"0001"_s);
}

// A panel clock far off is told once for each change of it: a clock three
// hours behind that drifts three seconds a load is told at its first
// measure only; after this computer's own clock was stepped two hours, the
// far-off box says which clock moved and asks which one is right.
TEST_F(LateReportTest, AFarClockIsToldOnceForEachChange)
{
    constexpr qint64 Hours3 = 3 * 3600;
    promptLoad();
    const auto load = [&](const char* truck, qint64 behind) {
        const QByteArray k = batching(Panel::A, QString::fromLatin1(truck), u"01"_s);
        clock.advance(3);
        panelSends(Panel::A, madeAt(k, now() - 1, "01000", behind));
        ticks(1);
        EXPECT_EQ(sent(Panel::A), ack);
        panelSends(Panel::A, status({}));  // done with it
        ticks(1);
        sent(Panel::A);
        clock.advance(60);
    };
    {
        SCOPED_TRACE("a far clock that drifts");
        for (int n = 0; n < 9; ++n)
            load("101", PanelBehind + Hours3 + 3 * n);
        // (the first report puts the clock in doubt, the second settles it)
        ASSERT_EQ(view.told.size(), 2) << view.told.join(u'\n').toStdString();
        EXPECT_TRUE(view.told[1].contains(u"A판넬의 시계가 이 컴퓨터의 시계보다 약 3시간 "_s));
    }
    {
        SCOPED_TRACE("this computer's clock stepped");
        view.told.clear();
        load("102", PanelBehind);  // the panel's clock put right
        view.told.clear();
        clock.setSeconds(clock.secondsSinceMidnight() + 2 * 3600);
        ticks(1);
        load("103", PanelBehind + 2 * 3600);  // the panel's clock did not move
        ASSERT_EQ(view.told.size(), 1) << view.told.join(u'\n').toStdString();
        const QString& told = view.told[0];
        EXPECT_TRUE(
            told.contains(u"이 컴퓨터의 시계가 A판넬의 시계를 잰 뒤에 약 2시간 앞으로 옮겨졌습니다."_s))
            << told.toStdString();
        EXPECT_TRUE(told.contains(u"이제 A판넬의 시계가 이 컴퓨터의 시계보다 약 2시간 2분 늦습니다."_s));
        EXPECT_TRUE(told.contains(u"어느 쪽 시계가 맞는지 확인하시고"_s));
        EXPECT_FALSE(told.contains(u"판넬의 날짜와 시각을 맞추시기 바랍니다."_s));
        load("104", PanelBehind + 2 * 3600);
        EXPECT_EQ(view.told.size(), 1) << "told once";
    }
}

// Two loads of truck 005 settled as batched, their reports held back by the
// panel, each load 100 s in the panel; the line is lost and back, so what
// the link saw of them is gone. The first one's report comes: the clock as
// kept chooses between the two. Where the panel's clock was put a minute
// and a half ahead meanwhile, that puts it on the second load, with no
// word; the two reports of other trucks that show the clock changed then
// name that record for the clerk to check. Where a report the link saw
// agreed with the clock after it, and the clock changed only then, the
// record stands on its own load and nothing names it.
TEST_F(LateReportTest, AClockFoundChangedNamesTheRecordsItsOldReadingPlaced)
{
    heldReportAroundAClockChange(true);
}
TEST_F(LateReportTest, AClockThatAgreedSinceNamesNoRecordWhenFoundChanged)
{
    heldReportAroundAClockChange(false);
}

// A load settled as batched whose report is held back (what the link saw of
// it lost with the line), and a later load of its truck the link sees
// batching; the panel's clock is put 70 s ahead
// unseen, so the held report's stamp, on the clock as kept, falls within the
// later load's batch: taken for it, with no word (an older load could be it
// only on another clock). Two reports of other trucks then show the clock
// changed: that box names the record for the clerk to check.
TEST_F(LateReportTest, ABatchTheLinkSawChosenByTheClockIsNamedWhenTheClockIsFoundChanged)
{
    constexpr qint64 Ahead = PanelBehind - 70;
    promptLoad();
    const auto [k, made] = heldAndSettledBatched("01");
    lineLost();  // what the link saw of it is gone
    lineBack();
    EXPECT_EQ(batching(Panel::A, u"005"_s, u"02"_s), k);
    clock.advance(30);
    view.told.clear();
    panelSends(Panel::A, madeAt(k, made, "01111", Ahead));
    ticks(1);
    EXPECT_EQ(sent(Panel::A), ack);
    ASSERT_EQ(records(), 2);
    EXPECT_EQ(record(2).ScheduleNo, u"02"_s);
    EXPECT_TRUE(view.told.isEmpty()) << view.told.join(u'\n').toStdString();
    for (const char* truck : {"102", "103"}) {
        promptLoad(Panel::A, truck, Ahead);
        clock.advance(30);
    }
    const QString told = view.told.join(u'\n');
    EXPECT_TRUE(told.contains(u"시계가 그 뒤에 바뀐 것 같습니다"_s)) << told.toStdString();
    EXPECT_TRUE(told.contains(u"가린 기록(차량 005 (배합 시각 "_s)) << told.toStdString();
    EXPECT_TRUE(
        told.contains(u", 예정 02))은 시계가 바뀐 뒤에 배합한 것이면 다른 작업의 배합일 수 있습니다."_s))
        << told.toStdString();
}

// The panel's "OK!" to a request, while its last status (come after the
// request went out) listed a load of the same truck, mix and volume in slot
// 2: the panel may hold an older one of that key, so the load that comes
// into slot 1 began after that status, not after the "OK!": the clock is
// measured from there. (A request of a key the panel is heard holding is
// not sent until it no longer lists it.)
TEST_F(LateReportTest, AnOkWhileTheKeyStoodInReserveDatesNothing)
{
    const QByteArray k = key("007", "6.00", "101");
    EXPECT_TRUE(engine.reserve(Panel::A, {u"01"_s, u"6.00"_s, u"101"_s, u"007"_s}, QString::fromLatin1(Day)));
    ticks(2);
    ASSERT_EQ(queue(Panel::A).row(1).Status, u"전송"_s);
    const qint64 t1 = now();
    panelSends(Panel::A, status(key("007", "6.00", "109"), k));  // before its answer
    ticks(1);
    clock.advance(40);
    panelSends(Panel::A, "OK!");
    ticks(1);
    panelSends(Panel::A, status(k));
    ticks(1);
    clock.advance(3);
    sent(Panel::A);
    panelSends(Panel::A, madeAt(k, t1 + 20));
    ticks(1);
    EXPECT_EQ(sent(Panel::A), ack);
    EXPECT_EQ(record(records()).ScheduleNo, u"01"_s);
    const QList<PanelClock> clocks = clocksOnDisk();
    ASSERT_EQ(clocks.size(), 1);
    EXPECT_LE(clocks[0].Earliest, PanelBehind) << "begun after the status, not after the \"OK!\"";
    EXPECT_GE(clocks[0].Latest, PanelBehind);
}

}  // namespace

// An earlier report moved to an older load where several may be it: its
// box names each, with the batch time to look up, and does not say there
// is nothing to do; nor where the report that moved it may be another
// load's.
TEST(LateReportText, AMoveToOneOfSeveralOlderLoadsNamesThem)
{
    BatchRecorder::Recorded done;
    done.record.Panel = u"A"_s;
    done.record.TruckNo = u"102"_s;
    done.record.ScheduleNo = u"04"_s;
    done.record.ShipDate = u"2026-12-12"_s;
    done.record.ShipTime = u"11:16:58"_s;
    done.day = u"20261212"_s;
    done.movedFrom = u"05"_s;
    done.movedFor = u"2026-12-12 11:18:15"_s;
    done.late = BatchRecorder::Recorded::Late::Recorded;
    const auto settledOn = [](const char* line, SettledLoad::Answer answer) {
        LoadCandidate l;
        l.Is = LoadCandidate::Kind::Settled;
        l.OrderLine = QString::fromLatin1(line);
        l.Day = u"20261212"_s;
        l.Answer = answer;
        return l;
    };
    const QString one = LinkEngine::recordedText(done);
    EXPECT_TRUE(one.contains(u"따로 하실 일은 없습니다."_s)) << "one older load: nothing to check";
    BatchRecorder::Doubt older;
    older.olderMayBe
        = {settledOn("04", SettledLoad::Answer::EnterByHand), settledOn("02", SettledLoad::Answer::Deleted)};
    done.doubt = older;
    const QString several = LinkEngine::recordedText(done);
    EXPECT_TRUE(several.contains(u"예정 04 (2026-12-12, '배합하였음'으로 정리), 예정 02"_s))
        << several.toStdString();
    EXPECT_TRUE(several.contains(u"배합 시각 2026-12-12 11:16:58에 배합한 작업을 확인하시고"_s));
    EXPECT_FALSE(several.contains(u"따로 하실 일은 없습니다."_s));
    // one older load, moved by a report that may itself be another load's
    // (its own box names them): the move rests on that, nothing is settled
    BatchRecorder::Doubt movedBy;
    movedBy.movedByADoubt = true;
    done.doubt = movedBy;
    const QString byADoubt = LinkEngine::recordedText(done);
    EXPECT_TRUE(byADoubt.contains(
        u"다만 이번 배합(배합 시각 2026-12-12 11:18:15)이 어느 작업의 배합인지는 가릴 수 없으니"_s))
        << byADoubt.toStdString();
    EXPECT_FALSE(byADoubt.contains(u"따로 하실 일은 없습니다."_s));
}
