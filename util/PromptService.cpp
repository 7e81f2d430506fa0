/*
 * Gives message captions, turns the program's filter strings into Qt name filters, and checks link
 * targets before opening them. OpenLink runs a target through LinkTargetUrl, asks first about a
 * local file that is no document, then hands the target to the subclass's OpenAllowedLink, which
 * may pass it on to OpenOnDesktop. One static pointer holds the registered service. PromptService
 * falls back to a built-in scripted service, and TScopedPromptService swaps the pointer for a
 * scope. The scripted service answers prompts from a first-in-first-out queue, records each
 * prompt, and keeps one progress box that reads its cancel step by reference.
 */
#include "PromptService.h"

#include "platform/DetachedProgram.h"
#include "platform/MachineFaults.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>

// Waiting and Progress share the fallback caption, which also covers any value outside the enum.
QString MsgKindCaption(TMsgKind kind)
{
    switch (kind) {
    case TMsgKind::Warning:
        return QStringLiteral("Achtung!");
    case TMsgKind::Error:
        return QStringLiteral("Fehler!");
    case TMsgKind::Information:
        return QStringLiteral("Information");
    case TMsgKind::Question:
        return QStringLiteral("Rückfrage");
    case TMsgKind::Waiting:
    case TMsgKind::Progress:
        break;
    }
    return QStringLiteral("Vorgang läuft");
}

QStringList FileDialogNameFilters(const QString &filter)
{
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Takes the parts two at a time, description then patterns, so a trailing description without
    // patterns is dropped. Example: "Rezeptdateien (*.rez)|*.rez|Alle Dateien (*.*)|*.*" gives
    // "Rezeptdateien (*.rez)" and "Alle Dateien (*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        // The description usually repeats its patterns in brackets; Qt reads the
        // patterns from the last bracket, so it must hold the real ones.
        const qsizetype bracket = description.lastIndexOf(QLatin1Char('('));
        // A bracket at position 0 is kept, so a description that is only a bracket is not emptied.
        if (bracket > 0 && description.endsWith(QLatin1Char(')')))
            description = description.left(bracket).trimmed();
        QStringList patterns;
        for (const QString &pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString trimmed = pattern.trimmed();
            patterns << (trimmed == QLatin1String("*.*") ? QStringLiteral("*") : trimmed);
        }
        // An empty pattern part, as in "Alle|", falls back to every file.
        if (patterns.isEmpty())
            patterns << QStringLiteral("*");
        result << QStringLiteral("%1 (%2)").arg(description, patterns.join(QLatin1Char(' ')));
    }
    return result;
}

TProgressBox::~TProgressBox() = default;

void TProgressBox::StepIt()
{
    // Clamped at Max so steps past the end leave the bar full; a position already above Max is
    // pulled down to Max.
    SetPosition(std::min(Position() + 1, Max()));
}

TPromptService::~TPromptService() = default;

namespace {

QString noProgramText(const QString &path)
{
    return QStringLiteral("Die Datei \"%1\" konnte nicht geöffnet werden: Für diese Art von Datei ist kein "
                          "Programm eingestellt.")
        .arg(path);
}

// The desktop's opener says how it failed by its exit code.
QString openerFailureText(const QString &path, int exitCode)
{
    constexpr int FileMissing = 2;
    // Only code 2 gets the not-found text; every other nonzero code gets the no-program text.
    if (exitCode == FileMissing)
        return QStringLiteral("Die Datei \"%1\" konnte nicht geöffnet werden: Sie wurde nicht gefunden.").arg(path);
    return noProgramText(path);
}

}

