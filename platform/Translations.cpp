/*
 * Loads translation catalogues for the user's locale and installs those that are found.
 */
#include "platform/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

void Install(QCoreApplication& app, const QString& name, const QString& folder)
{
    // The application owns the translator, which must outlive this call to stay in use. One that
    // loads nothing is deleted at once.
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(), name, QStringLiteral("_"), folder))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace

void InstallTranslations(QCoreApplication& app)
{
    // Ours are built into the program; Qt's come with Qt.
    Install(app, QStringLiteral("huelark"), QStringLiteral(":/i18n"));
    Install(app, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}
