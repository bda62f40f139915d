#pragma once

// The verse window, TFormMain: one class, its behaviour in one file per concern.
//   UnitMain.cpp           creation and closing, the layout pass, painting, the window's place
//   UnitMain_Settings.cpp  the table of the settings file's keys: LoadSettings, SaveSettings
//   UnitMain_Gestures.cpp  the pointer and the wheel: ShapeMouseDown, ShapeMouseMove,
//                          ShapeMouseUp, ShapeMouseWheel
//   UnitMain_Access.cpp    a key for every gesture, and what screen readers are told
//   UnitMain_Menu.cpp      the table of the context menu: its items, captions and commands;
//                          the auto-advance timer
//   UnitMain_Lang.cpp      the choice of the interface language
//   UnitMain_Font.cpp      the font dialog and the steps through the font families
//   UnitMain_Hints.cpp     the hint bubbles the window shows
//   UnitMain_Layout.cpp    the layout's arithmetic, without widgets (in the core library)

#include "UnitLib.h"
#include "platform/AutoLabel.h"
#include "platform/LabelPainter.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <span>

class QAction;
class QKeySequence;
class QMenu;
class QScreen;
struct TActivation;
struct THint;

// The modifier keys and mouse buttons that come with a pointer event.
enum TShiftFlag : unsigned {
    ssShift = 1 << 0,
    ssAlt = 1 << 1,
    ssCtrl = 1 << 2,
    ssLeft = 1 << 3,
    ssRight = 1 << 4,
    ssMiddle = 1 << 5,
    ssDouble = 1 << 6,
};
using TShiftState = unsigned;

// The verse window: a frameless, see-through panel with the current verse and its reference.
// The program makes it, shows it and brings it forward; all else is its own business.
class TFormMain : public QWidget {
    Q_OBJECT

public:
    explicit TFormMain(QWidget* parent = nullptr);
    ~TFormMain() override;

    void ShowAndActivate(const TActivation& activation);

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
    friend class TFormFixture;
    struct TSettingRow;
    struct TMenuRow;

    // The window (UnitMain.cpp).
    void FormCreate();
    void FormActivate();
    void FormClose();
    void StartTimers();
    void WatchScreens();
    void WatchScreen(QScreen* screen);
    void WindowScreenChanged();
    void FillFontListSoon();
    void RepaintVerse();
    void LayOutAndUpdate();
    void ArrangeVerse();
    void ApplyWindowBox(int left, int top, int width, int height);
    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    void SetLeft(int left);
    void SetTop(int top);
    void MoveWindow();
    bool IsAnswerToFirstMap();
    float ShapeOpacity() const { return FShapeOpacity; }
    void SetShapeOpacity(double opacity);
    void SetFontSize(double size);
    void SetShapeWidth(int width);
    double CornerRadius() const { return FCornerRadius; }

    // The settings file (UnitMain_Settings.cpp).
    static std::span<const TSettingRow> SettingRows();
    QString SettingsFileName() const;
    void LoadSettings();
    void SaveSettings();

    // The pointer and the wheel (UnitMain_Gestures.cpp).
    void ShapeMouseDown(Qt::MouseButton button, TShiftState shift, float x, float y);
    void ShapeMouseMove(TShiftState shift, float x, float y);
    void ShapeMouseUp(Qt::MouseButton button, TShiftState shift, float x, float y);
    void ShapeMouseWheel(TShiftState shift, int wheelDelta, bool& handled);
    static int StepWidth(int width, int wheelDelta);
    void HandDragToCompositor(int dx, int dy);
    void CallWheelHandler(TShiftState shift, int wheelDelta);
    int TakeWheelSteps(int wheelDelta);
    void LeftClick(TShiftState shift);
    void OtherClick(Qt::MouseButton button, TShiftState shift, float x, float y);

    // Keys and screen readers (UnitMain_Access.cpp).
    void CreateAccess();
    void AddKey(const QKeySequence& keys, std::function<void()> gesture);
    void ClickByKey(Qt::MouseButton button, TShiftState shift);
    void MenuByKey(TShiftState shift);
    void MoveByKey(QPoint offset);
    void SelectFirstItemOfKeyMenu();
    void ExposeVerse(const QString& verse, const QString& sign);

    // The context menu and the auto-advance timer (UnitMain_Menu.cpp).
    static std::span<const TMenuRow> MenuRows();
    void CreateMenu();
    void AddMenuRow(const TMenuRow& row);
    void LocalizeMenu();
    QAction* MenuItem(const char* name) const;
    void RunMenuCommand(const TMenuRow& row);
    void RunPendingMenuCommand();
    static QPoint MenuPlacement(double px, double py, int screenBottom);
    void OpenPopupMenu(float x, float y);
    void PopupMenuPopup();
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
    void UpdateTimerChecks();
    void TimerTimer();

    // The interface language (UnitMain_Lang.cpp).
    void MenuItemLangClick();

    // The font (UnitMain_Font.cpp).
    void MenuItemFontClick();
    void SetFontFamily(const QString& family);
    void SetFontList(QStringList families);
    QString NextFontName(int wheelDelta);
    void SyncFontIndex();
    void StepFontFamily(int wheelDelta);

    // Hint bubbles (UnitMain_Hints.cpp).
    void ShowHintBubble(THint& hint);
    void TimerHintTimer();

    // The components.
    QMenu* PopupMenu = nullptr;
    QTimer Timer;
    QTimer TimerHint;
    TAutoLabel LabelMain;
    TAutoLabel LabelSign;
    TLabelPainter FPainterMain;
    TLabelPainter FPainterSign;

    // Opens the context menu at a screen point and returns when it has closed. Replaceable so
    // that tests can answer the menu.
    std::function<void(QMenu* menu, QPoint at)> RunPopupMenu;

    // What the window shows and how; the settings file gives the values as the window is made,
    // its table (UnitMain_Settings.cpp) their defaults.
    QStringList FontList;
    int font_idx = 0;
    QString FileList;
    QString PrevList;
    int ShapeWidth = 0;
    static constexpr float DefaultOpacity = 0.05f;
    static constexpr TRange<double> OpacityRange{0.0, 1.0};
    float FShapeOpacity = 0;
    double FCornerRadius = 0;
    QString IniDir;

    // The auto-advance timer: the period in seconds (0: off) and the seconds of it counted.
    int maxTimer = 0;
    int nTimer = 0;

    // The window's place, and the moves asked of the window system that it has not reported.
    int FLeft = 0;
    int FTop = 0;
    QList<QPoint> FRequestedMoves;
    QElapsedTimer FShownSince;
    bool FFirstMapAnswered = false;
    bool FLayoutPending = false;

    // The gesture under way: whether the left button went down on the panel, where, and where
    // the window stood at the last press.
    bool Semaphore = false;
    float DownX = 0;
    float DownY = 0;
    int DownLeft = 0;
    int DownTop = 0;
    bool FDragHandedOver = false;
    int FWheelRest = 0;

    // The menu while it is open, and the command chosen from it that waits for the release.
    bool FMenuOpen = false;
    bool FMenuByKey = false;
    const TMenuRow* FPendingCommand = nullptr;
    bool FClosed = false;
};

// The one verse window, while it exists.
extern TFormMain* FormMain;
