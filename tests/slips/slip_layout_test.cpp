// The layout editor's rules without the screen: what a pick from the item
// list does to a cell, and which typed column texts are kept.
#include "slips/slip_layout.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

TEST(SlipLayoutPickTest, ACodeReplacesTheCodeAnd88EmptiesTheCell)
{
    SlipLayout layout = SlipLayout::blank();
    layout.itemCode(2, 5) = u"10"_s;
    layout.column(2, 5) = u"30"_s;

    layout.pick(2, 5, u"12"_s);
    EXPECT_EQ(layout.itemCode(2, 5), u"12"_s);
    EXPECT_EQ(layout.column(2, 5), u"30"_s);  // the column stays

    layout.pick(2, 5, u"88"_s);
    EXPECT_EQ(layout.itemCode(2, 5), u"  "_s);
    EXPECT_EQ(layout.column(2, 5), u"  "_s);
    // other cells untouched
    EXPECT_EQ(layout.itemCode(1, 5), u"  "_s);
    EXPECT_EQ(layout.itemCode(2, 4), u"  "_s);
}

TEST(SlipColumnTextTest, DigitsAndBlanksUpTo70)
{
    struct Case {
        QString text;
        bool kept;
    };
    const Case cases[] = {
        {u""_s, true},    {u"7"_s, true},   {u"70"_s, true},  {u"05"_s, true},   {u" 5"_s, true},
        {u"71"_s, false}, {u"8"_s, false},  {u"9 "_s, false}, {u"700"_s, false}, {u"5a"_s, false},
        {u"-1"_s, false}, {u"１"_s, false},  // a full-width digit is no digit here
    };
    for (const Case& c : cases)
        EXPECT_EQ(isSlipColumnText(c.text), c.kept) << c.text.toStdString();
}

}  // namespace
