/*
 * Declares a QWidget label whose look is set through pairs of getters and setters over the fields
 * at the bottom of the class. Each field starts at its in-class default. Getters are inline and
 * return the field unchanged. Most setters are defined out of line; SetFocusControl,
 * SetLinkedAdress and SetLinkType are inline and only store the value. The overridden mouse, hover
 * and change events are reported through the OnClick, OnDblClick, OnMouseEnter, OnMouseExit and
 * OnExecuteLink signals.
 */
#pragma once

#include "Accelerator.h"
#include "ColorRoutines.h"
#include "ControlTypes.h"

#include <QPointer>
#include <QWidget>

enum class TLabelStyle { ls3DText, lsCustom, lsLink, lsPath, lsWindow };
enum class TLabelBevel { bvFrame, bvLowered, bvNone, bvRaised, bvSingle };
// The four directions in which the caption can run; the label starts at tdRight.
enum class TTextDirection { tdRight, tdLeft, tdDown, tdUp };
enum class THighLightPos { hpTopLeft, hpTopRight };
enum class TLinkType { ltEMail, ltNews, ltNone, ltWWW };
enum class TTextLayout { tlTop, tlCenter, tlBottom };

// The label of the dialogs: a caption with frame or bevel, embossed copies,
// rotation, a size or font size fitted to the text, shortened paths and links.
class TQZLabel : public QWidget {
    Q_OBJECT
public:
    // Every property starts at the in-class initialiser shown with its field below.
    explicit TQZLabel(QWidget *parent = nullptr);

    [[nodiscard]] TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment value);
    [[nodiscard]] bool AutoFontSize() const { return m_autoFontSize; }
    void SetAutoFontSize(bool value);
    [[nodiscard]] bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool value);
    [[nodiscard]] TLabelBevel BevelStyle() const { return m_bevelStyle; }
    void SetBevelStyle(TLabelBevel value);
    [[nodiscard]] int BevelWidth() const { return m_bevelWidth; }
    void SetBevelWidth(int value);
    [[nodiscard]] int BorderWidth() const { return m_borderWidth; }
    void SetBorderWidth(int value);
    [[nodiscard]] QString Caption() const { return m_caption; }
    void SetCaption(const QString &value);
    // The room its border, bevel, highlight and shadow take, both sides together.
    [[nodiscard]] int FramingMargin() const;
    [[nodiscard]] TColor Color() const { return m_color; }
    void SetColor(TColor value);
    [[nodiscard]] TTextDirection Direction() const { return m_direction; }
    void SetDirection(TTextDirection value);
    [[nodiscard]] QWidget *FocusControl() const { return m_focusControl; }
    // Stores the widget in a QPointer, so a target that is destroyed later reads back as null
    // instead of dangling. Nothing is repainted or resized here.
    void SetFocusControl(QWidget *value) { m_focusControl = value; }
    [[nodiscard]] TColor FontColor() const;
    void SetFontColor(TColor value);
    [[nodiscard]] TColor HighlightColor() const { return m_highlightColor; }
    void SetHighlightColor(TColor value);
    [[nodiscard]] int HighlightOffset() const { return m_highlightOffset; }
    void SetHighlightOffset(int value);
    [[nodiscard]] THighLightPos HighlightPos() const { return m_highlightPos; }
    void SetHighlightPos(THighLightPos value);
    [[nodiscard]] TColor HoverColor() const { return m_hoverColor; }
    void SetHoverColor(TColor value);
    [[nodiscard]] TColor HoverFontColor() const { return m_hoverFontColor; }
    void SetHoverFontColor(TColor value);
    [[nodiscard]] TTextLayout Layout() const { return m_layout; }
    void SetLayout(TTextLayout value);
    [[nodiscard]] bool LinkActive() const { return m_linkActive; }
    void SetLinkActive(bool value);
    [[nodiscard]] QString LinkedAdress() const { return m_linkedAdress; }
    // Inline, so setting the address only stores it and triggers no repaint or resize from this
    // line.
    void SetLinkedAdress(const QString &value) { m_linkedAdress = value; }
    [[nodiscard]] TLinkType LinkType() const { return m_linkType; }
    // Like SetLinkedAdress, this only stores the value.
    void SetLinkType(TLinkType value) { m_linkType = value; }
    [[nodiscard]] int MaxFontSize() const { return m_maxFontSize; }
    void SetMaxFontSize(int value);
    [[nodiscard]] TColor ShadowColor() const { return m_shadowColor; }
    void SetShadowColor(TColor value);
    [[nodiscard]] int ShadowOffset() const { return m_shadowOffset; }
    void SetShadowOffset(int value);
    [[nodiscard]] bool ShortenFilenames() const { return m_shortenFilenames; }
    void SetShortenFilenames(bool value);
    [[nodiscard]] bool ShowAccelChar() const { return m_showAccelChar; }
    void SetShowAccelChar(bool value);
    [[nodiscard]] bool ShowHighlight() const { return m_showHighlight; }
    void SetShowHighlight(bool value);
    [[nodiscard]] bool ShowShadow() const { return m_showShadow; }
    void SetShowShadow(bool value);
    [[nodiscard]] TLabelStyle Style() const { return m_style; }
    void SetStyle(TLabelStyle value);
    [[nodiscard]] bool Transparent() const { return m_transparent; }
    void SetTransparent(bool value);
    [[nodiscard]] bool UnderlineOnEnter() const { return m_underlineOnEnter; }
    void SetUnderlineOnEnter(bool value);
    [[nodiscard]] bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool value);

    // Read-only from outside: there is no public setter, so only the class itself changes
    // m_hovering.
    [[nodiscard]] bool Hovering() const { return m_hovering; }

    // The text drawn: the caption, or the path shortened to the width.
    [[nodiscard]] virtual QString GetLabelText() const;

    // While a form sets up its stored values the size is left alone and a
    // rotation is taken without checking the font; EndLoading sizes the label.
    void BeginLoading() { m_loading = true; }
    // Ends the state that BeginLoading starts by setting m_loading.
    void EndLoading();

    // A caption accelerator typed in the dialog: focuses the FocusControl.
    bool DialogChar(QChar key);

