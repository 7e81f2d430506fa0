#pragma once

#include "model/FoodTypes.h"
#include "model/Identifier.h"

#include <QString>

#include <array>

class BinaryReader;
class BinaryWriter;
class TScaleUnitList;

// A unit of measure for ingredient amounts with the grams (or millilitres)
// one unit weighs for each consistency. A negative weight is approximate.
class TScaleUnit
{
public:
    static constexpr int NameWidth = 80;
    static constexpr int AbbreviationWidth = 10;
    static constexpr int RecordSize = 237;

    explicit TScaleUnit(TScaleUnitList *owner = nullptr);

    [[nodiscard]] bool Notify() const { return m_notify; }
    void SetNotify(bool value) { m_notify = value; }
    [[nodiscard]] QString Abbreviation() const { return m_abbreviation; }
    [[nodiscard]] QString EnglishAbbreviation() const { return m_englishAbbreviation; }
    [[nodiscard]] TSubstanceCharacters DefinedWeights() const { return m_definedWeights; }
    [[nodiscard]] TItemID ID() const { return m_id; }
    [[nodiscard]] TScaleUnitList *Owner() const { return m_owner; }
    [[nodiscard]] QString Name() const { return m_name; }
    [[nodiscard]] QString Plural() const { return m_plural; }
    [[nodiscard]] bool IsPieceUnit() const { return m_isPieceUnit; }
    [[nodiscard]] bool European() const { return m_european; }
    [[nodiscard]] double Modified() const { return m_modified; }

    // Refused when empty, unchanged, or when the owner already knows the
    // name as any unit's name or plural, this unit's included.
    void SetName(const QString &text);
    void SetPlural(const QString &text);
    void SetEuropean(bool value);

    // Reports an edit to the owner and marks it modified.
    void Changed();

    // The European or the English abbreviation, by the unit's origin.
    [[nodiscard]] QString GetAbbreviation() const;
    // The plural for amounts above 1 when there is one.
    [[nodiscard]] QString GetUnitName(double amount) const;
    [[nodiscard]] QString GetDisplayText(bool abbreviated, double amount) const;
    // Grams per unit for the consistency, negative when approximate.
    [[nodiscard]] double GetWeight(TSubstanceCharacter character) const;
    // "1,50 kg", "250 g", "ca. 15 g", "-" for 0, empty when not defined.
    [[nodiscard]] QString GetWeightText(TSubstanceCharacter character) const;
    // Grams (or millilitres) of an amount; amounts in "g" and "ml" are that already.
    [[nodiscard]] double ToGrams(TSubstanceCharacter character, double amount) const;
    // Gas or fluid when both units weigh it, else chUnknown.
    [[nodiscard]] TSubstanceCharacter CommonCharacter(const TScaleUnit &other) const;
    [[nodiscard]] bool IsBaseUnit() const;

    // One record in the layout of the given file version.
    bool ReadFromStream(BinaryReader &reader, const QString &version);
    void WriteToStream(BinaryWriter &writer) const;

private:
    friend class TScaleUnitList;

    bool m_notify = true;
    QString m_abbreviation;
    QString m_englishAbbreviation;
    TSubstanceCharacters m_definedWeights{TSubstanceCharacter::chUnknown};
    TItemID m_id = NoID;
    TScaleUnitList *m_owner = nullptr;
    QString m_name;
    QString m_plural;
    bool m_isPieceUnit = true;
    bool m_european = true;
    double m_modified = 0;
    std::array<double, SubstanceCharacterCount> m_weights{};
};
