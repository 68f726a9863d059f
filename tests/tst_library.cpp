/*
 * Drives the real main window through its colour list: adding, renaming, deleting, dragging,
 * recalling, painting, palette files and undo. A fresh window and temporary settings home are made
 * for each test, and list(), collection() and menuAction() look widgets up in that window by
 * object name or visible text. Dialogs run modally and block the code that opens them, so a test
 * first arms a timer-based answer (answerPrompt, chooseFile or WhenModalShows), holds it, and only
 * then triggers the action. Results are mostly read back as the list of captions plus the selected
 * row.
 */
#include "FakeDesktop.h"
#include "ModalWatcher.h"
#include "TempSettingsHome.h"
#include "model/collection/ColorCollection.h"
#include "widgets/collection/CollectionPanel.h"
#include "widgets/collection/ColorListBox.h"
#include "widgets/color/ColorPanel.h"
#include "widgets/common/Controls.h"
#include "widgets/dialogs/FrmInput.h"
#include "widgets/window/FrmMain.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// Runs a real event loop for a moment, so it goes idle and blocks the way the
// program's loop does (QTest::qWait only polls).
void WaitIdle()
{
    QEventLoop loop;
    // The timer ends the loop after 30 ms. Between events the loop sleeps, and falling asleep is
    // what makes the actions refresh their enabled state and text, so tests call this before they
    // read or trigger an action that depends on the selection.
    QTimer::singleShot(30, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

// Qt Test runs init() and cleanup() around every data row, not just every function, so rows share
// no list content. A slot with a _data twin reads its columns with QFETCH, and the names and types
// there must match the addColumn calls.
class TestLibrary : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void addColorLandsAfterSelectionAndWidens_data();
    void addColorLandsAfterSelectionAndWidens();
    void promptPaths_data();
    void promptPaths();
    void promptStartsTrimmedAndSelected();
    void bookmarkGoesToTheEnd();
    void renameKeepsPlaceAndSelection();
    void deleteAndClear();
    void dragReorder_data();
    void dragReorder();
    void autoScrollOneRowPer200ms();
    void recall_data();
    void recall();
    void rowPaintGeometry();
    void paletteExportAndImport_data();
    void paletteExportAndImport();
    void badPaletteAddsNothing();
    void importNotesAreTheBoxsSecondText();
    void moveByKeyboardAndMenu_data();
    void moveByKeyboardAndMenu();
    void keyboardPlaceStaysAfterDelete();
    void undoAndRedo_data();
    void undoAndRedo();

private:
    // Answers the next file dialog with a file name, under the given filter.
    [[nodiscard]] std::unique_ptr<QTimer> chooseFile(const QString& path, int filter = 0);
    // What the box said that an import of a file of that name and content showed.
    struct TBoxTexts {
        // Up to the first line break a box speaks its main text; the notes on what an import
        // dropped go into the informative text, so the two are kept apart here.
        QString text;
        QString informative;
    };
    TBoxTexts importShowingABox(const QString& name, const QByteArray& content);
    // Looked up on every call rather than kept in a field, because init() replaces the window and
    // an old pointer would dangle.
    TColorListBox* list() { return form->findChild<TColorListBox*>("lsbxColorLibrary"); }
    // The list's model is the collection itself, so changes made here show in the view without
    // another step.
    TColorCollection* collection() { return qobject_cast<TColorCollection*>(list()->model()); }
    QStringList captions();
    void fill(const QStringList& captions);
    // Matches the entry's whole visible text, dots included, as in "Rename...". Entries whose text
    // changes, such as undo, have to be found by object name instead.
    QAction* menuAction(const QString& text)
    {
        for (QAction* action : form->findChild<QMenu*>("pmnuLibrary")->actions())
            if (action->text() == text)
                return action;
        // Aborts the whole run, so callers can use the returned action without a null check.
        qFatal("no menu entry %s", qPrintable(text));
    }
    // In viewport coordinates, which is what the simulated mouse events take. The view must have
    // laid out its rows for the rectangle to be right.
    QPoint rowCenter(int row) { return list()->visualRect(collection()->index(row)).center(); }
    void drag(QPoint from, QPoint to);
    // Answers the next prompt: types the text (replacing what is there) and presses a key.
    // The answer is given while what this returns is held.
    [[nodiscard]] std::unique_ptr<QTimer>
    answerPrompt(const QString& text, Qt::Key key = Qt::Key_Return, QString* shown = nullptr);

    // Optional so that init() and cleanup() can create and destroy it around each test, instead of
    // once for the whole class.
    std::optional<TTempSettingsHome> settingsHome;
    TFakeDesktop desktop;
    // Owned by this class: created in init() and deleted in cleanup().
    TformMain* form = nullptr;
};

void TestLibrary::init()
{
    // The settings home comes before the window, so that the window starts against the temporary
    // settings and not those of the user running the tests.
    settingsHome.emplace();
    form = new TformMain(desktop);
    form->show();
    // Key events and shortcuts need an active window, so no test body starts before this one is.
    QVERIFY(QTest::qWaitForWindowActive(form));
}

void TestLibrary::cleanup()
{
    // The window goes first, while its settings home still exists; the reverse order would leave
    // it running without the place it keeps its settings.
    delete form;
    settingsHome.reset();
}

QStringList TestLibrary::captions()
{
    QStringList result;
    // Reads the stored caption, not the displayed one: an item without a caption shows its hex
    // text in the list but gives an empty string here.
    for (int i = 0; i < collection()->Count(); ++i)
        result << collection()->Objects(i).fCaption;
    return result;
}

void TestLibrary::fill(const QStringList& captions)
{
    // Appends straight to the collection without a prompt, and can be called again to add more, as
    // moveByKeyboardAndMenu does around its heading. The colour is the same for all, since these
    // tests tell rows apart by caption.
    for (const QString& caption : captions)
        collection()->AddObject({0x336699, caption});
}

void TestLibrary::drag(QPoint from, QPoint to)
{
    QWidget* viewport = list()->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    // A short move near the press comes before the jump to the target, so that the list sees the
    // drag begin on the row that was pressed.
    QTest::mouseMove(viewport, from + QPoint(0, 3));
    QTest::mouseMove(viewport, to);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
}

std::unique_ptr<QTimer> TestLibrary::answerPrompt(const QString& text, Qt::Key key, QString* shown)
{
    // The lambda copies its arguments because it runs later, from the timer. The shown pointer is
    // copied too, so the string it points at must live until the prompt has been answered.
    return WhenModalShows([=](QWidget* modal) {
        auto* prompt = qobject_cast<TformInput*>(modal);
        QVERIFY(prompt);
        // Read before anything is typed: the selected text is the whole proposal only while the
        // prompt is untouched.
        if (shown)
            *shown = prompt->editInput->selectedText();
        // A null text keeps the proposal and an empty one clears it. With everything selected,
        // inserting "" deletes the selection, which is how a row of promptPaths confirms an empty
        // name.
        if (!text.isNull()) {
            prompt->editInput->selectAll();
            prompt->editInput->insert(text); // as typed or pasted over the selection
        }
        QTest::keyClick(prompt->editInput, key);
        if (prompt->isVisible()) // Escape leaves it open: close it as the close box would
            prompt->reject();
    });
}

void TestLibrary::addColorLandsAfterSelectionAndWidens_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("position");
    // A selected row of -1 means no selection. The new colour goes to the selected row plus one,
    // or to the end: with three items, -1 gives 3, 0 gives 1 and 2 gives 3.
    QTest::newRow("no selection appends") << -1 << 3;
    QTest::newRow("after the first") << 0 << 1;
    QTest::newRow("after the last appends") << 2 << 3;
}

