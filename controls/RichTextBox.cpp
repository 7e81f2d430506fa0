#include "controls/RichTextBox.h"

#include "platform/BoundedPicture.h"
#include "platform/DocumentImages.h"
#include "platform/OutsideHtml.h"
#include "platform/PictureBudget.h"
#include "platform/PictureClipboard.h"
#include "platform/RtfClipboard.h"
#include "platform/RichTextLines.h"
#include "platform/RichTextMeasure.h"
#include "platform/RtfReader.h"
#include "util/PromptService.h"

#include <QDir>
#include <QHash>
#include <QMimeData>
#include <QScopeGuard>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QUrl>
#include <QUuid>
#include <QtMath>

#include <optional>

namespace {

const QSize ShownPictureBox(MaxShownPictureSide, MaxShownPictureSide);
const QString InsertedTextWhose = QStringLiteral("des eingefügten Textes");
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

// The picture a name stands for: a local file whatever query or fragment
// follows its name, or a data: URL's bytes.
QString pictureKeyOf(const QUrl &name)
{
    if (const QString path = localPicturePath(name); !path.isEmpty())
        return QStringLiteral("file:") + QDir::cleanPath(path);
    return name.toString(QUrl::FullyEncoded);
}

QImage readPicture(const QUrl &name, bool *tooLarge)
{
    if (const std::optional<QByteArray> bytes = dataUrlBytes(name))
        return ReadBoundedPicture(*bytes, nullptr, ShownPictureBox, tooLarge);
    const QString path = localPicturePath(name);
    if (path.isEmpty())
        return {};
    const TPictureRead read = ReadBoundedPictureFile(path, ShownPictureBox);
    if (tooLarge)
        *tooLarge = read.Refusal == TPictureRefusal::TooLarge;
    return read.Picture;
}

// The name the document looks a picture up by, as Qt's picture drawing makes it.
QUrl pictureUrlOf(const QString &name)
{
    return QUrl(name.startsWith(QLatin1String(":/")) ? QStringLiteral("qrc") + name : name);
}

void refuseInsertion(TRichTextExcess excess)
{
    PromptService().ShowError(QStringLiteral("Der Text wird nicht eingefügt, weil %1.").arg(RichTextTooLargeReason(excess)));
}

// A document nobody shows, to read a text into and measure it before the box lays it out.
void prepareUnshown(QTextDocument &unshown, const QTextDocument &box)
{
    unshown.setUndoRedoEnabled(false);
    unshown.setDefaultFont(box.defaultFont());
    unshown.setIndentWidth(box.indentWidth());
}

} // namespace

struct TRichTextBox::TInsertedPictures {
    struct TRead {
        QImage Picture;
        bool TooLarge = false;
    };
    QHash<QString, TRead> Read;
    int LeftOut = 0;

    static TRead readDrawable(const QUrl &name);

    TRead readOnce(const QUrl &name)
    {
        const QString key = pictureKeyOf(name);
        if (const auto found = Read.constFind(key); found != Read.cend())
            return *found;
        return *Read.insert(key, readDrawable(name));
    }
};

TRichTextBox::TInsertedPictures::TRead TRichTextBox::TInsertedPictures::readDrawable(const QUrl &name)
{
    TRead read;
    read.Picture = readPicture(name, &read.TooLarge);
    // The document draws a picture through a pixmap, made anew for each name
    // and each layout unless the picture is in the pixmap's own format; the
    // door counted it in 32 bits.
    if (!read.Picture.isNull())
        read.Picture.convertTo(read.Picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                              : QImage::Format_RGB32);
    return read;
}

TRichTextBox::TRichTextBox(QWidget *parent)
    : QTextEdit(parent)
{
    // What the box takes is measured with its lines wrapped at this width:
    // narrower, Qt could lay out a text past the height it reaches.
    setMinimumWidth(NarrowestLineWidth + 2 * qCeil(document()->documentMargin()) + 2 * frameWidth()
                    + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this));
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
    if (acceptRichText()) {
        if (const QByteArray rtf = RtfClipboard::rtf(source); !rtf.isEmpty()) {
            insertRtf(rtf);
            return;
        }
        if (insertPicture(source))
            return;
    }
    // Markdown is taken as the plain text it is: the program keeps no
    // Markdown, and Qt's reader makes lists nested as deep as a line has signs.
    const QString markdown = QStringLiteral("text/markdown");
    const QString qtRichText = QStringLiteral("application/x-qrichtext");
    if (const QStringList formats = source->formats(); !formats.isEmpty() && formats.first() == markdown)
        insertPlain(QString::fromUtf8(source->data(markdown)));
    else if (acceptRichText() && source->hasFormat(qtRichText))
        insertHtml(QString::fromUtf8(source->data(qtRichText)), QStringLiteral("<meta name=\"qrichtext\" content=\"1\" />"));
    else if (acceptRichText() && source->hasHtml())
        insertHtml(source->html(), QString());
    else if (const QString text = source->text(); !text.isNull())
        insertPlain(text);
}