bool TPromptService::OpenOnDesktop(const QUrl &url)
{
    // Qt starts the same opener but calls it success as soon as it started. A
    // help page's section stays with Qt, which hands on the whole address.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    // Remote addresses, file URLs with a section, and desktops without xdg-open on the path all go
    // straight to Qt.
    if (!url.isLocalFile() || url.hasFragment() || opener.isEmpty())
        return QDesktopServices::openUrl(url);
    const QString path = url.toLocalFile();
    // The callback runs after this call has returned, so it keeps its own copy of the path and
    // asks PromptService() for the service registered at that time. Exit code 0 or below shows
    // nothing. True here only means the opener started.
    if (DetachedProgram::Start(opener, {path}, [path](int exitCode) {
            if (exitCode > 0)
                PromptService().ShowError(openerFailureText(path, exitCode));
        }))
        return true;
    // If the opener could not be started, Qt gets a second try with the same address.
    return QDesktopServices::openUrl(url);
}

bool TPromptService::OpenLink(const QString &target)
{
    const QUrl url = LinkTargetUrl(target);
    // A refused target gets the refusal text and never reaches the document question.
    if (url.isEmpty()) {
        ShowError(RefusedLinkText(target));
        return false;
    }
    // The desktop's opener also starts installers, archives of programs and
    // Windows programs (through an emulator) that lack the execute bit.
    if (url.isLocalFile() && !IsDocumentFile(url.toLocalFile())
        && Ask(QStringLiteral("Die Datei \"%1\" ist kein Dokument; sie könnte ein Programm oder ein "
                              "Installationspaket sein. Soll sie trotzdem mit dem dafür eingestellten Programm "
                              "geöffnet werden?")
                   .arg(url.toLocalFile()))
               != TModalResult::mrYes)
        return false;
    // Only a false from the subclass's OpenAllowedLink leads to the error, which names the file
    // path or the whole address.
    if (OpenAllowedLink(url))
        return true;
    ShowError(url.isLocalFile()
                  ? noProgramText(url.toLocalFile())
                  : QStringLiteral("Die Adresse \"%1\" konnte nicht geöffnet werden: Es ist kein Programm dafür "
                                   "eingestellt.")
                        .arg(url.toString()));
    return false;
}

namespace {

// The file a link resolves to decides, by its own name: the desktop's opener
// follows the link and starts a launcher behind a harmless name.
QUrl localFileUrl(const QString &path)
{
    // canonicalFilePath follows symbolic links and is empty for a file that does not exist, so a
    // missing file or a link to a missing file is refused. Directories fail isFile.
    const QFileInfo info(QFileInfo(path).canonicalFilePath());
    // A launcher file starts a program just like an executable does.
    if (info.filePath().isEmpty() || !info.isFile() || info.isExecutable()
        || info.suffix().compare(QLatin1String("desktop"), Qt::CaseInsensitive) == 0)
        return {};
    return QUrl::fromLocalFile(info.filePath());
}

}

QUrl LinkTargetUrl(const QString &target)
{
    const QString text = target.trimmed();
    if (text.isEmpty())
        return {};
    if (text.startsWith(QLatin1Char('/')))
        return localFileUrl(text);
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return {};
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return url.host().isEmpty() ? QUrl() : url;
    if (scheme == QLatin1String("mailto"))
        return url.path().isEmpty() ? QUrl() : MailLinkUrl(url);
    // A file URL naming a host other than localhost is refused.
    if (scheme == QLatin1String("file") && (url.host().isEmpty() || url.host() == QLatin1String("localhost"))) {
        // A section of a page, as the help's topics name them, stays with the file.
        QUrl file = localFileUrl(url.toLocalFile());
        // The fragment goes only onto a kept file: set on the empty URL it could make it non-empty
        // and turn a refusal into an allowed target.
        if (!file.isEmpty())
            file.setFragment(url.fragment());
        return file;
    }
    return {};
}

QUrl MailLinkUrl(const QUrl &url)
{
    if (!url.hasQuery())
        return url;
    static const QStringList Kept{QStringLiteral("to"), QStringLiteral("cc"), QStringLiteral("subject"),
                                  QStringLiteral("body")};
    QStringList items;
    // Whole items are kept, their values still encoded. A key matches after decoding, in any case.
    // Example: "mailto:x?Subject=Hi&attach=f&body=B" keeps "Subject=Hi&body=B".
    for (const QString &item : url.query(QUrl::FullyEncoded).split(QLatin1Char('&'))) {
        const QString key = QUrl::fromPercentEncoding(item.section(QLatin1Char('='), 0, 0).toLatin1());
        if (Kept.contains(key, Qt::CaseInsensitive))
            items << item;
    }
    QUrl kept(url);
    // With no item kept, the query is removed entirely rather than left as a bare question mark.
    if (items.isEmpty())
        kept.setQuery(QString());
    else
        kept.setQuery(items.join(QLatin1Char('&')), QUrl::StrictMode);
    return kept;
}

