/*
 * Reads an RTF byte stream token by token and writes it into a QTextDocument at a cursor. A stack
 * of group states, one per open brace, carries the current destination and the character and
 * paragraph formatting. Each closing brace pops its state, so formatting set inside a group ends
 * with it. Text bytes gather in a buffer and are decoded with the current font's code page only
 * when a format change, a brace or a structural word forces a flush; enterContent then places the
 * cursor inside or outside a table and the text is inserted. Font, colour, picture, field and
 * numbering groups collect into parser members, which endGroup turns into fonts, colours, images,
 * links and list kinds.
 */
#include "RtfParser.h"

#include "Cp1252.h"
#include "DocumentImages.h"
#include "PictureBudget.h"
#include "RichTextMeasure.h"
#include "RtfReader.h"

#include <QCryptographicHash>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace {

// Caps on what a file can make the parser hold: font table entries, colour table entries, bytes of
// one font name, and characters of one field instruction.
constexpr int MaxFonts = 1000;
constexpr int MaxColours = 1000;
constexpr qsizetype MaxFontNameBytes = 256;
constexpr qsizetype MaxFieldInstruction = 2048;

// Gives -1 for any character that is not a hex digit, which lets picture data skip spaces and line
// breaks between digits.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Characters that would change the document's structure when inserted as text.
bool isInsertable(QChar c)
{
    // Control characters other than tab are dropped. QTextDocument uses U+FDD0 and U+FDD1 as frame
    // markers and U+FFFC for objects such as images, so text carrying them would fake structure.
    const char16_t code = c.unicode();
    if (code < 0x20)
        return code == '\t';
    return code != QChar::ParagraphSeparator && code != QChar::ObjectReplacementCharacter
           && code != 0xFDD0 && code != 0xFDD1 && code != 0xFEFF;
}

// The side a picture is shown at from its goal in twips and its scale in
// percent; the cap where there is no goal.
int shownSide(int goal, int scale)
{
    // With a goal of 0 or less, only the cap bounds the picture. Otherwise, if twipsToPixels gives
    // 200 and the scale is 50, the side is ceil(100.0) = 100, then held between 1 and
    // MaxShownPictureSide.
    if (goal <= 0)
        return MaxShownPictureSide;
    return int(std::clamp(std::ceil(RtfPicture::twipsToPixels(goal) * scale / 100.0), 1.0, double(MaxShownPictureSide)));
}

// Pictures are kept under a name made from what they hold, so a picture that
// occurs twice is stored once: a decoded one from its size and pixels.
QString decodedPictureName(const QImage &image)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // The size and pixel format are hashed first, so images whose bytes match but whose shape
    // differs get different names.
    hash.addData(QByteArray::number(image.width()) + 'x' + QByteArray::number(image.height()) + '/'
                 + QByteArray::number(int(image.format())));
    hash.addData(QByteArrayView(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes()));
    // Pictures of indexed colours differ in their colours as much as in their pixels.
    const QList<QRgb> colours = image.colorTable();
    hash.addData(QByteArrayView(reinterpret_cast<const char *>(colours.constData()), colours.size() * qsizetype(sizeof(QRgb))));
    return QStringLiteral("rtfpicture:") + QString::fromLatin1(hash.result().toHex());
}

// A picture kept as its bytes from its kind and bytes.
QString keptPictureName(const TKeptPicture &picture)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData("kept/" + picture.Kind + '/');
    hash.addData(picture.Bytes);
    return QStringLiteral("rtfpicture:") + QString::fromLatin1(hash.result().toHex());
}

// Gives the target of a HYPERLINK field instruction, or an empty string for any other field, which
// clears the link on the parent group. A quoted target runs to the next quote, so HYPERLINK "a b"
// gives a b, and an unclosed quote takes the rest. An unquoted target stops at the first space, so
// HYPERLINK page2 x gives page2.
QString hyperlinkTarget(const QString &instruction)
{
    const QString text = instruction.trimmed();
    if (!text.startsWith(QLatin1String("HYPERLINK"), Qt::CaseInsensitive))
        return {};
    // 9 is the length of HYPERLINK.
    const QString rest = text.mid(9).trimmed();
    if (rest.startsWith(QLatin1Char('"'))) {
        const qsizetype end = rest.indexOf(QLatin1Char('"'), 1);
        return end > 0 ? rest.mid(1, end - 1) : rest.mid(1);
    }
    return rest.section(QLatin1Char(' '), 0, 0);
}

}

