/*
 * Builds one settings dialog entry per page title. The dialog opens with a default view state and
 * an empty page name. It counts as ready once that page has been chosen in the section tree.
 */
#include "ControlLookup.h"
#include "GallerySettingsDlg.h"

#include "app/SettingsDlg.h"
#include "util/ProgramUtilities.h"

#include <QRegularExpression>
#include <QTreeWidget>

TGalleryWindow SettingsDlgPage(const QString &page)
{
    // Test names take letters and digits only.
    QString name = QStringLiteral("SettingsDlg") + ReplaceUmlauts(page);
    // For example, "E-Mail" gives the name SettingsDlgEMail and "Programm" gives
    // SettingsDlgProgramm.
    name.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
    return {name, QSize(),
            [](TGalleryContext &context) {
                auto dialog = std::make_unique<TSettingsDlg>(context.Data, nullptr);
                dialog->CopyIn(TSettingsViewState(), QString());
                return dialog;
            },
            [page](QWidget &window) {
                // Chosen once shown, as the user does, so the tree stays usable.
                auto &dialog = static_cast<TSettingsDlg &>(window);
                // MatchFixedString compares the whole title ignoring case, and MatchRecursive also
                // searches below the top level of the tree.
                const auto nodes = ControlNamed<QTreeWidget>(dialog, "tvSections")
                                       .findItems(page, Qt::MatchFixedString | Qt::MatchRecursive);
                // The item is set only when it is not already current, so repeated polls do not
                // reselect it. With no matching item the page never appears, the wait times out
                // and Show gives null.
                if (!nodes.isEmpty() && ControlNamed<QTreeWidget>(dialog, "tvSections").currentItem() != nodes.first())
                    ControlNamed<QTreeWidget>(dialog, "tvSections").setCurrentItem(nodes.first());
                // Ready only when the dialog reports the page of exactly this title.
                return dialog.CurrentPageName() == page;
            }};
}
