/*
 * Sends the mix designs in the mix file to the panel one at a time over the serial port and builds
 * the text lines the screen shows. start() opens a run at design 1, and each tick() resends the
 * waiting design when its period is up, reads the panel's reply, and picks the next design once
 * nothing waits. An "OK!" reply with a good checksum moves the cursor on, while "NO!" builds the
 * same design again. Blank designs are passed over, and designs whose amounts do not fit are
 * skipped and named by finish(), which closes the port.
 */
#include "dispatch/mix_transfer.h"

#include "dispatch/panel_frame.h"
#include "foundation/data_files.h"
#include "foundation/formatting.h"
#include "platform/clock.h"
#include "platform/cp949.h"
#include "platform/serial_port.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

MixTransfer::MixTransfer(ProgramState& state, const MachinePaths& paths, Clock& clock, MixTransferView& view)
    : state_(state), paths_(paths), clock_(clock), view_(view)
{
}

void MixTransfer::reset()
{
    link_.PendingMessage.clear();
    link_.ReceiveBuffer.clear();
}

void MixTransfer::start(SerialPort* port)
{
    reset();
    link_.TransmitText.clear();
    port_ = port;
    cursor_ = 1;
    skipped_.clear();
    running_ = true;
}

void MixTransfer::stop()
{
    running_ = false;
    if (port_ && port_->portOpen())
        port_->setPortOpen(false);
    port_ = nullptr;
}

QStringList MixTransfer::designList(const MachinePaths& paths, const ProgramState& state)
{
    QStringList list;
    MixFile file = datafiles::openMixFile(paths, state);
    // Records 1 to 999 are read as blanks where absent, and a name starting with four spaces
    // counts as no design.
    for (int n = 1; n <= 999; ++n) {
        const MixRecord r = datafiles::readOrBlank(file, n);
        if (r.ProductName.left(4) != u"    "_s)
            list << designLine(n, r);
    }
    return list;
}

QString MixTransfer::designLine(int n, const MixRecord& r)
{
    auto air = [](const QString& part) { return FormatRightAligned(std::floor(NumericValue(part)), 2); };
    return FormatRightAligned(n, 3) + u"  "_s + r.ProductName + u' ' + r.MaxAggregateSize + u' '
        + r.NominalStrength + u' ' + r.Slump + u"   "_s + r.OrderType + u' ' + air(r.AirContent.mid(0, 3))
        + u"+_"_s + air(r.AirContent.mid(3, 3)) + u"  "_s + r.AdmixtureClass + u"  "_s + r.CementName + u' '
        + r.Remarks1;
}

// Checks 13 five-character fields, scaling fields 6–8 by 10 and 9–12 by 100, so a 1234 in field 10
// becomes 123400, reaches 100000 and fails. A negative value also fails.
bool MixTransfer::amountsFit(const QString& materialAmounts)
{
    for (int k = 0; k < 13; ++k) {
        double v = NumericValue(materialAmounts.mid(5 * k, 5));
        if (k >= 6 && k <= 8)
            v *= 10;
        else if (k >= 9)
            v *= 100;
        if (v < 0 || NumberText(v).trimmed().toDouble() >= 100000)
            return false;
    }
    return true;
}

QString MixTransfer::completionText()
{
    const QString phrase = u"PANEL로 자료 이동 완료.   "_s;
    return u" "_s + phrase + phrase + phrase;
}

QString MixTransfer::incompleteText(const QStringList& skipped)
{
    return u" PANEL로 자료 이동 미완료.   이동 못한 배합 : "_s + skipped.join(u' ') + u"   "_s;
}

void MixTransfer::showNotice(MixTransferView::Line line, const QString& text)
{
    view_.setLineAlert(line, true);
    view_.setLineText(line, text);
    clock_.beep();
    clock_.busyWait(0.1);
    view_.setLineAlert(line, false);
}

void MixTransfer::transmit()
{
    if (link_.TransmitText.isEmpty())
        return;
    const QByteArray frame = panel::frame(link_.TransmitText);
    if (port_ && port_->portOpen())
        port_->output(frame);
    // The frame is shown even when the port is closed, and clearing the text means a later call
    // sends nothing until new text is set.
    view_.setLineText(MixTransferView::Transmit, cp949::decode(frame));
    link_.TransmitText.clear();
}

void MixTransfer::sendAck()
{
    link_.TransmitText = "OK!";
    transmit();
}

