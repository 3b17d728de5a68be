// Composing delivery slips: layouts and loads against their exact lines.
#include "foundation/records.h"
#include "slip_fixture.h"
#include "slips/slip_composer.h"
#include "slips/slip_layout.h"

#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using slipfixture::layoutOf;

namespace {

// Builds one load whose schedule, mix and truck fields are padded to fixed widths, so trailing
// blanks show up in the expected lines. Every case starts from this load and changes only what its
// adjust step or its own fields set.
SlipInputs sampleLoad()
{
    SlipInputs in;
    in.load.MixNo = u"005"_s;
    in.load.ProductName = u"25-21-12  "_s;
    in.load.Volume = u"6.00"_s;
    in.load.TruckNo = u"012"_s;
    in.load.ScheduleNo = u"03"_s;
    in.load.QueueNote = u"A - 지금"_s;
    in.load.ShipperName = u"홍길동    "_s;
    in.schedule = blankRecord<ScheduleRecord>();
    in.schedule.CustomerNo = u"003"_s;
    in.schedule.CustomerName = u"대한건설(주)"_s + QString(12, u' ');  // 24 columns
    in.schedule.SiteName = u"서울 아파트 현장"_s + QString(8, u' ');   // 24 columns
    in.schedule.ShippedVolume = u"  12.00"_s;
    in.schedule.ShippedLoads = u"0002"_s;
    in.schedule.SiteDistance = u"015"_s;
    in.schedule.KsFlag = u"YES"_s;
    in.mix = blankRecord<MixRecord>();
    in.mix.MaxAggregateSize = u"25"_s;
    in.mix.NominalStrength = u"21.0"_s;
    in.mix.Slump = u"12"_s;
    in.mix.OrderType = u"0"_s;
    in.mix.CementName = u"포틀랜드"_s + QString(10, u' ');  // 18 columns
    in.mix.AirContent = u"4.51.5"_s;
    in.mix.Remarks1 = u"가수 금지"_s + QString(16, u' ');  // 25 columns
    in.truck = blankRecord<TruckRecord>();
    in.truck.DriverName = u"김철수  "_s;
    in.printDate = u"2026-12-12"_s;
    in.printTime = u"09:05:30"_s;
    return in;
}

// Spells out padding in the expected lines, so each column position can be counted by hand.
QString blanks(int n) { return QString(n, u' '); }

// One table row: name feeds SCOPED_TRACE, adjust edits the sample inputs before composing, and
// expected is the whole list of lines composeSlip must return, in order.
struct LayoutCase {
    const char* name;
    SlipLayout layout;
    std::function<void(SlipInputs&)> adjust;
    QStringList expected;
};

}  // namespace

