#pragma once

#include <QFile>
#include <QString>

// What opening a file to read met. A folder fails to open, as it always did; NotRegular is a
// FIFO, socket or device.
enum class OpenOutcome { Opened, Missing, NotRegular, Failed };

struct OpenResult {
    OpenOutcome Outcome;
    int Error = 0; // the system's error number, for Failed
};

// Opens a file for reading without ever waiting: a FIFO would wait for a writer and a device may
// never end, so anything but a regular file (through any symbolic links) is left unopened. The
// file opened has no name of its own: messages take it from the caller.
OpenResult OpenRegularFile(QFile& file, const QString& fileName);

// True when a FIFO, socket or device stands at the path (through any links).
bool IsNonRegularFile(const QString& fileName);
