#pragma once

#include <QCoreApplication>
#include <QString>
#include <stdexcept>

// An error meant for the user: its message is shown in the error box.
class AppError : public std::runtime_error {
public:
    explicit AppError(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }
};

inline constexpr char AppTitle[] = "Huelark";

// The one translation context of the texts that belong to no window: the
// model's messages and the command line.
class THuelark {
    Q_DECLARE_TR_FUNCTIONS(THuelark)
};

// Removes every leading and trailing character whose code is 32 or less.
QString TrimText(const QString& text);

// A version as "%d.%d.%d.%d" from up to four dot-separated numbers (missing
// ones are 0), or empty when there is none or a number is beyond 65535.
QString FileVersionText(const QString& version);

// "Huelark - " and the version text of a version.
QString AppInfoText(const QString& version);
// The application-info text of this build.
QString GetAppInfoText();
