// Text and number formatting: display-width cut and fit, zero padding and the
// number forms built on it, number values and date checks.
#include "foundation/formatting.h"
#include "support/qt_print.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// One parameter set serves the ZeroPad, FormatRightAligned and FormatHundredths suites: a number,
// an output width and the exact text expected.
struct PadCase {
    double value;
    int width;
    QString expected;
};

// Gives gtest a readable label for each parameter in failure messages.
void PrintTo(const PadCase& c, std::ostream* os) { *os << c.value << " @ " << c.width; }

class ZeroPadTest : public ::testing::TestWithParam<PadCase> { };
TEST_P(ZeroPadTest, Pads) { EXPECT_EQ(ZeroPad(GetParam().value, GetParam().width), GetParam().expected); }
// Digits beyond the width are dropped from the left (1234 at 3 gives "234"), a negative keeps "-"
// and width minus one digits (-1234 at 3 gives "-34", at 1 just "-"), and 5.1 * 100, a double just
// below 510, still gives "510". The output is at most 18 zeros plus the digits, so 42 gives the
// same 20 characters at width 20 and at width 25.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZeroPadTest,
    ::testing::Values(PadCase{7, 3, u"007"_s}, PadCase{1234, 3, u"234"_s}, PadCase{3.5, 4, u"03.5"_s},
                      PadCase{0, 3, u"000"_s}, PadCase{-5, 3, u"-05"_s}, PadCase{12, 1, u"2"_s},
                      PadCase{-1234, 3, u"-34"_s}, PadCase{509.99999999999994, 3, u"510"_s},
                      PadCase{5.1 * 100, 3, u"510"_s}, PadCase{2.30 * 100, 3, u"230"_s},
                      PadCase{0.5 * 100, 3, u"050"_s}, PadCase{6.00 * 100, 3, u"600"_s},
                      PadCase{12.5 * 10, 5, u"00125"_s}, PadCase{1.25 * 100, 5, u"00125"_s},
                      PadCase{0.5, 4, u"00.5"_s}, PadCase{-0.0, 3, u"000"_s}, PadCase{5, 0, u""_s},
                      PadCase{42, 18, u"000000000000000042"_s}, PadCase{42, 20, u"00000000000000000042"_s},
                      PadCase{42, 25, u"00000000000000000042"_s}, PadCase{0.5, 25, u"000000000000000000.5"_s},
                      PadCase{-0.5, 4, u"-0.5"_s}, PadCase{-1234, 1, u"-"_s}, PadCase{1000, 3, u"000"_s},
                      PadCase{999, 3, u"999"_s}, PadCase{600, 7, u"0000600"_s},
                      PadCase{123456789012345.0, 18, u"000123456789012345"_s},
                      PadCase{-600, 7, u"-000600"_s}));

