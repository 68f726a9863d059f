// The main window's frame: start-up, theme, width state, moving and resizing,
// and the wiring between its panels.
#include "widgets/window/FrmMain.h"

#include "model/base/untGlobal.h"
#include "model/screen/HitTest.h"
#include "model/screen/Placement.h"
#include "platform/Desktop.h"
#include "platform/wayland/FrameInFlight.h"
#include "platform/x11/X11WindowPlace.h"
#include "widgets/collection/CollectionPanel.h"
#include "widgets/collection/ColorListBox.h"
#include "widgets/color/ColorPanel.h"
#include "widgets/common/Controls.h"
#include "widgets/common/Theme.h"
#include "widgets/dialogs/ErrorBox.h"
#include "widgets/dialogs/FrmAbout.h"
#include "widgets/dropper/DropperImage.h"
#include "widgets/dropper/DropperPanel.h"
#include "widgets/window/FocusReturn.h"
#include "widgets/window/TitleBar.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// The designed sizes, which grow with the text.
constexpr int TitleStripHeight = 25;
constexpr int LeftPanelWidth = 147;
constexpr int SpacerWidth = 6;
constexpr int ListWidth = 214;       // the wide window's collection
constexpr int BodyHeight = 212;      // below the title strip, in the window of least height
constexpr QPoint DropperPlace{9, 9}; // on the left backdrop

// Qt::Edges is a set of flags, so a corner is two edges joined and equals neither edge alone. The
// single edges and one diagonal pair are matched exactly; a zone left over, such as top right or
// bottom left, takes the other diagonal. An empty zone gives the plain arrow.
Qt::CursorShape ResizeCursor(Qt::Edges zone)
{
    if (zone == Qt::TopEdge || zone == Qt::BottomEdge)
        return Qt::SizeVerCursor;
    if (zone == (Qt::TopEdge | Qt::LeftEdge) || zone == (Qt::BottomEdge | Qt::RightEdge))
        return Qt::SizeFDiagCursor;
    if (zone)
        return Qt::SizeBDiagCursor;
    return Qt::ArrowCursor;
}

} // namespace

