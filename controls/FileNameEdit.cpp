/*
 * Builds a path field from a line edit and a browse button. Typing, a dropped local file or the
 * button's dialog sets the text, and each text change is passed on as OnChange. Browse hands the
 * unquoted text to the subclass's runDialog, then lets OnAfterDialog change or refuse the result
 * before it becomes the text.
 */
#include "FileNameEdit.h"

#include "DialogButtons.h"
#include "FileDrag.h"

#include "util/PromptService.h"
#include "util/TextRoutines.h"

#include <QFileInfo>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace {

QString unquoted(const QString &text)
{
    return TrimChar(QLatin1Char('"'), text);
}

// A path is replaced more often than edited: entering the field by any way but
// a click or a closing menu selects it, so that a typed path replaces the
// previous one instead of joining it.
class TSelectingLineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        QLineEdit::focusInEvent(event);
        if (event->reason() != Qt::MouseFocusReason && event->reason() != Qt::PopupFocusReason)
            selectAll();
    }
};

}

TBrowseEdit::TBrowseEdit(QWidget *parent)
    : QWidget(parent)
    , m_edit(new TSelectingLineEdit(this))
    , m_button(new QToolButton(this))
    , m_drag(new TFileDrag(m_edit))
{
    m_edit->setObjectName(QStringLiteral("edit"));
    m_button->setObjectName(QStringLiteral("browseButton"));
    m_button->setText(QStringLiteral("…"));
    m_button->setToolTip(QStringLiteral("Durchsuchen"));
    m_button->setFocusPolicy(Qt::NoFocus);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_button);
    setFocusProxy(m_edit);

    connect(m_edit, &QLineEdit::textChanged, this, &TBrowseEdit::OnChange);
    // The file dialog waits as a command of the field's window does.
    ConnectCheckedCommand(*m_button, *this, [this] { Browse(); });
    // Of several dropped files only the first becomes the text.
    connect(m_drag, &TFileDrag::OnDrop, this, [this] { SetText(m_drag->Files().value(0)); });
}

QString TBrowseEdit::Text() const
{
    return m_edit->text();
}

void TBrowseEdit::SetText(const QString &text)
{
    m_edit->setText(text);
}

void TBrowseEdit::Browse()
{
    QString chosen;
    if (!runDialog(unquoted(Text()), chosen))
        return;
    // Starts true so the path is taken when no handler is connected or none refuses it.
    bool accept = true;
    Q_EMIT OnAfterDialog(chosen, accept);
    if (accept)
        SetText(chosen);
}

TFileNameEdit::TFileNameEdit(QWidget *parent)
    : TBrowseEdit(parent)
{
}

QString TFileNameEdit::FileName() const
{
    return unquoted(Text());
}

bool TFileNameEdit::runDialog(const QString &current, QString &chosen)
{
    TFileDialogRequest request;
    request.Title = DialogTitle();
    request.Filter = m_filter;
    request.FilterIndex = m_filterIndex;
    request.DefaultExt = m_defaultExt;
    request.FileName = current;
    // A typed path opens the dialog in its folder, made absolute, so "C:/data/a.csv" opens in
    // "C:/data"; an empty text falls back to InitialDir.
    request.InitialDir = current.isEmpty() ? InitialDir() : QFileInfo(current).absolutePath();
    if (!PromptService().OpenFileDialog(request))
        return false;
    // The filter the user picked is kept, so the next dialog opens with it.
    m_filterIndex = request.FilterIndex;
    chosen = request.FileName;
    return true;
}

TDirectoryEdit::TDirectoryEdit(QWidget *parent)
    : TBrowseEdit(parent)
{
}

QString TDirectoryEdit::Folder() const
{
    return unquoted(Text());
}

bool TDirectoryEdit::runDialog(const QString &current, QString &chosen)
{
    // On false Browse leaves the text as it was.
    chosen = current.isEmpty() ? InitialDir() : current;
    return PromptService().SelectFolder(DialogTitle(), chosen);
}
