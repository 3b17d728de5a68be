#pragma once
// The link engine of the dispatch screen: every 100 ms one pass over panels A
// and B (resend, receive and answer, build the next request), completion of
// finished batches, and the queue operations that touch the link state.
#include "dispatch/order_counters.h"
#include "dispatch/panel_frame.h"
#include "dispatch/queue_file.h"
#include "foundation/dispatch_queue.h"
#include "platform/serial_port.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

class Clock;
class Dialogs;
class MachinePaths;
struct ProgramState;

// The two status lines of a panel: Label94(2)/Label95(2) shows what is sent,
// Label94(3)/Label95(3) what is received.
enum class StatusLine { Transmit = 2, Receive = 3 };

// What the engine needs from the dispatch screen.
class LinkView {
public:
    virtual ~LinkView() = default;
    // Caption of the status line, repainted at once.
    virtual void setStatusText(Panel panel, StatusLine line, const QString& text) = 0;
    // Background red (true) or light green (false), repainted at once.
    virtual void setStatusAlert(Panel panel, StatusLine line, bool red) = 0;
    // Rows, statuses or the selection of the panel's queue changed: repaint them
    // (row-number cells red for the selected row, white for the others).
    virtual void queueChanged(Panel panel) = 0;
    // The day totals Label1(0), (1), (3), (5).
    virtual void showDayTotals(const DayTotalsText& totals) = 0;
    // A line that was working is lost (called once per loss, inside the tick):
    // tell the operator (LinkEngine::lineLostText). A message box is to be
    // shown after the tick's timer event, so that the ticks go on under it,
    // and only while no such box is showing.
    virtual void lineLost(Panel panel) = 0;
};

// A view that shows nothing (tests, benchmarks).
class NullLinkView : public LinkView {
public:
    void setStatusText(Panel, StatusLine, const QString&) override { }
    void setStatusAlert(Panel, StatusLine, bool) override { }
    void queueChanged(Panel) override { }
    void showDayTotals(const DayTotalsText&) override { }
    void lineLost(Panel) override { }
};

class LinkEngine {
public:
    static constexpr int ResendPeriod = 50;       // ticks (5 s)
    static constexpr double ReopenSeconds = 2.0;  // between two opens of a line that is down

    LinkEngine(ProgramState& state, const MachinePaths& paths, Dialogs& dialogs, Clock& clock,
               LinkView& view);
    ~LinkEngine();
    LinkEngine(const LinkEngine&) = delete;
    LinkEngine& operator=(const LinkEngine&) = delete;

    // Ports. setPort hands in a port the caller owns (nullptr: none). openPorts
    // makes, sets up ("4800,n,8,1", input length 0) and opens COM1 and COM2 where
    // no open port is held (the screen's load).
    //
    // A line that is not open is down: its transmit line shows the port notice
    // on red until it is open again, the ticks never read or write it, and it is
    // opened again from the tick every ReopenSeconds (monotonic clock), whether
    // it did not open at the screen's load or was lost later. A line that was
    // working and is lost is also handed to the view's lineLost once. Once open
    // again the link goes on with the queue as it stands.
    void setPort(Panel panel, SerialPort* port);
    void openPorts(const SerialPortFactory& factory);
    void closePorts();
    SerialPort* port(Panel panel) const;
    // Whether the panel's line is open, so a load can reach the panel.
    bool lineOpen(Panel panel) const;

    // The queues in "queue.dat" of the work folder. restoreQueues (the
    // screen's load) puts back the queues the file holds, with their
    // statuses, keys and days: the last run ended with loads in flight.
    // keepQueues writes the file when the queues differ from what it holds
    // (after every change; the tick calls it too); a failure (AppError) goes
    // to the caller. Within a tick a failure is shown once on the transmit
    // line and the next tick tries again.
    struct Restored {
        QueueFileRead::State state = QueueFileRead::State::Missing;
        int loadsA = 0, loadsB = 0;
        QStringList days;  // the days the restored loads belong to (yyyymmdd)
    };
    Restored restoreQueues();
    void keepQueues();

    // One pass (Timer1): the lines' state (and reopening), limits, resend A,
    // resend B, receive A, receive B, build A, build B. A call made while a
    // pass runs (a message box's nested event loop) returns at once.
    void tick();
    bool ticking() const { return inTick_; }

