/*
 * Holds the persons of a recipe database and keeps the linked recipe lists in step with their
 * names. A person's own edits come back through PersonChanging and PersonChanged, which fire the
 * list's events and notify the links. Renames and removals reach the linked TRecipeList objects
 * through PropagateRename. Loading clears the list first, then merges persons whose name is
 * already present instead of adding them twice.
 */
#include "PersonList.h"

#include "model/FieldCodes.h"
#include "model/RecipeList.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"
#include "util/TextRoutines.h"

#include <climits>

// The persons go without events or renames; the linked recipe lists drop
// their reference through the handlers they registered with the link.
TPersonList::~TPersonList()
{
    BeginDestroy();
    m_items.Clear();
}

TPerson *TPersonList::Add()
{
    return AddItem(INT_MAX);
}

TPerson *TPersonList::AddNamed(const QString &name)
{
    // SetName on a fresh person has no old name, so adding by name reaches no recipe.
    TPerson *person = Add();
    person->SetName(name.left(TPerson::NameWidth));
    return person;
}

TPerson *TPersonList::AddCopy(const TPerson &source)
{
    TPerson *person = Add();
    // Assign copies everything but the identifier, so the copy keeps the one the new person was
    // given.
    person->Assign(source);
    return person;
}

void TPersonList::Delete(int index)
{
    const TPerson *person = Items(index);
    if (!person)
        return;
    // The name is taken before the deletion, so the callback still has it whatever becomes of the
    // person.
    const QString name = person->Name();
    DeleteItem(index, [this, &name] {
        if (m_eventsEnabled)
            PropagateRename(name, {});
    });
}

void TPersonList::Clear()
{
    FireBeforeChange(nullptr, TDataChange::dcDelete);
    {
        TEventsOff silent(*this);
        // Runs from the last index down, so Take leaves the indices still to visit unchanged.
        // Names go to the recipes even while events are off; only destruction stops them, inside
        // PropagateRename.
        for (int i = Count() - 1; i >= 0; --i) {
            PropagateRename(Items(i)->Name(), {});
            m_items.Take(i);
        }
    }
    // One delete pair stands for the whole clear, and a list being destroyed sends neither the
    // change nor the link notice.
    if (m_eventsEnabled && !m_destroying) {
        FireChange(nullptr, TDataChange::dcDelete);
        NotifyLinks();
    }
}

int TPersonList::IndexOfName(const QString &name) const
{
    return m_items.IndexOfName(name, TSearchDirection::LastToFirst);
}

TPerson *TPersonList::FindByName(const QString &name) const
{
    return Items(IndexOfName(name));
}

void TPersonList::GetNames(TNameList &names, bool onlyMarked) const
{
    names.clear();
    // For persons A, B and C with only B marked, onlyMarked gives {B, 1}; without it the order is
    // C, B, A.
    for (int i = Count() - 1; i >= 0; --i) {
        const TPerson *person = Items(i);
        if (!onlyMarked || (person->Flags() & TPerson::MarkedFlag))
            names.push_back({person->Name(), i});
    }
}

QString TPersonList::HeaderText(QChar separator)
{
    QString line;
    for (const int code : {FieldCode::Name, FieldCode::Timestamp, FieldCode::PersonBirthday, FieldCode::PersonGender,
                           FieldCode::PersonHeight, FieldCode::PersonWeights})
        line += FieldCodeTitle(code) + separator;
    return TrimChar(separator, line);
}

int TPersonList::IndexOfLink(const TRecipeList *recipes) const
{
    const auto &links = LinkedLists();
    for (std::size_t i = 0; i < links.size(); ++i) {
        if (links[i] == recipes)
            return int(i);
    }
    return -1;
}

void TPersonList::PropagateRename(const QString &oldName, const QString &newName)
{
    if (m_destroying)
        return;
    // The links are copied first, so a recipe list that links or unlinks during the call does not
    // disturb the loop. Lists that are not recipe lists are skipped.
    const std::vector<TDataList *> links = LinkedLists();
    for (auto it = links.rbegin(); it != links.rend(); ++it) {
        auto *recipes = dynamic_cast<TRecipeList *>(*it);
        if (!recipes)
            continue;
        if (newName.isEmpty())
            recipes->RemovePerson(oldName);
        else
            recipes->RenamePerson(oldName, newName);
    }
}

void TPersonList::PersonChanging(TPerson &person)
{
    FireBeforeChange(&person, TDataChange::dcEdit);
}

void TPersonList::PersonChanged(TPerson &person)
{
    // The change event fires before the links are told.
    FireChange(&person, TDataChange::dcEdit);
    NotifyLinks();
}

bool TPersonList::LoadFromStream(BinaryReader &reader, const QString &version)
{
    // Clearing first also removes each current name from the linked recipes.
    Clear();
    const std::int32_t count = reader.readInt32();
    if (!reader.ok())
        return false;
    // The loop stops at count or at the end of the stream; a count of 0 or below reads nothing and
    // returns true.
    for (std::int32_t i = 0; i < count && !reader.atEnd(); ++i) {
        // Each person is built with this list as owner, but its fields are read directly, so
        // reading fires no events.
        auto person = std::make_unique<TPerson>(this);
        if (!person->ReadFromStream(reader, version))
            return false;
        // A name already present, compared without case, only takes the missing fields, and the
        // duplicate read here is then dropped.
        if (TPerson *existing = FindByName(person->Name()))
            existing->MergeMissing(*person);
        else
            m_items.Append(std::move(person));
    }
    return true;
}

void TPersonList::SaveToStream(BinaryWriter &writer) const
{
    SaveItems(writer, [&writer](const TPerson &person) { person.WriteToStream(writer); });
}
