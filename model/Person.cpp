/*
 * Keeps one person's details, portrait and dated weights, and derives age, body mass index and
 * daily energy need from them. Each setter follows one path: it returns early on an equal value,
 * calls Changing so the owning list can announce the edit, stores the value, and then calls
 * Changed, which stamps the modification time and reports through the list. Reading and merging
 * assign fields directly, so a person loaded from a file fires nothing. After a read, the portrait
 * is held twice: as the shown image and as the stored file bytes. Those bytes are written back
 * unchanged until a new picture is set or cleared.
 */
#include "Person.h"

#include "model/FieldCodes.h"
#include "model/PersonList.h"
#include "model/PictureRoutines.h"
#include "model/RecipeGroupSymbol.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"
#include "platform/Clock.h"
#include "platform/DateTimeValue.h"
#include "platform/GermanFormat.h"
#include "util/AmountText.h"
#include "util/CsvText.h"
#include "util/DateText.h"
#include "util/TextRoutines.h"

#include <QPainter>

#include <cmath>

namespace {

// Each portrait starts as a white 60 by 80 image, the same size that ReadFromStream hands to
// ReadStoredBitmap.
QImage blankPortrait()
{
    QImage picture(TPerson::PictureWidth, TPerson::PictureHeight, QImage::Format_RGB32);
    picture.fill(Qt::white);
    return picture;
}

// A stored day number becomes a date through DateTimeValue::toDate and is then formatted by
// GermanFormat.
QString dayText(std::int32_t day)
{
    return GermanFormat::date(DateTimeValue::toDate(day));
}

}

// NewID is given the owner's current count, or 0 without an owner, and the weight list is bound to
// this person from the start.
TPerson::TPerson(TPersonList *owner)
    : m_id(NewID(owner ? owner->Count() : 0)),
      m_picture(blankPortrait()),
      m_owner(owner),
      m_modified(Clock::now()),
      m_weightList(std::make_unique<TWeightList>(this))
{
}

TPerson::~TPerson() = default;

void TPerson::Changing()
{
    if (m_owner)
        m_owner->PersonChanging(*this);
}

// The time is stamped before the owner reports, so handlers already see the new Modified value. A
// person without an owner is stamped but reports nothing.
void TPerson::Changed()
{
    m_modified = Clock::now();
    if (m_owner)
        m_owner->PersonChanged(*this);
}

void TPerson::SetBirthday(std::int32_t day)
{
    if (day == m_birthday)
        return;
    Changing();
    m_birthday = day;
    Changed();
}

void TPerson::SetGender(TGender value)
{
    if (value == m_gender)
        return;
    Changing();
    m_gender = value;
    Changed();
}

void TPerson::SetHeight(std::uint16_t centimetres)
{
    if (centimetres == m_height)
        return;
    Changing();
    m_height = centimetres;
    Changed();
}

void TPerson::SetFlags(std::uint8_t value)
{
    if (value == m_flags)
        return;
    Changing();
    m_flags = value;
    Changed();
}

// The text is cut to 255 characters before the comparison, so a longer text whose first 255
// characters equal the current name changes nothing. The old name is kept to tell the recipes
// which name to replace, and the rename runs after Changed, once the list already shows the new
// name.
void TPerson::SetName(const QString &text)
{
    const QString name = text.left(NameWidth);
    if (name == m_name)
        return;
    Changing();
    const QString oldName = m_name;
    m_name = name;
    Changed();
    // A first name given to a new person is nothing the recipes know yet.
    if (m_owner && m_owner->EventsEnabled() && !oldName.isEmpty())
        m_owner->PropagateRename(oldName, m_name);
}

// A day already weighed with the same grams returns without a stamp. Otherwise the entry of that
// day is found, or appended with its date, and only its grams are replaced.
void TPerson::SetWeight(std::int32_t day, std::int32_t grams)
{
    TWeightData *entry = m_weightList->FindByDate(day);
    if (entry && entry->Weight() == grams)
        return;
    if (!entry) {
        entry = m_weightList->Add();
        entry->SetDate(day);
    }
    entry->SetWeight(grams);
    Changed();
}

// The 60 by 80 box is taller than wide, so FittedPictureSize returns the whole box and the picture
// is stretched to fill it. Dropping the stored bytes makes WriteToStream encode this new portrait
// instead.
void TPerson::SetPicture(const QImage &picture)
{
    Changing();
    if (!picture.isNull()) {
        // Into a whole portrait: one read from a file may be smaller.
        QImage portrait = blankPortrait();
        CopyPictureFitted(picture, portrait);
        m_picture = portrait;
        m_storedPicture = TStoredPicture();
        m_hasPicture = 1;
    } else {
        m_hasPicture = 0;
    }
    Changed();
}

// Both the shown image and the stored bytes go, so a later write encodes the blank portrait.
void TPerson::ClearPicture()
{
    Changing();
    m_picture = blankPortrait();
    m_storedPicture = TStoredPicture();
    m_hasPicture = 0;
    Changed();
}

