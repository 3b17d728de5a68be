#pragma once
// A batching panel played from the panel's side of a serial line: it takes
// dispatch and cancel requests, batches one load while holding up to two in
// reserve, reports its status every second and every finished batch, and
// repeats a batch report until an "OK!" comes. Like the panels, it takes any
// "OK!" from the program as the answer to its waiting report, also one meant
// for a status report. Faults are injected on demand.
//
// It keeps its own framing code, so the program's codec is checked against an
// independent one. Time is given by the caller (seconds), so the same panel
// runs tick by tick over the in-memory pair or in real time over a pty.
#include "platform/serial_port.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <thread>

// The byte pipe at the panel's end.
class PanelLine {
public:
    virtual ~PanelLine() = default;
    virtual void write(const QByteArray& bytes) = 0;
    virtual QByteArray read() = 0;  // what has arrived, possibly nothing
};

// The panel's end of an in-memory serial pair (or any SerialPort).
class SerialPanelLine : public PanelLine {
public:
    explicit SerialPanelLine(SerialPort& port) : port_(port) { }
    void write(const QByteArray& bytes) override { port_.output(bytes); }
    QByteArray read() override { return port_.inBufferCount() > 0 ? port_.input() : QByteArray(); }

private:
    SerialPort& port_;
};

// A pseudo-terminal: the panel works on the master side, the program opens the
// slave device (devicePath()) as its COM port. Raw mode, no echo.
class PtyPanelLine : public PanelLine {
public:
    PtyPanelLine();
    ~PtyPanelLine() override;
    const QString& devicePath() const { return path_; }
    void write(const QByteArray& bytes) override;
    QByteArray read() override;
    // Waits up to ms for bytes to arrive.
    void waitReadable(int ms);
    // The line goes away (an adapter pulled out): the program's end hangs up.
    void hangUp();

private:
    int master_ = -1;
    int slaveKeep_ = -1;  // keeps the line up while the program reopens it
    QString path_;
};

// A line whose adapter can be pulled out and plugged in again: the program
// opens a symlink (as udev's by-id names are) to a pseudo-terminal. Pulled
// out, the terminal hangs up and what either end sends is lost; plugged in, a
// new terminal stands behind the link. Safe to use from the panel's thread.
class ReplugLine : public PanelLine {
public:
    explicit ReplugLine(const QString& linkPath);
    ~ReplugLine() override;
    const QString& devicePath() const { return link_; }
    void write(const QByteArray& bytes) override;
    QByteArray read() override;
    void unplug();
    void plugIn();
    bool plugged() const;

private:
    mutable std::mutex mutex_;
    std::unique_ptr<PtyPanelLine> pty_;
    QString link_;
};

class PanelSimulator {
public:
    struct Options {
        double batchSeconds = 0.5;   // from taking up a load to its batch report
        double statusPeriod = 1.0;   // periodic status report
        double repeatSeconds = 1.0;  // repeat of an unacknowledged batch report
        int baud = 0;                // 0: no pacing; 4800: 480 bytes a second
        bool splitWrites = false;    // write in pieces cut at random bytes
        bool statusTails = false;    // sometimes a non-blank slot tail
        bool movedUpNotice = false;  // answers "OK6" once a reserve has moved up
        QString date = QStringLiteral("2026-12-12");
        // Faults, each a probability per chance (0..1).
        double badChecksum = 0;   // batch reports with wrong check characters
        double noise = 0;         // junk bytes before a frame
        bool noiseStx = false;    // the junk starts with STX, like a broken frame (never ETX)
        double trailingCr = 0;    // CR after ETX
        double trailingCrLf = 0;  // CR LF after ETX
        double dropAck = 0;       // the program's "OK!" for a batch report is lost
        double foreignKey = 0;    // a batch made at the panel for a load never requested (once per load)
        double silence = 0;       // a request goes unanswered (and the panel is quiet a while);
                                  // put off until none of the panel's frames is on its way
        double silenceSeconds = 2;
        unsigned seed = 1;
    };

    // A batch the panel finished and saw acknowledged.
    struct Batch {
        QByteArray key;
        QByteArray orderLine;
        QByteArray date, time;
        QByteArray product;
        QList<QByteArray> weights;  // 13 x 5 digits as sent
        QByteArray payload;         // the whole "END" payload
        bool foreign = false;       // made at the panel for a load never requested
    };

