/*
 * Drives the title bar, colour panel, dropper and collection through Qt Test and checks what each
 * shows, signals or copies. The tests that build a panel hand it a fresh TFakeDesktop, which
 * stands in for the clipboard, screen and pointer, so what reached the desktop can be read
 * straight from its fields. Child widgets, menus and actions are found by object name, input is
 * simulated or actions are triggered directly, and signal spies count what comes out. The tests
 * share no state, so they can run alone or in another order. The last test is data driven and
 * checks contrast ratios of the colours the widgets use.
 */
#include "FakeDesktop.h"
#include "ModalWatcher.h"
#include "model/collection/ColorCollection.h"
#include "model/color/ColorMath.h"
#include "widgets/collection/CollectionPanel.h"
#include "widgets/collection/ColorListBox.h"
#include "widgets/color/ColorPanel.h"
#include "widgets/common/Controls.h"
#include "widgets/common/Theme.h"
#include "widgets/dialogs/FrmInput.h"
#include "widgets/dropper/DropperImage.h"
#include "widgets/dropper/DropperPanel.h"
#include "widgets/window/TitleBar.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

// Each panel of the main window on its own, without the window: what it
// shows, what it hands to the desktop and what it tells the others.
class TestPanels : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void titleBarButtonsAndCaption();
    void colorPanelCopiesAndAcknowledges();
    void colorPanelAddsAndCompares();
    void colorPanelShowsHowTheColourReads();
    void colorPanelKeepsRecentColors();
    void dropperPicksAndCancels();
    void collectionAddsAndRecalls();
    // Qt Test pairs this with the slot of the same name without the _data suffix and runs it first
    // to fill the table; it isn't run as a test itself.
    void ourTextsMeetWcagAA_data();
    void ourTextsMeetWcagAA();
};

void TestPanels::titleBarButtonsAndCaption()
{
    TTitleBar title;
    // The size is set before showing, because the button position checked below is worked out from
    // this width: 367 - 25 puts the exit button at x = 342.
    title.resize(367, 25);
    title.show();
    QVERIFY(QTest::qWaitForWindowExposed(&title));
    // findChild matches the object name and gives null when nothing fits, so renaming a widget in
    // the panel means renaming it here too.
    auto* exitButton = title.findChild<QToolButton*>("spbnExit");
    auto* shrinkButton = title.findChild<QToolButton*>("spbnShrink");
    auto* caption = title.findChild<QLabel*>("lablFormCaption");
    QCOMPARE(exitButton->geometry(), QRect(367 - 25, 1, 23, 22)); // at the right edge
    QCOMPARE(caption->pos(), QPoint(8, 5));

    QSignalSpy shrink(&title, &TTitleBar::shrinkClicked);
    QSignalSpy exit(&title, &TTitleBar::exitClicked);
    QTest::mouseClick(shrinkButton, Qt::LeftButton);
    QTest::mouseClick(exitButton, Qt::LeftButton);
    QCOMPARE(shrink.count(), 1);
    QCOMPARE(exit.count(), 1);

    // The same button folds and unfolds the collection, so both its text and its accessible name
    // have to follow the state; the accessible name says what a click will do next.
    title.ShowExpanded(true);
    QCOMPARE(shrinkButton->text(), QStringLiteral("<<"));
    QCOMPARE(shrinkButton->accessibleName(), QStringLiteral("Hide the collection"));
    title.SetCaptionBold(true);
    QVERIFY(caption->font().bold());
    title.SetCaptionBold(false);
    QVERIFY(!caption->font().bold());
}

