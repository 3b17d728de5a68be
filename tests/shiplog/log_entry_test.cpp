// The entry editor's rules without a screen: what a key release leaves in a
// box, the weight masks, the check of a gathered entry and the pick lists.
#include "platform/cp949.h"
#include "shiplog/log_entry.h"
#include "support/sample_records.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// One key release in a date or time box: the box text before the release, whether the key was
// Enter, the text the box should then hold, and whether the box should count as complete.
struct KeyCase {
    QString text;
    bool enter;
    QString expected;
    bool complete;
};

TEST(LogEntryKeysTest, DateAndTimeBoxesFilterTheLastCharacterAndFillOnEnter)
{
    // A release looks only at the last character. A digit or "-" at the end stays, a letter goes,
    // and a letter further in is left alone. Completion comes from the length reaching the width,
    // here ten, or from Enter on a box that is not empty.
    const KeyCase cases[] = {
        {u"2024-05-0"_s, false, u"2024-05-0"_s, false},
        {u"2024-05-07"_s, false, u"2024-05-07"_s, true},  // the tenth character completes
        {u"2024-05-0x"_s, false, u"2024-05-0"_s, false},  // a letter at the end goes
        {u"20x4-05-07"_s, false, u"20x4-05-07"_s, true},  // one inside stays
        {u"x"_s, false, u""_s, false},
        {u"2024.5"_s, false, u"2024.5"_s, false},
        {u"2024-5-1"_s, true, u"2024-5-1  "_s, true},  // Enter fills with blanks
        {u""_s, true, u""_s, false},                   // an empty box stays empty
    };
    for (const auto& c : cases) {
        const auto r = logentry::dateTimeKeyUp(c.text, logentry::DateWidth, c.enter);
        EXPECT_EQ(r.text, c.expected) << c.text.toStdString();
        EXPECT_EQ(r.complete, c.complete) << c.text.toStdString();
    }
    // The time box completes at eight characters and keeps a trailing ":". On Enter, "8:1" is
    // padded with five blanks to reach the same eight columns.
    const auto time = logentry::dateTimeKeyUp(u"08:15:3:"_s, logentry::TimeWidth, false);
    EXPECT_EQ(time.text, u"08:15:3:"_s);
    EXPECT_TRUE(time.complete);
    EXPECT_EQ(logentry::dateTimeKeyUp(u"8:1"_s, logentry::TimeWidth, true).text, u"8:1     "_s);
}

TEST(LogEntryKeysTest, WeightBoxesPadOnEnterAndRewriteByTheirMaskWhenComplete)
{
    // A box number picks the weight mask. In these cases box 1 gives five zero-padded digits,
    // boxes 7 and 8 give one decimal as in "150.0", boxes 10 and 13 give two decimals as in
    // "03.00", and box 6 is only padded on Enter.
    struct WeightCase {
        int box;
        QString text;
        bool enter;
        QString expected;
        bool complete;
    };
    // Box 8 with "00150" shows the mask turning a five-digit whole number into one decimal place,
    // 150 becoming "150.0". Box 10 does the same with two places, 3 becoming "03.00".
    const WeightCase cases[] = {
        {1, u"2"_s, true, u"00002"_s, true},
        {7, u"105"_s, true, u"105.0"_s, true},
        {7, u"10.5"_s, true, u"010.5"_s, true},
        {8, u"00150"_s, true, u"150.0"_s, true},
        {8, u"00150"_s, false, u"150.0"_s, true},  // any key that completes the box rewrites it
        {10, u"00003"_s, false, u"03.00"_s, true},
        {8, u"0015"_s, false, u"0015"_s, false},
        {10, u"3"_s, true, u"03.00"_s, true},
        {13, u"1.25"_s, true, u"01.25"_s, true},
        {6, u"12.5"_s, true, u"012.5"_s, true},  // S1..C1 have no mask
        {1, u"12a"_s, false, u"12"_s, false},
        {1, u"12:"_s, false, u"12"_s, false},     // ":" is for dates only
        {9, u"1.2."_s, false, u"1.2."_s, false},  // only the last character is looked at
        {9, u""_s, true, u""_s, false},
    };
    for (const auto& c : cases) {
        const auto r = logentry::weightKeyUp(c.text, c.box, c.enter);
        EXPECT_EQ(r.text, c.expected) << c.box << " " << c.text.toStdString();
        EXPECT_EQ(r.complete, c.complete) << c.box << " " << c.text.toStdString();
    }
}

