// Frame codec, message layouts and the load key.
#include "dispatch/panel_frame.h"
#include "support/panel_simulator.h"

#include <gtest/gtest.h>

using namespace panel;

namespace {

// Wraps the expected body in STX and ETX, matching what frame() returns.
QByteArray framed(const char* inner) { return QByteArray(1, STX) + inner + QByteArray(1, ETX); }

struct FrameCase {
    const char* payload;
    const char* framedInner;  // between STX and ETX
};

class FrameTableTest : public ::testing::TestWithParam<FrameCase> { };

// The two check characters are the byte sum mod 256, split into its high and low nibble, each
// added to '0'.
TEST_P(FrameTableTest, FramesAndVerifies)
{
    const auto& c = GetParam();
    const QByteArray f = frame(c.payload);
    EXPECT_EQ(f, framed(c.framedInner));
    // verifyBody gets the frame without its STX and ETX.
    EXPECT_TRUE(verifyBody(f.mid(1, f.size() - 2)));
    // the panel's own framing agrees
    EXPECT_EQ(PanelSimulator::frame(c.payload), f);
}

// Worked example: "NO!" sums to 78 + 79 + 33 = 190. 190 / 16 = 11 gives ';', and 190 % 16 = 14
// gives '>'. "0" sums to 48, giving '3' and '0'.
INSTANTIATE_TEST_SUITE_P(Payloads, FrameTableTest,
                         ::testing::Values(FrameCase{"OK!", "OK!;;"},  // sum 187: both ";"
                                           FrameCase{"NO!", "NO!;>"}, FrameCase{"OK5", "OK5<?"},
                                           FrameCase{"RES1007600123005   ", "RES1007600123005   =3"},
                                           // check characters never use hex letters: 10..15 are ":".."?"
                                           FrameCase{"\x0f",
                                                     "\x0f"
                                                     "0?"},
                                           FrameCase{"\xff",
                                                     "\xff"
                                                     "??"},
                                           FrameCase{"0", "030"}));

TEST(PanelFrameTest, ChecksumCoversPayloadBytesOnly)
{
    // a double-byte product name counts byte by byte
    const QByteArray p = QByteArray("SCR") + "\xb0\xa1";
    // Bytes count as unsigned: 83 + 67 + 82 + 176 + 161 = 569, and 569 % 256 = 57, which gives
    // "39".
    const int s = ('S' + 'C' + 'R' + 0xb0 + 0xa1) % 256;
    EXPECT_EQ(checksum(p), QByteArray() + char(48 + s / 16) + char(48 + s % 16));
}

TEST(PanelFrameTest, EmptyPayloadStaysEmptyInPlace)
{
    QByteArray buffer;
    // An empty buffer is left empty, with no frame and no check characters.
    frameInPlace(buffer);
    EXPECT_TRUE(buffer.isEmpty());
    buffer = "SCR" + QByteArray(36, ' ');
    frameInPlace(buffer);
    // The 39-byte status payload plus two check characters, STX and ETX makes 43 bytes.
    EXPECT_EQ(buffer.size(), 43);
    EXPECT_EQ(buffer.front(), STX);
    EXPECT_EQ(buffer.back(), ETX);
}

TEST(PanelFrameTest, VerifyRejectsWrongCheckCharacters)
{
    EXPECT_TRUE(verifyBody("OK!;;"));
    // The low check character is off by one.
    EXPECT_FALSE(verifyBody("OK!;:"));
    // Hex digits are rejected, because the check characters use ':' to '?' for 10 to 15.
    EXPECT_FALSE(verifyBody("OK!3B"));
    // One byte cannot hold two check characters.
    EXPECT_FALSE(verifyBody("O"));
}

TEST(PanelFrameTest, KindsByCode)
{
    struct {
        const char* code;
        Kind kind;
        int length;
    } cases[] = {{"NO!", Kind::Reject, 7},  {"OK!", Kind::Ack, 7},     {"OK1", Kind::Ack, 7},
                 {"OK9", Kind::Ack, 7},     {"OK0", Kind::Unknown, 0}, {"OKX", Kind::Unknown, 0},
                 {"SCR", Kind::Status, 43}, {"END", Kind::Batch, 113}, {"RES", Kind::Unknown, 0},
                 {"NO", Kind::Unknown, 0}};
    // Codes are matched on all three bytes. "OK" followed by '!' or a digit from 1 to 9 is an Ack.
    // "OK0", "OKX", the two-byte "NO" and the program's own "RES" are Unknown, whose frame length
    // is 0.
    for (const auto& c : cases) {
        EXPECT_EQ(kindOf(c.code), c.kind) << c.code;
        // Frame lengths include STX, the check characters and ETX: 3 + 4 = 7, 39 + 4 = 43 and 109
        // + 4 = 113.
        EXPECT_EQ(frameLength(kindOf(c.code)), c.length) << c.code;
    }
}

TEST(PanelFrameTest, LoadKeyAndRequests)
{
    struct {
        const char* mix;
        const char* volume;
        const char* truck;
        const char* key;
    } cases[] = {{"007", "6.00", "123", "007600123"}, {"012", "9.90", "034", "012990034"},
                 {"012", "0.10", "034", "012010034"}, {"012", "0.50", "034", "012050034"},
                 {"012", "2.30", "034", "012230034"},  // 2.3 x 100 in floating point is 229.99999999999997
                 {"012", "5.10", "034", "012510034"}, {"", "6.00", "", "   600   "}};
    // The key is the three-character mix, the volume in hundredths without its point, and the
    // three-character truck. Empty mix and truck become three blanks each. "2.30" must give "230"
    // even though 2.3 × 100 in floating point falls short of 230.
    for (const auto& c : cases)
        EXPECT_EQ(
            loadKey(QString::fromLatin1(c.mix), QString::fromLatin1(c.volume), QString::fromLatin1(c.truck)),
            QByteArray(c.key))
            << c.volume;

    const QByteArray key = loadKey(QStringLiteral("007"), QStringLiteral("6.00"), QStringLiteral("123"));
    // A dispatch request is "RES", then '1', the 9-byte key, the line as three digits and three
    // blanks: 19 bytes. A cancel has '0' and "000" for the line.
    EXPECT_EQ(dispatchRequest(key, QStringLiteral("05")), QByteArray("RES1007600123005   "));
    EXPECT_EQ(cancelRequest(key), QByteArray("RES0007600123000   "));
    EXPECT_EQ(requestKey("RES0007600123000   "), key);
    EXPECT_TRUE(isDispatchRequest("RES1007600123005   "));
    EXPECT_TRUE(isCancelRequest("RES0007600123000   "));
    // requestKey gives an empty key for a payload that is not a request.
    EXPECT_EQ(requestKey("OK!"), QByteArray());
}

TEST(PanelFrameTest, StatusReportSlots)
{
    // "SCR" is followed by three 12-byte slots: a 9-byte key and a 3-byte suffix, blank when none
    // is given. An empty slot is 12 blanks, making 3 + 36 = 39 bytes.
    const QByteArray p
        = statusReport({statusSlot("007600123"), statusSlot("012990034", "ABC"), QByteArray()});
    ASSERT_EQ(p.size(), StatusLength);
    EXPECT_EQ(p, QByteArray("SCR007600123   012990034ABC") + QByteArray(12, ' '));
    EXPECT_EQ(statusSlotKey(p, 1), QByteArray("007600123"));
    EXPECT_EQ(statusSlotKey(p, 2), QByteArray("012990034"));
    // Slots are numbered from 1. An empty slot's key reads as 9 blanks.
    EXPECT_EQ(statusSlotKey(p, 3), QByteArray(9, ' '));
}

TEST(PanelFrameTest, BatchReportFields)
{
    // Fields are laid out at fixed widths: code 3, serial 4, date 10, time 8, key 9 and product
    // name 10, making 44 bytes, then 13 five-digit weights, for a total of 109.
    QByteArray p = "END4711"
                   "2026-12-12"
                   "08:15:30"
                   "007600123"
                   "25-24-150 ";
    for (int i = 1; i <= 13; ++i)
        p += QByteArray::number(i).rightJustified(5, '0');
    ASSERT_EQ(p.size(), BatchLength);
    const BatchReport r = BatchReport::parse(p);
    EXPECT_EQ(r.Serial, "4711");
    EXPECT_EQ(r.BatchDate, "2026-12-12");
    EXPECT_EQ(r.BatchTime, "08:15:30");
    EXPECT_EQ(r.LoadKey, "007600123");
    EXPECT_EQ(r.ProductName, "25-24-150 ");
    EXPECT_EQ(r.Weights[0], "00001");
    EXPECT_EQ(r.Weights[12], "00013");
    // Re-encoding the parsed fields gives back the same 109 bytes.
    EXPECT_EQ(r.payload(), p);
}

TEST(PanelFrameTest, MixTransferPayload)
{
    // S1..C1 as stored, C2 012.5 -> 00125, W1/W2 x 10, A1 01.25 -> 00125
    const QString amounts = QStringLiteral("00800"
                                           "00700"
                                           "00000"
                                           "00900"
                                           "00000"
                                           "00300"
                                           "012.5"
                                           "00170"
                                           "00000"
                                           "01.25"
                                           "00.00"
                                           "00.00"
                                           "00.00");
    // The header is "BAE", the number as three digits, the name padded to 10 characters and then
    // "1": 17 bytes. Thirteen five-character amounts follow.
    const QByteArray p = mixTransferPayload(3, QStringLiteral("25-24-150"), amounts);
    ASSERT_EQ(p.size(), MixTransferLength);
    EXPECT_EQ(p.left(17), QByteArray("BAE00325-24-150 1"));
    EXPECT_EQ(p.mid(17),
              QByteArray("00800"
                         "00700"
                         "00000"
                         "00900"
                         "00000"
                         "00300"
                         "00125"
                         "01700"
                         "00000"
                         "00125"
                         "00000"
                         "00000"
                         "00000"));
}

}  // namespace
