// The test mode's panel replies, built from the queue rows.
#include "dispatch/test_simulator.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

QueueRow load(const QString& mix, const QString& volume, const QString& truck,
              const QString& product = u"25-21-150 "_s)
{
    QueueRow r;
    r.OrderLine = u"01"_s;
    r.MixNo = mix;
    r.LoadVolume = volume;
    r.TruckNo = truck;
    r.ProductName = product;
    return r;
}

}  // namespace

TEST(TestModeTest, ReplyCodesInListOrder)
{
    EXPECT_EQ(TestMode::replyCodes(),
              QStringList({u"END"_s, u"OK!"_s, u"OK1"_s, u"OK2"_s, u"OK3"_s, u"OK4"_s, u"OK5"_s, u"OK6"_s,
                           u"OK7"_s, u"OK8"_s, u"OK9"_s, u"NO!"_s, u"SCR"_s}));
}

TEST(TestModeTest, StatusReportSlotsFromRowsOneToThree)
{
    DispatchQueue q;
    q.row(1) = load(u"012"_s, u"6.10"_s, u"105"_s);
    q.row(2) = load(u"007"_s, u"0.50"_s, u"034"_s);
    const QString scr = TestMode::statusReport(q);
    EXPECT_EQ(scr, u"SCR012610105   007050034      000      "_s);
    EXPECT_EQ(scr.size(), 39);
}

TEST(TestModeTest, OtherCodesAreSentAlone)
{
    DispatchQueue q;
    FakeClock clock;
    for (const QString& code : {u"OK!"_s, u"OK5"_s, u"NO!"_s})
        EXPECT_EQ(TestMode::replyPayload(code, q, clock), code);
    EXPECT_EQ(TestMode::replyPayload(u"SCR"_s, q, clock).left(3), u"SCR"_s);
}

TEST(TestModeTest, BatchReportDrawsWeightsThenSerial)
{
    DispatchQueue q;
    q.row(1) = load(u"012"_s, u"6.00"_s, u"105"_s);
    FakeClock clock;
    clock.setDate(u"2026-12-12"_s);
    clock.setTime(u"10:20:30"_s);
    // Six weights of 0..9999, three of 0..999, four of 0..99, then the serial.
    // 0.29 x 100 in single precision is 29 (in double it would be 28).
    clock.scriptRandom({0.5, 0.1234, 0, 0.99995, 0.25, 0.75, 0.5, 0.1, 0.9, 0.29, 0.05, 0.5, 0.999, 0.5});
    const QString end = TestMode::batchReport(q, clock);
    EXPECT_EQ(end,
              u"END4999"_s + u"2026-12-12"_s + u"10:20:30"_s + u"012600105"_s + u"25-21-150 "_s + u"05000"_s
                  + u"01234"_s + u"00000"_s + u"09999"_s + u"02500"_s + u"07500"_s + u"00500"_s + u"00100"_s
                  + u"00900"_s + u"00029"_s + u"00005"_s + u"00050"_s + u"00099"_s);
    EXPECT_EQ(end.size(), 109);
}

// A draw just below 1 rounds to 1 in single precision; the figures still stay
// within their ranges.
TEST(TestModeTest, DrawsJustBelowOneStayInRange)
{
    DispatchQueue q;
    q.row(1) = load(u"012"_s, u"6.00"_s, u"105"_s);
    FakeClock clock;
    for (int i = 0; i < 14; ++i)
        clock.scriptRandom({0.99999999});
    const QString end = TestMode::batchReport(q, clock);
    EXPECT_EQ(end.mid(3, 4), u"9998"_s);
    EXPECT_EQ(end.mid(44),
              QString(u"09999"_s).repeated(6) + QString(u"00999"_s).repeated(3)
                  + QString(u"00099"_s).repeated(4));
}

TEST(TestModeTest, BatchReportForAnEmptyRowKeepsItsLength)
{
    DispatchQueue q;
    FakeClock clock;
    clock.setDate(u"2026-12-12"_s);
    clock.setTime(u"10:20:30"_s);
    const QString end = TestMode::batchReport(q, clock);
    EXPECT_EQ(end.size(), 109);
    EXPECT_EQ(end.mid(25, 19), u"   000   "_s + QString(10, u' '));
    // chosen in the picker with nothing queued: a panel reports only the
    // loads dispatched to it, so there is nothing to send
    EXPECT_EQ(TestMode::replyPayload(u"END"_s, q, clock), u""_s);
    q.row(1) = load(u"012"_s, u"6.00"_s, u"105"_s);
    EXPECT_EQ(TestMode::replyPayload(u"END"_s, q, clock).size(), 109);
}

TEST(TestModeTest, SameSequenceOnEveryRun)
{
    DispatchQueue q;
    q.row(1) = load(u"012"_s, u"6.00"_s, u"105"_s);
    FakeClock first, second;
    EXPECT_EQ(TestMode::batchReport(q, first), TestMode::batchReport(q, second));
}
