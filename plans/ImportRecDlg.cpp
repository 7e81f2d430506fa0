/*
 * Recipe import dialog. The user picks a source file, or the caller supplies exchange files, and
 * then chooses the options: recipe groups, food import and food groups, unit conversion, a source
 * and sections. fileNameChanged detects the format and enables the options it allows.
 * updateControls keeps panels and the Weiter button in line with the choices. start loads the
 * source into the data module's import lists through LoadSource, then opens TImportSelDlg, whose
 * result closes this dialog. Named checkable buttons and three text fields are read from the user
 * settings file on construction and written back on every close.
 */
#include "plans/ImportRecDlg.h"

#include "controls/TypedTextLimit.h"
#include "controls/CommandDialog.h"
#include "controls/DialogButtons.h"
#include "controls/DialogOwner.h"
#include "controls/FileNameEdit.h"
#include "controls/HelpRouter.h"
#include "controls/PlainText.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "plans/ImportSelDlg.h"
#include "store/Data.h"
#include "util/ExchangeFormatDetection.h"
#include "util/FileReadState.h"
#include "util/FileRoutines.h"
#include "util/IniList.h"
#include "util/ProgramFolders.h"
#include "util/ProgressScope.h"
#include "util/PromptService.h"
#include "util/Settings.h"
#include "util/WindowServices.h"
#include "util/WindowSlots.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString ImportSection = QStringLiteral("ImportRecDlg");
constexpr int NameLength = 80;

// Surrounding blanks go first, then one pair of enclosing double quotes: ` "a b.rez" ` gives `a
// b.rez`. A single `"` is kept because of the length check.
QString Unquoted(QString text)
{
    text = text.trimmed();
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
        text = text.mid(1, text.size() - 2);
    return text;
}

// The settings file names each control as its object name with a capital first letter.
QString SettingsKey(const QObject &control)
{
    // "cBConvertUnits" becomes "CBConvertUnits", while "RBRecNoGrpImport" stays as it is. An
    // unnamed control gives an empty key, which is why readSettings and writeSettings skip unnamed
    // buttons.
    QString key = control.objectName();
    if (!key.isEmpty())
        key[0] = key[0].toUpper();
    return key;
}

QRadioButton *Radio(const QString &name, const QString &text, QWidget *parent)
{
    auto *button = new QRadioButton(text, parent);
    button->setObjectName(name);
    return button;
}

// One choice keeps exactly one option checked. Qt's automatic exclusivity
// takes every radio button below the same parent, the nested group panel's
// too, and lets a second click uncheck the option it finds checked beside.
void ExclusiveChoice(QObject *owner, std::initializer_list<QRadioButton *> options)
{
    // A QButtonGroup is exclusive by default. Its owner deletes it along with the buttons' panel
    // or dialog.
    auto *choice = new QButtonGroup(owner);
    for (QRadioButton *option : options)
        choice->addButton(option);
}

} // namespace

TImportRecDlg::TImportRecDlg(TData &data, QWidget *parent) : QDialog(parent), m_data(data)
{
    setObjectName(QStringLiteral("importRecDlg"));
    setWindowTitle(QStringLiteral("Rezepte importieren"));
    buildControls();
    readSettings();
    connect(FEFileName, &TBrowseEdit::OnChange, this, &TImportRecDlg::fileNameChanged);
}

