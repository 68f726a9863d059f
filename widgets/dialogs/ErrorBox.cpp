/*
 * Turns a message into a modal box: the error path completes the last sentence and hands the text
 * to the general one, which splits it at its first line break.
 */
#include "widgets/dialogs/ErrorBox.h"

#include "model/base/untGlobal.h"

#include <QMessageBox>

QMessageBox::StandardButton ShowMessageBox(QWidget* parent, QMessageBox::Icon icon,
                                           const QString& title, const QString& text,
                                           QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton)
{
    // Sections count from 0: "A\nB\nC" gives "A" here and "B\nC" as the informative text, which
    // stays empty for a message of one line.
    QMessageBox box(icon, title, text.section(QLatin1Char('\n'), 0, 0), buttons, parent);
    box.setInformativeText(text.section(QLatin1Char('\n'), 1));
    box.setDefaultButton(defaultButton);
    return QMessageBox::StandardButton(box.exec());
}

void ShowErrorBox(QWidget* parent, const QString& message)
{
    QString text = message;
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    ShowMessageBox(parent, QMessageBox::Critical, QString::fromLatin1(AppTitle), text);
}
