/*
 * Builds the recipe edit dialog's copy, cut, paste and select-all commands and the context menu of
 * its data fields, keeps their enabled states current, and carries the commands out. Recipes,
 * ingredients, foods and steps go through the program clipboard from m_data, while plain text, RTF
 * and RezKonv text go through the system clipboard. Each command reads the focused widget or the
 * selected rows, hands the work to m_rows or m_data, and then calls the list change handlers and
 * EditNameChange. CreateEditCommands must run after the dialog's menus, toolbar and widgets exist,
 * because it inserts into them and wires their signals to UpdateEditActions.
 */
#include "recipes/RecEditDlg.h"

#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "platform/RtfClipboard.h"
#include "recipes/UnitsReplaceDlg.h"
#include "store/ClipboardList.h"
#include "store/Data.h"
#include "store/ExchangeText.h"
#include "store/ImportOptions.h"
#include "store/RecipeRendering.h"
#include "util/ExchangeFormatDetection.h"
#include "util/PromptService.h"
#include "util/Settings.h"
#include "util/WindowServices.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>

#include <exception>
#include <vector>

namespace {

// True only when the system clipboard has MIME data whose text is non-empty; the enabled states
// and ClipboardText both rely on it.
bool SystemClipboardHasText()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText() && !data->text().isEmpty();
}

QStringList TextLines(const QString &text)
{
    // "\r\n" comes first in the alternation so that a CRLF pair gives one break, not two. For
    // example, "a\r\nb" gives ["a","b"], while a trailing newline leaves a last empty entry: "a\n"
    // gives ["a",""].
    return text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
}

// The editable combo box a widget belongs to: the box itself or its line edit.
QComboBox *EditableCombo(QWidget *widget)
{
    // When the editable part of a combo box has focus, focusWidget() returns the combo's line
    // edit, so its parent is checked too.
    auto *combo = qobject_cast<QComboBox *>(widget);
    if (!combo && widget)
        combo = qobject_cast<QComboBox *>(widget->parentWidget());
    // Non-editable combos and combos without a line edit give null, so callers fall through to the
    // QLineEdit and QPlainTextEdit cases.
    return combo && combo->isEditable() && combo->lineEdit() ? combo : nullptr;
}

// The combo test must come first, because a combo's line edit is also a QLineEdit. The result is
// empty for other widgets and when nothing is selected; callers here only test it for emptiness.
QString SelectedTextOf(QWidget *widget)
{
    if (QComboBox *combo = EditableCombo(widget))
        return combo->lineEdit()->selectedText();
    if (auto *line = qobject_cast<QLineEdit *>(widget))
        return line->selectedText();
    if (auto *memo = qobject_cast<QPlainTextEdit *>(widget))
        return memo->textCursor().selectedText();
    return {};
}

bool IsTextField(QWidget *widget)
{
    // Decides whether MenuDataPopup takes its copy and paste states from the text selection and
    // system clipboard or from the program clipboard.
    return EditableCombo(widget) || qobject_cast<QLineEdit *>(widget) || qobject_cast<QPlainTextEdit *>(widget);
}

TImportOptions PasteImportOptions(TRecipeFormat format)
{
    // Recipe groups and sections are always imported; only MealMaster text also gets
    // ConvertUSUnits.
    TImportOptions options = TImportOption::RecipeGroups | TImportOption::Sections;
    if (format == TRecipeFormat::MealMaster)
        options |= TImportOption::ConvertUSUnits;
    return options;
}

} // namespace

