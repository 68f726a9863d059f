/*
 * Starts the main window against a settings file prepared by the test and checks what it restores,
 * what it writes when it ends and which problems it reports. A test usually calls writeSettings,
 * then start, changes the window or its collection, ends the window and compares the whole file
 * through readSettings. The order matters: the file has to be there before start, and a handler
 * for an expected message box before the step that opens it. init and cleanup renew the settings
 * home around each test, and data rows count as tests too.
 */
#include "FakeDesktop.h"
#include "LockedFolder.h"
#include "ModalWatcher.h"
#include "TempSettingsHome.h"
#include "model/collection/ColorCollection.h"
#include "widgets/collection/ColorListBox.h"
#include "widgets/window/FrmMain.h"

#include <QDir>
#include <QTest>
#include <QToolButton>

class TestWindowState : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void firstStartWithoutFile();
    void restore_data();
    void restore();
    void endWritesStateAndCollection();
    void badValueReportedOnceAndSkipped();
    void unwritableFileReportedAtTheEnd();

private:
    void writeSettings(const QString& text);
    QString readSettings();
    TformMain* start();
    // Reaches the window's own collection through the list box that shows it, so colours added
    // here are the ones the window saves.
    TColorCollection* collection(TformMain* form)
    {
        return qobject_cast<TColorCollection*>(
            form->findChild<TColorListBox*>("lsbxColorLibrary")->model());
    }

    std::optional<TTempSettingsHome> settingsHome;
    TFakeDesktop desktop;
};

void TestWindowState::init()
{
    settingsHome.emplace();
}

void TestWindowState::cleanup()
{
    settingsHome.reset();
}

