#pragma once

#include "UnitHint_Records.h"
#include "platform/AutoLabel.h"

#include <QRect>
#include <QTimer>
#include <QWidget>
#include <memory>

namespace Ui {
class TFormHint;
}

// The help bubble: a light-yellow rounded panel with a light bulb and a short text, placed
// just above or below the verse window, which tells it where it stands. It closes by itself
// after three seconds or at a click.
class TFormHint : public QWidget {
    Q_OBJECT

public:
    explicit TFormHint(QWidget* parent = nullptr);
    ~TFormHint() override;

    void Show(const THint& hint, QRect verseWindow);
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
    QRect FVerseWindow;
};

// The one bubble window, while it exists.
extern TFormHint* FormHint;