void TestLibrary::addColorLandsAfterSelectionAndWidens()
{
    QFETCH(int, selected);
    QFETCH(int, position);
    fill({"A", "B", "C"});
    list()->selectRow(selected);
    // 690687 is 0x0A89FF with red in the lowest byte: red FF, green 89, blue 0A. The HTML order is
    // red first, hence the proposed name ff890a below.
    form->framColor->DoSetColor(690687);
    QString shown;
    const auto answer = answerPrompt(QStringLiteral("Orange"), Qt::Key_Return, &shown);
    QTest::mouseClick(form->findChild<QToolButton*>("spbnAddtoLibrary"), Qt::LeftButton);
    QCOMPARE(shown, QStringLiteral("ff890a")); // proposed: the HTML text
    QCOMPARE(collection()->Objects(position).fCaption, QStringLiteral("Orange"));
    QCOMPARE(collection()->Objects(position).fColor, 690687);
    QCOMPARE(list()->selectedRow(), position);
    // The test never expands the window itself, so this width shows that adding a colour did.
    QCOMPARE(form->width(), 375);
}

void TestLibrary::promptPaths_data()
{
    // A null and an empty string mean different things to answerPrompt, so an empty cell in this
    // column clears the field rather than leaving it alone.
    QTest::addColumn<QString>("typed"); // null: leave the proposed text
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<QString>("result");
    QTest::newRow("Enter confirms, trimmed")
        << " \tNew name \t" << int(Qt::Key_Return) << true << "New name";
    QTest::newRow("cleared and confirmed") << "" << int(Qt::Key_Return) << true << "";
    // The expected result keeps its outer spaces: a cancelled prompt leaves the caller's string
    // exactly as it was, although the field showed it trimmed.
    QTest::newRow("Escape does not close; close box cancels")
        << "ignored" << int(Qt::Key_Escape) << false << " keep me ";
}

