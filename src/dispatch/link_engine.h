#pragma once
// The link engine of the dispatch screen: the serial lines of panels A and B
// and their frames, every 100 ms one pass over both (supervise the line,
// resend, receive and answer, build the next request), and the queue
// operations that touch the link state. The queues on disk are the
// QueueStore's, a finished batch's way to disk the BatchRecorder's.
#include "dispatch/batch_recorder.h"
#include "dispatch/order_counters.h"
#include "dispatch/panel_frame.h"
#include "dispatch/queue_store.h"
#include "dispatch/reservation.h"
#include "dispatch/slot_watch.h"
#include "foundation/dispatch_queue.h"
#include "platform/serial_port.h"

#include <QByteArray>
#include <QHash>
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
    // A line that was working is lost (inside the tick), and had stayed up
    // long enough since the last time: tell the operator
    // (LinkEngine::lineLostText). A message box is to be shown after the
    // tick's timer event, so that the ticks go on under it, and only while no
    // such box is showing.
    virtual void lineLost(Panel panel) = 0;
    // Something the clerk must act on and the transmit line cannot hold
    // long enough (inside the tick): shown as lineLost's box is.
    virtual void tell(const QString& text, const QString& title) = 0;
};

// A view that shows nothing (tests, benchmarks).
class NullLinkView : public LinkView {
public:
    void setStatusText(Panel, StatusLine, const QString&) override { }
    void setStatusAlert(Panel, StatusLine, bool) override { }
    void queueChanged(Panel) override { }
    void showDayTotals(const DayTotalsText&) override { }
    void lineLost(Panel) override { }
    void tell(const QString&, const QString&) override { }
};

class LinkEngine {
public:
    static constexpr int ResendPeriod = 50;       // ticks (5 s)
    static constexpr double ReopenSeconds = 2.0;  // between two opens of a line that is down
    // A panel that has sent no good frame for this long is silent: the clerk
    // may settle its loads that are sent, batching or reserved. It counts
    // from the last good frame, from the screen's opening and from the line's
    // coming back; a line that is down goes on counting. A panel that reports
    // its status every 15 s, or a batch report on the wire at 4800 baud, is
    // never silent.
    static constexpr double SilentSeconds = SlotWatch::SilentSeconds;
    // A line lost again before it has stayed up this long opens no new box:
    // its transmit line counts the losses.
    static constexpr double SteadySeconds = 180.0;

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
    // working and is lost is handed to the view's lineLost, once until it has
    // stayed up SteadySeconds again: meanwhile its notice counts the losses.
    // Once open again the link goes on with the queue as it stands; a
    // dispatch request that was sent before the line was lost is not sent
    // again: the panel's next status report tells whether it holds the load.
    void setPort(Panel panel, SerialPort* port);
    void openPorts(const SerialPortFactory& factory);
    void closePorts();
    SerialPort* port(Panel panel) const;
    // Whether the panel's line is open, so a load can reach the panel.
    bool lineOpen(Panel panel) const;
    // Whether the panel has sent no good frame for SilentSeconds.
    bool panelSilent(Panel panel) const;

    // The queues in "queue.dat" of the work folder (QueueStore): put back at
    // the screen's load, written after every change, at once where a restart
    // must find it (a reservation, a batch staged, the clerk's corrections),
    // otherwise at the end of the tick. While the file cannot be written,
    // both transmit lines show queueFileNotice on red, no reservation is
    // taken, and it is tried again every QueueStore::RetrySeconds.
    QueueStore::Restored restoreQueues();
    // The screen closes: the log screen works on "queue.dat" itself again.
    void queuesClosed();
    bool queueFileFailing() const { return store_.failing(); }

    // One pass (Timer1): the lines' state (and reopening), limits, resend A,
    // resend B, receive A, receive B, build A, build B, the batches still on
    // their way to disk, the queue file and the standing notices. A call made
    // while a pass runs (a message box's nested event loop) returns at once.
    void tick();

    // The dispatch screen's load: empties both receive buffers and pending requests.
    void resetForScreenLoad();

