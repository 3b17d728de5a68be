#include "platform/cp949.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <cstdio>
#include <cstdlib>

namespace {

// ICU's name for Windows code page 949 (the Unified Hangul Code). ICU's plain
// "CP949" is IBM's table, which lacks the extended Hangul syllables (똠 and
// 8 821 others) that Windows writes; "windows-949" is the one the data uses.
constexpr const char* CodecName = "windows-949";

[[noreturn]] void codecMissing()
{
    std::fprintf(stderr, "shipoffice: the CP949 text codec (%s) is not available in this Qt build\n",
                 CodecName);
    std::abort();
}

// A new converter. An ICU-backed converter keeps its error flag after
// resetState(), so encode() replaces its encoder once that flag is set.
QStringEncoder encoder()
{
    QStringEncoder e(CodecName, QStringConverter::Flag::Stateless);
    if (!e.isValid())
        codecMissing();
    return e;
}

QStringDecoder decoder()
{
    QStringDecoder d(CodecName, QStringConverter::Flag::Stateless);
    if (!d.isValid())
        codecMissing();
    return d;
}

bool isLeadByte(unsigned char b) { return b >= 0x81 && b <= 0xFE; }

}  // namespace

namespace cp949 {

bool available()
{
    QStringEncoder e(CodecName);
    QStringDecoder d(CodecName);
    return e.isValid() && d.isValid();
}

QByteArray encode(const QString& text)
{
    if (isAscii(text))
        return text.toLatin1();
    // One encoder per thread, replaced by a fresh one once it has met a
    // character it cannot hold (its error flag stays set after that).
    thread_local QStringEncoder e = encoder();
    QByteArray out = e.encode(text);
    if (!e.hasError())
        return out;
    e = encoder();
    // Encode character by character so every unencodable one becomes one "?".
    out.clear();
    out.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        qsizetype n = 1;
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            n = 2;
        const QStringView one = QStringView(text).mid(i, n);
        QStringEncoder single = encoder();
        QByteArray bytes = single.encode(one);
        if (single.hasError() || bytes.isEmpty())
            out.append('?');
        else
            out.append(bytes);
        i += n - 1;
    }
    return out;
}

QString decode(QByteArrayView bytes)
{
    // Find whether the last byte is a lead byte without its trail byte.
    bool brokenTail = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (isLeadByte(static_cast<unsigned char>(bytes[i]))) {
            if (i + 1 >= bytes.size()) {
                brokenTail = true;
                break;
            }
            ++i;
        }
    }
    const QByteArrayView whole = brokenTail ? bytes.first(bytes.size() - 1) : bytes;
    QString text;
    if (isAscii(whole)) {
        text = QString::fromLatin1(whole);
    } else {
        // One decoder per thread: building one costs far more than decoding a
        // field. Decoding ignores the converter's error flag (a bad byte comes
        // out as U+FFFD either way), so a reused decoder gives the same text.
        thread_local QStringDecoder d = decoder();
        text = d.decode(whole);
    }
    if (brokenTail)
        text.append(QChar(u' '));
    return text;
}

int width(const QString& text)
{
    if (isAscii(text))
        return static_cast<int>(text.size());
    return static_cast<int>(encode(text).size());
}

int charWidth(QChar c)
{
    if (c.unicode() < 0x80)
        return 1;
    return static_cast<int>(encode(QString(c)).size());
}

bool canEncode(const QString& text)
{
    if (isAscii(text))
        return true;
    // Every character that has a CP949 form comes back unchanged; any other
    // came out as "?" (or was dropped, for invisible format characters).
    return decode(encode(text)) == text;
}

}  // namespace cp949
