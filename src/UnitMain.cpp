#include "UnitMain.h"
#include "UnitLang.h"
#include "UnitLib.h"
#include "UnitLib_Font.h"
#include "UnitList.h"
#include "UnitMain_Layout.h"
#include "platform/AtomicFile.h"
#include "platform/Attention.h"
#include "platform/SystemError.h"
#include "platform/Taskbar.h"
#include "platform/WindowActivation.h"
#include "platform/WindowSystem.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QMoveEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <utility>

namespace {

constexpr int StartHintMs = 1000;

} // namespace

TFormMain* FormMain = nullptr;

TFormMain::TFormMain(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint) {
    setWindowTitle("Quillon");
    setAttribute(Qt::WA_TranslucentBackground);
    // The panel comes up beside the user's work without taking the keyboard from it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    NeverDemandAttention(this);
    RunPopupMenu = [](QMenu* menu, QPoint at) { menu->exec(at); };
    FormMain = this;
    CreateMenu();
    CreateAccess();
    FormCreate();
}

TFormMain::~TFormMain() {
    if (FormMain == this)
        FormMain = nullptr;
}

void TFormMain::FormCreate() {
    Semaphore = false;
    RandomizeVerses(unsigned(QDateTime::currentMSecsSinceEpoch()));
    IniDir = AppDataDir();
    QDir().mkpath(IniDir);
    RemoveInterruptedReplacements(SettingsFileName());
    FillFontListSoon();
    LoadSettings();
    UseInterfaceLanguage();
    RunHandler([this] { VerseList.LoadFile(FileList); });
    VerseList.Next();
    UpdateTimerChecks();
    RunHandler([this] { LocalizeMenu(); });
    StartTimers();
    WatchScreens();
    ArrangeVerse();
}

// A monitor switched off or on, another resolution, another primary monitor, or the panel
// moved to a monitor of another scale: the next layout pass brings it wholly onto the primary
// monitor at that monitor's scale. Nothing runs while the screens stay as they are.
void TFormMain::WatchScreens() {
    for (QScreen* screen : QGuiApplication::screens())
        WatchScreen(screen);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        WatchScreen(screen);
        RepaintVerse();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &TFormMain::RepaintVerse);
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, &TFormMain::RepaintVerse);
}

void TFormMain::WatchScreen(QScreen* screen) {
    connect(screen, &QScreen::geometryChanged, this, &TFormMain::RepaintVerse);
}

// A drag that crosses onto another monitor goes on where the hand leads; the panel returns to
// the primary monitor at the next layout pass after it, as from any other place.
void TFormMain::WindowScreenChanged() {
    if (!Semaphore)
        RepaintVerse();
}

// Asking the font system for every family takes longer than anything else at start, and
// nothing needs the list before the first event: it is filled then, ahead of any input.
void TFormMain::FillFontListSoon() {
    QMetaObject::invokeMethod(
        this, [this] { SetFontList(ListFontFamilies()); }, Qt::QueuedConnection);
}

// Both timers tick on the event loop, so they go on inside dialogs and the open menu too.
// The auto-advance timer wakes the program once per period, and never while it is off.
void TFormMain::StartTimers() {
    Timer.setTimerType(Qt::PreciseTimer);
    connect(&Timer, &QTimer::timeout, this, [this] { RunHandler([this] { TimerTimer(); }); });
    RestartTimerCount();
    TimerHint.setSingleShot(true);
    TimerHint.setInterval(StartHintMs);
    connect(&TimerHint, &QTimer::timeout, this,
            [this] { RunHandler([this] { TimerHintTimer(); }); });
    TimerHint.start();
}

void TFormMain::FormActivate() {
    HideFromTaskbar(this);
}

void TFormMain::FormClose() {
    RunHandler([this] { SaveSettings(); });
    FClosed = true;
    FontList.clear();
}

void TFormMain::ShowAndActivate(const TActivation& activation) {
    ActivateWindow(this, activation);
}

// Layout runs once before the paint that a request leads to, never inside the paint itself,
// so that resizing the window cannot start another paint from within one.
void TFormMain::RepaintVerse() {
    if (FLayoutPending)
        return;
    FLayoutPending = true;
    QMetaObject::invokeMethod(this, &TFormMain::LayOutAndUpdate, Qt::QueuedConnection);
}

