#pragma once

#include <QPoint>
#include <QRect>

// The primary screen as a whole, the taskbar's area included: the primary monitor's rectangle
// in the desktop's coordinates, which start at 0,0 on another monitor as often as on it.
QRect PrimaryScreenRect();
// The rectangle of the monitor that shows a point; the primary's where none does.
QRect MonitorRectAt(QPoint point);
