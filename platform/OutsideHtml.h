#pragma once

#include "platform/RichTextMeasure.h"

#include <QString>
#include <QStringView>

// HTML from outside (the clipboard, a drop) reduced, in one walk that Qt
// never sees, to what the program keeps of a text before Qt's HTML reader
// gets it: paragraphs, lists, character formats, links, pictures and one
// level of tables of at most 64 columns. Tables within a table become the
// paragraphs their cells hold; a row's spans are cut to its columns and cells
// beyond them go into its last cell; elements are nested at most 32 deep;
// attributes and styles keep what platform/OutsideCss.h keeps; scripts,
// titles, comments, links to style sheets and elements Qt does not know are
// left out, their text kept where a reader would see it.
struct TReducedHtml {
    QString Html;
    // What Qt's HTML reader keeps of it: its tags and texts, its style rules
    // checked against every element, its table cells; Bytes are the HTML's.
    TRichTextCost Cost;
};

[[nodiscard]] TReducedHtml ReduceHtml(QStringView html);
