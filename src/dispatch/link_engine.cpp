// The line and frame engine: the ports and their supervision, the tick, the
// resend of a pending request, the receive pass and its frames, and the
// request builder.
#include "dispatch/link_engine.h"

#include "dispatch/reservation.h"
#include "dispatch/status_report.h"
#include "dispatch/wall_time.h"
#include "foundation/data_files.h"
#include "foundation/formatting.h"
#include "foundation/program_state.h"
#include "platform/clock.h"
#include "platform/cp949.h"
#include "platform/dialogs.h"
#include "platform/file_error.h"
#include "platform/machine_paths.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <optional>

using namespace Qt::Literals::StringLiterals;
using panel::Kind;

namespace {

// When the panel was first asked for the row of the key it holds.
std::optional<qint64> askedAtOf(const DispatchQueue& q, const QByteArray& key)
{
    for (int r = 1; r <= DispatchQueue::Rows; ++r) {
        const QueueRow& row = q.row(r);
        if (row.occupied() && row.Key == key && queue_status::knownToPanel(row.Status))
            return walltime::fromStamp(row.AskedAt);
    }
    return std::nullopt;
}

// The loads the panel's last status held in reserve, on this computer's
// clock: what a status tells may be as old as a status may lag.
BatchRecorder::InReserve inReserve(const std::optional<std::pair<double, int>>& heard, double now,
                                   double wall)
{
    if (!heard)
        return {};
    return {static_cast<qint64>(std::floor(wall - (now - heard->first))) - StatusLagSeconds, heard->second};
}

// The buffer never holds more than this many bytes (oldest frames dropped).
constexpr qsizetype BufferLimit = 5000;

QString shown(QByteArrayView bytes) { return cp949::decode(bytes); }

// Drops the oldest bytes, up to the next STX each time, until the buffer fits:
// the buffer then starts at the first STX that leaves at most BufferLimit
// bytes, or is emptied when there is none. One search, one removal.
void capBuffer(QByteArray& buffer)
{
    if (buffer.size() <= BufferLimit)
        return;
    const qsizetype next = buffer.indexOf(panel::STX, buffer.size() - BufferLimit);
    if (next < 0)
        buffer.clear();
    else
        buffer.remove(0, next);
}

// Drops the bytes before the next STX found from `from` on (all of them when
// there is none).
void dropBeforeStx(QByteArray& buffer, qsizetype from)
{
    const qsizetype next = buffer.indexOf(panel::STX, from);
    if (next < 0)
        buffer.clear();
    else
        buffer.remove(0, next);
}

}  // namespace

LinkEngine::LinkEngine(ProgramState& state, const MachinePaths& paths, Dialogs& dialogs, Clock& clock,
                       LinkView& view)
    : state_(state), paths_(paths), dialogs_(dialogs), clock_(clock), view_(view),
      store_(state, paths, clock), recorder_(state, paths, clock, store_)
{
}

LinkEngine::~LinkEngine() { queuesClosed(); }

LinkEngine::Side& LinkEngine::side(Panel panel) { return panel == Panel::A ? a_ : b_; }
const LinkEngine::Side& LinkEngine::side(Panel panel) const { return panel == Panel::A ? a_ : b_; }

QByteArray LinkEngine::loadKeyOf(const QueueRow& row)
{
    return panel::loadKey(row.MixNo, row.LoadVolume, row.TruckNo);
}
PanelLink& LinkEngine::link(Panel panel) { return state_.link(panel); }
DispatchQueue& LinkEngine::queue(Panel panel) { return store_.queue(panel); }
const DispatchQueue& LinkEngine::queue(Panel panel) const { return store_.queue(panel); }

// ---------------------------------------------------------------------------
// Ports

void LinkEngine::setPort(Panel panel, SerialPort* port)
{
    Side& s = side(panel);
    s.owned.reset();
    s.port = port;
    s.line = port && port->portOpen() ? Side::Line::Open : Side::Line::Unseen;
    s.lastHeard = clock_.monotonicSeconds();
    s.watch.forget();
}