Q_SIGNALS:
    void OnClick();
    void OnDblClick();
    // A link is about to be opened with this target.
    void OnExecuteLink(const QString &target);
    void OnMouseEnter();
    void OnMouseExit();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

    // Opens the link of a clicked link label.
    virtual void ExecuteLink();

private:
    // Takes the member by reference and a new value of the same type; resizes defaults to false
    // when a caller leaves it out.
    template <typename T>
    void setAppearance(T &member, T value, bool resizes = false);
    void adjustBounds();
    void fitFont();
    [[nodiscard]] int textFlags() const;
    [[nodiscard]] QString measuredText() const;
    [[nodiscard]] bool linkHovered() const;
    [[nodiscard]] bool fontIsScalable() const;
    // The caller passes in the already measured text width and height along with the rectangle and
    // the flags.
    void drawText(QPainter &painter, const QRect &rect, const QString &text, int flags,
                  int textWidth, int textHeight, QColor color) const;
    void drawBevel(QPainter &painter) const;

    TAlignment m_alignment = TAlignment::taLeftJustify;
    bool m_autoFontSize = false;
    bool m_autoSize = true;
    TLabelBevel m_bevelStyle = TLabelBevel::bvNone;
    int m_bevelWidth = 1;
    int m_borderWidth = 0;
    QString m_caption;
    TColor m_color = clBtnFace;
    TTextDirection m_direction = TTextDirection::tdRight;
    // A guarded pointer, so FocusControl() returns null once the target widget is gone.
    QPointer<QWidget> m_focusControl;
    TColor m_highlightColor = clBtnHighlight;
    int m_highlightOffset = 1;
    THighLightPos m_highlightPos = THighLightPos::hpTopLeft;
    TColor m_hoverColor = clBtnFace;
    // Unlike the other colours, this one has no in-class initialiser and starts at whatever TColor
    // default-constructs to.
    TColor m_hoverFontColor;
    TTextLayout m_layout = TTextLayout::tlTop;
    bool m_linkActive = false;
    // The default target of a link label, kept until SetLinkedAdress replaces it.
    QString m_linkedAdress = QStringLiteral("https://www.tarvos.example/kulinaro");
    TLinkType m_linkType = TLinkType::ltWWW;
    // Starts at 72 and is changed only through SetMaxFontSize.
    int m_maxFontSize = 72;
    TColor m_shadowColor = clBtnShadow;
    int m_shadowOffset = 1;
    bool m_shortenFilenames = false;
    bool m_showAccelChar = true;
    bool m_showHighlight = false;
    bool m_showShadow = false;
    TLabelStyle m_style = TLabelStyle::lsCustom;
    bool m_transparent = false;
    bool m_underlineOnEnter = true;
    bool m_wordWrap = false;

    bool m_hovering = false;
    QCursor m_savedCursor;
    bool m_applyingStyle = false;
    bool m_fittingFont = false;
    // Set by BeginLoading and otherwise false from construction.
    bool m_loading = false;
    bool m_pressed = false;
    // Has no in-class initialiser, unlike the fields above it.
    int m_lastFitWidth;
    AcceleratorKey m_accelerator;
};
