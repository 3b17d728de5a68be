#pragma once
// The clerk at the dispatch screen, as the tests play them beside a simulated
// panel, knowing only what a clerk sees: the panel's printout (the batches it
// made, each with its key and time), the shipment log "ha.dat" and the loads
// they entered by hand. A load held for checking ("확인") is looked at once it
// has been held for a while (the clerk walks to the panel), so a report that
// was on its way has come meanwhile. It was batched when the printout shows a
// batch of it that neither the log holds nor the clerk entered: the clerk
// enters that batch by hand on the log screen. Otherwise it was not batched,
// and is requested again. And the check that every batch the panel made is in
// the log once or was entered once, and none made twice.
#include "dispatch/link_engine.h"
#include "foundation/records.h"
#include "support/panel_simulator.h"

#include <QFile>
#include <QList>
#include <QSet>

#include <map>
#include <optional>

#include <gtest/gtest.h>

// What identifies a batch in the log and on the printout: its time and its
// load key (mix, volume, truck).
inline QByteArray batchIdentity(const PanelSimulator::Batch& b) { return b.time + b.key; }
inline QByteArray batchIdentity(const ShipmentRecord& r)
{
    const QByteArray volume = r.LoadVolume.left(1).toLatin1() + r.LoadVolume.mid(2, 2).toLatin1();
    return r.ShipTime.toLatin1() + r.MixNo.toLatin1() + volume + r.TruckNo.toLatin1();
}

// The panel's batches in the log, by identity, with how often each stands there.
inline std::map<QByteArray, int> loggedBatches(QByteArrayView log, Panel panel)
{
    const int length = RecordLayout<ShipmentRecord>::length;
    std::map<QByteArray, int> logged;
    for (qsizetype at = 0; at + length <= log.size(); at += length) {
        const ShipmentRecord r = decodeRecord<ShipmentRecord>(log.sliced(at, length));
        if (r.Panel == panelLetter(panel))
            ++logged[batchIdentity(r)];
    }
    return logged;
}

class PanelClerk {
public:
    // How long a load is held before the clerk looks at it (seconds).
    static constexpr double PaceSeconds = 4.0;

    // logPath: "ha.dat" of the work folder.
    explicit PanelClerk(QString logPath) : logPath_(std::move(logPath)) { }

    // At `now` (seconds, the test's clock): settles the first row of the
    // panel's queue held for PaceSeconds or longer.
    void settle(LinkEngine& engine, const DispatchQueue& queue, Panel panel, const PanelSimulator& sim,
                double now)
    {
        std::map<QByteArray, double> held;  // by key: since when
        int due = 0;
        for (int r = 1; r <= DispatchQueue::Rows; ++r) {
            const QueueRow& row = queue.row(r);
            if (!row.occupied() || row.Status != queue_status::toCheck())
                continue;
            const auto seen = heldSince_.find(row.Key);
            held[row.Key] = seen == heldSince_.end() ? now : seen->second;
            if (due == 0 && now - held[row.Key] >= PaceSeconds)
                due = r;
        }
        heldSince_ = std::move(held);
        if (due == 0)
            return;
        const QByteArray key = queue.row(due).Key;
        const std::map<QByteArray, int> logged = loggedBatches(readLog(), panel);
        std::optional<PanelSimulator::Batch> unrecorded;
        for (const auto& b : sim.made()) {
            if (!unrecorded && b.key == key && !logged.count(batchIdentity(b)) && enteredByHand(b) == 0)
                unrecorded = b;
        }
        const LinkEngine::Settled settled = engine.settleHeld(panel, due, unrecorded.has_value());
        heldSince_.erase(key);
        if (settled == LinkEngine::Settled::No)
            return;
        ++settled_;
        if (settled == LinkEngine::Settled::EnterByHand)
            entered_ << *unrecorded;
    }

    // The batches entered by hand on the log screen, as the printout shows them.
    const QList<PanelSimulator::Batch>& entered() const { return entered_; }
    // How often the clerk entered batch b.
    int enteredByHand(const PanelSimulator::Batch& b) const
    {
        int n = 0;
        for (const auto& e : entered_)
            n += batchIdentity(e) == batchIdentity(b);
        return n;
    }
    int settled() const { return settled_; }

private:
    QByteArray readLog() const
    {
        QFile file(logPath_);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString logPath_;
    std::map<QByteArray, double> heldSince_;
    QList<PanelSimulator::Batch> entered_;
    int settled_ = 0;
};

// Every batch the panel made stands once in the log (by panel, time and
// key) or was entered by the clerk, and no load (key) was batched twice. A
// batch made at the panel for a load no one queued is in the log at most
// once: when the program's answer to a status report ended its report before
// the program saw it, nothing tells of it.
inline void ExpectEveryBatchOnce(QByteArrayView log, Panel panel, const PanelSimulator& sim,
                                 const PanelClerk& clerk)
{
    std::map<QByteArray, int> recorded = loggedBatches(log, panel);
    QSet<QByteArray> keys;
    int made = 0;
    for (const auto& b : sim.made()) {
        ++made;
        EXPECT_FALSE(keys.contains(b.key)) << "batched twice: " << b.key.constData();
        keys << b.key;
        const int inLog = recorded.count(batchIdentity(b)) ? recorded[batchIdentity(b)] : 0;
        const int byHand = clerk.enteredByHand(b);
        if (b.foreign)
            EXPECT_LE(inLog, 1) << "made at the panel: " << b.key.constData();
        else
            EXPECT_EQ(inLog + byHand, 1) << "batch " << b.key.constData() << " at " << b.time.constData()
                                         << ": in the log " << inLog << ", entered " << byHand;
        recorded.erase(batchIdentity(b));
    }
    for (const auto& [what, n] : recorded)
        ADD_FAILURE() << "recorded, never made: " << what.constData() << " x" << n;
}