void LinkEngine::openPorts(const SerialPortFactory& factory)
{
    for (Panel p : {Panel::A, Panel::B}) {
        Side& s = side(p);
        if (!s.port) {
            try {
                s.owned = factory(panelPort(p));
            } catch (const AppError&) {
                s.owned.reset();
            }
            s.port = s.owned.get();
        }
        // an open port is left as it is
        s.standing.clear();
        s.watch.forget();
        s.lastHeard = clock_.monotonicSeconds();
        if (s.port && (s.port->portOpen() || openPort(p))) {
            s.line = Side::Line::Open;
            view_.setStatusAlert(p, StatusLine::Transmit, false);
        } else {
            lineDown(p);  // shown at every load of the screen
        }
    }
}

// Sets the port up and opens it; false when it does not open.
bool LinkEngine::openPort(Panel panel)
{
    SerialPort* port = side(panel).port;
    if (!port)
        return false;
    try {
        port->setCommPort(panelPort(panel));
        port->setSettings(u"4800,n,8,1"_s);
        port->setInputLen(0);
        port->setPortOpen(true);
        return true;
    } catch (const AppError&) {
        return false;
    }
}

void LinkEngine::closePorts()
{
    for (Panel p : {Panel::A, Panel::B}) {
        SerialPort* port = side(p).port;
        if (!port)
            continue;
        try {
            if (port->portOpen())
                port->setPortOpen(false);
        } catch (const AppError&) {
            // closing a port that failed leaves nothing to undo
        }
    }
}

SerialPort* LinkEngine::port(Panel panel) const { return side(panel).port; }

bool LinkEngine::lineOpen(Panel panel) const
{
    const SerialPort* p = port(panel);
    return p && p->portOpen();
}

bool LinkEngine::panelSilent(Panel panel) const
{
    return clock_.monotonicSeconds() - side(panel).lastHeard >= SilentSeconds;
}

// A line found closed goes down; a line that is down is opened again once its
// time has come.
void LinkEngine::superviseLine(Panel panel)
{
    Side& s = side(panel);
    const double now = clock_.monotonicSeconds();
    if (lineOpen(panel)) {
        if (s.line == Side::Line::Down)
            lineBack(panel);
        s.line = Side::Line::Open;
        if (s.losses > 0 && now - s.upSince >= SteadySeconds)
            s.losses = 0;  // it stayed up: a next loss has its box again
        return;
    }
    if (s.line != Side::Line::Down) {
        // lost since the last tick: the port closed itself. A line lost again
        // before it stayed up for a while (a loose adapter) is counted on its
        // transmit line instead of opening box after box over the clerk's work.
        const bool lost = s.line == Side::Line::Open;
        if (lost)
            ++s.losses;
        lineDown(panel);
        if (lost && s.losses == 1)
            view_.lineLost(panel);
        return;
    }
    if (now < s.nextOpen)
        return;
    if (openPort(panel)) {
        lineBack(panel);
        return;
    }
    s.nextOpen = now + ReopenSeconds;
    // back over whatever a refusal of the queue buttons wrote meanwhile
    view_.setStatusText(panel, StatusLine::Transmit, downNotice(panel));
}

// The notice stays on red while the line is down. Bytes of a dead line never
// complete a frame: the buffer is emptied. A dispatch request that went out
// may have reached the panel with its answer lost: it is not sent again.
void LinkEngine::lineDown(Panel panel)
{
    Side& s = side(panel);
    s.line = Side::Line::Down;
    s.standing.clear();
    s.nextOpen = clock_.monotonicSeconds() + ReopenSeconds;
    PanelLink& l = link(panel);
    if (panel::isDispatchRequest(l.PendingRequest) && l.RetryCount >= 1)
        s.doubtful = true;
    l.ReceiveBuffer.clear();
    s.watch.forget();  // what the panel did meanwhile was not heard
    view_.setStatusAlert(panel, StatusLine::Transmit, true);
    view_.setStatusText(panel, StatusLine::Transmit, downNotice(panel));
    clock_.beep();
}

void LinkEngine::lineBack(Panel panel)
{
    Side& s = side(panel);
    s.line = Side::Line::Open;
    s.lastHeard = s.upSince = clock_.monotonicSeconds();
    view_.setStatusAlert(panel, StatusLine::Transmit, false);
    view_.setStatusText(panel, StatusLine::Transmit, QString());
    showStanding(panel);
}