// m_table is built from m_cursor, which is declared first and so is already initialised. The
// insertion block counts as ours, open to reformatting, only when its length is 1, meaning it
// holds nothing but its block separator.
RtfParser::RtfParser(QTextCursor cursor)
    : m_cursor(cursor), m_table(m_cursor), m_blockIsOurs(m_cursor.block().length() == 1)
{
    // A paragraph that already holds text keeps its own format.
    m_states.emplace_back();
}

// Each token goes to the handler for its kind until the tokens run out or the document's outer
// group closes and sets m_done. finish runs in either case and does nothing the second time.
void RtfParser::parse(QByteArrayView rtf)
{
    RtfTokenizer tokenizer(rtf);
    while (!m_done) {
        const RtfTokenizer::Token token = tokenizer.next();
        if (token.kind == RtfTokenizer::Kind::End)
            break;
        // Inside a group opened past the depth cap, only braces are counted. The matching closing
        // brace brings the depth back to 0, and nothing in between is read.
        if (m_ignoredDepth > 0) {
            if (token.kind == RtfTokenizer::Kind::GroupStart)
                ++m_ignoredDepth;
            else if (token.kind == RtfTokenizer::Kind::GroupEnd)
                --m_ignoredDepth;
            continue;
        }
        // A \* marker applies to the next token only. If that token is a word that is unknown, not
        // a destination, or RtfWord::SkipDestination, the whole group is skipped; a known
        // destination opens normally.
        const bool starred = m_starred;
        m_starred = false;
        switch (token.kind) {
        case RtfTokenizer::Kind::GroupStart:
            startGroup();
            break;
        case RtfTokenizer::Kind::GroupEnd:
            endGroup();
            break;
        case RtfTokenizer::Kind::ControlWord:
            if (starred) {
                const std::optional<RtfWord> found = findRtfWord(token.bytes);
                if (!found || !startsDestination(*found) || *found == RtfWord::SkipDestination) {
                    state().destination = Destination::Skip;
                    break;
                }
            }
            controlWord(token);
            break;
        case RtfTokenizer::Kind::ControlSymbol:
            if (token.symbol == '*')
                m_starred = true;
            else
                controlSymbol(token.symbol);
            break;
        case RtfTokenizer::Kind::Text:
            textBytes(token.bytes);
            break;
        // A hex escape inside picture data is a raw picture byte; elsewhere it is one text byte
        // for code page decoding.
        case RtfTokenizer::Kind::HexByte: {
            const char byte = char(token.symbol);
            if (state().destination == Destination::Picture)
                pictureBytes(QByteArrayView(&byte, 1), false);
            else
                textBytes(QByteArrayView(&byte, 1));
            break;
        }
        // Binary data is kept only for pictures and is dropped everywhere else.
        case RtfTokenizer::Kind::Binary:
            if (state().destination == Destination::Picture)
                pictureBytes(token.bytes, false);
            break;
        case RtfTokenizer::Kind::End:
            break;
        }
    }
    finish();
}

void RtfParser::startGroup()
{
    m_skipCount = 0;
    if (state().destination == Destination::Text)
        flushText();
    // At the depth cap nothing is pushed. parse then swallows the group, its closing brace
    // included, so endGroup is never called for it and the stack stays balanced.
    if (int(m_states.size()) >= RtfReader::MaxDepth) {
        m_ignoredDepth = 1;
        return;
    }
    m_states.push_back(m_states.back());
    // Text before the first opening brace is never inserted, because textBytes and appendCharacter
    // wait for this flag.
    m_started = true;
}

void RtfParser::endGroup()
{
    m_skipCount = 0;
    // The base state pushed by the constructor is never popped.
    if (m_states.size() <= 1)
        return; // a stray closing brace
    const GroupState ending = m_states.back();
    const Destination parent = m_states[m_states.size() - 2].destination;
    switch (ending.destination) {
    case Destination::Text:
        flushText();
        break;
    case Destination::FontTable:
        commitFontName();
        break;
    // Groups nested inside a picture inherit its destination, so only the outermost one inserts
    // the picture, once, with all of its data.
    case Destination::Picture:
        if (parent != Destination::Picture)
            insertPicture();
        break;
    case Destination::FieldInstruction:
        // The link is stored on the enclosing group. Groups opened after this one under that group
        // inherit it, and it ends when that group closes.
        if (parent != Destination::FieldInstruction)
            m_states[m_states.size() - 2].character.link = hyperlinkTarget(m_fieldInstruction);
        break;
    case Destination::Numbering:
        if (parent != Destination::Numbering)
            m_states[m_states.size() - 2].paragraph.list = m_numbering;
        break;
    default:
        break;
    }
    // Closing the group just above the base state ends the document. finish runs while that
    // group's state is still on the stack and sets m_done, so parse ignores anything after the
    // last brace.
    if (m_states.size() == 2)
        finish(); // the document's own group closes with its last paragraph
    m_states.pop_back();
}

