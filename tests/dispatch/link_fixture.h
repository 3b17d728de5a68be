/*
 * Test fixture that puts a LinkEngine on two in-memory serial pairs, one per panel, with a
 * RecordingView in place of the screen. The engine gets the fixture's state, paths, dialogs, clock
 * and view, and opens its ports only after the work folder and day are set and a "ye" folder
 * exists. Tests seed the day's schedule and queue rows, feed framed or raw bytes as a panel would,
 * then step the engine with tick. Results are read from the view's records, the bytes sent to each
 * panel, and the shipment and message log files.
 */
#pragma once
// A link engine on two in-memory serial lines, a temporary work folder with a
// day's schedule, and a view that records what the screen would show.
#include "dispatch/link_engine.h"
#include "dispatch/panel_frame.h"
#include "foundation/data_files.h"
#include "foundation/formatting.h"
#include "support/machine_fixture.h"
#include "support/qt_print.h"
#include "support/sample_records.h"

#include <QDir>
#include <QStringList>

#include <gtest/gtest.h>

// Records every call the engine makes on the screen, in order.
class RecordingView : public LinkView {
public:
    // Each call both appends an event and overwrites the latest text for that panel and line, so
    // tests can check the history and the current state.
    void setStatusText(Panel p, StatusLine line, const QString& text) override
    {
        events << name(p, line) + QStringLiteral(" text ") + text;
        lines[index(p, line)] = text;
    }
    void setStatusAlert(Panel p, StatusLine line, bool red) override
    {
        events << name(p, line) + (red ? QStringLiteral(" red") : QStringLiteral(" green"));
        reds[index(p, line)] = red;
    }
    // Panel A counts in slot 0 and any other panel in slot 1.
    void queueChanged(Panel p) override { ++queueRepaints[p == Panel::A ? 0 : 1]; }
    void showDayTotals(const DayTotalsText& t) override
    {
        totals << QStringList{t.PanelA, t.PanelB, t.Loads, t.Volume};
    }
    void lineLost(Panel p) override { events << panelLetter(p) + QStringLiteral(" lost"); }
    void tell(const QString& text, const QString& title) override
    {
        told << title + QStringLiteral(": ") + text;
    }
    // Counts only events that are exactly "<letter> lost", the form that lineLost appends.
    int losses(Panel p) const
    {
        return static_cast<int>(events.count(panelLetter(p) + QStringLiteral(" lost")));
    }

    QString line(Panel p, StatusLine l) const { return lines[index(p, l)]; }
    bool isRed(Panel p, StatusLine l) const { return reds[index(p, l)]; }
    // Texts shown on a line, in order.
    QStringList textsOn(Panel p, StatusLine l) const
    {
        QStringList out;
        const QString prefix = name(p, l) + QStringLiteral(" text ");
        for (const auto& e : events) {
            if (e.startsWith(prefix))
                out << e.mid(prefix.size());
        }
        return out;
    }
    // Event prefix: the panel letter followed by the line's integer value, so the second line of
    // panel A gives "A1".
    static QString name(Panel p, StatusLine l)
    {
        return panelLetter(p) + QString::number(static_cast<int>(l));
    }

    QStringList events;
    // Slots 0 and 1 hold panel A and slots 2 and 3 hold panel B, as laid out by index().
    QString lines[4];
    bool reds[4] = {false, false, false, false};
    int queueRepaints[2] = {0, 0};
    QList<QStringList> totals;
    QStringList told;  // boxes the screen would show

private:
    static int index(Panel p, StatusLine l)
    {
        // Example: panel B with the Transmit line gives 2 + 0 = 2. Every line other than Transmit
        // goes to the panel's second slot.
        return (p == Panel::A ? 0 : 2) + (l == StatusLine::Transmit ? 0 : 1);
    }
};

class LinkFixture : public ::testing::Test, public MachineFixture {
protected:
    static constexpr char Day[] = "20261212";

    // The engine is built in the initializer list, before the body sets the work folder and date,
    // and openPorts runs last.
    LinkFixture() : engine(state, paths, dialogs, clock, view)
    {
        state.WorkFolder = TempMachine::workFolder();
        state.WorkDate = QString::fromLatin1(Day);
        QDir().mkpath(machine.workPath() + QStringLiteral("/ye"));
        engine.openPorts(serialPorts());
    }

    SerialPair& pair(Panel p) { return p == Panel::A ? com1 : com2; }
    DispatchQueue& queue(Panel p) { return state.queue(p); }
    PanelLink& link(Panel p) { return state.link(p); }

