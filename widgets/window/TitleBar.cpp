// The title strip: the caption, the title buttons and moving the window.
#include "widgets/window/TitleBar.h"

#include "model/base/untGlobal.h"
#include "widgets/common/Theme.h"
#include "widgets/dialogs/ErrorBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

// Builds the strip's widgets and wires two separate paths through it. Button clicks leave as
// signals and change nothing here, so the owner reacts and reports back through calls such as
// ShowExpanded. Presses, moves and releases on the strip itself go to fWindowDrag, which holds the
// state of a drag between those events. The widgets are children of the strip, which therefore
// deletes them.
TTitleBar::TTitleBar(QWidget* parent)
    : TPanel(parent)
{
    setObjectName(QStringLiteral("panlTitle"));
    connect(this, &TPanel::mousePressed, this, Guarded(this, &TTitleBar::panlTitleMouseDown));
    connect(this, &TPanel::mouseMoved, this, Guarded(this, &TTitleBar::panlTitleMouseMove));
    connect(this, &TPanel::mouseReleased, this, Guarded(this, &TTitleBar::panlTitleMouseUp));

    // The caption passes its presses to the strip, which moves the window.
    lablFormCaption = new QLabel(QString::fromLatin1(AppTitle), this);
    lablFormCaption->setObjectName(QStringLiteral("lablFormCaption"));
    lablFormCaption->setAttribute(Qt::WA_TransparentForMouseEvents);
    const QString hint = QString::fromLatin1(AppTitle) + QLatin1Char('\n') +
                         tr("Drag to move; drag the top or bottom edge to resize");
    setToolTip(hint);
    lablFormCaption->setToolTip(hint);

    spbnHelp = new TSpeedButton(QStringLiteral("?"), this);
    spbnHelp->setObjectName(QStringLiteral("spbnHelp"));
    spbnHelp->setToolTip(tr("About Huelark"));
    spbnHelp->setAccessibleName(tr("About Huelark"));
    connect(spbnHelp, &QToolButton::clicked, this, &TTitleBar::helpClicked);

    spbnShrink = new TSpeedButton(QStringLiteral(">>"), this);
    spbnShrink->setObjectName(QStringLiteral("spbnShrink"));
    // No accessible name is set here, unlike its neighbours: it depends on the window's state, so
    // ShowExpanded supplies it.
    spbnShrink->setToolTip(tr("Shrink/Expand"));
    connect(spbnShrink, &QToolButton::clicked, this, &TTitleBar::shrinkClicked);

    spbnExit = new TSpeedButton(QStringLiteral("X"), this);
    spbnExit->setObjectName(QStringLiteral("spbnExit"));
    spbnExit->setToolTip(tr("Exit"));
    spbnExit->setAccessibleName(tr("Close"));
    connect(spbnExit, &QToolButton::clicked, this, &TTitleBar::exitClicked);

    // Kept out of the layout below, so it takes no room between the caption and the buttons.
    lablAnnouncement = new TAnnouncement(this);
    lablAnnouncement->setObjectName(QStringLiteral("lablTitleAnnouncement"));

    // The caption at the left, the buttons at the right, two pixels apart.
    const TDesignScale design;
    spbnHelp->setFixedSize(design(21, 22));
    spbnShrink->setFixedSize(design(23, 22));
    spbnExit->setFixedSize(design(23, 22));
    // The stretch under the caption holds it at the top: 1 of margin plus 4 of spacing puts it 5
    // design units down.
    auto* caption = new QVBoxLayout;
    caption->addSpacing(design(4));
    caption->addWidget(lablFormCaption);
    caption->addStretch();
    auto* strip = new QHBoxLayout(this);
    strip->setContentsMargins(design(8), design(1), design(2), 0);
    strip->setSpacing(design(2));
    strip->addLayout(caption);
    strip->addStretch();
    for (QWidget* button : {spbnHelp, spbnShrink, spbnExit})
        strip->addWidget(button, 0, Qt::AlignTop);
}

// Same left-to-right order as in the layout. The pointers stay owned by the strip.
std::vector<QWidget*> TTitleBar::TabStops() const
{
    return {spbnHelp, spbnShrink, spbnExit};
}

void TTitleBar::Announce(const QString& text)
{
    lablAnnouncement->Announce(text);
}

void TTitleBar::ApplyTheme(const TThemeColors& theme)
{
    setColor(theme.titleStrip);
    SetPaletteColor(lablFormCaption, QPalette::WindowText, ColorToQColor(theme.captionText));
    // The button colour is optional in a theme; without one the buttons' palette is left
    // untouched.
    if (theme.titleButtonText)
        for (QWidget* button : {spbnHelp, spbnShrink, spbnExit})
            SetPaletteColor(button, QPalette::ButtonText, ColorToQColor(*theme.titleButtonText));
}

// The arrows mean little when read aloud, so the accessible name says what the next click will do.
void TTitleBar::ShowExpanded(bool expanded)
{
    spbnShrink->setText(expanded ? QStringLiteral("<<") : QStringLiteral(">>"));
    spbnShrink->setAccessibleName(expanded ? tr("Hide the collection") : tr("Show the collection"));
}

void TTitleBar::SetCaptionBold(bool bold)
{
    // Changes a copy of the current font, so family and size survive. Nothing here times the bold:
    // the caller must pass false to end it.
    QFont font = lablFormCaption->font();
    font.setBold(bold);
    lablFormCaption->setFont(font);
}

void TTitleBar::panlTitleMouseDown(QMouseEvent* event)
{
    // Screen coordinates, because positions relative to the strip would shift as the window moves
    // under the pointer.
    if (event->button() == Qt::LeftButton)
        fWindowDrag.startMove(window(), event->globalPosition().toPoint());
}

void TTitleBar::panlTitleMouseMove(QMouseEvent* event)
{
    // A move event carries no single button, so the set of held ones is tested.
    if (event->buttons() & Qt::LeftButton)
        fWindowDrag.follow(event->globalPosition().toPoint());
}

// Qt sends the release to the widget that took the press, so this runs even when the pointer has
// left the strip.
void TTitleBar::panlTitleMouseUp(QMouseEvent*)
{
    fWindowDrag.end();
}
