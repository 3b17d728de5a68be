#include "dispatch/link_engine.h"

#include "dispatch/completion.h"
#include "dispatch/queue_actions.h"
#include "dispatch/status_report.h"
#include "foundation/current_load.h"
#include "foundation/data_files.h"
#include "foundation/formatting.h"
#include "foundation/program_state.h"
#include "platform/clock.h"
#include "platform/cp949.h"
#include "platform/dialogs.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "platform/machine_paths.h"

#include <QFileInfo>

#include <exception>
#include <functional>
#include <optional>

using namespace Qt::Literals::StringLiterals;
using panel::Kind;

namespace {

// The buffer never holds more than this many bytes (oldest frames dropped).
constexpr qsizetype BufferLimit = 5000;
// Order lines the dispatch screen knows: 1..99.
constexpr int LastOrderLine = 99;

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

// The order line of a load, read on the load's own day. A line outside
// 1..99, beyond the file or on no calendar day reads as a blank line.
OrderLineValues orderLineOf(const MachinePaths& paths, const ProgramState& state, const QString& orderLine,
                            const QString& onDay)
{
    const QString day = onDay.isEmpty() ? state.WorkDate : onDay;
    ScheduleRecord record = blankRecord<ScheduleRecord>();
    const int n = RecordCodeNumber(orderLine);
    if (isValidDate8(day) && n >= 1 && n <= LastOrderLine)
        record = datafiles::readScheduleRecord(paths, state, day, n);  // read only: makes no file
    return {record.AdmixtureClass, record.SiteNo, record.OrderKind};
}

// The load key of a row from its cells, whether or not it was requested.
QByteArray loadKeyOf(const QueueRow& row) { return panel::loadKey(row.MixNo, row.LoadVolume, row.TruckNo); }

// A record of the key stands at `place`: the loads of that key still queued
// were reserved before it, so their own batches come after it. Whether a mark moved.
bool markPast(DispatchQueue& queue, QByteArrayView key, int place)
{
    bool moved = false;
    for (int r = 1; r <= DispatchQueue::Rows; ++r) {
        QueueRow& row = queue.row(r);
        if (row.occupied() && row.LogMark >= 0 && row.LogMark < place && loadKeyOf(row) == key) {
            row.LogMark = place;
            moved = true;
        }
    }
    return moved;
}

QString truckOf(const KeptReport& k) { return shown(panel::BatchReport::parse(k.body).LoadKey.mid(6, 3)); }

}  // namespace

struct LinkEngine::Side {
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
};

LinkEngine::LinkEngine(ProgramState& state, const MachinePaths& paths, Dialogs& dialogs, Clock& clock,
                       LinkView& view)
    : state_(state), paths_(paths), dialogs_(dialogs), clock_(clock), view_(view),
      a_(std::make_unique<Side>()), b_(std::make_unique<Side>())
{
}

LinkEngine::~LinkEngine() = default;

QString LinkEngine::commErrorNotice() { return u" 통신  ERROR "_s; }
QString LinkEngine::rejectNotice() { return u" PANEL COM  ERROR.  RESEND2 "_s; }
QString LinkEngine::movedUpNotice() { return u" 금회로 상행 되었습니다. "_s; }
QString LinkEngine::portClosedText(Panel panel)
{
    return u"COM"_s + QString::number(panelPort(panel)) + u" PORT를 열 수 없습니다."_s;
}
QString LinkEngine::portClosedNotice(Panel panel) { return u' ' + portClosedText(panel) + u' '; }
QString LinkEngine::lineLostText(Panel panel)
{
    return panelLetter(panel) + u"판넬(COM"_s + QString::number(panelPort(panel))
        + u" PORT)과의 통신이 끊어졌습니다. "_s + CR2 + u"선이 다시 연결되면 자동으로 통신을 계속합니다."_s
        + CR2 + u"즉시 확인 하시기 바랍니다."_s + CR2;
}
QString LinkEngine::lineLostTitle() { return u"통신 장애 메세지"_s; }
QString LinkEngine::messageLogNotice() { return u" msg.dat 기록 ERROR "_s; }
QString LinkEngine::weightDigitNotice() { return u" 계량값 자리수 초과 - 확인 바랍니다. "_s; }
QString LinkEngine::heldNotice(const QStringList& trucks)
{
    return u" 차량 "_s + trucks.join(u", "_s) + u" 배합 여부를 판넬에서 확인하십시오. (행 선택후 삭제) "_s;
}
QString LinkEngine::unplannedNotice(const UnplannedLoads& loads)
{
    const QString count = loads.Count > 1 ? QString::number(loads.Count) + u"건, 마지막 "_s : QString();
    return u" 예정 없는 출하 ("_s + count + u"차량 "_s + loads.TruckNo + u' ' + loads.ShipTime
        + u") - 출하 일보 정리 업무에서 예정을 입력하십시오. "_s;
}
QString LinkEngine::unwrittenNotice(const QStringList& trucks)
{
    return u" 차량 "_s + trucks.join(u", "_s) + u" 배합 기록 저장 불가 - 디스크 공간을 확인하십시오. "_s;
}
QString LinkEngine::queueFileNotice() { return u" 작업 현황(queue.dat) 기록 ERROR "_s; }