// Builds the "new group" and "existing group" pair for foods or recipes, with "existing" checked
// first. The controls are stored in the matching members, so both calls must run before
// updateControls, eventFilter or chosenGroup use them.
QWidget *TImportRecDlg::buildGroupChoice(bool foods)
{
    auto *panel = new QWidget(this);
    panel->setObjectName(foods ? QStringLiteral("panelFoodGroup") : QStringLiteral("panelRecGroup"));
    const QString prefix = foods ? QStringLiteral("Food") : QStringLiteral("Rec");
    QRadioButton *create = Radio(QStringLiteral("RB%1CreateGroup").arg(prefix), QStringLiteral("Eine neue Gruppe erstellen:"), panel);
    auto *name = new QLineEdit(panel);
    name->setObjectName(QStringLiteral("edit%1GroupName").arg(foods ? QStringLiteral("Food") : QStringLiteral("Rec")));
    LimitTypedText(*name, NameLength);
    QRadioButton *existing = Radio(QStringLiteral("RB%1ExistingGroup").arg(prefix), QStringLiteral("Vorhandene Gruppe:"), panel);
    existing->setChecked(true);
    ExclusiveChoice(panel, {create, existing});
    auto *list = new QListWidget(panel);
    list->setObjectName(QStringLiteral("lB%1Groups").arg(prefix));
    if (foods) {
        for (int i = 0; i < m_data.FoodGroups().Count(); ++i) {
            const TFoodGroup *group = m_data.FoodGroups().Items(i);
            auto *item = new QListWidgetItem(group->Name(), list);
            // Each list entry is coloured with its group's colour.
            item->setBackground(group->Color());
        }
    } else {
        for (int i = 0; i < m_data.RecipeGroups().Count(); ++i) {
            const TRecipeGroup *group = m_data.RecipeGroups().Items(i);
            auto *item = new QListWidgetItem(group->Name(), list);
            item->setBackground(group->Color());
        }
    }
    auto *layout = new QGridLayout(panel);
    layout->setContentsMargins(16, 0, 0, 0);
    layout->addWidget(create, 0, 0);
    layout->addWidget(name, 0, 1);
    layout->addWidget(existing, 1, 0, Qt::AlignTop);
    layout->addWidget(list, 1, 1);
    // The filters let a click into the name field or the list check the radio button that belongs
    // to it. On a list, mouse presses arrive at the viewport, not the widget.
    name->installEventFilter(this);
    list->viewport()->installEventFilter(this);
    // Each click toggles both buttons, so updateControls runs twice. It only sets state from the
    // current choices, so the repeat is harmless.
    for (QObject *control : {static_cast<QObject *>(create), static_cast<QObject *>(existing)})
        connect(static_cast<QRadioButton *>(control), &QRadioButton::toggled, this, &TImportRecDlg::updateControls);
    connect(name, &QLineEdit::textChanged, this, &TImportRecDlg::updateControls);
    connect(list, &QListWidget::currentRowChanged, this, &TImportRecDlg::updateControls);
    if (foods) {
        RBFoodCreateGroup = create;
        EditFoodGroupName = name;
        RBFoodExistingGroup = existing;
        LBFoodGroups = list;
    } else {
        RBRecCreateGroup = create;
        EditRecGroupName = name;
        RBRecExistingGroup = existing;
        LBRecGroups = list;
    }
    return panel;
}

