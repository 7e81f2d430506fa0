/*
 * Decodes the whole file once into m_text and hands out each line as a view into it, so a line
 * stays valid only while this object lives. NextEntry skips headings and blank lines;
 * MoreEntriesThan counts ahead through it and then rewinds, so reading begins at the first line
 * again.
 */
#include "TableLines.h"

#include "platform/Cp1252.h"

TTableLines::TTableLines(const QByteArray &bytes, qsizetype firstEntry)
    : m_firstEntry(firstEntry)
{
    static const QByteArray utf8Mark("\xEF\xBB\xBF");
    m_text = bytes.startsWith(utf8Mark) ? QString::fromUtf8(bytes.sliced(utf8Mark.size())) : Cp1252::decode(bytes);
}

bool TTableLines::next(QStringView &line)
{
    const qsizetype size = m_text.size();
    if (m_pos >= size)
        return false;
    const QChar *text = m_text.constData();
    qsizetype end = m_pos;
    while (end < size && text[end] != u'\r' && text[end] != u'\n')
        ++end;
    line = QStringView(text + m_pos, end - m_pos);
    // A CR directly followed by LF ends one line and is skipped as two characters; any other CR or
    // LF is skipped alone.
    m_pos = end < size && text[end] == u'\r' && end + 1 < size && text[end + 1] == u'\n' ? end + 2 : end + 1;
    ++m_index;
    return true;
}

void TTableLines::rewind()
{
    m_pos = 0;
    m_index = -1;
}

bool TTableLines::NextEntry(QStringView &line)
{
    while (next(line))
        if (m_index >= m_firstEntry && !line.trimmed().isEmpty())
            return true;
    return false;
}

bool TTableLines::MoreEntriesThan(qsizetype cap)
{
    qsizetype count = 0;
    for (QStringView line; count <= cap && NextEntry(line);)
        ++count;
    rewind();
    return count > cap;
}