void TestPanels::colorPanelCopiesAndAcknowledges()
{
    TFakeDesktop desktop;
    TDisplayProfiles profiles(desktop);
    TColorPanel panel(desktop, profiles);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QSignalSpy acknowledged(&panel, &TColorPanel::copyAcknowledged);
    auto* tag = panel.findChild<TClickLabel*>("lablHTML");
    auto* field = panel.findChild<TClickEdit*>("editHTML");

    QTest::mouseClick(tag, Qt::LeftButton); // no colour yet: nothing copied
    QCOMPARE(desktop.clipboardWrites, 0);

    // Red sits in the lowest byte of a TColor: 690687 is 0x0A89FF, so red is ff, green 89 and blue
    // 0a, which reads ff890a in HTML order.
    panel.DoSetColor(690687);
    QCOMPARE(field->text(), QStringLiteral("ff890a"));
    // The tag copies the value with its leading #, the field copies the bare digits.
    QTest::mouseClick(tag, Qt::LeftButton);
    QCOMPARE(desktop.clipboard, QStringLiteral("#ff890a"));
    QTest::mouseClick(field, Qt::LeftButton);
    QCOMPARE(desktop.clipboard, QStringLiteral("ff890a"));
    // Waits with the event loop running, since the second signal need not have come by the time
    // the click returns.
    QTRY_COMPARE(acknowledged.count(), 2); // bold, then plain again
    QCOMPARE(acknowledged.at(0).at(0).toBool(), true);
    QCOMPARE(acknowledged.at(1).at(0).toBool(), false);

    // Clearing leaves the panel with no colour at all, which is not the same as black: the field
    // empties and adding is disabled.
    panel.ClearColor();
    QVERIFY(!panel.CurrentColor());
    QVERIFY(field->text().isEmpty());
    QVERIFY(!panel.findChild<TSpeedButton*>("spbnAddtoLibrary")->isEnabled());
}

void TestPanels::colorPanelAddsAndCompares()
{
    TFakeDesktop desktop;
    TDisplayProfiles profiles(desktop);
    TColorPanel panel(desktop, profiles);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QSignalSpy add(&panel, &TColorPanel::addRequested);
    // Black is the value 0, so this also proves that a colour of zero is kept apart from "no
    // colour": the signal must carry an optional that holds 0.
    panel.DoSetColor(0);
    QTest::mouseClick(panel.findChild<TSpeedButton*>("spbnAddtoLibrary"), Qt::LeftButton);
    QCOMPARE(add.count(), 1);
    QCOMPARE(add.at(0).at(0).value<std::optional<TColor>>(), std::optional<TColor>(0));

    // The contrast item shows only with a row to compare with.
    std::optional<TColorInfo> partner;
    // The panel keeps the function, not its result. The lambda reads partner by reference, so
    // changing the variable below is enough for the next showing of the menu to see the new row.
    panel.SetContrastPartner([&partner] { return partner; });
    auto* menu = panel.findChild<QMenu*>("pmnuColor");
    auto* contrast = panel.findChild<QAction*>("actnContrast");
    // Emitting aboutToShow by hand brings the menu up to date without opening a popup.
    Q_EMIT menu->aboutToShow();
    QVERIFY(!contrast->isVisible());
    partner = TColorInfo(0xFFFFFF, QStringLiteral("Paper"));
    Q_EMIT menu->aboutToShow();
    QVERIFY(contrast->isVisible());
    // Black on white gives the highest WCAG ratio: (1 + 0.05) / (0 + 0.05) = 21.
    QVERIFY2(contrast->text().startsWith(QStringLiteral("Contrast with Paper: 21")),
             qPrintable(contrast->text()));
}

