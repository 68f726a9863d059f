// The collection list: adding, renaming, deleting, clearing, reordering by
// drag and drop, and recalling a colour.
#include "widgets/FrmMain.h"

#include "model/ColorCollection.h"
#include "model/ColorSheet.h"
#include "model/FileText.h"
#include "model/PaletteFile.h"
#include "model/SafeFile.h"
#include "model/untGlobal.h"
#include "platform/Desktop.h"
#include "widgets/ActionUpdater.h"
#include "widgets/ColorListBox.h"
#include "widgets/Controls.h"
#include "widgets/frmInput.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

namespace {

// The file the user named: Qt's own dialog reads double quotes as the marks
// of a list of names, so a name typed with quotes is taken as it was typed.
QString ChosenFile(const QFileDialog& dialog)
{
    // This child is found only in Qt's own dialog. With a native one the pointer is null and the
    // dialog's own selection is used.
    const auto* typed = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    // With nothing selected, value(0) gives an empty string rather than failing, and the callers
    // treat an empty name as a cancel.
    if (!typed || !typed->text().contains(QLatin1Char('"')))
        return dialog.selectedFiles().value(0);
    // In a dialog whose default suffix is html, my "red" becomes my "red".html.
    QString name = typed->text();
    if (QFileInfo(name).suffix().isEmpty())
        name += QLatin1Char('.') + dialog.defaultSuffix();
    // A relative name is taken from the folder the dialog shows, not from the program's working
    // directory.
    return QFileInfo(name).isAbsolute() ? name : dialog.directory().filePath(name);
}

// Whether a file the dialog did not ask about may be written: it does not
// exist, or the user agrees to replace it.
bool ConfirmReplace(QWidget* parent, const QString& title, const QString& target)
{
    // The question is put only when the target exists. Any answer but Yes, closing the box
    // included, counts as a refusal.
    return !QFileInfo::exists(target) ||
           QMessageBox::question(parent, title,
                                 TformMain::tr("%1 already exists.\nDo you want to replace it?")
                                     .arg(QFileInfo(target).fileName())) == QMessageBox::Yes;
}

// The action belongs to the given parent, which deletes it.
QAction* NewAction(const QString& caption, const QString& hint, QObject* parent)
{
    auto* action = new QAction(caption, parent);
    action->setToolTip(hint);
    return action;
}

} // namespace

