// A panel's clock as its reports allow together: measures that agree narrow
// it, drift widens it, one report that disagrees only puts it in doubt
// until a later one agrees with one side, and a clock far off is told once
// for each change of it.
#include "dispatch/panel_clock.h"
#include "dispatch/queue_file.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

// A report stamped at `at` whose batch the link saw made so that the clock
// measures `lo`..`hi` (seconds to add to the panel's time), arriving at `at`.
PanelClocks::Told measure(PanelClocks& clocks, qint64 at, qint64 lo, qint64 hi, bool told = false)
{
    return clocks.measure(Panel::A, at, {at + lo + StampSecondsEitherWay, at + hi - StampSecondsEitherWay},
                          at, told);
}

constexpr qint64 Start = 1'000'000;

TEST(PanelClock, AgreeingMeasuresNarrowItAndDriftWidensIt)
{
    PanelClocks clocks;
    EXPECT_FALSE(clocks.of(Panel::A));
    measure(clocks, Start, 59, 66);
    ASSERT_TRUE(clocks.of(Panel::A));
    EXPECT_FALSE(clocks.of(Panel::B));
    measure(clocks, Start + 600, 59, 101);
    EXPECT_EQ(clocks.of(Panel::A)->Earliest, 59) << "both measures together";
    EXPECT_EQ(clocks.of(Panel::A)->Latest, 66);
    measure(clocks, Start + 900, 62, 71);
    EXPECT_EQ(clocks.of(Panel::A)->Earliest, 62);
    EXPECT_EQ(clocks.of(Panel::A)->Latest, 66);
    EXPECT_FALSE(clocks.of(Panel::A)->Doubt);

    // five hours on the clocks may have drifted ten seconds apart: a measure
    // that far off is the same clock
    const quint64 before = clocks.revision();
    measure(clocks, Start + 900 + 5 * 3600, 70, 74);
    EXPECT_FALSE(clocks.of(Panel::A)->Doubt);
    EXPECT_EQ(clocks.of(Panel::A)->Earliest, 70);
    EXPECT_EQ(clocks.of(Panel::A)->Latest, 74);
    EXPECT_NE(clocks.revision(), before);

    // a step of this computer's clock moves it along
    clocks.stepped(-600);
    EXPECT_EQ(clocks.of(Panel::A)->Earliest, 70 - 600);
    EXPECT_EQ(clocks.of(Panel::A)->Stepped, -600);
}

