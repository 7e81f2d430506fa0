/*
 * Writes a QTextDocument, or a selection of one, as RTF. DocumentWriter walks the root frame:
 * blocks become paragraphs, tables become rows of cells, and each fragment becomes a group of
 * character properties with escaped text, a hyperlink field or a picture group. Fonts and colours
 * are collected into tables while the body is built, so the header holding those tables is
 * produced after the walk and put in front of the body. Pictures are looked up in a resources
 * document, which for a selection is the source document rather than the copy being written.
 */
#include "RtfWriter.h"

#include "BinaryWriter.h"
#include "Cp1252.h"
#include "DocumentImages.h"
#include "RtfPicture.h"

#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFormat>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <optional>

namespace {

// Width given to table columns that have no fixed width: the text width of an
// A4 page with the usual margins.
constexpr int TableWidthTwips = 9000;
// List items are written with a hanging first line of this many twips.
constexpr int HangingIndentTwips = -360;
// Hex characters per line of picture data, that is 64 bytes.
constexpr qsizetype HexLineLength = 128;

QByteArray number(qint64 value) { return QByteArray::number(value); }

// Rounds half away from zero at 15 twips per pixel: 10.5 pixels give 158 twips and -10.5 give
// -158.
int twips(double pixels) { return RtfPicture::pixelsToTwips(pixels); }

// The size a picture of the natural size is shown at by its format: the
// format's where it gives both sides, in the picture's proportions where one.
QSizeF shownSize(const QTextImageFormat &format, QSize natural)
{
    double width = format.width();
    double height = format.height();
    if (width <= 0 && height <= 0) {
        width = natural.width();
        height = natural.height();
    } else if (width <= 0) {
        // Example: a natural 200x100 picture with only a height of 50 is shown 100 wide.
        width = height * natural.width() / natural.height();
    } else if (height <= 0) {
        height = width * natural.height() / natural.width();
    }
    return {width, height};
}

// A picture group of encoded bytes of the kind the blip word names, of the
// picture's size in pixels, shown at width x height document pixels.
QByteArray pictureGroupOf(const char *blip, const QByteArray &bytes, QSize size, double width, double height)
{
    // \picw and \pich hold the picture's pixels, the goals its shown size in twips; the hex data
    // follows on lines of HexLineLength characters.
    QByteArray rtf = QByteArrayLiteral("{\\pict") + blip + "\\picw" + number(size.width()) + "\\pich"
                     + number(size.height()) + "\\picwgoal" + number(twips(width)) + "\\pichgoal" + number(twips(height))
                     + '\n';
    const QByteArray hex = bytes.toHex();
    for (qsizetype i = 0; i < hex.size(); i += HexLineLength)
        rtf += hex.mid(i, HexLineLength) + '\n';
    rtf += '}';
    return rtf;
}

class DocumentWriter
{
public:
    // Pictures are looked up in resources, which is the document itself or,
    // for a selection, the document it was taken from.
    DocumentWriter(const QTextDocument &document, const QTextDocument &resources)
        : m_document(document), m_resources(resources)
    {
        // The document's default font becomes font 0, which \deff0 names and characterProperties
        // falls back to.
        m_fonts.append(document.defaultFont().family());
    }

    [[nodiscard]] QByteArray write();
    // Leaves out the document's first block; see RtfWriter::write(selection).
    void skipFirstBlock() { m_skipFirstBlock = true; }

private:
    void writeFrame(const QTextFrame *frame, bool root);
    void writeTable(const QTextTable *table);
    void writeCell(const QTextTableCell &cell);
    void writeBlock(const QTextBlock &block, bool inTable);
    void writeParagraphProperties(const QTextBlock &block, bool inTable);
    void writeListMarker(const QTextBlock &block);
    void writeFragment(const QTextFragment &fragment);
    void writePicture(const QTextImageFormat &format);
    [[nodiscard]] QByteArray characterProperties(const QTextCharFormat &format, bool withBackground = true);
    [[nodiscard]] int fontIndex(const QString &family);
    [[nodiscard]] int colourIndex(const QColor &colour);
    [[nodiscard]] QByteArray header() const;

