/*
 * Tests the main window with the mouse: copying a colour through its tags, fields and swatch menu,
 * the feedback that follows, the narrow and wide layouts, the dark theme and the colour dialog.
 * Each test gets a new window on a fake desktop and a temporary settings home, sets a colour where
 * it needs one, acts on a control found by object name and compares what the fake clipboard or the
 * widgets hold. Tests that need given settings or another theme delete the window and build it
 * again, since they change what it is built from.
 */
#include "FakeDesktop.h"
#include "ModalWatcher.h"
#include "TempSettingsHome.h"
#include "model/color/SystemColors.h"
#include "widgets/collection/CollectionPanel.h"
#include "widgets/collection/ColorListBox.h"
#include "widgets/color/ColorPanel.h"
#include "widgets/common/Controls.h"
#include "widgets/window/FrmMain.h"

#include <QColorDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

namespace {

// Records when a label's font turns bold or normal.
class TFontChanges : public QObject {
public:
    explicit TFontChanges(QLabel* label)
        : fLabel(label)
    {
        label->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Font changes of other kinds pass unrecorded. Starting from normal, the entries
        // alternate, so bold is at even places and normal at odd ones.
        if (event->type() == QEvent::FontChange && fLabel->font().bold() != fBold) {
            fBold = fLabel->font().bold();
            bold.append(fBold);
            times.append(clock.elapsed());
        }
        return false;
    }

    // Started by the test, not here; times has one entry for each in bold, in milliseconds from
    // that start.
    QElapsedTimer clock;
    QList<bool> bold;
    QList<qint64> times;

private:
    QLabel* fLabel;
    bool fBold = false;
};

} // namespace

class TestColorPanel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void tagCopies_data();
    void tagCopies();
    void fieldCopies_data();
    void fieldCopies();
    void nothingCopiedBeforeFirstColor();
    void captionContrast_data();
    void captionContrast();
    void feedbackIsOneBoldPeriodAfterLastCopy();
    void clipboardFailureShowsErrorAndNoFeedback();
    void closingDuringFeedbackIsSafe();
    void longestTextsFitTheirFields();
    void shrinkButtonTogglesWidth();
    void darkTheme();
    void colorDialogWorksOnPlainRgb();
    void copyAsOffersBuiltinAndOwnFormats();
    void namesOfTheColourCopyFromTheMenu();
    void contrastWithSelectedRow_data();
    void contrastWithSelectedRow();

private:
    // Starts the window again on a settings file of this text.
    void restartWith(const QByteArray& settings);
    // The colour menu's items as it shows them, after it filled itself in.
    QMenu* openColorMenu();
    template <typename T> T* child(const char* name)
    {
        auto* widget = form->findChild<T*>(QLatin1String(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }
    bool titleIsBold() { return child<QLabel>("lablFormCaption")->font().bold(); }

    std::optional<TTempSettingsHome> settingsHome;
    TFakeDesktop desktop;
    TformMain* form = nullptr;
};

void TestColorPanel::init()
{
    settingsHome.emplace();
    desktop = TFakeDesktop();
    form = new TformMain(desktop);
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form));
}

void TestColorPanel::cleanup()
{
    // closingDuringFeedbackIsSafe has already deleted its window and set form to null, which
    // delete accepts.
    delete form;
    form = nullptr;
    settingsHome.reset();
}

void TestColorPanel::tagCopies_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("copied");
    QTest::addColumn<QString>("focused");
    // The colour in each row is 690687, 0x0A89FF, with red 255 in the low byte. The $ and 0x forms
    // write that number as it is, the HTML form turns the bytes round to ff890a.
    QTest::newRow("#") << "lablHTML"
                       << "#ff890a"
                       << "editHTML";
    QTest::newRow("$") << "lablPascal"
                       << "$000A89FF"
                       << "editPascal";
    QTest::newRow("0x") << "lablCHex"
                        << "0x0a89ff"
                        << "editCHexNumber";
    QTest::newRow("r") << "lablRGB"
                       << "rgb(255, 137, 10)"
                       << "editRGB";
    // Full red means no black; magenta is 1 - 137/255, about 46 %, and yellow 1 - 10/255, about 96
    // %.
    QTest::newRow("k") << "lablCMYK"
                       << "cmyk(0, 46, 96, 0)"
                       << "editCMYKValue";
    QTest::newRow("n") << "lablNumber"
                       << "690687"
                       << "editNumValue";
}

