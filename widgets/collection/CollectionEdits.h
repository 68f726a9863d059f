#pragma once

#include "model/collection/ColorCollection.h"

#include <QUndoCommand>
#include <functional>
#include <vector>

// The collection's changes as undoable steps. Each changes the collection
// exactly as the action did, then shows the row it concerns: `show` selects
// that row, or, with `selected` false, leaves none selected while the
// keyboard's place stays there.
using TShowRow = std::function<void(int row, bool selected)>;

// Items put in at a position (adding a colour, a heading, a palette's items)
// or taken out (deleting a row, clearing them all): each undoes the other.
class TItemsEdit : public QUndoCommand {
public:
    static TItemsEdit* Insertion(const QString& text, TColorCollection& collection, int position,
                                 std::vector<TColorInfo> items, TShowRow show);
    static TItemsEdit* Removal(const QString& text, TColorCollection& collection, int position,
                               int count, TShowRow show);
    void redo() override;
    void undo() override;

private:
    TItemsEdit(const QString& text, TColorCollection& collection, int position, int count,
               std::vector<TColorInfo> items, bool inserting, TShowRow show);
    void PutIn();
    void TakeOut();

    TColorCollection& fCollection;
    int fPosition;
    int fCount;
    // The items while they are out of the collection; in it, they are its own
    // alone, so a million imported colours are not held twice.
    std::vector<TColorInfo> fItems;
    bool fInserting; // the edit's own way; its undo goes the other
    TShowRow fShow;
};

class TRenameItem : public QUndoCommand {
public:
    TRenameItem(const QString& text, TColorCollection& collection, int position, TColorInfo renamed,
                TShowRow show);
    void redo() override;
    void undo() override;

private:
    TColorCollection& fCollection;
    int fPosition;
    TColorInfo fBefore;
    TColorInfo fAfter;
    TShowRow fShow;
};

// One row moved to another place, by a drag or by Alt+Up and Alt+Down.
class TMoveItem : public QUndoCommand {
public:
    TMoveItem(const QString& text, TColorCollection& collection, int from, int to, TShowRow show);
    void redo() override;
    void undo() override;

private:
    TColorCollection& fCollection;
    int fFrom;
    int fTo;
    TShowRow fShow;
};
