#pragma once
// The message and input boxes on screen.
#include "platform/dialogs.h"

#include <QPointer>
#include <QWidget>

class QtDialogs : public Dialogs {
public:
    int messageBox(const QString& text, int style, const QString& title) override;
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText = {}, int x = -1,
                     int y = -1) override;
    QString passwordBox(const QString& prompt, const QString& title, int x = -1, int y = -1) override;
};

// While it lives, the message and input boxes of QtDialogs show over this
// window (as their parent) instead of the active window, which the window
// system may not have moved yet to a window just shown or activated. A box
// opened while one of them is open shows over the active window as usual;
// nullptr: the active window.
class BoxParent {
public:
    explicit BoxParent(QWidget* window);
    ~BoxParent();
    BoxParent(const BoxParent&) = delete;
    BoxParent& operator=(const BoxParent&) = delete;

private:
    QPointer<QWidget> before_;
};

// Qt's own texts (message-box buttons, context menus, Qt's dialogs) in
// Korean, as every screen is, whatever the locale: installs qtbase_ko.qm from
// the system's Qt translations folder into the application. Without the file
// Qt's English texts stay; returns whether it was installed.
bool installQtKoreanTexts();

// What a style number asks for (exposed for tests).
struct MessageBoxStyle {
    int buttons = 0;  // 0 OK, 1 OK/Cancel, 2 Abort/Retry/Ignore, 3 Yes/No/Cancel, 4 Yes/No, 5 Retry/Cancel
    int icon = 0;     // 0 none, 16 critical, 32 question, 48 exclamation, 64 information
    int defaultButton = 0;  // 0 first, 1 second, 2 third
};
MessageBoxStyle messageBoxStyle(int style);
// The answer codes of the buttons a style shows, in order (e.g. {6, 7} for Yes/No).
QList<int> messageBoxAnswers(int style);

// Texts keep their CR pairs; on screen each CR (or CR LF) is a line break.
QString displayText(const QString& text);

// Twips (1/1440 inch) to pixels at the screen's logical resolution.
int twipsToPixels(int twips, double dpi = 96.0);