    const QTextDocument &m_document;
    const QTextDocument &m_resources;
    QByteArray m_body;
    QStringList m_fonts;
    QList<QColor> m_colours;
    bool m_skipFirstBlock = false;
};

QByteArray DocumentWriter::write()
{
    // The body goes first, since it fills the font and colour tables the header lists.
    writeFrame(m_document.rootFrame(), true);
    return header() + m_body + "}\n";
}

QByteArray DocumentWriter::header() const
{
    QByteArray text = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\\deflang1031\n{\\fonttbl";
    for (qsizetype i = 0; i < m_fonts.size(); ++i) {
        text += "{\\f" + number(i) + "\\fnil\\fcharset0 ";
        for (const QChar c : m_fonts[i]) {
            const char byte = Cp1252::encodeChar(c);
            // Font names go through code page 1252; a byte that would break the entry (backslash,
            // a brace, the ';' ending it) or lies outside printable ASCII is written as \'hh.
            if (byte == '\\' || byte == '{' || byte == '}' || byte == ';' || uchar(byte) < 0x20 || uchar(byte) > 0x7E)
                text += "\\'" + QByteArray::number(uchar(byte), 16).rightJustified(2, '0');
            else
                text += byte;
        }
        text += ";}";
    }
    // The colour table opens with an empty entry, so colourIndex() counts from 1.
    text += "}\n{\\colortbl ;";
    for (const QColor &colour : m_colours)
        text += "\\red" + number(colour.red()) + "\\green" + number(colour.green()) + "\\blue" + number(colour.blue()) + ';';
    text += "}\n\\viewkind4\n";
    return text;
}

void DocumentWriter::writeFrame(const QTextFrame *frame, bool root)
{
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        // Tables are written as RTF rows; other frames are flattened into their blocks.
        if (const QTextFrame *child = it.currentFrame()) {
            if (const auto *table = qobject_cast<const QTextTable *>(child))
                writeTable(table);
            else
                writeFrame(child, false);
            continue;
        }
        const QTextBlock block = it.currentBlock();
        if (m_skipFirstBlock && block == m_document.firstBlock())
            continue;
        writeBlock(block, false);
        // The last block of the document ends without a paragraph mark, so that
        // reading the text back gives the same number of paragraphs.
        auto next = it;
        ++next;
        // Blocks of nested frames always end with \par.
        if (!root || !next.atEnd())
            m_body += "\\par\n";
        else
            m_body += '\n';
    }
}

// RTF gives each row its own definition, so the column edges are worked out once and repeated in
// every row. Each edge adds up from the left margin: fixed widths in twips, percentages of
// TableWidthTwips, other columns an equal share of it, each at least 1 twip. Example: 3 columns
// without fixed widths at margin 0 end at 3000, 6000 and 9000.
void DocumentWriter::writeTable(const QTextTable *table)
{
    const QTextTableFormat format = table->format();
    const QList<QTextLength> widths = format.columnWidthConstraints();
    // Borders are written on every cell only when the table has a visible border.
    const bool borders = format.border() > 0 && format.borderStyle() != QTextFrameFormat::BorderStyle_None;

    QList<int> rights;
    int right = twips(format.leftMargin());
    for (int column = 0; column < table->columns(); ++column) {
        const QTextLength width = column < widths.size() ? widths[column] : QTextLength();
        int step = TableWidthTwips / table->columns();
        if (width.type() == QTextLength::FixedLength)
            step = twips(width.rawValue());
        else if (width.type() == QTextLength::PercentageLength)
            step = int(width.rawValue() * TableWidthTwips / 100.0);
        right += std::max(step, 1);
        rights.append(right);
    }

    for (int row = 0; row < table->rows(); ++row) {
        // Padding and left margin go into \trgaph and \trleft, which RtfTableBuilder reads back as
        // cell padding and left margin.
        m_body += "\\trowd\\trgaph" + number(twips(format.cellPadding())) + "\\trleft" + number(twips(format.leftMargin()));
        if (format.alignment() & Qt::AlignHCenter)
            m_body += "\\trqc";
        else if (format.alignment() & Qt::AlignRight)
            m_body += "\\trqr";
        m_body += '\n';
        for (int column = 0; column < table->columns(); ++column) {
            const QTextTableCell cell = table->cellAt(row, column);
            // cellAt() gives the spanning cell for a covered position, so a cell starting
            // elsewhere marks a continuation and one starting here with a span marks a start, the
            // words RtfTableBuilder reads back as merges.
            if (cell.column() != column)
                m_body += "\\clmrg";
            else if (cell.columnSpan() > 1)
                m_body += "\\clmgf";
            if (cell.row() != row)
                m_body += "\\clvmrg";
            else if (cell.rowSpan() > 1)
                m_body += "\\clvmgf";
            const QBrush background = cell.format().background();
            if (background.style() != Qt::NoBrush)
                m_body += "\\clcbpat" + number(colourIndex(background.color()));
            if (borders)
                m_body += "\\clbrdrt\\brdrw10\\brdrs\\clbrdrl\\brdrw10\\brdrs\\clbrdrb\\brdrw10\\brdrs\\clbrdrr\\brdrw10\\brdrs";
            m_body += "\\cellx" + number(rights[column]) + '\n';
        }
        for (int column = 0; column < table->columns(); ++column) {
            const QTextTableCell cell = table->cellAt(row, column);
            // A covered cell still gets an empty \cell, so each row has one \cell per \cellx.
            if (cell.row() == row && cell.column() == column)
                writeCell(cell);
            else
                m_body += "\\pard\\intbl\\cell\n";
        }
        m_body += "\\row\n";
    }
    // \pard ends the table paragraph state for the text after the table.
    m_body += "\\pard\n";
}

void DocumentWriter::writeCell(const QTextTableCell &cell)
{
    // Blocks of a table inside the cell become paragraphs of the cell.
    QTextBlock block = m_document.findBlock(cell.firstPosition());
    bool first = true;
    while (block.isValid() && block.position() <= cell.lastPosition()) {
        if (!first)
            m_body += "\\par\n";
        writeBlock(block, true);
        first = false;
        block = block.next();
    }
    // A cell with no block still needs a table paragraph before its \cell.
    if (first)
        m_body += "\\pard\\intbl";
    m_body += "\\cell\n";
}

void DocumentWriter::writeBlock(const QTextBlock &block, bool inTable)
{
    writeParagraphProperties(block, inTable);
    // \plain resets character formatting so that nothing carries over into the list marker or the
    // first fragment.
    m_body += "\\plain ";
    writeListMarker(block);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.isValid())
            writeFragment(fragment);
    }
    // The format of the paragraph mark, which gives an empty line its height,
    // is the one in effect at its end. In a cell the mark also carries the
    // cell's shading, which belongs to the row definition instead.
    m_body += "\\plain" + characterProperties(block.charFormat(), !inTable) + ' ';
}