TEST(SlipComposerTest, LayoutsAndLoadsGiveExactLines)
{
    // Leaves the inputs exactly as sampleLoad built them.
    const auto none = [](SlipInputs&) {};
    // Column values count from the line start. In the first case, 77 with "02" gives two lines of
    // one blank each. Item 12 at column 05 is "005" after five blanks. Item 63 at column 12 needs
    // four more blanks, since 5 + 3 + 4 = 12, and then prints "012". The 99 line ends the slip. In
    // the Hangul case, "A - 지금" is six characters but eight columns wide, so two blanks reach
    // column 10.
    const std::vector<LayoutCase> cases{
        {"blank lines, an item line, the end",
         layoutOf({{u"77"_s, u"02"_s}, {u"12"_s, u"05"_s, u"63"_s, u"12"_s}, {u"99"_s, u"11"_s}}),
         none,
         {u" "_s, u" "_s, blanks(5) + u"005"_s + blanks(4) + u"012"_s}},
        {"cell 1 blank prints nothing whatever cells 2-4 hold",
         layoutOf({{u"  "_s, u"  "_s, u"12"_s, u"05"_s, u"63"_s, u"10"_s}, {u"99"_s, u"11"_s}}),
         none,
         {}},
        {"a gap in cell 2 hides cells 3 and 4",
         layoutOf({{u"12"_s, u" 0"_s, u"  "_s, u"  "_s, u"63"_s, u"10"_s, u"61"_s, u"20"_s}}),
         none,
         {u"005"_s}},
        {"non-printing cell 1 adds no blanks; cell 2 stands at its own column",
         layoutOf({{u"11"_s, u"30"_s, u"42"_s, u"20"_s}}),
         none,
         {blanks(20) + u"대한건설(주)"_s + blanks(12)}},
        {"unknown and 88/77/99 codes as items take no room",
         layoutOf({{u"19"_s, u"10"_s, u"88"_s, u"05"_s, u"77"_s, u"03"_s, u"63"_s, u"04"_s}}),
         none,
         {blanks(4) + u"012"_s}},
        {"a wide item pushes the next one, which follows without a blank",
         layoutOf({{u"42"_s, u" 2"_s, u"12"_s, u"10"_s}}),
         none,
         {blanks(2) + u"대한건설(주)"_s + blanks(12) + u"005"_s}},
        {"Hangul counts two columns when the next cell is placed",
         layoutOf({{u"02"_s, u"  "_s, u"63"_s, u"10"_s}}),
         none,
         {u"A - 지금"_s + blanks(2) + u"012"_s}},
        {"fields print whole with their trailing blanks",
         layoutOf({{u"13"_s, u"  "_s, u"63"_s, u"05"_s, u"03"_s, u"14"_s, u"64"_s, u"20"_s}}),
         none,
         {u"25-21-12  "_s + u"012"_s + blanks(1) + u"홍길동    "_s + u"김철수  "_s}},
        {"an empty item still pads to its column",
         layoutOf({{u"12"_s, u"  "_s, u"02"_s, u"10"_s}}),
         [](SlipInputs& in) { in.load.QueueNote.clear(); },
         {u"005"_s + blanks(7)}},
        {"an item line whose cells print nothing is an empty line",
         layoutOf({{u"11"_s, u"10"_s}, {u"01"_s, u"05"_s}}),
         none,
         {QString(), QString()}},
        {"01 prints six = unless the KS flag is YES",
         layoutOf({{u"01"_s, u"03"_s, u"12"_s, u"12"_s}}),
         [](SlipInputs& in) { in.schedule.KsFlag = u"NO "_s; },
         {blanks(3) + u"======"_s + blanks(3) + u"005"_s}},
        {"22 prints 몰탈 for a mortar, 26 the air content with its tolerance",
         layoutOf({{u"22"_s, u"  "_s, u"26"_s, u"05"_s},
                   {u"21"_s, u"  "_s, u"22"_s, u"03"_s, u"23"_s, u"08"_s, u"24"_s, u"11"_s}}),
         [](SlipInputs& in) { in.mix.NominalStrength = u"00.0"_s; },
         {u"몰탈 4.5+/-1.5"_s, u"25 몰탈 12 0"_s}},
        {"26 of a blank air content",
         layoutOf({{u"26"_s, u"  "_s}, {u"22"_s, u"  "_s}}),
         [](SlipInputs& in) { in.mix = blankRecord<MixRecord>(); },
         {u"   +/-   "_s, u"    "_s}},
        {"52, 55 and 56 take the print date and time apart",
         layoutOf({{u"52"_s, u"02"_s, u"55"_s, u"20"_s, u"56"_s, u"24"_s}}),
         none,
         {u"  2026    12    12  09  05"_s}},
        {"remarks, cement, customer number, site and distance",
         layoutOf({{u"25"_s, u"  "_s, u"31"_s, u"20"_s},
                   {u"41"_s, u"  "_s, u"51"_s, u"04"_s, u"57"_s, u"28"_s},
                   {u"32"_s, u"  "_s, u"61"_s, u"26"_s}}),
         none,
         {u"포틀랜드"_s + blanks(10) + blanks(2) + u"가수 금지"_s + blanks(16),
          u"003 서울 아파트 현장"_s + blanks(8) + u"015"_s, blanks(25) + blanks(1) + u"6.00"_s}},
        {"77 with 00 or blank column prints nothing; 2.5 prints two",
         layoutOf({{u"77"_s, u"00"_s}, {u"77"_s, u"  "_s}, {u"77"_s, u"2."_s}, {u"12"_s, u"  "_s}}),
         none,
         {u" "_s, u" "_s, u"005"_s}},
        {"printing stops at the first 99 line",
         layoutOf({{u"12"_s, u"  "_s}, {u"99"_s, u"11"_s}, {u"63"_s, u"  "_s}, {u"99"_s, u"12"_s}}),
         none,
         {u"005"_s}},
        {"a negative column counts as 0",
         layoutOf({{u"12"_s, u"-5"_s, u"63"_s, u"-1"_s}}),
         none,
         {u"005012"_s}},
        {"control characters inside field texts print as blanks",
         layoutOf({{u"42"_s, u"  "_s, u"12"_s, u"26"_s}}),
         [](SlipInputs& in) {
             // The escape and the carriage return inside the name each print as one blank, which
             // keeps the name at its full width of 24 columns.
             in.schedule.CustomerName = u"AB\x1b"
                                        "C\rD"_s
                 + blanks(18);
         },
         {u"AB C D"_s + blanks(18) + blanks(2) + u"005"_s}},
    };
    // Each case gets a fresh sample load, so an adjust step in one case cannot leak into the next.
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        SlipInputs in = sampleLoad();
        c.adjust(in);
        EXPECT_EQ(composeSlip(c.layout, in).lines, c.expected);
    }
}