// The QFile goes out of scope on return, which flushes and closes it before the window reads it. A
// failed QVERIFY returns from this helper alone; the calling test goes on, already marked as
// failed.
void TestWindowState::writeSettings(const QString& text)
{
    QDir().mkpath(QFileInfo(settingsHome->settingsFile()).absolutePath());
    QFile file(settingsHome->settingsFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

// A missing file and an empty one both give an empty string, so a test for absence has to ask
// QFile::exists, as firstStartWithoutFile does.
QString TestWindowState::readSettings()
{
    QFile file(settingsHome->settingsFile());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The caller owns the window and has to destroy it before the test ends.
TformMain* TestWindowState::start()
{
    auto* form = new TformMain(desktop);
    form->show();
    return form;
}

void TestWindowState::firstStartWithoutFile()
{
    std::unique_ptr<TformMain> form(start());
    QCOMPARE(form->pos(), QPoint(560, 201));
    QCOMPARE(form->size(), QSize(155, 245));
    QCOMPARE(form->findChild<QToolButton*>("spbnShrink")->text(), QStringLiteral(">>"));
    QCOMPARE(collection(form.get())->Count(), 0);
    QVERIFY(!QFile::exists(settingsHome->settingsFile())); // nothing written before the end
}

// Expected places refer to an 800 x 600 screen, and whatever a row leaves out or spoils falls back
// to 560, 201, 155 x 245. The "<<" caption goes with the wide state of 375 pixels, ">>" with the
// narrow one.
void TestWindowState::restore_data()
{
    QTest::addColumn<QString>("formMain");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("shrinkCaption");
    QTest::newRow("position, height and wide state")
        << "Left=300\nTop=120\nHeight=400\nspbnShrink.Tag=200" << QRect(300, 120, 375, 400) << "<<";
    QTest::newRow("height below the limit") << "Height=100" << QRect(560, 201, 155, 245) << ">>";
    QTest::newRow("tag neither 0 nor 200: narrow")
        << "spbnShrink.Tag=7" << QRect(560, 201, 155, 245) << ">>";
    QTest::newRow("unreadable entries ignored")
        << "Left=abc\nTop=\nHeight=tall\nspbnShrink.Tag=x" << QRect(560, 201, 155, 245) << ">>";
    QTest::newRow("taller than the screen: as tall as the screen")
        << "Height=99999999" << QRect(560, 201, 155, 600) << ">>";
    QTest::newRow("off every screen: back on the nearest")
        << "Left=9000\nTop=150" << QRect(800 - 155, 150, 155, 245) << ">>";
    // 2147483647 is the largest int, so adding the window's size to it would overflow. The
    // expected corner is 645, 355, with the window flush in the lower right.
    QTest::newRow("the largest place there is: on the screen, nothing overflows")
        << "Left=2147483647\nTop=2147483647" << QRect(800 - 155, 600 - 245, 155, 245) << ">>";
}

void TestWindowState::restore()
{
    QFETCH(QString, formMain);
    QFETCH(QRect, geometry);
    QFETCH(QString, shrinkCaption);
    writeSettings("[formMain]\n" + formMain + "\n");
    std::unique_ptr<TformMain> form(start());
    QCOMPARE(form->geometry(), geometry);
    QCOMPARE(form->findChild<QToolButton*>("spbnShrink")->text(), shrinkCaption);
}

void TestWindowState::endWritesStateAndCollection()
{
    writeSettings("; mine\n[Mine]\nkeep=me\n[Colors]\nReds=-100\nBrick=3355596\n");
    // A plain pointer, because the window has to be closed and deleted before the file is
    // compared.
    TformMain* form = start();
    QCOMPARE(collection(form)->Count(), 2);
    collection(form)->AddObject({5275647, QStringLiteral("Coral")});
    form->SetExpanded(true);
    form->move(200, 100);
    form->close();
    delete form;
    // Sections the window does not know stay in front untouched; [formMain] is new and comes
    // before [Colors], where the added colour is last.
    QCOMPARE(readSettings(),
             QStringLiteral("; mine\n[Mine]\nkeep=me\n[formMain]\nHeight=245\nLeft=200\nTop=100\n"
                            "spbnShrink.Tag=200\n[Colors]\nReds=-100\nBrick=3355596\n"
                            "Coral=5275647\n"));
}

void TestWindowState::badValueReportedOnceAndSkipped()
{
    writeSettings("[Colors]\nA=1\nB=42abc\nC=\nD=4\n");
    QString message;
    // Set up before start, as the message box appears while the window is starting and would
    // otherwise wait for an answer.
    const auto watcher = CloseNextMessageBox(&message);
    std::unique_ptr<TformMain> form(start());
    // The empty value of C is unreadable too, but just the first bad value is named.
    QCOMPARE(message, QStringLiteral("'42abc' is not a valid integer value."));
    QCOMPARE(collection(form.get())->Count(), 2);
    QCOMPARE(collection(form.get())->Objects(1).fCaption, QStringLiteral("D"));
    // Destroying the window is enough to have the file written; there is no close() here. Both
    // unreadable lines return to their old places.
    form.reset();
    QCOMPARE(readSettings(), QStringLiteral("[formMain]\nHeight=245\nLeft=560\nTop=201\n"
                                            "spbnShrink.Tag=0\n[Colors]\nA=1\nB=42abc\nC=\nD=4\n"));
}

void TestWindowState::unwritableFileReportedAtTheEnd()
{
    const QString original = QStringLiteral("[Colors]\nA=1\n");
    writeSettings(original);
    TformMain* form = start();
    collection(form)->AddObject({2, QStringLiteral("B")});
    const QString file = settingsHome->settingsFile();
    // Locked after the window has started, so that reading works and just the write at the end
    // fails. The lock is released when the test returns, before cleanup resets the settings home.
    const TLockedFolder locked(QFileInfo(file).absolutePath(), file);
    if (!locked.locked()) {
        delete form;
        QSKIP("cannot take the right to write here away");
    }
    QString message;
    const auto watcher = CloseNextMessageBox(&message);
    form->close();
    delete form;
    // The system's reason follows: root's read-only folder is an immutable one.
    QVERIFY2(message.startsWith("Unable to write to " + file + ": ") && message.endsWith('.') &&
                 message.size() > QString("Unable to write to " + file + ": .").size(),
             qPrintable(message));
    // The failed write has to leave the old file whole, without the added colour B.
    QCOMPARE(readSettings(), original);
}

QTEST_MAIN(TestWindowState)
#include "tst_windowstate.moc"
