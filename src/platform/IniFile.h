#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>
#include <optional>

// An INI file held in memory line by line. Reads look up `[Section]` and `key=value` lines
// without regard to case, through an index, so that a start and a save cost one pass over
// the file whatever its size; writes replace a value where it stands and keep every other line
// (unknown keys and sections, comments) as it was. Nothing reaches the disk before UpdateFile.
class IniFile {
public:
    // Reads the whole file now if it exists; a missing or unreadable file reads as empty, and so
    // does anything that is not a regular file (a FIFO, socket or device), which is never waited
    // on. Floats are written with the decimal separator of the given locale and read with it, a
    // point or a comma.
    explicit IniFile(const QString& fileName, const QLocale& locale = QLocale::system());

    QString FileName() const { return m_fileName; }
    // Something other than a regular file stood at the file's name when it was read.
    bool NotRegular() const { return m_notRegular; }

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

    // The lines from one section's line to the next (the first holds those before any).
    struct IniSection {
        QList<QByteArray> Lines;
        // Filled when the section is first looked up: the line of each key by the hash of its
        // name, and the line below its last key.
        mutable bool Indexed = false;
        mutable QHash<quint64, qsizetype> Keys;
        mutable qsizetype AfterLastKey = 1;
    };

private:
    void AddLine(QByteArray line);
    std::optional<QString> FindValue(const QString& section, const QString& key) const;
    std::optional<qsizetype> FindSection(const QString& section) const;
    static std::optional<qsizetype> FindKey(const IniSection& section, const QString& key);
    static void IndexKeys(const IniSection& section);
    void AppendSection(const QString& section, const QByteArray& entry);

    QString m_fileName;
    QLocale m_locale;
    bool m_notRegular = false;
    // The file's lines as UTF-8, without line ends, section by section, and each section by the
    // hash of its name. Lookups and saves cost no pass over the whole file.
    QList<IniSection> m_sections;
    QHash<quint64, qsizetype> m_sectionIndex;
};

// The value text of a float: 15 significant digits, exponent form below 1E-4 and from 1E15.
QString FormatIniFloat(float value, const QLocale& locale);
// Accepts the locale's decimal separator, a point or a comma, no grouping; nothing a float
// cannot hold.
std::optional<double> ParseIniFloat(const QString& text, const QLocale& locale);
// Decimal within 32 bits, or 1 to 8 hexadecimal digits after "0x" or "$" as a bit pattern.
std::optional<int> ParseIniInteger(const QString& text);
