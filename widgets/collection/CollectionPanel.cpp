// The collection list: adding, renaming, deleting, clearing, reordering by
// drag and drop, and recalling a colour.
#include "widgets/collection/CollectionPanel.h"

#include "model/base/FileText.h"
#include "model/base/untGlobal.h"
#include "model/collection/ColorCollection.h"
#include "model/exchange/ColorSheet.h"
#include "model/exchange/PaletteFile.h"
#include "model/settings/SafeFile.h"
#include "platform/Desktop.h"
#include "platform/FreedMemory.h"
#include "widgets/collection/CollectionEdits.h"
#include "widgets/collection/ColorListBox.h"
#include "widgets/common/ActionUpdater.h"
#include "widgets/common/Controls.h"
#include "widgets/dialogs/ErrorBox.h"
#include "widgets/dialogs/FrmInput.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QUndoStack>
#include <QVBoxLayout>

namespace {

// Collections this large free enough on the way to be worth handing back.
constexpr int LargeWork = 100'000;

// The file the user named: Qt's own dialog reads double quotes as the marks
// of a list of names, so a name typed with quotes is taken as it was typed.
QString ChosenFile(const QFileDialog& dialog)
{
    // Looked up by the object name that Qt's own dialog gives its name field. Where no such field
    // is found, or the name has no quotes, the dialog's own answer stands. value(0) turns an empty
    // selection into an empty string, which the callers check for.
    const auto* typed = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!typed || !typed->text().contains(QLatin1Char('"')))
        return dialog.selectedFiles().value(0);
    QString name = typed->text();
    if (QFileInfo(name).suffix().isEmpty())
        name += QLatin1Char('.') + dialog.defaultSuffix();
    // A relative name is taken from the folder the dialog is showing, not from the program's
    // working directory.
    return QFileInfo(name).isAbsolute() ? name : dialog.directory().filePath(name);
}

