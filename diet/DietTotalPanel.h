#pragma once

#include <QWidget>

// A status-bar panel showing an energy total on the colour of its sign.
class TDietTotalPanel : public QWidget {
    Q_OBJECT
public:
    explicit TDietTotalPanel(QWidget *parent = nullptr);

    void SetTotal(int kilojoules, const QString &text);
    [[nodiscard]] QString Text() const { return m_text; }
    [[nodiscard]] QColor Color() const;

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_total = 0;
    QString m_text;
};
