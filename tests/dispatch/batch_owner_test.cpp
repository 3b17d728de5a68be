// Whose load a batch report is, by the model's rules: a hand entry's stamp
// tells its batch; a report is the oldest batch of its key the link saw and
// has not had the report of, or an older one; what the link saw tells when
// it was made, else its stamp on the panel's clock (either side of a clock
// in doubt, give or take what a clock may drift); the load of its key asked
// for last before it was made takes it; where the readings leave several,
// the one that costs no load is taken, the clerk is told, and it is lent
// where an older settled load may be it; a stamp that cannot be true tells
// no time, in words that hold on this computer's clock.
#include "dispatch/batch_owner.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Kind = LoadCandidate::Kind;
using Answer = SettledLoad::Answer;

constexpr qint64 T = 1'000'000'000;  // the report's arrival on this computer's clock

LoadCandidate row(int n, bool asked, std::optional<qint64> askedAt = {})
{
    LoadCandidate c;
    c.Is = Kind::Queued;
    c.Row = n;
    c.Asked = asked;
    c.AskedAt = askedAt;
    return c;
}

LoadCandidate settled(int place, std::optional<qint64> askedAt, Answer answer,
                      std::optional<qint64> settledAt = std::nullopt)
{
    LoadCandidate c;
    c.Is = Kind::Settled;
    c.Place = place;
    c.AskedAt = askedAt;
    c.Answer = answer;
    c.SettledAt = settledAt;
    return c;
}

// A load on order line `line`.
LoadCandidate onLine(const char* line, LoadCandidate c)
{
    c.OrderLine = QString::fromLatin1(line);
    return c;
}

// Settled, on an order line of its own.
LoadCandidate settledOn(const char* line, int place, std::optional<qint64> askedAt, Answer answer)
{
    return onLine(line, settled(place, askedAt, answer));
}

// Settled as batched and entered by hand with the panel's date and time `stamped`.
LoadCandidate entered(int place, qint64 askedAt, qint64 stamped)
{
    LoadCandidate c = settled(place, askedAt, Answer::EnterByHand);
    c.HandEntered = true;
    c.HandStamped = stamped;
    return c;
}

// A load an earlier report stamped `stamped` was lent to.
LoadCandidate lent(int place, qint64 askedAt, qint64 stamped)
{
    LoadCandidate c;
    c.Is = Kind::Lent;
    c.Place = place;
    c.Asked = true;
    c.AskedAt = askedAt;
    c.LentStamped = stamped;
    return c;
}

// A row whose request went out at `sentAt` and has no answer yet.
LoadCandidate unanswered(int n, qint64 sentAt)
{
    LoadCandidate c = row(n, true);
    c.Unanswered = true;
    c.SentAt = sentAt;
    return c;
}

LoadCandidate taken(qint64 askedAt)
{
    LoadCandidate c;
    c.Is = Kind::Taken;
    c.AskedAt = askedAt;
    return c;
}

// The panel's clock as measured: a second or two either way of this computer's.
const PanelClock Measured{Panel::A, -2, 2, false};
// As measured when the panel's clock stood three hours behind.
const PanelClock ThreeHoursBehind{Panel::A, 3 * 3600 - 2, 3 * 3600 + 2, false};
// Measured, then put in doubt by a report stamped ten minutes before the
// batch the link saw: were it that batch, the clock was set back ten minutes.
PanelClock inDoubt()
{
    PanelClock c = Measured;
    c.Doubt = PanelClock::Offsets{598, 602};
    return c;
}

BatchEvidence late(std::optional<qint64> stamped, std::optional<PanelClock> clock = Measured)
{
    return {stamped, T, {}, clock};
}

// The link saw the batch begin 30 s before the report came: the panel's
// "OK!" to its request.
WatchedBatch okBegun(std::optional<qint64> askedAt = {})
{
    WatchedBatch w{madeAsSeen(double(T), 30, false)};
    w.AskedAt = askedAt;
    return w;
}
// The same, right after another load the link heard in slot 1 whose report came.
WatchedBatch beganAfterAReport()
{
    WatchedBatch w = okBegun();
    w.AfterReported = true;
    return w;
}
// The same, listed in reserve from `since` until it came into slot 1.
WatchedBatch reservedSince(qint64 since)
{
    WatchedBatch w = okBegun();
    w.ReservedSince = since;
    return w;
}
BatchEvidence seen(std::optional<qint64> stamped, std::optional<PanelClock> clock = Measured)
{
    return {stamped, T, {okBegun()}, clock};
}

// The link saw it begin 100 s before the report, and a status named another
// load in slot 1 60 s before it.
BatchEvidence seenEnded(std::optional<qint64> stamped, std::optional<PanelClock> clock = Measured)
{
    return {stamped, T, {{madeAsSeen(double(T), 100, false, 60), true}}, clock};
}

struct Owner {
    std::optional<Kind> is;  // nothing: no order line
    int row = 0;
    int place = -1;
};
const Owner None{};
Owner Row(int n) { return {Kind::Queued, n, -1}; }
Owner Place(int n) { return {Kind::Settled, 0, n}; }
Owner Lent(int n) { return {Kind::Lent, 0, n}; }

// What the report does to the panel's clock: it "measures" it (narrows,
// settles or doubts it), puts it in "doubt", or "" nothing.
std::string clockOf(const BatchOwner& owner)
{
    switch (owner.Clock.Is) {
    case ClockReading::Does::Measures: return "measures";
    case ClockReading::Does::Doubts: return "doubt";
    case ClockReading::Does::Nothing: break;
    }
    return "";
}

struct Case {
    const char* name;
    std::vector<LoadCandidate> loads;
    BatchEvidence evidence;
    Owner owner;
    int mayBe = 0;  // loads named to the clerk; 0: the evidence decided
    StampDoubt doubt = StampDoubt::None;
    const char* clock = "";
    std::optional<int> seenBatch{};  // what the link saw that ends with it
    bool lends = false;
    bool stampOff = false;
};

void check(const Case& c)
{
    SCOPED_TRACE(c.name);
    const BatchOwner owner = OwnerOfBatch(QList<LoadCandidate>(c.loads.begin(), c.loads.end()), c.evidence);
    ASSERT_EQ(owner.Load.has_value(), c.owner.is.has_value());
    if (owner.Load) {
        EXPECT_EQ(owner.Load->Is, *c.owner.is);
        EXPECT_EQ(owner.Load->Row, c.owner.row);
        EXPECT_EQ(owner.Load->Place, c.owner.place);
    }
    EXPECT_EQ(owner.MayBe.size(), c.mayBe);
    if (owner.Load && !owner.MayBe.isEmpty())
        EXPECT_TRUE(sameLoad(owner.MayBe.front(), *owner.Load)) << "the load taken is named first";
    EXPECT_EQ(owner.Doubt, c.doubt);
    EXPECT_EQ(owner.StampOff, c.stampOff);
    EXPECT_EQ(clockOf(owner), std::string(c.clock));
    EXPECT_EQ(owner.SeenBatch, c.seenBatch);
    EXPECT_EQ(owner.Lends, c.lends);
}

// A report the link saw begin that agrees with the doubt's side only settles
// the clock as changed, unless the report that doubted it may as well have
// been an older batch no side placed: the clock may then have changed to
// another, and this one be an older batch of any time too.
TEST(BatchOwnerTest, ADoubtOpenToAnOlderBatchOfAnyTimeSettlesNothing)
{
    // settled as batched long before: no side of the clock puts this stamp in its time
    const LoadCandidate batched = settled(0, T - 3000, Answer::EnterByHand, T - 2500);
    PanelClock open = inDoubt();
    open.DoubtOpen = true;
    const Case cases[] = {
        {"a doubt that was the batch the link saw or an older one on the clock kept: the row, the clock "
         "settled",
         {batched, row(1, true, T - 30)},
         seen(T - 610, inDoubt()),
         Row(1),
         0,
         StampDoubt::None,
         "measures",
         0},
        {"a doubt open to an older batch of any time: the row, lent, the settled load named; the clock stays",
         {batched, row(1, true, T - 30)},
         seen(T - 610, open),
         Row(1),
         2,
         StampDoubt::None,
         "",
         std::nullopt,
         true},
    };
    for (const Case& c : cases)
        check(c);
    // the doubt is open where the older batch it may be stands at no time
    // the clock places, not where the clock kept places it
    const auto doubted = [&](qint64 stamped, qint64 asked) {
        const BatchOwner owner
            = OwnerOfBatch({settled(0, asked, Answer::EnterByHand), row(1, true, T - 30)}, seen(stamped));
        EXPECT_EQ(owner.Clock.Is, ClockReading::Does::Doubts);
        return owner.Clock.Open;
    };
    EXPECT_TRUE(doubted(T + 3600, T - 500)) << "stamped an hour after it came";
    EXPECT_FALSE(doubted(T - 300, T - 500)) << "stamped before it began, in the older load's time";
}

