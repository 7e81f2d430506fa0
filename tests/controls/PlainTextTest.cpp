#include "controls/PlainText.h"

#include "ResourceLimit.h"
#include "TaggedName.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QToolTip>

#include <gtest/gtest.h>

#include <functional>

namespace {

QLabel *shownToolTip()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->inherits("QTipLabel") && widget->isVisible())
            return qobject_cast<QLabel *>(widget);
    return nullptr;
}

} // namespace

// A name whose first tag is HTML shows as the name in every kind of label and
// tool tip, and the picture it names is never opened.
TEST(PlainText, ATaggedNameShowsAsItIsAndReadsNothing)
{
    QTemporaryDir folder;
    const QString name = TaggedName(folder.path());
    const struct {
        const char *kind;
        std::function<QLabel *(QWidget &window)> show;
    } cases[] = {
        {"label made with the name", [&name](QWidget &window) { return new TPlainLabel(name, &window); }},
        {"label given the name",
         [&name](QWidget &window) {
             auto *label = new TPlainLabel(&window);
             label->setText(name);
             return label;
         }},
        {"tool tip",
         [&name](QWidget &window) {
             QToolTip::showText(window.mapToGlobal(QPoint(10, 10)), PlainToolTip(name), &window);
             return shownToolTip();
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        const ChildUsage usage = RunWithResourceLimits({}, [&c, &name] {
            QWidget window;
            window.resize(300, 100);
            window.show();
            QLabel *label = c.show(window);
            if (!label)
                return 1;
            label->show();
            (void)label->grab();
            return ShownLabelText(*label) == name ? 0 : 2;
        });
        EXPECT_EQ(usage.ExitCode, 0);
    }
    // A tool tip Qt would show as text anyway is left as it is.
    EXPECT_EQ(PlainToolTip(QStringLiteral("Menge <g>")), QStringLiteral("Menge <g>"));
}
