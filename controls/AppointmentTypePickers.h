/*
 * Lets a combo box and a list box offer the same filtered choice of appointment types. The option
 * bits choose types by their position in the list, and a name list can narrow that choice further.
 * A shared base class holds the link to a TAppointmentTypeList and its filter settings, and it
 * fills lines only through eight pure virtual line operations. Each concrete widget implements
 * those operations on its Qt items and unlinks from the list in its own destructor.
 */
#pragma once

#include "controls/calendar/AppointmentTypes.h"

#include <QComboBox>
#include <QListWidget>
#include <QStringList>

// Which appointment types a picker lists.
enum TTypePickerOption : std::uint8_t {
    tpFirstType = 1,      // the type at index 0
    tpStandardTypes = 2,  // types 1 to 3
    tpOtherTypes = 4,     // the types after the third
    // It only narrows the choice, so at least one of the three index bits must also be set;
    // tpOnlyListedNames alone shows nothing.
    tpOnlyListedNames = 8 // only names in the picker's own name list
};

// The shared rule of both pickers.
[[nodiscard]] bool AppointmentTypeShown(int index, const QString &name, std::uint8_t options,
                                        const QStringList &names);

// What both pickers share: the linked list, the options and the filling rule.
class TAppointmentTypePicker : public TAppointmentTypeListUser
{
public:
    // The list is not owned; the picker only registers itself with it as a link.
    [[nodiscard]] TAppointmentTypeList *Types() const { return m_types; }
    // Passing nullptr unlinks and leaves the picker empty after the refill.
    void SetTypes(TAppointmentTypeList *types);
    [[nodiscard]] std::uint8_t TypeOptions() const { return m_typeOptions; }
    // Takes a bitmask of TTypePickerOption values and refills only when the mask changes.
    void SetTypeOptions(std::uint8_t options);
    [[nodiscard]] const QStringList &TypeNames() const { return m_typeNames; }
    void SetTypeNames(const QStringList &names);
    // true clears and re-adds every shown type; false keeps the current lines and re-attaches the
    // type pointers by matching text.
    void Fill(bool rebuild);
    // The line of the type; -1 when it is not listed.
    [[nodiscard]] int IndexOfType(const TAppointmentType *type) const;

    // TAppointmentTypeListUser
    void TypeListNotify(TAppointmentTypeList *list, int kind) override;
    // Forgets the list without unlinking and clears all lines.
    void TypeListDestroyed(TAppointmentTypeList *list) override;

protected:
    // Because the destructor is protected and not virtual, outside code cannot delete a picker
    // through this base; each concrete class calls unlink in its own destructor.
    ~TAppointmentTypePicker() = default;
    void unlink();

    // The lines of the concrete picker.
    [[nodiscard]] virtual int lineCount() const = 0;
    [[nodiscard]] virtual QString lineText(int line) const = 0;
    [[nodiscard]] virtual const TAppointmentType *lineType(int line) const = 0;
    virtual void addLine(const QString &text) = 0;
    virtual void setLineType(int line, const TAppointmentType *type) = 0;
    virtual void clearLines() = 0;
    // -1 when nothing is selected, as the Qt widgets report it.
    [[nodiscard]] virtual int selectedLine() const = 0;
    virtual void selectLine(int line) = 0;

private:
    TAppointmentTypeList *m_types = nullptr;
    // Every type is listed by default, with no name filter.
    std::uint8_t m_typeOptions = tpFirstType | tpStandardTypes | tpOtherTypes;
    // Used only while tpOnlyListedNames is set.
    QStringList m_typeNames;
};

class TAppointmentTypeComboBox : public QComboBox, public TAppointmentTypePicker
{
    Q_OBJECT

public:
    explicit TAppointmentTypeComboBox(QWidget *parent = nullptr) : QComboBox(parent) {}
    // Unlinking here stops the list from calling this picker after the widget is gone.
    ~TAppointmentTypeComboBox() override { unlink(); }

protected:
    [[nodiscard]] int lineCount() const override { return count(); }
    [[nodiscard]] QString lineText(int line) const override { return itemText(line); }
    [[nodiscard]] const TAppointmentType *lineType(int line) const override;
    void addLine(const QString &text) override { addItem(text); }
    void setLineType(int line, const TAppointmentType *type) override;
    void clearLines() override { clear(); }
    [[nodiscard]] int selectedLine() const override { return currentIndex(); }
    void selectLine(int line) override { setCurrentIndex(line); }
};

class TAppointmentTypeListBox : public QListWidget, public TAppointmentTypePicker
{
    Q_OBJECT

public:
    explicit TAppointmentTypeListBox(QWidget *parent = nullptr) : QListWidget(parent) {}
    ~TAppointmentTypeListBox() override { unlink(); }

protected:
    [[nodiscard]] int lineCount() const override { return count(); }
    // item(line) gives null for a row that does not exist, so line must be within range.
    [[nodiscard]] QString lineText(int line) const override { return item(line)->text(); }
    [[nodiscard]] const TAppointmentType *lineType(int line) const override;
    void addLine(const QString &text) override { addItem(text); }
    void setLineType(int line, const TAppointmentType *type) override;
    void clearLines() override { clear(); }
    [[nodiscard]] int selectedLine() const override { return currentRow(); }
    void selectLine(int line) override { setCurrentRow(line); }
};
