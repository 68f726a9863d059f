#pragma once

class QCoreApplication;

// Installs Huelark's own translation and Qt's base translation for the user's
// language, as LANGUAGE, LC_ALL, LC_MESSAGES and LANG name it, into this
// application object. English needs none; a language we do not ship falls
// back to English.
void InstallTranslations(QCoreApplication& app);
