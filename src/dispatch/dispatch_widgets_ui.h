#pragma once
// Small helpers the dispatch folder's screens share.
#include <QMenuBar>
#include <QRect>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

// Names a new control and puts it at its fixed place on the screen.
template <class W>
W* placed(W* widget, const QString& name, const QRect& geometry)
{
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    return widget;
}

// The screen's menu bar "menuBar" on a margin-free layout whose controls are
// placed by hand below it.
inline QMenuBar* addMenuBar(QWidget* screen)
{
    auto* menuBar = new QMenuBar(screen);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    auto* layout = new QVBoxLayout(screen);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(menuBar);
    layout->addStretch();
    return menuBar;
}
