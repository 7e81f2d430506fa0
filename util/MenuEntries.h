#pragma once

#include <QImage>
#include <QList>
#include <QString>

#include <functional>

class QAction;

// The sub-menus that list data changing at run time (recent files, groups,
// persons, saved views, ...) are described by the data module as plain entry
// lists, and a window puts them into its menus. A window's click handler reads
// the clicked item's tag (its data) or caption.

using TMenuClickHandler = std::function<void(QAction *item)>;

struct TMenuEntry {
    QString Caption;
    // Shown in the status bar.
    QString Hint;
    int Tag = 0;
    // Position in the entry list's pictures; -1 for none.
    int ImageIndex = -1;
    // Entries of one radio group above 0 are marked one at a time.
    int RadioGroup = 0;
    bool Separator = false;
};

struct TMenuEntries {
    QList<TMenuEntry> Items;
    // The pictures ImageIndex refers to; none when the entries have no pictures.
    const QList<QImage> *Images = nullptr;
    // Whether the menu item that holds the entries can be opened.
    bool Enabled = true;

    void Add(const QString &caption, const QString &hint, int tag, int imageIndex = -1, int radioGroup = 0)
    {
        Items.append({caption, hint, tag, imageIndex, radioGroup, false});
    }
    void AddSeparator()
    {
        TMenuEntry separator;
        separator.Caption = QStringLiteral("-");
        separator.Separator = true;
        Items.append(separator);
    }
};