void TPerson::ClearWeights()
{
    Changing();
    m_weightList->Clear();
    Changed();
}

// Compares every field that Assign copies, the stored picture by its bytes. The identifier, owner
// and modification time are left out.
bool TPerson::HoldsContentOf(const TPerson &source) const
{
    return m_birthday == source.m_birthday && m_gender == source.m_gender && m_height == source.m_height
           && m_hasPicture == source.m_hasPicture && m_picture == source.m_picture
           && m_storedPicture.Bytes() == source.m_storedPicture.Bytes() && m_name == source.m_name
           && m_flags == source.m_flags && m_weightList->SameEntries(*source.m_weightList);
}

bool TPerson::Assign(const TPerson &source)
{
    // A copy of what the person already holds is no change: it neither stamps nor announces.
    if (&source == this || HoldsContentOf(source))
        return false;
    Changing();
    m_birthday = source.m_birthday;
    m_gender = source.m_gender;
    m_height = source.m_height;
    m_hasPicture = source.m_hasPicture;
    m_picture = source.m_picture;
    m_storedPicture = source.m_storedPicture;
    m_name = source.m_name;
    m_flags = source.m_flags;
    // The fields are assigned directly rather than through the setters, so one change pair
    // surrounds the whole copy and the name is never passed to the recipes.
    m_weightList->Assign(*source.m_weightList);
    Changed();
    return true;
}

// Nothing here calls Changing or Changed, so the merge is neither announced nor stamped. The name
// is left alone, since it is the key the two persons share.
void TPerson::MergeMissing(const TPerson &loaded)
{
    if (m_birthday == 0 && loaded.m_birthday > 0)
        m_birthday = loaded.m_birthday;
    if (m_gender == TGender::NotStated && loaded.m_gender != TGender::NotStated)
        m_gender = loaded.m_gender;
    if (m_height == 0 && loaded.m_height != 0)
        m_height = loaded.m_height;
    if (!HasPicture() && loaded.HasPicture()) {
        m_picture = loaded.m_picture;
        m_storedPicture = loaded.m_storedPicture;
        m_hasPicture = loaded.m_hasPicture;
    }
    if (m_flags == 0 && loaded.m_flags != 0)
        m_flags = loaded.m_flags;
    // Weights are added only when the loaded person has more entries, and then only for days not
    // yet present. With 2 entries here and 3 loaded that share one day, the two new days are
    // appended; with 2 and 2, nothing is added even when the days differ.
    if (loaded.WeightCount() > WeightCount()) {
        for (int i = 0; i < loaded.WeightCount(); ++i) {
            const TWeightData &weight = *loaded.Weights(i);
            if (!m_weightList->Exists(weight.Date()))
                m_weightList->AddCopy(weight);
        }
    }
}

int TPerson::Age() const
{
    const QDate today = DateTimeValue::toDate(Clock::today());
    const QDate birthday = DateTimeValue::toDate(m_birthday);
    if (!today.isValid() || !birthday.isValid())
        return 0;
    int years = today.year() - birthday.year();
    // A birthday not yet reached this year takes one year off: born 15 March 1990, on 10 March
    // 2024 the difference of 34 becomes 33.
    if (today.month() < birthday.month() || (today.month() == birthday.month() && today.day() < birthday.day()))
        --years;
    // A birthday in the future gives a negative difference, which is held at 0.
    return std::max(years, 0);
}

double TPerson::BodyMassIndex(std::int32_t day) const
{
    // Grams and centimetres become kilograms and metres: 70000 g at 175 cm gives 70 / 1.75² ≈
    // 22.86. A weight of 0 or less, or an unset height, gives 0.
    const double kilograms = WeightAt(day) / 1000.0;
    const double metres = m_height / 100.0;
    return kilograms > 0.0 && metres > 0.0 ? kilograms / (metres * metres) : 0.0;
}

std::int32_t TPerson::EnergyNeed(std::int32_t day, TEnergyNeedMethod method) const
{
    const std::int32_t grams = WeightAt(day);
    if (m_gender == TGender::NotStated || grams <= 0)
        return 0;
    // Only Female picks the women's terms; Male and any other stored number take the men's.
    const bool female = m_gender == TGender::Female;
    const long double w = grams / 1000.0L;
    const long double h = m_height;
    // The age is today's, not the age on the given day; only the weight follows the day.
    const long double a = Age();
    long double need = 0.0L;
    switch (method) {
    case TEnergyNeedMethod::SimpleEstimate:
        // Counts 24 kilocalories per kilogram, nine tenths of that for women, then converts: a 70
        // kg man gets 1680 kcal, times 4.1868 is 7033.8 kJ, which rounds to 7034.
        need = KCalToKJ(double(female ? w * 24 * 0.9L : w * 24));
        break;
    case TEnergyNeedMethod::HarrisBenedict:
        need = female ? 40.19L * w + 2742.53L + 7.54L * h - 19.68L * a
                      : 57.36L * w + 278.42L + 20.93L * h - 28.47L * a;
        break;
    case TEnergyNeedMethod::BrocaIndex:
        need = female ? 10.05L * w + 37.68L * h - 19.68L * a - 272.14L
                      : 14.24L * w + 64.06L * h - 28.47L * a - 4023.55L;
        break;
    case TEnergyNeedMethod::MifflinStJeor:
        // With 70 kg, 180 cm and 30 years, a man gets 2930.9 + 4710.6 − 627.9 + 20.93 = 7034.53
        // kJ, which rounds to 7035.
        need = 41.87L * w + 26.17L * h - 20.93L * a + (female ? -674.08L : 20.93L);
        break;
    default:
        return 0;
    }
    // Whole kilojoules, halves to the even neighbour. No need is below
    // nothing (a formula can say so for small children); large values are
    // kept instead of wrapping at 16 bits.
    const long double rounded = std::nearbyint(need);
    if (!(rounded > 0.0L))
        return 0;
    // Values at or above INT32_MAX are held there, so the cast cannot overflow.
    return rounded < INT32_MAX ? std::int32_t(rounded) : INT32_MAX;
}

