/*
 * Monitor rectangles from Qt's screens; with no primary screen, a 1920 by 1080 rectangle at 0,0.
 */
#include "core/Screens.h"

#include <QGuiApplication>
#include <QScreen>

QRect PrimaryScreenRect() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1920, 1080);
}

QRect MonitorRectAt(QPoint point) {
    const QScreen* screen = QGuiApplication::screenAt(point);
    return screen ? screen->geometry() : PrimaryScreenRect();
}
