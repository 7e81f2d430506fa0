/*
 * The dealer list dialog is built on the shared record list pattern. It supplies the dealer texts,
 * a name-sorted list that cannot be reordered, row drawing, duplicating, and take-over from
 * another food database matched by name. An export button is added before the clear button. Export
 * writes a CSV file through the shared save-file request and remembers the chosen file name in the
 * settings. Closing rebuilds the dealer images before the base class finishes closing.
 */
#include "foods/DealersDlg.h"

#include "controls/DialogButtons.h"
#include "foods/ImportDlg.h"
#include "controls/SpeedButton.h"
#include "model/Dealer.h"
#include "model/FoodList.h"
#include "store/Data.h"
#include "store/ExchangeText.h"
#include "util/PromptService.h"
#include "util/Settings.h"
#include "util/TextRoutines.h"
#include "util/WindowServices.h"

#include <QFileInfo>
#include <QListWidget>
#include <QToolButton>

// These are the captions, hints and questions the shared list dialog shows for dealers. Name and
// PlacementSection are identifiers rather than shown text.
TMasterDataTexts DealerListTexts()
{
    TMasterDataTexts texts;
    texts.Name = QStringLiteral("Dealers");
    texts.PlacementSection = QStringLiteral("DealersDlg");
    texts.EditCaption = QStringLiteral("Händler bearbeiten");
    texts.ListHint = QStringLiteral("Verfügbare Händler");
    texts.AddHint = QStringLiteral("Einen neuen Händler hinzufügen");
    texts.DeleteHint = QStringLiteral("Die markierten Händler löschen");
    texts.EditHint = QStringLiteral("Den markierten Händler bearbeiten");
    texts.DuplicateHint = QStringLiteral("Den markierten Händler duplizieren");
    texts.ImportHint = QStringLiteral("Händler aus einer anderen Lebensmitteldatenbank übernehmen");
    texts.ImportCaption = QStringLiteral("Ü&bernehmen..");
    texts.ClearHint = QStringLiteral("Alle Händler löschen");
    texts.DeleteSelectedQuestion = QStringLiteral("Möchten Sie wirklich alle markierten Händler löschen?");
    texts.DeleteAllQuestion = QStringLiteral("Möchten Sie wirklich alle Händler löschen?");
    texts.NoneTakenOver = QStringLiteral("Es wurden keine Händler-Daten übernommen.");
    texts.AddedOrOverwritten = QStringLiteral(" Händler-Datensätze wurden hinzugefügt oder überschrieben.");
    texts.Added = QStringLiteral(" Händler-Datensätze wurden hinzugefügt.");
    return texts;
}

bool ExportDealers(const TDealerList &dealers, QChar separator, const QString &fileName)
{
    // The header comes first and uses the same separator as the lines. An empty dealer list
    // therefore still writes a file holding only the header.
    QStringList lines{TDealerList::HeaderText(separator)};
    for (int i = 0; i < dealers.Count(); ++i)
        lines << dealers.Items(i)->ToText(separator);
    // The result is exactly what SaveExchangeLines reports, so a failed write returns false.
    return SaveExchangeLines(fileName, lines);
}

// LBDealers is only a second name for the base class's List widget. The export button is placed
// before the clear button and runs Export through ConnectCheckedCommand.
TDealersDlg::TDealersDlg(TData &data, QWidget *opener)
    : TRecordListDlg(data, &TData::Dealers, DealerListTexts(), TImportKind::Dealers, opener)
    , LBDealers(List)
    , SBExport(MakeSpeedButton(QStringLiteral("sbExport"), QStringLiteral("E&xportieren.."),
                               QStringLiteral("Die Händlerliste als CSV-Datei exportieren")))
{
    setObjectName(QStringLiteral("dealersDlg"));
    LBDealers->setObjectName(QStringLiteral("lbDealers"));
    // Room for the address behind the name.
    LBDealers->setMinimumWidth(340);
    // The list follows the shared name order, so items cannot be moved by hand.
    SetMovable(false);
    SetSortedByName(true);
    InsertSpeedButton(SBExport, SBClear);
    ConnectCheckedCommand(*SBExport, *this, [this] { Export(); });
    // Refresh runs last, after sorting and the extra button are set up.
    Refresh();
}

