/*
 * Tests for TQZFontComboBox. They check which families the font mask lets into the list, how an
 * unknown font name falls back to the first entry, and the height of drawn items. The tests rely
 * on the named families being installed.
 */
#include "controls/QZFontComboBox.h"

#include <QAbstractItemView>
#include <QFontDatabase>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Collects the item texts in list order.
QStringList listed(const TQZFontComboBox &box)
{
    QStringList names;
    for (int i = 0; i < box.count(); ++i)
        names.append(box.itemText(i));
    return names;
}

TEST(FontComboBoxTest, ListsTheFamiliesTheMaskAllows)
{
    TQZFontComboBox box;
    const QStringList all = listed(box);
    ASSERT_FALSE(all.isEmpty());
    EXPECT_FALSE(all.contains(QStringLiteral("Default")));
    EXPECT_TRUE(all.contains(QStringLiteral("DejaVu Sans Mono")));

    // The combined mask leaves only outline, variable-pitch families, so the monospaced family
    // must drop out.
    box.SetFontMask(TFontMask::fmTrueType | TFontMask::fmVariablePitch);
    const QStringList variable = listed(box);
    EXPECT_FALSE(variable.isEmpty());
    EXPECT_FALSE(variable.contains(QStringLiteral("DejaVu Sans Mono")));
    for (const QString &family : variable) {
        EXPECT_TRUE(TQZFontComboBox::IsOutlineFont(family)) << family.toStdString();
        EXPECT_FALSE(QFontDatabase::isFixedPitch(family)) << family.toStdString();
    }

    box.SetFontMask(TFontMask::fmFixedPitch | TFontMask::fmTrueType);
    EXPECT_TRUE(listed(box).contains(QStringLiteral("DejaVu Sans Mono")));
}

TEST(FontComboBoxTest, AnUnknownNameSelectsTheFirstFont)
{
    TQZFontComboBox box;
    QSignalSpy changed(&box, &TQZFontComboBox::OnChange);
    box.SetFontName(QStringLiteral("Liberation Sans"));
    EXPECT_EQ(box.currentText(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(box.FontName(), QStringLiteral("Liberation Sans"));

    // An unknown name selects index 0 and still counts as a change, giving the second signal.
    box.SetFontName(QStringLiteral("Keine solche Schrift"));
    EXPECT_EQ(box.currentIndex(), 0);
    EXPECT_EQ(box.FontName(), box.itemText(0));
    EXPECT_EQ(changed.count(), 2);

    // A selection made through Qt's own setCurrentIndex must also emit OnChange.
    box.setCurrentIndex(1);
    EXPECT_EQ(box.FontName(), box.itemText(1));
    EXPECT_EQ(changed.count(), 3);
}

TEST(FontComboBoxTest, ItemsAreTwiceTheDisplaySize)
{
    TQZFontComboBox box;
    // A display size of 12 gives items 24 pixels high, while the box's own font stays at 12
    // points.
    box.SetDisplayFontSize(12);
    const QModelIndex first = box.model()->index(0, 0);
    QStyleOptionViewItem option;
    option.initFrom(box.view());
    EXPECT_EQ(box.view()->itemDelegate()->sizeHint(option, first).height(), 24);
    EXPECT_EQ(box.font().pointSize(), 12);
}

}