void RtfParser::controlWord(const RtfTokenizer::Token &token)
{
    const std::optional<RtfWord> found = findRtfWord(token.bytes);
    if (!found)
        return;
    const RtfWord word = *found;
    GroupState &current = state();
    const int value = token.parameter;

    if (m_skipCount > 0 && current.destination == Destination::Text && !startsDestination(word)) {
        --m_skipCount; // belongs to the stand-in text of a \u character
        return;
    }
    if (current.destination == Destination::Skip)
        return;

    // Pending text is flushed before the destination changes, because textBytes routes bytes by
    // destination.
    if (startsDestination(word)) {
        if (current.destination == Destination::Text)
            flushText();
        switch (word) {
        case RtfWord::FontTable:
            current.destination = Destination::FontTable;
            break;
        case RtfWord::ColourTable:
            current.destination = Destination::ColourTable;
            m_colours.clear();
            break;
        case RtfWord::Picture:
            // A picture is read only from body text; one inside a font table, a field instruction
            // or any other non-text destination is skipped whole.
            if (current.destination != Destination::Text) {
                current.destination = Destination::Skip;
                break;
            }
            current.destination = Destination::Picture;
            m_picture = PictureState();
            break;
        case RtfWord::FieldInstruction:
            current.destination = Destination::FieldInstruction;
            m_fieldInstruction.clear();
            break;
        case RtfWord::Numbering:
            current.destination = Destination::Numbering;
            m_numbering = RtfListKind::None;
            break;
        // Leaves the destination as it is, so the group's content is read like its parent's.
        case RtfWord::ReadDestination:
            break;
        // Every other destination word hides its group.
        default:
            current.destination = Destination::Skip;
            break;
        }
        return;
    }

    switch (current.destination) {
    case Destination::FontTable:
        // The name gathered so far belongs to the previous \f index, so it is committed before the
        // index changes.
        if (word == RtfWord::Font) {
            commitFontName();
            m_fontIndex = value;
        } else if (word == RtfWord::FontCharacterSet) {
            m_codePages.setFontCharacterSet(m_fontIndex, value);
        }
        return;
    case Destination::ColourTable:
        // Components are held to 0..255; colourTableBytes turns them into an entry at the next
        // semicolon.
        if (word == RtfWord::Red)
            m_red = std::clamp(value, 0, 255);
        else if (word == RtfWord::Green)
            m_green = std::clamp(value, 0, 255);
        else if (word == RtfWord::Blue)
            m_blue = std::clamp(value, 0, 255);
        return;
    case Destination::Picture:
        pictureWord(word, token);
        return;
    case Destination::Numbering:
        // A bullet choice wins. The body word gives decimal only when no kind is set yet, so it
        // never overrides a bullet.
        if (word == RtfWord::NumberingBullet)
            m_numbering = RtfListKind::Bullet;
        else if (word == RtfWord::NumberingDecimal || (word == RtfWord::NumberingBody && m_numbering == RtfListKind::None))
            m_numbering = RtfListKind::Decimal;
        return;
    case Destination::FieldInstruction:
    case Destination::Skip:
        return;
    case Destination::Text:
        break;
    }

    switch (word) {
    case RtfWord::CodePage:
        m_codePages.setDocumentCodePage(value);
        return;
    case RtfWord::DefaultFont:
        m_defaultFont = value;
        return;
    case RtfWord::Unicode:
        appendUnicode(value);
        m_skipCount = current.unicodeSkip;
        return;
    case RtfWord::UnicodeSkip:
        current.unicodeSkip = std::clamp(value, 0, 10);
        return;
    case RtfWord::Par:
        paragraphEnd();
        return;
    case RtfWord::Line:
        appendCharacter(QChar::LineSeparator);
        return;
    // Nested table cells and rows are not built as tables: a nested cell becomes a tab and a
    // nested row a line break.
    case RtfWord::Tab:
    case RtfWord::NestedCell:
        appendCharacter(QLatin1Char('\t'));
        return;
    case RtfWord::NestedRow:
        appendCharacter(QChar::LineSeparator);
        return;
    case RtfWord::Page:
        pageBreak();
        return;
    case RtfWord::EmDash: appendCharacter(QChar(0x2014)); return;
    case RtfWord::EnDash: appendCharacter(QChar(0x2013)); return;
    case RtfWord::Bullet: appendCharacter(QChar(0x2022)); return;
    case RtfWord::LeftQuote: appendCharacter(QChar(0x2018)); return;
    case RtfWord::RightQuote: appendCharacter(QChar(0x2019)); return;
    case RtfWord::LeftDoubleQuote: appendCharacter(QChar(0x201C)); return;
    case RtfWord::RightDoubleQuote: appendCharacter(QChar(0x201D)); return;
    case RtfWord::EmSpace: appendCharacter(QChar(0x2003)); return;
    case RtfWord::EnSpace: appendCharacter(QChar(0x2002)); return;
    case RtfWord::Cell:
    case RtfWord::Row:
    case RtfWord::RowDefaults:
    case RtfWord::CellRight:
    case RtfWord::CellPattern:
    case RtfWord::CellShading:
    case RtfWord::CellMerge:
    case RtfWord::RowLeft:
    case RtfWord::RowGap:
    case RtfWord::RowCentre:
    case RtfWord::RowRight:
    case RtfWord::BorderSide:
    case RtfWord::BorderNone:
    case RtfWord::BorderStyle:
        tableWord(word, token);
        return;
    default:
        break;
    }
    // A formatting word applies only to text after it, so pending text is written first with the
    // old format. Each word then goes to both handlers, and each handler ignores words that are
    // not its own.
    flushText();
    characterWord(word, token);
    paragraphWord(word, token);
}

