#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TFormAbout;
}

// The About window: name, version, credits, the notes of the verse list in use and two links.
class TFormAbout : public QDialog {
    Q_OBJECT

public:
    explicit TFormAbout(QWidget* parent = nullptr);
    ~TFormAbout() override;

    void LocalizeAbout();
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void FormActivate();
    void ButtonClick();
    void TextWWWClick();
    void SetLinkColor(const char* color);
    void NameVersionWithApp();
    void FitLabelsToText();

    std::unique_ptr<Ui::TFormAbout> Form;
};

// The one About window, while it exists.
extern TFormAbout* FormAbout;