TformMain::TformMain(TDesktop& desktop, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , fDesktop(desktop)
    , fProfiles(desktop)
{
    setObjectName(QStringLiteral("formMain"));
    setAutoFillBackground(true);
    setMouseTracking(true);
    setFont(fDesign.Font(11));
    setMinimumSize(NarrowWidth(), MinHeight());
    setMaximumWidth(WideWidth());
    move(DesignedPosition);
    resize(DesignedWidth, MinHeight()); // start-up narrows it
    setWindowTitle(QString::fromLatin1(AppTitle));
    qApp->installEventFilter(new TFocusReturn(this));

    actnExit = new QAction(tr("Exit"), this);
    actnExit->setToolTip(tr("Exit"));
    actnHelp = new QAction(tr("Help"), this);
    actnHelp->setToolTip(tr("Help"));

    framTitle = new TTitleBar(this);
    panlLeft = new TPanel(this);
    panlLeft->setObjectName(QStringLiteral("panlLeft"));
    framColor = new TColorPanel(desktop, fProfiles, panlLeft);
    framDropper = new TDropperPanel(desktop, fProfiles, panlLeft);
    shapSpacer = new QWidget(this);
    shapSpacer->setObjectName(QStringLiteral("shapSpacer"));
    shapSpacer->setAttribute(Qt::WA_TransparentForMouseEvents);
    framCollection = new TCollectionPanel(desktop, this);
    LayOut();

    ConnectPanels();
    RunGuarded(this, [this] { FormCreate(); });
}

// The body runs before QWidget's destructor deletes the children, so the panels still exist during
// FormDestroy.
TformMain::~TformMain()
{
    RunGuarded(this, [this] { FormDestroy(); });
}

void TformMain::ConnectPanels()
{
    connect(actnExit, &QAction::triggered, this, Guarded(this, &TformMain::actnExitExecute));
    connect(actnHelp, &QAction::triggered, this, Guarded(this, &TformMain::actnHelpExecute));
    connect(framTitle, &TTitleBar::helpClicked, actnHelp, &QAction::trigger);
    connect(framTitle, &TTitleBar::exitClicked, actnExit, &QAction::trigger);
    connect(framTitle, &TTitleBar::shrinkClicked, this, Guarded(this, &TformMain::spbnShrinkClick));

    connect(framColor, &TColorPanel::copyAcknowledged, framTitle, &TTitleBar::SetCaptionBold);
    connect(framColor, &TColorPanel::addRequested, framCollection,
            [this](std::optional<TColor> color) {
                RunGuarded(this, [&] { framCollection->actnAddtoLibraryExecute(color); });
            });
    framColor->SetContrastPartner([this] { return ContrastPartner(); });
    connect(framColor, &TColorPanel::paletteAddRequested, framCollection,
            [this](const TPalette& palette) {
                RunGuarded(this, [&] { framCollection->AddPalette(palette); });
            });

    // Direct connections: the swatch is painted with each step of a pick.
    connect(framDropper, &TDropperPanel::pickStarted, framColor, &TColorPanel::KeepColorBeforePick);
    connect(framDropper, &TDropperPanel::sampled, framColor, &TColorPanel::ShowReading);
    connect(framDropper, &TDropperPanel::picked, framColor, &TColorPanel::ChooseReading);
    connect(framDropper, &TDropperPanel::pickCancelled, framColor,
            &TColorPanel::RestoreColorBeforePick);
    connect(framDropper, &TDropperPanel::pickEnded, framColor, &TColorPanel::EndPick);

    connect(framCollection, &TCollectionPanel::expandRequested, this,
            [this] { SetExpanded(true); });
    connect(framCollection, &TCollectionPanel::colorRecalled, this, [this](TColor color) {
        framDropper->LoadRestingPicture();
        framColor->RecallColor(color);
    });
}

// The theme and the narrow state are set before the settings load, so a load that stops half-way
// still leaves a usable window.
void TformMain::FormCreate()
{
    ApplyTheme(fDesktop.isDarkTheme() ? DarkTheme : LightTheme);
    SetExpanded(false);
    DescribeControls();

    // Last: a value that does not convert stops the start-up here, with the
    // window complete.
    LoadSettings();
}

// The order Tab walks: the eyedropper, the colour panel, the collection, the
// title buttons.
void TformMain::DescribeControls()
{
    std::vector<QWidget*> order;
    for (const std::vector<QWidget*>& stops : {framDropper->TabStops(), framColor->TabStops(),
                                               framCollection->TabStops(), framTitle->TabStops()})
        order.insert(order.end(), stops.begin(), stops.end());
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    order.front()->setFocus(); // the eyedropper: the window opens ready to pick
}

// One theme function for both looks: every themed control takes its colour here.
void TformMain::ApplyTheme(const TThemeColors& theme)
{
    SetPaletteColor(this, QPalette::Window, ColorToQColor(theme.window));
    panlLeft->setColor(theme.leftPanel);
    framTitle->ApplyTheme(theme);
    framColor->ApplyTheme(theme);
}

// Empty while the window is narrow, even if the collection still has a selection.
std::optional<TColorInfo> TformMain::ContrastPartner() const
{
    return fWidth == TWidth::Wide ? framCollection->SelectedColor() : std::nullopt;
}

void TformMain::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Qt sends a show event again whenever a hidden window returns; the restore belongs to the
    // first one. The flag is set before the guarded work, so a failure there is not tried again at
    // the next show.
    if (fShown)
        return;
    fShown = true;
    RunGuarded(this, [this] {
        StorMainRestore();
        FormShow();
    });
}

void TformMain::closeEvent(QCloseEvent* event)
{
    framDropper->CancelStillPick();
    StorMainSave();
    // The window hides once this returns: not while a frame of it is in flight.
    AwaitFrameInFlight(*windowHandle());
    QWidget::closeEvent(event);
}

void TformMain::FormShow()
{
    // Looks redundant, but applies the width state again after StorMainRestore has run, bringing
    // title bar, limits and size into line with it.
    SetExpanded(fWidth == TWidth::Wide);
}