void TRecEditDlg::CreateEditCommands()
{
    // The object name is the given name with its first letter in lower case, e.g.
    // "MItemBeaKopZutat" becomes "mItemBeaKopZutat". Only actions with a shortcut are added to the
    // dialog itself, which keeps the shortcut active whether or not a menu holding the action is
    // open.
    const auto item = [this](const QString &name, const QString &text, const QString &tip,
                             const QKeySequence &shortcut = {}) {
        auto *action = new QAction(text, this);
        action->setObjectName(name.left(1).toLower() + name.mid(1));
        action->setStatusTip(tip);
        if (!shortcut.isEmpty()) {
            action->setShortcut(shortcut);
            addAction(action);
        }
        return action;
    };
    // Connects an action's triggered signal in this dialog's context; the handler may be a lambda
    // or a member function pointer.
    const auto on = [this](QAction *action, auto handler) { connect(action, &QAction::triggered, this, handler); };
    // %1 is filled with "Zutaten" or "Arbeitsschritte", so one text serves the main menu and the
    // list menus.
    const QString rowsCopyTip = QStringLiteral("Die markierten %1 in die Zwischenablage kopieren");
    const QString rowsCutTip = QStringLiteral("Die markierten %1 ausschneiden");
    const QString zutaten = QStringLiteral("Zutaten");
    const QString schritte = QStringLiteral("Arbeitsschritte");
    MItemBeaKopZutat = item(QStringLiteral("MItemBeaKopZutat"), QStringLiteral("Zutat"), rowsCopyTip.arg(zutaten));
    MItemBeaKopArbeitsschritt = item(QStringLiteral("MItemBeaKopArbeitsschritt"), QStringLiteral("Arbeitsschritt"),
                                     rowsCopyTip.arg(schritte));
    MItemBeaKopMarkiertenText = item(QStringLiteral("MItemBeaKopMarkiertenText"), QStringLiteral("Markierten Text"),
                                     QStringLiteral("Den markierten Text in die Zwischenablage kopieren"));
    MItemBeaKopAlsTextRTF = item(QStringLiteral("MItemBeaKopAlsTextRTF"), QStringLiteral("Rezept als Text (RTF)"),
                                 QStringLiteral("Das Rezept als formatierten Text in die Zwischenablage kopieren"),
                                 QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C));
    MItemBeaKopAlsTextRezKonv = item(
        QStringLiteral("MItemBeaKopAlsTextRezKonv"), QStringLiteral("Rezept als Text (RezKonv)"),
        QStringLiteral("Das Rezept im RezKonv-Format in die Zwischenablage kopieren"),
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    // Shared by MItemBeaKopRezept and the toolbar's SBCopy; only the menu item carries Ctrl+C, so
    // the shortcut is registered once.
    const QString recipeCopyTip = QStringLiteral("Das Rezept in die Zwischenablage kopieren");
    MItemBeaKopRezept = item(QStringLiteral("MItemBeaKopRezept"), QStringLiteral("Rezept"), recipeCopyTip,
                             QKeySequence(Qt::CTRL | Qt::Key_C));
    SBCopy = item(QStringLiteral("SBCopy"), QStringLiteral("Kopieren"), recipeCopyTip);
    MItemBeaAusZutat = item(QStringLiteral("MItemBeaAusZutat"), QStringLiteral("Zutat"), rowsCutTip.arg(zutaten));
    MItemBeaAusArbeitsschritt = item(QStringLiteral("MItemBeaAusArbeitsschritt"), QStringLiteral("Arbeitsschritt"),
                                     rowsCutTip.arg(schritte));
    MItemBeaAusMarkiertenText = item(QStringLiteral("MItemBeaAusMarkiertenText"), QStringLiteral("Markierten Text"),
                                     QStringLiteral("Den markierten Text ausschneiden"));
    MItemBeaEinRezept = item(QStringLiteral("MItemBeaEinRezept"), QStringLiteral("Rezept aus Zwischenablage"),
                             QStringLiteral("Das Rezept aus der Zwischenablage übernehmen"),
                             QKeySequence(Qt::CTRL | Qt::Key_V));
    MItemBeaEinRezeptText = item(QStringLiteral("MItemBeaEinRezeptText"), QStringLiteral("Rezept als Text"),
                                 QStringLiteral("Ein Rezept aus dem Text der Zwischenablage übernehmen"),
                                 QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_V));
    MItemBeaEinZutaten = item(QStringLiteral("MItemBeaEinZutaten"), QStringLiteral("Zutaten aus Zwischenablage"),
                              QStringLiteral("Die Zutaten aus der Zwischenablage einfügen"),
                              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    MItemBeaEinZutatenText = item(QStringLiteral("MItemBeaEinZutatenText"), QStringLiteral("Zutaten als Text"),
                                  QStringLiteral("Jede Zeile des Texts der Zwischenablage als Zutat einfügen"));
    MItemBeaEinArbeitsschritte = item(QStringLiteral("MItemBeaEinArbeitsschritte"),
                                      QStringLiteral("Arbeitsschritte aus Zwischenablage"),
                                      QStringLiteral("Die Arbeitsschritte aus der Zwischenablage einfügen"));
    MItemBeaEinArbeitsschritteText = item(QStringLiteral("MItemBeaEinArbeitsschritteText"),
                                          QStringLiteral("Arbeitsschritte als Text"),
                                          QStringLiteral("Den Text der Zwischenablage als Arbeitsschritte einfügen"));
    MItemBeaAllesAuswaehlen = item(QStringLiteral("MItemBeaAllesAuswaehlen"), QStringLiteral("Alles auswählen"),
                                   QStringLiteral("Alle Einträge der Liste markieren"),
                                   QKeySequence(Qt::CTRL | Qt::Key_A));
    MItemIngKopieren = item(QStringLiteral("MItemIngKopieren"), QStringLiteral("Kopieren"), rowsCopyTip.arg(zutaten));
    MItemIngAusschneiden = item(QStringLiteral("MItemIngAusschneiden"), QStringLiteral("Ausschneiden"),
                                rowsCutTip.arg(zutaten));
    MItemOpKopieren = item(QStringLiteral("MItemOpKopieren"), QStringLiteral("Kopieren"), rowsCopyTip.arg(schritte));
    MItemOpAusschneiden = item(QStringLiteral("MItemOpAusschneiden"), QStringLiteral("Ausschneiden"),
                               rowsCutTip.arg(schritte));

    // The main menu items and the list context items share one handler per list, and the bool
    // argument chooses between copy (false) and cut (true).
    on(MItemBeaKopZutat, [this] { MItemBeaKopZutatClick(false); });
    on(MItemIngKopieren, [this] { MItemBeaKopZutatClick(false); });
    on(MItemBeaAusZutat, [this] { MItemBeaKopZutatClick(true); });
    on(MItemIngAusschneiden, [this] { MItemBeaKopZutatClick(true); });
    on(MItemBeaKopArbeitsschritt, [this] { MItemBeaKopArbeitsschrittClick(false); });
    on(MItemOpKopieren, [this] { MItemBeaKopArbeitsschrittClick(false); });
    on(MItemBeaAusArbeitsschritt, [this] { MItemBeaKopArbeitsschrittClick(true); });
    on(MItemOpAusschneiden, [this] { MItemBeaKopArbeitsschrittClick(true); });
    on(MItemBeaKopMarkiertenText, [this] { MItemBeaKopMarkiertenTextClick(false); });
    on(MItemBeaAusMarkiertenText, [this] { MItemBeaKopMarkiertenTextClick(true); });
    // Handlers without arguments are connected directly as member function pointers.
    on(MItemBeaKopAlsTextRTF, &TRecEditDlg::MItemBeaKopAlsTextRTFClick);
    on(MItemBeaKopAlsTextRezKonv, &TRecEditDlg::MItemBeaKopAlsTextRezKonvClick);
    on(MItemBeaKopRezept, &TRecEditDlg::MItemBeaKopRezeptClick);
    on(SBCopy, &TRecEditDlg::MItemBeaKopRezeptClick);
    on(MItemBeaEinRezept, &TRecEditDlg::MItemBeaEinRezeptClick);
    on(MItemBeaEinRezeptText, &TRecEditDlg::MItemBeaEinRezeptTextClick);
    on(MItemBeaEinZutaten, &TRecEditDlg::MItemBeaEinZutatenClick);
    // The toolbar's paste button pastes into the ingredients, not a whole recipe.
    on(SBPaste, &TRecEditDlg::MItemBeaEinZutatenClick);
    on(MItemBeaEinZutatenText, &TRecEditDlg::MItemBeaEinZutatenTextClick);
    on(MItemBeaEinArbeitsschritte, &TRecEditDlg::MItemBeaEinArbeitsschritteClick);
    on(MItemBeaEinArbeitsschritteText, &TRecEditDlg::MItemBeaEinArbeitsschritteTextClick);
    on(MItemBeaAllesAuswaehlen, &TRecEditDlg::MItemBeaAllesAuswaehlenClick);
    // The list buttons cut.
    connect(SBCopyIngredient, &QToolButton::clicked, this, [this] { MItemBeaKopZutatClick(true); });
    // The enabled state of these two buttons is also what MItemBeaKopierenClick copies onto the
    // row copy and cut items.
    connect(SBCopyOperation, &QToolButton::clicked, this, [this] { MItemBeaKopArbeitsschrittClick(true); });

    // The copy submenu has the row and text items first, then the whole-recipe items after a
    // separator.
    MItemBeaKopieren->addActions({MItemBeaKopZutat, MItemBeaKopArbeitsschritt, MItemBeaKopMarkiertenText});
    MItemBeaKopieren->addSeparator();
    MItemBeaKopieren->addActions({MItemBeaKopAlsTextRTF, MItemBeaKopAlsTextRezKonv, MItemBeaKopRezept});
    // The cut menu is built here and placed just before the paste menu inside MItemBearbeiten.
    MItemBeaAusschneiden = new QMenu(QStringLiteral("Ausschneiden"), this);
    MItemBeaAusschneiden->setObjectName(QStringLiteral("mItemBeaAusschneiden"));
    MItemBeaAusschneiden->addActions({MItemBeaAusZutat, MItemBeaAusArbeitsschritt, MItemBeaAusMarkiertenText});
    MItemBearbeiten->insertMenu(MItemBeaEinfuegen->menuAction(), MItemBeaAusschneiden);
    // Each insertion goes before MItemBeaEinBild, so these items keep their order and the picture
    // item stays last.
    MItemBeaEinfuegen->insertActions(MItemBeaEinBild, {MItemBeaEinRezept, MItemBeaEinRezeptText});
    MItemBeaEinfuegen->insertSeparator(MItemBeaEinBild);
    MItemBeaEinfuegen->insertActions(MItemBeaEinBild, {MItemBeaEinZutaten, MItemBeaEinZutatenText,
                                                       MItemBeaEinArbeitsschritte, MItemBeaEinArbeitsschritteText});
    MItemBeaEinfuegen->insertSeparator(MItemBeaEinBild);
    // Select all and its separator go before MItemBeaSchnelleBearbeitung.
    MItemBearbeiten->insertAction(MItemBeaSchnelleBearbeitung, MItemBeaAllesAuswaehlen);
    MItemBearbeiten->insertSeparator(MItemBeaSchnelleBearbeitung);

    MenuIngredients->addSeparator();
    // The same QAction objects sit in several menus, so one setEnabled call changes them
    // everywhere.
    MenuIngredients->addActions({MItemIngKopieren, MItemIngAusschneiden, MItemBeaEinZutaten, MItemBeaEinZutatenText,
                                 MItemBeaAllesAuswaehlen});
    MenuOperations->addSeparator();
    MenuOperations->addActions({MItemOpKopieren, MItemOpAusschneiden, MItemBeaEinArbeitsschritte,
                                MItemBeaEinArbeitsschritteText, MItemBeaAllesAuswaehlen});

    // MenuData is the right-click menu of the recipe's data fields, connected to those widgets
    // further down.
    MenuData = new QMenu(this);
    MenuData->setObjectName(QStringLiteral("menuData"));
    MItemDatKopieren = item(QStringLiteral("MItemDatKopieren"), QStringLiteral("Kopieren"),
                            QStringLiteral("Den markierten Text in die Zwischenablage kopieren"));
    MItemDatAusschneiden = item(QStringLiteral("MItemDatAusschneiden"), QStringLiteral("Ausschneiden"),
                                QStringLiteral("Den markierten Text ausschneiden"));
    MItemDatEinfuegen = item(QStringLiteral("MItemDatEinfuegen"), QStringLiteral("Einfügen"),
                             QStringLiteral("Den Inhalt der Zwischenablage einfügen"));
    // Pasting a recipe as text from the data menu reuses the main menu item's status tip and
    // handler.
    MItemDatTextEinfuegen = item(QStringLiteral("MItemDatTextEinfuegen"), QStringLiteral("Rezept als Text einfügen"),
                                 MItemBeaEinRezeptText->statusTip());
    on(MItemDatKopieren, [this] { MItemBeaKopMarkiertenTextClick(false); });
    on(MItemDatAusschneiden, [this] { MItemBeaKopMarkiertenTextClick(true); });
    on(MItemDatEinfuegen, &TRecEditDlg::MItemDatEinfuegenClick);
    on(MItemDatTextEinfuegen, &TRecEditDlg::MItemBeaEinRezeptTextClick);
    MenuData->addActions({MItemDatKopieren, MItemDatAusschneiden, MItemDatEinfuegen, MItemDatTextEinfuegen});
    MenuData->addSeparator();
    // The recipe commands as in the menu "Rezept", with a portions menu of their own.
    MItemDatBerechnen = MenuData->addMenu(QStringLiteral("&Berechnen"));
    MItemDatBerechnen->setObjectName(QStringLiteral("mItemDatBerechnen"));
    // Every action of MItemRezBerechnen is shared with this submenu, except that the portions
    // submenu MItemPortPortionen is replaced by MItemDatBerPortionen.
    MItemDatBerPortionen = new QMenu(QStringLiteral("&Portionen"), MItemDatBerechnen);
    MItemDatBerPortionen->setObjectName(QStringLiteral("mItemDatBerPortionen"));
    for (QAction *action : MItemRezBerechnen->actions()) {
        if (action->menu() == MItemPortPortionen)
            MItemDatBerechnen->addMenu(MItemDatBerPortionen);
        else
            MItemDatBerechnen->addAction(action);
    }
    // The same state handler as the main "Berechnen" menu runs each time this copy opens.
    connect(MItemDatBerechnen, &QMenu::aboutToShow, this, &TRecEditDlg::MItemRezBerechnenClick);
    MenuData->addActions({MItemRezGruppen, MItemRezNaehrwerte});
    MenuData->addSeparator();
    MenuData->addActions({MItemRezZutatenVerknuepfen, MItemRezZutatenErsetzen, MItemRezEinheitenKorrigieren});
    MenuData->addSeparator();
    MenuData->addAction(MItemRezLinkOeffnen);
    MenuData->addSeparator();
    MenuData->addActions({MItemRezDrucken, MItemRezExportieren});
    connect(MenuData, &QMenu::aboutToShow, this, &TRecEditDlg::MenuDataPopup);
    // These widgets, plus every line edit in EditUserField, open MenuData on right-click.
    QList<QWidget *> dataWidgets{PanelRecDescription, PanelRecUser, EditName, EditSource, EditLink, ComboKind,
                                 ComboUser};
    for (QLineEdit *edit : EditUserField)
        dataWidgets << edit;
    for (QWidget *widget : dataWidgets) {
        // CustomContextMenu replaces the widget's default menu; the click point is mapped from
        // widget coordinates to screen coordinates for popup.
        widget->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(widget, &QWidget::customContextMenuRequested, this,
                [this, widget](const QPoint &point) { MenuData->popup(widget->mapToGlobal(point)); });
    }

    // The states follow the focus, the selections and both clipboards as they
    // change, so that a shortcut works whenever its item would.
    for (QMenu *menu : {MItemBearbeiten, MItemBeaKopieren, MItemBeaAusschneiden, MItemBeaEinfuegen, MenuIngredients,
                        MenuOperations})
        connect(menu, &QMenu::aboutToShow, this, &TRecEditDlg::UpdateEditActions);
    // Only focus moving onto a widget inside this dialog refreshes the states; focus in other
    // windows is ignored.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && isAncestorOf(now))
            UpdateEditActions();
    });
    // The system clipboard is watched here; changes to the program clipboard are picked up when
    // one of the menus above is shown.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &TRecEditDlg::UpdateEditActions);
    // Only the edits that exist at this moment are connected; widgets created later do not refresh
    // the states on selection.
    for (QLineEdit *edit : findChildren<QLineEdit *>())
        connect(edit, &QLineEdit::selectionChanged, this, &TRecEditDlg::UpdateEditActions);
    for (QPlainTextEdit *memo : findChildren<QPlainTextEdit *>())
        connect(memo, &QPlainTextEdit::selectionChanged, this, &TRecEditDlg::UpdateEditActions);
    // Sets the first states before any signal has fired.
    UpdateEditActions();

    // The copy button goes just before the paste button, and its generated tool button gets an
    // object name of its own.
    Toolbar->insertAction(SBPaste, SBCopy);
    if (QWidget *button = Toolbar->widgetForAction(SBCopy))
        button->setObjectName(QStringLiteral("sbCopyButton"));
}

