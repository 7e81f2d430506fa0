#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QtGlobal>

class QTextDocument;

// The form the program keeps a text in: paragraphs with their character
// formats and one level of tables of at most this many columns.
inline constexpr int MaxTableColumns = 64;
// A length in a text from outside (a margin, padding, spacing, indent, width
// or height) is held to a page, in pixels: no page or window is larger.
inline constexpr int MaxPageLength = 1600;
// Lengths of texts are in pixels of 96 to the inch.
inline constexpr double PixelsPerPoint = 96.0 / 72.0;
// A font is held to a page too: 1200 points.
inline constexpr double MaxFontPoints = MaxPageLength / PixelsPerPoint;

// Why a text is not taken: none, the memory or time it needs, a word too
// long to wrap, a height past what Qt's layout reaches, or groups nested
// deeper than the RTF reader takes.
enum class TRichTextExcess { None, Memory, LongWord, Height, Nesting };

// Rich text from outside (a paste, a drop, a file) is measured before Qt reads
// it and again, read into a document nobody shows, before Qt lays it out; it
// is taken only within the bound of all outside data
// (platform/OutsideDataBound.h), its work counted as the memory it needs.
// Reading costs what Qt's HTML reader keeps for each tag and text, each style
// rule and each rule checked against each element, what a document not laid
// out keeps for each paragraph and piece of format, and time that grows with
// the square of the items of one list. Laying out costs a kilobyte for each
// paragraph, the longest paragraph by its length, and time that grows with
// the square of the items of one list, of the pieces of differing format in
// one paragraph and of each run of text without a place to break the line.
struct TRichTextCost {
    // The size the bound is taken from: of the text read, or for a text laid
    // out the characters and paragraph ends it holds that a file of the
    // program keeps, each at least a byte of the file.
    qint64 Bytes = 0;

    // Reading.
    // Tags and the texts between them, as Qt's HTML reader keeps them.
    qint64 Nodes = 0;
    // Rules of a style sheet, each checked against every element.
    qint64 StyleRules = 0;
    qint64 StyleRuleChecks = 0;
    // Paragraphs (table cells among them) and pieces of format that a document
    // keeps before it is laid out.
    qint64 StoredParagraphs = 0;
    qint64 StoredRuns = 0;

    // Laying out.
    qint64 Paragraphs = 0;
    // Pieces of a paragraph's text that differ in format, script or by a tab
    // from the one before.
    qint64 Runs = 0;
    // Summed over the paragraphs: the square of each one's pieces.
    qint64 RunSquares = 0;
    // Summed over the lists: the square of each one's items, as a list costs
    // building and laying out.
    qint64 ListItemSquares = 0;
    // Qt lays a paragraph out in one piece, lines separated by <br> with it.
    qint64 LongestParagraph = 0;
    // Summed over the runs of text without a place to break the line (as Qt
    // finds them): the square of each one's length, as Qt looks for a break
    // at every line; a cluster of characters adds more.
    qint64 UnbreakableSquares = 0;
    // The height in pixels of margins, table cells and of each paragraph's
    // lines wrapped at the narrowest width of the box (NarrowestLineWidth,
    // platform/RichTextLines.h), each as tall as its largest font or picture.
    double Height = 0;
    // RTF groups nested in each other.
    qint64 NestedGroups = 0;

    // Whether reading and laying out stay within eight times the bytes and 64
    // MB, the text within the height Qt's layout can reach and its groups
    // within the depth the reader takes; and if not, why.
    [[nodiscard]] TRichTextExcess Excess() const;
    [[nodiscard]] bool Fits() const { return Excess() == TRichTextExcess::None; }
};

// What the program's RTF reader (platform/RtfReader.h) keeps of the text in
// a document not laid out; its layout is measured on that document.
[[nodiscard]] TRichTextCost MeasureRtf(QByteArrayView rtf);
// Laying out the text, each line a paragraph, in the document's default font.
[[nodiscard]] TRichTextCost MeasurePlainText(QStringView text, const QTextDocument *style = nullptr);
// Laying out the document's paragraphs from start up to end: what a document
// read from outside, and not yet shown, would cost in a text box.
[[nodiscard]] TRichTextCost MeasureDocument(const QTextDocument &document, int start = 0, int end = -1);
// The layout of a text with inserted put into it at one place, within a
// paragraph of paragraphLength characters: an upper bound for every place,
// the paragraph there, its pieces and its last word joined with what comes in.
[[nodiscard]] TRichTextCost Joined(const TRichTextCost &text, const TRichTextCost &inserted, qint64 paragraphLength);

// Why a text was not taken, to follow "weil": "der Text zu umfangreich ist
// (…)", or for nesting "der Text zu tief verschachtelt ist (…)".
[[nodiscard]] QString RichTextTooLargeReason(TRichTextExcess excess = TRichTextExcess::Memory);
