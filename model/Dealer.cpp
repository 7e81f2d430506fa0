/*
 * Implements a dealer record and the list that holds the dealers. Each text setter cuts its value
 * to the field's width and ignores an equal value. A real change is wrapped in the owner's
 * ItemChanging and ItemChanged calls, with a fresh change time. A logo read from a file keeps its
 * stored bytes, which are written back as they are until a logo is set or cleared; after that the
 * 16 x 16 image is encoded again. The list leaves storage, deletion, loading and saving to its
 * base's helpers, searches from the last dealer to the first, and writes CSV lines in the same
 * column order as HeaderText.
 */
#include "Dealer.h"

#include "model/DefaultPictures.h"
#include "model/FieldCodes.h"
#include "model/FileHeader.h"
#include "model/FoodList.h"
#include "model/PictureRoutines.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"
#include "platform/Clock.h"
#include "util/CsvText.h"
#include "util/DateText.h"

#include <QPainter>

#include <cmath>
#include <limits>

namespace {

// The same width is passed for each field when it is set, assigned, read and written.
constexpr int LongText = TDealer::TextWidth;
constexpr int HouseNumberLength = TDealer::HouseNumberWidth;
constexpr int PostcodeLength = TDealer::PostcodeWidth;
constexpr int PhoneLength = TDealer::PhoneWidth;
constexpr int OpeningHoursLength = TDealer::OpeningHoursWidth;

// The logo of a dealer without one, and the value ClearLogo compares against to decide whether
// anything changes.
QImage blackLogo()
{
    QImage logo(TDealer::LogoSize, TDealer::LogoSize, QImage::Format_RGB32);
    logo.fill(Qt::black);
    return logo;
}

}

// The owner's count goes into NewID, or 0 when there is no owner; the change time starts at now.
TDealer::TDealer(TDealerList *owner)
    : m_id(NewID(owner ? owner->Count() : 0)), m_owner(owner), m_logo(blackLogo()), m_modified(Clock::now())
{
}

QColor TDealer::TransparentColor() const
{
    // An invalid QColor when the logo has no pixel there, as for a null logo read from a file that
    // cannot be shown.
    return m_logo.valid(0, 15) ? m_logo.pixelColor(0, 15) : QColor();
}

void TDealer::SetText(QString &field, const QString &value, int length)
{
    // The value is cut before it is compared. Example: a postcode field holding "123456" that is
    // given "1234567" cuts it to "123456", finds it equal and reports nothing.
    const QString cut = value.left(length);
    if (cut == field)
        return;
    // A dealer without an owner skips both notifications but still takes the new text and change
    // time.
    if (m_owner)
        m_owner->ItemChanging(this);
    field = cut;
    m_modified = Clock::now();
    if (m_owner)
        m_owner->ItemChanged(this);
}

void TDealer::SetName(const QString &value) { SetText(m_name, value, LongText); }
void TDealer::SetStreet(const QString &value) { SetText(m_street, value, LongText); }
void TDealer::SetHouseNumber(const QString &value) { SetText(m_houseNumber, value, HouseNumberLength); }
void TDealer::SetPostcode(const QString &value) { SetText(m_postcode, value, PostcodeLength); }
void TDealer::SetCity(const QString &value) { SetText(m_city, value, LongText); }
void TDealer::SetPhoneNumber(const QString &value) { SetText(m_phoneNumber, value, PhoneLength); }
void TDealer::SetEMail(const QString &value) { SetText(m_email, value, LongText); }
void TDealer::SetURL(const QString &value) { SetText(m_url, value, LongText); }
void TDealer::SetOpeningHours(const QString &value) { SetText(m_openingHours, value, OpeningHoursLength); }

// A null picture only clears the HasLogo mark; the image and any stored bytes stay, and no change
// is reported.
void TDealer::SetLogo(const QImage &picture)
{
    if (picture.isNull()) {
        m_hasLogo = false;
        return;
    }
    // The picture is fitted into a fresh black logo, so two pictures that fit to the same pixels
    // compare equal.
    QImage logo = blackLogo();
    CopyPictureFitted(picture, logo);
    // Also a change while stored bytes are held, so that setting the same picture replaces them
    // with the image, which is encoded on save.
    if (!m_hasLogo || logo != m_logo || !m_storedLogo.IsEmpty())
        ChangeLogo(logo, true);
}

void TDealer::ClearLogo()
{
    // Does nothing when the dealer already has no logo, a black image and no stored bytes.
    if (m_hasLogo || m_logo != blackLogo() || !m_storedLogo.IsEmpty())
        ChangeLogo(blackLogo(), false);
}

// A logo is stored in the food table file like the texts, so a changed one
// marks the table modified.
void TDealer::ChangeLogo(const QImage &logo, bool hasLogo)
{
    if (m_owner)
        m_owner->ItemChanging(this);
    m_logo = logo;
    // Dropping the stored bytes makes WriteToStream encode m_logo instead.
    m_storedLogo = TStoredPicture();
    m_hasLogo = hasLogo;
    m_modified = Clock::now();
    if (m_owner)
        m_owner->ItemChanged(this);
}