// Whether a file the dialog did not ask about may be written: it does not
// exist, or the user agrees to replace it.
bool ConfirmReplace(QWidget* parent, const QString& title, const QString& target)
{
    // The existence test comes first, so a new file raises no question. An answer other than Yes
    // counts as a refusal.
    return !QFileInfo::exists(target) ||
           ShowMessageBox(parent, QMessageBox::Question, title,
                          TCollectionPanel::tr("%1 already exists.\nDo you want to replace it?")
                              .arg(QFileInfo(target).fileName()),
                          QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

// The name an item goes by in what is said of it.
QString ItemName(const TColorCollection& collection, int row)
{
    return ItemDisplayText(collection.Objects(row));
}

} // namespace

// Builds the list, then the actions, then the menu that shows them. The order matters: the model
// must exist before the list takes it, and the actions before they get shortcuts or menu places.
// The objects made here have the panel as parent, so Qt deletes them with it.
TCollectionPanel::TCollectionPanel(TDesktop& desktop, QWidget* parent)
    : QWidget(parent)
    , fDesktop(desktop)
{
    setObjectName(QStringLiteral("framCollection"));
    auto* actionUpdater = new TActionUpdater(this);
    fCollection = new TColorCollection(this);

    lsbxColorLibrary = new TColorListBox(this);
    lsbxColorLibrary->setObjectName(QStringLiteral("lsbxColorLibrary"));
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(lsbxColorLibrary);
    lsbxColorLibrary->setModel(fCollection);
    lsbxColorLibrary->setToolTip(tr("Color Collection (Right-Click for Menu)"));
    lsbxColorLibrary->setAccessibleName(tr("Color collection"));
    lsbxColorLibrary->setAccessibleDescription(
        tr("Enter recalls a color, F2 renames, Delete deletes, the Menu key opens the menu"));
    lsbxColorLibrary->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lsbxColorLibrary, &QWidget::customContextMenuRequested, this,
            Guarded(this, &TCollectionPanel::lsbxColorLibraryContextPopup));
    connect(lsbxColorLibrary, &TColorListBox::leftButtonPressed, this,
            Guarded(this, &TCollectionPanel::lsbxColorLibraryMouseDown));
    connect(lsbxColorLibrary, &TColorListBox::dragMovedOver, this,
            Guarded(this, &TCollectionPanel::lsbxColorLibraryDragOver));
    connect(lsbxColorLibrary, &TColorListBox::droppedAt, this,
            Guarded(this, &TCollectionPanel::lsbxColorLibraryDragDrop));
    connect(lsbxColorLibrary, &TColorListBox::doubleClicked, this,
            Guarded(this, &TCollectionPanel::lsbxColorLibraryDblClick));
    connect(lsbxColorLibrary, &TColorListBox::enterPressed, this,
            Guarded(this, &TCollectionPanel::lsbxColorLibraryKeyPress));
    connect(lsbxColorLibrary, &TColorListBox::deletePressed, this,
            Guarded(this, &TCollectionPanel::actnDeleteColorItemExecute));
    connect(lsbxColorLibrary, &TColorListBox::renamePressed, this,
            Guarded(this, &TCollectionPanel::actnRenameExecute));

    // One tick scrolls one row, so a drag held outside the list moves it by at most five rows a
    // second.
    timrLsbxAutoScroll.setInterval(200);
    connect(&timrLsbxAutoScroll, &QTimer::timeout, this,
            Guarded(this, &TCollectionPanel::timrLsbxAutoScrollTimer));

    // The menu's commands.
    static constexpr TMenuRow<TCollectionPanel> MenuRows[] = {
        {&TCollectionPanel::actnAddBookmark, QT_TR_NOOP("Add Bookmark"), QT_TR_NOOP("Add Bookmark"),
         "actnAddBookmark", &TCollectionPanel::actnAddBookmarkExecute},
        {&TCollectionPanel::actnRename, QT_TR_NOOP("Rename..."), QT_TR_NOOP("Rename..."),
         "actnRename", &TCollectionPanel::actnRenameExecute},
        {&TCollectionPanel::actnDeleteColorItem, QT_TR_NOOP("Delete Selected"),
         QT_TR_NOOP("Delete Color Item"), "actnDeleteColorItem",
         &TCollectionPanel::actnDeleteColorItemExecute},
        {&TCollectionPanel::actnClearColorItems, QT_TR_NOOP("Clear Color Items"),
         QT_TR_NOOP("Clear Color Items"), "actnClearColorItems",
         &TCollectionPanel::actnClearColorItemsExecute},
        {&TCollectionPanel::actnCreateColorSheet, QT_TR_NOOP("Create Color Sheet..."),
         QT_TR_NOOP("Create Color Sheet..."), "actnCreateColorSheet",
         &TCollectionPanel::actnCreateColorSheetExecute},
        {&TCollectionPanel::actnExportPalette, QT_TR_NOOP("Export Palette..."),
         QT_TR_NOOP("Export Palette..."), "actnExportPalette",
         &TCollectionPanel::actnExportPaletteExecute},
        {&TCollectionPanel::actnImportPalette, QT_TR_NOOP("Import Palette..."),
         QT_TR_NOOP("Import Palette..."), "actnImportPalette",
         &TCollectionPanel::actnImportPaletteExecute},
        {&TCollectionPanel::actnMoveUp, QT_TR_NOOP("Move Up"), QT_TR_NOOP("Move Up"), "actnMoveUp",
         &TCollectionPanel::actnMoveUpExecute},
        {&TCollectionPanel::actnMoveDown, QT_TR_NOOP("Move Down"), QT_TR_NOOP("Move Down"),
         "actnMoveDown", &TCollectionPanel::actnMoveDownExecute},
    };
    // The rows hold pointers to the action members, which this call must fill in before the lines
    // below use them.
    MakeMenuActions(this, MenuRows);
    actnMoveUp->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Up));
    actnMoveDown->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Down));
    // Moving acts on the list's selected row: its keys work where the list has the focus.
    for (QAction* action : {actnMoveUp, actnMoveDown}) {
        action->setShortcutContext(Qt::WidgetShortcut);
        // A widget shortcut works only on a widget that holds the action. Being in the menu would
        // not give the list these keys.
        lsbxColorLibrary->addAction(action);
    }

    stckEdits = new QUndoStack(this);
    // The stack enables and disables this action itself and adds the step's text after the prefix,
    // so neither it nor Redo needs an entry in the updater below.
    actnUndo = stckEdits->createUndoAction(this, tr("Undo"));
    actnUndo->setObjectName(QStringLiteral("actnUndo"));
    // The desktop's own keys for them, whatever the user bound there.
    actnUndo->setShortcuts(QKeySequence::Undo);
    actnRedo = stckEdits->createRedoAction(this, tr("Redo"));
    actnRedo->setObjectName(QStringLiteral("actnRedo"));
    actnRedo->setShortcuts(QKeySequence::Redo);
    // After the stack's own connection, which has undone or redone the step.
    connect(actnUndo, &QAction::triggered, this, Guarded(this, &TCollectionPanel::actnUndoExecute));
    connect(actnRedo, &QAction::triggered, this, Guarded(this, &TCollectionPanel::actnRedoExecute));
    // The whole window's keys: the collection changes even while it is hidden.
    for (QAction* action : {actnUndo, actnRedo}) {
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }

    // These keep the enabled states in step with the selected row. The last one sets both move
    // actions.
    actionUpdater->add([this] { actnRenameUpdate(); });
    actionUpdater->add([this] { actnDeleteColorItemUpdate(); });
    actionUpdater->add([this] { actnMoveUpdate(); });

    lablAnnouncement = new TAnnouncement(this);
    lablAnnouncement->setObjectName(QStringLiteral("lablCollectionAnnouncement"));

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
    // Added later than the rest: at the end, so the older items keep their places.
    pmnuLibrary->addSeparator();
    pmnuLibrary->addAction(actnMoveUp);
    pmnuLibrary->addAction(actnMoveDown);
    pmnuLibrary->addSeparator();
    pmnuLibrary->addAction(actnUndo);
    pmnuLibrary->addAction(actnRedo);
}

