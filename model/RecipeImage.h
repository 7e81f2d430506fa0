#pragma once

#include "model/Identifier.h"
#include "model/StoredPicture.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

class BinaryReader;
class BinaryWriter;
class TRecipe;
class TRecipeImageList;

// A captioned picture of a recipe; one picture of a recipe is its main one.
class TRecipeImage
{
public:
    static constexpr int CaptionWidth = 255;
    // The bytes before the picture's file image in a record.
    static constexpr int FixedSize = 276;

    explicit TRecipeImage(TRecipeImageList *owner = nullptr);

    void Clear();
    // Caption, picture and main mark, not the identifier; withOwner also
    // binds it to the source's recipe.
    void AssignFrom(const TRecipeImage &source, bool withOwner = false);
    // AssignFrom without a report, and the identifier and change time too.
    void CopyFrom(const TRecipeImage &source);

    [[nodiscard]] bool Notify() const { return m_notify; }
    void SetNotify(bool value) { m_notify = value; }
    [[nodiscard]] TItemID ID() const { return m_id; }
    [[nodiscard]] bool IsMain() const { return m_isMain; }
    void SetMain(bool value);
    // Without change time or report, for the list's own bookkeeping.
    void SetMainSilently(bool value) { m_isMain = value; }
    [[nodiscard]] TRecipeImageList *Owner() const { return m_owner; }
    [[nodiscard]] TRecipe *OwnerRecipe() const { return m_ownerRecipe; }
    void SetOwnerRecipe(TRecipe *recipe) { m_ownerRecipe = recipe; }
    [[nodiscard]] QString Caption() const { return m_caption; }
    void SetCaption(const QString &value);
    // The picture as it is shown and written. One kept smaller than that is
    // enlarged here each time; one read from a file comes from its stored
    // bytes (TStoredPicture), null when it cannot be shown.
    [[nodiscard]] QImage Picture() const;
    // Stores the picture as it is (no report: the list reports additions);
    // a valid shownSize is the size it is shown and written at.
    void SetPicture(const QImage &picture, QSize shownSize = {});
    // The same for a picture from outside kept as the bytes it came in
    // (TStoredPicture::FromOutside), shown at shownSize.
    void SetKeptPicture(TStoredPicture picture, QSize shownSize);
    // The picture as an export writes it: as Picture(), except that one
    // kept as bytes is decoded alone within its own bound, not enlarged
    // (TStoredPicture::PictureToWrite); null when it cannot be read, which
    // refusal, where given, then tells why.
    [[nodiscard]] QImage PictureToWrite(TPictureRefusal *refusal = nullptr) const;
    // The picture as a JPEG file image: kept JPEG bytes as they are, any
    // other picture (PictureToWrite) encoded with quality; empty when it
    // cannot be written, which whyNot, where given, then tells: why it cannot
    // be read, or memory where its encoder refused it (only memory refuses one).
    [[nodiscard]] QByteArray JpegFileImage(int quality, TPictureRefusal *whyNot = nullptr) const;
    // Tells one picture from another, so that what is drawn of it can be kept
    // while it is the same: new whenever a picture is set or read, the same in
    // a copy; 0 for none.
    [[nodiscard]] quint64 PictureKey() const { return m_pictureKey; }
    // The format byte and file image the picture was read from, all that is
    // kept of it while it is unchanged, and written back as they are: a picture
    // is never encoded again, so it loses nothing from save to save; one that
    // cannot be shown is kept so too. A picture from outside keeps its file
    // image alone. Empty for a new picture.
    [[nodiscard]] const QByteArray &StoredBytes() const { return m_stored.Bytes(); }
    // A record of a kind this program does not read, or whose picture has no
    // end it can find, holds the rest of its list's block: the records after
    // it, which RecordsHeld counts with it, stay inside its stored bytes.
    [[nodiscard]] int RecordsHeld() const { return m_recordsHeld; }
    void SetRecordsHeld(int count) { m_recordsHeld = count; }
    [[nodiscard]] bool HoldsRest() const { return m_holdsRest; }
    [[nodiscard]] double Modified() const { return m_modified; }
    // The text of the first step of the recipe that shows this picture.
    [[nodiscard]] QString OperationText() const;

    bool ReadFromStream(BinaryReader &reader, const QString &version);
    // Reads the record's fields and moves past its picture without decoding it.
    bool SkipInStream(BinaryReader &reader);
    void WriteToStream(BinaryWriter &writer, bool asPng) const;

private:
    friend class TRecipeImageList;

    void Changed();
    bool readRecord(BinaryReader &reader, bool decode);
    void writeKept(BinaryWriter &writer, bool asPng) const;

    bool m_notify = true;
    TItemID m_id = NoID;
    bool m_isMain = false;
    TRecipeImageList *m_owner = nullptr;
    QString m_caption;
    QImage m_picture;
    QSize m_shownSize;
    TStoredPicture m_stored;
    // m_stored holds a record's format byte and file image, written back as
    // they are; else a picture from outside, written as a record holds one.
    bool m_storedInRecord = false;
    int m_recordsHeld = 1;
    bool m_holdsRest = false;
    quint64 m_pictureKey = 0;
    TRecipe *m_ownerRecipe = nullptr;
    double m_modified = 0;
};