// Menu states

void TRecEditDlg::UpdateEditActions()
{
    // The selection handlers run while the form is still being built.
    if (!MItemDatTextEinfuegen)
        return;
    // MItemBeaAusschneidenClick first calls MItemBeaKopierenClick, so the copy states are set
    // before the cut items copy them.
    MItemBearbeitenClick();
    MItemBeaAusschneidenClick();
    MItemBeaEinfuegenClick();
    // MenuDataPopup also refreshes the recipe menu's states through MItemRezeptClick.
    MenuDataPopup();
}

void TRecEditDlg::MItemBearbeitenClick()
{
    QWidget *focused = focusWidget();
    // Select all is offered only while the supplements list or one of the two tree views has
    // focus.
    MItemBeaAllesAuswaehlen->setEnabled(focused == LBSupplements || focused == VTIngredients
                                        || focused == VTOperations);
}

void TRecEditDlg::MItemBeaKopierenClick()
{
    const bool markedText = !SelectedTextOf(focusWidget()).isEmpty();
    // The row items follow the list buttons: the cut items in the list menus are enabled exactly
    // when copying rows is.
    MItemBeaKopZutat->setEnabled(SBCopyIngredient->isEnabled());
    MItemIngKopieren->setEnabled(SBCopyIngredient->isEnabled());
    MItemIngAusschneiden->setEnabled(SBCopyIngredient->isEnabled());
    MItemBeaKopArbeitsschritt->setEnabled(SBCopyOperation->isEnabled());
    MItemOpKopieren->setEnabled(SBCopyOperation->isEnabled());
    MItemOpAusschneiden->setEnabled(SBCopyOperation->isEnabled());
    MItemBeaKopMarkiertenText->setEnabled(markedText);
    // The two text formats follow whatever state MItemBeaKopRezept already has; this method does
    // not set that item.
    MItemBeaKopAlsTextRTF->setEnabled(MItemBeaKopRezept->isEnabled());
    MItemBeaKopAlsTextRezKonv->setEnabled(MItemBeaKopRezept->isEnabled());
}

