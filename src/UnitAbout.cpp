#include "UnitAbout.h"
#include "UnitLang.h"
#include "UnitLib.h"
#include "UnitList.h"
#include "WebAddresses.h"
#include "platform/Accessible.h"
#include "platform/Desktop.h"
#include "platform/SystemError.h"
#include "ui_UnitAbout.h"

#include <QKeyEvent>
#include <QMouseEvent>

TFormAbout* FormAbout = nullptr;

namespace {

constexpr char LinkBlack[] = "color: #000000;";
constexpr char LinkNavy[] = "color: #000080;";

bool RussianSystem() {
    return DefaultLocalization() == "russian";
}

// The web address is marked while the pointer is over it or it has the keyboard.
bool MarksLink(QEvent::Type type) {
    return type == QEvent::MouseMove || type == QEvent::Enter || type == QEvent::FocusIn;
}

bool UnmarksLink(QEvent::Type type) {
    return type == QEvent::Leave || type == QEvent::FocusOut;
}

bool ActivatesLink(QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease)
        return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

} // namespace

void TFormAbout::FormCreate() {
    Form = std::make_unique<Ui::TFormAbout>();
    Form->setupUi(this);
    Form->LabelCopyright->setText(QString::fromUtf8(CopyrightLine));
    Form->LabelAuthor->setText("by " + QString::fromUtf8(AuthorName));
    Form->TextWWW->setText(WebSiteCaption);
    Form->TextWWW->setAccessibleName(WebSiteCaption);
    Form->TextWWW->installEventFilter(this);
    ExposeAs(Form->TextWWW, QAccessible::Link);
    ExposeAs(Form->Line1, QAccessible::Separator);
    ExposeAs(Form->Line2, QAccessible::Separator);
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

// The notes have the keyboard as the window opens, so that a screen reader reads them first.
void TFormAbout::FormShow() {
    RunHandler([this] { LocalizeAbout(); });
    NameVersionWithApp();
    FitLabelsToText();
    FormActivate();
    Form->Memo->setFocus();
}

// The notes of the list in use, which may have changed since the last activation. Notes set
// again unchanged would tell screen readers of a change of text, which they take for the
// keyboard's arrival, and they would not read the notes.
void TFormAbout::FormActivate() {
    if (Form->Memo->toPlainText() != VerseList.Info)
        Form->Memo->setPlainText(VerseList.Info);
}

// Screen readers pass over a label of one or two words in a dialog as a caption; the version
// is read with the name of the program, which then makes three or more.
void TFormAbout::NameVersionWithApp() {
    Form->LabelVersion->setAccessibleName(Form->LabelApp->text() + ' ' +
                                          Form->LabelVersion->text());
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

// Screen readers read the window as it becomes active, and then, once told, the notes that have
// the keyboard.
void TFormAbout::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        FormActivate();
        QMetaObject::invokeMethod(
            this, [this] { AnnounceFocus(Form->Memo); }, Qt::QueuedConnection);
    }
    QDialog::changeEvent(event);
}

// The web address behaves as a link: marked under the pointer or the keyboard, opened by a
// click or by Return, Enter or Space.
bool TFormAbout::eventFilter(QObject* watched, QEvent* event) {
    if (watched != Form->TextWWW)
        return QDialog::eventFilter(watched, event);
    if (MarksLink(event->type()))
        SetLinkColor(LinkNavy);
    else if (UnmarksLink(event->type()))
        SetLinkColor(LinkBlack);
    else if (ActivatesLink(event)) {
        TextWWWClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
