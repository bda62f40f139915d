#include "widgets/Accessible.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QWidget>

namespace {

constexpr char RoleProperty[] = "exposedRole";
constexpr char ItemsProperty[] = "exposedItems";

// The widget's pictures and labels, if any, are its own drawing, not objects to visit.
class AccessibleVerseWindow : public QAccessibleWidget {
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
    return new AccessibleVerseWindow(static_cast<QWidget*>(object),
                                     QAccessible::Role(role.toInt()));
}

// An item of a menu as screen readers announce it: a check item as a check box with its state,
// an item that opens a submenu as a menu. The toolkit shows every item as a plain menu item,
// which screen readers read without either.
class AccessibleMenuItem : public QAccessibleInterface {
public:
    AccessibleMenuItem(QMenu* menu, QAction* action) : m_menu(menu), m_action(action) {}
    bool isValid() const override { return m_menu && m_action; }
    QObject* object() const override { return m_action; }
    QWindow* window() const override { return m_menu->windowHandle(); }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation) const override {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(m_menu);
    }
    QAccessibleInterface* child(int index) const override {
        return index == 0 && m_action->menu()
                   ? QAccessible::queryAccessibleInterface(m_action->menu())
                   : nullptr;
    }
    int childCount() const override { return m_action->menu() ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && m_action->menu() && child->object() == m_action->menu() ? 0 : -1;
    }
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        const QRect place = m_menu->actionGeometry(m_action);
        return QRect(m_menu->mapToGlobal(place.topLeft()), place.size());
    }
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    QPointer<QMenu> m_menu;
    QPointer<QAction> m_action;
};

QString AccessibleMenuItem::text(QAccessible::Text kind) const {
    static const QRegularExpression mnemonic("&(.)");
    if (kind == QAccessible::Name)
        return QString(m_action->text()).replace(mnemonic, "\\1");
    if (kind == QAccessible::Accelerator)
        return m_action->shortcut().toString(QKeySequence::NativeText);
    return QString();
}

// The menu finds its items by this role alone.
QAccessible::Role AccessibleMenuItem::role() const {
    return m_action->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
}

QAccessible::State AccessibleMenuItem::state() const {
    QAccessible::State state;
    state.focusable = true;
    state.focused = m_menu->activeAction() == m_action;
    state.checkable = m_action->isCheckable();
    state.checked = m_action->isChecked();
    const QMenu* submenu = m_action->menu();
    state.hasPopup = state.expandable = submenu != nullptr;
    state.expanded = submenu && submenu->isVisible();
    state.collapsed = submenu && !submenu->isVisible();
    state.disabled = m_action->isSeparator() || !m_action->isEnabled();
    state.invisible = !m_action->isVisible() || !m_menu->isVisible();
    return state;
}

// The menu that shows an action among its items, if it asked for its items to be exposed.
QAccessibleInterface* MenuItemFactory(const QString&, QObject* object) {
    auto* action = qobject_cast<QAction*>(object);
    if (!action)
        return nullptr;
    for (QObject* shower : action->associatedObjects()) {
        auto* menu = qobject_cast<QMenu*>(shower);
        if (menu && menu->property(ItemsProperty).toBool() && menu->actions().contains(action))
            return new AccessibleMenuItem(menu, action);
    }
    return nullptr;
}

void InstallFactoryOnce() {
    [[maybe_unused]] static const bool installed = [] {
        QAccessible::installFactory(WholeFactory);
        QAccessible::installFactory(MenuItemFactory);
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

void ExposeMenuItems(QMenu* menu) {
    InstallFactoryOnce();
    QList<QMenu*> menus = menu->findChildren<QMenu*>();
    menus << menu;
    for (QMenu* each : menus)
        each->setProperty(ItemsProperty, true);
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