void TestLibrary::promptPaths()
{
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(bool, confirmed);
    QFETCH(QString, result);
    QString text = QStringLiteral(" keep me ");
    // Armed before PromptForText, which returns only after the prompt has closed.
    const auto answer = answerPrompt(typed, Qt::Key(key));
    QCOMPARE(PromptForText(form, QStringLiteral("Caption"), QStringLiteral("Prompt"), text),
             confirmed);
    QCOMPARE(text, result);
}

void TestLibrary::promptStartsTrimmedAndSelected()
{
    QString shown;
    QString title;
    // Uses its own watcher instead of answerPrompt because it also reads the title and leaves
    // through the Cancel button. Capturing by reference is fine here, as the strings are declared
    // before the watcher and outlive it.
    const auto watcher = WhenModalShows([&](QWidget* modal) {
        auto* prompt = qobject_cast<TformInput*>(modal);
        shown = prompt->editInput->selectedText();
        title = prompt->windowTitle();
        QTest::mouseClick(prompt->butnCancel, Qt::LeftButton);
    });
    QString text = QStringLiteral("  Sky  ");
    QVERIFY(!PromptForText(form, QStringLiteral("Rename Item"), QStringLiteral("Name"), text));
    QCOMPARE(shown, QStringLiteral("Sky"));
    QCOMPARE(title, QStringLiteral("Rename Item"));
    QCOMPARE(text, QStringLiteral("  Sky  "));
}

void TestLibrary::bookmarkGoesToTheEnd()
{
    fill({"A", "B", "C"});
    list()->selectRow(1);
    auto* addBookmark = menuAction("Add Bookmark");
    const auto named = answerPrompt(QStringLiteral("Reds"));
    addBookmark->trigger();
    // Row 1 was selected, yet the bookmark is last: unlike a new colour, a bookmark ignores the
    // selection.
    QCOMPARE(captions(), (QStringList{"A", "B", "C", "Reds"}));
    QCOMPARE(collection()->Objects(3).fColor, BookmarkColorValue);
    QCOMPARE(list()->selectedRow(), 3);
    QCOMPARE(form->width(), 375);

    // Once the spaces and the equals sign are taken out of this name nothing is left, so it counts
    // as empty even though the prompt was confirmed.
    const auto blank = answerPrompt(QStringLiteral(" = "));
    addBookmark->trigger();
    QCOMPARE(collection()->Count(), 4); // an empty name makes nothing
}

void TestLibrary::renameKeepsPlaceAndSelection()
{
    fill({"A", "Sky", "C"});
    list()->selectRow(1);
    auto* rename = menuAction("Rename...");
    QString shown;
    const auto answer = answerPrompt(QStringLiteral("c"), Qt::Key_Return, &shown);
    rename->trigger();
    QCOMPARE(shown, QStringLiteral("Sky"));
    // Captions are compared without regard to case, so "c" collides with "C" and gets a number:
    // "c1". An import resolves the same clash differently, with " (2)".
    QCOMPARE(captions(), (QStringList{"A", "c1", "C"}));
    QCOMPARE(list()->selectedRow(), 1);
}

