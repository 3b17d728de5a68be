#pragma once
// What travels on the panel lines: the frame around every message, its two
// check characters, the nine-character load key and the message layouts.
// Everything here works on CP949 bytes; positions in comments are 1-based.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>

namespace panel {

inline constexpr char STX = 2;
inline constexpr char ETX = 3;
inline constexpr char CR = 13;

// Payload lengths of the kinds (a frame is 4 longer).
inline constexpr int RequestLength = 19;      // "RES1" / "RES0"
inline constexpr int AckLength = 3;           // "OK!", "OK1".."OK9", "NO!"
inline constexpr int StatusLength = 39;       // "SCR"
inline constexpr int BatchLength = 109;       // "END"
inline constexpr int MixTransferLength = 82;  // "BAE"
inline constexpr int KeyLength = 9;

// The two check characters of a payload: s = byte sum mod 256, then
// 48 + s / 16 and 48 + s % 16 (so ":".."?" stand for 10..15).
QByteArray checksum(QByteArrayView payload);

// STX, payload, check characters, ETX. An empty payload gives "".
QByteArray frame(QByteArrayView payload);

// A frame body (payload and its two check characters) is right when the
// check characters over all but its last two bytes equal those two bytes.
bool verifyBody(QByteArrayView body);

// The test mode's framing of a whole receive buffer in place (an empty buffer stays empty).
void frameInPlace(QByteArray& buffer);

// Received kinds, by the code at payload positions 1-3.
enum class Kind { Unknown, Reject, Ack, Status, Batch };
// "NO!", "OK!", "OK1".."OK9", "SCR", "END"; anything else is Unknown.
Kind kindOf(QByteArrayView code);
// Frame length of a received kind (7, 43, 113); 0 for Unknown.
int frameLength(Kind kind);

// LoadKey: mix (three blanks when ""), volume in hundredths as three digits
// (ZeroPad of the value x 100, so "6.00" gives "600"), truck (three blanks when "").
QByteArray loadKey(const QString& mixNo, const QString& loadVolume, const QString& truckNo);

// "RES1" + key + "0" + order line (two characters) + three blanks.
QByteArray dispatchRequest(const QByteArray& key, const QString& orderLine);
// "RES0" + key + "000" + three blanks.
QByteArray cancelRequest(const QByteArray& key);
// The key carried by a request ("" when the text is not a request).
QByteArray requestKey(QByteArrayView request);
bool isDispatchRequest(QByteArrayView request);
bool isCancelRequest(QByteArrayView request);

// One slot of a status report: a key and three characters the system does not read.
QByteArray statusSlot(const QByteArray& key, QByteArrayView tail = "   ");
// "SCR" + three 12-character slots.
QByteArray statusReport(const std::array<QByteArray, 3>& slotTexts);
// Key of slot n (1..3) of a status body or payload starting with "SCR".
QByteArray statusSlotKey(QByteArrayView payload, int n);

// The batch report of a finished batch.
struct BatchReport {
    QByteArray Serial;                   // 4, never read by the system
    QByteArray BatchDate;                // 10, "yyyy-mm-dd"
    QByteArray BatchTime;                // 8, "hh:mm:ss"
    QByteArray LoadKey;                  // 9
    QByteArray ProductName;              // 10
    std::array<QByteArray, 13> Weights;  // 5 digits each, S1 S2 S3 G1 G2 C1 C2 W1 W2 A1..A4

    // Takes the fields of a payload (or body) that starts with "END".
    static BatchReport parse(QByteArrayView payload);
    // "END" and the fields, each cut or blank-filled to its width (109 bytes).
    QByteArray payload() const;
};

// "BAE" + mix number (3) + product name as stored (10) + "1" + 13 amounts of
// 5 digits: C2, W1, W2 x 10, A1..A4 x 100, the others as stored.
QByteArray mixTransferPayload(int mixNo, const QString& productName, const QString& materialAmounts);

}  // namespace panel
