// One load on each panel, from the schedule to the shipment log: the dispatch
// screen on two pseudo-terminals with a simulated batching panel on each, its
// timers running in real time.
#include "dispatch/link_engine.h"
#include "dispatch_fixture.h"
#include "platform/cp949.h"
#include "platform/qt_serial_port.h"
#include "support/panel_simulator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSet>
#include <QThread>
#include <QTimer>

using DispatchEndToEndTest = DispatchFixture;

TEST_F(DispatchEndToEndTest, ALoadOnEachPanelReachesTheShipmentLog)
{
    PtyPanelLine lineA, lineB;
    app.machine.setSetting(u"devices/com1"_s, lineA.devicePath());
    app.machine.setSetting(u"devices/com2"_s, lineB.devicePath());
    app.context.serialPorts = qtSerialPorts(MachinePaths(app.machine.home()));

    PanelSimulator::Options options;
    options.batchSeconds = 0.4;
    options.statusPeriod = 0.3;
    options.repeatSeconds = 0.5;
    PanelSimulator panelA(lineA, options);
    PanelSimulator panelB(lineB, options);
    panelA.start();
    panelB.start();

    Form1& f = openConfirmed();
    ASSERT_TRUE(f.MSComm1() && f.MSComm1()->portOpen());
    ASSERT_TRUE(f.MSComm2() && f.MSComm2()->portOpen());
    reserve(f, u'A', u"01"_s, u"6.00"_s, u"105"_s);
    reserve(f, u'B', u"02"_s, u"4.50"_s, u"106"_s);
    ASSERT_EQ(app.dialogs.count(), 0);

    // Both slips were printed at reservation.
    const QString printed = cp949::decode(app.printer.bytes());
    EXPECT_TRUE(printed.contains(u"A - 지금"_s));
    EXPECT_TRUE(printed.contains(u"B - 지금"_s));
    EXPECT_EQ(scheduleLine(Day, 1).OrderedVolume, u"   6.00"_s);
    EXPECT_EQ(scheduleLine(Day, 2).OrderedVolume, u"   4.50"_s);

    // The link timer runs on its own; the rows follow the panels' reports.
    // Their statuses are looked at after every tick (connected after the
    // screen's own handler), so none is missed on a busy machine.
    QSet<QString> seenA, seenB;
    QObject::connect(f.Timer1, &QTimer::timeout, &f, [&] {
        seenA << f.Label18[1]->text();
        seenB << f.Label28[1]->text();
    });
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 20000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (!app.state.QueueA.row(1).occupied() && !app.state.QueueB.row(1).occupied()
            && panelA.finishedCount() == 1 && panelB.finishedCount() == 1)
            break;
        QThread::msleep(5);
    }
    panelA.stop();
    panelB.stop();

    EXPECT_TRUE(seenA.contains(u"전송"_s));
    EXPECT_TRUE(seenA.contains(u"금회"_s));
    EXPECT_TRUE(seenB.contains(u"금회"_s));
    EXPECT_FALSE(app.state.QueueA.row(1).occupied());
    EXPECT_FALSE(app.state.QueueB.row(1).occupied());
    EXPECT_EQ(f.Label11[1]->text(), u""_s);
    EXPECT_EQ(f.Label21[1]->text(), u""_s);
    ASSERT_EQ(panelA.finishedCount(), 1);
    ASSERT_EQ(panelB.finishedCount(), 1);

    // The finished batches in "ha.dat", with the panels' weights.
    ShipmentFile log = datafiles::openShipmentLog(app.paths, app.state);
    ASSERT_EQ(log.count(), 2);
    QMap<QString, ShipmentRecord> byPanel;
    for (int n = 1; n <= 2; ++n) {
        const ShipmentRecord r = log.read(n);
        byPanel[r.Panel] = r;
    }
    ASSERT_TRUE(byPanel.contains(u"A"_s) && byPanel.contains(u"B"_s));
    EXPECT_EQ(byPanel[u"A"_s].TruckNo, u"105"_s);
    EXPECT_EQ(byPanel[u"A"_s].LoadVolume, u"6.00"_s);
    EXPECT_EQ(byPanel[u"A"_s].ScheduleNo, u"01"_s);
    EXPECT_EQ(byPanel[u"A"_s].MixNo, u"012"_s);
    EXPECT_EQ(byPanel[u"A"_s].MaterialWeights.left(30),
              QString::fromLatin1(panelA.finished().first().weights.mid(0, 6).join()));
    EXPECT_EQ(byPanel[u"B"_s].TruckNo, u"106"_s);
    EXPECT_EQ(byPanel[u"B"_s].LoadVolume, u"4.50"_s);
    EXPECT_EQ(byPanel[u"B"_s].ScheduleNo, u"02"_s);
    EXPECT_EQ(byPanel[u"B"_s].SiteNo, u"002"_s);

    // The order lines' counters and the day totals.
    EXPECT_EQ(scheduleLine(Day, 1).ShippedVolume, u"   6.00"_s);
    EXPECT_EQ(scheduleLine(Day, 1).ShippedLoads, u"0001"_s);
    EXPECT_EQ(scheduleLine(Day, 2).ShippedVolume, u"   4.50"_s);
    EXPECT_EQ(scheduleLine(Day, 2).ShippedLoads, u"0001"_s);
    EXPECT_EQ(f.Label1[0]->text(), u"001    6.00"_s);
    EXPECT_EQ(f.Label1[1]->text(), u"001    4.50"_s);
    EXPECT_EQ(f.Label1[3]->text(), u"002"_s);
    EXPECT_EQ(f.Label1[5]->text(), u"  10.50"_s);

    // With both queues empty the screen closes and lets the lines go.
    f.Command99_Click();
    EXPECT_FALSE(f.isLoaded());
    EXPECT_FALSE(app.state.dispatchOpen);
}
