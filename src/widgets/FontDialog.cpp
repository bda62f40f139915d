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
        Label.SetText(DialogText("AaBbYyZz"));
        setAccessibleName(Label.Text());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        Label.SetFont(font());
        Label.SetColor(palette().color(QPalette::WindowText).rgba());
        Label.SetPosition((width() - Label.Width()) / 2, (height() - Label.Height()) / 2);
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
        Painter.Paint(painter, Label);
    }

private:
    AutoLabel Label;
    LabelPainter Painter;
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

    const DialogFont Start;
    bool ColorChosen = false;
    QLineEdit* const FamilyEdit = Named(new QLineEdit, "FamilyEdit");
    QListWidget* const FamilyList = Named(new QListWidget, "FamilyList");
    QListWidget* const StyleList = Named(new QListWidget, "StyleList");
    QLineEdit* const SizeEdit = Named(new QLineEdit, "SizeEdit");
    QListWidget* const SizeList = Named(new QListWidget, "SizeList");
    QCheckBox* const StrikeOutBox = Named(new QCheckBox(DialogText("Stri&keout")), "StrikeOutBox");
    QCheckBox* const UnderlineBox = Named(new QCheckBox(DialogText("&Underline")), "UnderlineBox");
    QComboBox* const ColorBox = Named(new QComboBox, "ColorBox");
    FontSampleView* const SampleView = Named(new FontSampleView, "SampleView");
    QPushButton* OkButton = nullptr;
};

FontDialogWindow::FontDialogWindow(QWidget* parent, const FontDialog& offer,
                                   const DialogFont& start)
    : QDialog(parent), Start(start) {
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
    FamilyList->addItems(offer.Families);
    StyleList->addItems(StyleNames());
    for (int size : StandardSizes)
        SizeList->addItem(QString::number(size));
    SizeEdit->setValidator(new QIntValidator(1, std::numeric_limits<int>::max(), SizeEdit));
    for (const NamedColor& swatch : offer.Palette)
        ColorBox->addItem(Swatch(swatch.Color), DialogText(swatch.Name), swatch.Color);
}

void FontDialogWindow::Build() {
    auto* grid = new QGridLayout(this);
    grid->addLayout(Column(DialogText("&Font:"), FamilyEdit, FamilyList), 0, 0);
    grid->addLayout(Column(DialogText("Font st&yle:"), nullptr, StyleList), 0, 1);
    grid->addLayout(Column(DialogText("&Size:"), SizeEdit, SizeList), 0, 2);
    grid->addWidget(EffectsGroup(), 1, 0);
    grid->addWidget(SampleGroup(), 1, 1, 1, 2);
    grid->addWidget(Buttons(), 2, 0, 1, 3);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 1);
    const int sizeColumnWidth = fontMetrics().horizontalAdvance("0000000");
    SizeEdit->setMaximumWidth(sizeColumnWidth);
    SizeList->setMaximumWidth(sizeColumnWidth);
    FamilyEdit->setFocus();
}

QGroupBox* FontDialogWindow::EffectsGroup() {
    auto* group = new QGroupBox(DialogText("Effects"));
    auto* column = new QVBoxLayout(group);
    column->addWidget(StrikeOutBox);
    column->addWidget(UnderlineBox);
    auto* label = new QLabel(DialogText("&Color:"));
    label->setBuddy(ColorBox);
    column->addWidget(label);
    column->addWidget(ColorBox);
    return group;
}

QGroupBox* FontDialogWindow::SampleGroup() {
    auto* group = new QGroupBox(DialogText("Sample"));
    auto* column = new QVBoxLayout(group);
    column->addWidget(SampleView, 0, Qt::AlignCenter);
    return group;
}

QDialogButtonBox* FontDialogWindow::Buttons() {
    // Buttons of our own rather than standard ones, whose texts Qt puts back on a language change.
    auto* buttons = new QDialogButtonBox;
    OkButton =
        Named(buttons->addButton(DialogText("OK"), QDialogButtonBox::AcceptRole), "OkButton");
    OkButton->setDefault(true);
    Named(buttons->addButton(DialogText("Cancel"), QDialogButtonBox::RejectRole), "CancelButton");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    return buttons;
}

