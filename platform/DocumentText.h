#pragma once

#include <QString>

class QTextDocument;

// The document as plain text for a mail body: each paragraph a line, and each
// table row one line whose cells are separated by tabs (empty cells at the
// end of a row left out), where Qt's own plain text puts every cell on a line
// of its own. Pictures leave no character behind.
[[nodiscard]] QString DocumentPlainText(const QTextDocument &document);
