// Whose load a batch report is, on the evidence of when it was made: a
// prompt report by its arrival, another by its stamp on the panel's clock as
// measured; a stamp that cannot be true decides nothing, and where nothing
// decides, no load settled as not batched is taken and no row the panel was
// asked for is passed over.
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
    c.Index = n;
    c.Asked = asked;
    c.AskedAt = askedAt;
    return c;
}

LoadCandidate settled(int index, qint64 at, Answer answer)
{
    LoadCandidate c;
    c.Is = Kind::Settled;
    c.Index = index;
    c.SettledAt = at;
    c.Answer = answer;
    return c;
}

// The panel's clock as measured: a second or two either way of this computer's.
const PanelClock Measured{Panel::A, -2, 2};

BatchEvidence late(std::optional<qint64> stamped, std::optional<PanelClock> clock = Measured)
{
    return {stamped, T, std::nullopt, clock};
}

BatchEvidence prompt(std::optional<qint64> stamped, std::optional<PanelClock> clock = Measured)
{
    return {stamped, T, promptlyMade(T, 0.3), clock};
}

struct Owner {
    std::optional<Kind> is;  // nothing: no order line
    int index = 0;
};

TEST(BatchOwnerTest, EachReportGoesToTheLoadItsBatchCanBe)
{
    const LoadCandidate asked = row(1, true, T - 90);
    const LoadCandidate waiting = row(2, false);
    const LoadCandidate batched = settled(0, T - 300, Answer::EnterByHand);
    const LoadCandidate notBatched = settled(1, T - 600, Answer::Deleted);
    struct Case {
        const char* name;
        std::vector<LoadCandidate> loads;
        BatchEvidence evidence;
        Owner owner;
        int mayBe = 0;  // loads named to the clerk; 0: the evidence decided
        bool clockMoved = false;
        bool mayLetGo = false;
    };
    const Case cases[] = {
        // told by the time
        {"made before the settling, on the clock as measured", {batched}, late(T - 400), {Kind::Settled, 0}},
        {"made after the settling: no order line", {batched}, late(T - 100), {}},
        {"two settled loads, made between their settlings: the second's",
         {notBatched, batched},
         late(T - 580),
         {Kind::Settled, 0}},
        {"two settled loads, made before both: the first settled",
         {batched, notBatched},
         late(T - 700),
         {Kind::Settled, 1}},
        {"made 20 s after a later load of its key was asked for: that load's",
         {batched, row(1, true, T - 290)},
         late(T - 270),
         {Kind::Queued, 1}},
        {"reported at once, 20 s after a later load was asked for: that load's",
         {settled(0, T - 25, Answer::Deleted), row(1, true, T - 20)},
         prompt(T - 3600 * 3),
         {Kind::Queued, 1},
         0,
         true},
        {"made before the row was asked for: the settled load's",
         {batched, asked},
         late(T - 400),
         {Kind::Settled, 0}},
        {"a row the panel was asked for, reported at once",
         {asked, waiting},
         prompt(T),
         {Kind::Queued, 1},
         0,
         false,
         true},
        {"a row waiting (put back) that the panel batched all the same",
         {waiting},
         late(T - 10),
         {Kind::Queued, 2}},
        {"the margin cannot tell a row asked for from a settled load: the row, and the clerk is asked",
         {settled(0, T - 100, Answer::EnterByHand), row(1, true, T - 101)},
         late(T - 100),
         {Kind::Queued, 1},
         2},
        // the time decides nothing
        {"no clock measured yet: a load settled as batched",
         {batched},
         late(T - 400, std::nullopt),
         {Kind::Settled, 0}},
        {"no clock measured yet: a load settled as not batched is not ordered again",
         {notBatched},
         late(T - 700, std::nullopt),
         {},
         1},
        {"no clock: of two settled, the one settled as batched",
         {notBatched, batched},
         late(T - 700, std::nullopt),
         {Kind::Settled, 0},
         2},
        {"no clock: a row asked for comes before a settled load",
         {batched, asked},
         late(T - 400, std::nullopt),
         {Kind::Queued, 1},
         2},
        {"no clock: a row waiting after a load settled as batched",
         {waiting, batched},
         late(T - 400, std::nullopt),
         {Kind::Settled, 0},
         2},
        {"the clock moved an hour ahead: made after it came",
         {batched},
         late(T - 200 + 3600),
         {Kind::Settled, 0},
         0,
         true},
        {"stamped after it came within the margin", {batched}, late(T + 1), {}},
        {"a date that cannot be read: the row asked for, the clerk asked",
         {batched, asked},
         late(std::nullopt),
         {Kind::Queued, 1},
         2,
         true},
        {"a date that cannot be read: nothing ordered again", {notBatched}, late(std::nullopt), {}, 1, true},
        {"a prompt report whose date cannot be read lets nothing go",
         {asked},
         prompt(std::nullopt),
         {Kind::Queued, 1},
         0,
         true,
         false},
        {"a prompt report against a moved clock is placed by its arrival",
         {batched, asked},
         prompt(T - 3600),
         {Kind::Queued, 1},
         0,
         true,
         false},
        {"nothing of its key", {}, prompt(T), {}, 0, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BatchOwner owner
            = OwnerOfBatch(QList<LoadCandidate>(c.loads.begin(), c.loads.end()), c.evidence);
        ASSERT_EQ(owner.Load.has_value(), c.owner.is.has_value());
        if (owner.Load) {
            EXPECT_EQ(owner.Load->Is, *c.owner.is);
            EXPECT_EQ(owner.Load->Index, c.owner.index);
        }
        EXPECT_EQ(owner.MayBe.size(), c.mayBe);
        if (owner.Load && !owner.MayBe.isEmpty()) {
            EXPECT_EQ(owner.MayBe.front().Is, owner.Load->Is) << "the load taken is named first";
            EXPECT_EQ(owner.MayBe.front().Index, owner.Load->Index);
        }
        EXPECT_EQ(owner.ClockMoved, c.clockMoved);
        EXPECT_EQ(owner.MayLetGo, c.mayLetGo);
    }
}

// A prompt report was made between the status that said the panel was
// batching it (less what the panel's stamp may lag) and its arrival; a late
// one within the clock's margin, never after its arrival.
TEST(BatchOwnerTest, WhenTheBatchWasMade)
{
    const MadeWithin p = promptlyMade(T, 2.2);
    EXPECT_EQ(p.Earliest, T - 3 - PromptSlackSeconds);
    EXPECT_EQ(p.Latest, T);
    const BatchOwner byClock = OwnerOfBatch({}, late(T - 1));
    ASSERT_TRUE(byClock.Made);
    EXPECT_EQ(byClock.Made->Earliest, T - 3);
    EXPECT_EQ(byClock.Made->Latest, T) << "not after its arrival";
    EXPECT_FALSE(OwnerOfBatch({}, late(T + 3)).Made) << "made after it came: the clock was moved";
}

}  // namespace
