#include "widgets/FontDialog.h"
#include "platform/AutoLabel.h"
#include "platform/LabelPainter.h"
#include "platform/Translation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <limits>

namespace {

FontDialogAnswer& Answer() {
    static FontDialogAnswer answer;
    return answer;
}

constexpr std::array StandardSizes{8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
// Beyond this the sample box shows only clipped ink; the cap keeps huge sizes cheap to draw.
constexpr int LargestSampleSize = 200;
constexpr int SwatchSide = 12;
constexpr QSize SampleSize(220, 64);
// The verse panel at its darkest, over a desktop of middle grey.
constexpr QRgb SampleDesktop = 0xFF808080;
constexpr double SamplePanelOpacity = 0.25;
constexpr double SamplePanelRadius = 10;
constexpr int SampleMargin = 6;

template <typename Widget> Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

QColor ToQColor(quint32 dialogColor) {
    return QColor(dialogColor & 0xFF, (dialogColor >> 8) & 0xFF, (dialogColor >> 16) & 0xFF);
}

QIcon Swatch(quint32 dialogColor) {
    QPixmap square(SwatchSide, SwatchSide);
    square.fill(ToQColor(dialogColor));
    QPainter painter(&square);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, SwatchSide - 1, SwatchSide - 1);
    return QIcon(square);
}

// The row of a style is 2 × bold + italic.
QStringList StyleNames() {
    return {DialogText("Regular"), DialogText("Italic"), DialogText("Bold"),
            DialogText("Bold Italic")};
}

int StyleRow(const DialogFont& font) {
    return 2 * int(font.Bold) + int(font.Italic);
}

QFont SampleFont(const DialogFont& font) {
    QFont sample(font.Name);
    sample.setPointSize(std::clamp(font.Size, 1, LargestSampleSize));
    sample.setBold(font.Bold);
    sample.setItalic(font.Italic);
    sample.setUnderline(font.Underline);
    sample.setStrikeOut(font.StrikeOut);
    return sample;
}

// Shows the first entry that matches the text as the list's choice without reporting it, so
// that typing in the box above the list is not overwritten by the list.
void SelectQuietly(QListWidget* list, const QString& text, Qt::MatchFlags how) {
    const QList<QListWidgetItem*> found =
        text.isEmpty() ? QList<QListWidgetItem*>() : list->findItems(text, how);
    const QSignalBlocker quiet(list);
    list->clearSelection();
    list->setCurrentItem(found.value(0));
    if (!found.isEmpty())
        list->scrollToItem(found.first(), QAbstractItemView::PositionAtTop);
}

// An edit box over a list: a choice in the list fills the box; typing in the box moves the
// list to the first matching entry. Only a chosen entry counts: a list that the keyboard enters
// without one makes its first entry current, unchosen, and the box keeps what it had.
void LinkEditAndList(QLineEdit* edit, QListWidget* list, Qt::MatchFlags how) {
    QObject::connect(list, &QListWidget::currentItemChanged, edit, [edit](QListWidgetItem* item) {
        if (item && item->isSelected())
            edit->setText(item->text());
    });
    QObject::connect(edit, &QLineEdit::textEdited, list,
                     [list, how](const QString& text) { SelectQuietly(list, text, how); });
}

// A screen reader names a box and its list after the caption above them, as they look.
void NameAfter(const QString& caption, std::initializer_list<QWidget*> widgets) {
    static const QRegularExpression colon("\\s*[:\\x{FF1A}]\\s*$");
    const QString name = QString(caption).remove('&').remove(colon);
    for (QWidget* widget : widgets)
        if (widget)
            widget->setAccessibleName(name);
}

// Orca 43 finds neither the entry chosen in a list nor a combo box's value in what Qt 6.4 shows
// it, but reads a control's description after the control: there the choice is kept.
void DescribeByChoice(QListWidget* list) {
    const auto describe = [list] {
        const QList<QListWidgetItem*> chosen = list->selectedItems();
        list->setAccessibleDescription(chosen.isEmpty() ? QString() : chosen.first()->text());
    };
    QObject::connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, list,
                     describe);
    describe();
}

void DescribeByChoice(QComboBox* box) {
    const auto describe = [box] { box->setAccessibleDescription(box->currentText()); };
    QObject::connect(box, &QComboBox::currentIndexChanged, box, describe);
    describe();
}

QVBoxLayout* Column(const QString& caption, QWidget* edit, QListWidget* list) {
    auto* column = new QVBoxLayout;
    auto* label = new QLabel(caption);
    label->setBuddy(edit ? edit : list);
    NameAfter(label->text(), {edit, list});
    column->addWidget(label);
    if (edit)
        column->addWidget(edit);
    column->addWidget(list);
    return column;
}

