#include "windows/VerseWindow.h"
#include "core/FontChoice.h"
#include "core/LanguageFile.h"
#include "core/Numbers.h"
#include "core/ProgramFolders.h"
#include "core/Screens.h"
#include "core/VerseLayout.h"
#include "core/VerseList.h"
#include "platform/AtomicFile.h"
#include "platform/SystemError.h"
#include "platform/WindowSystem.h"
#include "widgets/Attention.h"
#include "widgets/Taskbar.h"
#include "widgets/WindowActivation.h"
#include "windows/AboutWindow.h"
#include "windows/HintBubble.h"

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

VerseWindow::VerseWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint) {
    setWindowTitle("Quillon");
    setAttribute(Qt::WA_TranslucentBackground);
    // The panel comes up beside the user's work without taking the keyboard from it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    NeverDemandAttention(this);
    m_runMenu = [](QMenu* menu, QPoint at) { menu->exec(at); };
    CreateMenu();
    CreateAccess();
    SetUpWindow();
}

VerseWindow::~VerseWindow() = default;

void VerseWindow::SetUpWindow() {
    m_pressedOnPanel = false;
    m_verses.Randomize(unsigned(QDateTime::currentMSecsSinceEpoch()));
    m_settingsFolder = UserSettingsFolder();
    QDir().mkpath(m_settingsFolder);
    RemoveInterruptedReplacements(SettingsFileName());
    FillFontListSoon();
    LoadSettings();
    UseInterfaceLanguage(m_language);
    RunHandler([this] { m_verses.LoadFile(m_listPath); });
    m_verses.Next();
    UpdateMenuChecks();
    RunHandler([this] { LocalizeMenu(); });
    StartTimers();
    WatchScreens();
    ArrangeVerse();
}

// A monitor switched off or on, another resolution, another primary monitor, or the panel
// moved to a monitor of another scale: the next layout pass brings it wholly onto the primary
// monitor at that monitor's scale. Nothing runs while the screens stay as they are.
void VerseWindow::WatchScreens() {
    for (QScreen* screen : QGuiApplication::screens())
        WatchScreen(screen);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        WatchScreen(screen);
        RepaintVerse();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &VerseWindow::RepaintVerse);
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, &VerseWindow::RepaintVerse);
}

void VerseWindow::WatchScreen(QScreen* screen) {
    connect(screen, &QScreen::geometryChanged, this, &VerseWindow::RepaintVerse);
}

// A drag that crosses onto another monitor goes on where the hand leads; the panel returns to
// the primary monitor at the next layout pass after it, as from any other place.
void VerseWindow::WindowScreenChanged() {
    if (!m_pressedOnPanel)
        RepaintVerse();
}

// Asking the font system for every family takes longer than anything else at start, and
// nothing needs the list before the first event: it is filled then, ahead of any input.
void VerseWindow::FillFontListSoon() {
    QMetaObject::invokeMethod(
        this, [this] { SetFontList(ListFontFamilies()); }, Qt::QueuedConnection);
}

// Both timers tick on the event loop, so they go on inside dialogs and the open menu too.
// The auto-advance timer wakes the program once per period, and never while it is off.
void VerseWindow::StartTimers() {
    m_advanceTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_advanceTimer, &QTimer::timeout, this,
            [this] { RunHandler([this] { AdvanceTimerTick(); }); });
    RestartTimerCount();
    m_hintTimer.setSingleShot(true);
    m_hintTimer.setInterval(m_waits.StartHint);
    connect(&m_hintTimer, &QTimer::timeout, this,
            [this] { RunHandler([this] { HintTimerFired(); }); });
    m_hintTimer.start();
}

// Timers already running start again with the new lengths, the period's count kept.
void VerseWindow::SetWaits(const VerseWindowWaits& waits) {
    m_waits = waits;
    m_hintTimer.setInterval(m_waits.StartHint);
    ResumeTimerCount(m_timerCount);
}

void VerseWindow::Activated() {
    HideFromTaskbar(this);
}

void VerseWindow::Closing() {
    RunHandler([this] { SaveSettings(); });
    m_closed = true;
    m_fontFamilies.clear();
}

void VerseWindow::ShowAndActivate(const Activation& activation) {
    ActivateWindow(this, activation);
}

void VerseWindow::CreateAboutAndHintWindows() {
    m_about = std::make_unique<AboutWindow>(m_verses, m_language);
    m_hintBubble = std::make_unique<HintBubble>();
    RunHandler([this] { LoadHintTexts(); });
}