    // The dispatch screen's load: empties both receive buffers and pending requests.
    void resetForScreenLoad();

    // Queue operations of the screen's buttons.
    // Local deletion of row n (status ""): lowers the order line's ordered volume
    // on the row's day, removes the row, clears the selection.
    void deleteLoad(Panel panel, int row);
    // Hands the panel a cancellation of row n (status "예약"): the request goes
    // out on the next tick and the row leaves when the panel confirms with "OK5".
    void requestCancel(Panel panel, int row);
    // Settles row n held for checking ("확인"): batched, the row leaves and the
    // ordered volume stays (the clerk enters the load on the log screen);
    // not batched, the row waits again ("") and is requested anew.
    void settleHeld(Panel panel, int row, bool batched);

    // Day totals of the dispatch screen.
    void recountDayTotals();  // RecountDayTotals from "ha.dat", shown
    const DayTotals& dayTotals() const { return totals_; }

    // ShowLinkNotice: red, text, repaint, beep, 0.1 s busy wait, light green.
    void showLinkNotice(Panel panel, StatusLine line, const QString& text);

    // Notices, as shown on the status lines.
    static QString commErrorNotice();              // " 통신  ERROR "
    static QString rejectNotice();                 // " PANEL COM  ERROR.  RESEND2 "
    static QString movedUpNotice();                // " 금회로 상행 되었습니다. "
    static QString portClosedText(Panel panel);    // "COM1 PORT를 열 수 없습니다."
    static QString portClosedNotice(Panel panel);  // " COM1 PORT를 열 수 없습니다. ": the line is down
    static QString lineLostText(Panel panel);      // the message box of a working line lost
    static QString lineLostTitle();                // "통신 장애 메세지"
    static QString messageLogNotice();             // "msg.dat" could not be written
    static QString weightDigitNotice();            // a weight lost a digit other than "0"
    static QString heldNotice(const QString& truckNo);            // a load held for checking, by its truck
    static QString unplannedNotice(const UnplannedLoads& loads);  // loads recorded without an order line
    static QString queueFileNotice();                             // "queue.dat" could not be written

private:
    struct Side;
    Side& side(Panel panel);
    PanelLink& link(Panel panel);
    DispatchQueue& queue(Panel panel);

    // The notice that stands on the transmit line until its cause is gone
    // (a load held for checking, loads without an order line); "" for none.
    QString standingNotice(Panel panel) const;
    void showStanding(Panel panel);
    void keepQueuesInTick();
    void completeLoad(Panel panel, const panel::BatchReport& report, const QByteArray& body, int row);
    void recordUnplanned(Panel panel, const panel::BatchReport& report, const QByteArray& body);
    bool takeAnswer(Panel panel);
    void superviseLine(Panel panel);
    bool openPort(Panel panel);
    void lineDown(Panel panel);
    void lineBack(Panel panel);
    void limits();
    void resend(Panel panel);
    void receive(Panel panel);
    void build(Panel panel);
    void transmit(Panel panel);
    void sendAck(Panel panel);
    bool readPort(Panel panel);
    void stripLeadingNoise(Panel panel);
    void resync(Panel panel);
    void dropFrameStart(Panel panel);
    bool frontIs(Panel panel, panel::Kind kind) const;
    bool verifyFront(Panel panel, int length);
    void handleReject(Panel panel);
    void handleAck(Panel panel);
    void cancellationDone(Panel panel);
    void handleStatus(Panel panel);
    void handleBatch(Panel panel);
    void logLine(Panel panel, StatusLine line, const QByteArray& raw);
    void reportError(int number, const QString& description);

    ProgramState& state_;
    const MachinePaths& paths_;
    Dialogs& dialogs_;
    Clock& clock_;
    LinkView& view_;
    std::unique_ptr<Side> a_, b_;
    DayTotals totals_;
    bool inTick_ = false;
    // Logged within the current tick, shared by both panels.
    QByteArray lastLoggedReceived_, lastLoggedSent_;
    bool logFailureShown_ = false;
    // The queues as "queue.dat" holds them, once read or written.
    std::optional<QByteArray> keptQueues_;
    bool queueFailureShown_ = false;
};
