/*
 * Checks what two actions of the main window hand to the desktop: the colour lookup and the link
 * in the about box. TFakeDesktop stands in for the desktop, and the tests read the opened links
 * from it. init builds a new settings home, desktop and window before each test, and cleanup takes
 * them down after it.
 */
#include "BuildInfo.h"
#include "FakeDesktop.h"
#include "ModalWatcher.h"
#include "TempSettingsHome.h"
#include "widgets/color/ColorPanel.h"
#include "widgets/common/Controls.h"
#include "widgets/dialogs/FrmAbout.h"
#include "widgets/window/FrmMain.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

class TestOutputs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void lookupFollowsTheHtmlField();
    void aboutShowsVersionAndOpensThePage();

private:
    QAction* lookup()
    {
        // Found by its text, so a renamed entry ends the run at qFatal.
        for (QAction* action : form->findChild<QMenu*>("pmnuColor")->actions())
            if (action->text() == QStringLiteral("Lookup THECOLORAPI..."))
                return action;
        qFatal("no lookup entry");
    }
    static void WaitIdle()
    {
        // Lets the event loop run for 30 ms, so that queued updates are done before the entry's
        // state is read.
        QEventLoop loop;
        QTimer::singleShot(30, &loop, &QEventLoop::quit);
        loop.exec();
    }

    std::optional<TTempSettingsHome> settingsHome;
    TFakeDesktop desktop;
    TformMain* form = nullptr;
};

void TestOutputs::init()
{
    // The settings home has to be in place before the window is built, and in cleanup it outlives
    // the window.
    settingsHome.emplace();
    desktop = TFakeDesktop();
    form = new TformMain(desktop);
    form->show();
}

void TestOutputs::cleanup()
{
    delete form;
    settingsHome.reset();
}

void TestOutputs::lookupFollowsTheHtmlField()
{
    WaitIdle();
    QVERIFY(!lookup()->isEnabled());
    lookup()->trigger(); // run anyway: opens nothing
    QVERIFY(desktop.opened.isEmpty());

    // 690687 is 0x0A89FF, blue first: red FF, green 89, blue 0A, hence hex=ff890a below.
    form->framColor->DoSetColor(690687);
    WaitIdle();
    QVERIFY(lookup()->isEnabled());
    lookup()->trigger();
    QCOMPARE(desktop.opened,
             QList<QUrl>{QUrl("https://www.thecolorapi.com/scheme?hex=ff890a&format=html")});
    QVERIFY(desktop.clipboard.isEmpty());
}

void TestOutputs::aboutShowsVersionAndOpensThePage()
{
    QString info;
    QSize size;
    bool parented = false;
    // Set up before the click that opens the dialog; the lambda copies out what is compared once
    // the dialog is gone.
    const auto watcher = WhenModalShows([&](QWidget* modal) {
        auto* about = qobject_cast<TformAbout*>(modal);
        QVERIFY(about);
        info = about->lablAppInfo->text();
        size = about->size();
        parented = about->parentWidget() == form; // centred over the window, never behind it
        QTest::mouseClick(about->lablWeb, Qt::LeftButton);
        QTest::mouseClick(about->lablWeb, Qt::LeftButton);
        QVERIFY(about->isVisible()); // the link leaves the dialog open
        QTest::mouseClick(about->butnOk, Qt::LeftButton);
    });
    QTest::mouseClick(form->findChild<QToolButton*>("spbnHelp"), Qt::LeftButton);
    QCOMPARE(info, "Huelark - " + QString::fromLatin1(BuildInfo::Version)); // four numbers
    QCOMPARE(size, QSize(582, 378));
    QVERIFY(parented);
    QCOMPARE(desktop.opened.size(), 2);
    QCOMPARE(desktop.opened.at(0), ProductPageUrl());
    QVERIFY(desktop.opened.at(0).toLocalFile().endsWith("share/huelark/about.html"));
}

QTEST_MAIN(TestOutputs)
#include "tst_outputs.moc"