LinkEngine::Side& LinkEngine::side(Panel panel) { return panel == Panel::A ? *a_ : *b_; }
const LinkEngine::Side& LinkEngine::side(Panel panel) const { return panel == Panel::A ? *a_ : *b_; }
PanelLink& LinkEngine::link(Panel panel) { return state_.link(panel); }
DispatchQueue& LinkEngine::queue(Panel panel) { return state_.queue(panel); }

// ---------------------------------------------------------------------------
// Ports

void LinkEngine::setPort(Panel panel, SerialPort* port)
{
    Side& s = side(panel);
    s.owned.reset();
    s.port = port;
    s.line = port && port->portOpen() ? Side::Line::Open : Side::Line::Unseen;
    s.lastHeard = clock_.monotonicSeconds();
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

SerialPort* LinkEngine::port(Panel panel) const { return panel == Panel::A ? a_->port : b_->port; }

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
    if (lineOpen(panel)) {
        if (s.line == Side::Line::Down)
            lineBack(panel);
        s.line = Side::Line::Open;
        return;
    }
    if (s.line != Side::Line::Down) {
        // lost since the last tick: the port closed itself
        const bool lost = s.line == Side::Line::Open;
        lineDown(panel);
        if (lost)
            view_.lineLost(panel);
        return;
    }
    const double now = clock_.monotonicSeconds();
    if (now < s.nextOpen)
        return;
    if (openPort(panel)) {
        lineBack(panel);
        return;
    }
    s.nextOpen = now + ReopenSeconds;
    // back over whatever a refusal of the queue buttons wrote meanwhile
    view_.setStatusText(panel, StatusLine::Transmit, portClosedNotice(panel));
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
    view_.setStatusAlert(panel, StatusLine::Transmit, true);
    view_.setStatusText(panel, StatusLine::Transmit, portClosedNotice(panel));
    clock_.beep();
}

void LinkEngine::lineBack(Panel panel)
{
    Side& s = side(panel);
    s.line = Side::Line::Open;
    s.lastHeard = clock_.monotonicSeconds();
    view_.setStatusAlert(panel, StatusLine::Transmit, false);
    view_.setStatusText(panel, StatusLine::Transmit, QString());
    showStanding(panel);
}

void LinkEngine::heard(Panel panel) { side(panel).lastHeard = clock_.monotonicSeconds(); }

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
        [this] { superviseLine(Panel::A); },
        [this] { superviseLine(Panel::B); },
        [this] { limits(); },
        forPanel(Panel::A, &LinkEngine::resend),
        forPanel(Panel::B, &LinkEngine::resend),
        forPanel(Panel::A, &LinkEngine::receive),
        forPanel(Panel::B, &LinkEngine::receive),
        forPanel(Panel::A, &LinkEngine::build),
        forPanel(Panel::B, &LinkEngine::build),
        [this] { retryKept(); },
        [this] { saveInTick(); },
        [this] {
            showStanding(Panel::A);
            showStanding(Panel::B);
        },
    };
    // The tick's paths (link log, shipment log, order lines) are looked up
    // once; the scope ends before an error box, whose wait lets anything change.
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

void LinkEngine::showLinkNotice(Panel panel, StatusLine line, const QString& text)
{
    view_.setStatusAlert(panel, line, true);
    view_.setStatusText(panel, line, text);
    clock_.beep();
    clock_.busyWait(0.1);
    const QString& standing = side(panel).standing;
    if (line == StatusLine::Transmit && !standing.isEmpty()) {
        view_.setStatusText(panel, line, standing);  // back to the notice that stands
        return;
    }
    view_.setStatusAlert(panel, line, false);
}

