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
#include <QScopeGuard>
#include <QTest>

class TestLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void defaultFontKeepsTheWindow_data();
    void defaultFontKeepsTheWindow();
    void largeDesktopFontGrowsTheWindow_data();
    void largeDesktopFontGrowsTheWindow();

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
    const QImage held =
        QImage(QFINDTESTDATA("fixtures/" + name)).convertToFormat(QImage::Format_RGB32);
    if (shown != held) {
        const QString kept = QDir::temp().filePath(name);
        shown.save(kept);
        QFAIL(qPrintable(
            QStringLiteral("the window differs from fixtures/%1; it is in %2").arg(name, kept)));
    }
}

// Desktop fonts past the largest usual default (11 pt), each size's lengths
// rounded on their own: the widths, the least height and the swatch.
void TestLayout::largeDesktopFontGrowsTheWindow_data()
{
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("narrow");
    QTest::addColumn<int>("wide");
    QTest::addColumn<int>("height");
    QTest::addColumn<QSize>("swatch");
    QTest::newRow("12 pt (KDE's 12)") << 12.0 << 168 << 408 << 266 << QSize(80, 49);
    QTest::newRow("13.75 pt (GNOME's Large Text)") << 13.75 << 192 << 468 << 304 << QSize(91, 56);
    QTest::newRow("14 pt (KDE's 14)") << 14.0 << 195 << 475 << 310 << QSize(93, 57);
    QTest::newRow("16.5 pt, one and a half times") << 16.5 << 229 << 559 << 364 << QSize(110, 68);
    QTest::newRow("22 pt, held at one and a half") << 22.0 << 229 << 559 << 364 << QSize(110, 68);
}

// A larger desktop font, as a platform theme hands it over (the CTest entry
// under Xvfb with KDE's font setting, whose size is the row that runs there)
// or, on the offscreen platform, as the application's font: every control
// grows with it, every text fits its control, and the height kept grows too.
void TestLayout::largeDesktopFontGrowsTheWindow()
{
    QFETCH(double, points);
    QFETCH(int, narrow);
    QFETCH(int, wide);
    QFETCH(int, height);
    QFETCH(QSize, swatch);
    const QFont before = QApplication::font();
    const QByteArray given = qgetenv("HUELARK_DESKTOP_FONT_POINTS");
    if (given.isEmpty()) {
        QFont large = before;
        large.setPointSizeF(points);
        QApplication::setFont(large);
    } else if (given.toDouble() != points) {
        QSKIP("the platform theme gives another row's size");
    } else {
        QCOMPARE(QApplication::font().pointSizeF(), points); // the theme's
    }
    const auto restore = qScopeGuard([&] { QApplication::setFont(before); });

    for (const bool expanded : {false, true}) {
        std::unique_ptr<TformMain> form = Shown(expanded);
        QCOMPARE(form->width(), expanded ? wide : narrow);
        QCOMPARE(form->minimumHeight(), height);
        QCOMPARE(form->findChild<QWidget*>("panlColor")->size(), swatch);
        for (const TColor widest : {0xFFFFFF, 2 << 16, int(0x80000000), int(0xDDDDDDDD)}) {
            form->findChild<TColorPanel*>()->ChooseColor(widest);
            for (QWidget* control : form->findChildren<QWidget*>()) {
                if (!control->isVisible())
                    continue;
                QString text;
                int room = control->contentsRect().width();
                if (auto* label = qobject_cast<QLabel*>(control))
                    text = label->text();
                else if (auto* button = qobject_cast<QAbstractButton*>(control))
                    text = button->text();
                else if (auto* edit = qobject_cast<QLineEdit*>(control))
                    text = edit->text(), room -= 4; // the line edit's own side margins
                if (text.isEmpty())
                    continue;
                const QFontMetrics metrics = control->fontMetrics();
                QVERIFY2(metrics.horizontalAdvance(text) <= room &&
                             metrics.height() <= control->contentsRect().height(),
                         qPrintable(QStringLiteral("%1: \"%2\" in %3 x %4")
                                        .arg(control->objectName(), text)
                                        .arg(control->contentsRect().width())
                                        .arg(control->contentsRect().height())));
            }
        }
        form->close();
        form.reset();
        QFile file(settingsHome->settingsFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY2(file.readAll().contains("Height=" + QByteArray::number(height) + '\n'),
                 "the height kept, grown");
    }
}

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
