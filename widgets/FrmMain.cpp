// The main window's frame: start-up, theme, width state, moving and resizing.
#include "widgets/FrmMain.h"

#include "model/ColorCollection.h"
#include "model/HitTest.h"
#include "model/untGlobal.h"
#include "platform/Desktop.h"
#include "widgets/Accessibility.h"
#include "widgets/ActionUpdater.h"
#include "widgets/ColorListBox.h"
#include "widgets/Controls.h"
#include "widgets/DropperImage.h"
#include "widgets/Theme.h"
#include "widgets/frmAbout.h"

#include <QAction>
#include <QMouseEvent>

namespace {

// NarrowWidth less the padding on both sides, 155 - 2 * 4 = 147, so the narrow window shows
// exactly the left panel. Change these values together.
constexpr int LeftPanelWidth = 147;
constexpr int SpacerWidth = 6;

Qt::CursorShape ResizeCursor(Qt::Edges zone)
{
    if (zone == Qt::TopEdge || zone == Qt::BottomEdge)
        return Qt::SizeVerCursor;
    if (zone == (Qt::TopEdge | Qt::LeftEdge) || zone == (Qt::BottomEdge | Qt::RightEdge))
        return Qt::SizeFDiagCursor;
    // Of the corners, top-right and bottom-left remain, which share the other diagonal.
    if (zone)
        return Qt::SizeBDiagCursor;
    return Qt::ArrowCursor;
}

} // namespace

