#include "UnitHint.h"
#include "UnitHint_Layout.h"
#include "UnitLang.h"
#include "UnitLib.h"
#include "platform/Accessible.h"
#include "platform/LabelPainter.h"
#include "platform/SystemError.h"
#include "ui_UnitHint.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>

TFormHint* FormHint = nullptr;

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

TFormHint::TFormHint(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint),
      Form(std::make_unique<Ui::TFormHint>()) {
    ExposeAs(this, QAccessible::Notification);
    Form->setupUi(this);
    setAttribute(Qt::WA_TranslucentBackground);
    // A hint is a notice, not a dialog: it never takes the keyboard, at showing or at a click.
    // Window managers leave it alone, so none hides it while another program is active.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowFlags(windowFlags() | Qt::WindowDoesNotAcceptFocus | Qt::BypassWindowManagerHint);
    FormHint = this;
    FormCreate();
}

TFormHint::~TFormHint() {
    if (FormHint == this)
        FormHint = nullptr;
}

void TFormHint::FormCreate() {
    // Read as an image: a pixmap read from a file waits in Qt's pixmap cache, whose clean-up
    // would wake the idle program half a minute later.
    const QImage bulb =
        QImage(":/forms/LightBulb.png")
            .convertToFormat(QImage::Format_ARGB32_Premultiplied)
            .scaled(Form->Image->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    Form->Image->setPixmap(QPixmap::fromImage(bulb));
    QFont font = LabelMain.Font();
    font.setPointSizeF(TextPointSize);
    LabelMain.SetFont(font);
    LabelMain.SetColor(0xFF000000);
    LabelMain.SetPosition(TextLeft, TextTop);
    Timer.setInterval(CloseAfterMs);
    connect(&Timer, &QTimer::timeout, this, &TFormHint::TimerTimer);
    RunHandler([this] { LoadHintTexts(); });
}

void TFormHint::LoadHintTexts() {
    const TLangBatch batch;
    HintClick.Text = Translate("HintClick");
    HintMenu.Text = Translate("HintMenu");
    HintList.Text = Translate("HintList");
    HintSize.Text = Translate("HintSize");
    HintFont.Text = Translate("HintFont");
    HintOpacity.Text = Translate("HintOpacity");
}

// The bubble is laid out and its close timer started as it shows; a timer already running is
// not restarted, so a second hint does not keep the bubble open longer.
void TFormHint::Show(const THint& hint, QRect verseWindow) {
    Text = hint.Text;
    FVerseWindow = verseWindow;
    FormShow();
    show();
    raise();
}

void TFormHint::FormShow() {
    ArrangeHint();
    if (!Timer.isActive())
        Timer.start();
}

void TFormHint::ArrangeHint() {
    LabelMain.SetText(Text);
    setAccessibleName(Text);
    WrapLabel(LabelMain, WrapWidth);
    const int height = RoundHalfEven(LabelMain.Height() + 2 * LabelMain.Position().y());
    const int width = RoundHalfEven(LabelMain.Width() + LabelMain.Position().x() + RightMargin);
    resize(width, height);
    const QRect monitor = MonitorRectAt(FVerseWindow.center());
    move(FVerseWindow.left(), HintTop(FVerseWindow.top(), FVerseWindow.height(), height,
                                      monitor.top(), monitor.height()));
    update();
}

void TFormHint::FormClose() {
    LabelMain.SetText(QString());
    Timer.stop();
}

void TFormHint::TimerTimer() {
    close();
}

void TFormHint::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(PanelColor));
    painter.setOpacity(PanelOpacity);
    painter.drawRoundedRect(QRectF(rect()), PanelRadius, PanelRadius);
    painter.setOpacity(1.0);
    painter.setPen(QColor::fromRgba(LabelMain.Color()));
    DrawLabelText(painter, LabelMain, LabelMain.Position());
}

void TFormHint::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

// A click on the text or the panel closes the bubble; the picture has no action.
void TFormHint::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton &&
        !Form->Image->geometry().contains(event->position().toPoint()))
        close();
}
