#include "windows/AboutWindow.h"
#include "core/LanguageFile.h"
#include "core/SystemLanguage.h"
#include "core/VerseList.h"
#include "platform/Desktop.h"
#include "platform/SystemError.h"
#include "ui_AboutWindow.h"
#include "widgets/Accessible.h"
#include "windows/WebAddresses.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

namespace {

constexpr char LinkBlack[] = "color: #000000;";
constexpr char LinkNavy[] = "color: #000080;";
constexpr char VersionNumber[] = "4.0";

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

void AboutWindow::SetUpWindow() {
    m_ui = std::make_unique<Ui::AboutWindow>();
    m_ui->setupUi(this);
    m_buttonDesign = m_ui->Button->geometry();
    m_ui->TextWWW->setText(WebSiteCaption);
    m_ui->TextWWW->setAccessibleName(WebSiteCaption);
    m_ui->TextWWW->installEventFilter(this);
    ExposeAs(m_ui->TextWWW, QAccessible::Link);
    ExposeAs(m_ui->Line1, QAccessible::Separator);
    ExposeAs(m_ui->Line2, QAccessible::Separator);
    connect(m_ui->Button, &QPushButton::clicked, this, &AboutWindow::ButtonClick);
}

AboutWindow::~AboutWindow() = default;

AboutWindow::AboutWindow(const VerseList& verses, const QString& language, QWidget* parent)
    : QDialog(parent), m_verses(verses), m_language(language) {}

// The window's parts cost the start of the program time and memory it does not need; they
// are made when the window first shows.
void AboutWindow::setVisible(bool visible) {
    if (visible && !m_ui)
        SetUpWindow();
    QDialog::setVisible(visible);
}

// The window's texts in the interface language; an unreadable language file leaves them as
// they were, in English at the first showing.
void AboutWindow::LocalizeAbout() {
    const LanguageFile lang(LanguageFileName(m_language));
    setWindowTitle(lang.Translate("About"));
    m_ui->LabelVersion->setText(lang.TranslateDialog("Version %1").arg(VersionNumber));
    m_ui->LabelCopyright->setText(lang.TranslateDialog("© 2026 The Quillon team"));
    m_ui->LabelAuthor->setText(lang.TranslateDialog("by The Quillon team"));
    m_ui->Button->setText(lang.TranslateDialog("Like us on Facebook"));
    m_ui->Memo->setAccessibleName(lang.TranslateDialog("Notes of the verse list"));
}

// The notes have the keyboard as the window opens, so that a screen reader reads them first.
void AboutWindow::PrepareToShow() {
    RunHandler([this] { LocalizeAbout(); });
    NameVersionWithApp();
    FitLabelsToText();
    Activated();
    m_ui->Memo->setFocus();
}

// The notes of the list in use, which may have changed since the last activation. Notes set
// again unchanged would tell screen readers of a change of text, which they take for the
// keyboard's arrival, and they would not read the notes.
void AboutWindow::Activated() {
    if (m_ui->Memo->toPlainText() != m_verses.Info)
        m_ui->Memo->setPlainText(m_verses.Info);
}

// Screen readers pass over a label of one or two words in a dialog as a caption; the version
// is read with the name of the program, which then makes three or more.
void AboutWindow::NameVersionWithApp() {
    m_ui->LabelVersion->setAccessibleName(m_ui->LabelApp->text() + ' ' +
                                          m_ui->LabelVersion->text());
}

// A translation too long for the button's design width widens it about the same centre.
void AboutWindow::FitLabelsToText() {
    for (QLabel* label : {m_ui->LabelApp, m_ui->LabelVersion, m_ui->LabelCopyright,
                          m_ui->LabelAuthor, m_ui->TextWWW})
        label->adjustSize();
    const int width = std::max(m_buttonDesign.width(), m_ui->Button->sizeHint().width());
    m_ui->Button->setGeometry(m_buttonDesign.left() - (width - m_buttonDesign.width()) / 2,
                              m_buttonDesign.top(), width, m_buttonDesign.height());
}

void AboutWindow::ButtonClick() {
    done(QDialog::Rejected);
    ShellOpen(CommunityPage);
}

void AboutWindow::TextWWWClick() {
    ShellOpen(RussianSystem() ? WebSiteRussian : WebSite);
}

void AboutWindow::SetLinkColor(const char* color) {
    m_ui->TextWWW->setStyleSheet(color);
}

void AboutWindow::showEvent(QShowEvent* event) {
    PrepareToShow();
    QDialog::showEvent(event);
}

// Screen readers read the window as it becomes active, and then, once told, the notes that have
// the keyboard.
void AboutWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        Activated();
        QMetaObject::invokeMethod(
            this, [this] { AnnounceFocus(m_ui->Memo); }, Qt::QueuedConnection);
    }
    QDialog::changeEvent(event);
}

// The web address behaves as a link: marked under the pointer or the keyboard, opened by a
// click or by Return, Enter or Space.
bool AboutWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_ui->TextWWW)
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
