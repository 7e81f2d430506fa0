#include "FuzzTarget.h"
#include "store/TipsFile.h"
#include "store/TipsTextBlock.h"

#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Reads the bytes as a tips file, copies every tip's body out of the text
// block and stores it back, then writes the collection and reads it again.
KULINARO_FUZZ_TARGET(tips_file)(const std::uint8_t *data, std::size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_tips_file";
    static char *argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);

    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    TTipsFileContent content;
    if (ReadTipsFile(bytes, content) != TFileResult::Success)
        return 0;
    TTipsTextBlock block;
    if (!block.LoadRtf(content.Text))
        return 0;
    if (!content.Tips.empty())
        FuzzReaderReached();
    for (const TTipRecord &tip : content.Tips) {
        QTextDocument editor;
        QTextCursor cursor(&editor);
        block.CopyTipText(true, cursor, tip.ID);
        block.StoreBody(tip.ID, editor);
    }
    (void)block.Find(QStringLiteral("#endoftipp"), 1);

    TTipsFileContent again;
    if (ReadTipsFile(TipsFileBytes(content.Tips, block.Rtf()), again) != TFileResult::Success
        || again.Tips.size() != content.Tips.size())
        std::abort();
    return 0;
}