void TCollectionPanel::actnAddtoLibraryExecute(std::optional<TColor> current)
{
    // Without a current colour the item is stored as 0, which is black, and the prompt starts
    // empty. With one, its HTML notation is the suggested name.
    const TColor color = current.value_or(0);
    QString name = current ? NotationText(TNotation::Html, color) : QString();
    if (!PromptForText(this, tr("Add Color to Collection"), tr("Name the color"), name))
        return;
    const int selected = lsbxColorLibrary->selectedRow();
    // Selected row 2 gives position 3, right below it. With none selected the colour goes to the
    // end, which is 0 in an empty collection.
    const int position = selected >= 0 ? selected + 1 : fCollection->Count();
    const TColorInfo item = fCollection->NewColorInfo(name, color);
    const QString itemName = ItemDisplayText(item);
    Edit(TItemsEdit::Insertion(tr("Add %1").arg(itemName), *fCollection, position, {item},
                               ShowRow()),
         tr("%1 added").arg(itemName));
    // Sent after the edit, so a cancelled prompt leaves a folded collection as it is.
    Q_EMIT expandRequested();
}

void TCollectionPanel::actnAddBookmarkExecute()
{
    QString name;
    if (!PromptForText(this, tr("Add Bookmark"), tr("Bookmark Name"), name))
        return;
    // An empty result ends the command before anything is pushed, so no undo step is left behind.
    const std::optional<TColorInfo> bookmark = fCollection->NewBookmarkInfo(name);
    if (!bookmark)
        return;
    const QString itemName = ItemDisplayText(*bookmark);
    // A bookmark goes to the end whatever row is selected, unlike a colour, which goes below the
    // selection.
    Edit(TItemsEdit::Insertion(tr("Add %1").arg(itemName), *fCollection, fCollection->Count(),
                               {*bookmark}, ShowRow()),
         tr("%1 added").arg(itemName));
    Q_EMIT expandRequested();
}

void TCollectionPanel::actnRenameExecute()
{
    const int selected = lsbxColorLibrary->selectedRow();
    if (selected < 0)
        return;
    // The prompt starts from the stored caption, not from the display text used in the messages.
    QString name = fCollection->Objects(selected).fCaption;
    if (!PromptForText(this, tr("Rename Item"), tr("Color/Bookmark Name"), name))
        return;
    // Gives a renamed copy and leaves the row alone; the command makes the change. No copy means
    // no step.
    std::optional<TColorInfo> renamed = fCollection->RenamedInfo(selected, name);
    if (!renamed)
        return;
    // Read before Edit, which renames the row at once: afterwards this would give the new name.
    const QString before = ItemName(*fCollection, selected);
    const QString after = ItemDisplayText(*renamed);
    Edit(new TRenameItem(tr("Rename %1 to %2").arg(before, after), *fCollection, selected,
                         std::move(*renamed), ShowRow()),
         tr("Renamed to %1").arg(after));
}

