/*
 * Reads values out of a JSON text held as raw UTF-8 bytes by scanning it, with no tree built.
 * walkJson makes one pass, tracking strings, the stack of open containers and the names of the
 * named ones, and reports each bracket, member and comma to a visitor lambda. findContainer and
 * FindKeyValue are such visitors, and they stop the walk once they have their answer. A read first
 * normalises the path with pathSteps and cuts out the parent object's text, then the member text
 * with FindKeyValue, then CleanValue strips quotes and decodes escapes. Every lookup walks the
 * text again; the only state is m_text and its length.
 */
#include "util/JsonText.h"

#include "util/TextRoutines.h"

#include <QLocale>
#include <QStringList>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace {

// The four JSON blanks only; any other byte, a control byte included, counts as content in
// walkJson and ends a pending key.
bool isBlank(char character)
{
    return character == ' ' || character == '\t' || character == '\r' || character == '\n';
}

int hexValue(char character)
{
    if (character >= '0' && character <= '9')
        return character - '0';
    if (character >= 'a' && character <= 'f')
        return character - 'a' + 10;
    if (character >= 'A' && character <= 'F')
        return character - 'A' + 10;
    return -1;
}

bool isJsonDigit(QChar character)
{
    return character >= u'0' && character <= u'9';
}

qsizetype skipDigits(QStringView text, qsizetype i)
{
    while (i < text.size() && isJsonDigit(text[i]))
        ++i;
    return i;
}

// The value of a member text ("key": value), trimmed; the key is passed over
// as a whole string, so that a ":" inside it does not count.
QByteArrayView memberValue(QByteArrayView Raw)
{
    qsizetype pos = 0;
    while (pos < Raw.size() && isBlank(Raw[pos]))
        ++pos;
    // Skips the quoted key and the byte after each backslash, so an escaped quote does not end it;
    // for "a:b": 5 the colon search starts at the closing quote and gives 5, not b": 5.
    if (pos < Raw.size() && Raw[pos] == '"') {
        for (++pos; pos < Raw.size() && Raw[pos] != '"'; ++pos) {
            if (Raw[pos] == '\\')
                ++pos;
        }
    }
    // A backslash as the last byte pushes pos past the end, hence the clamp; with no colon the
    // whole text, trimmed, is the value.
    const qsizetype colon = Raw.indexOf(':', std::min(pos, Raw.size()));
    return (colon < 0 ? Raw : Raw.sliced(colon + 1)).trimmed();
}

struct JsonNumberToken
{
    qsizetype length = 0; // 0 when the text is no number
    bool exponent = false;
};

// The number at the start of a trimmed text by the JSON grammar: minus, integer
// part without leading zeros, fraction, exponent. Blanks and the closing
// brackets a last member carries may follow.
JsonNumberToken jsonNumberToken(QStringView text)
{
    qsizetype i = 0;
    if (i < text.size() && text[i] == u'-')
        ++i;
    if (i >= text.size() || !isJsonDigit(text[i]))
        return {};
    // A leading zero ends the integer part, so in "012" the rest "12" fails the check below and
    // there is no number.
    i = text[i] == u'0' ? i + 1 : skipDigits(text, i);
    if (i < text.size() && text[i] == u'.') {
        // A point needs a digit behind it: "1." and "1.e5" are no numbers.
        if (i + 1 >= text.size() || !isJsonDigit(text[i + 1]))
            return {};
        i = skipDigits(text, i + 1);
    }
    JsonNumberToken token;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
            ++i;
        if (i >= text.size() || !isJsonDigit(text[i]))
            return {};
        i = skipDigits(text, i);
        token.exponent = true;
    }
    // "12}" gives length 2, but "12 g" gives no number; exponent stays false on every failure.
    for (const QChar rest : text.sliced(i)) {
        if (rest != u'}' && rest != u']' && !rest.isSpace())
            return {};
    }
    token.length = i;
    return token;
}

