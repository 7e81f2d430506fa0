/*
 * Keeps a settings file as its list of text lines, so comments, order and blank lines survive a
 * load and a save. A section runs from its "[name]" line to the next empty line or header. Every
 * lookup walks these lines with sameName, which ignores case unless m_caseSensitive is set. Names
 * and values lose their line breaks on the way in, so each entry stays one line. A file is first
 * decoded as Windows-1252 to look for the encoding comment before the first header, and decoded
 * again as UTF-8 when it is marked. Saving writes CR LF lines in the same encoding.
 */
#include "IniList.h"

#include "platform/BinaryReader.h"
#include "platform/WholeFileCaps.h"
#include "platform/BinaryWriter.h"
#include "platform/Cp1252.h"
#include "util/ProgramUtilities.h"

#include <QFileInfo>

namespace {

// The full marker line that is written; EncodingTag is what detection looks for, so a comment
// holding the tag among other text still counts.
const QString EncodingMarker = QStringLiteral("; encoding=UTF-8");
const QString EncodingTag = QStringLiteral("encoding=UTF-8");
const QString NoTitle = QStringLiteral("NoTitle");

// Blanks and control characters, as the settings files have always been trimmed.
bool isTrimmed(QChar c)
{
    // Covers the space and every control character below it, such as tab, CR and NUL.
    return c.unicode() <= 0x20;
}

QString trimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isTrimmed(text.at(begin)))
        ++begin;
    while (end > begin && isTrimmed(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

// A line break or NUL inside a name or value would end the line on disk and turn
// the rest into a line of its own.
QString withoutLineBreaks(const QString &text)
{
    QString result = text;
    for (QChar &c : result) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c.isNull())
            c = QLatin1Char(' ');
    }
    return result;
}

// Splits at CR LF, lone LF and lone CR; a line end at the very end adds no line.
QStringList splitLines(const QString &text)
{
    // Example: "a\r\nb\rc\n" gives "a", "b" and "c", and "a\n\nb" gives "a", "", "b". Empty lines
    // matter, because they end sections.
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i < size) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) {
            ++i;
            continue;
        }
        lines.append(text.mid(start, i - start));
        // CR followed by LF counts as a single line end.
        if (c == QLatin1Char('\r') && i + 1 < size && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = ++i;
    }
    // A last line without a line end is kept; empty text gives no lines.
    if (start < size)
        lines.append(text.mid(start));
    return lines;
}

// UTF-8 whose stray bytes are taken as Windows-1252, so a file that was marked
// as UTF-8 but edited by something else keeps all its characters.
QString decodeUtf8Leniently(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    while (i < size) {
        // Example: C3 A4 is a valid two-byte sequence. A lone E4 followed by plain text fails the
        // continuation test and is taken as one Windows-1252 character, and decoding resumes at
        // the next byte.
        const unsigned char lead = p[i];
        if (lead < 0x80) {
            text.append(QChar(lead));
            ++i;
            continue;
        }
        int length = 0;
        char32_t code = 0;
        char32_t smallest = 0;
        // The lead byte sets the sequence length, its payload bits and the smallest code that
        // length may carry.
        if ((lead & 0xE0) == 0xC0) {
            length = 2; code = lead & 0x1F; smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3; code = lead & 0x0F; smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4; code = lead & 0x07; smallest = 0x10000;
        }
        // A sequence cut off by the end of the data is invalid.
        bool valid = length > 0 && i + length <= size;
        for (int k = 1; valid && k < length; ++k) {
            const unsigned char next = p[i + k];
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms such as C0 80, codes past U+10FFFF and surrogate halves are rejected, so
        // only the lead byte is taken as Windows-1252.
        valid = valid && code >= smallest && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        if (!valid) {
            text.append(Cp1252::decodeByte(lead));
            ++i;
            continue;
        }
        // Codes above U+FFFF need a surrogate pair in a QString.
        if (QChar::requiresSurrogates(code)) {
            text.append(QChar(QChar::highSurrogate(code)));
            text.append(QChar(QChar::lowSurrogate(code)));
        } else {
            text.append(QChar(char16_t(code)));
        }
        i += length;
    }
    return text;
}

bool isHeader(const QString &line)
{
    return line.startsWith(QLatin1Char('['));
}

QString headerName(const QString &line)
{
    // The first and last characters are dropped: "[Main]" gives "Main", and a lone "[" gives an
    // empty name.
    return line.mid(1, qMax<qsizetype>(0, line.size() - 2));
}

}

