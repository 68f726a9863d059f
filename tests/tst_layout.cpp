// The window's layout: at the desktop's default font, today's window pixel
// for pixel; at a larger desktop font, a window grown with it where every
// text fits its control.
#include "FakeDesktop.h"
#include "TempSettingsHome.h"
#include "model/color/Color.h"
#include "widgets/color/ColorPanel.h"
#include "widgets/window/FrmMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

class TestLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void defaultFontKeepsTheWindow_data();
    void defaultFontKeepsTheWindow();

private:
    // The window with a current colour and a collection of three rows.
    std::unique_ptr<TformMain> Shown(bool wide);

    std::optional<TTempSettingsHome> settingsHome;
    TFakeDesktop desktop;
};

void TestLayout::init()
{
    settingsHome.emplace();
    QDir().mkpath(QFileInfo(settingsHome->settingsFile()).absolutePath());
    QFile file(settingsHome->settingsFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Colors]\nWarm=-100\nTomato=4678655\nSky blue=15780518\n");
}

void TestLayout::cleanup()
{
    settingsHome.reset();
}

std::unique_ptr<TformMain> TestLayout::Shown(bool wide)
{
    auto form = std::make_unique<TformMain>(desktop);
    form->show();
    if (wide)
        form->findChild<QAbstractButton*>("spbnShrink")->click();
    form->findChild<TColorPanel*>()->ChooseColor(ColorFromRgb(255, 137, 10));
    return form;
}

void TestLayout::defaultFontKeepsTheWindow_data()
{
    QTest::addColumn<bool>("wide");
    QTest::newRow("narrow") << false;
    QTest::newRow("wide") << true;
}

void TestLayout::defaultFontKeepsTheWindow()
{
    QFETCH(bool, wide);
    const std::unique_ptr<TformMain> form = Shown(wide);
    const QImage shown = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString name = QStringLiteral("window-%1.png").arg(wide ? "wide" : "narrow");
    const QImage held = QImage(QFINDTESTDATA("fixtures/" + name)).convertToFormat(QImage::Format_RGB32);
    if (shown != held) {
        const QString kept = QDir::temp().filePath(name);
        shown.save(kept);
        QFAIL(qPrintable(QStringLiteral("the window differs from fixtures/%1; it is in %2")
                             .arg(name, kept)));
    }
}

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
