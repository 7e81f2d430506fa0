#pragma once

class QTextDocument;

// Joins pages into one document, each page beginning on a new sheet. The break
// stands before a page, so the last page leaves no empty sheet behind it; the
// pages' pictures go along under names of the book's own.
class TPageJoiner {
public:
    explicit TPageJoiner(QTextDocument &book);

    void Append(const QTextDocument &page);
    // Puts the page before the block with that number, or at the end when the
    // book has fewer blocks.
    void Insert(int blockNumber, const QTextDocument &page);
    // Where the next appended page begins: a block number for Insert.
    [[nodiscard]] int NextBlockNumber() const;

private:
    QTextDocument &m_book;
    int m_pictures = 0;
};
