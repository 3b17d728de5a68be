// Rules of one order line: box padding, balance volume, admixture text, the
// check before a save, and the guards around saving and blanking.
#include "schedule/order_line.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace schedule;

struct PadCase {
    int box;
    QString typed;
    QString padded;
};

void PrintTo(const PadCase& c, std::ostream* os) { *os << c.box << " \"" << c.typed.toStdString() << '"'; }

class PadBoxTest : public testing::TestWithParam<PadCase> { };

TEST_P(PadBoxTest, EnterPadsToTheBoxLength)
{
    const PadCase& c = GetParam();
    EXPECT_EQ(padBoxText(c.box, c.typed), c.padded);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, PadBoxTest,
    testing::Values(PadCase{1, u"12"_s, u"0000012"_s},  // planned volume
                    PadCase{1, u"A1"_s,
                            u"00000A1"_s},  // padding does not judge the text; the box and the save do
                    PadCase{3, u"7"_s, u"0007"_s},                         // loads
                    PadCase{4, u"9"_s, u"09"_s},                           // start hour
                    PadCase{7, u"15"_s, u"015"_s},                         // distance
                    PadCase{10, u"1000000"_s, u"0001000000"_s},            // balance
                    PadCase{0, u"A-7"_s, u"A-7       "_s},                 // order number: text
                    PadCase{8, u"급함"_s, u"급함"_s + QString(20, u' ')},  // remarks: display columns
                    PadCase{1, QString(), QString()},                      // an empty box stays empty
                    PadCase{1, u"1234567"_s, u"1234567"_s}));

TEST(OrderLineTest, NamesArePaddedWithBlanksByDisplayColumns)
{
    EXPECT_EQ(padNameText(u"현장"_s), u"현장"_s + QString(20, u' '));
    EXPECT_EQ(padNameText(u"가나다라마바사아자차카타"_s), u"가나다라마바사아자차카타"_s);
    EXPECT_EQ(padNameText(QString()), QString());
}

struct BalanceCase {
    QString price, balance, current, expected;
};

void PrintTo(const BalanceCase& c, std::ostream* os)
{
    *os << '"' << c.price.toStdString() << "\" \"" << c.balance.toStdString() << '"';
}

class BalanceVolumeTest : public testing::TestWithParam<BalanceCase> { };

