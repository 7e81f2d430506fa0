/*
 * Keeps the list of measuring units: lookups by folded unit text, by name or plural, by
 * abbreviation and by ID, name lists filtered for pickers, import from a semicolon-separated
 * table, and loading and saving in the binary file format. Every lookup is a scan in list order,
 * so when units share a text the first one wins. Import replaces all units with events switched
 * off and marks the list modified afterwards; saving restores the modified flag when the file
 * could not be written.
 */
#include "ScaleUnitList.h"

#include "model/FileHeader.h"
#include "model/WholeRead.h"
#include "platform/BinaryReader.h"
#include "platform/WholeFileCaps.h"
#include "platform/BinaryWriter.h"
#include "platform/GermanFormat.h"
#include "util/TableLines.h"

#include <QFileInfo>
#include <QList>
#include <QVarLengthArray>

namespace {

// The weight columns of the CSV table, in the order of the consistencies.
constexpr int FirstWeightField = 5;


}

TScaleUnitList::~TScaleUnitList()
{
    BeginDestroy();
}

TScaleUnit *TScaleUnitList::Add(const QString &name, const QString &plural)
{
    // A name already known as any unit's name or plural returns that unit and fires no events.
    if (TScaleUnit *existing = FindByName(name))
        return existing;
    FireBeforeChange(nullptr, TDataChange::dcAdd);
    TScaleUnit *unit = AppendNew();
    unit->SetName(name);
    // The new unit's name is set first, so a plural equal to the name is found on the unit itself
    // and refused, leaving the plural empty.
    unit->SetPlural(plural);
    FireChange(unit, TDataChange::dcAdd);
    FireAdd();
    SetModified(true);
    return unit;
}

void TScaleUnitList::Clear()
{
    ClearItems();
}

// Keeps only letters: ASCII letters upper-cased, umlauts as two-letter pairs, ß as SS. So "Eßl."
// folds to "ESSL", "Äpfel" and "aepfel" both to "AEPFEL", and digits, spaces, dots and slashes
// vanish.
QString TScaleUnitList::FoldUnitText(QStringView text)
{
    // Built in a buffer on the stack: readers fold a word of many lines.
    QVarLengthArray<char16_t, 32> key;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= u'A' && u <= u'Z')
            key.append(u);
        else if (u >= u'a' && u <= u'z')
            key.append(char16_t(u - u'a' + u'A'));
        else if (u == u'Ä' || u == u'ä')
            key.append(u"AE", 2);
        else if (u == u'Ö' || u == u'ö')
            key.append(u"OE", 2);
        else if (u == u'Ü' || u == u'ü')
            key.append(u"UE", 2);
        else if (u == u'ß')
            key.append(u"SS", 2);
    }
    // Upper case as it is built.
    return QStringView(key.data(), key.size()).toString();
}

int TScaleUnitList::IndexOfUnit(const QString &text) const
{
    // A text without letters ("", "1/2") would meet every unit lacking one of
    // its names, the first English unit without a German abbreviation.
    const QString key = FoldUnitText(text);
    if (key.isEmpty())
        return -1;
    // Each unit's four texts are folded anew on every call and tried as name, abbreviation,
    // English abbreviation, plural; the first unit with any match wins.
    return m_items.find(TSearchDirection::FirstToLast, [&key](const TScaleUnit &unit) {
        return FoldUnitText(unit.m_name) == key || FoldUnitText(unit.m_abbreviation) == key
               || FoldUnitText(unit.m_englishAbbreviation) == key || FoldUnitText(unit.m_plural) == key;
    });
}

TScaleUnit *TScaleUnitList::FindUnit(const QString &text) const
{
    return Items(IndexOfUnit(text));
}

int TScaleUnitList::IndexOfName(const QString &text) const
{
    // Empty text returns -1 before the scan, so "" never matches a unit whose plural is empty.
    if (text.isEmpty())
        return -1;
    return m_items.find(TSearchDirection::FirstToLast, [&text](const TScaleUnit &unit) {
        return SameItemName(unit.m_name, text) || SameItemName(unit.m_plural, text);
    });
}

TScaleUnit *TScaleUnitList::FindByName(const QString &text) const
{
    return Items(IndexOfName(text));
}

TScaleUnit *TScaleUnitList::FindByNameOrAbbreviation(const QString &text) const
{
    // Names and plurals of all units are tried before any abbreviation, so a unit named "x" wins
    // over another whose abbreviation is "x".
    if (TScaleUnit *named = FindByName(text))
        return named;
    if (text.isEmpty())
        return nullptr;
    return Items(m_items.find(TSearchDirection::FirstToLast, [&text](const TScaleUnit &unit) {
        return SameItemName(unit.m_abbreviation, text) || SameItemName(unit.m_englishAbbreviation, text);
    }));
}

TScaleUnit *TScaleUnitList::FindKnownUnit(const QString &text) const
{
    if (TScaleUnit *named = FindByName(text))
        return named;
    if (text.isEmpty())
        return nullptr;
    // Unlike FindByNameOrAbbreviation, only the European abbreviation is tried.
    return Items(m_items.find(TSearchDirection::FirstToLast,
                              [&text](const TScaleUnit &unit) { return SameItemName(unit.m_abbreviation, text); }));
}

int TScaleUnitList::IndexOfID(TItemID id) const
{
    return m_items.IndexOfID(id, TSearchDirection::FirstToLast);
}

TScaleUnit *TScaleUnitList::FindByID(TItemID id) const
{
    return Items(IndexOfID(id));
}

