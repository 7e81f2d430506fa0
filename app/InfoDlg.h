#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QTimer;
class QToolButton;
class TQZGradient;
class TQZLabel;

// The program's name, version, the maker's links and the running system: the
// modal "Info" box of the help menu, and the splash screen of the start, which
// closes itself once the start-up has finished and it was shown three seconds.
class TInfoDlg : public QDialog {
    Q_OBJECT
public:
    // checkUpdate runs the update command of the main window.
    explicit TInfoDlg(QWidget *mainWindow, std::function<void()> checkUpdate = {});

    // Set before showing: no buttons, a timer, and it frees itself when it closes.
    void SetSplash(bool splash);
    [[nodiscard]] bool Splash() const { return m_splash; }
    // The start-up has finished; the next tick from the third on closes the splash.
    void SetStartupDone() { m_startupDone = true; }
    // One tick of the splash's timer.
    void TimerTimer();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    TQZGradient *GradVerlauf;
    TQZGradient *GradSymbol;
    QLabel *ImgBackground;
    QLabel *AppLogo;
    TQZLabel *LblName;
    TQZLabel *LblVersion;
    TQZLabel *Label2;
    TQZLabel *LbleMail;
    TQZLabel *Label3;
    TQZLabel *LblURL;
    QLabel *ImgTarvosLogo;
    TQZLabel *LblWinVersion;
    QToolButton *SBCheckUpdate;
    QPushButton *BtnClose;
    QPushButton *BtnHelp;
    QTimer *Timer;

    void FormShow();
    void SBCheckUpdateClick();
    void BtnHelpClick();

    QWidget *m_mainWindow;
    std::function<void()> m_checkUpdate;
    bool m_splash = false;
    bool m_startupDone = false;
    int m_ticks = 0;
};
