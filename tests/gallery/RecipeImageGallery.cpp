/*
 * Supplies a drawn picture and the gallery entry for the recipe picture dialog. DrawnPicture
 * paints a gradient image with a translucent circle. openRecipeImageDlg picks the sample recipe
 * with the most steps and attaches two drawn pictures to it. It links the first picture's ID to
 * the first step and opens the dialog on that recipe. RecipeImageGallery wraps the opener as a
 * named entry.
 */
#include "RecipeImageGallery.h"

#include "RecipeEditorGallery.h"

#include "model/Operation.h"
#include "model/OperationList.h"
#include "model/Recipe.h"
#include "model/RecipeImage.h"
#include "model/RecipeList.h"
#include "recipes/RecImageDlg.h"
#include "store/Data.h"

#include <QLinearGradient>
#include <QPainter>

QImage DrawnPicture(const QColor &from, const QColor &to)
{
    QImage picture(400, 300, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 400, 300);
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    painter.fillRect(picture.rect(), gradient);
    // Alpha 160 of 255 lets the gradient show through the white circle.
    painter.setBrush(QColor(255, 255, 255, 160));
    // A circle 160 across, centred at 200,150, the middle of the 400 by 300 image.
    painter.drawEllipse(QRect(120, 70, 160, 160));
    return picture;
}

namespace {

std::unique_ptr<QWidget> openRecipeImageDlg(TGalleryContext &context)
{
    TData &data = context.Data;
    if (!OpenSampleRecipes(context))
        return nullptr;
    TRecipe *sample = nullptr;
    for (int i = 0; i < data.Recipes().Count(); ++i) {
        TRecipe *recipe = data.Recipes().Items(i);
        // The strict comparison keeps the first recipe on ties.
        if (!sample || recipe->Operations().Count() > sample->Operations().Count())
            sample = recipe;
    }
    // A recipe without steps has no first step to link a picture to, so no window is built.
    if (!sample || sample->Operations().Count() == 0)
        return nullptr;
    // The returned image supplies the ID linked to the first step below; the second picture stays
    // unlinked.
    const TRecipeImage *first = sample->AddPicture(DrawnPicture(QColor(200, 120, 40), QColor(250, 220, 150)));
    sample->AddPicture(DrawnPicture(QColor(60, 120, 60), QColor(190, 230, 160)));
    sample->Operations().Items(0)->SetImageID(first->ID());
    auto dialog = std::make_unique<TRecImageDlg>(data, nullptr);
    dialog->SetRecipe(sample);
    dialog->SetCurrentIndex(0);
    return dialog;
}

} // namespace

TGalleryWindow RecipeImageGallery()
{
    return {QStringLiteral("RecImageDlg"), QSize(), openRecipeImageDlg};
}
