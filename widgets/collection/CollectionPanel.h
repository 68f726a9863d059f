#pragma once

#include "model/collection/ColorCollection.h"
#include "model/exchange/PaletteItems.h"
#include "widgets/collection/CollectionEdits.h"

#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <optional>
#include <vector>

class QAction;
class QFileDialog;
class QMenu;
class QUndoCommand;
class QUndoStack;
class TAnnouncement;
class TColorListBox;
class TDesktop;

// The collection: the list with its menu, adding and renaming, deleting,
// reordering by drag and drop, the colour sheet, and palette export and import.
class TCollectionPanel : public QWidget {
    Q_OBJECT
public:
    explicit TCollectionPanel(TDesktop& desktop, QWidget* parent = nullptr);

    TColorCollection& Collection() { return *fCollection; }
    // What a screen reader hears when the collection comes into view or goes.
    QString ShownText(bool shown) const;
    // Asks for a name and adds a colour after the selected row (at the end
    // with none).
    void actnAddtoLibraryExecute(std::optional<TColor> color);
    // The settings file has filled the collection.
    void CollectionLoaded();
    // What an import brought in and what its reader left out.
    struct TImported {
        QString path;
        int colors = 0;
        int headings = 0;
        QStringList notes;
    };
    // Adds a palette file's items after the selected row (at the end with
    // none), all or nothing, as one undoable step. Throws AppError when the
    // file cannot be read.
    TImported ImportPalette(const QString& path);
    // Adds a palette's items after the selected row (at the end with none),
    // as one undoable step.
    void AddPalette(const TPalette& palette);
    // Says what an import brought in and left out, once whoever asked for it
    // is answered.
    void TellImported(const TImported& imported);
    static QString ColorsText(int colors);
    // Undoes the last step, for a caller whose step could not be kept (an
    // import handed over that the settings file did not take).
    void TakeBackLastEdit();
    // The controls that take the focus, in Tab order.
    std::vector<QWidget*> TabStops() const;
    // The selected row when it is a colour, not a heading.
    std::optional<TColorInfo> SelectedColor() const;

Q_SIGNALS:
    // Something was added: the collection should show.
    void expandRequested();
    // A colour row was recalled (double-click or Enter).
    void colorRecalled(TColor color);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Inserts items after the selected row (at the end with none), as one
    // undoable step named `title`.
    void InsertAfterSelection(const QString& title, std::vector<TColorInfo> items);

    // The controls, found by the tests by their object names.
    TColorListBox* lsbxColorLibrary = nullptr;
    QMenu* pmnuLibrary = nullptr;
    QFileDialog* dlogSaveHtml = nullptr; // made at the first export, kept for the last folder
    QAction* actnCreateColorSheet = nullptr;
    QAction* actnExportPalette = nullptr;
    QAction* actnImportPalette = nullptr;
    QAction* actnAddBookmark = nullptr;
    QAction* actnRename = nullptr;
    QAction* actnDeleteColorItem = nullptr;
    QAction* actnClearColorItems = nullptr;
    QAction* actnMoveUp = nullptr;
    QAction* actnMoveDown = nullptr;
    QAction* actnUndo = nullptr;
    QAction* actnRedo = nullptr;
    TAnnouncement* lablAnnouncement = nullptr; // what a screen reader says each action did
    // Every change of the collection, to undo and redo; the settings file is
    // still written once, at the end.
    QUndoStack* stckEdits = nullptr;

    void actnAddBookmarkExecute();
    void actnRenameExecute();
    void actnRenameUpdate();
    void actnDeleteColorItemExecute();
    void actnDeleteColorItemUpdate();
    void actnClearColorItemsExecute();
    void actnMoveUpExecute();
    void actnMoveDownExecute();
    void actnMoveUpdate();
    void actnUndoExecute();
    void actnRedoExecute();
    void MoveSelectedBy(int step);
    void MoveItem(int from, int to);
    // Carries out a change of the collection as an undoable step, and says
    // what it did.
    void Edit(QUndoCommand* edit, const QString& result);
    TShowRow ShowRow();
    void actnCreateColorSheetExecute();
    void CreateColorSheet();
    void actnExportPaletteExecute();
    void actnImportPaletteExecute();
    void lsbxColorLibraryMouseDown(QPoint pos);
    void lsbxColorLibraryDragOver(QPoint pos);
    void lsbxColorLibraryDragDrop(QPoint pos);
    void lsbxColorLibraryDblClick();
    void lsbxColorLibraryKeyPress();
    void lsbxColorLibraryContextPopup(QPoint pos);
    void timrLsbxAutoScrollTimer();

    TDesktop& fDesktop;
    TColorCollection* fCollection = nullptr;
    QString fPaletteFolder; // where the last palette was exported or imported
    int fStartDragItem = -1;
    QTimer timrLsbxAutoScroll;
};
