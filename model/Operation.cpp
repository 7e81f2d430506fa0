/*
 * Holds one preparation step and keeps its picture and time in a block that exists only while
 * either of them differs from none. The setters cut text to 255 characters and skip equal values.
 * They stamp the change time and, once the step is bound to a list with reports on, tell the
 * list's recipe and recipe list. SetFieldText writes fields for an import without a stamp or a
 * report. ReadFromStream and WriteToStream share one record layout, and the picture identifier is
 * read only from version 2.10 on.
 */
#include "model/Operation.h"

#include "model/FieldCodes.h"
#include "model/FileHeader.h"
#include "model/OperationList.h"
#include "model/PictureRoutines.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"
#include "platform/Clock.h"
#include "util/DateRoutines.h"
#include "util/NumberBounds.h"

#include <bit>
#include <cstdint>
#include <utility>

QString SkillName(std::uint8_t skill)
{
    switch (skill) {
    case 1:
        return QStringLiteral("leicht");
    case 2:
        return QStringLiteral("mittel");
    case 3:
        return QStringLiteral("schwer");
    default:
        return {};
    }
}

TOperation::TOperation(TOperationList *owner)
    : TOperation(owner, Clock::now())
{
}

TOperation::TOperation(TOperationList *owner, double madeAt)
    : m_owner(owner)
    , m_modified(madeAt)
{
    // The identifier comes from the creation time and the number of steps already in the owner
    // list, or 0 when there is no owner.
    m_id = NewIDAt(m_modified, owner ? owner->Count() : 0);
}

TOperation::~TOperation() = default;

void TOperation::SetExtras(TItemID imageID, double time)
{
    // A stored -0 is written back as it was read.
    if (std::bit_cast<std::uint64_t>(imageID) == 0 && std::bit_cast<std::uint64_t>(time) == 0) {
        // When both values are zero to the bit the block is freed, and Time() and ImageID() fall
        // back to their defaults.
        m_extras.reset();
        return;
    }
    if (!m_extras)
        m_extras = std::make_unique<TExtras>();
    m_extras->ImageID = imageID;
    m_extras->Time = time;
}

TRecipe *TOperation::OwnerRecipe() const
{
    return m_bound && m_owner ? m_owner->OwnerRecipe() : nullptr;
}

void TOperation::AssignFrom(const TOperation &source)
{
    // The recipe is looked up once. BeforeChange is sent even with reports off, while Changed and
    // the list event are sent only with them on.
    TRecipe *ownerRecipe = OwnerRecipe();
    if (ownerRecipe)
        ownerRecipe->BeforeChange();
    m_group = source.m_group;
    SetExtras(source.ImageID(), source.Time());
    m_skill = source.m_skill;
    m_text = source.m_text;
    m_optional = source.m_optional;
    // The change time is renewed, not copied; CopyFrom overwrites it afterwards.
    m_modified = Clock::now();
    if (m_notify && ownerRecipe) {
        ownerRecipe->Changed();
        if (TRecipeList *list = ownerRecipe->Owner())
            list->OnOperationChange()(*list);
    }
}

void TOperation::CopyFrom(const TOperation &source)
{
    m_notify = false;
    AssignFrom(source);
    m_notify = true;
    // The identifier and time are set after AssignFrom, which would otherwise leave the current
    // clock reading.
    m_id = source.m_id;
    m_modified = source.m_modified;
}

void TOperation::Changed()
{
    // The stamp is taken even for an unbound step or with reports off.
    m_modified = Clock::now();
    TRecipe *ownerRecipe = OwnerRecipe();
    if (!m_notify || !ownerRecipe)
        return;
    ownerRecipe->Changed();
    if (TRecipeList *list = ownerRecipe->Owner())
        list->OnIngredientChange()(*list);
}

void TOperation::SetOptional(std::uint8_t value)
{
    if (value == m_optional)
        return;
    m_optional = value;
    Changed();
}

void TOperation::SetGroup(const QString &value)
{
    const QString text = value.left(TextWidth);
    if (text == m_group)
        return;
    m_group = text;
    Changed();
}