    // Queue operations of the screen's buttons.
    // Reserves a load that passed CheckReservation on the panel's first empty
    // row (ReserveLoad), the queues on disk before the ordered volume is
    // raised: false, with nothing changed, when "queue.dat" cannot be written.
    bool reserve(Panel panel, const LoadPick& pick, const QString& day);
    // Local deletion of row n (status ""): lowers the order line's ordered volume
    // on the row's day, removes the row, clears the selection.
    void deleteLoad(Panel panel, int row);
    // Hands the panel a cancellation of row n (status "예약"): the request goes
    // out on the next tick and the row leaves when the panel confirms with "OK5".
    void requestCancel(Panel panel, int row);
    // Moves row n behind the last load.
    void moveToEnd(Panel panel, int row);

    // Whether the clerk may settle row n: held for checking ("확인"), or
    // sent, batching or reserved on a silent panel.
    bool settleable(Panel panel, int row) const;
    enum class Settled {
        No,           // not a row the clerk may settle (it changed meanwhile)
        EnterByHand,  // batched: the row leaves, its ordered volume stays
        WaitsAgain,   // held, not batched: it waits again and is requested anew
        Deleted,      // silent panel, not batched: deleted as a waiting load is
    };
    // Settles row n as the clerk answers whether the panel batched it. A row
    // that leaves is remembered for the day: a report of it that comes after
    // all is recorded on its order line and counted once.
    Settled settleHeld(Panel panel, int row, bool batched);

    // The loads of the panel whose batch came and waits to be recorded (a
    // work folder that cannot be written): their rows as they stood, shown
    // below the queue until the batch is on disk; the order line's names as
    // the day's schedule has them.
    QList<QueueRow> rowsOnTheirWay(Panel panel) const;

    // Day totals of the dispatch screen, shown; counted again from "ha.dat"
    // only when the log changed since (the screen's activation).
    void refreshFromLog();
    const DayTotals& dayTotals() const { return recorder_.totals(); }

    // ShowLinkNotice: red, text, repaint, beep, 0.1 s busy wait, light green.
    void showLinkNotice(Panel panel, StatusLine line, const QString& text);

    // Notices, as shown on the status lines.
    static QString commErrorNotice();              // " 통신  ERROR "
    static QString rejectNotice();                 // " PANEL COM  ERROR.  RESEND2 "
    static QString movedUpNotice();                // " 금회로 상행 되었습니다. "
    static QString portClosedText(Panel panel);    // "COM1 PORT를 열 수 없습니다."
    static QString portClosedNotice(Panel panel);  // " COM1 PORT를 열 수 없습니다. ": the line is down
    // The same for a line lost `losses` times since its box (2 and more).
    static QString lineDownAgainNotice(Panel panel, int losses);
    // A line back up after several losses, until it stays up SteadySeconds.
    static QString unsteadyLineNotice(Panel panel, int losses);
    static QString lineLostText(Panel panel);                     // the message box of a working line lost
    static QString lineLostTitle();                               // "통신 장애 메세지"
    static QString messageLogNotice();                            // "msg.dat" could not be written
    static QString weightDigitNotice();                           // a weight lost a digit other than "0"
    static QString heldNotice(const QStringList& trucks);         // loads held for checking, by truck
    static QString unplannedNotice(const UnplannedLoads& loads);  // loads recorded without an order line
    // Batch reports on their way to disk that a step refused, by truck, in
    // words that fit the cause.
    static QString unwrittenNotice(const QStringList& trucks, const BatchRecorder::Failure& failure);
    static QString queueFileNotice();                             // "queue.dat" cannot be written
    static QString silentNotice(Panel panel, bool rowsToSettle);  // the panel has said nothing
    // The receive line of a silent panel: its last frame is no longer current.
    static QString silentReceiveNotice(const QString& lastFrameTime);
    // A report of a load the clerk settled came after all: what became of
    // it, with its batch time, so the clerk can find the hand entry it
    // replaced.
    static QString lateReportNotice(const ShipmentRecord& record);
    // The one box of a batch taken to disk, where there is something to
    // tell: what was recorded (a late report of a settled load), what the
    // evidence could not tell of it (the loads it may be, a stamp that cannot
    // be true) and what to check, in that order, and a panel clock its
    // measure found far off; "" for nothing.
    static QString recordedText(const BatchRecorder::Recorded& done);
    // The same where the batch before it was to take this earlier report's
    // place in the log and found it gone (told in this one box).
    static QString recordedText(const BatchRecorder::Recorded& done, bool placeGone);
    // A doubt told before its batch could be recorded.
    static QString doubtText(const BatchRecorder::Doubt& doubt);
    static QString lateReportTitle();
    // Settled loads let go whose report never came (titled lateReportTitle).
    static QString lapsedText(const QList<SettledLoad>& loads);
    // Settled loads are looked at this often for those whose time is over.
    static constexpr double LapseCheckSeconds = 60.0;
    // A change of this computer's clock against the monotonic one of this
    // much or more is a step of it (set by hand, or by a time sync).
    static constexpr qint64 ClockStepSeconds = 3;

private:
    struct Side {
        // Where the line stands, as the engine last saw it.
        enum class Line {
            Unseen,  // handed in closed or not looked at yet: a first failure is no loss
            Open,    // open when last looked at
            Down,    // not open: the port notice is up and the tick opens it again
        };
        SerialPort* port = nullptr;
        std::unique_ptr<SerialPort> owned;
        Line line = Line::Unseen;
        double nextOpen = 0;  // monotonic seconds of the next open
        QString standing;     // the standing notice shown on the transmit line ("" none)
        // The pending dispatch request was sent before the line was lost: it may
        // have reached the panel, so it is not sent again; the panel's next status
        // report tells.
        bool doubtful = false;
        double lastHeard = 0;  // monotonic seconds of the last good frame (or of the line's opening)
        // Losses of a working line since its last box (0: none, or it has been
        // up SteadySeconds since), and since when it is up.
        int losses = 0;
        double upSince = 0;
        QString lastFrameTime;      // the computer's time of the last good frame ("" none yet)
        bool silenceShown = false;  // the receive line says the panel is silent
        // What the link heard of the panel's slots since the line came up.
        SlotWatch watch;
    };

