#pragma once

#include "model/EventList.h"
#include "model/Identifier.h"
#include "model/StoredPicture.h"

#include <QChar>
#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

class QPainter;
class QRect;
class TDealerList;
class TFoodList;

// A shop where foods are bought: address, contact, opening hours and a small logo.
class TDealer
{
public:
    static constexpr int LogoSize = 16;
    // How many characters the record's texts hold.
    static constexpr int TextWidth = 255;
    static constexpr int HouseNumberWidth = 6;
    static constexpr int PostcodeWidth = 6;
    static constexpr int PhoneWidth = 20;
    static constexpr int OpeningHoursWidth = 100;

    explicit TDealer(TDealerList *owner = nullptr);
    TDealer(const TDealer &) = delete;
    TDealer &operator=(const TDealer &) = delete;

    [[nodiscard]] QString City() const { return m_city; }
    [[nodiscard]] QString EMail() const { return m_email; }
    [[nodiscard]] bool HasLogo() const { return m_hasLogo; }
    [[nodiscard]] TItemID ID() const { return m_id; }
    [[nodiscard]] TDealerList *Owner() const { return m_owner; }
    [[nodiscard]] QString Name() const { return m_name; }
    [[nodiscard]] QString HouseNumber() const { return m_houseNumber; }
    [[nodiscard]] QString OpeningHours() const { return m_openingHours; }
    [[nodiscard]] QString PhoneNumber() const { return m_phoneNumber; }
    [[nodiscard]] QString Postcode() const { return m_postcode; }
    [[nodiscard]] QString Street() const { return m_street; }
    // Null for a logo read from a file that cannot be shown, which is kept as stored.
    [[nodiscard]] const QImage &Logo() const { return m_logo; }
    [[nodiscard]] double Modified() const { return m_modified; }
    [[nodiscard]] QString URL() const { return m_url; }
    // The logo's pixel at column 0, row 15, which the windows draw transparent.
    [[nodiscard]] QColor TransparentColor() const;

    // Each cuts the text to its field's length; an equal text does nothing.
    void SetName(const QString &value);
    void SetStreet(const QString &value);
    void SetHouseNumber(const QString &value);
    void SetPostcode(const QString &value);
    void SetCity(const QString &value);
    void SetPhoneNumber(const QString &value);
    void SetEMail(const QString &value);
    void SetURL(const QString &value);
    void SetOpeningHours(const QString &value);
    // Fits the picture into the 16 x 16 logo; a null picture only clears HasLogo.
    // Both report a change only when the logo differs; a logo read from a
    // file is kept as stored until one is set or cleared.
    void SetLogo(const QImage &picture);
    void ClearLogo();
    // Every text and the logo.
    void Clear();
    // Texts and logo; neither the identifier nor the change time. Like every
    // change of a dealer it marks the food lists that store the dealers.
    void AssignFrom(const TDealer &source);

    // Name, street with house number, postcode, city, phone, e-mail, URL,
    // opening hours, change time; the header is TDealerList::HeaderText.
    [[nodiscard]] QString ToText(QChar separator) const;
    [[nodiscard]] QString GetFieldText(int fieldCode) const;
    void DrawLogo(QPainter &painter, int x, int y) const;
    void DrawLogoRect(QPainter &painter, const QRect &rect) const;
    [[nodiscard]] int ListIndex() const;

    // False when the fixed part is cut short; a logo that cannot be decoded costs only the logo.
    bool ReadFromStream(BinaryReader &reader, const QString &version);
    void WriteToStream(BinaryWriter &writer) const;

private:
    void SetText(QString &field, const QString &value, int length);
    void ChangeLogo(const QImage &logo, bool hasLogo);

    QString m_city;
    QString m_email;
    bool m_hasLogo = false;
    TItemID m_id = NoID;
    TDealerList *m_owner = nullptr;
    QString m_name;
    QString m_houseNumber;
    QString m_openingHours;
    QString m_phoneNumber;
    QString m_postcode;
    QString m_street;
    QImage m_logo;
    TStoredPicture m_storedLogo;
    double m_modified = 0;
    QString m_url;
};

// The dealers of the food table; changes mark the linked food lists modified.
class TDealerList : public TReferenceList<TDealerList, TDealer>
{
public:
    using DealerChangeEvent = ChangeEvent;

    TDealerList() = default;
    ~TDealerList() override;

    TDealer *Add();
    TDealer *AddCopy(const TDealer *source);
    TDealer *AddNamed(const QString &name);
    void Delete(int index);
    void Clear();

    // Both search from the last dealer to the first.
    [[nodiscard]] int IndexOfName(const QString &name) const;
    [[nodiscard]] TDealer *FindByName(const QString &name) const;
    [[nodiscard]] int IndexOfID(TItemID id) const;
    [[nodiscard]] TDealer *FindByID(TItemID id) const;
    void GetNames(TNameList &names) const;
    [[nodiscard]] static QString HeaderText(QChar separator);
    // One picture per dealer in list order: its logo, or the default picture.
    void FillImageList(QList<QImage> &images, bool clearFirst) const;

    void Link(TFoodList *list);
    void Unlink(TFoodList *list);
    [[nodiscard]] int IndexOfLink(const TFoodList *list) const;

    bool LoadFromStream(BinaryReader &reader, const QString &version);
    void SaveToStream(BinaryWriter &writer) const;
};