TEST_P(BalanceVolumeTest, WholePartOfBalanceOverPrice)
{
    const BalanceCase& c = GetParam();
    EXPECT_EQ(balanceVolumeText(c.price, c.balance, c.current), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BalanceVolumeTest,
    testing::Values(BalanceCase{u"0050000"_s, u"0001000000"_s, u"       "_s, u"20"_s},
                    BalanceCase{u"0000300"_s, u"0000001000"_s, u"x"_s, u"3"_s},
                    BalanceCase{u"0000000"_s, u"0001000000"_s, u"0000012"_s, u"0000012"_s},
                    BalanceCase{u"       "_s, u"0001000000"_s, u"0000012"_s, u"0000012"_s},
                    BalanceCase{u"0050000"_s, u"0000000000"_s, u"7"_s, u"7"_s},
                    BalanceCase{u"0000001"_s, u"9999999999"_s, u""_s, u"9999999999"_s}));

struct AdmixtureCase {
    bool newLine;
    QString name, lineClass, k, expected;
};

void PrintTo(const AdmixtureCase& c, std::ostream* os)
{
    *os << (c.newLine ? "new" : "stored") << " class " << c.lineClass.toStdString() << " pick "
        << c.k.toStdString();
}

class AdmixturePickTest : public testing::TestWithParam<AdmixtureCase> { };

TEST_P(AdmixturePickTest, TextByClass)
{
    const AdmixtureCase& c = GetParam();
    EXPECT_EQ(admixtureTextForPick(c.newLine, c.name, c.lineClass, c.k), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdmixturePickTest,
    testing::Values(AdmixtureCase{true, u"아무거나  "_s, u"4"_s, u"1"_s, u"지연제    "_s},
                    AdmixtureCase{true, u""_s, u""_s, u"2"_s, u"조강제    "_s},
                    AdmixtureCase{false, u"지연제    "_s, u"1"_s, u"3"_s, u"고유동화제"_s},
                    // A new line starts class 4 with blanks.
                    AdmixtureCase{true, u"AE제      "_s, u"4"_s, u"4"_s, QString(10, u' ')},
                    // An existing class-4 line keeps its typed name ...
                    AdmixtureCase{false, u"AE제      "_s, u"4"_s, u"4"_s, u"AE제      "_s},
                    // ... but a line that was another class gets blanks.
                    AdmixtureCase{false, u"지연제    "_s, u"1"_s, u"4"_s, QString(10, u' ')},
                    // Any other class leaves the text as started.
                    AdmixtureCase{false, u"지연제    "_s, u"1"_s, u" "_s, u"지연제    "_s},
                    AdmixtureCase{true, u"지연제    "_s, u"1"_s, u" "_s, QString(10, u' ')}));

TEST(OrderLineTest, NewLineNeedsKindAndPlannedVolumeButBlanksPass)
{
    ScheduleRecord before;
    before.KsFlag = u"YES"_s;
    ScheduleRecord line = newLineValues(before);
    EXPECT_EQ(line.KsFlag, u"YES"_s);
    EXPECT_EQ(firstMissingField(line), 0);  // kind "" must be picked
    line.OrderKind = u"1"_s;
    EXPECT_EQ(firstMissingField(line), 3);  // customer number: set by the save
    line.CustomerNo = line.SiteNo = u"004"_s;
    line.CustomerName = line.SiteName = QString(24, u' ');
    EXPECT_EQ(firstMissingField(line), 7);  // mix number: the mix pick sets it
    line.MixNo = u"001"_s;
    line.ProductName = u"25-21-150 "_s;
    line.AdmixtureClass = u"1"_s;
    EXPECT_EQ(firstMissingField(line), 10);  // planned volume
    line.PlannedVolume = u"0000006"_s;
    EXPECT_EQ(firstMissingField(line), -1);
    // A blanked line passes the check: its fields are blanks, not empty.
    EXPECT_EQ(firstMissingField(blankedLineValues()), -1);
}

TEST(OrderLineTest, StoredCountersWinUnlessTyped)
{
    ScheduleRecord shown;
    shown.OrderedVolume = u"0000000"_s;
    shown.ShippedVolume = u"0000000"_s;
    shown.ShippedLoads = u"0000"_s;
    ScheduleRecord stored;
    stored.OrderedVolume = u"  12.00"_s;
    stored.ShippedVolume = u"   6.00"_s;
    stored.ShippedLoads = u"0001"_s;

    ScheduleRecord a = shown;
    takeStoredCounters(a, stored, false, false);
    EXPECT_EQ(a.OrderedVolume, u"  12.00"_s);
    EXPECT_EQ(a.ShippedVolume, u"   6.00"_s);
    EXPECT_EQ(a.ShippedLoads, u"0001"_s);

    ScheduleRecord b = shown;
    b.ShippedVolume = u"0000030"_s;
    takeStoredCounters(b, stored, true, false);
    EXPECT_EQ(b.OrderedVolume, u"  12.00"_s);
    EXPECT_EQ(b.ShippedVolume, u"0000030"_s);
    EXPECT_EQ(b.ShippedLoads, u"0001"_s);
}

TEST(OrderLineTest, QueuedLoadHoldsItsLineOnItsDayOnly)
{
    ProgramState state;
    QueueRow& row = state.QueueB.row(2);
    row.OrderLine = u"03"_s;
    row.Day = u"20261212"_s;
    EXPECT_TRUE(lineHeldByQueue(state, 3, u"20261212"_s));
    EXPECT_FALSE(lineHeldByQueue(state, 3, u"20261213"_s));
    EXPECT_FALSE(lineHeldByQueue(state, 4, u"20261212"_s));
    row.Day.clear();  // a row without a day of its own
    EXPECT_TRUE(lineHeldByQueue(state, 3, u"20261213"_s));
    state.QueueB.clearRow(2);
    EXPECT_FALSE(lineHeldByQueue(state, 3, u"20261212"_s));
}

TEST(OrderLineTest, MixPickItemIsNumberProductAndClass)
{
    LookupEntry mix{u"007"_s, u"25-21-150 "_s, u"4"_s, u"YES"_s};
    EXPECT_EQ(mixPickItem(7, mix), u"007 25-21-150  4"_s);
    EXPECT_EQ(mixPickItem(7, mix).size(), 16);
}
