/*
 * Implements an in-memory serial line in which two MemorySerialPort objects share one
 * SerialLineState: each end reads from one buffer and appends to the other, so what one end
 * outputs is what the other end inputs. SerialPair owns that state and the panel's end, hands out
 * program ends, and reads the state's counters and flags for tests. A program end must be opened
 * with setPortOpen before it reads or writes. After unplug, its next read or write closes it.
 */
#include "support/serial_pair.h"

#include "platform/file_error.h"

#include <algorithm>

// toProgram holds what the panel sent and toPanel what the program sent. programEnd is the program
// end opened last, or null once that port is destroyed.
struct SerialLineState {
    QByteArray toProgram;
    QByteArray toPanel;
    int opens = 0;
    int openAttempts = 0;
    int reads = 0;
    int failNumber = 0;
    bool unplugged = false;
    MemorySerialPort* programEnd = nullptr;
};

MemorySerialPort::MemorySerialPort(std::shared_ptr<SerialLineState> line, bool programEnd)
    : line_(std::move(line)), programEnd_(programEnd)
{
    if (!programEnd_)
        open_ = true;
}

MemorySerialPort::~MemorySerialPort()
{
    // Clears only when this port is the one recorded, so destroying an older program end keeps a
    // newer one visible to SerialPair.
    if (line_->programEnd == this)
        line_->programEnd = nullptr;
}

QByteArray& MemorySerialPort::incoming() { return programEnd_ ? line_->toProgram : line_->toPanel; }

QByteArray& MemorySerialPort::outgoing() { return programEnd_ ? line_->toPanel : line_->toProgram; }

void MemorySerialPort::setPortOpen(bool open)
{
    // Opening an open port throws; closing a closed port does nothing.
    if (open == open_) {
        if (open)
            throw AppError(err::CommPortAlreadyOpen);
        return;
    }
    // The attempt is counted before the checks, so failed opens are counted too. Unplugged is
    // checked first, so it gives CommInvalidPort even while failOpens is set.
    if (open && programEnd_) {
        ++line_->openAttempts;
        if (line_->unplugged)
            throw AppError(err::CommInvalidPort);
        if (line_->failNumber != 0)
            throw AppError(line_->failNumber);
        ++line_->opens;
        line_->programEnd = this;  // what the line holds already stays to be read
    }
    open_ = open;
    lost_ = false;
}

bool MemorySerialPort::lose()
{
    // The panel's end is never lost.
    if (!programEnd_ || !line_->unplugged)
        return false;
    open_ = false;
    lost_ = true;
    return true;
}

int MemorySerialPort::inBufferCount()
{
    if (!open_)
        throw AppError(err::CommPortNotOpen);
    if (programEnd_)
        ++line_->reads;
    if (lose())
        return 0;
    return static_cast<int>(incoming().size());
}

QByteArray MemorySerialPort::input()
{
    if (!open_)
        throw AppError(err::CommPortNotOpen);
    if (programEnd_)
        ++line_->reads;
    if (lose())
        return {};
    QByteArray& in = incoming();
    // An input length of 0 takes everything. With length 4 and 10 bytes waiting, 4 are returned
    // and 6 stay.
    const qsizetype n = inputLen_ > 0 ? std::min<qsizetype>(inputLen_, in.size()) : in.size();
    QByteArray taken = in.left(n);
    in.remove(0, n);
    return taken;
}

void MemorySerialPort::output(const QByteArray& bytes)
{
    if (!open_)
        throw AppError(err::CommPortNotOpen);
    // The unplugged check also drops the panel's writes, since lose() is false for that end.
    if (lose() || line_->unplugged)
        return;  // lost on the way
    outgoing().append(bytes);
}

SerialPair::SerialPair()
    : line_(std::make_shared<SerialLineState>()), panel_(std::make_unique<MemorySerialPort>(line_, false))
{
}

SerialPair::~SerialPair() = default;

std::unique_ptr<SerialPort> SerialPair::makeProgramEnd()
{
    return std::make_unique<MemorySerialPort>(line_, true);
}

int SerialPair::opens() const { return line_->opens; }

// False when no program end has been opened, when it was destroyed, or when it is closed.
bool SerialPair::programOpen() const { return line_->programEnd && line_->programEnd->portOpen(); }

QString SerialPair::programSettings() const
{
    return line_->programEnd ? line_->programEnd->settings() : QString();
}

void SerialPair::failOpens(int errorNumber) { line_->failNumber = errorNumber; }

void SerialPair::unplug()
{
    line_->unplugged = true;
    line_->toProgram.clear();  // the adapter's buffer goes with it
}

void SerialPair::plugIn() { line_->unplugged = false; }

int SerialPair::openAttempts() const { return line_->openAttempts; }

int SerialPair::reads() const { return line_->reads; }

int SerialPair::waitingForProgram() const { return static_cast<int>(line_->toProgram.size()); }
