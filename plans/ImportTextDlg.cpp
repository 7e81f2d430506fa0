/*
 * Lets the user mark passages of a recipe text, loaded from a file or pasted, and assign each
 * passage to a recipe data field, then builds one recipe from them. m_fields holds one start and
 * length per field. The field buttons and the letter shortcuts set these through AssignField. Each
 * assignment colours its passage in the field's colour over otherwise black text, and assignments
 * can be written to and read from template files. Import either adds the recipe to the database
 * list or keeps it as a detached recipe the caller takes with TakeImportedRecipe;
 * RegisterTextImport hooks both uses into the window slots.
 */
#include "plans/ImportTextDlg.h"

#include "controls/ActionMaker.h"
#include "controls/CommandDialog.h"
#include "controls/DialogButtons.h"
#include "controls/DialogOwner.h"
#include "controls/HelpRouter.h"
#include "controls/PlainText.h"
#include "controls/RichTextBox.h"
#include "controls/WindowPlacement.h"
#include "model/FieldCodes.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "platform/BinaryReader.h"
#include "platform/Cp1252.h"
#include "platform/DocumentImages.h"
#include "platform/MachineFaults.h"
#include "platform/PictureBudget.h"
#include "platform/RichTextMeasure.h"
#include "platform/RtfReader.h"
#include "platform/WholeFileCaps.h"
#include "store/Data.h"
#include "util/IniList.h"
#include "util/ProgramFolders.h"
#include "util/PromptService.h"
#include "util/Settings.h"
#include "util/WindowSlots.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Serves as the object name and as the section under which the window placement is saved and
// restored.
const QString TextImportSection = QStringLiteral("ImportTextDlg");
const QString TextImportHelpTopic = QStringLiteral("Dlg_ImportText");
const QString TemplateFilter = QStringLiteral("Textformatvorlagen (*.tmp)|*.tmp|Alle Dateien (*.*)|*.*");
constexpr int FieldButtonWidth = 110;
constexpr int FieldButtonHeight = 23;
constexpr int Gap = 6;

// An empty result means createFieldButtons makes no button for the field.
QString fieldName(const TRecipeList &recipes, int index)
{
    const int code = TextFieldCode(index);
    if (FieldCode::IsUserField(code))
        return recipes.GetUserFieldCaption(FieldCode::UserFieldIndex(code));
    switch (code) {
    case FieldCode::IngredientAmount:
        return QStringLiteral("Zutaten");
    case FieldCode::OperationSkill:
        return QStringLiteral("Arbeitsschritte");
    case FieldCode::Picture:
        return QStringLiteral("Bild");
    default:
        return recipes.GetFieldTitle(code);
    }
}

// At least the classic width, wider where the field's name needs it; the
// column's layout gives every button the width of the widest.
void setButtonSize(QToolButton *button)
{
    button->setMinimumWidth(FieldButtonWidth);
    button->setFixedHeight(FieldButtonHeight);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// UTF-8 when the bytes are valid UTF-8, else the Windows code page.
QString plainText(const QByteArray &bytes)
{
    // The decoder reports an error once it has met any invalid sequence, so one bad byte anywhere
    // switches the whole text to the code page.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    return utf8.hasError() ? Cp1252::decode(bytes) : text;
}

// Whether the file's text, read and laid out in the box, stays within the
// bound of the file, and if not why: RTF is measured before it is read and
// again, read into a document nobody shows, before the box lays it out.
TRichTextExcess excessOf(const QByteArray &bytes, bool rtf, const QString &text, const QTextDocument &box)
{
    // Plain text is measured against the box itself. For RTF, text that fails to read counts as a
    // memory excess.
    TRichTextCost cost;
    if (rtf) {
        if (const TRichTextExcess excess = MeasureRtf(bytes).Excess(); excess != TRichTextExcess::None)
            return excess;
        QTextDocument unshown;
        unshown.setUndoRedoEnabled(false);
        unshown.setDefaultFont(box.defaultFont());
        if (!RtfReader::load(unshown, bytes))
            return TRichTextExcess::Memory;
        cost = MeasureDocument(unshown);
    } else {
        cost = MeasurePlainText(text, &box);
    }
    // The file's own size counts toward the bound for both kinds of text.
    cost.Bytes = bytes.size();
    return cost.Excess();
}

} // namespace

