#include "app/CommandLine.h"

#include "BuildInfo.h"
#include "model/base/FileText.h"
#include "model/base/untGlobal.h"
#include "model/collection/ColorCollection.h"
#include "model/color/ColorFormats.h"
#include "model/exchange/ColorSheet.h"
#include "model/exchange/PaletteFile.h"
#include "model/settings/HistoryStore.h"
#include "model/settings/SafeFile.h"
#include "model/settings/SettingsStore.h"
#include "platform/Desktop.h"
#include "platform/DisplayProfiles.h"
#include "platform/DisplayReach.h"
#include "platform/Translations.h"
#include "platform/session/SingleInstance.h"
#include "widgets/common/Controls.h"
#include "widgets/dropper/OnePick.h"

#include <QApplication>
#include <QClipboard>
#include <QCommandLineParser>
#include <QDateTime>
#include <QFileInfo>
#include <QIcon>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int Cancelled = 1;
constexpr int BadUsage = 2;
constexpr int Failed = 3;

void PrintLine(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    std::fflush(stream);
}

// A message of the program's own on standard error.
void Complain(const QString& message)
{
    PrintLine(stderr, QStringLiteral("huelark: %1").arg(message));
}

int Refuse(const QString& message)
{
    Complain(message + u'\n' + THuelark::tr("Try 'huelark --help' for more information."));
    return BadUsage;
}

// The settings as the file holds them; of the command line, only an import
// and a pick's place among the recent colours write the file, through its writer.
TSettingsLoad StoredSettings()
{
    const std::optional<QString> path = SettingsFileName();
    if (!path)
        return {};
    try {
        return ReadSettings(TIniDocument::Load(*path));
    } catch (const AppError& error) {
        Complain(QString::fromUtf8(error.what()));
        return {};
    }
}

// Where a pick that keeps its answer on the clipboard tells the command how
// it ended (its exit code, one byte); none for a plain pick.
using TKeeper = std::optional<int>;

// The pick has ended with `code`: a plain pick ends the loop. One that keeps
// its answer on the clipboard tells the command, puts its overlay away, leaves
// the terminal (a shell that reads the answer waits for every writer of its
// pipe) and, when it has the clipboard, serves it until something else is
// copied.
void Answered(int code, TKeeper keeper, QObject* pick)
{
    if (!keeper) {
        QCoreApplication::exit(code);
        return;
    }
    pick->deleteLater();
    std::fflush(nullptr);
    const auto told = static_cast<char>(code);
    while (write(*keeper, &told, 1) < 0 && errno == EINTR) {
    }
    close(*keeper);
    const int nowhere = open("/dev/null", O_RDWR | O_CLOEXEC);
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        dup2(nowhere, stream);
    close(nowhere);
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (code != 0 || !clipboard->ownsClipboard()) {
        QCoreApplication::exit(code);
        return;
    }
    QObject::connect(clipboard, &QClipboard::changed, clipboard,
                     [clipboard](QClipboard::Mode mode) {
                         if (mode == QClipboard::Clipboard && !clipboard->ownsClipboard())
                             QCoreApplication::exit(0);
                     });
}

// The picked colour goes to the head of the recent ones; a pick that cannot
// be kept there is still the pick it was, and says so.
void RememberPick(TColor color)
{
    const std::optional<QString> settingsPath = SettingsFileName();
    if (!settingsPath)
        return;
    const qint64 when = QDateTime::currentMSecsSinceEpoch();
    try {
        TSingleInstance::RememberThroughWriter(*settingsPath, color, when, [&] {
            RememberInSettingsFile(*settingsPath, color, when);
        });
    } catch (const AppError& error) {
        Complain(QString::fromUtf8(error.what()));
    }
}

