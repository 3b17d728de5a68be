/*
 * Implements the panel simulator declared in panel_simulator.h and the two panel-side lines it can
 * run over: a raw pseudo-terminal and a replugable symlink to one. Each step() parses incoming
 * bytes into frames in in_, answers requests by changing the three slots, and queues batch, status
 * and answer frames into out_. flush() then writes out_ to the line, optionally paced and split.
 * awaitingAck_ tracks which queued frames the program should acknowledge. All randomness comes
 * from one seeded generator, so a run repeats exactly for a given seed and sequence of step times.
 */
#include "support/panel_simulator.h"

#include <QElapsedTimer>
#include <QFile>

#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr char STX = 2;
constexpr char ETX = 3;

// Frame length by the code that follows STX; 0 for a code the panel does not take.
int frameLengthOf(const QByteArray& code)
{
    if (code == "RES")
        return 23;
    if (code == "OK!")
        return 7;
    if (code == "BAE")
        return 86;
    return 0;
}

// Cuts or blank-pads to exactly width bytes, so "FOREIGN" at width 10 becomes "FOREIGN" plus three
// blanks.
QByteArray fixedWidth(QByteArray text, int width)
{
    text.truncate(width);
    return text.leftJustified(width, ' ');
}

}  // namespace

// ---------------------------------------------------------------------------
// Pseudo-terminal line

PtyPanelLine::PtyPanelLine()
{
    // Non-blocking, so read() can drain until EAGAIN and write() can wait with poll instead of
    // blocking.
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
        throw std::runtime_error("no pseudo-terminal");
    path_ = QString::fromLocal8Bit(ptsname(master_));
    slaveKeep_ = ::open(ptsname(master_), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (slaveKeep_ >= 0) {
        termios t{};
        tcgetattr(slaveKeep_, &t);
        // Raw mode, so bytes such as CR or control characters pass through unchanged in both
        // directions.
        cfmakeraw(&t);
        tcsetattr(slaveKeep_, TCSANOW, &t);
    }
}

PtyPanelLine::~PtyPanelLine() { hangUp(); }

void PtyPanelLine::hangUp()
{
    if (slaveKeep_ >= 0)
        ::close(slaveKeep_);
    if (master_ >= 0)
        ::close(master_);
    // Resetting both to -1 makes a second hangUp(), including the destructor's, a no-op; write()
    // and read() then do nothing.
    slaveKeep_ = master_ = -1;
}

void PtyPanelLine::write(const QByteArray& bytes)
{
    if (master_ < 0)
        return;  // hung up: lost
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n
            = ::write(master_, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n > 0) {
            done += n;
        } else {
            // A full terminal buffer makes write fail with EAGAIN; waiting up to 5 ms for room
            // avoids spinning while the program is slow to read.
            pollfd p{master_, POLLOUT, 0};
            ::poll(&p, 1, 5);
        }
    }
}

QByteArray PtyPanelLine::read()
{
    QByteArray out;
    if (master_ < 0)
        return out;
    char buf[4096];
    // Reads until the non-blocking descriptor reports nothing left, so one call returns everything
    // that has arrived.
    for (;;) {
        const ssize_t n = ::read(master_, buf, sizeof buf);
        if (n <= 0)
            break;
        out.append(buf, n);
    }
    return out;
}

void PtyPanelLine::waitReadable(int ms)
{
    pollfd p{master_, POLLIN, 0};
    ::poll(&p, 1, ms);
}

// ---------------------------------------------------------------------------
// A line that can be pulled out

ReplugLine::ReplugLine(const QString& linkPath) : link_(linkPath) { plugIn(); }

ReplugLine::~ReplugLine() { unplug(); }

void ReplugLine::write(const QByteArray& bytes)
{
    std::lock_guard lock(mutex_);
    if (pty_)
        pty_->write(bytes);
}

QByteArray ReplugLine::read()
{
    std::lock_guard lock(mutex_);
    return pty_ ? pty_->read() : QByteArray();
}

void ReplugLine::unplug()
{
    std::lock_guard lock(mutex_);
    // the device name goes with the device, as udev's does; a new terminal
    // may get the old one's number meanwhile
    QFile::remove(link_);
    pty_.reset();  // hangs up
}

void ReplugLine::plugIn()
{
    std::lock_guard lock(mutex_);
    if (pty_)
        return;
    pty_ = std::make_unique<PtyPanelLine>();
    // Clears a link left by an earlier run or an earlier terminal; QFile::link fails when the name
    // already exists.
    QFile::remove(link_);
    if (!QFile::link(pty_->devicePath(), link_))
        throw std::runtime_error("no symlink to the pseudo-terminal");
}

