#pragma once
// The dispatch queues on disk: the rows of both panels, the batch reports on
// their way to disk and the loads the clerk settled today, all in
// "queue.dat". Whatever changes them (a row through its queue, a batch or a
// settled load through this store) makes the store's next save write the
// file; a save writes it only when its bytes would change.
#include "dispatch/queue_file.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Clock;
class MachinePaths;
struct ProgramState;

class QueueStore {
public:
    // Between two tries to write the file while it cannot be written.
    static constexpr double RetrySeconds = 2.0;
    // Settled loads remembered at the most (the oldest are let go).
    static constexpr int SettledLimit = 50;

    QueueStore(ProgramState& state, const MachinePaths& paths, const Clock& clock);

    // Puts back what the file holds (the last run ended with loads in flight).
    // An unreadable file, or a folder in its place, is moved aside as
    // "queue.dat.bad" and the file written anew at once; where that fails the
    // store is failing until it succeeds.
    struct Restored {
        QueueFileRead::State state = QueueFileRead::State::Missing;
        int loadsA = 0, loadsB = 0;
        int batches = 0;   // batch reports still on their way to disk
        QStringList days;  // the days the restored loads belong to (yyyymmdd)
    };
    Restored restore();

    // The panel's queue (the state's). Any change through it is saved.
    DispatchQueue& queue(Panel panel);
    const DispatchQueue& queue(Panel panel) const;

    // Batch reports on their way to disk, oldest first.
    const QList<StagedBatch>& batches() const { return batches_; }
    void stage(const StagedBatch& batch);
    void setCountBefore(int index, int before);
    void unstage(int index);

    // Loads the clerk settled, of today only.
    const QList<SettledLoad>& settled() const { return settled_; }
    void remember(SettledLoad load);
    // The settled load of the panel and key (today's, the oldest first),
    // taken out of the store; nothing when there is none.
    std::optional<SettledLoad> takeSettled(Panel panel, const QByteArray& key);

    // Whether the file holds everything as it stands.
    bool onDisk() const { return !failing_ && !changed(); }
    // Whether the last write failed (the file is tried again every
    // RetrySeconds), and its file error.
    bool failing() const { return failing_; }
    int failure() const { return failure_; }
    // Writes the file now when anything changed or the last write failed;
    // true when it then holds everything.
    bool save();
    // The end of a tick: as save, but while failing only once RetrySeconds
    // have passed since the last try.
    void saveWhenDue();

private:
    bool changed() const;
    void markSaved();
    QString today() const;

    ProgramState& state_;
    const MachinePaths& paths_;
    const Clock& clock_;
    QList<StagedBatch> batches_;
    QList<SettledLoad> settled_;
    // What was last written (or read), and the revisions it stood for.
    std::optional<QByteArray> written_;
    quint64 writtenA_ = 0, writtenB_ = 0;
    quint64 revision_ = 0, writtenRevision_ = 0;
    bool failing_ = false;
    int failure_ = 0;
    double nextTry_ = 0;
    bool unreadableAside_ = false;  // an unreadable file is still to be moved aside
};
