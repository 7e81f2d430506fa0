/*
 * Reads plain UTF-8 XML by moving one pointer, m_pos, through a shared copy of the bytes, and
 * separately surveys raw markup before any reader sees it. The constructor checks the whole
 * buffer's encoding and the XML declaration once; readNext then sends the next characters to the
 * text, comment, CDATA, DOCTYPE, processing-instruction, end-tag or start-tag reader, each of
 * which advances m_pos or reports failure. Names, open elements and attribute ranges are views
 * into the kept bytes, so they stay valid as long as the scanner does. Once ReadNext or
 * ReadElementText meets Unsupported, m_valid stays false and every later call answers Unsupported.
 * The survey is a separate one-pass state machine over bytes or UTF-16 units.
 */
#include "XmlScanner.h"

#include <QChar>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace {

bool isBlank(char c)
{
    // Only the four XML whitespace characters count; no other space is a blank here.
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isNameStart(char c)
{
    // Only ASCII letters and '_': a name with ':' or a non-ASCII letter fails readName, so
    // namespaced or non-ASCII names make the document Unsupported.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool isNameChar(char c)
{
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

bool isXmlChar(char32_t c)
{
    // The XML Char production: controls other than tab, LF and CR, surrogates, and U+FFFE and
    // U+FFFF are excluded, so a reference such as "&#1;" is refused.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
           || (c >= 0x10000 && c <= 0x10FFFF);
}

bool isContinuation(unsigned char c)
{
    // Continuation bytes have the bit form 10xxxxxx.
    return (c & 0xC0) == 0x80;
}

// Valid UTF-8 holding only characters XML allows.
bool isPlainUtf8(const unsigned char *p, const unsigned char *end)
{
    while (p != end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            // ASCII controls other than tab, LF and CR are no XML characters; a NUL byte is
            // refused here too.
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
                return false;
            ++p;
            continue;
        }
        const qsizetype left = end - p;
        // Lead bytes C0 and C1 could only start overlong two-byte forms, so two-byte sequences
        // start at C2.
        if (c >= 0xC2 && c <= 0xDF) {
            if (left < 2 || !isContinuation(p[1]))
                return false;
            p += 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            if (left < 3 || !isContinuation(p[1]) || !isContinuation(p[2]))
                return false;
            // E0 followed by less than A0 is an overlong three-byte form; ED followed by more than
            // 9F encodes a surrogate from U+D800 to U+DFFF.
            if ((c == 0xE0 && p[1] < 0xA0) || (c == 0xED && p[1] > 0x9F))
                return false;
            // U+FFFE and U+FFFF are no characters.
            if (c == 0xEF && p[1] == 0xBF && p[2] >= 0xBE)
                return false;
            p += 3;
        } else if (c >= 0xF0 && c <= 0xF4) {
            if (left < 4 || !isContinuation(p[1]) || !isContinuation(p[2]) || !isContinuation(p[3]))
                return false;
            // F0 below 90 is overlong and F4 above 8F lies past U+10FFFF; lead bytes F5 and above
            // reach the final else.
            if ((c == 0xF0 && p[1] < 0x90) || (c == 0xF4 && p[1] > 0x8F))
                return false;
            p += 4;
        } else {
            return false;
        }
    }
    return true;
}

// The first place of text in [from, end), or end.
const char *findText(const char *from, const char *end, std::string_view text)
{
    // A miss becomes end, so callers compare with end only.
    const std::size_t at = std::string_view(from, std::size_t(end - from)).find(text);
    return at == std::string_view::npos ? end : from + at;
}

bool startsWith(const char *p, const char *end, const char *text)
{
    const std::size_t size = std::strlen(text);
    // The length is compared first, so memcmp never reads past end.
    return std::size_t(end - p) >= size && std::memcmp(p, text, size) == 0;
}

// After the reference at p ("&amp;", "&#228;", "&#xE4;"), or null when it is
// none of the five entities or no valid character reference.
const char *referenceEnd(const char *p, const char *end, char32_t &value)
{
    // p starts on the '&', which is stepped over.
    ++p;
    if (p != end && *p == '#') {
        ++p;
        const bool hex = p != end && *p == 'x';
        if (hex)
            ++p;
        value = 0;
        const char *digits = p;
        // Digits run up to ';' or the end of the range; any other character invalidates the
        // reference.
        for (; p != end && *p != ';'; ++p) {
            const char c = *p;
            int digit = -1;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            if (digit < 0)
                return nullptr;
            value = value * (hex ? 16 : 10) + char32_t(digit);
            // Checking after each digit keeps value at most 0x10FFFF before the next step, so
            // multiplying by 16 and adding 15 cannot overflow char32_t. Example "&#xE4;": 14, then
            // 14 * 16 + 4 = 228.
            if (value > 0x10FFFF)
                return nullptr;
        }
        // No ';', no digits as in "&#;", or a code point XML forbids: each rejects the reference.
        if (p == end || p == digits || !isXmlChar(value))
            return nullptr;
        return p + 1;
    }
    // The names include the ';', so "&amp" without it matches none and fails.
    static constexpr struct {
        const char *Name;
        char Value;
    } Entities[] = {{"amp;", '&'}, {"lt;", '<'}, {"gt;", '>'}, {"quot;", '"'}, {"apos;", '\''}};
    for (const auto &entity : Entities) {
        if (startsWith(p, end, entity.Name)) {
            value = char32_t(entity.Value);
            return p + std::strlen(entity.Name);
        }
    }
    return nullptr;
}

void appendUtf8(QString &out, const char *begin, const char *end)
{
    if (begin == end)
        return;
    if (out.isEmpty())
        out = QString::fromUtf8(begin, end - begin);
    else
        out += QString::fromUtf8(begin, end - begin);
}

// Checked text with its references resolved and its line ends made LF.
void appendDecoded(QString &out, const char *begin, const char *end)
{
    // run marks the first byte not yet copied; each reference or CR flushes the bytes before it.
    const char *run = begin;
    for (const char *p = begin; p != end; ++p) {
        if (*p == '&') {
            appendUtf8(out, run, p);
            char32_t value = 0;
            // Ranges reach here only after readText or readAttributes checked every reference, so
            // a reference is found at each '&'.
            const char *after = referenceEnd(p, end, value);
            // fromUcs4 gives one or two UTF-16 units, so a character beyond U+FFFF arrives as a
            // surrogate pair.
            out += QStringView(QChar::fromUcs4(value));
            // One less because the loop's ++p then lands just after the reference.
            p = after - 1;
            run = after;
        } else if (*p == '\r') {
            appendUtf8(out, run, p);
            out += QLatin1Char('\n');
            // CR LF becomes one LF and a lone CR becomes LF, as XML line-end handling requires.
            if (p + 1 != end && p[1] == '\n')
                ++p;
            run = p + 1;
        }
    }
    appendUtf8(out, run, end);
}

}

// The initializers rely on member order: m_begin and m_end come from m_bytes, which is declared
// first. The encoding check covers the whole buffer, byte order mark included.
TXmlScanner::TXmlScanner(const QByteArray &bytes)
    : m_bytes(bytes), m_begin(m_bytes.constData()), m_pos(m_begin), m_end(m_begin + m_bytes.size()), m_counted(m_begin),
      m_valid(isPlainUtf8(reinterpret_cast<const unsigned char *>(m_begin),
                          reinterpret_cast<const unsigned char *>(m_end)))
{
    // A UTF-8 byte order mark is skipped; a declaration must follow it directly.
    if (startsWith(m_pos, m_end, "\xEF\xBB\xBF"))
        m_pos += 3;
    // A rejected declaration leaves m_valid false, so the first ReadNext already answers
    // Unsupported.
    m_valid = m_valid && readDeclaration();
}

QString TXmlScanner::AttributeValue(qsizetype index) const
{
    QString value;
    // Decoded on each call from the raw range readAttributes stored; the range belongs to the
    // current start tag only, as the next one clears m_attributes.
    appendDecoded(value, m_attributes[index].Begin, m_attributes[index].End);
    return value;
}

QString TXmlScanner::Attribute(QLatin1StringView name) const
{
    for (qsizetype i = 0; i < AttributeCount(); ++i) {
        // Linear search where the first match wins; readAttributes checks duplicates
        // case-sensitively, so "ID" and "id" may both exist and the earlier one is returned.
        if (AttributeName(i).compare(name, Qt::CaseInsensitive) == 0)
            return AttributeValue(i);
    }
    return {};
}

qint64 TXmlScanner::LineNumber()
{
    // Counts only the bytes passed since the last call, so all calls together cost one pass; only
    // LF counts as a line end.
    m_lines += std::count(m_counted, m_pos, '\n');
    m_counted = m_pos;
    return m_lines;
}

TXmlScanner::TToken TXmlScanner::ReadNext()
{
    const TToken token = readNext(nullptr);
    if (token == TToken::Unsupported)
        m_valid = false;
    return token;
}

bool TXmlScanner::ReadElementText(QString &text)
{
    text.clear();
    // depth includes the element just started; reading ends when an end tag drops below it.
    // Example: after <a> depth is 1; <b>x</b> leaves the size at 1, </a> leaves 0 and returns
    // true.
    const std::size_t depth = m_open.size();
    for (;;) {
        // text is passed down, so readText and readCData append the decoded character data of all
        // nested elements.
        const TToken token = readNext(&text);
        if (token == TToken::EndElement && m_open.size() < depth)
            return true;
        // Reaching the document's end here means the element never closed.
        if (token == TToken::Unsupported || token == TToken::EndOfDocument) {
            m_valid = false;
            return false;
        }
    }
}

// <?xml version="1.0" encoding="UTF-8" standalone="yes"?>, each part but the
// version optional; another version or encoding is left to QXmlStreamReader.
bool TXmlScanner::readDeclaration()
{
    // Without "<?xml" and a blank there is no declaration and reading starts here; a later "<?xml"
    // is refused as a reserved processing-instruction target.
    if (!startsWith(m_pos, m_end, "<?xml") || m_end - m_pos < 6 || !isBlank(m_pos[5]))
        return true;
    m_pos += 5;
    // Reads one pseudo-attribute: a blank before the name, then '=' and a quoted value that must
    // equal one of allowed.
    const auto value = [this](const char *name, std::initializer_list<const char *> allowed,
                              Qt::CaseSensitivity sensitivity = Qt::CaseSensitive) {
        const char *start = m_pos;
        skipBlanks();
        // A missing blank before the name, as in version="1.0"encoding, rejects.
        if (m_pos == start || !startsWith(m_pos, m_end, name))
            return false;
        m_pos += std::strlen(name);
        char quote = 0;
        if (!readValueStart(quote))
            return false;
        const char *close = std::find(m_pos, m_end, quote);
        if (close == m_end)
            return false;
        const QLatin1StringView text(m_pos, close - m_pos);
        m_pos = close + 1;
        return std::any_of(allowed.begin(), allowed.end(), [&](const char *word) {
            return text.compare(QLatin1StringView(word), sensitivity) == 0;
        });
    };
    if (!value("version", {"1.0"}))
        return false;
    const char *mark = m_pos;
    // An optional part that is absent or not accepted rewinds to mark; a refused value then stands
    // before "?>" and fails the close check. Example: encoding="ISO-8859-1" rewinds, and
    // skipBlanks finds "encoding" where "?>" must be.
    if (!value("encoding", {"UTF-8"}, Qt::CaseInsensitive))
        m_pos = mark;
    mark = m_pos;
    // standalone must follow encoding; the reverse order fails the same way.
    if (!value("standalone", {"yes", "no"}))
        m_pos = mark;
    skipBlanks();
    if (!startsWith(m_pos, m_end, "?>"))
        return false;
    m_pos += 2;
    return true;
}

void TXmlScanner::skipBlanks()
{
    while (m_pos != m_end && isBlank(*m_pos))
        ++m_pos;
}

// After a name: '=' between blanks and the opening quote.
bool TXmlScanner::readValueStart(char &quote)
{
    skipBlanks();
    if (m_pos == m_end || *m_pos != '=')
        return false;
    ++m_pos;
    skipBlanks();
    if (m_pos == m_end || (*m_pos != '"' && *m_pos != '\''))
        return false;
    quote = *m_pos++;
    return true;
}

bool TXmlScanner::readName(QLatin1StringView &name)
{
    const char *start = m_pos;
    if (m_pos == m_end || !isNameStart(*m_pos))
        return false;
    ++m_pos;
    while (m_pos != m_end && isNameChar(*m_pos))
        ++m_pos;
    name = QLatin1StringView(start, m_pos - start);
    return true;
}

// The attributes up to '>' or "/>"; values are checked here and decoded on demand.
bool TXmlScanner::readAttributes()
{
    m_attributes.clear();
    for (;;) {
        // before lets the name check demand at least one blank between attributes, and between the
        // tag name and the first one.
        const char *before = m_pos;
        skipBlanks();
        if (m_pos == m_end)
            return false;
        if (*m_pos == '>') {
            ++m_pos;
            return true;
        }
        if (*m_pos == '/') {
            if (!startsWith(m_pos, m_end, "/>"))
                return false;
            m_pos += 2;
            // The self-closing element's end is reported by the next readNext call.
            m_pendingEnd = true;
            return true;
        }
        QLatin1StringView name;
        // Names starting with "xmlns" declare namespaces, which this reader leaves to
        // QXmlStreamReader.
        if (m_pos == before || !readName(name) || name.startsWith(QLatin1StringView("xmlns")))
            return false;
        // Every new name is compared with all earlier ones, so the time grows with the square of
        // the count that the survey's MostAttributes measures.
        for (const TAttribute &attribute : m_attributes) {
            if (attribute.Name == name)
                return false;
        }
        char quote = 0;
        if (!readValueStart(quote))
            return false;
        const char *begin = m_pos;
        for (;; ++m_pos) {
            if (m_pos == m_end)
                return false;
            const char c = *m_pos;
            if (c == quote)
                break;
            // Blanks other than ' ' are normalized in attribute values; left to QXmlStreamReader.
            if (c == '<' || c == '\t' || c == '\n' || c == '\r')
                return false;
            if (c == '&') {
                char32_t value = 0;
                // References are only checked here; decoding waits for AttributeValue.
                const char *after = referenceEnd(m_pos, m_end, value);
                if (!after)
                    return false;
                // Lands on the ';' so the loop's ++m_pos goes on after it.
                m_pos = after - 1;
            }
        }
        // The stored range lies between the quotes with m_pos on the closing quote, which the next
        // step passes.
        m_attributes.push_back({name, begin, m_pos});
        ++m_pos;
    }
}

bool TXmlScanner::readText(QString *collect)
{
    const char *begin = m_pos;
    // Text runs up to the next '<' or the document's end.
    const void *lt = std::memchr(m_pos, '<', std::size_t(m_end - m_pos));
    const char *end = lt ? static_cast<const char *>(lt) : m_end;
    if (m_open.empty()) {
        // Outside the root element only blanks may stand.
        if (!std::all_of(begin, end, isBlank))
            return false;
        m_pos = end;
        return true;
    }
    // References are checked and "]]>" refused even when no text is collected.
    for (const char *p = begin; p != end; ++p) {
        if (*p == '&') {
            char32_t value = 0;
            const char *after = referenceEnd(p, end, value);
            if (!after)
                return false;
            p = after - 1;
        } else if (*p == ']' && startsWith(p, end, "]]>")) {
            return false;
        }
    }
    // Only ReadElementText collects; ReadNext passes null and the text is just checked.
    if (collect)
        appendDecoded(*collect, begin, end);
    m_pos = end;
    return true;
}

bool TXmlScanner::readCData(QString *collect)
{
    // CDATA is content, so it is refused outside the root element.
    if (m_open.empty())
        return false;
    // Nine characters skip "<![CDATA[".
    const char *begin = m_pos + 9;
    const char *close = findText(begin, m_end, "]]>");
    if (close == m_end)
        return false;
    if (collect) {
        // References mean nothing here; only the line ends change.
        const char *run = begin;
        for (const char *p = begin; p != close; ++p) {
            if (*p != '\r')
                continue;
            appendUtf8(*collect, run, p);
            *collect += QLatin1Char('\n');
            if (p + 1 != close && p[1] == '\n')
                ++p;
            run = p + 1;
        }
        appendUtf8(*collect, run, close);
    }
    // Three past close skips "]]>".
    m_pos = close + 3;
    return true;
}

bool TXmlScanner::skipComment()
{
    // Four characters skip "<!--". A comment may hold "--" only as part of its "-->", so the first
    // "--" must be the end: "<!-- a -- b -->" is refused.
    const char *dashes = findText(m_pos + 4, m_end, "--");
    if (dashes == m_end || !startsWith(dashes, m_end, "-->"))
        return false;
    m_pos = dashes + 3;
    return true;
}

bool TXmlScanner::skipProcessingInstruction()
{
    m_pos += 2;
    QLatin1StringView target;
    // The target "xml" in any case is reserved, so a declaration anywhere but at the start is
    // refused here.
    if (!readName(target) || target.compare(QLatin1StringView("xml"), Qt::CaseInsensitive) == 0)
        return false;
    // After the target comes either "?>" directly or a blank; "<?a=b?>" is refused.
    if (!startsWith(m_pos, m_end, "?>")) {
        if (m_pos == m_end || !isBlank(*m_pos))
            return false;
    }
    const char *close = findText(m_pos, m_end, "?>");
    if (close == m_end)
        return false;
    m_pos = close + 2;
    return true;
}

// <!DOCTYPE name>, <!DOCTYPE name SYSTEM "uri"> or <!DOCTYPE name PUBLIC "id" "uri">.
bool TXmlScanner::skipDoctype()
{
    // One DOCTYPE only, and only before the root element.
    if (m_rootSeen || m_doctypeSeen)
        return false;
    m_doctypeSeen = true;
    // Nine characters skip "<!DOCTYPE".
    m_pos += 9;
    const auto blanks = [this] {
        const char *start = m_pos;
        skipBlanks();
        return m_pos != start;
    };
    // A quoted literal is passed over without checking what it holds.
    const auto quoted = [this] {
        if (m_pos == m_end || (*m_pos != '"' && *m_pos != '\''))
            return false;
        const char *close = std::find(m_pos + 1, m_end, *m_pos);
        if (close == m_end)
            return false;
        m_pos = close + 1;
        return true;
    };
    QLatin1StringView name;
    if (!blanks() || !readName(name))
        return false;
    const char *mark = m_pos;
    // Other text after a blank rewinds to mark, where the '>' check below refuses it; an internal
    // subset's '[' fails this way.
    if (blanks()) {
        if (startsWith(m_pos, m_end, "SYSTEM")) {
            m_pos += 6;
            if (!blanks() || !quoted())
                return false;
        } else if (startsWith(m_pos, m_end, "PUBLIC")) {
            m_pos += 6;
            if (!blanks() || !quoted() || !blanks() || !quoted())
                return false;
        } else {
            m_pos = mark;
        }
    }
    skipBlanks();
    if (m_pos == m_end || *m_pos != '>')
        return false;
    ++m_pos;
    return true;
}

TXmlScanner::TToken TXmlScanner::readEndTag()
{
    m_pos += 2;
    QLatin1StringView name;
    if (!readName(name))
        return TToken::Unsupported;
    skipBlanks();
    // The end tag must match the innermost open element exactly, case included.
    if (m_pos == m_end || *m_pos != '>' || m_open.empty() || m_open.back() != name)
        return TToken::Unsupported;
    ++m_pos;
    m_open.pop_back();
    m_name = name;
    return TToken::EndElement;
}

TXmlScanner::TToken TXmlScanner::readStartTag()
{
    ++m_pos;
    // A start tag after the root closed would be a second root element.
    if ((m_rootSeen && m_open.empty()) || !readName(m_name) || !readAttributes())
        return TToken::Unsupported;
    m_open.push_back(m_name);
    m_rootSeen = true;
    return TToken::StartElement;
}

TXmlScanner::TToken TXmlScanner::readNext(QString *collect)
{
    if (!m_valid)
        return TToken::Unsupported;
    // Finishes a "/>" tag: the name comes from the open stack, as the bytes hold no end tag.
    if (m_pendingEnd) {
        m_pendingEnd = false;
        m_name = m_open.back();
        m_open.pop_back();
        return TToken::EndElement;
    }
    for (;;) {
        if (m_pos == m_end)
            return m_rootSeen && m_open.empty() ? TToken::EndOfDocument : TToken::Unsupported;
        bool passed = true;
        // Text, comments, CDATA, DOCTYPE and processing instructions are consumed in the loop;
        // only tags return. Any other '<' is a start tag, and readName refuses what no name
        // follows.
        if (*m_pos != '<')
            passed = readText(collect);
        else if (startsWith(m_pos, m_end, "</"))
            return readEndTag();
        else if (startsWith(m_pos, m_end, "<!--"))
            passed = skipComment();
        else if (startsWith(m_pos, m_end, "<![CDATA["))
            passed = readCData(collect);
        else if (startsWith(m_pos, m_end, "<!DOCTYPE"))
            passed = skipDoctype();
        else if (startsWith(m_pos, m_end, "<?"))
            passed = skipProcessingInstruction();
        else
            return readStartTag();
        if (!passed)
            return TToken::Unsupported;
    }
}

namespace {

// Where the survey stands: as the readers see the document, so that nothing
// in a comment, CDATA section, processing instruction or quoted declaration
// text counts as a tag, and nothing hides a tag from it.
enum class TSurveyState {
    Text,
    // Just after '<', before the kind of markup is known.
    AfterLess,
    AfterBang,
    AfterBangDash,
    StartTag,
    EndTag,
    Declaration,
    Comment,
    CData,
    ProcessingInstruction,
};

// Finds a declaration's mark anywhere, one character at a time.
template<std::size_t Size>
class TMarkMatch
{
public:
    // Keeps a reference to the string literal, which outlives the matcher.
    explicit constexpr TMarkMatch(const char (&mark)[Size]) : m_mark(mark) {}

    // True when c completes the mark.
    template<typename Char>
    bool Take(Char c)
    {
        // On a mismatch a '<' restarts at 1, since it may begin the mark anew, and anything else
        // resets to 0. Size counts the terminating NUL, so "<!ENTITY" completes after 8
        // characters.
        m_matched = c == Char(m_mark[m_matched]) ? m_matched + 1 : (c == Char('<') ? 1 : 0);
        if (m_matched < Size - 1)
            return false;
        m_matched = 0;
        return true;
    }

private:
    const char (&m_mark)[Size];
    std::size_t m_matched = 0;
};

template<typename Char>
TXmlMarkupSurvey surveyMarkup(const Char *p, const Char *end)
{
    using TState = TSurveyState;
    TXmlMarkupSurvey survey;
    TState state = TState::Text;
    Char quote = 0;
    qsizetype attributes = 0;
    qsizetype depth = 0;
    Char previous = 0;
    // Dashes or brackets in a row, for the ends "-->" and "]]>".
    int run = 0;
    TMarkMatch entityMark("<!ENTITY");
    TMarkMatch attributeMark("<!ATTLIST");
    // Wider than the scanner's name set: ':' and any unit from 0x80 up start a name, as in UTF-8
    // or UTF-16 names.
    const auto isNameStart = [](Char c) {
        return (c >= Char('a') && c <= Char('z')) || (c >= Char('A') && c <= Char('Z')) || c == Char('_')
               || c == Char(':') || std::make_unsigned_t<Char>(c) >= 0x80;
    };
    for (; p != end; ++p) {
        const Char c = *p;
        // Skipping NUL leaves the ASCII markup of UTF-16 text readable; a NUL neither resets the
        // marks nor becomes previous.
        if (c == 0)
            continue;
        // Anywhere: markup in a comment or a quoted value of the DTD would
        // otherwise hide the declarations that follow.
        if (entityMark.Take(c))
            survey.DeclaresEntities = true;
        if (attributeMark.Take(c))
            survey.DeclaresAttributes = true;
        switch (state) {
        case TState::Text:
            if (c == Char('<'))
                state = TState::AfterLess;
            break;
        case TState::AfterLess:
            quote = 0;
            if (isNameStart(c)) {
                state = TState::StartTag;
                attributes = 0;
                // DeepestNesting keeps the highest depth seen at any start tag.
                survey.DeepestNesting = std::max(survey.DeepestNesting, ++depth);
            } else if (c == Char('/')) {
                state = TState::EndTag;
                // Never below zero, so stray end tags cannot hide later nesting.
                depth = std::max<qsizetype>(depth - 1, 0);
            } else if (c == Char('!')) {
                state = TState::AfterBang;
            } else if (c == Char('?')) {
                state = TState::ProcessingInstruction;
            } else {
                // "<<" keeps waiting for markup; '<' before anything else is text.
                state = c == Char('<') ? TState::AfterLess : TState::Text;
            }
            break;
        case TState::AfterBang:
            run = 0;
            // "<!-" may start a comment, "<![" is taken as CDATA, and anything else, DOCTYPE or
            // ENTITY included, is a declaration.
            state = c == Char('-') ? TState::AfterBangDash : c == Char('[') ? TState::CData : TState::Declaration;
            if (c == Char('"') || c == Char('\''))
                quote = c;
            break;
        case TState::AfterBangDash:
            state = c == Char('-') ? TState::Comment : TState::Declaration;
            break;
        case TState::Comment:
            // run counts the dashes before '>', so "-->" ends the comment; any other character
            // resets it.
            if (c == Char('>') && run >= 2)
                state = TState::Text;
            run = c == Char('-') ? run + 1 : 0;
            break;
        case TState::CData:
            if (c == Char('>') && run >= 2)
                state = TState::Text;
            run = c == Char(']') ? run + 1 : 0;
            break;
        case TState::ProcessingInstruction:
            if (c == Char('>') && previous == Char('?'))
                state = TState::Text;
            break;
        case TState::Declaration:
            // A DOCTYPE holds further declarations and comments in brackets.
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == Char('"') || c == Char('\'')) {
                quote = c;
            } else if (c == Char('<')) {
                // A '<' inside a DOCTYPE's brackets starts nested markup; brackets are not
                // tracked, so the DOCTYPE's own '>' later falls in Text.
                state = TState::AfterLess;
            } else if (c == Char('>')) {
                state = TState::Text;
            }
            break;
        case TState::EndTag:
            if (c == Char('>'))
                state = TState::Text;
            break;
        case TState::StartTag:
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == Char('"') || c == Char('\'')) {
                quote = c;
            } else if (c == Char('=')) {
                // Each unquoted '=' counts as one attribute.
                survey.MostAttributes = std::max(survey.MostAttributes, ++attributes);
            } else if (c == Char('>')) {
                state = TState::Text;
                // An empty element closes itself.
                if (previous == Char('/'))
                    --depth;
            }
            break;
        }
        previous = c;
    }
    // Any state but Text means the input stopped inside markup.
    survey.EndsInsideMarkup = state != TState::Text;
    return survey;
}

}

TXmlMarkupSurvey SurveyXmlMarkup(QByteArrayView bytes)
{
    return surveyMarkup(bytes.data(), bytes.data() + bytes.size());
}

TXmlMarkupSurvey SurveyXmlMarkup(QStringView text)
{
    // char16_t units go through the same template as bytes.
    return surveyMarkup(text.utf16(), text.utf16() + text.size());
}