TImportTextDlg::TImportTextDlg(TData &data, TTextImportTarget target, QWidget *parent)
    : QDialog(parent)
    , LblHint(new TPlainLabel(QStringLiteral("Markieren Sie Abschnitte im Text und weisen Sie den Markierungen ein "
                                             "Datenfeld zu:"),
                              this))
    , REText(new TRichTextBox(this))
    , SBClearAssignments(new QToolButton(this))
    , BtnOK(new QPushButton(QStringLiteral("&OK"), this))
    , BtnCancel(new QPushButton(QStringLiteral("&Abbruch"), this))
    , BtnLoad(new QPushButton(QStringLiteral("&Laden.."), this))
    , BtnSave(new QPushButton(QStringLiteral("&Speichern.."), this))
    , BtnHelp(new QPushButton(QStringLiteral("&Hilfe"), this))
    , PopupMenu(new QMenu(this))
    , m_data(data)
    , m_target(target)
{
    setObjectName(TextImportSection);
    setWindowTitle(QStringLiteral("Rezept aus einer Textdatei importieren"));
    LblHint->setObjectName(QStringLiteral("lblHint"));
    REText->setObjectName(QStringLiteral("rEText"));
    REText->setAcceptRichText(true);
    // The marked passage stays visible while a field button has the focus.
    QPalette palette = REText->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    REText->setPalette(palette);
    // The filter lets a plain letter typed in the text assign the selection to a field; see
    // eventFilter.
    REText->installEventFilter(this);
    SBClearAssignments->setObjectName(QStringLiteral("sBClearAssignments"));
    SBClearAssignments->setText(QStringLiteral("Alles aufheben"));
    setButtonSize(SBClearAssignments);
    // Both stay disabled until a field is assigned; updateButtons enables them.
    SBClearAssignments->setEnabled(false);
    BtnOK->setObjectName(QStringLiteral("btnOK"));
    BtnOK->setEnabled(false);
    // Only OK is the default, and the other buttons are not auto-default, so Enter always imports.
    BtnOK->setDefault(true);
    BtnCancel->setObjectName(QStringLiteral("btnCancel"));
    BtnLoad->setObjectName(QStringLiteral("btnLoad"));
    BtnSave->setObjectName(QStringLiteral("btnSave"));
    BtnHelp->setObjectName(QStringLiteral("btnHelp"));
    for (QPushButton *button : {BtnCancel, BtnLoad, BtnSave, BtnHelp})
        button->setAutoDefault(false);

    auto *fieldColumn = new QWidget(this);
    fieldColumn->setObjectName(QStringLiteral("panelFields"));
    createFieldButtons(fieldColumn);

    auto *middle = new QHBoxLayout;
    middle->setSpacing(Gap);
    middle->addWidget(REText, 1);
    middle->addWidget(fieldColumn);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BtnLoad);
    buttons->addWidget(BtnSave);
    buttons->addStretch(1);
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    buttons->addWidget(BtnHelp);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(Gap, Gap, Gap, Gap);
    layout->addWidget(LblHint);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);
    // The initial size; a saved placement restored at the first show replaces it.
    resize(720, 480);

    createPopupMenu();
    // Field buttons depend on the selection and OK on the text being non-empty, so both changes
    // refresh them.
    connect(REText, &QTextEdit::selectionChanged, this, &TImportTextDlg::updateButtons);
    connect(REText, &QTextEdit::textChanged, this, &TImportTextDlg::updateButtons);
    ConnectCheckedCommand(*SBClearAssignments, *this, [this] { ClearAssignments(); });
    ConnectCheckedCommand(*BtnOK, *this, [this] { Import(); });
    ConnectCancelCommand(*BtnCancel, *this);
    ConnectCheckedCommand(*BtnLoad, *this, [this] { chooseTemplateToLoad(); });
    ConnectCheckedCommand(*BtnSave, *this, [this] { chooseTemplateToSave(); });
    ConnectCheckedCommand(*BtnHelp, *this, [this] { showHelp(); });
    // Sets the initial enabled states before any text is loaded.
    updateButtons();
}