void TCollectionPanel::actnRenameUpdate()
{
    // A negative row means that nothing is selected.
    actnRename->setEnabled(lsbxColorLibrary->selectedRow() >= 0);
}

void TCollectionPanel::actnDeleteColorItemExecute()
{
    const int selected = lsbxColorLibrary->selectedRow();
    if (selected < 0)
        return;
    // Taken while the row still exists. After the removal the same number belongs to the next
    // item, or to none.
    const QString itemName = ItemName(*fCollection, selected);
    Edit(TItemsEdit::Removal(tr("Delete %1").arg(itemName), *fCollection, selected, 1, ShowRow()),
         tr("%1 deleted").arg(itemName));
}

void TCollectionPanel::actnDeleteColorItemUpdate()
{
    actnDeleteColorItem->setEnabled(lsbxColorLibrary->selectedRow() >= 0);
}

void TCollectionPanel::actnClearColorItemsExecute()
{
    const auto answer =
        ShowMessageBox(this, QMessageBox::Warning, QString::fromLatin1(AppTitle), tr("Clear all?"),
                       QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer != QMessageBox::Yes)
        return;
    // An empty collection gets no step, so Undo is not spent on a clearing that changed nothing.
    if (fCollection->Count() > 0)
        Edit(TItemsEdit::Removal(tr("Clear"), *fCollection, 0, fCollection->Count(), ShowRow()),
             tr("The collection was cleared"));
    // Done for an empty list too. -1 stands for no row.
    lsbxColorLibrary->selectRow(-1);
}

void TCollectionPanel::actnMoveUpExecute()
{
    MoveSelectedBy(-1);
}

void TCollectionPanel::actnMoveDownExecute()
{
    MoveSelectedBy(1);
}

void TCollectionPanel::actnMoveUpdate()
{
    const int selected = lsbxColorLibrary->selectedRow();
    actnMoveUp->setEnabled(selected > 0);
    // The first test is needed on its own: with nothing selected, -1 + 1 is 0, which would pass
    // the second in a filled list. With five rows, row 4 fails the second, as it is the last.
    actnMoveDown->setEnabled(selected >= 0 && selected + 1 < fCollection->Count());
}

// A heading moves alone, as a drag moves it.
void TCollectionPanel::MoveSelectedBy(int step)
{
    const int selected = lsbxColorLibrary->selectedRow();
    // With nothing selected a step down gives target 0, a valid row, so `selected` is tested as
    // well as the target. A step past either end does nothing, whatever state the action is in.
    const int target = selected + step;
    if (selected < 0 || target < 0 || target >= fCollection->Count())
        return;
    MoveItem(selected, target);
}

void TCollectionPanel::MoveItem(int from, int to)
{
    // Read before the move, since row `from` may hold another item afterwards. `to` is the row
    // where the item ends up; it is spoken counting from one, so row 0 is position 1.
    const QString itemName = ItemName(*fCollection, from);
    Edit(new TMoveItem(tr("Move %1").arg(itemName), *fCollection, from, to, ShowRow()),
         tr("%1 moved to position %2 of %3").arg(itemName).arg(to + 1).arg(fCollection->Count()));
}

void TCollectionPanel::actnUndoExecute()
{
    // After an undo the index points at the step just undone. With three steps done it falls from
    // 3 to 2, and text(2) names the third.
    lablAnnouncement->Announce(tr("Undone: %1").arg(stckEdits->text(stckEdits->index())));
}

void TCollectionPanel::actnRedoExecute()
{
    // After a redo the index is already one past the step: back at 3, the third step is again
    // text(2).
    lablAnnouncement->Announce(tr("Redone: %1").arg(stckEdits->text(stckEdits->index() - 1)));
}

void TCollectionPanel::Edit(QUndoCommand* edit, const QString& result)
{
    // The stack takes ownership and runs redo() inside push, so the change happens here. Steps
    // that had been undone are dropped and can no longer be redone. The announcement follows, so
    // it is not made if the change throws.
    stckEdits->push(edit);
    lablAnnouncement->Announce(result);
}

