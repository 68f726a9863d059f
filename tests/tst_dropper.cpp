#include "FakeDesktop.h"
#include "ModalWatcher.h"
#include "TempSettingsHome.h"
#include "model/collection/ColorCollection.h"
#include "model/color/ColorMath.h"
#include "model/color/ColorSpaces.h"
#include "model/color/Perception.h"
#include "widgets/collection/ColorListBox.h"
#include "widgets/color/ColorPanel.h"
#include "widgets/dropper/DropperImage.h"
#include "widgets/dropper/OnePick.h"
#include "widgets/dropper/PickOverlay.h"
#include "widgets/window/FrmMain.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <QWindow>

// Counts the paints of the picking overlay's windows, and those of the whole
// window; and the update requests of any window.
class TOverlayPaints : public QObject {
public:
    int count = 0;
    int whole = 0;
    int windowUpdates = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint &&
            watched->objectName() == QStringLiteral("formPickOverlay")) {
            ++count;
            if (static_cast<QPaintEvent*>(event)->rect() == static_cast<QWidget*>(watched)->rect())
                ++whole;
        }
        if (event->type() == QEvent::UpdateRequest && qobject_cast<QWindow*>(watched))
            ++windowUpdates;
        return QObject::eventFilter(watched, event);
    }
};

class TestDropper : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void dragSamplesThePixelUnderTheTip();
    void pressAndReleaseWithoutMove();
    void unreadablePixelKeepsTheColour();
    void lostReleaseReusesTheReader();
    void otherButtonsDoNotCapture();
    void arrowKeysNudgeByOnePixel();
    void noReaderShowsOneErrorBox();
    void recallRestoresTheRestingPicture();
    void desktopPicksWhereTheScreenCannotBeRead();
    void overlayPicksFromTheStill_data();
    void overlayPicksFromTheStill();
    void overlayWindowSmallerThanItsOutput();
    void overlayAnswersOnce();
    void overlayCancelKeepsTheColour_data();
    void overlayCancelKeepsTheColour();
    void overlayPaintsTheStillOnce();
    void overlayWaitsForTheStill_data();
    void overlayWaitsForTheStill();
    void overlayWithoutInputEnds_data();
    void overlayWithoutInputEnds();
    void waylandWindowFloatsAtAFixedWidth();
    void areaSamplingAveragesTheSquare_data();
    void areaSamplingAveragesTheSquare();
    void sampleSideIsKept();
    void zoomIsKeptFromTheOverlay();
    void liveViewZoomsWithTheKeysAndTheWheel();
    void eachPickIsCopiedWhereAsked();
    void srgbReadsThroughTheDisplayProfile_data();
    void srgbReadsThroughTheDisplayProfile();
    void profileChosenByHandIsKept();

private:
    // Chooses the sample's side from the eyedropper's right-click menu.
    void chooseSampleSide(int side);
    static QImage Checkerboard(QSize size);
    void press(Qt::MouseButton button = Qt::LeftButton);
    void moveTo(QPoint screenPoint, QPoint widgetPos = {80, 80});
    void release(Qt::MouseButton button = Qt::LeftButton, QPoint widgetPos = {80, 80});
    QString number() { return form->findChild<QLineEdit*>("editNumValue")->text(); }
    static QString NumberAt(QPoint p) { return QString::number(p.x() | p.y() << 8); }

    QWidget* overlayWindow();
    static QList<QWidget*> overlayWindowsShownOrNot();
    QWidget* exposedOverlay();
    // Every pixel of a still names its own place: red and green the low
    // bytes of x and y, blue their high bits.
    static QImage CodedStill(QSize size);
    // Closes the window, whose end writes the settings file, and reads the file.
    QByteArray SettingsAtTheEnd();
    static QString NumberOfPixel(QPoint p)
    {
        return QString::number((p.x() & 255) | (p.y() & 255) << 8 |
                               ((p.x() >> 8) | (p.y() >> 8) << 4) << 16);
    }

    QImage screen;
    std::optional<TTempSettingsHome> settingsHome;
    TFakeDesktop desktop;
    TformMain* form = nullptr;
    TDropperImage* dropper = nullptr;
};

