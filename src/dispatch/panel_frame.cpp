/*
 * Builds and reads the messages on the panel lines as CP949 bytes. Fields are blank-filled or cut
 * to fixed widths by a local helper, and each payload is wrapped in STX, two sum-check characters
 * and ETX. A received payload is classed by its three-letter code, which tells the reader how long
 * the whole frame is. Requests, status slots and mix transfers are joined field by field at fixed
 * offsets, and a batch report is parsed from and rebuilt into the same 109-byte layout.
 */
#include "dispatch/panel_frame.h"

#include "foundation/formatting.h"
#include "platform/cp949.h"

#include <algorithm>

namespace panel {

namespace {

// text blank-filled or cut to exactly width bytes
QByteArray fixed(QByteArrayView text, int width)
{
    // A longer text is cut to its first width bytes and a shorter one is padded, so fixed("AB", 4)
    // gives "AB  ".
    QByteArray out = text.first(std::min<qsizetype>(width, text.size())).toByteArray();
    if (out.size() < width)
        out.append(width - out.size(), ' ');
    return out;
}

QByteArray ascii(const QString& text) { return cp949::encode(text); }

QByteArray threeOrBlanks(const QString& caption)
{
    // Only an empty caption is replaced by three blanks; a non-empty one is encoded as it is, with
    // no padding or cutting.
    return caption.isEmpty() ? QByteArray("   ") : ascii(caption);
}

}  // namespace

QByteArray checksum(QByteArrayView payload)
{
    unsigned s = 0;
    for (char c : payload)
        s += static_cast<unsigned char>(c);
    // Worked example: a sum of 427 leaves 171, which gives 48 + 10 = ':' and 48 + 11 = ';'.
    s %= 256;
    QByteArray out;
    out.append(static_cast<char>(48 + s / 16));
    out.append(static_cast<char>(48 + s % 16));
    return out;
}

QByteArray frame(QByteArrayView payload)
{
    if (payload.isEmpty())
        return {};
    QByteArray out;
    out.reserve(payload.size() + 4);
    out.append(STX);
    out.append(payload);
    out.append(checksum(payload));
    out.append(ETX);
    return out;
}

bool verifyBody(QByteArrayView body)
{
    if (body.size() < 2)
        return false;
    // A body shorter than two bytes has no check characters to compare, so it is rejected before
    // the two-byte slice is taken.
    return checksum(body.first(body.size() - 2)) == body.last(2);
}

void frameInPlace(QByteArray& buffer) { buffer = frame(buffer); }

Kind kindOf(QByteArrayView code)
{
    if (code.size() < 3)
        return Kind::Unknown;
    const QByteArrayView c = code.first(3);
    if (c == "NO!")
        return Kind::Reject;
    if (c == "SCR")
        return Kind::Status;
    if (c == "END")
        return Kind::Batch;
    // Only '!' or a digit 1 to 9 may follow "OK", so "OK0" and "OKX" are Unknown.
    if (c.startsWith("OK") && (c[2] == '!' || (c[2] >= '1' && c[2] <= '9')))
        return Kind::Ack;
    return Kind::Unknown;
}

int frameLength(Kind kind)
{
    switch (kind) {
    case Kind::Reject:
    // The four extra bytes are STX, the two check characters and ETX, so an ack frame is 3 + 4 = 7
    // bytes.
    case Kind::Ack: return AckLength + 4;
    case Kind::Status: return StatusLength + 4;
    case Kind::Batch: return BatchLength + 4;
    case Kind::Unknown: break;
    }
    return 0;
}

QByteArray loadKey(const QString& mixNo, const QString& loadVolume, const QString& truckNo)
{
    return threeOrBlanks(mixNo) + ascii(ZeroPad(NumericValue(loadVolume) * 100, 3)) + threeOrBlanks(truckNo);
}

QByteArray dispatchRequest(const QByteArray& key, const QString& orderLine)
{
    // With a nine-byte key and a two-byte order line this is 4 + 9 + 1 + 2 + 3 = 19 bytes, the
    // request length.
    return "RES1" + key + "0" + ascii(orderLine) + "   ";
}

QByteArray cancelRequest(const QByteArray& key) { return "RES0" + key + "000   "; }

bool isDispatchRequest(QByteArrayView request) { return request.startsWith("RES1"); }
bool isCancelRequest(QByteArrayView request) { return request.startsWith("RES0"); }

QByteArray requestKey(QByteArrayView request)
{
    if (!request.startsWith("RES") || request.size() < 4 + KeyLength)
        return {};
    // The key begins after "RES" and its one-digit kind, so a request shorter than 13 bytes yields
    // "".
    return request.sliced(4, KeyLength).toByteArray();
}

QByteArray statusSlot(const QByteArray& key, QByteArrayView tail)
{
    // 9 key bytes plus 3 tail bytes make the 12-byte slot that statusReport lays side by side.
    return fixed(key, KeyLength) + fixed(tail, 3);
}

QByteArray statusReport(const std::array<QByteArray, 3>& slotTexts)
{
    QByteArray out("SCR");
    for (const auto& s : slotTexts)
        out += fixed(s, 12);
    return out;
}

QByteArray statusSlotKey(QByteArrayView payload, int n)
{
    // Slot n starts after "SCR" at 3 + (n - 1) * 12, so slot 2 is at offset 15 and slot 3 at 27.
    const qsizetype at = 3 + (n - 1) * 12;
    if (n < 1 || n > 3 || payload.size() < at + KeyLength)
        return {};
    return payload.sliced(at, KeyLength).toByteArray();
}

BatchReport BatchReport::parse(QByteArrayView payload)
{
    // Padding or cutting to 109 bytes first keeps every mid below inside the text, so a short
    // payload gives blank fields instead of short ones.
    const QByteArray p = fixed(payload, BatchLength);
    BatchReport r;
    r.Serial = p.mid(3, 4);
    r.BatchDate = p.mid(7, 10);
    r.BatchTime = p.mid(17, 8);
    r.LoadKey = p.mid(25, 9);
    r.ProductName = p.mid(34, 10);
    // The 13 five-byte weights fill offsets 44 to 108, which ends exactly at BatchLength.
    for (int i = 0; i < 13; ++i)
        r.Weights[i] = p.mid(44 + 5 * i, 5);
    return r;
}

QByteArray BatchReport::payload() const
{
    QByteArray out("END");
    out += fixed(Serial, 4) + fixed(BatchDate, 10) + fixed(BatchTime, 8) + fixed(LoadKey, 9)
        + fixed(ProductName, 10);
    for (const auto& w : Weights)
        out += fixed(w, 5);
    return out;
}

QByteArray mixTransferPayload(int mixNo, const QString& productName, const QString& materialAmounts)
{
    QByteArray out("BAE");
    out += ascii(ZeroPad(mixNo, 3));
    out += fixed(cp949::encode(productName), 10);
    out += "1";
    for (int k = 0; k < 13; ++k) {
        // The amounts string is read in five-character steps, so amount k comes from characters 5k
        // to 5k + 4.
        double v = NumericValue(materialAmounts.mid(5 * k, 5));
        if (k >= 6 && k <= 8)
            v *= 10;  // C2, W1, W2 in tenths
        else if (k >= 9)
            v *= 100;  // A1..A4 in hundredths
        out += ascii(ZeroPad(v, 5));
    }
    return out;
}

}  // namespace panel
