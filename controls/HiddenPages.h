#pragma once

class QWidget;

// Pages of a stacked widget or tab widget hide what the user typed on them,
// but a number typed there counts all the same: the form's check reaches it
// and brings its page forward.

// True when nothing but pages not shown keeps the field from showing in the form.
[[nodiscard]] bool HiddenOnlyByPages(const QWidget &field, const QWidget &form);
// Brings forward every page (and tab) that holds the field.
void ShowPagesHolding(QWidget &field);
