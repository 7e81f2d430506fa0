#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;
class TFileDrag;

// A line edit with a browse button. The dialog goes through the prompt
// service; a local file dropped on the edit becomes its text.
class TBrowseEdit : public QWidget {
    Q_OBJECT
public:
    explicit TBrowseEdit(QWidget *parent = nullptr);

    [[nodiscard]] QString Text() const;
    void SetText(const QString &text);
    [[nodiscard]] QString DialogTitle() const { return m_dialogTitle; }
    void SetDialogTitle(const QString &value) { m_dialogTitle = value; }
    // The folder the dialog starts in while the text names none.
    [[nodiscard]] QString InitialDir() const { return m_initialDir; }
    void SetInitialDir(const QString &value) { m_initialDir = value; }

    [[nodiscard]] QLineEdit *Edit() const { return m_edit; }
    // Opens the dialog; the chosen path becomes the text unless the
    // after-dialog handler refuses it.
    void Browse();

Q_SIGNALS:
    void OnChange();
    // The dialog closed with a path; the handler may change it or refuse it.
    void OnAfterDialog(QString &name, bool &accept);

protected:
    // Asks for a path starting from current; false when cancelled.
    virtual bool runDialog(const QString &current, QString &chosen) = 0;

private:
    QLineEdit *m_edit;
    QToolButton *m_button;
    TFileDrag *m_drag;
    QString m_dialogTitle;
    QString m_initialDir;
};

// The file-name edit of the dialogs.
class TFileNameEdit : public TBrowseEdit {
    Q_OBJECT
public:
    explicit TFileNameEdit(QWidget *parent = nullptr);

    // The text without enclosing double quotes.
    [[nodiscard]] QString FileName() const;
    void SetFileName(const QString &value) { SetText(value); }
    // Description and pattern pairs separated by "|".
    [[nodiscard]] QString Filter() const { return m_filter; }
    void SetFilter(const QString &value) { m_filter = value; }
    [[nodiscard]] int FilterIndex() const { return m_filterIndex; }
    void SetFilterIndex(int value) { m_filterIndex = value; }
    [[nodiscard]] QString DefaultExt() const { return m_defaultExt; }
    void SetDefaultExt(const QString &value) { m_defaultExt = value; }

protected:
    bool runDialog(const QString &current, QString &chosen) override;

private:
    QString m_filter;
    int m_filterIndex = 1;
    QString m_defaultExt;
};

// The folder edit of the dialogs.
class TDirectoryEdit : public TBrowseEdit {
    Q_OBJECT
public:
    explicit TDirectoryEdit(QWidget *parent = nullptr);

    // The text without enclosing double quotes.
    [[nodiscard]] QString Folder() const;

protected:
    bool runDialog(const QString &current, QString &chosen) override;
};
