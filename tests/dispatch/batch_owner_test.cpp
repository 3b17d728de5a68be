// Whose load a batch report is: the load of its key asked for last before
// the batch was made, told by what the link saw of the batch or by its
// stamp on the panel's clock as measured; a stamp that cannot be true
// decides nothing, and where nothing decides, no load settled as not batched
// is taken while another load can be it, no row the panel was asked for is
// passed over, and the one load a batch can be takes it.
#include "dispatch/batch_owner.h"

#include <optional>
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

LoadCandidate settled(int place, std::optional<qint64> askedAt, Answer answer)
{
    LoadCandidate c;
    c.Is = Kind::Settled;
    c.Place = place;
    c.AskedAt = askedAt;
    c.Answer = answer;
    return c;
}

// The same on an order line of its own.
LoadCandidate settledOn(const char* line, int place, std::optional<qint64> askedAt, Answer answer)
{
    LoadCandidate c = settled(place, askedAt, answer);
    c.OrderLine = QString::fromLatin1(line);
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
BatchEvidence seen(std::optional<qint64> stamped, std::optional<PanelClock> clock = Measured)
{
    return {stamped, T, {{madeAsSeen(double(T), 30, false)}}, clock};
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

// What becomes of the panel's clock: "measured" from the report (with the
// clock kept), measured "anew" (the clock kept did not agree), "forgotten",
// put in "doubt", or "" it stands as it was.
std::string clockOf(const BatchOwner& owner)
{
    if (owner.Measure)
        return owner.Anew ? "anew" : "measured";
    if (owner.ClockFails)
        return "forgotten";
    if (owner.DoubtFrom)
        return "doubt";
    return "";
}

TEST(BatchOwnerTest, EachReportGoesToTheLoadOfItsKeyAskedForLastBeforeItWasMade)
{
    const LoadCandidate asked = row(1, true, T - 90);
    const LoadCandidate waiting = row(2, false);  // never asked for
    const LoadCandidate batched = settled(0, T - 500, Answer::EnterByHand);
    const LoadCandidate notBatched = settled(1, T - 700, Answer::Deleted);
    struct Case {
        const char* name;
        std::vector<LoadCandidate> loads;
        BatchEvidence evidence;
        Owner owner;
        int mayBe = 0;  // loads named to the clerk; 0: the evidence decided
        StampDoubt doubt = StampDoubt::None;
        bool mayLetGo = false;
        const char* clock = "";  // see clockOf
        bool seenBatch = false;  // it ends what the link saw (seen reports only)
    };
    const Case cases[] = {
        // the time tells
        {"made after the load was asked for", {batched}, late(T - 400), Place(0)},
        {"settled while the panel was still batching it: made after the settling, still its own",
         {settled(0, T - 300, Answer::Deleted)},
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
        {"seen to begin after a row was asked for, its stamp agreeing: the row's",
         {settled(0, T - 60, Answer::Deleted), row(1, true, T - 40)},
         seen(T - 5),
         Row(1),
         0,
         StampDoubt::None,
         true,
         "measured",
         true},
        {"a row the panel was asked for, seen to begin",
         {asked, waiting},
         seen(T),
         Row(1),
         0,
         StampDoubt::None,
         true,
         "measured",
         true},
        {"seen to begin, made after the panel stopped listing it and before the report came: the row's, no "
         "word, measured from its begin to the report",
         {row(1, true, T - 110)},
         seenEnded(T - 20),
         Row(1),
         0,
         StampDoubt::None,
         true,
         "measured",
         true},
        {"a row never asked for, alone: the panel batched it all the same", {waiting}, late(T - 10), Row(2)},
        {"made about when a later load was asked for: the row, and the clerk is asked",
         {settled(0, T - 200, Answer::EnterByHand), row(1, true, T - 101)},
         late(T - 100),
         Row(1),
         2},
        {"made after a later load of its key took its batch: an extra batch, no load's, told",
         {batched, taken(T - 300)},
         late(T - 100),
         None},
        {"made about when a later load that took its batch was asked for: the one load, and told",
         {batched, taken(T - 101)},
         late(T - 100),
         Place(0),
         1},
        {"made about then, the one load settled as not batched: not ordered again on a guess",
         {notBatched, taken(T - 101)},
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
         false,
         "forgotten"},
        {"on the clock kept before every load was asked for, not on this computer's: the clock changed",
         {settled(0, T - 300, Answer::Deleted), settled(1, T - 200, Answer::EnterByHand)},
         late(T - 100, PanelClock{Panel::A, -3602, -3598}),
         Place(1),
         2,
         StampDoubt::MovedEarlier,
         false,
         "forgotten"},
        {"stamped before the one load settled as not batched was asked for: not ordered again",
         {notBatched},
         late(T - 3 * 24 * 3600),
         None,
         1,
         StampDoubt::Behind,
         false,
         "forgotten"},
        {"stamped before the row was asked for, alone: the one load, and told",
         {row(1, true, T - 10)},
         late(T - 100),
         Row(1),
         0,
         StampDoubt::Behind,
         false,
         "forgotten"},
        {"seen to begin, stamped three hours before, no older load explains it: a clock set back, measured "
         "anew; the row asked for",
         {settled(0, T - 60, Answer::Deleted), row(1, true, T - 40)},
         seen(T - 3 * 3600),
         Row(1),
         0,
         StampDoubt::Behind,
         false,
         "anew",
         true},
        {"seen to begin, stamped 30 s before with no older load of its key waiting: a clock set back; "
         "the row asked for, measured anew",
         {row(1, true, T - 30), taken(T - 600)},
         seen(T - 60),
         Row(1),
         0,
         StampDoubt::Behind,
         false,
         "anew",
         true},
        {"seen to begin, before it on the clock kept only, not on this computer's: the clock changed, "
         "measured anew",
         {row(1, true, T - 30)},
         seen(T - 5, PanelClock{Panel::A, -62, -58}),
         Row(1),
         0,
         StampDoubt::MovedEarlier,
         false,
         "anew",
         true},
        {"seen to begin, stamped 8 s before with no older load of its key waiting: drifted, placed by what "
         "the link saw, the clock followed",
         {row(1, true, T - 30)},
         seen(T - 38),
         Row(1),
         0,
         StampDoubt::None,
         true,
         "measured",
         true},
        {"seen to begin, stamped before it at a time an older settled load waited: either load, the clock "
         "in doubt and the batch seen is still to come",
         {settled(0, T - 300, Answer::EnterByHand), row(1, true, T - 30)},
         seen(T - 100),
         Row(1),
         2,
         StampDoubt::Earlier,
         false,
         "doubt"},
        {"the same before it on the clock kept only: said so",
         {settled(0, T - 300, Answer::EnterByHand), row(1, true, T - 30)},
         seen(T + 3600 - 100, PanelClock{Panel::A, -3602, -3598}),
         Row(1),
         2,
         StampDoubt::EarlierByClock,
         false,
         "doubt"},
        {"seen to begin, stamped 20 s before, the row asked again after it was first asked before the stamp: "
         "its own older report, the clock in doubt",
         {row(1, true, T - 200)},
         seen(T - 50),
         Row(1),
         0,
         StampDoubt::None,
         false,
         "doubt"},
        {"seen to begin, stamped an hour after, an older settled load waiting: either, the clock forgotten",
         {batched, asked},
         seen(T + 3600),
         Row(1),
         2,
         StampDoubt::Fast,
         false,
         "forgotten"},
        {"seen to begin, stamped an hour after: the clock moved, placed by what the link saw",
         {asked},
         seen(T + 3600),
         Row(1),
         0,
         StampDoubt::Fast,
         false,
         "anew",
         true},
        {"seen to begin, on the clock as measured three hours after, before its arrival on this computer's: "
         "the clock was put right",
         {asked},
         seen(T - 5, ThreeHoursBehind),
         Row(1),
         0,
         StampDoubt::MovedLater,
         false,
         "anew",
         true},
        {"seen to begin, a date that cannot be read: placed by what the link saw, nothing let go",
         {asked},
         seen(std::nullopt),
         Row(1),
         0,
         StampDoubt::Unreadable,
         false,
         "forgotten",
         true},
        {"the clock an hour ahead: made after it came, the one load",
         {batched},
         late(T - 200 + 3600),
         Place(0),
         0,
         StampDoubt::Fast,
         false,
         "forgotten"},
        {"on the clock as measured three hours after it came, before it on this computer's: the clock was "
         "put right",
         {batched},
         late(T - 5, ThreeHoursBehind),
         Place(0),
         0,
         StampDoubt::MovedLater,
         false,
         "forgotten"},
        {"stamped after it came within the margin", {batched}, late(T + 1), Place(0)},
        {"a date that cannot be read: the row asked for, the clerk asked",
         {batched, asked},
         late(std::nullopt),
         Row(1),
         2,
         StampDoubt::Unreadable,
         false,
         "forgotten"},
        {"a date that cannot be read, the one load settled as not batched: it takes it",
         {notBatched},
         late(std::nullopt),
         Place(1),
         0,
         StampDoubt::Unreadable,
         false,
         "forgotten"},
        // no clock measured yet, or one in doubt
        {"no clock: a load settled as batched", {batched}, late(T - 400, std::nullopt), Place(0)},
        {"no clock: the one load, settled as not batched, takes it",
         {notBatched},
         late(T - 400, std::nullopt),
         Place(1)},
        {"no clock: of two settled, the one settled as batched",
         {notBatched, batched},
         late(T, std::nullopt),
         Place(0),
         2},
        {"no clock: of two settled as batched, the older: the panel reports in order",
         {settled(3, T - 200, Answer::EnterByHand), batched},
         late(T, std::nullopt),
         Place(0),
         2},
        {"no clock: two settled as not batched: neither ordered again",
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
        {"no clock: a row asked for comes before a settled load",
         {batched, asked},
         late(T, std::nullopt),
         Row(1),
         2},
        {"no clock: a row never asked for does not stand against a settled load",
         {waiting, batched},
         late(T, std::nullopt),
         Place(0)},
        {"a clock in doubt places no late report: the row, and the clerk asked",
         {batched, asked},
         late(T - 400, inDoubt()),
         Row(1),
         2},
        {"nothing of its key", {}, seen(T), None, 0, StampDoubt::None, true, "measured", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BatchOwner owner
            = OwnerOfBatch(QList<LoadCandidate>(c.loads.begin(), c.loads.end()), c.evidence);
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
        EXPECT_EQ(owner.MayLetGo, c.mayLetGo);
        EXPECT_EQ(clockOf(owner), std::string(c.clock));
        EXPECT_EQ(owner.SeenBatch.has_value(), c.seenBatch);
    }
}

// Where the link saw several batches of one key, the clock kept or its doubt
// picks the one a report is; where none can (the clock kept cannot be true),
// it is any of them, the oldest settled load first (the panel reports in
// order), and it measures nothing. A clock in doubt is settled by the next
// report the link sees: agreeing with the clock kept (an older report came
// before), with the doubt's (the clock was set back), or with neither.
TEST(BatchOwnerTest, SeveralBatchesSeenAndAClockInDoubt)
{
    const LoadCandidate first = settled(0, T - 400, Answer::EnterByHand);
    const LoadCandidate second = settled(1, T - 200, Answer::EnterByHand);
    const QList<WatchedBatch> both{{{T - 390, T - 300}, true, T - 400}, {{T - 190, T - 100}, true, T - 200}};
    // measured twenty minutes behind, since set two minutes ahead
    const PanelClock moved{Panel::A, 1198, 1202};
    const QList<WatchedBatch> one{{madeAsSeen(double(T), 30, false)}};
    struct Case {
        const char* name;
        std::vector<LoadCandidate> loads;
        BatchEvidence evidence;
        Owner owner;
        int mayBe = 0;
        StampDoubt doubt = StampDoubt::None;
        const char* clock = "";
        ClockSettled settles = ClockSettled::No;
        std::optional<int> seenBatch;
        bool lends = false;
    };
    const Case cases[] = {
        {"two held reports, the first: either load, the older taken; the clock cannot be true, measured from "
         "neither",
         {first, second},
         {T - 350 + 120, T, both, moved},
         Place(0),
         2,
         StampDoubt::MovedLater,
         "forgotten",
         ClockSettled::No,
         0},
        {"two held reports, the second: the one batch left, measured from it",
         {second, taken(T - 400)},
         {T - 150 + 120, T, {both[1]}, std::nullopt},
         Place(1),
         0,
         StampDoubt::None,
         "measured",
         ClockSettled::No,
         0},
        {"the clock kept picks the batch: the first's",
         {first, second},
         {T - 350, T, both, Measured},
         Place(0),
         0,
         StampDoubt::None,
         "measured",
         ClockSettled::No,
         0},
        {"a doubt settled by a report that agrees with the clock kept",
         {row(1, true, T - 60)},
         {T - 5, T, one, inDoubt()},
         Row(1),
         0,
         StampDoubt::None,
         "measured",
         ClockSettled::Old,
         0},
        {"a doubt settled by a report that agrees with the doubt's: the clock was set back",
         {row(1, true, T - 60)},
         {T - 605, T, one, inDoubt()},
         Row(1),
         0,
         StampDoubt::None,
         "measured",
         ClockSettled::SetBack,
         0},
        {"a report that agrees with neither: the clock moved again, measured anew",
         {row(1, true, T - 60)},
         {T + 3600, T, one, inDoubt()},
         Row(1),
         0,
         StampDoubt::Fast,
         "anew",
         ClockSettled::Moved,
         0},
        {"a report not seen of a row the panel took while it held a load of its key: either, the row lent",
         {settled(0, T - 500, Answer::EnterByHand),
          [] {
              LoadCandidate c = row(1, true, T - 100);
              c.TakenBeside = true;
              return c;
          }()},
         late(T - 50),
         Row(1),
         2,
         StampDoubt::None,
         "",
         ClockSettled::No,
         std::nullopt,
         true},
        {"an older report's stamp: the row lent, the older settled load it may be named",
         {settled(0, T - 300, Answer::EnterByHand), row(1, true, T - 30)},
         seen(T - 100),
         Row(1),
         2,
         StampDoubt::Earlier,
         "doubt",
         ClockSettled::No,
         std::nullopt,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BatchOwner owner
            = OwnerOfBatch(QList<LoadCandidate>(c.loads.begin(), c.loads.end()), c.evidence);
        ASSERT_EQ(owner.Load.has_value(), c.owner.is.has_value());
        if (owner.Load) {
            EXPECT_EQ(owner.Load->Is, *c.owner.is);
            EXPECT_EQ(owner.Load->Row, c.owner.row);
            EXPECT_EQ(owner.Load->Place, c.owner.place);
        }
        EXPECT_EQ(owner.MayBe.size(), c.mayBe);
        EXPECT_EQ(owner.Doubt, c.doubt);
        EXPECT_EQ(clockOf(owner), std::string(c.clock));
        EXPECT_EQ(owner.Settles, c.settles);
        EXPECT_EQ(owner.SeenBatch, c.seenBatch);
        EXPECT_EQ(owner.Lends, c.lends);
        if (c.settles == ClockSettled::SetBack)
            EXPECT_EQ(owner.SetBackBy, 600);
    }
}

// A batch the link saw begin was made after the last frame without it in
// slot 1 (less what a status may lag; the panel's "OK!" does not lag) and
// before the report came, or before a status named another load there; one
// placed by its stamp within the clock's margin, never after its arrival.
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
    const BatchOwner byClock = OwnerOfBatch({}, late(T - 1));
    ASSERT_TRUE(byClock.Made);
    EXPECT_EQ(byClock.Made->Earliest, T - 3);
    EXPECT_EQ(byClock.Made->Latest, T) << "not after its arrival";
    EXPECT_FALSE(OwnerOfBatch({}, late(T + 3 + ClockDriftSeconds)).Made)
        << "made after it came: the clock was moved";
    const BatchOwner drifted = OwnerOfBatch({}, late(T + 5));
    ASSERT_TRUE(drifted.Made) << "a few seconds after it came: the clock drifted";
    EXPECT_EQ(drifted.Made->Earliest, T);
    EXPECT_EQ(drifted.Made->Latest, T);
    const BatchOwner both = OwnerOfBatch({}, seen(T - 10));
    ASSERT_TRUE(both.Made);
    EXPECT_EQ(both.Made->Earliest, T - 12) << "what the link saw and the stamp, together";
    EXPECT_EQ(both.Made->Latest, T - 8);
}

}  // namespace
