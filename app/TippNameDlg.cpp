/*
 * Builds the dialog that asks for a tip's group and name. It has an editable group combo filled
 * with the known groups, a name field whose typing LimitTypedText bounds by MaxNameLength, and OK
 * and cancel buttons. TippNameDialogOn wraps the dialog in a function that runs it and, only when
 * it is accepted, writes the edited group and name back through its reference arguments.
 */
#include "TippNameDlg.h"

#include "controls/TypedTextLimit.h"
#include "controls/CommandDialog.h"
#include "controls/DialogButtons.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

TTippNameDlg::TTippNameDlg(const QString &caption, const QStringList &groups, const QString &group,
                           const QString &name, QWidget *opener)
    : TDialogFrame(QStringLiteral("TippName"), opener)
    , ComboGroup(new QComboBox(Body()))
    , EditName(new QLineEdit(Body()))
{
    setWindowTitle(caption);
    ComboGroup->setObjectName(QStringLiteral("comboGroup"));
    ComboGroup->setEditable(true);
    // With NoInsert, a group typed in is returned as text but is not added to the list.
    ComboGroup->setInsertPolicy(QComboBox::NoInsert);
    ComboGroup->addItems(groups);
    // Set after addItems, so the given group shows even when it is not in the list, or is empty.
    ComboGroup->setEditText(group);
    EditName->setObjectName(QStringLiteral("editName"));
    LimitTypedText(*EditName, MaxNameLength);
    EditName->setText(name);

    auto *form = new QFormLayout(Body());
    form->addRow(QStringLiteral("&Gruppe:"), ComboGroup);
    form->addRow(QStringLiteral("&Bezeichnung:"), EditName);

    QPushButton *ok = Buttons()->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    QPushButton *cancel = Buttons()->addButton(QStringLiteral("&Abbruch"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    ConnectOkCommand(*ok, *this);
    ConnectCancelCommand(*cancel, *this);
    // A tip needs a name.
    const auto updateOk = [this, ok] { ok->setEnabled(!EditName->text().isEmpty()); };
    connect(EditName, &QLineEdit::textChanged, ok, updateOk);
    // Called once at the start, so OK begins disabled when the given name is empty, as it is for a
    // new tip.
    updateOk();
    resize(360, sizeHint().height());
    EditName->setFocus();
}

QString TTippNameDlg::Group() const
{
    return ComboGroup->currentText();
}

QString TTippNameDlg::Name() const
{
    return EditName->text();
}

TTippNameDialog TippNameDialogOn(QWidget *opener)
{
    // A new dialog is made for each call. Group and name stay untouched unless it is accepted, so
    // callers keep their own values on cancel.
    return [opener](const QString &caption, const QStringList &groups, QString &group, QString &name) {
        TTippNameDlg dialog(caption, groups, group, name, opener);
        if (ExecInCommand(dialog) != QDialog::Accepted)
            return false;
        group = dialog.Group();
        name = dialog.Name();
        return true;
    };
}
