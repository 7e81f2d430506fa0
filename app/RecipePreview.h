#pragma once

#include <QFrame>
#include <QImage>

class QLabel;

// The preview at the bottom of the filter pane: what the list's selected row
// is, its name, the recipe's origin flag and the main or group picture. A click
// on the name or the picture asks for the edit command.
class TRecipePreview : public QFrame {
    Q_OBJECT
public:
    explicit TRecipePreview(QWidget *parent = nullptr);

    // A null flag or picture hides that control.
    void ShowRow(const QString &caption, const QString &hint, const QString &name, const QImage &flag,
                 const QImage &picture);
    // The picture as the preview shows it, fitted into the picture control.
    [[nodiscard]] const QImage &PreviewPicture() const { return m_picture; }

Q_SIGNALS:
    void Clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *LblPreviewCaption;
    QLabel *LblPreviewName;
    QLabel *ImgPreviewOrigin;
    QLabel *ImgPreview;

    QImage m_picture;
};
