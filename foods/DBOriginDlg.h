#pragma once

#include "controls/DialogFrame.h"

#include <QString>

class QLineEdit;
class QPushButton;
class TData;
class TOrigin;
class TOwnerDrawComboBox;

// "Land/Region bearbeiten": the name of one origin and a flag taken from the
// data module's default origins. Until a key goes down in the name edit,
// choosing a default origin also takes its name. A caller fills it from an
// origin (FillFrom) or leaves it empty for a new one, shows it and on OK
// writes it back (WriteTo). A changed name must differ, without regard to
// case, from every origin, the edited one included.
class TDBOriginDlg : public TDialogFrame {
    Q_OBJECT
public:
    TDBOriginDlg(TData &data, QWidget *opener = nullptr);
    ~TDBOriginDlg() override;

    // Selects the default origin of the same name, or no entry.
    void FillFrom(const TOrigin &origin);
    // The name, and the chosen default origin's flag; "Kein Symbol" or no
    // entry keeps the origin's flag.
    void WriteTo(TOrigin &origin) const;

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *EditName;
    TOwnerDrawComboBox *ComboFlags;
    QPushButton *BtnOK;

    void flagChosen(int index);

    TData &m_data;
    // The name shown at first; the default origin's name follows the flag until a key is typed.
    QString m_initialName;
    bool m_nameTyped = false;
    // The flag entry the origin was shown with: only another one replaces its
    // flag, which may be one of its own that cannot be shown.
    int m_initialFlag = -1;
};

// The message for a name an origin has.
[[nodiscard]] QString DuplicateOriginText(const QString &name);