void TFormMain::LayOutAndUpdate() {
    FLayoutPending = false;
    ArrangeVerse();
    update();
}

void TFormMain::ArrangeVerse() {
    const double limit = LabelMain.Font().pointSizeF() * ShapeWidth;
    LabelSign.SetFont(LabelMain.Font());
    LabelSign.SetColor(LabelMain.Color());
    const QString verse = VerseList.GetVerse();
    const QString sign = VerseList.GetSign();
    const TVerseLayout layout = LayOutVerse(LabelMain, LabelSign, verse, sign, limit,
                                            {FLeft, FTop, width(), height()}, PrimaryScreenRect());
    ApplyWindowBox(layout.Box.Left, layout.Box.Top, layout.Box.Width, layout.Box.Height);
    FCornerRadius = layout.CornerRadius;
    ExposeVerse(verse, sign);
}

void TFormMain::ApplyWindowBox(int left, int top, int width, int height) {
    if (size() != QSize(width, height))
        resize(width, height);
    if (left != FLeft || top != FTop || pos() != QPoint(left, top)) {
        FLeft = left;
        FTop = top;
        MoveWindow();
    }
}

void TFormMain::SetLeft(int left) {
    FLeft = left;
    MoveWindow();
}

void TFormMain::SetTop(int top) {
    FTop = top;
    MoveWindow();
}

// The window system reports each move we ask for later, sometimes after the next one has been
// asked for; those echoes are recognised so that a drag never steps back.
void TFormMain::MoveWindow() {
    constexpr qsizetype RememberedMoves = 64;
    if (FRequestedMoves.size() >= RememberedMoves)
        FRequestedMoves.removeFirst();
    FRequestedMoves.append(QPoint(FLeft, FTop));
    move(FLeft, FTop);
}

void TFormMain::SetShapeOpacity(double opacity) {
    FShapeOpacity = float(InRange(opacity, OpacityRange));
}

void TFormMain::SetFontSize(double size) {
    QFont font = LabelMain.Font();
    font.setPointSizeF(float(InRange(size, FontSizeRange())));
    LabelMain.SetFont(font);
}

void TFormMain::SetShapeWidth(int width) {
    ShapeWidth = width;
}

void TFormMain::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.setOpacity(FShapeOpacity);
    painter.drawRoundedRect(QRectF(rect()), FCornerRadius, FCornerRadius);
    painter.setOpacity(1.0);
    FPainterMain.Paint(painter, LabelMain);
    FPainterSign.Paint(painter, LabelSign);
}

void TFormMain::showEvent(QShowEvent* event) {
    if (!FShownSince.isValid())
        FShownSince.start();
    connect(windowHandle(), &QWindow::screenChanged, this, &TFormMain::WindowScreenChanged,
            Qt::UniqueConnection);
    HideFromTaskbar(this);
    QWidget::showEvent(event);
}

// The window manager may move the window itself, and that move is kept. Echoes of our own
// moves are not news, and a report of (0, 0) right after mapping is a known artefact for tool
// windows, not a move. Under Wayland every position reported is a guess of Qt's.
void TFormMain::moveEvent(QMoveEvent* event) {
    const QPoint at = event->pos();
    const qsizetype echo = FRequestedMoves.indexOf(at);
    if (echo >= 0) {
        FRequestedMoves.remove(0, echo + 1);
    } else if (event->spontaneous() && at != QPoint(0, 0) && CanPlaceWindows()) {
        if (IsAnswerToFirstMap())
            return MoveWindow();
        FLeft = at.x();
        FTop = at.y();
        FRequestedMoves.clear();
    }
    QWidget::moveEvent(event);
}

// Some window managers map a window beside the place it asked for (i3 adds its border and
// title bar to a floating window that has neither): the place asked for at the first map is
// the one that counts, so the window goes back there once. That answer follows the map at
// once, but may wait in the queue while the start goes on, hence the few seconds.
bool TFormMain::IsAnswerToFirstMap() {
    constexpr qint64 FirstMapAnswerMs = 3000;
    return FShownSince.isValid() && FShownSince.elapsed() < FirstMapAnswerMs &&
           !std::exchange(FFirstMapAnswered, true);
}

void TFormMain::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
    QWidget::changeEvent(event);
}

void TFormMain::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
    emit Closed();
}
