#pragma once
// The collection of screens: each is made once, on first use, from a factory
// registered under its name ("Form1"); shown modal or modeless; an open one is
// brought forward; lookup by caption.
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
    // that was active before is activated again afterwards (also when a test's
    // runner returns with the modal screen still open).
    void showModal(const QString& name);

    // Tests replace what happens while a modal screen is shown (default: a
    // nested event loop until the screen is hidden).
    void setModalRunner(ModalRunner runner);

    // The loaded screen whose caption (window title) is this text, if any.
    Screen* openWithCaption(const QString& caption) const;

    // Called by screens when their window becomes active: runs Form_Activate
    // only when another screen hands over, never when a message or input box
    // of the same screen closes.
    void activated(Screen& screen);
    Screen* active() const { return active_; }

    // Unloads every screen (program end).
    void unloadAll();

private:
    friend class Screen;
    void load(Screen& screen);
    void showScreen(Screen& screen);
    void unloaded(Screen& screen);
    void forget(Screen& screen);

    std::map<QString, Factory> factories_;
    std::map<QString, std::unique_ptr<Screen>> screens_;
    ModalRunner modalRunner_;
    Screen* active_ = nullptr;
};
