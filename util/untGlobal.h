#pragma once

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

// Removes every leading and trailing character whose code is 32 or less.
QString TrimText(const QString& text);
