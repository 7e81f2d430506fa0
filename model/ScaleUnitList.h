#pragma once

#include "model/EventList.h"
#include "model/FileResult.h"
#include "model/ScaleUnit.h"

#include <QString>

// Which units a pick list offers.
struct TUnitSelection {
    // Bit 0 English/American units, bit 1 European units; empty allows both.
    std::uint8_t Origins = 0;
    // Empty or only chUnknown asks for no particular consistency.
    TSubstanceCharacters Characters;
    bool WeightRequired = false;
};

// The units of measure, loaded at start from their own file beside the
// program; a recipe database carries a copy as one of its sections.
// Ingredients keep unit texts, so the list keeps no linked lists.
class TScaleUnitList : public TModifiedList<TScaleUnitList, TScaleUnit>
{
public:
    using UnitChangeEvent = ChangeEvent;

    TScaleUnitList() = default;
    ~TScaleUnitList() override;

    // Kept for the settings of the data module; it changes nothing here.
    [[nodiscard]] bool LinkNotification() const { return m_linkNotification; }
    void SetLinkNotification(bool value) { m_linkNotification = value; }

    // The unit that already has the name, or a new one with name and plural.
    TScaleUnit *Add(const QString &name, const QString &plural);
    void Clear();

    // Lenient: any name or abbreviation, compared by letters only, umlauts
    // spelled out, without regard to case ("Eßl." finds "Essl"); -1 for a
    // text without letters.
    [[nodiscard]] int IndexOfUnit(const QString &text) const;
    [[nodiscard]] TScaleUnit *FindUnit(const QString &text) const;
    // Name or plural without regard to case; -1 for an empty text.
    [[nodiscard]] int IndexOfName(const QString &text) const;
    [[nodiscard]] TScaleUnit *FindByName(const QString &text) const;
    // By name or plural, else by abbreviation (German or English), without
    // regard to case: importers and users write "TL" for "Teelöffel".
    [[nodiscard]] TScaleUnit *FindByNameOrAbbreviation(const QString &text) const;
    // The known unit of a unit text: by name or plural, else by its German
    // abbreviation, without regard to case. An English abbreviation ("sm",
    // "c") is no known unit: an imported "sm" is offered for correction.
    [[nodiscard]] TScaleUnit *FindKnownUnit(const QString &text) const;
    [[nodiscard]] int IndexOfID(TItemID id) const;
    [[nodiscard]] TScaleUnit *FindByID(TItemID id) const;

    // The pick list of units that pass the selection, shown by abbreviation
    // when asked and there is one.
    void GetNames(TNameList &names, bool abbreviated, const TUnitSelection &selection) const;

    // Replaces all units by the ";"-separated lines from firstLine on; a
    // blank line makes no unit. A file that cannot be read, or holds more
    // units than MaxTableUnits, leaves the units as they were; the latter
    // says why in ImportErrorText.
    [[nodiscard]] TFileResult ImportFromCSV(const QString &fileName, int firstLine);
    // A real table has some fifty units.
    static constexpr int MaxTableUnits = 10000;
    // Why the last ImportFromCSV read nothing; empty when it read or the file was no table.
    [[nodiscard]] const QString &ImportErrorText() const { return m_importErrorText; }

    bool LoadFromStream(BinaryReader &reader, const QString &version);
    bool SaveToStream(BinaryWriter &writer);
    // The units file ("Masseinheiten"); outOfMemory, when given, says whether
    // the read stopped for want of memory.
    [[nodiscard]] TFileResult LoadFromFile(const QString &fileName, bool *outOfMemory = nullptr);
    [[nodiscard]] TFileResult SaveToFile(const QString &fileName);

    // The key IndexOfUnit compares.
    [[nodiscard]] static QString FoldUnitText(QStringView text);

private:
    // The unit list has no update bracket.
    using TModifiedList::BeginUpdate;
    using TModifiedList::EndUpdate;

    void ImportLine(QStringView line);

    bool m_linkNotification = true;
    QString m_importErrorText;
};
