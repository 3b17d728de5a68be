/*
 * Checks entry text against a field, built on the CP949 helpers: fits runs the codec check and the
 * width check, then the content check that the field's kind asks for.
 */
#include "platform/field_input.h"

#include "platform/cp949.h"

namespace fieldinput {

bool isRepresentable(const QString& text) { return cp949::canEncode(text); }

bool hasControlCharacter(QStringView text)
{
    for (const QChar c : text) {
        // Only C0 and DEL count; characters from U+0080 up pass.
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    }
    return false;
}

bool fitsWidth(const QString& text, int width) { return width <= 0 || cp949::width(text) <= width; }

bool isNumberText(const QString& text, bool decimals)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // The blank padding is trimmed at both ends, so a blank between digits is still refused.
    // Worked: "  12.5 " passes with decimals, and "1 2" fails.
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    bool point = false;
    for (qsizetype i = begin; i < end; ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9')
            continue;
        if (c == u'.' && decimals && !point) {
            point = true;
            continue;
        }
        return false;
    }
    return true;
}

bool fits(const Field& field, const QString& text)
{
    if (!isRepresentable(text) || !fitsWidth(text, field.width))
        return false;
    switch (field.content) {
    case Content::Text: return true;
    case Content::Digits: return isNumberText(text, false);
    case Content::Decimal: return isNumberText(text, true);
    }
    return false;
}

QString padToWidth(const QString& text, int width)
{
    const int missing = width - cp949::width(text);
    // Each blank is one column: "홍길" takes 4 columns, so padding it to 6 appends 2 blanks.
    return missing > 0 ? text + QString(missing, u' ') : text;
}

}  // namespace fieldinput
