#include "app/FrmMain.h"
#include "platform/Desktop.h"
#include "platform/TerminationSignals.h"
#include "util/untGlobal.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Huelark"));
    QApplication::setOrganizationName(QStringLiteral("Vantrell"));
    QApplication::setApplicationDisplayName(QString::fromLatin1(AppTitle));

    const std::unique_ptr<TDesktop> desktop = CreateSystemDesktop();
    TformMain formMain(*desktop);
    CloseOnTerminationSignals(formMain);
    formMain.show();
    return QApplication::exec();
}