// The sample as the verse will look on the desktop: on the panel's dark translucent fill over a
// middle grey, in the widget's font and text colour, with the verse's drop shadow. A size too
// large for the box is clipped rather than growing the dialog.
class FontSampleView : public QWidget {
public:
    FontSampleView() {
        setFixedSize(SampleSize);
        m_label.SetText(DialogText("AaBbYyZz"));
        setAccessibleName(m_label.Text());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        m_label.SetFont(font());
        m_label.SetColor(palette().color(QPalette::WindowText).rgba());
        m_label.SetPosition((width() - m_label.Width()) / 2, (height() - m_label.Height()) / 2);
        const QRectF panel =
            QRectF(rect()).adjusted(SampleMargin, SampleMargin, -SampleMargin, -SampleMargin);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(rect(), QColor::fromRgba(SampleDesktop));
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.setOpacity(SamplePanelOpacity);
        painter.drawRoundedRect(panel, SamplePanelRadius, SamplePanelRadius);
        painter.setOpacity(1.0);
        painter.setClipRect(panel);
        m_painter.Paint(painter, m_label);
    }

private:
    AutoLabel m_label;
    LabelPainter m_painter;
};

class FontDialogWindow : public QDialog {
public:
    FontDialogWindow(QWidget* parent, const FontDialog& offer, const DialogFont& start);
    DialogFont Chosen() const;

private:
    void Fill(const FontDialog& offer);
    void Build();
    QGroupBox* EffectsGroup();
    QGroupBox* SampleGroup();
    QDialogButtonBox* Buttons();
    void ShowStart();
    void Connect();
    void Refresh();
    QString ChosenFamily() const;
    bool CanConfirm(const DialogFont& font) const;
    quint32 CurrentColor() const;

    const DialogFont m_start;
    bool m_colorChosen = false;
    QLineEdit* const m_familyEdit = Named(new QLineEdit, "FamilyEdit");
    QListWidget* const m_familyList = Named(new QListWidget, "FamilyList");
    QListWidget* const m_styleList = Named(new QListWidget, "StyleList");
    QLineEdit* const m_sizeEdit = Named(new QLineEdit, "SizeEdit");
    QListWidget* const m_sizeList = Named(new QListWidget, "SizeList");
    QCheckBox* const m_strikeOutBox =
        Named(new QCheckBox(DialogText("Stri&keout")), "StrikeOutBox");
    QCheckBox* const m_underlineBox =
        Named(new QCheckBox(DialogText("&Underline")), "UnderlineBox");
    QComboBox* const m_colorBox = Named(new QComboBox, "ColorBox");
    FontSampleView* const m_sampleView = Named(new FontSampleView, "SampleView");
    QPushButton* m_okButton = nullptr;
};

FontDialogWindow::FontDialogWindow(QWidget* parent, const FontDialog& offer,
                                   const DialogFont& start)
    : QDialog(parent), m_start(start) {
    setObjectName("FontDialog");
    setWindowTitle(DialogText("Font"));
    // A dialog never ends the program, whatever window (if any) stays open behind it.
    setAttribute(Qt::WA_QuitOnClose, false);
    Fill(offer);
    Build();
    ShowStart();
    Connect();
    Refresh();
}

void FontDialogWindow::Fill(const FontDialog& offer) {
    m_familyList->addItems(offer.Families);
    m_styleList->addItems(StyleNames());
    for (int size : StandardSizes)
        m_sizeList->addItem(QString::number(size));
    m_sizeEdit->setValidator(new QIntValidator(1, std::numeric_limits<int>::max(), m_sizeEdit));
    for (const NamedColor& swatch : offer.Palette)
        m_colorBox->addItem(Swatch(swatch.Color), DialogText(swatch.Name), swatch.Color);
}

void FontDialogWindow::Build() {
    auto* grid = new QGridLayout(this);
    grid->addLayout(Column(DialogText("&Font:"), m_familyEdit, m_familyList), 0, 0);
    grid->addLayout(Column(DialogText("Font st&yle:"), nullptr, m_styleList), 0, 1);
    grid->addLayout(Column(DialogText("&Size:"), m_sizeEdit, m_sizeList), 0, 2);
    grid->addWidget(EffectsGroup(), 1, 0);
    grid->addWidget(SampleGroup(), 1, 1, 1, 2);
    grid->addWidget(Buttons(), 2, 0, 1, 3);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 1);
    const int sizeColumnWidth = fontMetrics().horizontalAdvance("0000000");
    m_sizeEdit->setMaximumWidth(sizeColumnWidth);
    m_sizeList->setMaximumWidth(sizeColumnWidth);
    m_familyEdit->setFocus();
}

QGroupBox* FontDialogWindow::EffectsGroup() {
    auto* group = new QGroupBox(DialogText("Effects"));
    auto* column = new QVBoxLayout(group);
    column->addWidget(m_strikeOutBox);
    column->addWidget(m_underlineBox);
    auto* label = new QLabel(DialogText("&Color:"));
    label->setBuddy(m_colorBox);
    column->addWidget(label);
    column->addWidget(m_colorBox);
    return group;
}

QGroupBox* FontDialogWindow::SampleGroup() {
    auto* group = new QGroupBox(DialogText("Sample"));
    auto* column = new QVBoxLayout(group);
    column->addWidget(m_sampleView, 0, Qt::AlignCenter);
    return group;
}

