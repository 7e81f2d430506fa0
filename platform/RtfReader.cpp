#include "RtfReader.h"

#include "Cp1252.h"
#include "RtfFormatState.h"
#include "RtfPicture.h"
#include "RtfTableBuilder.h"
#include "RtfTokenizer.h"

#include <QCryptographicHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QUrl>

#include <unordered_map>
#include <vector>

namespace {

constexpr int MaxDepth = 400;
constexpr int MaxFonts = 1000;
constexpr int MaxColours = 1000;
constexpr qsizetype MaxFontNameBytes = 256;
constexpr qsizetype MaxFieldInstruction = 2048;

enum class Destination {
    Text, Skip, FontTable, ColourTable, Picture, FieldInstruction, Numbering
};

struct GroupState
{
    Destination destination = Destination::Text;
    RtfCharacterState character;
    RtfParagraphState paragraph;
    int unicodeSkip = 1;
};

struct PictureState
{
    RtfPicture::Kind kind = RtfPicture::Kind::Unknown;
    QByteArray data;
    int highNibble = -1;
    bool tooLarge = false;
    int width = 0;
    int height = 0;
    int goalWidth = 0;
    int goalHeight = 0;
    int scaleX = 100;
    int scaleY = 100;
};

enum class Word {
    // destinations
    FontTable, ColourTable, Picture, FieldInstruction, Numbering, ReadDestination, SkipDestination,
    // document
    CodePage, DefaultFont, Unicode, UnicodeSkip,
    // special characters
    Par, Line, Tab, Page, Cell, Row, NestedCell, NestedRow, EmDash, EnDash, Bullet, LeftQuote, RightQuote,
    LeftDoubleQuote, RightDoubleQuote, EmSpace, EnSpace,
    // character
    Plain, Bold, Italic, Underline, UnderlineNone, UnderlineDotted, UnderlineDashed, UnderlineWave, Strike,
    Hidden, Font, FontSize, Foreground, Background, Superscript, Subscript, NoSuperSub,
    // paragraph
    Pard, AlignLeft, AlignCentre, AlignRight, AlignJustify, LeftIndent, RightIndent, FirstIndent,
    SpaceBefore, SpaceAfter, LineSpacing, LineMultiple, TabPosition, TabRight, TabCentre, TabDecimal,
    InTable, PageBreakBefore, ListOverride, NumberingBullet, NumberingBody, NumberingDecimal,
    // tables
    RowDefaults, CellRight, CellPattern, CellShading, CellMerge, RowLeft, RowGap, RowCentre, RowRight, BorderSide,
    BorderNone, BorderStyle,
    // colour table
    Red, Green, Blue,
    // pictures
    PngBlip, JpegBlip, Dib, WindowsMetafile, EnhancedMetafile, OtherPicture, PictureWidth, PictureHeight, PictureGoalWidth, PictureGoalHeight,
    PictureScaleX, PictureScaleY,
};

const std::unordered_map<std::string_view, Word> &words()
{
    static const std::unordered_map<std::string_view, Word> table = {
        {"fonttbl", Word::FontTable}, {"colortbl", Word::ColourTable}, {"pict", Word::Picture},
        {"fldinst", Word::FieldInstruction}, {"pn", Word::Numbering}, {"shppict", Word::ReadDestination},
        {"stylesheet", Word::SkipDestination}, {"info", Word::SkipDestination},
        {"header", Word::SkipDestination}, {"headerl", Word::SkipDestination},
        {"headerr", Word::SkipDestination}, {"headerf", Word::SkipDestination},
        {"footer", Word::SkipDestination}, {"footerl", Word::SkipDestination},
        {"footerr", Word::SkipDestination}, {"footerf", Word::SkipDestination},
        {"footnote", Word::SkipDestination}, {"pntext", Word::SkipDestination},
        {"listtext", Word::SkipDestination}, {"nonshppict", Word::SkipDestination},
        {"pntxta", Word::SkipDestination}, {"pntxtb", Word::SkipDestination},
        {"listtable", Word::SkipDestination}, {"listoverridetable", Word::SkipDestination},
        {"revtbl", Word::SkipDestination}, {"rsidtbl", Word::SkipDestination},
        {"filetbl", Word::SkipDestination}, {"objdata", Word::SkipDestination},
        {"annotation", Word::SkipDestination}, {"comment", Word::SkipDestination},
        {"ansicpg", Word::CodePage}, {"deff", Word::DefaultFont}, {"u", Word::Unicode},
        {"uc", Word::UnicodeSkip},
        {"par", Word::Par}, {"sect", Word::Par}, {"line", Word::Line}, {"tab", Word::Tab},
        {"page", Word::Page}, {"cell", Word::Cell}, {"row", Word::Row}, {"nestcell", Word::NestedCell},
        {"nestrow", Word::NestedRow}, {"emdash", Word::EmDash}, {"endash", Word::EnDash},
        {"bullet", Word::Bullet}, {"lquote", Word::LeftQuote}, {"rquote", Word::RightQuote},
        {"ldblquote", Word::LeftDoubleQuote}, {"rdblquote", Word::RightDoubleQuote},
        {"emspace", Word::EmSpace}, {"enspace", Word::EnSpace},
        {"plain", Word::Plain}, {"b", Word::Bold}, {"i", Word::Italic}, {"ul", Word::Underline},
        {"ulnone", Word::UnderlineNone}, {"uld", Word::UnderlineDotted}, {"uldash", Word::UnderlineDashed},
        {"uldashd", Word::UnderlineDashed}, {"uldashdd", Word::UnderlineDashed},
        {"ulwave", Word::UnderlineWave}, {"ulw", Word::Underline}, {"uldb", Word::Underline},
        {"ulth", Word::Underline}, {"strike", Word::Strike}, {"striked", Word::Strike},
        {"v", Word::Hidden}, {"f", Word::Font}, {"fs", Word::FontSize}, {"cf", Word::Foreground},
        {"cb", Word::Background}, {"highlight", Word::Background}, {"chcbpat", Word::Background},
        {"super", Word::Superscript}, {"sub", Word::Subscript}, {"nosupersub", Word::NoSuperSub},
        {"pard", Word::Pard}, {"ql", Word::AlignLeft}, {"qc", Word::AlignCentre}, {"qr", Word::AlignRight},
        {"qj", Word::AlignJustify}, {"li", Word::LeftIndent}, {"lin", Word::LeftIndent},
        {"ri", Word::RightIndent}, {"rin", Word::RightIndent}, {"fi", Word::FirstIndent},
        {"sb", Word::SpaceBefore}, {"sa", Word::SpaceAfter}, {"sl", Word::LineSpacing},
        {"slmult", Word::LineMultiple}, {"tx", Word::TabPosition}, {"tqr", Word::TabRight},
        {"tqc", Word::TabCentre}, {"tqdec", Word::TabDecimal}, {"intbl", Word::InTable},
        {"pagebb", Word::PageBreakBefore}, {"ls", Word::ListOverride},
        {"pnlvlblt", Word::NumberingBullet}, {"pnlvlbody", Word::NumberingBody},
        {"pndec", Word::NumberingDecimal},
        {"trowd", Word::RowDefaults}, {"cellx", Word::CellRight}, {"clcbpat", Word::CellPattern},
        {"clshdng", Word::CellShading}, {"clmgf", Word::CellMerge}, {"clmrg", Word::CellMerge},
        {"clvmgf", Word::CellMerge}, {"clvmrg", Word::CellMerge}, {"trleft", Word::RowLeft}, {"trgaph", Word::RowGap},
        {"trqc", Word::RowCentre}, {"trqr", Word::RowRight},
        {"clbrdrl", Word::BorderSide}, {"clbrdrt", Word::BorderSide}, {"clbrdrr", Word::BorderSide},
        {"clbrdrb", Word::BorderSide}, {"trbrdrl", Word::BorderSide}, {"trbrdrt", Word::BorderSide},
        {"trbrdrr", Word::BorderSide}, {"trbrdrb", Word::BorderSide}, {"trbrdrh", Word::BorderSide},
        {"trbrdrv", Word::BorderSide}, {"brdrnone", Word::BorderNone}, {"brdrs", Word::BorderStyle},
        {"brdrth", Word::BorderStyle}, {"brdrdb", Word::BorderStyle}, {"brdrdot", Word::BorderStyle},
        {"brdrdash", Word::BorderStyle}, {"brdrsh", Word::BorderStyle},
        {"red", Word::Red}, {"green", Word::Green}, {"blue", Word::Blue},
        {"pngblip", Word::PngBlip}, {"jpegblip", Word::JpegBlip}, {"dibitmap", Word::Dib},
        {"wmetafile", Word::WindowsMetafile}, {"emfblip", Word::EnhancedMetafile},
        {"macpict", Word::OtherPicture}, {"pmmetafile", Word::OtherPicture}, {"wbitmap", Word::OtherPicture},
        {"picw", Word::PictureWidth}, {"pich", Word::PictureHeight}, {"picwgoal", Word::PictureGoalWidth},
        {"pichgoal", Word::PictureGoalHeight}, {"picscalex", Word::PictureScaleX},
        {"picscaley", Word::PictureScaleY},
    };
    return table;
}

bool isNewDestination(Word word)
{
    return word == Word::FontTable || word == Word::ColourTable || word == Word::Picture
           || word == Word::FieldInstruction || word == Word::Numbering || word == Word::ReadDestination
           || word == Word::SkipDestination;
}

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
    const char16_t code = c.unicode();
    if (code < 0x20)
        return code == '\t';
    return code != QChar::ParagraphSeparator && code != QChar::ObjectReplacementCharacter
           && code != 0xFDD0 && code != 0xFDD1 && code != 0xFEFF;
}