void DocumentWriter::writeParagraphProperties(const QTextBlock &block, bool inTable)
{
    const QTextBlockFormat format = block.blockFormat();
    m_body += "\\pard";
    if (inTable)
        m_body += "\\intbl";
    const Qt::Alignment alignment = format.alignment();
    if (alignment & Qt::AlignHCenter)
        m_body += "\\qc";
    else if (alignment & Qt::AlignJustify)
        m_body += "\\qj";
    else if (alignment & (Qt::AlignRight | Qt::AlignTrailing))
        m_body += "\\qr";

    // Indent levels count in the document's indent width: one level at a width of 40 pixels with
    // no margin gives \li600.
    double left = format.leftMargin() + format.indent() * m_document.indentWidth();
    double firstIndent = format.textIndent();
    // A list item adds its list's indent levels and always hangs its first line, whatever text
    // indent the block has.
    if (const QTextList *list = block.textList()) {
        left += list->format().indent() * m_document.indentWidth();
        firstIndent = RtfPicture::twipsToPixels(HangingIndentTwips);
    }
    if (left != 0)
        m_body += "\\li" + number(twips(left));
    if (format.rightMargin() != 0)
        m_body += "\\ri" + number(twips(format.rightMargin()));
    if (firstIndent != 0)
        m_body += "\\fi" + number(twips(firstIndent));
    if (format.topMargin() != 0)
        m_body += "\\sb" + number(twips(format.topMargin()));
    if (format.bottomMargin() != 0)
        m_body += "\\sa" + number(twips(format.bottomMargin()));
    // With \slmult1, \sl counts 240 per single line, so 150 percent gives \sl360; a minimum height
    // is written positive and a fixed one negative, both in twips.
    switch (format.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        if (format.lineHeight() != 100)
            m_body += "\\sl" + number(qRound(format.lineHeight() * 240 / 100)) + "\\slmult1";
        break;
    case QTextBlockFormat::MinimumHeight:
        m_body += "\\sl" + number(twips(format.lineHeight())) + "\\slmult0";
        break;
    case QTextBlockFormat::FixedHeight:
        m_body += "\\sl-" + number(twips(format.lineHeight())) + "\\slmult0";
        break;
    default:
        break;
    }
    // Left tabs need no type word; each position follows its type word.
    for (const QTextOption::Tab &tab : format.tabPositions()) {
        if (tab.type == QTextOption::RightTab)
            m_body += "\\tqr";
        else if (tab.type == QTextOption::CenterTab)
            m_body += "\\tqc";
        else if (tab.type == QTextOption::DelimiterTab)
            m_body += "\\tqdec";
        m_body += "\\tx" + number(twips(tab.position));
    }
    if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        m_body += "\\pagebb";
}