TEST(LogEntryKeysTest, MaskRoundsHalvesAwayFromZeroAndKeepsLargeValuesWhole)
{
    // Worked roundings: 12.25 becomes "012.3" and 12.24 becomes "012.2". For 9.995 the carry gives
    // "10.00", and 99.95 becomes "100.0", which still fits five characters. "01055" becomes
    // "1055.0", six characters. Blanks and a lone run of points count as zero. Box 3 has no mask,
    // so its text is returned untouched.
    const std::tuple<int, QString, QString> cases[] = {
        {7, u"12.25"_s, u"012.3"_s},   {7, u"12.24"_s, u"012.2"_s},
        {10, u"1.255"_s, u"01.26"_s},  // decided on the decimal digits, not a binary fraction
        {10, u"9.995"_s, u"10.00"_s},  {7, u"99.95"_s, u"100.0"_s},
        {7, u"01055"_s, u"1055.0"_s},  // too large for the field: longer, refused at the commit
        {11, u"00100"_s, u"100.00"_s}, {7, u"1.2.3"_s, u"001.2"_s},  // a second point ends the number
        {7, u"....."_s, u"000.0"_s},   {7, u"  1.5"_s, u"001.5"_s},
        {3, u"1.2.3"_s, u"1.2.3"_s},
    };
    for (const auto& [box, text, expected] : cases)
        EXPECT_EQ(logentry::maskWeight(text, box), expected) << box << " " << text.toStdString();
}

// An entry the check accepts. Its weights are thirteen five-character fields, 65 characters in
// all, so the refusals below edit the third field at offset 10, the seventh at 30 and the
// thirteenth at 60.
ShipmentRecord goodEntry()
{
    ShipmentRecord e = sample::load(u"08:15:30"_s);
    e.MixNo = u"007"_s;
    e.ProductName = u"25-24-150 "_s;
    e.MaterialWeights = u"01000011000120001300014000030012.3015.0001.0001.2500.0000.5000.07"_s;
    return e;
}

TEST(LogEntryCheckTest, RefusesPlaceholdersBadDatesTimesAndWeightsAndAnythingNotItsWidth)
{
    ASSERT_TRUE(logentry::entryAcceptable(goodEntry()));
    // Each change breaks exactly one rule on a fresh copy of the good entry. A refusal therefore
    // points at that change alone and not at some earlier edit.
    const std::pair<const char*, std::function<void(ShipmentRecord&)>> refused[] = {
        {"date placeholder", [](ShipmentRecord& e) { e.ShipDate = u"**********"_s; }},
        {"blank date", [](ShipmentRecord& e) { e.ShipDate = QString(10, u' '); }},
        {"short date filled", [](ShipmentRecord& e) { e.ShipDate = u"2024-5-1  "_s; }},
        {"no such day", [](ShipmentRecord& e) { e.ShipDate = u"2026-02-30"_s; }},
        {"long date", [](ShipmentRecord& e) { e.ShipDate = u"2026-12-120"_s; }},
        {"hour 24", [](ShipmentRecord& e) { e.ShipTime = u"24:00:00"_s; }},
        {"time dots", [](ShipmentRecord& e) { e.ShipTime = u"08.15.30"_s; }},
        {"line not picked", [](ShipmentRecord& e) { e.ScheduleNo = u"??"_s; }},
        {"volume not picked", [](ShipmentRecord& e) { e.LoadVolume = u"????"_s; }},
        {"panel not picked", [](ShipmentRecord& e) { e.Panel = u"?"_s; }},
        {"empty kind", [](ShipmentRecord& e) { e.OrderKind.clear(); }},
        {"weights left as stars", [](ShipmentRecord& e) { e.MaterialWeights.replace(10, 5, u"*****"_s); }},
        {"weight of six", [](ShipmentRecord& e) { e.MaterialWeights.replace(30, 5, u"1055.0"_s); }},
        {"two points", [](ShipmentRecord& e) { e.MaterialWeights.replace(30, 5, u"1.2.3"_s); }},
        {"letter in a weight", [](ShipmentRecord& e) { e.MaterialWeights.replace(60, 5, u"00a07"_s); }},
        {"wide product", [](ShipmentRecord& e) { e.ProductName = u"제품명이긴것"_s; }},
        {"damaged byte in the product", [](ShipmentRecord& e) { e.ProductName = u"25-24-15\uFFFD "_s; }},
        {"letter CP949 lacks", [](ShipmentRecord& e) { e.ProductName = u"Café      "_s; }},
    };
    for (const auto& [name, change] : refused) {
        ShipmentRecord e = goodEntry();
        change(e);
        EXPECT_FALSE(logentry::entryAcceptable(e)) << name;
    }
    // Leading blanks in a weight stand for zeros and pass the check. A refused five-character
    // field would fail on its width or its characters instead.
    ShipmentRecord stored = goodEntry();
    stored.MaterialWeights.replace(30, 5, u"  1.5"_s);  // as a panel may have stored it
    EXPECT_TRUE(logentry::entryAcceptable(stored));
    // Width is counted in CP949 columns, with each Hangul syllable taking two. Three syllables, a
    // digit and three blanks make ten columns, while the six syllables of "제품명이긴것" make twelve and
    // are refused.
    stored.ProductName = u"고강도2   "_s;  // ten columns, double-width characters included
    EXPECT_TRUE(logentry::entryAcceptable(stored));
}

