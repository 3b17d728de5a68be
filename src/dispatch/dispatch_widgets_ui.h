#pragma once
// Small helper the dispatch folder's screens share.
#include <QRect>
#include <QString>
#include <QWidget>

// Names a new control and puts it at its fixed place on the screen.
template <class W>
W* placed(W* widget, const QString& name, const QRect& geometry)
{
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    return widget;
}