// APCA beside WCAG both ways, the colour as seen with each deficiency, and
// its tints, shades and harmonies, each copied with a click; the family goes
// into the collection under a heading named after the colour. The expected
// values are APCA-W3's and culori's for these colours.
void TestPanels::colorPanelShowsHowTheColourReads()
{
    TFakeDesktop desktop;
    TDisplayProfiles profiles(desktop);
    TColorPanel panel(desktop, profiles);
    panel.SetContrastPartner([] { return TColorInfo(0xFFFFFF, QStringLiteral("Paper")); });
    auto* menu = panel.findChild<QMenu*>("pmnuColor");
    auto* apca = panel.findChild<QAction*>("actnApcaContrast");

    panel.DoSetColor(0);
    Q_EMIT menu->aboutToShow();
    // APCA depends on which colour is the text, hence two values: positive for dark text on a
    // light ground, negative for light text on a dark one. A click copies just the first.
    QCOMPARE(apca->text(), QStringLiteral("APCA with Paper: Lc 106 as text on it (body text), "
                                          "Lc -108 under its text (body text)"));
    apca->trigger();
    QCOMPARE(desktop.clipboard, QStringLiteral("Lc 106"));

    panel.DoSetColor(ColorFromRgb(255, 0, 0));
    Q_EMIT menu->aboutToShow();
    QStringList seen;
    for (QAction* action : panel.findChild<QMenu*>("pmnuColorVision")->actions())
        seen << action->text();
    QCOMPARE(seen,
             QStringList({"Protanopia\t#6d5f00", "Deuteranopia\t#a39000", "Tritanopia\t#ff000f"}));
    // Index 1 is the Deuteranopia entry in the order checked above; only the part after the tab is
    // copied, not the name.
    panel.findChild<QMenu*>("pmnuColorVision")->actions().at(1)->trigger();
    QCOMPARE(desktop.clipboard, QStringLiteral("#a39000"));

    auto* family = panel.findChild<QMenu*>("pmnuColorFamily");
    QStringList items;
    // Separators are left out so that the indices count entries alone: tints 0 to 4, shades 5 to
    // 9, harmonies 10 to 14 and "Add All" at 15.
    for (QAction* action : family->actions())
        if (!action->isSeparator())
            items << action->text();
    QCOMPARE(items.size(), 16); // five tints, five shades, five harmonies, "Add All"
    QCOMPARE(items.at(10), QStringLiteral("Complementary\t#00a9db"));
    QSignalSpy add(&panel, &TColorPanel::paletteAddRequested);
    panel.findChild<QAction*>("actnAddFamily")->trigger();
    QCOMPARE(add.count(), 1);
    const auto palette = add.at(0).at(0).value<TPalette>();
    // Sixteen again, but made up differently: the heading comes first and "Add All" is not a
    // colour, so each entry moves down by one and Complementary goes from 10 in the menu to 11
    // here.
    QCOMPARE(palette.items.size(), size_t(16));
    QCOMPARE(palette.items.front().caption, QStringLiteral("Family of #ff0000 (red)"));
    QVERIFY(!palette.items.front().color); // the heading
    QCOMPARE(palette.items.at(11).caption, QStringLiteral("Complementary"));

    // Into the collection as one step, after the selected row.
    TCollectionPanel collection(desktop);
    collection.AddPalette(palette);
    QCOMPARE(collection.Collection().Count(), 16);
    QCOMPARE(collection.Collection().Objects(0).fCaption, palette.items.front().caption);
    // One step back must remove all sixteen rows; if each row were an edit of its own, fifteen
    // would remain.
    collection.TakeBackLastEdit();
    QCOMPARE(collection.Collection().Count(), 0);
}

