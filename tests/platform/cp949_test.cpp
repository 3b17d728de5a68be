// The CP949 codec and display width.
#include "platform/cp949.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

TEST(Cp949Test, CodecIsAvailable)
{
    // Without ICU's windows-949 table no file of the office could be read.
    ASSERT_TRUE(cp949::available());
}

TEST(Cp949Test, EncodesAndDecodesKnownBytes)
{
    struct Case {
        QString text;
        QByteArray bytes;
    };
    const Case cases[] = {
        {u"가"_s, hex("B0A1")},
        {u"홍길동"_s, hex("C8ABB1E6B5BF")},
        {u"똠"_s, hex("8C63")},  // an extended syllable only Windows' table holds
        {u"A1 가-"_s, hex("413120B0A12D")},
        {u""_s, QByteArray()},
        {u"€"_s, hex("A2E6")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cp949::encode(c.text).toHex(), c.bytes.toHex()) << c.text.toStdString();
        EXPECT_EQ(cp949::decode(c.bytes), c.text) << c.text.toStdString();
        EXPECT_EQ(cp949::width(c.text), c.bytes.size()) << c.text.toStdString();
    }
}

TEST(Cp949Test, UnencodableCharactersBecomeQuestionMarks)
{
    EXPECT_EQ(cp949::encode(u"가😀나"_s).toHex(), hex("B0A13FB3AA").toHex());
    EXPECT_EQ(cp949::encode(u"\u0E01x"_s), QByteArray("?x"));  // Thai ko kai
    EXPECT_EQ(cp949::width(u"가😀"_s), 3);
    EXPECT_FALSE(cp949::canEncode(u"가😀"_s));
    EXPECT_TRUE(cp949::canEncode(u"가나 AB"_s));
}

TEST(Cp949Test, LoneLeadByteAtTheEndDecodesAsBlank)
{
    EXPECT_EQ(cp949::decode(hex("41B0A1C8")), u"A가 "_s);
    EXPECT_EQ(cp949::decode(hex("C8")), u" "_s);
    // A lead byte followed by its trail byte is whole even when the trail looks like a lead.
    EXPECT_EQ(cp949::decode(hex("C8AB")), u"홍"_s);
}

TEST(Cp949Test, CharacterWidth)
{
    EXPECT_EQ(cp949::charWidth(u'A'), 1);
    EXPECT_EQ(cp949::charWidth(QChar(0xAC00)), 2);
}

}  // namespace