void TformMain::SetExpanded(bool expanded)
{
    fWidth = expanded ? TWidth::Wide : TWidth::Narrow;
    framTitle->ShowExpanded(expanded);
    shapSpacer->setFixedWidth(expanded ? fDesign(SpacerWidth) : 0);
    const int width = expanded ? WideWidth() : NarrowWidth();
    // A tiling Wayland compositor floats a window whose width cannot change;
    // on X11 the width limits stay, as the corners resize it there.
    if (fDesktop.isWaylandClient()) {
        setFixedWidth(width);
        resize(width, height()); // the compositor places the window
        return;
    }
    // Where it is, its left edge kept, or its right edge where the wider
    // window would leave the screen.
    const QRect now(WindowPlace(), size());
    const QScreen* screen = QGuiApplication::screenAt(now.center());
    setGeometry(WidthChanged(now, width, screen ? screen->availableGeometry() : QRect()));
}

QPoint TformMain::WindowPlace() const
{
    // Until it is on the screen, the window is where Qt will ask for it to be.
    const QWindow* handle = windowHandle();
    return handle && testAttribute(Qt::WA_Mapped) ? X11WindowPosition(*handle).value_or(pos())
                                                  : pos();
}

bool TformMain::IsExpanded() const
{
    return fWidth == TWidth::Wide;
}

void TformMain::BringToFront()
{
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

void TformMain::spbnShrinkClick()
{
    SetExpanded(!IsExpanded());
    framTitle->Announce(framCollection->ShownText(IsExpanded()));
}

void TformMain::actnExitExecute()
{
    // Goes through closeEvent, so leaving by the action also cancels a running pick and saves the
    // state.
    close();
}

void TformMain::actnHelpExecute()
{
    TformAbout formAbout(
        ProductPageUrl(), [this](const QUrl& url) { fDesktop.openUrl(url); }, this);
    // Runs its own event loop until the box closes, so the box and the callback holding this
    // window can live on the stack.
    formAbout.exec();
}

void TformMain::LayOut()
{
    // The eyedropper over the colour panel's upper left, which leaves it room.
    auto* left = new QGridLayout(panlLeft);
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(0);
    left->setRowMinimumHeight(0, fDesign(DropperPlace.y()));
    left->setColumnMinimumWidth(0, fDesign(DropperPlace.x()));
    left->setRowStretch(2, 1);
    left->setColumnStretch(2, 1);
    left->addWidget(framColor, 0, 0, 3, 3);
    left->addWidget(framDropper, 1, 1);

    // The narrow window's inner width is the left panel's alone; the wide
    // one's spacer is set with the width.
    panlLeft->setFixedWidth(fDesign(LeftPanelWidth));
    framCollection->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    body->addWidget(panlLeft);
    body->addWidget(shapSpacer);
    body->addWidget(framCollection, 1);

    framTitle->setFixedHeight(TitleHeight());
    auto* frame = new QVBoxLayout(this);
    frame->setSizeConstraint(QLayout::SetNoConstraint); // the widths are the window's own
    frame->setContentsMargins(Padding, Padding, Padding, Padding);
    frame->setSpacing(0);
    frame->addWidget(framTitle);
    frame->addLayout(body, 1);
}

int TformMain::NarrowWidth() const
{
    return 2 * Padding + fDesign(LeftPanelWidth);
}

int TformMain::WideWidth() const
{
    return NarrowWidth() + fDesign(SpacerWidth) + fDesign(ListWidth);
}

int TformMain::MinHeight() const
{
    return 2 * Padding + TitleHeight() + fDesign(BodyHeight);
}

int TformMain::TitleHeight() const
{
    return fDesign(TitleStripHeight);
}

// The window's own surface is the padding band: its top and bottom edges and
// corners resize the borderless window.
void TformMain::mousePressEvent(QMouseEvent* event)
{
    const Qt::Edges zone = HitTestZone(event->position().toPoint(), size());
    // Global coordinates, because local ones shift under the pointer when a top or left edge moves
    // the window's origin.
    if (event->button() == Qt::LeftButton && zone)
        fWindowDrag.startResize(this, zone, event->globalPosition().toPoint());
}

void TformMain::mouseMoveEvent(QMouseEvent* event)
{
    // While a drag is being followed the cursor keeps its shape, even if the pointer leaves the
    // zone it started in.
    if ((event->buttons() & Qt::LeftButton) &&
        fWindowDrag.follow(event->globalPosition().toPoint()))
        return;
    setCursor(ResizeCursor(HitTestZone(event->position().toPoint(), size())));
}

void TformMain::mouseReleaseEvent(QMouseEvent*)
{
    // Called for any button's release, whether or not a resize had begun.
    fWindowDrag.end();
}
