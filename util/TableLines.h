#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// The lines of a table kept as text beside the program (scale units,
// activities): Windows-1252 as every text file of the program, UTF-8 after a
// byte-order mark; CR LF, CR and LF each end a line. The lines are walked one
// by one, so a file of millions of empty lines costs no list of them.
class TTableLines
{
public:
    explicit TTableLines(const QByteArray &bytes);

    // The next line, false after the last. A line end at the end of the text
    // gives no empty line after it.
    bool Next(QStringView &line);
    // The number of the line Next gave last, counted from 0.
    [[nodiscard]] qsizetype Index() const { return m_index; }
    // Starts again at the first line.
    void Rewind();

    // A line without an entry: empty or only blanks.
    [[nodiscard]] static bool IsBlank(QStringView line) { return line.trimmed().isEmpty(); }

private:
    QString m_text;
    qsizetype m_pos = 0;
    qsizetype m_index = -1;
};
