#pragma once

#include "RecipeEditorFixture.h"

#include "recipes/RecipeRows.h"
#include "util/NodeData.h"

#include <QAbstractItemModelTester>
#include <QApplication>

// A tree as "name" per row and sections as "name{rows}", the names taken from column.
inline QString TreeLayout(const TNodeTreeModel &tree, int column = TRecipeRows::ColName)
{
    QStringList top;
    for (int row = 0; row < tree.rowCount(); ++row) {
        const QModelIndex node = tree.index(row, 0);
        QString text = NodeDataOf(node)->Texts[std::size_t(column)];
        if (RowKind(*NodeDataOf(node)) == TRecipeRowKind::Section) {
            QStringList children;
            for (int child = 0; child < tree.rowCount(node); ++child)
                children << NodeDataOf(tree.index(child, 0, node))->Texts[std::size_t(column)];
            text += QLatin1Char('{') + children.join(QLatin1Char(',')) + QLatin1Char('}');
        }
        top << text;
    }
    return top.join(QLatin1Char(' '));
}

// The editor on the recipe "Kuchen" of the database, whose rows a test adds
// before it opens the editor.
struct RecipeListsFixture : RecipeEditorFixture {
    TRecipe *recipe = nullptr;
    std::unique_ptr<TRecEditDlg> editor;

    void SetUp() override
    {
        RecipeEditorFixture::SetUp();
        recipe = data.Recipes().Add();
        recipe->SetName(QStringLiteral("Kuchen"));
    }

    TIngredient *AddRow(const QString &name, double amount = 1, const QString &unit = {}, const QString &section = {})
    {
        TIngredient *item = recipe->AddIngredient();
        item->SetName(name);
        item->SetAmount(amount);
        item->SetUnit(unit);
        item->SetGroup(section);
        return item;
    }

    void Open()
    {
        editor = OpenEditor(recipe);
        // Each lives as long as its tree, through every change the test makes.
        for (TNodeTreeModel *tree : {&Ingredients(), &Steps()})
            new QAbstractItemModelTester(tree, QAbstractItemModelTester::FailureReportingMode::Fatal, tree);
        QApplication::processEvents();
    }

    [[nodiscard]] TNodeTreeModel &Ingredients() const { return editor->Rows().Ingredients(); }
    [[nodiscard]] TNodeTreeModel &Steps() const { return editor->Rows().Steps(); }

    // The ingredient row of that name (sections too).
    [[nodiscard]] QModelIndex Row(const QString &name) const
    {
        for (const QModelIndex &node : TRecipeRows::TreeOrder(Ingredients())) {
            if (NodeDataOf(node)->Texts[TRecipeRows::ColName] == name)
                return node;
        }
        return {};
    }
};
