/*
 * Builds each control in a 320 by 160 form, grabs an image of the form or of the widget a builder
 * returns, and saves it as a PNG under a control-forms folder beside the test program. Each
 * builder puts its control into a usable state first: a dropdown opened, a font chosen, texts
 * filled in, a cell editor open. A case fails only if the grab gives a null image or the file
 * cannot be written.
 */
#include "controls/DropdownCheckList.h"
#include "controls/FileNameEdit.h"
#include "controls/PropertyEditLink.h"
#include "controls/QZDateEdit.h"
#include "controls/QZFontComboBox.h"

#include "platform/DateTimeValue.h"
#include "util/NodeData.h"

#include <QCoreApplication>
#include <QDir>
#include <QFormLayout>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Small forms with each control, painted to PNG files beside the test program
// so they can be looked at; painting must not fail.
struct ControlForm {
    // Used both as the PNG file name and as the label on a failure.
    const char *name;
    // Fills the form and returns the widget to grab, which is either the form itself or a popup
    // the control opened.
    std::function<QWidget *(QWidget &form)> build;
};

// mkpath creates the folder and any missing parents, and also succeeds when they already exist.
// "font-picker" becomes <program folder>/control-forms/font-picker.png.
QString pngPath(const char *name)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/control-forms");
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png");
}

TEST(ControlFormsTest, EveryControlPaintsInASmallForm)
{
    const ControlForm forms[] = {
        {"dropdown-check-list",
         [](QWidget &form) -> QWidget * {
             auto *list = new TDropdownCheckList(&form);
             list->SetButtonStyle(TButtonStyle::bsAll);
             list->SetGlyphStyle(TGlyphStyle::gsColored);
             list->SetItems({QStringLiteral("Vegan"), QStringLiteral("Vegetarisch"), QStringLiteral("ohne Fleisch")});
             list->SetChecked(0, true);
             list->move(10, 10);
             // The form is shown before DropDown so the popup has a visible owner to open from;
             // the popup is found by its object name.
             form.show();
             list->DropDown();
             return list->findChild<QWidget *>(QStringLiteral("dropdownPopup"));
         }},
        {"font-picker",
         [](QWidget &form) -> QWidget * {
             auto *box = new TQZFontComboBox(&form);
             box->SetUseItemFont(true);
             box->SetFontName(QStringLiteral("Liberation Sans"));
             return &form;
         }},
        {"date-and-file-edits",
         [](QWidget &form) -> QWidget * {
             auto *layout = new QFormLayout(&form);
             auto *date = new TQZDateEdit;
             date->SetDate(DateTimeValue::fromDate(QDate(2024, 2, 29)));
             layout->addRow(QStringLiteral("Datum:"), date);
             auto *file = new TFileNameEdit;
             file->SetText(QStringLiteral("/home/koch/Rezepte.rez"));
             layout->addRow(QStringLiteral("Datei:"), file);
             layout->addRow(QStringLiteral("Ordner:"), new TDirectoryEdit);
             return &form;
         }},
        {"tree-cell-editor",
         [](QWidget &form) -> QWidget * {
             // A tree model of three columns; the node's texts, edit kinds and value fill one row.
             auto *model = new TNodeTreeModel(3, &form);
             const QModelIndex row = model->AddNode();
             TNodeData &data = *NodeDataOf(row);
             data.Texts = {QStringLiteral("Mehl"), QStringLiteral("250"), QStringLiteral("4")};
             data.EditKinds = {6, 1, 4};
             data.Values[2] = 4;
             auto *view = new QTreeView(&form);
             view->setModel(model);
             view->setItemDelegate(new TPropertyEditLink(view, nullptr));
             view->resize(form.size());
             // Making the third cell current and editing it opens the delegate's editor, so the
             // grab shows the cell editor.
             view->setCurrentIndex(model->index(0, 2));
             view->edit(model->index(0, 2));
             return &form;
         }},
    };
    for (const ControlForm &entry : forms) {
        QWidget form;
        form.resize(320, 160);
        QWidget *shown = entry.build(form);
        // Shown again after building, because only the dropdown builder shows the form itself.
        form.show();
        const QImage image = shown->grab().toImage();
        EXPECT_FALSE(image.isNull()) << entry.name;
        EXPECT_TRUE(image.save(pngPath(entry.name))) << entry.name;
    }
}

}
