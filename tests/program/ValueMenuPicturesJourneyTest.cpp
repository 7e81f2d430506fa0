#include "ControlLookup.h"
#include "ProgramScope.h"

#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>

namespace {

// The box around the pixels of the area that differ from its most frequent colour.
QRect drawnBox(const QImage &image, const QRect &area)
{
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb background = 0;
    for (auto count = counts.cbegin(); count != counts.cend(); ++count)
        if (count.value() > counts.value(background))
            background = count.key();
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != background)
                box |= QRect(x, y, 1, 1);
    return box;
}

// The box around the opaque pixels of the entry's picture at the picture's own size.
QSize pictureExtent(const QAction &entry)
{
    const QList<QSize> sizes = entry.icon().availableSizes();
    if (sizes.isEmpty())
        return {};
    const QImage picture = entry.icon().pixmap(sizes.first()).toImage();
    QRect box;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(picture.pixel(x, y)) != 0)
                box |= QRect(x, y, 1, 1);
    return box.size();
}

// Opens the sub-menu from its entry in the menu bar's menu, as the keyboard does.
bool openFromMenuBar(TRecMainForm &main, QMenu &sub)
{
    QMenuBar &bar = *main.menuBar();
    for (QAction *title : bar.actions()) {
        QMenu *menu = title->menu();
        if (!menu || !menu->actions().contains(sub.menuAction()))
            continue;
        QTest::mouseClick(main.windowHandle(), Qt::LeftButton, {},
                          bar.mapTo(&main, bar.actionGeometry(title).center()));
        if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 1000))
            return false;
        menu->setActiveAction(sub.menuAction());
        QTest::keyClick(menu, Qt::Key_Right);
        return QTest::qWaitFor([&sub] { return sub.isVisible(); }, 1000);
    }
    return false;
}

} // namespace

// The rating and difficulty entries show nothing but their pictures: each
// draws its bars as large as the picture has them, not squeezed into a small icon.
TEST(ValueMenuPicturesJourney, EachEntryDrawsItsBarsAtTheirOwnSize)
{
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("journey-value-menu-pictures"))});
    TProgramScope::waitForTheStartInfoToGo();
    const TRecipe *recipe = scope.selectRecipe(QStringLiteral("Kartoffelsuppe"));
    ASSERT_NE(recipe, nullptr);
    for (const char *name : {"mItemRezBewertung", "mItemRezSchwierigkeit"}) {
        SCOPED_TRACE(name);
        auto &menu = ControlNamed<QMenu>(scope.main(), name);
        ASSERT_TRUE(openFromMenuBar(scope.main(), menu));
        const QImage shot = menu.grab().toImage();
        int entries = 0;
        for (QAction *entry : menu.actions()) {
            // The marked entry draws a frame of its own around its picture.
            if (entry->isSeparator() || entry->isChecked())
                continue;
            ++entries;
            const QSize picture = pictureExtent(*entry);
            ASSERT_TRUE(picture.isValid()) << entry->statusTip().toStdString();
            // Inside the menu's frame, which runs along the entries' ends.
            const int frame = menu.style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, &menu) + 2;
            const QRect drawn = drawnBox(shot, menu.actionGeometry(entry).adjusted(frame, 0, -frame, 0));
            EXPECT_GE(drawn.width(), picture.width()) << entry->statusTip().toStdString();
            EXPECT_GE(drawn.height(), picture.height()) << entry->statusTip().toStdString();
        }
        EXPECT_GE(entries, 3);
        for (QWidget *open = QApplication::activePopupWidget(); open; open = QApplication::activePopupWidget())
            open->hide();
    }
}
