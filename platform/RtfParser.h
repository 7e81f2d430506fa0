/*
 * Declares the RTF parser. A stack of GroupState, one per open brace, carries the destination and
 * formatting. Members outside the stack collect font, colour, picture, field and list data across
 * groups and track the block and table the cursor writes into. After parse, cursor() gives the
 * position after the inserted text, and a second parse reads nothing.
 */
#pragma once

#include "RtfCodePages.h"
#include "RtfControlWords.h"
#include "RtfFormatState.h"
#include "RtfPicture.h"
#include "RtfTableBuilder.h"
#include "RtfTokenizer.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QTextCursor>

#include <unordered_map>
#include <vector>

class QTextList;

// Reads one RTF text into a document at a cursor; RtfReader is its public face.
class RtfParser
{
public:
    explicit RtfParser(QTextCursor cursor);

    void parse(QByteArrayView rtf);
    [[nodiscard]] QTextCursor cursor() const { return m_cursor; }
    // Pictures left out as too large, alone or with the text's pictures before them.
    [[nodiscard]] int picturesLeftOut() const { return m_picturesLeftOut; }

private:
    // Where the current group's content goes; Skip drops everything until the group closes.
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
        // The first hex digit of a byte still waiting for its second, or -1 when there is none.
        int highNibble = -1;
        // Set when the data outgrows RtfPicture::MaxDataBytes, after which the data is cleared.
        bool tooLarge = false;
        int width = 0;
        int height = 0;
        int goalWidth = 0;
        int goalHeight = 0;
        int scaleX = 100;
        int scaleY = 100;
    };

    GroupState &state() { return m_states.back(); }
    void startGroup();
    void endGroup();
    void controlWord(const RtfTokenizer::Token &token);
    void characterWord(RtfWord word, const RtfTokenizer::Token &token);
    void paragraphWord(RtfWord word, const RtfTokenizer::Token &token);
    void tableWord(RtfWord word, const RtfTokenizer::Token &token);
    void pictureWord(RtfWord word, const RtfTokenizer::Token &token);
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
    // Built from m_cursor, so m_cursor must stay declared first.
    RtfTableBuilder m_table;
    std::vector<GroupState> m_states;
    // Open braces inside a group ignored for being past the depth cap; 0 while reading normally.
    int m_ignoredDepth = 0;
    bool m_started = false;
    bool m_done = false;
    bool m_starred = false;
    int m_skipCount = 0;
    RtfCodePages m_codePages;

    // Bytes waiting for code page decoding, followed by decoded text waiting to be inserted.
    QByteArray m_pendingBytes;
    QString m_pendingText;

    // Whether the cursor's block was made by this parser, or was empty at the start, and so may be
    // formatted.
    bool m_blockIsOurs = true;
    bool m_blockPageBreak = false;
    // The list the last list paragraph went into, kept so the next paragraph can continue it.
    QTextList *m_list = nullptr;
    RtfListKind m_listKind = RtfListKind::None;

    std::unordered_map<int, QString> m_fonts;
    int m_defaultFont = -1;
    int m_fontIndex = 0;
    QByteArray m_fontName;
    std::vector<QColor> m_colours;
    // -1 marks a component not yet given for the current colour entry.
    int m_red = -1, m_green = -1, m_blue = -1;

    PictureState m_picture;
    int m_picturesLeftOut = 0;
    QString m_fieldInstruction;
    RtfListKind m_numbering = RtfListKind::None;
};
