#include "model/PersonList.h"
#include "model/RecipeList.h"
#include "util/CommaText.h"

void TRecipeList::SetPersons(TPersonList *list)
{
    if (list == m_persons)
        return;
    if (m_persons && !m_persons->Destroying())
        m_persons->Unlink(this);
    m_persons = list;
    if (list) {
        list->Link(this);
        list->SetOnDestroyed(this, [this](TLinkingList &) { m_persons = nullptr; });
    }
}

// A name already in the persons list is not added again: a rename in the list
// reaches the recipes as an add of the new name, which the list already holds.
void TRecipeList::AddPerson(const QString &name)
{
    if (m_persons && m_persons->IndexOfName(name) < 0)
        m_persons->AddNamed(name);
}

// Older files keep the persons as one comma text in the recipe section.
void TRecipeList::readPersonNames(const QString &commaText)
{
    if (!m_persons)
        return;
    m_persons->Clear();
    for (const QString &name : ParseCommaText(commaText))
        m_persons->AddNamed(name);
}

void TRecipeList::distinctPersonNames(TNameList &names) const
{
    names.clear();
    if (m_persons)
        m_persons->GetNames(names);
}
