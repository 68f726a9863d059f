#include "model/collection/ColorCollection.h"

#include "model/base/FileText.h"
#include "model/base/untGlobal.h"

#include <algorithm>

namespace {

bool SameCaption(const QString& a, const QString& b)
{
    // One text shared, as a caption copied from its item is, needs no compare.
    if (a.constData() == b.constData() && a.size() == b.size())
        return true;
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString WithoutEquals(const QString& text)
{
    if (!text.contains(QLatin1Char('=')))
        return text;
    return QString(text).remove(QLatin1Char('='));
}

} // namespace

TColorCollection::TColorCollection(QObject* parent)
    : QAbstractListModel(parent)
{
}

int TColorCollection::IndexOf(const QString& caption) const
{
    if (Holders(caption) == 0)
        return -1;
    for (int i = 0; i < Count(); ++i)
        if (SameCaption(fItems[std::size_t(i)].fCaption, caption))
            return i;
    return -1;
}

int TColorCollection::Holders(const QString& caption) const
{
    return fFoldedCaptions.Count(CaseFoldedHash(caption));
}

bool TColorCollection::Taken(const QString& caption, int ignoredPosition) const
{
    int holders = Holders(caption);
    if (holders > 0 && ignoredPosition >= 0 &&
        SameCaption(Objects(ignoredPosition).fCaption, caption))
        --holders;
    return holders > 0;
}

QString TColorCollection::UniqueName(const QString& wanted, int ignoredPosition) const
{
    QString candidate = wanted;
    for (int counter = 1; Taken(candidate, ignoredPosition); ++counter)
        candidate = wanted + QString::number(counter);
    return candidate;
}

QString TColorCollection::UniqueItemName(const QString& wanted) const
{
    return UniqueName(wanted, -1);
}

void TColorCollection::Index(const QString& caption)
{
    fFoldedCaptions.Add(CaseFoldedHash(caption));
}

void TColorCollection::Unindex(const QString& caption)
{
    fFoldedCaptions.Remove(CaseFoldedHash(caption));
}

int TColorCollection::AddObject(const TColorInfo& item)
{
    InsertObject(Count(), item);
    return Count() - 1;
}

void TColorCollection::InsertObject(int position, const TColorInfo& item)
{
    beginInsertRows({}, position, position);
    fItems.insert(fItems.begin() + position, item);
    Index(item.fCaption);
    endInsertRows();
}

void TColorCollection::InsertObjects(int position, std::vector<TColorInfo> items)
{
    if (items.empty())
        return;
    beginInsertRows({}, position, position + int(items.size()) - 1);
    fFoldedCaptions.Reserve(fFoldedCaptions.Size() + qsizetype(items.size()));
    for (const TColorInfo& item : items)
        Index(item.fCaption);
    fItems.insert(fItems.begin() + position, std::make_move_iterator(items.begin()),
                  std::make_move_iterator(items.end()));
    endInsertRows();
}

void TColorCollection::Delete(int position)
{
    RemoveObjects(position, 1);
}

void TColorCollection::RemoveObjects(int position, int count)
{
    TakeObjects(position, count);
}

std::vector<TColorInfo> TColorCollection::TakeObjects(int position, int count)
{
    if (count <= 0)
        return {};
    beginRemoveRows({}, position, position + count - 1);
    const auto first = fItems.begin() + position;
    for (auto it = first; it != first + count; ++it)
        Unindex(it->fCaption);
    std::vector<TColorInfo> taken(std::make_move_iterator(first),
                                  std::make_move_iterator(first + count));
    fItems.erase(first, first + count);
    endRemoveRows();
    return taken;
}

void TColorCollection::Clear()
{
    if (fItems.empty())
        return;
    beginResetModel();
    fItems.clear();
    fFoldedCaptions.Clear();
    endResetModel();
}

void TColorCollection::ClearColorInfo()
{
    Clear();
}

void TColorCollection::Move(int from, int to)
{
    if (from == to)
        return;
    // Qt counts the destination in the list before the move.
    beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    TColorInfo item = std::move(fItems[std::size_t(from)]);
    fItems.erase(fItems.begin() + from);
    fItems.insert(fItems.begin() + to, std::move(item));
    endMoveRows();
}

void TColorCollection::Replace(int position, const TColorInfo& item)
{
    TColorInfo& old = fItems[std::size_t(position)];
    Unindex(old.fCaption);
    old = item;
    Index(item.fCaption);
    const QModelIndex changed = index(position);
    Q_EMIT dataChanged(changed, changed);
}

TColorInfo TColorCollection::NewColorInfo(const QString& text, TColor color) const
{
    QString wanted = TrimText(WithoutEquals(text));
    if (wanted.isEmpty())
        wanted = ColorToHtmlHex(color);
    return {color, UniqueItemName(wanted)};
}

std::optional<TColorInfo> TColorCollection::NewBookmarkInfo(const QString& text) const
{
    const QString wanted = TrimText(WithoutEquals(text));
    if (wanted.isEmpty())
        return std::nullopt;
    return TColorInfo{BookmarkColorValue, UniqueItemName(wanted)};
}

std::optional<TColorInfo> TColorCollection::RenamedInfo(int position, const QString& text) const
{
    const QString wanted = WithoutEquals(text);
    // An empty name is almost always a slip: the item keeps its caption.
    if (TrimText(wanted).isEmpty())
        return std::nullopt;
    // The item being renamed is no clash for itself; its stored bytes go with its old name.
    return TColorInfo{Objects(position).fColor, UniqueName(wanted, position)};
}

int TColorCollection::NewColorItem(const QString& text, TColor color, std::optional<int> selected)
{
    const TColorInfo item = NewColorInfo(text, color);
    if (!selected)
        return AddObject(item);
    InsertObject(*selected + 1, item);
    return *selected + 1;
}

std::optional<int> TColorCollection::NewBookmark(const QString& text)
{
    const std::optional<TColorInfo> item = NewBookmarkInfo(text);
    if (!item)
        return std::nullopt;
    return AddObject(*item);
}

void TColorCollection::Rename(int position, const QString& text)
{
    if (const std::optional<TColorInfo> item = RenamedInfo(position, text))
        Replace(position, *item);
}

int TColorCollection::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Count();
}

QVariant TColorCollection::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= Count())
        return {};
    const TColorInfo& item = Objects(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return ItemDisplayText(item);
    case Qt::AccessibleDescriptionRole:
        // What the row shows beside its caption: a swatch of the colour, or a heading.
        return IsDrawnAsBookmark(item) ? THuelark::tr("Heading")
                                       : TaggedNotationText(TNotation::Html, item.fColor);
    case ColorRole:
        return item.fColor;
    default:
        return {};
    }
}

bool IsBookmark(const TColorInfo& item)
{
    return item.fColor == BookmarkColorValue;
}

bool IsDrawnAsBookmark(const TColorInfo& item)
{
    return item.fColor <= BookmarkColorValue;
}

QString ItemDisplayText(const TColorInfo& item)
{
    if (!IsDrawnAsBookmark(item) && item.fCaption.isEmpty())
        return QLatin1Char('#') + ColorToHtmlHex(item.fColor);
    return item.fCaption;
}
