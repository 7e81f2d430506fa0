#include "controls/PlainTextBox.h"
#include "platform/RichTextMeasure.h"
#include "util/PromptService.h"

#include "ResourceLimit.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

// A plain text box measures a paste as the text it makes before it lays it
// out: a word of 1 MB and a line of 10 MB, which Qt took minutes and hundreds
// of megabytes to lay out, are refused with why, told once the paste has
// returned, and the box keeps its text; 20,000 lines and Markdown (taken as text) are taken.
TEST(PlainTextBox, APasteTooLargeToLayOutIsRefusedAfterThePaste)
{
    using enum TRichTextExcess;
    const struct {
        const char *what;
        const char *format;
        QByteArray data;
        // None where the text is taken.
        TRichTextExcess refusal;
    } cases[] = {
        {"one word of 1 MB", "text/plain", QByteArray(1 << 20, 'a'), LongWord},
        {"10 MB in one line", "text/plain", QByteArray("abcdefg ").repeated(1250000), Memory},
        {"20,000 lines", "text/plain", QByteArray("Eine Zeile mit 20 Ze\n").repeated(20000), None},
        {"Markdown of 50,000 list signs", "text/markdown", QByteArray("- ").repeated(50000), None},
    };
    for (const auto &pasted : cases) {
        SCOPED_TRACE(pasted.what);
        const qint64 bound = 8 * pasted.data.size() + (64LL << 20);
        TScriptedPromptService prompts;
        const TScopedPromptService promptScope(prompts);
        TPlainTextBox box;
        box.setPlainText(QStringLiteral("Vorher"));
        box.moveCursor(QTextCursor::End);
        box.resize(400, 200);
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        const ChildUsage usage = RunWithResourceLimits({.cpuSeconds = 120, .memoryBytes = bound}, [&] {
            auto *data = new QMimeData;
            data->setData(QString::fromLatin1(pasted.format), pasted.data);
            QApplication::clipboard()->setMimeData(data);
            box.paste();
            const bool toldAtOnce = !prompts.Asked().isEmpty();
            QApplication::processEvents();
            (void)box.viewport()->grab();
            if (pasted.refusal == None)
                return prompts.Asked().isEmpty() && box.document()->characterCount() > pasted.data.size() ? 0 : 1;
            const bool told = prompts.Asked().size() == 1
                              && prompts.Asked().last().Text
                                     == QStringLiteral("Der Text wird nicht eingefügt, weil %1.").arg(RichTextTooLargeReason(pasted.refusal));
            return !toldAtOnce && told && box.toPlainText() == QStringLiteral("Vorher") ? 0 : 2;
        });
        EXPECT_EQ(usage.ExitCode, 0);
        EXPECT_LT(usage.PeakHeapGrowthBytes, bound);
    }
}
