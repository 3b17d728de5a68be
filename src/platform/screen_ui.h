#pragma once
// Base of every screen: the original's form events on top of a QWidget.
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <exception>
#include <functional>

class Dialogs;
class Screens;

// Key codes of KeyUp, as the original had them.
namespace key {
inline constexpr int Enter = 13;
inline constexpr int Escape = 27;
}  // namespace key

class Screen : public QWidget {
    Q_OBJECT
public:
    Screen(Screens& screens, Dialogs& dialogs, QWidget* parent = nullptr);
    ~Screen() override;

    // Form events; Form_Load runs before the first show (and again after Unload).
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Click() {}

    // Runs a handler; an error escaping it is reported in the original's error
    // box ("<text>  <number>", "Error Message           ") and the handler abandoned.
    void run(const std::function<void()>& handler);
    // Connects a widget's signal to a handler run through run().
    template <typename Sender, typename Signal>
    void on(Sender* sender, Signal signal, std::function<void()> handler)
    {
        connect(sender, signal, this, [this, handler] { run(handler); });
    }

    void Refresh();              // repaints at once without running the event loop
    void setHourglass(bool on);  // the hourglass pointer
    void Unload();               // hides the screen; the next show loads it again
    bool isLoaded() const { return loaded_; }

    Screens& screens() { return screens_; }
    Dialogs& dialogs() { return dialogs_; }

    // Reports an error the way an escaping one is reported.
    void reportError(const std::exception& e);

protected:
    void mousePressEvent(class QMouseEvent* event) override;
    bool event(QEvent* event) override;
    void closeEvent(class QCloseEvent* event) override;
    // Called when the window's close box is used; default: Unload().
    virtual void closeBoxPressed() { Unload(); }

private:
    friend class Screens;
    Screens& screens_;
    Dialogs& dialogs_;
    bool loaded_ = false;
};

// An entry box with the original's events: Click on every click, KeyUp with
// the original key code. Typing is limited by display width (CP949 bytes),
// and only CP949 characters are taken.
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);
    void setMaxWidth(int columns);  // 0: no limit
    int maxWidth() const { return maxWidth_; }

signals:
    void clicked();
    void keyUp(int keyCode);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    int maxWidth_ = 0;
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
