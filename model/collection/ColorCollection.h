#pragma once

#include "model/collection/HashCounts.h"
#include "model/color/ColorText.h"

#include <QAbstractListModel>
#include <QSharedDataPointer>
#include <QStringView>
#include <optional>
#include <vector>

inline constexpr TColor BookmarkColorValue = -100;

// One collection item: a colour with its caption, or a bookmark (a heading
// with BookmarkColorValue as its colour).
struct TColorInfo {
    TColorInfo(TColor color = 0, QString caption = {}, QString storedKey = {})
        : fColor(color)
        , fCaption(std::move(caption))
    {
        if (!storedKey.isEmpty()) {
            fStoredKey = new TStoredKey;
            fStoredKey->text = std::move(storedKey);
        }
    }

    // The caption's key as the settings file held it, when its bytes were not
    // UTF-8: written back as it was until the item is renamed. Empty for
    // nearly every item, so it costs a million items a pointer each.
    QString StoredKey() const { return fStoredKey ? fStoredKey->text : QString(); }

    TColor fColor = 0;
    QString fCaption;

private:
    struct TStoredKey : QSharedData {
        QString text;
    };
    QSharedDataPointer<TStoredKey> fStoredKey;
};

// The user's ordered collection of colours and bookmarks. It owns its items
// and is itself the model the list view shows, so every change reaches the
// view through the model's own signals. Captions are compared ignoring case
// through a folded index, so adding n items costs O(n) lookups overall.
class TColorCollection : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { ColorRole = Qt::UserRole + 1 };

    explicit TColorCollection(QObject* parent = nullptr);

    int Count() const { return int(fItems.size()); }
    // The item at the position, made from what the collection keeps.
    TColorInfo Objects(int position) const;
    // Its parts as kept, for a walk over a million items without a copy of
    // each: valid until the collection next changes.
    TColor ColorAt(int position) const { return fItems[std::size_t(position)].color; }
    QStringView CaptionAt(int position) const;
    QStringView StoredKeyAt(int position) const;
    int IndexOf(const QString& caption) const;
    QString UniqueItemName(const QString& wanted) const;

    int AddObject(const TColorInfo& item);
    void InsertObject(int position, const TColorInfo& item);
    // Inserts a run of items at once: one move of the items after them.
    void InsertObjects(int position, std::vector<TColorInfo> items);
    void Delete(int position);
    // Removes a run of items at once: the other side of InsertObjects.
    void RemoveObjects(int position, int count);
    // Removes a run of items and hands them over, as an undoable step keeps them.
    std::vector<TColorInfo> TakeObjects(int position, int count);
    void Clear();
    void Move(int from, int to);
    void ClearColorInfo();

    // Puts an item in place of the one at the position (an undone rename).
    void Replace(int position, const TColorInfo& item);

    // The items the list's actions make of a text confirmed in the prompt,
    // by the caption rules, without adding them: a colour, a bookmark (none
    // for an empty text), and an item renamed (none: it keeps its caption).
    TColorInfo NewColorInfo(const QString& text, TColor color) const;
    std::optional<TColorInfo> NewBookmarkInfo(const QString& text) const;
    std::optional<TColorInfo> RenamedInfo(int position, const QString& text) const;
    // The same steps, carried out.
    int NewColorItem(const QString& text, TColor color, std::optional<int> selected);
    std::optional<int> NewBookmark(const QString& text);
    void Rename(int position, const QString& text);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    // An item as kept: its colour, and where its caption stands in fText;
    // for the few items whose key was stored in bytes that are not UTF-8,
    // that key follows the caption, after its length in two units. Sixteen
    // bytes an item and two a character, where a string of its own cost a
    // caption such as "Colour 123456" 64 bytes (Qt's header, malloc's steps).
    struct TItem {
        TColor color = 0;
        quint32 units = 0; // the caption's, with KeyFollows
        qsizetype start = 0;
    };
    static constexpr quint32 KeyFollows = 0x80000000u;

    TItem Keep(const TColorInfo& item);
    void Forget(const TItem& item);
    QStringView CaptionOf(const TItem& item) const;
    QStringView StoredKeyOf(const TItem& item) const;
    // What an item takes of fText: its caption, and its stored key with the
    // key's length.
    static qsizetype TextUnits(qsizetype caption, qsizetype storedKey);
    qsizetype TextUnits(const TItem& item) const;
    static qsizetype TextUnits(const TColorInfo& item);
    void MakeRoom(qsizetype units);
    void DropUnusedText();

    QString UniqueName(const QString& wanted, int ignoredPosition) const;
    bool Taken(const QString& caption, int ignoredPosition) const;
    int Holders(const QString& caption) const;
    void Index(QStringView caption);
    void Unindex(QStringView caption);

    std::vector<TItem> fItems;
    // Every item's caption (and stored key), one after another; what removed
    // and replaced items held stays until it is half the text.
    std::vector<char16_t> fText;
    qsizetype fUnusedText = 0;
    // How many items hold each caption but for case, by the 64-bit hash of
    // its folded text, where a look-up reads no caption. Two captions with
    // one hash, about one pair in 10^19, would count as one name: a new name
    // might then be numbered needlessly, but no name is ever given twice.
    THashCounts fFoldedCaptions;
};

// The two bookmark rules, deliberately different as they have always been:
// what acts on an item (recalling it, the colour sheet) takes only exactly
// BookmarkColorValue as a bookmark, while the list draws every number at or
// below it as one, so a hand-edited -101 shows as a heading yet keeps its row
// in the sheet. Stored files rely on both readings.
bool IsBookmark(const TColorInfo& item);
bool IsBookmark(TColor color);
bool IsDrawnAsBookmark(const TColorInfo& item);

// The text drawn for an item: a colour without a caption shows its hex value.
QString ItemDisplayText(const TColorInfo& item);
