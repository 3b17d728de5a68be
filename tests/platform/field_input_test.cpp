// What a record field can hold, and the entry box that refuses the rest
// whichever way the text comes in.
#include "platform/field_input.h"
#include "platform/screen_base_ui.h"
#include "support/qt_print.h"
#include "support/typing.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using fieldinput::Content;
using fieldinput::Field;

namespace {

TEST(FieldInputTest, WhatAFieldCanHold)
{
    struct Case {
        Field field;
        QString text;
        bool fits;
    };
    const Case cases[] = {
        {{7, Content::Digits}, u"0000012"_s, true},
        {{7, Content::Digits}, u""_s, true},          // an empty box: the save's own checks decide
        {{7, Content::Digits}, u"       "_s, true},   // a blank field
        {{12, Content::Digits}, u"0312   "_s, true},  // Enter's blank padding
        {{7, Content::Decimal}, u"   6.00"_s, true},  // written right-aligned by dispatch
        {{7, Content::Digits}, u"6.00"_s, false},     // no decimals in this field
        {{7, Content::Decimal}, u"1.2.3"_s, false},   // one point only
        {{7, Content::Digits}, u"0000abc"_s, false},
        {{7, Content::Digits}, u"00000x1"_s, false},
        {{5, Content::Decimal}, u"0000가"_s, false},  // Hangul is no digit
        {{7, Content::Digits}, u"12 34"_s, false},    // a blank inside the number
        {{7, Content::Digits}, u"-12"_s, false},
        {{7, Content::Digits}, u"00000012"_s, false},                   // wider than the field
        {{7, Content::Digits}, u"１２"_s, false},                       // full-width digits are not digits
        {{24, Content::Text}, u"가나다라마바사아자차카타"_s, true},     // 24 columns
        {{24, Content::Text}, u"가나다라마바사아자차카타파"_s, false},  // 26 columns
        {{24, Content::Text}, QString(24, u'A'), true},
        {{24, Content::Text}, QString(25, u'A'), false},
        {{0, Content::Text}, QString(300, u'A'), true},  // no limit
        {{24, Content::Text}, u"c:\\ziré\\"_s, false},   // no CP949 form
        {{0, Content::Text}, u"😀"_s, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fieldinput::fits(c.field, c.text), c.fits) << c.text.toStdString();
}

TEST(FieldInputTest, EnterPadsByDisplayColumns)
{
    EXPECT_EQ(fieldinput::padToWidth(u"홍길동"_s, 8), u"홍길동  "_s);
    EXPECT_EQ(fieldinput::padToWidth(u"abc"_s, 5), u"abc  "_s);
    EXPECT_EQ(fieldinput::padToWidth(u"홍길동이"_s, 8), u"홍길동이"_s);
    EXPECT_EQ(fieldinput::padToWidth(u"홍길동이다"_s, 8), u"홍길동이다"_s);  // never cut
}

// A number box refuses what its field cannot hold however it is put in.
TEST(FieldInputTest, NumberBoxRefusesOtherCharactersOnEveryPath)
{
    TextBox box;
    box.setField({5, Content::Decimal});
    box.show();
    box.setFocus();

    typing::keys(&box, u"12"_s);
    typing::home(&box);
    typing::keys(&box, u"a"_s);  // a letter at the front, not as the last character
    typing::keys(&box, u"가"_s);
    typing::commit(&box, u"나"_s);
    typing::keys(&box, u"."_s);
    typing::keys(&box, u"."_s);  // a second point
    EXPECT_EQ(box.text(), u".12"_s);

    QTest::keyClick(&box, Qt::Key_End);
    typing::paste(&box, u"4x"_s);  // the whole paste is refused
    EXPECT_EQ(box.text(), u".12"_s);
    typing::paste(&box, u"45"_s);
    EXPECT_EQ(box.text(), u".1245"_s);
    typing::keys(&box, u"6"_s);  // a sixth character
    EXPECT_EQ(box.text(), u".1245"_s);

    typing::setByAccessibility(&box, u"abc"_s);
    EXPECT_EQ(box.text(), u".1245"_s);
    typing::setByAccessibility(&box, u"7"_s);
    EXPECT_EQ(box.text(), u"7"_s);

    // The program can set anything; the box then says it does not fit.
    box.setText(u"0000abc"_s);
    EXPECT_FALSE(box.fitsField());
    box.setText(u"  7.5"_s);
    EXPECT_TRUE(box.fitsField());
}

TEST(FieldInputTest, TextBoxCountsDisplayColumns)
{
    TextBox box;
    box.setField({8, Content::Text});
    box.show();
    box.setFocus();
    typing::commit(&box, u"홍길동"_s);
    typing::keys(&box, u"김"_s);
    typing::keys(&box, u"a"_s);  // a ninth column
    EXPECT_EQ(box.text(), u"홍길동김"_s);
    box.clear();
    typing::paste(&box, u"가나다라마"_s);  // ten columns: refused whole
    EXPECT_EQ(box.text(), u""_s);
    typing::commit(&box, u"é"_s);  // no CP949 form
    EXPECT_EQ(box.text(), u""_s);

    // Blanks padding the field after the caret give way to what is typed in front.
    box.setText(QString(8, u' '));
    box.setCursorPosition(0);
    typing::commit(&box, u"김"_s);
    typing::keys(&box, u"a"_s);
    EXPECT_EQ(box.text(), u"김a     "_s);
    box.setText(QString(8, u' '));  // at the end, nothing gives way
    typing::keys(&box, u"a"_s);
    EXPECT_EQ(box.text(), QString(8, u' '));
}

}  // namespace
