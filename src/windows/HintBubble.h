#pragma once

#include "core/Hints.h"
#include "platform/AutoLabel.h"

#include <QRect>
#include <QTimer>
#include <QWidget>
#include <memory>

class LanguageFile;

namespace Ui {
class HintBubble;
}

// The help bubble: a light-yellow rounded panel with a light bulb and a short text, placed
// just above or below the verse window, which tells it where it stands. It closes by itself
// after three seconds or at a click.
class HintBubble : public QWidget {
    Q_OBJECT

public:
    explicit HintBubble(QWidget* parent = nullptr);
    ~HintBubble() override;

    void Show(const Hint& hint, QRect verseWindow);
    void Localize(const LanguageFile& lang);
    void ArrangeHint();

    QString Text;
    AutoLabel TextLabel;
    QTimer CloseTimer;

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void SetUpWindow();
    void PrepareToShow();
    void Closing();
    void CloseTimerTick();

    std::unique_ptr<Ui::HintBubble> m_ui;
    QRect m_verseWindow;
};
