#pragma once

#include "model/Identifier.h"

#include <QString>
#include <QStringList>

// The kind lines a recipe keeps per group ("group name;kind") while the editor
// changes them, and the editor's rule for the main group of a group list.

// The first line whose group name is name (with case). Without one, a first
// line that holds a kind stands for the selected group when name is its name.
[[nodiscard]] int IndexOfGroupKind(const QStringList &lines, const QString &name, const QString &selectedGroupName);
// The kind of that line; empty when there is none.
[[nodiscard]] QString GetGroupKind(const QStringList &lines, const QString &name, const QString &selectedGroupName);
// Replaces the kind of the line; lines without ";" stay as they are.
void ReplaceGroupKind(QStringList &lines, int index, const QString &kind);
// Sets the group's kind, adding a line for a group without one only for a kind.
void SetGroupKind(QStringList &lines, const QString &name, const QString &kind, const QString &selectedGroupName);

// Makes the group the first of the list: added to an empty list, put in front
// when missing, else swapped with the former first group.
void MakeMainGroup(TIDList &groupIDs, TItemID groupID);