void TestLibrary::deleteAndClear()
{
    fill({"A", "B", "C"});
    QAction* rename = menuAction("Rename...");
    QAction* remove = menuAction("Delete Selected");
    QAction* clear = menuAction("Clear Color Items");
    WaitIdle(); // the actions' update handlers run when the loop goes idle
    QVERIFY(!rename->isEnabled());
    QVERIFY(!remove->isEnabled());
    list()->selectRow(1);
    // Selecting a row does not enable the action at once; its state follows the next time the loop
    // goes idle.
    WaitIdle();
    QVERIFY(remove->isEnabled());
    remove->trigger();
    QCOMPARE(captions(), (QStringList{"A", "C"}));
    // Deleting leaves nothing selected; the neighbour is not picked up in its place.
    QCOMPARE(list()->selectedRow(), -1);

    QString question;
    const auto watcher = WhenModalShows([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        question = box->text();
        // Answering No first proves that the question really guards the list: both remaining items
        // must still be there.
        box->button(QMessageBox::No)->click();
    });
    clear->trigger();
    QCOMPARE(question, QStringLiteral("Clear all?"));
    QCOMPARE(collection()->Count(), 2);

    const auto yesWatcher = WhenModalShows([](QWidget* modal) {
        qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Yes)->click();
    });
    clear->trigger();
    QCOMPARE(collection()->Count(), 0);

    // Emptied so that the last comparison can't pass on the text left over from the first
    // question.
    question.clear();
    const auto emptyWatcher = WhenModalShows([&](QWidget* modal) {
        question = qobject_cast<QMessageBox*>(modal)->text();
        qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Yes)->click();
    });
    clear->trigger();
    QCOMPARE(question, QStringLiteral("Clear all?")); // asked on an empty list too
}

void TestLibrary::dragReorder_data()
{
    QTest::addColumn<int>("from"); // -1: the empty space below the rows
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("order");
    QTest::addColumn<int>("selected");
    // The dragged item is taken out and put back at the target's index: B from 1 to 3 turns ABCDE
    // into ACDE, then ACDBE. Upwards, D from 3 to 1 gives ADBCE. The selection follows the item.
    QTest::newRow("second onto fourth") << 1 << 3 << "ACDBE" << 3;
    QTest::newRow("fourth onto second") << 3 << 1 << "ADBCE" << 1;
    QTest::newRow("onto itself") << 2 << 2 << "ABCDE" << 2;
    QTest::newRow("onto empty space") << 1 << -1 << "ABCDE" << 1;
    QTest::newRow("from empty space") << -1 << 1 << "ABCDE" << -1;
}

void TestLibrary::dragReorder()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, order);
    QFETCH(int, selected);
    form->SetExpanded(true);
    fill({"A", "B", "C", "D", "E"});
    // 30 px below the bottom edge of the fifth row, so it hits no item. The distance is worked out
    // from the row height rather than fixed.
    const QPoint empty(20,
                       5 * form->findChild<TColorListBox*>("lsbxColorLibrary")->RowHeight() + 30);
    drag(from >= 0 ? rowCenter(from) : empty, to >= 0 ? rowCenter(to) : empty);
    QCOMPARE(captions().join(QString()), order);
    // A row with -1 makes no claim about the selection; there only the order is checked.
    if (selected >= 0)
        QCOMPARE(list()->selectedRow(), selected);
}