QString hyperlinkTarget(const QString &instruction)
{
    const QString text = instruction.trimmed();
    if (!text.startsWith(QLatin1String("HYPERLINK"), Qt::CaseInsensitive))
        return {};
    const QString rest = text.mid(9).trimmed();
    if (rest.startsWith(QLatin1Char('"'))) {
        const qsizetype end = rest.indexOf(QLatin1Char('"'), 1);
        return end > 0 ? rest.mid(1, end - 1) : rest.mid(1);
    }
    return rest.section(QLatin1Char(' '), 0, 0);
}

class RtfParser
{
public:
    explicit RtfParser(QTextCursor cursor)
        : m_cursor(cursor), m_table(m_cursor), m_blockIsOurs(m_cursor.block().length() == 1)
    {
        // A paragraph that already holds text keeps its own format.
        m_states.emplace_back();
    }

    void parse(QByteArrayView rtf);
    [[nodiscard]] QTextCursor cursor() const { return m_cursor; }

private:
    GroupState &state() { return m_states.back(); }
    void startGroup();
    void endGroup();
    void controlWord(const RtfTokenizer::Token &token);
    void characterWord(Word word, const RtfTokenizer::Token &token);
    void paragraphWord(Word word, const RtfTokenizer::Token &token);
    void tableWord(Word word, const RtfTokenizer::Token &token);
    void pictureWord(Word word, const RtfTokenizer::Token &token);
    void controlSymbol(unsigned char symbol);
    void textBytes(QByteArrayView bytes);
    void appendCharacter(QChar character);
    void appendUnicode(int value);