// The pick in the application: its answer printed (and copied where a
// keeper waits for it), the exit code returned.
int PickInApplication(const TFormatChoice& format, const TSettingsLoad& settings, TValues values,
                      TKeeper keeper)
{
    const std::unique_ptr<TDesktop> desktop = CreateSystemDesktop();
    TDisplayProfiles profiles(*desktop);
    profiles.setChosen(settings.profiles);
    profiles.setValues(values);
    // Owned here unless a keeper has put it away before.
    QObject owner;
    auto* pick = new TOnePick(*desktop, profiles,
                              {OfferedZoom(settings.window.zoom.value_or(MagnifierZoom)),
                               settings.window.sampleSide.value_or(1)},
                              &owner);
    QObject::connect(pick, &TOnePick::picked, [&, pick](const TReading& color) {
        for (const QString& note : profiles.leftOut())
            Complain(note);
        const QString text = FormatColor(format, color.color, color.exact);
        int code = 0;
        if (keeper) {
            // Now, while the overlay's click is the latest input: a Wayland
            // compositor takes the clipboard only with it.
            try {
                desktop->setClipboardText(text);
            } catch (const AppError& error) {
                Complain(QString::fromUtf8(error.what()));
                code = Failed;
            }
        }
        PrintLine(stdout, text);
        std::fflush(stdout);
        RememberPick(color.color);
        Answered(code, keeper, pick);
    });
    QObject::connect(pick, &TOnePick::cancelled,
                     [keeper, pick] { Answered(Cancelled, keeper, pick); });
    QObject::connect(pick, &TOnePick::failed, [keeper, pick](const QString& message) {
        Complain(message);
        Answered(Failed, keeper, pick);
    });
    // Started from the event loop: a pick that fails at once (a screen that
    // cannot be read) ends the loop, which an exit before it would not.
    QMetaObject::invokeMethod(pick, &TOnePick::start, Qt::QueuedConnection);
    return QCoreApplication::exec();
}

// Lets the user pick one pixel and prints it in the format. Only the pick
// needs a window system: its GUI application follows the plain one, which
// has read the arguments by then.
int Pick(int argc, char* argv[], const TFormatChoice& format, const TSettingsLoad& settings,
         TValues values, bool copy)
{
    if (const std::optional<QString> problem = UnreachableDisplay()) {
        Complain(*problem);
        return Failed;
    }
    TKeeper keeper;
    if (copy) {
        // The clipboard needs an owner once the command has ended, as xclip
        // and wl-copy leave one: the pick goes on in a child, forked while
        // the process has no thread and no window yet, which says through a
        // pipe how it ended and then serves the clipboard.
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) {
            Complain(THuelark::tr("no pipe to the pick (%1)")
                         .arg(QString::fromLocal8Bit(strerror(errno))));
            return Failed;
        }
        const pid_t child = fork();
        if (child < 0) {
            Complain(THuelark::tr("no process for the pick (%1)")
                         .arg(QString::fromLocal8Bit(strerror(errno))));
            return Failed;
        }
        if (child > 0) {
            close(ends[1]);
            char told = 0;
            ssize_t got = 0;
            while ((got = read(ends[0], &told, 1)) < 0 && errno == EINTR) {
            }
            close(ends[0]);
            if (got == 1)
                return told;
            // Ended without a word: a crash, which its own report names.
            int status = 0;
            waitpid(child, &status, 0);
            return Failed;
        }
        close(ends[0]);
        setsid(); // a terminal that closes takes no clipboard with it
        keeper = ends[1];
    }
    QApplication app(argc, argv);
    InstallTranslations(app);
    SetWindowIdentity();
    SetWindowIcon();
    const int result = PickInApplication(format, settings, std::move(values), keeper);
    // The answer is out, and nothing is left to write or remove. Qt 6.4's
    // Wayland connection now and then never finishes going down (its event
    // thread waits for a read that no thread will make), and a script that
    // waits for the pick would wait with it: the process ends here, without
    // the toolkit's own teardown.
    std::fflush(nullptr);
    std::_Exit(result);
}