void DocumentWriter::writeListMarker(const QTextBlock &block)
{
    const QTextList *list = block.textList();
    if (!list)
        return;
    const QTextListFormat::Style style = list->format().style();
    const bool bullet = style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle
                        || style == QTextListFormat::ListSquare;
    // The marker text is for readers without lists; the \pn group is the list.
    if (bullet) {
        // Bullets put the same marker byte in the \pntext fallback and in the \pn group's text
        // before the number.
        m_body += "{\\pntext\\'95\\tab}{\\*\\pn\\pnlvlblt\\pnindent0{\\pntxtb\\'95}}";
    } else {
        // Numbered items write the list's own item text as the fallback and a decimal \pn group
        // with a period after the number.
        m_body += "{\\pntext ";
        m_body += RtfWriter::escapeText(list->itemText(block));
        m_body += "\\tab}{\\*\\pn\\pnlvlbody\\pndec\\pnstart1\\pnindent0{\\pntxta.}}";
    }
}

void DocumentWriter::writeFragment(const QTextFragment &fragment)
{
    const QTextCharFormat format = fragment.charFormat();
    if (format.isImageFormat()) {
        const QTextImageFormat image = format.toImageFormat();
        // An image fragment can span several characters, one object replacement character per
        // picture, so the picture is written once per character.
        for (qsizetype i = 0; i < fragment.length(); ++i)
            writePicture(image);
        return;
    }
    const bool link = format.isAnchor() && !format.anchorHref().isEmpty();
    if (link) {
        QString target = format.anchorHref();
        // A quote in the target would end the field instruction's quoted string early, so it is
        // written as %22.
        target.replace(QLatin1Char('"'), QLatin1String("%22"));
        m_body += "{\\field{\\*\\fldinst{HYPERLINK \"";
        m_body += RtfWriter::escapeText(target);
        m_body += "\"}}{\\fldrslt";
    }
    // Each fragment sits in its own group so that its properties end with it.
    m_body += '{' + characterProperties(format) + ' ';
    m_body += RtfWriter::escapeText(fragment.text());
    m_body += '}';
    if (link)
        m_body += "}}";
}

void DocumentWriter::writePicture(const QTextImageFormat &format)
{
    // A picture kept as a file held it is written as it is: saved again, it
    // stays the same and costs no encoding.
    if (const std::optional<TKeptPicture> kept = KeptDocumentPicture(m_resources, format.name())) {
        // Kept bytes are written under their own kind; their stored size gives \picw and \pich.
        const QSizeF shown = shownSize(format, kept->Size);
        m_body += pictureGroupOf(kept->Kind == "jpeg" ? "\\jpegblip" : "\\pngblip", kept->Bytes, kept->Size,
                                 shown.width(), shown.height());
        return;
    }
    const QImage image = DocumentImage(m_resources, format.name());
    // A picture that cannot be found or decoded is left out of the RTF.
    if (image.isNull())
        return;
    const QSizeF shown = shownSize(format, image.size());
    m_body += RtfWriter::pictureGroup(image, shown.width(), shown.height());
}

QByteArray DocumentWriter::characterProperties(const QTextCharFormat &format, bool withBackground)
{
    QByteArray text;
    // The first of the font families, else the single family property; with neither, the text uses
    // font 0.
    QString family = format.fontFamilies().toStringList().value(0);
    if (family.isEmpty())
        family = format.stringProperty(QTextFormat::FontFamily);
    text += "\\f" + number(family.isEmpty() ? 0 : fontIndex(family));
    // \fs counts half-points, so 10.5 points give 21; a fragment without its own size is written
    // at the default font's size.
    const double size = format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize()
                                                                       : m_document.defaultFont().pointSizeF();
    if (size > 0)
        text += "\\fs" + number(qRound(size * 2));
    // Bold only where a weight is set explicitly and is DemiBold or heavier.
    if (format.hasProperty(QTextFormat::FontWeight) && format.fontWeight() >= QFont::DemiBold)
        text += "\\b";
    if (format.fontItalic())
        text += "\\i";
    switch (format.underlineStyle()) {
    case QTextCharFormat::NoUnderline:
    case QTextCharFormat::SpellCheckUnderline:
        if (format.fontUnderline())
            text += "\\ul";
        break;
    case QTextCharFormat::DotLine:
        text += "\\uld";
        break;
    case QTextCharFormat::DashUnderline:
    case QTextCharFormat::DashDotLine:
    case QTextCharFormat::DashDotDotLine:
        text += "\\uldash";
        break;
    case QTextCharFormat::WaveUnderline:
        text += "\\ulwave";
        break;
    default:
        text += "\\ul";
        break;
    }
    if (format.fontStrikeOut())
        text += "\\strike";
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        text += "\\super";
    else if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        text += "\\sub";
    // Colours are written only where the format sets them, as indices into the colour table.
    if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush)
        text += "\\cf" + number(colourIndex(format.foreground().color()));
    if (withBackground && format.hasProperty(QTextFormat::BackgroundBrush)
        && format.background().style() != Qt::NoBrush)
        text += "\\highlight" + number(colourIndex(format.background().color()));
    return text;
}