void TOperation::SetText(const QString &value)
{
    const QStringView text = QStringView(value).left(TextWidth);
    if (m_text.Equals(text))
        return;
    m_text = TCompactText(text);
    Changed();
}

void TOperation::SetImageID(TItemID value)
{
    if (value == ImageID())
        return;
    // Pictures belong to a recipe, so a loose step cannot point at one.
    if (value == NoID || OwnerRecipe())
        SetExtras(value, Time());
    Changed();
}

void TOperation::SetSkill(std::uint8_t value)
{
    if (value == m_skill)
        return;
    m_skill = value;
    Changed();
}

void TOperation::SetTime(double seconds)
{
    if (seconds == Time())
        return;
    SetExtras(ImageID(), seconds);
    Changed();
}

QString TOperation::GetFieldText(int fieldCode) const
{
    switch (fieldCode) {
    case FieldCode::OperationSkill:
        return SkillName(m_skill);
    case FieldCode::OperationText:
        return m_text.ToString();
    case FieldCode::OperationTime:
        return DurationText(true, Time());
    case FieldCode::OperationOptional:
        if (m_optional == 1)
            return QStringLiteral("Optional");
        if (m_optional == 2)
            return QStringLiteral("Erforderlich");
        return {};
    case FieldCode::Group:
        return m_group;
    case FieldCode::Visibility:
        return m_visible ? QStringLiteral("-1") : QStringLiteral("0");
    default:
        return {};
    }
}

void TOperation::SetFieldText(int fieldCode, const QString &text)
{
    // The import writes the fields directly: no change time, no report.
    switch (fieldCode) {
    case FieldCode::OperationSkill: {
        bool ok = false;
        const int skill = text.trimmed().toInt(&ok);
        // Text such as " 2 " gives 2, while "4", "-1" or non-numbers leave the skill as it was.
        if (ok && skill >= 0 && skill <= 3)
            m_skill = std::uint8_t(skill);
        break;
    }
    case FieldCode::OperationText:
        m_text = TCompactText(QStringView(text).left(TextWidth));
        break;
    case FieldCode::OperationTime:
        // The parsed value is scaled by 86400, so 0.5 gives 43200 seconds.
        SetExtras(ImageID(), TextToTime(text) * 86400.0);
        break;
    default:
        break;
    }
}

bool TOperation::ReadFromStream(BinaryReader &reader, const QString &version)
{
    // Each field is taken once it was read whole, so a cut record keeps its start.
    const auto take = [&reader](auto &field, auto value) {
        if (reader.ok())
            field = std::move(value);
        return reader.ok();
    };
    // Picture and time start from the current values, which a cut record keeps.
    TItemID imageID = ImageID();
    double time = Time();
    take(m_group, reader.readShortString(TextWidth));
    take(m_id, reader.readExtended());
    // Files before 2.10 carry no picture identifier, so the one held stays.
    if (VersionAtLeast(version, QLatin1StringView("2.10")))
        take(imageID, reader.readExtended());
    take(m_skill, reader.readUInt8());
    take(m_text, TCompactText::FromCp1252(reader.readShortBytes(TextWidth)));
    // A non-finite time is replaced by the result of FiniteOrNone before it is taken.
    take(time, FiniteOrNone(reader.readDouble()));
    SetExtras(imageID, time);
    take(m_optional, reader.readUInt8());
    // The result is the reader state after the change time.
    return take(m_modified, reader.readDouble());
}

void TOperation::WriteToStream(BinaryWriter &writer) const
{
    writer.writeShortString(m_group, TextWidth);
    writer.writeExtended(m_id);
    // The picture identifier is always written, so the record has the 2.10 layout whatever version
    // it was read from.
    writer.writeExtended(ImageID());
    writer.writeUInt8(m_skill);
    // When Cp1252Bytes yields bytes they are written unchanged; otherwise the text goes through
    // the string writer.
    if (const std::optional<QByteArrayView> bytes = m_text.Cp1252Bytes())
        writer.writeShortBytes(*bytes, TextWidth);
    else
        writer.writeShortString(m_text.ToString(), TextWidth);
    writer.writeDouble(Time());
    writer.writeUInt8(m_optional);
    writer.writeDouble(m_modified);
}