QByteArray TestDropper::SettingsAtTheEnd()
{
    delete form;
    form = nullptr;
    QFile file(settingsHome->settingsFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestDropper::init()
{
    settingsHome.emplace();
    // Red is x, green is y: every pixel names its own place.
    screen = QImage(200, 100, QImage::Format_RGB32);
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            screen.setPixel(x, y, qRgb(x, y, 0));
    desktop = TFakeDesktop();
    desktop.screen = &screen;
    form = new TformMain(desktop);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    dropper = form->findChild<TDropperImage*>("imagDropper");
}

void TestDropper::cleanup()
{
    delete form;
    settingsHome.reset();
    QCOMPARE(desktop.readersAlive, 0);
}

void TestDropper::press(Qt::MouseButton button)
{
    QTest::mousePress(dropper, button, {}, {20, 20});
}

void TestDropper::moveTo(QPoint screenPoint, QPoint widgetPos)
{
    desktop.pointer = screenPoint;
    QMouseEvent move(QEvent::MouseMove, widgetPos, dropper->mapToGlobal(widgetPos), Qt::NoButton,
                     Qt::LeftButton, {});
    QCoreApplication::sendEvent(dropper, &move);
}

void TestDropper::release(Qt::MouseButton button, QPoint widgetPos)
{
    QTest::mouseRelease(dropper, button, {}, widgetPos);
}

void TestDropper::dragSamplesThePixelUnderTheTip()
{
    press();
    QVERIFY(dropper->picture().isNull()); // emptied at once
    moveTo({50, 60});
    QCOMPARE(number(), NumberAt({50, 60}));
    QVERIFY(form->findChild<QToolButton*>("spbnAddtoLibrary")->isEnabled());
    const QImage& view = dropper->picture();
    QCOMPARE(view.size(), QSize(40, 40));
    QCOMPARE(view.pixel(21, 21), qRgb(50, 60, 0)); // the sampled pixel's block
    QCOMPARE(view.pixel(0, 0), qRgb(45, 55, 0));   // five pixels up and left
    QCOMPARE(view.pixel(20, 20), qRgb(255, 0, 0)); // the cross-hair
    moveTo({199, 99});                             // the screen's corner: beyond it reads black
    QCOMPARE(number(), NumberAt({199, 99}));
    QCOMPARE(dropper->picture().pixel(39, 39), qRgb(0, 0, 0));
    release();
    QCOMPARE(dropper->picture().pixel(21, 21), qRgb(199, 99, 0)); // the last view stays
    moveTo({10, 10});
    QCOMPARE(number(), NumberAt({199, 99})); // no sampling after the release
}

void TestDropper::pressAndReleaseWithoutMove()
{
    form->framColor->DoSetColor(12345);
    press();
    release();
    QVERIFY(dropper->picture().isNull());
    QCOMPARE(number(), QStringLiteral("12345"));
}

void TestDropper::unreadablePixelKeepsTheColour()
{
    press();
    moveTo({5, 5});
    desktop.unreadable = true;
    moveTo({6, 6});
    QCOMPARE(number(), NumberAt({5, 5}));
    release();
}

void TestDropper::lostReleaseReusesTheReader()
{
    press();
    moveTo({5, 5});
    press(); // the release never came
    moveTo({7, 8});
    QCOMPARE(number(), NumberAt({7, 8}));
    QCOMPARE(desktop.readersCreated, 1);
    release();
    QCOMPARE(desktop.readersAlive, 0);
    press();
    QCOMPARE(desktop.readersCreated, 2);
    release();
}

void TestDropper::otherButtonsDoNotCapture()
{
    press(Qt::RightButton);
    moveTo({30, 30}, {20, 20}); // over the eyedropper: samples
    QCOMPARE(number(), NumberAt({30, 30}));
    moveTo({40, 40}, {300, 300}); // elsewhere: not seen
    QCOMPARE(number(), NumberAt({30, 30}));
    release(Qt::RightButton, {300, 300}); // a release elsewhere leaves the pick running
    moveTo({41, 41}, {20, 20});
    QCOMPARE(number(), NumberAt({41, 41}));
    release(Qt::RightButton, {20, 20});
    moveTo({42, 42}, {20, 20});
    QCOMPARE(number(), NumberAt({41, 41}));
}

void TestDropper::arrowKeysNudgeByOnePixel()
{
    press();
    moveTo({50, 50});
    QTest::keyClick(dropper, Qt::Key_Right);
    QCOMPARE(desktop.pointer, QPoint(51, 50));
    QTest::keyClick(dropper, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(desktop.pointer, QPoint(51, 60));
    release();
    QTest::keyClick(dropper, Qt::Key_Left);
    QCOMPARE(desktop.pointer, QPoint(51, 60)); // only while picking
}

void TestDropper::noReaderShowsOneErrorBox()
{
    desktop.screen = nullptr;
    form->framColor->DoSetColor(777);
    QString message;
    const auto watcher = CloseNextMessageBox(&message);
    press();
    QVERIFY(message.contains(QStringLiteral("eyedropper")));
    QVERIFY(message.endsWith(QLatin1Char('.')));
    moveTo({5, 5});
    release();
    QCOMPARE(number(), QStringLiteral("777"));
    QVERIFY(!dropper->picture().isNull()); // the resting picture stays
}

void TestDropper::recallRestoresTheRestingPicture()
{
    const QImage resting = dropper->picture();
    QVERIFY(!resting.isNull());
    QCOMPARE(resting.pixel(0, resting.height() - 1), qRgb(255, 255, 255));
    press();
    moveTo({50, 60});
    release();
    QVERIFY(dropper->picture() != resting);
    form->SetExpanded(true);
    auto* list = form->findChild<TColorListBox*>("lsbxColorLibrary");
    qobject_cast<TColorCollection*>(list->model())->AddObject({255, QStringLiteral("Red")});
    list->selectRow(0);
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(number(), QStringLiteral("255"));
    QCOMPARE(dropper->picture(), resting);
}

void TestDropper::desktopPicksWhereTheScreenCannotBeRead()
{
    desktop.portalOnly = true;
    desktop.portalColor = 690687;
    press();
    release();
    QCOMPARE(number(), QStringLiteral("690687"));
    QCOMPARE(desktop.readersCreated, 0);   // no live reading at all
    QVERIFY(!dropper->picture().isNull()); // the resting picture stays

    desktop.portalColor.reset(); // the user cancels
    press();
    QCOMPARE(number(), QStringLiteral("690687"));

    desktop.portalAnswer = QStringLiteral("The desktop portal cannot pick a color here");
    QString message;
    const auto watcher = CloseNextMessageBox(&message);
    press();
    // One box says what the desktop lacks: both ways of picking.
    QVERIFY(message.contains(desktop.portalAnswer));
    QVERIFY(message.contains(QStringLiteral("no screenshot here")));
    QCOMPARE(desktop.portalPicks, 3);
}

void TestDropper::overlayWithoutInputEnds_data()
{
    QTest::addColumn<bool>("keyboard"); // the overlay keeps it
    QTest::addColumn<bool>("pointer");  // the pointer comes over it
    QTest::addColumn<bool>("ends");
    QTest::newRow("neither: another view above") << false << false << true;
    QTest::newRow("the keyboard") << true << false << false;
    QTest::newRow("the pointer") << false << true << false;
}

void TestDropper::overlayWithoutInputEnds()
{
    QFETCH(bool, keyboard);
    QFETCH(bool, pointer);
    QFETCH(bool, ends);
    desktop.portalOnly = true;
    desktop.still = CodedStill(QGuiApplication::primaryScreen()->geometry().size());
    form->framColor->DoSetColor(777);
    QString message;
    const auto watcher = CloseNextMessageBox(&message);
    TOverlayPaints paints;
    qApp->installEventFilter(&paints);
    QCursor::setPos(-1000, -1000); // off every screen: no pointer over the overlay
    press();
    release();
    QWidget* overlay = exposedOverlay();
    QVERIFY(overlay);
    // It asks for the keyboard again once its first frame is out.
    QTRY_VERIFY(paints.count > 0);
    QTRY_VERIFY(overlay->isActiveWindow());
    QWidget above; // what the desktop may keep above the overlay, with the keyboard
    if (!keyboard) {
        above.show();
        QVERIFY(QTest::qWaitForWindowExposed(&above));
        QApplication::setActiveWindow(&above);
        QTRY_VERIFY(!overlay->isActiveWindow());
    }
    if (pointer)
        QTest::mouseMove(overlay->windowHandle(), QPoint(40, 30));
    // Until the overlay is done waiting: it has ended, or had the pointer or
    // the keyboard when its wait was over.
    const QPointer<TPickOverlay> pick = form->findChild<TPickOverlay*>();
    QVERIFY(pick);
    QTRY_VERIFY_WITH_TIMEOUT(!pick || !pick->waitingForInput(), 3 * TPickOverlay::InputWaitMs);
    QCOMPARE(overlayWindow() == nullptr, ends);
    QCOMPARE(message.contains(QStringLiteral("Activities overview")), ends);
    if (ends)
        QCOMPARE(number(), QStringLiteral("777"));
}

QImage TestDropper::CodedStill(QSize size)
{
    QImage still(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            still.setPixel(x, y, qRgb(x & 255, y & 255, (x >> 8) | (y >> 8) << 4));
    return still;
}

QWidget* TestDropper::overlayWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QStringLiteral("formPickOverlay") && window->isVisible())
            return window;
    return nullptr;
}

QList<QWidget*> TestDropper::overlayWindowsShownOrNot()
{
    QList<QWidget*> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QStringLiteral("formPickOverlay"))
            windows.append(window);
    return windows;
}

QWidget* TestDropper::exposedOverlay()
{
    QWidget* overlay = overlayWindow();
    // Up, and told where the pointer is, before the test moves it.
    if (overlay && !QTest::qWaitForWindowExposed(overlay))
        return nullptr;
    return overlay;
}

void TestDropper::overlayPicksFromTheStill_data()
{
    QTest::addColumn<int>("scale"); // the still's pixels per logical pixel
    QTest::newRow("scale 1") << 1;
    QTest::newRow("scale 2") << 2;
}

void TestDropper::overlayPicksFromTheStill()
{
    QFETCH(int, scale);
    const QSize screenSize = QGuiApplication::primaryScreen()->geometry().size();
    desktop.portalOnly = true;
    desktop.still = CodedStill(screenSize * scale);
    press();
    release();
    QWidget* overlay = exposedOverlay();
    QVERIFY(overlay);
    QCOMPARE(overlay->geometry(), QGuiApplication::primaryScreen()->geometry());
    QCOMPARE(desktop.portalPicks, 0);

    // The swatch follows the pointer; a fractional position is a whole pixel of the still.
    QMouseEvent move(QEvent::MouseMove, QPointF(300.75, 200.5), overlay->mapToGlobal(QPointF()),
                     Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(overlay, &move);
    const QPoint pixel(int(300.75 * scale), int(200.5 * scale));
    QCOMPARE(number(), NumberOfPixel(pixel));

    // Arrow keys move by one pixel of the still, Shift by ten.
    QTest::keyClick(overlay, Qt::Key_Right);
    QTest::keyClick(overlay, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(number(), NumberOfPixel(pixel + QPoint(1, 10)));
    QTest::keyClick(overlay, Qt::Key_Return);
    QTRY_VERIFY(!overlayWindow());
    QCOMPARE(number(), NumberOfPixel(pixel + QPoint(1, 10)));

    // An arrow key, then a click without a move: the click takes the nudged pixel.
    press();
    release();
    overlay = exposedOverlay();
    QVERIFY(overlay);
    QApplication::sendEvent(overlay, &move);
    QTest::keyClick(overlay, Qt::Key_Left);
    QMouseEvent click(QEvent::MouseButtonPress, move.position(), overlay->mapToGlobal(QPointF()),
                      Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(overlay, &click);
    QTRY_VERIFY(!overlayWindow());
    QCOMPARE(number(), NumberOfPixel(pixel - QPoint(1, 0)));

    // A left click picks where it is.
    press();
    release();
    overlay = exposedOverlay();
    QVERIFY(overlay);
    QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(799, 599));
    QTRY_VERIFY(!overlayWindow());
    QCOMPARE(number(), NumberOfPixel(QPoint(799, 599) * scale));
    QCOMPARE(desktop.stillsTaken, 3);
}

// A double click, or a click and a repeated Enter, ends one pick: `huelark
// --pick` prints one line.
void TestDropper::overlayAnswersOnce()
{
    desktop.portalOnly = true;
    desktop.still = CodedStill(QGuiApplication::primaryScreen()->geometry().size());
    TDisplayProfiles profiles(desktop);
    TOnePick pick(desktop, profiles, TLens{});
    QSignalSpy picked(&pick, &TOnePick::picked);
    QSignalSpy cancelled(&pick, &TOnePick::cancelled);
    pick.start();
    QWidget* overlay = exposedOverlay();
    QVERIFY(overlay);
    QTest::mouseDClick(overlay, Qt::LeftButton, {}, QPoint(30, 20));
    QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(31, 20));
    QTest::keyClick(overlay, Qt::Key_Return);
    QTest::keyClick(overlay, Qt::Key_Escape);
    QCOMPARE(picked.count(), 1);
    QCOMPARE(QString::number(picked.constFirst().constFirst().value<TReading>().color),
             NumberOfPixel(QPoint(30, 20)));
    QCOMPARE(cancelled.count(), 0);
}

// GNOME at scale 2 in its default layout mode configures the overlay at half
// its output's size in the layout: a window point stands for two of the layout.
void TestDropper::overlayWindowSmallerThanItsOutput()
{
    const QSize screenSize = QGuiApplication::primaryScreen()->geometry().size();
    desktop.portalOnly = true;
    desktop.still = CodedStill(screenSize);
    press();
    release();
    QWidget* overlay = exposedOverlay();
    QVERIFY(overlay);
    overlay->resize(screenSize / 2);
    QMouseEvent move(QEvent::MouseMove, QPointF(200.5, 150.5), overlay->mapToGlobal(QPointF()),
                     Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(overlay, &move);
    QCOMPARE(number(), NumberOfPixel(QPoint(401, 301)));
    QTest::keyClick(overlay, Qt::Key_Return);
    QTRY_VERIFY(!overlayWindow());
    QCOMPARE(number(), NumberOfPixel(QPoint(401, 301)));
}

void TestDropper::overlayCancelKeepsTheColour_data()
{
    QTest::addColumn<bool>("escape"); // else the right button
    QTest::addColumn<bool>("colourBefore");
    QTest::newRow("Escape, with a colour") << true << true;
    QTest::newRow("right button, with a colour") << false << true;
    QTest::newRow("Escape, before any colour") << true << false;
}

void TestDropper::overlayCancelKeepsTheColour()
{
    QFETCH(bool, escape);
    QFETCH(bool, colourBefore);
    desktop.portalOnly = true;
    desktop.still = CodedStill(QGuiApplication::primaryScreen()->geometry().size());
    if (colourBefore)
        form->framColor->DoSetColor(12345);
    press();
    release();
    QWidget* overlay = exposedOverlay();
    QVERIFY(overlay);
    QTest::mouseMove(overlay, QPoint(40, 30));
    QCOMPARE(number(), NumberOfPixel(QPoint(40, 30))); // live while hovering
    if (escape)
        QTest::keyClick(overlay, Qt::Key_Escape);
    else
        QTest::mouseClick(overlay, Qt::RightButton, {}, QPoint(40, 30));
    QTRY_VERIFY(!overlayWindow());
    QCOMPARE(number(), colourBefore ? QStringLiteral("12345") : QString());
    QCOMPARE(form->framColor->CurrentColor().has_value(), colourBefore);
    QCOMPARE(form->findChild<QToolButton*>("spbnAddtoLibrary")->isEnabled(), colourBefore);
}

// The full-screen frame is painted once: neither the update that tells of its
// presentation, nor the desktop's activation of the window, nor the keyboard's
// coming and going paints it whole again (on Wayland, each would take a new
// full-screen buffer while the compositor holds the first).
void TestDropper::overlayPaintsTheStillOnce()
{
    desktop.portalOnly = true;
    desktop.still = CodedStill(QGuiApplication::primaryScreen()->geometry().size());
    TOverlayPaints paints;
    qApp->installEventFilter(&paints);
    press();
    release();
    QWidget* overlay = exposedOverlay();
    QVERIFY(overlay);
    QTRY_COMPARE(paints.whole, 1);
    QTRY_VERIFY(paints.windowUpdates > 0); // the frame is presented
    form->activateWindow();
    QTRY_VERIFY(form->isActiveWindow());
    overlay->activateWindow();
    QTRY_VERIFY(overlay->isActiveWindow());
    overlay->clearFocus();
    overlay->setFocus();
    QCoreApplication::processEvents(); // the updates any of them asked for
    QCOMPARE(paints.whole, 1);
    QTest::keyClick(overlay, Qt::Key_Escape);
    QTRY_VERIFY(!overlayWindow());
}

void TestDropper::overlayWaitsForTheStill_data()
{
    QTest::addColumn<bool>("wayland");    // a native Wayland client, else an X11 one
    QTest::addColumn<bool>("stillComes"); // else the desktop refuses a screenshot
    QTest::newRow("Wayland") << true << true;
    QTest::newRow("Wayland, screenshot refused") << true << false;
    QTest::newRow("X11 client without a readable screen") << false << true;
}

void TestDropper::overlayWaitsForTheStill()
{
    QFETCH(bool, wayland);
    QFETCH(bool, stillComes);
    desktop.portalOnly = true;
    desktop.wayland = wayland;
    desktop.stillLater = true;
    desktop.portalColor = 690687;
    if (stillComes)
        desktop.still = CodedStill(QGuiApplication::primaryScreen()->geometry().size());
    TOverlayPaints paints;
    qApp->installEventFilter(&paints);
    press();
    release();
    QVERIFY(desktop.answerStill);
    QCoreApplication::processEvents(); // what the pick queued

    // While the screenshot is taken, a Wayland client's overlay is shown
    // without a frame; an X11 window would show at once, and be in the shot.
    const QList<QWidget*> early = overlayWindowsShownOrNot();
    QCOMPARE(early.size(), wayland ? 1 : 0);
    if (wayland) {
        QVERIFY(QTest::qWaitForWindowExposed(early.first()));
        QCOMPARE(paints.count, 0);
    }

    desktop.answerStill();
    if (stillComes) {
        QWidget* overlay = exposedOverlay();
        QVERIFY(overlay);
        QTRY_VERIFY(paints.count > 0);
        QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(40, 30));
        QTRY_VERIFY(overlayWindowsShownOrNot().isEmpty());
        QCOMPARE(number(), NumberOfPixel(QPoint(40, 30)));
    } else {
        QTRY_VERIFY(overlayWindowsShownOrNot().isEmpty());
        QCOMPARE(number(), QStringLiteral("690687"));
        QCOMPARE(desktop.portalPicks, 1);
    }
}

void TestDropper::waylandWindowFloatsAtAFixedWidth()
{
    delete form;
    desktop.wayland = true;
    form = new TformMain(desktop);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QCOMPARE(form->minimumWidth(), 155);
    QCOMPARE(form->maximumWidth(), 155);
    form->SetExpanded(true);
    QCOMPARE(form->minimumWidth(), 375);
    QCOMPARE(form->maximumWidth(), 375);
    QCOMPARE(form->width(), 375);
}

QImage TestDropper::Checkerboard(QSize size)
{
    QImage board(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            board.setPixel(x, y, (x + y) % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return board;
}

void TestDropper::chooseSampleSide(int side)
{
    press(Qt::RightButton);
    release(Qt::RightButton, {20, 20}); // a right click that samples nothing
    auto* menu = form->findChild<QMenu*>("pmnuDropper");
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    const QList<QAction*> actions = menu->actions();
    const auto chosen = std::find_if(actions.begin(), actions.end(),
                                     [side](QAction* a) { return a->data().toInt() == side; });
    QVERIFY(chosen != actions.end());
    (*chosen)->trigger();
    menu->close();
}

void TestDropper::areaSamplingAveragesTheSquare_data()
{
    QTest::addColumn<bool>("overlay"); // else the live X11 way
    QTest::addColumn<int>("side");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("grey"); // every channel of the mean

    // On a black and white checkerboard, white where x + y is even.
    QTest::newRow("1 pixel") << false << 1 << QPoint(50, 60) << 255;
    QTest::newRow("3 x 3 on white: 5 of 9") << false << 3 << QPoint(50, 60) << 142;
    QTest::newRow("3 x 3 on black: 4 of 9") << false << 3 << QPoint(50, 61) << 113;
    QTest::newRow("5 x 5 on black: 12 of 25") << false << 5 << QPoint(50, 61) << 122;
    QTest::newRow("3 x 3 on the left edge: 3 of 6") << false << 3 << QPoint(0, 1) << 128;
    QTest::newRow("5 x 5 at the far corner: 5 of 9") << false << 5 << QPoint(199, 99) << 142;
    QTest::newRow("overlay, 3 x 3 on black") << true << 3 << QPoint(50, 61) << 113;
    QTest::newRow("overlay, 5 x 5 in the corner: 5 of 9") << true << 5 << QPoint(799, 599) << 142;
}

void TestDropper::areaSamplingAveragesTheSquare()
{
    QFETCH(bool, overlay);
    QFETCH(int, side);
    QFETCH(QPoint, at);
    QFETCH(int, grey);
    screen = Checkerboard(screen.size());
    chooseSampleSide(side);
    const QString expected = QString::number(grey | grey << 8 | grey << 16);
    if (!overlay) {
        press();
        moveTo(at);
        QCOMPARE(number(), expected);
        if (side == 3) {
            // The magnifier outlines the square: from view column 15 to 28 in a
            // 40-pixel view of 10 screen pixels.
            const QImage& view = dropper->picture();
            QCOMPARE(view.pixel(15, 27), qRgb(255, 0, 0));
            QCOMPARE(view.pixel(28, 27), qRgb(255, 0, 0));
            QVERIFY(view.pixel(16, 27) != qRgb(255, 0, 0));
        }
        release();
        return;
    }
    desktop.portalOnly = true;
    desktop.still = Checkerboard(QGuiApplication::primaryScreen()->geometry().size());
    press();
    release();
    QWidget* window = exposedOverlay();
    QVERIFY(window);
    QTest::mouseClick(window, Qt::LeftButton, {}, at);
    QTRY_VERIFY(!overlayWindow());
    QCOMPARE(number(), expected);
}

void TestDropper::sampleSideIsKept()
{
    chooseSampleSide(5);
    QVERIFY(SettingsAtTheEnd().contains("SampleSize=5\n"));

    form = new TformMain(desktop);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    dropper = form->findChild<TDropperImage*>("imagDropper");
    screen = Checkerboard(screen.size());
    press();
    moveTo({50, 61});
    QCOMPARE(number(), QString::number(122 | 122 << 8 | 122 << 16));
    release();
}

// During a live pick the window's view zooms with + and - and the wheel, at
// the same place: from 8x whole blocks of the zoom around the tip's.
void TestDropper::liveViewZoomsWithTheKeysAndTheWheel()
{
    press();
    moveTo({50, 60});
    QCOMPARE(dropper->picture().pixel(0, 0), qRgb(45, 55, 0)); // 4x: ten pixels across
    QTest::keyClick(dropper, Qt::Key_Plus);
    // 8x: five pixels across, the tip's block from 16 to 23.
    QCOMPARE(dropper->picture().pixel(17, 17), qRgb(50, 60, 0));
    QCOMPARE(dropper->picture().pixel(15, 17), qRgb(255, 0, 0)); // its frame
    QCOMPARE(dropper->picture().pixel(1, 1), qRgb(48, 58, 0));
    QWheelEvent up(QPointF(20, 20), dropper->mapToGlobal(QPointF(20, 20)), {}, {0, 120},
                   Qt::LeftButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(dropper, &up);
    // 16x: three pixels across, the tip's block from 12 to 27, cut at the edges.
    QCOMPARE(dropper->picture().pixel(13, 13), qRgb(50, 60, 0));
    QCOMPARE(dropper->picture().pixel(1, 1), qRgb(49, 59, 0));
    QCOMPARE(number(), NumberAt({50, 60})); // the same pixel, only nearer
    // V: the view as seen with protanopia; the colour taken stays the true one.
    QTest::keyClick(dropper, Qt::Key_V);
    const TColor seen = SimulatedColor(ColorFromRgb(50, 60, 0), TDeficiency::Protanopia);
    QCOMPARE(dropper->picture().pixel(13, 13),
             qRgb(seen & 0xff, seen >> 8 & 0xff, seen >> 16 & 0xff));
    QCOMPARE(number(), NumberAt({50, 60}));
    release();
    QCOMPARE(number(), NumberAt({50, 60}));
}

// "Copy Each Pick As" copies every pick that ends with a colour, live or from
// the still, in the chosen format; a cancelled pick copies nothing; the
// window keeps the choice.
void TestDropper::eachPickIsCopiedWhereAsked()
{
    auto* menu = form->findChild<QMenu*>("pmnuColor");
    auto* choices = form->findChild<QMenu*>("pmnuCopyOnPick");
    Q_EMIT menu->aboutToShow();
    QStringList offered;
    for (QAction* action : choices->actions())
        if (!action->isSeparator())
            offered << action->text();
    QCOMPARE(offered.first(), QStringLiteral("Off"));
    QVERIFY(offered.contains(QStringLiteral("rgb")) && offered.contains(QStringLiteral("OKLCH")));
    QVERIFY(choices->actions().first()->isChecked());
    for (QAction* action : choices->actions())
        if (action->text() == QStringLiteral("rgb"))
            action->trigger();

    press();
    moveTo({50, 60});
    release();
    QCOMPARE(desktop.clipboard, QStringLiteral("rgb(50, 60, 0)"));
    desktop.clipboard.clear();
    press();
    moveTo({70, 80});
    QTest::keyClick(dropper, Qt::Key_Escape); // cancelled: nothing copied
    release();
    QCOMPARE(desktop.clipboard, QString());
    desktop.portalOnly = true;
    desktop.still = CodedStill(QGuiApplication::primaryScreen()->geometry().size());
    press();
    release();
    QWidget* overlay = exposedOverlay();
    QVERIFY(overlay);
    QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(3, 2));
    QTRY_VERIFY(!overlayWindow());
    QCOMPARE(desktop.clipboard, QStringLiteral("rgb(3, 2, 0)"));

    QVERIFY(SettingsAtTheEnd().contains("CopyOnPick=rgb\n"));
}

// The overlay's lens zooms with + and - and the wheel; the zoom it was left
// at is the next pick's, and the settings file keeps it.
void TestDropper::zoomIsKeptFromTheOverlay()
{
    desktop.portalOnly = true;
    desktop.still = CodedStill(QGuiApplication::primaryScreen()->geometry().size());
    const auto overlayZoom = [this] { return form->findChild<TPickOverlay*>()->zoom(); };
    press();
    release();
    QWidget* overlay = exposedOverlay();
    QVERIFY(overlay);
    QCOMPARE(overlayZoom(), 4);
    QTest::keyClick(overlay, Qt::Key_Plus);
    QCOMPARE(overlayZoom(), 8);
    // V steps the lens through the deficiencies and back; the zoom stays.
    auto* pick = form->findChild<TPickOverlay*>();
    QTest::keyClick(overlay, Qt::Key_V);
    QCOMPARE(pick->vision(), std::optional(TDeficiency::Protanopia));
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(overlay, Qt::Key_V);
    QCOMPARE(pick->vision(), std::nullopt);
    QCOMPARE(overlayZoom(), 8);
    QWheelEvent up(QPointF(40, 30), overlay->mapToGlobal(QPointF(40, 30)), {}, {0, 120},
                   Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(overlay, &up);
    QCOMPARE(overlayZoom(), 16);
    // A fine wheel's small turns add up to one notch.
    QWheelEvent fine(QPointF(40, 30), overlay->mapToGlobal(QPointF(40, 30)), {}, {0, -60},
                     Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(overlay, &fine);
    QCOMPARE(overlayZoom(), 16);
    QApplication::sendEvent(overlay, &fine);
    QCOMPARE(overlayZoom(), 8);
    QTest::keyClick(overlay, Qt::Key_Escape);
    QTRY_VERIFY(!overlayWindow());

    press();
    release();
    QVERIFY(exposedOverlay());
    QCOMPARE(overlayZoom(), 8);
    QTest::keyClick(exposedOverlay(), Qt::Key_Escape);
    QTRY_VERIFY(!overlayWindow());
    QVERIFY(SettingsAtTheEnd().contains("Zoom=8\n"));
}

void TestDropper::srgbReadsThroughTheDisplayProfile_data()
{
    QTest::addColumn<QByteArray>("profile");
    QTest::addColumn<bool>("usable");

    QFile adobe(QStringLiteral("/usr/share/color/icc/colord/AdobeRGB1998.icc"));
    QVERIFY2(adobe.open(QIODevice::ReadOnly), "colord-data's profiles are not installed");
    const QByteArray adobeRgb = adobe.readAll();
    QTest::newRow("Adobe RGB (1998)") << adobeRgb << true;
    QTest::newRow("not a profile") << QByteArray("[Colors]\n0=1\n").repeated(20) << false;
    QTest::newRow("truncated") << adobeRgb.left(300) << false;
    QTest::newRow("larger than 4 MiB") << adobeRgb + QByteArray(4 << 20, '\0') << false;
    QByteArray cmyk = adobeRgb;
    cmyk.replace(16, 4, "CMYK"); // the header's colour space
    QTest::newRow("a printer's CMYK") << cmyk << false;
}

// "In sRGB" converts each sampled pixel from the profile of the output it is
// on; a profile that cannot serve leaves the values as on screen and says why
// in the swatch's menu.
void TestDropper::srgbReadsThroughTheDisplayProfile()
{
    QFETCH(QByteArray, profile);
    QFETCH(bool, usable);
    desktop.profiles[QGuiApplication::primaryScreen()->name()] = {profile, "the test"};
    screen.fill(qRgb(40, 200, 30)); // a green beyond sRGB on an Adobe RGB display
    auto* outside = form->findChild<QLabel*>("lablOutsideSrgb");
    auto* swatch = form->findChild<TPanel*>("panlColor");
    auto* swatchMenu = form->findChild<QMenu*>("pmnuColor");
    auto* profileInUse = form->findChild<QAction*>("actnProfileInUse");
    const auto pick = [&](QPoint at) {
        press();
        moveTo(at);
        release();
    };

    pick({5, 5});
    QCOMPARE(number(), QString::number(ColorFromRgb(40, 200, 30))); // as on screen by default
    QVERIFY(outside->isHidden());

    form->findChild<QAction*>("actnValuesSrgb")->trigger();
    pick({6, 6});
    const TSrgb expected = SrgbFrom(TRgbSpace::A98Rgb, 40 / 255.0, 200 / 255.0, 30 / 255.0);
    const TRgb shown = ColorChannels(number().toInt());
    if (usable) {
        QVERIFY(IsOutsideSrgb(expected));
        // LittleCMS goes through the profile's D50 tables, CSS through D65 matrices
        QVERIFY2(std::abs(shown.r - Channel(expected.r)) <= 1 &&
                     std::abs(shown.g - Channel(expected.g)) <= 1 &&
                     std::abs(shown.b - Channel(expected.b)) <= 1,
                 qPrintable(number()));
        QVERIFY(!outside->isHidden());
        QVERIFY(swatch->accessibleName().endsWith(", outside sRGB"));
        swatchMenu->popup({0, 0});
        swatchMenu->close();
        QVERIFY(profileInUse->text().contains("Adobe RGB (1998)"));
        // Reached by the menu's arrows, and copies what it says.
        QVERIFY(profileInUse->isEnabled());
        profileInUse->trigger();
        QVERIFY2(desktop.clipboard.startsWith("Profile: ") &&
                     desktop.clipboard.contains("Adobe RGB (1998) (from the test)"),
                 qPrintable(desktop.clipboard));
        // "Copy as" OKLCH carries the colour beyond sRGB: its chroma, not the clipped one's
        for (QAction* format : form->findChild<QMenu*>("pmnuCopyAs")->actions())
            if (format->text().endsWith("\tOKLCH"))
                format->trigger();
        const double chroma = desktop.clipboard.section(u' ', 1, 1).toDouble();
        QVERIFY2(std::abs(chroma - SrgbToOkLch(expected).c) < 0.002, qPrintable(desktop.clipboard));
        QVERIFY(chroma > ColorToOkLch(number().toInt()).c + 0.01);
    } else {
        QCOMPARE(number(), QString::number(ColorFromRgb(40, 200, 30)));
        QVERIFY(outside->isHidden());
        swatchMenu->popup({0, 0});
        swatchMenu->close();
        QVERIFY2(profileInUse->text().startsWith("Profile of the test left out: "),
                 qPrintable(profileInUse->text()));
        QVERIFY(profileInUse->isEnabled());
    }

    QVERIFY(SettingsAtTheEnd().contains("Values=srgb\n"));
}

// A file chosen by hand serves its output instead of the published profile and
// is kept in the settings file; one that cannot serve is refused and leaves
// the choice as it was; "Automatic" goes back to the published one.
void TestDropper::profileChosenByHandIsKept()
{
    const QString output = QGuiApplication::primaryScreen()->name();
    const QString adobe = QStringLiteral("/usr/share/color/icc/colord/AdobeRGB1998.icc");
    const QString swapped = QStringLiteral("/usr/share/color/icc/colord/SwappedRedAndGreen.icc");
    QFile published(swapped);
    QVERIFY(published.open(QIODevice::ReadOnly));
    desktop.profiles[output] = {published.readAll(), "the test"};
    TDisplayProfiles profiles(desktop);
    profiles.setValues(TValues::Srgb);
    const TColor red = ColorFromRgb(200, 30, 40);
    QCOMPARE(ColorChannels(profiles.read(red, output).color).g, 200); // red and green swapped

    QCOMPARE(profiles.choose(output, adobe), std::nullopt);
    QVERIFY(profiles.forOutput(output).profile->description().contains("Adobe RGB (1998)"));
    QTemporaryFile palette;
    QVERIFY(palette.open());
    palette.write(QByteArray("GIMP Palette\n").repeated(40));
    palette.flush();
    const std::optional<QString> refused = profiles.choose(output, palette.fileName());
    QVERIFY(refused && refused->contains("not an ICC profile"));
    QCOMPARE(profiles.chosen(), (TChosenProfiles{{output, adobe}}));
    QVERIFY(ColorChannels(profiles.read(red, output).color).r > 200); // Adobe's red, wider

    QCOMPARE(profiles.choose(output, QString()), std::nullopt);
    QVERIFY(profiles.chosen().empty());
    QCOMPARE(ColorChannels(profiles.read(red, output).color).g, 200);
}

QTEST_MAIN(TestDropper)
#include "tst_dropper.moc"
