// The settings file as the program uses it (read once, the keys read and written, saved)
// against merely reading the same file's lines, for a large hand-grown file whose own sections
// come last, so that every lookup passes every line.
#include "platform/IniFile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

const char* const Keys[][2] = {{"App", "Left"},         {"App", "Top"},
                               {"Font", "Name"},        {"Font", "Size"},
                               {"Font", "Bold"},        {"Font", "Italic"},
                               {"Font", "Underline"},   {"Colors", "Text"},
                               {"Options", "Opacity"},  {"Options", "Localization"},
                               {"Options", "FileList"}, {"Options", "PrevList"},
                               {"Options", "Position"}, {"Options", "Timer"},
                               {"Options", "Width"},    {"Options", "Random"},
                               {"Hints", "Click"},      {"Hints", "Menu"},
                               {"Hints", "List"},       {"Hints", "Size"},
                               {"Hints", "Font"},       {"Hints", "Opacity"}};

QString WriteSettings(const QString& path, qint64 targetBytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    for (qint64 section = 0; file.size() < targetBytes; ++section)
        file.write("[Notes " + QByteArray::number(section) +
                   "]\r\nText=a note the user keeps here\r\nSeen=1\r\n");
    file.write("[App]\r\nLeft=100\r\nTop=200\r\n[Options]\r\nTimer=10\r\n");
    return path;
}

// The baseline: every line of the file read into a string, without looking at it.
qint64 ReadLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    qint64 lines = 0;
    QByteArray line;
    while (!(line = file.readLine()).isEmpty())
        ++lines;
    return lines;
}

// What one start and one save do with the file.
void LoadReadWriteSave(const QString& path) {
    TIniFile ini(path, QLocale::c());
    for (const auto& [section, key] : Keys)
        ini.ReadString(section, key, QString());
    for (const auto& [section, key] : Keys)
        ini.WriteString(section, key, QStringLiteral("1"));
    ini.UpdateFile();
}

template <typename Run> double BestSeconds(Run run, int rounds) {
    double best = 1e9;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        best = std::min(best, timer.nsecsElapsed() / 1e9);
    }
    return best;
}

void Measure(const QString& path, const char* name, int rounds) {
    const double fileMb = QFile(path).size() / 1e6;
    const double baseline = BestSeconds([&] { ReadLines(path); }, rounds);
    const double used = BestSeconds([&] { LoadReadWriteSave(path); }, rounds);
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