// A report the link did not see, the clock in doubt by a lent report: where
// the doubt's side puts it before every load of its key was asked for, that
// side is no clock it was made on; the clock kept places it as the lent
// load's own batch, and no word of a clock changed since.
TEST(BatchOwnerTest, ADoubtsSideThatPlacesAReportBeforeEveryLoadIsNoClockItWasMadeOn)
{
    // the panel's clock three hours ahead, in doubt by the lent report: were
    // it the lent load's own batch, it was set back 75 s. The lent report
    // was made before the lent load was asked for, on the clock kept; the
    // older load settled as batched after it; a row asked for since (taken
    // while the panel may have held the key)
    PanelClock ahead{Panel::A, -10806, -10799, false};
    ahead.Doubt = PanelClock::Offsets{-10729, -10726};
    LoadCandidate since = row(1, true, T - 59);
    since.TakenBeside = true;
    const BatchEvidence evidence{T + 10639, T, {}, ahead, T + 10495};
    const BatchOwner owner = OwnerOfBatch(
        {since, settled(2, T - 399, Answer::EnterByHand, T - 272), lent(0, T - 233, T + 10495)}, evidence);
    ASSERT_TRUE(owner.Load);
    EXPECT_EQ(owner.Load->Is, Kind::Lent);
    EXPECT_EQ(owner.Older, 2) << "its lent report was the older load's";
    EXPECT_TRUE(owner.MayBe.isEmpty());
    EXPECT_EQ(owner.Doubt, StampDoubt::None);
}