// The most urgent first: a batch not yet on disk, the queue file, loads held
// for checking, loads without an order line.
QString LinkEngine::standingNotice(Panel panel) const
{
    QStringList trucks;
    for (const KeptReport& k : kept_) {
        if (k.panel == panel && k.stage == KeptReport::Stage::Record)
            trucks << truckOf(k);
    }
    if (!trucks.isEmpty())
        return unwrittenNotice(trucks);
    if (queueFileFailing_)
        return queueFileNotice();
    const DispatchQueue& q = state_.queue(panel);
    for (int r = 1; r <= DispatchQueue::Rows; ++r) {
        if (q.row(r).occupied() && q.row(r).Status == queue_status::toCheck())
            trucks << q.row(r).TruckNo;
    }
    if (!trucks.isEmpty())
        return heldNotice(trucks);
    const UnplannedLoads& unplanned = totals_.unplanned(panel);
    if (unplanned.Count > 0)
        return unplannedNotice(unplanned);
    return {};
}

// Shows the standing notice on red when it changes, and light green with an
// empty line once its cause is gone. A line that is down shows its port notice.
void LinkEngine::showStanding(Panel panel)
{
    Side& s = side(panel);
    if (s.line == Side::Line::Down)
        return;
    const QString text = standingNotice(panel);
    if (text == s.standing)
        return;
    s.standing = text;
    view_.setStatusAlert(panel, StatusLine::Transmit, !text.isEmpty());
    view_.setStatusText(panel, StatusLine::Transmit, text);
    if (!text.isEmpty())
        clock_.beep();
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
    const int asked = queue(panel).askedRow(rejected);
    const bool ok = takeAnswer(panel);
    showLinkNotice(panel, StatusLine::Receive, rejectNotice());
    if (!ok)
        return;
    if (asked != 0 && queue(panel).row(asked).Status == queue_status::sent()) {
        // only the rejected load goes back to waiting, so it is requested again
        queue(panel).row(asked).Status = queue_status::none();
        queueChanged(panel);
    } else if (panel::isCancelRequest(rejected)) {
        l.CancelKey.clear();  // the row stays "예약"
    }
}

