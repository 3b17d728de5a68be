#pragma once
// CP949 text: every byte that enters or leaves the program goes through here.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace cp949 {

// True when every byte (every character) is ASCII: such text is its own
// CP949 bytes, one column each, and needs no codec.
inline bool isAscii(QByteArrayView bytes)
{
    for (char b : bytes)
        if (static_cast<unsigned char>(b) >= 0x80)
            return false;
    return true;
}
inline bool isAscii(QStringView text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// Encodes text; a character CP949 cannot hold becomes "?".
QByteArray encode(const QString& text);

// Decodes bytes. A lone lead byte at the end (a double-byte character cut in
// two) decodes as a blank, so a field never ends in a broken character.
QString decode(QByteArrayView bytes);

// Display width in columns: the CP949 byte length (ASCII 1, any other character 2).
int width(const QString& text);

// Width of one character (1 or 2).
int charWidth(QChar c);

// True when the codec is present in this Qt build (it aborts otherwise).
bool available();

// True when every character of the text has a CP949 form.
bool canEncode(const QString& text);

}  // namespace cp949
