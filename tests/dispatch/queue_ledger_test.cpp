// A hand entry stands for a load the clerk settled as batched only where it
// is that load: its panel, order line, day, mix, volume and truck. Another
// truck's or another day's entry is noted on no load, so a panel's report of
// the settled load is never taken for it.
#include "dispatch/panel_frame.h"
#include "dispatch/queue_ledger.h"
#include "dispatch/shipment_log_index.h"
#include "support/sample_records.h"

#include <functional>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

TEST(QueueLedgerTest, AHandEntryIsNotedOnTheLoadItIs)
{
    const ShipmentRecord load = sample::load(u"08:10:00"_s, u"105"_s, u"A"_s, u"03"_s);
    const QString day = u"20261212"_s;
    const auto settledLoad = [&](SettledLoad::Answer answer = SettledLoad::Answer::EnterByHand) {
        SettledLoad s;
        s.Panel = Panel::A;
        s.Settled = answer;
        s.Key = panel::loadKey(load.MixNo, load.LoadVolume, load.TruckNo);
        s.OrderLine = u"03"_s;
        s.Day = day;
        s.SettledAt = u"20261212081500"_s;
        return s;
    };
    // the report that came lent to the load, stamped as `at`: it may be an
    // older load's
    const auto lentAt = [&](const SettledLoad& s, const char* at) {
        LentLoad l;
        l.Panel = s.Panel;
        l.Key = s.Key;
        l.Is = LentLoad::Was::Settled;
        l.OrderLine = s.OrderLine;
        l.Day = s.Day;
        l.AskedAt = s.AskedAt;
        l.Body
            = QByteArray("END0001") + "2026-12-12" + at + s.Key + "25-24-150 " + QByteArray(65, '1') + "<?";
        return QList<LentLoad>{l};
    };
    struct Case {
        const char* name;
        std::function<void(ShipmentRecord&, QString&, SettledLoad&)> change;
        bool noted;
        const char* lentStamped = nullptr;  // its report came and was lent, stamped so
    };
    const Case cases[] = {
        {"the load itself", [](ShipmentRecord&, QString&, SettledLoad&) {}, true},
        {"another truck", [](ShipmentRecord& r, QString&, SettledLoad&) { r.TruckNo = u"106"_s; }, false},
        {"another day", [](ShipmentRecord&, QString& d, SettledLoad&) { d = u"20261213"_s; }, false},
        {"another order line", [](ShipmentRecord& r, QString&, SettledLoad&) { r.ScheduleNo = u"04"_s; },
         false},
        {"another panel", [](ShipmentRecord& r, QString&, SettledLoad&) { r.Panel = u"B"_s; }, false},
        {"another volume", [](ShipmentRecord& r, QString&, SettledLoad&) { r.LoadVolume = u"5.00"_s; },
         false},
        {"another mix", [](ShipmentRecord& r, QString&, SettledLoad&) { r.MixNo = u"013"_s; }, false},
        {"a load settled as not batched",
         [&](ShipmentRecord&, QString&, SettledLoad& s) { s = settledLoad(SettledLoad::Answer::Deleted); },
         false},
        {"a load whose report came",
         [](ShipmentRecord&, QString&, SettledLoad& s) { s.Now = SettledLoad::State::Reported; }, false},
        {"a load whose report came, lent, the entry another batch",
         [](ShipmentRecord&, QString&, SettledLoad& s) { s.Now = SettledLoad::State::Reported; }, true,
         "08:05:00"},
        {"a load whose report came, lent, the entry that batch",
         [](ShipmentRecord&, QString&, SettledLoad& s) { s.Now = SettledLoad::State::Reported; }, false,
         "08:10:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShipmentRecord entry = load;
        QString entryDay = day;
        SettledLoad s = settledLoad();
        c.change(entry, entryDay, s);
        QList<SettledLoad> settled{s};
        const QList<LentLoad> lent = c.lentStamped ? lentAt(s, c.lentStamped) : QList<LentLoad>{};
        EXPECT_EQ(queueledger::noteHandEntry(settled, lent, entry, entryDay), c.noted);
        EXPECT_EQ(settled.front().HandEntry, c.noted ? ShipmentLogIndex::identity(entry) : QByteArray());
    }
}

}  // namespace