void TImportRecDlg::buildControls()
{
    LblSource = new TPlainLabel(this);
    LblSource->setObjectName(QStringLiteral("lblSource"));
    LblSource->setWordWrap(true);
    QFont bold = LblSource->font();
    bold.setBold(true);
    LblSource->setFont(bold);
    // Stays hidden unless SetExchangeMode shows it, which hides the file panel instead.
    LblSource->setVisible(false);

    PanelSource = new QWidget(this);
    PanelSource->setObjectName(QStringLiteral("panelSource"));
    FEFileName = new TFileNameEdit(PanelSource);
    FEFileName->setObjectName(QStringLiteral("fEFileName"));
    FEFileName->SetFilter(QStringLiteral(
        "Alle Rezeptdateien (*.rez;*.cml;*.mm;*.rk;*.ref)|*.rez;*.cml;*.mm;*.rk;*.ref|Rezeptdatenbanken (*.rez)|*.rez|"
        "CookML-Dateien (*.cml)|*.cml|MealMaster-Dateien (*.mm)|*.mm|RezKonv-Dateien (*.rk)|*.rk|"
        "Rezept-Austauschdateien (*.ref)|*.ref|Alle Dateien (*.*)|*.*"));
    // The label shows the unknown format's name until a file is chosen.
    LblFileFormat = new TPlainLabel(RecipeFormatName(TRecipeFormat::Unknown).Name, PanelSource);
    LblFileFormat->setObjectName(QStringLiteral("lblFileFormat"));
    LblFileFormat->setFont(bold);
    auto *sourceLayout = new QGridLayout(PanelSource);
    sourceLayout->setContentsMargins(0, 0, 0, 0);
    sourceLayout->addWidget(new TPlainLabel(QStringLiteral("Rezepte aus dieser Datei importieren:"), PanelSource), 0,
                            0, 1, 2);
    sourceLayout->addWidget(FEFileName, 1, 0, 1, 2);
    sourceLayout->addWidget(new TPlainLabel(QStringLiteral("Dateiformat:"), PanelSource), 2, 0);
    sourceLayout->addWidget(LblFileFormat, 2, 1);

    RBRecNoGrpImport = Radio(QStringLiteral("RBRecNoGrpImport"), QStringLiteral("Keine Rezeptgruppen importieren"), this);
    RBRecNoGrpImport->setChecked(true);
    RBRecGrpImport = Radio(QStringLiteral("RBRecGrpImport"), QStringLiteral("Auch Rezeptgruppen importieren"), this);
    RBRecUseGrp = Radio(QStringLiteral("RBRecUseGrp"), QStringLiteral("Importierte Rezepte zu dieser Gruppe hinzufügen:"), this);
    // The three recipe options get a group of their own at dialog level. The new/existing pair
    // inside PanelRecGroup has its own group.
    ExclusiveChoice(this, {RBRecNoGrpImport, RBRecGrpImport, RBRecUseGrp});
    PanelRecGroup = buildGroupChoice(false);
    auto *recipeGroups = new QWidget(this);
    auto *recipeGroupLayout = new QVBoxLayout(recipeGroups);
    recipeGroupLayout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *control : {static_cast<QWidget *>(RBRecNoGrpImport), static_cast<QWidget *>(RBRecGrpImport),
                             static_cast<QWidget *>(RBRecUseGrp), PanelRecGroup})
        recipeGroupLayout->addWidget(control);

    CBConvertUnits = new QCheckBox(QStringLiteral("US-&Maßeinheiten in metrische Einheiten umwandeln"), this);
    CBConvertUnits->setObjectName(QStringLiteral("cBConvertUnits"));
    // Meal-Master's units are American ones: the paste always converts them, and
    // a file import does too until the user says otherwise.
    CBConvertUnits->setChecked(true);
    CBSetSource = new QCheckBox(QStringLiteral("Allen Rezepten diese Quelle zuweisen:"), this);
    CBSetSource->setObjectName(QStringLiteral("cBSetSource"));
    EditSource = new QLineEdit(this);
    EditSource->setObjectName(QStringLiteral("editSource"));
    LimitTypedText(*EditSource, NameLength);
    CBAllowSections = new QCheckBox(QStringLiteral("Abschnitte in Zutaten und Arbeitsschritten zulassen"), this);
    CBAllowSections->setObjectName(QStringLiteral("cBAllowSections"));
    CBImportFoods = new QCheckBox(QStringLiteral("Die &Lebensmittel aus den Rezeptzutaten importieren"), this);
    CBImportFoods->setObjectName(QStringLiteral("cBImportFoods"));

    PanelFoods = new QWidget(this);
    PanelFoods->setObjectName(QStringLiteral("panelFoods"));
    RBFoodNoGrpImport = Radio(QStringLiteral("RBFoodNoGrpImport"), QStringLiteral("Keine Lebensmittelgruppen importieren"), PanelFoods);
    RBFoodNoGrpImport->setChecked(true);
    RBFoodGrpImport = Radio(QStringLiteral("RBFoodGrpImport"), QStringLiteral("Auch Lebensmittelgruppen importieren"), PanelFoods);
    RBFoodUseGrp = Radio(QStringLiteral("RBFoodUseGrp"), QStringLiteral("Lebensmittel zu dieser Gruppe hinzufügen:"), PanelFoods);
    ExclusiveChoice(this, {RBFoodNoGrpImport, RBFoodGrpImport, RBFoodUseGrp});
    PanelFoodGroup = buildGroupChoice(true);
    // buildGroupChoice made the panel a child of the dialog. Moving it into PanelFoods makes it
    // hide along with the food options.
    PanelFoodGroup->setParent(PanelFoods);
    auto *foodLayout = new QVBoxLayout(PanelFoods);
    foodLayout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *control : {static_cast<QWidget *>(RBFoodNoGrpImport), static_cast<QWidget *>(RBFoodGrpImport),
                             static_cast<QWidget *>(RBFoodUseGrp), PanelFoodGroup})
        foodLayout->addWidget(control);
    foodLayout->addStretch();

    BtnStart = new QPushButton(QStringLiteral("&Weiter"), this);
    BtnStart->setObjectName(QStringLiteral("btnStart"));
    BtnStart->setDefault(true);
    BtnStart->setToolTip(QStringLiteral("Das Dialogfenster schließen und mit dem Import fortfahren"));
    BtnCancel = new QPushButton(QStringLiteral("&Abbruch"), this);
    BtnCancel->setObjectName(QStringLiteral("btnCancel"));
    BtnCancel->setToolTip(QStringLiteral("Das Dialogfenster schließen und nichts importieren"));
    BtnHelp = new QPushButton(QStringLiteral("&Hilfe"), this);
    BtnHelp->setObjectName(QStringLiteral("btnHelp"));
    ConnectCheckedCommand(*BtnStart, *this, [this] { start(); });
    ConnectCancelCommand(*BtnCancel, *this);
    ConnectCheckedCommand(*BtnHelp, *this, [this] { showHelp(); });

    // These toggles change visibility or whether Weiter can be pressed. The unit and section boxes
    // do neither, so they are not connected.
    for (QAbstractButton *button :
         {static_cast<QAbstractButton *>(RBRecNoGrpImport), static_cast<QAbstractButton *>(RBRecGrpImport),
          static_cast<QAbstractButton *>(RBRecUseGrp), static_cast<QAbstractButton *>(RBFoodNoGrpImport),
          static_cast<QAbstractButton *>(RBFoodGrpImport), static_cast<QAbstractButton *>(RBFoodUseGrp),
          static_cast<QAbstractButton *>(CBImportFoods), static_cast<QAbstractButton *>(CBSetSource)})
        connect(button, &QAbstractButton::toggled, this, &TImportRecDlg::updateControls);

    auto *options = new QVBoxLayout;
    options->addWidget(recipeGroups);
    options->addWidget(CBConvertUnits);
    options->addWidget(CBSetSource);
    options->addWidget(EditSource);
    options->addWidget(CBAllowSections);
    options->addWidget(CBImportFoods);
    options->addStretch();
    auto *columns = new QHBoxLayout;
    columns->addLayout(options);
    columns->addWidget(PanelFoods);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BtnHelp);
    buttons->addStretch();
    buttons->addWidget(BtnStart);
    buttons->addWidget(BtnCancel);
    auto *layout = new QVBoxLayout(this);
    // The fixed size constraint makes the dialog grow and shrink with its layout as panels are
    // shown or hidden. The user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(LblSource);
    layout->addWidget(PanelSource);
    layout->addLayout(columns);
    layout->addLayout(buttons);
}

