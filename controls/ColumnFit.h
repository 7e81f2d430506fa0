#pragma once

class QTreeView;

// Widest a column grows to fit its contents; longer texts are cut there.
inline constexpr int ColumnFitCap = 400;

// Sizes the view's shown columns to their header and their shown rows at the
// view's font (at most ColumnFitCap each); the stretch column (-1: none) then
// takes the room the others leave.
void FitColumnsToContents(QTreeView &view, int stretchColumn);

// Fits the columns now and again whenever rows arrive, open or the view
// changes size, until the user drags a column border or the window applies
// remembered widths (StopFittingColumns).
void KeepColumnsFitted(QTreeView &view, int stretchColumn);
void StopFittingColumns(QTreeView &view);