void RtfParser::characterWord(RtfWord word, const RtfTokenizer::Token &token)
{
    RtfCharacterState &character = state().character;
    // A word with no parameter or a nonzero one switches the property on; \b0 turns bold off,
    // while \b or \b1 turns it on.
    const bool on = !token.hasParameter || token.parameter != 0;
    const int value = token.parameter;
    switch (word) {
    case RtfWord::Plain: {
        // \plain resets the character formatting but keeps the link, so text inside a hyperlink
        // stays linked.
        const QString link = character.link;
        character = RtfCharacterState();
        character.link = link;
        break;
    }
    case RtfWord::Bold: character.bold = on; break;
    case RtfWord::Italic: character.italic = on; break;
    case RtfWord::Underline:
        character.underline = on ? QTextCharFormat::SingleUnderline : QTextCharFormat::NoUnderline;
        break;
    case RtfWord::UnderlineNone: character.underline = QTextCharFormat::NoUnderline; break;
    case RtfWord::UnderlineDotted:
        character.underline = on ? QTextCharFormat::DotLine : QTextCharFormat::NoUnderline;
        break;
    case RtfWord::UnderlineDashed:
        character.underline = on ? QTextCharFormat::DashUnderline : QTextCharFormat::NoUnderline;
        break;
    case RtfWord::UnderlineWave:
        character.underline = on ? QTextCharFormat::WaveUnderline : QTextCharFormat::NoUnderline;
        break;
    case RtfWord::Strike: character.strike = on; break;
    case RtfWord::Hidden: character.hidden = on; break;
    case RtfWord::Font: character.font = value; break;
    // Half points are held to 1..2*MaxFontPoints, and no parameter means 24, which is 12 points.
    // \fs21 stays 21, which is 10.5 points.
    case RtfWord::FontSize: character.halfPoints = token.hasParameter ? std::clamp(value, 1, int(2 * MaxFontPoints)) : 24; break;
    case RtfWord::Foreground: character.foreground = value; break;
    case RtfWord::Background: character.background = value; break;
    case RtfWord::Superscript: character.verticalAlignment = QTextCharFormat::AlignSuperScript; break;
    case RtfWord::Subscript: character.verticalAlignment = QTextCharFormat::AlignSubScript; break;
    case RtfWord::NoSuperSub: character.verticalAlignment = QTextCharFormat::AlignNormal; break;
    default: break;
    }
}

