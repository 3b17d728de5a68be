#pragma once
// The clerk at the dispatch screen, as the tests play them beside a simulated
// panel: a load held for checking ("확인") is settled from what the panel
// knows (its printout), once no report of it is on its way: batched when the
// panel made it, and then entered by hand on the log screen; not batched
// otherwise, so it is requested again. And the check that every batch the
// panel made is in the log once or was entered once, and none made twice.
#include "dispatch/link_engine.h"
#include "foundation/records.h"
#include "support/panel_simulator.h"

#include <QList>
#include <QSet>

#include <map>

#include <gtest/gtest.h>

class PanelClerk {
public:
    // Settles every held row of the panel's queue that the panel can tell about now.
    void settle(LinkEngine& engine, const DispatchQueue& queue, Panel panel, const PanelSimulator& sim)
    {
        for (int r = 1; r <= DispatchQueue::Rows; ++r) {
            const QueueRow& row = queue.row(r);
            if (!row.occupied() || row.Status != queue_status::toCheck())
                continue;
            if (sim.outstandingKey() == row.Key)
                continue;  // its report will come
            bool batched = false;
            for (const auto& b : sim.made())
                batched |= b.key == row.Key && !entered_.contains(b.key);
            if (batched)
                entered_ << row.Key;
            ++settled_;
            engine.settleHeld(panel, r, batched);
            return;  // the rows moved up: look again on the next call
        }
    }
    const QList<QByteArray>& entered() const { return entered_; }
    int settled() const { return settled_; }

private:
    QList<QByteArray> entered_;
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
    const int length = RecordLayout<ShipmentRecord>::length;
    std::map<QByteArray, int> recorded;  // time + key
    for (qsizetype at = 0; at + length <= log.size(); at += length) {
        const ShipmentRecord r = decodeRecord<ShipmentRecord>(log.sliced(at, length));
        if (r.Panel != panelLetter(panel))
            continue;
        const QByteArray volume = r.LoadVolume.left(1).toLatin1() + r.LoadVolume.mid(2, 2).toLatin1();
        ++recorded[r.ShipTime.toLatin1() + r.MixNo.toLatin1() + volume + r.TruckNo.toLatin1()];
    }
    QSet<QByteArray> keys;
    int made = 0;
    for (const auto& b : sim.made()) {
        ++made;
        EXPECT_FALSE(keys.contains(b.key)) << "batched twice: " << b.key.constData();
        keys << b.key;
        const int inLog = recorded.count(b.time + b.key) ? recorded[b.time + b.key] : 0;
        const int byHand = clerk.entered().count(b.key);
        if (b.foreign)
            EXPECT_LE(inLog, 1) << "made at the panel: " << b.key.constData();
        else
            EXPECT_EQ(inLog + byHand, 1) << "batch " << b.key.constData() << " at " << b.time.constData()
                                         << ": in the log " << inLog << ", entered " << byHand;
        recorded.erase(b.time + b.key);
    }
    for (const auto& [what, n] : recorded)
        ADD_FAILURE() << "recorded, never made: " << what.constData() << " x" << n;
}
