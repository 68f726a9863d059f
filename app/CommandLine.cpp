#include "app/CommandLine.h"

#include "BuildInfo.h"
#include "model/ColorFormats.h"
#include "model/SettingsStore.h"
#include "model/untGlobal.h"
#include "platform/Desktop.h"
#include "widgets/OnePick.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <cstdio>
#include <memory>
#include <optional>

namespace {

constexpr int Cancelled = 1;
constexpr int BadUsage = 2;
constexpr int Failed = 3;

QString Translated(const char* text)
{
    return QCoreApplication::translate("Huelark", text);
}

void PrintLine(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    std::fflush(stream);
}

int Refuse(const QString& message)
{
    PrintLine(stderr, QStringLiteral("huelark: %1\n").arg(message) +
                          Translated("Try 'huelark --help' for more information."));
    return BadUsage;
}

// The settings as the file holds them; the command line never writes it.
TSettingsLoad StoredSettings()
{
    const std::optional<QString> path = SettingsFileName();
    if (!path)
        return {};
    try {
        return ReadSettings(TIniDocument::Load(*path));
    } catch (const AppError& error) {
        PrintLine(stderr, QStringLiteral("huelark: %1").arg(QString::fromUtf8(error.what())));
        return {};
    }
}

// Lets the user pick one pixel and prints it in the format. Only the pick
// needs a window system: its GUI application follows the plain one, which
// has read the arguments by then.
int Pick(int argc, char* argv[], const TFormatChoice& format, int sampleSide)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        PrintLine(stderr, QStringLiteral("huelark: %1")
                              .arg(Translated("--pick needs a display: neither DISPLAY nor "
                                              "WAYLAND_DISPLAY is set")));
        return Failed;
    }
    QApplication app(argc, argv);
    SetWindowIdentity();
    const std::unique_ptr<TDesktop> desktop = CreateSystemDesktop();
    TOnePick pick(*desktop, sampleSide);
    QObject::connect(&pick, &TOnePick::picked, [&format](TColor color) {
        PrintLine(stdout, FormatColor(format, color));
        QCoreApplication::exit(0);
    });
    QObject::connect(&pick, &TOnePick::cancelled, [] { QCoreApplication::exit(Cancelled); });
    QObject::connect(&pick, &TOnePick::failed, [](const QString& message) {
        PrintLine(stderr, QStringLiteral("huelark: %1").arg(message));
        QCoreApplication::exit(Failed);
    });
    pick.start();
    return QCoreApplication::exec();
}

} // namespace

void SetWindowIdentity()
{
    QApplication::setApplicationName(QStringLiteral("Huelark"));
    QApplication::setOrganizationName(QStringLiteral("Vantrell"));
    QApplication::setApplicationDisplayName(QString::fromLatin1(AppTitle));
    QApplication::setDesktopFileName(QStringLiteral("com.vantrell.Huelark"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/logo@2x.png")));
}

int RunCommandLine(int argc, char* argv[])
{
    // Everything but a pick works without a display, in a plain terminal.
    std::optional<QCoreApplication> app(std::in_place, argc, argv);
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
    const QCommandLineOption pick(
        QStringLiteral("pick"),
        Translated("Pick one pixel with the magnifier and print its colour. Exits 1 when "
                   "the pick is cancelled."));
    const QCommandLineOption format(
        QStringLiteral("format"),
        Translated("The format --pick prints: a name from --list-formats, or a template "
                   "such as '{r}-{g}-{b}'. The default is html."),
        Translated("name|template"), QStringLiteral("html"));
    const QCommandLineOption listFormats(QStringLiteral("list-formats"),
                                         Translated("Print the names --format takes."));
    parser.addOptions({help, version, pick, format, listFormats});
    if (!parser.parse(QCoreApplication::arguments()))
        return Refuse(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return Refuse(
            Translated("unexpected argument '%1'").arg(parser.positionalArguments().constFirst()));
    if (parser.isSet(version)) {
        PrintLine(stdout,
                  QStringLiteral("huelark %1").arg(QString::fromLatin1(BuildInfo::Version)));
        return 0;
    }
    if (parser.isSet(help)) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    if (parser.isSet(format) && !parser.isSet(pick))
        return Refuse(Translated("--format goes with --pick"));

    const TSettingsLoad settings = StoredSettings();
    if (parser.isSet(listFormats)) {
        for (const QString& name : FormatNames(settings.formats))
            PrintLine(stdout, name);
        return 0;
    }
    if (parser.isSet(pick)) {
        const std::optional<TFormatChoice> choice =
            FindFormat(parser.value(format), settings.formats);
        if (!choice)
            return Refuse(Translated("unknown format '%1': give a name from --list-formats or a "
                                     "template with placeholders such as {hex}")
                              .arg(parser.value(format)));
        app.reset();
        return Pick(argc, argv, *choice, settings.window.sampleSide.value_or(1));
    }
    return Refuse(Translated("no action given"));
}
