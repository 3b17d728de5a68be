// What a panel's status report makes of a queue: the listed keys matched to
// the rows one slot each, and the status each row takes.
#include "dispatch/status_report.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString Sent = u"전송"_s;
const QString Batching = u"금회"_s;
const QString Reserved = u"예약"_s;
const QString Held = u"확인"_s;

// Rows 1 and 2 share key k, row 3 holds other and row 4 has none; each case gives the keys in the
// report's three slots and the Listing expected for queue rows 1 to 4.
TEST(StatusReportTest, EachRowTakesASlotOfItsOwn)
{
    DispatchQueue q;
    const QByteArray k = "007600101", other = "007500102";
    for (int r = 1; r <= 4; ++r)
        q.row(r).OrderLine = u"01"_s;
    q.row(1).Key = k;
    q.row(2).Key = k;  // the same truck allowed twice
    q.row(3).Key = other;
    // row 4 was never requested: no key
    const std::array<bool, DispatchQueue::Rows> all{true, true, true, true, true};
    struct Case {
        const char* name;
        std::array<QByteArray, 3> slotKeys;
        std::array<Listing, 4> want;
    };
    // A match in the first slot gives Batching and one in a later slot gives Reserved, and each
    // slot takes the first row with its key that no earlier slot has taken: with {k, k, other},
    // slot 1 takes row 1, slot 2 passes over row 1 to take row 2, and slot 3 takes row 3.
    const Case cases[] = {
        {"listed once: the first row only",
         {k, {}, {}},
         {Listing::Batching, Listing::Absent, Listing::Absent, Listing::Absent}},
        {"listed twice: a slot each",
         {k, k, other},
         {Listing::Batching, Listing::Reserved, Listing::Reserved, Listing::Absent}},
        {"in reserve only",
         {other, {}, k},
         {Listing::Reserved, Listing::Absent, Listing::Batching, Listing::Absent}},
        {"a blank slot names no row",
         {"         ", {}, {}},
         {Listing::Absent, Listing::Absent, Listing::Absent, Listing::Absent}},
    };
    // A key made only of blanks matches no row, not even row 4, which was never given a key.
    for (const auto& c : cases) {
        const auto got = MatchStatusSlots(q, c.slotKeys, all);
        for (int r = 0; r < 4; ++r)
            EXPECT_EQ(got[r], c.want[r]) << c.name << ", row " << r + 1;
    }
    // a row not considered takes no slot, so the next row of its key may
    std::array<bool, DispatchQueue::Rows> notFirst = all;
    // With row 1 left out, the single slot listing k passes over it and takes row 2, which is
    // Batching because the match is in the first slot.
    notFirst[0] = false;
    const auto got = MatchStatusSlots(q, {k, {}, {}}, notFirst);
    EXPECT_EQ(got[0], Listing::Absent);
    EXPECT_EQ(got[1], Listing::Batching);
}

TEST(StatusReportTest, StatusARowTakes)
{
    struct Case {
        const char* name;
        QString before;
        Listing listing;
        RowRequest request;
        bool cancelHanded;
        QString after;
        bool answered;
        bool cancelled;
    };
    // A listed row takes Batching or Reserved from its Listing whatever it held, and counts as
    // answered only when its request was Waiting or Doubtful. An absent row keeps its status while
    // a request is Waiting, and becomes Held and answered while one is Doubtful. With no request,
    // Sent, Batching and Reserved become Held, and a row with no status stays as it is. The
    // exception is a Reserved row whose cancellation was handed over: it stays Reserved and is
    // marked cancelled.
    const Case cases[] = {
        {"listed batching", Sent, Listing::Batching, RowRequest::None, false, Batching, false, false},
        {"listed in reserve", Batching, Listing::Reserved, RowRequest::None, false, Reserved, false, false},
        {"listed: its lost answer", Sent, Listing::Batching, RowRequest::Waiting, false, Batching, true,
         false},
        {"listed after the line came back", Sent, Listing::Reserved, RowRequest::Doubtful, false, Reserved,
         true, false},
        {"held, listed again", Held, Listing::Batching, RowRequest::None, false, Batching, false, false},
        {"waiting here", u""_s, Listing::Absent, RowRequest::None, false, u""_s, false, false},
        {"request on an open line not answered: the report is older", Sent, Listing::Absent,
         RowRequest::Waiting, false, Sent, false, false},
        {"request before the line was lost, not held by the panel", Sent, Listing::Absent,
         RowRequest::Doubtful, false, Held, true, false},
        {"answered, then gone", Sent, Listing::Absent, RowRequest::None, false, Held, false, false},
        {"batching, then gone", Batching, Listing::Absent, RowRequest::None, false, Held, false, false},
        {"reserved, then gone", Reserved, Listing::Absent, RowRequest::None, false, Held, false, false},
        {"reserved, its cancellation handed over", Reserved, Listing::Absent, RowRequest::None, true,
         Reserved, false, true},
        {"held stays held", Held, Listing::Absent, RowRequest::None, false, Held, false, false},
    };
    for (const auto& c : cases) {
        const StatusVerdict v = StatusVerdictFor(c.before, c.listing, c.request, c.cancelHanded);
        EXPECT_EQ(v.status, c.after) << c.name;
        EXPECT_EQ(v.answered, c.answered) << c.name;
        EXPECT_EQ(v.cancelled, c.cancelled) << c.name;
    }
}

}  // namespace
