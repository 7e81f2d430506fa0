/*
 * Edits one person. ShowPerson fills the controls from the owned TPerson, and StorePerson writes
 * them back on OK. The weighings live apart in m_rows, a sorted vector that the list's row painter
 * and the weight chart both read by index. Every change to the rows ends in weightsChanged, which
 * sorts them again before refilling, so list positions keep matching m_rows. The energy and BMI
 * labels come from a scratch person filled from the current controls, so they show unsaved edits.
 * The portrait is held in m_picture and reaches the person only when m_pictureChanged is set.
 */
#include "diet/DBPersonDlg.h"

#include "controls/TypedTextLimit.h"
#include "controls/CommandDialog.h"
#include "controls/DialogButtons.h"
#include "controls/FormFill.h"
#include "controls/PlainText.h"
#include "controls/QZDateEdit.h"
#include "controls/RangeSpinBox.h"
#include "diet/ConsumptionControls.h"
#include "diet/WeightDlg.h"
#include "model/Person.h"
#include "model/PictureRoutines.h"
#include "platform/Clock.h"
#include "platform/DateTimeValue.h"
#include "platform/GermanFormat.h"
#include "store/Data.h"
#include "util/FileRoutines.h"
#include "util/ImageRoutines.h"
#include "util/PromptService.h"
#include "util/Settings.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The chart is painted from the editor's rows whenever Qt asks for it.
class TWeightChartView : public QWidget {
public:
    // Keeps a reference to the dialog's row vector, not a copy, so each paint shows the current
    // rows; whoever changes them must call update(), and the view must not outlive the vector.
    explicit TWeightChartView(const std::vector<TWeightRow> &rows)
        : m_rows(rows)
    {
        setObjectName(QStringLiteral("pbWeightHistory"));
        setStatusTip(QStringLiteral("Entwicklung des Körpergewichts"));
        setMinimumSize(300, 140);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        DrawWeightChart(painter, size(), m_rows, DateTimeValue::dayNumber(Clock::today()));
    }

private:
    const std::vector<TWeightRow> &m_rows;
};

void drawWeightRow(QPainter &painter, const QRect &rect, const TWeightRow &row)
{
    // The date column is as wide as a sample date with its colon, less 2 pixels, and dates are
    // right-aligned in it; the weight gets the rest after a 2-pixel gap, with 2 pixels left free
    // at the right edge.
    const int width = painter.fontMetrics().horizontalAdvance(QStringLiteral("88.88.8888: ")) - 2;
    const int flags = Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine;
    painter.drawText(QRect(rect.left(), rect.top(), width, rect.height()), flags, WeightRowDateText(row.Day));
    painter.drawText(QRect(rect.left() + width + 2, rect.top(), rect.width() - width - 4, rect.height()), flags,
                     WeightText(row.Grams));
}

} // namespace

// The frame is 4 pixels larger than the picture and has 2-pixel margins on each side, so the
// fixed-size label fills it exactly; the label stays hidden until ShowPortrait gets a non-null
// picture.
QWidget *MakePortraitBevel(QLabel *image)
{
    image->setObjectName(QStringLiteral("imgImage"));
    image->setFixedSize(TPerson::PictureWidth, TPerson::PictureHeight);
    image->setAlignment(Qt::AlignCenter);
    image->hide();
    auto *bevel = new QFrame;
    bevel->setFrameShape(QFrame::StyledPanel);
    bevel->setFixedSize(TPerson::PictureWidth + 4, TPerson::PictureHeight + 4);
    auto *layout = new QVBoxLayout(bevel);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(image);
    return bevel;
}

