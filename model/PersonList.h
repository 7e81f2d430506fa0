#pragma once

#include "model/EventList.h"
#include "model/Person.h"

#include <QString>

class TRecipeList;

// The persons of a recipe database, its persons section. Recipes keep person
// names, so renaming or removing a person is carried into every linked
// recipe list.
class TPersonList : public TReferenceList<TPersonList, TPerson>
{
public:
    using PersonChangeEvent = ChangeEvent;

    TPersonList() = default;
    ~TPersonList() override;

    TPerson *Add();
    TPerson *AddNamed(const QString &name);
    TPerson *AddCopy(const TPerson &source);
    void Delete(int index);
    void Clear();

    // Without regard to case, the last match first.
    [[nodiscard]] int IndexOfName(const QString &name) const;
    [[nodiscard]] TPerson *FindByName(const QString &name) const;
    // Every name with the person's position, the last person first; only
    // marked persons when asked.
    void GetNames(TNameList &names, bool onlyMarked = false) const;
    // The CSV heading that matches TPerson::ToText.
    [[nodiscard]] static QString HeaderText(QChar separator);

    [[nodiscard]] int IndexOfLink(const TRecipeList *recipes) const;
    // Tells the linked recipe lists of a renamed person, or of a removed one
    // when newName is empty.
    void PropagateRename(const QString &oldName, const QString &newName);

    // The steps around a change of one of the persons.
    void PersonChanging(TPerson &person);
    void PersonChanged(TPerson &person);

    // Int32 count, then the records; a person whose name is already there
    // only fills that one's empty fields. The persons read before a failed
    // record stay.
    bool LoadFromStream(BinaryReader &reader, const QString &version);
    void SaveToStream(BinaryWriter &writer) const;
};
