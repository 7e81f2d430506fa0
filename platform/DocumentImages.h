#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

// A picture of a text is kept no larger than it is shown. One without a size
// of its own in the text is shown at its own, which no page or window needs
// wider or higher than this.
inline constexpr int MaxShownPictureSide = 1600;

class QTextCursor;
class QTextDocument;

// A picture a document keeps as the bytes a file held it in, PNG or JPEG no
// larger than it is shown: decoded through the picture door each time it is
// drawn, which costs no more than it is shown at, and copied and written back
// as those bytes, never as what was drawn.
struct TKeptPicture {
    // The door's name of its kind: "png" or "jpeg".
    QByteArray Kind;
    QByteArray Bytes;
    // As its header gives it.
    QSize Size;
};

// The picture a document's image format names, however the document holds it
// (an image, a pixmap, encoded bytes or a kept picture, the last two decoded
// through the picture door); null when there is none.
[[nodiscard]] QImage DocumentImage(const QTextDocument &document, const QString &name);

// Keeps the picture in the document under the name, where its image formats find it.
void KeepDocumentPicture(QTextDocument &document, const QString &name, const TKeptPicture &picture);
// The picture the document keeps under the name; none when it holds it otherwise or not at all.
[[nodiscard]] std::optional<TKeptPicture> KeptDocumentPicture(const QTextDocument &document, const QString &name);
// Forgets the document's kept pictures, for a document read afresh.
void ForgetKeptPictures(QTextDocument &document);

// Gives into the picture from names under intoName, as from holds it: a kept
// picture as its bytes, any other as its image; nothing when from has none.
void CopyDocumentPicture(const QTextDocument &from, const QString &name, QTextDocument &into, const QString &intoName);

// Inserts the range at target together with the pictures it names, taken from
// images (the range's own document or the one it was copied from): a text
// fragment carries its picture names, not its document's pictures.
void InsertWithImages(QTextCursor &target, const QTextCursor &range, const QTextDocument &images);