// Leading zeros of the padded form become blanks: 120 at 5 gives "  120", a zero among the digits
// stays ("  1005"), and a zero left in front after truncation is blanked (1034 at 3 gives " 34").
// A negative keeps its zeros ("-005"), and a lone zero stays "0".
class RightAlignedTest : public ::testing::TestWithParam<PadCase> { };
TEST_P(RightAlignedTest, BlanksLeadingZeros)
{
    EXPECT_EQ(FormatRightAligned(GetParam().value, GetParam().width), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Cases, RightAlignedTest,
                         ::testing::Values(PadCase{5, 3, u"  5"_s}, PadCase{0, 3, u"  0"_s},
                                           PadCase{120, 5, u"  120"_s}, PadCase{1234, 3, u"234"_s},
                                           PadCase{7, 1, u"7"_s}, PadCase{0, 1, u"0"_s},
                                           PadCase{1005, 6, u"  1005"_s}, PadCase{0.5, 5, u"   .5"_s},
                                           PadCase{-5, 4, u"-005"_s}, PadCase{1034, 3, u" 34"_s},
                                           PadCase{7, 3, u"  7"_s}, PadCase{1, 3, u"  1"_s}));

class HundredthsTest : public ::testing::TestWithParam<PadCase> { };
TEST_P(HundredthsTest, TwoDecimals)
{
    const QString got = FormatHundredths(GetParam().value, GetParam().width);
    EXPECT_EQ(got, GetParam().expected);
    EXPECT_EQ(got.size(), GetParam().width);
}
// The value is read as hundredths: 600 at 7 gives "   6.00". Leading digits that do not fit are
// dropped, zeros included, so 1234567 gives "2345.67" and 1000000 gives "0000.00"; at width 3, 50
// gives ".50".
INSTANTIATE_TEST_SUITE_P(
    Cases, HundredthsTest,
    ::testing::Values(PadCase{5, 7, u"   0.05"_s}, PadCase{600, 7, u"   6.00"_s}, PadCase{0, 7, u"   0.00"_s},
                      PadCase{123456, 7, u"1234.56"_s}, PadCase{1234567, 7, u"2345.67"_s},
                      PadCase{9999999, 7, u"9999.99"_s}, PadCase{1000000, 7, u"0000.00"_s},
                      PadCase{100000, 7, u"1000.00"_s}, PadCase{5.1 * 100, 7, u"   5.10"_s},
                      PadCase{1200, 7, u"  12.00"_s}, PadCase{50, 3, u".50"_s},
                      PadCase{-600, 7, u"  -6.00"_s}, PadCase{1850, 7, u"  18.50"_s}));

// Width 1 leaves no room for a point, and the result is ZeroPad's: 7 gives "7".
TEST(FormatHundredthsTest, WidthOneIsZeroPad)
{
    EXPECT_EQ(FormatHundredths(7, 1), u"7"_s);
    EXPECT_EQ(FormatHundredths(5, 2).size(), 2);
}

// The German locale uses a comma as its decimal separator, yet each formatter and NumericValue
// must keep using "."; the saved default is set back so that later tests run under their usual
// locale.
TEST(ZeroPadTest, PointIsAlwaysADotWhateverTheLocale)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(ZeroPad(3.5, 4), u"03.5"_s);
    EXPECT_EQ(FormatHundredths(650, 7), u"   6.50"_s);
    EXPECT_DOUBLE_EQ(NumericValue(u"6.50"_s), 6.5);
    EXPECT_EQ(FormatTwoDecimals(6.5), u"6.50"_s);
    QLocale::setDefault(saved);
}

struct TextCase {
    QString text;
    int width;
    QString expected;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.text.toStdString() << " @ " << c.width; }

class CutTest : public ::testing::TestWithParam<TextCase> { };
TEST_P(CutTest, Cuts) { EXPECT_EQ(CutToByteWidth(GetParam().text, GetParam().width), GetParam().expected); }
// Each Hangul character or "※" counts as two bytes and each ASCII letter as one, and only whole
// characters are kept: "가나다" at 5 keeps "가나" (4 bytes) and fills the spare byte with one blank.
INSTANTIATE_TEST_SUITE_P(
    Cases, CutTest,
    ::testing::Values(TextCase{u"가나다"_s, 5, u"가나 "_s}, TextCase{u"가나다"_s, 6, u"가나다"_s},
                      TextCase{u"가나다라마바사아자차카타"_s, 20, u"가나다라마바사아자차"_s},
                      TextCase{u"가나다라마바사아자차카타"_s, 19, u"가나다라마바사아자 "_s},
                      TextCase{u"ABCDEFGH"_s, 6, u"ABCDEF"_s}, TextCase{u"ABC"_s, 0, u""_s},
                      TextCase{u"A가B"_s, 2, u"A "_s}, TextCase{u"※표"_s, 3, u"※ "_s},
                      // Narrower than the width: returned as it is, never padded.
                      TextCase{u"AB"_s, 5, u"AB"_s}));

class FitTest : public ::testing::TestWithParam<TextCase> { };
TEST_P(FitTest, Fits) { EXPECT_EQ(FitToByteWidth(GetParam().text, GetParam().width), GetParam().expected); }
// The expected results take the first width characters and pad with blanks only up to width bytes:
// "홍길동" (6 bytes) at 8 gains two blanks, "" at 6 becomes six blanks, and "가나다" at 5 stays whole at
// 6 bytes.
INSTANTIATE_TEST_SUITE_P(Cases, FitTest,
                         ::testing::Values(TextCase{u"가나다"_s, 5, u"가나다"_s},
                                           TextCase{u""_s, 6, u"      "_s},
                                           TextCase{u"ABCDEFGH"_s, 6, u"ABCDEF"_s},
                                           TextCase{u"홍길동"_s, 8, u"홍길동  "_s},
                                           TextCase{u"가나다"_s, 0, u""_s}, TextCase{u"A가"_s, 2, u"A가"_s},
                                           TextCase{u"ABC  "_s, 3, u"ABC"_s},
                                           TextCase{u"ＡＢ"_s, 3, u"ＡＢ"_s}, TextCase{u"AB"_s, 2, u"AB"_s}));

