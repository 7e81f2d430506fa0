/*
 * Tests the dialog helpers against a TScriptedPromptService. It replays answers queued with
 * Answer, records each request in Asked and counts closed progress boxes. A TScopedPromptService
 * routes PromptService() to it for the life of the fixture. The input tests show the value
 * surviving only an OK answer, and the progress test drives a shared box through steps and
 * cancellation. The remaining tests cover trimming text documents, modifier-key bits and control
 * offsets.
 */
#include "util/DialogRoutines.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class DialogRoutines : public ::testing::Test {
protected:
    TScriptedPromptService prompts;
    // Declared after prompts, and members are built in declaration order, so the scope receives a
    // service that already exists.
    TScopedPromptService scope{prompts};
};

}

TEST_F(DialogRoutines, InputTextKeepsTheInputOnlyAfterOk)
{
    prompts.Answer(TModalResult::mrOk, QStringLiteral("Pfannkuchen"));
    // Answers are used in queue order: the first call gets OK and the second gets Cancel.
    prompts.Answer(TModalResult::mrCancel, QStringLiteral("verworfen"));
    QString value = QStringLiteral("Vorgabe");
    EXPECT_EQ(InputText(QStringLiteral("Rezept"), QStringLiteral("Name:"), value, false), TModalResult::mrOk);
    EXPECT_EQ(value, QStringLiteral("Pfannkuchen"));
    value = QStringLiteral("Vorgabe");
    EXPECT_EQ(InputText(QStringLiteral("Rezept"), QStringLiteral("Name:"), value, false), TModalResult::mrCancel);
    EXPECT_TRUE(value.isEmpty());
    // The request records the value passed in, not the one returned.
    EXPECT_EQ(prompts.Asked()[1].Value, QStringLiteral("Vorgabe"));
}

TEST_F(DialogRoutines, InputComboPassesListAndEmptiesOnCancel)
{
    const QStringList items{QStringLiteral("Suppen"), QStringLiteral("Desserts")};
    QString value = QStringLiteral("Suppen");
    // No answer is queued here, and the call returns Cancel.
    EXPECT_EQ(InputCombo(QStringLiteral("Gruppe"), QStringLiteral("Gruppe:"), value, false, items),
              TModalResult::mrCancel);
    EXPECT_TRUE(value.isEmpty());
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(prompts.Asked()[0].What, TPromptKind::InputCombo);
    EXPECT_EQ(prompts.Asked()[0].Items, items);
    // Editable reflects the false argument passed above.
    EXPECT_FALSE(prompts.Asked()[0].Editable);
}

TEST_F(DialogRoutines, ProgressStartsEmptyAndReportsCancelAtTheScriptedStep)
{
    // Cancelled turns true once three steps have been taken, so the loop stops with steps at 3.
    prompts.CancelProgressAt(3);
    // An empty caption falls back to "Vorgang läuft".
    TProgressBox *box = ShowProgress(QString(), 5);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Caption(), QStringLiteral("Vorgang läuft"));
    EXPECT_EQ(box->Position(), 0);
    EXPECT_EQ(box->Max(), 5);
    int steps = 0;
    while (!box->Cancelled() && steps < 10) {
        box->StepIt();
        box->SetText(QStringLiteral("Rezept %1").arg(++steps));
        box->ProcessMessages();
    }
    EXPECT_EQ(steps, 3);
    // Showing again returns the same box, takes the new caption and maximum, and clears the text;
    // the steps below stop at the maximum of 2.
    EXPECT_EQ(ShowProgress(QStringLiteral("Export"), 2), box);
    EXPECT_EQ(box->Caption(), QStringLiteral("Export"));
    EXPECT_TRUE(box->Text().isEmpty());
    for (int i = 0; i < 5; ++i)
        box->StepIt();
    EXPECT_EQ(box->Position(), 2);
    // Closing through PromptService() drops the box, and the script counts it once.
    PromptService().CloseProgress();
    EXPECT_EQ(PromptService().Progress(), nullptr);
    EXPECT_EQ(prompts.ProgressClosed(), 1);
}

// Only trailing lines of whitespace are removed; the blank line inside the text stays, and text
// made only of blanks becomes empty.
TEST(TrimTrailingLines, RemovesOnlyBlankLinesAtTheEnd)
{
    struct Case {
        QString text;
        QString expected;
    };
    const Case cases[] = {
        {QStringLiteral("Zutaten\n\nZubereitung\n  \n\t\n\n"), QStringLiteral("Zutaten\n\nZubereitung")},
        {QStringLiteral("Eine Zeile"), QStringLiteral("Eine Zeile")},
        {QStringLiteral("   \n \n"), QString()},
        {QString(), QString()},
    };
    for (const Case &c : cases) {
        QTextDocument document;
        document.setPlainText(c.text);
        TrimTrailingLines(document);
        EXPECT_EQ(document.toPlainText(), c.expected) << c.text.toStdString();
    }
}

TEST(TrimTrailingLines, KeepsTheFormatOfTheRemainingText)
{
    QTextDocument document;
    // The two trailing paragraphs are removed, while the bold run in the first keeps its format.
    document.setHtml(QStringLiteral("<p><b>Fett</b></p><p> </p><p></p>"));
    TrimTrailingLines(document);
    EXPECT_EQ(document.blockCount(), 1);
    EXPECT_TRUE(document.firstBlock().begin().fragment().charFormat().font().bold());
}

TEST(WindowRoutines, ShiftKeyBits)
{
    // Shift adds 1, Alt 2 and Control 4, so Control plus Shift is 5; Meta and keypad add nothing.
    EXPECT_EQ(ShiftKeysOf(Qt::ControlModifier | Qt::ShiftModifier), 5);
    EXPECT_EQ(ShiftKeysOf(Qt::AltModifier), 2);
    EXPECT_EQ(ShiftKeysOf(Qt::MetaModifier | Qt::KeypadModifier), 0);
    // With no key held during the test, GetShiftKeys reads 0.
    EXPECT_EQ(GetShiftKeys(), 0);
}

TEST(WindowRoutines, ControlOffsetCountsFromTheFormsWindow)
{
    QWidget form;
    form.setGeometry(100, 80, 300, 200);
    QWidget panel(&form);
    panel.setGeometry(10, 20, 200, 100);
    QWidget control(&panel);
    control.setGeometry(5, 7, 50, 20);
    form.show();
    // Offset of the client area inside the window frame, which depends on the window decoration.
    const QPoint frame = form.geometry().topLeft() - form.frameGeometry().topLeft();
    // The control lies at 10 + 5 and 20 + 7 inside the form, plus the frame offset.
    EXPECT_EQ(GetControlOffset(form, control), frame + QPoint(15, 27));
}
