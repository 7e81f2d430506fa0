#pragma once

#include <QObject>

// Qt 6.4's text boxes (QPlainTextEdit, QTextEdit) crash when they paste a
// clipboard that offers no format at all, which is how X shows a clipboard no
// program owns: after a start, or once the program that copied has ended.
// One filter on the application drops such a paste, by key or by the middle
// button, for every text box of the program.
class TTextPasteGuard : public QObject {
    Q_OBJECT
public:
    // Installs the filter on the application object.
    static void Install();

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
