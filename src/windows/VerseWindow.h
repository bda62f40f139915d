#pragma once

// The verse window, VerseWindow: one class, its behaviour in one file per concern.
//   VerseWindow.cpp           creation and closing, the layout pass, painting, the window's place
//   VerseWindowSettings.cpp  the table of the settings file's keys: LoadSettings, SaveSettings
//   VerseWindowGestures.cpp  the pointer and the wheel: PanelPressed, PanelMoved,
//                          PanelReleased, PanelWheeled
//   VerseWindowAccess.cpp    a key for every gesture, and what screen readers are told
//   VerseWindowMenu.cpp      the table of the context menu (its row in VerseWindowMenu.h): its
//                          items, captions, check marks and commands; the auto-advance timer
//   VerseWindowLanguage.cpp      the choice of the interface language
//   VerseWindowFont.cpp      the font dialog and the steps through the font families
//   VerseWindowHints.cpp     the hints: their texts and the bubbles the window shows
//   VerseLayout.cpp    the layout's arithmetic, without widgets (in the core library)

#include "core/Hints.h"
#include "core/Numbers.h"
#include "core/VerseList.h"
#include "platform/AutoLabel.h"
#include "platform/LabelPainter.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <span>

class AboutWindow;
class HintBubble;
class QAction;
class QKeySequence;
class QMenu;
class QScreen;
struct Activation;

// The modifier keys and mouse buttons that come with a pointer event.
enum ShiftFlag : unsigned {
    ssShift = 1 << 0,
    ssAlt = 1 << 1,
    ssCtrl = 1 << 2,
    ssLeft = 1 << 3,
    ssRight = 1 << 4,
    ssMiddle = 1 << 5,
};
using ShiftState = unsigned;

// How long the verse window waits before the start-up hint, and how long each second is that
// the auto-advance timer counts. These are the program's; tests shorten them.
struct VerseWindowWaits {
    std::chrono::milliseconds StartHint{1000};
    std::chrono::milliseconds Second{1000};
};

// The verse window: a frameless, see-through panel with the current verse and its reference.
// The program makes it, shows it and brings it forward; all else is its own business: the
// verse list, the interface language, the hints and the About and hint windows are its own.
class VerseWindow : public QWidget {
    Q_OBJECT

public:
    explicit VerseWindow(QWidget* parent = nullptr);
    ~VerseWindow() override;

    void ShowAndActivate(const Activation& activation);
    // The About and hint windows, hidden until needed, are made once the verse has shown.
    void CreateAboutAndHintWindows();

signals:
    void Closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // Tests reach the window's state through one seam, the fixture in tests/support, which sets
    // it through the window's own functions.
    friend class VerseWindowFixture;
    struct SettingRow;
    struct MenuRow;

    // The window (VerseWindow.cpp).
    void SetUpWindow();
    void Activated();
    void Closing();
    void StartTimers();
    void SetWaits(const VerseWindowWaits& waits);
    void WatchScreens();
    void WatchScreen(QScreen* screen);
    void WindowScreenChanged();
    void FillFontListSoon();
    void RepaintVerse();
    void LayOutAndUpdate();
    void ArrangeVerse();
    void ApplyWindowBox(int left, int top, int width, int height);
    int Left() const { return m_left; }
    int Top() const { return m_top; }
    void SetLeft(int left);
    void SetTop(int top);
    void MoveWindow();
    bool IsAnswerToFirstMap();
    float Opacity() const { return m_opacity; }
    void SetOpacity(double opacity);
    void SetFontSize(double size);
    void SetPanelWidth(int width);
    double CornerRadius() const { return m_cornerRadius; }

    // The settings file (VerseWindowSettings.cpp).
    static std::span<const SettingRow> SettingRows();
    QString SettingsFileName() const;
    void LoadSettings();
    void SaveSettings();

    // The pointer and the wheel (VerseWindowGestures.cpp).
    void PanelPressed(Qt::MouseButton button, qreal x, qreal y);
    void PanelMoved(ShiftState shift, qreal x, qreal y);
    void PanelReleased(Qt::MouseButton button, ShiftState shift, qreal x, qreal y);
    void PanelWheeled(ShiftState shift, int wheelDelta);
    static int StepWidth(int width, int wheelDelta);
    void HandDragToCompositor(int dx, int dy);
    void CallWheelHandler(ShiftState shift, int wheelDelta);
    int TakeWheelSteps(int wheelDelta);
    void LeftClick(ShiftState shift);
    void OtherClick(Qt::MouseButton button, ShiftState shift, qreal x, qreal y);

