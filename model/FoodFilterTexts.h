#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

#include <array>

// The forms the food filter compares texts in, made once per text instead of
// on every test of a food. A text is known by its shared data, which this
// cache holds on to: a text that changes gets other data, so nothing goes
// stale, whether the change was reported or not.
class TFoodFilterTexts
{
public:
    enum class TForm { Upper, Letters, UpperLetters };

    // Valid until the next call of Form.
    [[nodiscard]] QStringView Form(const QString &text, TForm form);
    // The upper-cased form of a filter's own text: the few of them are known
    // by their content, literals too. Valid until the next call of UpperPattern.
    [[nodiscard]] QStringView UpperPattern(const QString &pattern);

private:
    // The address of a text's characters. Texts made one after the other lie
    // side by side, and so do their slots: a pass over a list in its order
    // walks the table in order instead of all over it.
    struct TKey {
        const QChar *data;
        friend bool operator==(TKey a, TKey b) { return a.data == b.data; }
        friend std::size_t qHash(TKey key, std::size_t seed) { return (quintptr(key.data) >> 4) ^ seed; }
    };
    struct TEntry {
        QString text;
        QString form;
    };
    // Beyond it the texts are dropped and made again as asked for.
    static constexpr qsizetype Limit = 1 << 18;

    [[nodiscard]] static QString make(const QString &text, TForm form);

    std::array<QHash<TKey, TEntry>, 3> m_forms;
    std::array<TEntry, 8> m_patterns;
    // The form of a text not held in shared data.
    QString m_unshared;
    std::size_t m_nextPattern = 0;
};