// Item 62 prints the shipped volume plus the volumes of queued loads on the same order line, and
// item 65 prints the shipped load count plus their number.
TEST(SlipComposerTest, QueuedLoadsOfTheSameOrderLineCountIntoTotals)
{
    const SlipLayout layout = layoutOf({{u"62"_s, u"  "_s, u"65"_s, u"10"_s}});
    struct Case {
        const char* name;
        QString shippedVolume, shippedLoads, scheduleNo;
        std::vector<QueuedLoad> queued;
        QString expected;
    };
    // Worked case two: 12.00 + 6.00 + 4.50 = 22.50 and 2 + 2 = 4. The "01" row is skipped because
    // its line differs, whichever panel or position it sits in. In the last case, 99999.9 + 6.00
    // overflows seven columns and still prints in full.
    const std::vector<Case> cases{
        {"the just-reserved load of a fresh line",
         u"0000000"_s,
         u"0000"_s,
         u"03"_s,
         {{u"03"_s, u"6.00"_s}},
         u"   6.00    1"_s},
        {"rows of both panels with the same line, whatever their place",
         u"  12.00"_s,
         u"0002"_s,
         u"03"_s,
         {{u"03"_s, u"6.00"_s}, {u"01"_s, u"5.00"_s}, {u"03"_s, u"4.50"_s}},
         u"  22.50    4"_s},
        {"the line is compared as text: 3 is not 03",
         u"  12.00"_s,
         u"0002"_s,
         u"03"_s,
         {{u"3"_s, u"6.00"_s}},
         u"  12.00    2"_s},
        {"no queued loads and a blank schedule line start from 0",
         u"       "_s,
         u"    "_s,
         u"03"_s,
         {},
         u"   0.00    0"_s},
        {"a total wider than seven columns prints whole",
         u"99999.9"_s,
         u"9999"_s,
         u"03"_s,
         {{u"03"_s, u"6.00"_s}},
         u"100005.90  10000"_s},
    };
    // Only the schedule totals, the load's line and the queue vary here. Everything else stays as
    // sampleLoad built it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SlipInputs in = sampleLoad();
        in.schedule.ShippedVolume = c.shippedVolume;
        in.schedule.ShippedLoads = c.shippedLoads;
        in.load.ScheduleNo = c.scheduleNo;
        in.queued = c.queued;
        EXPECT_EQ(composeSlip(layout, in).lines, QStringList{c.expected});
    }
}

// Only the last 99 line decides the length. The valid values fit six lines per unit less two: 11
// gives 64, 12 gives 70, 42 gives 250. Code 43, zero, blank, or a last 99 line of 50 gives no
// length, even when an earlier 99 line was valid.
TEST(SlipComposerTest, PageLengthComesFromTheLast99Line)
{
    struct Case {
        SlipLayout layout;
        std::optional<int> expected;
    };
    const std::vector<Case> cases{
        {layoutOf({{u"12"_s, u"  "_s}}), std::nullopt},
        {layoutOf({{u"99"_s, u"11"_s}}), 64},
        {layoutOf({{u"99"_s, u" 1"_s}}), 4},
        {layoutOf({{u"99"_s, u"42"_s}}), 250},
        {layoutOf({{u"99"_s, u"43"_s}}), std::nullopt},
        {layoutOf({{u"99"_s, u" 0"_s}}), std::nullopt},
        {layoutOf({{u"99"_s, u"  "_s}}), std::nullopt},
        {layoutOf({{u"99"_s, u"11"_s}, {u"99"_s, u"12"_s}}), 70},
        {layoutOf({{u"99"_s, u"11"_s}, {u"99"_s, u"50"_s}}), std::nullopt},
    };
    // The index alone identifies a failing case, since these rows carry no name.
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(slipPageLength(cases[i].layout), cases[i].expected);
    }
    // The command is the escape byte, then 'C', then the length as one byte; 64 is the byte 0x40.
    EXPECT_EQ(slipPageLengthCommand(64),
              QByteArray("\x1b"
                         "C"
                         "\x40"));
}

// The 77 line with column 01 yields one blank line, item 12 yields "005", and the preview adds a
// row of 50 stars after the composed lines.
TEST(SlipComposerTest, PreviewEndsWithFiftyStars)
{
    const SlipLayout layout = layoutOf({{u"77"_s, u"01"_s}, {u"12"_s, u"  "_s}});
    EXPECT_EQ(slipPreviewLines(composeSlip(layout, sampleLoad())),
              (QStringList{u" "_s, u"005"_s, QString(50, u'*')}));
}

// The editor list is fixed. Codes missing from it, such as "19", or a blank code, map to an empty
// entry rather than failing.
TEST(SlipItemCodesTest, EditorListHolds31EntriesInTheirFixedOrder)
{
    const QStringList& list = slipItemCodeList();
    ASSERT_EQ(list.size(), 31);
    EXPECT_EQ(list.first(), u"01  ======"_s);
    EXPECT_EQ(list.last(), u"99  용지크기(인치)"_s);
    EXPECT_EQ(slipItemListEntry(u"26"_s), u"26  공기량 "_s);
    EXPECT_EQ(slipItemListEntry(u"63"_s), u"63  차량번호"_s);
    EXPECT_EQ(slipItemListEntry(u"  "_s), QString());
    EXPECT_EQ(slipItemListEntry(u"19"_s), QString());
    QStringList codes;
    // The first two characters of each entry are its code, which is how the editor matches stored
    // codes to list entries.
    for (const QString& e : list)
        codes << e.left(2);
    EXPECT_EQ(
        codes.join(u','),
        u"01,02,03,11,12,13,21,22,23,24,25,26,31,32,33,34,41,42,51,52,55,56,57,61,62,63,64,65,77,88,99"_s);
}
