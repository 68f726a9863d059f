#pragma once

#include "model/collection/ColorCollection.h"
#include "widgets/CollectionEdits.h"

#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <optional>

class QAction;
class QFileDialog;
class QMenu;
class QUndoCommand;
class QUndoStack;
class TColorListBox;
class TDesktop;

// The collection: the list with its menu, adding and renaming, deleting,
// reordering by drag and drop, the colour sheet, and palette export and import.
class TCollectionPanel : public QWidget {
    Q_OBJECT
public:
    explicit TCollectionPanel(TDesktop& desktop, QWidget* parent = nullptr);

    TColorCollection& Collection() { return *fCollection; }
    // Asks for a name and adds a colour after the selected row (at the end
    // with none).
    void actnAddtoLibraryExecute(std::optional<TColor> color);
    // Adds a palette file's items after the selected row (at the end with
    // none), all or nothing, as one undoable step; returns what the reader
    // left out. Throws AppError when the file cannot be read.
    QStringList ImportPalette(const QString& path);
    // Says what an import left out, once whoever asked for it is answered.
    void TellLeftOut(const QString& path, const QStringList& notes);
    // The selected row when it is a colour, not a heading.
    std::optional<TColorInfo> SelectedColor() const;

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
    // Every change of the collection, to undo and redo; the settings file is
    // still written once, at the end.
    QUndoStack* stckEdits = nullptr;

Q_SIGNALS:
    // Something was added: the collection should show.
    void expandRequested();
    // A colour row was recalled (double-click or Enter).
    void colorRecalled(TColor color);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void actnAddBookmarkExecute();
    void actnRenameExecute();
    void actnRenameUpdate();
    void actnDeleteColorItemExecute();
    void actnDeleteColorItemUpdate();
    void actnClearColorItemsExecute();
    void actnMoveUpExecute();
    void actnMoveDownExecute();
    void actnMoveUpdate();
    void MoveSelectedBy(int step);
    // Carries out a change of the collection as an undoable step.
    void Edit(QUndoCommand* edit);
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