void RtfParser::paragraphWord(RtfWord word, const RtfTokenizer::Token &token)
{
    RtfParagraphState &paragraph = state().paragraph;
    // Lengths in twips are held to one page in either direction, so a parameter of 1000000000
    // becomes MaxTwips.
    const int value = std::clamp(token.parameter, -RtfParagraphState::MaxTwips, RtfParagraphState::MaxTwips);
    switch (word) {
    case RtfWord::Pard: paragraph = RtfParagraphState(); break;
    case RtfWord::AlignLeft: paragraph.alignment = Qt::AlignLeft; break;
    case RtfWord::AlignCentre: paragraph.alignment = Qt::AlignHCenter; break;
    case RtfWord::AlignRight: paragraph.alignment = Qt::AlignRight; break;
    case RtfWord::AlignJustify: paragraph.alignment = Qt::AlignJustify; break;
    case RtfWord::LeftIndent: paragraph.leftIndent = value; break;
    case RtfWord::RightIndent: paragraph.rightIndent = value; break;
    case RtfWord::FirstIndent: paragraph.firstIndent = value; break;
    case RtfWord::SpaceBefore: paragraph.spaceBefore = value; break;
    case RtfWord::SpaceAfter: paragraph.spaceAfter = value; break;
    case RtfWord::LineSpacing: paragraph.lineSpacing = value; break;
    case RtfWord::LineMultiple: paragraph.lineMultiple = token.parameter != 0; break;
    // A tab kind word applies to the next tab position only.
    case RtfWord::TabRight: paragraph.nextTabType = QTextOption::RightTab; break;
    case RtfWord::TabCentre: paragraph.nextTabType = QTextOption::CenterTab; break;
    case RtfWord::TabDecimal: paragraph.nextTabType = QTextOption::DelimiterTab; break;
    case RtfWord::TabPosition:
        // Past MaxTabs a position is dropped, but the pending kind still resets.
        if (paragraph.tabs.size() < RtfParagraphState::MaxTabs)
            paragraph.tabs.append({value, paragraph.nextTabType});
        paragraph.nextTabType = QTextOption::LeftTab;
        break;
    case RtfWord::InTable: paragraph.inTable = !token.hasParameter || token.parameter != 0; break;
    case RtfWord::PageBreakBefore: paragraph.pageBreakBefore = !token.hasParameter || token.parameter != 0; break;
    case RtfWord::ListOverride:
        // Any positive list override makes a bullet list, but only if no numbering group has
        // already set the kind.
        if (token.parameter > 0 && paragraph.list == RtfListKind::None)
            paragraph.list = RtfListKind::Bullet;
        break;
    default: break;
    }
}

void RtfParser::tableWord(RtfWord word, const RtfTokenizer::Token &token)
{
    // Text before a cell or row word belongs to the current cell, so it is written before the
    // table changes.
    flushText();
    switch (word) {
    case RtfWord::Cell:
        if (!state().paragraph.inTable)
            state().paragraph.inTable = true; // a cell mark alone still means a cell
        // enterContent opens the table or cell if needed. The cell's last paragraph then gets its
        // format before endCell moves on.
        enterContent();
        applyBlockFormat();
        m_table.endCell();
        break;
    case RtfWord::Row:
        if (!m_table.active())
            enterContent(); // a row without cells is still a row
        m_table.endRow(m_colours);
        break;
    default:
        // Row and cell definition words are passed on as raw bytes with their parameter, for
        // m_table to interpret.
        m_table.definitionWord(token.bytes, token.parameter);
        break;
    }
}

void RtfParser::pictureWord(RtfWord word, const RtfTokenizer::Token &token)
{
    // Sizes and goals are held to 0..1,000,000 and scales to 1..10000 percent, so a scale never
    // reaches 0.
    const int value = std::clamp(token.parameter, 0, 1'000'000);
    switch (word) {
    case RtfWord::PngBlip: m_picture.kind = RtfPicture::Kind::Png; break;
    case RtfWord::JpegBlip: m_picture.kind = RtfPicture::Kind::Jpeg; break;
    case RtfWord::Dib: m_picture.kind = RtfPicture::Kind::DeviceIndependentBitmap; break;
    case RtfWord::WindowsMetafile: m_picture.kind = RtfPicture::Kind::WindowsMetafile; break;
    case RtfWord::EnhancedMetafile: m_picture.kind = RtfPicture::Kind::EnhancedMetafile; break;
    case RtfWord::OtherPicture: m_picture.kind = RtfPicture::Kind::Unsupported; break;
    case RtfWord::PictureWidth: m_picture.width = value; break;
    case RtfWord::PictureHeight: m_picture.height = value; break;
    case RtfWord::PictureGoalWidth: m_picture.goalWidth = value; break;
    case RtfWord::PictureGoalHeight: m_picture.goalHeight = value; break;
    case RtfWord::PictureScaleX: m_picture.scaleX = std::clamp(value, 1, 10000); break;
    case RtfWord::PictureScaleY: m_picture.scaleY = std::clamp(value, 1, 10000); break;
    default: break;
    }
}

