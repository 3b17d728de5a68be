#include "platform/screen_base_ui.h"

#include "platform/cp949.h"
#include "platform/dialogs.h"
#include "platform/dialogs_ui.h"
#include "platform/file_error.h"
#include "platform/screen_registry_ui.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QValidator>

using namespace Qt::Literals::StringLiterals;

int keyCodeOf(int qtKey, Qt::KeyboardModifiers modifiers)
{
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return (modifiers & Qt::KeypadModifier) ? 96 + (qtKey - Qt::Key_0) : qtKey;
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return qtKey;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F16)
        return key::F1 + (qtKey - Qt::Key_F1);
    const bool keypad = modifiers & Qt::KeypadModifier;
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return key::Enter;
    case Qt::Key_Escape: return key::Escape;
    case Qt::Key_Backspace: return key::Backspace;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return key::Tab;
    case Qt::Key_Delete: return key::Delete;
    case Qt::Key_Insert: return key::Insert;
    case Qt::Key_Left: return key::Left;
    case Qt::Key_Up: return key::Up;
    case Qt::Key_Right: return key::Right;
    case Qt::Key_Down: return key::Down;
    case Qt::Key_Home: return key::Home;
    case Qt::Key_End: return key::End;
    case Qt::Key_PageUp: return key::PageUp;
    case Qt::Key_PageDown: return key::PageDown;
    case Qt::Key_Space: return key::Space;
    case Qt::Key_Shift: return key::Shift;
    case Qt::Key_Control: return key::Control;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Asterisk: return keypad ? 106 : 56;
    case Qt::Key_Plus: return keypad ? 107 : 187;
    case Qt::Key_Minus: return keypad ? 109 : 189;
    case Qt::Key_Period: return keypad ? 110 : 190;
    case Qt::Key_Slash: return keypad ? 111 : 191;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Semicolon: return 186;
    case Qt::Key_Equal: return 187;
    default: return 0;
    }
}

QFont screenFont(int pointSize)
{
    QFont font(u"NanumGothicCoding"_s, pointSize);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

// ---------------------------------------------------------------- Screen

namespace {

bool isEnterKey(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// Enter on a focused command button of a screen presses it, as Space does.
// The button is pressed once, on the key going down; the rest of that
// keystroke (repeats while held, the release) is taken here, so a box the
// button's handler gives the focus to sees no Enter of its own.
class EnterPressesButton : public QObject {
public:
    using QObject::QObject;

    static void install()
    {
        static QPointer<EnterPressesButton> filter;
        if (filter || !qApp)
            return;
        filter = new EnterPressesButton(qApp);
        qApp->installEventFilter(filter);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyRelease) {
            if (pressed_ && isEnterKey(static_cast<QKeyEvent*>(event))) {
                pressed_ = false;
                return true;
            }
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->isAutoRepeat())
            return pressed_ && isEnterKey(key);
        // A new keystroke ends the one that pressed a button.
        pressed_ = false;
        if (!isEnterKey(key) || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // Key presses reach a button only while it has the focus.
        auto* button = qobject_cast<QPushButton*>(watched);
        if (!button || !button->isEnabled() || !qobject_cast<Screen*>(button->window()))
            return false;
        pressed_ = true;
        button->click();
        return true;
    }

private:
    bool pressed_ = false;
};

// A click lands on the screen's own surface when no control is under it;
// a plain container that only lays controls out is part of the surface.
bool isBareSurface(const QWidget* screen, const QWidget* hit)
{
    for (; hit && hit != screen; hit = hit->parentWidget()) {
        if (hit->metaObject() != &QWidget::staticMetaObject)
            return false;
    }
    return true;
}

}  // namespace

Screen::Screen(Screens& screens, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, parent ? Qt::Window : Qt::WindowFlags()), screens_(screens), dialogs_(dialogs)
{
    setFont(screenFont());
    EnterPressesButton::install();
}

Screen::~Screen() { screens_.forget(*this); }

bool Screen::run(const std::function<void()>& handler)
{
    try {
        handler();
        return true;
    } catch (const std::exception& e) {
        // The handler is abandoned; a pointer it changed goes back to normal.
        setHourglass(false);
        reportError(e);
    }
    return false;
}

void Screen::onKeyUp(TextBox* box, std::function<void(int)> handler)
{
    connect(box, &TextBox::keyUp, this, [this, handler](int keyCode) { run([&] { handler(keyCode); }); });
}

void Screen::reportError(const std::exception& e)
{
    int number = err::InternalError;
    QString description;
    if (const auto* app = dynamic_cast<const AppError*>(&e)) {
        number = app->number();
        description = app->description();
    } else {
        description = QString::fromLocal8Bit(e.what());
    }
    dialogs_.messageBox(errorReportText(number, description), mb::Information, errorReportTitle());
}

void Screen::postMessageBox(const QString& text, int style, const QString& title,
                            std::function<void(int)> answered)
{
    // The clerk can work in the screen: it is shown and no other modal window
    // (a modal screen, a box) is over it.
    const auto workable = [this] {
        const QWidget* modal = QApplication::activeModalWidget();
        return isVisible() && (!modal || modal == this);
    };
    const auto show = [this, text, style, title, answered, workable] {
        const bool over = workable();
        if (over) {
            raise();
            activateWindow();
        }
        const BoxParent parent(over ? this : nullptr);
        const int answer = dialogs_.messageBox(text, style, title);
        // The window system need not hand the activation back to the screen.
        if (over && workable())
            activateWindow();
        if (answered)
            answered(answer);
    };
    QMetaObject::invokeMethod(
        this, [this, show] { run(show); }, Qt::QueuedConnection);
}

void Screen::Refresh()
{
    if (isVisible())
        repaint();
}

void Screen::setHourglass(bool on)
{
    hourglass_ = on;
    if (on)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

void Screen::Unload()
{
    const bool wasLoaded = loaded_;
    loaded_ = false;
    if (wasLoaded)
        run([this] { Form_Unload(); });
    setHourglass(false);
    hide();
    screens_.unloaded(*this);
}

void Screen::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    // A label or frame that does not take the click passes it on to here; it
    // is that control's click, not the screen's.
    if (event->button() == Qt::LeftButton && isBareSurface(this, childAt(event->position().toPoint())))
        run([this] { Form_Click(); });
}

bool Screen::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate && loaded_ && isVisible())
        screens_.windowActivated(*this);
    return handled;
}