    void fontTableBytes(QByteArrayView bytes);
    void commitFontName();
    void colourTableBytes(QByteArrayView bytes);
    void pictureBytes(QByteArrayView bytes, bool hex);
    void insertPicture();

    void flushText();
    void enterContent();
    void applyBlockFormat();
    void prepareTableStart();
    void startBlock();
    void paragraphEnd();
    void pageBreak();
    void finish();
    [[nodiscard]] QTextCharFormat characterFormat() const;
    [[nodiscard]] QString decodePending();

    QTextCursor m_cursor;
    RtfTableBuilder m_table;
    std::vector<GroupState> m_states;
    int m_ignoredDepth = 0;
    bool m_started = false;
    bool m_done = false;
    bool m_starred = false;
    int m_skipCount = 0;
    bool m_utf8 = false;

    QByteArray m_pendingBytes;
    QString m_pendingText;

    bool m_blockIsOurs = true;
    bool m_blockPageBreak = false;
    QTextList *m_list = nullptr;
    RtfListKind m_listKind = RtfListKind::None;

    std::unordered_map<int, QString> m_fonts;
    int m_defaultFont = -1;
    int m_fontIndex = 0;
    QByteArray m_fontName;
    std::vector<QColor> m_colours;
    int m_red = -1, m_green = -1, m_blue = -1;

    PictureState m_picture;
    QString m_fieldInstruction;
    RtfListKind m_numbering = RtfListKind::None;
};

