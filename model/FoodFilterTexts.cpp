/*
 * Makes and caches the upper-folded and letters-only forms that the filter compares. Form caches
 * each kind of form by the address of a text's characters, and checks that the held copy still
 * shares that text's data. Texts without mutable data get a form that is not cached. UpperPattern
 * keeps eight patterns by content and replaces them in turn.
 */
#include "model/FoodFilterTexts.h"

#include "model/FilterText.h"
#include "model/FoodRoutines.h"

QString TFoodFilterTexts::make(const QString &text, TForm form)
{
    switch (form) {
    case TForm::Upper:
        return FilterFold(text);
    case TForm::Letters:
        return LettersOnly(text);
    case TForm::UpperLetters:
        return FilterFold(LettersOnly(text));
    }
    return text;
}

QStringView TFoodFilterTexts::Form(const QString &text, TForm form)
{
    // Texts without shared data (literals, raw data) may change in place.
    if (!text.data_ptr().isMutable()) {
        m_unshared = make(text, form);
        return m_unshared;
    }
    auto &forms = m_forms[std::size_t(form)];
    const auto found = forms.constFind(TKey{text.constData()});
    // The held copy keeps the data alive, so while the entry exists its address cannot be reused
    // by another text.
    if (found != forms.cend() && found->text.data_ptr() == text.data_ptr())
        return found->form;
    if (forms.size() >= Limit)
        forms.clear();
    return forms.insert(TKey{text.constData()}, TEntry{text, make(text, form)})->form;
}

QStringView TFoodFilterTexts::UpperPattern(const QString &pattern)
{
    for (const TEntry &entry : m_patterns) {
        if (entry.text == pattern && !entry.form.isNull())
            return entry.form;
    }
    TEntry &entry = m_patterns[m_nextPattern];
    m_nextPattern = (m_nextPattern + 1) % m_patterns.size();
    entry = TEntry{pattern, FilterFold(pattern)};
    return entry.form;
}
