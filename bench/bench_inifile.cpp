// The settings file as the program uses it (read once, the keys read and written, saved)
// against merely reading the same file's lines, for a large hand-grown file whose own sections
// come last, so that every lookup passes every line.
#include "FileTiming.h"
#include "platform/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// As many lookups as the program makes, in as many sections, none of which the file has
// before the last line.
constexpr int Lookups = 22;

QString SectionName(int lookup) {
    return QStringLiteral("Section%1").arg(lookup % 5);
}

QString KeyName(int lookup) {
    return QStringLiteral("Key%1").arg(lookup);
}

QString WriteSettings(const QString& path, qint64 targetBytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    for (qint64 section = 0; file.size() < targetBytes; ++section)
        file.write("[Notes " + QByteArray::number(section) +
                   "]\r\nText=a note the user keeps here\r\nSeen=1\r\n");
    file.write("[Section0]\r\nKey0=100\r\nKey5=200\r\n[Section3]\r\nKey3=10\r\n");
    return path;
}

void Load(const QString& path) {
    const IniFile ini(path, QLocale::c());
    for (int lookup = 0; lookup < Lookups; ++lookup)
        ini.ReadString(SectionName(lookup), KeyName(lookup), QString());
}

// What one start and one save do with the file.
void LoadReadWriteSave(const QString& path) {
    IniFile ini(path, QLocale::c());
    for (int lookup = 0; lookup < Lookups; ++lookup)
        ini.ReadString(SectionName(lookup), KeyName(lookup), QString());
    for (int lookup = 0; lookup < Lookups; ++lookup)
        ini.WriteString(SectionName(lookup), KeyName(lookup), QStringLiteral("1"));
    ini.UpdateFile();
}

void Measure(const QString& path, const char* name, int rounds) {
    const double fileMb = double(QFile(path).size()) / 1e6;
    const double baseline = BestSeconds([&] { ReadLines(path); }, rounds);
    const double start = BestSeconds([&] { Load(path); }, rounds);
    const double used = BestSeconds([&] { LoadReadWriteSave(path); }, rounds);
    std::printf("%-24s %6.1f MB  read lines %7.1f ms  load and 22 reads %8.1f ms  ratio %.1f\n",
                name, fileMb, baseline * 1e3, start * 1e3, start / baseline);
    std::printf("%-24s %6.1f MB  read lines %7.1f ms  load, 22 reads, 22 writes, save %8.1f ms"
                "  ratio %.1f\n",
                name, fileMb, baseline * 1e3, used * 1e3, used / baseline);
}

} // namespace

int main() {
    QTemporaryDir folder;
    Measure(WriteSettings(folder.filePath("large.cfg"), 50'000'000), "50 MB settings file", 3);
    return 0;
}
