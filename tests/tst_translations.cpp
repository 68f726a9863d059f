/*
 * Checks the main window's menu texts, the colour name prompt, the About dialog and a message box
 * against a fixed table in German or Spanish, and that a colour sheet has the same bytes with and
 * without translations. The language is read and the translators are installed once, before the
 * first window exists; each test then gets a new window over its own temporary settings. Dialogs
 * are read from callbacks while they are open, and compared only after they have closed. The
 * colour sheet test takes the translators out of the application and does not put them back, so it
 * has to run last.
 */
#include "FakeDesktop.h"
#include "ModalWatcher.h"
#include "TempSettingsHome.h"
#include "model/collection/ColorCollection.h"
#include "model/exchange/ColorSheet.h"
#include "platform/Translations.h"
#include "widgets/color/ColorPanel.h"
#include "widgets/common/Controls.h"
#include "widgets/dialogs/FrmAbout.h"
#include "widgets/dialogs/FrmInput.h"
#include "widgets/window/FrmMain.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTranslator>

// Runs once per language, LANGUAGE set by CTest: the window's texts come in
// that language, and what is a file format stays as it is.
class TestTranslations : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void menusShowTheLanguage();
    void promptAboutAndMessageBoxes();
    // Qt Test runs the slots in the order of their declaration: a test declared below this one
    // would find the window untranslated.
    void colourSheetIsTheSameInEveryLanguage();

private:
    // The expected text in the language under test.
    QString expected(const char* english) const;

    QString fLanguage;
    // Optional so that each test can build a new one in init() and drop it in cleanup().
    std::optional<TTempSettingsHome> settingsHome;
    TFakeDesktop desktop;
    TformMain* form = nullptr;
};

namespace {

struct TExpected {
    const char* english;
    const char* de;
    const char* es;
};

// Looked up by the exact English text, dots and mnemonic ampersands included: "&Cancel" is found,
// "Cancel" is not. The strings are UTF-8.
constexpr TExpected Texts[] = {
    {"Add Bookmark", "Lesezeichen hinzufügen", "Añadir marcador"},
    {"Export Palette...", "Palette exportieren...", "Exportar paleta..."},
    {"Tweak Color...", "Farbe anpassen...", "Ajustar color..."},
    {"Copy as", "Kopieren als", "Copiar como"},
    {"Add Color to Collection", "Farbe zur Sammlung hinzufügen", "Añadir color a la colección"},
    {"Name the color", "Benennen Sie die Farbe", "Dé un nombre al color"},
    {"&Cancel", "&Abbrechen", "&Cancelar"},
    {"Visit product website for more info", "Mehr auf der Produktseite",
     "Más información en la web del producto"},
    {"Clear all?", "Alles leeren?", "¿Vaciar todo?"},
    {"As on Screen", "Wie auf dem Bildschirm", "Como en pantalla"},
    {"&Yes", "&Ja", "&Sí"}, // Qt's own translation
};

} // namespace

QString TestTranslations::expected(const char* english) const
{
    // initTestCase() lets through only "de" and "es", so whatever is not German here is Spanish. A
    // text without a row ends the whole run instead of comparing with an empty string.
    for (const TExpected& text : Texts)
        if (qstrcmp(text.english, english) == 0)
            return QString::fromUtf8(fLanguage == "de" ? text.de : text.es);
    qFatal("no expected text for %s", english);
}

void TestTranslations::initTestCase()
{
    fLanguage = qEnvironmentVariable("LANGUAGE");
    // Skipping in initTestCase() skips every test of the class. The match is exact: "de_DE" is
    // skipped too.
    if (fLanguage != "de" && fLanguage != "es")
        QSKIP("run with LANGUAGE=de or LANGUAGE=es");
    InstallTranslations(*QCoreApplication::instance());
}

void TestTranslations::init()
{
    // Before the window, so that the window is built with the temporary settings in place.
    settingsHome.emplace();
    form = new TformMain(desktop);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
}

void TestTranslations::cleanup()
{
    // The reverse order of init(): the window goes while its temporary settings still exist.
    delete form;
    settingsHome.reset();
}

void TestTranslations::menusShowTheLanguage()
{
    QStringList library;
    for (const QAction* action : form->findChild<QMenu*>("pmnuLibrary")->actions())
        library << action->text();
    // On failure the message lists the menu's actual texts, joined by bars.
    QVERIFY2(library.contains(expected("Add Bookmark")), qPrintable(library.join('|')));
    QVERIFY(library.contains(expected("Export Palette...")));
    QCOMPARE(form->findChild<QAction*>("actnTweakColor")->text(), expected("Tweak Color..."));
    QCOMPARE(form->findChild<QAction*>("actnValuesScreen")->text(), expected("As on Screen"));
    QCOMPARE(form->findChild<QMenu*>("pmnuCopyAs")->title(), expected("Copy as"));
}

void TestTranslations::promptAboutAndMessageBoxes()
{
    form->framColor->DoSetColor(690687);
    QString title, prompt, cancel;
    {
        // The watcher has to exist before the click that opens the dialog, and lives until the end
        // of the block. The callback only copies texts and closes the dialog: a failing QCOMPARE
        // in it would return from the lambda alone, before the dialog is closed.
        const auto answer = WhenModalShows([&](QWidget* modal) {
            auto* input = qobject_cast<TformInput*>(modal);
            title = input->windowTitle();
            prompt = input->lablPrompt->text();
            cancel = input->butnCancel->text();
            input->reject();
        });
        QTest::mouseClick(form->findChild<QToolButton*>("spbnAddtoLibrary"), Qt::LeftButton);
    }
    QCOMPARE(title, expected("Add Color to Collection"));
    QCOMPARE(prompt, expected("Name the color"));
    QCOMPARE(cancel, expected("&Cancel"));

    QString web;
    {
        const auto about = WhenModalShows([&](QWidget* modal) {
            web = qobject_cast<TformAbout*>(modal)->lablWeb->text();
            modal->close();
        });
        QTest::mouseClick(form->findChild<QToolButton*>("spbnHelp"), Qt::LeftButton);
    }
    QCOMPARE(web, expected("Visit product website for more info"));

    QString question, yes;
    {
        const auto box = WhenModalShows([&](QWidget* modal) {
            auto* message = qobject_cast<QMessageBox*>(modal);
            question = message->text();
            yes = message->button(QMessageBox::Yes)->text();
            // Answers No, which closes the box without agreeing to the clearing.
            message->button(QMessageBox::No)->click();
        });
        form->findChild<QAction*>("actnClearColorItems")->trigger();
    }
    QCOMPARE(question, expected("Clear all?"));
    QCOMPARE(yes, expected("&Yes"));
}

void TestTranslations::colourSheetIsTheSameInEveryLanguage()
{
    TColorCollection collection;
    collection.AddObject({BookmarkColorValue, "Reds"});
    collection.AddObject({0x3333CC, "Brick"});
    collection.AddObject({-16777201, "Face"});
    // Made while the translators are still installed; the same document is made again below
    // without them.
    const QByteArray translated = ColorSheetBytes(ColorSheetDocument("Sheet", collection), true);
    for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>())
        QCoreApplication::removeTranslator(translator);
    QCOMPARE(ColorSheetBytes(ColorSheetDocument("Sheet", collection), true), translated);
    // removeTranslator() neither deletes a translator nor changes its parent, so those removed are
    // still found as children. An empty list would mean that nothing was removed and the
    // comparison above proved nothing.
    QVERIFY(!QCoreApplication::instance()->findChildren<QTranslator*>().isEmpty()); // it had them
}

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
