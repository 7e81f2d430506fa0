#pragma once

#include <QImage>
#include <QString>

class QTextDocument;

// The picture a document's image format names, however it was added to the
// document's resources (image, pixmap or encoded bytes); null when there is none.
[[nodiscard]] QImage DocumentImage(const QTextDocument &document, const QString &name);

class QTextCursor;

// Inserts the range at target together with the pictures it names, taken from
// images (the range's own document or the one it was copied from): a text
// fragment carries its picture names, not its document's pictures.
void InsertWithImages(QTextCursor &target, const QTextCursor &range, const QTextDocument &images);