void TImportRecDlg::SetExchangeMode(const QStringList &files, const QString &sourceText)
{
    // In exchange mode the format is fixed to ExchangeFile and the file field is hidden.
    // fileNameChanged then skips detection.
    m_exchangeMode = true;
    m_exchangeFiles = files;
    m_fileFormat = TRecipeFormat::ExchangeFile;
    LblSource->setText(sourceText);
    LblSource->setVisible(true);
    PanelSource->setVisible(false);
    RBRecNoGrpImport->setText(QStringLiteral("Rezepte keiner Gruppe zuweisen"));
    RBRecGrpImport->setText(QStringLiteral("Rezepte ihrer ursprünglichen Gruppe zuweisen"));
    RBFoodNoGrpImport->setText(QStringLiteral("Lebensmittel keiner Gruppe zuweisen"));
    RBFoodGrpImport->setText(QStringLiteral("Lebensmittel ihrer ursprünglichen Gruppe zuweisen"));
    // Runs the enabling rules for ExchangeFile: unit conversion is off and sections are off.
    fileNameChanged();
}

void TImportRecDlg::fileNameChanged()
{
    if (m_exchangeMode) {
        m_sourceFileName.clear();
    } else {
        m_sourceFileName = Unquoted(FEFileName->Text());
        // An empty field gives Unknown, which keeps Weiter disabled.
        m_fileFormat = m_sourceFileName.isEmpty() ? TRecipeFormat::Unknown : DetectRecipeFileFormat(m_sourceFileName);
        QString text = RecipeFormatName(m_fileFormat).Name;
        if (m_fileFormat == TRecipeFormat::ExchangeFile) {
            // For an exchange file the data module may name the recipe in it. When it does, the
            // label shows that name after the format.
            const QString name = m_data.GetExchangeFileRecipeName(m_sourceFileName);
            if (!name.isEmpty())
                text += QStringLiteral(" (Rezept: %1)").arg(name);
        }
        LblFileFormat->setText(text);
    }
    // Only MealMaster and the RezKonv variants can convert units. A disabled box keeps its check,
    // but ChosenOptions ignores it.
    const bool unitsConvertible = m_fileFormat == TRecipeFormat::MealMaster || m_fileFormat == TRecipeFormat::RezKonv
                                  || m_fileFormat == TRecipeFormat::RezKonvEnglish;
    CBConvertUnits->setEnabled(unitsConvertible);
    // Sections are not offered for Kulinaro databases or exchange files.
    CBAllowSections->setEnabled(m_fileFormat != TRecipeFormat::Kulinaro && m_fileFormat != TRecipeFormat::ExchangeFile);
    updateControls();
}

