// The baseline of the start-up benchmark: the least a program must do to show one verse as the
// verse window does. A frameless, see-through window with a rounded dark panel and the verse
// and its reference in the verse font and colour. With a third argument, its first paint waits
// that many milliseconds before drawing: the start-up benchmark checks its stopwatch with it.
// Usage: bench_versewindow VERSE REFERENCE [FIRST_PAINT_DELAY_MS]
#include <QApplication>
#include <QPainter>
#include <QThread>
#include <QWidget>
#include <utility>

namespace {

constexpr int Width = 300;
constexpr int Margin = 10;

class VerseWindowCase : public QWidget {
public:
    VerseWindowCase(QString verse, QString reference, unsigned long firstPaintDelayMs)
        : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), Text(verse + ' ' + reference),
          FirstPaintDelayMs(firstPaintDelayMs) {
        setAttribute(Qt::WA_TranslucentBackground);
        setWindowTitle("Verse");
        QFont verseFont("Comic Sans MS");
        verseFont.setPointSizeF(20);
        setFont(verseFont);
        const QRect text =
            fontMetrics().boundingRect(QRect(0, 0, Width - 2 * Margin, 0), Qt::TextWordWrap, Text);
        setGeometry(1440, 120, Width, text.height() + 2 * Margin);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QThread::msleep(std::exchange(FirstPaintDelayMs, 0));
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 13));
        painter.drawRoundedRect(QRectF(rect()), 10, 10);
        painter.setPen(Qt::white);
        painter.drawText(rect().adjusted(Margin, Margin, -Margin, -Margin), Qt::TextWordWrap, Text);
    }

private:
    QString Text;
    unsigned long FirstPaintDelayMs;
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    VerseWindowCase window(arguments.value(1), arguments.value(2), arguments.value(3).toULong());
    window.show();
    return QApplication::exec();
}