TDealersDlg::~TDealersDlg() = default;

void TDealersDlg::DrawItem(QPainter &painter, const QRect &rect, TOwnerDrawState state, int index) const
{
    // The dealer is read straight from the data module's dealer list at the given index, with an
    // empty string and true passed through to DrawDealerItem.
    DrawDealerItem(painter, rect, state, true, QString(), m_data.Dealers().Items(index));
}

int TDealersDlg::DuplicateItem(int index)
{
    // A null source gives no copy, and EditCopy then receives nullptr. Otherwise the copy made by
    // AddCopy goes to EditCopy, whose result is returned.
    const TDealer *source = Records().Items(index);
    return EditCopy(source ? Records().AddCopy(source) : nullptr);
}

TFileResult TDealersDlg::LoadTakeOver(const QString &fileName, bool &outOfMemory)
{
    // The other file is loaded as a whole food table into the import lists, with false as the
    // third argument. The loader sets outOfMemory. MergeTakeOver later reads the dealers from
    // ImpDealers.
    return m_data.LoadFoodTable(fileName, m_data.ImpFoods(), false, &outOfMemory);
}

int TDealersDlg::MergeTakeOver(bool overwrite)
{
    TDealerList &dealers = m_data.Dealers();
    const TDealerList &imported = m_data.ImpDealers();
    // The bracket stays open for the whole merge, so the dealer list is changed inside one update.
    TUpdateBracket<TDealerList> bracket(dealers);
    // MergeByName receives the import count, a lookup by name in the current dealers, a step that
    // copies every field of the imported dealer into a match, and an add step that reports whether
    // the copy was made. It returns the count it computes.
    return MergeByName(
        imported.Count(), [&](int i) { return dealers.FindByName(imported.Items(i)->Name()); },
        [&](int i, TDealer &existing) { existing.AssignFrom(*imported.Items(i)); },
        [&](int i) { return dealers.AddCopy(imported.Items(i)) != nullptr; }, overwrite);
}

void TDealersDlg::Export()
{
    TFileDialogRequest &request = m_data.SaveDlg();
    // The save request is shared, so it is reset first to keep no field from an earlier dialog.
    request = TFileDialogRequest();
    request.Title = QStringLiteral("Händler exportieren");
    request.FileName = Settings.CSV_FileName;
    // The dialog starts in the folder of the last CSV file, or in no particular folder when none
    // is stored.
    request.InitialDir = Settings.CSV_FileName.isEmpty() ? QString() : QFileInfo(Settings.CSV_FileName).path();
    request.Filter = QStringLiteral("CSV-Dateien (*.csv)|*.csv|Alle Dateien (*.*)|*.*");
    request.DefaultExt = QStringLiteral("csv");
    if (!PromptService().SaveFileDialog(request))
        return;
    // The name is stored before writing, so it is remembered even when the export then fails.
    Settings.CSV_FileName = request.FileName;
    if (ExportDealers(m_data.Dealers(), Settings.CSVSeparator, request.FileName))
        PromptService().ShowInformation(QStringLiteral("Die Daten wurden erfolgreich exportiert."));
    else
        PromptService().ShowError(
            MessageWithReason(QStringLiteral("Fehler beim Export der Daten!"), WriteErrorText(request.FileName)));
}

void TDealersDlg::done(int result)
{
    // This runs on both OK and cancel, before the base class closes, so logos changed in the
    // dialog are rebuilt in every case.
    m_data.RebuildDealerImages();
    TMasterDataListDlg::done(result);
}
