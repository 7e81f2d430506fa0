#pragma once

#include <QImage>
#include <QString>

class QTextDocument;

// The picture a document's image format names, however it was added to the
// document's resources (image, pixmap or encoded bytes); null when there is none.
[[nodiscard]] QImage DocumentImage(const QTextDocument &document, const QString &name);
