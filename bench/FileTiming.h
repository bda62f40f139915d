#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <algorithm>

// The baseline of the file benchmarks: every line of the file read into a string, without
// looking at it.
inline qint64 ReadLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    qint64 lines = 0;
    QByteArray line;
    while (!(line = file.readLine()).isEmpty())
        ++lines;
    return lines;
}

// The fastest of some runs, in seconds.
template <typename Run> double BestSeconds(Run run, int rounds) {
    double best = 1e9;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        best = std::min(best, double(timer.nsecsElapsed()) / 1e9);
    }
    return best;
}