void TImportRecDlg::updateControls()
{
    PanelRecGroup->setVisible(RBRecUseGrp->isChecked());
    EditRecGroupName->setEnabled(RBRecCreateGroup->isChecked());
    // The list also stays disabled when showEvent disabled the "existing" option because there are
    // no groups.
    LBRecGroups->setEnabled(RBRecExistingGroup->isChecked() && RBRecExistingGroup->isEnabled());
    PanelFoods->setVisible(CBImportFoods->isChecked());
    PanelFoodGroup->setVisible(RBFoodUseGrp->isChecked());
    EditFoodGroupName->setEnabled(RBFoodCreateGroup->isChecked());
    LBFoodGroups->setEnabled(RBFoodExistingGroup->isChecked() && RBFoodExistingGroup->isEnabled());
    EditSource->setEnabled(CBSetSource->isChecked());
    // This is true when "use group" is not chosen, or when a group name results. For example, with
    // "use group" and "new group" checked and the name "  ", the trimmed text is empty and Weiter
    // stays disabled. The food check counts only when food import is on.
    const auto groupChosen = [this](bool foods) {
        QRadioButton *use = foods ? RBFoodUseGrp : RBRecUseGrp;
        return !use->isChecked() || !chosenGroup(foods).isEmpty();
    };
    BtnStart->setEnabled(m_fileFormat != TRecipeFormat::Unknown && groupChosen(false)
                         && (!CBImportFoods->isChecked() || groupChosen(true)));
}

