/*
 * Shows an error in a modal box and returns only once the user has dismissed it.
 */
#include "widgets/dialogs/ErrorBox.h"

#include "model/base/untGlobal.h"

#include <QMessageBox>

void ShowErrorBox(QWidget* parent, const QString& message)
{
    QString text = message;
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    QMessageBox::critical(parent, QString::fromLatin1(AppTitle), text);
}
