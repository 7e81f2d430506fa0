#pragma once

#include <QByteArrayView>

// Splits RTF bytes into groups, control words, control symbols and text runs.
// It walks the bytes once and never reads past their end, whatever they hold.
class RtfTokenizer
{
public:
    enum class Kind { End, GroupStart, GroupEnd, ControlWord, ControlSymbol, Text, HexByte, Binary };

    struct Token
    {
        Kind kind = Kind::End;
        // The name of a control word, a run of text, or the bytes of \binN.
        QByteArrayView bytes;
        int parameter = 0;
        bool hasParameter = false;
        // The character of a control symbol, the value of \'xx.
        unsigned char symbol = 0;

        [[nodiscard]] bool is(const char *word) const { return kind == Kind::ControlWord && bytes == word; }
    };

    explicit RtfTokenizer(QByteArrayView input) : m_input(input) {}

    [[nodiscard]] Token next();
    [[nodiscard]] qsizetype position() const { return m_pos; }

private:
    Token readControl();

    QByteArrayView m_input;
    qsizetype m_pos = 0;
};
