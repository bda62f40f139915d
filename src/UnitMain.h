#pragma once

#include "platform/AutoLabel.h"
#include "platform/LabelPainter.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>

class QAction;
class QKeySequence;
class QMenu;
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
class TFormMain : public QWidget {
    Q_OBJECT

public:
    explicit TFormMain(QWidget* parent = nullptr);
    ~TFormMain() override;

    void RepaintVerse();
    void ArrangeVerse();
    void ShowAndActivate(const TActivation& activation);

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    void SetLeft(int left);
    void SetTop(int top);
    float ShapeOpacity() const { return FShapeOpacity; }
    void SetShapeOpacity(double opacity);
    void SetFontSize(double size);
    double CornerRadius() const { return FCornerRadius; }

    void LoadSettings();
    void SaveSettings();
    QString SettingsFileName() const;

    void ShapeMouseDown(Qt::MouseButton button, TShiftState shift, float x, float y);
    void ShapeMouseMove(TShiftState shift, float x, float y);
    void ShapeMouseUp(Qt::MouseButton button, TShiftState shift, float x, float y);
    void ShapeMouseWheel(TShiftState shift, int wheelDelta, bool& handled);
    static int StepWidth(int width, int wheelDelta);

    void PopupMenuPopup();
    void MenuItemCopyClick();
    void MenuItemListClick();
    void MenuItemFontClick();
    void MenuItemTransparentClick();
    void MenuItemRandomClick();
    void MenuItemWallpaperClick();
    void MenuItemDonateClick();
    void MenuItemExitClick();
    void MenuItemOffClick();
    void MenuItem10secClick();
    void MenuItem30secClick();
    void MenuItem1minClick();
    void MenuItem30minClick();
    void MenuItem60minClick();
    void SwitchList(QString file);
    void SetTimerPeriod(int period);
    void RestartTimerCount();
    void UpdateTimerChecks();
    void TimerTimer();
    static QPoint MenuPlacement(double px, double py, int screenHeight);

    QString NextFontName(int wheelDelta);
    void SyncFontIndex();

    void MenuItemAboutClick();
    void MenuItemLangClick();
    void LocalizeMenu();
    void ShowHintBubble(THint& hint);
    void TimerHintTimer();

    QMenu* PopupMenu = nullptr;
    QAction* MenuItemAbout = nullptr;
    QAction* MenuItemCopy = nullptr;
    QAction* MenuItemList = nullptr;
    QAction* MenuItemFont = nullptr;
    QAction* MenuItemTransparent = nullptr;
    QAction* MenuItemRandom = nullptr;
    QAction* MenuItemTimer = nullptr;
    QAction* MenuItemOff = nullptr;
    QAction* MenuItem10sec = nullptr;
    QAction* MenuItem30sec = nullptr;
    QAction* MenuItem1min = nullptr;
    QAction* MenuItem30min = nullptr;
    QAction* MenuItem60min = nullptr;
    QAction* MenuItemWallpaper = nullptr;
    QAction* MenuItemLang = nullptr;
    QAction* MenuItemDonate = nullptr;
    QAction* MenuItemExit = nullptr;
    QTimer Timer;
    QTimer TimerHint;

    // Opens the context menu at a screen point and returns when it has closed. Replaceable so
    // that tests can answer the menu.
    std::function<void(QMenu* menu, QPoint at)> RunPopupMenu;

    TAutoLabel LabelMain;
    TAutoLabel LabelSign;

    QStringList FontList;
    QString FileList;
    QString PrevList;
    int ShapeWidth = 13;
    int nTimer = 0;
    int maxTimer = 30;
    int font_idx = 0;
    QString IniDir;
    bool Semaphore = false;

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
    void CreateAccess();
    void AddKey(const QKeySequence& keys, std::function<void()> gesture);
    void ClickByKey(Qt::MouseButton button, TShiftState shift);
    void MenuByKey(TShiftState shift);
    void MoveByKey(QPoint offset);
    void SelectFirstItemOfKeyMenu();
    void ExposeVerse(const QString& verse, const QString& sign);
    void FormCreate();
    void FormActivate();
    void FormClose();
    void StartTimers();
    void ArmTimer();
    void FillFontListSoon();
    void LayOutAndUpdate();
    void ApplyWindowBox(int left, int top, int width, int height);
    void MoveWindow();
    bool IsAnswerToFirstMap();
    void HandDragToCompositor(int dx, int dy);
    void CallWheelHandler(TShiftState shift, int wheelDelta);
    int TakeWheelSteps(int wheelDelta);
    void LeftClick(TShiftState shift);
    void OtherClick(Qt::MouseButton button, TShiftState shift, float x, float y);
    void OpenPopupMenu(float x, float y);
    void StepFontFamily(int wheelDelta);
    void CreateMenu();
    QAction* AddMenuItem(QMenu* menu, const char* name, void (TFormMain::*handler)());
    QAction* AddTimerItem(QMenu* menu, const char* name, void (TFormMain::*handler)());
    void RunMenuCommand(void (TFormMain::*command)());
    void RunPendingMenuCommand();

    float FShapeOpacity = 0.05f;
    double FCornerRadius = 0;
    int FLeft = 0;
    int FTop = 0;
    bool FLayoutPending = false;
    QList<QPoint> FRequestedMoves;
    QElapsedTimer FShownSince;
    bool FFirstMapAnswered = false;
    bool FDragHandedOver = false;
    int FWheelRest = 0;
    bool FMenuOpen = false;
    bool FMenuByKey = false;
    bool FClosed = false;
    void (TFormMain::*FPendingCommand)() = nullptr;
    TLabelPainter FPainterMain;
    TLabelPainter FPainterSign;
};

// The one verse window, while it exists.
extern TFormMain* FormMain;

// The gesture state: where the last press happened.
extern float DownX;
extern float DownY;
extern int DownLeft;
extern int DownTop;