TShowRow TCollectionPanel::ShowRow()
{
    // Stored in the command and called again at each undo and redo, long after this method
    // returns. It therefore captures the panel and no locals.
    return [this](int row, bool selected) {
        if (selected)
            lsbxColorLibrary->selectRow(row);
        else
            lsbxColorLibrary->keepPlaceAt(row);
    };
}

void TCollectionPanel::actnCreateColorSheetExecute()
{
    CreateColorSheet();
}

void TCollectionPanel::CreateColorSheet()
{
    // Made at first use and then kept, so a later save starts from the state the dialog was left
    // in.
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
    // The title follows the name the user chose, even when the sheet is written to a different
    // target.
    const QString title = FileNameWithoutExt(chosen);
    const QString target = ColorSheetTarget(chosen);
    // The dialog asked about the chosen file only: ask about the one written instead.
    if (target != chosen && !ConfirmReplace(this, tr("Save Color Sheet"), target))
        return;
    // Written in full before it is announced and opened, so the browser is not sent to a file that
    // failed to save.
    WriteExportFile(target,
                    ColorSheetBytes(ColorSheetDocument(title, *fCollection), LocaleIsUtf8()));
    lablAnnouncement->Announce(tr("Saved %1").arg(QFileInfo(target).fileName()));
    fDesktop.openUrl(QUrl::fromLocalFile(target));
}

namespace {

// The save dialog's filters, one per palette format.
struct TPaletteFilter {
    TPaletteFormat format;
    // Only marked for translation here. PaletteFilterTexts translates it when a dialog is made, in
    // the language then in use.
    const char* filter;
};
// The order counts: a filter's place in the dialog's list is used as an index into this table, and
// the first row is the fallback.
constexpr TPaletteFilter PaletteFilters[] = {
    {TPaletteFormat::Gpl, QT_TRANSLATE_NOOP("TCollectionPanel", "GIMP Palette (*.gpl)")},
    {TPaletteFormat::Ase, QT_TRANSLATE_NOOP("TCollectionPanel", "Adobe Swatch Exchange (*.ase)")},
    {TPaletteFormat::Css, QT_TRANSLATE_NOOP("TCollectionPanel", "CSS Custom Properties (*.css)")},
    {TPaletteFormat::Json, QT_TRANSLATE_NOOP("TCollectionPanel", "Huelark JSON Palette (*.json)")},
};

QStringList PaletteFilterTexts()
{
    QStringList filters;
    for (const TPaletteFilter& each : PaletteFilters)
        filters << TCollectionPanel::tr(each.filter);
    return filters;
}

} // namespace