void TRecEditDlg::MItemBeaAusschneidenClick()
{
    MItemBeaKopierenClick();
    // Each cut item mirrors the matching copy item just computed.
    MItemBeaAusZutat->setEnabled(MItemBeaKopZutat->isEnabled());
    MItemBeaAusArbeitsschritt->setEnabled(MItemBeaKopArbeitsschritt->isEnabled());
    MItemBeaAusMarkiertenText->setEnabled(MItemBeaKopMarkiertenText->isEnabled());
}

void TRecEditDlg::MItemBeaEinfuegenClick()
{
    const TClipboardList &clipboard = m_data.ProgramClipboard();
    const bool recipes = clipboard.CountOfKind(TClipboardKind::Recipe) > 0;
    const bool text = SystemClipboardHasText();
    MItemBeaEinRezept->setEnabled(recipes);
    MItemBeaEinRezeptText->setEnabled(text);
    MItemBeaEinZutatenText->setEnabled(text);
    MItemBeaEinArbeitsschritteText->setEnabled(text);
    // Ingredient paste is offered for held recipes, foods or ingredients, the three kinds that
    // MItemBeaEinZutatenClick handles.
    MItemBeaEinZutaten->setEnabled(recipes || clipboard.CountOfKind(TClipboardKind::Food) > 0
                                   || clipboard.CountOfKind(TClipboardKind::Ingredient) > 0);
    // Step paste is offered for held recipes or held steps.
    MItemBeaEinArbeitsschritte->setEnabled(recipes || clipboard.CountOfKind(TClipboardKind::Operation) > 0);
}

