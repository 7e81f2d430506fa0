#pragma once

#include <QComboBox>
#include <QFlags>

enum class TFontMask { fmTrueType = 0x1, fmNoTrueType = 0x2, fmFixedPitch = 0x4, fmVariablePitch = 0x8 };
Q_DECLARE_FLAGS(TFontMasks, TFontMask)
Q_DECLARE_OPERATORS_FOR_FLAGS(TFontMasks)

// The installed font families, filtered by kind, sorted, each with a mark for
// scalable outline fonts (the "TrueType" kind here) and optionally shown in its
// own face.
class TQZFontComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TQZFontComboBox(QWidget *parent = nullptr);

    [[nodiscard]] QString DisplayFontName() const { return font().family(); }
    void SetDisplayFontName(const QString &value);
    [[nodiscard]] int DisplayFontSize() const { return m_displayFontSize; }
    // Items are always twice as high as this size.
    void SetDisplayFontSize(int value);
    [[nodiscard]] int ItemHeight() const { return 2 * m_displayFontSize; }
    [[nodiscard]] TFontMasks FontMask() const { return m_fontMask; }
    void SetFontMask(TFontMasks value);
    [[nodiscard]] QString FontName() const { return m_fontName; }
    // Selects the name, or the first font when it is not listed.
    void SetFontName(const QString &value);
    [[nodiscard]] bool ShowTTSymbol() const { return m_showTTSymbol; }
    void SetShowTTSymbol(bool value);
    [[nodiscard]] bool UseItemFont() const { return m_useItemFont; }
    void SetUseItemFont(bool value);

    // Whether a family passes the mask.
    [[nodiscard]] static bool FontPasses(const QString &family, TFontMasks mask);
    [[nodiscard]] static bool IsOutlineFont(const QString &family);

Q_SIGNALS:
    void OnChange();

private:
    void fillList();
    void selectFontName();
    void change();

    int m_displayFontSize = 10;
    TFontMasks m_fontMask = TFontMask::fmTrueType | TFontMask::fmNoTrueType | TFontMask::fmFixedPitch
                            | TFontMask::fmVariablePitch;
    QString m_fontName = QStringLiteral("Arial");
    bool m_showTTSymbol = true;
    bool m_useItemFont = false;
    int m_lastIndex = -1;
};