// Writes the collection the settings file keeps, as a palette or the sheet.
int Export(const QString& path)
{
    const bool sheet =
        QFileInfo(path).suffix().compare(QStringLiteral("html"), Qt::CaseInsensitive) == 0;
    const std::optional<TPaletteFormat> format = PaletteFormatOf(path);
    if (!sheet && !format)
        return Refuse(THuelark::tr("%1: the extension names no format Huelark writes (.gpl, .ase, "
                                   ".css, .json, .html)")
                          .arg(path));
    const std::optional<QString> settingsPath = SettingsFileName();
    try {
        TColorCollection collection;
        if (settingsPath)
            LoadSavedCollection(*settingsPath, collection);
        const QString title = FileNameWithoutExt(path);
        if (sheet)
            WriteExportFile(ColorSheetTarget(path),
                            ColorSheetBytes(ColorSheetDocument(title, collection), LocaleIsUtf8()));
        else
            WritePaletteFile(path, *format, PaletteOf(collection, title));
    } catch (const AppError& error) {
        Complain(QString::fromUtf8(error.what()));
        return Failed;
    }
    return 0;
}

// Adds a palette file to the running window's collection, or to the settings
// file when no Huelark runs; the file is read whole first either way.
int Import(const QString& path)
{
    if (!PaletteFormatOf(path))
        return Refuse(THuelark::tr("%1: the extension names no format Huelark reads (.gpl, .ase, "
                                   ".css, .json)")
                          .arg(path));
    const QString absolute = QFileInfo(path).absoluteFilePath();
    try {
        const TPalette palette = ReadPaletteFile(absolute);
        const std::optional<QString> settingsPath = SettingsFileName();
        if (!settingsPath)
            throw AppError(THuelark::tr("Neither XDG_CONFIG_HOME nor HOME names a folder, so there "
                                        "is no collection to import into"));
        TSingleInstance::ImportThroughWriter(
            *settingsPath, absolute, [&] { ImportIntoSettingsFile(*settingsPath, palette); });
        for (const QString& note : palette.notes)
            PrintLine(stderr, THuelark::tr("huelark: left out %1").arg(note));
    } catch (const AppError& error) {
        Complain(QString::fromUtf8(error.what()));
        return Failed;
    }
    return 0;
}

} // namespace

void SetWindowIdentity()
{
    QApplication::setApplicationName(QStringLiteral("Huelark"));
    QApplication::setOrganizationName(QStringLiteral("Vantrell"));
    QApplication::setApplicationDisplayName(QString::fromLatin1(AppTitle));
    QApplication::setDesktopFileName(QStringLiteral("com.vantrell.Huelark"));
}

void SetWindowIcon()
{
    QApplication::setWindowIcon(
        QIcon(QPixmap::fromImage(PngResource(QStringLiteral(":/logo@2x.png")))));
}