void TestLibrary::autoScrollOneRowPer200ms()
{
    form->SetExpanded(true);
    QStringList many;
    for (int i = 0; i < 40; ++i)
        many << QStringLiteral("Item %1").arg(i);
    fill(many);
    QCoreApplication::processEvents(); // lets the view lay out its rows
    QWidget* viewport = list()->viewport();
    // Starts five rows down, so there are exactly five steps to the top for the timing checks
    // below.
    list()->setTopRow(5);
    const QPoint start = rowCenter(6);
    QTest::mousePress(viewport, Qt::LeftButton, {}, start);
    QTest::mouseMove(viewport, start + QPoint(0, 10));
    QElapsedTimer clock;
    // Started before the move that sets off the scrolling, so the measured time can't come out
    // shorter than the ticks took.
    clock.start();
    QTest::mouseMove(viewport, QPoint(start.x(), -10)); // held above the list
    // One row per tick: a loaded machine can make the ticks late, never early.
    QTRY_COMPARE_WITH_TIMEOUT(list()->topRow(), 4, 2000);
    // The lower bounds are the tick times less 5 %: one tick of 200 ms gives 190, two give 380 and
    // all five give 950.
    QVERIFY(clock.elapsed() >= 190);
    QTRY_COMPARE_WITH_TIMEOUT(list()->topRow(), 3, 2000);
    QVERIFY(clock.elapsed() >= 380);                      // coarse timers may fire up to 5 % early
    QTRY_COMPARE_WITH_TIMEOUT(list()->topRow(), 0, 4000); // stops at the top
    QVERIFY(clock.elapsed() >= 950);
    // Longer than two ticks, so a timer still scrolling past the top would have shown itself.
    QTest::qWait(450);
    QCOMPARE(list()->topRow(), 0);

    QTest::mouseMove(viewport, QPoint(start.x(), viewport->height() + 10)); // below
    QTRY_COMPARE_WITH_TIMEOUT(list()->topRow(), 1, 2000);
    QTest::mouseMove(viewport, start); // level with the list: scrolling stops
    // Lets a tick that was already due pass before the position is noted; the second wait then has
    // to leave it unchanged.
    QTest::qWait(450);
    const int settled = list()->topRow();
    QTest::qWait(450);
    QCOMPARE(list()->topRow(), settled);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, start);
}

void TestLibrary::recall_data()
{
    QTest::addColumn<int>("color");
    QTest::addColumn<bool>("recalled");
    QTest::newRow("colour") << 690687 << true;
    QTest::newRow("bookmark") << BookmarkColorValue << false;
    // One below the bookmark value: only that exact number marks a heading, and other negative
    // values are ordinary colours.
    QTest::newRow("below -100 recalls as a colour") << -101 << true;
}

void TestLibrary::recall()
{
    QFETCH(int, color);
    QFETCH(bool, recalled);
    form->SetExpanded(true);
    collection()->AddObject({color, QStringLiteral("Item")});
    // A known starting colour, 0x112233 or 1122867 in decimal. A bookmark must leave that number
    // standing.
    form->framColor->DoSetColor(0x112233);
    auto* number = form->findChild<QLineEdit*>("editNumValue");
    auto* plus = form->findChild<QToolButton*>("spbnAddtoLibrary");
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, rowCenter(0));
    QCOMPARE(number->text(), recalled ? QString::number(color) : QStringLiteral("1122867"));
    // The plus button tells the two cases apart as well: it is off after a colour was recalled
    // from the list, and stays on when a bookmark was double-clicked.
    QCOMPARE(plus->isEnabled(), !recalled);

    // Put back so that the Return key has to recall the colour again, and can't pass on what the
    // double click left.
    form->framColor->DoSetColor(0x112233);
    list()->setFocus();
    QTest::keyClick(list(), Qt::Key_Return);
    QCOMPARE(number->text(), recalled ? QString::number(color) : QStringLiteral("1122867"));
}

void TestLibrary::rowPaintGeometry()
{
    form->SetExpanded(true);
    // Colours hold red in the low byte, so 0x0000FF is red and not blue.
    collection()->AddObject({0x0000FF, QStringLiteral("Red")}); // pure red
    collection()->AddObject({BookmarkColorValue, QStringLiteral("Heading")});
    collection()->AddObject({0x00FF00, QString()});
    list()->selectRow(1);
    // Grabs the viewport alone, so y 0 is the top of the first row. Rows are 20 px high: the
    // second starts at 20 and the third at 40.
    const QImage image = list()->viewport()->grab().toImage();
    const QColor background(232, 235, 238);
    const QColor red(255, 0, 0);
    // The swatch covers x 4..29 and y 2..17 of its row, corners rounded.
    QCOMPARE(image.pixelColor(4, 10), red);
    QCOMPARE(image.pixelColor(29, 10), red);
    QCOMPARE(image.pixelColor(16, 2), red);
    QCOMPARE(image.pixelColor(16, 17), red);
    QCOMPARE(image.pixelColor(3, 10), background);
    QCOMPARE(image.pixelColor(30, 10), background);
    QCOMPARE(image.pixelColor(16, 1), background);
    QCOMPARE(image.pixelColor(16, 18), background);
    // The selected bookmark row: grey background, no swatch.
    QCOMPARE(image.pixelColor(150, 20 + 10), QColor(118, 118, 118));
    QCOMPARE(image.pixelColor(1, 20 + 1), QColor(118, 118, 118));
    // A colour without a caption shows its hex text.
    QCOMPARE(collection()->data(collection()->index(2), Qt::DisplayRole).toString(),
             QStringLiteral("#00FF00"));
    QCOMPARE(image.pixelColor(16, 40 + 10), QColor(0, 255, 0));
    // Captions start 33 px (colours) or 3 px (bookmarks) from the left: ink only from there on.
    const auto inkFrom = [&](int top, const QColor& back) {
        // Scans column by column from the left and returns the first x that differs from the
        // background, skipping the swatch, which ends at 29. The row's top and bottom pixel lines
        // are left out. Without any ink it returns -1, which fails the first check below.
        for (int x = 0; x < image.width(); ++x)
            for (int y = top + 1; y < top + 19; ++y)
                if (x > 30 && image.pixelColor(x, y) != back)
                    return x;
        return -1;
    };
    QVERIFY(inkFrom(0, background) >= 33);
    // Leaves a few pixels for the blank space a font may put before its first letter.
    QVERIFY(inkFrom(0, background) <= 36);
}

