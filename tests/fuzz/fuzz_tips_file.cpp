#include "FuzzTarget.h"
#include "store/TipsFile.h"
#include "store/TipsTextBlock.h"

#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KULINARO_FUZZ_ADDRESS_SANITIZER 1
#endif
#endif
#ifdef KULINARO_FUZZ_ADDRESS_SANITIZER
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

namespace {

// The bytes the heap holds now.
std::size_t heldBytes()
{
#ifdef KULINARO_FUZZ_ADDRESS_SANITIZER
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

} // namespace

// Reads the bytes as a tips file, copies every tip's body out of the text
// block and stores it back, then writes the collection and reads it again.
// The text block with its pictures holds no more than every reader may keep:
// eight times the file and 64 MB.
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
    const std::size_t before = heldBytes();
    if (!block.LoadRtf(content.Text))
        return 0;
    const std::size_t after = heldBytes();
    if (after > before && after - before > 8 * size + (64u << 20))
        std::abort();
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
