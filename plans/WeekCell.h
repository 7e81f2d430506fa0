#pragma once

#include <QFont>
#include <QStringList>

#include <vector>

class QPainter;
class QRect;

// The dishes of one day cell of the week picture, laid out for the cell's
// width: each dish begins its own line, a short silver rule between two
// dishes, and a word wider than the width is set smaller, down to two thirds
// of the font's size, and only then broken. Nothing is cut.
class TWeekCell {
public:
    // Each dish is its name and, when shown, its side dishes on lines below.
    TWeekCell(const std::vector<QStringList> &dishes, const QFont &font, int width);

    [[nodiscard]] int Height() const { return m_height; }
    // Draws the dishes into the room, centred from top to bottom.
    void Draw(QPainter &canvas, const QRect &room) const;

private:
    struct TDish {
        QString Text;
        QFont Font;
        int Height = 0;
    };
    std::vector<TDish> m_dishes;
    int m_gap = 0;
    int m_height = 0;
};