std::unique_ptr<QTimer> TestLibrary::chooseFile(const QString& path, int filter)
{
    // Captures by value, since the lambda runs after this function has returned. The filter is an
    // index into the dialog's own list, so its order matters: the export rows use 0 for GIMP, 1
    // for ASE and 2 for CSS.
    return WhenModalShows([path, filter](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog)
            qFatal("a file dialog was expected");
        dialog->selectNameFilter(dialog->nameFilters().at(filter));
        // Typed into the name field, as a user does.
        dialog->setDirectory(QFileInfo(path).path());
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(QFileInfo(path).fileName());
        // accept() is protected in QFileDialog but public in QDialog. Through the base pointer the
        // virtual call still reaches the file dialog's version, which reads the name field.
        static_cast<QDialog*>(dialog)->accept(); // as the Save or Open button does
    });
}

void TestLibrary::paletteExportAndImport_data()
{
    QTest::addColumn<QString>("name"); // as typed in the dialog
    QTest::addColumn<int>("filter");   // the dialog's filter
    QTest::addColumn<QString>("file"); // as written
    QTest::addColumn<QByteArray>("starts");

    QTest::newRow("the default filter: GIMP")
        << "colours" << 0 << "colours.gpl" << QByteArray("GIMP Palette\nName: colours\n");
    QTest::newRow("a name without extension takes the filter's")
        << "colours" << 2 << "colours.css" << QByteArray("/* colours */\n:root {\n");
    // The filter here is ASE, yet the file must start as JSON.
    QTest::newRow("the extension typed wins over the filter")
        << "colours.json" << 1 << "colours.json" << QByteArray("{\n");
    QTest::newRow("ASE") << "swatches" << 1 << "swatches.ase" << QByteArray("ASEF");
}

void TestLibrary::paletteExportAndImport()
{
    QFETCH(QString, name);
    QFETCH(int, filter);
    QFETCH(QString, file);
    QFETCH(QByteArray, starts);
    collection()->AddObject({BookmarkColorValue, "Warm"});
    fill({"Sun", "Clay"});
    const QString folder = settingsHome->path();
    {
        // The inner block drops this answer as soon as the export is done, before the import arms
        // its own.
        const auto answer = chooseFile(folder + "/" + name, filter);
        menuAction("Export Palette...")->trigger();
    }
    QFile written(folder + "/" + file);
    QVERIFY2(written.open(QIODevice::ReadOnly), qPrintable(file));
    QVERIFY(written.readAll().startsWith(starts));

    // Imported back after the selected row: captions made unique, the heading a bookmark.
    list()->selectRow(1);
    {
        const auto answer = chooseFile(folder + "/" + file);
        menuAction("Import Palette...")->trigger();
    }
    // The selection at row 1 makes the import start at row 2, ahead of the old Clay. All three
    // names are taken already, so each copy gets " (2)".
    QCOMPARE(captions(), (QStringList{"Warm", "Sun", "Warm (2)", "Sun (2)", "Clay (2)", "Clay"}));
    QCOMPARE(collection()->Objects(2).fColor, BookmarkColorValue);
    // The first imported item becomes the selected one.
    QCOMPARE(list()->selectedRow(), 2);
    QVERIFY(form->IsExpanded());
}

