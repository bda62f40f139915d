#include "widgets/FirstFrame.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace {

constexpr int LatestMs = 300;

// Lives on the window until the task has run. The paint event is seen before the window
// paints; the task is queued, so it runs once the paint and its flush are over.
class FirstFrameWatch : public QObject {
public:
    FirstFrameWatch(QWidget* window, std::function<void()> task)
        : QObject(window), m_task(std::move(task)) {
        window->installEventFilter(this);
        QTimer::singleShot(LatestMs, this, &FirstFrameWatch::Run);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            QMetaObject::invokeMethod(this, &FirstFrameWatch::Run, Qt::QueuedConnection);
        return false;
    }

private:
    void Run() {
        if (!m_task)
            return;
        std::exchange(m_task, nullptr)();
        deleteLater();
    }

    std::function<void()> m_task;
};

} // namespace

void RunAfterFirstFrame(QWidget* window, std::function<void()> task) {
    new FirstFrameWatch(window, std::move(task));
}
