#pragma once

#include <QImage>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QUrl>
#include <QVariant>

// The size of every picture a text box shows, in order, after it was drawn,
// as the document holds them then.
inline QList<QSize> ShownPictureSizes(QTextEdit &box)
{
    box.viewport()->grab();
    QList<QSize> sizes;
    for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QVariant picture =
                box.document()->resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name()));
            sizes.append(picture.typeId() == QMetaType::QPixmap ? picture.value<QPixmap>().size()
                                                                 : picture.value<QImage>().size());
        }
    }
    return sizes;
}
