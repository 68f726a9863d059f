#include "app/CommandLine.h"
#include "model/base/untGlobal.h"
#include "model/settings/SettingsStore.h"
#include "platform/Desktop.h"
#include "platform/SingleInstance.h"
#include "platform/SystemPalette.h"
#include "platform/TerminationSignals.h"
#include "platform/Translations.h"
#include "widgets/CollectionPanel.h"
#include "widgets/FrmMain.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    if (argc > 1)
        return RunCommandLine(argc, argv);

    QApplication app(argc, argv);
    InstallTranslations(app);
    SetWindowIdentity();

    // Only one Huelark writes the settings file: a second start hands over.
    TSingleInstance instance;
    const std::optional<QString> settingsFile = SettingsFileName();
    if (instance.claim(settingsFile ? *settingsFile + QStringLiteral(".lock") : QString()) ==
        TSingleInstance::TClaim::AlreadyRunning)
        return 0;

    UsePaletteForSystemColors();
    const std::unique_ptr<TDesktop> desktop = CreateSystemDesktop();
    TformMain formMain(*desktop);
    QObject::connect(&instance, &TSingleInstance::activationRequested, &formMain,
                     [&formMain] { formMain.BringToFront(); });
    // The answer goes back to the `huelark --import` that asked, which prints it.
    instance.setImportHandler([&formMain](const QString& path) {
        try {
            formMain.framCollection->ImportPalette(path);
            return QString();
        } catch (const AppError& error) {
            return QString::fromUtf8(error.what());
        }
    });
    CloseOnTerminationSignals(formMain, [&formMain] { formMain.close(); });
    formMain.show();
    return QApplication::exec();
}