void TestColorPanel::tagCopies()
{
    QFETCH(QString, tag);
    QFETCH(QString, copied);
    QFETCH(QString, focused);
    form->framColor->DoSetColor(690687);
    QTest::mouseClick(child<QLabel>(tag.toLatin1().constData()), Qt::LeftButton);
    QCOMPARE(desktop.clipboard, copied);
    auto* field = child<QLineEdit>(focused.toLatin1().constData());
    QCOMPARE(QApplication::focusWidget(), field);
    QCOMPARE(field->selectedText(), field->text());
}

void TestColorPanel::fieldCopies_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("copied");
    // A click on a field copies its bare text, with no #, $ or 0x and no rgb() around it.
    QTest::newRow("RGB") << "editRGB"
                         << "255, 137, 10";
    QTest::newRow("HTML") << "editHTML"
                          << "ff890a";
    QTest::newRow("Pascal") << "editPascal"
                            << "000A89FF";
    QTest::newRow("C hex") << "editCHexNumber"
                           << "0a89ff";
    QTest::newRow("CMYK") << "editCMYKValue"
                          << "0, 46, 96, 0";
    QTest::newRow("number") << "editNumValue"
                            << "690687";
}

void TestColorPanel::fieldCopies()
{
    QFETCH(QString, field);
    QFETCH(QString, copied);
    form->framColor->DoSetColor(690687);
    auto* edit = child<QLineEdit>(field.toLatin1().constData());
    QTest::mouseClick(edit, Qt::LeftButton);
    QCOMPARE(desktop.clipboard, copied);
    QCOMPARE(edit->selectedText(), copied);
}

void TestColorPanel::nothingCopiedBeforeFirstColor()
{
    QTest::mouseClick(child<QLabel>("lablHTML"), Qt::LeftButton);
    QTest::mouseClick(child<QLabel>("lablNumber"), Qt::LeftButton);
    QTest::mouseClick(child<QLineEdit>("editRGB"), Qt::LeftButton);
    QCOMPARE(desktop.clipboardWrites, 0);
    QVERIFY(!child<QWidget>("spbnAddtoLibrary")->isEnabled());
    // A copy would turn the title bold from 200 to 500 ms after it, so 350 falls in the middle of
    // that period.
    QTest::qWait(350);
    QVERIFY(!titleIsBold());
}

void TestColorPanel::captionContrast_data()
{
    QTest::addColumn<int>("color");
    QTest::addColumn<bool>("white");
    // The border case: the caption is black only if all three channels reach 150. One channel at
    // 149 is enough for white, however bright the other two are, as the next rows show.
    QTest::newRow("150 grey: black") << (150 | 150 << 8 | 150 << 16) << false;
    QTest::newRow("red 149: white") << (149 | 255 << 8 | 255 << 16) << true;
    QTest::newRow("green 149: white") << (255 | 149 << 8 | 255 << 16) << true;
    QTest::newRow("blue 149: white") << (255 | 255 << 8 | 149 << 16) << true;
    QTest::newRow("black: white") << 0 << true;
    QTest::newRow("white: black") << 0xFFFFFF << false;
}

void TestColorPanel::captionContrast()
{
    QFETCH(int, color);
    QFETCH(bool, white);
    const QColor expected = white ? Qt::white : Qt::black;
    form->framColor->DoSetColor(color);
    QCOMPARE(child<QLabel>("lablCurrentColor")->palette().color(QPalette::WindowText), expected);
    auto* plus = child<QWidget>("spbnAddtoLibrary");
    QCOMPARE(plus->palette().color(QPalette::ButtonText), expected);
    QVERIFY(plus->isEnabled());
    QCOMPARE(child<TPanel>("panlColor")->color(), color);
}

