#pragma once

#include "controls/DialogFrame.h"

#include <QStringList>

#include <functional>

class QComboBox;
class QLineEdit;

// The group and name of a tip, asked when a tip is added or renamed.
class TTippNameDlg : public TDialogFrame {
    Q_OBJECT
public:
    static constexpr int MaxNameLength = 80;

    TTippNameDlg(const QString &caption, const QStringList &groups, const QString &group, const QString &name,
                 QWidget *opener);

    [[nodiscard]] QString Group() const;
    [[nodiscard]] QString Name() const;

private:
    QComboBox *ComboGroup;
    QLineEdit *EditName;
};

// Shows the dialog; after OK group and name hold the input.
using TTippNameDialog =
    std::function<bool(const QString &caption, const QStringList &groups, QString &group, QString &name)>;
[[nodiscard]] TTippNameDialog TippNameDialogOn(QWidget *opener);
