#pragma once

#include <QAccessible>

class QMenu;
class QWidget;

// Shows assistive technology (a screen reader) a widget that draws its content itself as one
// object of the given role, with no parts of its own. Its name and description are the
// widget's accessibleName and accessibleDescription; setting either tells assistive technology
// of the change.
void ExposeAs(QWidget* widget, QAccessible::Role role);

// Shows assistive technology the check items of a menu and its submenus with their state, and
// the items that open a submenu as menus. Call once the items exist.
void ExposeMenuItems(QMenu* menu);

// Makes assistive technology meet the widget as a new object from its next question on. A
// screen reader speaks an object as the keyboard comes to it, but may not speak a change of
// the name of the object it is on.
void ExposeAnew(QWidget* widget);

// Tells assistive technology that a widget has the keyboard again, as when a menu opened from it
// has closed: the toolkit says nothing when the keyboard never left the widget's window.
void AnnounceFocus(QWidget* widget);