void LinkEngine::heard(Panel panel)
{
    Side& s = side(panel);
    s.lastHeard = clock_.monotonicSeconds();
    s.lastFrameTime = clock_.timeText();
    if (s.silenceShown) {
        // the frame shown there now is current again
        s.silenceShown = false;
        view_.setStatusAlert(panel, StatusLine::Receive, false);
    }
}

// Appends what the port holds; true when something came.
bool LinkEngine::readPort(Panel panel)
{
    SerialPort* port = side(panel).port;
    if (!port->portOpen() || port->inBufferCount() <= 0)
        return false;
    const QByteArray in = port->input();
    if (in.isEmpty())
        return false;
    QByteArray& buffer = link(panel).ReceiveBuffer;
    buffer += in;
    capBuffer(buffer);
    return true;
}

// ---------------------------------------------------------------------------
// The tick

void LinkEngine::tick()
{
    if (inTick_)
        return;
    inTick_ = true;
    struct EndOfTick {
        bool& flag;
        ~EndOfTick() { flag = false; }
    } endOfTick{inTick_};
    lastLoggedReceived_.clear();
    lastLoggedSent_.clear();
    // A panel's steps run while its line is up; a line lost in the tick stops them.
    const auto forPanel = [this](Panel p, void (LinkEngine::*step)(Panel)) {
        return [this, p, step] {
            if (lineOpen(p))
                (this->*step)(p);
        };
    };
    const std::function<void()> steps[] = {
        [this] { followClockStep(); },
        [this] { superviseLine(Panel::A); },
        [this] { superviseLine(Panel::B); },
        [this] { limits(); },
        forPanel(Panel::A, &LinkEngine::resend),
        forPanel(Panel::B, &LinkEngine::resend),
        forPanel(Panel::A, &LinkEngine::receive),
        forPanel(Panel::B, &LinkEngine::receive),
        forPanel(Panel::A, &LinkEngine::build),
        forPanel(Panel::B, &LinkEngine::build),
        [this] { retryBatches(); },
        [this] { letGoOfOld(); },
        [this] { store_.saveWhenDue(); },
        [this] { recorder_.tickEnded(); },
        [this] {
            showStanding(Panel::A);
            showStanding(Panel::B);
            showSilence(Panel::A);
            showSilence(Panel::B);
        },
    };
    // The tick's paths (link log, shipment log, order lines, queue file) are
    // looked up once; the scope ends before an error box, whose wait lets
    // anything change.
    std::optional<MachinePaths::ResolveScope> resolveOnce(std::in_place, paths_);
    for (const auto& step : steps) {
        try {
            step();
        } catch (const AppError& e) {
            if (e.number() == err::FileNotFound)
                continue;  // passed over: the tick goes on
            resolveOnce.reset();
            reportError(e.number(), e.description());
            break;
        } catch (const std::exception& e) {
            resolveOnce.reset();
            reportError(5, QString::fromLocal8Bit(e.what()));
            break;
        }
    }
}

void LinkEngine::reportError(int number, const QString& description)
{
    dialogs_.messageBox(
        errorReportText(number, description.isEmpty() ? errorDescription(number) : description),
        mb::Information, errorReportTitle());
}

void LinkEngine::limits()
{
    link(Panel::A).ResendLimit = ResendPeriod;
    link(Panel::B).ResendLimit = ResendPeriod;
}

void LinkEngine::resend(Panel panel)
{
    PanelLink& l = link(panel);
    if (l.PendingRequest.isEmpty())
        return;
    if (side(panel).doubtful)
        return;  // the panel's status report tells what became of it
    if (++l.ResendTicks < l.ResendLimit)
        return;
    if (++l.RetryCount > 3)
        showLinkNotice(panel, StatusLine::Transmit, commErrorNotice());
    l.TransmitText = l.PendingRequest;
    l.ResendTicks = 0;
    transmit(panel);
}

void LinkEngine::transmit(Panel panel)
{
    PanelLink& l = link(panel);
    if (l.TransmitText.isEmpty())
        return;
    const QByteArray frame = panel::frame(l.TransmitText);
    l.TransmitText.clear();
    SerialPort* port = side(panel).port;
    if (!port->portOpen())
        return;  // the line went down in this tick: nothing reaches the panel
    port->output(frame);
    // A standing notice keeps the line until its cause is gone.
    const QString& standing = side(panel).standing;
    view_.setStatusText(panel, StatusLine::Transmit, standing.isEmpty() ? shown(frame) : standing);
    if (frame != lastLoggedSent_) {
        logLine(panel, StatusLine::Transmit, frame);
        lastLoggedSent_ = frame;
        lastLoggedReceived_.clear();
    }
}