TIniList::TIniList()
{
    // A new list starts with the NoTitle comment line, which SetTitle later replaces in place.
    m_lines.append(QStringLiteral("; ") + NoTitle);
}

bool TIniList::sameName(const QString &a, const QString &b) const
{
    return QString::compare(a, b, m_caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
}

// A key never holds the separator and never starts like a header or a comment,
// so the line it is written to reads back as the same key.
QString TIniList::cleanKey(const QString &key) const
{
    // Example, with separator "=": "\n;[Key=x" becomes " ;[Key=x", then " ;[Key x". The loop then
    // drops ";" and "[" but keeps the leading blank, giving " Key x".
    QString result = withoutLineBreaks(key);
    result.replace(m_separator, QLatin1Char(' '));
    qsizetype i = 0;
    while (i < result.size()) {
        const QChar c = result.at(i);
        if (c == QLatin1Char('[') || c == QLatin1Char(';'))
            result.remove(i, 1);
        else if (isTrimmed(c))
            ++i;
        else
            break;
    }
    return result;
}

qsizetype TIniList::FindSection(const QString &Section) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QString &line = m_lines.at(i);
        if (isHeader(line) && sameName(headerName(line), Section))
            return i;
    }
    return -1;
}

qsizetype TIniList::FindKeyFrom(qsizetype &Position, const QString &Key) const
{
    // The search starts on the line after Position and leaves Position where it stopped: the
    // matching line, the empty line or header that ends the section, or the end of the list.
    // WriteKey inserts a new key there.
    for (++Position; Position < m_lines.size(); ++Position) {
        const QString &line = m_lines.at(Position);
        if (sameName(KeyOfLine(line), Key))
            return Position;
        // The empty test is on the untrimmed line, so a line of only blanks does not end the
        // section here.
        if (line.isEmpty() || isHeader(line))
            return -1;
    }
    return -1;
}

qsizetype TIniList::FindKey(const QString &Section, const QString &Key) const
{
    qsizetype position = FindSection(Section);
    if (position < 0)
        return -1;
    return FindKeyFrom(position, Key);
}

QString TIniList::KeyOfLine(const QString &Line) const
{
    // Key and value split at the first separator and are not trimmed: with "=", "a=b=c" gives key
    // "a" and value "b=c". A line without a separator gives an empty key and value.
    const qsizetype at = Line.indexOf(m_separator);
    return at < 0 ? QString() : Line.left(at);
}

QString TIniList::ValueOfLine(const QString &Line) const
{
    const qsizetype at = Line.indexOf(m_separator);
    return at < 0 ? QString() : Line.mid(at + 1);
}

QString TIniList::ReadValue(const QString &Section, const QString &Key) const
{
    // Section and key are cleaned the same way as when writing, so a key written with a line break
    // in it reads back.
    const qsizetype index = FindKey(withoutLineBreaks(Section), cleanKey(Key));
    return index < 0 ? QString() : ValueOfLine(m_lines.at(index));
}

bool TIniList::DeleteKey(const QString &Section, const QString &Key)
{
    const qsizetype index = FindKey(withoutLineBreaks(Section), cleanKey(Key));
    if (index < 0)
        return false;
    m_lines.removeAt(index);
    return true;
}

QString TIniList::ReadString(const QString &Section, const QString &Key, const QString &Default) const
{
    const QString value = ReadValue(Section, Key);
    // An empty stored value and a missing key both give Default.
    return value.isEmpty() ? Default : value;
}

std::int64_t TIniList::ReadInteger(const QString &Section, const QString &Key, std::int32_t Default) const
{
    bool ok = false;
    // Text that toInt cannot read as a decimal int, such as "1.5" or "12 kg", gives Default.
    const int value = ReadValue(Section, Key).toInt(&ok, 10);
    return ok ? value : Default;
}