void TRecEditDlg::MenuDataPopup()
{
    QWidget *focused = focusWidget();
    // By default copy is on and paste depends on held recipes. In a text field both follow the
    // text instead: for example, focus in EditName with nothing selected and "abc" on the
    // clipboard gives copy off and paste on.
    bool copy = true;
    bool paste = m_data.ProgramClipboard().CountOfKind(TClipboardKind::Recipe) > 0;
    if (IsTextField(focused)) {
        copy = !SelectedTextOf(focused).isEmpty();
        paste = SystemClipboardHasText();
    }
    MItemDatKopieren->setEnabled(copy);
    MItemDatAusschneiden->setEnabled(copy);
    MItemDatEinfuegen->setEnabled(paste);
    // Pasting a recipe as text depends only on the system clipboard, whatever has focus.
    MItemDatTextEinfuegen->setEnabled(SystemClipboardHasText());
    MItemRezeptClick();
}

// Copying

void TRecEditDlg::MItemBeaKopRezeptClick()
{
    // Puts FRecipe itself on the program clipboard, without first reading the form, unlike the two
    // text copies below.
    m_data.ProgramClipboard().AddRecipeItem(FRecipe.get(), TClipboardKind::Recipe, 0);
}

void TRecEditDlg::MItemBeaKopZutatClick(bool cut)
{
    // Selected rows that are hidden are left out; with no visible row selected, nothing happens.
    QModelIndexList selected;
    for (const QModelIndex &row : SelectedIngredients()) {
        if (!m_rows->RowHidden(row))
            selected << row;
    }
    if (selected.isEmpty())
        return;
    m_rows->CopyIngredientRows(selected, cut);
    // Copying stops here; only a cut changes the list.
    if (!cut)
        return;
    // The selection is cleared after the rows are removed, then the list state and EditNameChange
    // are refreshed, as after every recipe change in this file.
    VTIngredients->clearSelection();
    VTIngredientsChange();
    EditNameChange();
}