void LinkEngine::sendAck(Panel panel)
{
    link(panel).TransmitText = "OK!";
    transmit(panel);
}

void LinkEngine::logLine(Panel panel, StatusLine line, const QByteArray& raw)
{
    try {
        datafiles::appendMessageLog(paths_, state_, raw);
        logFailureShown_ = false;
    } catch (const AppError&) {
        // The log is a record for the office only: the link goes on without it.
        if (!logFailureShown_) {
            logFailureShown_ = true;
            showLinkNotice(panel, line, messageLogNotice());
        }
    }
}

// ---------------------------------------------------------------------------
// Receive pass

void LinkEngine::stripLeadingNoise(Panel panel)
{
    QByteArray& buffer = link(panel).ReceiveBuffer;
    for (;;) {
        qsizetype n = 0;
        while (n < buffer.size() && buffer[n] != panel::STX)
            ++n;
        if (n == 0)
            return;
        buffer.remove(0, n);
        // the port is read again after bytes were dropped
        if (!readPort(panel))
            return;
    }
}

// A frame at the front that is no frame loses its STX, and the bytes up to
// the next STX go with it, so the frame there is handled in its place: a code
// that is none of the thirteen, or a status or batch report cut short by noise
// (an STX before its length is reached; a good frame never holds one).
void LinkEngine::resync(Panel panel)
{
    QByteArray& buffer = link(panel).ReceiveBuffer;
    const QByteArrayView bytes(buffer);
    qsizetype at = 0;  // the STX of the frame looked at; one removal at the end
    while (at < bytes.size()) {
        const Kind kind = panel::kindOf(bytes.sliced(at + 1, std::min<qsizetype>(3, bytes.size() - at - 1)));
        const qsizetype next = bytes.indexOf(panel::STX, at + 1);
        const bool cutShort = (kind == Kind::Status || kind == Kind::Batch) && next > 0
            && next - at < panel::frameLength(kind);
        if (kind != Kind::Unknown && !cutShort)
            break;
        at = next < 0 ? bytes.size() : next;
    }
    buffer.remove(0, at);
}

// A frame that failed its check leaves only its STX behind it: what follows
// may be the next frame.
void LinkEngine::dropFrameStart(Panel panel)
{
    dropBeforeStx(link(panel).ReceiveBuffer, 1);
    resync(panel);
}

bool LinkEngine::frontIs(Panel panel, Kind kind) const
{
    const QByteArray& buffer = state_.link(panel).ReceiveBuffer;
    return buffer.size() >= 4 && buffer[0] == panel::STX
        && panel::kindOf(QByteArrayView(buffer).sliced(1, 3)) == kind;
}

// Checks the frame of the given length at the front: ETX in its last place and
// the right check characters. Sets the frame body and the checksum flag; a
// right frame shows the panel is there.
bool LinkEngine::verifyFront(Panel panel, int length)
{
    PanelLink& l = link(panel);
    const QByteArray& buffer = l.ReceiveBuffer;
    l.FrameBody = buffer.mid(1, length - 2);
    const bool ok
        = buffer.size() >= length && buffer[length - 1] == panel::ETX && panel::verifyBody(l.FrameBody);
    l.ChecksumOk = ok ? 1 : 0;
    if (ok)
        heard(panel);
    return ok;
}

