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

#include <gtest/gtest.h>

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

// The rule of a box that moves on when full, checked in a full box: keys that
// type nothing (Shift alone, Ctrl+A, an arrow, Shift+Home, End) leave the
// focus and the text where they are; a key that types (Delete at the end,
// which deletes nothing) then moves the focus to `next`.
inline ::testing::AssertionResult movesOnOnlyAtAKeyThatTypes(QLineEdit* box, QWidget* next)
{
    QWidget* window = box->window();
    const auto focusName = [window] {
        return window->focusWidget() ? window->focusWidget()->objectName().toStdString()
                                     : std::string("nothing");
    };
    const QString full = box->text();
    box->setFocus();
    box->end(false);
    QTest::keyClick(box, Qt::Key_Shift);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Left);
    QTest::keyClick(box, Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClick(box, Qt::Key_End);
    if (window->focusWidget() != box || box->text() != full)
        return ::testing::AssertionFailure() << "keys that type nothing moved the focus to " << focusName()
                                             << " and left \"" << box->text().toStdString() << "\"";
    QTest::keyClick(box, Qt::Key_Delete);
    if (window->focusWidget() != next)
        return ::testing::AssertionFailure() << "a key that types left the focus on " << focusName()
                                             << ", not on " << next->objectName().toStdString();
    return ::testing::AssertionSuccess();
}

}  // namespace typing
