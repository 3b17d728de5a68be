#pragma once
// Sending every mix design of "bai.dat" to one batching panel: a one-panel
// copy of the link engine with its own link state, resending every 30 ticks,
// taking only "OK!" and "NO!" as replies and writing nothing to the link log.
#include "foundation/records.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class Clock;
class MachinePaths;
class SerialPort;
struct ProgramState;

// What the transfer shows: Label94(2) the transmit line, Label94(3) the
// receive line, Label2 the number of the design being sent.
class MixTransferView {
public:
    enum Line { Transmit = 2, Receive = 3 };
    virtual ~MixTransferView() = default;
    virtual void setLineText(Line line, const QString& text) = 0;  // repainted at once
    virtual void setLineAlert(Line line, bool red) = 0;            // red or light green
    virtual void showMixNo(const QString& number) = 0;
};

// The transfer's own link state; the dispatch screen's panels are never touched.
struct TransferLink {
    QByteArray ReceiveBuffer;
    QByteArray TransmitText;
    QByteArray PendingMessage;  // the design waiting for the panel's reply
    int ResendTicks = 0;
    int ResendLimit = 30;
    int RetryCount = 0;
    int ChecksumOk = 0;
};

class MixTransfer {
public:
    static constexpr int ResendPeriod = 30;  // ticks (3 s)

    enum class Outcome { Running, Complete, Incomplete };

    MixTransfer(ProgramState& state, const MachinePaths& paths, Clock& clock, MixTransferView& view);

    TransferLink& link() { return link_; }
    int cursor() const { return cursor_; }
    bool running() const { return running_; }
    // Mix numbers ("003") left out because an amount would not fit five digits.
    const QStringList& skipped() const { return skipped_; }

    // Empties the pending message and the receive buffer (screen load).
    void reset();
    // Starts from mix 1 on this open port (the caller keeps it): a message
    // still waiting and whatever was received are dropped first.
    void start(SerialPort* port);
    // One tick: resend, receive, then build the next design. Complete when the
    // last design has been acknowledged and every design was sent; Incomplete
    // when the end was reached but some designs could not be sent. Either way
    // the port has been closed and the transfer stopped.
    Outcome tick();
    void stop();

    // The test mode's reply: the buffer becomes the framed code.
    void placeReply(const QString& code);

    // False when a design amount, scaled for sending (C2, W1, W2 x 10;
    // A1..A4 x 100), would not fit in five digits.
    static bool amountsFit(const QString& materialAmounts);
    // The designs the screen lists: one line for each mix 1..999 whose
    // product name does not start with four blanks.
    static QStringList designList(const MachinePaths& paths, const ProgramState& state);
    // Mix n's line: number, name, size, strength, slump, type, air content
    // and tolerance as whole numbers, class, cement and the first remark.
    static QString designLine(int n, const MixRecord& mix);

    static QString completionText();
    static QString incompleteText(const QStringList& skipped);

private:
    void transmit();
    void sendAck();
    void receive();
    void readPort();
    void showNotice(MixTransferView::Line line, const QString& text);
    Outcome finish();

    ProgramState& state_;
    const MachinePaths& paths_;
    Clock& clock_;
    MixTransferView& view_;
    TransferLink link_;
    SerialPort* port_ = nullptr;
    int cursor_ = 1;
    bool running_ = false;
    QStringList skipped_;
};
