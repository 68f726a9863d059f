/*
 * Drives the main window with key events and reads it through Qt's accessibility interfaces, to
 * prove that it can be used without a mouse and that its controls have names and roles. A fresh
 * window is built before each test and data row on a fake desktop, whose screen image, pointer and
 * clipboard stand in for the real ones. The tests put a colour in with DoSetColor or by a pick
 * from that image, send keys, then compare the fake clipboard, the fields' texts or the accessible
 * names. The settings home has to exist before the window does and goes only after it.
 */
#include "FakeDesktop.h"
#include "ModalWatcher.h"
#include "TempSettingsHome.h"
#include "model/collection/ColorCollection.h"
#include "widgets/collection/ColorListBox.h"
#include "widgets/color/ColorPanel.h"
#include "widgets/common/Controls.h"
#include "widgets/dialogs/FrmInput.h"
#include "widgets/dropper/DropperImage.h"
#include "widgets/window/FrmMain.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>

// The window by keyboard alone and as assistive technology sees it.
class TestAccess : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void everyFocusableControlIsNamed();
    void tabWalksTheControlsInOrder();
    void narrowWindowLeavesTheHiddenListOut();
    void tagPressActionCopies();
    void keysActOnTagsAndFields_data();
    void keysActOnTagsAndFields();
    void keyboardPickNudgesAndPicks_data();
    void keyboardPickNudgesAndPicks();
    void pickIsAnnouncedOnce();
    void valueFieldTextIsOneRun();
    void listKeys();
    void rowsExposeCaptionAndColour();

private:
    // Finds a control by its object name. A missing name ends the whole run through qFatal, so
    // callers use the result without a null check.
    template <typename T = QWidget> T* child(const char* name)
    {
        auto* widget = form->findChild<T*>(QLatin1String(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }
    QString number() { return child<QLineEdit>("editNumValue")->text(); }

    QImage screen;
    std::optional<TTempSettingsHome> settingsHome;
    // The window works on this very object, so what it copies or samples can be read here
    // afterwards.
    TFakeDesktop desktop;
    TformMain* form = nullptr;
};

void TestAccess::init()
{
    // Qt Test calls this before each test function and again before each data row, so no settings
    // or colours carry over.
    settingsHome.emplace();
    screen = QImage(200, 100, QImage::Format_RGB32);
    // Each pixel spells out its own position, so a picked number tells where the sample was taken:
    // (50, 60) gives 50 | 60 << 8 = 15410. Both sides stay below 256, so each coordinate fits its
    // byte.
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            screen.setPixel(x, y, qRgb(x, y, 0)); // red is x, green is y
    desktop = TFakeDesktop();
    desktop.screen = &screen;
    desktop.pointer = {50, 60};
    form = new TformMain(desktop);
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form));
}

void TestAccess::cleanup()
{
    delete form;
    settingsHome.reset();
}

void TestAccess::everyFocusableControlIsNamed()
{
    // Only visible widgets are checked below; in the narrow window the list would be skipped and
    // the count would be 18.
    form->SetExpanded(true);
    int checked = 0;
    for (QWidget* widget : form->findChildren<QWidget*>()) {
        // The test is on policy and visibility, not on being enabled, so the "+" counts although
        // no colour has been set yet.
        if (widget->focusPolicy() == Qt::NoFocus || !widget->isVisible())
            continue;
        QAccessibleInterface* control = QAccessible::queryAccessibleInterface(widget);
        QVERIFY2(control, qPrintable(widget->objectName()));
        QVERIFY2(!control->text(QAccessible::Name).isEmpty(), qPrintable(widget->objectName()));
        QVERIFY2(control->role() != QAccessible::Client && control->role() != QAccessible::NoRole,
                 qPrintable(widget->objectName()));
        // Counted so that the test cannot pass by skipping controls, and so that a new control has
        // to be added here on purpose.
        ++checked;
    }
    QCOMPARE(checked, 19); // dropper, swatch, +, 6 tags, 6 fields, list, ?, >>, X
    QCOMPARE(QAccessible::queryAccessibleInterface(child("lablRGB"))->text(QAccessible::Name),
             "Copy RGB notation");
    QCOMPARE(QAccessible::queryAccessibleInterface(child("imagDropper"))->role(),
             QAccessible::Button);
}

