#include "UnitAbout.h"
#include "UnitLang.h"
#include "UnitLib.h"
#include "UnitList.h"
#include "WebAddresses.h"
#include "platform/Desktop.h"
#include "platform/SystemError.h"
#include "ui_UnitAbout.h"

#include <QMouseEvent>

TFormAbout* FormAbout = nullptr;

namespace {

constexpr char LinkBlack[] = "color: #000000;";
constexpr char LinkNavy[] = "color: #000080;";

bool RussianSystem() {
    return DefaultLocalization() == "russian";
}

} // namespace

void TFormAbout::FormCreate() {
    Form = std::make_unique<Ui::TFormAbout>();
    Form->setupUi(this);
    Form->LabelCopyright->setText(QString::fromUtf8(CopyrightLine));
    Form->LabelAuthor->setText("by " + QString::fromUtf8(AuthorName));
    Form->TextWWW->setText(WebSiteCaption);
    Form->TextWWW->installEventFilter(this);
    connect(Form->Button, &QPushButton::clicked, this, &TFormAbout::ButtonClick);
}

TFormAbout::~TFormAbout() {
    if (FormAbout == this)
        FormAbout = nullptr;
}

TFormAbout::TFormAbout(QWidget* parent) : QDialog(parent) {
    FormAbout = this;
}

// The window's parts cost the start of the program time and memory it does not need; they
// are made when the window first shows.
void TFormAbout::setVisible(bool visible) {
    if (visible && !Form)
        FormCreate();
    QDialog::setVisible(visible);
}

void TFormAbout::LocalizeAbout() {
    {
        const TLangBatch batch;
        setWindowTitle(Translate("About"));
    }
    if (RussianSystem()) {
        Form->LabelVersion->setText(QString::fromUtf8("\u0412\u0435\u0440\u0441\u0438\u044F 4.0"));
        Form->LabelAuthor->setText(QString::fromUtf8(AuthorNameRussian));
    }
}

void TFormAbout::FormShow() {
    RunHandler([this] { LocalizeAbout(); });
    FitLabelsToText();
    FormActivate();
}

// The notes of the list in use, which may have changed since the last activation.
void TFormAbout::FormActivate() {
    Form->Memo->setPlainText(VerseList.Info);
}

void TFormAbout::FitLabelsToText() {
    for (QLabel* label : {Form->LabelApp, Form->LabelVersion, Form->LabelCopyright,
                          Form->LabelAuthor, Form->TextWWW})
        label->adjustSize();
}

void TFormAbout::ButtonClick() {
    done(QDialog::Rejected);
    ShellOpen(CommunityPage);
}

void TFormAbout::TextWWWClick() {
    ShellOpen(RussianSystem() ? WebSiteRussian : WebSite);
}

void TFormAbout::SetLinkColor(const char* color) {
    Form->TextWWW->setStyleSheet(color);
}

void TFormAbout::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void TFormAbout::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
    QDialog::changeEvent(event);
}

// The web address behaves as a link: navy under the pointer, opened by a click.
bool TFormAbout::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Form->TextWWW) {
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter)
            SetLinkColor(LinkNavy);
        else if (event->type() == QEvent::Leave)
            SetLinkColor(LinkBlack);
        else if (event->type() == QEvent::MouseButtonRelease &&
                 static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            TextWWWClick();
    }
    return QDialog::eventFilter(watched, event);
}
