#pragma once

#include "foods/DealerDlg.h"
#include "foods/RecordListDlg.h"
#include "model/Dealer.h"

#include <QChar>

class QListWidget;
class QToolButton;

// "Händler bearbeiten": the dealers of the food table through the list pattern,
// in the shared name order, with their logos and addresses, and exported as a
// CSV file. Closing rebuilds the dealer pictures of the data module and the
// food table window.
class TDealersDlg : public TRecordListDlg<TDealerList, TDealerDlg> {
    Q_OBJECT
public:
    TDealersDlg(TData &data, QWidget *opener = nullptr);
    ~TDealersDlg() override;

    // Asks for the file, writes the header and one line per dealer in the
    // order of the data list and reports the outcome.
    void Export();

    void done(int result) override;

protected:
    void DrawItem(QPainter &painter, const QRect &rect, TOwnerDrawState state, int index) const override;
    int DuplicateItem(int index) override;
    TFileResult LoadTakeOver(const QString &fileName, bool &outOfMemory) override;
    int MergeTakeOver(bool overwrite) override;

private:
    QListWidget *LBDealers;
    QToolButton *SBExport;
};

// The texts of the dealer list.
[[nodiscard]] TMasterDataTexts DealerListTexts();
// The CSV file of the dealers: the header and one line per dealer in list
// order, Windows-1252 with CR LF, written through a temporary file. False when
// it could not be written.
[[nodiscard]] bool ExportDealers(const TDealerList &dealers, QChar separator, const QString &fileName);