TestLibrary::TBoxTexts TestLibrary::importShowingABox(const QString& name,
                                                      const QByteArray& content)
{
    const QString path = settingsHome->path() + "/" + name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    // Closed before the import so that the buffered content is on disk when the program reads it.
    file.close();
    TBoxTexts box;
    const auto answer = chooseFile(path);
    const auto watch = WhenModalShows(
        [&box](QWidget* modal) {
            // The dialog closes first; the box follows it.
            if (auto* message = qobject_cast<QMessageBox*>(modal))
                box = {message->text(), message->informativeText()};
            // Closes whatever modal it was given, so an unexpected one can't block the test for
            // good.
            modal->close();
        },
        std::chrono::seconds(10));
    menuAction("Import Palette...")->trigger();
    // A box that never showed leaves its texts empty, which the caller's checks say.
    [[maybe_unused]] const bool shown = QTest::qWaitFor([&box] { return !box.text.isEmpty(); });
    return box;
}

void TestLibrary::badPaletteAddsNothing()
{
    fill({"Sun"});
    // The second line alone would be valid, but 256 on the third is past the largest channel
    // value, 255. One bad line rejects the whole file, so "fine" must not appear either.
    const QString text =
        importShowingABox("broken.gpl", "GIMP Palette\n1 2 3 fine\n4 5 256 over\n").text;
    QVERIFY2(text.contains("broken.gpl") && text.contains("line 3"), qPrintable(text));
    QCOMPARE(captions(), QStringList{"Sun"});
}

// A screen reader reads a box's text up to its first line break: what comes
// after it is the box's informative text, which it reads too.
void TestLibrary::importNotesAreTheBoxsSecondText()
{
    // Both alpha values, 128 and 40, are below 255, which is why the note counts two colours.
    const TBoxTexts box = importShowingABox(
        "glass.gpl", "GIMP Palette\nChannels: RGBA\n255 0 0 128 Ember\n0 0 255 40 Sea\n");
    QCOMPARE(box.text, "2 colors imported from glass.gpl; Huelark left out:");
    QCOMPARE(box.informative, "the transparency of 2 colors, which came in opaque");
}

void TestLibrary::moveByKeyboardAndMenu_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("byMenu");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<int>("selectedAfter");
    const QStringList start{"a", "H", "b", "c"};
    QTest::newRow("the first row up: nothing") << 0 << -1 << false << start << 0;
    QTest::newRow("the last row down: nothing") << 3 << 1 << false << start << 3;
    QTest::newRow("a colour up") << 2 << -1 << false << QStringList{"a", "b", "H", "c"} << 1;
    QTest::newRow("a colour down") << 0 << 1 << false << QStringList{"H", "a", "b", "c"} << 1;
    // H moves down past b by itself; the colours listed under a heading don't travel with it.
    QTest::newRow("a heading moves alone")
        << 1 << 1 << false << QStringList{"a", "b", "H", "c"} << 2;
    QTest::newRow("Move Up in the menu") << 3 << -1 << true << QStringList{"a", "H", "c", "b"} << 2;
    QTest::newRow("Move Down in the menu")
        << 1 << 1 << true << QStringList{"a", "b", "H", "c"} << 2;
}

void TestLibrary::moveByKeyboardAndMenu()
{
    QFETCH(int, selected);
    QFETCH(int, step);
    QFETCH(bool, byMenu);
    QFETCH(QStringList, captions);
    QFETCH(int, selectedAfter);
    form->SetExpanded(true);
    fill({"a"});
    collection()->AddObject({BookmarkColorValue, "H"});
    fill({"b", "c"});
    list()->setFocus();
    list()->selectRow(selected);
    // Lets the menu entries catch up with the new selection before one of them is triggered.
    WaitIdle();
    if (byMenu)
        menuAction(step < 0 ? "Move Up" : "Move Down")->trigger();
    else
        QTest::keyClick(list(), step < 0 ? Qt::Key_Up : Qt::Key_Down, Qt::AltModifier);
    // The fetched variable hides the method of the same name, hence the explicit this.
    QCOMPARE(this->captions(), captions);
    QCOMPARE(list()->selectedRow(), selectedAfter);
}