// Builds the collection first, as the list takes it as its model. fActionUpdater must exist
// already, because two update functions are added to it below.
void TformMain::CreateColorLibrary()
{
    fCollection = new TColorCollection(this);

    lsbxColorLibrary = new TColorListBox(this);
    lsbxColorLibrary->setObjectName(QStringLiteral("lsbxColorLibrary"));
    lsbxColorLibrary->setModel(fCollection);
    lsbxColorLibrary->setToolTip(tr("Color Collection (Right-Click for Menu)"));
    lsbxColorLibrary->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lsbxColorLibrary, &QWidget::customContextMenuRequested, this,
            Guarded(&TformMain::lsbxColorLibraryContextPopup));
    connect(lsbxColorLibrary, &TColorListBox::leftButtonPressed, this,
            Guarded(&TformMain::lsbxColorLibraryMouseDown));
    connect(lsbxColorLibrary, &TColorListBox::dragMovedOver, this,
            Guarded(&TformMain::lsbxColorLibraryDragOver));
    connect(lsbxColorLibrary, &TColorListBox::droppedAt, this,
            Guarded(&TformMain::lsbxColorLibraryDragDrop));
    connect(lsbxColorLibrary, &TColorListBox::doubleClicked, this,
            Guarded(&TformMain::lsbxColorLibraryDblClick));
    connect(lsbxColorLibrary, &TColorListBox::enterPressed, this,
            Guarded(&TformMain::lsbxColorLibraryKeyPress));
    // The key signals go straight to the handlers and bypass the enabled state of the actions, so
    // each handler checks the selection for itself.
    connect(lsbxColorLibrary, &TColorListBox::deletePressed, this,
            Guarded(&TformMain::actnDeleteColorItemExecute));
    connect(lsbxColorLibrary, &TColorListBox::renamePressed, this,
            Guarded(&TformMain::actnRenameExecute));

    // Connected here but not started: a drag over the list starts the timer, and its handler stops
    // it when scrolling is no longer needed.
    connect(&timrLsbxAutoScroll, &QTimer::timeout, this,
            Guarded(&TformMain::timrLsbxAutoScrollTimer));

    actnAddBookmark = NewAction(tr("Add Bookmark"), tr("Add Bookmark"), this);
    connect(actnAddBookmark, &QAction::triggered, this,
            Guarded(&TformMain::actnAddBookmarkExecute));
    actnRename = NewAction(tr("Rename..."), tr("Rename..."), this);
    connect(actnRename, &QAction::triggered, this, Guarded(&TformMain::actnRenameExecute));
    actnDeleteColorItem = NewAction(tr("Delete Selected"), tr("Delete Color Item"), this);
    connect(actnDeleteColorItem, &QAction::triggered, this,
            Guarded(&TformMain::actnDeleteColorItemExecute));
    actnClearColorItems = NewAction(tr("Clear Color Items"), tr("Clear Color Items"), this);
    connect(actnClearColorItems, &QAction::triggered, this,
            Guarded(&TformMain::actnClearColorItemsExecute));
    actnCreateColorSheet =
        NewAction(tr("Create Color Sheet..."), tr("Create Color Sheet..."), this);
    connect(actnCreateColorSheet, &QAction::triggered, this,
            Guarded(&TformMain::actnCreateColorSheetExecute));
    actnExportPalette = NewAction(tr("Export Palette..."), tr("Export Palette..."), this);
    actnExportPalette->setObjectName(QStringLiteral("actnExportPalette"));
    connect(actnExportPalette, &QAction::triggered, this,
            Guarded(&TformMain::actnExportPaletteExecute));
    actnImportPalette = NewAction(tr("Import Palette..."), tr("Import Palette..."), this);
    actnImportPalette->setObjectName(QStringLiteral("actnImportPalette"));
    connect(actnImportPalette, &QAction::triggered, this,
            Guarded(&TformMain::actnImportPaletteExecute));
    // These keep Rename and Delete disabled while no row is selected.
    fActionUpdater->add([this] { actnRenameUpdate(); });
    fActionUpdater->add([this] { actnDeleteColorItemUpdate(); });

    pmnuLibrary = new QMenu(this);
    pmnuLibrary->setObjectName(QStringLiteral("pmnuLibrary"));
    pmnuLibrary->addAction(actnAddBookmark);
    pmnuLibrary->addAction(actnRename);
    pmnuLibrary->addSeparator();
    pmnuLibrary->addAction(actnCreateColorSheet);
    pmnuLibrary->addAction(actnExportPalette);
    pmnuLibrary->addAction(actnImportPalette);
    pmnuLibrary->addSeparator();
    pmnuLibrary->addAction(actnDeleteColorItem);
    pmnuLibrary->addAction(actnClearColorItems);
}

// Text is both the suggestion and the result. On cancel it is left untouched and false is
// returned. An accepted empty entry still returns true, so callers have to expect an empty name.
bool TformMain::PromptForText(const QString& caption, const QString& prompt, QString& text)
{
    // Parented to the main window so it opens centred over it and never behind it.
    TformInput formInput(this);
    formInput.setWindowTitle(caption);
    formInput.lablPrompt->setText(prompt);
    formInput.lablPrompt->adjustSize();
    formInput.editInput->setText(TrimText(text));
    // With the suggestion selected, typing replaces it at once and Enter accepts it.
    formInput.editInput->selectAll();
    if (formInput.exec() != QDialog::Accepted)
        return false;
    text = TrimText(formInput.editInput->text());
    return true;
}

void TformMain::actnAddtoLibraryExecute()
{
    // Without a current colour this falls back to 0 with an empty suggested name; DoSetColor and
    // ClearColor switch the button on and off to match.
    const TColor color = fCurrentColor.value_or(0);
    QString name = fCurrentColor ? NotationText(TNotation::Html, color) : QString();
    if (!PromptForText(tr("Add Color to Collection"), tr("Name the color"), name))
        return;
    // A negative row means no selection and is passed on as an empty optional. The collection
    // decides the position and returns it, so that the new row can be selected.
    const int selected = lsbxColorLibrary->selectedRow();
    const int position = fCollection->NewColorItem(
        name, color, selected >= 0 ? std::optional<int>(selected) : std::nullopt);
    lsbxColorLibrary->selectRow(position);
    SetExpanded(true);
}