void TestColorPanel::feedbackIsOneBoldPeriodAfterLastCopy()
{
    // Every change of the title's weight, timed from the second copy: a loaded
    // machine can only make the timers late, never early.
    TFontChanges changes(child<QLabel>("lablFormCaption"));
    form->framColor->DoSetColor(690687);
    auto* tag = child<QLabel>("lablHTML");
    QTest::mouseClick(tag, Qt::LeftButton);
    // Shorter than the 200 ms stage, so the first copy's feedback is still pending at the second
    // click. Were it not restarted, bold would come about 100 ms after that click and fail the
    // check below.
    QTest::qWait(100);
    QTest::mouseClick(tag, Qt::LeftButton); // restarts the pending stage
    changes.clock.start();
    QTRY_COMPARE_WITH_TIMEOUT(changes.times.size(), 2, 2000);
    QTest::qWait(400);
    QCOMPARE(changes.bold, (QList<bool>{true, false})); // one bold period
    // The timers are precise; the clock counts whole milliseconds.
    QVERIFY2(changes.times.at(0) >= 199, "bold before 200 ms after the last copy");
    QVERIFY2(changes.times.at(1) - changes.times.at(0) >= 299, "bold for less than 300 ms");
}

void TestColorPanel::clipboardFailureShowsErrorAndNoFeedback()
{
    form->framColor->DoSetColor(690687);
    desktop.failClipboard = true;
    QString message;
    // The error box is modal and is closed during the click, so the watcher comes first and
    // message is filled when the click returns.
    const auto watcher = CloseNextMessageBox(&message);
    QTest::mouseClick(child<QLabel>("lablPascal"), Qt::LeftButton);
    QCOMPARE(message, QStringLiteral("Cannot open clipboard."));
    QCOMPARE(child<QLineEdit>("editPascal")->text(), QStringLiteral("000A89FF"));
    QTest::qWait(300);
    QVERIFY(!titleIsBold());
}

void TestColorPanel::closingDuringFeedbackIsSafe()
{
    form->framColor->DoSetColor(690687);
    QTest::mouseClick(child<QLabel>("lablHTML"), Qt::LeftButton);
    // Waits for bold so that the window dies during the second stage, with the timer back to
    // normal still running.
    QTRY_VERIFY_WITH_TIMEOUT(titleIsBold(), 2000);
    form->close();
    delete form; // the bold stage's timer dies with the window
    form = nullptr;
    // Longer than the 300 ms of that stage, so a timer that outlived the window would fire here.
    QTest::qWait(400);
}

void TestColorPanel::longestTextsFitTheirFields()
{
    // With the stand-in font no value may be clipped.
    const struct {
        // For each field a colour with a long text: three times 255, then "100, 100, 0, 99" for
        // blue 2 alone, the eleven characters of -2147483648, and eight hex digits D.
        const char* field;
        int color;
    } widest[] = {{"editRGB", 0xFFFFFF},
                  {"editCMYKValue", 2 << 16},
                  {"editNumValue", int(0x80000000)},
                  {"editPascal", int(0xDDDDDDDD)}};
    for (const auto& w : widest) {
        form->framColor->DoSetColor(w.color);
        auto* edit = child<QLineEdit>(w.field);
        const int room = edit->contentsRect().width() - 4; // the line edit's own side margins
        QVERIFY2(edit->fontMetrics().horizontalAdvance(edit->text()) <= room,
                 qPrintable(edit->text()));
    }
}

void TestColorPanel::shrinkButtonTogglesWidth()
{
    QCOMPARE(form->size(), QSize(155, 245));
    auto* shrink = child<QToolButton>("spbnShrink");
    QCOMPARE(shrink->text(), QStringLiteral(">>"));
    // A width between the two layouts still counts as narrow, so the first click must go to the
    // full 375 and not back to 155.
    form->resize(300, 245); // a corner dragged part-way
    QVERIFY(!form->IsExpanded());
    // What the button did is said from the title strip, which stays.
    QVERIFY(QTest::qWaitForWindowActive(form));
    TColorCollection& collection = form->framCollection->Collection();
    collection.AddObject({0x123456, "Sea"});
    // The heading is not a colour: of these three rows the message counts two.
    collection.AddObject({BookmarkColorValue, "Greys"});
    collection.AddObject({0x808080, "Grey"});
    const auto* said = child<QWidget>("lablTitleAnnouncement");
    QTest::mouseClick(shrink, Qt::LeftButton);
    QCOMPARE(form->width(), 375);
    QCOMPARE(shrink->text(), QStringLiteral("<<"));
    QTRY_COMPARE(said->accessibleName(), QStringLiteral("Collection shown, 2 colors"));
    QTest::mouseClick(shrink, Qt::LeftButton);
    QCOMPARE(form->width(), 155);
    QCOMPARE(shrink->text(), QStringLiteral(">>"));
    QTRY_COMPARE(said->accessibleName(), QStringLiteral("Collection hidden"));
}

