#pragma once

#include "model/collection/ColorCollection.h"

#include <QUndoCommand>
#include <functional>
#include <vector>

// The collection's changes as undoable steps. Each changes the collection
// exactly as the action did, then shows the row it concerns: `show` selects
// a row, or with -1 leaves no row selected (the keyboard's place stays).
using TShowRow = std::function<void(int row, bool selected)>;

// Adding a colour, a heading or a palette's items at a position.
class TInsertItems : public QUndoCommand {
public:
    TInsertItems(const QString& text, TColorCollection& collection, int position,
                 std::vector<TColorInfo> items, TShowRow show);
    void redo() override;
    void undo() override;

private:
    TColorCollection& fCollection;
    int fPosition;
    std::vector<TColorInfo> fItems;
    TShowRow fShow;
};

// Deleting a row, or clearing them all.
class TRemoveItems : public QUndoCommand {
public:
    TRemoveItems(const QString& text, TColorCollection& collection, int position, int count,
                 TShowRow show);
    void redo() override;
    void undo() override;

private:
    TColorCollection& fCollection;
    int fPosition;
    std::vector<TColorInfo> fItems; // what the removal took, for its undo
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