void TRecEditDlg::MItemBeaKopArbeitsschrittClick(bool cut)
{
    QModelIndexList selected;
    // Same visible-row filter and cut handling as for ingredients, applied to the step list.
    for (const QModelIndex &row : SelectedSteps()) {
        if (!m_rows->RowHidden(row))
            selected << row;
    }
    if (selected.isEmpty())
        return;
    m_rows->CopyStepRows(selected, cut);
    if (!cut)
        return;
    VTOperations->clearSelection();
    VTOperationsChange();
    EditNameChange();
}

void TRecEditDlg::MItemBeaKopMarkiertenTextClick(bool cut)
{
    QWidget *focused = focusWidget();
    if (QComboBox *combo = EditableCombo(focused)) {
        QGuiApplication::clipboard()->setText(combo->currentText());
        if (cut && combo->lineEdit()->hasSelectedText()) {
            // del() removes only the selected part of the combo's text.
            combo->lineEdit()->del();
            EditNameChange();
        }
    } else if (auto *line = qobject_cast<QLineEdit *>(focused); line && line->hasSelectedText()) {
        // A read-only line edit copies even when cut is asked for.
        cut && !line->isReadOnly() ? line->cut() : line->copy();
        if (cut)
            EditNameChange();
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(focused); memo && memo->textCursor().hasSelection()) {
        // Changes in a plain text edit do not trigger EditNameChange here.
        cut ? memo->cut() : memo->copy();
    }
}

void TRecEditDlg::MItemBeaKopAlsTextRTFClick()
{
    // The form is first written into FScratchRecipe, so the copy shows what the form holds now;
    // FRecipe is not touched.
    FormToRecipe(FScratchRecipe.get());
    QTextDocument document;
    int pageCounter = 0;
    // The page counter is a local value, and its result is not used after rendering.
    m_data.RenderRecipe(*FScratchRecipe, document, pageCounter, -1, Settings.RecipeView, SelectedGroup(),
                        TRenderMode::Viewer);
    RtfClipboard::copy(document);
}

void TRecEditDlg::MItemBeaKopAlsTextRezKonvClick()
{
    FormToRecipe(FScratchRecipe.get());
    QStringList lines;
    // The clipboard is set only when the export succeeds; the lines are joined with LF.
    if (m_data.ExportRecipesToText(lines, {FScratchRecipe.get()}, TRecipeFormat::RezKonv,
                                   TExportSection::IngredientGroups | TExportSection::StepGroups)) {
        QGuiApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
        return;
    }
    PromptService().ShowError(QStringLiteral("Das Rezept konnte nicht in die Zwischenablage kopiert werden."));
}

// Pasting

