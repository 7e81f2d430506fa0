/*
 * Builds the picture folder as RTF bytes: a header with a one-font table and a one-colour table,
 * the folder name in bold and underlined, then the entries in the given order. Day entries become
 * date lines, and picture entries become an indented thumbnail with the name in bold. Entries must
 * not be null.
 */
#include "RecLogFolderExport.h"

#include "platform/RtfWriter.h"
#include "recipes/RecLogFolderModel.h"

QByteArray FolderRtf(const QString &folder, const std::vector<TFolderEntry *> &entries, const QString &fontName,
                     int fontSize)
{
    // RTF's \fs counts half points, so fontSize 10 gives \fs20.
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss " + RtfWriter::escapeText(fontName)
                     + ";}}{\\colortbl;\\red0\\green0\\blue0;}\n\\pard\\f0\\cf1\\fs" + QByteArray::number(fontSize * 2)
                     + ' ';
    rtf += "{\\b\\ul " + RtfWriter::escapeText(folder) + "}\\par\n\\par\n";
    for (const TFolderEntry *entry : entries) {
        if (entry->Kind == TFolderEntry::TKind::Day) {
            rtf += "\\par\n" + RtfWriter::escapeText(FolderDayText(entry->Day)) + "\\par\n";
            continue;
        }
        // Ten spaces indent each picture line ahead of its picture group.
        rtf += QByteArray(10, ' ');
        rtf += RtfWriter::pictureGroup(entry->Thumbnail, entry->Thumbnail.width(), entry->Thumbnail.height());
        rtf += "\\tab {\\b " + RtfWriter::escapeText(entry->Name) + "}\\par\n";
    }
    rtf += "}\n";
    return rtf;
}