// A load the clerk settled before the panel answered its request could be
// taken by the panel only before then. Once a load of its key asked for
// since took a batch reported before, a later report is not that load's:
// had the panel taken it, it made it first, and reported it first.
TEST(BatchOwnerTest, ALoadSettledUnansweredIsNoBatchAfterALaterLoadsOwn)
{
    LoadCandidate deleted = settled(3, std::nullopt, Answer::Deleted, T - 440);
    deleted.Unanswered = true;
    deleted.SentAt = T - 480;
    struct Case {
        const char* name;
        std::vector<LoadCandidate> loads;
        bool takes;
    };
    const Case cases[] = {
        {"nothing since: it may be", {deleted}, true},
        {"a load asked for since took its batch", {deleted, taken(T - 116)}, false},
        {"one asked for before it was settled took its batch", {deleted, taken(T - 460)}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BatchOwner owner
            = OwnerOfBatch(QList<LoadCandidate>(c.loads.begin(), c.loads.end()), late(T - 5, std::nullopt));
        EXPECT_EQ(owner.Load.has_value(), c.takes);
    }
}

// A lent load's own report moves its lent report to the older settled load;
// where that lent report may as well have been an earlier lent load's own
// (whose own lent report then was the older load's), the two cannot be told
// apart: both are named. Built from a panel with no clock measured.
TEST(BatchOwnerTest, ALentReportThatMayBeAnEarlierLentLoadsOwnNamesIt)
{
    const LoadCandidate older = settledOn("06", 0, T - 469, Answer::EnterByHand);
    LoadCandidate earlier = onLine("03", lent(0, T - 330, T + 10434));
    LoadCandidate later = onLine("05", lent(1, T - 243, T + 10510));
    BatchEvidence evidence = late(T + 10800, std::nullopt);
    evidence.LastStamped = T + 10794;
    for (const bool another : {false, true}) {
        SCOPED_TRACE(another);
        std::vector<LoadCandidate> loads{older, later, taken(T - 243)};
        if (another)
            loads.push_back(earlier);
        const BatchOwner owner = OwnerOfBatch(QList<LoadCandidate>(loads.begin(), loads.end()), evidence);
        ASSERT_TRUE(owner.Load);
        EXPECT_EQ(owner.Load->Place, 1);
        EXPECT_EQ(owner.Older, 0) << "the older load takes the earlier record";
        ASSERT_EQ(owner.OlderMayBe.size(), another ? 2 : 0);
        if (another)
            EXPECT_EQ(owner.OlderMayBe[1].OrderLine, QStringLiteral("03"));
    }
}

TEST(BatchOwnerTest, EachReportGoesToTheLoadOfItsKeyAskedForLastBeforeItWasMade)
{
    const LoadCandidate asked = row(1, true, T - 90);
    const LoadCandidate waiting = row(2, false);  // never asked for
    const LoadCandidate batched = settled(0, T - 500, Answer::EnterByHand);
    const LoadCandidate notBatched = settled(1, T - 700, Answer::Deleted);
    const Case cases[] = {
        // the time tells
        {"made after the load was asked for", {batched}, late(T - 400), Place(0)},
        {"settled while the panel was still batching it: made after the settling, still its own",
         {settled(0, T - 300, Answer::Deleted, T - 200)},
         late(T - 100),
         Place(0)},
        {"made between the askings of two settled loads: the first's",
         {notBatched, batched},
         late(T - 600),
         Place(1)},
        {"made after both were asked for: the last asked's, whatever the first's answer",
         {batched, notBatched},
         late(T - 300),
         Place(0)},
        {"made 20 s after a later load of its key was asked for: that load's",
         {batched, row(1, true, T - 290)},
         late(T - 270),
         Row(1)},
        {"made before a row was asked for: the settled load's, not the row's",
         {batched, asked},
         late(T - 400),
         Place(0)},
        {"settled as batched before the stamp puts it: a later load's",
         {settled(0, T - 500, Answer::EnterByHand, T - 450), row(1, true, T - 600)},
         late(T - 300),
         Row(1)},
        {"seen to begin after a row was asked for, its stamp agreeing: the row's",
         {settled(0, T - 60, Answer::Deleted), row(1, true, T - 40)},
         seen(T - 5),
         Row(1),
         0,
         StampDoubt::None,
         "measures",
         0},
        {"a row asked for, seen to begin",
         {asked, waiting},
         seen(T),
         Row(1),
         0,
         StampDoubt::None,
         "measures",
         0},
        {"seen to begin, made after the panel stopped listing it and before the report came: the row's, no "
         "word",
         {row(1, true, T - 110)},
         seenEnded(T - 20),
         Row(1),
         0,
         StampDoubt::None,
         "measures",
         0},
        {"a row never asked for, alone: the panel batched it all the same", {waiting}, late(T - 10), Row(2)},
        {"made after an unanswered request went out, beside a load settled as not batched: the row, the "
         "clerk asked",
         {notBatched, unanswered(3, T - 20)},
         late(T - 10),
         Row(3),
         2},
        {"reported less than a batch's least time after the unanswered request went out: the load settled "
         "as not batched",
         {notBatched, unanswered(3, T - ShortestBatchSeconds + 1)},
         late(T - 1),
         Place(1)},
        {"made before the unanswered request went out: the load settled as not batched",
         {notBatched, unanswered(3, T - 20)},
         late(T - 100),
         Place(1)},
        {"made after an unanswered request went out, beside a row the panel took: the row it took",
         {asked, unanswered(3, T - 20)},
         late(T - 10),
         Row(1)},
        {"made about when a later load was asked for: the row, lent, and the clerk is asked",
         {settled(0, T - 200, Answer::EnterByHand), row(1, true, T - 101)},
         late(T - 100),
         Row(1),
         2,
         StampDoubt::None,
         "",
         std::nullopt,
         true},
        {"made after a later load of its key took its batch: an extra batch, no load's",
         {batched, taken(T - 300)},
         late(T - 100),
         None},
        {"made about when a later load that took its batch was asked for: the one load, and told",
         {batched, taken(T - 90)},
         late(T - 100),
         Place(0),
         1},
        {"made about then, the one load settled as not batched: not ordered again on a guess",
         {notBatched, taken(T - 90)},
         late(T - 100),
         None,
         1},
        // the stamp tells nothing
        {"stamped before every load was asked for: a load settled as batched, not the one not batched",
         {settled(0, T - 300, Answer::Deleted), settled(1, T - 200, Answer::EnterByHand)},
         late(T - 3 * 3600),
         Place(1),
         2,
         StampDoubt::Behind,
         "",
         std::nullopt,
         true,
         true},
        {"on the clock kept before every load was asked for, not on this computer's: the clock changed",
         {settled(0, T - 300, Answer::Deleted), settled(1, T - 200, Answer::EnterByHand)},
         late(T - 100, PanelClock{Panel::A, -3602, -3598}),
         Place(1),
         2,
         StampDoubt::MovedEarlier,
         "",
         std::nullopt,
         true},
        {"stamped before the one load settled as not batched was asked for: not ordered again",
         {notBatched},
         late(T - 3 * 24 * 3600),
         None,
         1,
         StampDoubt::Behind,
         "",
         std::nullopt,
         false,
         true},
        {"stamped before the row was asked for, alone: the one load, and told",
         {row(1, true, T - 10)},
         late(T - 100),
         Row(1),
         0,
         StampDoubt::Behind,
         "",
         std::nullopt,
         false,
         true},
        {"the clock an hour ahead: made after it came, the one load",
         {batched},
         late(T - 200 + 3600),
         Place(0),
         0,
         StampDoubt::Fast,
         "",
         std::nullopt,
         false,
         true},
        {"on the clock as measured three hours after it came, before it on this computer's: the clock was "
         "put right",
         {batched},
         late(T - 5, ThreeHoursBehind),
         Place(0),
         0,
         StampDoubt::MovedLater},
        {"stamped after it came within the margin", {batched}, late(T + 1), Place(0)},
        {"a date that cannot be read: the row asked for, the clerk asked",
         {batched, asked},
         late(std::nullopt),
         Row(1),
         2,
         StampDoubt::Unreadable,
         "",
         std::nullopt,
         true,
         true},
        {"a date that cannot be read, the one load settled as not batched: it takes it",
         {notBatched},
         late(std::nullopt),
         Place(1),
         0,
         StampDoubt::Unreadable,
         "",
         std::nullopt,
         false,
         true},
        // no clock measured yet, or one in doubt
        {"no clock: a load settled as batched", {batched}, late(T - 400, std::nullopt), Place(0)},
        {"no clock: the one load, settled as not batched, takes it",
         {notBatched},
         late(T - 400, std::nullopt),
         Place(1)},
        {"no clock: of two settled, the one settled as batched, lent",
         {notBatched, batched},
         late(T, std::nullopt),
         Place(0),
         2,
         StampDoubt::None,
         "",
         std::nullopt,
         true},
        {"no clock: of two settled as batched, the older (the panel reports in order)",
         {settled(3, T - 200, Answer::EnterByHand), batched},
         late(T, std::nullopt),
         Place(0),
         2},
        {"no clock: two settled as not batched: neither ordered again on a guess",
         {notBatched, settledOn("02", 2, T - 600, Answer::Deleted)},
         late(T, std::nullopt),
         None,
         2},
        {"no clock: loads settled as not batched, all of one order line: the one settled first, ordered "
         "again",
         {notBatched, settled(2, T - 700, Answer::AskedAgain)},
         late(T, std::nullopt),
         Place(1)},
        {"no clock: one row's askings, held and asked again, settled as batched after: the first asking's",
         {settled(2, T - 700, Answer::AskedAgain), settled(3, T - 700, Answer::EnterByHand)},
         late(T, std::nullopt),
         Place(2)},
        {"a load whose request the panel never answered tells no time and stands back",
         {[] {
              LoadCandidate c = settledOn("06", 2, std::nullopt, Answer::Deleted);
              c.Unanswered = true;
              return c;
          }(),
          batched},
         late(T - 100),
         Place(0)},
        {"no clock: a row asked for comes before a settled load, and is lent",
         {batched, asked},
         late(T, std::nullopt),
         Row(1),
         2,
         StampDoubt::None,
         "",
         std::nullopt,
         true},
        {"no clock: a row never asked for does not stand against a settled load",
         {waiting, batched},
         late(T, std::nullopt),
         Place(0)},
        {"a clock in doubt: a side that puts the batch after it came tells no time, the other places it: "
         "either, the row lent",
         {batched, asked},
         late(T - 400, inDoubt()),
         Row(1),
         2,
         StampDoubt::None,
         "",
         std::nullopt,
         true},
        {"a clock in doubt: each side places it, on another load: either",
         {settled(0, T - 900, Answer::EnterByHand), asked},
         late(T - 650, inDoubt()),
         Row(1),
         2,
         StampDoubt::None,
         "",
         std::nullopt,
         true},
        {"nothing of its key", {}, seen(T), None, 0, StampDoubt::None, "measures", 0},
    };
    for (const Case& c : cases)
        check(c);
}

// What the link saw: the batch began then and was made before its report
// came; a stamp that disagrees is that batch on a clock changed since, or an
// older batch where an older load of its key waits (both kept: the clock in
// doubt); a row never answered tells no time.
TEST(BatchOwnerTest, WhatTheLinkSawAndTheStampOnTheClock)
{
    const LoadCandidate batched = settled(0, T - 500, Answer::EnterByHand);
    const LoadCandidate asked = row(1, true, T - 90);
    LoadCandidate unanswered = settled(0, std::nullopt, Answer::Deleted, T - 200);
    unanswered.Unanswered = true;
    const Case cases[] = {
        {"seen to begin, on the side of a doubt; on the side kept only a load whose request the panel may "
         "never have had: the row, and the clock measured",
         {unanswered, row(1, true, T - 30)},
         seen(T - 610, inDoubt()),
         Row(1),
         0,
         StampDoubt::None,
         "measures",
         0},
        {"seen to begin, stamped three hours before, no older load explains it: the row; the clock doubted, "
         "the stamp told as this computer's time shows it",
         {settled(0, T - 60, Answer::Deleted), row(1, true, T - 40)},
         seen(T - 3 * 3600),
         Row(1),
         0,
         StampDoubt::Behind,
         "measures",
         0,
         false,
         true},
        {"seen to begin, stamped 30 s before with no older load waiting: the row, a clock set back",
         {row(1, true, T - 30), taken(T - 600)},
         seen(T - 60),
         Row(1),
         0,
         StampDoubt::Behind,
         "measures",
         0,
         false,
         true},
        {"seen to begin, before it on the clock kept only, not on this computer's: the clock changed, the "
         "record not to be corrected",
         {row(1, true, T - 30)},
         seen(T - 5, PanelClock{Panel::A, -62, -58}),
         Row(1),
         0,
         StampDoubt::MovedEarlier,
         "measures",
         0},
        {"seen to begin, stamped 8 s before: within a drift, placed by what the link saw",
         {row(1, true, T - 30)},
         seen(T - 38),
         Row(1),
         0,
         StampDoubt::None,
         "measures",
         0},
        {"seen to begin, stamped before it at a time an older settled load waited: either load, the row "
         "lent, the clock in doubt and the batch seen still to come",
         {settled(0, T - 300, Answer::EnterByHand), row(1, true, T - 30)},
         seen(T - 100),
         Row(1),
         2,
         StampDoubt::Earlier,
         "doubt",
         std::nullopt,
         true},
        {"the same, seen to begin right after another load whose report came: no older batch of its key "
         "reports after that one, so the row's, on a clock changed since",
         {settled(0, T - 300, Answer::EnterByHand), row(1, true, T - 30)},
         {T - 100, T, {beganAfterAReport()}, Measured},
         Row(1),
         0,
         StampDoubt::Behind,
         "measures",
         0,
         false,
         true},
        {"seen to begin, on the doubt's side; on the clock kept before it, but listed in reserve from "
         "before that until it began: the panel held it, its key's one load, unmade, so no older batch; the "
         "row's, and the clock measured",
         {settled(0, T - 900, Answer::EnterByHand), row(1, true, T - 30)},
         {T - 610, T, {reservedSince(T - 700)}, inDoubt()},
         Row(1),
         0,
         StampDoubt::None,
         "measures",
         0},
        {"the same listed in reserve only since after that time: either load",
         {settled(0, T - 900, Answer::EnterByHand), row(1, true, T - 30)},
         {T - 610, T, {reservedSince(T - 600)}, inDoubt()},
         Row(1),
         2,
         StampDoubt::Earlier,
         "",
         std::nullopt,
         true},
        {"the same before it on the clock kept only: said so",
         {settled(0, T - 300, Answer::EnterByHand), row(1, true, T - 30)},
         seen(T + 3600 - 100, PanelClock{Panel::A, -3602, -3598}),
         Row(1),
         2,
         StampDoubt::EarlierByClock,
         "doubt",
         std::nullopt,
         true},
        {"seen to begin, stamped an hour after, an older settled load waiting: either, the clock in doubt",
         {batched, asked},
         seen(T + 3600),
         Row(1),
         2,
         StampDoubt::Fast,
         "doubt",
         std::nullopt,
         true},
        {"seen to begin, stamped an hour after: the row, the stamp after it came on this computer's clock "
         "too",
         {asked},
         seen(T + 3600),
         Row(1),
         0,
         StampDoubt::Fast,
         "measures",
         0,
         false,
         true},
        {"seen to begin, on the clock as measured three hours after, before its arrival on this computer's: "
         "the clock was put right, nothing to correct",
         {asked},
         seen(T - 5, ThreeHoursBehind),
         Row(1),
         0,
         StampDoubt::MovedLater,
         "measures",
         0},
        {"seen to begin, a date that cannot be read: placed by what the link saw, the clock untouched",
         {asked},
         seen(std::nullopt),
         Row(1),
         0,
         StampDoubt::Unreadable,
         "",
         0,
         false,
         true},
        {"seen to begin for a row: that row's, not an older load's asked for before the status it may lag",
         {settled(0, T - 300, Answer::Deleted), row(1, true, T - 31)},
         {T - 31,
          T,
          {[] {
              WatchedBatch w{madeAsSeen(double(T), 30, true)};
              w.AskedAt = T - 31;
              return w;
          }()},
          Measured},
         Row(1),
         0,
         StampDoubt::None,
         "measures",
         0},
        {"seen to begin for a row the clerk settled since, another asked for after: the one asked last",
         {settled(0, T - 40, Answer::Deleted), row(1, true, T - 20)},
         {T - 10, T, {okBegun(T - 40)}, Measured},
         Row(1),
         0,
         StampDoubt::None,
         "measures",
         0},
        {"a report not seen of a row the panel took while it may have held a load of its key: the row's (the "
         "load asked for last), the older named",
         {settled(0, T - 500, Answer::Deleted),
          [] {
              LoadCandidate c = row(1, true, T - 100);
              c.TakenBeside = true;
              return c;
          }()},
         late(T - 50),
         Row(1),
         2},
    };
    for (const Case& c : cases)
        check(c);

    // seen to begin for no known asking (a restart), stamped before it when
    // the row, asked again after "아니요" twice, was at its second asking: an
    // earlier asking of that row, its stamp placed on the clock kept, not a
    // stamp said to be earlier than possible
    const BatchOwner restarted = OwnerOfBatch(
        {settled(0, T - 500, Answer::AskedAgain, T - 400), settled(1, T - 500, Answer::AskedAgain, T - 120)},
        seen(T - 200));
    ASSERT_TRUE(restarted.Load);
    EXPECT_EQ(restarted.Load->Is, Kind::Settled);
    EXPECT_EQ(restarted.Doubt, StampDoubt::None);
    EXPECT_TRUE(restarted.MayBe.isEmpty());
}

// The panel reports its batches in the order it made them: a report is the
// oldest batch of its key the link saw and has not had the report of (or an
// older one); after one an earlier report may have been, the next, or one
// the link did not see.
TEST(BatchOwnerTest, TheBatchesTheLinkSawAreReportedInOrder)
{
    const LoadCandidate first = settled(0, T - 400, Answer::EnterByHand);
    const LoadCandidate second = settled(1, T - 200, Answer::EnterByHand);
    const WatchedBatch firstSeen{{T - 390, T - 300}, true, T - 400};
    const WatchedBatch secondSeen{{T - 190, T - 100}, true, T - 200};
    // measured twenty minutes behind, since set two minutes ahead
    const PanelClock moved{Panel::A, 1198, 1202};
    WatchedBatch maybe = firstSeen;
    maybe.MaybeReported = true;
    const Case cases[] = {
        {"two held reports, the first, on a clock moved since: the oldest the link saw, the first load's",
         {first, second},
         {T - 350 + 120, T, {firstSeen, secondSeen}, moved},
         Place(0),
         0,
         StampDoubt::MovedLater,
         "measures",
         0},
        {"the clock kept agrees with the first",
         {first, second},
         {T - 350, T, {firstSeen, secondSeen}, Measured},
         Place(0),
         0,
         StampDoubt::None,
         "measures",
         0},
        {"the second, the first's report come: the one batch left",
         {second, taken(T - 400)},
         {T - 150 + 120, T, {secondSeen}, std::nullopt},
         Place(1),
         0,
         StampDoubt::None,
         "measures",
         0},
        {"an earlier report may have been the first: the second's time fits only the second",
         {first, second},
         {T - 150, T, {maybe, secondSeen}, Measured},
         Place(1),
         0,
         StampDoubt::None,
         "measures",
         1},
        {"an earlier report may have been the first: with no clock, either",
         {first, second},
         {T - 150, T, {maybe, secondSeen}, std::nullopt},
         Place(0),
         2,
         StampDoubt::None,
         "measures",
         std::nullopt},
    };
    for (const Case& c : cases)
        check(c);
    const BatchOwner either = OwnerOfBatch({first, second}, {T - 150, T, {maybe, secondSeen}, std::nullopt});
    EXPECT_EQ(either.MaybeSeen, QList<int>({0, 1})) << "either may have been it";
}

// A hand entry typed from the panel's printout tells its batch's date and
// time: a report stamped so is that load's, whatever else may be; one
// stamped otherwise never takes the entry's place on a guess.
TEST(BatchOwnerTest, AHandEntryTellsItsBatchByItsStamp)
{
    const LoadCandidate hand = entered(0, T - 500, T - 400);
    const LoadCandidate asked = row(1, true, T - 90);
    const Case cases[] = {
        {"the report stamped as the entry: the entry's load, beside a row",
         {asked, hand},
         late(T - 400),
         Place(0)},
        {"stamped as the entry, with no clock at all", {hand, asked}, late(T - 400, std::nullopt), Place(0)},
        {"stamped otherwise, beside a row: the row, lent, the entry named",
         {hand, asked},
         late(T - 80, std::nullopt),
         Row(1),
         2,
         StampDoubt::None,
         "",
         std::nullopt,
         true},
        {"stamped otherwise, where its time fits the entry's load alone: it",
         {hand},
         late(T - 450),
         Place(0)},
        {"stamped otherwise, beside another settled load: never the entry on a guess",
         {hand, settled(1, T - 450, Answer::EnterByHand)},
         late(T - 20, std::nullopt),
         Place(1),
         2,
         StampDoubt::None,
         "",
         std::nullopt,
         true},
    };
    for (const Case& c : cases)
        check(c);

    // Settled with its entry typed at T - 420: a report stamped 30 s before
    // that, in the entry's load's time by the clock as kept, is a batch no
    // load can be were the entry typed as printed. The clock may then have
    // changed since the entry's batch: a load settled as not batched, asked
    // for after the entry's load was settled, may be it, and the report goes
    // to no order line with both named. One asked for before is no such
    // load: the entry's load takes the report.
    LoadCandidate settledHand = entered(0, T - 500, T - 420);
    settledHand.SettledAt = T - 400;
    const Case typedAsPrinted[] = {
        {"a load settled after the entry's may be it: no order line, both named",
         {settledHand, settled(1, T - 300, Answer::Deleted, T - 200)},
         late(T - 450),
         None,
         2},
        {"the other load asked for before the entry's was settled: the entry's load",
         {settledHand, settled(1, T - 410, Answer::Deleted, T - 200)},
         late(T - 450),
         Place(0)},
    };
    for (const Case& c : typedAsPrinted)
        check(c);

    // The entry's load is the batch the link saw begin: the report, stamped
    // as printed, measures the clock from that begin to the report, though
    // the stamp stands hours off the clock kept (a clock changed since);
    // not where the load was asked for twice and either asking made it.
    const LoadCandidate seenHand = entered(0, T - 30, T + 3 * 3600);
    BatchEvidence onItsBatch = seen(T + 3 * 3600);
    onItsBatch.Seen.front().AskedAt = T - 30;
    BatchEvidence askedTwice = onItsBatch;
    askedTwice.Seen.front().AskedAgain = true;
    const Case measuring[] = {
        {"the batch the link saw, its stamp as typed: it measures the clock",
         {seenHand},
         onItsBatch,
         Place(0),
         0,
         StampDoubt::None,
         "measures",
         0},
        {"asked for twice: either asking may have made it, the clock is left",
         {seenHand},
         askedTwice,
         Place(0),
         0,
         StampDoubt::None,
         "",
         0},
        {"its row took a batch at another asking: the clock is left",
         {seenHand, taken(T - 30)},
         onItsBatch,
         Place(0),
         0,
         StampDoubt::None,
         "",
         0},
    };
    for (const Case& c : measuring)
        check(c);
    {
        const BatchOwner owner = OwnerOfBatch({seenHand}, onItsBatch);
        EXPECT_EQ(owner.Clock.Made.Earliest, onItsBatch.Seen.front().Made.Earliest);
        EXPECT_EQ(owner.Clock.Made.Latest, T);
        EXPECT_FALSE(owner.Clock.Narrows) << "its row's begin, not its asking's: it only settles or doubts";
    }

    // A row held, asked for again after "아니요" (its first asking waits at
    // place 0), then settled as batched and entered by hand (place 1). A
    // report stamped otherwise that the clock as kept puts after the second
    // asking is the entry's load alone by the clock; typed as printed, the
    // entry puts it as much before its own batch as their stamps are apart.
    const auto enteredRow = [](qint64 stamped) {
        LoadCandidate c = entered(1, T - 500, stamped);
        c.SettledAt = T - 60;
        return c;
    };
    const LoadCandidate firstAsking = settled(0, T - 500, Answer::AskedAgain, T - 450);
    const Case row[] = {
        {"the entry puts it when the first asking could be made: that asking, the entry kept",
         {firstAsking, enteredRow(T - 100)},
         late(T - 150),
         Place(0)},
        {"the entry puts it after the first asking was asked again: the entry's load",
         {firstAsking, enteredRow(T - 300)},
         late(T - 150),
         Place(1)},
    };
    for (const Case& c : row)
        check(c);
}

// The stamps of a report lent to a load and a later report tell their
// order, on one clock: one made after it is the lent load's only where the
// lent report can be an older load's, and an older load's only where the
// lent report can be a load older still. One stamped before it, or stamps
// that fit no reading, show the clock changed between the two: they tell
// nothing.
// A batch the link saw leave slot 1, its report come with no clock to place
// the stamp: a status naming another load there ends it (the panel makes
// slot 1 only), so a row asked for after that is not it; one naming none
// there may hide a load the panel has yet to make, and that row, asked for
// last, may be it.
TEST(BatchOwnerTest, AStatusNamingAnotherLoadInSlotOneEndsTheBatchTheLinkSaw)
{
    // the clock in doubt, neither side placing the stamp (19 min ahead)
    PanelClock doubted{Panel::A, -11, 1};
    doubted.Doubt = PanelClock::Offsets{-660, -339};
    doubted.DoubtTold = true;
    struct Case {
        const char* name;
        bool anotherCameIn;
        Owner owner;
        int mayBe;
    };
    const Case cases[] = {
        {"another load named in slot 1 45 s before: the settled load", true, Place(2), 0},
        {"none named there: the row asked for since may be it, lent", false, Row(2), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WatchedBatch w{madeAsSeen(double(T), 128, false, 45), true, T - 128};
        w.MayBeLost = true;
        w.MadeBy = T - 15;
        w.AnotherCameIn = c.anotherCameIn;
        const BatchEvidence evidence{T + 1123, T, {w}, doubted};
        const BatchOwner owner
            = OwnerOfBatch({onLine("03", row(2, true, T - 15)),
                            onLine("04", settled(2, T - 128, Answer::EnterByHand, T - 15))},
                           evidence);
        ASSERT_TRUE(owner.Load.has_value());
        EXPECT_EQ(owner.Load->Is, *c.owner.is);
        EXPECT_EQ(owner.Load->Row, c.owner.row);
        EXPECT_EQ(owner.Load->Place, c.owner.place);
        EXPECT_EQ(owner.MayBe.size(), c.mayBe);
    }
}

// A report the link saw begin for a row taken while an older load of its
// truck, entered by hand with another stamp, was unreported. Where no side
// of the clock places the stamp, that older load is the batch only were its
// entry mistyped: it explains nothing, and the clock seems changed. Where
// the clock places the stamp in the older load's time, it may be that
// load's held report.
TEST(BatchOwnerTest, AnOlderBatchOnlyAMistypedHandEntryCouldBeLeavesTheClockChanged)
{
    struct Case {
        const char* name;
        PanelClock clock;
        qint64 stamped;
        std::optional<qint64> lastStamped;  // the panel's report before it
        StampDoubt doubt;
    };
    const Case cases[] = {
        {"stamped now, after a report stamped on the clock kept three hours ahead: the clock seems set back",
         PanelClock{Panel::A, -10810, -10799}, T, T + 10363, StampDoubt::MovedEarlier},
        {"stamped a minute before, in the older load's time on the clock kept: an older report", Measured,
         T - 60, std::nullopt, StampDoubt::Earlier},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadCandidate older = onLine("02", settled(3, T - 128, Answer::EnterByHand, T - 30));
        older.HandEntered = true;
        older.HandStamped = T - 45;
        LoadCandidate asked = onLine("01", row(1, true, T - 5));
        asked.TakenBeside = true;
        const WatchedBatch w{madeAsSeen(double(T), 5, false), false, T - 5};
        BatchEvidence evidence{c.stamped, T, {w}, c.clock};
        evidence.LastStamped = c.lastStamped;
        const BatchOwner owner = OwnerOfBatch({asked, older}, evidence);
        ASSERT_TRUE(owner.Load.has_value());
        EXPECT_EQ(owner.Load->Row, 1) << "the row the link saw begin";
        EXPECT_EQ(owner.Doubt, c.doubt);
    }
}

// A row put back with "아니요" and asked for again, settled as batched at
// its second asking; a later load of the truck lent the row's held report.
// The lent load's own report, which the link saw begin and the clock puts
// after the row was settled, is not the row's (its first asking's batch may
// be older than one the link saw, but not made after the row was settled
// as batched): the lent load's own.
TEST(BatchOwnerTest, ARowSettledAsBatchedTakesNoBatchMadeAfter)
{
    const PanelClock behind{Panel::A, 89, 96};
    WatchedBatch rowsAsking{madeAsSeen(double(T), 62, false, 56), true, T - 121};
    rowsAsking.AskedAgain = true;
    rowsAsking.MaybeReported = true;
    rowsAsking.MayBeLost = true;
    rowsAsking.MadeBy = T - 47;
    WatchedBatch lentsOwn{madeAsSeen(double(T), 47, false), false, T - 47};
    lentsOwn.MaybeReported = true;
    BatchEvidence evidence{T - 95, T, {rowsAsking, lentsOwn}, behind};
    evidence.LastStamped = T - 152;
    LoadCandidate first = onLine("05", settled(7, std::nullopt, Answer::AskedAgain, T - 97));
    first.Unanswered = true;
    first.SentAt = T - 121;
    LoadCandidate second = onLine("05", settled(8, T - 121, Answer::EnterByHand, T - 47));
    second.TakenBeside = true;
    const BatchOwner owner = OwnerOfBatch({first, second, onLine("02", lent(0, T - 47, T - 152))}, evidence);
    ASSERT_TRUE(owner.Load.has_value());
    EXPECT_EQ(owner.Load->Is, Kind::Lent);
    EXPECT_EQ(owner.Load->Place, 0);
}

TEST(BatchOwnerTest, TheStampsOfALentReportAndALaterOneTellTheirOrder)
{
    // an asking of line 04's row, held and asked for again at `again`
    const auto asking = [](int place, qint64 again) {
        return onLine("04", settled(place, T - 700, Answer::AskedAgain, again));
    };
    const auto takenBeside = [](LoadCandidate c) {
        c.TakenBeside = true;
        c.AskedAt = T - 200;
        return c;
    };
    const auto lentOn = [](const char* line, int place, qint64 askedAt, qint64 stamped) {
        return onLine(line, lent(place, askedAt, stamped));
    };
    const LoadCandidate older = settled(0, T - 500, Answer::EnterByHand, T - 300);
    const LoadCandidate oldest = settled(2, T - 700, Answer::EnterByHand, T - 550);
    LoadCandidate asked01First = onLine("01", settled(1, T - 300, Answer::AskedAgain, T - 150));
    // the lent load seen beginning 120 s before the report, no longer listed
    // 6 s later, the lent report maybe it; no clock measured yet
    BatchEvidence unlistedUnmeasured{
        T - 95, T, {{madeAsSeen(double(T), 120, false, 114), true}}, std::nullopt};
    unlistedUnmeasured.Seen.front().AskedAt = T - 120;
    unlistedUnmeasured.Seen.front().MaybeReported = true;
    LoadCandidate asked06First = onLine("06", settled(2, T - 43, Answer::AskedAgain, T - 16));
    asked06First.TakenBeside = true;
    const auto beside = [](LoadCandidate c) {
        c.TakenBeside = true;
        return c;
    };
    const Case cases[] = {
        {"made after the lent report, which can be the older load's: the lent load's own",
         {older, lent(0, T - 200, T - 400)},
         late(T - 50),
         Lent(0)},
        {"stamped before the lent report (the clock set back between them, their stamps tell nothing): the "
         "row asked for last",
         {lent(0, T - 200, T - 100), row(1, true, T - 180)},
         late(T - 150),
         Row(1)},
        {"made after the lent report, which the older load's time cannot take: not the lent load's",
         {older, lent(0, T - 200, T - 100), row(1, true, T - 60)},
         late(T - 50),
         Row(1)},
        {"two older loads, the lent report the oldest's: this one the next older's, not the lent load's own",
         {oldest, older, lent(0, T - 200, T - 600)},
         late(T - 350, std::nullopt),
         Place(0),
         2},
        {"a row asked for since, which on one clock would put the lent report before its load was asked "
         "for; but the stamps are two and a half hours apart, the clock may have been moved between them: "
         "the lent report stays, the row asked for last takes this one, lent (it may be the lent load's "
         "own), "
         "the lent load named",
         {settled(2, T - 9100, Answer::Deleted, T - 9000), lent(0, T - 9000, T - 9045), row(1, true, T - 80)},
         late(T - 9045 + 9035, std::nullopt),
         Row(1),
         2,
         StampDoubt::None,
         "",
         {},
         true},
        {"one row held twice and asked for again: the lent report may be its first asking's, this one its "
         "second's (not the lent load's own on a guess; no order line, both named)",
         {asking(0, T - 600), asking(1, T - 500), lentOn("01", 0, T - 400, T - 350)},
         late(T - 50, std::nullopt),
         None,
         2},
        {"an older load's only where, made in that load's own time, the lent report can be a load older "
         "still: not the older load settled after the oldest was asked, so the lent load's own",
         {settled(2, T - 2000, Answer::EnterByHand, T - 1900),
          settled(1, T - 1000, Answer::EnterByHand, T - 900), lent(0, T - 100, T - 1500)},
         late(T - 50, std::nullopt),
         Lent(0)},
        {"asked for last, while a load lent a report that may be another's may still have been held (the "
         "panel may have taken it for that one): it takes the batch, the lent load named",
         {lent(0, T - 300, T - 500), takenBeside(asking(1, T - 150))},
         late(T - 1),
         Place(1),
         2},
        {"two lent loads, each of whose own report it may be: neither on a guess",
         {settled(2, T - 1000, Answer::EnterByHand, T - 900), lentOn("01", 0, T - 300, T - 500),
          lentOn("02", 1, T - 200, T - 400)},
         late(T - 50, std::nullopt),
         None,
         2},
        {"a row held and asked for again after \"아니요\", lent a report that may be another lent load's "
         "own: "
         "every reading gives that row at one asking or the other, its line takes it, the other load named",
         {lentOn("04", 0, T - 400, T - 600), asked01First, lentOn("01", 2, T - 300, T - 200)},
         late(T - 50, std::nullopt),
         Place(1),
         2},
        {"a row held and asked for again after \"아니요\", lent a report, and a row the panel answered after "
         "that asking, on a clock measured loosely: the row asked for last takes it, lent, both named",
         {settledOn("01", 0, T - 514, Answer::AskedAgain), lentOn("06", 0, T - 43, T - 6), asked06First,
          beside(row(1, true, T - 6))},
         late(T, PanelClock{Panel::A, -29, 1, false}),
         Row(1),
         2,
         StampDoubt::None,
         "",
         {},
         true},
        {"the lent load's batch the link saw, no longer listed before it was made, no clock to place the "
         "stamp: made by the report, not by that status, so the lent report 183 s before can be the older "
         "load's: the lent load's own (it measures the clock, from its begin to the report)",
         {settled(0, T - 246, Answer::EnterByHand, T - 152), lent(0, T - 120, T - 278)},
         unlistedUnmeasured,
         Lent(0),
         0,
         StampDoubt::None,
         "measures",
         0},
        {"the stamps fit no reading (the lent report made before any load it may be was asked for): they "
         "tell nothing",
         {older, lent(0, T - 200, T - 5000)},
         late(T + 5100, std::nullopt),
         Place(0),
         2},
        {"the clock as kept puts this one at line 03's first asking alone, and the lent report before any "
         "load was asked for: the clock changed, this one may be any of them (settled as not batched, none "
         "on a guess)",
         {settledOn("03", 0, T - 800, Answer::AskedAgain), settledOn("02", 1, T - 500, Answer::AskedAgain),
          lentOn("02", 0, T - 500, T - 994)},
         late(T - 600),
         None,
         2},
    };
    for (const Case& c : cases)
        check(c);
    // one row asked for twice (held, then settled as batched the second
    // before a load of the key was asked for and taken), that load lent a
    // report 17 s before this one; the link saw that load's batch begin. This
    // one is either that batch, or the row's, which would put the lent report
    // before that load was asked for: the lent report moves to the row
    // whichever this one is, this one taken as the lent load's own, both
    // named; the row's askings name one order line, nothing more to tell
    LoadCandidate lastAsking = onLine("04", settled(1, T - 700, Answer::EnterByHand, T - 31));
    const QList<LoadCandidate> oneRowLoads{asking(0, T - 600), lastAsking, lentOn("06", 0, T - 30, T - 60)};
    const BatchOwner oneRow = OwnerOfBatch(oneRowLoads, {T - 43, T, {okBegun(T - 30)}, std::nullopt});
    ASSERT_TRUE(oneRow.Load);
    EXPECT_EQ(oneRow.Load->Is, Kind::Lent);
    ASSERT_TRUE(oneRow.Older);
    EXPECT_EQ(*oneRow.Older, 1) << "the row's asking settled as batched";
    EXPECT_TRUE(oneRow.OlderMayBe.isEmpty());
    EXPECT_EQ(oneRow.MayBe.size(), 2) << "line 06 and line 04";
    // the row asked for after the lent load, in the same reading as it: the
    // row asked for last takes it, the lent report stays
    const BatchOwner asked = OwnerOfBatch(
        {asking(0, T - 600), lastAsking, lentOn("06", 0, T - 30, T - 60), row(1, true, T - 20)},
        late(T - 43, std::nullopt));
    ASSERT_TRUE(asked.Load);
    EXPECT_EQ(asked.Load->Is, Kind::Queued);
    EXPECT_FALSE(asked.Older);

    const BatchOwner own = OwnerOfBatch({older, lent(0, T - 200, T - 400)}, late(T - 50));
    ASSERT_TRUE(own.Older);
    EXPECT_EQ(*own.Older, 0) << "the lent report moves to the older load";
    EXPECT_FALSE(own.LentLeaves);
    // a row held and asked for again, settled as batched when the truck's
    // next load was asked for and lent the report after; the clock measured
    // loosely, in doubt. This report is that load's batch the link saw, on
    // either side of the clock, or (the lent one the batch the link saw) one
    // after it, or an older one the clock places: the row's either way. The
    // lent report, 46 s before it, is then no lent load's: it moves to the
    // row, this one taken as the lent load's own, both named
    LoadCandidate firstAsking01 = onLine("01", settled(3, T - 313, Answer::AskedAgain, T - 289));
    LoadCandidate settled01 = onLine("01", settled(4, T - 313, Answer::EnterByHand, T - 186));
    settled01.TakenBeside = true;
    LoadCandidate lent02 = onLine("02", lent(0, T - 186, T - 304));
    WatchedBatch maybeLent{{T - 186, T}};
    maybeLent.AskedAt = T - 186;
    maybeLent.MaybeReported = true;
    PanelClock loose{Panel::A, 40, 96, false};
    loose.Doubt = PanelClock::Offsets{117, 305};
    BatchEvidence placedOlder{T - 258, T, {maybeLent}, loose};
    placedOlder.LastStamped = T - 304;
    const BatchOwner lentOwn = OwnerOfBatch({firstAsking01, settled01, lent02}, placedOlder);
    ASSERT_TRUE(lentOwn.Load);
    EXPECT_EQ(lentOwn.Load->Is, Kind::Lent);
    ASSERT_TRUE(lentOwn.Older);
    EXPECT_EQ(*lentOwn.Older, 4) << "the row settled as batched";
    EXPECT_EQ(lentOwn.MayBe.size(), 2) << "line 02 and line 01";

    // beside a load whose request the panel may never have had (it tells no
    // time of its asking): the load it answered
    LoadCandidate unanswered = settled(3, std::nullopt, Answer::Deleted, T - 100);
    unanswered.Unanswered = true;
    const BatchOwner answered = OwnerOfBatch({unanswered, older, lent(0, T - 200, T - 400)}, late(T - 50));
    ASSERT_TRUE(answered.Older);
    EXPECT_EQ(*answered.Older, 0) << "not the load whose request may never have reached the panel";
    EXPECT_TRUE(answered.OlderMayBe.isEmpty());
    // the older load entered by hand with another stamp: its entry may be
    // another batch, so the lent report leaves for no order line
    const BatchOwner leaves
        = OwnerOfBatch({entered(0, T - 500, T - 420), lent(0, T - 200, T - 400)}, late(T - 50));
    ASSERT_TRUE(leaves.Load);
    EXPECT_EQ(leaves.Load->Is, Kind::Lent);
    EXPECT_FALSE(leaves.Older);
    EXPECT_TRUE(leaves.LentLeaves);

    // the lent load's own report stamped before the lent one (the clock set
    // back between them): the lent report moves to the older load settled
    // as batched, not to one whose request the panel may never have had
    LoadCandidate neverAnswered = settled(1, std::nullopt, Answer::Deleted, T - 700);
    neverAnswered.Unanswered = true;
    const BatchOwner setBackOwn = OwnerOfBatch(
        {neverAnswered, settled(4, T - 500, Answer::EnterByHand, T - 300), lent(0, T - 250, T - 100)},
        seen(T - 600));
    ASSERT_TRUE(setBackOwn.Load);
    EXPECT_EQ(setBackOwn.Load->Is, Kind::Lent);
    ASSERT_TRUE(setBackOwn.Older);
    EXPECT_EQ(*setBackOwn.Older, 4);

    // stamped before the lent report: the clock was set back between them;
    // the stamps rule out no reading (here the batch the link saw, which
    // they would put after its arrival)
    const BatchOwner setBack = OwnerOfBatch(
        {settled(1, T - 600, Answer::EnterByHand, T - 400), lent(0, T - 300, T - 100), row(1, true, T - 40)},
        {T - 300, T, {okBegun(T - 40)}, std::nullopt});
    ASSERT_TRUE(setBack.Load);
    EXPECT_EQ(setBack.Load->Is, Kind::Queued) << "the row the link saw begin";

    // the link saw two loads of the key begin, the second one listed for
    // 2 s only; the lent report may be either. This one, on a clock measured
    // only loosely, falls a drift after the panel stopped listing the second:
    // made then (later than listed), it is that load's own, the lent report
    // the first's
    constexpr qint64 Off = 10800;
    WatchedBatch first{{T - 204, T - 114}, true, T - 204};
    first.MaybeReported = first.MayBeLost = true;
    first.MadeBy = T - 103;
    WatchedBatch second{{T - 103, T - 101}, true, T - 103};
    second.MaybeReported = true;
    const BatchOwner stoppedListing
        = OwnerOfBatch({settled(0, T - 204, Answer::EnterByHand, T - 103), lent(0, T - 103, T + Off - 114)},
                       {T + Off, T, {first, second}, PanelClock{Panel::A, -Off - 91, -Off + 27, false}});
    ASSERT_TRUE(stoppedListing.Load);
    EXPECT_EQ(stoppedListing.Load->Is, Kind::Lent) << "its own report";
    ASSERT_TRUE(stoppedListing.Older);
    EXPECT_EQ(*stoppedListing.Older, 0) << "the lent report the first load's";
}

// Three loads of a key and three reports: the first lent to the second load
// (the first, settled as batched, may be it), the second lent to the third
// (it may be the second's own). The third report, where every reading lets
// it be the third load's own, the second the second's and the first the
// first's, puts each on its load; where the stamps forbid it, neither lent
// load takes it on a guess.
TEST(BatchOwnerTest, ThreeReportsOfThreeLoadsGoEachToItsOwn)
{
    // the second load asked for at T - 550, the third at T - 400, each lent
    // a report stamped so
    const auto lentPair = [](qint64 secondStamped, qint64 thirdStamped) {
        LoadCandidate second = onLine("03", lent(0, T - 550, secondStamped));
        LoadCandidate third = onLine("04", lent(1, T - 400, thirdStamped));
        return std::pair{second, third};
    };
    LoadCandidate first = onLine("02", settled(0, T - 600, Answer::EnterByHand, T - 500));
    const auto [second, third] = lentPair(T - 480, T - 300);
    const BatchOwner own = OwnerOfBatch({first, second, third}, late(T - 150, std::nullopt));
    ASSERT_TRUE(own.Load);
    EXPECT_EQ(own.Load->Is, Kind::Lent);
    EXPECT_EQ(own.Load->Place, 1) << "the third load's own";
    ASSERT_TRUE(own.Chained);
    EXPECT_EQ(*own.Chained, 0) << "its lent report the second load's";
    ASSERT_TRUE(own.Older);
    EXPECT_EQ(*own.Older, 0) << "and the second's lent report the first's";

    // the second's lent report stamped so far before this one that, were
    // this the third's own, it was made before the second was asked for
    // on a clock as measured: the third load's lent report made after the
    // first load was settled, so only as the second's own
    const auto [second2, third2] = lentPair(T - 520, T - 300);
    const BatchOwner measured = OwnerOfBatch({first, second2, third2}, late(T - 150));
    ASSERT_TRUE(measured.Load);
    EXPECT_EQ(measured.Load->Place, 1);
    EXPECT_TRUE(measured.Chained);

    const auto [earlier, early] = lentPair(T - 950, T - 900);
    const BatchOwner none = OwnerOfBatch({first, earlier, early}, late(T - 150, std::nullopt));
    EXPECT_FALSE(none.Chained);
    EXPECT_FALSE(none.Load && none.Load->Is == Kind::Lent);

    // a load settled as batched, asked for between the two lent ones, may
    // be the third's lent report: the second's then its own; nothing moves
    // (on a clock as measured, so that this report is the third's alone)
    LoadCandidate firstLater = onLine("02", settled(0, T - 600, Answer::EnterByHand, T - 470));
    const BatchOwner alone = OwnerOfBatch({firstLater, second, third}, late(T - 150));
    EXPECT_TRUE(alone.Chained);
    LoadCandidate between = onLine("05", settled(1, T - 450, Answer::EnterByHand, T - 290));
    const BatchOwner betweenOwner = OwnerOfBatch({firstLater, between, second, third}, late(T - 150));
    EXPECT_FALSE(betweenOwner.Chained);

    // the first load's row held, asked for again after "아니요", then settled
    // as batched: its two askings may be the two lent reports, each its own,
    // and the second load's batch not reported yet. Nothing moves on a
    // guess; the loads it may be are named.
    LoadCandidate firstAsking = onLine("02", settled(0, T - 600, Answer::AskedAgain, T - 560));
    LoadCandidate secondAsking = onLine("02", settled(1, T - 600, Answer::EnterByHand, T - 500));
    const BatchOwner twoAskings
        = OwnerOfBatch({firstAsking, secondAsking, second, third}, late(T - 150, std::nullopt));
    EXPECT_FALSE(twoAskings.Chained);
    EXPECT_FALSE(twoAskings.Load && twoAskings.Load->Is == Kind::Lent);
    EXPECT_FALSE(twoAskings.MayBe.isEmpty());

    // two older loads settled as batched, one after the other, each just
    // before the next was asked for, and stamps that let the two lent
    // reports be theirs and this one the second load's own as well as the
    // third's: nothing moves on a guess
    LoadCandidate oldest = onLine("04", settled(0, T - 374, Answer::EnterByHand, T - 301));
    LoadCandidate older = onLine("05", settled(1, T - 300, Answer::EnterByHand, T - 222));
    LoadCandidate secondClose = onLine("06", lent(0, T - 221, T - 103));
    LoadCandidate thirdClose = onLine("02", lent(1, T - 117, T - 18));
    const BatchOwner fourLoads
        = OwnerOfBatch({oldest, older, secondClose, thirdClose}, late(T, std::nullopt));
    EXPECT_FALSE(fourLoads.Chained);

    // the link saw each of the three begin, the clock measured loosely. This
    // one is not the second load's own: the third's lent report, which came
    // between, would then be the first load's, and the second's lent report
    // a load older still, of which there is none; nor the batch the link saw
    // begin for the second (no other load's). The third's own: both move.
    LoadCandidate batched02 = onLine("02", settled(0, T - 220, Answer::EnterByHand, T - 134));
    LoadCandidate lent04 = onLine("04", lent(0, T - 133, T - 157));
    LoadCandidate lent03 = onLine("03", lent(1, T - 112, T - 127));
    const auto watched = [](qint64 from, qint64 to, bool ended) {
        WatchedBatch w{{from, to}, ended};
        w.AskedAt = from;
        w.MaybeReported = true;
        return w;
    };
    WatchedBatch settledOne = watched(T - 220, T - 156, true);
    settledOne.MayBeLost = true;
    settledOne.MadeBy = T - 134;
    BatchEvidence threeSeen{T - 52,
                            T,
                            {settledOne, watched(T - 133, T - 126, true), watched(T - 112, T, false)},
                            PanelClock{Panel::A, -64, 37, false}};
    threeSeen.LastStamped = T - 127;
    const BatchOwner thirdOwn = OwnerOfBatch({batched02, lent04, lent03}, threeSeen);
    ASSERT_TRUE(thirdOwn.Load);
    EXPECT_EQ(thirdOwn.Load->Is, Kind::Lent);
    EXPECT_EQ(thirdOwn.Load->Place, 1);
    ASSERT_TRUE(thirdOwn.Chained);
    EXPECT_EQ(*thirdOwn.Chained, 0);
    ASSERT_TRUE(thirdOwn.Older);
    EXPECT_EQ(*thirdOwn.Older, 0);
}

// A report taken as a lent load's own, the link having seen that load
// begin, where another older settled load may be it too: the lent report
// moves on to the older load asked for first, and the load is lent again,
// so that its own report, if it comes, moves this one on as well.
TEST(BatchOwnerTest, ALentLoadsOwnReportThatMayBeAnotherOlderLoadsIsLentAgain)
{
    LoadCandidate lentRow = onLine("02", lent(0, T - 57, T - 193));
    LoadCandidate second = onLine("05", settled(0, T - 155, Answer::EnterByHand, T - 57));
    LoadCandidate first = onLine("03", settled(1, T - 300, Answer::EnterByHand, T - 155));
    BatchEvidence e = late(T - 100, std::nullopt);
    WatchedBatch begun = okBegun(T - 57);
    begun.Made = {T - 57, T};
    e.Seen << begun;
    const BatchOwner owner = OwnerOfBatch({first, second, lentRow}, e);
    ASSERT_TRUE(owner.Load);
    EXPECT_EQ(owner.Load->Is, Kind::Lent);
    EXPECT_EQ(owner.MayBe.size(), 2);
    ASSERT_TRUE(owner.Older);
    EXPECT_EQ(*owner.Older, 1) << "the lent report the older load's asked for first";
    EXPECT_TRUE(owner.Lends) << "the later settled load may be this one";

    // a load whose request first went out after the lent load was asked
    // for, never answered, is no older load the lent report may be: the
    // lent report is not moved there
    LoadCandidate sentLater = onLine("06", settled(1, std::nullopt, Answer::Deleted, T - 20));
    sentLater.Unanswered = true;
    sentLater.SentAt = T - 40;
    BatchEvidence alone = late(T - 10, std::nullopt);
    alone.Seen << begun;
    const BatchOwner later = OwnerOfBatch({sentLater, lentRow}, alone);
    EXPECT_FALSE(later.Older);
    EXPECT_FALSE(later.Load && later.Load->Is == Kind::Lent);
}

// A batch the link saw begin was made after the last frame without it in
// slot 1 (less what a status may lag; the panel's "OK!" does not lag) and
// before the report came, or before a status named another load there; one
// placed by its stamp within the clock's margin and what a clock may drift,
// never after its arrival. What the link saw measures the clock from its
// begin to the report, up to the status that ended it only where the stamp
// falls wholly before that status.
TEST(BatchOwnerTest, WhenTheBatchWasMade)
{
    const MadeWithin byStatus = madeAsSeen(T + 0.5, 2.2, true);
    EXPECT_EQ(byStatus.Earliest, T - 2 - StatusLagSeconds);
    EXPECT_EQ(byStatus.Latest, T);
    const MadeWithin byOk = madeAsSeen(T + 0.5, 2.2, false);
    EXPECT_EQ(byOk.Earliest, T - 2) << "the second of the panel's \"OK!\", not before";
    const MadeWithin okLate = madeAsSeen(T + 0.9, 3.8, false);
    EXPECT_EQ(okLate.Earliest, T - 3) << "the fractions of this computer's time kept";
    const MadeWithin ended = madeAsSeen(T, 90.5, true, 40.5);
    EXPECT_EQ(ended.Earliest, T - 91 - StatusLagSeconds);
    EXPECT_EQ(ended.Latest, T - 41) << "before the status that named another load";

    struct Measure {
        const char* name;
        qint64 stamped;
        MadeWithin made;
    };
    const Measure measures[] = {
        {"stamped wholly before the status that ended it: up to that status", T - 80, {T - 100, T - 60}},
        {"stamped across that status: up to the report", T - 61, {T - 100, T}},
        {"stamped 5 s after it (made after the panel stopped listing it): up to the report",
         T - 55,
         {T - 100, T}},
        {"stamped 10 s after it, within a drift: up to the report", T - 50, {T - 100, T}},
    };
    for (const Measure& m : measures) {
        SCOPED_TRACE(m.name);
        const BatchOwner owner = OwnerOfBatch({row(1, true, T - 110)}, seenEnded(m.stamped));
        ASSERT_EQ(owner.Clock.Is, ClockReading::Does::Measures);
        EXPECT_EQ(owner.Clock.Made.Earliest, m.made.Earliest);
        EXPECT_EQ(owner.Clock.Made.Latest, m.made.Latest);
    }

    // A clock in doubt whose either side places the stamp on the batch the
    // link saw: it was made within both. (Held to the kept side alone, a
    // batch made before its row was asked again passed for the new asking's,
    // and the first asking waiting beside it was let go.)
    PanelClock doubted = Measured;
    doubted.Doubt = PanelClock::Offsets{-52, -48};
    const BatchOwner both = OwnerOfBatch({row(1, true, T - 110)}, seenEnded(T - 20, doubted));
    ASSERT_TRUE(both.Made);
    EXPECT_EQ(both.Made->Earliest, T - 72) << "the doubted side: before the status that ended it";
    EXPECT_EQ(both.Made->Latest, T - 18) << "the kept side: after it";
}

}  // namespace

// The panel reports its batches in the order it made them, and holds a load
// of a key once: a report stamped before the one before it tells no time (the
// clock was set back between them); a first asking held and asked for again
// made a batch of its own only before it was asked again.
TEST(BatchOwnerTest, ThePanelsOrderOfReportsAndItsOneLoadOfAKey)
{
    const LoadCandidate batched = settled(0, T - 500, Answer::EnterByHand);
    const LoadCandidate asked = row(1, true, T - 20);
    BatchEvidence setBack = late(T - 400);
    setBack.LastStamped = T - 100;
    BatchEvidence inOrder = late(T - 400);
    inOrder.LastStamped = T - 450;
    const LoadCandidate firstAsking = settled(0, T - 400, Answer::AskedAgain, T - 300);
    const LoadCandidate askedAgain = row(1, true, T - 400);
    LoadCandidate unanswered = settled(0, std::nullopt, Answer::Deleted);
    unanswered.Unanswered = true;
    const LoadCandidate deleted06 = settledOn("06", 0, T - 300, Answer::Deleted);
    const LoadCandidate deleted04 = settledOn("04", 1, T - 200, Answer::Deleted);
    BatchEvidence afterNamed = late(T - 50, std::nullopt);
    afterNamed.NamedBefore = {deleted04, deleted06};
    const auto batchedOn02 = [](qint64 settledAt) {
        LoadCandidate c = settledOn("02", 2, T - 600, Answer::EnterByHand);
        c.SettledAt = settledAt;
        return c;
    };
    WatchedBatch first{{T - 200, T - 100}, true};
    first.AskedAt = T - 200;
    WatchedBatch next{{T - 100, T}};
    next.AskedAt = T - 100;
    const BatchEvidence twoSeen{
        T - 150, T, {first, next}, PanelClock{Panel::A, -60, 90, false}};  // measured loosely
    const Case cases[] = {
        {"placed where only a load whose request the panel may never have had fits (after a load "
         "that took its batch), a row it answered waiting: the stamp may be on a changed clock, the row",
         {taken(T - 600), unanswered, asked},
         late(T - 400),
         Row(1)},
        {"that load alone: it", {taken(T - 600), unanswered}, late(T - 400), Place(0)},
        {"stamped after the report before it: the stamp places it", {batched, asked}, inOrder, Place(0)},
        {"stamped before the report before it: any load of its key, the row taken, lent",
         {batched, asked},
         setBack,
         Row(1),
         2,
         StampDoubt::MovedEarlier,
         "",
         std::nullopt,
         true},
        {"made after the first asking was asked again: the row's",
         {firstAsking, askedAgain},
         late(T - 100),
         Row(1)},
        {"made before it was asked again: either asking, the row taken",
         {firstAsking, askedAgain},
         late(T - 350),
         Row(1),
         2},
        {"made after, the row's asking gone: the first asking stands for it",
         {firstAsking},
         late(T - 100),
         Place(0)},
        {"two loads settled as not batched, no clock: either, no order line",
         {deleted06, deleted04},
         late(T - 50, std::nullopt),
         None,
         2},
        {"the report before it, on no order line, was one of them: not the older, so the later",
         {deleted06, deleted04},
         afterNamed,
         Place(1)},
        {"nor a load settled as batched before the older was asked for: made before it, its report "
         "came first or never comes",
         {deleted06, deleted04, batchedOn02(T - 550)},
         afterNamed,
         Place(1)},
        {"one settled as batched after the older was asked for may be it: that load, both named",
         {deleted06, deleted04, batchedOn02(T - 250)},
         afterNamed,
         Place(2),
         2},
        {"a batch the link saw end as the next load's asking began it, in the same second: the "
         "load it began for",
         {row(1, true, T - 200), row(2, true, T - 100)},
         twoSeen,
         Row(1),
         0,
         StampDoubt::None,
         "measures",
         0},
    };
    for (const Case& c : cases)
        check(c);
}
