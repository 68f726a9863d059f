#include "app/CommandLine.h"
#include "model/base/untGlobal.h"
#include "model/settings/SettingsStore.h"
#include "platform/Desktop.h"
#include "platform/FontConfigLoad.h"
#include "platform/SystemPalette.h"
#include "platform/Translations.h"
#include "platform/session/SingleInstance.h"
#include "platform/session/TerminationSignals.h"
#include "widgets/common/Controls.h"
#include "widgets/dialogs/ErrorBox.h"
#include "widgets/window/FrmMain.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QScopeGuard>
#include <QTimer>
#include <cstdio>

#include <malloc.h>
#include <unistd.h>

namespace {

// Said on standard error; a refusal also in a box when nobody reads that (a
// start from the desktop's menu).
void Tell(const QString& message, bool refusal)
{
    std::fprintf(stderr, "huelark: %s\n", message.toLocal8Bit().constData());
    if (refusal && !::isatty(STDERR_FILENO))
        ShowErrorBox(nullptr, message);
}

} // namespace

int main(int argc, char* argv[])
{
    // Qt parses the display's profile for its own use and warns about a
    // damaged one; the program's own note says what that means for a pick.
    // QT_LOGGING_RULES still overrides this.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.icc.warning=false"));
    if (argc > 1)
        return RunCommandLine(argc, argv);

    // The window's few threads share one heap: a heap of a thread's own keeps
    // the pages of what the thread freed (the font thread's, 0.3 MiB).
    mallopt(M_ARENA_MAX, 1);
    // Begun before Qt connects to the display, which takes long enough for it.
    TFontConfigLoad fonts;
    QApplication app(argc, argv);
    // Qt's font database and the stand-ins for the window's fonts (the
    // designed one, and the desktop's that a field starts with) beside the
    // claim; the thread ends before the application does.
    fonts.prepare({DesignFont(9), QGuiApplication::font()});
    const auto fontsPrepared = qScopeGuard([&fonts] { fonts.finish(); });
    InstallTranslations(app);
    SetWindowIdentity();

    // Only the window that holds the settings file's lock writes it: a second
    // start hands over to it, or says why it cannot.
    TSingleInstance instance(SettingsFileName());
    switch (instance.claim()) {
    case TSingleInstance::TClaim::AlreadyRunning:
        return 0;
    case TSingleInstance::TClaim::Refused:
        Tell(instance.message(), true);
        return 3;
    case TSingleInstance::TClaim::First:
        if (!instance.message().isEmpty())
            Tell(instance.message(), false);
        break;
    }

    UsePaletteForSystemColors();
    const std::unique_ptr<TDesktop> desktop = CreateSystemDesktop(TThemeQuestion::Now);
    fonts.awaitConfig();
    TformMain formMain(*desktop);
    QObject::connect(&instance, &TSingleInstance::activationRequested, &formMain,
                     [&formMain] { formMain.BringToFront(); });
    instance.setRecentColorHandler(
        [&formMain](TColor color, qint64 when) { formMain.RememberHandedOver(color, when); });
    // The answer goes back to the `huelark --import` that asked, which prints it.
    instance.setImportHandler([&formMain](const QString& path, qint64 deadline) {
        try {
            formMain.ImportHandedOver(path, deadline);
            return QString();
        } catch (const AppError& error) {
            return QString::fromUtf8(error.what());
        }
    });
    CloseOnTerminationSignals(formMain, [&formMain] { formMain.close(); });
    formMain.show();
    // The icon is for the desktop's task switcher, which reads it whenever it
    // changes: decoding it can wait until the window is on its way.
    QTimer::singleShot(0, &formMain, &SetWindowIcon);
    const int result = QApplication::exec();
    // The window has ended: its last write (and any error box about it) is
    // still to come, and nothing handed over now would reach the file.
    instance.setImportHandler([](const QString&, qint64) {
        return QCoreApplication::translate("main", "the window is closing");
    });
    return result;
}
