/*
 * Lets the user pick one name from the saved recipe views, which are listed once when the dialog
 * is built. OK is enabled only while a list entry is both current and selected. That state is
 * refreshed on each selection change and on showing, and a double click accepts only through the
 * same check. SelectedView gives the chosen name, and help is hidden with F1 swallowed.
 */
#include "recipes/ViewSelectDlg.h"

#include "controls/DialogButtons.h"
#include "controls/PlainText.h"
#include "recipes/SavedRecipeViews.h"
#include "util/ListEntryPainting.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int ItemHeight = 18;

} // namespace

TViewSelectDlg::TViewSelectDlg(QWidget *opener)
    : TDialogFrame(QStringLiteral("ViewSelectDlg"), opener)
    , LBViews(new QListWidget(Body()))
    , BtnOK(Buttons()->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole))
    , BtnCancel(Buttons()->addButton(QStringLiteral("&Abbruch"), QDialogButtonBox::RejectRole))
{
    setWindowTitle(QStringLiteral("Rezeptansicht löschen"));
    auto *label = new TPlainLabel(QStringLiteral("Diese Rezeptansicht löschen:"), Body());
    label->setObjectName(QStringLiteral("label1"));
    LBViews->setObjectName(QStringLiteral("lbViews"));
    // Every entry gets the same size hint below, so the list may take all row sizes from one
    // entry.
    LBViews->setUniformItemSizes(true);
    for (const QString &name : SavedRecipeViews::Names()) {
        auto *item = new QListWidgetItem(name, LBViews);
        item->setSizeHint(QSize(0, CompactRowHeight(LBViews->font(), ItemHeight)));
    }
    BtnOK->setObjectName(QStringLiteral("btnOK"));
    BtnOK->setDefault(true);
    BtnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *layout = new QVBoxLayout(Body());
    layout->addWidget(label);
    layout->addWidget(LBViews, 1);
    resize(300, 260);

    connect(LBViews, &QListWidget::itemSelectionChanged, this, &TViewSelectDlg::LBViewsClick);
    connect(LBViews, &QListWidget::itemDoubleClicked, this, [this] {
        // Checking OK's state keeps a double click from accepting while no entry counts as chosen.
        if (BtnOK->isEnabled())
            accept();
    });
    ConnectOkCommand(*BtnOK, *this);
    ConnectCancelCommand(*BtnCancel, *this);
}

QString TViewSelectDlg::SelectedView() const
{
    const QListWidgetItem *item = LBViews->currentItem();
    // An entry can be current without being selected, for instance after it was deselected; that
    // counts as no choice.
    return item && item->isSelected() ? item->text() : QString();
}

void TViewSelectDlg::showEvent(QShowEvent *event)
{
    TDialogFrame::showEvent(event);
    // The dialog offers no help.
    HelpButton()->hide();
    // The constructor never disables OK, so its state is set here before the user can act.
    LBViewsClick();
}

void TViewSelectDlg::keyPressEvent(QKeyEvent *event)
{
    // No help: F1 does nothing either.
    if (event->key() == Qt::Key_F1)
        return;
    TDialogFrame::keyPressEvent(event);
}

void TViewSelectDlg::LBViewsClick()
{
    BtnOK->setEnabled(!SelectedView().isEmpty());
}
