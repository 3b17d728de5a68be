/*
 * Shows the Dialogs boxes with Qt. A style number is split into buttons, icon and default button,
 * the buttons are added to a QMessageBox in a fixed order, and the clicked button is mapped back
 * to its answer code. Every box shows over the window named by a live BoxParent, or else over the
 * active window. While a box runs, a BoxParent for nullptr makes a box opened from inside it use
 * the active window. Input boxes place themselves by twips, converted with the primary screen's
 * resolution.
 */
#include "platform/dialogs_ui.h"

#include <QApplication>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QList>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTranslator>

using namespace Qt::Literals::StringLiterals;

bool installQtKoreanTexts()
{
    // Parented to the application so it lives as long as the translation is in use; it is deleted
    // again when loading or installing fails.
    auto* translator = new QTranslator(qApp);
    if (translator->load(u"qtbase_ko"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        && QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}

MessageBoxStyle messageBoxStyle(int style)
{
    MessageBoxStyle s;
    // Worked: 547 is 0x223, giving buttons 3 (Yes/No/Cancel), icon 0x20 = 32 (question) and
    // default 2 (Cancel); 308 is 0x134, giving buttons 4, icon 48 and default 1 (No).
    s.buttons = style & 0x7;
    s.icon = style & 0x70;
    s.defaultButton = (style & 0x300) >> 8;
    return s;
}

QList<int> messageBoxAnswers(int style)
{
    switch (messageBoxStyle(style).buttons) {
    case 1: return {mb::Ok, mb::Cancel};
    case 2: return {3, 4, 5};  // Abort, Retry, Ignore
    case 3: return {mb::Yes, mb::No, mb::Cancel};
    case 4: return {mb::Yes, mb::No};
    case 5: return {4, mb::Cancel};  // Retry, Cancel
    default: return {mb::Ok};
    }
}

QString displayText(const QString& text)
{
    QString out = text;
    // Each CR LF pair is replaced first so that it gives one line break and not two; a CR pair
    // then gives an empty line between sentences.
    out.replace(u"\r\n"_s, u"\n"_s);
    out.replace(u'\r', u'\n');
    return out;
}

// Rounded to the nearest pixel: 720 twips at 96 dpi is 720 × 96 / 1440 = 48 pixels.
int twipsToPixels(int twips, double dpi) { return static_cast<int>(twips * dpi / 1440.0 + 0.5); }

namespace {

// A QPointer, so a destroyed window reads as null and boxes fall back to the active window.
QPointer<QWidget> boxParent;

// The window a box shows over.
QWidget* parentForBox() { return boxParent ? boxParent.data() : QApplication::activeWindow(); }

QMessageBox::StandardButton buttonFor(int answer)
{
    switch (answer) {
    case mb::Ok: return QMessageBox::Ok;
    case mb::Cancel: return QMessageBox::Cancel;
    case 3: return QMessageBox::Abort;
    case 4: return QMessageBox::Retry;
    case 5: return QMessageBox::Ignore;
    case mb::Yes: return QMessageBox::Yes;
    case mb::No: return QMessageBox::No;
    default: return QMessageBox::NoButton;
    }
}

QMessageBox::Icon iconFor(int icon)
{
    switch (icon) {
    case 16: return QMessageBox::Critical;
    case 32: return QMessageBox::Question;
    case 48: return QMessageBox::Warning;
    case 64: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

QString askText(const QString& prompt, const QString& title, const QString& defaultText, int x, int y,
                QLineEdit::EchoMode echo)
{
    QInputDialog dialog(parentForBox());
    const BoxParent asUsual(nullptr);  // for a box opened while this one is open
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(title);
    dialog.setLabelText(displayText(prompt));
    dialog.setTextEchoMode(echo);
    dialog.setTextValue(defaultText);
    if (x >= 0 && y >= 0) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
        const QPoint origin = screen ? screen->availableGeometry().topLeft() : QPoint();
        // Offsets count from the top-left of the primary screen's available area; a negative x or
        // y leaves the placement to Qt.
        dialog.move(origin + QPoint(twipsToPixels(x, dpi), twipsToPixels(y, dpi)));
    }
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.textValue();
}

}  // namespace

BoxParent::BoxParent(QWidget* window) : before_(boxParent) { boxParent = window; }

BoxParent::~BoxParent() { boxParent = before_; }

int QtDialogs::messageBox(const QString& text, int style, const QString& title)
{
    const MessageBoxStyle s = messageBoxStyle(style);
    QMessageBox box(parentForBox());
    const BoxParent asUsual(nullptr);  // for a box opened while this one is open
    box.setWindowTitle(title);
    box.setText(displayText(text));
    box.setIcon(iconFor(s.icon));
    const QList<int> answers = messageBoxAnswers(style);
    QList<QAbstractButton*> buttons;
    for (int answer : answers)
        buttons.append(box.addButton(buttonFor(answer)));
    // Clamped to the last button: a default of 2 on a two-button style selects the second button.
    const int def = std::min<int>(s.defaultButton, static_cast<int>(buttons.size()) - 1);
    box.setDefaultButton(static_cast<QPushButton*>(buttons.at(def)));
    // Escape means Cancel when there is a Cancel button, or the single button of an OK box; Yes/No
    // and Abort/Retry/Ignore get no escape button.
    if (answers.contains(mb::Cancel))
        box.setEscapeButton(buttons.at(answers.indexOf(mb::Cancel)));
    else if (answers.size() == 1)
        box.setEscapeButton(buttons.at(0));
    box.exec();
    const qsizetype at = buttons.indexOf(box.clickedButton());
    if (at >= 0)
        return answers.at(at);
    // Closed without a button: the answer that changes nothing.
    for (int answer : {mb::Cancel, mb::No})
        if (answers.contains(answer))
            return answer;
    return answers.constFirst();
}

QString QtDialogs::inputBox(const QString& prompt, const QString& title, const QString& defaultText, int x,
                            int y)
{
    return askText(prompt, title, defaultText, x, y, QLineEdit::Normal);
}

QString QtDialogs::passwordBox(const QString& prompt, const QString& title, int x, int y)
{
    return askText(prompt, title, {}, x, y, QLineEdit::Password);
}