struct ValueCase {
    QString text;
    double expected;
};

void PrintTo(const ValueCase& c, std::ostream* os) { *os << '"' << c.text.toStdString() << '"'; }

class NumericValueTest : public ::testing::TestWithParam<ValueCase> { };
TEST_P(NumericValueTest, Reads) { EXPECT_DOUBLE_EQ(NumericValue(GetParam().text), GetParam().expected); }
// A leading number is read up to the first character that cannot continue it: "4.51.5" gives 4.51,
// "12abc" gives 12, "1,234" gives 1, and text that starts with no number gives 0. Blanks are
// skipped even inside the number ("1 2 3" is 123, " - 5" is -5), and an exponent counts only when
// digits follow it ("1E2" is 100, "1E" is 1).
INSTANTIATE_TEST_SUITE_P(
    Cases, NumericValueTest,
    ::testing::Values(ValueCase{u""_s, 0}, ValueCase{u"   "_s, 0}, ValueCase{u"6.00"_s, 6},
                      ValueCase{u"012.5"_s, 12.5}, ValueCase{u" 12.5"_s, 12.5}, ValueCase{u"00.25"_s, 0.25},
                      ValueCase{u"0000000"_s, 0}, ValueCase{u"   6.00"_s, 6}, ValueCase{u"4.51.5"_s, 4.51},
                      ValueCase{u"05"_s, 5}, ValueCase{u"-5"_s, -5}, ValueCase{u"abc"_s, 0},
                      ValueCase{u"12abc"_s, 12}, ValueCase{u"1 2 3"_s, 123}, ValueCase{u".5"_s, 0.5},
                      ValueCase{u"1E2"_s, 100}, ValueCase{u"1E"_s, 1}, ValueCase{u"3-4"_s, 3},
                      ValueCase{u"가123"_s, 0}, ValueCase{u"+7"_s, 7}, ValueCase{u"-"_s, 0},
                      ValueCase{u"5."_s, 5}, ValueCase{u"-.5"_s, -0.5}, ValueCase{u" - 5"_s, -5},
                      ValueCase{u"1,234"_s, 1}, ValueCase{u"1.2.3"_s, 1.2}, ValueCase{u"0012"_s, 12}));

// ZeroPad by its definition: the number text without its sign position, 18
// zeros in front, the last `width` characters; "-" and width-1 of them when
// negative. The whole-number shortcut must agree with it everywhere.
TEST(ZeroPadTest, AgreesWithItsDefinition)
{
    // mid(1) drops NumberText's sign position, and the 18 zeros go in front of what is left; for
    // -5 at width 3 the digits end in "05", so the expected text is "-05".
    const QString zeros(18, u'0');
    for (double v : {0.0,
                     1.0,
                     7.0,
                     9.0,
                     10.0,
                     99.0,
                     100.0,
                     600.0,
                     999.0,
                     1000.0,
                     1850.0,
                     123456.0,
                     9999999.0,
                     123456789012345.0,
                     999999999999999.0,
                     1e15,
                     3.5,
                     0.25,
                     509.99999999999994,
                     -5.0,
                     -1234.0,
                     -0.5}) {
        const QString digits = zeros + NumberText(v).mid(1);
        for (int width = 1; width <= 20; ++width) {
            const QString expected = v < 0 ? u"-"_s + digits.right(width - 1) : digits.right(width);
            EXPECT_EQ(ZeroPad(v, width), expected) << v << " @ " << width;
        }
    }
}

// Non-negative numbers get a leading blank in the sign position, and 509.99999999999994 prints as
// "510", so the digits are already rounded.
TEST(NumberTextTest, HasASignPosition)
{
    EXPECT_EQ(NumberText(1234), u" 1234"_s);
    EXPECT_EQ(NumberText(3.5), u" 3.5"_s);
    EXPECT_EQ(NumberText(-5), u"-5"_s);
    EXPECT_EQ(NumberText(0), u" 0"_s);
    EXPECT_EQ(NumberText(509.99999999999994), u" 510"_s);
}

