/*
 * Implements a measuring unit: setters that stamp a modification time and report to the owning
 * list, text helpers that pick abbreviation, singular or plural, weight lookup and conversion to
 * grams per consistency, and reading and writing one binary record. Setters end in Changed(),
 * which reaches the owner only when notification is on and an owner exists. TScaleUnitList, as a
 * friend, also writes the private fields directly. Reading accepts a pre-2.00 layout with a single
 * weight as well as the newer layout that WriteToStream writes.
 */
#include "ScaleUnit.h"

#include "model/FileHeader.h"
#include "model/ScaleUnitList.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"
#include "platform/Clock.h"
#include "util/AmountText.h"
#include "util/NumberBounds.h"

#include <cmath>

namespace {

bool validCharacter(TSubstanceCharacter character)
{
    // Rejects values at or above SubstanceCharacterCount before they index m_weights; a character
    // read from a file can be any byte.
    return static_cast<int>(character) < SubstanceCharacterCount;
}

}

TScaleUnit::TScaleUnit(TScaleUnitList *owner)
    : m_id(NewID(owner ? owner->Count() : 0)), m_owner(owner), m_modified(Clock::now())
{
}

void TScaleUnit::SetName(const QString &text)
{
    // Cut to NameWidth before comparing, so a longer text whose first 80 characters equal the
    // current name counts as unchanged.
    const QString name = text.left(NameWidth);
    // FindByName also matches plurals, this unit's own included, so a name equal to this unit's
    // plural is refused.
    if (name == m_name || name.isEmpty() || (m_owner && m_owner->FindByName(name)))
        return;
    m_name = name;
    m_modified = Clock::now();
    Changed();
}

void TScaleUnit::SetPlural(const QString &text)
{
    const QString plural = text.left(NameWidth);
    if (plural == m_plural || plural.isEmpty() || (m_owner && m_owner->FindByName(plural)))
        return;
    m_plural = plural;
    m_modified = Clock::now();
    Changed();
}

void TScaleUnit::SetEuropean(bool value)
{
    if (value == m_european)
        return;
    m_european = value;
    m_modified = Clock::now();
    Changed();
}

void TScaleUnit::Changed()
{
    // SetNotify(false) keeps edits from reaching the owner; the modification time is still stamped
    // by the setters.
    if (m_notify && m_owner)
        m_owner->ItemChanged(this);
}

QString TScaleUnit::GetAbbreviation() const
{
    return m_european ? m_abbreviation : m_englishAbbreviation;
}

QString TScaleUnit::GetUnitName(double amount) const
{
    // Exactly 1.0, or fractions like 0.5, take the singular; 2 takes the plural when one is set.
    return amount > 1.0 && !m_plural.isEmpty() ? m_plural : m_name;
}

QString TScaleUnit::GetDisplayText(bool abbreviated, double amount) const
{
    if (abbreviated) {
        const QString abbreviation = GetAbbreviation();
        // An empty chosen abbreviation falls back to the singular or plural name.
        if (!abbreviation.isEmpty())
            return abbreviation;
    }
    return GetUnitName(amount);
}

double TScaleUnit::GetWeight(TSubstanceCharacter character) const
{
    return validCharacter(character) ? m_weights[std::size_t(character)] : 0.0;
}

QString TScaleUnit::GetWeightText(TSubstanceCharacter character) const
{
    // Empty for a consistency outside the defined set, even if m_weights holds a value for it.
    if (!validCharacter(character) || !m_definedWeights.contains(character))
        return {};
    const double weight = GetWeight(character);
    if (weight == 0.0)
        return QStringLiteral("-");
    const double magnitude = std::fabs(weight);
    // The kilogram test looks at the signed weight, so approximate weights stay in grams.
    QString text = weight > 1000.0
                       ? AmountToStr(magnitude / 1000.0, FixedForm(2, true)) + QStringLiteral(" kg")
                       : AmountToStr(magnitude, DecimalForm(1, true)) + QStringLiteral(" g");
    // A negative weight is approximate: -15 gives "ca. " before the formatted 15 g.
    return weight < 0.0 ? QStringLiteral("ca. ") + text : text;
}

