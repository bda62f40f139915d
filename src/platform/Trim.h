#pragma once

#include <QByteArrayView>
#include <QString>

// To trim is to remove every leading and trailing character whose code is 32 or below: blanks
// and control characters, as the system's own trimming does.
QString TrimControls(const QString& s);
// The same on bytes; for UTF-8 text it gives the same result, since every byte below 0x80
// stands for a character of its own.
QByteArrayView TrimBytes(QByteArrayView s);
