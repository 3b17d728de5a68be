#include "dispatch/queue_store.h"

#include "foundation/program_state.h"
#include "platform/clock.h"
#include "platform/file_error.h"

QueueStore::QueueStore(ProgramState& state, const MachinePaths& paths, const Clock& clock)
    : state_(state), paths_(paths), clock_(clock)
{
}

DispatchQueue& QueueStore::queue(Panel panel) { return state_.queue(panel); }

const DispatchQueue& QueueStore::queue(Panel panel) const
{
    return panel == Panel::A ? state_.QueueA : state_.QueueB;
}

QString QueueStore::today() const { return clock_.dateText().remove(u'-'); }

QueueStore::Restored QueueStore::restore()
{
    Restored restored;
    const QueueFileRead read = ReadQueueFile(paths_, state_);
    restored.state = read.state;
    batches_.clear();
    settled_.clear();
    failing_ = false;
    unreadableAside_ = false;
    if (read.state == QueueFileRead::State::Unreadable) {
        // moved aside before the first write, which is tried at once
        unreadableAside_ = true;
        written_.reset();
        ++revision_;
        save();
        return restored;
    }
    if (read.state == QueueFileRead::State::Missing) {
        // no file is made until a load is queued
        written_ = EncodeQueues(state_.QueueA, state_.QueueB);
        markSaved();
        return restored;
    }
    state_.QueueA = read.queues.A;
    state_.QueueB = read.queues.B;
    batches_ = read.queues.batches;
    written_ = read.bytes;
    markSaved();
    for (const SettledLoad& s : read.queues.settled) {
        if (s.SettledOn == today())
            settled_ << s;
    }
    if (settled_.size() != read.queues.settled.size())
        ++revision_;  // the days gone by leave the file at the next save
    restored.loadsA = state_.QueueA.occupiedCount();
    restored.loadsB = state_.QueueB.occupiedCount();
    restored.batches = static_cast<int>(batches_.size());
    for (const DispatchQueue* q : {&state_.QueueA, &state_.QueueB}) {
        for (int r = 1; r <= DispatchQueue::Rows; ++r) {
            if (q->row(r).occupied() && !restored.days.contains(q->row(r).Day))
                restored.days << q->row(r).Day;
        }
    }
    return restored;
}

void QueueStore::stage(const StagedBatch& batch)
{
    batches_ << batch;
    ++revision_;
}

void QueueStore::setCountBefore(int index, int before)
{
    batches_[index].CountBefore = before;
    ++revision_;
}

void QueueStore::unstage(int index)
{
    batches_.removeAt(index);
    ++revision_;
}

void QueueStore::remember(SettledLoad load)
{
    const QString day = today();
    load.SettledOn = day;
    settled_.removeIf([&day](const SettledLoad& s) { return s.SettledOn != day; });
    settled_ << load;
    while (settled_.size() > SettledLimit)
        settled_.removeFirst();
    ++revision_;
}

std::optional<SettledLoad> QueueStore::takeSettled(Panel panel, const QByteArray& key)
{
    const QString day = today();
    for (qsizetype i = 0; i < settled_.size(); ++i) {
        const SettledLoad s = settled_[i];
        if (s.panel == panel && s.Key == key && s.SettledOn == day) {
            settled_.removeAt(i);
            ++revision_;
            return s;
        }
    }
    return std::nullopt;
}

bool QueueStore::changed() const
{
    return state_.QueueA.revision() != writtenA_ || state_.QueueB.revision() != writtenB_
        || revision_ != writtenRevision_;
}

void QueueStore::markSaved()
{
    writtenA_ = state_.QueueA.revision();
    writtenB_ = state_.QueueB.revision();
    writtenRevision_ = revision_;
}

bool QueueStore::save()
{
    if (!failing_ && !changed())
        return true;
    const QByteArray bytes = EncodeQueues(state_.QueueA, state_.QueueB, batches_, settled_);
    if (!failing_ && written_ && *written_ == bytes) {
        // the file holds these bytes already
        markSaved();
        return true;
    }
    try {
        if (unreadableAside_) {
            MoveUnreadableQueueFileAside(paths_, state_);
            unreadableAside_ = false;
        }
        WriteQueueFile(paths_, state_, bytes);
    } catch (const AppError& e) {
        failing_ = true;
        failure_ = e.number();
        nextTry_ = clock_.monotonicSeconds() + RetrySeconds;
        return false;
    }
    written_ = bytes;
    markSaved();
    failing_ = false;
    return true;
}

void QueueStore::saveWhenDue()
{
    if (failing_ && clock_.monotonicSeconds() < nextTry_)
        return;
    save();
}
