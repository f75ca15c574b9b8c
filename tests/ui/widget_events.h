#pragma once

// Mouse events sent straight to a widget, and the colour its text shows: what
// the link tests need to hover over and click a link without a real pointer.

#include "platform/color.h"
#include "platform/qt/qt_ui_service.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QWidget>

inline void SendEnter(QWidget& widget)
{
    QEnterEvent event(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(&widget, &event);
}

inline void SendLeave(QWidget& widget)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(&widget, &event);
}

inline void SendClick(QWidget& widget, QPointF press, QPointF release)
{
    QMouseEvent down(QEvent::MouseButtonPress, press, widget.mapToGlobal(press), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&widget, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, release, widget.mapToGlobal(release), Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(&widget, &up);
}

inline void SendClick(QWidget& widget)
{
    SendClick(widget, QPointF(2, 2), QPointF(2, 2));
}

inline ColorRef TextColor(const QWidget& widget)
{
    return FromQColor(widget.palette().color(widget.foregroundRole()));
}
