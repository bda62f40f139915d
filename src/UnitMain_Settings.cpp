#include "UnitHint_Records.h"
#include "UnitLang.h"
#include "UnitLib.h"
#include "UnitList.h"
#include "UnitMain.h"
#include "platform/IniFile.h"

#include <QLocale>

namespace {

constexpr float DefaultOpacity = 0.05f;

// The layout brings the window onto the screen anyway; a wild edge from a hand-edited file must
// not reach the window system first, whose geometry overflows near the integer limits.
int OntoScreen(int edge, int screenExtent) {
    return std::clamp(edge, 0, screenExtent);
}

struct THintKey {
    THint* Hint;
    const char* Key;
};

const THintKey HintKeys[] = {{&HintClick, "Click"}, {&HintMenu, "Menu"}, {&HintList, "List"},
                             {&HintSize, "Size"},   {&HintFont, "Font"}, {&HintOpacity, "Opacity"}};

} // namespace

QString TFormMain::SettingsFileName() const {
    return IniDir + "/quillon.cfg";
}

void TFormMain::LoadSettings() {
    const TIniFile ini(SettingsFileName());
    const QSize screen = PrimaryScreenSize();
    FLeft = OntoScreen(ini.ReadInteger("App", "Left", screen.width() - 480), screen.width());
    FTop = OntoScreen(ini.ReadInteger("App", "Top", 120), screen.height());
    MoveWindow();
    QFont font = LabelMain.Font();
    font.setFamily(ini.ReadString("Font", "Name", "Comic Sans MS"));
    LabelMain.SetFont(font);
    SyncFontIndex();
    SetFontSize(ini.ReadFloat("Font", "Size", 20));
    LabelMain.SetColor(QRgb(ini.ReadInteger("Colors", "Text", int(LabelMain.Color()))));
    SetShapeOpacity(ini.ReadFloat("Options", "Opacity", DefaultOpacity));
    CurrentLanguage = ini.ReadString("Options", "Localization", DefaultLocalization());
    FileList = ini.ReadString("Options", "FileList", DefaultVerseList());
    PrevList = ini.ReadString("Options", "PrevList", DefaultVerseList());
    VerseList.Position = ini.ReadInteger("Options", "Position", 0);
    maxTimer = ini.ReadInteger("Options", "Timer", 30);
    ShapeWidth = ini.ReadInteger("Options", "Width", 13);
    VerseList.Randomly = ini.ReadBool("Options", "Random", true);
    for (const THintKey& hint : HintKeys)
        hint.Hint->Enable = ini.ReadBool("Hints", hint.Key, true);
    font = LabelMain.Font();
    font.setBold(ini.ReadBool("Font", "Bold", false));
    font.setItalic(ini.ReadBool("Font", "Italic", false));
    font.setUnderline(ini.ReadBool("Font", "Underline", false));
    LabelMain.SetFont(font);
}

void TFormMain::SaveSettings() {
    // Closing wrote the last state. A handler that ends after the close (the menu that a
    // termination signal closed) saves nothing more.
    if (FClosed)
        return;
    TIniFile ini(SettingsFileName());
    const QFont& font = LabelMain.Font();
    ini.WriteInteger("App", "Left", FLeft);
    ini.WriteInteger("App", "Top", FTop);
    ini.WriteString("Font", "Name", font.family());
    ini.WriteFloat("Font", "Size", float(font.pointSizeF()));
    ini.WriteBool("Font", "Bold", font.bold());
    ini.WriteBool("Font", "Italic", font.italic());
    ini.WriteBool("Font", "Underline", font.underline());
    ini.WriteInteger("Colors", "Text", int(LabelMain.Color()));
    ini.WriteFloat("Options", "Opacity", FShapeOpacity);
    ini.WriteString("Options", "Localization", CurrentLanguage);
    ini.WriteString("Options", "FileList", FileList);
    ini.WriteString("Options", "PrevList", PrevList);
    ini.WriteInteger("Options", "Position", VerseList.Position);
    ini.WriteInteger("Options", "Timer", maxTimer);
    ini.WriteInteger("Options", "Width", ShapeWidth);
    ini.WriteBool("Options", "Random", VerseList.Randomly);
    for (const THintKey& hint : HintKeys)
        ini.WriteBool("Hints", hint.Key, hint.Hint->Enable);
    ini.UpdateFile();
}
