#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFlags>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class TIngredient;

// The text side of the recipe exchange formats: file bytes to lines and lines
// to file bytes, shared by the CookML, Meal-Master and RezKonv readers and writers.

// Which sections an export writes as groups; CookML always writes its parts.
enum class TExportSection {
    IngredientGroups = 0x1,
    StepGroups = 0x2,
};
Q_DECLARE_FLAGS(TExportSections, TExportSection)
Q_DECLARE_OPERATORS_FOR_FLAGS(TExportSections)

// UTF-8 (with or without byte order mark) when the bytes are valid UTF-8; else
// the DOS code page when they hold its ü, ä or ö and none of the Windows ones;
// else Windows-1252. Lines end at CR, LF or CR LF; a tab reads as a blank.
[[nodiscard]] QStringList ExchangeBytesToLines(QByteArrayView bytes);
// The same text whole, with its line ends and tabs as they are.
[[nodiscard]] QString ExchangeBytesToText(QByteArrayView bytes);

// The lines of ExchangeBytesToLines for reading a whole file: they refer to
// one decoded text this object keeps, so a large file costs no copy per line.
// The lines must not outlive it.
class TExchangeLines
{
public:
    explicit TExchangeLines(QByteArrayView bytes);
    TExchangeLines(const TExchangeLines &) = delete;
    TExchangeLines &operator=(const TExchangeLines &) = delete;

    [[nodiscard]] const QStringList &Lines() const { return m_lines; }

private:
    QString m_text;
    QStringList m_lines;
};

// The lines of ExchangeBytesToLines, or given lines, as a reader takes them:
// without control characters (WithoutControlCharacters). A file's lines are
// each decoded when the reader asks for it, so that a large file is never held
// decoded as a whole. They are found by walking on from the nearest line asked
// for before, so reading in order, with looks ahead, keeps no index of them.
// The bytes, lines or file must outlive it.
class TExchangeLineSource
{
public:
    static constexpr qsizetype FilePieceSize = 1024 * 1024;

    explicit TExchangeLineSource(QByteArrayView bytes);
    explicit TExchangeLineSource(const QStringList &lines);
    // An open file, read through once for its encoding and line count, then
    // again in pieces as the lines are asked for: it is never held whole.
    explicit TExchangeLineSource(QIODevice &file, qsizetype pieceSize = FilePieceSize);
    TExchangeLineSource(const TExchangeLineSource &) = delete;
    TExchangeLineSource &operator=(const TExchangeLineSource &) = delete;

    [[nodiscard]] qsizetype Count() const { return m_given ? m_given->size() : m_count; }
    // The line, valid until the next call of Line.
    [[nodiscard]] const QString &Line(qsizetype index);
    // Like Line, in a buffer of its own: a reader may look ahead while it
    // still holds the line it reads.
    [[nodiscard]] const QString &Peek(qsizetype index);
    // The file has no bytes.
    [[nodiscard]] bool IsEmpty() const { return m_empty; }
    // The file could not be read to its end, grew short meanwhile, or gave
    // more than the size it had when opened; the lines past the failure read
    // empty.
    [[nodiscard]] bool ReadFailed() const { return m_failed; }

private:
    enum class TEncoding : std::uint8_t { Utf8, Dos, Windows };
    struct TDecoded {
        QString Text;
        qsizetype Index = -1;
        // Where the line begins in the text, and the line after it.
        qsizetype Start = 0;
        qsizetype Next = 0;
    };
    // A given line, copied into the buffer without control characters when it has some.
    const QString &given(qsizetype index, TDecoded &buffer);
    void takeEncoding(bool utf8, bool dos);
    const QString &decoded(qsizetype index, TDecoded &buffer);
    // The bytes of a line with tabs or control characters, or beyond Latin-1.
    void decodeAndClean(QByteArrayView bytes, QString &text) const;
    [[nodiscard]] qsizetype startOf(qsizetype index);
    // Where the line that begins at start ends, before its line end.
    [[nodiscard]] qsizetype endOf(qsizetype start);
    // Where the line after the one that ends at end begins; keeps the bytes
    // from keep on.
    [[nodiscard]] qsizetype nextStart(qsizetype end, qsizetype keep);
    // The byte at pos, 0 past the end of the text; keeps the bytes from keep on.
    [[nodiscard]] char byteAt(qsizetype pos, qsizetype keep);
    // Reads the next piece of a file, keeping the bytes from keep on and those
    // of the lines decoded last; false at the end of the text.
    bool loadMore(qsizetype keep);
    void rewind();

    // The bytes at hand: the whole text, or of a file the piece read last and
    // what was kept before it, from m_base on.
    QByteArrayView m_bytes;
    qsizetype m_base = 0;
    qsizetype m_textSize = 0;
    QIODevice *m_file = nullptr;
    QByteArray m_piece;
    qsizetype m_pieceSize = FilePieceSize;
    // Where the text begins in the file, after a byte order mark.
    qint64 m_textStart = 0;
    TEncoding m_encoding = TEncoding::Windows;
    qsizetype m_count = 0;
    bool m_empty = false;
    bool m_failed = false;
    const QStringList *m_given = nullptr;
    TDecoded m_line;
    TDecoded m_peeked;
};

// The number of lines ExchangeBytesToLines gives, without making them.
[[nodiscard]] qsizetype ExchangeLineCount(QByteArrayView bytes);

// Every line in Windows-1252, followed by CR LF.
[[nodiscard]] QByteArray ExchangeLinesToBytes(const QStringList &lines);

// Writes the lines through a temporary file, so a failed write keeps the old
// file; out of memory too.
[[nodiscard]] bool SaveExchangeLines(const QString &fileName, const QStringList &lines);

// The columns of a Meal-Master or RezKonv ingredient line. The amount column
// holds seven characters, right-aligned: "250", "1/2", "1 1/4" where eighths
// are exact, else up to two decimals with a comma ("1,33"), more for an amount
// they would show as 0 ("0,003"); blanks for no amount. The smallest amounts
// lose the leading zero to fit (",000002"); a wider amount takes fewer
// decimals ("1000,25", "12345,7"), down to whole units ("1234567"). Where no
// seven characters hold it, the column stays blank and the amount as written
// elsewhere leads the item text with its unit ("9999999,6 g Mehl"), as a unit
// too long for its column does: the line still reads as that ingredient.
struct TExchangeIngredientColumns {
    QString Amount;
    // Not padded; at most unitWidth characters.
    QString Unit;
    QString Item;
};
[[nodiscard]] TExchangeIngredientColumns ExchangeIngredientColumns(const TIngredient &ingredient,
                                                                   qsizetype unitWidth);

// The writing program as the exchange texts name it: maker and application title.
inline const QString ExchangeProgramName = QStringLiteral("Tarvos Kulinaro");
