// The settings file under arbitrary bytes. The input is the file as found on disk and, read as
// UTF-8, a text value; its first eight bytes also give an integer and a float. Besides not
// crashing, two properties must hold:
// - a save that changes nothing changes no value that the program reads;
// - after writing values and saving, every written value reads back exactly (as the file
//   stores it: line breaks become blanks, at most 2047 characters), every float the program
//   can hold too, and the values not written read as before.
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <tuple>
#include <vector>

namespace {

struct KeyCase {
    const char* Section;
    const char* Key;
};

// The keys the program reads, and one of them in other letter case.
constexpr KeyCase ReadKeys[] = {
    {"App", "Left"},         {"App", "Top"},
    {"Font", "Name"},        {"Font", "Size"},
    {"Font", "Bold"},        {"Font", "Italic"},
    {"Font", "Underline"},   {"Colors", "Text"},
    {"Options", "Opacity"},  {"Options", "Localization"},
    {"Options", "FileList"}, {"Options", "PrevList"},
    {"Options", "Position"}, {"Options", "Timer"},
    {"Options", "Width"},    {"Options", "Random"},
    {"Hints", "Click"},      {"Hints", "Menu"},
    {"Hints", "List"},       {"Hints", "Size"},
    {"Hints", "Font"},       {"Hints", "Opacity"},
    {"app", "left"},
};

constexpr KeyCase TextKey = {"Options", "FileList"};
constexpr KeyCase IntegerKey = {"Options", "Position"};
constexpr KeyCase FloatKey = {"Font", "Size"};
constexpr qsizetype MaxValueLength = 2047;

using ValueCase = std::tuple<QString, int, bool, double>;

void Expect(bool condition, const char* what) {
    if (condition)
        return;
    std::fprintf(stderr, "settings file property broken: %s\n", what);
    std::abort();
}

QString SettingsFile() {
    static QTemporaryDir folder;
    return folder.filePath(QStringLiteral("quillon.cfg"));
}

void WriteFile(const QString& fileName, const QByteArray& bytes) {
    QFile file(fileName);
    Expect(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size(),
           "the input could not be written to a file");
}

ValueCase ReadValue(const IniFile& ini, const KeyCase& key) {
    return {ini.ReadString(key.Section, key.Key, QStringLiteral("\x01missing")),
            ini.ReadInteger(key.Section, key.Key, 7), ini.ReadBool(key.Section, key.Key, true),
            ini.ReadFloat(key.Section, key.Key, 0.5)};
}

std::vector<ValueCase> ReadAll(const IniFile& ini) {
    std::vector<ValueCase> values;
    for (const KeyCase& key : ReadKeys)
        values.push_back(ReadValue(ini, key));
    return values;
}

bool SameKey(const KeyCase& a, const KeyCase& b) {
    return QString(a.Section).compare(b.Section, Qt::CaseInsensitive) == 0 &&
           QString(a.Key).compare(b.Key, Qt::CaseInsensitive) == 0;
}

bool IsWritten(const KeyCase& key) {
    return SameKey(key, TextKey) || SameKey(key, IntegerKey) || SameKey(key, FloatKey);
}

QString TextOf(const QByteArray& bytes) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                       QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

// What the file gives back for a written text.
QString StoredForm(QString text) {
    text.replace('\r', ' ').replace('\n', ' ');
    if (text.size() <= MaxValueLength)
        return text;
    return text.left(text.at(MaxValueLength - 1).isHighSurrogate() ? MaxValueLength - 1
                                                                   : MaxValueLength);
}

template <typename T> T NumberAt(const QByteArray& bytes, qsizetype offset) {
    T number{};
    const QByteArray padded = bytes.mid(offset, sizeof number).leftJustified(sizeof number, '\0');
    std::memcpy(&number, padded.constData(), sizeof number);
    return number;
}

void CheckSaveKeepsValues(const QString& fileName) {
    IniFile ini(fileName, QLocale::c());
    const std::vector<ValueCase> before = ReadAll(ini);
    ini.UpdateFile();
    Expect(ReadAll(IniFile(fileName, QLocale::c())) == before,
           "a save without changes changed what a key reads");
}

void CheckWrittenValuesComeBack(const QString& fileName, const QByteArray& bytes) {
    IniFile ini(fileName, QLocale::c());
    const std::vector<ValueCase> before = ReadAll(ini);
    const QString text = TextOf(bytes);
    const int integer = NumberAt<int>(bytes, 0);
    const float number = NumberAt<float>(bytes, 4);
    ini.WriteString(TextKey.Section, TextKey.Key, text);
    ini.WriteInteger(IntegerKey.Section, IntegerKey.Key, integer);
    ini.WriteFloat(FloatKey.Section, FloatKey.Key, number);
    ini.UpdateFile();

    const IniFile reread(fileName, QLocale::c());
    Expect(reread.ReadString(TextKey.Section, TextKey.Key, QString()) == StoredForm(text),
           "a written text reads back otherwise");
    Expect(reread.ReadInteger(IntegerKey.Section, IntegerKey.Key, ~integer) == integer,
           "a written integer reads back otherwise");
    const double read = reread.ReadFloat(FloatKey.Section, FloatKey.Key, -0.5);
    Expect(std::isfinite(number) ? float(read) == number : read == -0.5,
           "a written float reads back otherwise");
    const std::vector<ValueCase> after = ReadAll(reread);
    for (size_t index = 0; index < std::size(ReadKeys); ++index)
        Expect(IsWritten(ReadKeys[index]) || after[index] == before[index],
               "writing one key changed another");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString fileName = SettingsFile();
    WriteFile(fileName, bytes);
    CheckSaveKeepsValues(fileName);
    WriteFile(fileName, bytes);
    CheckWrittenValuesComeBack(fileName, bytes);
    return 0;
}
