#pragma once

#include <QByteArray>
#include <QList>
#include <QLocale>
#include <QString>
#include <optional>

// An INI file held in memory line by line. Reads look up `[Section]` and `key=value` lines
// without regard to case; writes replace a value where it stands and keep every other line
// (unknown keys and sections, comments) as it was. Nothing reaches the disk before UpdateFile.
class TIniFile {
public:
    // Reads the whole file now if it exists; a missing or unreadable file reads as empty.
    // Floats are written and read with the decimal separator of the given locale.
    explicit TIniFile(const QString& fileName, const QLocale& locale = QLocale::system());

    QString FileName() const { return FFileName; }

    QString ReadString(const QString& section, const QString& key,
                       const QString& defaultValue) const;
    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;
    double ReadFloat(const QString& section, const QString& key, double defaultValue) const;

    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value);
    void WriteFloat(const QString& section, const QString& key, float value);

    // Replaces the file in one step (see ReplaceFileAtomically), so an interrupted or failed
    // save leaves the old file or the new one, never a part of either. Throws SystemError
    // naming the file and the reason when it cannot be written.
    void UpdateFile();

private:
    std::optional<QString> FindValue(const QString& section, const QString& key) const;
    std::optional<qsizetype> FindSection(const QString& section) const;
    std::optional<qsizetype> FindKey(qsizetype header, const QString& key) const;
    qsizetype AfterLastKey(qsizetype header) const;
    void AppendSection(const QString& section, const QByteArray& entry);

    QString FFileName;
    QLocale FLocale;
    // The file's lines as UTF-8, without line ends.
    QList<QByteArray> FLines;
};

// The value text of a float: 15 significant digits, exponent form below 1E-4 and from 1E15.
QString FormatIniFloat(float value, const QLocale& locale);
// Accepts only the locale's decimal separator, no grouping; nothing a float cannot hold.
std::optional<double> ParseIniFloat(const QString& text, const QLocale& locale);
// Decimal within 32 bits, or 1 to 8 hexadecimal digits after "0x" or "$" as a bit pattern.
std::optional<int> ParseIniInteger(const QString& text);
