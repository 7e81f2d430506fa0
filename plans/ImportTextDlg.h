#pragma once

#include "controls/ActionMaker.h"
#include "plans/TextImportRules.h"
#include "util/WindowSlotScope.h"

#include <QDialog>
#include <QImage>

#include <array>
#include <memory>

class QLabel;
class QMenu;
class QPushButton;
class TRichTextBox;
class QToolButton;
class TData;
class TRecipe;
struct TWindowSlots;

// Where the recipe the dialog builds goes: into the recipe database (the main
// window's import), or to the caller as a recipe of no list (the recipe editor
// copies it into the recipe it edits).
enum class TTextImportTarget { Database, DetachedRecipe };

// The commands of the text pane's pop-up menu.
enum class TImportTextAction {
    MItemClearAssignments,
    MItemSelectAll,
    MItemDeselect,
    MItemCopy,
    MItemPaste,
    MItemImport,
    MItemClose,
    MItemLoadTemplate,
    MItemSaveTemplate,
    Count
};

// "Rezept aus einer Textdatei importieren": the user marks passages of a text and
// assigns each to a recipe field; OK builds a recipe from them. The passages can
// be kept as a template for texts of the same layout.
class TImportTextDlg : public QDialog {
    Q_OBJECT
public:
    TImportTextDlg(TData &data, TTextImportTarget target, QWidget *parent = nullptr);
    ~TImportTextDlg() override;

    // Rich text or plain text; false, with the pane as it was, after telling the
    // user the file could not be opened.
    bool LoadFromFile(const QString &fileName);
    // The system clipboard's text into the pane.
    void PasteText();

    // The recipe the last import built; none before.
    [[nodiscard]] TRecipe *ImportedRecipe() const { return m_importedRecipe; }
    // The detached recipe for the caller to keep.
    [[nodiscard]] std::unique_ptr<TRecipe> TakeImportedRecipe();

    [[nodiscard]] const TTextField &Field(int index) const { return m_fields.at(std::size_t(index)); }
    // None for a user field without caption.
    [[nodiscard]] QToolButton *FieldButton(int index) const { return m_fieldButtons.at(std::size_t(index)); }
    [[nodiscard]] bool Assigned() const { return m_assigned; }

    // The passages of the selection to the field (down), or none (released).
    void AssignField(int index, bool down);
    void ClearAssignments();
    void LoadTemplate(const QString &fileName);
    bool SaveTemplate(const QString &fileName);
    void Import();

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *LblHint;
    TRichTextBox *REText;
    QToolButton *SBClearAssignments;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;
    QPushButton *BtnLoad;
    QPushButton *BtnSave;
    QPushButton *BtnHelp;
    QMenu *PopupMenu;

    void createFieldButtons(QWidget *column);
    void createPopupMenu();
    void setAssigned(bool value);
    void updateButtons();
    void paintRange(int start, int length, const QColor &color);
    void takePicture(int start, int length);
    // The assigned passages into the recipe, its missing foods and units.
    void buildRecipe(TRecipe &recipe);
    bool assignByShortcut(const QString &letter);
    void chooseTemplateToLoad();
    void chooseTemplateToSave();
    void showHelp();

    TData &m_data;
    TTextImportTarget m_target;
    std::array<TTextField, TextFieldCount> m_fields;
    std::array<QToolButton *, TextFieldCount> m_fieldButtons{};
    bool m_assigned = false;
    bool m_placed = false;
    QImage m_picture;
    TRecipe *m_importedRecipe = nullptr;
    std::unique_ptr<TRecipe> m_detachedRecipe;
    TActionTable<TImportTextAction> m_actions;
};

// Fills the window slots through which the main window and the recipe editor
// open the dialog.
[[nodiscard]] TWindowSlotScope RegisterTextImport(TWindowSlots &slots);
