#pragma once

#include "foods/GroupEditorDlg.h"
#include "util/PromptService.h"

class TData;
class TFoodGroup;

// "Lebensmittelgruppe bearbeiten": the name, colour and symbol of one food
// group, with picture dialogs of its own. A caller fills it from a group
// (FillFrom) or leaves it empty for a new one, shows it and on OK writes
// it back (WriteTo); the icon changes only when a symbol was loaded or reset.
class TFoodGroupDlg : public TGroupEditorDlg {
    Q_OBJECT
public:
    TFoodGroupDlg(TData &data, QWidget *opener = nullptr);
    ~TFoodGroupDlg() override;

    void FillFrom(const TFoodGroup &group);
    void WriteTo(TFoodGroup &group) const;

    // The symbol's own file dialogs, apart from the program's picture dialogs.
    TFileDialogRequest &OpenRequest() override { return m_openRequest; }
    TFileDialogRequest &SaveRequest() override { return m_saveRequest; }

protected:
    [[nodiscard]] bool NameTaken(const QString &name) const override;
    [[nodiscard]] QString DuplicateNameText(const QString &name) const override;

private:
    TData &m_data;
    TFileDialogRequest m_openRequest;
    TFileDialogRequest m_saveRequest;
};

// The message for a name a food group has.
[[nodiscard]] QString DuplicateFoodGroupText(const QString &name);
