#pragma once

#include <QTextEdit>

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
    // and text as QTextEdit inserts them; a text that would cost more than
    // outside data may (platform/RichTextMeasure.h) is refused with a message
    // before any of it is read in.
    void insertFromMimeData(const QMimeData *source) override;
    // A picture the text names (a local file or a data: URL) read through the
    // door; one the door refuses is answered by the sign of a missing file.
    // Any other resource of such a name, a style sheet, is answered empty: the
    // document never reads a file itself.
    QVariant loadResource(int type, const QUrl &name) override;

private:
    struct TInsertedPictures;

    bool insertRtf(const QMimeData *source);
    bool insertPicture(const QMimeData *source);
    // HTML or text as QTextEdit inserts it, every picture the HTML names read
    // at once, within one budget.
    void insertNamingPictures(const QMimeData *source);
    void readPicturesBetween(int start, int end);

    // The pictures of the paste or drop being inserted; none between them.
    TInsertedPictures *m_inserting = nullptr;
};