bool IsDocumentFile(const QString &path)
{
    static const QSet<QString> Suffixes{
        // PDF, web pages, texts
        QStringLiteral("pdf"), QStringLiteral("html"), QStringLiteral("htm"), QStringLiteral("xhtml"),
        QStringLiteral("txt"), QStringLiteral("text"), QStringLiteral("rtf"), QStringLiteral("csv"),
        // pictures
        QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("gif"),
        QStringLiteral("bmp"), QStringLiteral("tif"), QStringLiteral("tiff"), QStringLiteral("webp"),
        // office documents
        QStringLiteral("odt"), QStringLiteral("ods"), QStringLiteral("odp"), QStringLiteral("odg"),
        QStringLiteral("doc"), QStringLiteral("docx"), QStringLiteral("xls"), QStringLiteral("xlsx"),
        QStringLiteral("ppt"), QStringLiteral("pptx")};
    // Only the last suffix counts, in any case: "Bericht.PDF" is a document, while a name without
    // a suffix is not.
    return Suffixes.contains(QFileInfo(path).suffix().toLower());
}

bool LinkTargetAllowed(const QString &target)
{
    return !LinkTargetUrl(target).isEmpty();
}

bool IsWebAddress(const QString &target)
{
    // This goes through LinkTargetUrl, so an http address without a host yields an empty scheme
    // and false.
    const QString scheme = LinkTargetUrl(target).scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

QString RefusedLinkText(const QString &target)
{
    return QStringLiteral("Der Verweis \"%1\" wird nicht geöffnet. Geöffnet werden nur Internetadressen "
                          "(http, https), E-Mail-Adressen und vorhandene Dateien, die keine Programme sind.")
        .arg(target.trimmed());
}

namespace {

TPromptService *&registeredService()
{
    // A function-local static is null before any registration, whatever the order of static
    // initialisation; its reference lets SetPromptService assign it.
    static TPromptService *service = nullptr;
    return service;
}

}

TPromptService &PromptService()
{
    if (TPromptService *service = registeredService())
        return *service;
    // Created on first use and then shared by every caller while nothing is registered, so its
    // queue and records carry over between those callers.
    static TScriptedPromptService builtIn;
    return builtIn;
}

int InputWidth(int width, const QString &value)
{
    // Example: width 10 with a 14-character start text gives 14; with a 6-character start text it
    // gives 10.
    return std::max(width, int(value.size()));
}

void SetPromptService(TPromptService *service)
{
    registeredService() = service;
}

// Nested scopes must end in reverse order of creation, since each destructor restores the pointer
// its own constructor saw.
TScopedPromptService::TScopedPromptService(TPromptService &service)
    : m_previous(registeredService())
{
    SetPromptService(&service);
}

TScopedPromptService::~TScopedPromptService()
{
    SetPromptService(m_previous);
}

// Holds a reference to the service's m_cancelAt, so CancelProgressAt also affects a box already
// shown; the box must not outlive its service.
class TScriptedProgressBox : public TProgressBox {
public:
    explicit TScriptedProgressBox(const int &cancelAt)
        : m_cancelAt(cancelAt)
    {
    }

    QString Caption() const override { return m_caption; }
    void SetCaption(const QString &caption) override { m_caption = caption; }
    QString Text() const override { return m_text; }
    void SetText(const QString &text) override { m_text = text; }
    int Max() const override { return m_max; }
    void SetMax(int max) override { m_max = max; }
    int Position() const override { return m_position; }
    void SetPosition(int position) override { m_position = position; }
    // Runs no messages, so a scripted operation never sees a click on Abbruch; it is cancelled
    // only through Cancelled.
    void ProcessMessages() override {}
    // The default of -1 never cancels. Example: after CancelProgressAt(3), the third StepIt from
    // position 0 makes Cancelled true, provided Max is at least 3.
    bool Cancelled() const override { return m_cancelAt >= 0 && m_position >= m_cancelAt; }

private:
    const int &m_cancelAt;
    QString m_caption;
    QString m_text;
    int m_max = 100;
    int m_position = 0;
};

TScriptedPromptService::TScriptedPromptService() = default;
TScriptedPromptService::~TScriptedPromptService() = default;

void TScriptedPromptService::Answer(TModalResult result, const QString &text)
{
    m_answers.append({result, text, 1});
}

void TScriptedPromptService::AnswerFile(const QString &path, int filterIndex)
{
    // An empty path is queued as mrCancel, so the dialog reports a cancel and leaves the request
    // unchanged.
    m_answers.append({path.isEmpty() ? TModalResult::mrCancel : TModalResult::mrOk, path, filterIndex});
}

void TScriptedPromptService::AnswerColor(const QColor &color)
{
    // Stored as the colour's #rrggbb name, so alpha is lost when ChooseColor rebuilds the colour.
    m_answers.append({color.isValid() ? TModalResult::mrOk : TModalResult::mrCancel, color.name(), 1});
}

// Leaves the cancel step, the link switches and a shown progress box as they are.
void TScriptedPromptService::Clear()
{
    m_answers.clear();
    m_asked.clear();
    m_openedLinks.clear();
    m_unanswered = 0;
    m_progressClosed = 0;
}

// Answers are taken in queue order whatever the prompt kind, so a file answer can be used up by a
// message. Each empty queue hit counts as unanswered.
bool TScriptedPromptService::takeAnswer(Answered &answer)
{
    if (m_answers.isEmpty()) {
        ++m_unanswered;
        return false;
    }
    answer = m_answers.takeFirst();
    return true;
}

TModalResult TScriptedPromptService::Message(TMsgKind kind, const QString &text, TMsgButtons buttons)
{
    MessageFaults::CheckMessage();
    TPromptRecord record;
    record.What = TPromptKind::Message;
    record.Kind = kind;
    record.Buttons = buttons;
    record.Caption = MsgKindCaption(kind);
    record.Text = text;
    Answered answer;
    // Without a queued answer the most cautious button present wins: Cancel, then No, then OK even
    // when OK is not among the buttons. Example: Yes|No gives mrNo.
    if (takeAnswer(answer))
        record.Result = answer.Result;
    else if (buttons.testFlag(TMsgButton::Cancel))
        record.Result = TModalResult::mrCancel;
    else if (buttons.testFlag(TMsgButton::No))
        record.Result = TModalResult::mrNo;
    else
        record.Result = TModalResult::mrOk;
    m_asked.append(record);
    return record.Result;
}

TModalResult TScriptedPromptService::InputText(const QString &caption, const QString &prompt, QString &value,
                                               bool password, int width)
{
    TPromptRecord record;
    record.What = TPromptKind::InputText;
    record.Caption = caption;
    record.Text = prompt;
    record.Value = value;
    record.Password = password;
    record.Width = width;
    Answered answer;
    record.Result = takeAnswer(answer) ? answer.Result : TModalResult::mrCancel;
    // Only mrOk changes value, while the record keeps the start text. Example: width 5, start
    // "abcdefg", answer "123456789" gives "1234567", because the limit is max(5, 7).
    if (record.Result == TModalResult::mrOk)
        value = width > 0 ? answer.Text.left(InputWidth(width, value)) : answer.Text;
    m_asked.append(record);
    return record.Result;
}

TModalResult TScriptedPromptService::InputCombo(const QString &caption, const QString &prompt, QString &value,
                                                bool editable, const QStringList &items, int width)
{
    TPromptRecord record;
    record.What = TPromptKind::InputCombo;
    record.Caption = caption;
    record.Text = prompt;
    record.Value = value;
    record.Items = items;
    record.Editable = editable;
    record.Width = width;
    Answered answer;
    record.Result = takeAnswer(answer) ? answer.Result : TModalResult::mrCancel;
    if (record.Result == TModalResult::mrOk)
        value = width > 0 ? answer.Text.left(InputWidth(width, value)) : answer.Text;
    m_asked.append(record);
    return record.Result;
}

bool TScriptedPromptService::fileDialog(TPromptKind what, TFileDialogRequest &request)
{
    TPromptRecord record;
    record.What = what;
    record.Text = request.Title;
    record.Value = request.FileName;
    record.File = request;
    Answered answer;
    // A queued answer other than mrOk is still used up and cancels the dialog.
    const bool chosen = takeAnswer(answer) && answer.Result == TModalResult::mrOk;
    record.Result = chosen ? TModalResult::mrOk : TModalResult::mrCancel;
    // The record is appended before the request changes, so it holds what the caller proposed.
    m_asked.append(record);
    if (chosen) {
        request.FileName = answer.Text;
        request.FilterIndex = answer.FilterIndex;
    }
    return chosen;
}

bool TScriptedPromptService::OpenFileDialog(TFileDialogRequest &request)
{
    return fileDialog(TPromptKind::OpenFile, request);
}

bool TScriptedPromptService::SaveFileDialog(TFileDialogRequest &request)
{
    return fileDialog(TPromptKind::SaveFile, request);
}

bool TScriptedPromptService::SelectFolder(const QString &title, QString &folder)
{
    TFileDialogRequest request;
    request.Title = title;
    request.FileName = folder;
    // Any filter index in the answer lands in the local request and is dropped.
    if (!fileDialog(TPromptKind::SelectFolder, request))
        return false;
    folder = request.FileName;
    return true;
}

bool TScriptedPromptService::ChooseColor(QColor &color)
{
    TPromptRecord record;
    record.What = TPromptKind::Color;
    record.Value = color.name();
    Answered answer;
    const bool chosen = takeAnswer(answer) && answer.Result == TModalResult::mrOk;
    record.Result = chosen ? TModalResult::mrOk : TModalResult::mrCancel;
    m_asked.append(record);
    // A name that QColor cannot parse gives an invalid colour, yet the call still reports a
    // choice.
    if (chosen)
        color = QColor(answer.Text);
    return chosen;
}

TProgressBox *TScriptedPromptService::ShowProgress(const QString &caption, int max)
{
    // Only one box exists. A second call resets its text, maximum and position and so restarts the
    // bar, and each call adds a record holding the maximum.
    if (!m_progress)
        m_progress = std::make_unique<TScriptedProgressBox>(m_cancelAt);
    m_progress->SetText(QString());
    m_progress->SetMax(max);
    m_progress->SetPosition(0);
    // An empty caption takes the fallback caption of the Progress kind.
    m_progress->SetCaption(caption.isEmpty() ? MsgKindCaption(TMsgKind::Progress) : caption);
    TPromptRecord record;
    record.What = TPromptKind::Progress;
    record.Kind = TMsgKind::Progress;
    record.Buttons = TMsgButton::Cancel;
    record.Caption = m_progress->Caption();
    record.Value = QString::number(max);
    m_asked.append(record);
    return m_progress.get();
}

TProgressBox *TScriptedPromptService::Progress() const
{
    return m_progress.get();
}

void TScriptedPromptService::CloseProgress()
{
    if (!m_progress)
        return;
    // Destroys the box, so a pointer returned by ShowProgress must not be used afterwards. A call
    // with no box shown is not counted.
    m_progress.reset();
    ++m_progressClosed;
}

bool TScriptedPromptService::OpenAllowedLink(const QUrl &url)
{
    // With links off nothing is recorded, and OpenLink then shows its no-program error.
    if (!m_linksOpen)
        return false;
    m_openedLinks << url.toString();
    // The link is recorded either way; only after SetDesktopOpens(true) does it also go to the
    // real desktop opener.
    return !m_desktopOpens || OpenOnDesktop(url);
}
