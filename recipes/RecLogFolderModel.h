#pragma once

#include <QAbstractItemModel>
#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// One picture of the log's picture folder, or one day that groups them.
struct TFolderEntry {
    enum class TKind : std::uint8_t { Picture = 1, Day = 4 };

    // The recipe name from the file name; a day takes its first picture's.
    QString Name;
    // Empty for a day.
    QString File;
    TKind Kind = TKind::Picture;
    std::int32_t Day = -50000;
    // No log entry matches the picture.
    bool Marked = false;
    // Cleared by the folder filter.
    bool Visible = true;
    // 96 pixels high, as wide as the picture's aspect ratio asks.
    QImage Thumbnail;
};

// The pictures of the folder by day: days on top, their pictures below.
class TRecLogFolderModel : public QAbstractItemModel {
    Q_OBJECT
public:
    static constexpr int ThumbnailHeight = 96;
    static constexpr int DayRowHeight = 18;
    static constexpr int PictureRowHeight = 100;
    static constexpr int ThumbnailColumn = 0;
    static constexpr int NameColumn = 1;

    explicit TRecLogFolderModel(QObject *parent = nullptr);
    ~TRecLogFolderModel() override;

    void Clear();
    // A picture without a day is not added; one of a new day adds the day.
    void AddPicture(TFolderEntry entry);
    // The width of a thumbnail 96 pixels high: rounded to the nearest, halves to even.
    [[nodiscard]] static int ThumbnailWidth(QSize pictureSize);

    [[nodiscard]] TFolderEntry *Entry(const QModelIndex &index) const;
    [[nodiscard]] int PictureCount() const { return m_pictureCount; }
    [[nodiscard]] bool IsEmpty() const { return m_days.empty(); }
    // Every picture, in tree order.
    [[nodiscard]] std::vector<TFolderEntry *> Pictures() const;
    // Days and their pictures in tree order.
    [[nodiscard]] std::vector<TFolderEntry *> AllEntries() const;
    // Repaints every row after the entries' flags changed.
    void EntriesChanged();

    [[nodiscard]] QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    [[nodiscard]] QModelIndex parent(const QModelIndex &child) const override;
    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Column 0 by day, the others by name without case.
    void sort(int column, Qt::SortOrder order) override;

private:
    struct DayNode {
        TFolderEntry Entry;
        std::vector<std::unique_ptr<TFolderEntry>> Pictures;
    };
    [[nodiscard]] QModelIndex indexOf(const TFolderEntry *entry, int column) const;

    std::vector<std::unique_ptr<DayNode>> m_days;
    int m_pictureCount = 0;
};

// The date of a day number as the folder tree and its export show it.
[[nodiscard]] QString FolderDayText(std::int32_t day);