QDialogButtonBox* FontDialogWindow::Buttons() {
    // Buttons of our own rather than standard ones, whose texts Qt puts back on a language change.
    auto* buttons = new QDialogButtonBox;
    m_okButton =
        Named(buttons->addButton(DialogText("OK"), QDialogButtonBox::AcceptRole), "OkButton");
    m_okButton->setDefault(true);
    Named(buttons->addButton(DialogText("Cancel"), QDialogButtonBox::RejectRole), "CancelButton");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    return buttons;
}

void FontDialogWindow::ShowStart() {
    m_familyEdit->setText(m_start.Name);
    SelectQuietly(m_familyList, m_start.Name, Qt::MatchFixedString);
    m_styleList->setCurrentRow(StyleRow(m_start));
    m_sizeEdit->setText(m_start.Size > 0 ? QString::number(m_start.Size) : QString());
    SelectQuietly(m_sizeList, m_sizeEdit->text(), Qt::MatchExactly);
    m_strikeOutBox->setChecked(m_start.StrikeOut);
    m_underlineBox->setChecked(m_start.Underline);
    // A colour outside the palette leaves the box without a selection.
    m_colorBox->setCurrentIndex(m_colorBox->findData(m_start.Color));
}

void FontDialogWindow::Connect() {
    LinkEditAndList(m_familyEdit, m_familyList, Qt::MatchStartsWith);
    LinkEditAndList(m_sizeEdit, m_sizeList, Qt::MatchExactly);
    for (QListWidget* list : {m_familyList, m_styleList, m_sizeList})
        DescribeByChoice(list);
    DescribeByChoice(m_colorBox);
    const auto refresh = [this] { Refresh(); };
    connect(m_familyEdit, &QLineEdit::textChanged, this, refresh);
    connect(m_sizeEdit, &QLineEdit::textChanged, this, refresh);
    connect(m_styleList, &QListWidget::currentRowChanged, this, refresh);
    connect(m_strikeOutBox, &QCheckBox::toggled, this, refresh);
    connect(m_underlineBox, &QCheckBox::toggled, this, refresh);
    // Only a choice by the user counts, not the start selection.
    connect(m_colorBox, &QComboBox::activated, this, [this] {
        m_colorChosen = true;
        Refresh();
    });
}

void FontDialogWindow::Refresh() {
    const DialogFont font = Chosen();
    m_sampleView->setFont(SampleFont(font));
    QPalette palette = m_sampleView->palette();
    palette.setColor(QPalette::WindowText, ToQColor(CurrentColor()));
    m_sampleView->setPalette(palette);
    m_okButton->setEnabled(CanConfirm(font));
}

// A typed name in other letter case comes back spelt as installed.
QString FontDialogWindow::ChosenFamily() const {
    const QString typed = m_familyEdit->text().trimmed();
    const QList<QListWidgetItem*> installed = m_familyList->findItems(typed, Qt::MatchFixedString);
    return installed.isEmpty() ? typed : installed.first()->text();
}

// The family must be installed, or be the start family left as it was.
bool FontDialogWindow::CanConfirm(const DialogFont& font) const {
    const bool installed = !m_familyList->findItems(font.Name, Qt::MatchFixedString).isEmpty();
    const bool known = installed || font.Name == m_start.Name;
    return !font.Name.isEmpty() && known && m_sizeEdit->hasAcceptableInput();
}

quint32 FontDialogWindow::CurrentColor() const {
    return m_colorChosen ? m_colorBox->currentData().toUInt() : m_start.Color;
}

DialogFont FontDialogWindow::Chosen() const {
    DialogFont font = m_start;
    font.Name = ChosenFamily();
    font.Size = m_sizeEdit->text().toInt();
    font.Bold = m_styleList->currentRow() >= 2;
    font.Italic = m_styleList->currentRow() % 2 == 1;
    font.StrikeOut = m_strikeOutBox->isChecked();
    font.Underline = m_underlineBox->isChecked();
    font.Color = CurrentColor();
    return font;
}

bool RunWindow(QWidget* parent, const FontDialog& offer, DialogFont& font) {
    // Guarded: closing the parent while the dialog runs destroys the dialog with it.
    QPointer<FontDialogWindow> window = new FontDialogWindow(parent, offer, font);
    const bool confirmed = window->exec() == QDialog::Accepted && window;
    if (confirmed)
        font = window->Chosen();
    delete window;
    return confirmed;
}

} // namespace

FontDialog::FontDialog(QWidget* parent) : m_parent(parent) {}

bool FontDialog::Execute() {
    DialogFont answered = Font;
    const bool confirmed = Answer() ? Answer()(answered) : RunWindow(m_parent, *this, answered);
    if (confirmed)
        Font = answered;
    return confirmed;
}

void SetFontDialogAnswer(FontDialogAnswer answer) {
    Answer() = std::move(answer);
}
