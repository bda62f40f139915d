/*
 * An application-wide filter, owned by the window, watches every object. Hiding any top-level
 * dialog other than the window queues GiveBack. GiveBack activates and focuses the window unless
 * the window is hidden or a modal widget is still active.
 */
#include "widgets/DialogReturn.h"
#include "widgets/WindowActivation.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>

namespace {

class DialogWatch : public QObject {
public:
    explicit DialogWatch(QWidget* window) : QObject(window), m_window(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide && watched != m_window && IsDialog(watched))
            QTimer::singleShot(0, this, &DialogWatch::GiveBack);
        return false;
    }

private:
    static bool IsDialog(QObject* object) {
        auto* dialog = qobject_cast<QDialog*>(object);
        return dialog && dialog->isWindow();
    }

    // Once the closing is over: a dialog that opens another as it closes keeps the keyboard.
    void GiveBack() {
        if (!m_window->isVisible() || QApplication::activeModalWidget())
            return;
        ActivateWindow(m_window, Activation());
        m_window->setFocus(Qt::ActiveWindowFocusReason);
    }

    QWidget* const m_window;
};

} // namespace

void ReturnKeyboardAfterDialogs(QWidget* window) {
    qApp->installEventFilter(new DialogWatch(window));
}