QString TPerson::GetFieldText(int fieldCode) const
{
    switch (fieldCode) {
    case FieldCode::Name:
        return m_name;
    case FieldCode::PersonBirthday:
        return dayText(m_birthday);
    case FieldCode::PersonGender:
        if (m_gender == TGender::Female)
            return QStringLiteral("weiblich");
        if (m_gender == TGender::Male)
            return QStringLiteral("männlich");
        return {};
    case FieldCode::PersonHeight:
        // An unset height still shows as "0 cm".
        return QString::number(m_height) + QStringLiteral(" cm");
    case FieldCode::PersonWeights: {
        QString text;
        for (int i = 0; i < WeightCount(); ++i) {
            const TWeightData &weight = *Weights(i);
            // Each weighing adds its date, a colon and the grams converted to kilograms by
            // AmountToStr, in the order of the weight list.
            text += dayText(weight.Date()) + QStringLiteral(": ")
                    + AmountToStr(weight.Weight() / 1000.0, FixedForm(1, true)) + QStringLiteral(" kg");
        }
        return text;
    }
    default:
        return {};
    }
}

// The columns follow the order of TPersonList::HeaderText: name, modification time in
// FormatDateTime's "c" form, birthday, gender, height and weights. Each field is followed by the
// separator, and the line then goes through TrimChar.
QString TPerson::ToText(QChar separator) const
{
    QString line = CsvField(m_name, separator) + separator
                   + CsvField(FormatDateTime(QStringLiteral("c"), m_modified), separator) + separator;
    for (const int code : {FieldCode::PersonBirthday, FieldCode::PersonGender, FieldCode::PersonHeight,
                           FieldCode::PersonWeights})
        line += CsvField(GetFieldText(code), separator) + separator;
    return TrimChar(separator, line);
}

void TPerson::DrawPicture(QPainter &painter, const QRect &rect) const
{
    if (HasPicture())
        painter.drawImage(rect, m_picture);
    else
        painter.fillRect(rect, Qt::white);
}

bool TPerson::ReadFromStream(BinaryReader &reader, const QString &version)
{
    // Fields are read in the order WriteToStream writes them and are assigned as they come, so a
    // failure part-way leaves the earlier ones set. Any stored gender number is kept as it is.
    m_birthday = reader.readInt32();
    m_gender = TGender(reader.readUInt8());
    m_height = reader.readUInt16();
    m_hasPicture = reader.readUInt8();
    m_id = reader.readExtended();
    m_name = reader.readShortString(NameWidth);
    m_flags = reader.readUInt8();
    m_modified = reader.readDouble();
    m_weightList->LoadFromStream(reader, version);
    if (!reader.ok())
        return false;
    // The portrait is a whole BMP file; its header tells how many bytes it
    // takes. Kept as stored; one that cannot be shown shows blank.
    TStoredPicture picture = ReadStoredBitmap(reader, QSize(PictureWidth, PictureHeight));
    if (!reader.ok())
        return false;
    m_storedPicture = std::move(picture);
    // m_hasPicture keeps the byte read above, and the shown image does not change it.
    m_picture = ShownSymbol(m_storedPicture, blankPortrait());
    return true;
}

void TPerson::WriteToStream(BinaryWriter &writer) const
{
    writer.writeInt32(m_birthday);
    writer.writeUInt8(std::uint8_t(m_gender));
    writer.writeUInt16(m_height);
    writer.writeUInt8(m_hasPicture);
    writer.writeExtended(m_id);
    writer.writeShortString(m_name, NameWidth);
    writer.writeUInt8(m_flags);
    writer.writeDouble(m_modified);
    m_weightList->SaveToStream(writer);
    // Without stored bytes, the shown portrait is encoded as a 32-bit BMP, since asPng is false.
    // EncodePicture throws std::bad_alloc when the encoding fails.
    writer.writeBytes(m_storedPicture.IsEmpty() ? EncodePicture(m_picture, false) : m_storedPicture.Bytes());
}
