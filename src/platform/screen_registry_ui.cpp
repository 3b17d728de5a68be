/*
 * Keeps one lazily built Screen per registered name and tracks which screen counts as active,
 * running Form_Load before a first show and Form_Activate when activation moves to another screen.
 * get builds screens from the factory map, showScreen loads and activates them, and showModal
 * makes a screen application-modal, waits in a nested event loop or a test's runner, then hands
 * activation back to the screen that was active before. A modal screen still visible when the wait
 * returns is kept in handBackOnUnload_, so unloaded() does the hand-back later.
 */
#include "platform/screen_registry_ui.h"

#include "platform/screen_base_ui.h"

#include <QApplication>
#include <QEventLoop>

#include <stdexcept>

Screens::Screens() = default;

Screens::~Screens()
{
    // Both pointer holders are emptied before any screen dies, so neither refers to a destroyed
    // screen.
    active_ = nullptr;
    handBackOnUnload_.clear();
    // Destroy the screens while the registry is still whole.
    auto screens = std::move(screens_);
    screens_.clear();
    // screens_ is already empty while each screen's destructor runs, so a lookup made then finds
    // nothing.
    screens.clear();
}

// A second registration under a name replaces its factory, but a screen already made under that
// name is kept.
void Screens::registerScreen(const QString& name, Factory factory) { factories_[name] = std::move(factory); }

bool Screens::isRegistered(const QString& name) const { return factories_.count(name) != 0; }

Screen& Screens::get(const QString& name)
{
    if (auto it = screens_.find(name); it != screens_.end())
        return *it->second;
    const auto factory = factories_.find(name);
    if (factory == factories_.end())
        throw std::out_of_range("no screen registered under " + name.toStdString());
    std::unique_ptr<Screen> screen = factory->second();
    screen->setObjectName(name);
    // The reference is taken before the unique_ptr moves into the map; the object itself does not
    // move, so ref stays valid.
    Screen& ref = *screen;
    screens_[name] = std::move(screen);
    return ref;
}

Screen* Screens::find(const QString& name) const
{
    const auto it = screens_.find(name);
    return it == screens_.end() ? nullptr : it->second.get();
}

void Screens::load(Screen& screen)
{
    // loaded_ is set before Form_Load runs, so Form_Load can reset it, which showScreen checks
    // afterwards.
    screen.loaded_ = true;
    screen.run([&screen] { screen.Form_Load(); });
}

void Screens::showScreen(Screen& screen)
{
    if (!screen.isLoaded())
        load(screen);
    if (!screen.isLoaded())
        return;  // Form_Load unloaded it again
    screen.show();
    screen.raise();
    screen.activateWindow();
    activated(screen);
}

void Screens::show(const QString& name) { showScreen(get(name)); }

void Screens::showModal(const QString& name)
{
    Screen& screen = get(name);
    // The QPointer turns null if the earlier screen is destroyed during the wait, and handBack
    // then does nothing.
    QPointer<Screen> before = active_;
    if (screen.isVisible()) {
        // Already shown modeless: it cannot be shown modal as well; bring it forward.
        showScreen(screen);
        return;
    }
    screen.setWindowModality(Qt::ApplicationModal);
    showScreen(screen);
    if (screen.isLoaded() && screen.isVisible()) {
        if (modalRunner_) {
            modalRunner_(screen);
        } else {
            QEventLoop loop;
            QObject::connect(&screen, &Screen::hidden, &loop, &QEventLoop::quit);
            if (screen.isVisible())
                loop.exec();
        }
    }
    // A runner may return with the screen still open; the hand-back then waits for unloaded().
    if (screen.isVisible()) {
        handBackOnUnload_[&screen] = before;
        return;
    }
    screen.setWindowModality(Qt::NonModal);
    handBack(before, screen);
}

void Screens::handBack(Screen* before, const Screen& closed)
{
    // Nothing is handed to the closed screen itself, or to one since unloaded or hidden.
    if (before && before != &closed && before->isLoaded() && before->isVisible()) {
        before->activateWindow();
        activated(*before);
    }
}

void Screens::setModalRunner(ModalRunner runner) { modalRunner_ = std::move(runner); }

Screen* Screens::openWithCaption(const QString& caption) const
{
    for (const auto& [name, screen] : screens_) {
        if (screen->isLoaded() && screen->windowTitle() == caption)
            return screen.get();
    }
    return nullptr;
}

void Screens::windowActivated(Screen& screen)
{
    // While a modal window is up, activation of any other screen is ignored; the modal screen's
    // own passes.
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != &screen)
        return;
    activated(screen);
}

void Screens::activated(Screen& screen)
{
    if (active_ == &screen)
        return;
    active_ = &screen;
    if (screen.isLoaded())
        screen.run([&screen] { screen.Form_Activate(); });
}

void Screens::unloadAll()
{
    // Pending hand-backs are dropped first, so unloading a runner-left modal screen activates no
    // other screen.
    handBackOnUnload_.clear();
    for (auto& [name, screen] : screens_) {
        if (screen->isLoaded() || screen->isVisible())
            screen->Unload();
    }
    active_ = nullptr;
}

void Screens::unloaded(Screen& screen)
{
    if (active_ == &screen)
        active_ = nullptr;
    const auto left = handBackOnUnload_.find(&screen);
    if (left == handBackOnUnload_.end())
        return;
    const QPointer<Screen> before = left->second;
    handBackOnUnload_.erase(left);
    screen.setWindowModality(Qt::NonModal);
    handBack(before, screen);
}

void Screens::forget(Screen& screen)
{
    if (active_ == &screen)
        active_ = nullptr;
    handBackOnUnload_.erase(&screen);
}