void TformMain::actnAddBookmarkExecute()
{
    QString name;
    if (!PromptForText(tr("Add Bookmark"), tr("Bookmark Name"), name))
        return;
    const std::optional<int> position = fCollection->NewBookmark(name);
    // No position means that no bookmark was added; the selection and the window's width then stay
    // as they are.
    if (!position)
        return;
    lsbxColorLibrary->selectRow(*position);
    SetExpanded(true);
}

void TformMain::actnRenameExecute()
{
    const int selected = lsbxColorLibrary->selectedRow();
    // Needed although the action is disabled without a selection, because the list's rename key
    // calls this directly.
    if (selected < 0)
        return;
    // A copy, since PromptForText writes into it; the item itself changes only through Rename,
    // after the prompt was accepted.
    QString name = fCollection->Objects(selected).fCaption;
    if (!PromptForText(tr("Rename Item"), tr("Color/Bookmark Name"), name))
        return;
    fCollection->Rename(selected, name);
}

void TformMain::actnRenameUpdate()
{
    actnRename->setEnabled(lsbxColorLibrary->selectedRow() >= 0);
}

void TformMain::actnDeleteColorItemExecute()
{
    const int selected = lsbxColorLibrary->selectedRow();
    if (selected < 0)
        return;
    fCollection->Delete(selected);
    // Drops the selection, since the old index would now mean the row that moved up. Pressing
    // Delete again therefore does not remove the next row.
    lsbxColorLibrary->selectRow(-1);
}

void TformMain::actnDeleteColorItemUpdate()
{
    actnDeleteColorItem->setEnabled(lsbxColorLibrary->selectedRow() >= 0);
}

void TformMain::actnClearColorItemsExecute()
{
    // Yes is the default button, so Enter confirms; any other outcome keeps the collection.
    const auto answer = QMessageBox::warning(this, QString::fromLatin1(AppTitle), tr("Clear all?"),
                                             QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer != QMessageBox::Yes)
        return;
    fCollection->Clear();
    // The rows are gone, so no index may stay selected.
    lsbxColorLibrary->selectRow(-1);
}

void TformMain::actnCreateColorSheetExecute()
{
    CreateColorSheet();
}

void TformMain::CreateColorSheet()
{
    // Created on first use and then kept, so the dialog opens the next time with the folder it was
    // left in. The main window owns it.
    if (!dlogSaveHtml) {
        dlogSaveHtml = new QFileDialog(this, tr("Save Color Sheet"));
        dlogSaveHtml->setObjectName(QStringLiteral("dlogSaveHtml"));
        dlogSaveHtml->setAcceptMode(QFileDialog::AcceptSave);
        dlogSaveHtml->setNameFilter(tr("HTML (*.html)"));
        dlogSaveHtml->setDefaultSuffix(QStringLiteral("html"));
    }
    if (dlogSaveHtml->exec() != QDialog::Accepted)
        return;
    const QString chosen = ChosenFile(*dlogSaveHtml);
    if (chosen.isEmpty())
        return;
    // The title comes from the name the user chose, even when the file is written under a
    // different target name.
    const QString title = FileNameWithoutExt(chosen);
    const QString target = ColorSheetTarget(chosen);
    // The dialog asked about the chosen file only: ask about the one written instead.
    if (target != chosen && !ConfirmReplace(this, tr("Save Color Sheet"), target))
        return;
    // The document is built from the whole collection, and its bytes depend on whether the locale
    // is UTF-8.
    WriteExportFile(target,
                    ColorSheetBytes(ColorSheetDocument(title, *fCollection), LocaleIsUtf8()));
    // Comes last, as the sheet must be on disk before it is opened. fromLocalFile turns the path
    // into a proper file URL, whatever characters it contains.
    fDesktop.openUrl(QUrl::fromLocalFile(target));
}