void TCollectionPanel::actnExportPaletteExecute()
{
    QFileDialog dialog(this, tr("Export Palette"));
    dialog.setObjectName(QStringLiteral("dlogExportPalette"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Kept, because the selected filter is later found by comparing its translated text with this
    // same list.
    const QStringList filters = PaletteFilterTexts();
    dialog.setNameFilters(filters);
    if (!fPaletteFolder.isEmpty())
        dialog.setDirectory(fPaletteFolder);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString chosen = ChosenFile(dialog);
    if (chosen.isEmpty())
        return;
    // Shared with the import dialog. It is remembered before the question about replacing, so a
    // refusal there still keeps the folder.
    fPaletteFolder = QFileInfo(chosen).absolutePath();
    // A palette extension typed in the name wins; otherwise the filter names
    // the format, and a name without an extension gets the filter's.
    std::optional<TPaletteFormat> format = PaletteFormatOf(chosen);
    QString target = chosen;
    if (!format) {
        // indexOf gives -1 for a filter that is not in the list; the maximum turns that into 0,
        // the GIMP format.
        format =
            PaletteFilters[std::max<qsizetype>(0, filters.indexOf(dialog.selectedNameFilter()))]
                .format;
        // With the CSS filter, "sky" becomes "sky.css". A name such as "sky.txt" keeps its
        // extension and is written in the filter's format.
        if (QFileInfo(chosen).suffix().isEmpty())
            target += QLatin1Char('.') + PaletteSuffix(*format);
    }
    // The dialog knew only the chosen name. When a suffix was added, the file really written has
    // not been asked about yet.
    if (target != chosen && !ConfirmReplace(this, tr("Export Palette"), target))
        return;
    WritePaletteFile(target, *format, PaletteOf(*fCollection, FileNameWithoutExt(target)));
    lablAnnouncement->Announce(tr("Saved %1").arg(QFileInfo(target).fileName()));
}

void TCollectionPanel::actnImportPaletteExecute()
{
    QFileDialog dialog(this, tr("Import Palette"));
    dialog.setObjectName(QStringLiteral("dlogImportPalette"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The combined filter comes first, so all four formats show at the start. The filter does not
    // affect reading: ImportPalette gets only the path.
    dialog.setNameFilters(QStringList{tr("Palettes (*.gpl *.ase *.css *.json)")} +
                          PaletteFilterTexts());
    if (!fPaletteFolder.isEmpty())
        dialog.setDirectory(fPaletteFolder);
    // The second test protects constFirst, which must not be called on an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    fPaletteFolder = QFileInfo(path).absolutePath();
    // Importing and reporting are separate calls, so a caller with more to do can take the import
    // back before anything is said. Here the report follows directly.
    TellImported(ImportPalette(path));
}

void TCollectionPanel::CollectionLoaded()
{
    // The limit is inclusive: 100,000 items hand memory back, 99,999 do not.
    if (fCollection->Count() >= LargeWork)
        ReturnFreedMemory();
}

TCollectionPanel::TImported TCollectionPanel::ImportPalette(const QString& path)
{
    // Read whole before anything is added: a file that fails adds nothing.
    const TPalette palette = ReadPaletteFile(path);
    std::vector<TColorInfo> items = PaletteItems(*fCollection, palette);
    // The counts are filled by the loop below, which must run before `items` is moved into the
    // command and left without its contents.
    TImported imported{path, 0, 0, palette.notes};
    for (const TColorInfo& item : items)
        ++(IsBookmark(item) ? imported.headings : imported.colors);
    // Said by TellImported once the import has stayed.
    InsertAfterSelection(tr("Import %1").arg(QFileInfo(path).fileName()), std::move(items));
    return imported;
}

void TCollectionPanel::AddPalette(const TPalette& palette)
{
    // The same insertion as an import, but announced straight away, since no separate report
    // follows.
    InsertAfterSelection(tr("Add %1").arg(palette.name), PaletteItems(*fCollection, palette));
    lablAnnouncement->Announce(tr("%1 added").arg(palette.name));
}

void TCollectionPanel::InsertAfterSelection(const QString& title, std::vector<TColorInfo> items)
{
    const int selected = lsbxColorLibrary->selectedRow();
    // One command holds all the items, so a single undo removes the whole palette. It is pushed
    // directly instead of through Edit because the callers do their own announcing. Even an empty
    // `items` makes a step, so TakeBackLastEdit after an import undoes that import and not an
    // earlier edit.
    stckEdits->push(TItemsEdit::Insertion(title, *fCollection,
                                          selected >= 0 ? selected + 1 : fCollection->Count(),
                                          std::move(items), ShowRow()));
    Q_EMIT expandRequested();
}

void TCollectionPanel::TakeBackLastEdit()
{
    // Undoes whatever step is latest, so no other edit may come in between. Called on the stack
    // and not through the action, it makes no "Undone" announcement. The step can still be redone.
    stckEdits->undo();
}

std::vector<QWidget*> TCollectionPanel::TabStops() const
{
    return {lsbxColorLibrary};
}

QString TCollectionPanel::ColorsText(int colors)
{
    return colors == 1 ? tr("1 color") : tr("%1 colors").arg(colors);
}

QString TCollectionPanel::ShownText(bool shown) const
{
    if (!shown)
        return tr("Collection hidden");
    // Walks the whole collection and leaves headings out: five rows with two headings are
    // announced as "3 colors".
    int colors = 0;
    for (int i = 0; i < fCollection->Count(); ++i)
        colors += IsBookmark(fCollection->ColorAt(i)) ? 0 : 1;
    return tr("Collection shown, %1").arg(ColorsText(colors));
}

void TCollectionPanel::TellImported(const TImported& imported)
{
    // The import's work is done, the settings file's write with it.
    if (imported.colors + imported.headings >= LargeWork)
        ReturnFreedMemory();
    // Headings are mentioned only when there are some: "12 colors", or "12 colors and 1 heading".
    QString items = ColorsText(imported.colors);
    if (imported.headings > 0)
        items = tr("%1 and %2")
                    .arg(items, imported.headings == 1 ? tr("1 heading")
                                                       : tr("%1 headings").arg(imported.headings));
    // A complete import is only announced. One that left something out gets a message box, so that
    // the notes can be read.
    if (imported.notes.isEmpty()) {
        lablAnnouncement->Announce(tr("%1 imported").arg(items));
        return;
    }
    // Shown once the caller (the menu, or a command on the bus) is answered.
    const QString text = tr("%1 imported from %2; Huelark left out:\n%3")
                             .arg(items, QFileInfo(imported.path).fileName(),
                                  imported.notes.join(QLatin1Char('\n')));
    // The text is captured by value, because `imported` may be gone when the timer fires. With the
    // panel as context, the call is dropped if the panel is destroyed first.
    QTimer::singleShot(0, this, [this, text] {
        ShowMessageBox(this, QMessageBox::Information, tr("Import Palette"), text);
    });
}

std::optional<TColorInfo> TCollectionPanel::SelectedColor() const
{
    // A selected heading has no colour to give, so it counts as no selection.
    const int selected = lsbxColorLibrary->selectedRow();
    if (selected < 0 || IsBookmark(fCollection->Objects(selected)))
        return std::nullopt;
    return fCollection->Objects(selected);
}

void TCollectionPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The narrow window hides the list: no Tab stop where nothing shows.
    lsbxColorLibrary->setVisible(width() > 0);
}

void TCollectionPanel::lsbxColorLibraryContextPopup(QPoint pos)
{
    // popup() returns at once; the chosen command arrives later through its action's own signal.
    pmnuLibrary->popup(lsbxColorLibrary->mapToGlobal(pos));
}

void TCollectionPanel::lsbxColorLibraryMouseDown(QPoint pos)
{
    // Noted at every left press, whether or not a drag follows. A press off the rows gives a
    // negative number, which makes the drop handler do nothing.
    fStartDragItem = lsbxColorLibrary->rowAt(pos);
}

void TCollectionPanel::lsbxColorLibraryDragOver(QPoint)
{
    // Only the list's own rows are ever dragged over it, so the drop is accepted.
    timrLsbxAutoScroll.start();
}

void TCollectionPanel::lsbxColorLibraryDragDrop(QPoint pos)
{
    timrLsbxAutoScroll.stop();
    const int target = lsbxColorLibrary->rowAt(pos);
    if (fStartDragItem < 0 || target < 0)
        return;
    // The item takes the row it was dropped on. Dropped on its own row it is only selected, so no
    // empty move enters the undo history.
    if (target != fStartDragItem)
        MoveItem(fStartDragItem, target);
    else
        lsbxColorLibrary->selectRow(target);
    // Cleared so that a drop without a new press cannot move the same row number again.
    fStartDragItem = -1;
}

void TCollectionPanel::timrLsbxAutoScrollTimer()
{
    // A drag can end without a drop on the list, so the timer also has to stop itself.
    if (!lsbxColorLibrary->isDragging()) {
        timrLsbxAutoScroll.stop();
        return;
    }
    // Measured against the viewport. At a height of 300, -5 scrolls up one row and 301 down one,
    // while 0 to 300 stops the timer until the next drag move starts it again.
    const int y = lsbxColorLibrary->dragPointerPos().y();
    if (y < 0)
        lsbxColorLibrary->setTopRow(lsbxColorLibrary->topRow() - 1);
    else if (y > lsbxColorLibrary->viewport()->height())
        lsbxColorLibrary->setTopRow(lsbxColorLibrary->topRow() + 1);
    else
        timrLsbxAutoScroll.stop();
}

void TCollectionPanel::lsbxColorLibraryDblClick()
{
    // Works from the selection and not from a pointer position, which lets the Enter key share
    // this handler. Headings are passed over.
    const int selected = lsbxColorLibrary->selectedRow();
    if (selected < 0)
        return;
    const TColorInfo& item = fCollection->Objects(selected);
    if (IsBookmark(item))
        return;
    Q_EMIT colorRecalled(item.fColor);
}

void TCollectionPanel::lsbxColorLibraryKeyPress()
{
    lsbxColorLibraryDblClick();
}