bool TRichTextBox::takes(const TRichTextCost &inserted) const
{
    const TRichTextCost made = Joined(MeasureDocument(*document()), inserted, textCursor().block().length() - 1);
    const TRichTextExcess excess = made.Excess();
    if (excess == TRichTextExcess::None)
        return true;
    refuseInsertion(excess);
    return false;
}

void TRichTextBox::insertPlain(const QString &text)
{
    if (!takes(MeasurePlainText(text, document())))
        return;
    QTextCursor cursor = textCursor();
    cursor.insertFragment(QTextDocumentFragment::fromPlainText(text));
    setTextCursor(cursor);
    ensureCursorVisible();
}

void TRichTextBox::insertHtml(const QString &html, const QString &lead)
{
    const TReducedHtml reduced = ReduceHtml(html);
    if (const TRichTextExcess excess = reduced.Cost.Excess(); excess != TRichTextExcess::None) {
        refuseInsertion(excess);
        return;
    }
    TInsertedPictures pictures;
    // As a file's pictures, eight times the text and 64 MB for them all.
    const TPictureBudget budget(html.size());
    m_inserting = &pictures;
    const auto done = qScopeGuard([this] { m_inserting = nullptr; });
    const QTextDocumentFragment fragment = QTextDocumentFragment::fromHtml(lead + reduced.Html, document());
    // Its text is measured before a document keeps it: a document keeps a
    // paragraph of many changes of script at many times its size.
    if (!takes(MeasurePlainText(fragment.toPlainText(), document())))
        return;
    {
        // Gone before the box lays the text out, which takes the most.
        QTextDocument unshown;
        prepareUnshown(unshown, *document());
        QTextCursor(&unshown).insertFragment(fragment);
        if (!takes(MeasureDocument(unshown)))
            return;
    }
    QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    cursor.insertFragment(fragment);
    setTextCursor(cursor);
    ensureCursorVisible();
    // The document would read them when it lays them out or draws them, each
    // name apart and past the budget's end.
    readPicturesBetween(start, textCursor().position());
    if (pictures.LeftOut > 0)
        PromptService().ShowWarning(PicturesLeftOutText(pictures.LeftOut, InsertedTextWhose));
}

void TRichTextBox::readPicturesBetween(int start, int end)
{
    for (QTextBlock block = document()->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFormat format = fragment.fragment().charFormat();
            const int at = fragment.fragment().position();
            if (format.isImageFormat() && at >= start && at < end)
                (void)document()->resource(QTextDocument::ImageResource, pictureUrlOf(format.toImageFormat().name()));
        }
    }
}

void TRichTextBox::insertRtf(const QByteArray &rtf)
{
    if (const TRichTextExcess excess = MeasureRtf(rtf).Excess(); excess != TRichTextExcess::None) {
        refuseInsertion(excess);
        return;
    }
    {
        QTextDocument unshown;
        prepareUnshown(unshown, *document());
        if (!RtfReader::load(unshown, rtf) || !takes(MeasureDocument(unshown)))
            return;
    }
    QTextCursor cursor = textCursor();
    int picturesLeftOut = 0;
    RtfReader::insert(cursor, rtf, &picturesLeftOut);
    setTextCursor(cursor);
    ensureCursorVisible();
    if (picturesLeftOut > 0)
        PromptService().ShowWarning(PicturesLeftOutText(picturesLeftOut, InsertedTextWhose));
}

bool TRichTextBox::insertPicture(const QMimeData *source)
{
    if (!MimeDataHasPicture(source))
        return false;
    const TPictureRead read = PictureFromMimeData(source, ShownPictureBox);
    if (read.Picture.isNull()) {
        PromptService().ShowError(ClipboardPictureErrorText(read.Refusal));
        return true;
    }
    // A picture adds its height to the text, which Qt's layout reaches only so far.
    TRichTextCost picture;
    picture.Bytes = 1;
    picture.Height = read.Picture.height();
    if (!takes(picture))
        return true;
    const QString name = QStringLiteral("pastedpicture:") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    document()->addResource(QTextDocument::ImageResource, QUrl(name), read.Picture);
    QTextCursor cursor = textCursor();
    cursor.insertImage(name);
    setTextCursor(cursor);
    ensureCursorVisible();
    return true;
}

QVariant TRichTextBox::loadResource(int type, const QUrl &name)
{
    if (!documentReadsItself(name))
        return QTextEdit::loadResource(type, name);
    // A style sheet a pasted text links or imports would be read whole by the
    // document, a FIFO or a device for good; the text is taken without it.
    if (type != QTextDocument::ImageResource)
        return QString();
    TInsertedPictures::TRead read;
    if (m_inserting) {
        read = m_inserting->readOnce(name);
        m_inserting->LeftOut += read.TooLarge ? 1 : 0;
    } else {
        read = TInsertedPictures::readDrawable(name);
    }
    if (!read.Picture.isNull())
        return read.Picture;
    // Without an answer, or with an empty picture, the document and its
    // picture drawing read the name themselves with any reader Qt has; the
    // sign of a missing file is shown instead, as Qt shows one it cannot read.
    return style()->standardIcon(QStyle::SP_FileIcon).pixmap(MissingPictureSide).toImage();
}
