/*
 * Checks DrawPersonItem pixel for pixel against the same scene painted step by step with QPainter.
 * PaintPerson gives each drawing a white 200 × 24 RGB32 image and ends the painter before handing
 * the image back. One test paints a person with a green portrait, once marked and once selected;
 * the other paints with no person at all.
 */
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

// Both drawings pass these flags to drawText, so the comparison fails if DrawPersonItem aligns its
// text differently.
constexpr int PersonTextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
const QRect PersonEntry(0, 0, 200, 24);

QColor PersonRole(QPalette::ColorRole role)
{
    return QGuiApplication::palette().color(role);
}

QImage PaintPerson(const std::function<void(QPainter &)> &draw)
{
    QImage image(PersonEntry.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    draw(painter);
    // The painter is ended before the image is returned, so all drawing is finished when the
    // caller compares it.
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
    // Two cases: marked but not selected, and selected but not marked; one image comparison checks
    // background, text colour and boldness together.
    for (const Case &c : {Case{TPerson::MarkedFlag, {}}, Case{0, TOwnerDrawStateFlag::odSelected}}) {
        person->SetFlags(c.flags);
        const bool selected = c.state.testFlag(TOwnerDrawStateFlag::odSelected);
        const QImage image = PaintPerson([&](QPainter &p) { DrawPersonItem(p, PersonEntry, c.state, person); });
        const QImage expected = PaintPerson([&](QPainter &p) {
            p.fillRect(PersonEntry, PersonRole(selected ? QPalette::Highlight : QPalette::Base));
            // The 60 × 80 portrait goes into 12 × 16, the same 3:4 shape; y 4 = (24 − 16) / 2 puts
            // it in the vertical middle.
            person->DrawPicture(p, QRect(2, 4, 12, 16));
            QFont font = p.font();
            font.setBold(c.flags == TPerson::MarkedFlag);
            p.setFont(font);
            p.setPen(PersonRole(selected ? QPalette::HighlightedText : QPalette::Text));
            // The text starts at x 20 and fills the remaining 180 pixels of the entry.
            p.drawText(QRect(20, 0, 180, 24), PersonTextFlags, QStringLiteral("Anna"));
        });
        EXPECT_EQ(image, expected) << int(c.flags);
        // 12 x 16 pixels from 2 pixels right of the left edge, centred.
        EXPECT_EQ(image.pixelColor(2, 4), QColor(0, 128, 0));
        EXPECT_EQ(image.pixelColor(13, 19), QColor(0, 128, 0));
        // The picture spans x 2 to 13 and y 4 to 19, so (14,12) is just right of it and (8,3) just
        // above.
        EXPECT_NE(image.pixelColor(14, 12), QColor(0, 128, 0));
        EXPECT_NE(image.pixelColor(8, 3), QColor(0, 128, 0));
    }
}

TEST(PersonPainter, WithoutPersonOnlyTheBackground)
{
    // With nullptr as the person only the Base background is painted, so the image equals a plain
    // Base fill.
    const QImage image = PaintPerson([](QPainter &p) { DrawPersonItem(p, PersonEntry, {}, nullptr); });
    QImage expected(PersonEntry.size(), QImage::Format_RGB32);
    expected.fill(PersonRole(QPalette::Base));
    EXPECT_EQ(image, expected);
}