void TestColorPanel::darkTheme()
{
    delete form;
    desktop.dark = true;
    form = new TformMain(desktop);
    QCOMPARE(form->palette().color(QPalette::Window), QColor(75, 79, 84));
    QCOMPARE(child<TPanel>("panlLeft")->color(), 7960953);
    // 4604478 is 0x46423E, that is red 62, green 66, blue 70 with red in the low byte: the same
    // shade as the CMYK tag's background below.
    QCOMPARE(child<TPanel>("panlTitle")->color(), 4604478);
    QCOMPARE(child<TPanel>("panlColor")->color(), 7960953);
    QCOMPARE(child<QLabel>("lablCMYK")->palette().color(QPalette::Window), QColor(62, 66, 70));
    QCOMPARE(child<QLabel>("lablCMYK")->palette().color(QPalette::WindowText), QColor(Qt::white));
    QCOMPARE(child<QLabel>("lablFormCaption")->palette().color(QPalette::WindowText),
             QColor(Qt::white));
    QCOMPARE(child<QWidget>("lsbxColorLibrary")->palette().color(QPalette::Base),
             QColor(232, 235, 238));
}

void TestColorPanel::colorDialogWorksOnPlainRgb()
{
    form->framColor->DoSetColor(-16777201); // a system colour number
    QColor opened;
    const auto watcher = WhenModalShows([&opened](QWidget* modal) {
        auto* dialog = qobject_cast<QColorDialog*>(modal);
        QVERIFY(dialog);
        opened = dialog->currentColor();
        dialog->accept();
    });
    QTest::mouseDClick(child<QWidget>("panlColor"), Qt::LeftButton);
    // Opens at the resolved colour; confirming unchanged gives a plain RGB number.
    QCOMPARE(opened, ColorToQColor(-16777201));
    QCOMPARE(child<TPanel>("panlColor")->color(), ColorToRGB(-16777201));
    QVERIFY(ColorToRGB(-16777201) >= 0);
}

void TestColorPanel::restartWith(const QByteArray& settings)
{
    // The old window goes before the file is written, so nothing it saves can replace this text;
    // the file is closed before the new window reads it.
    delete form;
    QDir().mkpath(QFileInfo(settingsHome->settingsFile()).path());
    QFile file(settingsHome->settingsFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(settings);
    file.close();
    form = new TformMain(desktop);
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form));
}

QMenu* TestColorPanel::openColorMenu()
{
    auto* menu = child<QMenu>("pmnuColor");
    // Emits the signal a right click would cause, without depending on how the platform delivers
    // context menu events. The menu is left open; callers that need it shut close it.
    QMetaObject::invokeMethod(child<QWidget>("panlColor"), "customContextMenuRequested",
                              Q_ARG(QPoint, QPoint(5, 5)));
    // QVERIFY returns without a value and so cannot be used in a function that returns a pointer.
    if (!QTest::qWaitForWindowExposed(menu))
        qFatal("the colour menu did not open");
    return menu;
}

void TestColorPanel::copyAsOffersBuiltinAndOwnFormats()
{
    // Each line is a name and a template. {r} stands for the channel from 0 to 255 and {rf} for
    // the same as a fraction with three decimals: 137 gives 137/255 = 0.537.
    restartWith("[Formats]\nSwift=UIColor(red: {rf}, green: {gf}, blue: {bf}, alpha: 1)\n"
                "Tuple=({r}, {g}, {b})\n");
    auto* copyAs = child<QMenu>("pmnuCopyAs");
    // The menus fill themselves in on opening, so it is opened once to have the state without a
    // colour.
    openColorMenu()->close();
    QVERIFY(!copyAs->isEnabled()); // no colour yet

    form->framColor->DoSetColor(690687);
    openColorMenu();
    QStringList items;
    for (const QAction* action : copyAs->actions())
        items << action->text();
    // The part before the tab is the text that gets copied, the part after it the format's name.
    // Own formats follow the nine built-in ones.
    QCOMPARE(items,
             QStringList({"hsl(31 100% 52%)\tHSL", "hsv(31 96% 100%)\tHSV",
                          "oklch(74.59% 0.1797 56.46)\tOKLCH", "oklab(74.59% 0.0993 0.1498)\tOKLab",
                          "color(display-p3 0.9390 0.5611 0.2150)\tDisplay P3",
                          "rgb(255 137 10)\tCSS", "QColor(255, 137, 10)\tQColor",
                          "Color(0xFFFF890A)\tFlutter", "vec3(1.000, 0.537, 0.039)\tGLSL",
                          "UIColor(red: 1.000, green: 0.537, blue: 0.039, alpha: 1)\tSwift",
                          "(255, 137, 10)\tTuple"}));
    copyAs->actions().constLast()->trigger();
    QCOMPARE(desktop.clipboard, "(255, 137, 10)");
    QTRY_VERIFY(titleIsBold()); // acknowledged as a tag's copy is
    copyAs->actions().at(7)->trigger();
    QCOMPARE(desktop.clipboard, "Color(0xFFFF890A)");
}

