#pragma once
// The one path of a panel's batch report from its frame to the answer: the
// batch is recorded in "ha.dat" once and counted on its order line once,
// whatever crash or failing write comes between, and only then may the panel
// be answered.
//
// A report received whole is first staged in "queue.dat" together with its
// row leaving the queue (one save), with the order line's load count as it
// stands when the stage reaches the file; then its record is appended to the
// log (synced) unless the log holds its identity or a try of it wrote it
// already; then it is counted unless the line's count has moved past the one
// noted; then it leaves "queue.dat". A restart finds a staged batch and
// finishes it the same way. A step that fails leaves the batch staged, to be
// tried again; the batches go to disk in the order they came.
//
// A report goes to the load whose batch it can be (OwnerOfBatch): the load
// of its key asked for last before the batch was made, told by what the link
// saw of the batch or by its stamp on the panel's clock as measured from
// such reports; where that cannot decide, nothing is guessed that costs a
// load. A load taken by a report that may be an older settled load's is
// lent: its own report, when it comes, takes the earlier one's place in the
// log, and the earlier one is staged right after it as the older load's,
// each step done once whatever crash comes between.
#include "dispatch/batch_owner.h"
#include "dispatch/order_counters.h"
#include "dispatch/queue_store.h"
#include "dispatch/shipment_log_index.h"
#include "foundation/records.h"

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

class BatchRecorder {
public:
    // Between two tries of a batch whose step failed.
    static constexpr double RetrySeconds = 2.0;

    BatchRecorder(ProgramState& state, const MachinePaths& paths, const Clock& clock, QueueStore& store);

    // What the evidence could not tell of a new batch, for the clerk to
    // check at the panel.
    struct Doubt {
        Panel panel = Panel::A;
        QByteArray body;  // the report's
        QString truck;    // of its key
        QString batchAt;  // as the panel stamped it ("2026-12-12 08:15:30")
        StampDoubt stamp = StampDoubt::None;
        bool stampOff = false;               // the stamp stands off this computer's time beyond the evidence
        std::optional<qint64> stamped;       // the panel's stamp, where it reads
        qint64 arrived = 0;                  // this computer's time of the report
        std::optional<LoadCandidate> taken;  // the load it went to; nothing: no order line
        QList<LoadCandidate> mayBe;  // the loads it may be (taken first); empty where its load was clear
        // Loads of its key wait, but the time shows none of them is it.
        QList<LoadCandidate> notThese;
        // The panel's clock was found changed by this much (seconds added to
        // its time): the reports lent while it was in doubt keep their loads.
        qint64 setBackBy = 0;
        bool back = false;  // it is back as it was kept before a report showed it changed
        QList<LentLoad> kept;
        // Of an earlier report moved to an older load: it was one of these
        // (the first, where it moved).
        QList<LoadCandidate> olderMayBe;
        // Of an earlier report moved to an older load: the report that moved
        // it is itself one of several loads' (its own box names them).
        bool movedByADoubt = false;
        // The panel's clock was found changed: the reports whose load the
        // clock as kept chose among several since it last agreed with a
        // report the link saw may be another load's, made after the change.
        struct ByClock {
            QString truck, batchAt;  // as the panel stamped it
            QString orderLine;       // the line it went to; empty: no order line
        };
        QList<ByClock> byOldClock;
        // Fitting none of its truck's loads, the records of its truck whose
        // load was chosen among several with no word may be other loads' too.
        QList<ByClock> byStamp;
        // The panel's clock as measured from it, where it stands far off
        // from this computer's and the clerk is told so now.
        std::optional<PanelClock> farClock;
        bool told = false;  // told before its record was made (a disk that refused it)
        // The load it went to was lent: the load's own report, when it
        // comes, shows which load it was, and the engine moves it there.
        bool lent = false;
        // Whether it has something the clerk is told of its load or stamp
        // (beside the clock far off).
        bool doubted() const
        {
            return !mayBe.isEmpty() || stamp != StampDoubt::None || !notThese.isEmpty() || setBackBy != 0
                || back || !olderMayBe.isEmpty() || movedByADoubt || !byOldClock.isEmpty()
                || !byStamp.isEmpty();
        }
    };
    // A batch taken to disk now, for what the clerk sees of it.
    struct Recorded {
        // A report of a load the clerk had settled, and what became of it.
        enum class Late {
            No,          // not such a load
            NotBatched,  // settled as not batched ("아니요"): recorded, counted and ordered again
            Twice,       // held and asked again after "아니요", batched both times: recorded, counted and
                         // ordered again
            Recorded,    // settled as batched ("예"), recorded and counted: no hand entry was made of it
            ReplacedHand,  // its record took the place of the clerk's hand entry, counted once by that
            HandNotFound,  // recorded; its hand entry, which counted it, is no longer in the log as entered
            HandArchived,  // its hand entry went to the archived day: not recorded again
        };
        Panel panel = Panel::A;
        ShipmentRecord record;
        QString day;             // its load's day (yyyymmdd), "" for none
        bool unplanned = false;  // no queued or settled load named it: no order line
        bool digitLost = false;  // a weight lost a digit other than "0"
        Late late = Late::No;
        // An earlier report moved to an older load (its late report): the
        // order line it stood on, and the batch time ("2026-12-12 08:20:00")
        // of the report that showed it.
        QString movedFrom, movedFor;
        // Moved to no order line: the loads entered by hand with another
        // stamp it may be (order line, day).
        QList<std::pair<QString, QString>> handMayBe;
        // The earlier record was no longer in the log as recorded (changed or
        // deleted on the log screen): where the clerk's form stands, its
        // order line (left as it is), and whether the older load's hand
        // entry is still in the log.
        std::optional<QString> clerksLine;
        bool handLeft = false;
        // The earlier record moved in place once the panel's clock stood as
        // kept (`movedFor` the batch time of the report that showed it); its
        // load waits again, held for the clerk, unless a later report of its
        // key staged after it is its batch (`relinedTakes`, that report's
        // batch time as shown).
        bool relined = false;
        QString relinedTakes;
        // This batch was to take an earlier record's place, which was no
        // longer there as recorded: it was added instead.
        bool placeGone = false;
        std::optional<Doubt> doubt;  // what the evidence could not tell of it
    };
    struct Outcome {
        bool answer = false;       // the report is on disk: the panel may be answered
        QList<Recorded> recorded;  // taken to disk now, oldest first
        // Doubts of new batches that could not be recorded now: told at
        // once, not again with their record.
        QList<Doubt> doubts;
        QList<SettledLoad> lapsed;  // settled loads let go: their report can no longer come
        // The report is the batch the link saw begin (the link's name of
        // it): what the link saw of that batch ends; and the loads of the
        // key whose batch the link saw came with an earlier report (key,
        // when first asked for).
        std::optional<int> seenEnded;
        QList<int> seenMaybe;  // or it may have been these, or an older one
        QList<std::pair<QByteArray, qint64>> loadsDone;
    };