bool TRecEditDlg::ClipboardText(QString &text)
{
    // On failure the user sees the error, and every caller simply returns.
    if (!SystemClipboardHasText()) {
        PromptService().ShowError(QStringLiteral("Die Zwischenablage enthält keinen Text."));
        return false;
    }
    text = QGuiApplication::clipboard()->text();
    return true;
}

void TRecEditDlg::MItemBeaEinRezeptClick()
{
    std::vector<const TClipboardItem *> held;
    // Nothing happens without a held recipe. With several, the user must confirm, and then only
    // the first is taken.
    if (m_data.ProgramClipboard().GetItemsOfKind(held, TClipboardKind::Recipe) == 0)
        return;
    if (held.size() > 1
        && PromptService().Message(TMsgKind::Question,
                                   QStringLiteral("In der Zwischenablage befinden sich mehrere Rezepte, in dieser "
                                                  "Ansicht kann aber nur ein Rezept eingefügt werden.\n\n"
                                                  "Soll nur das erste Rezept aus der Zwischenablage eingefügt werden?"),
                                   TMsgButton::OK | TMsgButton::Cancel)
               != TModalResult::mrOk)
        return;
    // The held item refers to its recipe by OwnerID; if that ID is no longer in the recipe list,
    // the form stays as it is.
    const TRecipe *recipe = m_data.Recipes().FindByID(held.front()->OwnerID);
    if (!recipe)
        return;
    // The form works on a copy, so the database's recipe stays as it is.
    FScratchRecipe->AssignFrom(*recipe, false);
    RecipeToForm(FScratchRecipe.get());
    EditNameChange();
}

void TRecEditDlg::TakePastedRecipe(const TRecipe &recipe)
{
    // Shared end of both text pastes: load a copy into the form, refresh it, then run the units
    // dialog on names and units.
    FScratchRecipe->AssignFrom(recipe, false);
    RecipeToForm(FScratchRecipe.get());
    EditNameChange();
    RunUnitsReplace(TUnitsReplaceDlg::NamesAndUnits, false);
}

void TRecEditDlg::MItemBeaEinRezeptTextClick()
{
    QString text;
    if (!ClipboardText(text))
        return;
    const QStringList lines = TextLines(text);
    // A recognised format is imported through m_data. An unknown format, or a failed import, falls
    // through to the interactive text import below.
    const TRecipeFormat format = DetectRecipeTextFormat(lines);
    if (format != TRecipeFormat::Unknown) {
        TRecipeList &buffer = m_data.ImpRecipes();
        // The shared import buffer is cleared before and after use, so no earlier import is taken
        // and nothing stays behind.
        buffer.Clear();
        // New recipes get the main window's current group name, or an empty name when that slot is
        // unset or has no group.
        const TRecipeGroup *group = WindowSlots().Main.CurrentGroup ? WindowSlots().Main.CurrentGroup() : nullptr;
        TFileResult result = TFileResult::ReadError;
        try {
            result = m_data.ImportRecipesFromText(lines, format, buffer, group ? group->Name() : QString(),
                                                  QString(), PasteImportOptions(format), nullptr);
        } catch (const std::exception &) {
            result = TFileResult::ReadError;
        }
        if (result == TFileResult::Success) {
            // A text without any recipe is no failure: nothing is taken.
            if (buffer.Count() > 0)
                TakePastedRecipe(*buffer.Items(0));
            buffer.Clear();
            return;
        }
        // A failed import clears the buffer and then falls through to the text import.
        buffer.Clear();
    }
    // The text import builds the recipe from marked ranges of the clipboard's text.
    if (!WindowSlots().Documents.ImportRecipeTextForEditor)
        return;
    // A null result leaves the form unchanged.
    if (const std::unique_ptr<TRecipe> imported = WindowSlots().Documents.ImportRecipeTextForEditor())
        TakePastedRecipe(*imported);
}