// Each pick and recall joins the recent colours, most recent first, once;
// a click makes one current, the other list adds one, and they can be cleared.
void TestPanels::colorPanelKeepsRecentColors()
{
    TFakeDesktop desktop;
    TDisplayProfiles profiles(desktop);
    TColorPanel panel(desktop, profiles);
    auto* menu = panel.findChild<QMenu*>("pmnuColor");
    auto* recent = panel.findChild<QMenu*>("pmnuRecent");
    // Refreshes the main menu before reading the named submenu, so each call sees the current
    // list. Separators and entries that open a further menu are skipped.
    const auto entries = [&](const char* name) {
        Q_EMIT menu->aboutToShow();
        QStringList texts;
        for (QAction* action : panel.findChild<QMenu*>(name)->actions())
            if (!action->isSeparator() && !action->menu())
                texts << action->text();
        return texts;
    };
    Q_EMIT menu->aboutToShow();
    QVERIFY(!recent->isEnabled());

    panel.ChooseReading({ColorFromRgb(255, 0, 0), std::nullopt}); // a still pick
    panel.KeepColorBeforePick();
    panel.ShowReading({ColorFromRgb(0, 128, 128), std::nullopt}); // a live pick
    panel.EndPick();
    // Red is already in the list, so recalling it moves it to the front instead of listing it
    // twice.
    panel.RecallColor(ColorFromRgb(255, 0, 0));
    // Gold is remembered last but with time 0, so it lands at the end: the order follows the time
    // given, not the order of the calls.
    panel.RememberColor(ColorFromRgb(255, 215, 0), 0); // a --pick long ago
    QCOMPARE(entries("pmnuRecent"), QStringList({"#ff0000\tred", "#008080\tteal", "#ffd700\tgold",
                                                 "Clear Recent Colors"}));
    QVERIFY(recent->isEnabled());
    QVERIFY(!recent->actions().constFirst()->icon().isNull());

    // Index 1 is teal. Making it current also moves it to the front, so the list read next starts
    // with teal, then red and gold.
    recent->actions().at(1)->trigger();
    QCOMPARE(panel.CurrentColor(), ColorFromRgb(0, 128, 128));
    QCOMPARE(entries("pmnuRecentAdd"),
             QStringList({"#008080\tteal", "#ff0000\tred", "#ffd700\tgold"}));
    QSignalSpy add(&panel, &TColorPanel::addRequested);
    panel.findChild<QMenu*>("pmnuRecentAdd")->actions().at(2)->trigger();
    QCOMPARE(add.count(), 1);
    QCOMPARE(add.at(0).at(0).value<std::optional<TColor>>(), ColorFromRgb(255, 215, 0));

    panel.findChild<QAction*>("actnClearRecent")->trigger();
    QVERIFY(panel.RecentColors().empty());
    // The submenu's enabled state is checked after another aboutToShow, as at the start of the
    // test.
    Q_EMIT menu->aboutToShow();
    QVERIFY(!recent->isEnabled());
}

