// The log screen at work while both panels finish loads: the dispatch screen
// runs on two pseudo-terminals with a simulated batching panel on each, its
// timers in real time, and the log screen commits entries, archives the day
// and deletes the log meanwhile, with loads finishing also while its prompts
// wait. Every finished load must end in the log or in the archive, none twice.
#include "dispatch/completion.h"
#include "dispatch/dispatch_fixture.h"
#include "platform/qt_serial_port.h"
#include "shiplog/log_screen.h"
#include "shiplog/shiplog_registry_ui.h"
#include "support/panel_simulator.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QListWidget>
#include <QMap>
#include <QThread>

namespace {

class LogReliabilityTest : public DispatchFixture {
protected:
    void SetUp() override
    {
        DispatchFixture::SetUp();
        registerShiplogScreens(app.ctx());
        QDir().mkpath(app.machine.workPath() + u"/il"_s);
    }

    // Runs the program's events for a while, keeping up to three loads queued
    // on each panel until limit_ have been reserved in all.
    void pump(Form1& f, int ms)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            refill(f);
            QThread::msleep(5);
        }
    }
    void refill(Form1& f)
    {
        for (QChar panel : {u'A', u'B'}) {
            DispatchQueue& q = panel == u'A' ? app.state.QueueA : app.state.QueueB;
            if (reserved_ >= limit_ || q.occupiedCount() >= 3)
                continue;
            const QString truck = nextTruck(panel);
            if (truck.isEmpty())
                continue;
            reserve(f, panel, panel == u'A' ? u"01"_s : u"02"_s, u"6.00"_s, truck);
            ++reserved_;
        }
    }
    // A truck of the panel's three that is in no queue row.
    QString nextTruck(QChar panel) const
    {
        const QStringList trucks = panel == u'A' ? QStringList{u"105"_s, u"106"_s, u"107"_s}
                                                 : QStringList{u"108"_s, u"109"_s, u"110"_s};
        for (const QString& t : trucks) {
            bool queued = false;
            for (const DispatchQueue* q : {&app.state.QueueA, &app.state.QueueB}) {
                for (int r = 1; r <= 5; ++r)
                    queued = queued || (q->row(r).occupied() && q->row(r).TruckNo == t);
            }
            if (!queued)
                return t;
        }
        return {};
    }

    // Loads to reserve in all; raised once the log is deleted, so the new
    // log gets loads of its own however fast the machine is.
    int limit_ = 36;
    int reserved_ = 0;
};

// The stored weights of a finished batch: the record's identity here.
QString storedForm(const PanelSimulator::Batch& b)
{
    std::array<QByteArray, 13> w;
    for (int i = 0; i < 13; ++i)
        w[i] = b.weights[i];
    return storedWeights(w);
}

QList<ShipmentRecord> recordsOf(const QByteArray& bytes)
{
    QList<ShipmentRecord> out;
    for (qsizetype at = 0; at + 161 <= bytes.size(); at += 161)
        out.append(decodeRecord<ShipmentRecord>(QByteArrayView(bytes).sliced(at, 161)));
    return out;
}

