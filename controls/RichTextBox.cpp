#include "controls/RichTextBox.h"

#include "platform/BoundedPicture.h"
#include "platform/DocumentImages.h"
#include "platform/PictureClipboard.h"
#include "platform/RtfClipboard.h"
#include "platform/RtfReader.h"
#include "util/PromptService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QStyle>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <QUuid>

#include <optional>

namespace {

const QSize ShownPictureBox(MaxShownPictureSide, MaxShownPictureSide);
constexpr int MissingPictureSide = 16;

// The bytes of a data: URL; none when it is no data: URL or not well formed.
std::optional<QByteArray> dataUrlBytes(const QUrl &url)
{
    if (url.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const QByteArray content = url.toEncoded(QUrl::RemoveScheme);
    const qsizetype comma = content.indexOf(',');
    if (comma < 0)
        return std::nullopt;
    const QByteArray header = content.left(comma);
    const QByteArray payload = QByteArray::fromPercentEncoding(content.mid(comma + 1));
    if (!header.toLower().endsWith(";base64"))
        return payload;
    auto decoded = QByteArray::fromBase64Encoding(payload);
    if (!decoded)
        return std::nullopt;
    return *decoded;
}

// Whether the document would read the picture of the name itself: a local
// file (a file: URL or a path, relative ones from the working folder) or a
// data: URL. Names of other schemes are the document's own pictures, which its
// resource provider gives, or ones it never reads.
bool documentReadsItself(const QUrl &name)
{
    const QString scheme = name.scheme().toLower();
    return scheme.isEmpty() || scheme == QLatin1String("file") || scheme == QLatin1String("data");
}

// The local file a picture name stands for: a file: URL or an absolute path;
// empty for any other.
QString localPicturePath(const QUrl &url)
{
    if (url.isLocalFile())
        return url.toLocalFile();
    if (url.scheme().isEmpty() && QDir::isAbsolutePath(url.path()))
        return url.path();
    return {};
}

QImage readPicture(const QUrl &name)
{
    if (const std::optional<QByteArray> bytes = dataUrlBytes(name))
        return ReadBoundedPicture(*bytes, nullptr, ShownPictureBox);
    const QString path = localPicturePath(name);
    // A FIFO or a device would block or never end.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&file);
    return ReadBoundedPicture(reader, ShownPictureBox);
}

} // namespace

TRichTextBox::TRichTextBox(QWidget *parent)
    : QTextEdit(parent)
{
}

bool TRichTextBox::canInsertFromMimeData(const QMimeData *source) const
{
    if (acceptRichText() && (MimeDataHasPicture(source) || !RtfClipboard::rtf(source).isEmpty()))
        return true;
    return QTextEdit::canInsertFromMimeData(source);
}

void TRichTextBox::insertFromMimeData(const QMimeData *source)
{
    if (isReadOnly() || !source)
        return;
    if (acceptRichText() && (insertRtf(source) || insertPicture(source)))
        return;
    QTextEdit::insertFromMimeData(source);
}

bool TRichTextBox::insertRtf(const QMimeData *source)
{
    const QByteArray rtf = RtfClipboard::rtf(source);
    if (rtf.isEmpty())
        return false;
    QTextCursor cursor = textCursor();
    RtfReader::insert(cursor, rtf);
    setTextCursor(cursor);
    ensureCursorVisible();
    return true;
}

bool TRichTextBox::insertPicture(const QMimeData *source)
{
    if (!MimeDataHasPicture(source))
        return false;
    const QImage picture = PictureFromMimeData(source, ShownPictureBox);
    if (picture.isNull()) {
        PromptService().ShowError(ClipboardPictureErrorText());
        return true;
    }
    const QString name = QStringLiteral("pastedpicture:") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    document()->addResource(QTextDocument::ImageResource, QUrl(name), picture);
    QTextCursor cursor = textCursor();
    cursor.insertImage(name);
    setTextCursor(cursor);
    ensureCursorVisible();
    return true;
}

QVariant TRichTextBox::loadResource(int type, const QUrl &name)
{
    if (type != QTextDocument::ImageResource || !documentReadsItself(name))
        return QTextEdit::loadResource(type, name);
    if (const QImage picture = readPicture(name); !picture.isNull())
        return picture;
    // Without an answer, or with an empty picture, the document and its
    // picture drawing read the name themselves with any reader Qt has; the
    // sign of a missing file is shown instead, as Qt shows one it cannot read.
    return style()->standardIcon(QStyle::SP_FileIcon).pixmap(MissingPictureSide).toImage();
}
