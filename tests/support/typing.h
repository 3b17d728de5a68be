#pragma once
// Text put into an entry box the ways an operator (or a tool) can: key by
// key, committed by an input method, pasted, or set through the
// accessibility interface a screen reader or test driver uses.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

namespace typing {

// Real key presses and releases: ASCII through QTest's key clicks, any other
// character as a key event carrying its text (as a keyboard layout gives it).
inline void keys(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(w, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

inline void enter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }
inline void home(QWidget* w) { QTest::keyClick(w, Qt::Key_Home); }

// An input method's commit (how Hangul is normally typed).
inline void commit(QWidget* w, const QString& text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(w, &event);
}

// Ctrl+V with the text on the clipboard.
inline void paste(QWidget* w, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
}

// The value set the way assistive technology sets it.
inline void setByAccessibility(QLineEdit* box, const QString& text)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
    if (iface)
        iface->setText(QAccessible::Value, text);
}

}  // namespace typing
