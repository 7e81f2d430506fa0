#pragma once

#include "controls/HelpRouter.h"

#include "util/PromptService.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class TEnhancedCheckBox;
class TQZGradient;
class TQZLabel;

// The program's message box with an optional progress bar. As a progress box it
// is shown without waiting; its Abbruch button sets the cancel flag that the
// running operation polls, and the box stays open until the operation closes it.
// exec() gives a TModalResult number.
class TMsgDlg : public QDialog {
    Q_OBJECT
public:
    explicit TMsgDlg(QWidget *parent = nullptr);

    [[nodiscard]] TMsgKind Kind() const { return m_kind; }
    void SetKind(TMsgKind kind) { m_kind = kind; }
    [[nodiscard]] TMsgButtons Buttons() const { return m_buttons; }
    void SetButtons(TMsgButtons buttons) { m_buttons = buttons; }
    // A control to enable again when the box closes.
    [[nodiscard]] QWidget *EnableControl() const { return m_enableControl; }
    void SetEnableControl(QWidget *control) { m_enableControl = control; }
    [[nodiscard]] QString HelpTopic() const { return m_helpTopic; }
    void SetHelpTopic(const QString &topic) { m_helpTopic = topic; }
    [[nodiscard]] bool Cancelled() const { return m_cancelled; }

    // The picture the box shows for its kind.
    [[nodiscard]] QLabel *ShownPicture() const;

    // The message; as a progress box, the step it is at.
    [[nodiscard]] QString Text() const;
    void ShowText(const QString &text);
    // The progress box: no message, no "show again" box, the bar at 0 of max.
    void StartProgress(int max);
    [[nodiscard]] int ProgressMax() const;
    void SetProgressMax(int max);
    [[nodiscard]] int ProgressPosition() const;
    void SetProgressPosition(int position);

    // Places label, check box, bar and the visible buttons and sizes the box.
    void ArrangeControls();

    static void SetHelpRouter(THelpRouter router);

public Q_SLOTS:
    void done(int result) override;
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *PanelLeft;
    TQZGradient *GradVerlauf;
    TQZGradient *GradSymbol;
    QLabel *ImgInformation;
    QLabel *ImgConfirmation;
    QLabel *ImgError;
    QLabel *ImgWarning;
    QLabel *ImgWaiting;
    QWidget *PanelMain;
    TQZLabel *LblText;
    QProgressBar *Gauge;
    QPushButton *BtnOK;
    QPushButton *BtnYes;
    QPushButton *BtnAll;
    QPushButton *BtnNo;
    QPushButton *BtnCancel;
    QPushButton *BtnHelp;
    TEnhancedCheckBox *CBShowAgain;

    void FormShow();
    void BtnCancelClick();
    void BtnHelpClick();
    void finish(TModalResult result);
    [[nodiscard]] bool helpShown() const;

    TMsgKind m_kind = TMsgKind::Information;
    TMsgButtons m_buttons = TMsgButton::OK;
    QPointer<QWidget> m_enableControl;
    QString m_helpTopic;
    bool m_cancelled = false;
};