bool TScaleUnit::IsBaseUnit() const
{
    // Only the European abbreviation is tested, case-insensitively; the English one never makes a
    // base unit.
    const QString abbreviation = m_abbreviation.toLower();
    return abbreviation == QLatin1String("g") || abbreviation == QLatin1String("ml");
}

double TScaleUnit::ToGrams(TSubstanceCharacter character, double amount) const
{
    // Base units return the amount whatever the consistency.
    if (IsBaseUnit())
        return amount;
    const double weight = GetWeight(character);
    // The sign of an approximate weight is dropped: weight -15 and amount 2 give 30. Zero weight
    // means unknown and gives 0.
    return weight == 0.0 ? 0.0 : std::fabs(weight) * amount;
}

TSubstanceCharacter TScaleUnit::CommonCharacter(const TScaleUnit &other) const
{
    // Only gas and fluid are tried, gas first, so solid is never returned.
    for (const auto character : {TSubstanceCharacter::chGas, TSubstanceCharacter::chFluid}) {
        if (m_definedWeights.contains(character) && other.m_definedWeights.contains(character)
            && GetWeight(character) != 0.0 && other.GetWeight(character) != 0.0)
            return character;
    }
    return TSubstanceCharacter::chUnknown;
}

bool TScaleUnit::ReadFromStream(BinaryReader &reader, const QString &version)
{
    if (VersionBelow(version, QLatin1StringView("2.00"))) {
        // Early records knew one weight for one consistency and no abbreviations.
        m_id = reader.readExtended();
        auto character = TSubstanceCharacter::chUnknown;
        // The consistency byte exists only from 1.40 on; older records keep chUnknown.
        if (VersionAtLeast(version, QLatin1StringView("1.40")))
            character = TSubstanceCharacter(reader.readUInt8());
        m_name = reader.readShortString(NameWidth);
        const double weight = FiniteOrNone(reader.readDouble());
        m_modified = reader.readDouble();
        // Marks the reader failed so the check below returns false; id, name and time are already
        // assigned by then.
        if (!validCharacter(character))
            reader.fail();
        if (!reader.ok())
            return false;
        m_abbreviation.clear();
        m_englishAbbreviation.clear();
        m_plural.clear();
        // The single weight defines only its own consistency; the others are zeroed so values from
        // an earlier read do not remain.
        m_definedWeights = TSubstanceCharacters{character};
        m_weights.fill(0.0);
        m_weights[std::size_t(character)] = weight;
        m_european = true;
        return true;
    }
    m_id = reader.readExtended();
    m_abbreviation = reader.readShortString(AbbreviationWidth);
    m_englishAbbreviation = reader.readShortString(AbbreviationWidth);
    m_definedWeights = TSubstanceCharacters::fromBits(reader.readUInt8());
    m_name = reader.readShortString(NameWidth);
    m_plural = reader.readShortString(NameWidth);
    // The piece flag exists only from 3.04 on; older records leave the current value, which
    // defaults to true.
    if (VersionAtLeast(version, QLatin1StringView("3.04")))
        m_isPieceUnit = reader.readUInt8() != 0;
    m_european = reader.readUInt8() != 0;
    for (double &weight : m_weights)
        weight = FiniteOrNone(reader.readDouble());
    m_modified = reader.readDouble();
    return reader.ok();
}

void TScaleUnit::WriteToStream(BinaryWriter &writer) const
{
    // Always the newest layout; the field order must match the 2.00-and-later branch of
    // ReadFromStream.
    writer.writeExtended(m_id);
    writer.writeShortString(m_abbreviation, AbbreviationWidth);
    writer.writeShortString(m_englishAbbreviation, AbbreviationWidth);
    writer.writeUInt8(m_definedWeights.bits());
    writer.writeShortString(m_name, NameWidth);
    writer.writeShortString(m_plural, NameWidth);
    writer.writeUInt8(m_isPieceUnit ? 1 : 0);
    writer.writeUInt8(m_european ? 1 : 0);
    for (const double weight : m_weights)
        writer.writeDouble(weight);
    writer.writeDouble(m_modified);
}