void LinkEngine::receive(Panel panel)
{
    QByteArray& buffer = link(panel).ReceiveBuffer;
    readPort(panel);
    stripLeadingNoise(panel);
    if (buffer.size() < 7)
        return;
    // Trailing CRs are cut while at least 7 bytes stay. The status line shows
    // the buffer once, as the last pass of that cutting leaves it: the bytes
    // kept, or the 7 bytes before the last CR went when that left 6.
    qsizetype kept = buffer.size();
    while (kept >= 7 && buffer[kept - 1] == panel::CR)
        --kept;
    view_.setStatusText(panel, StatusLine::Receive,
                        shown(QByteArrayView(buffer).first(std::max<qsizetype>(kept, 7))));
    buffer.truncate(kept);
    if (kept < 7)
        return;
    if (!buffer.endsWith(panel::ETX))
        return;  // incomplete: kept, it grows on the next ticks
    if (buffer.size() > BufferLimit) {
        buffer.clear();
        return;
    }
    if (buffer != lastLoggedReceived_) {
        const QByteArray logged = buffer;
        lastLoggedReceived_ = logged;
        logLine(panel, StatusLine::Receive, logged);
    }
    resync(panel);
    if (frontIs(panel, Kind::Reject))
        handleReject(panel);
    if (frontIs(panel, Kind::Ack))
        handleAck(panel);
    if (buffer.size() < panel::frameLength(Kind::Status))
        return;
    if (frontIs(panel, Kind::Status))
        handleStatus(panel);
    if (buffer.size() < panel::frameLength(Kind::Batch))
        return;
    if (frontIs(panel, Kind::Batch))
        handleBatch(panel);
}

// The answer at the front of the buffer ("NO!", "OK!", "OK1".."OK9"): a right
// one leaves the buffer, is acknowledged and clears the pending request; a
// wrong one leaves only its STX behind. Returns whether it was right.
bool LinkEngine::takeAnswer(Panel panel)
{
    PanelLink& l = link(panel);
    const int length = panel::AckLength + 4;
    if (!verifyFront(panel, length)) {
        dropFrameStart(panel);
        return false;
    }
    // the frame leaves the buffer first, so a failing port cannot bring it back
    l.ReceiveBuffer.remove(0, length);
    sendAck(panel);
    l.PendingRequest.clear();
    side(panel).doubtful = false;
    return true;
}

void LinkEngine::handleReject(Panel panel)
{
    PanelLink& l = link(panel);
    const QByteArray rejected = l.PendingRequest;
    const DispatchQueue& q = queue(panel);
    const int asked = q.askedRow(rejected);
    const bool ok = takeAnswer(panel);
    showLinkNotice(panel, StatusLine::Receive, rejectNotice());
    if (!ok)
        return;
    if (asked != 0 && q.row(asked).Status == queue_status::sent()) {
        // only the rejected load goes back to waiting, so it is requested again
        queue(panel).row(asked).Status = queue_status::none();
        view_.queueChanged(panel);
    } else if (panel::isCancelRequest(rejected)) {
        l.CancelKey.clear();  // the row stays "예약"
    }
}

void LinkEngine::handleAck(Panel panel)
{
    PanelLink& l = link(panel);
    const char event = l.ReceiveBuffer.size() >= 4 ? l.ReceiveBuffer[3] : '\0';
    const QByteArray answered = l.PendingRequest;
    const bool ok = takeAnswer(panel);
    if (ok)
        noteAccepted(panel, answered);
    if (event == '6')
        showLinkNotice(panel, StatusLine::Receive, movedUpNotice());
    if (!ok || event != '5')
        return;
    cancellationDone(panel);
}

// The panel confirms the cancellation handed to it: the reserved row holding
// its key leaves, and its volume leaves the order line's ordered quantity.
void LinkEngine::cancellationDone(Panel panel)
{
    PanelLink& l = link(panel);
    const QByteArray key = l.CancelKey;
    l.CancelKey.clear();
    if (key.isEmpty())
        return;
    for (int r = 1; r <= DispatchQueue::Rows; ++r) {
        const QueueRow row = std::as_const(*this).queue(panel).row(r);
        if (!row.occupied() || row.Key != key || row.Status != queue_status::reserved())
            continue;
        // The panel no longer holds the load: the row leaves and the queues are
        // kept first, so a failing schedule file cannot bring it back to be
        // requested again.
        removeAndGiveBack(panel, r);
        return;
    }
}

