#include "dispatch/link_engine.h"

#include "dispatch/completion.h"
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

// Runs every step, whatever fails; the first failure is thrown at the end.
template <std::size_t N>
void runAll(const std::function<void()> (&steps)[N])
{
    std::exception_ptr failure;
    for (const auto& step : steps) {
        try {
            step();
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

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
QString LinkEngine::heldNotice(const QString& truckNo)
{
    return u" 차량 "_s + truckNo + u" 배합 여부를 판넬에서 확인하십시오. (No 선택후 삭제로 정리) "_s;
}
QString LinkEngine::unplannedNotice(const UnplannedLoads& loads)
{
    const QString count = loads.Count > 1 ? QString::number(loads.Count) + u"건, 마지막 "_s : QString();
    return u" 예정 없는 출하 ("_s + count + u"차량 "_s + loads.TruckNo + u' ' + loads.ShipTime
        + u") - 출하 일보 정리 업무에서 예정을 입력하십시오. "_s;
}
QString LinkEngine::queueFileNotice() { return u" 작업 현황(queue.dat) 기록 ERROR "_s; }

LinkEngine::Side& LinkEngine::side(Panel panel) { return panel == Panel::A ? *a_ : *b_; }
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
// complete a frame: the buffer is emptied.
void LinkEngine::lineDown(Panel panel)
{
    Side& s = side(panel);
    s.line = Side::Line::Down;
    s.standing.clear();
    s.nextOpen = clock_.monotonicSeconds() + ReopenSeconds;
    link(panel).ReceiveBuffer.clear();
    view_.setStatusAlert(panel, StatusLine::Transmit, true);
    view_.setStatusText(panel, StatusLine::Transmit, portClosedNotice(panel));
    clock_.beep();
}

void LinkEngine::lineBack(Panel panel)
{
    side(panel).line = Side::Line::Open;
    view_.setStatusAlert(panel, StatusLine::Transmit, false);
    view_.setStatusText(panel, StatusLine::Transmit, QString());
    showStanding(panel);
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
        [this] { superviseLine(Panel::A); },
        [this] { superviseLine(Panel::B); },
        [this] { limits(); },
        forPanel(Panel::A, &LinkEngine::resend),
        forPanel(Panel::B, &LinkEngine::resend),
        forPanel(Panel::A, &LinkEngine::receive),
        forPanel(Panel::B, &LinkEngine::receive),
        forPanel(Panel::A, &LinkEngine::build),
        forPanel(Panel::B, &LinkEngine::build),
        [this] {
            showStanding(Panel::A);
            showStanding(Panel::B);
        },
        [this] { keepQueuesInTick(); },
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

QString LinkEngine::standingNotice(Panel panel) const
{
    const DispatchQueue& q = state_.queue(panel);
    for (int r = 1; r <= DispatchQueue::Rows; ++r) {
        if (q.row(r).occupied() && q.row(r).Status == queue_status::toCheck())
            return heldNotice(q.row(r).TruckNo);
    }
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
// the right check characters. Sets the frame body and the checksum flag.
bool LinkEngine::verifyFront(Panel panel, int length)
{
    PanelLink& l = link(panel);
    const QByteArray& buffer = l.ReceiveBuffer;
    l.FrameBody = buffer.mid(1, length - 2);
    const bool ok
        = buffer.size() >= length && buffer[length - 1] == panel::ETX && panel::verifyBody(l.FrameBody);
    l.ChecksumOk = ok ? 1 : 0;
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
    return true;
}

void LinkEngine::handleReject(Panel panel)
{
    PanelLink& l = link(panel);
    const QByteArray rejected = l.PendingRequest;
    const bool ok = takeAnswer(panel);
    showLinkNotice(panel, StatusLine::Receive, rejectNotice());
    if (ok) {
        if (panel::isDispatchRequest(rejected)) {
            // only the rejected load goes back to waiting, so it is requested again
            const QByteArray key = panel::requestKey(rejected);
            DispatchQueue& q = queue(panel);
            bool changed = false;
            for (int r = 1; r <= DispatchQueue::Rows; ++r) {
                QueueRow& row = q.row(r);
                if (row.occupied() && row.Key == key && row.Status == queue_status::sent()) {
                    row.Status = queue_status::none();
                    changed = true;
                }
            }
            if (changed)
                view_.queueChanged(panel);
        } else if (panel::isCancelRequest(rejected)) {
            l.CancelKey.clear();  // the row stays "예약"
        }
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
        // The panel no longer holds the load: the row goes first, so a failing
        // schedule file cannot bring the load back to be requested again.
        removeQueueRow(q, l, r);
        q.SelectedRow = 0;
        view_.queueChanged(panel);
        state_.CurrentLoadScheduleNo = row.OrderLine;
        state_.CurrentLoadVolume = row.LoadVolume;
        const std::function<void()> rest[] = {
            [&] { keepQueues(); },
            [&] {
                SubtractOrderedVolume(paths_, state_, {row.Day, row.OrderLine, row.LoadVolume});
            },
        };
        runAll(rest);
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
    // The load of the dispatch request still waiting for its answer.
    const QByteArray asked
        = panel::isDispatchRequest(l.PendingRequest) ? panel::requestKey(l.PendingRequest) : QByteArray();
    bool changed = false;
    bool cancelled = false;
    for (int r = 1; r <= DispatchQueue::Rows; ++r) {
        QueueRow& row = q.row(r);
        const bool told = row.Status == queue_status::sent() || row.Status == queue_status::batching()
            || row.Status == queue_status::reserved() || row.Status == queue_status::toCheck();
        if (!row.occupied() || (!told && r != linked[0] && r != linked[1]))
            continue;
        const bool first = row.Key == panel::statusSlotKey(body, 1);
        const bool listed
            = first || row.Key == panel::statusSlotKey(body, 2) || row.Key == panel::statusSlotKey(body, 3);
        if (listed && row.Key == asked) {
            // The panel holds the load: its answer was lost on the way. Asking
            // again could have it batched twice once it is done.
            l.PendingRequest.clear();
        }
        QueueStatus status;
        if (first)
            status = queue_status::batching();
        else if (listed)
            status = queue_status::reserved();
        else if (row.Status.isEmpty())
            status = queue_status::none();
        else if (row.Status == queue_status::sent() && row.Key == asked)
            status = queue_status::sent();  // reported before the panel saw the request
        else if (row.Status == queue_status::reserved() && row.Key == l.CancelKey) {
            cancelled = true;  // the panel let go of the load it was asked to cancel
            continue;
        } else
            // Taken by the panel and gone without its report: batched (its
            // report ended unseen) or lost at the panel. Requesting it again
            // could batch it twice, so the clerk settles it.
            status = queue_status::toCheck();
        if (row.Status != status) {
            row.Status = status;
            changed = true;
        }
    }
    if (changed)
        view_.queueChanged(panel);
    if (cancelled)
        cancellationDone(panel);
}

// The order line of a queued row, read on the row's own day. A line outside
// 1..99, beyond the file or on no calendar day reads as a blank line.
static OrderLineValues orderLineOf(const MachinePaths& paths, const ProgramState& state, const QueueRow& row)
{
    const QString day = row.Day.isEmpty() ? state.WorkDate : row.Day;
    ScheduleRecord record = blankRecord<ScheduleRecord>();
    const int n = RecordCodeNumber(row.OrderLine);
    if (isValidDate8(day) && n >= 1 && n <= LastOrderLine) {
        ScheduleFile file = datafiles::openScheduleFile(paths, state, day);
        record = datafiles::readOrBlank(file, n);
    }
    return {record.AdmixtureClass, record.SiteNo, record.OrderKind};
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
        sendAck(panel);
        return;
    }
    if (!verifyFront(panel, length)) {
        dropFrameStart(panel);
        return;  // not acknowledged: the panel sends it again; its row waits for it
    }
    buffer.remove(0, length);

    const panel::BatchReport report = panel::BatchReport::parse(body);
    DispatchQueue& q = queue(panel);
    // Row 1 as a rule; another row of the queue when the panel batched out of
    // order or a held row's report came late.
    const int n = q.rowWithKey(report.LoadKey);

    // Recorded before a restart: the report is only acknowledged, and the row
    // it names leaves (its load is in the log and counted).
    bool recorded = false;
    {
        ShipmentFile log = datafiles::openShipmentLog(paths_, state_);
        recorded = LogHoldsReport(log, completedLoad(report, {}, {}, panel));
    }
    if (recorded) {
        l.LastBatchReport = body;
        if (n != 0) {
            removeQueueRow(q, l, n);
            keepQueues();
            view_.queueChanged(panel);
        }
        sendAck(panel);
        return;
    }
    if (n != 0)
        completeLoad(panel, report, body, n);
    else
        recordUnplanned(panel, report, body);
}

// The load of row n is recorded with its order line, counted, and leaves the
// queue. Anything failing up to the append leaves the report unacknowledged
// and unremembered, so the panel's repeat is judged again.
void LinkEngine::completeLoad(Panel panel, const panel::BatchReport& report, const QByteArray& body, int n)
{
    PanelLink& l = link(panel);
    DispatchQueue& q = queue(panel);
    const QueueRow row = q.row(n);
    bool digitLost = false;
    const ShipmentRecord record
        = completedLoad(report, orderLineOf(paths_, state_, row), row.OrderLine, panel, &digitLost);
    {
        ShipmentFile log = datafiles::openShipmentLog(paths_, state_);
        log.write(log.count() + 1, record);
    }

    // Recorded: from here on the load is done whatever fails later; the first
    // failure is reported once the rest has been done.
    l.LastBatchReport = body;
    totals_.add(panel, NumericValue(record.LoadVolume));
    removeQueueRow(q, l, n);
    SetCurrentLoad(state_, record);
    const std::function<void()> rest[] = {
        // On disk before the acknowledgement, the log and then the queues: a
        // power cut after it keeps the load, and a restart does not find the
        // row waiting for a report the panel will not send again.
        [&] {
            files::syncToDisk(
                datafiles::workPath(paths_, state_, QString::fromUtf16(datafiles::ShipmentLogName)));
        },
        [&] { keepQueues(); },
        [&] {
            AddLoadToSchedule(paths_, state_, {row.Day, row.OrderLine, record.LoadVolume});
        },
        [&] { sendAck(panel); },
        [&] { view_.queueChanged(panel); },
        [&] { view_.showDayTotals(ShowDayTotals(totals_)); },
        [&] {
            if (digitLost)
                showLinkNotice(panel, StatusLine::Transmit, weightDigitNotice());
        },
    };
    runAll(rest);
}

// A report that names no queued load is a batch the panel made all the same:
// it is recorded from what the report carries, without its order line, and
// stands on the transmit line (and in "msg.dat") until the clerk gives it one
// on the log screen.
void LinkEngine::recordUnplanned(Panel panel, const panel::BatchReport& report, const QByteArray& body)
{
    bool digitLost = false;
    const ShipmentRecord record = completedLoad(report, {}, {}, panel, &digitLost);
    {
        ShipmentFile log = datafiles::openShipmentLog(paths_, state_);
        log.write(log.count() + 1, record);
    }
    link(panel).LastBatchReport = body;
    totals_.add(panel, NumericValue(record.LoadVolume));
    totals_.addUnplanned(panel, record.TruckNo, record.ShipTime);
    const std::function<void()> rest[] = {
        [&] {
            files::syncToDisk(
                datafiles::workPath(paths_, state_, QString::fromUtf16(datafiles::ShipmentLogName)));
        },
        [&] { sendAck(panel); },
        [&] { view_.showDayTotals(ShowDayTotals(totals_)); },
        [&] { showStanding(panel); },
        [&] {
            logLine(panel, StatusLine::Transmit, cp949::encode(unplannedNotice(totals_.unplanned(panel))));
        },
        [&] {
            if (digitLost)
                showLinkNotice(panel, StatusLine::Transmit, weightDigitNotice());
        },
    };
    runAll(rest);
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
    // over: the first when it waits, else the second when it waits.
    const std::array<int, 2> rows = q.linkRows();
    const auto waiting = [&q](int r) {
        const QueueStatus& status = r == 0 ? QString() : q.row(r).Status;
        return r != 0 && status != queue_status::sent() && status != queue_status::batching()
            && status != queue_status::reserved();
    };
    const int n = waiting(rows[0]) ? rows[0] : rows[0] != 0 && waiting(rows[1]) ? rows[1] : 0;
    if (n == 0)
        return;
    QueueRow& row = q.row(n);
    row.Key = panel::loadKey(row.MixNo, row.LoadVolume, row.TruckNo);
    l.PendingRequest = panel::dispatchRequest(row.Key, row.OrderLine.left(2).leftJustified(2));
    l.ResendTicks = l.ResendLimit;
    l.RetryCount = 0;
    row.Status = queue_status::sent();
    view_.queueChanged(panel);
}

// ---------------------------------------------------------------------------
// Screen operations

void LinkEngine::resetForScreenLoad()
{
    link(Panel::A).resetForLoad();
    link(Panel::B).resetForLoad();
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
    view_.queueChanged(panel);
    keepQueues();
}

void LinkEngine::requestCancel(Panel panel, int row)
{
    if (row < 1 || row > DispatchQueue::Rows)
        return;
    QueueRow& r = queue(panel).row(row);
    const QByteArray key = panel::loadKey(r.MixNo, r.LoadVolume, r.TruckNo);
    if (r.Key.isEmpty())
        r.Key = key;
    PanelLink& l = link(panel);
    l.PendingRequest = panel::cancelRequest(key);
    l.ResendTicks = l.ResendLimit;
    l.RetryCount = 0;
    l.CancelKey = key;
    keepQueues();
}

void LinkEngine::settleHeld(Panel panel, int row, bool batched)
{
    DispatchQueue& q = queue(panel);
    if (row < 1 || row > DispatchQueue::Rows || q.row(row).Status != queue_status::toCheck())
        return;
    if (batched)
        removeQueueRow(q, link(panel), row);
    else
        q.row(row).Status = queue_status::none();
    q.SelectedRow = 0;
    view_.queueChanged(panel);
    showStanding(panel);
    keepQueues();
}

LinkEngine::Restored LinkEngine::restoreQueues()
{
    Restored restored;
    const QueueFileRead read = ReadQueueFile(paths_, state_);
    restored.state = read.state;
    // No file is made until a load is queued; an unreadable one is replaced
    // at the first save.
    keptQueues_ = read.state == QueueFileRead::State::Missing ? EncodeQueues({}, {}) : read.bytes;
    if (read.state != QueueFileRead::State::Read)
        return restored;
    state_.QueueA = read.queues.A;
    state_.QueueB = read.queues.B;
    restored.loadsA = state_.QueueA.occupiedCount();
    restored.loadsB = state_.QueueB.occupiedCount();
    for (const DispatchQueue* q : {&state_.QueueA, &state_.QueueB}) {
        for (int r = 1; r <= DispatchQueue::Rows; ++r) {
            if (q->row(r).occupied() && !restored.days.contains(q->row(r).Day))
                restored.days << q->row(r).Day;
        }
    }
    return restored;
}

void LinkEngine::keepQueues()
{
    const QByteArray bytes = EncodeQueues(state_.QueueA, state_.QueueB);
    if (keptQueues_ && *keptQueues_ == bytes)
        return;
    WriteQueueFile(paths_, state_, bytes);
    keptQueues_ = bytes;
}

void LinkEngine::keepQueuesInTick()
{
    try {
        keepQueues();
        queueFailureShown_ = false;
    } catch (const AppError&) {
        // tried again at the next tick; told once
        if (!queueFailureShown_) {
            queueFailureShown_ = true;
            showLinkNotice(Panel::A, StatusLine::Transmit, queueFileNotice());
        }
    }
}

// The loads still without an order line are counted with the totals, so their
// notice goes once the clerk has given them one on the log screen.
void LinkEngine::recountDayTotals()
{
    view_.showDayTotals(RecountDayTotals(paths_, state_, totals_));
    showStanding(Panel::A);
    showStanding(Panel::B);
}
