#include "store/ListItemPainters.h"

#include "model/Person.h"
#include "model/PersonList.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int TextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
const QRect Entry(0, 0, 200, 24);

QColor Role(QPalette::ColorRole role)
{
    return QGuiApplication::palette().color(role);
}

QImage Paint(const std::function<void(QPainter &)> &draw)
{
    QImage image(Entry.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    draw(painter);
    painter.end();
    return image;
}

} // namespace

TEST(PersonPainter, MarkedPersonIsBoldAndItsPortraitFillsTheSymbolPlace)
{
    TPersonList persons;
    TPerson *person = persons.Add();
    person->SetName(QStringLiteral("Anna"));
    QImage portrait(60, 80, QImage::Format_RGB32);
    portrait.fill(QColor(0, 128, 0));
    person->SetPicture(portrait);
    struct Case {
        std::uint8_t flags;
        TOwnerDrawState state;
    };
    for (const Case &c : {Case{TPerson::MarkedFlag, {}}, Case{0, TOwnerDrawStateFlag::odSelected}}) {
        person->SetFlags(c.flags);
        const bool selected = c.state.testFlag(TOwnerDrawStateFlag::odSelected);
        const QImage image = Paint([&](QPainter &p) { DrawPersonItem(p, Entry, c.state, person); });
        const QImage expected = Paint([&](QPainter &p) {
            p.fillRect(Entry, Role(selected ? QPalette::Highlight : QPalette::Base));
            person->DrawPicture(p, QRect(2, 4, 12, 16));
            QFont font = p.font();
            font.setBold(c.flags == TPerson::MarkedFlag);
            p.setFont(font);
            p.setPen(Role(selected ? QPalette::HighlightedText : QPalette::Text));
            p.drawText(QRect(20, 0, 180, 24), TextFlags, QStringLiteral("Anna"));
        });
        EXPECT_EQ(image, expected) << int(c.flags);
        // 12 x 16 pixels from 2 pixels right of the left edge, centred.
        EXPECT_EQ(image.pixelColor(2, 4), QColor(0, 128, 0));
        EXPECT_EQ(image.pixelColor(13, 19), QColor(0, 128, 0));
        EXPECT_NE(image.pixelColor(14, 12), QColor(0, 128, 0));
        EXPECT_NE(image.pixelColor(8, 3), QColor(0, 128, 0));
    }
}

TEST(PersonPainter, WithoutPersonOnlyTheBackground)
{
    const QImage image = Paint([](QPainter &p) { DrawPersonItem(p, Entry, {}, nullptr); });
    QImage expected(Entry.size(), QImage::Format_RGB32);
    expected.fill(Role(QPalette::Base));
    EXPECT_EQ(image, expected);
}
