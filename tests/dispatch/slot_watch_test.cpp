// What the link heard of a panel's slots: each load that comes into slot 1
// is watched until its own report, a load reported while still listed is no
// new batch, and what the last status held counts only while it is fresh.
#include "dispatch/slot_watch.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

const QByteArray Key = "007600101";
const QByteArray Other = "007600202";

std::optional<qint64> askedAtOf(const QByteArray&) { return 1000; }

void status(SlotWatch& w, const QByteArray& slot1, double now, const QByteArray& slot2 = {})
{
    w.status({slot1, slot2, QByteArray()}, now, askedAtOf);
}

// Two loads of one key the link saw come into slot 1, one after the other.
SlotWatch twoLoadsSeen()
{
    SlotWatch w;
    status(w, {}, 0);
    w.accepted(Key, 1);
    status(w, Key, 3);
    status(w, {}, 10);
    w.accepted(Key, 11);
    status(w, Key, 13);
    return w;
}

std::vector<int> idsOf(const QList<WatchedBatch>& seen)
{
    std::vector<int> ids;
    for (const WatchedBatch& b : seen)
        ids.push_back(b.Id);
    return ids;
}

TEST(SlotWatch, EachWatchEndsWithItsOwnReport)
{
    const std::vector<int> both = idsOf(twoLoadsSeen().seen(Key, 14, 5000));
    ASSERT_EQ(both.size(), 2U);
    struct Case {
        const char* name;
        int ended;               // which one the report was (0, 1; -1 none)
        std::vector<int> maybe;  // which it may have been
        std::vector<int> left;
        std::vector<bool> maybeReported;
    };
    const QByteArray None;
    const Case cases[] = {
        {"the older one's report", 0, {}, {both[1]}, {false}},
        {"the newer one's: the older is done too", 1, {}, {}, {}},
        {"a report that may be the newer one", -1, {1}, {both[0], both[1]}, {false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SlotWatch w = twoLoadsSeen();
        QList<int> maybe;
        for (int i : c.maybe)
            maybe << both[i];
        w.reported(Key, c.ended >= 0 ? std::optional(both[c.ended]) : std::nullopt, maybe, {}, 14);
        const QList<WatchedBatch> seen = w.seen(Key, 15, 5001);
        EXPECT_EQ(idsOf(seen), c.left);
        for (qsizetype i = 0; i < seen.size() && i < static_cast<qsizetype>(c.maybeReported.size()); ++i)
            EXPECT_EQ(seen[i].MaybeReported, c.maybeReported[i]);
    }
    // the window of each: from the "OK!" before it came in to the status
    // that named another load there, or the report
    const QList<WatchedBatch> seen = twoLoadsSeen().seen(Key, 14, 5000);
    EXPECT_TRUE(seen[0].Ended);
    EXPECT_EQ(seen[0].Made.Earliest, 5000 - 13);
    EXPECT_EQ(seen[0].Made.Latest, 5000 - 4);
    EXPECT_FALSE(seen[1].Ended);
    EXPECT_EQ(seen[1].Made.Earliest, 5000 - 3);
}

// A load reported while slot 1 still lists it is that load until the panel
// hears its answer; the next load of its key asked for is a new one.
TEST(SlotWatch, ALoadReportedWhileStillListedIsNoNewBatch)
{
    SlotWatch w;
    status(w, {}, 0);
    w.accepted(Key, 1);
    status(w, Key, 3);
    const int first = w.seen(Key, 4, 5000).front().Id;
    w.reported(Key, first, {}, {}, 4);
    status(w, Key, 5);
    EXPECT_TRUE(w.seen(Key, 6, 5000).isEmpty()) << "still the load reported";
    status(w, {}, 6);
    w.accepted(Key, 7);
    status(w, Key, 9);
    const QList<WatchedBatch> seen = w.seen(Key, 10, 5000);
    ASSERT_EQ(seen.size(), 1);
    EXPECT_NE(seen.front().Id, first);
    EXPECT_EQ(seen.front().Made.Earliest, 5000 - 3) << "from the request's answer";
}

// What the last status listed counts while the link heard it lately; the
// hearing since the line came up breaks at a silence.
TEST(SlotWatch, WhatTheLastStatusListedCountsWhileItIsFresh)
{
    SlotWatch w;
    EXPECT_FALSE(w.heardSince(0));
    status(w, {}, 100, Key);
    status(w, Other, 130, Key);
    EXPECT_TRUE(w.holds(Key, 140));
    EXPECT_TRUE(w.holds(Other, 140));
    EXPECT_FALSE(w.holds("007600303", 140));
    EXPECT_FALSE(w.holds(Key, 130 + SlotWatch::SilentSeconds)) << "a status from before a silence";
    EXPECT_EQ(w.heardSince(140), 100);
    EXPECT_FALSE(w.heardSince(130 + SlotWatch::SilentSeconds));
    EXPECT_EQ(w.lastListed(Key), 130);
    status(w, {}, 300);
    EXPECT_EQ(w.heardSince(310), 300) << "heard anew after the silence";
    EXPECT_EQ(w.lastListed(Key), 130);
    w.forget();
    EXPECT_FALSE(w.lastListed(Key));
    EXPECT_FALSE(w.heardSince(310));
}

// A key the last fresh status listed in reserve only, behind another load in
// slot 1, with no report of either since: the panel held that many loads of
// it unmade.
TEST(SlotWatch, WhatTheLastStatusHeldInReserveBehindAnotherLoad)
{
    struct Case {
        const char* what;
        QByteArray slot1, slot2, slot3;
        double at;                 // when asked, the status heard at 100
        QByteArray reportedSince;  // a report of this key since the status
        std::optional<int> held;
    };
    const QByteArray none;
    const Case cases[] = {
        {"behind another load", Other, Key, none, 110, none, 1},
        {"in both reserve slots", Other, Key, Key, 110, none, 2},
        {"in slot 1 too", Key, Key, none, 110, none, std::nullopt},
        {"nothing in slot 1", none, Key, none, 110, none, std::nullopt},
        {"not listed", Other, none, none, 110, none, std::nullopt},
        {"the key reported since", Other, Key, none, 110, Key, std::nullopt},
        {"the load in slot 1 reported since", Other, Key, none, 110, Other, std::nullopt},
        {"a status from before a silence", Other, Key, none, 100 + SlotWatch::SilentSeconds, none,
         std::nullopt},
    };
    for (const Case& c : cases) {
        SlotWatch w;
        w.status({c.slot1, c.slot2, c.slot3}, 100, askedAtOf);
        if (!c.reportedSince.isEmpty())
            w.reported(c.reportedSince, std::nullopt, {}, {}, 105);
        const std::optional<std::pair<double, int>> held = w.inReserve(Key, c.at);
        EXPECT_EQ(held ? std::optional(held->second) : std::nullopt, c.held) << c.what;
        if (held)
            EXPECT_EQ(held->first, 100) << c.what;
    }
}

// Unheard (the line just came up), the panel may still list a load the clerk
// settled whose report has not come: its "OK!" to a request of that key
// tells no begin of the load it lists next, and the row is taken beside it.
// A fresh status that does not list the key tells that it holds none, and
// so does a report of the key come since the line came up.
TEST(SlotWatch, AnOkWhileASettledLoadOfItsKeyMayStillBeListedDatesNothing)
{
    struct Case {
        const char* name;
        bool heard;    // a status before the request, listing no load of the key
        bool mayHold;  // a settled load of the key waits for its report
        bool beside;
        bool dated;             // the load next in slot 1 dated from the "OK!"
        bool reported = false;  // a report of the key came first, since the line came up
    };
    const Case cases[] = {
        {"unheard, a settled load unreported", false, true, true, false},
        {"unheard, none", false, false, false, true},
        {"heard, a settled load unreported", true, true, false, true},
        {"unheard, a settled load unreported, a report of the key since", false, true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SlotWatch w;
        if (c.heard)
            status(w, {}, 0);
        if (c.reported)
            w.reported(Key, std::nullopt, {}, {}, 0.5);
        EXPECT_EQ(w.accepted(Key, 1, c.mayHold), c.beside);
        status(w, Key, 3);
        const QList<WatchedBatch> seen = w.seen(Key, 4, 5000);
        EXPECT_EQ(!seen.isEmpty() && seen.front().Made.Earliest == 5000 - 3, c.dated);
    }
    // what it may have held concerns its next listing of the key, or its
    // next report of it, only, and ends with a status that lists no load of
    // the key: the load of the key asked for after, seen to begin, is dated
    // as any
    for (const std::string_view then : {"listed next", "reported next", "unlisted next"}) {
        SCOPED_TRACE(then);
        SlotWatch w;
        w.accepted(Key, 1, true);
        if (then == "listed next")
            status(w, Key, 3);
        else if (then == "reported next")
            w.reported(Key, std::nullopt, {}, {}, 5);
        status(w, {}, 10);
        EXPECT_FALSE(w.accepted(Key, 11, true));
        status(w, Key, 13);
        const QList<WatchedBatch> next = w.seen(Key, 14, 5000);
        ASSERT_EQ(next.size(), 1);
        EXPECT_EQ(next.front().StrayUntil, 0);
        EXPECT_EQ(next.front().Made.Earliest, 5000 - 3);
    }
}

}  // namespace

// A load the link heard come into slot 1 right after another load, whose
// report came (before or since): the panel makes slot 1 only and reports in
// order, so no batch of its key made before it began is reported after.
TEST(SlotWatch, ALoadThatCameInRightAfterOneReportedFollowsIt)
{
    struct Case {
        const char* name;
        std::vector<std::string> steps;  // after the other load came into slot 1 at 3
        bool after;
    };
    const Case cases[] = {
        {"reported while listed, then this one in", {"report", "status other", "status key"}, true},
        {"this one in, then the other's report", {"status key", "report"}, true},
        {"the other never reported", {"status key"}, false},
        {"a report of its key not found to be it", {"report of none", "status key"}, false},
        {"slot 1 empty between", {"report", "status none", "status key"}, false},
        {"dated from its request's answer, not a status",
         {"report", "status other", "ok key", "status key"},
         false},
        {"a new load of the other key between", {"report", "ok other", "status other", "status key"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SlotWatch w;
        status(w, {}, 0);
        w.accepted(Other, 1);
        status(w, Other, 3);
        const int other = w.seen(Other, 4, 5000).front().Id;
        double now = 4;
        for (const std::string& step : c.steps) {
            now += 1;
            if (step == "report")
                w.reported(Other, other, {}, {}, now);
            else if (step == "report of none")
                w.reported(Other, std::nullopt, {}, {}, now);
            else if (step == "status other")
                status(w, Other, now);
            else if (step == "status none")
                status(w, {}, now);
            else if (step == "status key")
                status(w, Key, now);
            else if (step == "ok key")
                w.accepted(Key, now);
            else if (step == "ok other")
                w.accepted(Other, now);
        }
        const QList<WatchedBatch> seen = w.seen(Key, now + 1, 5000);
        ASSERT_EQ(seen.size(), 1);
        EXPECT_EQ(seen.front().AfterReported, c.after);
    }
}

// A load the statuses listed in reserve without a break until it came into
// slot 1: since the first of them (the panel holds a load of a key once, so
// no other batch of its key was made meanwhile).
TEST(SlotWatch, ALoadListedInReserveUntilItCameInTellsSince)
{
    struct Case {
        const char* name;
        std::vector<std::pair<double, QByteArray>> reserve;  // statuses before: when, slot 2
        std::optional<double> since;
        const char* between = "";  // after the first status: "report" or "ok" of its key
    };
    const double silence = SlotWatch::SilentSeconds + 1;
    const Case cases[] = {
        {"listed in reserve throughout", {{0, Key}, {5, Key}}, 0},
        {"a status between without it", {{0, Key}, {3, {}}, {5, Key}}, 5},
        {"a silence between", {{0, Key}, {silence, Key}}, silence},
        {"never in reserve", {{0, {}}, {5, {}}}, std::nullopt},
        {"a report of its key between: it may have been made", {{0, Key}, {5, Key}}, 5, "report"},
        {"a request of its key taken between: it may be a new one", {{0, Key}, {5, Key}}, 5, "ok"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SlotWatch w;
        double now = 0;
        bool first = true;
        for (const auto& [at, slot2] : c.reserve) {
            status(w, Other, at, slot2);
            if (std::exchange(first, false)) {
                if (std::string(c.between) == "report")
                    w.reported(Key, std::nullopt, {}, {}, at + 1);
                else if (std::string(c.between) == "ok")
                    w.accepted(Key, at + 1);
            }
            now = at;
        }
        status(w, Key, now + 2);
        const QList<WatchedBatch> seen = w.seen(Key, now + 3, 5000);
        ASSERT_EQ(seen.size(), 1);
        EXPECT_EQ(seen.front().ReservedSince,
                  c.since ? std::optional<qint64>(5000 - qint64(now + 3 - *c.since)) : std::nullopt);
    }
}

// A watch ends at the first status that no longer names its load in slot 1;
// whether that status named another load there is kept (none there may be
// a load the panel stopped listing before it made it).
TEST(SlotWatch, AWatchEndsByAStatusNamingAnotherLoadOrNone)
{
    for (const QByteArray& next : {Other, QByteArray()}) {
        SCOPED_TRACE(next.isEmpty() ? "none in slot 1" : "another load in slot 1");
        SlotWatch w;
        status(w, {}, 0);
        w.accepted(Key, 1);
        status(w, Key, 3);
        status(w, next, 10);
        const QList<WatchedBatch> seen = w.seen(Key, 12, 5000);
        ASSERT_EQ(seen.size(), 1);
        EXPECT_TRUE(seen.front().Ended);
        EXPECT_EQ(seen.front().AnotherCameIn, !next.isEmpty());
    }
}

// A load the link sees begin is the first asking of a row held and asked
// for again only where that row is of its key: another key's row asked for
// within the same second is not it.
TEST(SlotWatch, AFirstAskingAskedAgainIsKnownByItsKey)
{
    struct Case {
        const char* name;
        QByteArray heldKey;
        bool askedAgain;
    };
    const Case cases[] = {
        {"its own row asked for again", Key, true},
        {"another key's row asked for again in the same second", Other, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SlotWatch w;
        w.askedAgain(c.heldKey, 1000);  // both rows asked for at 1000 (askedAtOf)
        status(w, {}, 0);
        w.accepted(Key, 1);
        status(w, Key, 3);
        const QList<WatchedBatch> seen = w.seen(Key, 4, 5000);
        ASSERT_EQ(seen.size(), 1);
        EXPECT_EQ(seen.front().AskedAgain, c.askedAgain);
    }
}

// The next load of a key that comes into slot 1 after a report of the key
// began after that report, unless the panel took a request of the key
// before it: a report held back comes after the panel let its load go, and
// the load asked for since may have begun before the report came.
TEST(SlotWatch, ALoadTakenBeforeAHeldReportOfItsKeyBeganWhenTaken)
{
    for (const bool takenBefore : {true, false}) {
        SCOPED_TRACE(takenBefore ? "a request taken before the report" : "none");
        SlotWatch w;
        status(w, {}, 0);
        w.accepted(Key, 1);
        status(w, Key, 3);
        const int first = w.seen(Key, 4, 5000).front().Id;
        status(w, {}, 10);  // made, its report held back
        if (takenBefore)
            w.accepted(Key, 12);
        w.reported(Key, first, {}, {}, 20);
        status(w, Key, 21);
        const QList<WatchedBatch> seen = w.seen(Key, 22, 5000);
        ASSERT_EQ(seen.size(), 1);
        EXPECT_EQ(seen.front().Made.Earliest, takenBefore ? 5000 - 10 : 5000 - 2);
    }
}
