#pragma once

#include <QByteArrayView>

#include <optional>

// The RTF control words the reader acts on; every other word is passed over.
enum class RtfWord {
    // destinations
    FontTable, ColourTable, Picture, FieldInstruction, Numbering, ReadDestination, SkipDestination,
    // document
    CodePage, DefaultFont, FontCharacterSet, Unicode, UnicodeSkip,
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

[[nodiscard]] std::optional<RtfWord> findRtfWord(QByteArrayView name);

// True for the words that begin a destination: a group whose text is not
// document text (font table, picture, field instruction, header, ...).
[[nodiscard]] bool startsDestination(RtfWord word);