    PanelSimulator(PanelLine& line, Options options);
    PanelSimulator(PanelLine& line);
    ~PanelSimulator();

    // One step at time now: read and answer, batch, report, write.
    void step(double now);

    // Runs step() on its own thread in real time until stop() (pty lines).
    void start();
    void stop();

    // Scripted answers to the next requests ("OK!", "OK1".."OK9", "NO!"),
    // used instead of the panel's own choice; "" means stay silent.
    void scriptAnswers(std::initializer_list<const char*> answers);
    // Queues a raw payload to send framed (or raw bytes with rawBytes).
    void sendFrame(const QByteArray& payload);
    void sendRaw(const QByteArray& bytes);
    // Corrupts the check characters of the next frame sent.
    void corruptNextFrame() { corruptNext_ = true; }
    // Sends a status report now.
    void reportStatus();
    // Finishes the batching load now (its report goes out on the next step).
    void finishBatchNow() { forceFinish_ = true; }
    // Stops reading the line for a while (all input is lost meanwhile).
    void setDeaf(bool deaf) { deaf_ = deaf; }

    // What the panel holds: slot 1 batching, slots 2 and 3 in reserve ("" empty).
    QByteArray slot(int n) const;
    // Finished batches whose reports were answered by an "OK!" (whatever frame
    // the program meant it for), in order.
    QList<Batch> finished() const;
    // Every batch made, answered or not, in order.
    QList<Batch> made() const;
    int finishedCount() const;
    // Requests received, frames received with wrong framing or check characters.
    QList<QByteArray> requests() const;
    int badFrames() const;
    int foreignReports() const;
    // Requests ignored by a silent spell.
    int silences() const;
    // True while a batch report waits for its acknowledgement.
    bool reportOutstanding() const;
    // The key of the load whose report waits ("" none).
    QByteArray outstandingKey() const;
    bool idle() const;         // nothing held, nothing outstanding, nothing to write
    QString describe() const;  // the panel's inner state, for a failing test's message

    // The framing the panel uses (independent of the program's).
    static QByteArray frame(const QByteArray& payload);
    static QByteArray checkChars(const QByteArray& payload);

private:
    struct Held {
        QByteArray key;
        QByteArray orderLine;
    };
    enum class Sent { Status, Report, Answer, Foreign };

    void readInput(double now);
    void handleFrame(const QByteArray& payload, double now);
    void answer(const QByteArray& code);
    void queueFrame(const QByteArray& payload, Sent kind, bool mayCorrupt);
    void onAck();
    void startNextBatch(double now);
    void flush(double now);
    bool chance(double p);
    QByteArray statusPayload();
    QByteArray weightDigits(int i);
    Batch makeBatch(const QByteArray& key, const QByteArray& orderLine, double now);
    QByteArray payloadOf(const Batch& b);  // takes the next serial

    PanelLine& line_;
    Options o_;
    std::mt19937 rng_;
    mutable std::recursive_mutex mutex_;

    QByteArray in_;
    QByteArray out_;
    double lastFlush_ = -1;
    // frames the program will acknowledge, in order, with the report's serial
    std::deque<std::pair<Sent, int>> awaitingAck_;
    std::deque<QByteArray> scripted_;

    std::array<Held, 3> slots_{};
    double batchStart_ = 0;
    bool forceFinish_ = false;
    QByteArray report_;  // the outstanding batch report payload ("" none)
    double reportSentAt_ = 0;
    Batch reportBatch_;
    int serial_ = 0;
    double lastStatus_ = -1e9;
    bool statusDue_ = false;
    double quietUntil_ = 0;
    bool corruptNext_ = false;
    bool deaf_ = false;
    bool foreignDue_ = false;
    bool reportForeign_ = false;  // the waiting report is of a batch made at the panel
    bool silenceDue_ = false;
    bool movedUp_ = false;
    double credit_ = 0;  // bytes the pacing lets out
    double now_ = 0;
    double idleSince_ = 0;  // when the last byte went out

    QList<Batch> finished_;
    QList<Batch> made_;
    QList<QByteArray> requests_;
    int badFrames_ = 0;
    int foreign_ = 0;
    int silences_ = 0;

    std::thread thread_;
    std::atomic<bool> running_{false};
};