    Side& side(Panel panel);
    const Side& side(Panel panel) const;
    PanelLink& link(Panel panel);
    DispatchQueue& queue(Panel panel);
    const DispatchQueue& queue(Panel panel) const;
    // The load key of a row from its cells, whether or not it was requested.
    static QByteArray loadKeyOf(const QueueRow& row);

    // The notice that stands on the transmit line until its cause is gone;
    // "" for none.
    QString standingNotice(Panel panel) const;
    bool save();
    void showStanding(Panel panel);
    void showSilence(Panel panel);
    void showRecorded(const BatchRecorder::Outcome& outcome);
    void tellLapsed(const QList<SettledLoad>& loads);
    void letGoOfOld();
    void noteAccepted(Panel panel, const QByteArray& request);
    void followClockStep();
    void superviseLine(Panel panel);
    QString downNotice(Panel panel) const;
    bool openPort(Panel panel);
    void lineDown(Panel panel);
    void lineBack(Panel panel);
    void heard(Panel panel);
    void limits();
    void resend(Panel panel);
    void receive(Panel panel);
    void build(Panel panel);
    void retryBatches();
    void transmit(Panel panel);
    void sendAck(Panel panel);
    bool takeAnswer(Panel panel);
    bool readPort(Panel panel);
    void stripLeadingNoise(Panel panel);
    void resync(Panel panel);
    void dropFrameStart(Panel panel);
    bool frontIs(Panel panel, panel::Kind kind) const;
    bool verifyFront(Panel panel, int length);
    void handleReject(Panel panel);
    void handleAck(Panel panel);
    void cancellationDone(Panel panel);
    void removeAndGiveBack(Panel panel, int row);
    void handleStatus(Panel panel);
    void handleBatch(Panel panel);
    void logLine(Panel panel, StatusLine line, const QByteArray& raw);
    void reportError(int number, const QString& description);

    ProgramState& state_;
    const MachinePaths& paths_;
    Dialogs& dialogs_;
    Clock& clock_;
    LinkView& view_;
    Side a_, b_;
    QueueStore store_;
    BatchRecorder recorder_;
    bool inTick_ = false;
    double nextLapseCheck_ = 0;  // monotonic seconds
    // This computer's clock less the monotonic one, as last seen: a change
    // of it is a step of the computer's clock.
    std::optional<double> wallLessMonotonic_;
    // Logged within the current tick, shared by both panels.
    QByteArray lastLoggedReceived_, lastLoggedSent_;
    bool logFailureShown_ = false;
};
