/*
 * Turns edits of the colour collection into commands for an undo stack. Constructing one changes
 * nothing; QUndoStack::push calls redo for the first change, and undo reverses it. Commands keep a
 * reference to the collection, so it must outlive them, and plain row numbers, so they hold good
 * only when undone and redone in stack order.
 */
#include "widgets/CollectionEdits.h"

TInsertItems::TInsertItems(const QString& text, TColorCollection& collection, int position,
                           std::vector<TColorInfo> items, TShowRow show)
    : QUndoCommand(text)
    , fCollection(collection)
    , fPosition(position)
    , fItems(std::move(items))
    , fShow(std::move(show))
{
}

void TInsertItems::redo()
{
    fCollection.InsertObjects(fPosition, fItems);
    // An empty insertion has no new row to select.
    fShow(fPosition, !fItems.empty());
}

void TInsertItems::undo()
{
    fCollection.RemoveObjects(fPosition, int(fItems.size()));
    fShow(fPosition, false);
}

TRemoveItems::TRemoveItems(const QString& text, TColorCollection& collection, int position,
                           int count, TShowRow show)
    : QUndoCommand(text)
    , fCollection(collection)
    , fPosition(position)
    , fShow(std::move(show))
{
    // Copied before redo removes the rows, since undo has nothing else to restore them from.
    fItems.reserve(std::size_t(count));
    for (int i = position; i < position + count; ++i)
        fItems.push_back(collection.Objects(i));
}

void TRemoveItems::redo()
{
    fCollection.RemoveObjects(fPosition, int(fItems.size()));
    fShow(fPosition, false);
}

void TRemoveItems::undo()
{
    fCollection.InsertObjects(fPosition, fItems);
    // One restored row is selected; after undoing a removal of five, none is.
    fShow(fPosition, fItems.size() == 1);
}

TRenameItem::TRenameItem(const QString& text, TColorCollection& collection, int position,
                         TColorInfo renamed, TShowRow show)
    : QUndoCommand(text)
    , fCollection(collection)
    , fPosition(position)
    , fBefore(collection.Objects(position))
    , fAfter(std::move(renamed))
    , fShow(std::move(show))
{
}

void TRenameItem::redo()
{
    fCollection.Replace(fPosition, fAfter);
    fShow(fPosition, true);
}

void TRenameItem::undo()
{
    fCollection.Replace(fPosition, fBefore);
    fShow(fPosition, true);
}

TMoveItem::TMoveItem(const QString& text, TColorCollection& collection, int from, int to,
                     TShowRow show)
    : QUndoCommand(text)
    , fCollection(collection)
    , fFrom(from)
    , fTo(to)
    , fShow(std::move(show))
{
}

void TMoveItem::redo()
{
    fCollection.Move(fFrom, fTo);
    fShow(fTo, true);
}

void TMoveItem::undo()
{
    // Relies on fTo being the row's index after the move: moved from 2 to 5, it returns from 5 to
    // 2.
    fCollection.Move(fTo, fFrom);
    fShow(fFrom, true);
}
