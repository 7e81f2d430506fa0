#pragma once

#include "controls/DialogFrame.h"
#include "controls/RangeSpinBox.h"
#include "plans/DocumentBuilder.h"

#include <QByteArray>
#include <QString>

class QCheckBox;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTextEdit;
class QToolButton;
class TDropdownCheckList;
class TQZDateEdit;
class TQZFontComboBox;

// The document dialog: one document of its kind in a preview, with the export
// settings that shape it, saved, printed, copied or sent by e-mail. The kinds
// that only choose (1, 2, 5, 8, 9) close with OK for their caller instead.
class TExportDocDlg : public TDialogFrame {
    Q_OBJECT
public:
    TExportDocDlg(TData &data, TDocKind kind, QWidget *opener);
    ~TExportDocDlg() override;

    // The caller sets the recipe, group, plan and portions here before showing.
    [[nodiscard]] TDocumentBuilder &Builder() { return m_builder; }
    [[nodiscard]] TDocKind Kind() const { return m_builder.DocKind; }
    // The week documents: the week start offered first, which is also the
    // earliest, the latest, and the one chosen (day values).
    void OfferWeekStarts(double first, double last);
    [[nodiscard]] double ChosenWeekStart() const;
    [[nodiscard]] QString HelpTopic() const override;

    // Rebuilds the preview from the controls.
    void SFCFontNameChange();
    void BtnSaveClick();
    void BtnPrintClick();
    void BtnCopyClick();
    void BtnSendClick();

protected:
    void Closing(int result) override;
    void showEvent(QShowEvent *event) override;

private:
    // Font panel.
    TQZFontComboBox *SFCFontName;
    TRangeSpinBox *SEFontSize;
    // Recipe panel.
    TDropdownCheckList *CLRecipeData;
    QToolButton *SBFormats;
    QMenu *MenuFormats;
    QRadioButton *RBNameOnly;
    QRadioButton *RBKindAndName;
    QToolButton *SBShowMainImage;
    QToolButton *SBMainImage;
    QToolButton *SBPrevImage;
    QToolButton *SBNextImage;
    // Shopping panel.
    QCheckBox *CBSelectedOnly;
    QCheckBox *CBCosts;
    // Week panel.
    TQZDateEdit *DEWeekStartDate;
    QCheckBox *CBInclWeekends;
    QCheckBox *CBSupplements;
    QRadioButton *RBWeekNameOnly;
    QRadioButton *RBWeekKindAndName;
    QTextEdit *RERecipe;
    QPushButton *BtnClose;
    QPushButton *BtnSave;
    QPushButton *BtnPrint;
    QPushButton *BtnCopy;
    QPushButton *BtnSend;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;

    [[nodiscard]] bool recipeKind() const;
    [[nodiscard]] bool fontPanelShown() const;
    [[nodiscard]] bool shoppingPanelShown() const;
    [[nodiscard]] bool weekPanelShown() const;
    [[nodiscard]] bool choosingKind() const;
    QWidget *makeFontPanel();
    QWidget *makeRecipePanel();
    QWidget *makeShoppingPanel();
    QWidget *makeWeekPanel();
    void makeButtons();
    void FormShow();
    void SettingsToControls();
    void ControlsToSettings();
    void fillSavedViews();
    void SBShowMainImageClick();
    void ShowImage(int index);

    // The outputs' pieces.
    [[nodiscard]] QByteArray docLinesBytes() const;
    [[nodiscard]] QString printTitle() const;
    bool saveRtfDocument();
    bool saveShoppingText();
    bool savePlanPicture();
    // Writes the attachment of a sent document into folder; an empty name for none.
    [[nodiscard]] QString writeAttachment(const QString &folder, bool &failed) const;
    void reportSaved(const QString &path, bool saved, bool asDocument);

    TData &m_data;
    TDocumentBuilder m_builder;
    int m_mainImageIndex = -1;
    bool m_shown = false;
};
