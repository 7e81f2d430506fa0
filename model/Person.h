#pragma once

#include "model/Identifier.h"
#include "model/PersonEnergy.h"
#include "model/StoredPicture.h"
#include "model/Weight.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>

class BinaryReader;
class BinaryWriter;
class QPainter;
class QRect;
class TPersonList;

// The file keeps the number; any value but Female counts as male in the formulas.
enum class TGender : std::uint8_t {
    NotStated = 0,
    Female = 1,
    Male = 2,
};

// A person of the recipe database and the diet calendar, with a small
// portrait and body weights by day. Changes are reported through the owning
// list; a person made without a list is a buffer and reports nothing.
class TPerson
{
public:
    static constexpr int NameWidth = 255;
    static constexpr int PictureWidth = 60;
    static constexpr int PictureHeight = 80;
    // Flags bit 1 marks a person: pick lists can offer only marked ones.
    static constexpr std::uint8_t MarkedFlag = 0x02;

    explicit TPerson(TPersonList *owner = nullptr);
    ~TPerson();
    TPerson(const TPerson &) = delete;
    TPerson &operator=(const TPerson &) = delete;

    // Day number; 0 when not set.
    [[nodiscard]] std::int32_t Birthday() const { return m_birthday; }
    [[nodiscard]] TGender Gender() const { return m_gender; }
    [[nodiscard]] bool HasPicture() const { return m_hasPicture != 0; }
    // Centimetres.
    [[nodiscard]] std::uint16_t Height() const { return m_height; }
    [[nodiscard]] TItemID ID() const { return m_id; }
    [[nodiscard]] const QImage &Picture() const { return m_picture; }
    [[nodiscard]] TPersonList *Owner() const { return m_owner; }
    [[nodiscard]] QString Name() const { return m_name; }
    [[nodiscard]] std::uint8_t Flags() const { return m_flags; }
    // Date-time of the last change.
    [[nodiscard]] double Modified() const { return m_modified; }
    [[nodiscard]] TWeightList &WeightList() const { return *m_weightList; }

    // Each does nothing for an equal value; names compare case-sensitively.
    void SetBirthday(std::int32_t day);
    void SetGender(TGender value);
    void SetHeight(std::uint16_t centimetres);
    void SetFlags(std::uint8_t value);
    // A person that had a name carries the new one into the linked recipes.
    void SetName(const QString &text);
    // Adds the weighing of the day or replaces its grams.
    void SetWeight(std::int32_t day, std::int32_t grams);
    // Fits the picture into the portrait; a null picture only drops the mark.
    // A portrait read from a file is kept as stored until one is set or cleared.
    void SetPicture(const QImage &picture);
    void ClearPicture();
    void ClearWeights();

    // Everything but the identifier; the name without passing it to the recipes.
    // A copy of what the person already holds changes nothing; true when
    // anything changed.
    bool Assign(const TPerson &source);
    // Fills the empty fields from a person of the same name read from a file.
    void MergeMissing(const TPerson &loaded);

    [[nodiscard]] std::int32_t WeightAt(std::int32_t day) const { return m_weightList->WeightAt(day); }
    [[nodiscard]] TWeightData *Weights(int index) const { return m_weightList->Items(index); }
    [[nodiscard]] int WeightCount() const { return m_weightList->Count(); }
    // Whole years today; never below 0.
    [[nodiscard]] int Age() const;
    [[nodiscard]] double BodyMassIndex(std::int32_t day) const;
    // Daily basic need in whole kilojoules; 0 without gender or weight, for an
    // unknown method, and where a formula gives less than nothing.
    [[nodiscard]] std::int32_t EnergyNeed(std::int32_t day, TEnergyNeedMethod method) const;

    // The texts of the person field codes; empty for other codes.
    [[nodiscard]] QString GetFieldText(int fieldCode) const;
    // The person's CSV line.
    [[nodiscard]] QString ToText(QChar separator) const;
    // The portrait stretched into the rectangle, or white without one.
    void DrawPicture(QPainter &painter, const QRect &rect) const;

    bool ReadFromStream(BinaryReader &reader, const QString &version);
    void WriteToStream(BinaryWriter &writer) const;

private:
    friend class TPersonList;

    void Changing();
    void Changed();
    [[nodiscard]] bool HoldsContentOf(const TPerson &source) const;

    std::int32_t m_birthday = 0;
    TGender m_gender = TGender::NotStated;
    std::uint8_t m_hasPicture = 0;
    std::uint16_t m_height = 0;
    TItemID m_id = NoID;
    QImage m_picture;
    TStoredPicture m_storedPicture;
    TPersonList *m_owner = nullptr;
    QString m_name;
    std::uint8_t m_flags = 0;
    double m_modified = 0.0;
    std::unique_ptr<TWeightList> m_weightList;
};
