#include "platform/DocumentImages.h"

#include <QPixmap>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextDocument>
#include <QUrl>
#include <QVariant>

QImage DocumentImage(const QTextDocument &document, const QString &name)
{
    const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(name));
    if (resource.typeId() == QMetaType::QImage)
        return resource.value<QImage>();
    if (resource.typeId() == QMetaType::QPixmap)
        return resource.value<QPixmap>().toImage();
    if (resource.typeId() == QMetaType::QByteArray)
        return QImage::fromData(resource.toByteArray());
    return {};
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
            if (const QImage image = DocumentImage(images, name); !image.isNull())
                into->addResource(QTextDocument::ImageResource, QUrl(name), image);
        }
    }
    target.insertFragment(range.selection());
}