TImportTextDlg::~TImportTextDlg() = default;

void TImportTextDlg::createFieldButtons(QWidget *column)
{
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Every field gets its name, code and colour, even one without a button, because templates and
    // buildRecipe go through all of m_fields. A field with an empty name leaves its m_fieldButtons
    // entry null, which the other methods check.
    for (int i = 0; i < TextFieldCount; ++i) {
        TTextField &field = m_fields[std::size_t(i)];
        field.Name = fieldName(m_data.Recipes(), i);
        field.FieldCode = TextFieldCode(i);
        field.Color = TextFieldColor(i);
        if (field.Name.isEmpty())
            continue;
        auto *button = new QToolButton(column);
        button->setObjectName(QStringLiteral("sBAssignData") + QString::number(i));
        button->setCheckable(true);
        // Ampersands in the name are doubled so the mnemonic falls on the name's first letter, the
        // same letter assignByShortcut looks for.
        button->setText(QStringLiteral("-> &") + QString(field.Name).replace(QLatin1Char('&'), QStringLiteral("&&")));
        setButtonSize(button);
        // A disabled button keeps the style's grey caption.
        QPalette palette = button->palette();
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            palette.setColor(group, QPalette::ButtonText, field.Color);
        button->setPalette(palette);
        button->setToolTip(PlainToolTip(QStringLiteral("Den markierten Text dem Datenfeld \"") + field.Name
                                        + QStringLiteral("\" zuweisen")));
        // A click passes the button's new checked state: pressed assigns the current selection,
        // released drops the field's assignment.
        connect(button, &QToolButton::clicked, this, [this, i](bool down) { AssignField(i, down); });
        layout->addWidget(button);
        m_fieldButtons[std::size_t(i)] = button;
    }
    layout->addSpacing(Gap);
    layout->addWidget(SBClearAssignments);
    layout->addStretch(1);
}

void TImportTextDlg::createPopupMenu()
{
    PopupMenu->setObjectName(QStringLiteral("popupMenu"));
    using Id = TImportTextAction;
    // Each action is created through m_actions under its id, so later code can look it up with
    // m_actions[id].
    auto add = [this](Id id, const TActionLook &look, auto slot) {
        QAction *action = m_actions.Make(this, id, look, slot);
        PopupMenu->addAction(action);
        return action;
    };
    add(Id::MItemClearAssignments, {QStringLiteral("Zuweisungen aufheben")},
        &TImportTextDlg::ClearAssignments);
    PopupMenu->addSeparator();
    add(Id::MItemSelectAll, {QStringLiteral("Alles markieren")}, [this] { REText->selectAll(); });
    // Collapses the selection to its start.
    add(Id::MItemDeselect, {QStringLiteral("Markierung aufheben")}, [this] {
        QTextCursor cursor = REText->textCursor();
        cursor.setPosition(cursor.selectionStart());
        REText->setTextCursor(cursor);
    });
    add(Id::MItemCopy, {QStringLiteral("Kopieren")}, [this] { REText->copy(); });
    add(Id::MItemPaste, {QStringLiteral("Einfügen")}, [this] { REText->paste(); });
    PopupMenu->addSeparator();
    // Follows the same rule as the OK button: nothing is imported without an assignment and text.
    add(Id::MItemImport, {QStringLiteral("Import starten")}, [this] {
        if (BtnOK->isEnabled())
            Import();
    });
    add(Id::MItemClose, {QStringLiteral("Dialogfenster schließen")}, &QDialog::reject);
    // Kept in m_actions but hidden from the menu, as is the save action below.
    add(Id::MItemLoadTemplate, {QStringLiteral("Vorgaben laden")},
        &TImportTextDlg::chooseTemplateToLoad)
        ->setVisible(false);
    add(Id::MItemSaveTemplate, {QStringLiteral("Vorgaben speichern")},
        &TImportTextDlg::chooseTemplateToSave)
        ->setVisible(false);
    // Copy follows the text's selection, paste the system clipboard.
    const auto updateClipboardActions = [this] {
        m_actions[Id::MItemCopy]->setEnabled(REText->textCursor().hasSelection());
        const QMimeData *clipboard = QApplication::clipboard()->mimeData();
        m_actions[Id::MItemPaste]->setEnabled(clipboard && clipboard->hasText());
    };
    connect(REText, &QTextEdit::selectionChanged, this, updateClipboardActions);
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, updateClipboardActions);
    updateClipboardActions();
    REText->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in viewport coordinates.
    connect(REText, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &position) { PopupMenu->popup(REText->viewport()->mapToGlobal(position)); });
}

