#include "windows/HintBubble.h"
#include "core/LanguageFile.h"
#include "core/LineWrap.h"
#include "core/Numbers.h"
#include "core/Screens.h"
#include "platform/LabelPainter.h"
#include "ui_HintBubble.h"
#include "widgets/Accessible.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr QRgb PanelColor = 0xFFFFFFE0;
constexpr double PanelOpacity = 0.94;
constexpr double PanelRadius = 10;
constexpr double TextLeft = 56;
constexpr double TextTop = 24;
constexpr double WrapWidth = 170;
constexpr int RightMargin = 20;
constexpr int CloseAfterMs = 3000;
constexpr double TextPointSize = 14;

} // namespace

HintBubble::HintBubble(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint),
      m_ui(std::make_unique<Ui::HintBubble>()) {
    ExposeAs(this, QAccessible::Notification);
    m_ui->setupUi(this);
    setAttribute(Qt::WA_TranslucentBackground);
    // A hint is a notice, not a dialog: it never takes the keyboard, at showing or at a click.
    // Window managers leave it alone, so none hides it while another program is active.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowFlags(windowFlags() | Qt::WindowDoesNotAcceptFocus | Qt::BypassWindowManagerHint);
    SetUpWindow();
}

HintBubble::~HintBubble() = default;

void HintBubble::SetUpWindow() {
    // Read as an image: a pixmap read from a file waits in Qt's pixmap cache, whose clean-up
    // would wake the idle program half a minute later.
    const QImage bulb =
        QImage(":/forms/LightBulb.png")
            .convertToFormat(QImage::Format_ARGB32_Premultiplied)
            .scaled(m_ui->Image->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_ui->Image->setPixmap(QPixmap::fromImage(bulb));
    QFont font = TextLabel.Font();
    font.setPointSizeF(TextPointSize);
    TextLabel.SetFont(font);
    TextLabel.SetColor(0xFF000000);
    TextLabel.SetPosition(TextLeft, TextTop);
    CloseTimer.setInterval(CloseAfterMs);
    connect(&CloseTimer, &QTimer::timeout, this, &HintBubble::CloseTimerTick);
}

// The title, which screen readers read, begins with a blank, as the design's does.
void HintBubble::Localize(const LanguageFile& lang) {
    setWindowTitle(' ' + lang.Translate("Help"));
}

// The bubble is laid out and its close timer started as it shows; a timer already running is
// not restarted, so a second hint does not keep the bubble open longer.
void HintBubble::Show(const Hint& hint, QRect verseWindow) {
    Text = hint.Text;
    m_verseWindow = verseWindow;
    PrepareToShow();
    show();
    raise();
}

void HintBubble::PrepareToShow() {
    ArrangeHint();
    if (!CloseTimer.isActive())
        CloseTimer.start();
}

void HintBubble::ArrangeHint() {
    TextLabel.SetText(Text);
    setAccessibleName(Text);
    WrapLabel(TextLabel, WrapWidth);
    const int height = RoundHalfEven(TextLabel.Height() + 2 * TextLabel.Position().y());
    const int width = RoundHalfEven(TextLabel.Width() + TextLabel.Position().x() + RightMargin);
    resize(width, height);
    const QRect monitor = MonitorRectAt(m_verseWindow.center());
    move(m_verseWindow.left(), HintTop(m_verseWindow.top(), m_verseWindow.height(), height,
                                       monitor.top(), monitor.height()));
    update();
}

void HintBubble::Closing() {
    TextLabel.SetText(QString());
    CloseTimer.stop();
}

void HintBubble::CloseTimerTick() {
    close();
}

void HintBubble::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(PanelColor));
    painter.setOpacity(PanelOpacity);
    painter.drawRoundedRect(QRectF(rect()), PanelRadius, PanelRadius);
    painter.setOpacity(1.0);
    painter.setPen(QColor::fromRgba(TextLabel.Color()));
    DrawLabelText(painter, TextLabel, TextLabel.Position());
}

void HintBubble::closeEvent(QCloseEvent* event) {
    Closing();
    event->accept();
}

// A click on the text or the panel closes the bubble; the picture has no action.
void HintBubble::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton &&
        !m_ui->Image->geometry().contains(event->position().toPoint()))
        close();
}
