#pragma once
// Base of every screen: the form events the screens are written in, on top of a QWidget.
#include "platform/field_input.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QListWidget>
#include <QString>
#include <QWidget>

#include <concepts>
#include <exception>
#include <functional>

class Dialogs;
class Screens;
class QKeyEvent;
class QMouseEvent;
class QCloseEvent;
class QHideEvent;
class TextBox;

// Key codes of KeyUp (Enter 13 and so on).
namespace key {
inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int Enter = 13;
inline constexpr int Shift = 16;
inline constexpr int Control = 17;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int PageUp = 33;
inline constexpr int PageDown = 34;
inline constexpr int End = 35;
inline constexpr int Home = 36;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int Insert = 45;
inline constexpr int Delete = 46;
inline constexpr int F1 = 112;
}  // namespace key

// The KeyUp code of a Qt key (letters and digits as their upper-case
// ASCII codes, keypad digits 96..105); 0 for a key without one.
int keyCodeOf(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// The fixed-pitch face every screen uses: each Hangul syllable exactly two
// columns. 9 pt (12 px at 96 dpi, the screens' size) and 12 pt give every
// column a whole number of pixels, so list columns line up.
QFont screenFont(int pointSize = 9);

class Screen : public QWidget {
    Q_OBJECT
public:
    Screen(Screens& screens, Dialogs& dialogs, QWidget* parent = nullptr);
    ~Screen() override;

    // Form events; Form_Load runs before the first show (and again after Unload).
    virtual void Form_Load() { }
    virtual void Form_Activate() { }
    virtual void Form_Click() { }
    // Runs when the screen is unloaded (exit button, close box, program end).
    virtual void Form_Unload() { }

    // Runs a handler; an error escaping it is reported in the program's error
    // box (errorReportText, titled "Error Message           ", information icon)
    // and the handler abandoned. Returns false when the handler failed.
    bool run(const std::function<void()>& handler);
    // Connects a widget's signal to a handler run through run(): a function,
    // or a handler of this screen (&Form1::Command11_Click).
    template <typename Sender, typename Signal>
    void on(Sender* sender, Signal signal, std::function<void()> handler)
    {
        connect(sender, signal, this, [this, handler] { run(handler); });
    }
    // Connects a box's KeyUp to a handler taking the key code, run through run().
    void onKeyUp(TextBox* box, std::function<void(int)> handler);
    template <typename Sender, typename Signal, std::derived_from<Screen> S>
    void on(Sender* sender, Signal signal, void (S::*handler)())
    {
        S* screen = static_cast<S*>(this);
        on(sender, signal, [screen, handler] { (screen->*handler)(); });
    }

    void Refresh();              // repaints at once without running the event loop
    void setHourglass(bool on);  // the hourglass pointer
    bool hourglass() const { return hourglass_; }
    void Unload();  // hides the screen; the next show loads it again
    bool isLoaded() const { return loaded_; }

    Screens& screens() { return screens_; }
    Dialogs& dialogs() { return dialogs_; }

    // Reports an error the way an escaping one is reported.
    void reportError(const std::exception& e);

    // Shows a message box from the event loop, over this screen once it is
    // up: for a box posted while the screen opens (from Form_Load) or from a
    // timer's tick, which must not wait under its own box. The screen is
    // raised and activated and is the box's parent, and it is the active
    // window again once the box is answered; `answered` then runs with the
    // answer code. A screen that is hidden, or under a modal window other
    // than itself (a modal screen or a box), leaves the box to the active
    // window as any box.
    void postMessageBox(const QString& text, int style, const QString& title,
                        std::function<void(int)> answered = {});

signals:
    // The screen was hidden (unloaded or closed); ends a modal show.
    void hidden();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // Called when the window's close box is used; default: Unload().
    virtual void closeBoxPressed() { Unload(); }

private:
    friend class Screens;
    Screens& screens_;
    Dialogs& dialogs_;
    bool loaded_ = false;
    bool hourglass_ = false;
};

// Shows the hourglass pointer for as long as it lives.
class HourglassGuard {
public:
    explicit HourglassGuard(Screen& screen) : screen_(screen) { screen_.setHourglass(true); }
    ~HourglassGuard() { screen_.setHourglass(false); }
    HourglassGuard(const HourglassGuard&) = delete;
    HourglassGuard& operator=(const HourglassGuard&) = delete;

private:
    Screen& screen_;
};

// An entry box with the screens' events: Click on every click, KeyUp with
// its key code. What is typed, committed by an input method or
// pasted must leave a text its field can hold (fieldinput::fits): no wider
// than the field in display columns (CP949 bytes), CP949 characters only, and
// in a number box digits (and one "." where the field has decimals). Text set
// by the program is not checked here; screens check it before they save.
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);
    void setMaxWidth(int columns);  // 0: no limit
    // A box whose KeyUp moves the focus on once it is full reports only the
    // release of a key that typed (a character, Enter, BackSpace, Delete), so
    // a modifier, a shortcut (Ctrl+A) or a caret or selection key (arrows,
    // Home, Shift+End, Tab arriving from another box) never completes it.
    void setMovesOnWhenFull(bool on) { movesOnWhenFull_ = on; }
    int maxWidth() const { return field_.width; }
    // The field the box feeds: its width and what it holds.
    void setField(const fieldinput::Field& field);
    const fieldinput::Field& field() const { return field_; }
    // True when the box's text, however it got there, fits its field.
    bool fitsField() const { return fieldinput::fits(field_, text()); }

signals:
    void clicked();
    void keyUp(int keyCode);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    fieldinput::Field field_;
    bool movesOnWhenFull_ = false;
    // The keys whose press in this box typed, until their release.
    QList<int> typingKeys_;
};

// True when the key event types into a box: a key that gives printable text,
// or Enter, BackSpace or Delete, none of them held with Ctrl, Alt or Meta.
bool keyTypes(const QKeyEvent* event);

// A list box whose Click runs as the screens expect: on every mouse click on
// a line (also on the line already selected) and when the selection moves by
// keyboard or by the program; once per click.
class ListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressing_ = false;
    bool pressedOnLine_ = false;
};

// A label that reports clicks (queue cells, row numbers).
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// Sets the label's background colour (row selection, status notices).
void setBackColor(QWidget* widget, const QColor& color);
QColor backColor(const QWidget* widget);