// Always notifies the owner, even when the dealer is already empty.
void TDealer::Clear()
{
    if (m_owner)
        m_owner->ItemChanging(this);
    for (QString *text : {&m_name, &m_street, &m_houseNumber, &m_postcode, &m_city, &m_phoneNumber, &m_email, &m_url,
                          &m_openingHours})
        text->clear();
    m_logo = blackLogo();
    m_storedLogo = TStoredPicture();
    m_hasLogo = false;
    m_modified = Clock::now();
    if (m_owner)
        m_owner->ItemChanged(this);
}

// Source texts are cut to this dealer's widths. The logo state, stored bytes included, is copied,
// so the copy writes the same logo bytes. Only ItemAssigned is called, with no ItemChanging before
// it.
void TDealer::AssignFrom(const TDealer &source)
{
    if (m_owner)
        m_owner->ItemChanging(this);
    m_name = source.m_name.left(LongText);
    m_street = source.m_street.left(LongText);
    m_houseNumber = source.m_houseNumber.left(HouseNumberLength);
    m_postcode = source.m_postcode.left(PostcodeLength);
    m_city = source.m_city.left(LongText);
    m_phoneNumber = source.m_phoneNumber.left(PhoneLength);
    m_email = source.m_email.left(LongText);
    m_url = source.m_url.left(LongText);
    m_openingHours = source.m_openingHours.left(OpeningHoursLength);
    m_hasLogo = source.m_hasLogo;
    m_logo = source.m_logo;
    m_storedLogo = source.m_storedLogo;
    if (m_owner)
        m_owner->ItemAssigned(this);
}

QString TDealer::ToText(QChar separator) const
{
    // The house number follows the street after a space only when it is present: "Hauptstr" and
    // "5" give "Hauptstr 5".
    const QString street = m_houseNumber.isEmpty() ? m_street : m_street + QLatin1Char(' ') + m_houseNumber;
    const QStringList fields{m_name,  street, m_postcode,     m_city,
                             m_phoneNumber, m_email, m_url, m_openingHours,
                             FormatDateTime(QStringLiteral("c"), m_modified)};
    QStringList quoted;
    for (const QString &field : fields)
        quoted.append(CsvField(field, separator));
    return quoted.join(separator);
}

// DealerAddress gives the street without the house number; an unknown code gives an empty text.
QString TDealer::GetFieldText(int fieldCode) const
{
    switch (fieldCode) {
    case FieldCode::Name: return m_name;
    case FieldCode::DealerCity: return m_city;
    case FieldCode::DealerEmail: return m_email;
    case FieldCode::DealerHouseNumber: return m_houseNumber;
    case FieldCode::DealerOpeningHours: return m_openingHours;
    case FieldCode::DealerPhone: return m_phoneNumber;
    case FieldCode::DealerPostcode: return m_postcode;
    case FieldCode::DealerAddress: return m_street;
    case FieldCode::DealerURL: return m_url;
    default: return {};
    }
}

void TDealer::DrawLogo(QPainter &painter, int x, int y) const
{
    // The logo is scaled to a LogoSize square at x, y.
    DrawLogoRect(painter, QRect(x, y, LogoSize, LogoSize));
}

void TDealer::DrawLogoRect(QPainter &painter, const QRect &rect) const
{
    painter.drawImage(rect, m_logo);
}

int TDealer::ListIndex() const
{
    // Searches the owner by identifier from the last item; -1 without an owner or when the dealer
    // is not found.
    return m_owner ? m_owner->IndexOfID(m_id) : -1;
}

// The field order must match WriteToStream's exactly; it is not the order of the setters.
bool TDealer::ReadFromStream(BinaryReader &reader, const QString &version)
{
    m_city = reader.readShortString(LongText);
    m_email = reader.readShortString(LongText);
    const double id = reader.readExtended();
    // An identifier that is infinite or NaN becomes NoID.
    m_id = std::isfinite(id) ? id : NoID;
    m_name = reader.readShortString(LongText);
    m_houseNumber = reader.readShortString(HouseNumberLength);
    // Older records have no opening hours, and the text stays as it was.
    if (VersionAtLeast(version, QLatin1StringView("3.02")))
        m_openingHours = reader.readShortString(OpeningHoursLength);
    m_phoneNumber = reader.readShortString(PhoneLength);
    m_postcode = reader.readShortString(PostcodeLength);
    m_street = reader.readShortString(LongText);
    // The stored change time stays: it is what the dealer's CSV line shows.
    m_modified = reader.readDouble();
    m_url = reader.readShortString(LongText);
    m_hasLogo = false;
    const std::uint32_t size = reader.readUInt32();
    // Checked before the size is used, so a record cut short in its fixed part returns false.
    if (!reader.ok())
        return false;
    // A size of 0 means no logo; HasLogo is already false.
    if (size == 0)
        return true;
    // Refuses a size larger than the bytes left before anything is allocated for it.
    if (!reader.canHold(qint64(size), 1))
        return false;
    // Kept as stored: one that cannot be shown shows empty and is not lost.
    m_storedLogo = TStoredPicture::Bitmap(reader.readBytes(qint64(size)), QSize(LogoSize, LogoSize));
    // May be a null image; the bytes are still written back on save.
    m_logo = m_storedLogo.Picture();
    m_hasLogo = true;
    return reader.ok();
}