void FontDialogWindow::ShowStart() {
    FamilyEdit->setText(Start.Name);
    SelectQuietly(FamilyList, Start.Name, Qt::MatchFixedString);
    StyleList->setCurrentRow(StyleRow(Start));
    SizeEdit->setText(Start.Size > 0 ? QString::number(Start.Size) : QString());
    SelectQuietly(SizeList, SizeEdit->text(), Qt::MatchExactly);
    StrikeOutBox->setChecked(Start.StrikeOut);
    UnderlineBox->setChecked(Start.Underline);
    // A colour outside the palette leaves the box without a selection.
    ColorBox->setCurrentIndex(ColorBox->findData(Start.Color));
}

void FontDialogWindow::Connect() {
    LinkEditAndList(FamilyEdit, FamilyList, Qt::MatchStartsWith);
    LinkEditAndList(SizeEdit, SizeList, Qt::MatchExactly);
    for (QListWidget* list : {FamilyList, StyleList, SizeList})
        DescribeByChoice(list);
    DescribeByChoice(ColorBox);
    const auto refresh = [this] { Refresh(); };
    connect(FamilyEdit, &QLineEdit::textChanged, this, refresh);
    connect(SizeEdit, &QLineEdit::textChanged, this, refresh);
    connect(StyleList, &QListWidget::currentRowChanged, this, refresh);
    connect(StrikeOutBox, &QCheckBox::toggled, this, refresh);
    connect(UnderlineBox, &QCheckBox::toggled, this, refresh);
    // Only a choice by the user counts, not the start selection.
    connect(ColorBox, &QComboBox::activated, this, [this] {
        ColorChosen = true;
        Refresh();
    });
}

void FontDialogWindow::Refresh() {
    const DialogFont font = Chosen();
    SampleView->setFont(SampleFont(font));
    QPalette palette = SampleView->palette();
    palette.setColor(QPalette::WindowText, ToQColor(CurrentColor()));
    SampleView->setPalette(palette);
    OkButton->setEnabled(CanConfirm(font));
}

// A typed name in other letter case comes back spelt as installed.
QString FontDialogWindow::ChosenFamily() const {
    const QString typed = FamilyEdit->text().trimmed();
    const QList<QListWidgetItem*> installed = FamilyList->findItems(typed, Qt::MatchFixedString);
    return installed.isEmpty() ? typed : installed.first()->text();
}

// The family must be installed, or be the start family left as it was.
bool FontDialogWindow::CanConfirm(const DialogFont& font) const {
    const bool installed = !FamilyList->findItems(font.Name, Qt::MatchFixedString).isEmpty();
    const bool known = installed || font.Name == Start.Name;
    return !font.Name.isEmpty() && known && SizeEdit->hasAcceptableInput();
}

quint32 FontDialogWindow::CurrentColor() const {
    return ColorChosen ? ColorBox->currentData().toUInt() : Start.Color;
}

DialogFont FontDialogWindow::Chosen() const {
    DialogFont font = Start;
    font.Name = ChosenFamily();
    font.Size = SizeEdit->text().toInt();
    font.Bold = StyleList->currentRow() >= 2;
    font.Italic = StyleList->currentRow() % 2 == 1;
    font.StrikeOut = StrikeOutBox->isChecked();
    font.Underline = UnderlineBox->isChecked();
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

FontDialog::FontDialog(QWidget* parent) : Parent(parent) {}

bool FontDialog::Execute() {
    DialogFont answered = Font;
    const bool confirmed = Answer() ? Answer()(answered) : RunWindow(Parent, *this, answered);
    if (confirmed)
        Font = answered;
    return confirmed;
}

void SetFontDialogAnswer(FontDialogAnswer answer) {
    Answer() = std::move(answer);
}