bool TImportTextDlg::LoadFromFile(const QString &fileName)
{
    // A FIFO, a device or a file too large for one recipe's text is refused at once.
    const std::optional<QByteArray> read = BinaryReader::readFile(fileName, WholeFileCaps::RecipeText);
    // On any failure an error is shown and false is returned, and the text box keeps what it had.
    if (!read) {
        PromptService().ShowError(QStringLiteral("Die Datei \"") + fileName
                                  + QStringLiteral("\" konnte nicht geöffnet werden."));
        return false;
    }
    const QByteArray &bytes = *read;
    // RTF is recognised by the bytes, not by the file name.
    const bool rtf = RtfReader::isRtf(bytes);
    // Plain text is decoded once here and reused for measuring and for filling the box.
    const QString text = rtf ? QString() : plainText(bytes);
    if (const TRichTextExcess excess = excessOf(bytes, rtf, text, *REText->document());
        excess != TRichTextExcess::None) {
        PromptService().ShowError(QStringLiteral("Die Datei \"%1\" konnte nicht geöffnet werden, weil %2.")
                                      .arg(fileName, RichTextTooLargeReason(excess)));
        return false;
    }
    int picturesLeftOut = 0;
    // A file that looks like RTF but fails to read into the box falls back to its bytes shown as
    // plain text.
    if (!rtf || !RtfReader::load(*REText->document(), bytes, &picturesLeftOut))
        REText->setPlainText(rtf ? plainText(bytes) : text);
    // Black text everywhere matches the black that paintRange uses to undo an assignment.
    QPalette palette = REText->palette();
    palette.setColor(QPalette::Text, Qt::black);
    REText->setPalette(palette);
    REText->setTextColor(Qt::black);
    if (picturesLeftOut > 0)
        PromptService().ShowWarning(PicturesLeftOutText(picturesLeftOut, QStringLiteral("des Textes")));
    return true;
}

void TImportTextDlg::PasteText()
{
    REText->paste();
}

std::unique_ptr<TRecipe> TImportTextDlg::TakeImportedRecipe()
{
    // Clears the pointer only when a recipe is handed over, so ImportedRecipe never points at a
    // recipe the dialog has given away. A second call returns null.
    if (m_detachedRecipe)
        m_importedRecipe = nullptr;
    return std::move(m_detachedRecipe);
}

void TImportTextDlg::setAssigned(bool value)
{
    m_assigned = value;
    updateButtons();
}

void TImportTextDlg::updateButtons()
{
    // A pressed button stays enabled without a selection so it can be released; an unpressed one
    // needs a selection to assign.
    const bool selected = REText->textCursor().hasSelection();
    for (QToolButton *button : m_fieldButtons) {
        if (button)
            button->setEnabled(button->isChecked() || selected);
    }
    SBClearAssignments->setEnabled(m_assigned);
    BtnOK->setEnabled(m_assigned && !REText->document()->isEmpty());
}

