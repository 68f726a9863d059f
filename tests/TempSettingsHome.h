#pragma once

#include <QTemporaryDir>
#include <QtGlobal>

// A private XDG config home for one test: the settings file the window reads
// and writes lives there, and the variable is put back afterwards.
class TTempSettingsHome {
public:
    TTempSettingsHome()
        : fOld(qgetenv("XDG_CONFIG_HOME"))
        , fHadOld(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", fDir.path().toLocal8Bit());
    }
    ~TTempSettingsHome()
    {
        if (fHadOld)
            qputenv("XDG_CONFIG_HOME", fOld);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }
    TTempSettingsHome(const TTempSettingsHome&) = delete;
    TTempSettingsHome& operator=(const TTempSettingsHome&) = delete;

    QString path() const { return fDir.path(); }
    QString settingsFile() const { return fDir.path() + "/Vantrell/Huelark/Huelark.INI"; }

private:
    QTemporaryDir fDir;
    QByteArray fOld;
    bool fHadOld;
};