bool ReplugLine::plugged() const
{
    std::lock_guard lock(mutex_);
    return pty_ != nullptr;
}

// ---------------------------------------------------------------------------
// The panel

PanelSimulator::PanelSimulator(PanelLine& line, Options options)
    : line_(line), o_(options), rng_(options.seed)
{
}
PanelSimulator::PanelSimulator(PanelLine& line) : PanelSimulator(line, Options{}) { }

PanelSimulator::~PanelSimulator() { stop(); }

QByteArray PanelSimulator::checkChars(const QByteArray& payload)
{
    int sum = 0;
    for (char c : payload)
        sum = (sum + static_cast<unsigned char>(c)) & 0xFF;
    QByteArray out;
    out.append(static_cast<char>('0' + sum / 16));
    out.append(static_cast<char>('0' + sum % 16));
    return out;
}

QByteArray PanelSimulator::frame(const QByteArray& payload)
{
    return STX + payload + checkChars(payload) + ETX;
}

bool PanelSimulator::chance(double p)
{
    // With p of zero, no random number is drawn, so faults set to 0 leave the generator's
    // sequence, and thus the rest of the run, unchanged.
    return p > 0 && std::uniform_real_distribution<double>(0, 1)(rng_) < p;
}

void PanelSimulator::scriptAnswers(std::initializer_list<const char*> answers)
{
    std::lock_guard lock(mutex_);
    for (const char* a : answers)
        scripted_.emplace_back(a);
}

void PanelSimulator::sendFrame(const QByteArray& payload)
{
    std::lock_guard lock(mutex_);
    queueFrame(payload, Sent::Answer, false);
}

void PanelSimulator::sendRaw(const QByteArray& bytes)
{
    std::lock_guard lock(mutex_);
    out_ += bytes;
}

void PanelSimulator::reportStatus()
{
    std::lock_guard lock(mutex_);
    statusDue_ = true;
}

QByteArray PanelSimulator::slot(int n) const
{
    std::lock_guard lock(mutex_);
    // n counts from 1; any n outside 1..3 throws std::out_of_range from at().
    return slots_.at(n - 1).key;
}

QList<PanelSimulator::Batch> PanelSimulator::finished() const
{
    std::lock_guard lock(mutex_);
    return finished_;
}

QList<PanelSimulator::Batch> PanelSimulator::made() const
{
    std::lock_guard lock(mutex_);
    return made_;
}

int PanelSimulator::finishedCount() const
{
    std::lock_guard lock(mutex_);
    return static_cast<int>(finished_.size());
}

QList<QByteArray> PanelSimulator::requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

int PanelSimulator::badFrames() const
{
    std::lock_guard lock(mutex_);
    return badFrames_;
}

int PanelSimulator::foreignReports() const
{
    std::lock_guard lock(mutex_);
    return foreign_;
}

int PanelSimulator::silences() const
{
    std::lock_guard lock(mutex_);
    return silences_;
}

bool PanelSimulator::reportOutstanding() const
{
    std::lock_guard lock(mutex_);
    return !report_.isEmpty();
}

QByteArray PanelSimulator::outstandingKey() const
{
    std::lock_guard lock(mutex_);
    return report_.isEmpty() ? QByteArray() : reportBatch_.key;
}

bool PanelSimulator::idle() const
{
    std::lock_guard lock(mutex_);
    for (const auto& s : slots_) {
        if (!s.key.isEmpty())
            return false;
    }
    // A held load, an unacknowledged report, or unwritten bytes each make the panel busy.
    return report_.isEmpty() && out_.isEmpty();
}

QString PanelSimulator::describe() const
{
    std::lock_guard lock(mutex_);
    return QStringLiteral("now %1, to write %2, read %3 [%4], awaiting acks %5, quiet until %6, report sent "
                          "%7, idle since %8")
        .arg(now_)
        .arg(out_.size())
        .arg(in_.size())
        .arg(QString::fromLatin1(in_.toPercentEncoding()))
        .arg(awaitingAck_.size())
        .arg(quietUntil_)
        .arg(reportSentAt_)
        .arg(idleSince_);
}