// Empty unless "use group" is chosen. Otherwise this gives the trimmed new name or the current
// list entry's text, and an empty string when no entry is current.
QString TImportRecDlg::chosenGroup(bool foods) const
{
    if (!(foods ? RBFoodUseGrp : RBRecUseGrp)->isChecked())
        return {};
    if ((foods ? RBFoodCreateGroup : RBRecCreateGroup)->isChecked())
        return (foods ? EditFoodGroupName : EditRecGroupName)->text().trimmed();
    const QListWidgetItem *item = (foods ? LBFoodGroups : LBRecGroups)->currentItem();
    return item ? item->text() : QString();
}

bool TImportRecDlg::eventFilter(QObject *watched, QEvent *event)
{
    // The click is still passed on, so it also reaches the field or the list. The "existing"
    // option is not forced on while it is disabled.
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == EditRecGroupName)
            RBRecCreateGroup->setChecked(true);
        else if (watched == LBRecGroups->viewport() && RBRecExistingGroup->isEnabled())
            RBRecExistingGroup->setChecked(true);
        else if (watched == EditFoodGroupName)
            RBFoodCreateGroup->setChecked(true);
        else if (watched == LBFoodGroups->viewport() && RBFoodExistingGroup->isEnabled())
            RBFoodExistingGroup->setChecked(true);
    }
    return QDialog::eventFilter(watched, event);
}

// Sections and unit conversion count only while their boxes are enabled. A check left over from a
// format that does not allow them is dropped.
TImportOptions TImportRecDlg::ChosenOptions() const
{
    TImportOptions options;
    if (CBImportFoods->isChecked())
        options |= TImportOption::Foods;
    if (RBRecGrpImport->isChecked())
        options |= TImportOption::RecipeGroups;
    if (RBFoodGrpImport->isChecked())
        options |= TImportOption::FoodGroups;
    if (CBAllowSections->isEnabled() && CBAllowSections->isChecked())
        options |= TImportOption::Sections;
    if (CBConvertUnits->isEnabled() && CBConvertUnits->isChecked())
        options |= TImportOption::ConvertUSUnits;
    return options;
}

