#pragma once

#include <QAccessible>

class QWidget;

// Shows assistive technology (a screen reader) a widget that draws its content itself as one
// object of the given role, with no parts of its own. Its name and description are the
// widget's accessibleName and accessibleDescription; setting either tells assistive technology
// of the change.
void ExposeAs(QWidget* widget, QAccessible::Role role);

// Tells assistive technology that a widget has the keyboard again, as when a menu opened from it
// has closed: the toolkit says nothing when the keyboard never left the widget's window.
void AnnounceFocus(QWidget* widget);
