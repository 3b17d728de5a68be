#pragma once
// Making the controls of a screen: each gets the control's name as its
// objectName (tests and the screen find it by that name), and controls of
// hand-placed screens get their fixed place.
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <initializer_list>

class QAction;
class QListWidget;
class QMenu;
class QMenuBar;
class QTimer;
class QVBoxLayout;

// Names a new control.
template <class W>
W* named(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

// Names a new control and puts it at its fixed place on the screen.
template <class W>
W* placed(W* widget, const QString& name, const QRect& geometry)
{
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    return widget;
}

// A push button, a label, a timer firing every intervalMs once started.
QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption);
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption = {});
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry);
QTimer* makeTimer(QObject* parent, const QString& name, int intervalMs);

// The screen's menu bar, named "menuBar", in the screen's layout (a new
// margin-free one whose controls are placed by hand below the bar, when the
// screen has none yet).
QMenuBar* addMenuBar(QWidget* screen);
// A menu of the menu bar and an item of a menu (with its shortcut key, if
// any), named for the control.
QMenu* makeMenu(QMenuBar* bar, const QString& name, const QString& caption);
QAction* makeAction(QMenu* menu, const QString& name, const QString& caption,
                    const QKeySequence& shortcut = {});

// The texts of a list's items, in order (what its printout prints).
QStringList itemTexts(const QListWidget* list);
// Makes a list of one-line texts (a day list, a report preview) give all its
// lines one height, so a list of a thousand lines is laid out at once
// instead of measured line by line.
void setUniformLines(QListWidget* list);

// A stretch, then the buttons side by side at the foot of the layout.
void addFootButtons(QVBoxLayout* layout, std::initializer_list<QPushButton*> buttons);
