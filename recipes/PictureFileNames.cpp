/*
 * Splits a picture's file title into a day and a name according to a pattern. In the pattern,
 * "$...$" fields start with Y, M or D (their width is the field's length) or with NAME; all other
 * characters are matched literally. tokenize turns the pattern into tokens. Matcher then walks the
 * title against them by backtracking, recording the date digits and the name span found on the
 * path that succeeds. ParseFileName builds the result, keeping the whole title as the name when
 * nothing matches.
 */
#include "PictureFileNames.h"

#include "platform/DateTimeValue.h"

#include <QDate>

#include <vector>

namespace {

// Names are cut to this many characters.
constexpr int MaxNameLength = 255;

enum class TokenKind { Literal, Year, Month, Day, Name };

struct Token {
    TokenKind Kind = TokenKind::Literal;
    QChar Literal;
    int Length = 0;
};

// Only the first token of each kind counts; a later one is plain text.
std::vector<Token> tokenize(const QString &pattern)
{
    std::vector<Token> tokens;
    // Indexed by the TokenKind value. The Literal slot is never set.
    bool seen[5] = {};
    qsizetype i = 0;
    while (i < pattern.size()) {
        if (pattern[i] == QLatin1Char('$')) {
            const qsizetype close = pattern.indexOf(QLatin1Char('$'), i + 1);
            // The text between the two "$", upper-cased so "$yyyy$" and "$YYYY$" are equal.
            // Without a closing "$" it runs to the end of the pattern.
            const QString content = pattern.mid(i + 1, close < 0 ? -1 : close - i - 1).toUpper();
            TokenKind kind = TokenKind::Literal;
            // NAME is accepted even without a closing "$", but a date field needs a close and
            // non-empty content. "$YYYY$" gives a Year token of length 4, and "$MM$" a Month token
            // of length 2.
            if (content.startsWith(QLatin1String("NAME")))
                kind = TokenKind::Name;
            else if (close > i + 1 && content.startsWith(QLatin1Char('Y')))
                kind = TokenKind::Year;
            else if (close > i + 1 && content.startsWith(QLatin1Char('M')))
                kind = TokenKind::Month;
            else if (close > i + 1 && content.startsWith(QLatin1Char('D')))
                kind = TokenKind::Day;
            if (kind != TokenKind::Literal && !seen[int(kind)]) {
                seen[int(kind)] = true;
                tokens.push_back({kind, QChar(), int(content.size())});
                // A name token without its closing "$" ends after "$name".
                i = close < 0 ? i + 5 : close + 1;
                continue;
            }
        }
        // A "$" that opens no field, a repeated field and every other character are matched
        // literally, one character at a time.
        tokens.push_back({TokenKind::Literal, pattern[i], 1});
        ++i;
    }
    return tokens;
}

struct Match {
    // Year, month and day, in TokenKind order starting at Year.
    int Fields[3] = {0, 0, 0};
    qsizetype NameStart = -1;
    qsizetype NameLength = 0;
};

class Matcher {
public:
    Matcher(const QString &title, const std::vector<Token> &tokens) : m_title(title), m_tokens(tokens)
    {
        // Records the last date token; once it has been passed, running out of title counts as
        // success.
        for (std::size_t t = 0; t < tokens.size(); ++t) {
            if (isDate(tokens[t].Kind))
                m_lastDate = t;
        }
    }

    bool run(Match &match) { return step(0, 0, match); }

private:
    static bool isDate(TokenKind kind)
    {
        return kind == TokenKind::Year || kind == TokenKind::Month || kind == TokenKind::Day;
    }

    bool step(std::size_t token, qsizetype at, Match &match) const
    {
        if (token == m_tokens.size())
            return true;
        // After the last date field, a title that ends early still matches: any remaining literals
        // are ignored, and a pending name starts at the end with length 0.
        if (at == m_title.size() && (m_lastDate == npos || token > m_lastDate)) {
            // The title ends before a name that the pattern still expects.
            for (std::size_t rest = token; rest < m_tokens.size(); ++rest) {
                if (m_tokens[rest].Kind == TokenKind::Name)
                    match.NameStart = at;
            }
            return true;
        }
        const Token &current = m_tokens[token];
        switch (current.Kind) {
        case TokenKind::Literal:
            // Literals match case-sensitively and one title character each.
            return at < m_title.size() && m_title[at] == current.Literal && step(token + 1, at + 1, match);
        case TokenKind::Name:
            // Greedy: the longest name that lets the rest of the pattern fit.
            for (qsizetype length = m_title.size() - at; length >= 0; --length) {
                if (step(token + 1, at + length, match)) {
                    match.NameStart = at;
                    match.NameLength = length;
                    return true;
                }
            }
            return false;
        default: {
            // A date field needs exactly Length digits, e.g. two for "$DD$".
            if (at + current.Length > m_title.size())
                return false;
            const QStringView digits = QStringView(m_title).mid(at, current.Length);
            for (const QChar c : digits) {
                if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                    return false;
            }
            // Values are written only on the path that succeeds, since a failed branch returns
            // before this point.
            if (!step(token + 1, at + current.Length, match))
                return false;
            // Only the first four digits count, so "$YYYYYY$" over "202105" gives 2021.
            match.Fields[int(current.Kind) - int(TokenKind::Year)] = digits.left(4).toInt();
            return true;
        }
        }
    }

    static constexpr std::size_t npos = std::size_t(-1);
    const QString &m_title;
    const std::vector<Token> &m_tokens;
    std::size_t m_lastDate = npos;
};

QString trimmedUnderscores(QString text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    // Strips underscores at both ends, so "_Soup__" becomes "Soup".
    while (start < end && text[start] == QLatin1Char('_'))
        ++start;
    while (end > start && text[end - 1] == QLatin1Char('_'))
        --end;
    return text.mid(start, end - start);
}

} // namespace

TPictureFileName ParseFileName(const QString &fileTitle, const QString &pattern)
{
    TPictureFileName result;
    // The fallback when the pattern does not match: the whole title, capped, is the name, and Day
    // is left as it is.
    result.Name = fileTitle.left(MaxNameLength);
    Match match;
    if (!Matcher(fileTitle, tokenize(pattern)).run(match))
        return result;
    const QDate date(match.Fields[0], match.Fields[1], match.Fields[2]);
    // A day is set only when all three fields are present and form a real date. A pattern with
    // only a year, or a title reading 2021-02-30, sets none.
    if (match.Fields[0] > 0 && match.Fields[1] > 0 && match.Fields[2] > 0 && date.isValid())
        result.Day = std::int32_t(DateTimeValue::fromDate(date));
    // NameStart stays -1 when the pattern has no name field, and then the title remains the name.
    if (match.NameStart >= 0)
        result.Name = trimmedUnderscores(fileTitle.mid(match.NameStart, match.NameLength)).left(MaxNameLength);
    return result;
}