    // Order line n of a day: customer, site, mix, product, admixture class "1",
    // site number "0nn", order kind "3", volumes "0000000".
    void writeOrderLine(int n, const QString& day = QString::fromLatin1(Day))
    {
        // Starts from the sample line for n and replaces only the fields named above. Record n of
        // that day's schedule file is then written.
        ScheduleRecord r = sample::orderLine(n);
        r.CustomerName = QStringLiteral("거래처");
        r.SiteName = QStringLiteral("현장");
        r.MixNo = QStringLiteral("007");
        r.ProductName = QStringLiteral("25-24-150");
        r.PlannedVolume = QStringLiteral("0000100");
        ScheduleFile file = datafiles::openScheduleFile(paths, state, day);
        file.write(n, r);
    }
    // Reads record n back from the day's schedule file, for checks after the engine has written to
    // it.
    ScheduleRecord orderLine(int n, const QString& day = QString::fromLatin1(Day))
    {
        ScheduleFile file = datafiles::openScheduleFile(paths, state, day);
        return file.read(n);
    }

    // Puts a load into the first free row, as the reservation does.
    int reserve(Panel p, const QString& line, const QString& volume, const QString& truck,
                const QString& mix = QStringLiteral("007"), const QString& day = QString::fromLatin1(Day))
    {
        // Fills the row that firstEmpty returns and gives back its index, so two calls in a row
        // use two different rows.
        DispatchQueue& q = queue(p);
        const int n = q.firstEmpty();
        QueueRow& r = q.row(n);
        r.OrderLine = line;
        r.CustomerName = QStringLiteral("거래처");
        r.SiteName = QStringLiteral("현장");
        r.MixNo = mix;
        r.ProductName = QStringLiteral("25-24-150 ");
        r.Shipped = QStringLiteral("   0.00");
        r.LoadVolume = volume;
        r.TruckNo = truck;
        r.Day = day;
        return n;
    }

    // The panel sends a framed payload (or raw bytes).
    void panelSends(Panel p, const QByteArray& payload) { pair(p).send(panel::frame(payload)); }
    void panelSendsRaw(Panel p, const QByteArray& bytes) { pair(p).send(bytes); }
    // What the program has sent to the panel since the last look.
    QByteArray sent(Panel p) { return pair(p).received(); }

    static QByteArray key(const char* mix, const char* volume, const char* truck)
    {
        return panel::loadKey(QString::fromLatin1(mix), QString::fromLatin1(volume),
                              QString::fromLatin1(truck));
    }
    // Any slot left out is built from an empty array.
    static QByteArray status(const QByteArray& s1, const QByteArray& s2 = {}, const QByteArray& s3 = {})
    {
        return panel::statusReport({panel::statusSlot(s1), panel::statusSlot(s2), panel::statusSlot(s3)});
    }
    // A batch report for a key, with weights 1..13 unless given.
    static QByteArray report(const QByteArray& key, const char* time = "08:15:30",
                             std::array<const char*, 13> weights
                             = {"01000", "01100", "01200", "01300", "01400", "00300", "01234", "00150",
                                "00010", "00125", "00000", "00050", "00007"})
    {
        // Layout: "END0001", a 10-character date, the time, the key, a 10-character product name,
        // then the thirteen 5-character weights. With the default time that is 7 + 10 + 8 + 10 +
        // 65 = 100 bytes plus the key.
        QByteArray p = QByteArray("END0001") + "2026-12-12" + time + key + "25-24-150 ";
        for (const char* w : weights)
            p += w;
        return p;
    }

    QByteArray shipmentLog() const { return machine.readFile(QStringLiteral("c:\\zir\\ha.dat")); }
    QList<QByteArray> messageLog() const
    {
        const QByteArray all = machine.exists(QStringLiteral("c:\\zir\\msg.dat"))
            ? machine.readFile(QStringLiteral("c:\\zir\\msg.dat"))
            : QByteArray();
        // For example "a\r\nb\r\n" splits into "a\r", "b\r" and "". Dropping the last piece and
        // chopping the CR gives "a" and "b". A missing or empty file ends up as an empty list.
        QList<QByteArray> lines = all.split('\n');
        lines.removeLast();  // after the last CR LF
        for (auto& l : lines) {
            EXPECT_TRUE(l.endsWith('\r'));
            l.chop(1);
        }
        return lines;
    }

    // Each tick is one step of the engine. A count of zero or less does nothing.
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            engine.tick();
    }

    // view is declared before engine, so it is built first and is ready when the engine's
    // constructor receives it.
    RecordingView view;
    LinkEngine engine;
};
