#pragma once

#include "util/PromptService.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

// Shows the dialog and makes it the active window, so that fields take the focus.
inline void ShowActive(QWidget &dialog)
{
    dialog.show();
    dialog.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
}

// Types over a number field of a shown, active dialog and clicks OK as a user
// does, then expects what a number beyond the field's range gets: the one
// message, the dialog still open and the typed text selected in the focused field.
inline void ExpectTypedNumberRefused(TScriptedPromptService &prompts, QWidget &dialog, QWidget &field,
                                     const QString &typed, const QString &message, QAbstractButton &ok)
{
    auto *line = qobject_cast<QLineEdit *>(&field);
    if (!line)
        line = field.findChild<QLineEdit *>();
    ASSERT_NE(line, nullptr);
    field.setFocus(Qt::TabFocusReason);
    line->selectAll();
    QTest::keyClicks(&field, typed);
    ASSERT_TRUE(ok.isEnabled());
    prompts.Clear();
    QTest::mouseClick(&ok, Qt::LeftButton);
    // The refusal is told once the click has been handled.
    QCoreApplication::processEvents();
    ASSERT_EQ(prompts.Asked().size(), 1) << "no message for " << typed.toStdString();
    EXPECT_EQ(prompts.Asked().first().Text, message);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(field.hasFocus());
    EXPECT_FALSE(line->text().isEmpty());
    EXPECT_EQ(line->selectedText(), line->text());
}