// Rounding is to two places: 2.675 gives "2.68" and 9.999 carries to "10.00". RightAlign pads on
// the left but returns longer text whole.
TEST(FormatTwoDecimalsTest, RoundsTheDecimalForm)
{
    EXPECT_EQ(FormatTwoDecimals(6), u"6.00"_s);
    EXPECT_EQ(FormatTwoDecimals(0), u"0.00"_s);
    EXPECT_EQ(FormatTwoDecimals(0.5), u"0.50"_s);
    EXPECT_EQ(FormatTwoDecimals(2.675), u"2.68"_s);
    EXPECT_EQ(FormatTwoDecimals(1234.567), u"1234.57"_s);
    EXPECT_EQ(FormatTwoDecimals(9.999), u"10.00"_s);
    EXPECT_EQ(FormatTwoDecimals(-1.5), u"-1.50"_s);
    EXPECT_EQ(FormatTwoDecimals(0.004), u"0.00"_s);
    EXPECT_EQ(RightAlign(FormatTwoDecimals(6), 7), u"   6.00"_s);
    EXPECT_EQ(RightAlign(u"12345678"_s, 7), u"12345678"_s);
}

TEST(TrimRightTest, RemovesTrailingBlanksOnly)
{
    // The leading blank stays; only trailing blanks are removed.
    EXPECT_EQ(TrimRight(u" c:\\zir\\   "_s), u" c:\\zir\\"_s);
    EXPECT_EQ(TrimRight(u"    "_s), u""_s);
}

TEST(RecordCodeNumberTest, DigitsOnlyWithinOneTo999)
{
    // Only ASCII digits with blanks around them, valued 0 to 999, give their number. A sign, a
    // point, an exponent, a blank between digits, a value over 999, an overflowing run or
    // full-width digits all give 0, the same as "000".
    const std::pair<QString, int> cases[] = {
        {u"007"_s, 7},  {u"05"_s, 5},  {u"999"_s, 999}, {u" 12 "_s, 12}, {u"000"_s, 0},
        {u"1000"_s, 0}, {u"6e9"_s, 0}, {u"1E2"_s, 0},   {u"1.0"_s, 0},   {u"-1"_s, 0},
        {u"+1"_s, 0},   {u"1 2"_s, 0}, {u""_s, 0},      {u"   "_s, 0},   {u"99999999999999999999"_s, 0},
        {u"０１"_s, 0},  // full-width digits are no record code
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(RecordCodeNumber(text), expected) << text.toStdString();
        // The QString overload and the byte-view overload, fed the UTF-8 bytes, must agree on
        // every case.
        EXPECT_EQ(RecordCodeNumber(QByteArrayView(text.toUtf8())), expected) << text.toStdString();
    }
}

TEST(DateChecksTest, DigitsOfExactLengthAndARealDate)
{
    // Exactly eight digits forming a real date: 20240229 passes as a leap day, while 20230229,
    // month 13, day 00, wrong lengths and path-like text fail.
    EXPECT_TRUE(isValidDate8(u"20240229"_s));
    EXPECT_FALSE(isValidDate8(u"20230229"_s));
    EXPECT_FALSE(isValidDate8(u"2024021"_s));
    EXPECT_FALSE(isValidDate8(u"202402011"_s));
    EXPECT_FALSE(isValidDate8(u"2024 2 1"_s));
    EXPECT_FALSE(isValidDate8(u""_s));
    EXPECT_FALSE(isValidDate8(u"..\\..\\x"_s));
    EXPECT_FALSE(isValidDate8(u"20241301"_s));
    EXPECT_FALSE(isValidDate8(u"20240100"_s));
    // Six digits with a month from 01 to 12; the year 0000 is refused as well.
    EXPECT_TRUE(isValidMonth6(u"202412"_s));
    EXPECT_FALSE(isValidMonth6(u"202413"_s));
    EXPECT_FALSE(isValidMonth6(u"202400"_s));
    EXPECT_FALSE(isValidMonth6(u"2024-1"_s));
    EXPECT_FALSE(isValidMonth6(u"000012"_s));
}

}  // namespace