// The nearest CSS and xkcd names head the swatch's menu and its tooltip; a
// name that is the colour itself stands plain, a near one with "≈". Choosing
// one copies the bare name.
void TestColorPanel::namesOfTheColourCopyFromTheMenu()
{
    auto* css = child<QAction>("actnCssName");
    auto* xkcd = child<QAction>("actnXkcdName");
    auto* swatch = child<TPanel>("panlColor");
    openColorMenu()->close();
    QVERIFY(!css->isVisible() && !xkcd->isVisible()); // no colour yet

    // This is CSS chocolate exactly, #d2691e, so its name stands without the sign; no xkcd name
    // matches it fully, so the nearest is marked.
    form->framColor->ChooseColor(ColorFromRgb(0xd2, 0x69, 0x1e));
    openColorMenu()->close();
    QCOMPARE(css->text(), "chocolate\tCSS");
    QCOMPARE(xkcd->text(), "≈ browny orange\txkcd");
    QVERIFY2(swatch->toolTip().endsWith("chocolate (CSS), ≈ browny orange (xkcd)"),
             qPrintable(swatch->toolTip()));
    QCOMPARE(swatch->accessibleName(), "Current color #d2691e, chocolate, orange");
    css->trigger();
    QCOMPARE(desktop.clipboard, "chocolate");
    xkcd->trigger();
    QCOMPARE(desktop.clipboard, "browny orange");
}

void TestColorPanel::contrastWithSelectedRow_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("wide");
    QTest::addColumn<QString>("item"); // empty: not shown

    // White on black has the largest ratio there is, (1 + 0.05) / (0 + 0.05) = 21.
    QTest::newRow("white on black")
        << 1 << true << "Contrast with Paper: 21.00:1 (AA, AA large, AAA)";
    // 7829367 is #777777 and reaches 4.69: over 4.5 for AA, under 7 for AAA. The doubled && is how
    // a menu text shows one &, which would otherwise mark a shortcut.
    QTest::newRow("grey on black")
        << 2 << true << "Contrast with Grey && ink: 4.69:1 (AA, AA large)";
    QTest::newRow("a heading compares nothing") << 0 << true << "";
    QTest::newRow("no row selected") << -1 << true << "";
    // The same row as in the first case, but a selection that cannot be seen is not compared.
    QTest::newRow("the list hidden") << 1 << false << "";
}

void TestColorPanel::contrastWithSelectedRow()
{
    QFETCH(int, selected);
    QFETCH(bool, wide);
    QFETCH(QString, item);
    restartWith("[Colors]\nHeadline=-100\nPaper=16777215\nGrey & ink=7829367\n");
    form->SetExpanded(wide);
    form->framColor->DoSetColor(0);
    child<TColorListBox>("lsbxColorLibrary")->selectRow(selected);
    openColorMenu();
    auto* contrast = form->findChild<QAction*>("actnContrast");
    QCOMPARE(contrast->isVisible(), !item.isEmpty());
    if (item.isEmpty())
        return;
    QCOMPARE(contrast->text(), item);
    contrast->trigger();
    // The separator is a colon with a blank, so the ratio's own colon does not split it: "21.00:1
    // (AA, ..." is left, and its first word is what must be copied.
    QCOMPARE(desktop.clipboard, item.section(": ", 1).section(" ", 0, 0));
}

QTEST_MAIN(TestColorPanel)
#include "tst_colorpanel.moc"