bool TIniList::ReadBool(const QString &Section, const QString &Key, bool Default) const
{
    const QString value = ReadValue(Section, Key);
    // Only exactly "0" or "1" are read; "true", " 1" or "2" give Default.
    if (value == QLatin1String("0"))
        return false;
    if (value == QLatin1String("1"))
        return true;
    return Default;
}

double TIniList::ReadFloat(const QString &Section, const QString &Key, double Default) const
{
    return DecimalTextToFloat(ReadValue(Section, Key), Default);
}

qsizetype TIniList::AddSection(const QString &Section)
{
    const qsizetype index = FindSection(Section);
    if (index >= 0)
        return index;
    // The empty line put in front of a new header also closes the previous section, since an empty
    // line ends a section's keys.
    m_lines.append(QString());
    m_lines.append(QLatin1Char('[') + Section + QLatin1Char(']'));
    return m_lines.size() - 1;
}

void TIniList::WriteKey(qsizetype HeaderIndex, const QString &Key, const QString &Value)
{
    const QString line = Key + m_separator + Value;
    qsizetype position = HeaderIndex;
    // When the key is not found, position is left at the end of the section, so a new key goes
    // last in its section, ahead of the empty line or next header.
    const qsizetype found = FindKeyFrom(position, Key);
    if (found >= 0)
        m_lines[found] = line;
    else if (position < m_lines.size())
        m_lines.insert(position, line);
    else
        m_lines.append(line);
}

void TIniList::WriteValue(const QString &Section, const QString &Key, const QString &Value)
{
    const qsizetype header = AddSection(withoutLineBreaks(Section));
    WriteKey(header, cleanKey(Key), withoutLineBreaks(Value));
}

void TIniList::WriteString(const QString &Section, const QString &Key, const QString &Value)
{
    WriteValue(Section, Key, Value);
}

void TIniList::WriteInteger(const QString &Section, const QString &Key, std::int64_t Value)
{
    WriteValue(Section, Key, QString::number(Value));
}

void TIniList::WriteBool(const QString &Section, const QString &Key, bool Value)
{
    WriteValue(Section, Key, Value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniList::WriteFloat(const QString &Section, const QString &Key, double Value)
{
    WriteValue(Section, Key, GeneralFloatText(Value));
}

void TIniList::ReadSections(QStringList &List) const
{
    List.clear();
    // Every bracketed line is listed in file order, duplicates included, after trimming blanks.
    for (const QString &line : m_lines) {
        const QString trimmed = trimBlanks(line);
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']')))
            List.append(trimmed.mid(1, trimmed.size() - 2));
    }
}

template<typename Add>
void TIniList::listSection(const QString &Section, QStringList &List, Add add) const
{
    // When the section is missing, the caller's list is left as it was.
    const qsizetype header = FindSection(withoutLineBreaks(Section));
    if (header < 0)
        return;
    List.clear();
    for (qsizetype i = header + 1; i < m_lines.size(); ++i) {
        const QString line = trimBlanks(m_lines.at(i));
        // Lines are trimmed here, so a line of only blanks ends the listing; comment lines are
        // skipped without ending it.
        if (line.isEmpty() || isHeader(line))
            break;
        if (!line.startsWith(QLatin1Char(';')))
            add(line);
    }
}

void TIniList::ReadSection(const QString &Section, QStringList &List) const
{
    listSection(Section, List, [&](const QString &line) { List.append(KeyOfLine(line)); });
}

void TIniList::ReadSectionValues(const QString &Section, QStringList &List) const
{
    listSection(Section, List, [&](const QString &line) { List.append(ValueOfLine(line)); });
}

void TIniList::EraseSection(const QString &Section)
{
    qsizetype header = FindSection(withoutLineBreaks(Section));
    if (header < 0)
        return;
    // The empty line in front of the header goes too, so erasing a section made by AddSection
    // leaves no doubled gap.
    if (header > 0 && trimBlanks(m_lines.at(header - 1)).isEmpty()) {
        m_lines.removeAt(header - 1);
        --header;
    }
    m_lines.removeAt(header);
    // Keys are removed up to the empty line or next header, which stays.
    while (header < m_lines.size() && !m_lines.at(header).isEmpty() && !isHeader(m_lines.at(header)))
        m_lines.removeAt(header);
}

