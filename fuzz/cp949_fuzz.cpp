// The CP949 codec and the field coding built on it. An encoded field is
// exactly its width whatever the text, and decodes and encodes to itself; of
// a text CP949 holds, a cut never passes its width and a fitted one is its
// width (one more where a double-width character starts in the last column);
// decoding any bytes gives text whose width is what it encodes to.
#include "foundation/formatting.h"
#include "foundation/records.h"
#include "fuzz_support.h"
#include "platform/cp949.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    const int width = in.byte() % 80;
    const bool asCp949 = in.byte() & 1;
    const QByteArray bytes = in.rest();
    const QString text = asCp949 ? cp949::decode(bytes) : QString::fromUtf8(bytes);

    const QByteArray field = encodeField(text, width);
    FUZZ_CHECK(field.size() == width, "an encoded field is exactly its width");
    FUZZ_CHECK(encodeField(decodeField(field), width) == field, "a field decodes and encodes to itself");

    // Cutting and fitting count columns as the text prints: for what CP949 holds.
    if (cp949::canEncode(text)) {
        FUZZ_CHECK(cp949::width(CutToByteWidth(text, width)) <= width, "a cut text fits its width");
        const int fitted = cp949::width(FitToByteWidth(text, width));
        FUZZ_CHECK(fitted == width || fitted == width + 1, "a fitted text is its width");
    }

    if (asCp949) {
        const QString decoded = cp949::decode(bytes);
        if (cp949::canEncode(decoded))
            FUZZ_CHECK(cp949::width(decoded) == cp949::encode(decoded).size(), "width is the encoded length");
    }
    return 0;
}