void TestAccess::tabWalksTheControlsInOrder()
{
    form->SetExpanded(true);
    form->framColor->DoSetColor(690687); // "+" takes the focus only when it can add
    QCOMPARE(QApplication::focusWidget(), child("imagDropper")); // ready to pick at once
    const QStringList expected{
        "panlColor", "spbnAddtoLibrary", "lablRGB",    "editRGB",      "lablHTML",
        "editHTML",  "lablPascal",       "editPascal", "lablCHex",     "editCHexNumber",
        "lablCMYK",  "editCMYKValue",    "lablNumber", "editNumValue", "lsbxColorLibrary",
        "spbnHelp",  "spbnShrink",       "spbnExit",   "imagDropper"};
    QStringList walked;
    // As many steps as there are stops, so the last Tab must come back to the dropper where the
    // walk began; a trap or an extra stop shifts the names after it.
    for (int i = 0; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(walked, expected);
}

void TestAccess::narrowWindowLeavesTheHiddenListOut()
{
    QVERIFY(!form->IsExpanded());
    form->framColor->DoSetColor(690687);
    QStringList walked;
    // Without the list the ring has 18 stops, so 19 steps go once round and one further: a list
    // still in the chain would be met.
    for (int i = 0; i < 19; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << QApplication::focusWidget()->objectName();
    }
    QVERIFY(!walked.contains("lsbxColorLibrary"));
    // If neither name were reached this would compare -1 with 0 and still fail.
    QCOMPARE(walked.indexOf("spbnHelp"), walked.indexOf("editNumValue") + 1);
    form->SetExpanded(true); // shown again, it is a stop again
    child("editNumValue")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), "lsbxColorLibrary");
}

void TestAccess::tagPressActionCopies()
{
    form->framColor->DoSetColor(690687);
    QAccessibleInterface* tag = QAccessible::queryAccessibleInterface(child("lablHTML"));
    QAccessibleActionInterface* actions = tag->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(desktop.clipboard, "#ff890a");
}

void TestAccess::keysActOnTagsAndFields_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("copied");
    // A tag copies the whole notation, here rgb(...) or 0x, while a field copies just the text it
    // shows.
    QTest::newRow("tag, Space") << "lablRGB" << int(Qt::Key_Space) << "rgb(255, 137, 10)";
    QTest::newRow("tag, Enter") << "lablCHex" << int(Qt::Key_Return) << "0x0a89ff";
    QTest::newRow("field, Enter") << "editCMYKValue" << int(Qt::Key_Enter) << "0, 46, 96, 0";
    QTest::newRow("field, Space") << "editHTML" << int(Qt::Key_Space) << "ff890a";
    // The clipboard of a new fake desktop is empty, so an empty text means that nothing was
    // copied.
    QTest::newRow("tag, another key") << "lablRGB" << int(Qt::Key_A) << "";
}

void TestAccess::keysActOnTagsAndFields()
{
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(QString, copied);
    form->framColor->DoSetColor(690687);
    QWidget* widget = child(control.toLatin1().constData());
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key(key));
    QCOMPARE(desktop.clipboard, copied);
}

void TestAccess::keyboardPickNudgesAndPicks_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Enter picks") << false;
    QTest::newRow("Escape cancels") << true;
}

void TestAccess::keyboardPickNudgesAndPicks()
{
    QFETCH(bool, escape);
    // A known colour from before the pick, which Escape has to bring back.
    form->framColor->DoSetColor(12345);
    auto* dropper = child<TDropperImage>("imagDropper");
    QTest::keyClick(dropper, Qt::Key_Space); // starts at the pointer: (50, 60)
    QCOMPARE(number(), QString::number(50 | 60 << 8));
    // A plain arrow moves the pointer by one pixel and Shift makes it ten: (50, 60) goes to (51,
    // 60) and then to (51, 70), which reads 51 | 70 << 8 = 17971.
    for (auto [key, modifiers] :
         {std::pair{Qt::Key_Right, Qt::NoModifier}, std::pair{Qt::Key_Down, Qt::ShiftModifier}}) {
        QTest::keyClick(dropper, key, modifiers);
        // The fake pointer moved; the window samples on the move the server reports.
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton,
                         Qt::NoButton, {});
        // The position in the event is not what gets sampled: (5, 5) would read 1285, yet the
        // value follows the fake pointer.
        QCoreApplication::sendEvent(dropper, &move);
    }
    QCOMPARE(number(), QString::number(51 | 70 << 8));
    QTest::keyClick(dropper, escape ? Qt::Key_Escape : Qt::Key_Return);
    QCOMPARE(number(), escape ? QStringLiteral("12345") : QString::number(51 | 70 << 8));
    QCOMPARE(desktop.readersAlive, 0); // the pick is over
    QTest::keyClick(dropper, Qt::Key_Right);
    QCOMPARE(desktop.pointer, QPoint(51, 70)); // arrows move nothing after it
}