void TImportTextDlg::paintRange(int start, int length, const QColor &color)
{
    // The last position of a document is its closing paragraph separator, characterCount() - 1.
    // For the text "abc" that is 3, so start 2 with length 10 paints positions 2 to 3, and a
    // negative start moves to 0.
    const int last = REText->document()->characterCount() - 1;
    QTextCursor cursor(REText->document());
    cursor.setPosition(std::clamp(start, 0, last));
    cursor.setPosition(std::clamp(start + length, 0, last), QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setForeground(color);
    // Merging changes only the foreground and keeps the rest of each character's format.
    cursor.mergeCharFormat(format);
}

void TImportTextDlg::takePicture(int start, int length)
{
    // The picture comes from the text's own resources, so the system clipboard
    // keeps what the user put there.
    const QTextDocument &document = *REText->document();
    const int end = start + length;
    // Looks at blocks that start before the range's end and at fragments that overlap the range.
    // The first image whose resource loads becomes the picture; if there is none, m_picture keeps
    // what it held.
    for (QTextBlock block = document.findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.position() + fragment.length() <= start || fragment.position() >= end)
                continue;
            if (!fragment.charFormat().isImageFormat())
                continue;
            const QImage image = DocumentImage(document, fragment.charFormat().toImageFormat().name());
            if (!image.isNull()) {
                m_picture = image;
                return;
            }
        }
    }
}

void TImportTextDlg::AssignField(int index, bool down)
{
    // at() throws for an index outside the fields.
    TTextField &field = m_fields.at(std::size_t(index));
    if (QToolButton *button = m_fieldButtons.at(std::size_t(index)))
        button->setChecked(down);
    QTextCursor edit(REText->document());
    // Makes the repainting one undo step.
    edit.beginEditBlock();
    // The old passage is painted black first, so a reassigned field leaves no colour behind.
    if (field.Length > 0)
        paintRange(field.StartPos, field.Length, Qt::black);
    if (down) {
        const QTextCursor selection = REText->textCursor();
        field.StartPos = selection.selectionStart();
        field.Length = selection.selectionEnd() - selection.selectionStart();
        paintRange(field.StartPos, field.Length, field.Color);
        if (field.FieldCode == FieldCode::Picture)
            takePicture(field.StartPos, field.Length);
    } else {
        field.StartPos = 0;
        field.Length = 0;
    }
    edit.endEditBlock();
    // Only an assignment sets m_assigned; releasing a field leaves the flag as it was and only
    // refreshes the buttons.
    if (down)
        setAssigned(true);
    else
        updateButtons();
}

void TImportTextDlg::ClearAssignments()
{
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        m_fields[i].StartPos = 0;
        m_fields[i].Length = 0;
        if (m_fieldButtons[i])
            m_fieldButtons[i]->setChecked(false);
    }
    // The caret returns to this position after the whole text is repainted, and the selection is
    // dropped.
    const int start = REText->textCursor().selectionStart();
    QTextCursor edit(REText->document());
    edit.beginEditBlock();
    // Paints the whole document; paintRange clamps the end to the last position.
    paintRange(0, REText->document()->characterCount(), Qt::black);
    edit.endEditBlock();
    QTextCursor caret = REText->textCursor();
    caret.setPosition(start);
    REText->setTextCursor(caret);
    setAssigned(false);
}

bool TImportTextDlg::assignByShortcut(const QString &letter)
{
    // Acts only on a single letter and only with a marked passage; otherwise the key goes on to
    // the text box.
    if (letter.size() != 1 || !letter.at(0).isLetter() || !REText->textCursor().hasSelection())
        return false;
    const QChar key = letter.at(0).toUpper();
    // Searches from the last field down, so when several names start with the same letter, the
    // field with the highest index gets it. The first matching button decides, and a disabled one
    // ends the search.
    for (int i = TextFieldCount - 1; i >= 0; --i) {
        QToolButton *button = m_fieldButtons[std::size_t(i)];
        const QString &name = m_fields[std::size_t(i)].Name;
        if (!button || name.isEmpty() || name.at(0).toUpper() != key)
            continue;
        if (!button->isEnabled())
            return false;
        AssignField(i, true);
        return true;
    }
    return false;
}

