// Rules of the mix-design entry boxes.
#include "masterdata/mix_entry.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace mixentry;

TEST(MixEntryTest, AdmixtureClassNames)
{
    struct Case {
        QString cls, atDisplay, atKeyUp, stored;
    };
    const QString ten(10, u' ');
    // Classes 1 to 3 have names and 4 is a class with a blank name; anything else is stored as one
    // blank. At display every name fills ten columns, while on key-up an unknown class gives an
    // empty string instead of ten blanks.
    const Case cases[] = {
        {u"1"_s, u"지연제"_s, u"지연제    "_s, u"1"_s},
        {u"2"_s, u"조강제"_s, u"조강제    "_s, u"2"_s},
        {u"3"_s, u"고유동화제"_s, u"고유동화제"_s, u"3"_s},
        {u"4"_s, ten, ten, u"4"_s},
        {u"7"_s, ten, u""_s, u" "_s},
        {u"0"_s, ten, u""_s, u" "_s},
        {u"a"_s, ten, u""_s, u" "_s},
        {u""_s, ten, u""_s, u" "_s},
        {u" "_s, ten, u""_s, u" "_s},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(classNameAtDisplay(c.cls), c.atDisplay) << c.cls.toStdString();
        EXPECT_EQ(classNameAtKeyUp(c.cls), c.atKeyUp) << c.cls.toStdString();
        EXPECT_EQ(storedClass(c.cls), c.stored) << c.cls.toStdString();
    }
}

// Each part becomes a three-column right-aligned number: a blank or non-numeric part becomes 0 and
// a leading zero is dropped, so 0.5 and abc give " .5  0", and trailing blanks are trimmed, so "1
// " becomes "  1".
TEST(MixEntryTest, AirContentIsTwoRightAlignedNumbers)
{
    EXPECT_EQ(airContentField(u"4.5"_s, u"1.5"_s), u"4.51.5"_s);
    EXPECT_EQ(airContentField(u"5"_s, u""_s), u"  5  0"_s);
    EXPECT_EQ(airContentField(u"0.5"_s, u"abc"_s), u" .5  0"_s);
    EXPECT_EQ(airContentField(u"   "_s, u"   "_s), u"  0  0"_s);
    EXPECT_EQ(airContentField(u"4.5"_s, u"1  "_s), u"4.5  1"_s);
}

TEST(MixEntryTest, ProductNameSplitsOnlyWhenFull)
{
    // A ten-character name counts as full; the nine-character one does not.
    EXPECT_TRUE(isFullProductName(u"25-12.0-40"_s));
    EXPECT_FALSE(isFullProductName(u"25-12.0-4"_s));
    const auto parts = splitProductName(u"25-12.0-40"_s);
    EXPECT_EQ(parts.size, u"25"_s);
    EXPECT_EQ(parts.strength, u"12.0"_s);
    EXPECT_EQ(parts.slump, u"40"_s);
    // The split takes fixed columns and never looks at the dashes, so 25-24-15 padded to ten gives
    // strength 24-1 and a blank slump.
    const auto padded = splitProductName(u"25-24-15  "_s);
    EXPECT_EQ(padded.size, u"25"_s);
    EXPECT_EQ(padded.strength, u"24-1"_s);
    EXPECT_EQ(padded.slump, u"  "_s);  // characters 9-10
}

TEST(MixEntryTest, KsFlagRuleAppliesAtThreeCharacters)
{
    // Only three-character text is judged: YES and NO followed by a blank pass, lowercase or any
    // other three characters are refused, and shorter text is let through.
    EXPECT_FALSE(refusesKsFlag(u"YES"_s));
    EXPECT_FALSE(refusesKsFlag(u"NO "_s));
    EXPECT_TRUE(refusesKsFlag(u"yes"_s));
    EXPECT_TRUE(refusesKsFlag(u"YE "_s));
    EXPECT_TRUE(refusesKsFlag(u"NO!"_s));
    EXPECT_FALSE(refusesKsFlag(u"YE"_s));
    EXPECT_FALSE(refusesKsFlag(u"N"_s));
}

TEST(MixEntryTest, MaterialBoxes)
{
    // Only a trailing character that is neither a digit nor a point is removed; padding fills to
    // five characters with leading zeros.
    EXPECT_EQ(filterMaterialKey(u"12a"_s), u"12"_s);
    EXPECT_EQ(filterMaterialKey(u"a"_s), u""_s);
    EXPECT_EQ(filterMaterialKey(u"1a2"_s), u"1a2"_s);  // only the last character is checked
    EXPECT_EQ(filterMaterialKey(u"12."_s), u"12."_s);
    EXPECT_EQ(padMaterialAmount(u"12"_s), u"00012"_s);
    EXPECT_EQ(padMaterialAmount(u"12345"_s), u"12345"_s);

    QStringList boxes(13, u"00100"_s);
    boxes[0] = u""_s;        // emptied by a click
    boxes[1] = u"12"_s;      // typed without Enter
    boxes[12] = u"     "_s;  // shown blank after a delete
    // Joining gives five characters per box, 13 × 5 = 65: an empty box becomes 00000, a short one
    // is zero-padded and a blank box stays blank.
    const QString joined = joinMaterialAmounts(boxes);
    EXPECT_EQ(joined.size(), 65);
    EXPECT_EQ(materialAmount(joined, 1), u"00000"_s);
    EXPECT_EQ(materialAmount(joined, 2), u"00012"_s);
    EXPECT_EQ(materialAmount(joined, 3), u"00100"_s);
    EXPECT_EQ(materialAmount(joined, 13), u"     "_s);
}

TEST(MixEntryTest, RecordFromTheBoxes)
{
    mixentry::MixBoxes boxes;
    boxes.Text2 = {u"25-21-150 "_s, u"25"_s, u"21.0"_s, u"15"_s, u"0"_s,  u"4.5"_s, u"5"_s,
                   u"포틀랜드"_s,   u"R1"_s, u"R2"_s,   u"R3"_s, u"R4"_s, u"NO "_s};
    boxes.AirTolerance = u"1.5"_s;
    boxes.Amounts = QStringList(13, u"00100"_s);
    boxes.Amounts[0] = u"12"_s;
    // Text2 boxes map in order onto the record's fields; the air content joins Text2[5] with
    // AirTolerance, the class goes through the class check and the amounts through joining.
    const MixRecord mix = mixentry::mixFromBoxes(boxes);
    EXPECT_EQ(mix.ProductName, u"25-21-150 "_s);
    EXPECT_EQ(mix.MaxAggregateSize, u"25"_s);
    EXPECT_EQ(mix.NominalStrength, u"21.0"_s);
    EXPECT_EQ(mix.Slump, u"15"_s);
    EXPECT_EQ(mix.OrderType, u"0"_s);
    EXPECT_EQ(mix.AirContent, u"4.51.5"_s);
    EXPECT_EQ(mix.AdmixtureClass, u" "_s);  // "5" is no class
    EXPECT_EQ(mix.CementName, u"포틀랜드"_s);
    EXPECT_EQ(mix.Remarks1, u"R1"_s);
    EXPECT_EQ(mix.Remarks4, u"R4"_s);
    EXPECT_EQ(mix.MaterialAmounts, u"00012"_s + u"00100"_s.repeated(12));
    EXPECT_EQ(mix.KsFlag, u"NO "_s);
}