bool TIniList::DetectUtf8(const QStringList &List)
{
    for (const QString &line : List) {
        // Only comments before the first header count as the marker.
        if (isHeader(line))
            return false;
        if (line.startsWith(QLatin1Char(';')) && line.contains(EncodingTag))
            return true;
    }
    return false;
}

void TIniList::EnsureEncodingLine()
{
    // The marker is kept as the second line, after the title: it is rewritten when it is already
    // there and inserted otherwise.
    if (m_lines.size() > 1) {
        const QString &second = m_lines.at(1);
        if (second.startsWith(QLatin1Char(';')) && second.contains(EncodingTag))
            m_lines[1] = EncodingMarker;
        else
            m_lines.insert(1, EncodingMarker);
    } else {
        m_lines.append(EncodingMarker);
    }
}

bool TIniList::LoadFromFile(const QString &FileName, bool *outOfMemory)
{
    if (outOfMemory)
        *outOfMemory = false;
    if (FileName.isEmpty() || !QFileInfo(FileName).isFile())
        return false;
    // A failed read gives false, with outOfMemory left for the reader to set.
    const std::optional<QByteArray> read = BinaryReader::readFile(FileName, WholeFileCaps::SettingsText, outOfMemory);
    if (!read)
        return false;
    const QByteArray &bytes = *read;
    // Every byte maps to some Windows-1252 character, so the lines can be searched for the marker
    // before the encoding is known.
    QStringList lines = splitLines(Cp1252::decode(bytes));
    // With detection off, m_utf8 keeps the value set from outside.
    if (m_autoDetectUtf8)
        m_utf8 = DetectUtf8(lines);
    if (!m_utf8) {
        m_lines = lines;
        return true;
    }
    // The text is decoded again from the bytes, so multi-byte characters come out whole.
    const QString text = decodeUtf8Leniently(bytes);
    m_lines = splitLines(text);
    // An empty file stays without lines instead of getting a lone marker.
    if (!text.isEmpty())
        EnsureEncodingLine();
    return true;
}

bool TIniList::SaveToFile(const QString &FileName)
{
    if (FileName.isEmpty())
        return false;
    if (m_utf8)
        EnsureEncodingLine();
    QString text;
    for (const QString &line : std::as_const(m_lines))
        text += line + QLatin1String("\r\n");
    // The marker added above makes the next load detect UTF-8 again.
    const QByteArray bytes = m_utf8 ? text.toUtf8() : Cp1252::encode(text);
    return BinaryWriter::saveFile(FileName, bytes);
}

void TIniList::SetStrings(const QStringList &List)
{
    // An entry holding a line break would be two lines once saved; split it now
    // so that the lines in memory are the lines of the file.
    m_lines.clear();
    for (const QString &entry : List) {
        if (entry.contains(QLatin1Char('\r')) || entry.contains(QLatin1Char('\n'))) {
            // Example: "a\r\nb" becomes the lines "a" and "b"; a break at the end adds no extra
            // line.
            const QStringList parts = splitLines(entry);
            m_lines += parts.isEmpty() ? QStringList{QString()} : parts;
        } else {
            m_lines.append(entry);
        }
    }
    if (m_utf8)
        EnsureEncodingLine();
}

void TIniList::GetStrings(QStringList &List)
{
    // The marker is ensured first, so the list matches what SaveToFile would write.
    if (m_utf8)
        EnsureEncodingLine();
    List = m_lines;
}

void TIniList::SetTitle(const QString &Title)
{
    // An empty title becomes NoTitle.
    m_title = Title.isEmpty() ? NoTitle : withoutLineBreaks(Title);
    const QString line = QStringLiteral("; ") + m_title;
    if (m_lines.isEmpty()) {
        m_lines.append(line);
        m_lines.append(QString());
    } else if (m_lines.first().startsWith(QLatin1Char(';'))) {
        m_lines[0] = line;
    } else {
        m_lines.insert(0, QString());
        m_lines.insert(0, line);
    }
}