namespace {

// The save dialog's filters, one per palette format.
struct TPaletteFilter {
    TPaletteFormat format;
    const char* filter;
};
// The order counts: export uses a filter's index to find its format, and falls back to the first
// entry.
constexpr TPaletteFilter PaletteFilters[] = {
    {TPaletteFormat::Gpl, QT_TRANSLATE_NOOP("TformMain", "GIMP Palette (*.gpl)")},
    {TPaletteFormat::Ase, QT_TRANSLATE_NOOP("TformMain", "Adobe Swatch Exchange (*.ase)")},
    {TPaletteFormat::Css, QT_TRANSLATE_NOOP("TformMain", "CSS Custom Properties (*.css)")},
    {TPaletteFormat::Json, QT_TRANSLATE_NOOP("TformMain", "Huelark JSON Palette (*.json)")},
};

// Keeps the order of the table, so an index in this list is also an index in PaletteFilters.
// Anything that sorts or skips entries here would make export write the wrong format.
QStringList PaletteFilterTexts()
{
    QStringList filters;
    for (const TPaletteFilter& each : PaletteFilters)
        filters << TformMain::tr(each.filter);
    return filters;
}

} // namespace

void TformMain::actnExportPaletteExecute()
{
    QFileDialog dialog(this, tr("Export Palette"));
    dialog.setObjectName(QStringLiteral("dlogExportPalette"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const QStringList filters = PaletteFilterTexts();
    dialog.setNameFilters(filters);
    // Export and import share this folder, so each opens where the other was last used.
    if (!fPaletteFolder.isEmpty())
        dialog.setDirectory(fPaletteFolder);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString chosen = ChosenFile(dialog);
    if (chosen.isEmpty())
        return;
    // Remembered before anything is written, so the folder is kept even if the user then refuses
    // to replace a file.
    fPaletteFolder = QFileInfo(chosen).absolutePath();
    // A palette extension typed in the name wins; otherwise the filter names
    // the format, and a name without an extension gets the filter's.
    std::optional<TPaletteFormat> format = PaletteFormatOf(chosen);
    // With the GIMP filter selected, "reds.css" is written as CSS under that name, "reds" gets the
    // GIMP suffix, and "reds.txt" keeps its name but holds a GIMP palette.
    QString target = chosen;
    if (!format) {
        // indexOf gives -1 for a filter that is not in the list; max turns that into 0, the first
        // entry, so the table is never read out of range.
        format =
            PaletteFilters[std::max<qsizetype>(0, filters.indexOf(dialog.selectedNameFilter()))]
                .format;
        if (QFileInfo(chosen).suffix().isEmpty())
            target += QLatin1Char('.') + PaletteSuffix(*format);
    }
    // The dialog has asked about the chosen name only. Once a suffix is added the file is a
    // different one, so its replacement needs a question of its own.
    if (target != chosen && !ConfirmReplace(this, tr("Export Palette"), target))
        return;
    // The palette is named after the file that is written, without its extension.
    WritePaletteFile(target, *format, PaletteOf(*fCollection, FileNameWithoutExt(target)));
}

void TformMain::actnImportPaletteExecute()
{
    QFileDialog dialog(this, tr("Import Palette"));
    dialog.setObjectName(QStringLiteral("dlogImportPalette"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The combined filter stands first, so it is the one preselected. Its extra place does not
    // matter here, because import never turns a filter index into a format.
    dialog.setNameFilters(QStringList{tr("Palettes (*.gpl *.ase *.css *.json)")} +
                          PaletteFilterTexts());
    if (!fPaletteFolder.isEmpty())
        dialog.setDirectory(fPaletteFolder);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    fPaletteFolder = QFileInfo(path).absolutePath();
    ImportPalette(path);
}

// Also serves callers other than the menu, so it neither shows a file dialog nor touches
// fPaletteFolder.
void TformMain::ImportPalette(const QString& path)
{
    // Read whole before anything is added: a file that fails adds nothing.
    const TPalette palette = ReadPaletteFile(path);
    const int selected = lsbxColorLibrary->selectedRow();
    // Worked out before the insertion, while Count() still gives the old end. With row 2 selected
    // the first new row is 3; with no selection and 5 items it is 5.
    const int first = selected >= 0 ? selected + 1 : fCollection->Count();
    // An empty palette inserts nothing, and selecting first could then point past the last row.
    if (InsertPalette(*fCollection, palette,
                      selected >= 0 ? std::optional<int>(selected) : std::nullopt) > 0)
        lsbxColorLibrary->selectRow(first);
    SetExpanded(true);
    if (!palette.notes.isEmpty()) {
        // Shown once the caller (a menu or a later start on the bus) is answered.
        QTimer::singleShot(0, this, [this, path, notes = palette.notes] {
            // The path and notes are captured by copy because palette is gone by the time this
            // runs. With the window as context, the call is dropped if the window is destroyed
            // first.
            QMessageBox::information(
                this, tr("Import Palette"),
                tr("%1 was imported; Huelark left out:\n%2")
                    .arg(QFileInfo(path).fileName(), notes.join(QLatin1Char('\n'))));
        });
    }
}

void TformMain::lsbxColorLibraryContextPopup(QPoint pos)
{
    pmnuLibrary->popup(lsbxColorLibrary->mapToGlobal(pos));
}

void TformMain::lsbxColorLibraryMouseDown(QPoint pos)
{
    // Remembers the pressed row as the possible start of a drag; lsbxColorLibraryDragDrop moves
    // that row. A press outside the rows gives a negative value, which the drop ignores.
    fStartDragItem = lsbxColorLibrary->rowAt(pos);
}

void TformMain::lsbxColorLibraryDragOver(QPoint)
{
    // Only the list's own rows are ever dragged over it, so the drop is accepted.
    timrLsbxAutoScroll.start();
}

// Ends the drag begun in lsbxColorLibraryMouseDown: the pressed row moves to the row under the
// pointer, and the selection follows it.
void TformMain::lsbxColorLibraryDragDrop(QPoint pos)
{
    timrLsbxAutoScroll.stop();
    const int target = lsbxColorLibrary->rowAt(pos);
    // A drop below the last row has no target and changes nothing.
    if (fStartDragItem < 0 || target < 0)
        return;
    fCollection->Move(fStartDragItem, target);
    lsbxColorLibrary->selectRow(target);
    // Forgotten after the move, so a drop without a new press cannot move a row again.
    fStartDragItem = -1;
}

void TformMain::timrLsbxAutoScrollTimer()
{
    // A drag can end outside the list, where no drop arrives to stop the timer, so it stops itself
    // here.
    if (!lsbxColorLibrary->isDragging()) {
        timrLsbxAutoScroll.stop();
        return;
    }
    // Measured against the visible area: with a height of 200, -3 scrolls up one row per tick, 205
    // scrolls down one, and 100 stops the timer until the next drag move starts it again.
    const int y = lsbxColorLibrary->dragPointerPos().y();
    if (y < 0)
        lsbxColorLibrary->setTopRow(lsbxColorLibrary->topRow() - 1);
    else if (y > lsbxColorLibrary->viewport()->height())
        lsbxColorLibrary->setTopRow(lsbxColorLibrary->topRow() + 1);
    else
        timrLsbxAutoScroll.stop();
}

void TformMain::lsbxColorLibraryDblClick()
{
    const int selected = lsbxColorLibrary->selectedRow();
    if (selected < 0)
        return;
    const TColorInfo& item = fCollection->Objects(selected);
    // A bookmark carries only a caption, so there is no colour to recall.
    if (IsBookmark(item))
        return;
    // Puts the eyedropper's own picture back, as a magnified view left from the last pick would
    // not belong to the recalled colour.
    LoadRestingPicture();
    DoSetColor(item.fColor);
    AnnounceColor();
    // Must come after DoSetColor, which enables the button. The recalled colour is already in the
    // collection, so adding it is switched off until another colour is set.
    spbnAddtoLibrary->setEnabled(false);
}

void TformMain::lsbxColorLibraryKeyPress()
{
    // Enter recalls the selected row just as a double click does, with the same checks for an
    // empty selection and for bookmarks.
    lsbxColorLibraryDblClick();
}
