#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TEnhancedEdit;
class TQZGradient;

// The one-line input box: a caption, a prompt and one input control, which the
// caller picks by showing it: a text edit (maskable for passwords), a drop-down
// with a choice list, or a number edit. exec() gives a TModalResult number.
class TInputDlg : public QDialog {
    Q_OBJECT
public:
    explicit TInputDlg(QWidget *parent = nullptr);

    // The section of the per-user settings file that keeps the drop-down's entries.
    static QString HistorySection();
    // The most entries the drop-down keeps.
    static constexpr int MaxHistory = 10;

    // While on, closing writes the drop-down's entries back to the settings file.
    [[nodiscard]] bool History() const { return m_history; }
    void SetHistory(bool value) { m_history = value; }

    // Shows one of the three input controls and hides the others.
    void ShowInputControl(QWidget *control);
    // The prompt with the text edit holding value, masked for a password.
    // A width above 0 is the most characters the box takes (TypedTextLimit.h).
    void AskText(const QString &prompt, const QString &value, bool password, int width = 0);
    [[nodiscard]] QString Text() const;
    // The prompt with the drop-down of items; an editable one (or one without
    // items) starts with value, else with the first item.
    void AskChoice(const QString &prompt, const QString &value, bool editable, const QStringList &items,
                   int width = 0);
    [[nodiscard]] QString Choice() const;

public Q_SLOTS:
    void done(int result) override;
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TQZGradient *GradVerlauf;
    TQZGradient *GradSymbol;
    QLabel *ImgSymbol;
    QLabel *LblDescr;
    QLabel *Label1;
    QLineEdit *EditInput;
    QComboBox *ComboInput;
    TEnhancedEdit *EditValue;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;

    void BtnOKClick();
    void loadHistory();
    void saveHistory() const;

    bool m_history = false;
};