void LinkEngine::handleStatus(Panel panel)
{
    PanelLink& l = link(panel);
    const bool ok = verifyFront(panel, panel::frameLength(Kind::Status));
    const QByteArray body = l.FrameBody;
    if (!ok) {
        dropFrameStart(panel);
        return;
    }
    l.ReceiveBuffer.remove(0, panel::frameLength(Kind::Status));
    sendAck(panel);
    side(panel).watch.status(
        {panel::statusSlotKey(body, 1), panel::statusSlotKey(body, 2), panel::statusSlotKey(body, 3)},
        clock_.monotonicSeconds(),
        [this, panel](const QByteArray& key) { return askedAtOf(queue(panel), key); });
    const DispatchQueue& q = queue(panel);
    // The rows the link works on, and every row the panel was told of (sent,
    // reported or held for checking; a held row lets a row behind it be sent).
    const std::array<int, 2> linked = q.linkRows();
    std::array<bool, DispatchQueue::Rows> considered{};
    for (int r = 1; r <= DispatchQueue::Rows; ++r) {
        const QueueRow& row = q.row(r);
        considered[r - 1]
            = row.occupied() && (queue_status::knownToPanel(row.Status) || r == linked[0] || r == linked[1]);
    }
    const std::array<Listing, DispatchQueue::Rows> listings = MatchStatusSlots(
        q, {panel::statusSlotKey(body, 1), panel::statusSlotKey(body, 2), panel::statusSlotKey(body, 3)},
        considered);
    const int asked = q.askedRow(l.PendingRequest);
    const RowRequest pending = side(panel).doubtful ? RowRequest::Doubtful : RowRequest::Waiting;

    bool changed = false;
    bool cancelled = false;
    for (int r = 1; r <= DispatchQueue::Rows; ++r) {
        if (!considered[r - 1])
            continue;
        const QueueRow& row = q.row(r);
        const StatusVerdict verdict
            = StatusVerdictFor(row.Status, listings[r - 1], r == asked ? pending : RowRequest::None,
                               !l.CancelKey.isEmpty() && row.Key == l.CancelKey);
        if (verdict.answered && r == asked) {
            // Listed, the panel holds the load (its answer was lost on the way);
            // or a doubtful request the panel does not hold: either way it is
            // not sent again, so the load cannot be batched twice.
            l.PendingRequest.clear();
            side(panel).doubtful = false;
        }
        cancelled |= verdict.cancelled;
        if (listings[r - 1] != Listing::Absent && !row.Answered) {
            queue(panel).row(r).Answered = true;  // the panel holds it
            changed = true;
        }
        if (row.Status != verdict.status) {
            queue(panel).row(r).Status = verdict.status;
            changed = true;
        }
    }
    if (changed)
        view_.queueChanged(panel);
    if (cancelled)
        cancellationDone(panel);
}

// A finished batch: the one path to disk and to the answer is the
// recorder's. A report whose check fails is not answered: the panel sends it
// again, and its row waits for it.
void LinkEngine::handleBatch(Panel panel)
{
    constexpr int length = panel::BatchLength + 4;
    if (!verifyFront(panel, length)) {
        dropFrameStart(panel);
        return;
    }
    PanelLink& l = link(panel);
    const QByteArray body = l.FrameBody;
    l.ReceiveBuffer.remove(0, length);
    const QByteArray key = panel::BatchReport::parse(body).LoadKey;
    SlotWatch& watch = side(panel).watch;
    const double now = clock_.monotonicSeconds();
    const double wall = clock_.localSeconds();
    const BatchRecorder::Outcome outcome = recorder_.receive(
        panel, body, watch.seen(key, now, wall),
        [&watch, now, wall](const QByteArray& k) -> std::optional<qint64> {
            const std::optional<double> at = watch.lastListed(k);
            return at ? std::optional<qint64>(static_cast<qint64>(std::floor(wall - (now - *at))))
                      : std::nullopt;
        },
        inReserve(watch.inReserve(key, now), now, wall));
    watch.reported(key, outcome.seenEnded, outcome.seenMaybe, outcome.loadsDone, now);
    if (outcome.answer)
        sendAck(panel);
    // What the clerk sees comes last: a screen that fails cannot undo the record.
    view_.queueChanged(panel);
    showRecorded(outcome);
}