void PanelSimulator::queueFrame(const QByteArray& payload, Sent kind, bool mayCorrupt)
{
    QByteArray bytes = frame(payload);
    if (corruptNext_ || (mayCorrupt && chance(o_.badChecksum))) {
        corruptNext_ = false;
        // Changes the second check character, always to a different value, so the frame fails the
        // program's check.
        char& c = bytes[bytes.size() - 2];
        c = c == '0' ? '1' : static_cast<char>(c - 1);  // the program will not acknowledge it
    } else {
        // Only frames with valid check characters are expected to be acknowledged; a report's
        // entry carries its serial number.
        awaitingAck_.push_back({kind, kind == Sent::Report ? serial_ : -1});
    }
    if (chance(o_.noise)) {
        const int n = std::uniform_int_distribution<int>(1, 6)(rng_);
        if (o_.noiseStx)
            out_.append(STX);
        for (int i = 0; i < n; ++i) {
            char c;
            do {
                c = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(rng_));
            } while ((c == STX && !o_.noiseStx) || c == ETX);
            out_.append(c);
        }
    }
    out_ += bytes;
    if (chance(o_.trailingCrLf))
        out_ += "\r\n";
    else if (chance(o_.trailingCr))
        out_ += "\r";
}

void PanelSimulator::answer(const QByteArray& code) { queueFrame(code, Sent::Answer, false); }

QByteArray PanelSimulator::statusPayload()
{
    QByteArray p("SCR");
    for (const auto& s : slots_) {
        QByteArray tail("   ");
        if (o_.statusTails && !s.key.isEmpty() && chance(0.3))
            tail = "X9Z";
        p += fixedWidth(s.key, 9) + tail;
    }
    return p;
}

QByteArray PanelSimulator::weightDigits(int i)
{
    // Every weight fits the stored form: a leading "0" and four digits.
    const int max = i < 6 ? 9999 : 999;
    const int v = std::uniform_int_distribution<int>(0, max)(rng_);
    return QByteArray::number(v).rightJustified(5, '0');
}

PanelSimulator::Batch PanelSimulator::makeBatch(const QByteArray& key, const QByteArray& orderLine,
                                                double now)
{
    Batch b;
    b.key = key;
    b.orderLine = orderLine;
    b.date = fixedWidth(o_.date.toLatin1(), 10);
    // The clock starts at 08:00:00 at time 0 and wraps at midnight; now = 3725.4 gives 28800 +
    // 3725 = 32525 s, which is "09:02:05".
    const int secs = (8 * 3600 + static_cast<int>(now)) % 86400;
    b.time = QByteArray::number(secs / 3600).rightJustified(2, '0') + ':'
        + QByteArray::number(secs / 60 % 60).rightJustified(2, '0') + ':'
        + QByteArray::number(secs % 60).rightJustified(2, '0');
    b.product = fixedWidth("25-24-150", 10);
    for (int i = 0; i < 13; ++i)
        b.weights.append(weightDigits(i));
    return b;
}

QByteArray PanelSimulator::payloadOf(const Batch& b)
{
    // The serial wraps after 9999 back to 0 and is always four digits, so it is "0000" after
    // "9999". A repeated report reuses its stored payload, so repeats do not take a new serial.
    serial_ = (serial_ + 1) % 10000;
    QByteArray p
        = "END" + QByteArray::number(serial_).rightJustified(4, '0') + b.date + b.time + b.key + b.product;
    for (const auto& w : b.weights)
        p += w;
    return p;
}

void PanelSimulator::startNextBatch(double now)
{
    // The first load in reserve moves up to be batched.
    if (!slots_[0].key.isEmpty())
        return;
    if (slots_[1].key.isEmpty())
        return;
    slots_[0] = slots_[1];
    slots_[1] = slots_[2];
    slots_[2] = {};
    batchStart_ = now;
    statusDue_ = true;
    movedUp_ = o_.movedUpNotice;  // told with the next answer
}

// Any "OK!" that comes while a batch report waits is taken as its answer, as
// the panels do: the program's answer to a status report can end a report the
// program never saw.
void PanelSimulator::onAck()
{
    if (!awaitingAck_.empty())
        awaitingAck_.pop_front();
    if (report_.isEmpty())
        return;
    if (chance(o_.dropAck))
        return;  // lost on the line: the report goes out again
    finished_.append(reportBatch_);
    report_.clear();
    if (reportForeign_) {
        reportForeign_ = false;  // made at the panel: no slot held it
        return;
    }
    // Clearing the batching slot only after the acknowledgement keeps the load held, and keeps
    // slot 1 unavailable, while its report is being repeated.
    slots_[0] = {};
    statusDue_ = true;
    startNextBatch(now_);
}