void LinkEngine::handleAck(Panel panel)
{
    PanelLink& l = link(panel);
    const char event = l.ReceiveBuffer.size() >= 4 ? l.ReceiveBuffer[3] : '\0';
    const bool ok = takeAnswer(panel);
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
    DispatchQueue& q = queue(panel);
    for (int r = 1; r <= DispatchQueue::Rows; ++r) {
        const QueueRow row = q.row(r);
        if (!row.occupied() || row.Key != key || row.Status != queue_status::reserved())
            continue;
        // The panel no longer holds the load: the row leaves and the queues are
        // kept first, so a failing schedule file cannot bring it back to be
        // requested again.
        removeQueueRow(q, l, r);
        q.SelectedRow = 0;
        queueChanged(panel);
        saveQueues();
        state_.CurrentLoadScheduleNo = row.OrderLine;
        state_.CurrentLoadVolume = row.LoadVolume;
        SubtractOrderedVolume(paths_, state_, {row.Day, row.OrderLine, row.LoadVolume});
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
    DispatchQueue& q = queue(panel);
    // The rows the link works on, and every row the panel was told of (sent,
    // reported or held for checking; a held row lets a row behind it be sent).
    const std::array<int, 2> linked = q.linkRows();
    std::array<bool, DispatchQueue::Rows> considered{};
    for (int r = 1; r <= DispatchQueue::Rows; ++r) {
        const QueueRow& row = q.row(r);
        const bool told = row.Status == queue_status::sent() || row.Status == queue_status::batching()
            || row.Status == queue_status::reserved() || row.Status == queue_status::toCheck();
        considered[r - 1] = row.occupied() && (told || r == linked[0] || r == linked[1]);
    }
    const std::array<Listing, DispatchQueue::Rows> listings = MatchStatusSlots(
        q, {panel::statusSlotKey(body, 1), panel::statusSlotKey(body, 2), panel::statusSlotKey(body, 3)},
        considered);
    const int asked = q.askedRow(l.PendingRequest);
    const RowRequest pending = side(panel).doubtful ? RowRequest::Doubtful : RowRequest::Waiting;

    bool changed = false;
    bool cancelled = false;
    QList<int> held;  // the rows now held for checking
    for (int r = 1; r <= DispatchQueue::Rows; ++r) {
        if (!considered[r - 1])
            continue;
        QueueRow& row = q.row(r);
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
        if (verdict.status == queue_status::toCheck() && row.Status != queue_status::toCheck())
            held << r;
        if (row.Status != verdict.status) {
            row.Status = verdict.status;
            changed = true;
        }
    }
    if (changed)
        queueChanged(panel);
    // A load about to be given to the clerk whose batch "ha.dat" holds already
    // (its record written, its row not: a crash, a full disk) leaves instead.
    int gone = 0;  // rows that left move the ones behind them up
    for (const int r : held)
        gone += leavesAsRecorded(panel, r - gone) ? 1 : 0;
    if (cancelled)
        cancellationDone(panel);
}

bool LinkEngine::leavesAsRecorded(Panel panel, int row)
{
    DispatchQueue& q = queue(panel);
    const QueueRow r = q.row(row);
    if (r.LogMark < 0)
        return false;
    int place = 0;
    try {
        place = recorded().firstAfter(panelLetter(panel), loadKeyOf(r), r.LogMark);
    } catch (const AppError&) {
        return false;  // a log that cannot be read now: the clerk settles it
    }
    if (place == 0)
        return false;
    removeQueueRow(q, link(panel), row);
    markPast(q, loadKeyOf(r), place);  // that record is this load's
    queueChanged(panel);
    return true;
}

void LinkEngine::handleBatch(Panel panel)
{
    constexpr int length = panel::BatchLength + 4;
    PanelLink& l = link(panel);
    QByteArray& buffer = l.ReceiveBuffer;
    const QByteArray body = buffer.mid(1, length - 2);
    const bool framed = buffer.size() >= length && buffer[length - 1] == panel::ETX;

    // A repeat of the report accepted last is only acknowledged again.
    if (framed && !l.LastBatchReport.isEmpty() && body == l.LastBatchReport) {
        buffer.remove(0, length);
        if (saveQueues())
            sendAck(panel);
        return;
    }
    if (!verifyFront(panel, length)) {
        dropFrameStart(panel);
        return;  // not acknowledged: the panel sends it again; its row waits for it
    }
    buffer.remove(0, length);

    const panel::BatchReport report = panel::BatchReport::parse(body);
    const ShipmentRecord reported = completedLoad(report, {}, {}, panel);
    const QByteArray identity = RecordedReports::identity(reported);
    // A repeat of a report still kept: kept once, and answered once it is on
    // disk (at the panel's next repeat).
    for (const KeptReport& k : kept_) {
        if (k.panel == panel
            && RecordedReports::identity(completedLoad(panel::BatchReport::parse(k.body), {}, {}, panel))
                == identity)
            return;
    }
    DispatchQueue& q = queue(panel);
    // Row 1 as a rule; another row of the queue when the panel batched out of
    // order or a held row's late report came.
    const int n = q.rowWithKey(report.LoadKey);

    // Recorded before (a restart, or its first answer lost): only
    // acknowledged, and the row of its load reserved before it leaves. A log
    // that cannot be read now leaves the report to be kept and tried again.
    int place = 0;
    try {
        place = recorded().placeOf(reported);
    } catch (const AppError&) {
        place = 0;
    }
    if (place != 0) {
        l.LastBatchReport = body;
        if (n != 0 && q.row(n).LogMark < place) {
            removeQueueRow(q, l, n);
            dirty_ = true;
        }
        if (saveQueues())
            sendAck(panel);
        view_.queueChanged(panel);
        return;
    }

    // The batch was made: its row leaves whatever becomes of the writing,
    // and the report is on disk and counted before it is answered.
    KeptReport k;
    k.panel = panel;
    k.body = body;
    if (n != 0) {
        k.OrderLine = q.row(n).OrderLine;
        k.Day = q.row(n).Day;
        removeQueueRow(q, l, n);
        dirty_ = true;
    }
    std::optional<RecordedLoad> shown;
    const bool done = advance(k, shown);
    if (!done) {
        kept_ << k;
        dirty_ = true;
    }
    if (saveQueues() && done)
        sendAck(panel);
    // What the clerk sees comes last: a screen that fails cannot undo the record.
    view_.queueChanged(panel);
    if (shown)
        showRecorded(*shown);
}

// Record, then count; a stage done is not done again. A failure leaves the
// report at its stage, to be tried again at the next tick.
bool LinkEngine::advance(KeptReport& k, std::optional<RecordedLoad>& shown)
{
    try {
        if (k.stage == KeptReport::Stage::Record) {
            shown = recordReport(k);
            k.stage = KeptReport::Stage::Count;
            dirty_ = true;
        }
        if (!k.OrderLine.isEmpty()) {
            const QString volume = volumeFromKey(panel::BatchReport::parse(k.body).LoadKey);
            AddLoadToSchedule(paths_, state_, {k.Day, k.OrderLine, volume});
        }
        return true;
    } catch (const AppError&) {
        return false;
    }
}

// Appends the report's shipment record to "ha.dat" (unless a write whose sync
// failed put it there already) and syncs it, with the folder when the append
// made the file. From then on the load is done: the last accepted report,
// the day totals, the current load.
LinkEngine::RecordedLoad LinkEngine::recordReport(const KeptReport& k)
{
    const panel::BatchReport report = panel::BatchReport::parse(k.body);
    RecordedLoad done;
    done.panel = k.panel;
    done.unplanned = k.OrderLine.isEmpty();
    const ShipmentRecord record = completedLoad(
        report, done.unplanned ? OrderLineValues{} : orderLineOf(paths_, state_, k.OrderLine, k.Day),
        k.OrderLine, k.panel, &done.digitLost);
    const QString path = datafiles::workPath(paths_, state_, QString::fromUtf16(datafiles::ShipmentLogName));
    RecordedReports& log = recorded();
    if (!log.holds(record)) {
        ShipmentFile file = datafiles::openShipmentLog(paths_, state_);
        const int place = file.count() + 1;
        file.write(place, record);
        files::syncToDisk(path);
        // The first record: the file may be new, and its name must outlast a power cut too.
        if (place == 1)
            files::syncFolder(QFileInfo(path).absolutePath());
        log.add(record, place);
    } else {
        files::syncToDisk(path);  // its write may not have reached the disk
    }

    link(k.panel).LastBatchReport = k.body;
    totals_.add(k.panel, NumericValue(record.LoadVolume));
    if (done.unplanned)
        totals_.addUnplanned(k.panel, record.TruckNo, record.ShipTime);
    SetCurrentLoad(state_, record);
    if (markPast(queue(k.panel), report.LoadKey, log.count()))
        dirty_ = true;
    return done;
}

void LinkEngine::showRecorded(const RecordedLoad& done)
{
    view_.showDayTotals(ShowDayTotals(totals_));
    if (done.unplanned) {
        showStanding(done.panel);
        logLine(done.panel, StatusLine::Transmit,
                cp949::encode(unplannedNotice(totals_.unplanned(done.panel))));
    }
    if (done.digitLost)
        showLinkNotice(done.panel, StatusLine::Transmit, weightDigitNotice());
}

// The reports kept unwritten are tried again at every tick, oldest first. A
// report that reaches the disk now is not answered (the panel may be waiting
// with another by then): its repeat finds it in the log.
void LinkEngine::retryKept()
{
    while (!kept_.isEmpty()) {
        std::optional<RecordedLoad> shown;
        if (!advance(kept_.front(), shown))
            return;
        kept_.removeFirst();
        dirty_ = true;
        if (shown)
            showRecorded(*shown);
    }
}

RecordedReports& LinkEngine::recorded()
{
    const QString path = datafiles::workPath(paths_, state_, QString::fromUtf16(datafiles::ShipmentLogName));
    const bool there = files::exists(path);
    const qint64 bytes = there ? files::length(path) : 0;
    const int whole = static_cast<int>(bytes / RecordLayout<ShipmentRecord>::length);
    if (!recordedTaken_ || path != recordedPath_ || whole != recorded_.count()) {
        // no log is made by looking at it
        recorded_ = {};
        if (there) {
            ShipmentFile log = datafiles::openShipmentLog(paths_, state_);
            recorded_.rebuild(log);
        }
        recordedPath_ = path;
        recordedTaken_ = true;
    }
    return recorded_;
}

// ---------------------------------------------------------------------------
// Request builder

void LinkEngine::build(Panel panel)
{
    PanelLink& l = link(panel);
    if (!l.PendingRequest.isEmpty())
        return;
    DispatchQueue& q = queue(panel);
    // The first two rows the link works on, rows held for checking passed
    // over: the first when it waits, else the second once the first is taken.
    const std::array<int, 2> rows = q.linkRows();
    const auto waiting = [&q](int r) { return r != 0 && q.row(r).Status.isEmpty(); };
    int n = 0;
    if (waiting(rows[0]))
        n = rows[0];
    else if (rows[0] != 0 && waiting(rows[1]))
        n = rows[1];
    if (n == 0)
        return;
    for (int r = 1; r <= DispatchQueue::Rows; ++r)
        q.row(r).Asked = false;
    QueueRow& row = q.row(n);
    row.Key = loadKeyOf(row);
    row.Asked = true;
    l.PendingRequest = panel::dispatchRequest(row.Key, row.OrderLine.left(2).leftJustified(2));
    l.ResendTicks = l.ResendLimit;
    l.RetryCount = 0;
    side(panel).doubtful = false;
    row.Status = queue_status::sent();
    queueChanged(panel);
}

// ---------------------------------------------------------------------------
// Screen operations

void LinkEngine::resetForScreenLoad()
{
    link(Panel::A).resetForLoad();
    link(Panel::B).resetForLoad();
    a_->doubtful = b_->doubtful = false;
}

bool LinkEngine::reserve(Panel panel, const LoadPick& pick, const QString& day)
{
    int filled = 0;
    try {
        filled = ReserveLoad(paths_, state_, panel, pick, day, [this](QueueRow& row) {
            try {
                row.LogMark = recorded().count();
            } catch (const AppError&) {
                row.LogMark = -1;  // its batch is then told by the panel or the clerk only
            }
            dirty_ = true;
            return saveQueues();
        });
    } catch (...) {
        // the row was taken back: so is the file
        queueChanged(panel);
        saveQueues();
        throw;
    }
    queueChanged(panel);
    if (filled == 0)
        saveQueues();  // the file may hold the row: nothing is reserved
    return filled != 0;
}

void LinkEngine::deleteLoad(Panel panel, int row)
{
    DispatchQueue& q = queue(panel);
    if (row < 1 || row > DispatchQueue::Rows || !q.row(row).occupied()) {
        q.SelectedRow = 0;
        view_.queueChanged(panel);
        return;
    }
    const QueueRow r = q.row(row);
    state_.CurrentLoadScheduleNo = r.OrderLine;
    state_.CurrentLoadVolume = r.LoadVolume;
    SubtractOrderedVolume(paths_, state_, {r.Day, r.OrderLine, r.LoadVolume});
    removeQueueRow(q, link(panel), row);
    q.SelectedRow = 0;
    queueChanged(panel);
    saveQueues();
}

void LinkEngine::requestCancel(Panel panel, int row)
{
    if (row < 1 || row > DispatchQueue::Rows)
        return;
    QueueRow& r = queue(panel).row(row);
    const QByteArray key = loadKeyOf(r);
    if (r.Key.isEmpty()) {
        r.Key = key;
        dirty_ = true;
    }
    PanelLink& l = link(panel);
    l.PendingRequest = panel::cancelRequest(key);
    l.ResendTicks = l.ResendLimit;
    l.RetryCount = 0;
    l.CancelKey = key;
    side(panel).doubtful = false;
    saveQueues();
}

void LinkEngine::moveToEnd(Panel panel, int row)
{
    if (row < 1 || row > DispatchQueue::Rows || !queue(panel).row(row).occupied())
        return;
    MoveToEnd(queue(panel), row);
    queueChanged(panel);
    saveQueues();
}

bool LinkEngine::settleable(Panel panel, int row) const
{
    return ClerkSettles(state_.queue(panel), row, panelSilent(panel));
}

LinkEngine::Settled LinkEngine::settleHeld(Panel panel, int row, bool batched)
{
    if (!settleable(panel, row))
        return Settled::No;
    DispatchQueue& q = queue(panel);
    const QueueRow r = q.row(row);
    const bool held = r.Status == queue_status::toCheck();
    Settled settled;
    if (batched) {
        settled = r.LogMark >= 0 && recorded().firstAfter(panelLetter(panel), loadKeyOf(r), r.LogMark) != 0
            ? Settled::Recorded
            : Settled::EnterByHand;
        removeQueueRow(q, link(panel), row);
    } else if (held) {
        // the panel lists it no more and did not batch it: it waits again
        settled = Settled::WaitsAgain;
        q.row(row).Status = queue_status::none();
    } else {
        // a silent panel that did not batch it: it goes as a waiting load does
        settled = Settled::Deleted;
        state_.CurrentLoadScheduleNo = r.OrderLine;
        state_.CurrentLoadVolume = r.LoadVolume;
        removeQueueRow(q, link(panel), row);
    }
    q.SelectedRow = 0;
    queueChanged(panel);
    showStanding(panel);
    saveQueues();
    if (settled == Settled::Deleted)
        SubtractOrderedVolume(paths_, state_, {r.Day, r.OrderLine, r.LoadVolume});
    return settled;
}

// ---------------------------------------------------------------------------
// The queue file

LinkEngine::Restored LinkEngine::restoreQueues()
{
    Restored restored;
    const QueueFileRead read = ReadQueueFile(paths_, state_);
    restored.state = read.state;
    dirty_ = false;
    kept_.clear();
    // No file is made until a load is queued; an unreadable one is moved
    // aside before the first write, which is tried at once.
    keptQueues_ = read.state == QueueFileRead::State::Read ? read.bytes : EncodeQueues({}, {});
    unreadableToKeep_ = read.state == QueueFileRead::State::Unreadable;
    if (unreadableToKeep_) {
        dirty_ = true;
        keptQueues_.reset();
        saveQueues();
    }
    if (read.state != QueueFileRead::State::Read)
        return restored;
    state_.QueueA = read.queues.A;
    state_.QueueB = read.queues.B;
    kept_ = read.queues.kept;
    restored.loadsA = state_.QueueA.occupiedCount();
    restored.loadsB = state_.QueueB.occupiedCount();
    restored.reports = static_cast<int>(kept_.size());
    for (const DispatchQueue* q : {&state_.QueueA, &state_.QueueB}) {
        for (int r = 1; r <= DispatchQueue::Rows; ++r) {
            if (q->row(r).occupied() && !restored.days.contains(q->row(r).Day))
                restored.days << q->row(r).Day;
        }
    }
    return restored;
}

void LinkEngine::queueChanged(Panel panel)
{
    dirty_ = true;
    view_.queueChanged(panel);
}

bool LinkEngine::saveQueues()
{
    if (!dirty_ && !queueFileFailing_)
        return true;
    const QByteArray bytes = EncodeQueues(state_.QueueA, state_.QueueB, kept_);
    if (!queueFileFailing_ && keptQueues_ && *keptQueues_ == bytes) {
        dirty_ = false;
        return true;
    }
    return writeQueues(bytes);
}

bool LinkEngine::writeQueues(const QByteArray& bytes)
{
    try {
        if (unreadableToKeep_) {
            KeepUnreadableQueueFile(paths_, state_);
            unreadableToKeep_ = false;
        }
        WriteQueueFile(paths_, state_, bytes);
    } catch (const AppError&) {
        queueFileFailing_ = true;
        nextQueueTry_ = clock_.monotonicSeconds() + QueueFileRetrySeconds;
        showStanding(Panel::A);
        showStanding(Panel::B);
        return false;
    }
    keptQueues_ = bytes;
    dirty_ = false;
    if (queueFileFailing_) {
        queueFileFailing_ = false;
        showStanding(Panel::A);
        showStanding(Panel::B);
    }
    return true;
}

// At the end of every tick that changed the queues; while the file cannot be
// written, once every QueueFileRetrySeconds.
void LinkEngine::saveInTick()
{
    if (queueFileFailing_ && clock_.monotonicSeconds() < nextQueueTry_)
        return;
    saveQueues();
}

// The loads still without an order line are counted with the totals, so their
// notice goes once the clerk has given them one on the log screen. The same
// read takes the reports the log holds.
void LinkEngine::recountDayTotals()
{
    ShipmentFile log = datafiles::openShipmentLog(paths_, state_);
    view_.showDayTotals(RecountDayTotals(log, totals_));
    recorded_.rebuild(log);
    recordedPath_ = log.path();
    recordedTaken_ = true;
    showStanding(Panel::A);
    showStanding(Panel::B);
}
