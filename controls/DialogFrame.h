#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

class QDialogButtonBox;
class QPushButton;
class TQZGradient;

// The frame every dialog of the program is built on: the gradient strip at its
// left, the dialog's own controls in Body(), a button row with "&Hilfe" while
// help pages exist, F1 for the dialog's help topic "Dlg_<name>", window-modal on
// the window that opened it, and its placement kept in a section of its own
// (the dialog's name unless SetPlacementSection names another) in the per-user
// settings file. While it runs, the windows it belongs to are not freed. It
// opens with the keyboard in the control the dialog gave it, else in its first
// control when that takes typed text, the value selected: typing replaces the
// value and Enter confirms it.
class TDialogFrame : public QDialog {
    Q_OBJECT
public:
    TDialogFrame(const QString &name, QWidget *opener);
    ~TDialogFrame() override;

    [[nodiscard]] QString Name() const { return m_name; }
    // "Dlg_<name>"; a dialog whose topic follows its use gives its own.
    [[nodiscard]] virtual QString HelpTopic() const;
    // The settings section of the placement when it differs from the name.
    void SetPlacementSection(const QString &section) { m_placementSection = section; }
    [[nodiscard]] QString PlacementSection() const { return m_placementSection; }
    [[nodiscard]] QWidget *Body() const { return m_body; }
    // The gradient strip on the left, for the symbols a dialog places on it.
    [[nodiscard]] QWidget *Strip() const;
    [[nodiscard]] QDialogButtonBox *Buttons() const { return m_buttons; }
    [[nodiscard]] QPushButton *HelpButton() const { return m_helpButton; }
    // The first control of Body() the Tab key reaches, none without one.
    [[nodiscard]] QWidget *FirstControl() const;
    // Opens the help topic when help pages exist; false when there are none.
    bool ShowHelp();
    // Blocks every window, the main window too: for a dialog that works on
    // data the main window could change or free while it runs.
    void BlockAllWindows();

    int exec() override;
    void done(int result) override;
    void setVisible(bool visible) override;

protected:
    // What the dialog keeps of its fields as it closes. A confirming close
    // comes here only once every typed number is in range: a refused one
    // leaves the dialog open and nothing taken or written.
    virtual void Closing(int result) { Q_UNUSED(result) }
    void showEvent(QShowEvent *event) override;
    // Escape and the close box cancel through the door Abbruch has.
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The control the keyboard starts in, none where Qt chooses.
    QWidget *startInAField();

    QString m_name;
    QString m_placementSection;
    TQZGradient *m_strip;
    QWidget *m_body;
    QDialogButtonBox *m_buttons;
    QPushButton *m_helpButton;
    bool m_placed = false;
    // The field chosen for the keyboard while the dialog shows.
    QPointer<QWidget> m_startField;
};
