#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QTextDocument>

#include <optional>
#include <utility>
#include <vector>

class QTextCursor;

// The text block of a tips collection: one rich-text document holding the
// formatted body of every tip, each framed by the marker line "#ID:<identifier>"
// and the line "#ENDOFTIPP". Bodies move in and out as formatted fragments.
class TTipsTextBlock {
public:
    TTipsTextBlock();

    [[nodiscard]] QTextDocument &Document() { return m_document; }
    [[nodiscard]] const QTextDocument &Document() const { return m_document; }

    void Clear();
    // False, with the block unchanged, when the bytes are neither empty nor RTF.
    // Pictures left out as too large (RtfReader::load) are counted in
    // picturesLeftOut where given.
    [[nodiscard]] bool LoadRtf(QByteArrayView rtf, int *picturesLeftOut = nullptr);
    // Tidies the block first.
    [[nodiscard]] QByteArray Rtf();

    // Replaces the body of the tip by the editor's content without its empty
    // last lines, placed at the end of the block.
    void StoreBody(double id, const QTextDocument &editor);
    // Removes the body with its marker lines; nothing when there is none.
    void RemoveBody(double id);
    // With replace the target's document is emptied first and the cursor ends at
    // its start; without, the body goes in at the cursor, which ends at the end of
    // the document. A missing body inserts nothing.
    void CopyTipText(bool replace, QTextCursor &target, double id) const;
    [[nodiscard]] bool HasBody(double id) const;
    // Where in the block each body that a tip could show lies, from the line
    // after a marker line to the end line: [Start, End) positions, with its
    // marker line as TipMarkerLine makes it (a decimal comma). A body within
    // another's range lies in that range.
    struct TBodyRange {
        QString Marker;
        int Start = 0;
        int End = 0;
    };
    [[nodiscard]] std::vector<TBodyRange> BodyRanges() const;

    // Drops empty lines at the start and between a body's end and the next marker.
    void Tidy();

    struct THit {
        // Where the text was found in the block.
        int Position = 0;
        // The tip of the nearest marker line above (0 when unreadable), and the
        // hit's distance from the start of that tip's body.
        double ID = 0.0;
        int Offset = 0;
    };
    // Looks for the text from position on, ignoring case; a hit at the very
    // start of the block counts as none.
    [[nodiscard]] std::optional<THit> Find(const QString &text, int position) const;

private:
    QTextDocument m_document;
};

// "#ID:" and the identifier with a decimal comma and up to 15 significant digits.
[[nodiscard]] QString TipMarkerLine(double id);
inline constexpr QStringView TipEndLine = u"#ENDOFTIPP";
