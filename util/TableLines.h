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
    // Entries begin at line firstEntry (counted from 0), after the headings.
    TTableLines(const QByteArray &bytes, qsizetype firstEntry);

    // The next line that holds an entry, passing the headings and lines that
    // are empty or only blanks; false after the last.
    bool NextEntry(QStringView &line);
    // Whether the table holds more than cap entries; counted before any is
    // made, so that a table no one wrote is refused whole. Starts again after.
    [[nodiscard]] bool MoreEntriesThan(qsizetype cap);

private:
    // The next line, false after the last. A line end at the end of the text
    // gives no empty line after it.
    bool next(QStringView &line);
    void rewind();

    QString m_text;
    qsizetype m_firstEntry;
    qsizetype m_pos = 0;
    qsizetype m_index = -1;
};
