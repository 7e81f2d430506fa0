#pragma once

#include "foods/DBOriginDlg.h"
#include "foods/RecordListDlg.h"
#include "model/Origin.h"

// "Länder/Regionen bearbeiten": the origins of the open recipe database,
// sorted by name, maintained through the list pattern and the origin editor,
// and taken over from another recipe database. There is no order of their
// own to move in and no duplicating.
class TDBOriginsDlg : public TRecordListDlg<TOriginList, TDBOriginDlg> {
    Q_OBJECT
public:
    TDBOriginsDlg(TData &data, QWidget *opener = nullptr);
    ~TDBOriginsDlg() override;

protected:
    void DrawItem(QPainter &painter, const QRect &rect, TOwnerDrawState state, int index) const override;
    int DuplicateItem(int index) override;
    TFileResult LoadTakeOver(const QString &fileName, bool &outOfMemory) override;
    int MergeTakeOver(bool overwrite) override;
    void ModeShown(bool editMode) override;
};

// The texts of the origin list.
[[nodiscard]] TMasterDataTexts OriginListTexts();
