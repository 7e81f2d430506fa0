#pragma once

class QTextDocument;

// A picture or a fixed-width table wider than the printable width of the
// document's page is scaled down to it, keeping its proportions. The document
// must be laid out for its printer (paint device and page size set); the
// printed copy is fitted, the shown document keeps the sizes it was given.
void FitToPageWidth(QTextDocument &document);
