// The first load of a new office: no slip layout has been made yet. The
// reservation tells where the layout is made instead of failing with an
// error, and the load still goes to the panel and into the shipment log.
#include "dispatch/link_engine.h"
#include "dispatch_fixture.h"
#include "platform/qt_serial_port.h"
#include "slips/slip_layout.h"
#include "support/panel_simulator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

class FirstDayTest : public DispatchFixture, public ::testing::WithParamInterface<bool> { };

TEST_P(FirstDayTest, ReservationWithoutSlipLayoutTellsWhereItIsMadeAndTheBatchIsRecorded)
{
    // A missing "yang.dat", or the blank one the layout editor first writes.
    QFile::remove(app.machine.host(u"c:\\zir\\yang.dat"_s));
    if (GetParam())
        initialiseSlipLayoutFile(app.paths, app.state);

    PtyPanelLine lineA;
    app.machine.setSetting(u"devices/com1"_s, lineA.devicePath());
    app.context.serialPorts = qtSerialPorts(MachinePaths(app.machine.home()));
    PanelSimulator::Options options;
    options.batchSeconds = 0.3;
    options.statusPeriod = 0.3;
    options.repeatSeconds = 0.5;
    PanelSimulator panelA(lineA, options);
    app.clock.setTime(u"08:00:00"_s);  // the panel's clock and this computer's agree
    panelA.start();

    Form1& f = openConfirmed();
    reserve(f, u'A', u"01"_s, u"6.00"_s, u"105"_s);

    ASSERT_EQ(app.dialogs.count(), 1);
    const ShownBox& box = app.dialogs.last();
    EXPECT_EQ(box.title, u"납품서 양식 없음 메세지"_s);
    EXPECT_TRUE(box.text.contains(u"기타 관리 업무 -> 납품서 발행 양식"_s)) << box.text.toStdString();
    EXPECT_FALSE(box.text.contains(u"ERROR"_s));
    EXPECT_TRUE(app.printer.bytes().isEmpty());
    // The load is reserved and counted all the same.
    EXPECT_TRUE(app.state.QueueA.row(1).occupied());
    EXPECT_EQ(scheduleLine(Day, 1).OrderedVolume, u"   6.00"_s);

    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 20000 && (panelA.finishedCount() < 1 || app.state.QueueA.row(1).occupied())) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    panelA.stop();

    ASSERT_EQ(panelA.finishedCount(), 1);
    ShipmentFile log = datafiles::openShipmentLog(app.paths, app.state);
    ASSERT_EQ(log.count(), 1);
    EXPECT_EQ(log.read(1).TruckNo, u"105"_s);
    EXPECT_EQ(log.read(1).LoadVolume, u"6.00"_s);
    EXPECT_EQ(scheduleLine(Day, 1).ShippedLoads, u"0001"_s);
    EXPECT_EQ(app.dialogs.count(), 1);  // nothing more was reported
}

INSTANTIATE_TEST_SUITE_P(Layouts, FirstDayTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "blank" : "missing"; });