void TScaleUnitList::GetNames(TNameList &names, bool abbreviated, const TUnitSelection &selection) const
{
    using enum TSubstanceCharacter;
    names.clear();
    // No consistency selected, or only chUnknown, lets every unit pass unless a weight is
    // required; then none pass, and the list is empty.
    const bool anyCharacter = selection.Characters.isEmpty() || selection.Characters == TSubstanceCharacters{chUnknown};
    for (int i = 0; i < Count(); ++i) {
        const TScaleUnit &unit = *Items(i);
        // Origin bits: 1 selects non-European units, 2 European ones, 0 both; Origins 2 keeps only
        // European units.
        const unsigned originBit = unit.m_european ? 2u : 1u;
        if (selection.Origins != 0 && (selection.Origins & originBit) == 0)
            continue;
        bool passes = false;
        if (anyCharacter) {
            passes = !selection.WeightRequired;
        } else {
            // A unit passes when some consistency, solid included, is both defined for it and
            // selected, and, if a weight is required, weighs more or less than zero.
            for (const auto character : {chGas, chFluid, chSolid}) {
                if (unit.m_definedWeights.contains(character) && selection.Characters.contains(character)
                    && (!selection.WeightRequired || unit.GetWeight(character) != 0.0))
                    passes = true;
            }
        }
        if (!passes)
            continue;
        const QString abbreviation = unit.GetAbbreviation();
        // The pair holds the unit's index in the list, not its ID.
        names.push_back({abbreviated && !abbreviation.isEmpty() ? abbreviation : unit.m_name, i});
    }
}

TFileResult TScaleUnitList::ImportFromCSV(const QString &fileName, int firstLine)
{
    m_importErrorText.clear();
    if (!QFileInfo::exists(fileName))
        return TFileResult::Missing;
    const std::optional<QByteArray> bytes = BinaryReader::readFile(fileName, WholeFileCaps::TextTable);
    if (!bytes)
        return TFileResult::ReadError;
    TTableLines lines(*bytes, firstLine);
    // Checked before anything is cleared, so an oversized table leaves the current units as they
    // were.
    if (lines.MoreEntriesThan(MaxTableUnits)) {
        m_importErrorText = QStringLiteral("Die Tabelle enthält mehr als %1 Maßeinheiten und wird nicht "
                                           "eingelesen.")
                                .arg(GermanFormat::numberGrouped(MaxTableUnits, 0));
        return TFileResult::ReadError;
    }

    bool made = false;
    {
        TEventsOff silent(*this);
        ClearItems();
        // Each entry becomes a new unit; the list is emptied even when the table holds no entries.
        for (QStringView line; lines.NextEntry(line);) {
            ImportLine(line);
            made = true;
        }
    }
    // Told once the units are all there: units without a file of their own
    // are kept in the database's.
    if (made)
        SetModified(true);
    return TFileResult::Success;
}

void TScaleUnitList::ImportLine(QStringView line)
{
    const QList<QStringView> fields = line.split(QLatin1Char(';'));
    // Fields missing from a short line read as empty strings.
    const auto field = [&fields](int index) { return index < fields.size() ? fields[index].toString() : QString(); };

    TScaleUnit *unit = AppendNew();
    unit->m_name = field(0).left(TScaleUnit::NameWidth);
    unit->m_plural = field(1).left(TScaleUnit::NameWidth);
    unit->m_abbreviation = field(2).left(TScaleUnit::AbbreviationWidth);
    unit->m_englishAbbreviation = field(3).left(TScaleUnit::AbbreviationWidth);
    // "E" in any case marks an English unit; every other text, empty included, a European one.
    unit->SetEuropean(field(4).toUpper() != QLatin1String("E"));
    for (int c = 0; c < SubstanceCharacterCount; ++c) {
        const QString text = field(FirstWeightField + c);
        // An empty cell leaves that consistency undefined; an unparsable one defines it with
        // weight 0, which the weight text shows as "-".
        if (text.isEmpty())
            continue;
        bool ok = false;
        const double weight = GermanFormat::toDouble(text, &ok);
        unit->m_definedWeights.include(TSubstanceCharacter(c));
        unit->m_weights[std::size_t(c)] = ok ? weight : 0.0;
    }
    // The piece mark is the whole rest of the line.
    unit->m_isPieceUnit = fields.size() == 10 && fields[9] == QLatin1String("X");
}

bool TScaleUnitList::LoadFromStream(BinaryReader &reader, const QString &version)
{
    return LoadItems(reader, [&](TScaleUnit &unit) { return unit.ReadFromStream(reader, version); },
                     TFailedRecord::Keep);
}

bool TScaleUnitList::SaveToStream(BinaryWriter &writer)
{
    return SaveItems(writer, [&writer](const TScaleUnit &unit) { unit.WriteToStream(writer); });
}

TFileResult TScaleUnitList::LoadFromFile(const QString &fileName, bool *outOfMemory)
{
    return ReadDocumentFile(
        fileName, WholeFileCaps::SettingsText, FileKind::ScaleUnits,
        [this](BinaryReader &reader, const QString &version) {
            // A stream that fails to load is reported as an unreadable section.
            return LoadFromStream(reader, version) ? TFileResult::Success : TFileResult::SectionUnreadable;
        },
        outOfMemory);
}

TFileResult TScaleUnitList::SaveToFile(const QString &fileName)
{
    BinaryWriter writer;
    writer.writeBytes(MakeFileHeader(ProgramFileVersion(), FileKind::ScaleUnits));
    const bool wasModified = Modified();
    SaveToStream(writer);
    const TFileResult result = SaveDataFile(fileName, writer.bytes());
    // Nothing reached the disk, so the units still count as unsaved.
    if (result != TFileResult::Success)
        SetModified(wasModified);
    return result;
}
