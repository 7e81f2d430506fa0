/*
 * TPageJoiner copies whole pages into one book document. Insert clones the page and gives each
 * picture a new name built from a counter kept across calls, copying its resource into the book.
 * It then inserts the page at the chosen block and sets page breaks on the page's first block and
 * on the block that follows it. Append is Insert at NextBlockNumber.
 */
#include "plans/DocumentPages.h"

#include "platform/DocumentImages.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <memory>
#include <utility>
#include <vector>

TPageJoiner::TPageJoiner(QTextDocument &book)
    : m_book(book)
{
}

int TPageJoiner::NextBlockNumber() const
{
    // An empty book gives 0. Otherwise the result is one past the last block, which Insert treats
    // as the end.
    return m_book.isEmpty() ? 0 : m_book.blockCount();
}

void TPageJoiner::Append(const QTextDocument &page)
{
    Insert(NextBlockNumber(), page);
}

void TPageJoiner::Insert(int blockNumber, const QTextDocument &page)
{
    // Pictures of different pages may share their names: each goes in under a new one.
    std::unique_ptr<QTextDocument> copy(page.clone());
    // New formats are collected first and applied only after the walk, so the fragments being
    // walked stay as they were.
    std::vector<std::pair<QTextCursor, QTextImageFormat>> pictures;
    for (QTextBlock block = copy->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            const QString name = QStringLiteral("book-picture:%1").arg(m_pictures++);
            CopyDocumentPicture(page, format.name(), m_book, name);
            format.setName(name);
            QTextCursor range(copy.get());
            range.setPosition(fragment.position());
            range.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            pictures.emplace_back(range, format);
        }
    for (auto &[range, format] : pictures)
        range.setCharFormat(format);

    // The first page goes in at position 0 unchanged. Past the last block, a new block opens at
    // the end. Otherwise a new block is opened at the target's start, pushing it down, and the
    // page goes in before it.
    const bool first = m_book.isEmpty();
    const QTextBlock before = first ? QTextBlock() : m_book.findBlockByNumber(blockNumber);
    QTextCursor cursor(&m_book);
    int start = 0;
    if (!first && !before.isValid()) {
        cursor.movePosition(QTextCursor::End);
        cursor.insertBlock();
        start = cursor.position();
    } else if (!first) {
        start = before.position();
        cursor.setPosition(start);
        cursor.insertBlock();
        cursor.setPosition(start);
    }
    cursor.insertFragment(QTextDocumentFragment(copy.get()));
    const int end = cursor.position();

    // The page keeps its first block's format. Only a page not at position 0 breaks before, so the
    // book never starts with an empty sheet.
    QTextBlockFormat opening = page.begin().blockFormat();
    if (start > 0)
        opening.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    QTextCursor(m_book.findBlock(start)).setBlockFormat(opening);
    // The page that followed now follows this one, on a sheet of its own.
    const QTextBlock next = m_book.findBlock(end).next();
    if (next.isValid()) {
        QTextBlockFormat format = next.blockFormat();
        format.setPageBreakPolicy(format.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(next).setBlockFormat(format);
    }
}
