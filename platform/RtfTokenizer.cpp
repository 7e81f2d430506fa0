/*
 * Splits RTF bytes into tokens one at a time: next() returns braces and runs of text up to the
 * next special byte, and hands each backslash to readControl(), which reads control symbols, \'hh
 * bytes, control words with their optional numeric parameter, and the raw bytes after \binN.
 * Tokens hold views into the input, so the input must outlive them.
 */
#include "RtfTokenizer.h"

#include <algorithm>
#include <limits>

namespace {

// Longer control-word names are consumed in full but cut to this many bytes in the token.
constexpr qsizetype MaxWordLength = 32;

RtfTokenizer::Token tokenOf(RtfTokenizer::Kind kind)
{
    RtfTokenizer::Token token;
    token.kind = kind;
    return token;
}

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}

RtfTokenizer::Token RtfTokenizer::next()
{
    while (m_pos < m_input.size()) {
        const char c = m_input[m_pos];
        switch (c) {
        case '{':
            ++m_pos;
            return tokenOf(Kind::GroupStart);
        case '}':
            ++m_pos;
            return tokenOf(Kind::GroupEnd);
        case '\\':
            return readControl();
        case '\r':
        case '\n':
            // Line ends in RTF only wrap the file; they carry no text.
            ++m_pos;
            continue;
        default: {
            const qsizetype start = m_pos;
            // A text run may hold any other byte, spaces included, and never spans a line end.
            while (m_pos < m_input.size()) {
                const char d = m_input[m_pos];
                if (d == '{' || d == '}' || d == '\\' || d == '\r' || d == '\n')
                    break;
                ++m_pos;
            }
            Token token = tokenOf(Kind::Text);
            token.bytes = m_input.sliced(start, m_pos - start);
            return token;
        }
        }
    }
    return tokenOf(Kind::End);
}

RtfTokenizer::Token RtfTokenizer::readControl()
{
    ++m_pos; // the backslash
    // A backslash as the last byte ends the input.
    if (m_pos >= m_input.size())
        return tokenOf(Kind::End);

    const char first = m_input[m_pos];
    if (!isLetter(first)) {
        ++m_pos;
        if (first == '\'') {
            // \'hh needs two hex digits, each checked to lie within the input.
            const int high = m_pos < m_input.size() ? hexValue(m_input[m_pos]) : -1;
            const int low = m_pos + 1 < m_input.size() ? hexValue(m_input[m_pos + 1]) : -1;
            if (high >= 0 && low >= 0) {
                m_pos += 2;
                Token token = tokenOf(Kind::HexByte);
                token.symbol = static_cast<unsigned char>(high * 16 + low);
                return token;
            }
            // A broken escape stays a control symbol, which carries no text.
        }
        Token token = tokenOf(Kind::ControlSymbol);
        token.symbol = static_cast<unsigned char>(first);
        return token;
    }

    const qsizetype start = m_pos;
    while (m_pos < m_input.size() && isLetter(m_input[m_pos]))
        ++m_pos;
    Token token = tokenOf(Kind::ControlWord);
    // Only the name in the token is cut; all its letters are consumed, so the parameter is read
    // after the full name.
    token.bytes = m_input.sliced(start, std::min(m_pos - start, MaxWordLength));

    bool negative = false;
    // A minus counts only when a digit follows it; otherwise it is left as text after the word.
    if (m_pos + 1 < m_input.size() && m_input[m_pos] == '-' && isDigit(m_input[m_pos + 1])) {
        negative = true;
        ++m_pos;
    }
    if (m_pos < m_input.size() && isDigit(m_input[m_pos])) {
        qint64 value = 0;
        while (m_pos < m_input.size() && isDigit(m_input[m_pos])) {
            // Digits stop adding once the value passes the int range, so every digit is consumed
            // without overflow: \fs99999999999 gives INT_MAX and its negative gives -INT_MAX.
            if (value <= std::numeric_limits<int>::max())
                value = value * 10 + (m_input[m_pos] - '0');
            ++m_pos;
        }
        value = std::min<qint64>(value, std::numeric_limits<int>::max());
        token.parameter = int(negative ? -value : value);
        token.hasParameter = true;
    }
    // One space after a control word is its delimiter, not text.
    if (m_pos < m_input.size() && m_input[m_pos] == ' ')
        ++m_pos;

    if (token.bytes == "bin") {
        // \binN: N raw bytes follow; never more than the input still holds.
        const qsizetype length = std::clamp<qsizetype>(token.parameter, 0, m_input.size() - m_pos);
        Token binary = tokenOf(Kind::Binary);
        binary.bytes = m_input.sliced(m_pos, length);
        m_pos += length;
        return binary;
    }
    return token;
}
