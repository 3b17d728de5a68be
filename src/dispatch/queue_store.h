#pragma once
// The dispatch queues on disk: the rows of both panels, the batch reports on
// their way to disk, the loads the clerk settled, the loads lent to doubted
// reports and the panels' clocks, all in "queue.dat". Whatever changes them (a row through its queue, the
// rest through this store) makes the store's next save write the file; a save writes it only when its bytes
// would change.
#include "dispatch/batch_owner.h"
#include "dispatch/queue_file.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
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
    // a batch made this long after a load was settled, that load's own report
    // can no longer come.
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
    // A load of the key, first asked for at `askedAt` (yyyymmddhhmmss), took
    // its batch: kept while a load of the key asked for before it waits.
    void took(Panel panel, const QByteArray& key, const QString& askedAt);
    // Its report came (stamped batchAt by the panel, yyyymmddhhmmss): a load
    // to be entered by hand is kept a while, so a hand entry made after its
    // report is questioned; a deleted one is let go. A load lent to the
    // report (it may be an older load's) has not taken its batch yet.
    // Returns it as it was.
    SettledLoad reported(int index, const QString& batchAt, bool lent = false);
    // The panel reported a batch made at madeAt at the earliest (this
    // computer's clock): the loads of the panel settled well before it wait
    // no more. Returns those let go.
    QList<SettledLoad> passed(Panel panel, qint64 madeAt);

    // Loads lent to reports that may be an older settled load's, oldest first.
    const QList<LentLoad>& lent() const { return lent_; }
    void lend(const LentLoad& load);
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
    // The panel's clock was found set back: the loads lent to reports whose
    // stamp stood before what the link saw keep those reports. Returns them.
    QList<LentLoad> settleLentByClock(Panel panel);
    // Lets go of the settled loads whose time is over (SettledKeepSeconds)
    // and of the oldest beyond SettledLimit; returns those let go whose
    // report never came.
    QList<SettledLoad> letGoOfOld();

    static constexpr qint64 StampSecondsEitherWay = ::StampSecondsEitherWay;
    // A panel's clock this far from this computer's is told to the clerk.
    static constexpr qint64 FarOffSeconds = 300;
    // A clock told far off is told again only once a measure finds it moved
    // by more than this (a drift is no change to tell).
    static constexpr qint64 RetellSeconds = 60;
    // A step of this computer's clock this large since a panel's clock was
    // measured is named in the far-off box.
    static constexpr qint64 StepToTellSeconds = 60;

    // The panel's clock as measured from the reports whose batch the link
    // saw begin; nothing before the first, or once it was moved.
    std::optional<PanelClock> clock(Panel panel) const;
    // A report stamped `stamped` by the panel was made within `made`, as the
    // link saw it: combined with the clock kept where they agree, taken alone
    // where they do not. Returns the clock where the clerk is to be told
    // now that it stands FarOffSeconds or more from this computer's: once,
    // and again only after a measure that finds it moved by more than
    // RetellSeconds.
    // `anew`: the clock kept does not agree (it was moved): replaced. Where
    // the last few measures together stand off the clock kept by more than
    // it may drift (each alone agreeing with it, the evidence being wide),
    // the clock was moved since: it is measured anew from them, and
    // `movedBy` says by how much (seconds added to the panel's time).
    struct Measured {
        std::optional<PanelClock> far;
        qint64 movedBy = 0;
    };
    Measured measureClock(Panel panel, qint64 stamped, const MadeWithin& made, bool anew = false);
    // The measures looked at together for a clock moved by less than the
    // evidence of one report shows.
    static constexpr int RecentMeasures = 4;
    static constexpr qint64 DriftMinute = 120;
    void forgetClock(Panel panel);
    // A report the link saw, stamped `stamped`, stood off the clock kept where
    // an older waiting load explains it: the clock is in doubt, the report
    // measuring `made` were it the batch the link saw.
    void doubtClock(Panel panel, qint64 stamped, const MadeWithin& made);
    // A report the link saw settled the doubt: the clock kept stands
    // (`setBack` false), or the doubt's replaces it.
    void settleClock(Panel panel, bool setBack);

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
    QList<PanelClock> clocks_;
    QList<TakenLoad> taken_;
    QList<LentLoad> lent_;
    // The last measures of each panel's clock, newest first (in memory: a
    // restart starts them again).
    std::array<QList<PanelClock::Offsets>, 2> recent_;
    // The clock as it stood before a measure followed it as a drift, and
    // when: a later measure that stands off it by more than the clocks may
    // have drifted since (ClockDriftSeconds, and a second for every
    // DriftMinute seconds) shows the clock was moved.
    struct Followed {
        std::optional<PanelClock::Offsets> clock;
        qint64 since = 0;
    };
    std::array<Followed, 2> followed_;
    // What was last written (or read), and the revisions it stood for.
    std::optional<QByteArray> written_;
    quint64 writtenA_ = 0, writtenB_ = 0;
    quint64 revision_ = 0, writtenRevision_ = 0;
    bool failing_ = false;
    int failure_ = 0;
    double nextTry_ = 0;
    bool unreadableAside_ = false;  // an unreadable file is still to be moved aside
};
