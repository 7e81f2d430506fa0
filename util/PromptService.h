#pragma once

#include <QColor>
#include <QFlags>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class QObject;
class QUrl;

// Every message box, question, input box, file or folder dialog and link the
// program opens goes through the one prompt service registered here, so that the
// data module and every window run headless in tests. The program registers the
// Qt dialogs at start; until then (and in tests) a scripted service answers.

// The results a dialog closes with; the numbers are those callers compare with.
enum class TModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
};

// The kind of a message box; the numbers are those of the message box's kind byte.
enum class TMsgKind : std::uint8_t {
    Warning = 0,
    Error = 1,
    Information = 2,
    Question = 3,
    Waiting = 4,
    Progress = 5,
};

// The button set of a message box; bit values as the box stores them.
enum class TMsgButton : std::uint16_t {
    Yes = 0x0001,
    No = 0x0002,
    OK = 0x0004,
    Cancel = 0x0008,
    All = 0x0080,
    Help = 0x0400,
};
Q_DECLARE_FLAGS(TMsgButtons, TMsgButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(TMsgButtons)

// The title a message box of this kind shows ("Achtung!", "Fehler!", ...).
[[nodiscard]] QString MsgKindCaption(TMsgKind kind);

// What an open or save dialog starts with and what it gives back.
struct TFileDialogRequest {
    QString Title;
    // The proposed file on entry, the chosen one after success.
    QString FileName;
    QString InitialDir;
    // Description and pattern pairs separated by "|", as the program writes them:
    // "Rezeptdateien (*.rez)|*.rez|Alle Dateien (*.*)|*.*".
    QString Filter;
    // 1-based position of the filter shown first; after success the one chosen.
    int FilterIndex = 1;
    // Added to a typed name without extension, without the dot ("rez").
    QString DefaultExt;
    bool OverwritePrompt = true;
};

// The filter of a request as Qt's file dialogs take it: one "Description (patterns)"
// entry per pair; "*.*" means every file, patterns separated by ";" become blanks.
[[nodiscard]] QStringList FileDialogNameFilters(const QString &filter);

// The progress box of a long operation. The operation steps it, shows the current
// item, lets window messages run so that Abbruch can be clicked, and polls Cancelled.
class TProgressBox {
public:
    virtual ~TProgressBox();

    [[nodiscard]] virtual QString Caption() const = 0;
    virtual void SetCaption(const QString &caption) = 0;
    [[nodiscard]] virtual QString Text() const = 0;
    virtual void SetText(const QString &text) = 0;
    [[nodiscard]] virtual int Max() const = 0;
    virtual void SetMax(int max) = 0;
    [[nodiscard]] virtual int Position() const = 0;
    virtual void SetPosition(int position) = 0;
    // One step forward; the bar stops at its maximum.
    void StepIt();
    // Lets the window messages run; one refused memory stops the command
    // that runs them: std::bad_alloc comes out here (platform/CommandMessages.h).
    virtual void ProcessMessages() = 0;
    // Set by the box's Abbruch button; the box stays open until the operation closes it.
    [[nodiscard]] virtual bool Cancelled() const = 0;
    // Whether user input to that object goes to the box (its window or a
    // control in it): a network transfer that waits lets only such input through.
    [[nodiscard]] virtual bool AcceptsInput(const QObject *receiver) const
    {
        Q_UNUSED(receiver);
        return false;
    }
};

class TPromptService {
public:
    virtual ~TPromptService();

    // A message or question with the given buttons; the button pressed.
    virtual TModalResult Message(TMsgKind kind, const QString &text, TMsgButtons buttons) = 0;

    // The one-line input box; value holds the start text and, after OK, the input.
    // A width above 0 is the most characters the record the text goes into
    // holds: the box takes no more while typed or pasted and says so there
    // (no less than a longer start text, which is shown and given back whole).
    virtual TModalResult InputText(const QString &caption, const QString &prompt, QString &value,
                                   bool password, int width = 0) = 0;
    // The input box with a drop-down list; with editable off and a non-empty list
    // only entries of the list can be chosen. A width limits the typed text as
    // in InputText.
    virtual TModalResult InputCombo(const QString &caption, const QString &prompt, QString &value,
                                    bool editable, const QStringList &items, int width = 0) = 0;

    // False when the user cancelled; request then stays as it was.
    virtual bool OpenFileDialog(TFileDialogRequest &request) = 0;
    virtual bool SaveFileDialog(TFileDialogRequest &request) = 0;
    virtual bool SelectFolder(const QString &title, QString &folder) = 0;
    // The colour dialog starting at color, which takes the choice; false when cancelled.
    virtual bool ChooseColor(QColor &color) = 0;

    // Shows the progress box (one at a time; a second call reuses it) and gives
    // it; it stays the service's until CloseProgress. Operations show it through
    // TProgressScope (util/ProgressScope.h), which closes it on every way out.
    virtual TProgressBox *ShowProgress(const QString &caption, int max) = 0;
    // The shown progress box, or none.
    [[nodiscard]] virtual TProgressBox *Progress() const = 0;
    virtual void CloseProgress() = 0;

    // Opens web and mail addresses and existing local files that are not programs
    // (LinkTargetAllowed); anything else is refused with a German error message.
    // A local file that is no document (IsDocumentFile) opens only when the
    // user agrees to the question that names its path. A target no program
    // opens gets a message that names it.
    bool OpenLink(const QString &target);

    TModalResult ShowError(const QString &text) { return Message(TMsgKind::Error, text, TMsgButton::OK); }
    TModalResult ShowWarning(const QString &text) { return Message(TMsgKind::Warning, text, TMsgButton::OK); }
    TModalResult ShowInformation(const QString &text)
    {
        return Message(TMsgKind::Information, text, TMsgButton::OK);
    }
    TModalResult Ask(const QString &text, TMsgButtons buttons = TMsgButton::Yes | TMsgButton::No)
    {
        return Message(TMsgKind::Question, text, buttons);
    }

protected:
    // Opens a target that passed the check.
    virtual bool OpenAllowedLink(const QUrl &url) = 0;
    // Opens a target with the desktop's default program. A local file goes to
    // the desktop's opener where there is one, so that its failure is heard:
    // once the opener ended, the prompt service registered then says it in German.
    static bool OpenOnDesktop(const QUrl &url);
};

// The address an allowed target opens as; an empty URL when the target is refused.
// Allowed are http and https addresses with a host, mailto addresses, and paths
// or file URLs of existing files that are not executable.
[[nodiscard]] QUrl LinkTargetUrl(const QString &target);
[[nodiscard]] bool LinkTargetAllowed(const QString &target);
// A mailto address with only its to, cc, subject and body fields: some mail
// programs attach the files other fields name.
[[nodiscard]] QUrl MailLinkUrl(const QUrl &url);
// A local file the desktop opens as a document (PDF, web page, text, picture,
// office document); OpenLink asks before opening any other, naming its path.
[[nodiscard]] bool IsDocumentFile(const QString &path);
// An http or https address with a host, the scheme in any letter case.
[[nodiscard]] bool IsWebAddress(const QString &target);
// The message a refused link gets.
[[nodiscard]] QString RefusedLinkText(const QString &target);

// The most characters an input box of that width takes with that start text:
// a start text stored before at greater length keeps its length.
[[nodiscard]] int InputWidth(int width, const QString &value);

// The registered service; the built-in scripted one until something else is set.
[[nodiscard]] TPromptService &PromptService();
// Registers a service the caller keeps alive; none restores the built-in one.
void SetPromptService(TPromptService *service);

// Registers a service for the lifetime of this object and restores the previous one.
class TScopedPromptService {
public:
    explicit TScopedPromptService(TPromptService &service);
    ~TScopedPromptService();
    TScopedPromptService(const TScopedPromptService &) = delete;
    TScopedPromptService &operator=(const TScopedPromptService &) = delete;

private:
    TPromptService *m_previous;
};

// What a scripted service was asked.
enum class TPromptKind { Message, InputText, InputCombo, OpenFile, SaveFile, SelectFolder, Progress, Color };

struct TPromptRecord {
    TPromptKind What = TPromptKind::Message;
    TMsgKind Kind = TMsgKind::Information;
    TMsgButtons Buttons;
    QString Caption;
    // The message, the input box's prompt or the dialog's title.
    QString Text;
    // The start value of an input box, the proposed file or folder, the colour
    // the colour dialog starts at (#rrggbb).
    QString Value;
    QStringList Items;
    bool Password = false;
    // The most characters an input box took; 0 for any.
    int Width = 0;
    bool Editable = false;
    TFileDialogRequest File;
    TModalResult Result = TModalResult::mrNone;
};

class TScriptedProgressBox;

// Answers prompts from a queue and records everything it was asked. A prompt
// without a queued answer gets the cautious one: Abbruch, else Nein, else OK for
// messages; cancelled input boxes and dialogs.
class TScriptedPromptService : public TPromptService {
public:
    TScriptedPromptService();
    ~TScriptedPromptService() override;

    // The next message or input box closes with this result; an input box that is
    // answered with OK takes the given text.
    void Answer(TModalResult result, const QString &text = QString());
    // The next file or folder dialog chooses this path; an empty path cancels.
    // For file dialogs the filter index is chosen too.
    void AnswerFile(const QString &path, int filterIndex = 1);
    // The next colour dialog chooses this colour; an invalid colour cancels.
    void AnswerColor(const QColor &color);
    // The progress box reports Cancelled once its position reaches this step.
    void CancelProgressAt(int position) { m_cancelAt = position; }
    // Links open as on a desktop without a program for them when false.
    void SetLinksOpen(bool open) { m_linksOpen = open; }
    // Links also go to the desktop as in the running program: a test points PATH
    // at a fake opener.
    void SetDesktopOpens(bool opens) { m_desktopOpens = opens; }

    [[nodiscard]] const QList<TPromptRecord> &Asked() const { return m_asked; }
    [[nodiscard]] const QStringList &OpenedLinks() const { return m_openedLinks; }
    // Prompts that found no queued answer.
    [[nodiscard]] int Unanswered() const { return m_unanswered; }
    // How often the progress box was closed.
    [[nodiscard]] int ProgressClosed() const { return m_progressClosed; }
    void Clear();

    TModalResult Message(TMsgKind kind, const QString &text, TMsgButtons buttons) override;
    // An answer longer than the box's width gives what the box would have taken,
    // here and in InputCombo.
    TModalResult InputText(const QString &caption, const QString &prompt, QString &value,
                           bool password, int width = 0) override;
    TModalResult InputCombo(const QString &caption, const QString &prompt, QString &value, bool editable,
                            const QStringList &items, int width = 0) override;
    bool OpenFileDialog(TFileDialogRequest &request) override;
    bool SaveFileDialog(TFileDialogRequest &request) override;
    bool SelectFolder(const QString &title, QString &folder) override;
    bool ChooseColor(QColor &color) override;
    TProgressBox *ShowProgress(const QString &caption, int max) override;
    [[nodiscard]] TProgressBox *Progress() const override;
    void CloseProgress() override;

protected:
    bool OpenAllowedLink(const QUrl &url) override;

private:
    struct Answered {
        TModalResult Result = TModalResult::mrNone;
        QString Text;
        int FilterIndex = 1;
    };
    bool takeAnswer(Answered &answer);
    bool fileDialog(TPromptKind what, TFileDialogRequest &request);

    QList<Answered> m_answers;
    QList<TPromptRecord> m_asked;
    QStringList m_openedLinks;
    bool m_linksOpen = true;
    bool m_desktopOpens = false;
    int m_unanswered = 0;
    int m_cancelAt = -1;
    int m_progressClosed = 0;
    std::unique_ptr<TScriptedProgressBox> m_progress;
};
