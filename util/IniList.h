#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <cstdint>

// The program's settings-file text: a list of lines with sections that is edited
// in place, so comments, order and lines we do not understand survive a
// read-modify-write. Every lookup scans the lines; the files are small.
//
// On disk the text is Windows-1252, or UTF-8 when the line "; encoding=UTF-8"
// stands before the first section. Every line ends with CR LF.
class TIniList
{
public:
    TIniList();

    [[nodiscard]] const QStringList &Lines() const { return m_lines; }

    [[nodiscard]] QChar Separator() const { return m_separator; }
    void SetSeparator(QChar separator) { m_separator = separator; }
    [[nodiscard]] bool CaseSensitive() const { return m_caseSensitive; }
    void SetCaseSensitive(bool caseSensitive) { m_caseSensitive = caseSensitive; }
    [[nodiscard]] QString Title() const { return m_title; }
    [[nodiscard]] bool AutoDetectUtf8() const { return m_autoDetectUtf8; }
    void SetAutoDetectUtf8(bool autoDetect) { m_autoDetectUtf8 = autoDetect; }
    [[nodiscard]] bool Utf8() const { return m_utf8; }
    void SetUtf8(bool utf8) { m_utf8 = utf8; }

    // A missing key or an empty value gives the default.
    [[nodiscard]] QString ReadString(const QString &Section, const QString &Key, const QString &Default) const;
    // The value must be a 32-bit number; anything else gives the default.
    [[nodiscard]] std::int64_t ReadInteger(const QString &Section, const QString &Key, std::int32_t Default) const;
    // Only "0" and "1" count; anything else gives the default.
    [[nodiscard]] bool ReadBool(const QString &Section, const QString &Key, bool Default) const;
    // Decimal comma as written; a decimal point is accepted too.
    [[nodiscard]] double ReadFloat(const QString &Section, const QString &Key, double Default) const;

    // A missing section is appended behind an empty line; a new key goes to the
    // end of its section's run of lines. Line breaks and NUL in names and values
    // become blanks, so a value can never start a line of its own.
    void WriteString(const QString &Section, const QString &Key, const QString &Value);
    void WriteInteger(const QString &Section, const QString &Key, std::int64_t Value);
    void WriteBool(const QString &Section, const QString &Key, bool Value);
    void WriteFloat(const QString &Section, const QString &Key, double Value);

    void ReadSections(QStringList &List) const;
    // Both leave the list as it was when the section is missing.
    void ReadSection(const QString &Section, QStringList &List) const;
    void ReadSectionValues(const QString &Section, QStringList &List) const;
    void EraseSection(const QString &Section);
    // Removes the key's line; false when the key is missing.
    bool DeleteKey(const QString &Section, const QString &Key);

    // False with the lines unchanged when the name is empty or the file is
    // missing or unreadable; outOfMemory, when given, tells that memory for
    // the file's bytes was refused.
    [[nodiscard]] bool LoadFromFile(const QString &FileName, bool *outOfMemory = nullptr);
    // Writes through a temporary file: on failure the old file stays as it was
    // and the result is false.
    bool SaveToFile(const QString &FileName);

    // Move the whole text through the clipboard.
    void SetStrings(const QStringList &List);
    void GetStrings(QStringList &List);

    void SetTitle(const QString &Title);

private:
    [[nodiscard]] bool sameName(const QString &a, const QString &b) const;
    [[nodiscard]] QString cleanKey(const QString &key) const;
    [[nodiscard]] qsizetype FindSection(const QString &Section) const;
    [[nodiscard]] qsizetype FindKey(const QString &Section, const QString &Key) const;
    [[nodiscard]] qsizetype FindKeyFrom(qsizetype &Position, const QString &Key) const;
    [[nodiscard]] QString KeyOfLine(const QString &Line) const;
    [[nodiscard]] QString ValueOfLine(const QString &Line) const;
    [[nodiscard]] QString ReadValue(const QString &Section, const QString &Key) const;
    void WriteValue(const QString &Section, const QString &Key, const QString &Value);
    qsizetype AddSection(const QString &Section);
    void WriteKey(qsizetype HeaderIndex, const QString &Key, const QString &Value);
    [[nodiscard]] static bool DetectUtf8(const QStringList &List);
    void EnsureEncodingLine();
    template<typename Add>
    void listSection(const QString &Section, QStringList &List, Add add) const;

    QStringList m_lines;
    QChar m_separator = QLatin1Char('=');
    bool m_caseSensitive = false;
    QString m_title;
    bool m_autoDetectUtf8 = true;
    bool m_utf8 = false;
};
