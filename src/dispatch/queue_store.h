#pragma once
// The dispatch queues on disk: the rows of both panels, the batch reports on
// their way to disk, the loads the clerk settled, the loads lent to doubted
// reports and the panels' clocks, all in "queue.dat". Whatever changes them (a row through its queue, the
// rest through this store) makes the store's next save write the file; a save writes it only when its bytes
// would change.
#include "dispatch/batch_owner.h"
#include "dispatch/panel_clock.h"
#include "dispatch/queue_file.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class Clock;
class MachinePaths;
struct ProgramState;
struct ShipmentRecord;

class QueueStore {
public:
    // Between two tries to write the file while it cannot be written.
    static constexpr double RetrySeconds = 2.0;
    // Settled loads remembered at the most: the oldest reported ones are let
    // go first, then the oldest still waiting.
    static constexpr int SettledLimit = 50;
    // A settled load is let go this long after the clerk settled it, at the
    // latest (a panel switched off over a long weekend still finds it).
    static constexpr qint64 SettledKeepSeconds = 3 * 24 * 3600;
    // A panel reports its batches in the order it made them: once it reports
    // a batch made this long after a load was settled, that load's own
    // report can no longer come.
    static constexpr qint64 PassedSeconds = 600;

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
    // Batch i, to be changed (and saved).
    StagedBatch& batch(int i);
    void unstage(int index);

    // Loads the clerk settled, oldest first.
    const QList<SettledLoad>& settled() const { return settled_; }
    // Remembers a load the clerk settled now.
    void remember(SettledLoad load);
    // The loads a report of the panel and key can be: the rows of its key,
    // the settled loads whose report has not come, within their time, and
    // the loads lent to doubted reports; and the loads of its key that took
    // their batch while one of those waited, which tell that a batch made
    // after them is not that one's.
    QList<LoadCandidate> loadsOf(Panel panel, const QByteArray& key) const;
    // Whether a load of the panel and key settled as not batched waits for
    // its report (the panel may still hold it).
    bool settledWaits(Panel panel, const QByteArray& key) const;
    // Whether a settled load of the panel and key waits for its report that
    // the panel was not seen to stop listing (not settled while held for
    // checking; one asked for again once its row has taken a batch): made
    // and unreported, it may be listed until the panel hears an answer; not
    // made, it may be held still.
    bool mayStillList(Panel panel, const QByteArray& key) const;
    // Whether a load of the panel and key was lent a report that may be an
    // older load's: its own batch may still be to come.
    bool lentWaits(Panel panel, const QByteArray& key) const;
    // When a new asking of the key at `now` (this computer's clock) is kept
    // as asked for (yyyymmddhhmmss): a second after the last asking of the
    // key the store knows where that falls in the same second or later, so
    // that the askings of a key keep their order.
    QString newAsking(Panel panel, const QByteArray& key, qint64 now) const;
    // A load of the key, first asked for at `askedAt` (yyyymmddhhmmss), took
    // its batch: kept while a load of the key asked for before it waits.
    void took(Panel panel, const QByteArray& key, const QString& askedAt);
    // The row first asked for at `askedAt`, held and asked for again, took a
    // batch made at `madeFrom` at the earliest (this computer's clock), after
    // it was asked again: the panel holds a load of a key once, so its first
    // asking made no batch after that one, and any batch before would have
    // been reported first. That first asking waits no more.
    void madeAfterAskedAgain(Panel panel, const QByteArray& key, const QString& askedAt, qint64 madeFrom);
    // The first asking (at `askedAt`) of a row held and asked for again,
    // where the row was asked again only after `madeBy` (this computer's
    // clock): a batch made by then is that asking's, and the row waits on
    // for its own. Its place among the settled loads.
    std::optional<int> askedAgainAfter(Panel panel, const QByteArray& key, const QString& askedAt,
                                       qint64 madeBy) const;
    // Its report came (stamped batchAt by the panel, yyyymmddhhmmss): a load
    // to be entered by hand is kept a while, so a hand entry made after its
    // report is questioned; a deleted one is let go. A load lent to the
    // report (it may be an older load's) has not taken its batch yet.
    // Returns it as it was.
    SettledLoad reported(int index, const QString& batchAt, bool lent = false);
    // The panel reported a batch made at madeAt at the earliest (this
    // computer's clock): the loads of the panel settled well before it wait
    // no more. Returns those let go.
    // A load deleted as not batched goes too, unless the panel was heard
    // listing a load of its key since it was settled (`lastListed`, this
    // computer's clock): it may still hold it.
    QList<SettledLoad> passed(Panel panel, qint64 madeAt,
                              const std::function<std::optional<qint64>(const QByteArray&)>& lastListed = {});