    // A batch report received whole with its check right; `seen` where the
    // link saw its batch begin (made within it). A repeat of one on its way
    // is tried again now; one the log holds (a restart, an answer lost) is
    // only answered; a new one takes its load out of the queue or the settled
    // loads (OwnerOfBatch) and is staged and taken to disk.
    // `lastListed`: when the panel was last heard listing a load of a key
    // (this computer's clock), where the link heard it since its line came up.
    using LastListed = std::function<std::optional<qint64>(const QByteArray& key)>;
    // `reserve`: the panel's last status listed the report's key in reserve
    // only, in `Slots` slots, at `At` less what a status may lag (this
    // computer's clock): the rows it held so were not made by then.
    struct InReserve {
        std::optional<qint64> At;
        int Slots;
    };
    Outcome receive(Panel panel, const QByteArray& body, const QList<WatchedBatch>& seen = {},
                    const LastListed& lastListed = {}, const InReserve& reserve = InReserve{});
    // The batches still on their way, tried again (the tick): at once after
    // a restart, else once RetrySeconds have passed since a step failed. What
    // reaches the disk now is not answered: the panel's repeat is.
    Outcome retry();

    // Why the oldest batch on its way stopped; Where::None while none did.
    struct Failure {
        enum class Where { None, QueueFile, Log, Schedule } where = Where::None;
        int number = 0;  // the file error
        QString day;     // the schedule file's day (Schedule)
    };
    const Failure& failure() const { return failure_; }

    // The end of a link tick: where no report touched the log in it and the
    // log changed since it was indexed (the log screen saved it), the index
    // is taken again, so the next report finds it standing.
    void tickEnded();

