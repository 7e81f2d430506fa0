/*
 * Maps RTF control word names to the RtfWord values the reader acts on, using one hash table built
 * on first use, and tells which of those values open a destination. Where the reader treats
 * several words alike, their names share one value, so the reader cannot tell them apart
 * afterwards. A name is found only when it matches an entry exactly, case included; every other
 * name gives no value and is passed over.
 */
#include "RtfControlWords.h"

#include <string_view>
#include <unordered_map>

namespace {

// Built on the first call and kept for the rest of the program; its string_view keys view string
// literals, which never go out of scope, so no key can dangle.
const std::unordered_map<std::string_view, RtfWord> &table()
{
    static const std::unordered_map<std::string_view, RtfWord> table = {
        {"fonttbl", RtfWord::FontTable}, {"colortbl", RtfWord::ColourTable}, {"pict", RtfWord::Picture},
        {"fldinst", RtfWord::FieldInstruction}, {"pn", RtfWord::Numbering}, {"shppict", RtfWord::ReadDestination},
        {"stylesheet", RtfWord::SkipDestination}, {"info", RtfWord::SkipDestination},
        {"header", RtfWord::SkipDestination}, {"headerl", RtfWord::SkipDestination},
        {"headerr", RtfWord::SkipDestination}, {"headerf", RtfWord::SkipDestination},
        {"footer", RtfWord::SkipDestination}, {"footerl", RtfWord::SkipDestination},
        {"footerr", RtfWord::SkipDestination}, {"footerf", RtfWord::SkipDestination},
        {"footnote", RtfWord::SkipDestination}, {"pntext", RtfWord::SkipDestination},
        {"listtext", RtfWord::SkipDestination}, {"nonshppict", RtfWord::SkipDestination},
        {"pntxta", RtfWord::SkipDestination}, {"pntxtb", RtfWord::SkipDestination},
        {"listtable", RtfWord::SkipDestination}, {"listoverridetable", RtfWord::SkipDestination},
        {"revtbl", RtfWord::SkipDestination}, {"rsidtbl", RtfWord::SkipDestination},
        {"filetbl", RtfWord::SkipDestination}, {"objdata", RtfWord::SkipDestination},
        {"annotation", RtfWord::SkipDestination}, {"comment", RtfWord::SkipDestination},
        {"ansicpg", RtfWord::CodePage}, {"deff", RtfWord::DefaultFont}, {"fcharset", RtfWord::FontCharacterSet}, {"u", RtfWord::Unicode},
        {"uc", RtfWord::UnicodeSkip},
        {"par", RtfWord::Par}, {"sect", RtfWord::Par}, {"line", RtfWord::Line}, {"tab", RtfWord::Tab},
        {"page", RtfWord::Page}, {"cell", RtfWord::Cell}, {"row", RtfWord::Row}, {"nestcell", RtfWord::NestedCell},
        {"nestrow", RtfWord::NestedRow}, {"emdash", RtfWord::EmDash}, {"endash", RtfWord::EnDash},
        {"bullet", RtfWord::Bullet}, {"lquote", RtfWord::LeftQuote}, {"rquote", RtfWord::RightQuote},
        {"ldblquote", RtfWord::LeftDoubleQuote}, {"rdblquote", RtfWord::RightDoubleQuote},
        {"emspace", RtfWord::EmSpace}, {"enspace", RtfWord::EnSpace},
        {"plain", RtfWord::Plain}, {"b", RtfWord::Bold}, {"i", RtfWord::Italic}, {"ul", RtfWord::Underline},
        {"ulnone", RtfWord::UnderlineNone}, {"uld", RtfWord::UnderlineDotted}, {"uldash", RtfWord::UnderlineDashed},
        {"uldashd", RtfWord::UnderlineDashed}, {"uldashdd", RtfWord::UnderlineDashed},
        {"ulwave", RtfWord::UnderlineWave}, {"ulw", RtfWord::Underline}, {"uldb", RtfWord::Underline},
        {"ulth", RtfWord::Underline}, {"strike", RtfWord::Strike}, {"striked", RtfWord::Strike},
        {"v", RtfWord::Hidden}, {"f", RtfWord::Font}, {"fs", RtfWord::FontSize}, {"cf", RtfWord::Foreground},
        {"cb", RtfWord::Background}, {"highlight", RtfWord::Background}, {"chcbpat", RtfWord::Background},
        {"super", RtfWord::Superscript}, {"sub", RtfWord::Subscript}, {"nosupersub", RtfWord::NoSuperSub},
        {"pard", RtfWord::Pard}, {"ql", RtfWord::AlignLeft}, {"qc", RtfWord::AlignCentre}, {"qr", RtfWord::AlignRight},
        {"qj", RtfWord::AlignJustify}, {"li", RtfWord::LeftIndent}, {"lin", RtfWord::LeftIndent},
        {"ri", RtfWord::RightIndent}, {"rin", RtfWord::RightIndent}, {"fi", RtfWord::FirstIndent},
        {"sb", RtfWord::SpaceBefore}, {"sa", RtfWord::SpaceAfter}, {"sl", RtfWord::LineSpacing},
        {"slmult", RtfWord::LineMultiple}, {"tx", RtfWord::TabPosition}, {"tqr", RtfWord::TabRight},
        {"tqc", RtfWord::TabCentre}, {"tqdec", RtfWord::TabDecimal}, {"intbl", RtfWord::InTable},
        {"pagebb", RtfWord::PageBreakBefore}, {"ls", RtfWord::ListOverride},
        {"pnlvlblt", RtfWord::NumberingBullet}, {"pnlvlbody", RtfWord::NumberingBody},
        {"pndec", RtfWord::NumberingDecimal},
        {"trowd", RtfWord::RowDefaults}, {"cellx", RtfWord::CellRight}, {"clcbpat", RtfWord::CellPattern},
        {"clshdng", RtfWord::CellShading}, {"clmgf", RtfWord::CellMerge}, {"clmrg", RtfWord::CellMerge},
        {"clvmgf", RtfWord::CellMerge}, {"clvmrg", RtfWord::CellMerge}, {"trleft", RtfWord::RowLeft}, {"trgaph", RtfWord::RowGap},
        {"trqc", RtfWord::RowCentre}, {"trqr", RtfWord::RowRight},
        {"clbrdrl", RtfWord::BorderSide}, {"clbrdrt", RtfWord::BorderSide}, {"clbrdrr", RtfWord::BorderSide},
        {"clbrdrb", RtfWord::BorderSide}, {"trbrdrl", RtfWord::BorderSide}, {"trbrdrt", RtfWord::BorderSide},
        {"trbrdrr", RtfWord::BorderSide}, {"trbrdrb", RtfWord::BorderSide}, {"trbrdrh", RtfWord::BorderSide},
        {"trbrdrv", RtfWord::BorderSide}, {"brdrnone", RtfWord::BorderNone}, {"brdrs", RtfWord::BorderStyle},
        {"brdrth", RtfWord::BorderStyle}, {"brdrdb", RtfWord::BorderStyle}, {"brdrdot", RtfWord::BorderStyle},
        {"brdrdash", RtfWord::BorderStyle}, {"brdrsh", RtfWord::BorderStyle},
        {"red", RtfWord::Red}, {"green", RtfWord::Green}, {"blue", RtfWord::Blue},
        {"pngblip", RtfWord::PngBlip}, {"jpegblip", RtfWord::JpegBlip}, {"dibitmap", RtfWord::Dib},
        {"wmetafile", RtfWord::WindowsMetafile}, {"emfblip", RtfWord::EnhancedMetafile},
        {"macpict", RtfWord::OtherPicture}, {"pmmetafile", RtfWord::OtherPicture}, {"wbitmap", RtfWord::OtherPicture},
        {"picw", RtfWord::PictureWidth}, {"pich", RtfWord::PictureHeight}, {"picwgoal", RtfWord::PictureGoalWidth},
        {"pichgoal", RtfWord::PictureGoalHeight}, {"picscalex", RtfWord::PictureScaleX},
        {"picscaley", RtfWord::PictureScaleY},
    };
    // Returns a reference to the static table, so lookups never copy it.
    return table;
}

}

// Looks the name up as raw bytes without copying it; an empty view or any name not in the table
// gives nullopt.
std::optional<RtfWord> findRtfWord(QByteArrayView name)
{
    // The view is built from data and size, so the name need not end in a null byte.
    const auto found = table().find(std::string_view(name.data(), std::size_t(name.size())));
    if (found == table().end())
        return std::nullopt;
    return found->second;
}

// Lists the seven destination values of RtfWord one by one, ReadDestination among them, so a
// destination value added to the enum must be added here as well.
bool startsDestination(RtfWord word)
{
    return word == RtfWord::FontTable || word == RtfWord::ColourTable || word == RtfWord::Picture
           || word == RtfWord::FieldInstruction || word == RtfWord::Numbering || word == RtfWord::ReadDestination
           || word == RtfWord::SkipDestination;
}