    // Loads lent to reports that may be an older settled load's, oldest first.
    const QList<LentLoad>& lent() const { return lent_; }
    void lend(const LentLoad& load);
    // The lent load at `index` gave its report to an older load: it leaves
    // the lent loads without a batch, and waits in its queue as `row`.
    // Nothing where the queue has no room: false.
    bool giveBack(int index, const QueueRow& row);
    // The loads the last report of the key, recorded with no order line, was
    // named as (those known by when they were asked for); none after a report
    // of the key took a load or was named as none. Kept in the file.
    QList<LoadCandidate> namedBefore(Panel panel, const QByteArray& key) const;
    void nameBefore(Panel panel, const QByteArray& key, const QList<LoadCandidate>& loads);
    // The lent load at `index` takes its own batch now: it leaves the lent
    // loads and has taken its batch. Returns it.
    LentLoad unlend(int index);
    // The settled load a lent load's earlier report was, now that the lent
    // load's own report came: the oldest of its key still waiting that was
    // asked for before it.
    std::optional<int> olderThanLent(const LentLoad& load) const;
    // A settled load that took a report as a lent load took its own batch
    // since: its batch time is that one's.
    void rebatched(const LentLoad& load, const QString& batchAt);
    // The panel's clock was found changed, to `clock`: the loads lent to
    // reports it puts after their asking keep those reports (no older load's
    // batch). Returns them. `wholly`: only those it puts wholly after (the
    // clock measured again, standing as kept).
    QList<LentLoad> settleLentByClock(Panel panel, const PanelClock::Offsets& clock,
                                      const std::optional<LentLoad>& taking = std::nullopt,
                                      bool wholly = false);
    // Lets go of the panel's loads deleted as not batched that the panel,
    // heard all along for PassedSeconds since (`heardWithout`: since when it
    // was heard not listing the key without a break, this computer's clock),
    // no longer holds: their batch can no longer come. Returns them.
    QList<SettledLoad> notHeld(Panel panel,
                               const std::function<std::optional<qint64>(const QByteArray&)>& heardWithout);
    // Lets go of the settled loads whose time is over (SettledKeepSeconds)
    // and of the oldest beyond SettledLimit; returns those let go whose
    // report never came.
    QList<SettledLoad> letGoOfOld();

    // The panels' clocks as measured.
    PanelClocks& clocks() { return clocks_; }
    const PanelClocks& clocks() const { return clocks_; }

    // This computer's clock was stepped by `seconds` (set by hand, or by a
    // time sync): the times kept on it (when loads were asked for and
    // settled) and the panels' clocks as measured move with it, so they
    // stand on the clock as it now runs; the far-off box names the step.
    void clockStepped(qint64 seconds);

    // What the log screen tells of the clerk's work (the same rules as the
    // file's, see queue_ledger.h).
    bool handEntered(const ShipmentRecord& entry, const QString& day);
    std::optional<QString> reportedAlready(const ShipmentRecord& entry, const QString& day) const;
    void countedByHand(const QString& day, const QString& orderLine);
    void logCleared(const QList<QByteArray>& identitiesInLog);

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
    // Whether a settled load of the panel and key waits for its report and
    // meets `also`.
    template <class Pred>
    bool anyWaiting(Panel panel, const QByteArray& key, Pred&& also) const;
    void keepTakenWhileNeeded();
    void keepLentWhileNeeded();
    template <class Pred>
    QList<LentLoad> keepReports(Pred&& keeps);
    bool namedByLent(const SettledLoad& s) const;
    void markSaved();

    ProgramState& state_;
    const MachinePaths& paths_;
    const Clock& clock_;
    QList<StagedBatch> batches_;
    QList<SettledLoad> settled_;
    PanelClocks clocks_;
    quint64 writtenClocks_ = 0;
    QList<TakenLoad> taken_;
    QList<LentLoad> lent_;
    QList<NamedLoad> named_;
    // What was last written (or read), and the revisions it stood for.
    std::optional<QByteArray> written_;
    quint64 writtenA_ = 0, writtenB_ = 0;
    quint64 revision_ = 0, writtenRevision_ = 0;
    bool failing_ = false;
    int failure_ = 0;
    double nextTry_ = 0;
    bool unreadableAside_ = false;  // an unreadable file is still to be moved aside
};