bool TImportTextDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == REText && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Shift and keypad are ignored so upper- and lower-case letters both work. With Ctrl, Alt
        // or other modifiers the key is left to the text box, so its own shortcuts keep working.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
        if (modifiers == Qt::NoModifier && assignByShortcut(key->text()))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TImportTextDlg::keyPressEvent(QKeyEvent *event)
{
    // Escape first clears the assignments and closes the dialog only when there is nothing to
    // clear.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (m_assigned)
            ClearAssignments();
        else
            reject();
        return;
    }
    if (event->key() == Qt::Key_F1) {
        showHelp();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TImportTextDlg::showHelp()
{
    if (HelpAvailable())
        HelpRouter().ShowTopic(TextImportHelpTopic);
}

void TImportTextDlg::showEvent(QShowEvent *event)
{
    // Help availability is checked at each show, but the placement is restored only at the first.
    BtnHelp->setVisible(HelpAvailable());
    if (!m_placed) {
        m_placed = true;
        RestoreWindowPlacement(*this, UserSettingsFile(), TextImportSection);
    }
    QDialog::showEvent(event);
}

void TImportTextDlg::done(int result)
{
    // The placement is saved on every close, accepted or rejected.
    SaveWindowPlacement(*this, UserSettingsFile(), TextImportSection);
    QDialog::done(result);
}

void TImportTextDlg::LoadTemplate(const QString &fileName)
{
    // No message is shown when the template file cannot be read.
    TIniList ini;
    (void)ini.LoadFromFile(fileName);
    // The length excludes the closing paragraph separator; the template's positions are read
    // against it.
    const int textLength = REText->document()->characterCount() - 1;
    ReadTextTemplate(ini, textLength, m_fields);
    QTextCursor edit(REText->document());
    edit.beginEditBlock();
    // Each field with a length is painted, and the picture field also takes its image. Any such
    // field sets m_assigned.
    for (const TTextField &field : m_fields) {
        if (field.Length <= 0)
            continue;
        paintRange(field.StartPos, field.Length, field.Color);
        if (field.FieldCode == FieldCode::Picture)
            takePicture(field.StartPos, field.Length);
        m_assigned = true;
    }
    edit.endEditBlock();
    // Moves the caret to the text's start, dropping any selection.
    QTextCursor caret = REText->textCursor();
    caret.setPosition(0);
    REText->setTextCursor(caret);
    updateButtons();
}

bool TImportTextDlg::SaveTemplate(const QString &fileName)
{
    TIniList ini;
    WriteTextTemplate(m_fields, ini);
    if (ini.SaveToFile(fileName))
        return true;
    PromptService().ShowError(QStringLiteral("Die Vorgaben konnten nicht in der Datei \"") + fileName
                              + QStringLiteral("\" gespeichert werden."));
    return false;
}

void TImportTextDlg::chooseTemplateToLoad()
{
    TFileDialogRequest request;
    request.Title = QStringLiteral("Zwischenablageformat laden");
    request.Filter = TemplateFilter;
    request.DefaultExt = QStringLiteral("tmp");
    request.InitialDir = m_data.OpenDlg().InitialDir;
    if (!PromptService().OpenFileDialog(request))
        return;
    // The chosen folder becomes the start folder of both the open and the save dialog.
    const QString folder = QFileInfo(request.FileName).path();
    m_data.OpenDlg().InitialDir = folder;
    m_data.SaveDlg().InitialDir = folder;
    // A name chosen for a file that does not exist loads nothing.
    if (QFileInfo::exists(request.FileName))
        LoadTemplate(request.FileName);
}

void TImportTextDlg::chooseTemplateToSave()
{
    TFileDialogRequest request;
    request.Title = QStringLiteral("Zwischenablageformat speichern");
    request.Filter = TemplateFilter;
    request.DefaultExt = QStringLiteral("tmp");
    request.OverwritePrompt = true;
    request.InitialDir = m_data.SaveDlg().InitialDir;
    if (!PromptService().SaveFileDialog(request))
        return;
    // As with loading, both dialogs start in the chosen folder next time.
    const QString folder = QFileInfo(request.FileName).path();
    m_data.SaveDlg().InitialDir = folder;
    m_data.OpenDlg().InitialDir = folder;
    SaveTemplate(request.FileName);
}

void TImportTextDlg::Import()
{
    TRecipeList &recipes = m_data.Recipes();
    TRecipe *recipe = nullptr;
    // A database target adds the recipe to the list right away. A detached recipe gets the list's
    // scale units, and the dialog owns it until TakeImportedRecipe.
    if (m_target == TTextImportTarget::Database) {
        recipe = recipes.Add();
    } else {
        m_detachedRecipe = std::make_unique<TRecipe>();
        recipe = m_detachedRecipe.get();
        recipe->SetScaleUnits(recipes.ScaleUnits());
    }
    // Set before building so it points at the recipe being filled; cleared again if building
    // throws.
    m_importedRecipe = recipe;
    try {
        buildRecipe(*recipe);
    } catch (...) {
        // Stopped part-way, the recipe goes again: nothing half built is
        // taken, and the dialog stays for another try.
        m_importedRecipe = nullptr;
        if (m_target == TTextImportTarget::Database)
            recipes.Delete(recipes.IndexOf(recipe));
        else
            m_detachedRecipe.reset();
        throw;
    }
    // Only a fully built recipe closes the dialog as accepted.
    accept();
}

void TImportTextDlg::buildRecipe(TRecipe &recipe)
{
    // FieldPassage reads each field's passage from this plain text at the field's stored start and
    // length.
    const QString text = REText->document()->toPlainText();
    for (const TTextField &field : m_fields) {
        if (field.Length <= 0)
            continue;
        // A picture field with no image taken contributes nothing.
        if (field.FieldCode == FieldCode::Picture) {
            if (!m_picture.isNull()) {
                // The image is drawn over white in a format without alpha, so its transparent
                // parts end up white.
                QImage bitmap(m_picture.size(), QImage::Format_RGB32);
                bitmap.fill(Qt::white);
                QPainter(&bitmap).drawImage(0, 0, m_picture);
                recipe.SetPicture(bitmap);
            }
            continue;
        }
        ApplyTextField(recipe, field.FieldCode, FieldPassage(text, field.StartPos, field.Length));
        TakeOverFaults::CheckTaken();
    }
    // Missing foods are added only for a recipe in the database, only with the setting on, and
    // only when the database is modified.
    if (m_target == TTextImportTarget::Database && Settings.AutoSaveFoods && m_data.RecipeDBModified())
        m_data.AddMissingFoods(recipe);
    // Units are corrected for both targets.
    m_data.CorrectRecipeUnits({&recipe});
}

TWindowSlotScope RegisterTextImport(TWindowSlots &slots)
{
    TWindowSlotScope scope;
    // An empty file name takes the text from the clipboard. The returned recipe belongs to the
    // database list. A failed load still opens the dialog, with whatever the box holds.
    scope.Fill(slots.Documents.ImportRecipeFromText, [](const QString &fileName) -> TRecipe * {
        TImportTextDlg dialog(Data(), TTextImportTarget::Database, PromptOwner());
        if (fileName.isEmpty())
            dialog.PasteText();
        else
            dialog.LoadFromFile(fileName);
        return ExecInPlace(dialog) == QDialog::Accepted ? dialog.ImportedRecipe() : nullptr;
    });
    // The editor variant always pastes. It hands ownership of the detached recipe to the caller,
    // or returns null when the dialog is cancelled.
    scope.Fill(slots.Documents.ImportRecipeTextForEditor, [](QWidget *opener) -> std::unique_ptr<TRecipe> {
        TImportTextDlg dialog(Data(), TTextImportTarget::DetachedRecipe, DialogOwner(opener));
        dialog.PasteText();
        if (ExecInCommand(dialog) != QDialog::Accepted)
            return nullptr;
        return dialog.TakeImportedRecipe();
    });
    return scope;
}
