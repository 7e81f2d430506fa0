#include "platform/DocumentImages.h"

#include "platform/BoundedPicture.h"
#include "platform/PictureBudget.h"

#include <QCache>
#include <QHash>
#include <QMutex>
#include <QPixmap>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QUrl>
#include <QVariant>

#include <algorithm>
#include <memory>

namespace {

// What drawing decoded, so that a repaint does not decode again, the least
// recently drawn let go past what a file's pictures may hold beyond the file.
// It goes with one set of kept pictures: a document that keeps another
// picture starts a new one, so a name always stands for the same picture in it.
struct TDrawnPictures {
    QMutex Lock;
    // Costs in kilobytes.
    QCache<QString, QImage> Pictures{TPictureBudget::Allowance >> 10};
};

// A document's resource provider, asked for every picture its resources do
// not hold: its kept pictures, decoded through the door when first drawn.
// Documents copied from the document (QTextDocument::clone) take it along.
class TKeptPictures
{
public:
    QHash<QString, TKeptPicture> Pictures;
    std::shared_ptr<TDrawnPictures> Drawn = std::make_shared<TDrawnPictures>();

    QVariant operator()(const QUrl &url) const
    {
        const QString name = url.toString();
        const auto kept = Pictures.constFind(name);
        if (kept == Pictures.cend())
            return {};
        const QMutexLocker locker(&Drawn->Lock);
        if (const QImage *drawn = Drawn->Pictures.object(name))
            return *drawn;
        const QImage picture = ReadBoundedPicture(kept->Bytes, kept->Kind.constData(), kept->Size);
        if (picture.isNull())
            return {};
        Drawn->Pictures.insert(name, new QImage(picture), std::max<qsizetype>(1, picture.sizeInBytes() >> 10));
        return picture;
    }
};

std::optional<TKeptPictures> keptPicturesOf(const QTextDocument &document)
{
    const QTextDocument::ResourceProvider provider = document.resourceProvider();
    if (const TKeptPictures *kept = provider.target<TKeptPictures>())
        return *kept;
    return std::nullopt;
}

} // namespace

QImage DocumentImage(const QTextDocument &document, const QString &name)
{
    const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(name));
    if (resource.typeId() == QMetaType::QImage)
        return resource.value<QImage>();
    if (resource.typeId() == QMetaType::QPixmap)
        return resource.value<QPixmap>().toImage();
    if (resource.typeId() == QMetaType::QByteArray)
        return ReadBoundedPicture(resource.toByteArray());
    return {};
}

void KeepDocumentPicture(QTextDocument &document, const QString &name, const TKeptPicture &picture)
{
    TKeptPictures kept;
    if (std::optional<TKeptPictures> current = keptPicturesOf(document))
        kept.Pictures = std::move(current->Pictures);
    // The document lets go of its provider first, so its pictures are not copied.
    document.setResourceProvider({});
    kept.Pictures.insert(name, picture);
    document.setResourceProvider(kept);
}

std::optional<TKeptPicture> KeptDocumentPicture(const QTextDocument &document, const QString &name)
{
    const std::optional<TKeptPictures> kept = keptPicturesOf(document);
    if (!kept)
        return std::nullopt;
    const auto picture = kept->Pictures.constFind(name);
    if (picture == kept->Pictures.cend())
        return std::nullopt;
    return *picture;
}

void ForgetKeptPictures(QTextDocument &document)
{
    if (keptPicturesOf(document))
        document.setResourceProvider({});
}

void CopyDocumentPicture(const QTextDocument &from, const QString &name, QTextDocument &into, const QString &intoName)
{
    if (const std::optional<TKeptPicture> kept = KeptDocumentPicture(from, name))
        KeepDocumentPicture(into, intoName, *kept);
    else if (const QImage image = DocumentImage(from, name); !image.isNull())
        into.addResource(QTextDocument::ImageResource, QUrl(intoName), image);
}

void InsertWithImages(QTextCursor &target, const QTextCursor &range, const QTextDocument &images)
{
    const int start = range.selectionStart();
    const int end = range.selectionEnd();
    QTextDocument *into = target.document();
    for (QTextBlock block = range.document()->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.position() + fragment.length() <= start || fragment.position() >= end
                || !fragment.charFormat().isImageFormat())
                continue;
            const QString name = fragment.charFormat().toImageFormat().name();
            CopyDocumentPicture(images, name, *into, name);
        }
    }
    target.insertFragment(range.selection());
}