void PanelSimulator::handleFrame(const QByteArray& payload, double now)
{
    const QByteArray code = payload.left(3);
    // Acknowledgements are handled before the quiet check and are not recorded as requests, so a
    // silent spell never delays the end of a report.
    if (code == "OK!") {
        onAck();
        return;
    }
    requests_.append(payload);
    if (now < quietUntil_)
        return;
    if (code == "BAE") {
        answer("OK!");
        return;
    }
    if (code != "RES")
        return;
    // A scripted answer is used only by a "RES" request that arrives outside a quiet spell; other
    // frames leave the script queue untouched.
    QByteArray scripted;
    bool hasScript = false;
    if (!scripted_.empty()) {
        scripted = scripted_.front();
        scripted_.pop_front();
        hasScript = true;
        if (scripted.isEmpty())
            return;  // scripted silence
    } else {
        if (chance(o_.silence))
            silenceDue_ = true;
        // The panel ignores a request only while none of its frames is still on
        // the way to the program. An answer to an earlier copy of a request that
        // arrived late would clear this one at the program's end, which would
        // then take the load for held and let the next load overtake it (a
        // weakness of the protocol itself, not a fault to hunt for here).
        if (silenceDue_ && awaitingAck_.empty()) {
            silenceDue_ = false;
            ++silences_;
            quietUntil_ = now + o_.silenceSeconds;
            return;
        }
    }
    const QByteArray key = payload.mid(4, 9);
    const bool dispatch = payload.at(3) == '1';
    QByteArray reply;
    if (dispatch) {
        int held = -1, free = -1;
        for (int i = 0; i < 3; ++i) {
            if (slots_[i].key == key)
                held = i;
            else if (free < 0 && slots_[i].key.isEmpty() && (i > 0 || report_.isEmpty()))
                free = i;
        }
        // Only a scripted "NO!" refuses a free slot; any other scripted answer takes the load, and
        // its text is sent in place of "OK!".
        const bool take = !hasScript || scripted != "NO!";
        if (held >= 0) {
            reply = "OK!";  // already held: the request came again
        } else if (free >= 0) {
            if (take) {
                slots_[free] = {key, payload.mid(14, 2)};
                if (free == 0)
                    batchStart_ = now;
                statusDue_ = true;
                if (chance(o_.foreignKey))
                    foreignDue_ = true;
            }
            reply = "OK!";
        } else {
            reply = "NO!";
        }
    } else {
        int at = -1;
        // Only the reserve slots, 2 and 3, can be cancelled; a request to cancel the batching
        // load, or a load not held, is answered "NO!".
        for (int i = 1; i < 3; ++i) {
            if (slots_[i].key == key)
                at = i;
        }
        const bool remove = at > 0 && (!hasScript || scripted == "OK5");
        if (remove) {
            for (int i = at; i < 2; ++i)
                slots_[i] = slots_[i + 1];
            slots_[2] = {};
            statusDue_ = true;
        }
        reply = at > 0 ? "OK5" : "NO!";
    }
    // The move-up notice replaces only one unscripted "OK!"; a scripted answer leaves it pending
    // for a later one.
    if (!hasScript && reply == "OK!" && movedUp_) {
        movedUp_ = false;
        reply = "OK6";
    }
    answer(hasScript ? scripted : reply);
}

void PanelSimulator::readInput(double now)
{
    // The line is still read while deaf, so bytes that arrive then are drained and lost rather
    // than kept for later.
    const QByteArray bytes = line_.read();
    if (deaf_)
        return;
    in_ += bytes;
    for (;;) {
        const qsizetype stx = in_.indexOf(STX);
        if (stx < 0) {
            in_.clear();
            return;
        }
        // Bytes before the first STX are dropped. Four bytes are needed before the code, and so
        // the frame length, is known.
        in_.remove(0, stx);
        if (in_.size() < 4)
            return;
        const int len = frameLengthOf(in_.mid(1, 3));
        if (len == 0) {
            ++badFrames_;
            // Only the STX byte is dropped on a bad frame, so an STX inside the rejected bytes can
            // still start a good frame on the next pass.
            in_.remove(0, 1);
            continue;
        }
        if (in_.size() < len)
            return;
        const QByteArray f = in_.left(len);
        // The payload lies between STX and the two check characters; for a 23-byte "RES" frame,
        // that is bytes 1 to 19.
        const QByteArray payload = f.mid(1, len - 4);
        if (f.at(len - 1) != ETX || checkChars(payload) != f.mid(len - 3, 2)) {
            ++badFrames_;
            in_.remove(0, 1);
            continue;
        }
        in_.remove(0, len);
        handleFrame(payload, now);
    }
}