QString TImportRecDlg::LoadSource(QString &mainRecipeName)
{
    // The file already open as the current recipe database is refused before anything is cleared
    // or loaded.
    if (!m_sourceFileName.isEmpty() && !Settings.Current_FileName.isEmpty()
        && SameFilePath(m_sourceFileName, Settings.Current_FileName))
        return QStringLiteral("Die Datei \"%1\" ist bereits als Rezeptdatenbank geöffnet.").arg(m_sourceFileName);
    const QString source = CBSetSource->isChecked() ? EditSource->text() : QString();
    const QString recipeGroup = chosenGroup(false);
    const QString foodGroup = CBImportFoods->isChecked() ? chosenGroup(true) : QString();
    // Import_FileName remembers the last import file. In exchange mode the source name is empty,
    // so the old value stands until the exchange case below sets it.
    if (!m_sourceFileName.isEmpty())
        Settings.Import_FileName = m_sourceFileName;
    const TImportOptions options = ChosenOptions();
    const QString fileName = Settings.Import_FileName;
    QString error;
    switch (m_fileFormat) {
    // Loads into the import recipes and the import person list with the chosen group, source and
    // options.
    case TRecipeFormat::Kulinaro:
        // Out of memory the message says so: the file is not damaged.
        if (m_data.LoadRecipeFile(fileName, m_data.ImpRecipes(), &m_data.ImpPersonList(), recipeGroup, source, options)
            != TFileResult::Success)
            error = m_data.DatabaseReadErrorText(fileName);
        break;
    case TRecipeFormat::CookML:
    case TRecipeFormat::MealMaster:
    case TRecipeFormat::RezKonv:
    case TRecipeFormat::RezKonvEnglish: {
        // Recipes of an earlier import would otherwise be offered again.
        m_data.ImpRecipes().Clear();
        // The progress box lives until the end of this case and is handed to the import so it can
        // report into it.
        const TProgressScope progress(QStringLiteral("Rezeptdatei einlesen"), 0);
        if (m_data.ImportRecipesFromFile(fileName, m_fileFormat, &progress.Box(), options, source, recipeGroup,
                                         m_data.ImpRecipes())
            != TFileResult::Success) {
            // The read error comes first, followed by the data module's own import message after a
            // blank line when there is one.
            error = ReadErrorText(fileName);
            if (!m_data.ImportErrorText().isEmpty())
                error += QStringLiteral("\n\n") + m_data.ImportErrorText();
        } else if (m_data.ImpRecipes().Count() == 0) {
            // A file that gave nothing says why.
            error = m_data.ImportErrorText();
        }
        break;
    }
    case TRecipeFormat::ExchangeFile: {
        // The foods and the dropped-picture state are reset too, since exchange files bring foods
        // and pictures with them.
        m_data.ImpRecipes().Clear();
        m_data.ImpFoods().Clear();
        m_data.ResetImportDroppedPictures();
        QStringList files = m_exchangeFiles;
        // Without a list from the caller, the file field is used if it names an existing file.
        if (files.isEmpty() && QFileInfo(Unquoted(FEFileName->Text())).isFile())
            files << Unquoted(FEFileName->Text());
        if (files.isEmpty())
            return QStringLiteral("Es wurde keine Austauschdatei gefunden.");
        const TExchangeFileImport import{source, recipeGroup, foodGroup, options};
        // Files are read from last to first, so the first file is read last. error keeps only the
        // message of the last failure met, which is the earliest failing file in list order.
        for (qsizetype i = files.size() - 1; i >= 0; --i) {
            const QString &file = files.at(i);
            bool outOfMemory = false;
            if (!QFileInfo(file).isFile())
                error = QStringLiteral("Die Datei \"%1\" existiert nicht.").arg(file);
            else if (m_data.LoadExchangeFile(file, import, mainRecipeName, &outOfMemory) != TFileResult::Success)
                error = ReadStoppedText(QStringLiteral("Fehler beim Lesen der Datei \"%1\".").arg(file), outOfMemory);
        }
        // The first file becomes the import file and decides the food table's name below.
        Settings.Import_FileName = files.constFirst();
        break;
    }
    default:
        // Unknown and any other format return here, before the food table is looked at.
        return QStringLiteral("Die Datei \"%1\" hat kein bekanntes Format.").arg(fileName);
    }
    // The exchange files name the import file only now.
    const QFileInfo imported(Settings.Import_FileName);
    // The food table sits beside the import file with the same complete base name:
    // "/r/koch.buch.mm" gives "/r/koch.buch.leb".
    const QString foodTable = imported.path() + QLatin1Char('/') + imported.completeBaseName() + QStringLiteral(".leb");
    if (options.testFlag(TImportOption::Foods) && QFileInfo(foodTable).isFile())
        (void)m_data.LoadFoodTable(foodTable, m_data.ImpFoods(), false);
    return error;
}

void TImportRecDlg::start()
{
    QString mainRecipeName;
    const QString error = LoadSource(mainRecipeName);
    // Any error is shown and ends the dialog as rejected. done still writes the settings.
    if (!error.isEmpty()) {
        PromptService().ShowError(error);
        done(QDialog::Rejected);
        return;
    }
    // The selection dialog gets the same options and the main recipe name. Its result becomes this
    // dialog's result.
    TImportSelDlg selection(m_data, this);
    selection.Options = ChosenOptions();
    selection.MainRecipeName = mainRecipeName;
    selection.FromExchangeFiles = m_fileFormat == TRecipeFormat::ExchangeFile;
    done(ExecInPlace(selection));
}