void RtfParser::controlSymbol(unsigned char symbol)
{
    // Control symbols carry nothing inside font and colour tables.
    if (state().destination == Destination::FontTable || state().destination == Destination::ColourTable) {
        return;
    }
    if (m_skipCount > 0 && state().destination == Destination::Text) {
        --m_skipCount;
        return;
    }
    switch (symbol) {
    // Escaped braces and backslashes are literal bytes, decoded along with the rest of the pending
    // text.
    case '\\':
    case '{':
    case '}': {
        const char byte = char(symbol);
        textBytes(QByteArrayView(&byte, 1));
        break;
    }
    case '~': appendCharacter(QChar(QChar::Nbsp)); break;
    case '-': appendCharacter(QChar(QChar::SoftHyphen)); break;
    case '_': appendCharacter(QChar(0x2011)); break;
    case '\t': appendCharacter(QLatin1Char('\t')); break;
    // A backslash before a line break is a paragraph mark, but only in body text.
    case '\r':
    case '\n':
        if (state().destination == Destination::Text)
            paragraphEnd();
        break;
    default:
        break; // other symbols (a backslash before a blank among them) carry nothing
    }
}

void RtfParser::textBytes(QByteArrayView bytes)
{
    switch (state().destination) {
    case Destination::Text: {
        if (!m_started)
            return;
        const qsizetype skipped = std::min<qsizetype>(m_skipCount, bytes.size());
        m_skipCount -= int(skipped);
        if (!state().character.hidden)
            m_pendingBytes.append(bytes.sliced(skipped).data(), bytes.size() - skipped);
        break;
    }
    case Destination::FontTable:
        fontTableBytes(bytes);
        break;
    case Destination::ColourTable:
        colourTableBytes(bytes);
        break;
    case Destination::Picture:
        pictureBytes(bytes, true);
        break;
    case Destination::FieldInstruction:
        // Each run adds at most MaxFieldInstruction bytes, and nothing is added once the
        // instruction reaches that size, so it stays below twice the cap.
        if (m_fieldInstruction.size() < MaxFieldInstruction)
            m_fieldInstruction += Cp1252::decode(bytes.first(std::min<qsizetype>(bytes.size(), MaxFieldInstruction)));
        break;
    default:
        break;
    }
}

void RtfParser::appendCharacter(QChar character)
{
    // The pending bytes are decoded first, so they keep their place before the new character.
    if (state().destination != Destination::Text || state().character.hidden || !m_started)
        return;
    m_pendingText += decodePending();
    m_pendingText += character;
}

void RtfParser::appendUnicode(int value)
{
    const char16_t code = char16_t(value < 0 ? value + 65536 : value);
    appendCharacter(QChar(code));
}

QString RtfParser::decodePending()
{
    const RtfCharacterState &character = m_states.back().character;
    // The innermost group's font picks the code page, or the default font when the group sets none
    // (-1). The bytes are decoded as one run, so a font change must flush them first.
    QString text = m_codePages.decode(m_pendingBytes, character.font >= 0 ? character.font : m_defaultFont);
    m_pendingBytes.clear();
    return text;
}

void RtfParser::fontTableBytes(QByteArrayView bytes)
{
    // A semicolon ends each name; until then, bytes past MaxFontNameBytes are dropped.
    for (const char byte : bytes) {
        if (byte == ';')
            commitFontName();
        else if (m_fontName.size() < MaxFontNameBytes)
            m_fontName.append(byte);
    }
}

void RtfParser::commitFontName()
{
    const QString name = Cp1252::decode(m_fontName).trimmed();
    m_fontName.clear();
    // Empty names are ignored. Past MaxFonts, only indexes already in the map can be renamed, so
    // the map never grows beyond the cap.
    if (!name.isEmpty() && (m_fonts.size() < MaxFonts || m_fonts.count(m_fontIndex)))
        m_fonts[m_fontIndex] = name;
}

void RtfParser::colourTableBytes(QByteArrayView bytes)
{
    for (const char byte : bytes) {
        // Only semicolons matter here, since the components come from control words. An entry with
        // no components gives an invalid QColor, and missing components count as 0, so \red255;
        // gives (255, 0, 0). The components reset after every semicolon, even past the cap.
        if (byte != ';')
            continue;
        if (m_colours.size() < MaxColours) {
            if (m_red < 0 && m_green < 0 && m_blue < 0)
                m_colours.emplace_back(); // "auto", the reader's default colour
            else
                m_colours.emplace_back(std::max(m_red, 0), std::max(m_green, 0), std::max(m_blue, 0));
        }
        m_red = m_green = m_blue = -1;
    }
}

