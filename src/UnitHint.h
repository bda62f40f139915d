#pragma once

#include "UnitHint_Records.h"
#include "platform/AutoLabel.h"

#include <QTimer>
#include <QWidget>
#include <memory>

namespace Ui {
class TFormHint;
}

// The help bubble: a light-yellow rounded panel with a light bulb and a short text, placed
// just above or below the verse window. It closes by itself after three seconds or at a click.
class TFormHint : public QWidget {
    Q_OBJECT

public:
    explicit TFormHint(QWidget* parent = nullptr);
    ~TFormHint() override;

    void Show(const THint& hint);
    void LoadHintTexts();
    void ArrangeHint();

    QString Text;
    TAutoLabel LabelMain;
    QTimer Timer;

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void FormClose();
    void TimerTimer();

    std::unique_ptr<Ui::TFormHint> Form;
};

// The one bubble window, while it exists.
extern TFormHint* FormHint;

// Where the bubble goes: below a verse window in the upper half of the screen, else above it.
int HintTop(int verseTop, int verseHeight, int hintHeight, int screenHeight);
