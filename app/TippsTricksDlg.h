#pragma once

#include "app/TippNameDlg.h"
#include "controls/ActionMaker.h"
#include "model/FileResult.h"
#include "platform/RichTextMeasure.h"
#include "util/WindowSlotScope.h"
#include "util/slots/MainSlots.h"

#include <QDialog>
#include <QHash>
#include <QStringList>

#include <memory>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QSplitter;
class QTextCursor;
class TRichTextBox;
class QToolBar;
class TData;
class TGradientToolbar;
class TTipsTextBlock;
class TTipsTreeModel;
class TTipsTreeView;
struct TWindowSlots;

// The tips window's commands, by the control names of their menu items.
enum class TTipsAction {
    MItemDateiNeu,
    MItemDateiOeffnen,
    MItemDateiSpeichern,
    MItemDateiSpeichernAls,
    MItemDateiDrucken,
    MItemDateiSchliessen,
    MItemSortName,
    MItemSortDatum,
    MItemSortAufwaerts,
    MItemSortAbwaerts,
    MItemAuswahlAlles,
    MItemAuswahlTipps,
    MItemTippNeu,
    MItemTippUmbenennen,
    MItemTippLoeschen,
    MItemFormatFett,
    MItemFormatKursiv,
    MItemFormatUnterstrichen,
    MItemBeaKopieren,
    MItemBeaAusschneiden,
    MItemBeaEinfuegen,
    MItemBeaSuchen,
    MItemBeaWeitersuchen,
    MItemHilfe,
    Count
};

// The tips and tricks window: a tree of groups and tips, the editor of the
// focused tip and the text block that holds every tip's body, kept in one
// ".tip" file named by the setting TippsTricks_FileName.
class TTippsTricksDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int RecentFileCount = 4;

    TTippsTricksDlg(TData &data, QWidget *opener);
    ~TTippsTricksDlg() override;

    // The window that exists now, or none.
    [[nodiscard]] static TTippsTricksDlg *Instance();

    // Loads into a fresh collection that replaces the shown one only on Success.
    // errorText, when given, receives the message that names the file and, where
    // known, why it could not be read: memory ran short, or its text is larger
    // than outside data may be.
    [[nodiscard]] TFileResult LoadFromFile(const QString &fileName, QString *errorText = nullptr);
    // Stores the focused tip's body first; the collection is unchanged after Success.
    [[nodiscard]] TFileResult SaveToFile(const QString &fileName);
    void CopyTipText(bool replace, QTextCursor &target, double id) const;
    [[nodiscard]] std::vector<TTipRow> TipRows() const;

    [[nodiscard]] TTipsTreeModel &Model() const { return *m_model; }
    [[nodiscard]] TTipsTextBlock &TextBlock() const { return *m_textBlock; }
    [[nodiscard]] bool Modified() const { return m_modified; }
    [[nodiscard]] QString FileName() const;
    [[nodiscard]] const QStringList &RecentFiles() const { return m_recentFiles; }
    [[nodiscard]] QAction *Action(TTipsAction id) const { return m_actions[id]; }
    // Tests answer the name dialog here.
    void SetNameDialog(TTippNameDialog dialog) { m_nameDialog = std::move(dialog); }

    // Commands.
    void NewCollection();
    void OpenCollection();
    void OpenRecentFile(const QString &fileName);
    bool SaveCollection();
    bool SaveCollectionAs();
    void NewTip();
    void RenameNode();
    void DeleteNodes();
    void Search();
    void SearchAgain();
    void SortBy(int column, Qt::SortOrder order);
    void SelectAllTips();
    // The tip becomes the focused and only selected row and the editor shows it.
    void SelectTip(double id);

    // Drag and drop of tips onto a group row.
    [[nodiscard]] bool MayDropTips(const QModelIndex &target) const;
    void DropTips(const QModelIndex &target);

    void UpdateActions();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    TGradientToolbar *Toolbar;
    QSplitter *Splitter;
    TTipsTreeView *VTTipps;
    TRichTextBox *REText;
    QLabel *StatusPanel;

    void CreateActions();
    // The menu bar, for the layout to hold.
    QMenuBar *CreateMenus();
    void CreateToolbar();
    QAction *addCommand(TTipsAction id, const TActionLook &look, std::function<void()> command);
    void readSettings();
    void writeSettings() const;
    // The tree pane grows to show its columns whole, up to half the window.
    void widenTreeToColumns();
    void rebuildRecentMenu();
    void focusChanged(const QModelIndex &current);
    // What a tip too large to show says in place of its text; empty for any other.
    [[nodiscard]] QString unshownTipNotice(double id) const;
    void storeShownBody();
    void clearEditor();
    void setModified(bool modified);
    void updateCaption();
    void sortTree();
    void setCurrent(const QModelIndex &index);
    // Asked before opening another file and before closing.
    [[nodiscard]] static QString CurrentChangesQuestion();
    [[nodiscard]] bool askToSave(const QString &question);
    [[nodiscard]] bool saveTo(const QString &fileName);
    void loadChosenFile(const QString &fileName);
    // Looks for the search text from the position on; a miss shows the text with the search text in it.
    void findFrom(int position, const QString &missText);
    void showHit(double id, int offset);
    void updateFormatButtons();
    void setFormat(TTipsAction action, bool on);

    TData &m_data;
    std::unique_ptr<TTipsTreeModel> m_model;
    std::unique_ptr<TTipsTextBlock> m_textBlock;
    TTippNameDialog m_nameDialog;
    TActionTable<TTipsAction> m_actions;
    QMenu *m_recentMenu = nullptr;
    QMenu *m_helpMenu = nullptr;
    QMenu *m_treePopup = nullptr;
    QMenu *m_editorPopup = nullptr;
    QStringList m_recentFiles;
    int m_sortColumn = 1;
    bool m_sortAscending = true;
    double m_lastSelectedTip = 0.0;
    // The tip whose body the editor shows, 0 for none.
    double m_shownTip = 0.0;
    bool m_bodyChanged = false;
    bool m_tracking = true;
    bool m_modified = false;
    bool m_expanding = false;
    // No width of the tree pane was remembered: it takes its columns' width once shown.
    bool m_treeWidthDesigned = false;
    QString m_searchText;
    // Where the last search found its text; -1 after a miss.
    int m_lastHit = -1;
    // The file opened with pictures left out: it is written over only when the user agrees.
    QString m_readInPart;
    // The tips of the opened file too large to show, by their marker lines,
    // and why: each says so in place of its text, which the file keeps.
    QHash<QString, TRichTextExcess> m_unshownTips;
};

// Fills the tips slots: the command opening the window on the program's data
// module and what the tips document reads of the open window.
[[nodiscard]] TWindowSlotScope RegisterTipsWindow(TWindowSlots &slots);