    // Keys and screen readers (VerseWindowAccess.cpp).
    void CreateAccess();
    void AddKey(const QKeySequence& keys, std::function<void()> gesture);
    void ClickByKey(Qt::MouseButton button, ShiftState shift);
    void MenuByKey(ShiftState shift);
    void MoveByKey(QPoint offset);
    void SelectFirstItemOfKeyMenu();
    void ExposeVerse(const QString& verse, const QString& reference);

    // The context menu and the auto-advance timer (VerseWindowMenu.cpp).
    static std::span<const MenuRow> MenuRows();
    void CreateMenu();
    void AddMenuRow(const MenuRow& row);
    void LocalizeMenu();
    QAction* MenuItem(const char* name) const;
    void RunMenuCommand(const MenuRow& row);
    void RunPendingMenuCommand();
    static QPoint MenuPlacement(double px, double py, int screenBottom);
    void OpenMenu(qreal x, qreal y);
    void MenuAboutToShow();
    void UpdateMenuChecks();
    bool IsTransparent(const MenuRow& row) const;
    bool IsRandom(const MenuRow& row) const;
    bool IsTimerPeriod(const MenuRow& row) const;
    void MenuItemAboutClick();
    void MenuItemCopyClick();
    void MenuItemListClick();
    void MenuItemTransparentClick();
    void MenuItemRandomClick();
    void MenuItemWallpaperClick();
    void MenuItemDonateClick();
    void MenuItemExitClick();
    void SwitchList(QString file);
    void SetTimerPeriod(int period);
    void RestartTimerCount();
    void ResumeTimerCount(int counted);
    void ArmTimer();
    int SecondMs() const;
    void AdvanceTimerTick();

    // The interface language (VerseWindowLanguage.cpp).
    void MenuItemLangClick();

    // The font (VerseWindowFont.cpp).
    void MenuItemFontClick();
    void SetFontFamily(const QString& family);
    void SetFontList(QStringList families);
    QString NextFontName(int wheelDelta);
    void SyncFontIndex();
    void StepFontFamily(int wheelDelta);

    // Hint bubbles (VerseWindowHints.cpp).
    void LoadHintTexts();
    void ShowHintBubble(Hint& hint);
    void HintTimerFired();

    // The components.
    QMenu* m_menu = nullptr;
    QTimer m_advanceTimer;
    QTimer m_hintTimer;
    VerseWindowWaits m_waits;
    AutoLabel m_verseLabel;
    AutoLabel m_referenceLabel;
    LabelPainter m_versePainter;
    LabelPainter m_referencePainter;

    // Opens the context menu at a screen point and returns when it has closed. Replaceable so
    // that tests can answer the menu.
    std::function<void(QMenu* menu, QPoint at)> m_runMenu;

    // The verses, the base name of the interface language's file and the hints.
    VerseList m_verses;
    QString m_language;
    Hints m_hints;

    // What the window shows and how; the settings file gives the values as the window is made,
    // its table (VerseWindowSettings.cpp) their defaults.
    QStringList m_fontFamilies;
    int m_fontIndex = 0;
    QString m_listPath;
    QString m_previousListPath;
    int m_panelWidth = 0;
    static constexpr float DefaultOpacity = 0.05f;
    static constexpr ValueRange<double> OpacityRange{0.0, 1.0};
    float m_opacity = 0;
    double m_cornerRadius = 0;
    QString m_settingsFolder;

    // The auto-advance timer: the period in seconds (0: off) and the seconds of it counted.
    int m_timerPeriod = 0;
    int m_timerCount = 0;

    // The window's place, and the moves asked of the window system that it has not reported.
    int m_left = 0;
    int m_top = 0;
    QList<QPoint> m_requestedMoves;
    QElapsedTimer m_shownSince;
    bool m_firstMapAnswered = false;
    bool m_layoutPending = false;

    // The gesture under way: whether the left button went down on the panel, where, and where
    // the window stood at the last press.
    bool m_pressedOnPanel = false;
    qreal m_pressX = 0;
    qreal m_pressY = 0;
    int m_pressLeft = 0;
    int m_pressTop = 0;
    bool m_dragHandedOver = false;
    int m_wheelRest = 0;

    // The menu while it is open, and the command chosen from it that waits for the release.
    bool m_menuOpen = false;
    bool m_menuByKey = false;
    const MenuRow* m_pendingCommand = nullptr;
    bool m_closed = false;

    // Made after the first frame; they read the verse list, the language and the hints above.
    std::unique_ptr<AboutWindow> m_about;
    std::unique_ptr<HintBubble> m_hintBubble;
};
