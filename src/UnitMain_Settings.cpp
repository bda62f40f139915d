#include "UnitHint_Records.h"
#include "UnitLang.h"
#include "UnitLib.h"
#include "UnitList.h"
#include "UnitMain.h"
#include "UnitMain_Layout.h"
#include "platform/IniFile.h"
#include "platform/RegularFile.h"
#include "platform/SystemError.h"

#include <QDir>
#include <QFont>
#include <variant>

namespace {

// The value of the program behind one key: its default, the range that a hand-edited value is
// brought into (none: any value of its type), and how the window reads and sets it.
template <typename T> struct TSettingValue {
    T (*Default)();
    TRange<T> (*Range)();
    T (*Get)(const TFormMain& form);
    void (*Set)(TFormMain& form, T value);
};

int ReadValue(const TIniFile& ini, const char* section, const char* key, int fallback) {
    return ini.ReadInteger(section, key, fallback);
}
bool ReadValue(const TIniFile& ini, const char* section, const char* key, bool fallback) {
    return ini.ReadBool(section, key, fallback);
}
double ReadValue(const TIniFile& ini, const char* section, const char* key, double fallback) {
    return ini.ReadFloat(section, key, fallback);
}
QString ReadValue(const TIniFile& ini, const char* section, const char* key, QString fallback) {
    return ini.ReadString(section, key, fallback);
}

void WriteValue(TIniFile& ini, const char* section, const char* key, int value) {
    ini.WriteInteger(section, key, value);
}
void WriteValue(TIniFile& ini, const char* section, const char* key, bool value) {
    ini.WriteBool(section, key, value);
}
void WriteValue(TIniFile& ini, const char* section, const char* key, double value) {
    ini.WriteFloat(section, key, float(value));
}
void WriteValue(TIniFile& ini, const char* section, const char* key, const QString& value) {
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
TRange<int> OntoScreenWidth() {
    const QRect screen = PrimaryScreenRect();
    return {screen.x(), screen.x() + screen.width()};
}
TRange<int> OntoScreenHeight() {
    const QRect screen = PrimaryScreenRect();
    return {screen.y(), screen.y() + screen.height()};
}

// A value that the window keeps in a field of its own.
template <typename T, T TFormMain::*Field>
TSettingValue<T> Kept(T (*defaultValue)(), TRange<T> (*range)() = nullptr) {
    return {defaultValue, range, [](const TFormMain& form) { return form.*Field; },
            [](TFormMain& form, T value) { form.*Field = value; }};
}

// A value that the program keeps in a global.
template <typename T, T* Global> TSettingValue<T> Kept(T (*defaultValue)()) {
    return {defaultValue, nullptr, [](const TFormMain&) { return *Global; },
            [](TFormMain&, T value) { *Global = value; }};
}

// A value that the program keeps in a field of a global object. The object and the field are
// named apart: some compilers take no address of a subobject as a template argument.
template <typename T, auto* Object, auto Member> TSettingValue<T> Kept(T (*defaultValue)()) {
    return {defaultValue, nullptr, [](const TFormMain&) { return (*Object).*Member; },
            [](TFormMain&, T value) { (*Object).*Member = value; }};
}

// A style of the font of the window's label: bold, italic or underline.
template <TAutoLabel TFormMain::*Label, bool (QFont::*Style)() const, void (QFont::*SetStyle)(bool)>
TSettingValue<bool> FontStyle() {
    return {Constant<false>, nullptr,
            [](const TFormMain& form) { return ((form.*Label).Font().*Style)(); },
            [](TFormMain& form, bool on) {
                QFont font = (form.*Label).Font();
                (font.*SetStyle)(on);
                (form.*Label).SetFont(font);
            }};
}

} // namespace

// One key of the settings file: where it stands and the value of the program it holds.
struct TFormMain::TSettingRow {
    const char* Section;
    const char* Key;
    std::variant<TSettingValue<int>, TSettingValue<bool>, TSettingValue<double>,
                 TSettingValue<QString>>
        Value;
};

// Both directions follow this table: LoadSettings reads every key into its value, SaveSettings
// writes every value, in this order, into its key.
std::span<const TFormMain::TSettingRow> TFormMain::SettingRows() {
    using F = TFormMain;
    static const TSettingRow rows[] = {
        {"App", "Left", Kept<int, &F::FLeft>(DefaultLeft, OntoScreenWidth)},
        {"App", "Top", Kept<int, &F::FTop>(DefaultTop, OntoScreenHeight)},
        {"Font", "Name",
         TSettingValue<QString>{DefaultFamily, nullptr,
                                [](const F& f) { return f.LabelMain.Font().family(); },
                                [](F& f, QString family) { f.SetFontFamily(family); }}},
        {"Font", "Size",
         TSettingValue<double>{[] { return 20.0; }, FontSizeRange,
                               [](const F& f) { return f.LabelMain.Font().pointSizeF(); },
                               [](F& f, double size) { f.SetFontSize(size); }}},
        {"Font", "Bold", FontStyle<&F::LabelMain, &QFont::bold, &QFont::setBold>()},
        {"Font", "Italic", FontStyle<&F::LabelMain, &QFont::italic, &QFont::setItalic>()},
        {"Font", "Underline", FontStyle<&F::LabelMain, &QFont::underline, &QFont::setUnderline>()},
        {"Colors", "Text",
         TSettingValue<int>{Constant<int(0xFFFFFFFF)>, nullptr,
                            [](const F& f) { return int(f.LabelMain.Color()); },
                            [](F& f, int color) { f.LabelMain.SetColor(QRgb(color)); }}},
        {"Options", "Opacity",
         TSettingValue<double>{[] { return double(DefaultOpacity); }, [] { return OpacityRange; },
                               [](const F& f) { return double(f.FShapeOpacity); },
                               [](F& f, double opacity) { f.SetShapeOpacity(opacity); }}},
        {"Options", "Localization", Kept<QString, &CurrentLanguage>(DefaultLocalization)},
        {"Options", "FileList", Kept<QString, &F::FileList>(DefaultVerseList)},
        {"Options", "PrevList", Kept<QString, &F::PrevList>(DefaultVerseList)},
        {"Options", "Position", Kept<int, &VerseList, &TVerseList::Position>(Constant<0>)},
        {"Options", "Timer", Kept<int, &F::maxTimer>(Constant<30>)},
        {"Options", "Width", Kept<int, &F::ShapeWidth>(Constant<13>)},
        {"Options", "Random", Kept<bool, &VerseList, &TVerseList::Randomly>(Constant<true>)},
        {"Hints", "Click", Kept<bool, &HintClick, &THint::Enable>(Constant<true>)},
        {"Hints", "Menu", Kept<bool, &HintMenu, &THint::Enable>(Constant<true>)},
        {"Hints", "List", Kept<bool, &HintList, &THint::Enable>(Constant<true>)},
        {"Hints", "Size", Kept<bool, &HintSize, &THint::Enable>(Constant<true>)},
        {"Hints", "Font", Kept<bool, &HintFont, &THint::Enable>(Constant<true>)},
        {"Hints", "Opacity", Kept<bool, &HintOpacity, &THint::Enable>(Constant<true>)},
    };
    return rows;
}

QString TFormMain::SettingsFileName() const {
    return IniDir + "/quillon.cfg";
}

// A value outside its range is brought into it, so that the window never starts from it. A FIFO,
// socket or device in the file's place is read as no file, and said once.
void TFormMain::LoadSettings() {
    const TIniFile ini(SettingsFileName());
    if (ini.NotRegular())
        RunHandler([&ini] {
            throw SystemError("Cannot read the settings file \"%1\": it is not a regular file",
                              {QDir::toNativeSeparators(ini.FileName())});
        });
    for (const TSettingRow& row : SettingRows())
        std::visit(
            [&](const auto& value) {
                const auto read = ReadValue(ini, row.Section, row.Key, value.Default());
                value.Set(*this, value.Range ? InRange(read, value.Range()) : read);
            },
            row.Value);
    SyncFontIndex();
    MoveWindow();
}

void TFormMain::SaveSettings() {
    // Closing wrote the last state. A handler that ends after the close (the menu that a
    // termination signal closed) saves nothing more. What is not a regular file stays as it is;
    // the start said so already.
    if (FClosed || IsNonRegularFile(SettingsFileName()))
        return;
    TIniFile ini(SettingsFileName());
    for (const TSettingRow& row : SettingRows())
        std::visit(
            [&](const auto& value) { WriteValue(ini, row.Section, row.Key, value.Get(*this)); },
            row.Value);
    ini.UpdateFile();
}
