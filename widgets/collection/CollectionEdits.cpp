/*
 * Changes the collection through commands that hold row numbers and the item data needed to go
 * both ways. Building a command alters nothing: QUndoStack calls redo() when it is pushed. Rows
 * are not looked up again, so the numbers hold only while edits go through one stack in order.
 * After each change the stored callback is told which row to show.
 */
#include "widgets/collection/CollectionEdits.h"

#include <utility>

TItemsEdit::TItemsEdit(const QString& text, TColorCollection& collection, int position, int count,
                       std::vector<TColorInfo> items, bool inserting, TShowRow show)
    : QUndoCommand(text)
    , fCollection(collection)
    , fPosition(position)
    , fCount(count)
    , fItems(std::move(items))
    , fInserting(inserting)
    , fShow(std::move(show))
{
}

TItemsEdit* TItemsEdit::Insertion(const QString& text, TColorCollection& collection, int position,
                                  std::vector<TColorInfo> items, TShowRow show)
{
    // Counted before the call, because arguments may be evaluated in any order and the move could
    // empty `items` first.
    const int count = int(items.size());
    return new TItemsEdit(text, collection, position, count, std::move(items), true,
                          std::move(show));
}

TItemsEdit* TItemsEdit::Removal(const QString& text, TColorCollection& collection, int position,
                                int count, TShowRow show)
{
    return new TItemsEdit(text, collection, position, count, {}, false, std::move(show));
}

void TItemsEdit::redo()
{
    if (fInserting)
        PutIn();
    else
        TakeOut();
}

void TItemsEdit::undo()
{
    if (fInserting)
        TakeOut();
    else
        PutIn();
}

void TItemsEdit::PutIn()
{
    fCollection.InsertObjects(fPosition, std::exchange(fItems, {}));
    // What was added is selected, and a row put back alone; a cleared list
    // comes back with none.
    fShow(fPosition, fCount > 0 && (fInserting || fCount == 1));
}

void TItemsEdit::TakeOut()
{
    // Kept here so that PutIn can give the same items back.
    fItems = fCollection.TakeObjects(fPosition, fCount);
    fShow(fPosition, false);
}

// The old item is copied now, so build the command before the row changes.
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
    // The reverse swaps the ends: a row moved from 2 to 5 goes back from 5 to 2.
    fCollection.Move(fTo, fFrom);
    fShow(fFrom, true);
}