void TImportRecDlg::readSettings()
{
    TIniList ini;
    (void)ini.LoadFromFile(UserSettingsFile());
    // findChildren also reaches the radio buttons inside the nested panels, and non-checkable push
    // buttons are skipped. In an exclusive group, unchecking the checked button does nothing, so
    // the option stored as true wins whatever order the buttons come in.
    const QList<QAbstractButton *> buttons = findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons)
        if (button->isCheckable() && !button->objectName().isEmpty())
            button->setChecked(ini.ReadBool(ImportSection, SettingsKey(*button), button->isChecked()));
    for (QLineEdit *edit : {EditRecGroupName, EditSource, EditFoodGroupName})
        edit->setText(ini.ReadString(ImportSection, SettingsKey(*edit), QString()));
}

void TImportRecDlg::writeSettings() const
{
    UpdateIniFile(UserSettingsFile(), [&](TIniList &ini) {
        const QList<QAbstractButton *> buttons = findChildren<QAbstractButton *>();
        for (QAbstractButton *button : buttons)
            if (button->isCheckable() && !button->objectName().isEmpty())
                ini.WriteBool(ImportSection, SettingsKey(*button), button->isChecked());
        for (QLineEdit *edit : {EditRecGroupName, EditSource, EditFoodGroupName})
            ini.WriteString(ImportSection, SettingsKey(*edit), edit->text());
    });
}

void TImportRecDlg::showEvent(QShowEvent *event)
{
    // The "existing group" options are reset on every show, from whether any groups exist now.
    BtnHelp->setVisible(HelpAvailable());
    RBRecExistingGroup->setEnabled(m_data.RecipeGroups().Count() > 0);
    RBFoodExistingGroup->setEnabled(m_data.FoodGroups().Count() > 0);
    // Rechecks format and enabling on each show, also for a file set with SetImportFile before
    // exec.
    fileNameChanged();
    QDialog::showEvent(event);
}

void TImportRecDlg::done(int result)
{
    // Settings are written on every close, whether by Weiter, Abbruch or an error in start.
    writeSettings();
    QDialog::done(result);
}

void TImportRecDlg::showHelp()
{
    // The file panel is visible only outside exchange mode, which picks the topic. With help
    // unavailable the button is hidden and F1 does nothing.
    if (BtnHelp->isVisible())
        HelpRouter().ShowTopic(PanelSource->isVisible() ? QStringLiteral("Dlg_Import") : QStringLiteral("Dlg_Exchange"));
}

void TImportRecDlg::keyPressEvent(QKeyEvent *event)
{
    // F1 is taken here; every other key keeps the dialog's default handling.
    if (event->key() == Qt::Key_F1) {
        showHelp();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TImportRecDlg::SetImportFile(const QString &fileName)
{
    FEFileName->SetFileName(fileName);
}

TWindowSlotScope RegisterRecipeImport(TWindowSlots &slots)
{
    TWindowSlotScope scope;
    // Exchange mode takes the caller's files and source text; otherwise the given file goes into
    // the file field. The slot reports true only when the dialog was accepted.
    scope.Fill(slots.Documents.ImportRecipes, [](TRecipeImportRequest &request, QWidget *opener) {
        TImportRecDlg dialog(Data(), opener);
        if (request.ExchangeMode)
            dialog.SetExchangeMode(request.Files, request.SourceText);
        else
            dialog.SetImportFile(request.FileName);
        return ExecInPlace(dialog) == QDialog::Accepted;
    });
    // singleName is set only when exactly one recipe is checked. The slot returns true on any
    // accepted selection.
    scope.Fill(slots.Documents.SelectImportedRecipes, [](QString &singleName) {
        // The slot gets no opener, so the prompt owner becomes the parent.
        TImportSelDlg dialog(Data(), PromptOwner());
        if (ExecInPlace(dialog) != QDialog::Accepted)
            return false;
        if (dialog.CheckedCount() == 1)
            if (const TRecipe *recipe = dialog.GetFirstCheckedRecipe())
                singleName = recipe->Name();
        return true;
    });
    return scope;
}
