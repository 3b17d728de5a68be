#include "dispatch/batch_recorder.h"

#include "dispatch/completion.h"
#include "dispatch/panel_frame.h"
#include "foundation/current_load.h"
#include "foundation/data_files.h"
#include "foundation/formatting.h"
#include "foundation/program_state.h"
#include "platform/clock.h"
#include "platform/file_error.h"

namespace {

// The report's fields as a record without its order line: what its identity needs.
ShipmentRecord reportedLoad(const QByteArray& body, Panel panel)
{
    return completedLoad(panel::BatchReport::parse(body), {}, {}, panel);
}

QByteArray identityOf(const StagedBatch& batch)
{
    return ShipmentLogIndex::identity(reportedLoad(batch.body, batch.panel));
}

OrderLineLoad loadOf(const StagedBatch& batch)
{
    return {batch.Day, batch.OrderLine, volumeFromKey(panel::BatchReport::parse(batch.body).LoadKey)};
}

}  // namespace

BatchRecorder::BatchRecorder(ProgramState& state, const MachinePaths& paths, const Clock& clock,
                             QueueStore& store)
    : state_(state), paths_(paths), clock_(clock), store_(store)
{
}

QString BatchRecorder::logPath() const
{
    return datafiles::workPath(paths_, state_, QString::fromUtf16(datafiles::ShipmentLogName));
}

// The row whose load the report is: the one the panel was told of (one truck
// has one load at the panel), else any row of its key (a load put back to
// wait that the panel batched all the same).
int BatchRecorder::rowForReport(const DispatchQueue& queue, const QByteArray& key) const
{
    int any = 0;
    for (int r = 1; r <= DispatchQueue::Rows; ++r) {
        const QueueRow& row = queue.row(r);
        if (!row.occupied() || key.isEmpty() || row.Key != key)
            continue;
        if (queue_status::knownToPanel(row.Status))
            return r;
        if (any == 0)
            any = r;
    }
    return any;
}

// The order line's load count before this batch: one more than that of the
// last batch of the same line still on its way (they are counted in order),
// else the line's count as it stands. Not known where the line cannot be read
// now: it is then read, and noted, before the count is made.
int BatchRecorder::countBefore(const StagedBatch& batch) const
{
    if (batch.OrderLine.isEmpty())
        return StagedBatch::NoCount;
    const QList<StagedBatch>& staged = store_.batches();
    for (qsizetype i = staged.size() - 1; i >= 0; --i) {
        const StagedBatch& earlier = staged[i];
        if (earlier.Day != batch.Day || earlier.OrderLine != batch.OrderLine)
            continue;
        if (earlier.CountBefore == StagedBatch::CountUnknown)
            return StagedBatch::CountUnknown;
        if (earlier.CountBefore >= 0)
            return earlier.CountBefore + 1;
        break;
    }
    try {
        return ShippedLoadsOf(paths_, state_, loadOf(batch));
    } catch (const AppError&) {
        return StagedBatch::CountUnknown;
    }
}

BatchRecorder::Outcome BatchRecorder::receive(Panel panel, const QByteArray& body)
{
    Outcome outcome;
    const ShipmentRecord reported = reportedLoad(body, panel);
    const QByteArray identity = ShipmentLogIndex::identity(reported);
    const QList<StagedBatch>& staged = store_.batches();
    for (qsizetype i = 0; i < staged.size(); ++i) {
        if (staged[i].panel == panel && identityOf(staged[i]) == identity) {
            // a repeat of a batch on its way: answered once it is on disk
            outcome.answer = finish(static_cast<int>(i), outcome);
            return outcome;
        }
    }
    PanelLink& link = state_.link(panel);
    bool recordedBefore = !link.LastBatchReport.isEmpty() && body == link.LastBatchReport;
    try {
        recordedBefore = recordedBefore || index_.holds(logPath(), reported);
    } catch (const AppError&) {
        // a log that cannot be read now: the batch is staged and tried again
    }
    if (recordedBefore) {
        link.LastBatchReport = body;
        outcome.answer = true;
        return outcome;
    }

    // A new batch: its row leaves the queue (the batch was made) in the same
    // save that stages it.
    StagedBatch batch;
    batch.panel = panel;
    batch.body = body;
    const QByteArray key = panel::BatchReport::parse(body).LoadKey;
    DispatchQueue& queue = store_.queue(panel);
    if (const int n = rowForReport(std::as_const(queue), key); n != 0) {
        batch.OrderLine = queue.row(n).OrderLine;
        batch.Day = queue.row(n).Day;
        removeQueueRow(queue, link, n);
    } else if (const std::optional<SettledLoad> settled = store_.takeSettled(panel, key)) {
        // the clerk settled its row before this report came: it counts on
        // that row's order line, as if the row had stood
        batch.OrderLine = settled->OrderLine;
        batch.Day = settled->Day;
        batch.OrderAgain = settled->answer == SettledLoad::Answer::Deleted;
        batch.AfterHand = settled->answer == SettledLoad::Answer::EnterByHand;
    }
    batch.CountBefore = countBefore(batch);
    store_.stage(batch);
    outcome.answer = finish(static_cast<int>(store_.batches().size()) - 1, outcome);
    return outcome;
}

