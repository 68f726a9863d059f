/*
 * Builds a dialog of fixed size about the program and works out the address its link leads to. The
 * address comes in through the constructor, rests as text in the link label, and on a click
 * becomes a URL again for the caller's opener. Choosing the address is a separate function, so the
 * dialog takes whatever page it is given.
 */
#include "widgets/dialogs/FrmAbout.h"

#include "BuildInfo.h"
#include "model/base/untGlobal.h"
#include "widgets/common/Controls.h"
#include "widgets/dialogs/ErrorBox.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

TformAbout::TformAbout(const QUrl& productPage, std::function<void(const QUrl&)> openUrl,
                       QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
    , fOpenUrl(std::move(openUrl))
{
    setObjectName(QStringLiteral("formAbout"));
    setWindowTitle(tr("About"));
    setFixedSize(582, 378);
    setFont(DesignFont(13));

    imagAbout = new QLabel(this);
    imagAbout->setObjectName(QStringLiteral("imagAbout"));
    imagAbout->setGeometry(16, 20, 50, 50);
    imagAbout->setScaledContents(true);
    imagAbout->setPixmap(DevicePixmap(QStringLiteral(":/logo"), devicePixelRatioF()));

    lablAppInfo = new QLabel(this);
    lablAppInfo->setObjectName(QStringLiteral("lablAppInfo"));
    lablAppInfo->setGeometry(80, 20, 481, 24);
    lablAppInfo->setFont(DesignFont(16));

    lablWeb = new TClickLabel(tr("Visit product website for more info"), this);
    lablWeb->setObjectName(QStringLiteral("lablWeb"));
    lablWeb->setGeometry(80, 48, 481, 21);
    QFont linkFont = DesignFont(15);
    linkFont.setUnderline(true);
    lablWeb->setFont(linkFont);
    lablWeb->setCursor(Qt::PointingHandCursor);
    // Guarded, so a standard exception from the opener ends in an error box over this dialog.
    connect(lablWeb, &TClickLabel::clicked, this,
            [this] { RunGuarded(this, [&] { lablWebClick(); }); });

    butnOk = new QPushButton(tr("&Ok"), this);
    butnOk->setObjectName(QStringLiteral("butnOk"));
    butnOk->setGeometry(491, 337, 75, 25);
    butnOk->setDefault(true);
    connect(butnOk, &QPushButton::clicked, this, &QDialog::accept);
    // The link takes the keyboard focus too and was made earlier; with the focus here, Space or
    // Enter closes the dialog instead of opening the page.
    butnOk->setFocus();

    // Comes last because it writes into the two labels made above.
    FormCreate(productPage);
}

void TformAbout::FormCreate(const QUrl& productPage)
{
    // The link keeps its address as its status tip: held, never shown.
    lablWeb->setStatusTip(productPage.toString());
    lablAppInfo->setText(GetAppInfoText());
}

void TformAbout::lablWebClick()
{
    fOpenUrl(QUrl(lablWeb->statusTip()));
}

QUrl ProductPageUrl()
{
    const QString configured = QString::fromUtf8(BuildInfo::ProductPage);
    if (!configured.isEmpty())
        return QUrl(configured);
    // Installed beside the program's share folder; in a build tree, beside the program.
    const QString programDir = QCoreApplication::applicationDirPath();
    // The installed place is tried first: for a program in /usr/bin that is
    // /usr/bin/../share/huelark/about.html, which the canonical path shortens to
    // /usr/share/huelark/about.html.
    for (const QString& candidate : {programDir + QStringLiteral("/../share/huelark/about.html"),
                                     programDir + QStringLiteral("/share/huelark/about.html")}) {
        if (QFileInfo::exists(candidate))
            return QUrl::fromLocalFile(QFileInfo(candidate).canonicalFilePath());
    }
    // Neither file exists, so the path is left as built: a canonical path of a missing file would
    // be empty.
    return QUrl::fromLocalFile(programDir + QStringLiteral("/../share/huelark/about.html"));
}
