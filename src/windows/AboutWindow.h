#pragma once

#include <QDialog>
#include <QRect>
#include <memory>

namespace Ui {
class AboutWindow;
}

// The About window: name, version, credits, the notes of the verse list in use and two links.
class AboutWindow : public QDialog {
    Q_OBJECT

public:
    explicit AboutWindow(QWidget* parent = nullptr);
    ~AboutWindow() override;

    void LocalizeAbout();
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetUpWindow();
    void PrepareToShow();
    void Activated();
    void ButtonClick();
    void TextWWWClick();
    void SetLinkColor(const char* color);
    void NameVersionWithApp();
    void FitLabelsToText();

    std::unique_ptr<Ui::AboutWindow> m_ui;
    QRect m_buttonDesign;
};

// The one About window, while it exists.
extern AboutWindow* FormAbout;
