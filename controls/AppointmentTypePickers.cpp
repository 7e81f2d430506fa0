/*
 * Fills a combo box or a list box with the appointment types of a linked TAppointmentTypeList,
 * choosing types by their position in the list and, if asked, by name. The shared base does all
 * the filling through pure virtual line operations, and each concrete picker maps them onto its
 * own Qt widget. Each line keeps a pointer to its type in the item data under TypeRole. A change
 * of list, options or names refills, any notification from the linked list rebuilds, and the
 * list's destruction clears the lines and drops the pointer.
 */
#include "AppointmentTypePickers.h"

namespace {

constexpr int TypeRole = Qt::UserRole;

// QVariant holds the pointer as a plain void*, so const is cast away only for storage; typeOf
// hands it back as const.
QVariant typeData(const TAppointmentType *type)
{
    return QVariant::fromValue(const_cast<void *>(static_cast<const void *>(type)));
}

const TAppointmentType *typeOf(const QVariant &data)
{
    return static_cast<const TAppointmentType *>(data.value<void *>());
}

}

bool AppointmentTypeShown(int index, const QString &name, std::uint8_t options, const QStringList &names)
{
    // Example: index 2 with tpFirstType | tpOtherTypes fails every range test and is hidden; index
    // 0 passes through tpFirstType, and so would any negative index.
    const bool byIndex = (index <= 0 && (options & tpFirstType)) || (index >= 1 && index <= 3 && (options & tpStandardTypes))
                         || (index > 3 && (options & tpOtherTypes));
    if (!byIndex)
        return false;
    // The name filter only narrows the choice made by index, and it ignores case, so "birthday" in
    // the list matches a type named "Birthday".
    return !(options & tpOnlyListedNames) || names.contains(name, Qt::CaseInsensitive);
}

void TAppointmentTypePicker::SetTypes(TAppointmentTypeList *types)
{
    // Returning on the same list avoids removing and re-adding the link and an extra refill.
    if (types == m_types)
        return;
    // Unlinking first stops the old list from notifying this picker once m_types points elsewhere.
    unlink();
    m_types = types;
    if (types)
        types->AddLink(this);
    Fill(true);
}

void TAppointmentTypePicker::unlink()
{
    if (m_types)
        m_types->RemoveLink(this);
    m_types = nullptr;
}

void TAppointmentTypePicker::SetTypeOptions(std::uint8_t options)
{
    if (options == m_typeOptions)
        return;
    m_typeOptions = options;
    Fill(true);
}

void TAppointmentTypePicker::SetTypeNames(const QStringList &names)
{
    m_typeNames = names;
    Fill(true);
}

void TAppointmentTypePicker::Fill(bool rebuild)
{
    // The selection is kept as a line number, not a type, and is restored only if that line still
    // exists afterwards.
    const int selected = selectedLine();
    if (rebuild)
        clearLines();
    const int count = m_types ? m_types->Count() : 0;
    for (int i = 0; i < count; ++i) {
        const TAppointmentType *type = m_types->Items(i);
        if (!AppointmentTypeShown(i, type->Name(), m_typeOptions, m_typeNames))
            continue;
        int line = -1;
        if (rebuild) {
            addLine(type->Name());
            line = lineCount() - 1;
        } else {
            // Without a rebuild no lines are added: each shown type only re-attaches its pointer
            // to the first line whose text equals its name.
            for (int l = 0; l < lineCount() && line < 0; ++l) {
                if (lineText(l) == type->Name())
                    line = l;
            }
        }
        if (line >= 0)
            setLineType(line, type);
    }
    if (selected >= 0 && selected < lineCount())
        selectLine(selected);
}

int TAppointmentTypePicker::IndexOfType(const TAppointmentType *type) const
{
    for (int line = 0; line < lineCount(); ++line) {
        if (lineType(line) == type)
            return line;
    }
    return -1;
}

void TAppointmentTypePicker::TypeListNotify(TAppointmentTypeList *list, int)
{
    // The kind of notification is ignored; any change to the linked list rebuilds every line.
    if (list == m_types)
        Fill(true);
}

void TAppointmentTypePicker::TypeListDestroyed(TAppointmentTypeList *list)
{
    // RemoveLink is not called here because the list is being destroyed.
    if (list != m_types)
        return;
    m_types = nullptr;
    clearLines();
}

const TAppointmentType *TAppointmentTypeComboBox::lineType(int line) const
{
    return typeOf(itemData(line, TypeRole));
}

void TAppointmentTypeComboBox::setLineType(int line, const TAppointmentType *type)
{
    setItemData(line, typeData(type), TypeRole);
}

const TAppointmentType *TAppointmentTypeListBox::lineType(int line) const
{
    return typeOf(item(line)->data(TypeRole));
}

void TAppointmentTypeListBox::setLineType(int line, const TAppointmentType *type)
{
    item(line)->setData(TypeRole, typeData(type));
}
