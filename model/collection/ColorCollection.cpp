/*
 * Keeps an ordered list of colours whose captions and stored keys lie end to end in one UTF-16
 * buffer, with a count of case-folded caption hashes beside it. Items enter through Keep, which
 * appends their text and indexes the caption, and leave through Forget, which unindexes it and
 * counts the text as unused until DropUnusedText compacts the buffer. Changes are announced
 * through Qt's model calls, so views stay in step. New names are tested against the hash counts,
 * without a walk over the list.
 */
#include "model/collection/ColorCollection.h"

#include "model/base/FileText.h"
#include "model/base/untGlobal.h"

#include <algorithm>

namespace {

bool SameCaption(QStringView a, QStringView b)
{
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

TColorInfo TColorCollection::Objects(int position) const
{
    const TItem& item = fItems.at(std::size_t(position));
    return {item.color, CaptionOf(item).toString(), StoredKeyOf(item).toString()};
}

QStringView TColorCollection::CaptionOf(const TItem& item) const
{
    // The top bit of units is the KeyFollows flag, not length, so it is masked off: 0x80000005 is
    // a caption of five units with a key behind it.
    return {fText.data() + item.start, qsizetype(item.units & ~KeyFollows)};
}

QStringView TColorCollection::StoredKeyOf(const TItem& item) const
{
    if (!(item.units & KeyFollows))
        return {};
    const char16_t* length = fText.data() + item.start + (item.units & ~KeyFollows);
    // The length's low half comes first: units 5 and 1 give 5 + 65536 = 65541. The key's text
    // starts after these two.
    return {length + 2, qsizetype(length[0] | quint32(length[1]) << 16)};
}

QStringView TColorCollection::CaptionAt(int position) const
{
    return CaptionOf(fItems[std::size_t(position)]);
}

QStringView TColorCollection::StoredKeyAt(int position) const
{
    return StoredKeyOf(fItems[std::size_t(position)]);
}

qsizetype TColorCollection::TextUnits(qsizetype caption, qsizetype storedKey)
{
    return caption + (storedKey == 0 ? 0 : 2 + storedKey);
}

qsizetype TColorCollection::TextUnits(const TItem& item) const
{
    return TextUnits(CaptionOf(item).size(), StoredKeyOf(item).size());
}

qsizetype TColorCollection::TextUnits(const TColorInfo& item)
{
    return TextUnits(item.fCaption.size(), item.StoredKey().size());
}

void TColorCollection::MakeRoom(qsizetype units)
{
    // Grown by a quarter at least: a million captions read at once take
    // their room exactly, and the next one added does not double it.
    const std::size_t needed = fText.size() + std::size_t(units);
    // With 1000 units filling the buffer, 10 more ask for room for 1250, while 400 more ask for
    // exactly 1400.
    if (needed > fText.capacity())
        fText.reserve(std::max(needed, fText.size() + fText.size() / 4));
}

TColorCollection::TItem TColorCollection::Keep(const TColorInfo& item)
{
    const QString key = item.StoredKey();
    MakeRoom(TextUnits(item));
    // The text begins where the buffer ends now, so the size is read before anything is appended.
    TItem kept{item.fColor, quint32(item.fCaption.size()), qsizetype(fText.size())};
    const auto append = [this](const QString& text) {
        fText.insert(fText.end(), text.utf16(), text.utf16() + text.size());
    };
    append(item.fCaption);
    if (!key.isEmpty()) {
        kept.units |= KeyFollows;
        fText.push_back(char16_t(key.size() & 0xFFFF));
        fText.push_back(char16_t(quint32(key.size()) >> 16));
        append(key);
    }
    Index(item.fCaption);
    return kept;
}

void TColorCollection::Forget(const TItem& item)
{
    // The hash is taken from the caption itself, so the item's text must still stand in fText
    // here.
    Unindex(CaptionOf(item));
    fUnusedText += TextUnits(item);
}

void TColorCollection::DropUnusedText()
{
    // Compacting waits for at least 4096 unused units that make up half the buffer: 5000 of 12000
    // stay, 6000 of 12000 go.
    constexpr qsizetype Worth = 4096;
    if (fUnusedText < Worth || fUnusedText * 2 < qsizetype(fText.size()))
        return;
    std::vector<char16_t> text;
    text.reserve(fText.size() - std::size_t(fUnusedText));
    // Whatever is still in fItems is copied, so forgotten records must be erased or overwritten
    // before the call. The start changes last, because TextUnits finds a stored key's length
    // through it.
    for (TItem& item : fItems) {
        const auto from = fText.begin() + item.start;
        const qsizetype start = qsizetype(text.size());
        text.insert(text.end(), from, from + TextUnits(item));
        item.start = start;
    }
    fText.swap(text);
    fUnusedText = 0;
}

int TColorCollection::IndexOf(const QString& caption) const
{
    // A count of zero answers without a walk. A count above zero may come from another caption
    // with the same hash, so the walk can still end in -1.
    if (Holders(caption) == 0)
        return -1;
    for (int i = 0; i < Count(); ++i)
        if (SameCaption(CaptionAt(i), caption))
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
    // Renaming the only "Red" to "red" finds one holder, the item itself, so the name is free; a
    // second "RED" elsewhere would leave one holder and the name taken.
    if (holders > 0 && ignoredPosition >= 0 && SameCaption(CaptionAt(ignoredPosition), caption))
        --holders;
    return holders > 0;
}

QString TColorCollection::UniqueName(const QString& wanted, int ignoredPosition) const
{
    QString candidate = wanted;
    // The number is added to the wanted name, not to the last candidate: with "Red" and "Red1"
    // held, "Red" becomes "Red2", not "Red11".
    for (int counter = 1; Taken(candidate, ignoredPosition); ++counter)
        candidate = wanted + QString::number(counter);
    return candidate;
}

QString TColorCollection::UniqueItemName(const QString& wanted) const
{
    return UniqueName(wanted, -1);
}

void TColorCollection::Index(QStringView caption)
{
    fFoldedCaptions.Add(CaseFoldedHash(caption));
}

void TColorCollection::Unindex(QStringView caption)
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
    // Position runs from 0 to Count(), the latter adding at the end. Qt wants the rows announced
    // before the data changes.
    beginInsertRows({}, position, position);
    fItems.insert(fItems.begin() + position, Keep(item));
    endInsertRows();
}

void TColorCollection::InsertObjects(int position, std::vector<TColorInfo> items)
{
    if (items.empty())
        return;
    beginInsertRows({}, position, position + int(items.size()) - 1);
    fFoldedCaptions.Reserve(fFoldedCaptions.Size() + qsizetype(items.size()));
    qsizetype units = 0;
    for (const TColorInfo& item : items)
        units += TextUnits(item);
    // With the whole run's room made here, the MakeRoom inside each Keep finds capacity enough and
    // does not reallocate.
    MakeRoom(units);
    std::vector<TItem> kept;
    kept.reserve(items.size());
    for (const TColorInfo& item : items)
        kept.push_back(Keep(item));
    // Freed before the records grow: a million of them are 40 MB.
    items = {};
    fItems.insert(fItems.begin() + position, kept.begin(), kept.end());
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
    std::vector<TColorInfo> taken;
    taken.reserve(std::size_t(count));
    for (int i = position; i < position + count; ++i) {
        // Objects copies the text out, so the items handed over do not depend on the buffer
        // compacted below.
        taken.push_back(Objects(i));
        Forget(fItems[std::size_t(i)]);
    }
    fItems.erase(fItems.begin() + position, fItems.begin() + position + count);
    DropUnusedText();
    endRemoveRows();
    return taken;
}

void TColorCollection::Clear()
{
    if (fItems.empty())
        return;
    beginResetModel();
    fItems = {};
    fText = {};
    fUnusedText = 0;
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
    // The target is the item's row after the move. Taking A from A B C D to row 2 names row 3 to
    // Qt; the erase leaves B C D and the insert gives B C A D. The text stays where it is, as
    // records need not follow its order.
    const TItem item = fItems[std::size_t(from)];
    fItems.erase(fItems.begin() + from);
    fItems.insert(fItems.begin() + to, item);
    endMoveRows();
}

void TColorCollection::Replace(int position, const TColorInfo& item)
{
    // The old caption is found through its record, so it is forgotten before the record is
    // overwritten. Compacting waits until the new record stands, or it would copy the forgotten
    // text along.
    Forget(fItems[std::size_t(position)]);
    fItems[std::size_t(position)] = Keep(item);
    DropUnusedText();
    const QModelIndex changed = index(position);
    Q_EMIT dataChanged(changed, changed);
}

TColorInfo TColorCollection::NewColorInfo(const QString& text, TColor color) const
{
    // The equals signs go first: "= Red" leaves " Red", which the trim makes "Red". A text of "="
    // alone ends empty and takes the colour's hex value instead.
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
    return TColorInfo{ColorAt(position), UniqueName(wanted, position)};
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
    // The list is flat: a valid parent is one of its rows, and a row has no children.
    return parent.isValid() ? 0 : Count();
}

QVariant TColorCollection::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= Count())
        return {};
    const TColorInfo item = Objects(index.row());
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
    return IsBookmark(item.fColor);
}

bool IsBookmark(TColor color)
{
    return color == BookmarkColorValue;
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