// The panel accepted a request: a dispatch request's row is marked taken
// beside a load of its key where the panel was heard holding one, or may
// hold one unheard (a settled load of the key waits for its report).
void LinkEngine::noteAccepted(Panel panel, const QByteArray& request)
{
    if (!panel::isDispatchRequest(request))
        return;
    const int r = std::as_const(*this).queue(panel).askedRow(request);
    if (r != 0)
        queue(panel).row(r).Answered = true;
    const QByteArray key = panel::requestKey(request);
    if (side(panel).watch.accepted(key, clock_.monotonicSeconds(), store_.mayStillList(panel, key)) && r != 0)
        queue(panel).row(r).TakenBeside = true;
}

// A step of this computer's clock, seen against the monotonic one: the times
// kept on it move with it, so nothing is decided across the step.
void LinkEngine::followClockStep()
{
    const double offset = clock_.localSeconds() - clock_.monotonicSeconds();
    if (wallLessMonotonic_ && std::abs(offset - *wallLessMonotonic_) >= ClockStepSeconds)
        store_.clockStepped(std::llround(offset - *wallLessMonotonic_));
    wallLessMonotonic_ = offset;
}

// The batches still on their way to disk (a full disk, a restart): what
// reaches it now is shown, and answered when the panel repeats it; the rows
// shown for them go.
void LinkEngine::retryBatches()
{
    const qsizetype waiting = store_.batches().size();
    const BatchRecorder::Outcome outcome = recorder_.retry();
    if (store_.batches().size() != waiting) {
        view_.queueChanged(Panel::A);
        view_.queueChanged(Panel::B);
    }
    showRecorded(outcome);
}

QList<QueueRow> LinkEngine::rowsOnTheirWay(Panel panel) const
{
    QList<QueueRow> rows;
    for (const StagedBatch& b : store_.batches()) {
        // (a record moved or put in another's place stands in the log already)
        if (b.Panel != panel || b.Recorded || b.OrderLine.isEmpty() || !b.Replaces.isEmpty()
            || !b.MovedFrom.isEmpty())
            continue;
        QueueRow row
            = QueueRowOfLoad(paths_, state_, panel::BatchReport::parse(b.Body).LoadKey, b.OrderLine, b.Day);
        row.Status = queue_status::batching();
        rows << row;
    }
    return rows;
}

// ---------------------------------------------------------------------------
// Request builder

void LinkEngine::build(Panel panel)
{
    PanelLink& l = link(panel);
    if (!l.PendingRequest.isEmpty())
        return;
    const DispatchQueue& q = queue(panel);
    // The first two rows the link works on, rows held for checking passed
    // over: the first when it waits, else the second once the first is
    // taken. A load the panel holds already (the same truck, mix and volume)
    // is not asked for again until that one has left: the panel's reports
    // could not tell the two apart.
    // Nor while the panel was last heard holding a load of that key the queue
    // no longer holds (one the clerk settled, or whose report came while the
    // panel still lists it): it would take the request for that one.
    const std::array<int, 2> rows = q.linkRows();
    const SlotWatch& watch = side(panel).watch;
    const double now = clock_.monotonicSeconds();
    const auto waiting = [&](int r) {
        return r != 0 && q.row(r).Status.isEmpty() && !q.sameLoadAtPanel(r)
            && !watch.holds(loadKeyOf(q.row(r)), now);
    };
    int n = 0;
    if (waiting(rows[0]))
        n = rows[0];
    else if (rows[0] != 0 && !q.row(rows[0]).Status.isEmpty() && waiting(rows[1]))
        n = rows[1];
    if (n == 0)
        return;
    DispatchQueue& changing = queue(panel);
    for (int r = 1; r <= DispatchQueue::Rows; ++r)
        changing.row(r).Asked = r == n;
    QueueRow& row = changing.row(n);
    row.Key = loadKeyOf(row);
    // a settled load of the key waits for its report, or a load lent a
    // report that may be another's waits for its own: the panel may still
    // hold it and take this request for it
    if (store_.settledWaits(panel, row.Key) || store_.lentWaits(panel, row.Key))
        row.TakenBeside = true;
    if (row.AskedAt.isEmpty())
        row.AskedAt = store_.newAsking(panel, row.Key, walltime::now(clock_));
    l.PendingRequest = panel::dispatchRequest(row.Key, row.OrderLine.left(2).leftJustified(2));
    l.ResendTicks = l.ResendLimit;
    l.RetryCount = 0;
    side(panel).doubtful = false;
    row.Status = queue_status::sent();
    view_.queueChanged(panel);
}
