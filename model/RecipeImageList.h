#pragma once

#include "model/DataList.h"

#include <QImage>

class BinaryReader;
class BinaryWriter;
class TRecipe;
class TRecipeImage;

// The pictures of a recipe. While it is not empty one picture is the main one.
class TRecipeImageList
{
public:
    using NotifyEvent = TEvent<TRecipeImageList &>;
    // Recipe pictures are kept with their longer side at this many pixels.
    static constexpr int PictureSize = 400;
    // Pictures a recipe of a file keeps; 100 pictures of 400 x 400 pixels take
    // some 64 MB, whatever few bytes the file spends on them.
    static constexpr int MaxPictures = 100;

    explicit TRecipeImageList(TRecipe *ownerRecipe = nullptr);
    ~TRecipeImageList();
    TRecipeImageList(const TRecipeImageList &) = delete;
    TRecipeImageList &operator=(const TRecipeImageList &) = delete;

    [[nodiscard]] int Count() const { return m_items.Count(); }
    [[nodiscard]] TRecipeImage *Items(int index) const { return m_items.At(index); }
    // The last picture with the identifier.
    [[nodiscard]] int IndexOfID(TItemID id) const;
    // The last picture marked main.
    [[nodiscard]] TRecipeImage *MainImage() const;
    [[nodiscard]] int MainIndex() const;
    void SetMainImage(TRecipeImage *picture);

    TRecipeImage *Add();
    // A full copy, identifier and main mark included.
    TRecipeImage *AddCopy(const TRecipeImage &source);
    // A copy of the picture scaled to PictureSize on its longer side.
    TRecipeImage *AddPicture(const QImage &picture);
    void Delete(int index);
    void Clear();
    bool Move(int from, int to);
    // Copies keep their identifiers, so step links stay valid.
    void AssignFrom(const TRecipeImageList &source);
    // Trades pictures, those beyond the cap too, with other without allocating, each item bound to the list
    // it lands in: a copy made whole beside the list comes in at once.
    void SwapItems(TRecipeImageList &other) noexcept;
    void Changed();

    [[nodiscard]] TRecipe *OwnerRecipe() const { return m_ownerRecipe; }
    [[nodiscard]] bool EventsEnabled() const { return m_eventsEnabled; }
    void SetEventsEnabled(bool value) { m_eventsEnabled = value; }
    [[nodiscard]] bool Modified() const { return m_modified; }
    void SetModified(bool value) { m_modified = value; }
    [[nodiscard]] bool UsePNG() const { return m_usePNG; }
    void SetUsePNG(bool value) { m_usePNG = value; }
    [[nodiscard]] const NotifyEvent &OnChange() const { return m_onChange; }
    void SetOnChange(NotifyEvent handler) { m_onChange = std::move(handler); }

    // The pictures beyond MaxPictures are kept as the block holds them, not
    // decoded and not shown, and written back after the others. One that
    // cannot be shown is kept as it is stored.
    bool LoadFromStream(BinaryReader &reader, const QString &version);
    bool SaveToStream(BinaryWriter &writer);

    // The picture change as the items report it: the recipe, then the list's event.
    static void NotifyRecipe(TRecipe *recipe);

private:
    void RecipeBeforeChange();
    TRecipeImage *Bind(TRecipeImage *picture);

    bool m_eventsEnabled = true;
    TOwnedItems<TRecipeImage> m_items;
    bool m_modified = false;
    TRecipe *m_ownerRecipe = nullptr;
    bool m_usePNG = false;
    // The records beyond MaxPictures as the file holds them, and how many.
    QByteArray m_beyondCap;
    int m_beyondCapRecords = 0;
    NotifyEvent m_onChange;
};
