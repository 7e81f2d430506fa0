#pragma once

class QString;
class QTreeView;
class TIniList;

// Widest a column grows to fit its contents; longer texts are cut there.
inline constexpr int ColumnFitCap = 400;

// Sizes the view's shown columns to their header and their shown rows at the
// view's font (at most ColumnFitCap each); the stretch column (-1: none) then
// takes the room the others leave.
void FitColumnsToContents(QTreeView &view, int stretchColumn);

// Fits the columns now and again whenever rows arrive, change, open, or the
// view changes size. A column whose border the user dragged keeps the user's
// width; the others follow their contents.
void KeepColumnsFitted(QTreeView &view, int stretchColumn);

// The width the view wants to show its shown columns whole beside its
// vertical scroll bar, frame included: fitted, or as the user sized them.
[[nodiscard]] int FittedColumnsWidth(const QTreeView &view);

// The width the user gave the column, 0 while it follows its contents.
[[nodiscard]] int UserColumnWidth(const QTreeView &view, int column);
// Gives the column a width the user chose before (0: none); fitting leaves it alone.
void RestoreUserColumnWidth(QTreeView &view, int column, int width);

// The user's widths under "<key><column>" (0 for a fitted column); fixed
// columns are not the user's and have no entry.
void ReadUserColumnWidths(QTreeView &view, const TIniList &ini, const QString &section, const QString &key);
void WriteUserColumnWidths(const QTreeView &view, TIniList &ini, const QString &section, const QString &key);