TEST_F(LogReliabilityTest, EveryFinishedLoadEndsInTheLogOrTheArchiveOnce)
{
    PtyPanelLine lineA, lineB;
    app.machine.setSetting(u"devices/com1"_s, lineA.devicePath());
    app.machine.setSetting(u"devices/com2"_s, lineB.devicePath());
    app.context.serialPorts = qtSerialPorts(MachinePaths(app.machine.home()));
    PanelSimulator::Options options;
    options.batchSeconds = 0.25;
    options.statusPeriod = 0.3;
    options.repeatSeconds = 0.4;
    PanelSimulator panelA(lineA, options);
    options.seed = 2;
    PanelSimulator panelB(lineB, options);
    panelA.start();
    panelB.start();

    Form1& dispatch = openConfirmed();
    ASSERT_TRUE(dispatch.MSComm1() && dispatch.MSComm1()->portOpen());
    app.screens.showModal(u"Form21"_s);
    Form21& log = app.screens.get<Form21>(u"Form21"_s);
    log.timer99_Timer();
    log.Text1[0]->setText(Day.left(4));
    log.Text1[1]->setText(Day.mid(4, 2));
    log.Text1[2]->setText(Day.mid(6, 2));
    log.Command95_Click();
    ASSERT_TRUE(log.Frame2->isEnabled());

    // Loads finish while any of the screen's boxes waits for the operator;
    // the first delete-all prompt waits until one more load is recorded.
    bool eventsInBoxes = true;
    bool waitForLoad = false;
    app.dialogs.whileOpen([&](const ShownBox&) {
        if (waitForLoad) {
            waitForLoad = false;
            const qint64 before = app.machine.readFile(u"c:\\zir\\ha.dat"_s).size();
            QElapsedTimer waited;
            waited.start();
            while (waited.elapsed() < 10000 && app.machine.readFile(u"c:\\zir\\ha.dat"_s).size() == before)
                pump(dispatch, 50);
        } else if (eventsInBoxes) {
            pump(dispatch, 400);
        }
    });
    pump(dispatch, 1500);

    // A new entry, then its modification and its deletion, each committed
    // while loads keep arriving.
    app.dialogs.answerPassword(u"8427"_s);
    log.Command1_Click();
    ASSERT_TRUE(log.Frame1->isEnabled());
    for (int i = 0; i < log.Combo1->count(); ++i) {
        if (log.Combo1->itemText(i).startsWith(u"01"_s))
            log.Combo1->setCurrentIndex(i);
    }
    log.Combo1_Click();
    log.Combo2->setCurrentIndex(0);
    log.Combo2_Click();
    log.Combo3->setCurrentIndex(299);  // "300": no panel ever uses it
    log.Combo3_Click();
    log.Combo4->setCurrentIndex(0);
    log.Combo4_Click();
    for (int k = 1; k <= 13; ++k)
        log.Text4[k]->setText(u"00001"_s);
    pump(dispatch, 500);
    log.Command81_Click();
    ASSERT_FALSE(log.Frame1->isEnabled());
    pump(dispatch, 500);
    auto pickManual = [&] {
        for (int i = 0; i < log.List1->count(); ++i) {
            if (log.List1->item(i)->text().mid(43, 3) == u"300"_s) {
                log.List1->setCurrentRow(i);
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(pickManual());
    app.dialogs.answerPassword(u"8427"_s);
    log.Command3_Click();
    log.Text3[1]->setText(u"23:59:59"_s);
    pump(dispatch, 500);
    log.Command81_Click();
    pump(dispatch, 500);
    ASSERT_TRUE(pickManual());
    app.dialogs.answerPassword(u"8427"_s);
    log.Command4_Click();
    pump(dispatch, 500);
    log.Command81_Click();
    ASSERT_FALSE(pickManual());

    // Archive, then delete: loads finishing in between make the delete-all
    // refuse until the archive holds the log as it stands.
    QByteArray archived;
    bool deleted = false;
    int refusals = 0;
    limit_ = reserved_ + 12;
    for (int attempt = 0; attempt < 6 && !deleted; ++attempt) {
        pump(dispatch, 300);
        app.dialogs.answerInput(Day);
        log.Command7_Click();
        archived = app.machine.readFile(u"c:\\zir\\il\\"_s + Day + u".dat"_s);
        waitForLoad = attempt == 0;
        eventsInBoxes = false;
        app.dialogs.answerPassword(u"QUOMBERX"_s);
        app.dialogs.clear();
        log.Command9_Click();
        eventsInBoxes = true;
        deleted = true;
        for (const auto& box : app.dialogs.messages())
            deleted = deleted && box.title != u"전체 삭제 불가 메세지"_s;
        refusals += deleted ? 0 : 1;
    }
    // Loads finished while the first pass-code prompt waited.
    EXPECT_GE(refusals, 1);
    ASSERT_TRUE(deleted);
    limit_ = reserved_ + 6;

    // The rest of the day goes into the new log.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 30000) {
        pump(dispatch, 100);
        if (reserved_ >= limit_ && app.state.QueueA.empty() && app.state.QueueB.empty() && panelA.idle()
            && panelB.idle())
            break;
    }
    panelA.stop();
    panelB.stop();
    ASSERT_EQ(reserved_, limit_);
    ASSERT_TRUE(app.state.QueueA.empty() && app.state.QueueB.empty())
        << panelA.describe().toStdString() << panelB.describe().toStdString();

    QMap<QString, int> seen;
    const QByteArray finalLog = app.machine.readFile(u"c:\\zir\\ha.dat"_s);
    for (const auto& r : recordsOf(archived) + recordsOf(finalLog)) {
        if (r.TruckNo != u"300"_s)
            ++seen[r.Panel + r.MaterialWeights];
    }
    const QList<PanelSimulator::Batch> batchesA = panelA.finished();
    const QList<PanelSimulator::Batch> batchesB = panelB.finished();
    EXPECT_EQ(batchesA.size() + batchesB.size(), reserved_);
    for (const auto& b : batchesA)
        EXPECT_EQ(seen.value(u"A"_s + storedForm(b)), 1) << b.time.toStdString();
    for (const auto& b : batchesB)
        EXPECT_EQ(seen.value(u"B"_s + storedForm(b)), 1) << b.time.toStdString();
    EXPECT_EQ(seen.size(), batchesA.size() + batchesB.size());
    EXPECT_GT(recordsOf(archived).size(), 0);
    EXPECT_GT(recordsOf(finalLog).size(), 0);
    for (auto it = seen.begin(); it != seen.end(); ++it)
        EXPECT_EQ(it.value(), 1);

    dispatch.Command99_Click();
}

}  // namespace