void PanelSimulator::flush(double now)
{
    if (out_.isEmpty()) {
        // Keeping lastFlush_ current while there is nothing to send stops credit from building up
        // over idle time.
        lastFlush_ = now;
        return;
    }
    qsizetype n = out_.size();
    if (o_.baud > 0) {
        // Ten bits per byte on the line: 4800 baud allows 480 bytes a second. 10 ms gives 4.8
        // bytes of credit, so 4 bytes go out and 0.8 carries over. The credit is capped at 64
        // bytes.
        const double bytesPerSecond = o_.baud / 10.0;
        if (lastFlush_ < 0)
            lastFlush_ = now;
        credit_ = std::min(credit_ + (now - lastFlush_) * bytesPerSecond, 64.0);
        lastFlush_ = now;
        n = std::min<qsizetype>(n, static_cast<qsizetype>(credit_));
        credit_ -= static_cast<double>(n);
    }
    if (o_.splitWrites && n > 1)
        n = std::uniform_int_distribution<qsizetype>(1, n)(rng_);
    if (n <= 0)
        return;
    line_.write(out_.left(n));
    out_.remove(0, n);
    if (out_.isEmpty())
        idleSince_ = now;
}

void PanelSimulator::step(double now)
{
    std::lock_guard lock(mutex_);
    now_ = now;
    readInput(now);
    if (now >= quietUntil_) {
        // A batch made at the panel is started only when no report is waiting. Its key is built
        // from the running count, so the first one ends in "001".
        if (foreignDue_ && report_.isEmpty()) {
            // a batch made at the panel itself, for a load the program never
            // requested: reported and repeated like any other
            foreignDue_ = false;
            ++foreign_;
            Batch b
                = makeBatch("999100" + QByteArray::number(foreign_ % 1000).rightJustified(3, '0'), "00", now);
            b.product = fixedWidth("FOREIGN", 10);
            b.foreign = true;
            b.payload = payloadOf(b);
            reportForeign_ = true;
            reportBatch_ = b;
            made_.append(b);
            report_ = b.payload;
            reportSentAt_ = now;
            queueFrame(report_, Sent::Foreign, true);
        }
        // While any report, including one made at the panel, waits for its acknowledgement, the
        // batching load's own report is held back.
        if (!slots_[0].key.isEmpty() && report_.isEmpty()
            && (forceFinish_ || now - batchStart_ >= o_.batchSeconds)) {
            forceFinish_ = false;
            Batch b = makeBatch(slots_[0].key, slots_[0].orderLine, now);
            b.payload = payloadOf(b);
            reportBatch_ = b;
            made_.append(b);
            report_ = b.payload;
            reportSentAt_ = now;
            queueFrame(report_, Sent::Report, true);
        } else if (!report_.isEmpty() && out_.isEmpty()
                   && now - std::max(reportSentAt_, idleSince_) >= o_.repeatSeconds) {
            reportSentAt_ = now;
            queueFrame(report_, Sent::Report, true);  // the identical report again
        }
        // status reports wait for the line to fall quiet, so changes made
        // meanwhile go out as one report
        if (out_.isEmpty() && (statusDue_ || now - lastStatus_ >= o_.statusPeriod)) {
            statusDue_ = false;
            lastStatus_ = now;
            queueFrame(statusPayload(), Sent::Status, false);
        }
    }
    flush(now);
}

void PanelSimulator::start()
{
    // exchange makes a second start() a no-op, so only one thread ever steps the panel.
    if (running_.exchange(true))
        return;
    thread_ = std::thread([this] {
        QElapsedTimer clock;
        clock.start();
        // On a pseudo-terminal, the loop wakes as soon as input arrives (or after 1 ms); other
        // lines simply sleep 1 ms between steps.
        auto* pty = dynamic_cast<PtyPanelLine*>(&line_);
        while (running_) {
            // The time passed to step() is counted in seconds from when the thread started.
            step(clock.nsecsElapsed() / 1e9);
            if (pty)
                pty->waitReadable(1);
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
}

void PanelSimulator::stop()
{
    // Joining before returning means no step() is still running when the destructor, which calls
    // stop(), frees the members.
    if (!running_.exchange(false))
        return;
    if (thread_.joinable())
        thread_.join();
}
