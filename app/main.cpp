#include "BuildInfo.h"
#include "model/SettingsStore.h"
#include "model/untGlobal.h"
#include "platform/Desktop.h"
#include "platform/SingleInstance.h"
#include "platform/SystemPalette.h"
#include "platform/TerminationSignals.h"
#include "widgets/FrmMain.h"

#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>

namespace {

constexpr int BadUsage = 2;

QString Translated(const char* text)
{
    return QCoreApplication::translate("Huelark", text);
}

// Answers --help and --version, and refuses anything else, before any window
// system is needed, so these work in a plain terminal too.
int RunCommandLine(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("huelark"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(BuildInfo::Version));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        Translated("Huelark picks colours from anywhere on the screen and keeps a named "
                   "collection of them.\nStarted without arguments, it opens its window."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  Translated("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     Translated("Show the version and exit."));
    parser.addOption(help);
    parser.addOption(version);
    if (!parser.parse(QCoreApplication::arguments())) {
        std::fprintf(stderr, "huelark: %s\nTry 'huelark --help' for more information.\n",
                     qPrintable(parser.errorText()));
        return BadUsage;
    }
    if (parser.isSet(version)) {
        std::printf("huelark %s\n", BuildInfo::Version);
        return 0;
    }
    if (parser.isSet(help)) {
        std::printf("%s", qPrintable(parser.helpText()));
        return 0;
    }
    std::fprintf(stderr,
                 "huelark: unexpected argument '%s'\nTry 'huelark --help' for more information.\n",
                 qPrintable(parser.positionalArguments().value(0)));
    return BadUsage;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc > 1)
        return RunCommandLine(argc, argv);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Huelark"));
    QApplication::setOrganizationName(QStringLiteral("Vantrell"));
    QApplication::setApplicationDisplayName(QString::fromLatin1(AppTitle));
    QApplication::setDesktopFileName(QStringLiteral("com.vantrell.Huelark"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/logo@2x.png")));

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
    CloseOnTerminationSignals(formMain, [&formMain] { formMain.close(); });
    formMain.show();
    return QApplication::exec();
}