void TestLibrary::keyboardPlaceStaysAfterDelete()
{
    form->SetExpanded(true);
    fill({"A", "B", "C"});
    list()->setFocus();
    list()->selectRow(1);
    QTest::keyClick(list(), Qt::Key_Delete);
    QCOMPARE(captions(), (QStringList{"A", "C"}));
    QCOMPARE(list()->selectedRow(), -1);
    // The current index, where the arrow keys start from, is separate from the selection: nothing
    // is selected, but the place is row 1, now held by C.
    QCOMPARE(list()->currentIndex().row(), 1); // where B was
    QTest::keyClick(list(), Qt::Key_Up);
    QCOMPARE(list()->selectedRow(), 0); // the arrows go on from there
    list()->selectRow(1);
    QTest::keyClick(list(), Qt::Key_Delete); // the last row: the place is the new last
    QCOMPARE(list()->currentIndex().row(), 0);
    // Only A is left and the place is already row 0, so Home moves nowhere; it must still turn the
    // place into a selection.
    QTest::keyClick(list(), Qt::Key_Home); // a move onto the place itself selects it
    QCOMPARE(list()->selectedRow(), 0);
}

void TestLibrary::undoAndRedo_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("after");
    // Row 1, "two", is selected beforehand in every case. A colour and an import therefore land at
    // index 2, while a heading goes to the end.
    QTest::newRow("add a colour") << "add" << QStringList{"one", "two", "new", "three"};
    QTest::newRow("add a heading") << "heading" << QStringList{"one", "two", "three", "H"};
    QTest::newRow("rename") << "rename" << QStringList{"one", "TWO", "three"};
    QTest::newRow("delete") << "delete" << QStringList{"one", "three"};
    QTest::newRow("clear") << "clear" << QStringList{};
    QTest::newRow("move") << "move" << QStringList{"one", "three", "two"};
    QTest::newRow("import") << "import" << QStringList{"one", "two", "sea", "three"};
}

void TestLibrary::undoAndRedo()
{
    QFETCH(QString, action);
    QFETCH(QStringList, after);
    form->SetExpanded(true);
    fill({"one", "two", "three"});
    const QStringList before = captions();
    list()->setFocus();
    list()->selectRow(1);
    if (action == "add") {
        // Each answer lives only inside its own branch, so none is left waiting when the undo
        // steps begin.
        const auto answer = answerPrompt("new");
        form->framCollection->actnAddtoLibraryExecute(0x112233);
    } else if (action == "heading") {
        const auto answer = answerPrompt("H");
        menuAction("Add Bookmark")->trigger();
    } else if (action == "rename") {
        const auto answer = answerPrompt("TWO");
        menuAction("Rename...")->trigger();
    } else if (action == "delete") {
        QTest::keyClick(list(), Qt::Key_Delete);
    } else if (action == "clear") {
        const auto yes = WhenModalShows([](QWidget* modal) {
            qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Yes)->click();
        });
        menuAction("Clear Color Items")->trigger();
    } else if (action == "move") {
        QTest::keyClick(list(), Qt::Key_Down, Qt::AltModifier);
    } else {
        const QString path = settingsHome->path() + "/sea.json";
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({"items": [{"type": "color", "caption": "sea", "hex": "#336699"}]})");
        file.close();
        const auto answer = chooseFile(path);
        menuAction("Import Palette...")->trigger();
    }
    QCOMPARE(captions(), after);
    // Back from any dialog, the window is active again, as a window manager makes
    // it (the offscreen platform leaves that to us): its keys work.
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    QTest::keyClick(list(), Qt::Key_Z, Qt::ControlModifier);
    // A single undo has to take back the whole action, even a clear that removed three items.
    QCOMPARE(captions(), before);
    QTest::keyClick(list(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(captions(), after);
    // The menu's items do the same, and name what they undo.
    WaitIdle();
    // Found by object name because its text changes with the action it would undo.
    QAction* undo = form->findChild<QAction*>("actnUndo");
    QVERIFY(undo->isEnabled());
    QVERIFY(undo->text().startsWith("Undo "));
    undo->trigger();
    QCOMPARE(captions(), before);
    form->findChild<QAction*>("actnRedo")->trigger();
    QCOMPARE(captions(), after);
}

QTEST_MAIN(TestLibrary)
#include "tst_library.moc"
