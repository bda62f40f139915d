#pragma once

#include <QLocale>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringView>
#include <algorithm>
#include <cmath>
#include <type_traits>
#include <vector>

class TAutoLabel;

// The limits of the text files the user gives the program (verse lists, language files): far
// beyond any real one, and small enough that reading never strains the memory.
constexpr qint64 LargestTextFile = qint64(256) << 20;
constexpr qsizetype LongestTextLine = qsizetype(1) << 20;

// Folder of the running program's real file (links resolved), ending with "/".
QString ExeDir();
// The per-user settings folder: $XDG_CONFIG_HOME/Quillon, else ~/.config/Quillon. No trailing "/".
QString AppDataDir();

// The file name without folder and without its last extension.
QString FileBaseName(const QString& path);
// The first character as a string, or the empty string.
QString FirstChar(const QString& s);
// Text before the first TAB, trimmed; without a TAB the text itself, untouched.
QString BeforeTab(const QString& s);
// Everything after the first TAB, trimmed; without a TAB the empty string.
QString AfterTab(const QString& s);

// The primary screen as a whole, the taskbar's area included: the primary monitor's rectangle
// in the desktop's coordinates, which start at 0,0 on another monitor as often as on it.
QRect PrimaryScreenRect();
// The rectangle of the monitor that shows a point; the primary's where none does.
QRect MonitorRectAt(QPoint point);

// The system language as the number the defaults below are keyed by (Chinese 4, German 7,
// Spanish 10, French 12, Russian 25, Thai 30, Ukrainian 34; 0 for any other language).
int SystemLanguageNumber();
// The interface language and the verse list that a system language starts with.
QString DefaultLocalizationFor(int languageNumber);
QString DefaultVerseListNameFor(int languageNumber);
// The full path of the default list; the English one when the language's list is not installed.
QString DefaultVerseListFor(int languageNumber);
// The system language's language file when it is installed, else "english".
QString DefaultLocalization();
QString DefaultVerseList();
// Whether the system's language is Russian, which the Russian web pages are chosen by.
bool RussianSystem();
// The locale of an interface language: the shipped languages by their file names, any other
// name the system's locale.
QLocale LanguageLocale(const QString& localization);

// Nearest integer, halves to the even neighbour; NaN gives 0 and the result saturates.
int RoundHalfEven(double value);

// The values a number may take, both ends included.
template <typename T> struct TRange {
    T Low;
    T High;
};

// The number brought into the range; NaN counts as the low end.
template <typename T> T InRange(T value, TRange<T> range) {
    if constexpr (std::is_floating_point_v<T>)
        if (std::isnan(value))
            return range.Low;
    return std::clamp(value, range.Low, range.High);
}

// Rewrites the label's text with line feeds so that no line is wider than the limit, as far as
// blanks allow.
void WrapLabel(TAutoLabel& label, double limit);
// Positions before which a line may break although no blank stands there: next to a character
// of a script that puts no blanks between its words. One flag per position and one past the end.
std::vector<bool> LineBreaksWithoutBlanks(const QString& text);
