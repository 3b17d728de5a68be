#pragma once
// What a fixed-width record field can hold, checked on the text of the entry
// box that feeds it: CP949 characters only, no more display columns (CP949
// bytes) than the field's width, and in a number field digits with at most
// one decimal point. Entry boxes refuse keys, input-method commits and pastes
// that break these rules; screens check again before they save, because a
// program (a screen reader, a test driver) can set any text.
#include <QString>

namespace fieldinput {

enum class Content {
    Text,     // any CP949 characters
    Digits,   // digits, blank-padded on either side
    Decimal,  // digits and at most one ".", blank-padded on either side
};

struct Field {
    int width = 0;  // display columns; 0: no limit
    Content content = Content::Text;
};

// True when every character of the text has a CP949 form (it would
// otherwise be stored as "?").
bool isRepresentable(const QString& text);

// True when the text holds a control character: C0 (NUL to US: TAB, CR, LF,
// ESC, form feed among them) or DEL. Text bound for the printer (a name
// printed on every slip) must not carry printer commands or line breaks.
bool hasControlCharacter(QStringView text);

// True when the text takes no more than `width` display columns (0: no limit).
bool fitsWidth(const QString& text, int width);

// True when the text is a number the field can hold: blanks, digits (with at
// most one "." when decimals are allowed), blanks. Blanks before or after the
// digits are the padding of a right-aligned or blank-filled field; an empty or
// all-blank text is an empty field and passes.
bool isNumberText(const QString& text, bool decimals);

// All three checks for the field.
bool fits(const Field& field, const QString& text);

// Enter's padding of a text field: blanks appended up to `width` display
// columns; a text that already fills them is returned as it is.
QString padToWidth(const QString& text, int width);

}  // namespace fieldinput