int DocumentWriter::fontIndex(const QString &family)
{
    // A linear search; a new family is appended, which gives it the next \f number in the header.
    qsizetype index = m_fonts.indexOf(family);
    if (index < 0) {
        m_fonts.append(family);
        index = m_fonts.size() - 1;
    }
    return int(index);
}

int DocumentWriter::colourIndex(const QColor &colour)
{
    const QColor opaque = colour.toRgb();
    for (qsizetype i = 0; i < m_colours.size(); ++i) {
        // Colours compare by their RGB value with alpha always opaque, so colours differing only
        // in transparency share one entry.
        if (m_colours[i].rgb() == opaque.rgb())
            return int(i + 1);
    }
    m_colours.append(opaque);
    return int(m_colours.size());
}

}

namespace RtfWriter {

QByteArray write(const QTextDocument &document)
{
    return DocumentWriter(document, document).write();
}

QByteArray write(const QTextCursor &selection)
{
    // The copy takes the source's default font and indent width, so default sizes and indent
    // levels are written as in the source.
    QTextDocument copy;
    if (const QTextDocument *source = selection.document()) {
        copy.setDefaultFont(source->defaultFont());
        copy.setIndentWidth(source->indentWidth());
    }
    if (selection.hasSelection())
        QTextCursor(&copy).insertFragment(selection.selection());
    // Pictures in the copy are looked up in the source document, or in the copy when the cursor
    // has no document.
    DocumentWriter writer(copy, selection.document() ? *selection.document() : copy);

    // A selection that begins with a whole paragraph of another format (a list
    // item) comes into the copy behind an empty paragraph of its own making.
    const QTextBlock first = selection.document() ? selection.document()->findBlock(selection.selectionStart())
                                                  : QTextBlock();
    // Skips only when the selection starts exactly at the start of a non-empty block, the copy's
    // first block is empty and more blocks follow it.
    if (first.isValid() && first.position() == selection.selectionStart() && first.length() > 1
        && copy.firstBlock().length() == 1 && copy.blockCount() > 1)
        writer.skipFirstBlock();
    return writer.write();
}

bool saveFile(const QString &path, const QTextDocument &document)
{
    return BinaryWriter::saveFile(path, write(document));
}

QByteArray escapeText(QStringView text)
{
    QByteArray rtf;
    // Reserves one byte per character; escapes only make the result longer.
    rtf.reserve(text.size());
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code == '\\' || code == '{' || code == '}') {
            rtf += '\\';
            rtf += char(code);
        } else if (code == '\t') {
            rtf += "\\tab ";
        } else if (code == QChar::LineSeparator || code == '\n') {
            rtf += "\\line ";
        } else if (code == QChar::Nbsp) {
            rtf += "\\~";
        } else if (code == QChar::SoftHyphen) {
            rtf += "\\-";
        } else if (code < 0x20 || code == QChar::ObjectReplacementCharacter) {
            continue;
        } else if (code < 0x80) {
            rtf += char(code);
        } else if (Cp1252::canEncode(c)) {
            // Characters code page 1252 holds are written as \'hh with two lowercase hex digits.
            rtf += "\\'" + QByteArray::number(uchar(Cp1252::encodeChar(c)), 16).rightJustified(2, '0');
        } else {
            rtf += "\\u" + number(qint16(code)) + '?';
        }
    }
    return rtf;
}

QByteArray pictureGroup(const QImage &image, double width, double height)
{
    // encodePng throws std::bad_alloc where the writer refuses the picture; a null image gives no
    // group.
    const QByteArray png = RtfPicture::encodePng(image);
    if (png.isEmpty())
        return {};
    return pictureGroupOf("\\pngblip", png, image.size(), width, height);
}

}