// Layout runs once before the paint that a request leads to, never inside the paint itself,
// so that resizing the window cannot start another paint from within one.
void VerseWindow::RepaintVerse() {
    if (m_layoutPending)
        return;
    m_layoutPending = true;
    QMetaObject::invokeMethod(this, &VerseWindow::LayOutAndUpdate, Qt::QueuedConnection);
}

void VerseWindow::LayOutAndUpdate() {
    m_layoutPending = false;
    ArrangeVerse();
    update();
}

void VerseWindow::ArrangeVerse() {
    const double limit = m_verseLabel.Font().pointSizeF() * m_panelWidth;
    m_referenceLabel.SetFont(m_verseLabel.Font());
    m_referenceLabel.SetColor(m_verseLabel.Color());
    const QString verse = m_verses.GetVerse();
    const QString reference = m_verses.GetReference();
    const VerseLayout layout = LayOutVerse(m_verseLabel, m_referenceLabel, verse, reference, limit,
                                           {m_left, m_top, width(), height()}, PrimaryScreenRect());
    ApplyWindowBox(layout.Box.Left, layout.Box.Top, layout.Box.Width, layout.Box.Height);
    m_cornerRadius = layout.CornerRadius;
    ExposeVerse(verse, reference);
}

void VerseWindow::ApplyWindowBox(int left, int top, int width, int height) {
    if (size() != QSize(width, height))
        resize(width, height);
    if (left != m_left || top != m_top || pos() != QPoint(left, top)) {
        m_left = left;
        m_top = top;
        MoveWindow();
    }
}

void VerseWindow::SetLeft(int left) {
    m_left = left;
    MoveWindow();
}

void VerseWindow::SetTop(int top) {
    m_top = top;
    MoveWindow();
}

// The window system reports each move we ask for later, sometimes after the next one has been
// asked for; those echoes are recognised so that a drag never steps back.
void VerseWindow::MoveWindow() {
    constexpr qsizetype RememberedMoves = 64;
    if (m_requestedMoves.size() >= RememberedMoves)
        m_requestedMoves.removeFirst();
    m_requestedMoves.append(QPoint(m_left, m_top));
    move(m_left, m_top);
}

void VerseWindow::SetOpacity(double opacity) {
    m_opacity = float(InRange(opacity, OpacityRange));
}

void VerseWindow::SetFontSize(double size) {
    QFont font = m_verseLabel.Font();
    font.setPointSizeF(float(InRange(size, FontSizeRange())));
    m_verseLabel.SetFont(font);
}

void VerseWindow::SetPanelWidth(int width) {
    m_panelWidth = width;
}

void VerseWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.setOpacity(m_opacity);
    painter.drawRoundedRect(QRectF(rect()), m_cornerRadius, m_cornerRadius);
    painter.setOpacity(1.0);
    m_versePainter.Paint(painter, m_verseLabel);
    m_referencePainter.Paint(painter, m_referenceLabel);
}

void VerseWindow::showEvent(QShowEvent* event) {
    if (!m_shownSince.isValid())
        m_shownSince.start();
    connect(windowHandle(), &QWindow::screenChanged, this, &VerseWindow::WindowScreenChanged,
            Qt::UniqueConnection);
    HideFromTaskbar(this);
    QWidget::showEvent(event);
}

// The window manager may move the window itself, and that move is kept. Echoes of our own
// moves are not news, and a report of (0, 0) right after mapping is a known artefact for tool
// windows, not a move. Under Wayland every position reported is a guess of Qt's.
void VerseWindow::moveEvent(QMoveEvent* event) {
    const QPoint at = event->pos();
    const qsizetype echo = m_requestedMoves.indexOf(at);
    if (echo >= 0) {
        m_requestedMoves.remove(0, echo + 1);
    } else if (event->spontaneous() && at != QPoint(0, 0) && CanPlaceWindows()) {
        if (IsAnswerToFirstMap())
            return MoveWindow();
        m_left = at.x();
        m_top = at.y();
        m_requestedMoves.clear();
    }
    QWidget::moveEvent(event);
}

// Some window managers map a window beside the place it asked for (i3 adds its border and
// title bar to a floating window that has neither): the place asked for at the first map is
// the one that counts, so the window goes back there once. That answer follows the map at
// once, but may wait in the queue while the start goes on, hence the few seconds.
bool VerseWindow::IsAnswerToFirstMap() {
    constexpr qint64 FirstMapAnswerMs = 3000;
    return m_shownSince.isValid() && m_shownSince.elapsed() < FirstMapAnswerMs &&
           !std::exchange(m_firstMapAnswered, true);
}

void VerseWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Activated();
    QWidget::changeEvent(event);
}

void VerseWindow::closeEvent(QCloseEvent* event) {
    Closing();
    event->accept();
    emit Closed();
}