// The picture is scaled to fit inside the label with its aspect ratio kept and is centred, so a
// square picture in a label taller than wide fills the width and leaves bands above and below.
void ShowPortrait(QLabel *image, const QImage &picture)
{
    image->setVisible(!picture.isNull());
    if (picture.isNull())
        image->clear();
    else
        image->setPixmap(
            QPixmap::fromImage(picture.scaled(image->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

QString PictureSaveErrorText(const QString &fileName)
{
    return QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden.").arg(fileName);
}

// Each list button is created with the member it triggers. The chart view gets m_rows before the
// constructor body runs, but it reads the vector only when painted.
TDBPersonDlg::TDBPersonDlg(TData &data, QWidget *opener)
    : TDialogFrame(QStringLiteral("DBPerson"), opener)
    , EditName(new QLineEdit)
    , LBWeights(new QListWidget)
    , SBAddWeight(MakeListButton(this, QStringLiteral("sbAddWeight"), QStringLiteral("Hinzufügen.."),
                                 QStringLiteral("Ein Gewicht hinzufügen"), &TDBPersonDlg::AddWeight))
    , SBEditWeight(MakeListButton(this, QStringLiteral("sbEditWeight"), QStringLiteral("Bearbeiten.."),
                                  QStringLiteral("Das markierte Gewicht bearbeiten"), &TDBPersonDlg::EditWeight))
    , SBDelWeight(MakeListButton(this, QStringLiteral("sbDelWeight"), QStringLiteral("Löschen"),
                                 QStringLiteral("Die markierten Gewichte löschen"), &TDBPersonDlg::DeleteWeight))
    , SBClearWeights(MakeListButton(this, QStringLiteral("sbClearWeights"), QStringLiteral("Alle löschen"),
                                    QStringLiteral("Alle Gewichte löschen"), &TDBPersonDlg::ClearWeights))
    , SEHeight(new TRangeDoubleSpinBox(NumberRange::BodyHeight))
    , DEBirthday(new TQZDateEdit)
    , ComboGender(new QComboBox)
    , ImgImage(new TPlainLabel)
    , SBOpenImage(MakeListButton(this, QStringLiteral("sbOpenImage"), QStringLiteral("&Laden.."),
                                 QStringLiteral("Ein Bild aus einer Datei laden"), &TDBPersonDlg::OpenImage))
    , SBDeleteImage(MakeListButton(this, QStringLiteral("sbDeleteImage"), QStringLiteral("&Löschen"),
                                   QStringLiteral("Das Bild löschen"), &TDBPersonDlg::DeleteImage))
    , SBExportImage(MakeListButton(this, QStringLiteral("sbExportImage"), QStringLiteral("&Speichern.."),
                                   QStringLiteral("Das Bild in einer Bilddatei speichern"),
                                   &TDBPersonDlg::ExportImage))
    , LblBaseMetabolicRate(MakeValueLabel(QStringLiteral("lblBaseMetabolicRate")))
    , LblScaleUnit(new TPlainLabel)
    , LblBMI(MakeValueLabel(QStringLiteral("lblBMI")))
    , MenuScaleUnit(new TEnergyUnitMenu(data, this))
    , PBWeightHistory(new TWeightChartView(m_rows))
    , BtnOK(AddOkButton(*this))
    , BtnCancel(AddCancelButton(*this))
    , m_data(data)
    , m_person(std::make_unique<TPerson>())
{
    setObjectName(QStringLiteral("dbPersonDlg"));
    SetPlacementSection(QStringLiteral("DBPersonDlg"));
    setWindowTitle(QStringLiteral("Person bearbeiten"));
    EditName->setObjectName(QStringLiteral("editName"));
    EditName->setStatusTip(QStringLiteral("Name der Person"));
    // Typing is limited to the name width; StorePerson cuts to the same width again for text set
    // in other ways.
    LimitTypedText(*EditName, TPerson::NameWidth);
    LBWeights->setObjectName(QStringLiteral("lbWeights"));
    LBWeights->setUniformItemSizes(true);
    // The callback draws the m_rows entry at the painted row's index, so m_rows must stay in list
    // order; an index outside m_rows draws nothing.
    LBWeights->setItemDelegate(new TConsumptionRowDelegate(
        [this](QPainter &painter, const QRect &rect, int row) {
            if (row >= 0 && row < int(m_rows.size()))
                drawWeightRow(painter, rect, m_rows[std::size_t(row)]);
        },
        LBWeights));
    SEHeight->setObjectName(QStringLiteral("seHeight"));
    SEHeight->setStatusTip(QStringLiteral("Größe der Person in Metern"));
    SEHeight->setLocale(GermanFormat::locale());
    SEHeight->setDecimals(2);
    SEHeight->setSingleStep(0.01);
    SEHeight->setAlignment(Qt::AlignRight);
    DEBirthday->setObjectName(QStringLiteral("deBirthday"));
    DEBirthday->setStatusTip(QStringLiteral("Geburtsdatum der Person"));
    ComboGender->setObjectName(QStringLiteral("comboGender"));
    // The item index is the gender value: ShowPerson selects the person's gender as an index and
    // StorePerson casts the index back; only indices 1 and 2 give energy values in
    // updateEnergyValues.
    ComboGender->addItems({QStringLiteral("unbekannt"), QStringLiteral("weiblich"), QStringLiteral("männlich")});
    LblScaleUnit->setObjectName(QStringLiteral("lblScaleUnit"));
    LblScaleUnit->setText(EnergyUnitText + QStringLiteral("/Tag"));
    for (QLabel *label : {LblBaseMetabolicRate, LblBMI, LblScaleUnit})
        MenuScaleUnit->OpenOnClick(label);
    buildLayout();

    // A name change only checks the OK button again; changes of height, birthday or gender
    // recompute the energy labels and repaint the chart.
    connect(EditName, &QLineEdit::textChanged, this, &TDBPersonDlg::updateNameState);
    connect(SEHeight, &QDoubleSpinBox::valueChanged, this, &TDBPersonDlg::personDataChanged);
    connect(DEBirthday, &QLineEdit::textChanged, this, &TDBPersonDlg::personDataChanged);
    connect(ComboGender, &QComboBox::currentIndexChanged, this, &TDBPersonDlg::personDataChanged);
    connect(LBWeights, &QListWidget::itemSelectionChanged, this, &TDBPersonDlg::weightClicked);
    // A double-click edits only while the edit button is enabled, that is while a weighing is
    // selected.
    connect(LBWeights, &QListWidget::itemDoubleClicked, this, [this] {
        if (SBEditWeight->isEnabled())
            EditWeight();
    });
    // A unit change made anywhere relabels the unit and shows the energy value in the new unit.
    connect(&data, &TData::EnergyUnitChanged, this, [this] {
        LblScaleUnit->setText(EnergyUnitText + QStringLiteral("/Tag"));
        updateEnergyValues();
    });
    ShowPerson();
}

TDBPersonDlg::~TDBPersonDlg() = default;

void TDBPersonDlg::buildLayout()
{
    auto *weightButtons = new QVBoxLayout;
    weightButtons->setSpacing(2);
    for (QToolButton *button : {SBAddWeight, SBEditWeight, SBDelWeight, SBClearWeights})
        weightButtons->addWidget(button);
    weightButtons->addStretch(1);
    auto *weights = new QHBoxLayout;
    weights->addWidget(LBWeights, 1);
    weights->addLayout(weightButtons);
    auto *dataBox = new QGroupBox(QStringLiteral("Daten für die Berechnung des Energiebedarfs:"));
    auto *form = new QFormLayout(dataBox);
    form->addRow(QStringLiteral("Gewichte:"), weights);
    form->addRow(QStringLiteral("&Größe:"), WithUnit(SEHeight, new TPlainLabel(QStringLiteral("m"))));
    form->addRow(QStringLiteral("Geb&urtsdatum:"), DEBirthday);
    form->addRow(QStringLiteral("Ge&schlecht:"), ComboGender);

    auto *energy = new QFormLayout;
    energy->addRow(QStringLiteral("Grundumsatz:"), WithUnit(LblBaseMetabolicRate, LblScaleUnit));
    energy->addRow(QStringLiteral("BMI:"), WithUnit(LblBMI, new TPlainLabel(QStringLiteral("kg/m2"))));

    auto *chartBox = new QGroupBox(QStringLiteral("Entwicklung des Gewichts:"));
    auto *chart = new QVBoxLayout(chartBox);
    chart->addWidget(PBWeightHistory, 1);

    auto *nameRow = new QFormLayout;
    nameRow->addRow(QStringLiteral("&Name:"), EditName);
    auto *left = new QVBoxLayout;
    left->addLayout(nameRow);
    left->addWidget(dataBox);
    left->addLayout(energy);
    left->addWidget(chartBox, 1);
    auto *layout = new QHBoxLayout(Body());
    layout->setContentsMargins(8, 8, 8, 0);
    layout->addLayout(left, 1);
    layout->addWidget(buildPictureColumn());
}

QWidget *TDBPersonDlg::buildPictureColumn()
{
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(MakePortraitBevel(ImgImage), 0, Qt::AlignHCenter);
    for (QToolButton *button : {SBOpenImage, SBDeleteImage, SBExportImage})
        layout->addWidget(button);
    layout->addStretch(1);
    return column;
}

void TDBPersonDlg::showEvent(QShowEvent *event)
{
    TDialogFrame::showEvent(event);
    (void)FillFormAsShown(*this, [this] { ShowPerson(); });
}

// Copies the person into the controls and resets all derived state. The rows are sorted before the
// list is filled so that positions match, and the label and button refresh runs last because it
// reads the list and the other controls.
void TDBPersonDlg::ShowPerson()
{
    const TPerson &person = *m_person;
    EditName->setText(person.Name());
    m_rows.clear();
    for (int i = 0; i < person.WeightCount(); ++i)
        m_rows.push_back({person.Weights(i)->Date(), person.Weights(i)->Weight()});
    // Height is kept in centimetres and shown in metres: 178 becomes 1.78.
    SEHeight->setValue(person.Height() / 100.0);
    DEBirthday->SetDate(person.Birthday());
    // A gender value above 2 shows as the last entry, so such a person comes back with gender 2
    // after OK.
    ComboGender->setCurrentIndex(std::min(int(person.Gender()), 2));
    m_picture = person.HasPicture() ? person.Picture() : QImage();
    // Loading a person does not count as a picture change; only SetShownPicture and DeleteImage
    // set the flag.
    m_pictureChanged = false;
    showPicture();
    SortWeightRows(m_rows);
    fillWeightRows();
    personDataChanged();
    weightClicked();
}

// Writes into any person, not only Person(); updateEnergyValues uses it on a scratch person.
void TDBPersonDlg::StorePerson(TPerson &person) const
{
    person.SetName(EditName->text().left(TPerson::NameWidth));
    person.ClearWeights();
    // Of two rows of one day the later one stays.
    for (const TWeightRow &row : m_rows) {
        // Rows with a day of 0 or less are dropped.
        if (row.Day > 0)
            person.SetWeight(row.Day, row.Grams);
    }
    // Metres are rounded to whole centimetres: 1.785 gives 178.5 and then 179.
    person.SetHeight(std::uint16_t(std::lround(SEHeight->value() * 100.0)));
    person.SetBirthday(DateTimeValue::dayNumber(DEBirthday->Date()));
    person.SetGender(TGender(ComboGender->currentIndex()));
    // If the picture was not changed, the target keeps its own picture; a deleted picture clears
    // it and a new one replaces it.
    if (m_pictureChanged && m_picture.isNull())
        person.ClearPicture();
    else if (m_pictureChanged)
        person.SetPicture(m_picture);
    // Flags are always written as 0.
    person.SetFlags(0);
}

void TDBPersonDlg::FixName()
{
    EditName->setEnabled(false);
}

// Person() takes the controls' values only on OK; Cancel leaves it as it was loaded.
void TDBPersonDlg::accept()
{
    StorePerson(*m_person);
    TDialogFrame::accept();
}

void TDBPersonDlg::fillWeightRows()
{
    // The current row is kept by position, not by weighing, so after sorting or deleting a
    // different weighing may be current; if the position is past the new count, no row is current.
    const int current = LBWeights->currentRow();
    // Signals are blocked while the list is rebuilt, so weightClicked does not run on a
    // half-filled list; callers run it afterwards.
    const QSignalBlocker blocker(LBWeights);
    LBWeights->clear();
    // The item text only sets the row count; the painted rows come from m_rows.
    for (const TWeightRow &row : m_rows)
        LBWeights->addItem(QString::number(row.Day));
    if (current >= 0 && current < LBWeights->count())
        LBWeights->setCurrentRow(current);
}

int TDBPersonDlg::selectedWeightRow() const
{
    const QList<QListWidgetItem *> selected = LBWeights->selectedItems();
    return selected.isEmpty() ? -1 : LBWeights->row(selected.front());
}

// When editing, the selected index is taken before the dialog opens and the row at that index is
// replaced; weightsChanged then sorts again, so a changed date moves the row to its place.
void TDBPersonDlg::runWeightDialog(bool edit)
{
    const int row = selectedWeightRow();
    if (edit && row < 0)
        return;
    TWeightDlg dialog(this);
    dialog.setWindowTitle(edit ? QStringLiteral("Gewicht bearbeiten") : QStringLiteral("Gewicht hinzufügen"));
    dialog.SetPersonName(EditName->text());
    // The birthday is the earliest day the weighing dialog is given.
    dialog.SetMinDay(DEBirthday->Date());
    if (edit) {
        dialog.SetDay(m_rows[std::size_t(row)].Day);
        dialog.SetGrams(m_rows[std::size_t(row)].Grams);
    }
    if (ExecInCommand(dialog) != QDialog::Accepted)
        return;
    const TWeightRow entered{dialog.Day(), dialog.Grams()};
    if (edit)
        m_rows[std::size_t(row)] = entered;
    else
        m_rows.push_back(entered);
    weightsChanged();
}

void TDBPersonDlg::AddWeight()
{
    runWeightDialog(false);
}

void TDBPersonDlg::EditWeight()
{
    runWeightDialog(true);
}

// Removes only the first selected row.
void TDBPersonDlg::DeleteWeight()
{
    const int row = selectedWeightRow();
    if (row < 0)
        return;
    m_rows.erase(m_rows.begin() + row);
    weightsChanged();
}

void TDBPersonDlg::ClearWeights()
{
    m_rows.clear();
    weightsChanged();
}

// Sorting first keeps m_rows, the list and the chart in one order; weightClicked then sets the
// buttons and the energy values for the row now selected.
void TDBPersonDlg::weightsChanged()
{
    SortWeightRows(m_rows);
    fillWeightRows();
    weightClicked();
    PBWeightHistory->update();
}

void TDBPersonDlg::personDataChanged()
{
    updateEnergyValues();
    PBWeightHistory->update();
    updateNameState();
}

// OK needs a non-empty name; spaces alone count as a name.
void TDBPersonDlg::updateNameState()
{
    BtnOK->setEnabled(!EditName->text().isEmpty());
}

void TDBPersonDlg::weightClicked()
{
    const bool selected = selectedWeightRow() >= 0;
    SBEditWeight->setEnabled(selected);
    SBDelWeight->setEnabled(selected);
    SBClearWeights->setEnabled(!m_rows.empty());
    updateEnergyValues();
}

// Values appear only when a weighing is selected, the height is above 0, the birthday value is
// above 0 and the gender is 1 or 2; otherwise both labels are cleared. Energy need and BMI are
// taken on the selected weighing's day from a scratch person filled by StorePerson, using the
// method set in the settings.
void TDBPersonDlg::updateEnergyValues()
{
    const int row = selectedWeightRow();
    const int gender = ComboGender->currentIndex();
    double energy = 0;
    double bmi = 0;
    if (row >= 0 && SEHeight->value() > 0 && DEBirthday->Date() > 0 && (gender == 1 || gender == 2)) {
        TPerson probe;
        StorePerson(probe);
        const std::int32_t day = m_rows[std::size_t(row)].Day;
        energy = probe.EnergyNeed(day, TEnergyNeedMethod(Settings.MetabolicCalculationType));
        bmi = probe.BodyMassIndex(day);
    }
    // An energy below 1 counts as none. When CaloricScale is 1 the value goes through KJToKCal and
    // is shown grouped with no decimals; the BMI gets one decimal.
    if (energy < 1)
        LblBaseMetabolicRate->clear();
    else
        LblBaseMetabolicRate->setText(
            GermanFormat::numberGrouped(Settings.CaloricScale == 1 ? KJToKCal(energy) : energy, 0));
    if (bmi > 0)
        LblBMI->setText(GermanFormat::numberGrouped(bmi, 1));
    else
        LblBMI->clear();
}

void TDBPersonDlg::showPicture()
{
    ShowPortrait(ImgImage, m_picture);
    SBDeleteImage->setEnabled(!m_picture.isNull());
    SBExportImage->setEnabled(!m_picture.isNull());
}

// The picture is resampled to PortraitSize before it is stored; a null result keeps the previous
// picture and leaves the flag as it was.
void TDBPersonDlg::SetShownPicture(const QImage &picture)
{
    const QImage resampled = ResampleLanczos3(picture, PortraitSize(picture.size()));
    if (resampled.isNull())
        return;
    m_picture = resampled;
    m_pictureChanged = true;
    showPicture();
}

// The request is a reference into TData, so what it holds after the dialog stays there, and
// ExportImage reads the last opened file name from it.
void TDBPersonDlg::OpenImage()
{
    TFileDialogRequest &request = m_data.OpenPicDlg();
    if (!PromptService().OpenFileDialog(request))
        return;
    // A file that cannot be read leaves the picture as it was, without a message.
    SetShownPicture(ReadPictureFile(request.FileName, QSize(TPerson::PictureWidth, TPerson::PictureHeight)).Picture);
}

void TDBPersonDlg::DeleteImage()
{
    m_picture = QImage();
    m_pictureChanged = true;
    showPicture();
}

// The save dialog starts in the folder of the last opened picture, or in the open dialog's start
// folder when that name has no slash. It proposes the person's name with invalid file-name
// characters removed and .jpg added. A failed write names the file in an error; a cancelled dialog
// does nothing.
void TDBPersonDlg::ExportImage()
{
    if (m_picture.isNull())
        return;
    const QString openedFile = m_data.OpenPicDlg().FileName;
    const qsizetype slash = openedFile.lastIndexOf(QLatin1Char('/'));
    TFileDialogRequest &request = m_data.SavePicDlg();
    request.Title = QStringLiteral("Bild speichern");
    request.DefaultExt = QStringLiteral("jpg");
    request.OverwritePrompt = true;
    request.InitialDir = slash >= 0 ? openedFile.left(slash) : m_data.OpenPicDlg().InitialDir;
    request.FileName = AddPathDelimiter(request.InitialDir) + RemoveInvalidFileNameChars(EditName->text())
                       + QStringLiteral(".jpg");
    if (!PromptService().SaveFileDialog(request))
        return;
    if (!SaveAsJPEG(m_picture, request.FileName))
        PromptService().ShowError(PictureSaveErrorText(request.FileName));
}
