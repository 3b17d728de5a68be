#pragma once
// Modal message and input boxes, as the office's screens show them.
#include <QString>

namespace mb {
// Style numbers: icon + buttons + default button, added up.
inline constexpr int Critical = 16;                    // OK, critical icon
inline constexpr int Exclamation = 48;                 // OK, exclamation icon
inline constexpr int Information = 64;                 // OK, information icon
inline constexpr int OkCancelQuestion = 33;            // OK / Cancel, question icon
inline constexpr int YesNoQuestion = 36;               // Yes / No, question icon, Yes default
inline constexpr int YesNoExclamationNo = 308;         // Yes / No, exclamation, No default
inline constexpr int YesNoCancelQuestionCancel = 547;  // Yes / No / Cancel, question, Cancel default
// Answer codes.
inline constexpr int Ok = 1;
inline constexpr int Cancel = 2;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
}  // namespace mb

// What ends each sentence of a message box's text: two carriage returns.
inline const QString CR2 = QStringLiteral("\r\r");

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Texts keep their CR pairs; titles keep trailing blanks. Returns an answer code.
    virtual int messageBox(const QString& text, int style, const QString& title) = 0;
    // Returns "" on Cancel. x, y: position in twips (-1: centred).
    virtual QString inputBox(const QString& prompt, const QString& title, const QString& defaultText = {},
                             int x = -1, int y = -1)
        = 0;
    // Like inputBox, but the answer echoes as a password and no default is shown.
    virtual QString passwordBox(const QString& prompt, const QString& title, int x = -1, int y = -1) = 0;
};