void MixTransfer::readPort()
{
    if (port_ && port_->portOpen() && port_->inBufferCount() > 0)
        link_.ReceiveBuffer += port_->input();
}

void MixTransfer::receive()
{
    QByteArray& buf = link_.ReceiveBuffer;
    readPort();
    // Bytes before STX are dropped one at a time, reading the port between drops so that a reply
    // arriving in pieces can still be found.
    while (!buf.isEmpty() && buf.at(0) != panel::STX) {
        buf.remove(0, 1);
        readPort();
    }
    // Under seven bytes, the reply waits for a later tick. Trailing CRs are stripped one per pass,
    // and each pass shows the buffer first.
    for (;;) {
        if (buf.size() < 7)
            return;
        view_.setLineText(MixTransferView::Receive, cp949::decode(buf));
        if (buf.back() != panel::CR)
            break;
        buf.chop(1);
    }
    if (buf.back() != panel::ETX)
        return;
    if (buf.size() > 5000) {
        buf.clear();
        return;
    }
    // The code is the three bytes after STX, and the checksum is checked over five bytes starting
    // at the same place.
    const QByteArray code = buf.mid(1, 3);
    const QByteArray body = buf.mid(1, 5);
    link_.ChecksumOk = panel::verifyBody(body) ? 1 : 0;
    if (code == "NO!") {
        if (link_.ChecksumOk) {
            sendAck();
            // The same design is built again at once.
            link_.PendingMessage.clear();
        }
        buf.clear();
        showNotice(MixTransferView::Receive, u" PANEL COM  ERROR.  RESEND2 "_s);
    } else if (code == "OK!") {
        // An "OK!" that fails its checksum only empties the buffer, so the design stays pending
        // and is resent.
        if (link_.ChecksumOk) {
            sendAck();
            link_.PendingMessage.clear();
            ++cursor_;
        }
        buf.clear();
    } else {
        // Only "OK!" and "NO!" answer a design.
        buf.clear();
    }
}

MixTransfer::Outcome MixTransfer::finish()
{
    stop();
    const QString text = skipped_.isEmpty() ? completionText() : incompleteText(skipped_);
    view_.setLineText(MixTransferView::Transmit, text);
    view_.setLineText(MixTransferView::Receive, text);
    return skipped_.isEmpty() ? Outcome::Complete : Outcome::Incomplete;
}

MixTransfer::Outcome MixTransfer::tick()
{
    if (!running_)
        return Outcome::Running;
    link_.ResendLimit = ResendPeriod;
    if (!link_.PendingMessage.isEmpty()) {
        ++link_.ResendTicks;
        if (link_.ResendTicks >= link_.ResendLimit) {
            ++link_.RetryCount;
            if (link_.RetryCount > 3)
                showNotice(MixTransferView::Transmit, u" 통신  ERROR "_s);
            link_.TransmitText = link_.PendingMessage;
            link_.ResendTicks = 0;
            transmit();
        }
    }
    receive();
    // No new design is read while one is still waiting for its answer.
    if (!link_.PendingMessage.isEmpty())
        return Outcome::Running;

    MixRecord record;
    {
        MixFile file = datafiles::openMixFile(paths_, state_);
        for (;;) {
            // The run ends only when the cursor has passed the file's last record.
            if (cursor_ > file.count())
                return finish();
            record = file.read(cursor_);
            if (record.ProductName.left(4) == u"    "_s) {
                ++cursor_;
                continue;
            }
            // A design that the panel's five-digit fields cannot carry is left
            // out and named when the transfer ends.
            if (!amountsFit(record.MaterialAmounts)) {
                skipped_ << ZeroPad(cursor_, 3);
                ++cursor_;
                continue;
            }
            break;
        }
    }
    view_.showMixNo(ZeroPad(cursor_, 3));
    link_.PendingMessage = panel::mixTransferPayload(cursor_, record.ProductName, record.MaterialAmounts);
    link_.ResendTicks = link_.ResendLimit;
    link_.RetryCount = 0;
    return Outcome::Running;
}

// The code is framed into the receive buffer, so the next receive() handles it as if the panel had
// sent it.
void MixTransfer::placeReply(const QString& code)
{
    link_.ReceiveBuffer = cp949::encode(code.left(3));
    panel::frameInPlace(link_.ReceiveBuffer);
}