BatchRecorder::Outcome BatchRecorder::retry()
{
    Outcome outcome;
    if (store_.batches().isEmpty()) {
        failure_ = {};
        return outcome;
    }
    if (failure_.where != Failure::Where::None && clock_.monotonicSeconds() < nextTry_)
        return outcome;
    finish(static_cast<int>(store_.batches().size()) - 1, outcome);
    return outcome;
}

bool BatchRecorder::finish(int through, Outcome& outcome)
{
    for (int left = through + 1; left > 0; --left) {
        if (!advance(outcome))
            return false;
        store_.unstage(0);
    }
    failure_ = {};
    return true;
}

bool BatchRecorder::fail(Failure::Where where, int number, const QString& day)
{
    failure_ = {where, number, day};
    nextTry_ = clock_.monotonicSeconds() + RetrySeconds;
    return false;
}

// The oldest staged batch, one step after another; a step done is not done
// again. True once it is recorded and counted.
bool BatchRecorder::advance(Outcome& outcome)
{
    // 1. Staged on disk first, so that a restart finds it whatever comes next.
    if (!store_.save())
        return fail(Failure::Where::QueueFile, store_.failure());
    const StagedBatch batch = store_.batches().front();
    const QString day = batch.Day.isEmpty() ? state_.WorkDate : batch.Day;

    // 2. The record, unless the log holds its batch (written before a crash
    // or a failed sync).
    Recorded done;
    done.panel = batch.panel;
    done.unplanned = batch.OrderLine.isEmpty();
    done.afterHand = batch.AfterHand;
    OrderLineValues line;
    try {
        if (!done.unplanned && isValidDate8(day)) {
            // read only: a day without its file makes none
            const ScheduleRecord r
                = datafiles::readScheduleRecord(paths_, state_, day, RecordCodeNumber(batch.OrderLine));
            line = {r.AdmixtureClass, r.SiteNo, r.OrderKind};
        }
    } catch (const AppError& e) {
        return fail(Failure::Where::Schedule, e.number(), day);
    }
    done.record = completedLoad(panel::BatchReport::parse(batch.body), line, batch.OrderLine, batch.panel,
                                &done.digitLost);
    try {
        const QString path = logPath();
        const bool totalsCurrent = totalsTaken_ && files::stampOf(path) == totalsStamp_;
        if (!index_.holds(path, done.record)) {
            index_.append(path, done.record);
            appended(done.record, totalsCurrent);
            outcome.recorded << done;
        } else {
            // written before: its write may not have reached the disk
            files::syncToDisk(path);
            if (!totalsCurrent) {
                // by a try of this run whose sync failed: it counts now
                appended(done.record, false);
                outcome.recorded << done;
            }
        }
    } catch (const AppError& e) {
        return fail(Failure::Where::Log, e.number());
    }
    state_.link(batch.panel).LastBatchReport = batch.body;

    // 3. The count, unless the order line's count moved past the one noted.
    try {
        if (batch.CountBefore == StagedBatch::CountUnknown) {
            store_.setCountBefore(0, ShippedLoadsOf(paths_, state_, loadOf(batch)));
            if (!store_.save())
                return fail(Failure::Where::QueueFile, store_.failure());
        }
        const int before = store_.batches().front().CountBefore;
        if (before >= 0)
            CountBatchOnce(paths_, state_, loadOf(batch), before, batch.OrderAgain);
    } catch (const AppError& e) {
        return fail(Failure::Where::Schedule, e.number(), day);
    }
    return true;
}

// A record appended: it is the current load, and it counts in the totals
// (added where they stood for the log before it, else taken again whole).
void BatchRecorder::appended(const ShipmentRecord& record, bool totalsCurrent)
{
    SetCurrentLoad(state_, record);
    if (totalsCurrent) {
        totals_.take(encodeRecord(record));
        totalsStamp_ = files::stampOf(logPath());
        return;
    }
    totalsTaken_ = false;
    try {
        refreshTotals();
    } catch (const AppError&) {
        // taken again at the screen's next activation
    }
}

bool BatchRecorder::refreshTotals()
{
    const QString path = logPath();
    const files::Stamp stamp = files::stampOf(path);
    if (totalsTaken_ && stamp == totalsStamp_)
        return false;
    DayTotals totals;
    ForEachShipmentRecord(path, [&totals](QByteArrayView r) { totals.take(r); });
    totals_ = totals;
    totalsStamp_ = stamp;
    totalsTaken_ = true;
    return true;
}