void TRecEditDlg::MItemBeaEinZutatenClick()
{
    const TClipboardList &clipboard = m_data.ProgramClipboard();
    // The anchor is the first visible selected ingredient row; with none it stays invalid.
    QModelIndex anchor;
    for (const QModelIndex &row : SelectedIngredients()) {
        if (!m_rows->RowHidden(row)) {
            anchor = row;
            break;
        }
    }
    bool changed = false;
    if (clipboard.CountOfKind(TClipboardKind::Recipe) > 0) {
        // Yes adds the recipes as sections, No as single ingredients. Cancel skips only the
        // recipes, so held foods and ingredients below are still pasted.
        const TModalResult answer = PromptService().Message(
            TMsgKind::Question,
            QStringLiteral("Sollen die Rezepte aus der Zwischenablage als neue Rezeptabschnitte hinzugefügt werden?"
                           "\n\n[Ja] - Als Rezeptabschnitte hinzufügen\n[Nein] - Als einzelne Zutaten hinzufügen"),
            TMsgButton::Yes | TMsgButton::No | TMsgButton::Cancel);
        if (answer == TModalResult::mrYes || answer == TModalResult::mrNo) {
            std::vector<TRecipe *> held;
            m_data.GetClipboardRecipes(held);
            QList<TRecipe *> recipes(held.begin(), held.end());
            // Left in the list are the recipes whose amount was not cancelled.
            m_rows->AddRecipesAsIngredients(recipes, answer == TModalResult::mrYes, anchor);
            changed = true;
            // The follow-up question about steps comes only after Yes, and only if a recipe is
            // still in the list.
            if (answer == TModalResult::mrYes && !recipes.isEmpty()
                && PromptService().Message(TMsgKind::Question,
                                           QStringLiteral("Sollen auch die Arbeitsschritte der eingefügten Rezepte "
                                                          "hinzugefügt werden?"),
                                           TMsgButton::Yes | TMsgButton::No)
                       == TModalResult::mrYes) {
                m_rows->AddStepsFromRecipes(recipes);
                VTOperationsChange();
            }
        }
    }
    // In one call, held recipes, foods and ingredients are pasted in that order, all at the same
    // anchor.
    if (clipboard.CountOfKind(TClipboardKind::Food) > 0) {
        std::vector<TFood *> held;
        m_data.GetClipboardFoods(held);
        QList<TFood *> foods(held.begin(), held.end());
        m_rows->AddFoodsAsIngredients(foods, anchor);
        changed = true;
    }
    if (clipboard.CountOfKind(TClipboardKind::Ingredient) > 0) {
        // Pasted ingredients join the anchor row's section, or no section when there is no anchor.
        const QString section = anchor.isValid() ? m_rows->GetSection(*m_ingredientModel, anchor) : QString();
        m_rows->PasteHeldIngredients(anchor, section);
        changed = true;
    }
    // The list is refreshed only when something was pasted.
    if (!changed)
        return;
    VTIngredientsChange();
    EditNameChange();
}

void TRecEditDlg::MItemBeaEinArbeitsschritteClick()
{
    // Only held steps count here; held recipes do not start a step paste.
    if (m_data.ProgramClipboard().CountOfKind(TClipboardKind::Operation) == 0)
        return;
    QModelIndex anchor;
    for (const QModelIndex &row : SelectedSteps()) {
        if (!m_rows->RowHidden(row)) {
            anchor = row;
            break;
        }
    }
    const QString section = anchor.isValid() ? m_rows->GetSection(*m_operationModel, anchor) : QString();
    m_rows->PasteHeldSteps(anchor, section);
    VTOperationsChange();
    EditNameChange();
}

void TRecEditDlg::MItemBeaEinZutatenTextClick()
{
    QString text;
    if (!ClipboardText(text))
        return;
    const QModelIndexList selected = SelectedIngredients();
    // The section comes from the first selected row, even if it is hidden, unlike the filtered
    // anchor of the clipboard pastes.
    const QString section = selected.isEmpty() ? QString() : m_rows->GetSection(*m_ingredientModel, selected.first());
    // AddIngredientLines reports whether a line had an unknown unit, and only then is the units
    // dialog opened.
    const bool unknownUnit = m_rows->AddIngredientLines(TextLines(text), section);
    VTIngredientsChange();
    EditNameChange();
    if (unknownUnit)
        RunUnitsReplace(TUnitsReplaceDlg::NamesAndUnits, false);
}

void TRecEditDlg::MItemBeaEinArbeitsschritteTextClick()
{
    QString text;
    if (!ClipboardText(text))
        return;
    const QModelIndexList selected = SelectedSteps();
    const QString section = selected.isEmpty() ? QString() : m_rows->GetSection(*m_operationModel, selected.first());
    // The whole text is passed unsplit; AddStepTexts decides how it becomes steps.
    m_rows->AddStepTexts(text, section);
    VTOperationsChange();
    EditNameChange();
}

void TRecEditDlg::MItemBeaAllesAuswaehlenClick()
{
    QWidget *focused = focusWidget();
    // After selecting all supplements, LBSupplementsClick runs so the dialog updates from the new
    // selection.
    if (focused == LBSupplements) {
        LBSupplements->selectAll();
        LBSupplementsClick();
    } else if (focused == VTIngredients || focused == VTOperations) {
        static_cast<QTreeView *>(focused)->selectAll();
    }
}

void TRecEditDlg::MItemDatEinfuegenClick()
{
    QWidget *focused = focusWidget();
    // A combo gets the whole clipboard text in place of its edit text, and only when text is
    // there.
    if (QComboBox *combo = EditableCombo(focused)) {
        if (SystemClipboardHasText()) {
            combo->setEditText(QGuiApplication::clipboard()->text());
            EditNameChange();
        }
    } else if (auto *line = qobject_cast<QLineEdit *>(focused)) {
        line->paste();
        // A line edit pastes at its cursor, and EditNameChange runs even if the clipboard had no
        // text.
        EditNameChange();
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(focused)) {
        memo->paste();
    } else {
        // Outside text fields, the data menu's paste takes the first held recipe.
        MItemBeaEinRezeptClick();
    }
}