    // The panels' loads and volume of the log, taken again when the log
    // changed since they were last counted (one read): true then.
    bool refreshTotals();
    const DayTotals& totals() const { return totals_; }
    // The queues are read afresh: what the reports told in memory is gone.
    void restarted()
    {
        lastStamped_ = {};
        byClock_ = {};
        placedAmong_ = {};
    }

private:
    QString logPath() const;
    bool cameBefore(Panel panel, const QByteArray& body, const QByteArray& identity,
                    const QList<WatchedBatch>& seen, Outcome& outcome);
    QList<StagedBatch> ownedBatches(Panel panel, const QByteArray& body, const QList<WatchedBatch>& seen,
                                    const LastListed& lastListed, const InReserve& reserve, Outcome& outcome);
    QList<StagedBatch> judgeClock(Panel panel, const BatchOwner& owner, const BatchEvidence& evidence,
                                  Doubt& doubt, Outcome& outcome, const std::optional<LentLoad>& taking,
                                  QList<LentLoad>& waiting);
    QList<StagedBatch> moved(Panel panel, const QByteArray& body, int lentPlace, std::optional<int> older,
                             bool leaves, const QString& batchAt);
    QList<StagedBatch> chainMoved(Panel panel, const QByteArray& body, int lentPlace, int chainedPlace,
                                  int older, const QString& batchAt);
    QList<SettledLoad> handEntered(const StagedBatch& batch) const;
    void recordInPlace(const StagedBatch& batch, Recorded& done);
    void relineInPlace(const StagedBatch& batch, Recorded& done);
    void replaceInLog(const QString& path, int place, const ShipmentRecord& record);
    QByteArray handEntryOf(const LentLoad& lent, const QByteArray& body) const;
    QList<StagedBatch> relineLentByClock(Panel panel, const PanelClock& stands, const QString& batchAt,
                                         const std::optional<LentLoad>& taking, QList<LentLoad>& waiting);
    void recordMoved(const StagedBatch& batch, Recorded& done);
    void heldInReserve(Panel panel, QList<LoadCandidate>& loads, const InReserve& reserve) const;
    int waitingRowOf(Panel panel, const BatchOwner& owner, const BatchEvidence& evidence,
                     const QList<LentLoad>& waiting) const;
    int countBefore(const StagedBatch& batch, qsizetype before) const;
    void noteCountsOfUnstored();
    // Takes the oldest staged batches to disk, up to `through` (an index of
    // the staged batches); whether all of them got there.
    bool finish(int through, Outcome& outcome);
    bool advance(Outcome& outcome);
    void record(const StagedBatch& batch, Recorded& done);
    bool fail(Failure::Where where, int number, const QString& day = {});
    bool logHolds(const QByteArray& identity);
    void takeLog(const QString& path, const files::Stamp& stamp);
    bool totalsCurrent() const;
    void appended(const ShipmentRecord& record, bool totalsStood);

    ProgramState& state_;
    const MachinePaths& paths_;
    const Clock& clock_;
    QueueStore& store_;
    ShipmentLogIndex index_;
    Failure failure_;
    double nextTry_ = 0;
    // The doubts of the staged batches, told with their record (in memory:
    // a restart between the two tells none).
    QList<Doubt> doubts_;
    // The stamp of each panel's last new report since the program started:
    // the panel reports in the order it made its batches.
    std::array<std::optional<qint64>, 2> lastStamped_{};
    // Each panel's reports whose load the clock as kept chose among several
    // since a report the link saw last agreed with it (in memory).
    std::array<QList<Doubt::ByClock>, 2> byClock_{};
    // The records each panel's reports went to, chosen among several loads
    // of their truck with no word, while their truck has others open (in
    // memory, the last so many).
    static constexpr int AmongKept = 16;
    std::array<QList<Doubt::ByClock>, 2> placedAmong_{};
    DayTotals totals_;
    files::Stamp totalsStamp_;
    bool totalsTaken_ = false;
    // The last answer of a read of the log without the index.
    struct Scanned {
        QString path;
        files::Stamp stamp;
        QByteArray identity;
        bool held = false;
    } scanned_;
    bool logTouched_ = false;        // a report asked of the log in this tick
    QString idlePath_, idleFolder_;  // the log's place for the ticks without a report
};