int RunCommandLine(int argc, char* argv[])
{
    // Everything but a pick works without a display, in a plain terminal.
    std::optional<QCoreApplication> app(std::in_place, argc, argv);
    InstallTranslations(*app);
    QCoreApplication::setApplicationName(QStringLiteral("huelark"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(BuildInfo::Version));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        THuelark::tr("Huelark picks colors from anywhere on the screen and keeps a named "
                     "collection of them.\nStarted without arguments, it opens its window; "
                     "otherwise give one action.\nExit codes: 0 done, 1 pick cancelled, 2 wrong "
                     "usage (also an extension that names no format), 3 failed."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  THuelark::tr("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     THuelark::tr("Show the version and exit."));
    const QCommandLineOption pick(
        QStringLiteral("pick"),
        THuelark::tr("Pick one pixel with the magnifier and print its color. Exits 1 when "
                     "the pick is cancelled."));
    const QCommandLineOption format(
        QStringLiteral("format"),
        THuelark::tr(
            "The format --pick and --history print: a name from --list-formats, or a template "
            "such as '{r}-{g}-{b}'. The default is html."),
        THuelark::tr("name|template"), QStringLiteral("html"));
    const QCommandLineOption values(
        QStringLiteral("values"),
        THuelark::tr("How --pick reads the color: screen (as the display shows it) or srgb "
                     "(converted from the display's profile). The default is the window's "
                     "choice."),
        QStringLiteral("screen|srgb"));
    const QCommandLineOption copy(
        QStringLiteral("copy"),
        THuelark::tr("With --pick: copy the color to the clipboard too, where it stays after "
                     "the command has ended, until something else is copied."));
    const QCommandLineOption history(
        QStringLiteral("history"),
        THuelark::tr("Print the recent colors, most recent first, one a line, in --format."));
    const QCommandLineOption listFormats(QStringLiteral("list-formats"),
                                         THuelark::tr("Print the names --format takes."));
    const QCommandLineOption exportTo(
        QStringLiteral("export"),
        THuelark::tr("Write the saved collection to the file, in the format its extension names: "
                     ".gpl, .ase, .css, .json, or .html for the color sheet."),
        THuelark::tr("file"));
    const QCommandLineOption importFrom(
        QStringLiteral("import"),
        THuelark::tr("Add a palette file (.gpl, .ase, .css, .json) to the collection: to the "
                     "running window, or else to the settings file."),
        THuelark::tr("file"));
    parser.addOptions(
        {help, version, pick, format, values, copy, history, listFormats, exportTo, importFrom});
    // Qt reads the arguments as UTF-8: bytes that are not would reach the
    // file system as other bytes, naming another file.
    for (int i = 1; i < argc; ++i) {
        const QByteArray given(argv[i]);
        if (QFile::encodeName(QFile::decodeName(given)) != given)
            return Refuse(THuelark::tr("'%1' is not valid UTF-8, and Huelark takes file names "
                                       "and values as UTF-8: rename the file, or give a link "
                                       "to it whose name is")
                              .arg(QFile::decodeName(given)));
    }
    if (!parser.parse(QCoreApplication::arguments()))
        return Refuse(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return Refuse(THuelark::tr("unexpected argument '%1'")
                          .arg(parser.positionalArguments().constFirst()));
    // One action a call: a script that chains two learns it at once, before
    // anything is done, rather than from a file that was never written.
    const qsizetype actions = parser.values(exportTo).size() + parser.values(importFrom).size() +
                              (parser.isSet(pick) ? 1 : 0) + (parser.isSet(history) ? 1 : 0) +
                              (parser.isSet(listFormats) ? 1 : 0);
    if (actions > 1)
        return Refuse(THuelark::tr("give one action at a time: --pick, --history, --list-formats, "
                                   "--export or --import, each once"));
    // Nor is an action dropped for the help beside it.
    if ((parser.isSet(help) || parser.isSet(version)) && actions > 0)
        return Refuse(THuelark::tr("--help and --version go alone, without an action"));
    if (parser.isSet(version)) {
        PrintLine(stdout,
                  QStringLiteral("huelark %1").arg(QString::fromLatin1(BuildInfo::Version)));
        return 0;
    }
    if (parser.isSet(help)) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    if (parser.isSet(format) && !parser.isSet(pick) && !parser.isSet(history))
        return Refuse(THuelark::tr("--format goes with --pick or --history"));
    if (parser.isSet(values) && !parser.isSet(pick))
        return Refuse(THuelark::tr("--values goes with --pick"));
    if (parser.isSet(copy) && !parser.isSet(pick))
        return Refuse(THuelark::tr("--copy goes with --pick"));
    const std::optional<TValues> valuesAsked = ValuesFromText(parser.value(values));
    if (parser.isSet(values) && !valuesAsked)
        return Refuse(
            THuelark::tr("--values takes screen or srgb, not '%1'").arg(parser.value(values)));

    if (parser.isSet(exportTo))
        return Export(parser.value(exportTo));
    if (parser.isSet(importFrom))
        return Import(parser.value(importFrom));

    const TSettingsLoad settings = StoredSettings();
    if (parser.isSet(listFormats)) {
        for (const QString& name : FormatNames(settings.formats))
            PrintLine(stdout, name);
        return 0;
    }
    const std::optional<TFormatChoice> choice = FindFormat(parser.value(format), settings.formats);
    if (!choice)
        return Refuse(THuelark::tr("unknown format '%1': give a name from --list-formats or a "
                                   "template with placeholders such as {hex}")
                          .arg(parser.value(format)));
    if (parser.isSet(history)) {
        for (const TRecentColor& entry : settings.recent)
            PrintLine(stdout, FormatColor(*choice, entry.color, std::nullopt));
        return 0;
    }
    if (parser.isSet(pick)) {
        app.reset();
        return Pick(argc, argv, *choice, settings,
                    valuesAsked.value_or(settings.window.values.value_or(TValues::Screen)),
                    parser.isSet(copy));
    }
    return Refuse(THuelark::tr("no action given"));
}