// One report never changes the clock: it is put in doubt, and the next
// report that agrees with one side only settles which.
TEST(PanelClock, OneReportNeverChangesIt)
{
    struct Step {
        qint64 lo, hi;
        bool told = false;  // the doubt is told to the clerk as a clock that seems changed
        // not the batch the link saw for certain (an older batch may be it):
        // it only puts the clock in doubt
        bool doubts = false;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;  // after a first measure of 59..66
        qint64 earliest, latest;  // the clock kept at the end
        std::optional<PanelClock::Offsets> doubt;
        bool changed, back;
        qint64 movedBy;  // told by the last step
    };
    const Case cases[] = {
        {"an older batch's report, then one on the clock kept",
         {{-600, -590, false, true}, {60, 64}},
         60,
         64,
         std::nullopt,
         false,
         false,
         0},
        {"the batch the link saw on another clock, then one on the clock kept: changed and back, told",
         {{-600, -590}, {60, 64}},
         60,
         64,
         std::nullopt,
         false,
         true,
         657},
        {"the batch the link saw measured loosely, a few seconds off it, then one on it: nothing told",
         {{68, 120}, {60, 64}},
         60,
         64,
         std::nullopt,
         false,
         false,
         0},
        {"the batch the link saw within drift of it, then one on the clock kept: nothing told",
         {{70, 75}, {60, 64}},
         60,
         64,
         std::nullopt,
         false,
         false,
         0},
        {"set back ten minutes, then a report on the new clock",
         {{-600, -590}, {-598, -592}},
         -598,
         -592,
         std::nullopt,
         true,
         false,
         -657},
        {"one report alone", {{-600, -590}}, 59, 66, PanelClock::Offsets{-600, -590}, false, false, 0},
        {"a report that agrees with both sides settles nothing",
         {{70, 200}, {50, 80}},
         59,
         66,
         PanelClock::Offsets{70, 80},
         false,
         false,
         0},
        {"told as changed, then back as kept: told back",
         {{-600, -590, true}, {60, 64}},
         60,
         64,
         std::nullopt,
         false,
         true,
         657},
        {"told as changed, then back within a drift of the clock kept: told back, measured anew",
         {{30, 36, true}, {68, 72}},
         68,
         72,
         std::nullopt,
         false,
         true,
         70 - 33},
        {"told as changed, and so it was: not told again",
         {{-600, -590, true}, {-598, -592}},
         -598,
         -592,
         std::nullopt,
         true,
         false,
         0},
        {"a later doubt takes the place of an earlier one",
         {{-600, -590}, {600, 610}, {602, 608}},
         602,
         608,
         std::nullopt,
         true,
         false,
         605 - 62},
        {"a change within drift is not told", {{70, 75}, {71, 73}}, 71, 73, std::nullopt, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelClocks clocks;
        measure(clocks, Start, 59, 66);
        PanelClocks::Told told;
        qint64 at = Start;
        for (const Step& s : c.steps) {
            at += 60;
            if (s.doubts)
                clocks.doubt(Panel::A, at,
                             {at + s.lo + StampSecondsEitherWay, at + s.hi - StampSecondsEitherWay}, at,
                             s.told);
            else
                told = measure(clocks, at, s.lo, s.hi, s.told);
        }
        const PanelClock clock = *clocks.of(Panel::A);
        EXPECT_EQ(clock.Earliest, c.earliest);
        EXPECT_EQ(clock.Latest, c.latest);
        EXPECT_EQ(clock.Doubt.has_value(), c.doubt.has_value());
        if (clock.Doubt && c.doubt)
            EXPECT_EQ(*clock.Doubt, *c.doubt);
        EXPECT_EQ(told.changed, c.changed);
        EXPECT_EQ(told.back, c.back);
        EXPECT_EQ(told.movedBy, c.movedBy);
    }

    // the doubt the batch the link saw put it in is kept in "queue.dat": a
    // report on the clock kept after a restart still tells it changed and back
    PanelClocks before;
    measure(before, Start, 59, 66);
    measure(before, Start + 60, -600, -590);
    const std::optional<StoredQueues> stored = DecodeQueues(EncodeQueues({}, {}, {}, {}, before.all()));
    ASSERT_TRUE(stored);
    PanelClocks restarted;
    restarted.restore(stored->clocks, Start + 90);
    const PanelClocks::Told back = measure(restarted, Start + 120, 60, 64);
    EXPECT_TRUE(back.back);
    EXPECT_EQ(back.movedBy, 657);
}

// A report no side of the clock placed leaves the clock open to any change
// until the next report the link sees: that one settles it at once, either
// way, and the clerk (told already that it seems changed) is not told back.
TEST(PanelClock, AReportNoSidePlacesLeavesItOpenUntilTheNextMeasure)
{
    struct Case {
        const char* name;
        qint64 lo, hi;            // the next measure
        qint64 earliest, latest;  // the clock kept then
        bool changed;
    };
    const Case cases[] = {
        {"the clock kept stands", 60, 64, 60, 64, false},
        {"changed thirty seconds", 90, 97, 90, 97, true},
        {"set back an hour", -3540, -3533, -3540, -3533, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelClocks clocks;
        measure(clocks, Start, 59, 66);
        clocks.doubtAnyway(Panel::A, Start + 60, true);
        ASSERT_TRUE(clocks.of(Panel::A)->Doubt);
        EXPECT_TRUE(PanelClocks::anyway(*clocks.of(Panel::A)->Doubt));
        // a step of this computer's clock leaves it open
        clocks.stepped(30);
        clocks.stepped(-30);
        EXPECT_TRUE(PanelClocks::anyway(*clocks.of(Panel::A)->Doubt));
        const PanelClocks::Told told = measure(clocks, Start + 120, c.lo, c.hi);
        const PanelClock clock = *clocks.of(Panel::A);
        EXPECT_FALSE(clock.Doubt);
        EXPECT_EQ(clock.Earliest, c.earliest);
        EXPECT_EQ(clock.Latest, c.latest);
        EXPECT_EQ(told.changed, c.changed);
        // the clerk told it seems changed hears it stands as kept, by no
        // amount: the doubt had none
        EXPECT_EQ(told.back, !c.changed);
        EXPECT_EQ(told.movedBy, 0) << "told when it came";
    }
    // one stamped earlier or later than possible on this computer's clock
    // too was told so, not as a clock changed: the next report that
    // disagrees with the clock kept is the other side of a doubt, settled
    // by the one after it
    PanelClocks untold;
    measure(untold, Start, 59, 66);
    untold.doubtAnyway(Panel::A, Start + 60, false);
    const PanelClocks::Told first = measure(untold, Start + 120, -600, -500);
    EXPECT_FALSE(first.changed);
    EXPECT_EQ(untold.of(Panel::A)->Earliest, 59) << "one report never changes the clock";
    EXPECT_EQ(*untold.of(Panel::A)->Doubt, (PanelClock::Offsets{-600, -500}));
    const PanelClocks::Told second = measure(untold, Start + 180, -560, -550);
    EXPECT_TRUE(second.changed);
    EXPECT_EQ(untold.of(Panel::A)->Earliest, -560) << "narrowed by both";
    EXPECT_EQ(untold.of(Panel::A)->Latest, -550);
    EXPECT_FALSE(untold.of(Panel::A)->Doubt);

    // where the clock is in doubt already, that doubt stays
    PanelClocks clocks;
    measure(clocks, Start, 59, 66);
    measure(clocks, Start + 60, -600, -590);
    clocks.doubtAnyway(Panel::A, Start + 120, true);
    EXPECT_EQ(*clocks.of(Panel::A)->Doubt, (PanelClock::Offsets{-600, -590}));

    // a doubt told of, narrowed by a report not told of, stays told: its
    // fall is told by how much
    PanelClocks narrowed;
    measure(narrowed, Start, 59, 66);
    narrowed.doubtAnyway(Panel::A, Start + 60, true);
    narrowed.doubt(Panel::A, Start + 120, {Start + 120 - 540, Start + 120 - 530}, Start + 120, false);
    EXPECT_TRUE(narrowed.of(Panel::A)->DoubtTold);
    const PanelClocks::Told back = measure(narrowed, Start + 180, 60, 64);
    EXPECT_TRUE(back.back);
    EXPECT_EQ(back.movedBy, 62 - -535);
}

// Reports that agree with both sides settle nothing, however much of either
// side they leave: a wide measure that keeps a sliver of the clock kept and
// the whole doubt may stand on either (the clock kept may be the true one).
TEST(PanelClock, MeasuresThatAgreeWithBothSidesSettleNothing)
{
    PanelClocks clocks;
    measure(clocks, Start, 0, 100);
    measure(clocks, Start + 60, 200, 300);
    ASSERT_TRUE(clocks.of(Panel::A)->Doubt);
    for (int i = 1; i <= 3; ++i) {
        const PanelClocks::Told told = measure(clocks, Start + 60 + 60 * i, 98, 300);
        EXPECT_FALSE(told.changed) << i;
        EXPECT_FALSE(told.kept) << i;
        ASSERT_TRUE(clocks.of(Panel::A)->Doubt) << i;
    }
    EXPECT_FALSE(measure(clocks, Start + 600, 250, 260).kept) << "the doubt's side alone: changed";
    EXPECT_EQ(clocks.of(Panel::A)->Earliest, 250);
}

// A clock far from this computer's is told once, and again only once it
// was found changed by more than a drift's retelling.
TEST(PanelClock, AClockFarOffIsToldOnceForEachChange)
{
    struct Step {
        qint64 offset;
        bool far;  // told far off
    };
    const Step steps[] = {
        {1000, true},  {1000, false},                               // measured far: told once
        {1030, false}, {1030, false},                               // changed 30 s: no new word of it
        {1150, false}, {1150, true},                                // changed two minutes: told anew
        {0, false},    {0, false},    {1000, false}, {1000, true},  // near, then far again
    };
    PanelClocks clocks;
    qint64 at = Start;
    for (const Step& s : steps) {
        SCOPED_TRACE(::testing::Message() << "at +" << (at - Start) << " offset " << s.offset);
        at += 60;
        const PanelClocks::Told told = measure(clocks, at, s.offset - 2, s.offset + 2);
        EXPECT_EQ(told.far.has_value(), s.far);
    }
}

// A measure that does not narrow (a hand entry's batch, whose row the link
// saw begin but not its asking) settles or doubts the clock only: agreeing,
// it leaves the clock as wide as it was; disagreeing, it puts it in doubt,
// and a later report on the clock kept tells nothing back.
TEST(PanelClock, AMeasureThatDoesNotNarrowSettlesOrDoubtsOnly)
{
    const auto loose = [](PanelClocks& clocks, qint64 at, qint64 lo, qint64 hi) {
        return clocks.measure(Panel::A, at,
                              {at + lo + StampSecondsEitherWay, at + hi - StampSecondsEitherWay}, at, false,
                              false);
    };
    PanelClocks clocks;
    measure(clocks, Start, 50, 90);
    loose(clocks, Start + 60, 80, 120);
    EXPECT_EQ(clocks.of(Panel::A)->Earliest, 50) << "agreeing, not narrowed";
    EXPECT_EQ(clocks.of(Panel::A)->Latest, 90);

    loose(clocks, Start + 120, -700, -600);
    ASSERT_TRUE(clocks.of(Panel::A)->Doubt) << "disagreeing: in doubt";
    const PanelClocks::Told kept = measure(clocks, Start + 180, 60, 70);
    EXPECT_TRUE(kept.kept);
    EXPECT_FALSE(kept.back) << "no certain change to tell back";
    EXPECT_EQ(kept.movedBy, 0);

    loose(clocks, Start + 240, -700, -600);
    const PanelClocks::Told changed = loose(clocks, Start + 300, -690, -650);
    EXPECT_TRUE(changed.changed) << "the doubt's side stands";
    EXPECT_EQ(clocks.of(Panel::A)->Earliest, -700);
    EXPECT_EQ(clocks.of(Panel::A)->Latest, -600) << "as the doubt measured it";
}

}  // namespace

// Any report was made before it came, whatever batch it is: neither side of
// the clock stands later than that. An edge it cuts within is narrowed, so
// that a later move within the old edges shows; one it falls short of (a
// stamp after its arrival) is not the clock's to judge here.
TEST(PanelClock, EveryReportWasMadeBeforeItCame)
{
    struct Case {
        const char* name;
        qint64 arrivedLess;  // its arrival less its stamp
        qint64 latest, doubtLatest;
    };
    const Case cases[] = {
        {"within the clock kept, short of the doubt", 50, 51, 120},
        {"beyond the clock kept, within the doubt", 80, 66, 81},
        {"within the doubt, by its end", 118, 66, 119},
        {"beyond both", 200, 66, 120},
        {"short of both: left alone", 10, 66, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelClocks clocks;
        measure(clocks, Start, 40, 66);
        measure(clocks, Start + 60, 70, 120);  // disagrees: the doubt
        ASSERT_TRUE(clocks.of(Panel::A)->Doubt);
        const quint64 before = clocks.revision();
        clocks.madeBefore(Panel::A, Start + 100, Start + 100 + c.arrivedLess);
        const PanelClock now = *clocks.of(Panel::A);
        EXPECT_EQ(now.Earliest, 40);
        EXPECT_EQ(now.Latest, c.latest);
        EXPECT_EQ(now.Doubt->Latest, c.doubtLatest);
        EXPECT_EQ(clocks.revision() != before, now.Latest != 66 || now.Doubt->Latest != 120);
    }
    // a clock open to any change is not narrowed
    PanelClocks clocks;
    measure(clocks, Start, 40, 66);
    clocks.doubtAnyway(Panel::A, Start + 10, false);
    clocks.madeBefore(Panel::A, Start + 100, Start + 150);
    EXPECT_TRUE(PanelClocks::anyway(*clocks.of(Panel::A)->Doubt));
    EXPECT_EQ(clocks.of(Panel::A)->Latest, 51);
}
