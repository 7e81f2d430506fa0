#pragma once

#include "store/TipsFile.h"
#include "store/TipsTextBlock.h"

#include <QColor>
#include <QImage>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

// Tips files with pictures as the program writes them.
namespace TipsPictures {

// A picture of one colour, which compresses to a few hundred bytes whatever its size.
inline QImage plain(QSize size, int hue)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor::fromHsv(hue % 360, 200, 200));
    return picture;
}

// The hue of the i-th picture of a tip from pictures().
inline int hueOf(int i)
{
    return i * 7;
}

// An editor's text of count plain pictures of the size, each shown at its size.
inline void pictures(QTextDocument &editor, int count, QSize size)
{
    QTextCursor cursor(&editor);
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("bild%1").arg(i);
        editor.addResource(QTextDocument::ImageResource, QUrl(name), plain(size, hueOf(i)));
        QTextImageFormat format;
        format.setName(name);
        format.setWidth(size.width());
        format.setHeight(size.height());
        cursor.insertImage(format);
    }
}

// The tips file the program writes of one tip "Bilder" whose body holds them.
inline QByteArray fileWithPictures(double tip, int count, QSize size)
{
    QTextDocument editor;
    pictures(editor, count, size);
    TTipsTextBlock written;
    written.StoreBody(tip, editor);
    return TipsFileBytes({{QString(), QStringLiteral("Bilder"), 1.0, tip}}, written.Rtf());
}

} // namespace TipsPictures
