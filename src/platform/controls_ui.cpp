/*
 * Builders for a screen's controls: each one creates a Qt control under its parent, sets the given
 * name as its objectName and returns it, so a screen builds and names a control in one call. The
 * menu helpers chain: addMenuBar gives the bar that makeMenu fills, and makeMenu gives the menu
 * that makeAction fills.
 */
#include "platform/controls_ui.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    return label;
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry)
{
    // The hand-placed overload: placed() names the label and sets its fixed geometry in the same
    // step.
    return placed(new QLabel(caption, parent), name, geometry);
}

QTimer* makeTimer(QObject* parent, const QString& name, int intervalMs)
{
    auto* timer = new QTimer(parent);
    timer->setObjectName(name);
    timer->setInterval(intervalMs);
    return timer;
}

QMenuBar* addMenuBar(QWidget* screen)
{
    auto* bar = new QMenuBar(screen);
    bar->setObjectName(u"menuBar"_s);
    // A screen placed by hand has no layout yet, so the new one exists only to hold the bar, with
    // its stretch filling the space below.
    auto* layout = qobject_cast<QVBoxLayout*>(screen->layout());
    if (!layout) {
        layout = new QVBoxLayout(screen);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addStretch();
    }
    layout->setMenuBar(bar);
    return bar;
}

QMenu* makeMenu(QMenuBar* bar, const QString& name, const QString& caption)
{
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(name);
    return menu;
}

QAction* makeAction(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& shortcut)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    // The default empty sequence leaves the item without a shortcut.
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    return action;
}

QStringList itemTexts(const QListWidget* list)
{
    QStringList texts;
    texts.reserve(list->count());
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

void setUniformLines(QListWidget* list) { list->setUniformItemSizes(true); }

void addFootButtons(QVBoxLayout* layout, std::initializer_list<QPushButton*> buttons)
{
    // The stretch takes the free height and pushes the button row to the foot.
    layout->addStretch();
    auto* row = new QHBoxLayout;
    for (QPushButton* button : buttons)
        row->addWidget(button);
    layout->addLayout(row);
}