TformMain::TformMain(TDesktop& desktop, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , fDesktop(desktop)
{
    // Before any control exists: a control's accessible side is made once, at
    // its first change that assistive technology may hear of.
    InstallAccessibleControls();
    setObjectName(QStringLiteral("formMain"));
    setAutoFillBackground(true);
    // Without tracking, moves would arrive only while a button is held, and the resize cursor
    // would not appear on hovering over the padding band.
    setMouseTracking(true);
    setFont(DesignFont(11));
    setMinimumSize(NarrowWidth, MinHeight);
    setMaximumWidth(WideWidth);
    move(DesignedPosition);
    resize(DesignedWidth, MinHeight); // start-up narrows it

    // The actions come before the frame, whose help and exit buttons connect to them. Every
    // control comes before FormCreate, which themes and describes them all.
    fActionUpdater = new TActionUpdater(this);
    CreateActions();
    CreateFrame();
    CreateColorPanel();
    CreateDropper();
    CreateColorLibrary();
    RunGuarded(this, [this] { FormCreate(); });
}

TformMain::~TformMain()
{
    // Runs here, while the members and child widgets still exist; QWidget's destructor deletes the
    // children later. The guard is there because an exception leaving a destructor would end the
    // program.
    RunGuarded(this, [this] { FormDestroy(); });
}

void TformMain::CreateActions()
{
    actnExit = new QAction(tr("Exit"), this);
    actnExit->setToolTip(tr("Exit"));
    connect(actnExit, &QAction::triggered, this, Guarded(&TformMain::actnExitExecute));

    actnHelp = new QAction(tr("Help"), this);
    actnHelp->setToolTip(tr("Help"));
    connect(actnHelp, &QAction::triggered, this, Guarded(&TformMain::actnHelpExecute));

    actnTweakColor = new QAction(tr("Tweak Color..."), this);
    actnTweakColor->setToolTip(tr("Tweak Color..."));
    connect(actnTweakColor, &QAction::triggered, this, Guarded(&TformMain::actnColorDialogExecute));
}

void TformMain::CreateFrame()
{
    panlTitle = new TPanel(this);
    panlTitle->setObjectName(QStringLiteral("panlTitle"));
    connect(panlTitle, &TPanel::mousePressed, this, Guarded(&TformMain::panlTitleMouseDown));
    connect(panlTitle, &TPanel::mouseMoved, this, Guarded(&TformMain::panlTitleMouseMove));
    connect(panlTitle, &TPanel::mouseReleased, this, Guarded(&TformMain::panlTitleMouseUp));

    // The caption passes its presses to the strip, which moves the window.
    lablFormCaption = new QLabel(panlTitle);
    lablFormCaption->setObjectName(QStringLiteral("lablFormCaption"));
    lablFormCaption->setAttribute(Qt::WA_TransparentForMouseEvents);
    lablFormCaption->move(8, 5);

    spbnHelp = new TSpeedButton(QStringLiteral("?"), panlTitle);
    spbnHelp->setObjectName(QStringLiteral("spbnHelp"));
    spbnHelp->setToolTip(tr("About Huelark"));
    // The button triggers the action instead of calling the handler, so both routes share the one
    // guarded connection.
    connect(spbnHelp, &QToolButton::clicked, actnHelp, &QAction::trigger);

    spbnShrink = new TSpeedButton(QStringLiteral(">>"), panlTitle);
    spbnShrink->setObjectName(QStringLiteral("spbnShrink"));
    spbnShrink->setToolTip(tr("Shrink/Expand"));
    connect(spbnShrink, &QToolButton::clicked, this, Guarded(&TformMain::spbnShrinkClick));

    spbnExit = new TSpeedButton(QStringLiteral("X"), panlTitle);
    spbnExit->setObjectName(QStringLiteral("spbnExit"));
    spbnExit->setToolTip(actnExit->toolTip());
    connect(spbnExit, &QToolButton::clicked, actnExit, &QAction::trigger);

    panlLeft = new TPanel(this);
    panlLeft->setObjectName(QStringLiteral("panlLeft"));

    shapSpacer = new QWidget(this);
    shapSpacer->setObjectName(QStringLiteral("shapSpacer"));
    // In the narrow window the spacer lies over the right padding band, from x = 151 on, so its
    // mouse events have to reach the window for the resize hit test.
    shapSpacer->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TformMain::FormCreate()
{
    ApplyTheme(fDesktop.isDarkTheme() ? DarkTheme : LightTheme);

    setWindowTitle(QString::fromLatin1(AppTitle));
    lablFormCaption->setText(windowTitle());
    // No layout manages this label, so it must be sized to its new text by hand.
    lablFormCaption->adjustSize();
    const QString hint = windowTitle() + QLatin1Char('\n') +
                         tr("Drag to move; drag the top or bottom edge to resize");
    panlTitle->setToolTip(hint);
    lablFormCaption->setToolTip(hint);

    SetExpanded(false);

    fStartDragItem = -1;
    timrLsbxAutoScroll.stop();
    timrLsbxAutoScroll.setInterval(200);

    // The hot spot is the picture's top-left corner.
    ImagDropper->setCursor(
        QCursor(DevicePixmap(QStringLiteral(":/dropper-cursor"), devicePixelRatioF()), 0, 0));
    LoadRestingPicture();

    spbnAddtoLibrary->setEnabled(false);
    DescribeControls();

    // Last: a value that does not convert stops the start-up here, with the
    // window complete.
    LoadSettings();
}

// Names and descriptions for assistive technology, and the order Tab walks.
void TformMain::DescribeControls()
{
    ImagDropper->setAccessibleName(tr("Eyedropper"));
    ImagDropper->setAccessibleDescription(
        tr("Space or Enter picks where the pointer is: the arrow keys move it by one pixel "
           "(Shift: ten), Enter takes the color, Escape cancels. With the mouse, drag from here "
           "to any pixel."));
    AnnounceColor();
    panlColor->setAccessibleDescription(
        tr("Space or Enter opens the color dialog; the Menu key opens the copy formats"));
    spbnAddtoLibrary->setAccessibleName(tr("Add to Collection"));
    lsbxColorLibrary->setAccessibleName(tr("Color collection"));
    lsbxColorLibrary->setAccessibleDescription(
        tr("Enter recalls a color, F2 renames, Delete deletes, the Menu key opens the menu"));
    // spbnShrink is named in SetExpanded instead, because its name changes with the width state.
    spbnHelp->setAccessibleName(tr("About Huelark"));
    spbnExit->setAccessibleName(tr("Close"));

    std::vector<QWidget*> order{ImagDropper, panlColor, spbnAddtoLibrary};
    for (TNotation notation : PanelNotations) {
        order.push_back(Row(notation).tag);
        order.push_back(Row(notation).field);
    }
    order.insert(order.end(), {lsbxColorLibrary, spbnHelp, spbnShrink, spbnExit});
    // Each call puts the second widget straight after the first, so the pairs are linked from
    // front to back: A, B, C needs (A, B) and then (B, C).
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    ImagDropper->setFocus(); // the window opens ready to pick
}

// One theme function for both looks: every themed control takes its colour here.
void TformMain::ApplyTheme(const TThemeColors& theme)
{
    // Only the address is kept, so the theme must outlive the window.
    fTheme = &theme;
    SetPaletteColor(this, QPalette::Window, ColorToQColor(theme.window));
    panlLeft->setColor(theme.leftPanel);
    panlTitle->setColor(theme.titleStrip);
    // This overwrites whatever the swatch shows. At start there is no current colour, so the
    // swatch blends into the panel behind it.
    panlColor->setColor(theme.leftPanel);
    for (TNotation notation : PanelNotations) {
        QLabel* tag = Row(notation).tag;
        SetPaletteColor(tag, QPalette::Window, ColorToQColor(theme.tagBackground));
        SetPaletteColor(tag, QPalette::WindowText, ColorToQColor(theme.tagText));
    }
    SetPaletteColor(lablFormCaption, QPalette::WindowText, ColorToQColor(theme.captionText));
    // A theme may leave this colour unset; the buttons then keep the palette they have.
    if (theme.titleButtonText)
        for (QWidget* button : {spbnHelp, spbnShrink, spbnExit})
            SetPaletteColor(button, QPalette::ButtonText, ColorToQColor(*theme.titleButtonText));
}

void TformMain::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Show events come again, for instance after the window was hidden. Restoring then would
    // overwrite what the user has changed since.
    if (fShown)
        return;
    fShown = true;
    RunGuarded(this, [this] {
        StorMainRestore();
        // Comes after the restore because it applies whatever fWidth holds by then.
        FormShow();
    });
}

void TformMain::closeEvent(QCloseEvent* event)
{
    // A running pick is cancelled before the window state is taken and the window goes away.
    if (fStillPickRun)
        StillPickCancelled();
    StorMainSave();
    QWidget::closeEvent(event);
}

void TformMain::FormShow()
{
    SetExpanded(fWidth == TWidth::Wide);
}

void TformMain::SetExpanded(bool expanded)
{
    fWidth = expanded ? TWidth::Wide : TWidth::Narrow;
    spbnShrink->setText(expanded ? QStringLiteral("<<") : QStringLiteral(">>"));
    spbnShrink->setAccessibleName(expanded ? tr("Hide the collection") : tr("Show the collection"));
    const int width = expanded ? WideWidth : NarrowWidth;
    // A tiling Wayland compositor floats a window whose width cannot change;
    // on X11 the width limits stay, as the corners resize it there.
    if (fDesktop.isWaylandClient())
        setFixedWidth(width);
    // Must follow setFixedWidth, since a resize is clamped to the limits in force: going from 155
    // to 375 under the old fixed width would leave the window at 155.
    resize(width, height());
}

bool TformMain::IsExpanded() const
{
    // Answers from the stored state, not the width in pixels, which dragging a corner can change
    // without touching fWidth.
    return fWidth == TWidth::Wide;
}

void TformMain::BringToFront()
{
    // raise() alone does not bring back a minimised window.
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

void TformMain::spbnShrinkClick()
{
    SetExpanded(!IsExpanded());
}

void TformMain::actnExitExecute()
{
    // Goes through closeEvent, so a running pick is cancelled and the window state is taken, just
    // as when the window system closes the window.
    close();
}

void TformMain::actnHelpExecute()
{
    TformAbout formAbout(
        ProductPageUrl(), [this](const QUrl& url) { fDesktop.openUrl(url); }, this);
    // Blocks until the dialog closes, so the local dialog and the `this` held by its link handler
    // stay valid throughout.
    formAbout.exec();
}

void TformMain::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The children are placed by hand, so each change of size has to compute their places again.
    LayoutFrame();
}

void TformMain::LayoutFrame()
{
    // At the smallest size, 155 x 245, the inner width is 147, the body starts at 4 + 25 = 29 and
    // is 245 - 29 - 4 = 212 high.
    const int innerWidth = width() - 2 * Padding;
    const int bodyTop = Padding + TitleHeight;
    const int bodyHeight = height() - bodyTop - Padding;
    panlTitle->setGeometry(Padding, Padding, innerWidth, TitleHeight);
    // The buttons are placed from the right edge, so they follow it as the window widens. With an
    // inner width of 147 they span 74 to 95, 97 to 120 and 122 to 145, leaving 2 pixels between
    // them and after the last.
    spbnHelp->setGeometry(innerWidth - 52 - 21, 1, 21, 22);
    spbnShrink->setGeometry(innerWidth - 27 - 23, 1, 23, 22);
    spbnExit->setGeometry(innerWidth - 2 - 23, 1, 23, 22);
    panlLeft->setGeometry(Padding, bodyTop, LeftPanelWidth, bodyHeight);
    const int spacerLeft = Padding + LeftPanelWidth;
    shapSpacer->setGeometry(spacerLeft, bodyTop, SpacerWidth, bodyHeight);
    const int listLeft = spacerLeft + SpacerWidth;
    // The list starts at 4 + 147 + 6 = 157. The wide window leaves it 375 - 4 - 157 = 214 pixels;
    // the narrow one would give -6, which is raised to 0.
    lsbxColorLibrary->setGeometry(listLeft, bodyTop, std::max(0, width() - Padding - listLeft),
                                  bodyHeight);
}

// The window's own surface is the padding band: its top and bottom edges and
// corners resize the borderless window.
void TformMain::mousePressEvent(QMouseEvent* event)
{
    // The hit test needs the position within the window, while the drag takes the global one,
    // because the window's own origin may move as it is resized.
    const Qt::Edges zone = HitTestZone(event->position().toPoint(), size());
    if (event->button() == Qt::LeftButton && zone)
        fWindowDrag.startResize(this, zone, event->globalPosition().toPoint());
}

void TformMain::mouseMoveEvent(QMouseEvent* event)
{
    // While a drag follows the pointer, the cursor stays as it is; otherwise the move falls
    // through and the cursor is chosen for the zone beneath it.
    if ((event->buttons() & Qt::LeftButton) &&
        fWindowDrag.follow(event->globalPosition().toPoint()))
        return;
    setCursor(ResizeCursor(HitTestZone(event->position().toPoint(), size())));
}

void TformMain::mouseReleaseEvent(QMouseEvent*)
{
    // Any button's release ends the drag, not just the left one's.
    fWindowDrag.end();
}

void TformMain::panlTitleMouseDown(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        fWindowDrag.startMove(this, event->globalPosition().toPoint());
}

void TformMain::panlTitleMouseMove(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        fWindowDrag.follow(event->globalPosition().toPoint());
}

void TformMain::panlTitleMouseUp(QMouseEvent*)
{
    fWindowDrag.end();
}