void TDealer::WriteToStream(BinaryWriter &writer) const
{
    writer.writeShortString(m_city, LongText);
    writer.writeShortString(m_email, LongText);
    writer.writeExtended(m_id);
    writer.writeShortString(m_name, LongText);
    writer.writeShortString(m_houseNumber, HouseNumberLength);
    // Opening hours are always written, so every saved record has the 3.02 layout.
    writer.writeShortString(m_openingHours, OpeningHoursLength);
    writer.writeShortString(m_phoneNumber, PhoneLength);
    writer.writeShortString(m_postcode, PostcodeLength);
    writer.writeShortString(m_street, LongText);
    writer.writeDouble(m_modified);
    writer.writeShortString(m_url, LongText);
    if (!m_hasLogo) {
        writer.writeUInt32(0);
        return;
    }
    // Bytes read from the file go back unchanged; a logo that was set is encoded from the image.
    const QByteArray logo = m_storedLogo.IsEmpty() ? EncodePicture(m_logo, false) : m_storedLogo.Bytes();
    writer.writeUInt32(std::uint32_t(logo.size()));
    writer.writeBytes(logo);
}

TDealerList::~TDealerList()
{
    // Marks the list as being torn down before its items are freed.
    BeginDestroy();
}

TDealer *TDealerList::Add()
{
    return AddItem(std::numeric_limits<int>::max());
}

TDealer *TDealerList::AddCopy(const TDealer *source)
{
    // Returns the new dealer, or null when Add gives none.
    TDealer *dealer = Add();
    // A null source gives a plain new dealer. The copy keeps its own identifier and change time,
    // because AssignFrom copies neither.
    if (dealer && source)
        dealer->AssignFrom(*source);
    return dealer;
}

TDealer *TDealerList::AddNamed(const QString &name)
{
    TDealer *dealer = Add();
    if (dealer)
        dealer->SetName(name.left(LongText));
    return dealer;
}

void TDealerList::Delete(int index)
{
    // DeleteItem is given a callback that notifies the linked lists.
    DeleteItem(index, [this] { NotifyLinks(); });
}

void TDealerList::Clear()
{
    ClearItems();
}

int TDealerList::IndexOfName(const QString &name) const
{
    // From the last to the first, so among names equal by SameItemName the last dealer wins.
    return m_items.IndexOfName(name, TSearchDirection::LastToFirst);
}

TDealer *TDealerList::FindByName(const QString &name) const
{
    return Items(IndexOfName(name));
}

int TDealerList::IndexOfID(TItemID id) const
{
    return m_items.IndexOfID(id, TSearchDirection::LastToFirst);
}

TDealer *TDealerList::FindByID(TItemID id) const
{
    return Items(IndexOfID(id));
}

void TDealerList::GetNames(TNameList &names) const
{
    names.clear();
    for (int i = 0; i < Count(); ++i)
        names.push_back({Items(i)->Name(), i});
}

QString TDealerList::HeaderText(QChar separator)
{
    QStringList titles;
    // Column order matches the fields of TDealer::ToText.
    for (const int code : {FieldCode::Name, FieldCode::DealerAddress, FieldCode::DealerPostcode, FieldCode::DealerCity,
                           FieldCode::DealerPhone, FieldCode::DealerEmail, FieldCode::DealerURL,
                           FieldCode::DealerOpeningHours, FieldCode::Timestamp})
        titles.append(CsvField(FieldCodeTitle(code), separator));
    return titles.join(separator);
}

void TDealerList::FillImageList(QList<QImage> &images, bool clearFirst) const
{
    if (clearFirst)
        images.clear();
    // A dealer without a logo, or with one that cannot be shown, gets the default picture. The
    // images then stay one per dealer, so an image's index is its dealer's index.
    const QImage fallback = DefaultDealerLogo();
    for (const auto &dealer : m_items)
        images.append(dealer->HasLogo() && !dealer->Logo().isNull() ? dealer->Logo() : fallback);
}

void TDealerList::Link(TFoodList *list)
{
    TLinkingList::Link(list);
}

void TDealerList::Unlink(TFoodList *list)
{
    TLinkingList::Unlink(list);
}

int TDealerList::IndexOfLink(const TFoodList *list) const
{
    const auto &links = LinkedLists();
    // From the last link to the first; -1 when the list is not linked.
    for (int i = int(links.size()) - 1; i >= 0; --i) {
        if (links[std::size_t(i)] == list)
            return i;
    }
    return -1;
}

bool TDealerList::LoadFromStream(BinaryReader &reader, const QString &version)
{
    // Each dealer reads its record with the file's version, since the layout depends on it.
    return LoadItems(reader, [&reader, &version](TDealer &dealer) { return dealer.ReadFromStream(reader, version); });
}

void TDealerList::SaveToStream(BinaryWriter &writer) const
{
    SaveItems(writer, [&writer](const TDealer &dealer) { dealer.WriteToStream(writer); });
}