TEST(LogEntryUnplannedTest, OnlyAnOrderLineOfBlanksMarksAnUnplannedLoad)
{
    const std::pair<QString, bool> cases[]
        = {{u"  "_s, true}, {u"01"_s, false}, {u" 1"_s, false}, {u"1 "_s, false}, {u"??"_s, false}};
    for (const auto& [scheduleNo, unplanned] : cases) {
        ShipmentRecord r = sample::load();
        r.ScheduleNo = scheduleNo;
        EXPECT_EQ(logentry::isUnplannedLoad(r), unplanned) << scheduleNo.toStdString();
    }
}

TEST(LogEntryUnplannedTest, APickFillsTheOrderLineAndOnlyANewEntryTakesItsMixAndProduct)
{
    ScheduleRecord line = sample::orderLine(4);
    line.OrderKind = u"1"_s;
    line.MixNo = u"030"_s;
    line.ProductName = u"25-30-180 "_s;
    line.AdmixtureClass = u"2"_s;
    // A load recorded from a panel's report alone.
    ShipmentRecord reported = sample::load(u"08:00:00"_s, u"105"_s, u"B"_s, u"  "_s);
    reported.SiteNo = u"   "_s;
    reported.AdmixtureClass = u" "_s;
    reported.OrderKind = u" "_s;
    reported.MixNo = u"021"_s;
    reported.ProductName = u"25-24-120 "_s;
    // Both ways the pick supplies the schedule number, site, order kind and admixture class. Only
    // when completion is false does it also replace the load's own mix and product. Comparing the
    // encoded records checks every field at once.
    for (bool completion : {false, true}) {
        ShipmentRecord expected = reported;
        expected.ScheduleNo = u"04"_s;
        expected.SiteNo = u"004"_s;
        expected.OrderKind = u"1"_s;
        expected.AdmixtureClass = u"2"_s;
        if (!completion) {
            expected.MixNo = u"030"_s;
            expected.ProductName = u"25-30-180 "_s;
        }
        EXPECT_EQ(encodeRecord(logentry::withOrderLine(reported, u"04"_s, line, completion)),
                  encodeRecord(expected))
            << completion;
    }
}

TEST(LogEntryPicksTest, VolumesComeInFourRunsWithoutZero)
{
    const QStringList v = logentry::loadVolumeItems();
    // 108 choices. Index 68 holds "0.10", the last of the first part, and a new run starts at
    // "9.00". "6.50" appears twice, so the list holds repeated values, and no entry is "0.00".
    ASSERT_EQ(v.size(), 108);
    EXPECT_EQ(v.mid(0, 7),
              (QStringList{u"6.00"_s, u"5.00"_s, u"4.00"_s, u"3.00"_s, u"2.00"_s, u"1.00"_s, u"6.90"_s}));
    EXPECT_EQ(v[68], u"0.10"_s);
    EXPECT_EQ(v.mid(69, 4), (QStringList{u"9.00"_s, u"8.00"_s, u"7.00"_s, u"9.90"_s}));
    EXPECT_EQ(v.last(), u"6.10"_s);
    EXPECT_EQ(v.count(u"6.50"_s), 2);
    EXPECT_FALSE(v.contains(u"0.00"_s));
    // Truck numbers run "001" to "999" as three-digit zero-padded strings, 999 in all.
    const QStringList trucks = logentry::truckNumberItems();
    ASSERT_EQ(trucks.size(), 999);
    EXPECT_EQ(trucks.first(), u"001"_s);
    EXPECT_EQ(trucks.last(), u"999"_s);
}

TEST(LogEntryPicksTest, OrderLineItemIsFiftyTwoColumns)
{
    ScheduleRecord line = blankRecord<ScheduleRecord>();
    line.SiteNo = u"003"_s;
    line.SiteName = u"서울현장                "_s;
    line.OrderKind = u"3"_s;
    line.MixNo = u"012"_s;
    line.ProductName = u"25-21-150 "_s;
    line.AdmixtureClass = u"1"_s;
    // Expected layout: line "03", site "003", the site name's 24 columns, kind, mix, the product
    // in parentheses and the admixture class, all separated by single blanks.
    const QString item = logentry::orderLineItem(3, line);
    EXPECT_EQ(item, u"03 003 서울현장                 3 012 (25-21-150 ) 1"_s);
    // The column sum is 2+1+3+1+24+1+1+1+3+1+12+1+1 = 52. The four Hangul syllables count two
    // columns each, so the CP949 width is checked rather than the QString length.
    EXPECT_EQ(cp949::width(item), 52);
}

}  // namespace
