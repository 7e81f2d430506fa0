/*
 * Editor for one food group's name, colour and symbol, built on the shared group editor. FillFrom
 * copies a group into the controls and WriteTo copies them back, touching the icon only when the
 * symbol has changed. NameTaken and DuplicateNameText serve the base class's check for a name that
 * another food group already has. The two file-dialog requests give the symbol its own load and
 * save filters.
 */
#include "foods/FoodGroupDlg.h"

#include "foods/MasterDataListDlg.h"
#include "model/FoodGroup.h"
#include "store/Data.h"

#include <QLineEdit>

QString DuplicateFoodGroupText(const QString &name)
{
    return NameTakenText(QStringLiteral("Eine Lebensmittelgruppe"), name);
}

TFoodGroupDlg::TFoodGroupDlg(TData &data, QWidget *opener)
    : TGroupEditorDlg(QStringLiteral("FoodGroup"), QStringLiteral("Lebensmittelgruppe"), TFoodGroup::NameLength,
                      opener)
    , m_data(data)
{
    setObjectName(QStringLiteral("foodGroupDlg"));
    SetPlacementSection(QStringLiteral("FoodGroupDlg"));
    setWindowTitle(QStringLiteral("Lebensmittelgruppe bearbeiten"));
    m_openRequest.Title = QStringLiteral("Symbol laden");
    // Each filter is a run of description and pattern pairs separated by '|'.
    m_openRequest.Filter = QStringLiteral("Bitmap-Dateien (*.bmp)|*.bmp|JPEG-Dateien (*.jpg;*.jpeg)|*.jpg;*.jpeg|"
                                         "GIF-Dateien (*.gif)|*.gif|Alle Dateien (*.*)|*.*");
    m_saveRequest.Title = QStringLiteral("Symbol speichern");
    m_saveRequest.Filter = QStringLiteral("Bitmap-Dateien (*.bmp)|*.bmp|Alle Dateien (*.*)|*.*");
    m_saveRequest.DefaultExt = QStringLiteral("bmp");
    EditName->setMinimumWidth(320);
}

TFoodGroupDlg::~TFoodGroupDlg() = default;

void TFoodGroupDlg::FillFrom(const TFoodGroup &group)
{
    EditName->setText(group.Name());
    SetColor(group.Color());
    ShowSymbol(group);
}

void TFoodGroupDlg::WriteTo(TFoodGroup &group) const
{
    group.SetName(EditName->text());
    group.SetColor(Color());
    // An unchanged symbol leaves the group's existing icon as it is.
    if (SymbolChanged())
        group.SetIcon(Symbol());
}

bool TFoodGroupDlg::NameTaken(const QString &name) const
{
    // The :: selects the free function, applied to the data's food groups; unqualified, the name
    // would find this member instead.
    return ::NameTaken(m_data.FoodGroups(), name);
}

QString TFoodGroupDlg::DuplicateNameText(const QString &name) const
{
    return DuplicateFoodGroupText(name);
}
