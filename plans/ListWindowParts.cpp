/*
 * Provides the key handling and status bar that the list windows share. The status bar gets a row
 * of panels: three keep a fixed minimum width and the last one stretches and receives the window's
 * hints.
 */
#include "plans/ListWindowParts.h"

#include "controls/HelpRouter.h"
#include "controls/PlainText.h"
#include "controls/StatusHints.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

#include <array>

bool HandleListWindowKey(QWidget &window, const QKeyEvent &event, const QString &helpTopic)
{
    if (event.key() == Qt::Key_Escape) {
        window.close();
        return true;
    }
    if (event.key() == Qt::Key_F1 && HelpAvailable()) {
        HelpRouter().ShowTopic(helpTopic);
        return true;
    }
    return false;
}

std::vector<QLabel *> CreateListStatusPanels(QMainWindow &window)
{
    // Minimum widths of the panels in order. A width of 0 marks the hint panel, which gets no
    // minimum and stretch factor 1, so it fills whatever the other three leave.
    static constexpr std::array<int, 4> widths{100, 180, 180, 0};
    QStatusBar *bar = window.statusBar();
    bar->setObjectName(QStringLiteral("statusBar"));
    std::vector<QLabel *> panels;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        auto *panel = new TPlainLabel(bar);
        panel->setObjectName(QStringLiteral("statusPanel%1").arg(i));
        panel->setFrameShape(QFrame::StyledPanel);
        // Wider texts widen their panel instead of being cut.
        if (widths[i] > 0)
            panel->setMinimumWidth(widths[i]);
        // Stretch 0 keeps the fixed panels at their size, and stretch 1 gives the hint panel the
        // spare width.
        bar->addWidget(panel, widths[i] > 0 ? 0 : 1);
        panels.push_back(panel);
    }
    // The last panel is the stretching one, and it is registered with TStatusHints for this
    // window.
    TStatusHints::Register(&window, panels.back());
    return panels;
}