void RtfParser::parse(QByteArrayView rtf)
{
    RtfTokenizer tokenizer(rtf);
    while (!m_done) {
        const RtfTokenizer::Token token = tokenizer.next();
        if (token.kind == RtfTokenizer::Kind::End)
            break;
        if (m_ignoredDepth > 0) {
            if (token.kind == RtfTokenizer::Kind::GroupStart)
                ++m_ignoredDepth;
            else if (token.kind == RtfTokenizer::Kind::GroupEnd)
                --m_ignoredDepth;
            continue;
        }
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
                const auto found = words().find(std::string_view(token.bytes.data(), token.bytes.size()));
                if (found == words().end() || !isNewDestination(found->second)
                    || found->second == Word::SkipDestination) {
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
        case RtfTokenizer::Kind::HexByte: {
            const char byte = char(token.symbol);
            if (state().destination == Destination::Picture)
                pictureBytes(QByteArrayView(&byte, 1), false);
            else
                textBytes(QByteArrayView(&byte, 1));
            break;
        }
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
    if (int(m_states.size()) >= MaxDepth) {
        m_ignoredDepth = 1;
        return;
    }
    m_states.push_back(m_states.back());
    m_started = true;
}

void RtfParser::endGroup()
{
    m_skipCount = 0;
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
    case Destination::Picture:
        if (parent != Destination::Picture)
            insertPicture();
        break;
    case Destination::FieldInstruction:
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
    if (m_states.size() == 2)
        finish(); // the document's own group closes with its last paragraph
    m_states.pop_back();
}

void RtfParser::controlWord(const RtfTokenizer::Token &token)
{
    const auto found = words().find(std::string_view(token.bytes.data(), token.bytes.size()));
    if (found == words().end())
        return;
    const Word word = found->second;
    GroupState &current = state();
    const int value = token.parameter;

    if (m_skipCount > 0 && current.destination == Destination::Text && !isNewDestination(word)) {
        --m_skipCount; // part of the stand-in text of a \u character
        return;
    }
    if (current.destination == Destination::Skip)
        return;

    if (isNewDestination(word)) {
        if (current.destination == Destination::Text)
            flushText();
        switch (word) {
        case Word::FontTable:
            current.destination = Destination::FontTable;
            break;
        case Word::ColourTable:
            current.destination = Destination::ColourTable;
            m_colours.clear();
            break;
        case Word::Picture:
            if (current.destination != Destination::Text) {
                current.destination = Destination::Skip;
                break;
            }
            current.destination = Destination::Picture;
            m_picture = PictureState();
            break;
        case Word::FieldInstruction:
            current.destination = Destination::FieldInstruction;
            m_fieldInstruction.clear();
            break;
        case Word::Numbering:
            current.destination = Destination::Numbering;
            m_numbering = RtfListKind::None;
            break;
        case Word::ReadDestination:
            break;
        default:
            current.destination = Destination::Skip;
            break;
        }
        return;
    }

    switch (current.destination) {
    case Destination::FontTable:
        if (word == Word::Font) {
            commitFontName();
            m_fontIndex = value;
        }
        return;
    case Destination::ColourTable:
        if (word == Word::Red)
            m_red = std::clamp(value, 0, 255);
        else if (word == Word::Green)
            m_green = std::clamp(value, 0, 255);
        else if (word == Word::Blue)
            m_blue = std::clamp(value, 0, 255);
        return;
    case Destination::Picture:
        pictureWord(word, token);
        return;
    case Destination::Numbering:
        if (word == Word::NumberingBullet)
            m_numbering = RtfListKind::Bullet;
        else if (word == Word::NumberingDecimal || (word == Word::NumberingBody && m_numbering == RtfListKind::None))
            m_numbering = RtfListKind::Decimal;
        return;
    case Destination::FieldInstruction:
    case Destination::Skip:
        return;
    case Destination::Text:
        break;
    }

    switch (word) {
    case Word::CodePage:
        m_utf8 = value == 65001;
        return;
    case Word::DefaultFont:
        m_defaultFont = value;
        return;
    case Word::Unicode:
        appendUnicode(value);
        m_skipCount = current.unicodeSkip;
        return;
    case Word::UnicodeSkip:
        current.unicodeSkip = std::clamp(value, 0, 10);
        return;
    case Word::Par:
        paragraphEnd();
        return;
    case Word::Line:
        appendCharacter(QChar::LineSeparator);
        return;
    case Word::Tab:
    case Word::NestedCell:
        appendCharacter(QLatin1Char('\t'));
        return;
    case Word::NestedRow:
        appendCharacter(QChar::LineSeparator);
        return;
    case Word::Page:
        pageBreak();
        return;
    case Word::EmDash: appendCharacter(QChar(0x2014)); return;
    case Word::EnDash: appendCharacter(QChar(0x2013)); return;
    case Word::Bullet: appendCharacter(QChar(0x2022)); return;
    case Word::LeftQuote: appendCharacter(QChar(0x2018)); return;
    case Word::RightQuote: appendCharacter(QChar(0x2019)); return;
    case Word::LeftDoubleQuote: appendCharacter(QChar(0x201C)); return;
    case Word::RightDoubleQuote: appendCharacter(QChar(0x201D)); return;
    case Word::EmSpace: appendCharacter(QChar(0x2003)); return;
    case Word::EnSpace: appendCharacter(QChar(0x2002)); return;
    case Word::Cell:
    case Word::Row:
    case Word::RowDefaults:
    case Word::CellRight:
    case Word::CellPattern:
    case Word::CellShading:
    case Word::CellMerge:
    case Word::RowLeft:
    case Word::RowGap:
    case Word::RowCentre:
    case Word::RowRight:
    case Word::BorderSide:
    case Word::BorderNone:
    case Word::BorderStyle:
        tableWord(word, token);
        return;
    default:
        break;
    }
    flushText();
    characterWord(word, token);
    paragraphWord(word, token);
}

void RtfParser::characterWord(Word word, const RtfTokenizer::Token &token)
{
    RtfCharacterState &character = state().character;
    const bool on = !token.hasParameter || token.parameter != 0;
    const int value = token.parameter;
    switch (word) {
    case Word::Plain: {
        const QString link = character.link;
        character = RtfCharacterState();
        character.link = link;
        break;
    }
    case Word::Bold: character.bold = on; break;
    case Word::Italic: character.italic = on; break;
    case Word::Underline:
        character.underline = on ? QTextCharFormat::SingleUnderline : QTextCharFormat::NoUnderline;
        break;
    case Word::UnderlineNone: character.underline = QTextCharFormat::NoUnderline; break;
    case Word::UnderlineDotted:
        character.underline = on ? QTextCharFormat::DotLine : QTextCharFormat::NoUnderline;
        break;
    case Word::UnderlineDashed:
        character.underline = on ? QTextCharFormat::DashUnderline : QTextCharFormat::NoUnderline;
        break;
    case Word::UnderlineWave:
        character.underline = on ? QTextCharFormat::WaveUnderline : QTextCharFormat::NoUnderline;
        break;
    case Word::Strike: character.strike = on; break;
    case Word::Hidden: character.hidden = on; break;
    case Word::Font: character.font = value; break;
    case Word::FontSize: character.halfPoints = token.hasParameter ? std::clamp(value, 1, 3276) : 24; break;
    case Word::Foreground: character.foreground = value; break;
    case Word::Background: character.background = value; break;
    case Word::Superscript: character.verticalAlignment = QTextCharFormat::AlignSuperScript; break;
    case Word::Subscript: character.verticalAlignment = QTextCharFormat::AlignSubScript; break;
    case Word::NoSuperSub: character.verticalAlignment = QTextCharFormat::AlignNormal; break;
    default: break;
    }
}

void RtfParser::paragraphWord(Word word, const RtfTokenizer::Token &token)
{
    RtfParagraphState &paragraph = state().paragraph;
    const int value = std::clamp(token.parameter, -RtfParagraphState::MaxTwips, RtfParagraphState::MaxTwips);
    switch (word) {
    case Word::Pard: paragraph = RtfParagraphState(); break;
    case Word::AlignLeft: paragraph.alignment = Qt::AlignLeft; break;
    case Word::AlignCentre: paragraph.alignment = Qt::AlignHCenter; break;
    case Word::AlignRight: paragraph.alignment = Qt::AlignRight; break;
    case Word::AlignJustify: paragraph.alignment = Qt::AlignJustify; break;
    case Word::LeftIndent: paragraph.leftIndent = value; break;
    case Word::RightIndent: paragraph.rightIndent = value; break;
    case Word::FirstIndent: paragraph.firstIndent = value; break;
    case Word::SpaceBefore: paragraph.spaceBefore = value; break;
    case Word::SpaceAfter: paragraph.spaceAfter = value; break;
    case Word::LineSpacing: paragraph.lineSpacing = value; break;
    case Word::LineMultiple: paragraph.lineMultiple = token.parameter != 0; break;
    case Word::TabRight: paragraph.nextTabType = QTextOption::RightTab; break;
    case Word::TabCentre: paragraph.nextTabType = QTextOption::CenterTab; break;
    case Word::TabDecimal: paragraph.nextTabType = QTextOption::DelimiterTab; break;
    case Word::TabPosition:
        if (paragraph.tabs.size() < RtfParagraphState::MaxTabs)
            paragraph.tabs.append({value, paragraph.nextTabType});
        paragraph.nextTabType = QTextOption::LeftTab;
        break;
    case Word::InTable: paragraph.inTable = !token.hasParameter || token.parameter != 0; break;
    case Word::PageBreakBefore: paragraph.pageBreakBefore = !token.hasParameter || token.parameter != 0; break;
    case Word::ListOverride:
        if (token.parameter > 0 && paragraph.list == RtfListKind::None)
            paragraph.list = RtfListKind::Bullet;
        break;
    default: break;
    }
}

void RtfParser::tableWord(Word word, const RtfTokenizer::Token &token)
{
    flushText();
    switch (word) {
    case Word::Cell:
        if (!state().paragraph.inTable)
            state().paragraph.inTable = true; // a cell mark alone still means a cell
        enterContent();
        applyBlockFormat();
        m_table.endCell();
        break;
    case Word::Row:
        if (!m_table.active())
            enterContent(); // a row without cells is still a row
        m_table.endRow(m_colours);
        break;
    default:
        m_table.definitionWord(token.bytes, token.parameter);
        break;
    }
}

void RtfParser::pictureWord(Word word, const RtfTokenizer::Token &token)
{
    const int value = std::clamp(token.parameter, 0, 1'000'000);
    switch (word) {
    case Word::PngBlip: m_picture.kind = RtfPicture::Kind::Png; break;
    case Word::JpegBlip: m_picture.kind = RtfPicture::Kind::Jpeg; break;
    case Word::Dib: m_picture.kind = RtfPicture::Kind::DeviceIndependentBitmap; break;
    case Word::WindowsMetafile: m_picture.kind = RtfPicture::Kind::WindowsMetafile; break;
    case Word::EnhancedMetafile: m_picture.kind = RtfPicture::Kind::EnhancedMetafile; break;
    case Word::OtherPicture: m_picture.kind = RtfPicture::Kind::Unsupported; break;
    case Word::PictureWidth: m_picture.width = value; break;
    case Word::PictureHeight: m_picture.height = value; break;
    case Word::PictureGoalWidth: m_picture.goalWidth = value; break;
    case Word::PictureGoalHeight: m_picture.goalHeight = value; break;
    case Word::PictureScaleX: m_picture.scaleX = std::clamp(value, 1, 10000); break;
    case Word::PictureScaleY: m_picture.scaleY = std::clamp(value, 1, 10000); break;
    default: break;
    }
}

void RtfParser::controlSymbol(unsigned char symbol)
{
    if (state().destination == Destination::FontTable || state().destination == Destination::ColourTable) {
        return;
    }
    if (m_skipCount > 0 && state().destination == Destination::Text) {
        --m_skipCount;
        return;
    }
    switch (symbol) {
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
        if (m_fieldInstruction.size() < MaxFieldInstruction)
            m_fieldInstruction += Cp1252::decode(bytes.first(std::min<qsizetype>(bytes.size(), MaxFieldInstruction)));
        break;
    default:
        break;
    }
}

void RtfParser::appendCharacter(QChar character)
{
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
    QString text = m_utf8 ? QString::fromUtf8(m_pendingBytes) : Cp1252::decode(m_pendingBytes);
    m_pendingBytes.clear();
    return text;
}

void RtfParser::fontTableBytes(QByteArrayView bytes)
{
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
    if (!name.isEmpty() && (m_fonts.size() < MaxFonts || m_fonts.count(m_fontIndex)))
        m_fonts[m_fontIndex] = name;
}

void RtfParser::colourTableBytes(QByteArrayView bytes)
{
    for (const char byte : bytes) {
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
    if (m_picture.tooLarge)
        return;
    if (!hex) {
        if (m_picture.data.size() + bytes.size() > RtfPicture::MaxDataBytes) {
            m_picture.tooLarge = true;
            m_picture.data.clear();
            return;
        }
        m_picture.data.append(bytes.data(), bytes.size());
        return;
    }
    for (const char c : bytes) {
        const int digit = hexDigit(c);
        if (digit < 0)
            continue;
        if (m_picture.highNibble < 0) {
            m_picture.highNibble = digit;
            continue;
        }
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
    const QImage image = RtfPicture::decode(m_picture.kind, m_picture.data);
    m_picture.data.clear();
    if (image.isNull())
        return;
    double width = m_picture.goalWidth > 0 ? RtfPicture::twipsToPixels(m_picture.goalWidth) : image.width();
    double height = m_picture.goalHeight > 0 ? RtfPicture::twipsToPixels(m_picture.goalHeight) : image.height();
    width = width * m_picture.scaleX / 100.0;
    height = height * m_picture.scaleY / 100.0;

    // Pictures are kept under a name made from their bytes, so a picture that
    // occurs twice is stored once.
    const QByteArray bytes(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes());
    const QString name = QStringLiteral("rtfpicture:")
                         + QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
    m_cursor.document()->addResource(QTextDocument::ImageResource, QUrl(name), image);

    QTextImageFormat format;
    format.setName(name);
    format.setWidth(width);
    format.setHeight(height);
    state().destination = Destination::Text; // the picture goes where the group stands
    enterContent();
    m_cursor.insertImage(format);
    state().destination = Destination::Picture;
}

QTextCharFormat RtfParser::characterFormat() const
{
    const RtfCharacterState &character = m_states.back().character;
    QString family;
    const auto font = m_fonts.find(character.font >= 0 ? character.font : m_defaultFont);
    if (font != m_fonts.end())
        family = font->second;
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
    enterContent();
    m_cursor.insertText(text, characterFormat());
}

void RtfParser::enterContent()
{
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
    // just begun is joined to the one before, unless that one ends a table.
    const QTextBlock previous = m_cursor.block().previous();
    if (m_blockIsOurs && m_cursor.block().length() == 1 && previous.isValid()
        && !QTextCursor(previous).currentTable()) {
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
    if (!m_blockIsOurs)
        return;
    const RtfParagraphState &paragraph = state().paragraph;
    QTextBlockFormat format = paragraph.toFormat();
    if (m_blockPageBreak || paragraph.pageBreakBefore)
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    m_cursor.setBlockFormat(format);

    const QTextBlock block = m_cursor.block();
    if (paragraph.list == RtfListKind::None)
        return;
    const QTextBlock previous = block.previous();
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
    if (m_blockIsOurs)
        m_cursor.setBlockCharFormat(characterFormat());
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
    if (!m_blockIsOurs || m_cursor.block().length() > 1) {
        applyBlockFormat();
        m_cursor.insertBlock(QTextBlockFormat(), characterFormat());
        startBlock();
    }
    m_blockPageBreak = true;
}

void RtfParser::finish()
{
    if (m_done)
        return;
    m_done = true;
    flushText();
    if (m_table.active()) {
        m_table.leave();
        startBlock();
    }
    if (m_started && m_blockIsOurs) {
        applyBlockFormat();
        m_cursor.setBlockCharFormat(characterFormat());
    }
}

}

namespace RtfReader {

bool isRtf(QByteArrayView bytes)
{
    qsizetype start = 0;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        start = 3;
    while (start < bytes.size() && QChar::isSpace(uchar(bytes[start])))
        ++start;
    return bytes.sliced(start).startsWith("{\\rtf");
}

bool load(QTextDocument &document, QByteArrayView rtf)
{
    if (!isRtf(rtf))
        return false;
    document.clear();
    QTextCursor cursor(&document);
    insert(cursor, rtf);
    return true;
}

int insert(QTextCursor &cursor, QByteArrayView rtf)
{
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    const int start = cursor.position();
    if (isRtf(rtf)) {
        RtfParser parser(cursor);
        parser.parse(rtf);
        cursor.setPosition(parser.cursor().position());
    }
    cursor.endEditBlock();
    return cursor.position() - start;
}

}

int InsertRTF(QTextCursor &cursor, QByteArrayView source)
{
    return RtfReader::insert(cursor, source);
}
