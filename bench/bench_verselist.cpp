// Loading a verse list against merely reading the same file's lines, and the memory a loaded
// list holds against the file's size.
#include "FileTiming.h"
#include "core/VerseList.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <malloc.h>

namespace {

QString WriteList(const QString& path, qint64 targetBytes, qint64 maxLines) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write("Generated list\r\n#abbr\tGEN\r\n; Generated for the benchmark.\r\n");
    const QByteArray verse = "And the words of this verse are written out at an ordinary length "
                             "for a verse of scripture, neither short nor long, as most are";
    for (qint64 line = 0; file.size() < targetBytes && line < maxLines; ++line)
        file.write(verse + " " + QByteArray::number(line) + "\tBook " +
                   QByteArray::number(line / 30 + 1) + ":" + QByteArray::number(line % 30 + 1) +
                   "\r\n");
    return path;
}

size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void Measure(const QString& path, const char* name, int rounds) {
    const double fileMb = double(QFile(path).size()) / 1e6;
    const double baseline = BestSeconds([&] { ReadLines(path); }, rounds);
    const double load = BestSeconds(
        [&] {
            VerseList list;
            list.LoadFile(path);
        },
        rounds);
    const size_t before = HeapInUse();
    VerseList list;
    list.LoadFile(path);
    const double heldMb = double(HeapInUse() - before) / 1e6;
    std::printf("%-22s %7.1f MB %6d verses  read lines %7.1f ms  LoadFile %7.1f ms  ratio %.2f "
                "(at most 1.5)  held %6.1f MB = %.2f x file (at most 1.5)\n",
                name, fileMb, list.Count(), baseline * 1e3, load * 1e3, load / baseline, heldMb,
                heldMb / fileMb);
}

} // namespace

int main() {
    QTemporaryDir folder;
    Measure(WriteList(folder.filePath("full.txt"), 5'000'000, 31'102), "31,102-verse list", 7);
    Measure(WriteList(folder.filePath("huge.txt"), 100'000'000, 1'000'000'000), "100 MB list", 3);
    return 0;
}
