#pragma once

#include <QFont>
#include <QHash>
#include <QStringView>
#include <QTextBoundaryFinder>
#include <QtGlobal>

// The narrowest width, in pixels, a box of rich text lays its lines out in:
// the box keeps at least this much room for them.
inline constexpr int NarrowestLineWidth = 200;

// The widest advance and the line height of the fonts a text uses, each font
// asked once.
class TFontSizes {
public:
    struct TSizes {
        double Advance = 0;
        double LineHeight = 0;
    };
    [[nodiscard]] TSizes Of(const QFont &font);

private:
    QHash<QFont, TSizes> m_known;
};

// The lines of one paragraph as Qt wraps them at a width: a word goes whole
// to the next line where it does not fit, and one wider than the line is
// broken between its characters, a cluster of characters never. In a table
// cell, which grows to its widest word, every word may take a line. Each
// character counts as wide as its font's widest one.
class TParagraphLines {
public:
    // The paragraph's text and where Qt may break its lines.
    TParagraphLines(QStringView text, double width, bool inCell);

    // The characters from position up to end drawn in a font of this advance;
    // an object (a picture) as wide as objectWidth. Pieces come in order.
    void Add(qsizetype position, qsizetype end, double advance, double objectWidth);
    [[nodiscard]] qint64 Lines();

    // Summed over the runs of text without a place to break the line, the
    // square of each one's length; clusters of characters count apart.
    [[nodiscard]] qint64 UnbreakableSquares() const { return m_unbreakableSquares; }
    // Changes of script and tabs: Qt lays each piece they make out apart.
    [[nodiscard]] qint64 Pieces() const { return m_pieces; }

private:
    void endWord(qsizetype end);
    void newLine();

    QStringView m_text;
    double m_width;
    bool m_inCell;
    // Where the next word and the next cluster begin.
    qsizetype m_nextBreak = 0;
    qsizetype m_nextCluster = 0;
    qsizetype m_wordStart = 0;
    qint64 m_lines = 1;
    double m_used = 0;
    // The word being read: its width, the spaces after it, its widest
    // cluster and its clusters.
    double m_wordWidth = 0;
    double m_trailingSpace = 0;
    double m_widestCluster = 0;
    qint64 m_wordClusters = 0;
    qint64 m_unbreakableSquares = 0;
    qint64 m_pieces = 0;
    int m_script = QChar::Script_Unknown;
    // Characters before this one were counted.
    qsizetype m_at = 0;
    QTextBoundaryFinder m_breaks;
    QTextBoundaryFinder m_clusters;
};