void RtfParser::pictureBytes(QByteArrayView bytes, bool hex)
{
    // Once a picture is over the limit, its data stays cleared and its later bytes are ignored;
    // insertPicture then counts it as left out.
    if (m_picture.tooLarge)
        return;
    if (!hex) {
        // Raw bytes from binary or hex escape tokens are taken whole or not at all.
        if (m_picture.data.size() + bytes.size() > RtfPicture::MaxDataBytes) {
            m_picture.tooLarge = true;
            m_picture.data.clear();
            return;
        }
        m_picture.data.append(bytes.data(), bytes.size());
        return;
    }
    // Characters that are not hex digits, such as line breaks, are skipped. Two digits make one
    // byte, high digit first, so 4 then f gives 79. An odd digit waits in highNibble across calls.
    for (const char c : bytes) {
        const int digit = hexDigit(c);
        if (digit < 0)
            continue;
        if (m_picture.highNibble < 0) {
            m_picture.highNibble = digit;
            continue;
        }
        // The limit is checked before appending, so the data never exceeds MaxDataBytes.
        if (m_picture.data.size() >= RtfPicture::MaxDataBytes) {
            m_picture.tooLarge = true;
            m_picture.data.clear();
            return;
        }
        m_picture.data.append(char(m_picture.highNibble * 16 + digit));
        m_picture.highNibble = -1;
    }
}

void RtfParser::insertPicture()
{
    // The box is the largest size the picture is shown at, and both keptPicture and decode receive
    // it.
    const QSize box(shownSide(m_picture.goalWidth, m_picture.scaleX), shownSide(m_picture.goalHeight, m_picture.scaleY));
    bool tooLarge = m_picture.tooLarge;
    QString name;
    QSize size;
    QTextDocument &document = *m_cursor.document();
    std::optional<TKeptPicture> kept;
    // A picture that keptPicture accepts is stored as its file bytes; any other picture is decoded
    // to an image, and decoding can itself report it as too large.
    if (!tooLarge)
        kept = RtfPicture::keptPicture(m_picture.kind, m_picture.data, box);
    if (kept) {
        // Kept as the file holds it, a picture costs the file's bytes.
        tooLarge = !TPictureBudget::Charge(kept->Bytes.size());
        if (!tooLarge) {
            name = keptPictureName(*kept);
            size = kept->Size;
            KeepDocumentPicture(document, name, *kept);
        }
    } else if (!tooLarge) {
        const QImage image = RtfPicture::decode(m_picture.kind, m_picture.data, box, &tooLarge);
        // A null image that is not too large is left out without being counted.
        if (!image.isNull()) {
            name = decodedPictureName(image);
            size = image.size();
            // Resource names come from a content hash, so a repeated picture is stored under one
            // name and shared by each use.
            document.addResource(QTextDocument::ImageResource, QUrl(name), image);
        }
    }
    m_picture.data.clear();
    // The picture is counted even though nothing is inserted, as after a budget refusal.
    if (tooLarge)
        ++m_picturesLeftOut;
    if (name.isEmpty())
        return;
    // The goal sets the size where the file gives one; otherwise the decoded or kept pixel size
    // does. A 200 px wide image with a scale of 150 and no goal ends up 300 px wide.
    double width = m_picture.goalWidth > 0 ? RtfPicture::twipsToPixels(m_picture.goalWidth) : size.width();
    double height = m_picture.goalHeight > 0 ? RtfPicture::twipsToPixels(m_picture.goalHeight) : size.height();
    // Shown no larger than a page, whatever goal and scale the file gives.
    width = std::clamp(width * m_picture.scaleX / 100.0, 1.0, double(MaxPageLength));
    height = std::clamp(height * m_picture.scaleY / 100.0, 1.0, double(MaxPageLength));

    QTextImageFormat format;
    format.setName(name);
    format.setWidth(width);
    format.setHeight(height);
    state().destination = Destination::Text; // the picture goes where the group stands
    enterContent();
    m_cursor.insertImage(format);
    // The group is still the picture group, and endGroup pops it right after.
    state().destination = Destination::Picture;
}

QTextCharFormat RtfParser::characterFormat() const
{
    const RtfCharacterState &character = m_states.back().character;
    QString family;
    const auto font = m_fonts.find(character.font >= 0 ? character.font : m_defaultFont);
    if (font != m_fonts.end())
        family = font->second;
    // Index 0 and indexes past the table give an invalid colour, which leaves the reader's
    // default, so \cf0 never looks up the table.
    auto colour = [this](int index) {
        return index > 0 && index < int(m_colours.size()) ? m_colours[std::size_t(index)] : QColor();
    };
    return character.toFormat(family, colour(character.foreground), colour(character.background));
}

void RtfParser::flushText()
{
    m_pendingText += decodePending();
    if (m_pendingText.isEmpty())
        return;
    QString text;
    text.reserve(m_pendingText.size());
    for (const QChar c : std::as_const(m_pendingText)) {
        if (isInsertable(c))
            text += c;
    }
    m_pendingText.clear();
    if (text.isEmpty())
        return;
    // Only non-empty text moves the cursor into or out of a table.
    enterContent();
    m_cursor.insertText(text, characterFormat());
}

