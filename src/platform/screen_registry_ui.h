#pragma once
// The collection of screens: each is made once, on first use, from a factory
// registered under its name ("Form1"); shown modal or modeless; an open one is
// brought forward; lookup by caption.
#include <QPointer>
#include <QString>

#include <functional>
#include <map>
#include <memory>

class Screen;

class Screens {
public:
    using Factory = std::function<std::unique_ptr<Screen>()>;
    using ModalRunner = std::function<void(Screen&)>;

    Screens();
    ~Screens();
    Screens(const Screens&) = delete;
    Screens& operator=(const Screens&) = delete;

    void registerScreen(const QString& name, Factory factory);
    bool isRegistered(const QString& name) const;

    // The one instance, made on first use (not shown, not loaded). Throws
    // std::out_of_range for a name nobody registered.
    Screen& get(const QString& name);
    template <typename T>
    T& get(const QString& name)
    {
        return static_cast<T&>(get(name));
    }
    Screen* find(const QString& name) const;  // nullptr when never made

    // Loads (Form_Load) when not loaded, shows, brings forward and activates.
    void show(const QString& name);
    // As show(), then waits until the screen is unloaded or hidden; the screen
    // that was active before is activated again once it is. (A test's runner
    // that returns with the modal screen still open leaves it the active
    // screen until it is unloaded.)
    void showModal(const QString& name);

    // Tests replace what happens while a modal screen is shown (default: a
    // nested event loop until the screen is hidden).
    void setModalRunner(ModalRunner runner);

    // The loaded screen whose caption (window title) is this text, if any.
    Screen* openWithCaption(const QString& caption) const;

    // The screen the operator works in, as far as the screens know.
    Screen* active() const { return active_; }

    // Unloads every screen (program end).
    void unloadAll();

private:
    friend class Screen;
    void load(Screen& screen);
    void showScreen(Screen& screen);
    // Called by screens when the window system makes their window the active
    // one: runs Form_Activate only when another screen hands over, never when
    // a message or input box of the same screen closes, and never for a
    // screen under an open modal window (a modal screen, a message or input
    // box). A click on such a screen, or an activation the window system
    // delivers late (the return from a modal screen that was opened again at
    // once), hands nothing over.
    void windowActivated(Screen& screen);
    // The screen becomes the active one; Form_Activate when it was not.
    void activated(Screen& screen);
    // After a modal screen closed: the screen active before it, if still open.
    void handBack(Screen* before, const Screen& closed);
    void unloaded(Screen& screen);
    void forget(Screen& screen);

    std::map<QString, Factory> factories_;
    std::map<QString, std::unique_ptr<Screen>> screens_;
    ModalRunner modalRunner_;
    Screen* active_ = nullptr;
    // Modal screens a test's runner left open, with the screen active before.
    std::map<const Screen*, QPointer<Screen>> handBackOnUnload_;
};
