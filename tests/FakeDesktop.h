#pragma once

#include "platform/Desktop.h"
#include "util/untGlobal.h"

#include <QList>

// Records what the program hands to the desktop instead of touching it.
class TFakeDesktop final : public TDesktop {
public:
    void setClipboardText(const QString& text) override
    {
        if (failClipboard)
            throw AppError(QStringLiteral("Cannot open clipboard"));
        clipboard = text;
        ++clipboardWrites;
    }
    void openUrl(const QUrl& url) override { opened.append(url); }
    bool isDarkTheme() override { return dark; }

    bool dark = false;
    bool failClipboard = false;
    QString clipboard;
    int clipboardWrites = 0;
    QList<QUrl> opened;
};
