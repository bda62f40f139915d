#include "core/Hints.h"
#include "core/LanguageFile.h"
#include "core/Numbers.h"
#include "core/Screens.h"
#include "core/SystemLanguage.h"
#include "core/VerseLayout.h"
#include "core/VerseList.h"
#include "platform/IniFile.h"
#include "platform/RegularFile.h"
#include "platform/SystemError.h"
#include "windows/VerseWindow.h"

#include <QDir>
#include <QFont>
#include <variant>

namespace {

// The value of the program behind one key: its default, the range that a hand-edited value is
// brought into (none: any value of its type), and how the window reads and sets it.
template <typename T> struct SettingValue {
    T (*Default)();
    ValueRange<T> (*Range)();
    T (*Get)(const VerseWindow& form);
    void (*Set)(VerseWindow& form, T value);
};

int ReadValue(const IniFile& ini, const char* section, const char* key, int fallback) {
    return ini.ReadInteger(section, key, fallback);
}
bool ReadValue(const IniFile& ini, const char* section, const char* key, bool fallback) {
    return ini.ReadBool(section, key, fallback);
}
double ReadValue(const IniFile& ini, const char* section, const char* key, double fallback) {
    return ini.ReadFloat(section, key, fallback);
}
QString ReadValue(const IniFile& ini, const char* section, const char* key, QString fallback) {
    return ini.ReadString(section, key, fallback);
}

void WriteValue(IniFile& ini, const char* section, const char* key, int value) {
    ini.WriteInteger(section, key, value);
}
void WriteValue(IniFile& ini, const char* section, const char* key, bool value) {
    ini.WriteBool(section, key, value);
}
void WriteValue(IniFile& ini, const char* section, const char* key, double value) {
    ini.WriteFloat(section, key, float(value));
}
void WriteValue(IniFile& ini, const char* section, const char* key, const QString& value) {
    ini.WriteString(section, key, value);
}

// A default that is the same for every user.
template <auto Value> auto Constant() {
    return Value;
}

// Near the top right corner of the primary monitor, wherever that lies on the desktop.
int DefaultLeft() {
    const QRect screen = PrimaryScreenRect();
    return screen.x() + screen.width() - 480;
}
int DefaultTop() {
    return PrimaryScreenRect().y() + 120;
}

QString DefaultFamily() {
    return QStringLiteral("Comic Sans MS");
}

// The layout brings the window onto the screen anyway; a wild edge from a hand-edited file must
// not reach the window system first, whose geometry overflows near the integer limits. A place
// that another monitor showed once, and none shows now, comes back onto the primary one.
ValueRange<int> OntoScreenWidth() {
    const QRect screen = PrimaryScreenRect();
    return {screen.x(), screen.x() + screen.width()};
}
ValueRange<int> OntoScreenHeight() {
    const QRect screen = PrimaryScreenRect();
    return {screen.y(), screen.y() + screen.height()};
}

// A value that the window keeps in a field of its own, or in a field of one of its fields:
// the path of fields from the window to the value.
template <typename T, auto... Path>
SettingValue<T> Kept(T (*defaultValue)(), ValueRange<T> (*range)() = nullptr) {
    return {defaultValue, range, [](const VerseWindow& form) { return (form.*....*Path); },
            [](VerseWindow& form, T value) { (form.*....*Path) = value; }};
}

// A style of the font of the window's label: bold, italic or underline.
template <AutoLabel VerseWindow::*Label, bool (QFont::*Style)() const,
          void (QFont::*SetStyle)(bool)>
SettingValue<bool> FontStyle() {
    return {Constant<false>, nullptr,
            [](const VerseWindow& form) { return ((form.*Label).Font().*Style)(); },
            [](VerseWindow& form, bool on) {
                QFont font = (form.*Label).Font();
                (font.*SetStyle)(on);
                (form.*Label).SetFont(font);
            }};
}

} // namespace

// One key of the settings file: where it stands and the value of the program it holds.
struct VerseWindow::SettingRow {
    const char* Section;
    const char* Key;
    std::variant<SettingValue<int>, SettingValue<bool>, SettingValue<double>, SettingValue<QString>>
        Value;
};

