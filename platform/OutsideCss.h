#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

// Style from outside (a style attribute or a style sheet of pasted HTML) kept
// to the properties the program stores or Qt lays out at a known cost: fonts,
// colours, alignment, margins, paddings, indents, widths, list kinds, borders
// and page breaks, every length held to a page (platform/RichTextMeasure.h).
// What floats, positions, spaces letters or names a resource is left out, as
// are sizes relative to an inherited one, which nesting multiplies.

// "name: value; ..." as a style attribute holds them; empty when none is kept.
[[nodiscard]] QString ReducedDeclarations(QStringView declarations);

struct TReducedStyleSheet {
    QString Text;
    // The selectors kept, each a rule Qt checks against every element.
    qint64 Rules = 0;
};

// Rules whose selectors name elements, classes and identifiers plainly; at-rules
// (imports, media) and comments are left out.
[[nodiscard]] TReducedStyleSheet ReduceStyleSheet(QStringView sheet);

// A length of an HTML attribute ("120", "50%"): empty when it is none.
[[nodiscard]] QString ReducedLengthAttribute(QStringView value);
// A colour of an HTML attribute or a style: "#rrggbb", a name or rgb(...);
// empty when it is none.
[[nodiscard]] QString ReducedColour(QStringView value);
// A list of font families; empty when it holds anything else.
[[nodiscard]] QString ReducedFontFamilies(QStringView value);