// The value of a JSON number token; nothing when it overflows.
std::optional<double> jsonNumberValue(QStringView text, JsonNumberToken token)
{
    bool ok = false;
    // The C locale reads a decimal point whatever the user's locale; only the token is converted,
    // so trailing brackets are dropped, and "1e999" fails the finite check.
    const double value = QLocale::c().toDouble(text.first(token.length), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// A number by the JSON grammar; nothing when the text is no such number or
// overflows.
std::optional<double> jsonNumber(QStringView text)
{
    text = text.trimmed();
    const JsonNumberToken token = jsonNumberToken(text);
    if (token.length == 0)
        return std::nullopt;
    return jsonNumberValue(text, token);
}

// A lone half of a surrogate pair from "\uXXXX" would make the text invalid.
QString replaceLoneSurrogates(QString text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
}

// The characters between the quotes of a string, escapes decoded, UTF-8 read.
QString decodeStringBody(QByteArrayView body)
{
    // Bytes between escapes are decoded as whole runs, so multi-byte UTF-8 sequences are never
    // split; runStart marks where the pending run begins.
    QString result;
    qsizetype runStart = 0;
    const auto takeRun = [&](qsizetype end) {
        if (end > runStart)
            result += QString::fromUtf8(body.sliced(runStart, end - runStart));
    };
    qsizetype i = 0;
    while (i < body.size()) {
        if (body[i] != '\\') {
            ++i;
            continue;
        }
        takeRun(i);
        // A trailing lone backslash is dropped: the run start moves to the end so the final
        // takeRun adds nothing.
        if (i + 1 >= body.size()) {
            runStart = body.size();
            break;
        }
        const char escaped = body[i + 1];
        qsizetype length = 2;
        switch (escaped) {
        case 'b': result += QChar(u'\b'); break;
        case 'f': result += QChar(u'\f'); break;
        case 'n': result += QChar(u'\n'); break;
        case 'r': result += QChar(u'\r'); break;
        case 't': result += QChar(u'\t'); break;
        case 'u': {
            int code = i + 6 <= body.size() ? 0 : -1;
            for (qsizetype digit = i + 2; code >= 0 && digit < i + 6; ++digit) {
                const int value = hexValue(body[digit]);
                code = value < 0 ? -1 : code * 16 + value;
            }
            if (code >= 0) {
                // One UTF-16 unit per escape; two adjacent escapes form a pair, and unpaired
                // halves are replaced at the end.
                result += QChar(char16_t(code));
                length = 6;
            } else {
                result += QStringLiteral("\\u");
            }
            break;
        }
        case '"':
        case '\\':
        case '/': result += QChar::fromLatin1(escaped); break;
        // Any other escaped character stands for itself, also the first byte of a UTF-8 sequence.
        default: length = 1; break;
        }
        i += length;
        runStart = i;
    }
    takeRun(body.size());
    return replaceLoneSurrogates(result);
}

// Path steps without the outer "/", lower-cased; empty for an empty path.
QStringList pathSteps(const QString &path)
{
    // "/Offer/Price/" gives offer and price; "///" gives nothing; "a//b" keeps an empty middle
    // step, since split keeps empty parts.
    qsizetype first = 0;
    qsizetype last = path.size();
    while (first < last && path[first] == u'/')
        ++first;
    while (last > first && path[last - 1] == u'/')
        --last;
    if (first == last)
        return {};
    return path.sliced(first, last - first).toLower().split(u'/');
}

enum class JsonEvent { Open, Close, Member, Comma, End };

// path is set only for Open, Close and Member steps and key only for Member; both point into
// walkJson's locals and hold only during the visit call.
struct JsonStep
{
    JsonEvent event = JsonEvent::End;
    qsizetype position = 0; // of the bracket, ":" or ","; the text length at the end
    qsizetype depth = 0;      // open containers, the one opened or closed here included
    bool isArray = false;
    bool named = false;
    bool inString = false;  // the end came inside a string
    const QStringList *path = nullptr; // names of the open named containers
    const QString *key = nullptr;      // the member's key, lower-cased
    qsizetype keyStart = -1;           // position of the key's opening quote
};

JsonStep stepAt(JsonEvent event, qsizetype position, std::size_t depth)
{
    JsonStep step;
    step.event = event;
    step.position = position;
    step.depth = qsizetype(depth);
    return step;
}

// Walks the text once, telling the visitor about each bracket, member and comma
// outside strings, until the visitor returns false or the text ends. A closing
// bracket of the wrong kind, or with nothing open, is skipped.
template <typename Visitor>
void walkJson(QByteArrayView text, Visitor &&visit)
{
    // The kind is kept to match closers, and named tells whether closing must pop a name off path.
    struct Open { bool isArray; bool named; };
    std::vector<Open> open;
    QStringList path;
    std::optional<QString> key;
    bool inString = false;
    // True only while nothing but blanks has followed a closed string, so a ":" then makes that
    // string a key; in "a" x : the x ends it.
    bool lastWasString = false;
    qsizetype stringStart = -1;
    qsizetype stringEnd = -1;

    for (qsizetype pos = 0; pos < text.size(); ++pos) {
        const char character = text[pos];
        if (inString) {
            if (character == '\\') {
                // Skips the escaped byte so \" does not close the string.
                ++pos;
            } else if (character == '"') {
                inString = false;
                lastWasString = true;
                stringEnd = pos;
            }
            continue;
        }
        switch (character) {
        case '"':
            inString = true;
            lastWasString = false;
            stringStart = pos;
            break;
        case ':': {
            // A colon not after a string gives no Member step and drops any pending key.
            if (!lastWasString) {
                key.reset();
                break;
            }
            lastWasString = false;
            // The key stays pending until the next bracket, comma or colon, so a "{" or "[" right
            // after it becomes a named container.
            key = decodeStringBody(text.sliced(stringStart + 1, stringEnd - stringStart - 1)).toLower();
            JsonStep step = stepAt(JsonEvent::Member, pos, open.size());
            step.path = &path;
            step.key = &*key;
            step.keyStart = stringStart;
            if (!visit(step))
                return;
            break;
        }
        case '{':
        case '[': {
            lastWasString = false;
            // The outer "{" and element objects after a comma are unnamed, since no key is
            // pending; "items": [ pushes items onto path before the visit, so the Open step's path
            // includes its own name.
            const bool named = key.has_value();
            open.push_back({character == '[', named});
            if (named)
                path.append(*key);
            key.reset();
            JsonStep step = stepAt(JsonEvent::Open, pos, open.size());
            step.isArray = character == '[';
            step.named = named;
            step.path = &path;
            if (!visit(step))
                return;
            break;
        }
        case '}':
        case ']': {
            lastWasString = false;
            key.reset();
            // A mismatched or surplus closer gives no step and leaves the stack as it was.
            if (open.empty() || open.back().isArray != (character == ']'))
                break;
            JsonStep step = stepAt(JsonEvent::Close, pos, open.size());
            step.isArray = open.back().isArray;
            step.named = open.back().named;
            step.path = &path;
            // Visited before popping, so the Close step has the same depth and path as its Open.
            if (!visit(step))
                return;
            if (open.back().named)
                path.removeLast();
            open.pop_back();
            break;
        }
        case ',': {
            lastWasString = false;
            key.reset();
            const JsonStep step = stepAt(JsonEvent::Comma, pos, open.size());
            if (!visit(step))
                return;
            break;
        }
        default:
            if (!isBlank(character))
                lastWasString = false;
            break;
        }
    }
    // Reached only when no visitor call returned false; inString tells that the text ended in an
    // unterminated string, and the visitor's answer is ignored.
    JsonStep end = stepAt(JsonEvent::End, text.size(), open.size());
    end.inString = inString;
    visit(end);
}

// The first container of the kind whose named path is Wanted.
bool findContainer(QByteArrayView text, bool isArray, const QStringList &wanted, qsizetype &first,
                   qsizetype &last)
{
    // An empty path names no container, so the outermost object cannot be found this way.
    if (wanted.isEmpty())
        return false;
    qsizetype openedAt = -1;
    qsizetype openDepth = 0;
    bool found = false;
    walkJson(text, [&](const JsonStep &step) {
        // Only the first match counts; path must equal wanted exactly, so in {"a":[{"offer":{}}]}
        // the inner object has path a/offer, not offer.
        if (step.event == JsonEvent::Open && openedAt < 0 && step.isArray == isArray && step.named
            && *step.path == wanted) {
            openedAt = step.position;
            openDepth = step.depth;
        } else if (step.event == JsonEvent::Close && openedAt >= 0 && step.depth == openDepth) {
            first = openedAt + 1;
            last = step.position - 1;
            found = true;
            return false;
        }
        return true;
    });
    return found;
}

}

void TBasicJSON::Clear()
{
    m_text.clear();
    m_textLength = 0;
}

QByteArray TBasicJSON::GetArrayText(QByteArrayView Fragment, const QString &Name) const
{
    qsizetype first = 0;
    qsizetype last = -1;
    if (!FindArray(Fragment, Name, first, last))
        return {};
    // An empty array gives length 0, the same empty result as a missing one.
    return Fragment.sliced(first, last - first + 1).toByteArray();
}

QByteArray TBasicJSON::GetRawValue(const QString &Path) const
{
    // "/Offer/Price" becomes "offer/price": the member price is sought inside the object text of
    // offer; a single step is sought in the whole text.
    const QString path = pathSteps(Path).join(u'/');
    if (path.isEmpty())
        return {};
    if (!path.contains(u'/'))
        return FindKeyValue(m_text, path);
    return FindKeyValue(GetObjectText(ParentPath(path)), LastPathPart(path));
}

QByteArray TBasicJSON::GetRawArrayValue(const QString &ArrayPath, const QString &Key) const
{
    const QString path = pathSteps(ArrayPath).join(u'/');
    if (path.isEmpty())
        return {};
    const QByteArray object = path.contains(u'/') ? GetObjectText(ParentPath(path)) : m_text;
    // Only Key's last part is used, and it is sought in the first array element holding it.
    return FindKeyValue(GetArrayText(object, LastPathPart(path)), LastPathPart(Key));
}

QString TBasicJSON::LastPathPart(const QString &Path)
{
    // With no slash lastIndexOf gives -1, so the whole path is returned.
    return Path.sliced(Path.lastIndexOf(u'/') + 1);
}

QString TBasicJSON::ParentPath(const QString &Path)
{
    const qsizetype slash = Path.lastIndexOf(u'/');
    return slash < 0 ? QString() : Path.first(slash);
}

QByteArray TBasicJSON::GetObjectText(const QString &Path) const
{
    qsizetype first = 0;
    qsizetype last = -1;
    if (!FindObject(Path, first, last))
        return {};
    return m_text.sliced(first, last - first + 1);
}

bool TBasicJSON::FindArray(QByteArrayView Fragment, const QString &Name, qsizetype &First,
                           qsizetype &Last) const
{
    const QStringList steps = pathSteps(Name);
    // Name must be a single step, sought with no named container around it inside Fragment.
    if (steps.size() != 1)
        return false;
    return findContainer(Fragment, true, steps, First, Last);
}

bool TBasicJSON::FindObject(const QString &Path, qsizetype &First, qsizetype &Last) const
{
    return findContainer(m_text, false, pathSteps(Path), First, Last);
}

QByteArray TBasicJSON::FindKeyValue(QByteArrayView Fragment, const QString &Key) const
{
    // walkJson lower-cases keys, so lowering Key makes the match case-insensitive.
    const QString wanted = Key.toLower();
    qsizetype memberStart = -1;
    qsizetype memberColon = -1;
    qsizetype memberDepth = 0;
    qsizetype memberEnd = -1;
    walkJson(Fragment, [&](const JsonStep &step) {
        // First phase: the first matching member with no named container open. After that, the
        // value ends at the first comma, Close or text end at the member's own depth; brackets
        // inside the value sit one level deeper. In "price": 12, "x": 1 the comma at depth 0 ends
        // it.
        if (memberStart < 0) {
            if (step.event == JsonEvent::Member && step.path->isEmpty() && *step.key == wanted) {
                memberStart = step.keyStart;
                memberColon = step.position;
                memberDepth = step.depth;
            }
            return true;
        }
        const bool endsValue = step.depth == memberDepth
            && (step.event == JsonEvent::Comma || step.event == JsonEvent::Close
                || (step.event == JsonEvent::End && !step.inString));
        if (endsValue)
            memberEnd = step.position;
        return !endsValue;
    });
    // Not found, or the value never ended, say inside an unterminated string.
    if (memberStart < 0 || memberEnd < 0)
        return {};
    // A member without a value ("a": ,) is no member.
    if (Fragment.sliced(memberColon + 1, memberEnd - memberColon - 1).trimmed().isEmpty())
        return {};
    return Fragment.sliced(memberStart, memberEnd - memberStart).toByteArray().trimmed();
}

QString TBasicJSON::CleanValue(QByteArrayView Raw)
{
    const QByteArrayView value = memberValue(Raw);
    if (value.startsWith('"')) {
        qsizetype end = 1;
        // An unterminated string takes the rest of the value, hence the clamp below.
        while (end < value.size() && value[end] != '"')
            end += value[end] == '\\' ? 2 : 1;
        return decodeStringBody(value.sliced(1, std::min(end, value.size()) - 1));
    }
    QByteArrayView unquoted = value;
    // Non-strings are kept as written, only trailing quotes chopped: 12" gives 12, true stays
    // true.
    while (unquoted.endsWith('"'))
        unquoted.chop(1);
    return QString::fromUtf8(unquoted);
}

bool TBasicJSON::IsValid() const
{
    return m_text.startsWith('{') && m_text.endsWith('}');
}

double TBasicJSON::ReadFloat(const QString &Path, double Default) const
{
    const QByteArray raw = GetRawValue(Path);
    const QString text = raw.isEmpty() ? QString() : CleanValue(raw);
    if (text.isEmpty())
        return Default;
    const std::optional<double> number = jsonNumber(text);
    // Shops also send numbers as strings, with either decimal mark or a unit.
    if (!number && memberValue(raw).startsWith('"'))
        return TextToFloat(text, 15);
    return number.value_or(Default);
}

std::int64_t TBasicJSON::ReadInteger(const QString &Path, std::int64_t Default) const
{
    // A missing member or empty string gives Default here.
    const QString text = ReadString(Path, QString());
    if (text.isEmpty())
        return Default;
    // A number with an exponent is the number it writes ("1.299E3" is 1299);
    // beyond any number it is none.
    const QStringView trimmed = QStringView(text).trimmed();
    const JsonNumberToken token = jsonNumberToken(trimmed);
    double value = 0;
    // exponent is set only when the whole trimmed text is a JSON number with an exponent; all else
    // goes through TextToFloat.
    if (token.exponent) {
        const std::optional<double> number = jsonNumberValue(trimmed, token);
        if (!number)
            return Default;
        value = std::trunc(*number);
    } else {
        value = std::trunc(TextToFloat(text, 0));
    }
    // Beyond the 64-bit range the conversion would be undefined.
    constexpr double limit = 9223372036854775808.0;
    // 2^63 itself and beyond, or below -2^63, give Default; -2^63 is kept.
    if (!std::isfinite(value) || value >= limit || value < -limit)
        return Default;
    return static_cast<std::int64_t>(value);
}

QString TBasicJSON::ReadString(const QString &Path, const QString &Default) const
{
    const QByteArray raw = GetRawValue(Path);
    // Empty raw means missing or valueless; "a": "" gives a non-empty raw and so an empty text.
    return raw.isEmpty() ? Default : CleanValue(raw);
}

QString TBasicJSON::ReadArrayString(const QString &ArrayPath, const QString &Key,
                                    const QString &Default) const
{
    const QByteArray raw = GetRawArrayValue(ArrayPath, Key);
    return raw.isEmpty() ? Default : CleanValue(raw);
}

void TBasicJSON::SetText(const QByteArray &Value)
{
    if (Value == m_text)
        return;
    m_text = Value;
    m_textLength = Value.size();
}