void Screen::closeEvent(QCloseEvent* event)
{
    // The close box goes through the screen's own handler, like an exit button.
    // When the handler unloaded the screen the close goes through, so the
    // program ends with its last window; otherwise the screen stays.
    run([this] { closeBoxPressed(); });
    if (loaded_)
        event->ignore();
    else
        event->accept();
}

void Screen::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    emit hidden();
}

// ---------------------------------------------------------------- TextBox

namespace {

// Refuses an edit that leaves a text the box's field cannot hold. (QLineEdit
// undoes a refused edit only when the text before it was acceptable, so a
// text set by the program that breaks the rules can still be typed over.)
class FieldValidator : public QValidator {
public:
    FieldValidator(TextBox* box) : QValidator(box), box_(box) { }

    State validate(QString& input, int& pos) const override
    {
        if (fieldinput::fits(box_->field(), input))
            return Acceptable;
        // In a text field the blanks that pad it to its width, after the
        // caret, give way to what is typed in front of them.
        const fieldinput::Field& field = box_->field();
        if (field.content != fieldinput::Content::Text || field.width <= 0)
            return Invalid;
        QString trimmed = input;
        while (!fieldinput::fitsWidth(trimmed, field.width) && trimmed.size() > pos && trimmed.endsWith(u' '))
            trimmed.chop(1);
        if (!fieldinput::fits(field, trimmed))
            return Invalid;
        input = trimmed;
        return Acceptable;
    }

private:
    TextBox* box_;
};

}  // namespace

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) { setValidator(new FieldValidator(this)); }

void TextBox::setMaxWidth(int columns) { field_.width = columns < 0 ? 0 : columns; }

void TextBox::setField(const fieldinput::Field& field)
{
    field_ = field;
    if (field_.width < 0)
        field_.width = 0;
}

void TextBox::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        emit clicked();
}

bool keyTypes(const QKeyEvent* event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Backspace:
    case Qt::Key_Delete: return true;
    default: break;
    }
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (!c.isPrint())
            return false;
    }
    return true;
}

void TextBox::keyPressEvent(QKeyEvent* event)
{
    // Whether a key typed is decided by its press: a Ctrl released before the
    // A of Ctrl+A leaves a release that looks like a plain "a".
    if (!event->isAutoRepeat()) {
        typingKeys_.removeAll(event->key());
        if (keyTypes(event))
            typingKeys_.append(event->key());
    }
    QLineEdit::keyPressEvent(event);
}

void TextBox::keyReleaseEvent(QKeyEvent* event)
{
    QLineEdit::keyReleaseEvent(event);
    if (event->isAutoRepeat())
        return;
    const bool typed = typingKeys_.removeAll(event->key()) > 0;
    if (movesOnWhenFull_ && !typed)
        return;
    emit keyUp(keyCodeOf(event->key(), event->modifiers()));
}

// ---------------------------------------------------------------- ListBox

ListBox::ListBox(QWidget* parent) : QListWidget(parent)
{
    // A mouse click reports at its release; a press that moves the selection
    // must not report it a second time.
    connect(this, &QListWidget::currentRowChanged, this, [this] {
        if (!pressing_)
            emit clicked();
    });
}

void ListBox::mousePressEvent(QMouseEvent* event)
{
    pressing_ = event->button() == Qt::LeftButton;
    pressedOnLine_ = pressing_ && itemAt(event->position().toPoint()) != nullptr;
    QListWidget::mousePressEvent(event);
}

void ListBox::mouseReleaseEvent(QMouseEvent* event)
{
    QListWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !pressing_)
        return;
    pressing_ = false;
    if (pressedOnLine_)
        emit clicked();
}

// ---------------------------------------------------------------- ClickLabel

ClickLabel::ClickLabel(QWidget* parent) : QLabel(parent) { }

void ClickLabel::mousePressEvent(QMouseEvent* event)
{
    QLabel::mousePressEvent(event);
    // The click is the label's own: it does not reach the screen underneath.
    event->accept();
    if (event->button() == Qt::LeftButton)
        emit clicked();
}

void setBackColor(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    palette.setColor(QPalette::Base, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QColor backColor(const QWidget* widget) { return widget->palette().color(QPalette::Window); }
