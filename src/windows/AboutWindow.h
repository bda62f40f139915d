#pragma once

#include <QDialog>
#include <QRect>
#include <memory>

class VerseList;

namespace Ui {
class AboutWindow;
}

// The About window: name, version, credits, the notes of the verse list in use and two links.
// It reads the verse list and the base name of the interface language's file of the verse
// window that made it.
class AboutWindow : public QDialog {
    Q_OBJECT

public:
    AboutWindow(const VerseList& verses, const QString& language, QWidget* parent = nullptr);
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

    const VerseList& m_verses;
    const QString& m_language;
    std::unique_ptr<Ui::AboutWindow> m_ui;
    QRect m_buttonDesign;
};
