// The link engine's part in the dispatch screen's queue buttons, the
// queues' restore and the day totals: what the clerk does goes to disk at once.
#include "dispatch/link_engine.h"
#include "dispatch/queue_actions.h"
#include "dispatch/wall_time.h"
#include "foundation/program_state.h"

// The queues on disk at once (a restart must find what the clerk did); the
// queue file's notice follows at once too.
bool LinkEngine::save()
{
    const bool saved = store_.save();
    showStanding(Panel::A);
    showStanding(Panel::B);
    return saved;
}

void LinkEngine::resetForScreenLoad()
{
    link(Panel::A).resetForLoad();
    link(Panel::B).resetForLoad();
    a_.doubtful = b_.doubtful = false;
    a_.watch.forget();
    b_.watch.forget();
}

bool LinkEngine::reserve(Panel panel, const LoadPick& pick, const QString& day)
{
    int filled = 0;
    try {
        filled = ReserveLoad(paths_, state_, panel, pick, day, [this](QueueRow&) { return save(); });
    } catch (...) {
        // the row was taken back: so is the file
        view_.queueChanged(panel);
        save();
        throw;
    }
    view_.queueChanged(panel);
    if (filled == 0)
        save();  // the file may hold the row: nothing is reserved
    return filled != 0;
}

void LinkEngine::deleteLoad(Panel panel, int row)
{
    DispatchQueue& q = queue(panel);
    if (row < 1 || row > DispatchQueue::Rows || !std::as_const(q).row(row).occupied()) {
        q.SelectedRow = 0;
        view_.queueChanged(panel);
        return;
    }
    removeAndGiveBack(panel, row);
}

// Row n leaves the queue and its ordered volume is given back. The queues go
// to disk first: a crash before the volume is given back leaves it high,
// never a load that comes back to be batched with its volume given back.
void LinkEngine::removeAndGiveBack(Panel panel, int row)
{
    DispatchQueue& q = queue(panel);
    const QueueRow r = std::as_const(q).row(row);
    removeQueueRow(q, link(panel), row);
    q.SelectedRow = 0;
    view_.queueChanged(panel);
    save();
    state_.CurrentLoadScheduleNo = r.OrderLine;
    state_.CurrentLoadVolume = r.LoadVolume;
    SubtractOrderedVolume(paths_, state_, {r.Day, r.OrderLine, r.LoadVolume});
}

void LinkEngine::requestCancel(Panel panel, int row)
{
    if (row < 1 || row > DispatchQueue::Rows)
        return;
    const QueueRow& r = std::as_const(*this).queue(panel).row(row);
    const QByteArray key = loadKeyOf(r);
    if (r.Key.isEmpty())
        queue(panel).row(row).Key = key;
    PanelLink& l = link(panel);
    l.PendingRequest = panel::cancelRequest(key);
    l.ResendTicks = l.ResendLimit;
    l.RetryCount = 0;
    l.CancelKey = key;
    side(panel).doubtful = false;
    save();
}

void LinkEngine::moveToEnd(Panel panel, int row)
{
    if (row < 1 || row > DispatchQueue::Rows || !std::as_const(*this).queue(panel).row(row).occupied())
        return;
    MoveToEnd(queue(panel), row);
    view_.queueChanged(panel);
    save();
}

bool LinkEngine::settleable(Panel panel, int row) const
{
    return ClerkSettles(queue(panel), row, panelSilent(panel));
}

LinkEngine::Settled LinkEngine::settleHeld(Panel panel, int row, bool batched)
{
    if (!settleable(panel, row))
        return Settled::No;
    followClockStep();  // the settling is stamped on the clock the kept times stand on
    DispatchQueue& q = queue(panel);
    const QueueRow r = std::as_const(q).row(row);
    SettledLoad settled;
    settled.Panel = panel;
    settled.Key = loadKeyOf(r);
    settled.OrderLine = r.OrderLine;
    settled.Day = r.Day;
    settled.AskedAt = r.AskedAt;
    settled.TakenBeside = r.TakenBeside;
    Settled result;
    if (batched) {
        // its ordered volume stays; the clerk enters it from the panel's printout
        result = Settled::EnterByHand;
        settled.Unlisted = r.Status == queue_status::toCheck();
        store_.remember(settled);
        removeQueueRow(q, link(panel), row);
    } else if (r.Status == queue_status::toCheck()) {
        // the panel lists it no more and did not batch it: it waits again
        result = Settled::WaitsAgain;
        q.row(row).Status = queue_status::none();
        q.row(row).Answered = false;  // asked for anew
        // kept for a batch of its first asking that comes after all, once
        // its row took one: both count on its order line (one the panel never
        // answered stands for a batch only where no other load can)
        settled.Settled = SettledLoad::Answer::AskedAgain;
        settled.Unanswered = !r.Answered;
        store_.remember(settled);
        if (const std::optional<qint64> at = walltime::fromStamp(r.AskedAt))
            side(panel).watch.askedAgain(settled.Key, *at);
    } else {
        // a silent panel that did not batch it: it goes as a waiting load does
        // (its request sent and never answered, also where a restart or a
        // line lost since left it out)
        settled.Settled = SettledLoad::Answer::Deleted;
        settled.Unanswered = r.Status == queue_status::sent() && !r.Answered;
        store_.remember(settled);
        removeAndGiveBack(panel, row);
        tellLapsed(store_.letGoOfOld());  // beyond the limit
        return Settled::Deleted;
    }
    q.SelectedRow = 0;
    view_.queueChanged(panel);
    save();
    tellLapsed(store_.letGoOfOld());
    return result;
}

// ---------------------------------------------------------------------------
// The queue file and the log

// The log screen tells the store of the clerk's hand entries and the day end
// while the screen is open.
QueueStore::Restored LinkEngine::restoreQueues()
{
    state_.OpenQueues = &store_;
    recorder_.restarted();
    const QueueStore::Restored restored = store_.restore();
    // the first askings held and asked for again, kept in queue.dat: a batch
    // the link sees begin for their rows may be theirs as well
    for (const SettledLoad& s : store_.settled()) {
        const std::optional<qint64> at = walltime::fromStamp(s.AskedAt);
        if (s.Settled == SettledLoad::Answer::AskedAgain && s.Now == SettledLoad::State::Waits && at)
            side(s.Panel).watch.askedAgain(s.Key, *at);
    }
    return restored;
}

void LinkEngine::queuesClosed()
{
    if (state_.OpenQueues == &store_)
        state_.OpenQueues = nullptr;
}

// The loads still without an order line are counted with the totals, so their
// notice goes once the clerk has given them one on the log screen.
void LinkEngine::refreshFromLog()
{
    recorder_.refreshTotals();
    view_.showDayTotals(RecountedTotalsText(recorder_.totals()));
    showStanding(Panel::A);
    showStanding(Panel::B);
}
