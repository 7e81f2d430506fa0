#pragma once

#include <QTextEdit>

struct TRichTextCost;

// A rich-text box that takes pictures only through the picture door
// (platform/BoundedPicture.h). QTextEdit would paste HTML whose pictures its
// document reads from local files and data: URLs with any reader Qt has, by
// content and unmeasured; here pasted or dropped pictures and every picture a
// text names are read in the program's own kinds, kept no larger than shown.
// The pictures one paste or drop names share one budget, as a file's pictures
// do, and a file named several times is read once.
class TRichTextBox : public QTextEdit {
    Q_OBJECT
public:
    explicit TRichTextBox(QWidget *parent = nullptr);

protected:
    bool canInsertFromMimeData(const QMimeData *source) const override;
    // RTF through the program's RTF reader, pictures through the door, HTML
    // reduced to what the program keeps (platform/OutsideHtml.h), Markdown
    // and text as plain text. A text is measured before it is read and, read
    // into a document nobody shows, as the text it makes in the box before the
    // box lays it out (platform/RichTextMeasure.h): one that would cost more
    // than outside data may is refused with a message, the box unchanged.
    void insertFromMimeData(const QMimeData *source) override;
    // A picture the text names (a local file or a data: URL) read through the
    // door; one the door refuses is answered by the sign of a missing file.
    // Any other resource of such a name, a style sheet, is answered empty: the
    // document never reads a file itself.
    QVariant loadResource(int type, const QUrl &name) override;

private:
    struct TInsertedPictures;

    // Whether the box's text with the inserted one put in at the cursor stays
    // within the bound; says why not when it does not. A tip is measured so
    // when its file is opened, so no save writes one that would not open.
    [[nodiscard]] bool takes(const TRichTextCost &inserted) const;
    void insertRtf(const QByteArray &rtf);
    bool insertPicture(const QMimeData *source);
    // Every picture the HTML names is read at once, within one budget; lead
    // goes before the reduced HTML.
    void insertHtml(const QString &html, const QString &lead);
    void insertPlain(const QString &text);
    void readPicturesBetween(int start, int end);

    // The pictures of the paste or drop being inserted; none between them.
    TInsertedPictures *m_inserting = nullptr;
};