// A screen reader splits a field's text by its attribute runs: a run that
// ends where it starts (Qt's own line edit) cuts the last character off.
void TestAccess::valueFieldTextIsOneRun()
{
    QTest::keyClick(child<TDropperImage>("imagDropper"), Qt::Key_Space);
    QTest::keyClick(child<TDropperImage>("imagDropper"), Qt::Key_Return);
    QAccessibleTextInterface* text =
        QAccessible::queryAccessibleInterface(child("editRGB"))->textInterface();
    QVERIFY(text);
    QCOMPARE(text->text(0, text->characterCount()), "50, 60, 0");
    // The text has nine characters, so these offsets are its first, a middle and its last one;
    // each must report the same run, from 0 to one past the end.
    for (int offset : {0, 4, 8}) {
        int start = -1;
        int end = -1;
        text->attributes(offset, &start, &end);
        QCOMPARE(start, 0);
        QCOMPARE(end, 9);
    }
}

void TestAccess::pickIsAnnouncedOnce()
{
    // Screen readers speak a change of the swatch's name: it changes when the
    // pick ends, not on every step.
    const auto swatchName = [this] {
        return QAccessible::queryAccessibleInterface(child("panlColor"))->text(QAccessible::Name);
    };
    auto* dropper = child<TDropperImage>("imagDropper");
    QTest::keyClick(dropper, Qt::Key_Space);
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(dropper, Qt::Key_Right);
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton,
                         Qt::NoButton, {});
        QCoreApplication::sendEvent(dropper, &move);
        QCOMPARE(swatchName(), "Current color");
    }
    QTest::keyClick(dropper, Qt::Key_Return);
    QCOMPARE(swatchName(), "Current color #373c00, near darkolivegreen, dark yellow");
    // A cancelled pick announces nothing.
    QTest::keyClick(dropper, Qt::Key_Space);
    QTest::keyClick(dropper, Qt::Key_Escape);
    QCOMPARE(swatchName(), "Current color #373c00, near darkolivegreen, dark yellow");
}

void TestAccess::listKeys()
{
    form->SetExpanded(true);
    auto* list = child<TColorListBox>("lsbxColorLibrary");
    auto* collection = qobject_cast<TColorCollection*>(list->model());
    collection->AddObject({0x0A89FF, "Orange"});
    collection->AddObject({0x336699, "Slate"});
    list->setFocus();
    list->selectRow(1);

    {
        // The prompt is answered while the F2 click is still being handled, as the caption is
        // compared straight after it; so the watcher must be in place first. The block ends it
        // before the next keys.
        const auto rename = WhenModalShows([](QWidget* modal) {
            auto* prompt = qobject_cast<TformInput*>(modal);
            prompt->editInput->setText("Harbour");
            QTest::keyClick(prompt->editInput, Qt::Key_Return);
        });
        QTest::keyClick(list, Qt::Key_F2);
    }
    QCOMPARE(collection->Objects(1).fCaption, "Harbour");

    QTest::keyClick(list, Qt::Key_Return); // recalls
    QCOMPARE(form->framColor->CurrentColor(), 0x336699);

    auto* menu = child<QMenu>("pmnuLibrary");
    QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier);
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    menu->close();

    // Row 1 is still selected, so "Harbour" goes and "Orange" stays.
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(collection->Count(), 1);
    QCOMPARE(collection->Objects(0).fCaption, "Orange");
}

void TestAccess::rowsExposeCaptionAndColour()
{
    form->SetExpanded(true);
    auto* list = child<TColorListBox>("lsbxColorLibrary");
    auto* collection = qobject_cast<TColorCollection*>(list->model());
    // An item with the bookmark value is a heading and is described as one; a colour is described
    // by its HTML text, red first, so 0x0A89FF reads #ff890a.
    collection->AddObject({BookmarkColorValue, "Warm"});
    collection->AddObject({0x0A89FF, "Orange"});
    QCOMPARE(collection->index(0).data(Qt::AccessibleTextRole).toString(), "Warm");
    QCOMPARE(collection->index(0).data(Qt::AccessibleDescriptionRole).toString(), "Heading");
    QCOMPARE(collection->index(1).data(Qt::AccessibleTextRole).toString(), "Orange");
    QCOMPARE(collection->index(1).data(Qt::AccessibleDescriptionRole).toString(), "#ff890a");
}

QTEST_MAIN(TestAccess)
#include "tst_access.moc"
