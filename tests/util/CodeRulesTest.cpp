#include "CheckoutFolders.h"
#include "SourceText.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

// The house rules of docs/architecture.md that a reading of the sources can
// keep. Each check is proven on a table of planted breaks.

namespace {

using SourceText::lineAt;

// This file plants the breaks it looks for.
const QString OwnFile = QStringLiteral("tests/util/CodeRulesTest.cpp");

const QStringList ProgramFolders{QStringLiteral("platform"), QStringLiteral("util"),    QStringLiteral("model"),
                                 QStringLiteral("store"),    QStringLiteral("controls"), QStringLiteral("app"),
                                 QStringLiteral("recipes"),  QStringLiteral("foods"),   QStringLiteral("diet"),
                                 QStringLiteral("plans")};
const QStringList TestFolders{QStringLiteral("tests"), QStringLiteral("bench")};

// Each fixed-time sleep of a test, as "file:line: call". QTRY_ counts too: it
// reports to Qt's test log, which a gtest program never reads, so a wait that
// ran out passes quietly.
QStringList fixedWaits(const QString &path, const QString &text)
{
    static const QRegularExpression wait(QStringLiteral(R"(\bqWait\s*\(|\bQTRY_\w+)"));
    QStringList found;
    for (const QRegularExpressionMatch &match : wait.globalMatch(text))
        found << QStringLiteral("%1:%2: %3").arg(path).arg(lineAt(text, match.capturedStart())).arg(match.captured(0));
    return found;
}

// Each object name given to setObjectName as a literal that is not
// lowerCamelCase, as "file:line: name"; "%1" stands for what .arg() fills in,
// and a literal after a "+" is the rest of a name. A name a helper gets as its
// parameter is not seen here.
QStringList capitalObjectNames(const QString &path, const QString &text)
{
    static const QRegularExpression call(QStringLiteral(R"(\bsetObjectName\s*\(([^;]*)\)\s*;)"));
    // A literal that starts the name: first, or a branch of a choice.
    static const QRegularExpression literal(QStringLiteral(
        R"re((?:^|[?:])\s*(?:(?:QStringLiteral|QLatin1String|QString::fromLatin1|QString::fromUtf8)\s*\(\s*)?"([^"]*)")re"));
    static const QRegularExpression lowerCamelCase(QStringLiteral(R"(^[a-z][A-Za-z0-9%]*$)"));
    QStringList found;
    for (const QRegularExpressionMatch &match : call.globalMatch(text)) {
        QString names = match.captured(1);
        if (const qsizetype filled = names.indexOf(QStringLiteral(".arg(")); filled >= 0)
            names.truncate(filled);
        for (const QRegularExpressionMatch &name : literal.globalMatch(names)) {
            if (!lowerCamelCase.match(name.captured(1)).hasMatch())
                found << QStringLiteral("%1:%2: %3").arg(path).arg(lineAt(text, match.capturedStart())).arg(name.captured(1));
        }
    }
    return found;
}

// Each write in a destructor, as "file:line: call": a destructor runs where
// no catch reaches, so a write there that runs out of memory ends the
// program. Writes are known by their names (save, write, UpdateIniFile).
QStringList destructorWrites(const QString &path, const QString &text)
{
    static const QRegularExpression destructor(QStringLiteral(R"(~\w+\s*\(\s*\)[^;{}]*\{)"));
    static const QRegularExpression write(QStringLiteral(R"(\b(\w*(?:[Ss]ave|[Ww]rite)\w*|UpdateIniFile)\s*\()"));
    QStringList found;
    for (const QRegularExpressionMatch &match : destructor.globalMatch(text)) {
        // The body, up to the brace that closes the one that opens it.
        qsizetype end = match.capturedEnd();
        for (int depth = 1; end < text.size() && depth > 0; ++end)
            depth += text[end] == QLatin1Char('{') ? 1 : text[end] == QLatin1Char('}') ? -1 : 0;
        const QString body = text.mid(match.capturedEnd(), end - match.capturedEnd());
        for (const QRegularExpressionMatch &call : write.globalMatch(body))
            found << QStringLiteral("%1:%2: %3")
                         .arg(path)
                         .arg(lineAt(text, match.capturedEnd() + call.capturedStart()))
                         .arg(call.captured(1));
    }
    return found;
}

// Each number field a window makes past the program's one kind, as
// "file:line: text": a plain or own spin box, which glues "1 1/2" into 112,
// and a validator, which drops the characters it does not know.
QStringList ownNumberFields(const QString &path, const QString &text)
{
    static const QRegularExpression field(QStringLiteral(
        R"(\bnew\s+(?:QSpinBox|QDoubleSpinBox|TAmountSpinBox)\b|\bmake_unique\s*<\s*(?:QSpinBox|QDoubleSpinBox|TAmountSpinBox)\s*>)"
        R"(|\b(?:QSpinBox|QDoubleSpinBox|TAmountSpinBox)\s+\w+\s*[({;]|\bpublic\s+(?:QAbstractSpinBox|QSpinBox|QDoubleSpinBox)\b)"
        R"(|\bsetValidator\s*\()"));
    static const QStringList oneKind{QStringLiteral("controls/RangeSpinBox.h"), QStringLiteral("controls/RangeSpinBox.cpp")};
    QStringList found;
    if (oneKind.contains(path))
        return found;
    for (const QRegularExpressionMatch &match : field.globalMatch(text))
        found << QStringLiteral("%1:%2: %3").arg(path).arg(lineAt(text, match.capturedStart())).arg(match.captured(0));
    return found;
}

// Whether the file is one of the windows' folders (subsystems 5 to 9).
bool isWindowFile(const QString &path)
{
    static const QStringList windowFolders{QStringLiteral("app/"), QStringLiteral("recipes/"),
                                           QStringLiteral("foods/"), QStringLiteral("diet/"),
                                           QStringLiteral("plans/")};
    return std::any_of(windowFolders.cbegin(), windowFolders.cend(),
                       [&path](const QString &folder) { return path.startsWith(folder); });
}

// The rest of the call whose argument starts at from, up to its closing parenthesis.
QString restOfCall(const QString &text, qsizetype from)
{
    qsizetype end = from;
    for (int depth = 1; end < text.size() && depth > 0; ++end)
        depth += text[end] == QLatin1Char('(') ? 1 : text[end] == QLatin1Char(')') ? -1 : 0;
    return text.mid(from, end - from);
}

// Each button a window connects to its command past the door, as "file:line:
// text": ConnectCheckedCommand passes the window's door and runs the command
// behind a command door, so a slip stops it and a refusal met while it waits
// in a box or a file dialog stops it; a slot connected straight to the click
// does neither. A button may trigger an action (whose door it passes), close
// or discard its dialog, cancel running work, or toggle. The prompt service's
// own boxes answer the command that asks.
QStringList buttonsPastTheDoor(const QString &path, const QString &text)
{
    static const QRegularExpression click(
        QStringLiteral(R"(&\s*Q(?:Abstract|Push|Tool)Button\s*::\s*(?:clicked|pressed|released)\b)"));
    static const QRegularExpression passes(QStringLiteral(
        R"(&\s*QAction\s*::\s*trigger\b|&\s*\w+\s*::\s*(?:reject|accept|close|Cancel\w*)\b|\b(?:done|finish)\s*\()"
        R"(|\]\s*\(\s*bool\b)"));
    static const QStringList boxes{QStringLiteral("app/MsgDlg.cpp"), QStringLiteral("app/InputDlg.cpp")};
    QStringList found;
    if (!isWindowFile(path) || boxes.contains(path))
        return found;
    for (const QRegularExpressionMatch &match : click.globalMatch(text)) {
        if (!passes.match(restOfCall(text, match.capturedEnd())).hasMatch())
            found << QStringLiteral("%1:%2: %3").arg(path).arg(lineAt(text, match.capturedStart())).arg(match.captured(0));
    }
    return found;
}

// Each command a window connects past the door, as "file:line: text": to an
// action's trigger, where the door (ConnectActionCommand, MakeAction with a
// command) stops a command whose window's open edits held a slip, which a slot
// connected straight to QAction::triggered would run all the same; or to a
// button's click (buttonsPastTheDoor).
QStringList commandsPastTheDoor(const QString &path, const QString &text)
{
    static const QRegularExpression trigger(QStringLiteral(R"(&\s*QAction\s*::\s*triggered\b)"));
    QStringList found;
    if (!isWindowFile(path))
        return found;
    for (const QRegularExpressionMatch &match : trigger.globalMatch(text))
        found << QStringLiteral("%1:%2: %3").arg(path).arg(lineAt(text, match.capturedStart())).arg(match.captured(0));
    return found + buttonsPastTheDoor(path, text);
}

// Each delegate that edits cells in place past the command door, as its class
// name: EndOpenCellEdits ends the open edits of the delegates that are a
// TCellEditDoor, directly or through a base class of the program.
QStringList cellEditorsPastTheDoor(const QStringList &texts)
{
    static const QRegularExpression declaration(
        QStringLiteral(R"(\bclass\s+(\w+)\s*(?:final\s*)?:\s*([^{;]*)\{)"));
    static const QRegularExpression editor(QStringLiteral(R"(\bcreateEditor\s*\()"));
    QHash<QString, QString> bases;
    QStringList editing;
    for (const QString &text : texts) {
        for (const QRegularExpressionMatch &match : declaration.globalMatch(text)) {
            bases.insert(match.captured(1), match.captured(2));
            qsizetype end = match.capturedEnd();
            for (int depth = 1; end < text.size() && depth > 0; ++end)
                depth += text[end] == QLatin1Char('{') ? 1 : text[end] == QLatin1Char('}') ? -1 : 0;
            if (editor.match(text.mid(match.capturedEnd(), end - match.capturedEnd())).hasMatch())
                editing << match.captured(1);
        }
    }
    const std::function<bool(const QString &, int)> isDoor = [&](const QString &name, int depth) {
        static const QRegularExpression word(QStringLiteral(R"(\b[A-Z]\w*\b)"));
        if (depth > 10)
            return false;
        for (const QRegularExpressionMatch &base : word.globalMatch(bases.value(name)))
            if (base.captured(0) == QStringLiteral("TCellEditDoor") || isDoor(base.captured(0), depth + 1))
                return true;
        return false;
    };
    QStringList found;
    for (const QString &name : std::as_const(editing))
        if (!isDoor(name, 0))
            found << name;
    return found;
}

// The arguments of the call whose opening parenthesis is at open, without
// the parentheses; parentheses inside string literals do not count.
QString callArguments(const QString &text, qsizetype open)
{
    int depth = 0;
    bool quoted = false;
    for (qsizetype at = open; at < text.size(); ++at) {
        const QChar c = text[at];
        if (quoted) {
            if (c == QLatin1Char('\\'))
                ++at;
            else if (c == QLatin1Char('"'))
                quoted = false;
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')') && --depth == 0) {
            return text.mid(open + 1, at - open - 1);
        }
    }
    return text.mid(open + 1);
}

// Each dialog's OK or Abbruch a window connects past their doors, as
// "file:line: text": a signal connected straight to a dialog's accept or
// reject, the button box's accepted or rejected above all. ConnectOkCommand
// and ConnectCancelCommand run them behind a command door, so a refused OK or
// Abbruch is told once with the dialog kept; connected straight, the refusal
// is left to the command the dialog waits in, the click does nothing, and the
// next one closes the dialog before the command says it was stopped.
QStringList dialogButtonsPastTheDoor(const QString &path, const QString &text)
{
    static const QRegularExpression connection(QStringLiteral(R"(\bconnect\s*\()"));
    static const QRegularExpression closing(QStringLiteral(
        R"(\bQDialogButtonBox\s*::\s*(?:accepted|rejected)\b|&\s*\w+\s*::\s*(?:accept|reject)\b)"));
    QStringList found;
    for (const QRegularExpressionMatch &match : connection.globalMatch(text)) {
        const QRegularExpressionMatch close = closing.match(callArguments(text, match.capturedEnd() - 1));
        if (close.hasMatch())
            found << QStringLiteral("%1:%2: %3")
                         .arg(path)
                         .arg(lineAt(text, match.capturedStart()))
                         .arg(close.captured(0));
    }
    return found;
}

// Each dialog or nested loop a window runs past the two ways, as "file:line:
// text": ExecInCommand, where a refusal met while the dialog waits stops the
// command that opened it, and ExecInPlace (or RunCommandWait, RunInPlaceWait
// around a loop). A plain exec() inside a command tells such a refusal at
// once and lets the command go on to its success message. A drag's or a
// pop-up menu's exec takes its arguments and waits in no command. The
// dialog's OK and Abbruch pass their doors too (dialogButtonsPastTheDoor).
QStringList dialogsPastTheCommandDoor(const QString &path, const QString &text)
{
    static const QRegularExpression exec(QStringLiteral(R"((?<!::)\bexec\s*\(\s*(?:\)|QEventLoop\b))"));
    static const QRegularExpression declaration(QStringLiteral(R"(\bint\s+$)"));
    static const QRegularExpression wait(QStringLiteral(R"(\b(?:RunCommandWait|RunInPlaceWait)\s*\()"));
    QStringList found;
    const bool widgets = isWindowFile(path) || path.startsWith(QStringLiteral("controls/"))
                         || path.startsWith(QStringLiteral("util/"));
    if (!widgets || path == QStringLiteral("controls/CommandDialog.cpp"))
        return found;
    found << dialogButtonsPastTheDoor(path, text);
    for (const QRegularExpressionMatch &match : exec.globalMatch(text)) {
        const qsizetype start = match.capturedStart();
        const qsizetype statement = text.lastIndexOf(QLatin1Char(';'), start) + 1;
        const QString before = text.mid(statement, start - statement);
        if (declaration.match(before).hasMatch() || wait.match(before).hasMatch())
            continue;
        found << QStringLiteral("%1:%2: %3").arg(path).arg(lineAt(text, start)).arg(match.captured(0));
    }
    return found;
}

// Each place a window reads a number with the tolerant reader, as "file:line:
// text": TextToFloat and TextToFloatDef, and toInt or toDouble of a field's or
// a cell's text. Typed, the tolerant reader keeps the leading part of "1 1/2"
// and glues "2-3" into 23; what a person types passes ReadTypedNumber. The
// exceptions read no typing: text copied from elsewhere, as a web page's.
QStringList tolerantNumberReads(const QString &path, const QString &text)
{
    static const QRegularExpression read(QStringLiteral(
        R"(\bTextToFloat(?:Def)?\s*\()"
        R"(|\b(?:text|currentText|displayText|cleanText|toPlainText)\s*\(\s*\)(?:\s*\.\s*trimmed\s*\(\s*\))?)"
        R"(\s*\.\s*to(?:U?Int|Double|Float|U?Long|U?LongLong|U?Short)\s*\()"
        R"(|\bTexts\s*\[[^\]]*\](?:\s*\.\s*trimmed\s*\(\s*\))?\s*\.\s*to(?:U?Int|Double|Float|U?Long|U?LongLong|U?Short)\s*\()"
        R"(|\.\s*to(?:U?Int|Double|Float)\s*\(\s*[\w.>-]+\s*(?:->|\.)\s*(?:text|currentText|displayText)\s*\(\s*\))"));
    QStringList found;
    if (!isWindowFile(path))
        return found;
    for (const QRegularExpressionMatch &match : read.globalMatch(text))
        found << QStringLiteral("%1:%2: %3").arg(path).arg(lineAt(text, match.capturedStart())).arg(match.captured(0));
    return found;
}

// Whether a text is made of the program's own literals alone: literals joined
// by "+", or the branches of a choice.
bool literalText(const QString &expression)
{
    static const QRegularExpression literal(QStringLiteral(
        R"re((?:QStringLiteral|QLatin1String|QString::fromUtf8)\s*\(\s*"(?:[^"\\]|\\.)*"(?:\s*"(?:[^"\\]|\\.)*")*\s*\))re"
        R"re(|"(?:[^"\\]|\\.)*")re"));
    static const QRegularExpression condition(QStringLiteral(R"(^[^?]*\?)"));
    static const QRegularExpression joints(QStringLiteral(R"(^[\s+:]*$)"));
    QString rest = QString(expression).remove(literal);
    if (rest.contains(QLatin1Char('?')))
        rest.remove(condition);
    return joints.match(rest).hasMatch();
}

// Each place a window shows a text that Qt may lay out as HTML, as
// "file:line: text". Qt takes a label's or a tool tip's text as HTML when its
// first tag looks like one, and then reads the files it names itself. Labels
// are the program's plain one (TPlainLabel) and its kin, Qt's ready-made boxes
// are not used, a label set to another format is on the list of those that
// escape what they show, and a tool tip is a literal or passes PlainToolTip.
QStringList markupTexts(const QString &path, const QString &text)
{
    static const QStringList plainDoor{QStringLiteral("controls/PlainText.h"), QStringLiteral("controls/PlainText.cpp")};
    // Labels that show links, each text escaped.
    static const QStringList richLabels{QStringLiteral("foods/FoodListPreview.cpp: LblPreviewDealer")};
    static const QRegularExpression qtLabel(QStringLiteral(
        R"(\bnew\s+QLabel\b|\bmake_unique\s*<\s*QLabel\s*>|\bQLabel\s+\w+\s*[({;]|\bpublic\s+QLabel\b)"
        R"(|\bQMessageBox::(?:information|warning|critical|question|about)\s*\(|\bQInputDialog\b|\bQProgressDialog\b)"
        R"(|\bQErrorMessage\b|\bsetWhatsThis\s*\()"));
    static const QRegularExpression format(
        QStringLiteral(R"((\w*)\s*(?:->|\.)\s*setTextFormat\s*\(\s*Qt::(?:RichText|AutoText|MarkdownText))"));
    static const QRegularExpression ownBox(QStringLiteral(R"(\bQMessageBox\s+\w+\s*[({])"));
    static const QRegularExpression tip(QStringLiteral(R"(\b(?:setToolTip|showText)\s*\()"));
    static const QRegularExpression tipRole(QStringLiteral(R"(\bQt::ToolTipRole\b)"));
    QStringList found;
    if (plainDoor.contains(path))
        return found;
    const auto note = [&](qsizetype at, const QString &what) {
        found << QStringLiteral("%1:%2: %3").arg(path).arg(lineAt(text, at)).arg(what.simplified());
    };
    for (const QRegularExpressionMatch &match : qtLabel.globalMatch(text))
        note(match.capturedStart(), match.captured(0));
    for (const QRegularExpressionMatch &match : format.globalMatch(text))
        if (!richLabels.contains(path + QStringLiteral(": ") + match.captured(1)))
            note(match.capturedStart(), match.captured(0));
    if (const QRegularExpressionMatch box = ownBox.match(text);
        box.hasMatch() && !text.contains(QStringLiteral("setTextFormat(Qt::PlainText)")))
        note(box.capturedStart(), box.captured(0));
    for (const QRegularExpressionMatch &match : tip.globalMatch(text)) {
        const QString arguments = callArguments(text, match.capturedEnd() - 1);
        if (!arguments.contains(QStringLiteral("PlainToolTip(")) && !literalText(arguments))
            note(match.capturedStart(), match.captured(0) + arguments + QLatin1Char(')'));
    }
    for (const QRegularExpressionMatch &match : tipRole.globalMatch(text)) {
        // The statement the role is in: from the end of the one before to its own end.
        const qsizetype start = text.lastIndexOf(QRegularExpression(QStringLiteral("[;{}]")), match.capturedStart()) + 1;
        const qsizetype end = text.indexOf(QLatin1Char(';'), match.capturedEnd());
        const QString statement = text.mid(start, end < 0 ? -1 : end - start);
        if (!statement.contains(QStringLiteral("PlainToolTip(")))
            note(match.capturedStart(), statement);
    }
    return found;
}

// Each place past the progress box's service that shows or closes the box
// itself, as "file:line: call": a box shown so stays over its window when the
// work ends on a way that skips the close, a refused allocation above all.
// TProgressScope shows it and closes it on every way out.
QStringList unguardedProgressBoxes(const QString &path, const QString &text)
{
    static const QStringList service{
        QStringLiteral("util/PromptService.h"),   QStringLiteral("util/PromptService.cpp"),
        QStringLiteral("util/DialogRoutines.h"),  QStringLiteral("util/DialogRoutines.cpp"),
        QStringLiteral("util/ProgressScope.cpp"), QStringLiteral("app/QtPromptService.h"),
        QStringLiteral("app/QtPromptService.cpp")};
    static const QRegularExpression call(QStringLiteral(R"(\b(?:ShowProgress|CloseProgress)\s*\()"));
    QStringList found;
    if (service.contains(path))
        return found;
    for (const QRegularExpressionMatch &match : call.globalMatch(text))
        found << QStringLiteral("%1:%2: %3").arg(path).arg(lineAt(text, match.capturedStart())).arg(match.captured(0));
    return found;
}

// Each formatting of an amount past the one routine, as "file:line: call": a
// number call whose arguments name an amount, a quantity, a stock, a weight or
// grams. Past AmountToStr (util/AmountText.cpp) a small amount reads as 0
// again. A call that hands on a text made already (a ...Text or ...ToStr
// routine's) formats nothing.
QStringList amountFormattings(const QString &path, const QString &text)
{
    static const QString oneRoutine = QStringLiteral("util/AmountText.cpp");
    static const QRegularExpression call(QStringLiteral(
        R"(\b(?:GermanFormat::number(?:Grouped|Shortest)?|QString::number|FloatToStr(?:F|KeepingValue)?)\s*\()"
        R"(|\.\s*(?:toString|arg)\s*\()"));
    static const QRegularExpression amount(QStringLiteral(R"(amount|qty|quantit|menge|stock|weight|grams?\b)"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression literal(QStringLiteral(R"re("(?:[^"\\]|\\.)*")re"));
    static const QRegularExpression madeText(QStringLiteral(R"(\w(?:ToStr|Text)\s*\()"));
    QStringList found;
    if (path == oneRoutine)
        return found;
    for (const QRegularExpressionMatch &match : call.globalMatch(text)) {
        const QString arguments = callArguments(text, match.capturedEnd() - 1);
        const QString code = QString(arguments).remove(literal);
        if (amount.match(code).hasMatch() && !madeText.match(code).hasMatch())
            found << QStringLiteral("%1:%2: %3").arg(path).arg(lineAt(text, match.capturedStart())).arg(
                match.captured(0) + arguments.simplified() + QLatin1Char(')'));
    }
    return found;
}

// The item models a text declares: classes built on a Qt model or on one of
// the program's own.
QStringList declaredModels(const QString &text)
{
    static const QRegularExpression model(QStringLiteral(R"(\bclass\s+(\w+)\s*(?:final\s*)?:\s*public\s+\w*Model\b)"));
    QStringList found;
    for (const QRegularExpressionMatch &match : model.globalMatch(text))
        found << match.captured(1);
    return found;
}

// The test file in which each of the program's models runs under the model
// tester. A new model needs its line here, and its test the tester.
const QHash<QString, QString> &testedModels()
{
    static const QHash<QString, QString> models{
        {QStringLiteral("TGermanFileListModel"), QStringLiteral("tests/app/QtPromptServiceTest.cpp")},
        {QStringLiteral("TTipsTreeModel"), QStringLiteral("tests/app/TippsTricksDlgTest.cpp")},
        {QStringLiteral("TRecipeTreeModel"), QStringLiteral("tests/app/RecipeListTest.cpp")},
        {QStringLiteral("TRecLogFolderModel"), QStringLiteral("tests/recipes/RecLogFolderTest.cpp")},
        {QStringLiteral("TRecLogTreeModel"), QStringLiteral("tests/recipes/RecLogDlgTest.cpp")},
        {QStringLiteral("TNameListModel"), QStringLiteral("tests/recipes/RecipePickDialogsTest.cpp")},
        {QStringLiteral("TUnitsReplaceModel"), QStringLiteral("tests/recipes/UnitsReplaceDlgTest.cpp")},
        {QStringLiteral("TTitledTreeModel"), QStringLiteral("tests/recipes/RecipeListsFixture.h")},
        {QStringLiteral("TFoodValueGridModel"), QStringLiteral("tests/foods/FoodValueGridTest.cpp")},
        {QStringLiteral("TFoodTreeModel"), QStringLiteral("tests/foods/FoodTableFixture.h")},
        {QStringLiteral("TCalcRowModel"), QStringLiteral("tests/foods/CalValCalcDlgTest.cpp")},
        {QStringLiteral("TDietCalendarModel"), QStringLiteral("tests/diet/DietCalendarTest.h")},
        {QStringLiteral("TImportSelModel"), QStringLiteral("tests/plans/ImportDialogsTest.cpp")},
        {QStringLiteral("TFavoritesTreeModel"), QStringLiteral("tests/plans/FavoritesDlgTest.cpp")},
        {QStringLiteral("TShoppingTreeModel"), QStringLiteral("tests/plans/ShoppingListDlgTest.cpp")},
        {QStringLiteral("TMenuTreeModel"), QStringLiteral("tests/plans/MenuListDlgTest.cpp")},
        {QStringLiteral("TNodeTreeModel"), QStringLiteral("tests/util/NodeDataTest.cpp")},
    };
    return models;
}

} // namespace

TEST(CodeRules, TestsWaitOnAConditionNeverAFixedTime)
{
    QStringList waits;
    const int files = SourceText::forEachFile(TestFolders, [&waits](const QString &path, const QString &text) {
        if (path != OwnFile)
            waits << fixedWaits(path, text);
    });
    EXPECT_GT(files, 300) << "the tests were not found under " << CheckoutFolders::Source;
    EXPECT_TRUE(waits.isEmpty()) << waits.join(QLatin1Char('\n')).toStdString();
}

TEST(CodeRules, TheWaitCheckFindsEveryFixedSleep)
{
    const struct {
        const char *text;
        bool found;
    } cases[] = {
        {"QTest::qWait(50);", true},
        {"QTest::qWait (0);", true},
        {"qWait(TPacedProgress::Interval);", true},
        {"QTRY_VERIFY(window == nullptr);", true},
        {"QTRY_COMPARE_WITH_TIMEOUT(count, 2, 500);", true},
        {"ASSERT_TRUE(QTest::qWaitFor([&] { return done; }));", false},
        {"ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));", false},
        {"// not QTest::qWait(50) but a condition", false},
    };
    for (const auto &c : cases) {
        const QString text = SourceText::withoutLineComments(QString::fromUtf8(c.text));
        EXPECT_EQ(!fixedWaits(QStringLiteral("x.cpp"), text).isEmpty(), c.found) << c.text;
    }
}

TEST(CodeRules, ObjectNamesAreLowerCamelCase)
{
    QStringList names;
    const int files =
        SourceText::forEachFile(ProgramFolders + TestFolders, [&names](const QString &path, const QString &text) {
            if (path != OwnFile)
                names << capitalObjectNames(path, text);
        });
    EXPECT_GT(files, 600) << "the sources were not found under " << CheckoutFolders::Source;
    EXPECT_TRUE(names.isEmpty()) << names.join(QLatin1Char('\n')).toStdString();
}

TEST(CodeRules, TheNameCheckFindsEveryCapitalName)
{
    const struct {
        const char *text;
        bool found;
    } cases[] = {
        {R"(setObjectName(QStringLiteral("VTRecipes"));)", true},
        {R"(box->setObjectName(QLatin1String("BtnOK"));)", true},
        {R"(setObjectName(QString::fromLatin1("LB%1Groups").arg(side));)", true},
        {R"(setObjectName( QStringLiteral( "panel_hint" ));)", true},
        {R"(setObjectName("PanelHint");)", true},
        {"setObjectName(foods ? QStringLiteral(\"panelFoodGroup\")\n : QStringLiteral(\"PanelRecGroup\"));", true},
        {R"(setObjectName(QStringLiteral("weightDlg"));)", false},
        {R"(setObjectName(QStringLiteral("sBOk"));)", false},
        {R"(setObjectName(QStringLiteral("cb%1UseProxy").arg(kind));)", false},
        {R"(setObjectName(QStringLiteral("edit%1Name").arg(foods ? QStringLiteral("Food") : QStringLiteral("Rec"));)", false},
        {R"(setObjectName(ActionObjectName(name));)", false},
        {R"(setObjectName(action->objectName() + QStringLiteral("Button"));)", false},
        {R"(setObjectName(QString::fromLatin1(prefix) + QStringLiteral("NutrientsDelete"));)", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(!capitalObjectNames(QStringLiteral("x.cpp"), QString::fromUtf8(c.text)).isEmpty(), c.found) << c.text;
}

TEST(CodeRules, DestructorsWriteNothing)
{
    QStringList writes;
    const int files = SourceText::forEachFile(ProgramFolders, [&writes](const QString &path, const QString &text) {
        writes << destructorWrites(path, text);
    });
    EXPECT_GT(files, 300) << "the sources were not found under " << CheckoutFolders::Source;
    EXPECT_TRUE(writes.isEmpty()) << writes.join(QLatin1Char('\n')).toStdString();
}

TEST(CodeRules, TheDestructorCheckFindsEveryWrite)
{
    const struct {
        const char *text;
        bool found;
    } cases[] = {
        {"TMenuListDlg::~TMenuListDlg()\n{\n    SaveSettings();\n}", true},
        {"TExportFmtDlg::~TExportFmtDlg() { writeSettings(); }", true},
        {"~TWindow() override { UpdateIniFile(file, change); }", true},
        {"TDlg::~TDlg()\n{\n    if (open) {\n        m_view.reset();\n    }\n    SaveWindowPlacement(*this, file, section);\n}", true},
        {"TDlg::~TDlg() noexcept\n{\n    ini.SaveToFile(name);\n}", true},
        {"TDlg::~TDlg() = default;\nvoid TDlg::done(int result) { writeSettings(); }", false},
        {"TDlg::~TDlg()\n{\n    m_view->setModel(nullptr);\n}\nvoid TDlg::closeEvent(QCloseEvent *) { SaveSettings(); }", false},
        {"~TCursor() { QGuiApplication::restoreOverrideCursor(); }", false},
        {"virtual ~TServices();\nvoid Save();", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(!destructorWrites(QStringLiteral("x.cpp"), QString::fromUtf8(c.text)).isEmpty(), c.found) << c.text;
}

TEST(CodeRules, EveryOwnModelRunsUnderTheModelTester)
{
    const QString source = QString::fromUtf8(CheckoutFolders::Source);
    QStringList models;
    SourceText::forEachFile(ProgramFolders, [&models](const QString &, const QString &text) {
        models << declaredModels(text);
    });
    EXPECT_GE(models.size(), 12) << "the models were not found under " << source.toStdString();
    QStringList untested;
    for (const QString &model : models) {
        const QString test = testedModels().value(model);
        QFile file(source + QLatin1Char('/') + test);
        const QString text = !test.isEmpty() && file.open(QIODevice::ReadOnly)
                                 ? SourceText::withoutLineComments(QString::fromUtf8(file.readAll()))
                                 : QString();
        if (!text.contains(QStringLiteral("QAbstractItemModelTester"))
            || !text.contains(QStringLiteral("FailureReportingMode::Fatal")))
            untested << model + QStringLiteral(": ") + (test.isEmpty() ? QStringLiteral("no test named") : test);
    }
    EXPECT_TRUE(untested.isEmpty()) << untested.join(QLatin1Char('\n')).toStdString();
    for (auto entry = testedModels().cbegin(); entry != testedModels().cend(); ++entry)
        EXPECT_TRUE(models.contains(entry.key())) << entry.key().toStdString() << " is no model of the program";
}

TEST(CodeRules, TheModelCheckFindsEveryModel)
{
    const struct {
        const char *text;
        const char *models;
    } cases[] = {
        {"class TRowsModel : public QAbstractTableModel {", "TRowsModel"},
        {"class TNamesModel final : public QAbstractListModel", "TNamesModel"},
        {"class TGerman : public QIdentityProxyModel {", "TGerman"},
        {"class TPlanTree : public TNodeTreeModel {\nclass TPlanRows : public QObject {", "TPlanTree"},
        {"class TRecipeRows : public QObject {", ""},
        {"class TModelTests : public ::testing::Test {", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(declaredModels(QString::fromUtf8(c.text)).join(QLatin1Char(',')), QString::fromUtf8(c.models)) << c.text;
}

TEST(CodeRules, WindowsMakeNoNumberFieldOfTheirOwn)
{
    QStringList fields;
    const int files = SourceText::forEachFile(ProgramFolders, [&fields](const QString &path, const QString &text) {
        fields << ownNumberFields(path, text);
    });
    EXPECT_GT(files, 300) << "the sources were not found under " << CheckoutFolders::Source;
    EXPECT_TRUE(fields.isEmpty()) << fields.join(QLatin1Char('\n')).toStdString();
}

TEST(CodeRules, TheNumberFieldCheckFindsEveryFieldOfItsOwn)
{
    const struct {
        const char *path;
        const char *text;
        bool found;
    } cases[] = {
        {"plans/MenuListDlg.cpp", "    , SENumPortions(new QSpinBox(this))", true},
        {"foods/X.cpp", "auto *edit = new QDoubleSpinBox;", true},
        {"foods/X.cpp", "SEStock(new TAmountSpinBox(Body()))", true},
        {"diet/X.cpp", "auto box = std::make_unique<QSpinBox>();", true},
        {"app/X.cpp", "QSpinBox portions(this);", true},
        {"app/X.h", "class TPortionBox : public QSpinBox {", true},
        {"foods/FoodCostDlg.cpp", "EditFactor->setValidator(new QRegularExpressionValidator(pattern, EditFactor));", true},
        {"plans/MenuListDlg.cpp", "    , SENumPortions(new TRangeSpinBox(NumberRange::RecipePortions, this))", false},
        {"plans/MenuListDlg.h", "    QSpinBox *SENumPortions;", false},
        {"diet/X.cpp", "connect(SETime, &QSpinBox::valueChanged, this, &TDlg::changed);", false},
        {"controls/RangeSpinBox.h", "class TAmountSpinBox : public QDoubleSpinBox {", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(!ownNumberFields(QString::fromUtf8(c.path), QString::fromUtf8(c.text)).isEmpty(), c.found) << c.text;
}

TEST(CodeRules, WindowCommandsPassTheDoor)
{
    QStringList commands;
    QStringList texts;
    const int files = SourceText::forEachFile(ProgramFolders, [&](const QString &path, const QString &text) {
        commands << commandsPastTheDoor(path, text);
        texts << text;
    });
    EXPECT_GT(files, 300) << "the sources were not found under " << CheckoutFolders::Source;
    EXPECT_TRUE(commands.isEmpty()) << commands.join(QLatin1Char('\n')).toStdString();
    const QStringList cells = cellEditorsPastTheDoor(texts);
    EXPECT_TRUE(cells.isEmpty()) << cells.join(QLatin1Char('\n')).toStdString();
}

TEST(CodeRules, TheDoorCheckFindsEveryCommandPastIt)
{
    const struct {
        const char *path;
        const char *text;
        bool found;
    } cases[] = {
        {"recipes/X.cpp", "connect(Action(A::SBOk), &QAction::triggered, this, &TDlg::Save);", true},
        {"plans/X.cpp", "QObject::connect(action, & QAction::triggered, action, run);", true},
        {"app/X.cpp", "ConnectActionCommand(Action(A::SBOk), this, &TDlg::Save);", false},
        {"app/X.cpp", "connect(action, &QAction::toggled, this, &TDlg::Show);", false},
        {"controls/ActionMaker.h", "QObject::connect(action, &QAction::triggered, receiver, run);", false},
        {"plans/X.cpp", "connect(BtnStart, &QPushButton::clicked, this, &TExportFmtDlg::BtnStartClick);", true},
        {"foods/X.cpp", "connect(add, & QToolButton::clicked, this, &TFoodEditDlg::ImportPicture);", true},
        {"plans/X.cpp", "connect(button, &QAbstractButton::clicked, this, [this] { chooseFile(); });", true},
        {"foods/X.cpp", "ConnectCheckedCommand(*SBCalcCost, *this, [this] { CalcCost(); });", false},
        {"recipes/X.cpp", "connect(SBPrev, &QToolButton::clicked, m_actions[A::MItemPrev], &QAction::trigger);", false},
        {"foods/X.cpp", "connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);", false},
        {"recipes/X.cpp", "connect(SBCancel, &QToolButton::clicked, this, &TRecLogDlg::CancelScan);", false},
        {"foods/X.cpp", "connect(BtnAdd, &QPushButton::clicked, this, [this] { done(int(TModalResult::mrYes)); });", false},
        {"plans/X.cpp", "connect(button, &QToolButton::clicked, this, [this, i](bool down) { AssignField(i, down); });", false},
        {"plans/X.cpp", "connect(CBSelectedOnly, &QCheckBox::clicked, this, &TExportFmtDlg::CBSelectedOnlyClick);", false},
        {"app/MsgDlg.cpp", "connect(BtnCancel, &QPushButton::clicked, this, &TMsgDlg::BtnCancelClick);", false},
        {"controls/X.cpp", "connect(button, &QPushButton::clicked, this, &TBox::Save);", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(!commandsPastTheDoor(QString::fromUtf8(c.path), QString::fromUtf8(c.text)).isEmpty(), c.found)
            << c.text;
    const struct {
        const char *text;
        const char *found;
    } delegates[] = {
        {"class TValueCells : public QStyledItemDelegate {\n QWidget *createEditor(QWidget *) const override;\n};", "TValueCells"},
        {"class TValueCells : public QStyledItemDelegate, public TCellEditDoor {\n QWidget *createEditor();\n};", ""},
        {"class TLink : public TRow, public TCellEditDoor { QWidget *createEditor(); };\n"
         "class TShopCells : public TLink { QWidget *createEditor(); };", ""},
        {"class TPainted : public QStyledItemDelegate {\n void paint() const override;\n};", ""},
    };
    for (const auto &d : delegates)
        EXPECT_EQ(cellEditorsPastTheDoor({QString::fromUtf8(d.text)}).join(QLatin1Char(',')), QString::fromUtf8(d.found))
            << d.text;
}

TEST(CodeRules, DialogsWaitThroughTheCommandDoor)
{
    QStringList dialogs;
    const int files = SourceText::forEachFile(ProgramFolders, [&dialogs](const QString &path, const QString &text) {
        dialogs << dialogsPastTheCommandDoor(path, text);
    });
    EXPECT_GT(files, 300) << "the sources were not found under " << CheckoutFolders::Source;
    EXPECT_TRUE(dialogs.isEmpty()) << dialogs.join(QLatin1Char('\n')).toStdString();
}

TEST(CodeRules, TheDialogCheckFindsEveryPlainExec)
{
    const struct {
        const char *path;
        const char *text;
        bool found;
    } cases[] = {
        {"app/X.cpp", "if (dialog.exec() != QDialog::Accepted)\n    return;", true},
        {"foods/X.cpp", "return editor->exec () == QDialog::Accepted;", true},
        {"plans/X.cpp", "done(selection.exec());", true},
        {"recipes/X.cpp", "bool TUnitsDlg::Execute()\n{\n    return exec() == QDialog::Accepted;\n}", true},
        {"diet/X.cpp", "QEventLoop loop;\nloop.exec();", true},
        {"util/X.cpp", "loop.exec(QEventLoop::ExcludeUserInputEvents);", true},
        {"controls/X.cpp", "if (dialog.exec() != QDialog::Accepted)", true},
        {"app/X.cpp", "if (ExecInCommand(dialog) != QDialog::Accepted)", false},
        {"plans/X.cpp", "done(ExecInPlace(selection));", false},
        {"diet/X.cpp", "RunInPlaceWait([&loop] { loop.exec(); });", false},
        {"app/X.cpp", "RunCommandWait([&] { result = box.exec(); });", false},
        {"controls/DialogFrame.h", "    int exec() override;", false},
        {"controls/DialogFrame.cpp", "int TDialogFrame::exec()\n{\n    return QDialog::exec();\n}", false},
        {"app/main/Program.cpp", "return QApplication::exec();", false},
        {"plans/X.cpp", "drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);", false},
        {"controls/X.cpp", "menu.exec(event->globalPos());", false},
        {"app/X.cpp", "connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);", true},
        {"foods/X.cpp", "connect(Buttons(), &QDialogButtonBox::rejected, this, &QDialog::reject);", true},
        {"recipes/X.cpp", "connect(Buttons(), &QDialogButtonBox::accepted, this, [this] { accept(); });", true},
        {"controls/X.cpp", "QObject::connect(button, &QPushButton::clicked, dialog, &TCalculatorDlg::accept);", true},
        {"app/X.cpp", "ConnectOkCommand(*BtnOK, *this);\nConnectCancelCommand(*BtnCancel, *this);", false},
        {"plans/X.cpp", "add(Id::MItemClose, {QStringLiteral(\"Schließen\")}, &QDialog::reject);", false},
        {"recipes/X.cpp", "connect(box, &QDialogButtonBox::helpRequested, this, &TDlg::ShowHelp);", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(!dialogsPastTheCommandDoor(QString::fromUtf8(c.path), QString::fromUtf8(c.text)).isEmpty(), c.found)
            << c.text;
}

TEST(CodeRules, WindowsReadNoTypedNumberWithTheTolerantReader)
{
    QStringList reads;
    const int files = SourceText::forEachFile(ProgramFolders, [&reads](const QString &path, const QString &text) {
        reads << tolerantNumberReads(path, text);
    });
    EXPECT_GT(files, 300) << "the sources were not found under " << CheckoutFolders::Source;
    EXPECT_TRUE(reads.isEmpty()) << reads.join(QLatin1Char('\n')).toStdString();
}

TEST(CodeRules, TheTolerantReadCheckFindsEveryReadOfTypedText)
{
    const struct {
        const char *path;
        const char *text;
        bool found;
    } cases[] = {
        {"foods/FoodValueGridModel.cpp", "double value = TextToFloatDef(text.trimmed(), -1);", true},
        {"foods/X.cpp", "entered = TextToFloat (text, 2);", true},
        {"app/X.cpp", "const int days = EditDays->text().toInt(&ok);", true},
        {"diet/X.cpp", "weight = edit->text().trimmed().toDouble();", true},
        {"plans/X.cpp", "const int n = ComboCount->currentText().toInt();", true},
        {"recipes/X.cpp", "row.Values[ValAmount] = row.Texts[ColAmount].toDouble();", true},
        {"app/X.cpp", "const double v = QLocale().toDouble(EditFactor->text(), &ok);", true},
        {"recipes/RecipeRowPasting.cpp", "const double amount = TextToFloat(CutWord(rest), 2);", true},
        {"store/X.cpp", "const double amount = TextToFloat(field, 2);", false},
        {"util/X.cpp", "return text.trimmed().toInt(&ok);", false},
        {"foods/X.cpp", "const int index = ComboGroup->itemData(entry).toInt();", false},
        {"plans/X.cpp", "const std::optional<double> typed = ReadTypedNumber(Edit->text());", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(!tolerantNumberReads(QString::fromUtf8(c.path), QString::fromUtf8(c.text)).isEmpty(), c.found)
            << c.text;
}

TEST(CodeRules, OutsideTextShowsAsPlainText)
{
    QStringList markup;
    const int files = SourceText::forEachFile(ProgramFolders, [&markup](const QString &path, const QString &text) {
        markup << markupTexts(path, text);
    });
    EXPECT_GT(files, 300) << "the sources were not found under " << CheckoutFolders::Source;
    EXPECT_TRUE(markup.isEmpty()) << markup.join(QLatin1Char('\n')).toStdString();
}

TEST(CodeRules, ThePlainTextCheckFindsEveryTextQtMayTakeAsHtml)
{
    const struct {
        const char *path;
        const char *text;
        bool found;
    } cases[] = {
        {"plans/X.cpp", "LblSource = new QLabel(this);", true},
        {"diet/X.cpp", ", LblPerson(new QLabel)", true},
        {"app/X.cpp", "QLabel caption(QStringLiteral(\"Name:\"), this);", true},
        {"foods/X.cpp", "class TUpwardLabel : public QLabel {", true},
        {"app/X.cpp", "QMessageBox::warning(this, caption, text);", true},
        {"app/X.cpp", "const QString name = QInputDialog::getText(this, caption, prompt);", true},
        {"app/X.cpp", "QMessageBox box(PromptOwner());\nbox.setText(text);", true},
        {"foods/X.cpp", "LblPreviewName->setTextFormat(Qt::RichText);", true},
        {"foods/FoodListPreview.cpp", "LblPreviewManufacturer->setTextFormat(Qt::AutoText);", true},
        {"recipes/X.cpp", "widget.setToolTip(hint);", true},
        {"plans/X.cpp", "LblDirectory->setToolTip(path);", true},
        {"plans/X.cpp", "button->setToolTip(QStringLiteral(\"Dem Datenfeld \\\"\") + field.Name\n + QStringLiteral(\"\\\" zuweisen\"));", true},
        {"foods/X.cpp", "ImgSymbol->setToolTip(QStringLiteral(\"Das Symbol für die %1\").arg(noun));", true},
        {"recipes/X.cpp", "action->setToolTip(hint.isEmpty() ? text : hint);", true},
        {"recipes/X.cpp", "case Qt::ToolTipRole:\n        return entry->File;", true},
        {"controls/X.cpp", "QToolTip::showText(position, name, this);", true},
        {"plans/X.cpp", "LblSource = new TPlainLabel(this);", false},
        {"foods/X.cpp", "class TClickLabel : public TPlainLabel {", false},
        {"app/X.cpp", "QLabel *LblTitle;\nstd::vector<QLabel *> m_panels;", false},
        {"app/X.cpp", "QMessageBox box(PromptOwner());\nbox.setTextFormat(Qt::PlainText);", false},
        {"foods/FoodListPreview.cpp", "LblPreviewDealer->setTextFormat(Qt::RichText);", false},
        {"app/X.cpp", "LblDescr->setTextFormat(Qt::PlainText);", false},
        {"plans/X.cpp", "BtnStart->setToolTip(QStringLiteral(\"Das Dialogfenster schließen (Import)\"));", false},
        {"app/X.cpp", "Folder->setToolTip(restore ? QStringLiteral(\"Hierher\")\n : QStringLiteral(\"Von dort\"));", false},
        {"plans/X.cpp", "LblDirectory->setToolTip(PlainToolTip(path));", false},
        {"recipes/X.cpp", "case Qt::ToolTipRole:\n        return entry->File.isEmpty() ? QVariant() : QVariant(PlainToolTip(entry->File));", false},
        {"controls/PlainText.cpp", "class TPlainLabel : public QLabel {", false},
    };
    for (const auto &c : cases) {
        const QString text = SourceText::withoutLineComments(QString::fromUtf8(c.text));
        EXPECT_EQ(!markupTexts(QString::fromUtf8(c.path), text).isEmpty(), c.found) << c.text;
    }
}

TEST(CodeRules, ProgressBoxesCloseThroughTheirScope)
{
    QStringList boxes;
    const int files = SourceText::forEachFile(ProgramFolders, [&boxes](const QString &path, const QString &text) {
        boxes << unguardedProgressBoxes(path, text);
    });
    EXPECT_GT(files, 300) << "the sources were not found under " << CheckoutFolders::Source;
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();
}

TEST(CodeRules, TheProgressCheckFindsEveryBoxShownPastItsScope)
{
    const struct {
        const char *path;
        const char *text;
        bool found;
    } cases[] = {
        {"store/X.cpp", "TProgressBox *box = PromptService().ShowProgress(caption, 10);", true},
        {"plans/X.cpp", "TProgressBox *progress = ShowProgress(QStringLiteral(\"Rezepte exportieren\"), n);", true},
        {"app/X.cpp", "    prompts.CloseProgress ();", true},
        {"app/X.cpp", "const TProgressScope progress(QStringLiteral(\"Daten sichern\"), n);", false},
        {"store/X.cpp", "const TProgressBox *shown = PromptService().Progress();", false},
        {"util/ProgressScope.cpp", "    m_prompts.CloseProgress();", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(!unguardedProgressBoxes(QString::fromUtf8(c.path), QString::fromUtf8(c.text)).isEmpty(), c.found)
            << c.text;
}

TEST(CodeRules, AmountsTakeTheirTextFromTheOneRoutine)
{
    QStringList formattings;
    const int files = SourceText::forEachFile(ProgramFolders, [&formattings](const QString &path, const QString &text) {
        formattings << amountFormattings(path, text);
    });
    EXPECT_GT(files, 300) << "the sources were not found under " << CheckoutFolders::Source;
    EXPECT_TRUE(formattings.isEmpty()) << formattings.join(QLatin1Char('\n')).toStdString();
}

TEST(CodeRules, TheAmountCheckFindsEveryAmountFormattedPastTheRoutine)
{
    const struct {
        const char *path;
        const char *text;
        bool found;
    } cases[] = {
        {"recipes/X.cpp", "row.Texts[Rows::ColAmount] = GermanFormat::number(row.Values[Rows::ValAmount], 1);", true},
        {"store/CookMLWriter.cpp", "return GermanFormat::number(amount, 2);", true},
        {"store/X.cpp", "QString text = QString::number(amount, 'f', 2);", true},
        {"model/X.cpp", "return GermanFormat::numberGrouped(m_amount, 2);", true},
        {"diet/X.cpp", "return QString::number(amount) + QStringLiteral(\" g \") + name;", true},
        {"store/X.cpp", "GermanFormat::numberGrouped(food.Stock(), whole ? 0 : 1)", true},
        {"foods/X.cpp", "return GermanFormat::locale().toString(weight, 'g', 15);", true},
        {"plans/X.cpp", "QStringLiteral(\"%1 kg\").arg(item.Amount(), 0, 'f', 1)", true},
        {"app/X.cpp", "FloatToStrF(grams, TFloatFormat::ffNumber, 15, 1)", true},
        {"model/X.cpp", "GermanFormat::numberGrouped(\n    m_weightPerUnit, 1)", true},
        {"util/AmountText.cpp", "return GermanFormat::number(amount, digits);", false},
        {"store/X.cpp", "text.Attribute(\"qty\", AmountToStr(amount, DecimalForm(2)));", false},
        {"plans/X.cpp", "GermanFormat::number(item.Cost(), 2) + QStringLiteral(\" €\")", false},
        {"store/X.cpp", "QString::number(recipe.Portions())", false},
        {"app/X.cpp", "QStringLiteral(\"Mengen für %1 Portionen\").arg(portions)", false},
        {"diet/X.cpp", "const double energy = weightKg * perKg;\nreturn GermanFormat::numberGrouped(energy, 1);", false},
        {"plans/X.cpp", "QStringLiteral(\"%1 Waren\").arg(ShoppingAmountText(amount))", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(!amountFormattings(QString::fromUtf8(c.path), QString::fromUtf8(c.text)).isEmpty(), c.found) << c.text;
}