// Both directions follow this table: LoadSettings reads every key into its value, SaveSettings
// writes every value, in this order, into its key.
std::span<const VerseWindow::SettingRow> VerseWindow::SettingRows() {
    using F = VerseWindow;
    static const SettingRow rows[] = {
        {"App", "Left", Kept<int, &F::m_left>(DefaultLeft, OntoScreenWidth)},
        {"App", "Top", Kept<int, &F::m_top>(DefaultTop, OntoScreenHeight)},
        {"Font", "Name",
         SettingValue<QString>{DefaultFamily, nullptr,
                               [](const F& f) { return f.m_verseLabel.Font().family(); },
                               [](F& f, QString family) { f.SetFontFamily(family); }}},
        {"Font", "Size",
         SettingValue<double>{[] { return 20.0; }, FontSizeRange,
                              [](const F& f) { return f.m_verseLabel.Font().pointSizeF(); },
                              [](F& f, double size) { f.SetFontSize(size); }}},
        {"Font", "Bold", FontStyle<&F::m_verseLabel, &QFont::bold, &QFont::setBold>()},
        {"Font", "Italic", FontStyle<&F::m_verseLabel, &QFont::italic, &QFont::setItalic>()},
        {"Font", "Underline",
         FontStyle<&F::m_verseLabel, &QFont::underline, &QFont::setUnderline>()},
        {"Colors", "Text",
         SettingValue<int>{Constant<int(0xFFFFFFFF)>, nullptr,
                           [](const F& f) { return int(f.m_verseLabel.Color()); },
                           [](F& f, int color) { f.m_verseLabel.SetColor(QRgb(color)); }}},
        {"Options", "Opacity",
         SettingValue<double>{[] { return double(DefaultOpacity); }, [] { return OpacityRange; },
                              [](const F& f) { return double(f.m_opacity); },
                              [](F& f, double opacity) { f.SetOpacity(opacity); }}},
        {"Options", "Localization", Kept<QString, &F::m_language>(DefaultLocalization)},
        {"Options", "FileList", Kept<QString, &F::m_listPath>(DefaultVerseList)},
        {"Options", "PrevList", Kept<QString, &F::m_previousListPath>(DefaultVerseList)},
        {"Options", "Position", Kept<int, &F::m_verses, &VerseList::Position>(Constant<0>)},
        {"Options", "Timer", Kept<int, &F::m_timerPeriod>(Constant<30>)},
        {"Options", "Width", Kept<int, &F::m_panelWidth>(Constant<13>)},
        {"Options", "Random", Kept<bool, &F::m_verses, &VerseList::Randomly>(Constant<true>)},
        {"Hints", "Click", Kept<bool, &F::m_hints, &Hints::Click, &Hint::Enable>(Constant<true>)},
        {"Hints", "Menu", Kept<bool, &F::m_hints, &Hints::Menu, &Hint::Enable>(Constant<true>)},
        {"Hints", "List", Kept<bool, &F::m_hints, &Hints::List, &Hint::Enable>(Constant<true>)},
        {"Hints", "Size", Kept<bool, &F::m_hints, &Hints::Size, &Hint::Enable>(Constant<true>)},
        {"Hints", "Font", Kept<bool, &F::m_hints, &Hints::Font, &Hint::Enable>(Constant<true>)},
        {"Hints", "Opacity",
         Kept<bool, &F::m_hints, &Hints::Opacity, &Hint::Enable>(Constant<true>)},
    };
    return rows;
}

QString VerseWindow::SettingsFileName() const {
    return m_settingsFolder + "/quillon.cfg";
}

// A value outside its range is brought into it, so that the window never starts from it. A FIFO,
// socket or device in the file's place is read as no file, and said once.
void VerseWindow::LoadSettings() {
    const IniFile ini(SettingsFileName());
    if (ini.NotRegular())
        RunHandler([&ini] {
            throw SystemError("Cannot read the settings file \"%1\": it is not a regular file",
                              {QDir::toNativeSeparators(ini.FileName())});
        });
    for (const SettingRow& row : SettingRows())
        std::visit(
            [&](const auto& value) {
                const auto read = ReadValue(ini, row.Section, row.Key, value.Default());
                value.Set(*this, value.Range ? InRange(read, value.Range()) : read);
            },
            row.Value);
    SyncFontIndex();
    MoveWindow();
}

void VerseWindow::SaveSettings() {
    // Closing wrote the last state. A handler that ends after the close (the menu that a
    // termination signal closed) saves nothing more. What is not a regular file stays as it is;
    // the start said so already.
    if (m_closed || IsNonRegularFile(SettingsFileName()))
        return;
    IniFile ini(SettingsFileName());
    for (const SettingRow& row : SettingRows())
        std::visit(
            [&](const auto& value) { WriteValue(ini, row.Section, row.Key, value.Get(*this)); },
            row.Value);
    ini.UpdateFile();
}