void TestPanels::dropperPicksAndCancels()
{
    // Each pixel's colour spells out its own position, so a sampled colour tells exactly where it
    // was read. Both sides are under 256, so the coordinates fit in a colour channel.
    QImage screen(200, 100, QImage::Format_RGB32);
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            screen.setPixel(x, y, qRgb(x, y, 0)); // red is x, green is y
    TFakeDesktop desktop;
    // The desktop is given a pointer to the image, so the image is declared first and outlives it.
    desktop.screen = &screen;
    TDisplayProfiles profiles(desktop);
    TDropperPanel panel(desktop, profiles);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QSignalSpy started(&panel, &TDropperPanel::pickStarted);
    QSignalSpy sampled(&panel, &TDropperPanel::sampled);
    QSignalSpy ended(&panel, &TDropperPanel::pickEnded);
    QSignalSpy cancelled(&panel, &TDropperPanel::pickCancelled);
    auto* dropper = panel.findChild<TDropperImage*>("imagDropper");

    QTest::mousePress(dropper, Qt::LeftButton, {}, {20, 20});
    QCOMPARE(started.count(), 1);
    // The fake pointer is deliberately set apart from the event's own position: the sample must be
    // (50, 60, 0), from the desktop's pointer, and not (80, 80, 0), from the mouse event.
    desktop.pointer = {50, 60};
    // A move has no button of its own, so the held left button goes in the buttons state.
    // sendEvent delivers it at once, which lets the next line count the sample.
    QMouseEvent move(QEvent::MouseMove, QPointF(80, 80), dropper->mapToGlobal(QPointF(80, 80)),
                     Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(dropper, &move);
    QCOMPARE(sampled.count(), 1);
    QCOMPARE(sampled.at(0).at(0).value<TReading>().color, ColorFromRgb(50, 60, 0));
    QTest::mouseRelease(dropper, Qt::LeftButton, {}, {80, 80});
    QCOMPARE(ended.count(), 1);
    QCOMPARE(cancelled.count(), 0);

    // A keyboard pick that Escape cancels.
    QTest::keyClick(dropper, Qt::Key_Space);
    // The spies keep counting across both picks, so the second start makes two.
    QCOMPARE(started.count(), 2);
    QTest::keyClick(dropper, Qt::Key_Escape);
    QCOMPARE(cancelled.count(), 1);
    // By now one pick has ended normally and one was cancelled; neither may leave a screen reader
    // behind.
    QCOMPARE(desktop.readersAlive, 0);
}

void TestPanels::collectionAddsAndRecalls()
{
    TFakeDesktop desktop;
    TCollectionPanel panel(desktop);
    panel.resize(200, 200);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QSignalSpy expand(&panel, &TCollectionPanel::expandRequested);
    QSignalSpy recalled(&panel, &TCollectionPanel::colorRecalled);
    auto* list = panel.findChild<TColorListBox*>("lsbxColorLibrary");
    QCOMPARE(list->geometry(), QRect(0, 0, 200, 200));

    QString offered;
    // Set up before the add command, because the prompt appears during that call and the checks
    // right after it expect the answer to be in. The handler notes the suggested name, replaces it
    // and accepts with Return.
    const auto answer = WhenModalShows([&offered](QWidget* modal) {
        auto* prompt = qobject_cast<TformInput*>(modal);
        offered = prompt->editInput->text();
        prompt->editInput->setText(QStringLiteral("Sky"));
        QTest::keyClick(prompt->editInput, Qt::Key_Return);
    });
    // Three different channel values make a swapped order show: reversed, the name would read
    // 996633.
    panel.actnAddtoLibraryExecute(ColorFromRgb(0x33, 0x66, 0x99));
    QCOMPARE(offered, QStringLiteral("336699")); // the colour's HTML value names it at first
    QCOMPARE(panel.Collection().Count(), 1);
    QCOMPARE(panel.Collection().Objects(0).fCaption, QStringLiteral("Sky"));
    QCOMPARE(expand.count(), 1);
    // The new row is left selected, which the Return key below relies on, as nothing else selects
    // it.
    QCOMPARE(panel.SelectedColor()->fColor, ColorFromRgb(0x33, 0x66, 0x99));

    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(recalled.count(), 1);
    QCOMPARE(recalled.at(0).at(0).value<TColor>(), ColorFromRgb(0x33, 0x66, 0x99));

    // A heading is no colour to compare with or to recall.
    panel.Collection().NewBookmark(QStringLiteral("Greys"));
    // Row 0 is Sky and the new heading follows as row 1. Return on it must emit nothing, so the
    // recall count stays at one.
    list->selectRow(1);
    QVERIFY(!panel.SelectedColor());
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(recalled.count(), 1);
}

// Where a text's colour is ours to choose, it meets WCAG AA (4.5:1), in both themes.
void TestPanels::ourTextsMeetWcagAA_data()
{
    // The column names and types have to match the QFETCH lines in the test.
    QTest::addColumn<TColor>("text");
    QTest::addColumn<TColor>("background");
    // Two themes with two pairs each give four rows; the two list rows below don't depend on the
    // theme and are added once.
    for (const auto& [name, theme] :
         {std::pair{"light", LightTheme}, std::pair{"dark", DarkTheme}}) {
        QTest::addRow("%s: the tags", name) << theme.tagText << theme.tagBackground;
        QTest::addRow("%s: the caption", name) << theme.captionText << theme.titleStrip;
    }
    // Built only to read the highlighted text colour from its palette; it is never shown.
    TColorListBox list;
    QTest::newRow("the list's captions") << ListText << ListBackground;
    QTest::newRow("the selected row")
        << QColorToColor(list.palette().color(QPalette::HighlightedText)) << SelectedRowBackground;
}

void TestPanels::ourTextsMeetWcagAA()
{
    QFETCH(TColor, text);
    QFETCH(TColor, background);
    // Runs once per table row. The ratio compares the lighter colour with the darker, and a
    // failure prints the value reached.
    const double ratio = ContrastRatio(text, background);
    QVERIFY2(ratio >= 4.5, qPrintable(QString::number(ratio)));
}

// Supplies main with the application object that widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestPanels)
#include "tst_panels.moc"
