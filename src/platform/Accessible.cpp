#include "platform/Accessible.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace {

constexpr char RoleProperty[] = "exposedRole";

// The widget's pictures and labels, if any, are its own drawing, not objects to visit.
class TAccessibleWhole : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
};

QAccessibleInterface* WholeFactory(const QString&, QObject* object) {
    const QVariant role = object ? object->property(RoleProperty) : QVariant();
    if (!role.isValid() || !object->isWidgetType())
        return nullptr;
    return new TAccessibleWhole(static_cast<QWidget*>(object), QAccessible::Role(role.toInt()));
}

void InstallFactoryOnce() {
    [[maybe_unused]] static const bool installed = [] {
        QAccessible::installFactory(WholeFactory);
        return true;
    }();
}

} // namespace

// An interface made before the role was given (a screen reader may ask early) is dropped, so
// that the next question gets the new one.
void ExposeAs(QWidget* widget, QAccessible::Role role) {
    InstallFactoryOnce();
    widget->setProperty(RoleProperty, int(role));
    QAccessibleInterface* known = QAccessible::queryAccessibleInterface(widget);
    if (known && known->role() != role)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(known));
}

void ExposeAnew(QWidget* widget) {
    if (QAccessibleInterface* known = QAccessible::queryAccessibleInterface(widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(known));
}

void AnnounceFocus(QWidget* widget) {
    if (!widget->hasFocus())
        return;
    QAccessibleEvent event(widget, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}