void RtfParser::enterContent()
{
    // A table paragraph starts a table if none is active. When enterCell returns true, the block
    // under the cursor becomes ours and its page break is cleared. Leaving a table for a plain
    // paragraph does the same.
    if (state().paragraph.inTable) {
        if (!m_table.active())
            prepareTableStart();
        if (m_table.enterCell())
            startBlock();
    } else if (m_table.active()) {
        m_table.leave();
        startBlock();
    }
}

void RtfParser::prepareTableStart()
{
    // A table needs no empty paragraph of its own before it: an empty paragraph
    // just begun is joined to the one before, unless that one ends a table or
    // lies in another cell.
    const QTextBlock previous = m_cursor.block().previous();
    // Joining needs three things: our own empty block with a block before it, both blocks in the
    // same table or both outside any table, and the previous block not lying before the current
    // cell's first position.
    bool joinable = m_blockIsOurs && m_cursor.block().length() == 1 && previous.isValid();
    if (joinable) {
        QTextTable *surrounding = m_cursor.currentTable();
        joinable = QTextCursor(previous).currentTable() == surrounding
                   && (!surrounding || previous.position() >= surrounding->cellAt(m_cursor).firstPosition());
    }
    if (joinable) {
        // Removing the block separator merges the empty block into the one before it. That block
        // holds earlier text, so it is no longer ours to format.
        m_cursor.deletePreviousChar();
        m_blockIsOurs = false;
        return;
    }
    applyBlockFormat(); // the paragraph before the table is complete
}

void RtfParser::startBlock()
{
    m_blockIsOurs = true;
    m_blockPageBreak = false;
}

void RtfParser::applyBlockFormat()
{
    // Blocks that held text before parsing keep their own format.
    if (!m_blockIsOurs)
        return;
    const RtfParagraphState &paragraph = state().paragraph;
    QTextBlockFormat format = paragraph.toFormat();
    // Either a \page before this block or the paragraph's own page-break-before word starts the
    // block on a new page.
    if (m_blockPageBreak || paragraph.pageBreakBefore)
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    m_cursor.setBlockFormat(format);

    const QTextBlock block = m_cursor.block();
    if (paragraph.list == RtfListKind::None)
        return;
    const QTextBlock previous = block.previous();
    // A block continues the current list only when the kind matches and the block right before it
    // is in that list. Any other paragraph in between starts a new list, so the numbering
    // restarts.
    if (m_list && m_listKind == paragraph.list && previous.isValid() && previous.textList() == m_list) {
        m_list->add(block);
    } else {
        m_list = m_cursor.createList(RtfParagraphState::listFormat(paragraph.list));
        m_listKind = paragraph.list;
    }
}

void RtfParser::paragraphEnd()
{
    flushText();
    // A paragraph mark right after a row (a row line ending in a backslash)
    // would open a row of its own.
    if (state().paragraph.inTable && m_table.betweenRows())
        return;
    enterContent();
    applyBlockFormat();
    // The paragraph mark carries the current character format, which Qt uses for an empty block.
    if (m_blockIsOurs)
        m_cursor.setBlockCharFormat(characterFormat());
    // The new block gets a default format here; applyBlockFormat sets its real one when the block
    // ends or parsing finishes.
    m_cursor.insertBlock(QTextBlockFormat(), characterFormat());
    startBlock();
}

void RtfParser::pageBreak()
{
    flushText();
    if (state().paragraph.inTable) {
        paragraphEnd(); // a cell cannot break a page; the break still ends its line
        return;
    }
    enterContent();
    // An empty block of our own can take the break itself. Otherwise the current block is ended
    // and the break goes on a new block.
    if (!m_blockIsOurs || m_cursor.block().length() > 1) {
        applyBlockFormat();
        m_cursor.insertBlock(QTextBlockFormat(), characterFormat());
        startBlock();
    }
    // applyBlockFormat reads this when it formats the block, and startBlock clears it.
    m_blockPageBreak = true;
}

void RtfParser::finish()
{
    // finish is called both when the outer group closes and after the last token; the second call
    // does nothing.
    if (m_done)
        return;
    m_done = true;
    flushText();
    // An open table is closed so the cursor ends up after it.
    if (m_table.active()) {
        m_table.leave();
        startBlock();
    }
    // The last paragraph gets its format without a new block after it, so the inserted text adds
    // no trailing empty paragraph.
    if (m_started && m_blockIsOurs) {
        applyBlockFormat();
        m_cursor.setBlockCharFormat(characterFormat());
    }
}
