// The current colour panel: the swatch, the six value rows, copying and the
// colour dialog.
#include "widgets/color/ColorPanel.h"

#include "BuildInfo.h"
#include "model/base/untGlobal.h"
#include "model/color/ColorMath.h"
#include "model/color/ColorWords.h"
#include "model/color/Perception.h"
#include "model/exchange/WebLookup.h"
#include "platform/Desktop.h"
#include "platform/DisplayProfiles.h"
#include "widgets/common/Accessibility.h"
#include "widgets/common/ActionUpdater.h"
#include "widgets/common/Controls.h"
#include "widgets/common/Theme.h"
#include "widgets/dialogs/ErrorBox.h"

#include <QAction>
#include <QActionGroup>
#include <QColorDialog>
#include <QDateTime>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// What the constructor needs to build one tag and field pair. The texts are plain literals so that
// the table can be constexpr; they are translated by tr() when the controls are made.
struct TValueRow {
    TNotation notation;
    const char* tagName;
    const char* fieldName;
    const char* hint;
    const char* tagAction;  // what the tag does, for assistive technology
    const char* fieldHolds; // what the field holds
};

// This table creates the controls, while PanelNotations decides their order on screen and in the
// Tab sequence. A notation listed there needs an entry here, or LayOut would have no controls to
// place for it. The translation context must stay the class name, as that is where tr() looks the
// texts up.
constexpr TValueRow ValueRows[] = {
    {TNotation::Rgb, "lablRGB", "editRGB",
     QT_TRANSLATE_NOOP("TColorPanel", "RGB Color Values (Click to copy)"),
     QT_TRANSLATE_NOOP("TColorPanel", "Copy RGB notation"),
     QT_TRANSLATE_NOOP("TColorPanel", "RGB values")},
    {TNotation::Html, "lablHTML", "editHTML",
     QT_TRANSLATE_NOOP("TColorPanel", "HTML Color Value (Click to copy)"),
     QT_TRANSLATE_NOOP("TColorPanel", "Copy HTML notation"),
     QT_TRANSLATE_NOOP("TColorPanel", "HTML value")},
    {TNotation::Pascal, "lablPascal", "editPascal",
     QT_TRANSLATE_NOOP("TColorPanel", "Pascal TColor Value (Click to copy)"),
     QT_TRANSLATE_NOOP("TColorPanel", "Copy Pascal notation"),
     QT_TRANSLATE_NOOP("TColorPanel", "Pascal TColor value")},
    {TNotation::CHex, "lablCHex", "editCHexNumber",
     QT_TRANSLATE_NOOP("TColorPanel", "C/C++/Java Hex Value (Click to copy)"),
     QT_TRANSLATE_NOOP("TColorPanel", "Copy C hex notation"),
     QT_TRANSLATE_NOOP("TColorPanel", "C/C++/Java hex value")},
    {TNotation::Cmyk, "lablCMYK", "editCMYKValue",
     QT_TRANSLATE_NOOP("TColorPanel", "CMYK Value (click to copy)"),
     QT_TRANSLATE_NOOP("TColorPanel", "Copy CMYK notation"),
     QT_TRANSLATE_NOOP("TColorPanel", "CMYK values")},
    {TNotation::Number, "lablNumber", "editNumValue",
     QT_TRANSLATE_NOOP("TColorPanel", "Numerical Color Value (Click to copy)"),
     QT_TRANSLATE_NOOP("TColorPanel", "Copy color number"),
     QT_TRANSLATE_NOOP("TColorPanel", "Color number")},
};

// Counted from the copy: copyAcknowledged(true) comes after 200 ms, and copyAcknowledged(false)
// 300 ms later, at 500 ms.
constexpr int FlashDelayMs = 200;
constexpr int FlashBoldMs = 300;

} // namespace

// Builds the controls first, then the layout that places them, then the actions and the menu that
// lists them, and last the timers and the announcement. The order matters: LayOut reads the
// controls through Row, and the menu takes action pointers that MakeMenuActions and the loop after
// it have filled in. The panel starts without a colour, so the add button is off and the fields
// are empty until ShowReading runs. Slots are connected through Guarded or RunGuarded.
TColorPanel::TColorPanel(TDesktop& desktop, TDisplayProfiles& profiles, QWidget* parent)
    : QWidget(parent)
    , fDesktop(desktop)
    , fProfiles(profiles)
{
    InstallAccessibleControls(); // before any control exists
    setObjectName(QStringLiteral("framColor"));
    auto* actionUpdater = new TActionUpdater(this);
    const TDesignScale design;

    panlColor = new TPanel(this);
    panlColor->setObjectName(QStringLiteral("panlColor"));
    panlColor->setFixedSize(design(73, 45));
    panlColor->setFrameShape(QFrame::Box);
    panlColor->setLineWidth(1);
    panlColor->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in the swatch's own coordinates, and the menu is opened at a global
    // one.
    connect(panlColor, &QWidget::customContextMenuRequested, this, [this](QPoint pos) {
        RunGuarded(this, [&] { panlColorContextPopup(panlColor->mapToGlobal(pos)); });
    });
    connect(panlColor, &TPanel::doubleClicked, this,
            Guarded(this, &TColorPanel::panlColorDblClick));
    connect(panlColor, &TPanel::keyPressed, this, Guarded(this, &TColorPanel::panlColorKeyDown));
    panlColor->setFocusPolicy(Qt::StrongFocus);

    lablCurrentColor = new QLabel(tr("Current Color"), panlColor);
    lablCurrentColor->setObjectName(QStringLiteral("lablCurrentColor"));
    lablCurrentColor->setFont(design.Font(9));
    // At least the designed width; wider where the stand-in font needs it.
    lablCurrentColor->setFixedSize(
        std::clamp(lablCurrentColor->sizeHint().width(), design(56), design(65)), design(11));
    // The caption covers part of the swatch; the mouse acts on the swatch beneath it as if the
    // caption were not there.
    lablCurrentColor->setAttribute(Qt::WA_TransparentForMouseEvents);
    SetPaletteColor(lablCurrentColor, QPalette::WindowText, Qt::black);

    lablOutsideSrgb = new QLabel(tr("outside sRGB"), this);
    lablOutsideSrgb->setObjectName(QStringLiteral("lablOutsideSrgb"));
    lablOutsideSrgb->setFont(design.Font(9));
    lablOutsideSrgb->setAlignment(Qt::AlignCenter);
    lablOutsideSrgb->setFixedSize(design(73, 12));
    // Hidden, it keeps its place: the rows below stay where they are.
    QSizePolicy keepsPlace = lablOutsideSrgb->sizePolicy();
    keepsPlace.setRetainSizeWhenHidden(true);
    lablOutsideSrgb->setSizePolicy(keepsPlace);
    lablOutsideSrgb->setToolTip(
        tr("The display shows this color beyond sRGB: the values are the nearest in sRGB, and "
           "\"Copy as\" OKLCH, OKLab and Display P3 give it as it is"));
    lablOutsideSrgb->hide();

    // Over the swatch, not in it: a screen reader ignores a button inside a button.
    spbnAddtoLibrary = new TSpeedButton(QStringLiteral("+"), this);
    spbnAddtoLibrary->setObjectName(QStringLiteral("spbnAddtoLibrary"));
    spbnAddtoLibrary->setFixedSize(design(29, 27));
    spbnAddtoLibrary->setFont(design.Font(21, true));
    spbnAddtoLibrary->setToolTip(tr("Add to Collection"));
    SetPaletteColor(spbnAddtoLibrary, QPalette::ButtonText, Qt::black);
    spbnAddtoLibrary->setAccessibleName(tr("Add to Collection"));
    // There is no colour to add yet. ShowReading turns the button on and ClearColor turns it off
    // again.
    spbnAddtoLibrary->setEnabled(false);
    connect(spbnAddtoLibrary, &QToolButton::clicked, this,
            Guarded(this, &TColorPanel::spbnAddtoLibraryClick));

    for (const TValueRow& row : ValueRows) {
        const TNotation notation = row.notation;
        auto* tag = new TClickLabel(NotationTag(notation), this);
        tag->setObjectName(QString::fromLatin1(row.tagName));
        tag->setFixedSize(design(28, 19));
        tag->setAlignment(Qt::AlignCenter);
        tag->setFont(design.Font(11, true));
        tag->setAutoFillBackground(true);
        tag->setCursor(Qt::PointingHandCursor);
        tag->setToolTip(tr(row.hint));
        tag->setAccessibleName(tr(row.tagAction));
        connect(tag, &TClickLabel::clicked, this,
                [this, notation] { RunGuarded(this, [&] { lablTagClick(notation); }); });
        // RowMembers names the member for this notation, so the assignment fills lablRGB, lablHTML
        // and so on without a switch here. Row reads the controls back by the same mapping.
        this->*RowMembers(notation).tag = tag;

        auto* field = new TClickEdit(this);
        field->setObjectName(QString::fromLatin1(row.fieldName));
        field->setFixedSize(design(101, 19));
        // The fields only show values and let them be selected and copied; a colour cannot be
        // typed in.
        field->setReadOnly(true);
        field->setFrame(false);
        field->setToolTip(tr(row.hint));
        field->setAccessibleName(tr(row.fieldHolds));
        connect(field, &TClickEdit::clicked, this,
                [this, notation] { RunGuarded(this, [&] { editFieldClick(notation); }); });
        this->*RowMembers(notation).field = field;
    }

    // Needs every control above to exist, as it places the swatch, the add button, the sRGB note
    // and all value rows.
    LayOut(design);

    // The menu's commands; those without a text are named as the menu opens.
    static constexpr TMenuRow<TColorPanel> MenuRows[] = {
        {&TColorPanel::actnCssName, "", "", "actnCssName", &TColorPanel::actnCssNameExecute},
        {&TColorPanel::actnXkcdName, "", "", "actnXkcdName", &TColorPanel::actnXkcdNameExecute},
        {&TColorPanel::actnTweakColor, QT_TR_NOOP("Tweak Color..."), QT_TR_NOOP("Tweak Color..."),
         "actnTweakColor", &TColorPanel::actnColorDialogExecute},
        {&TColorPanel::actnLookupTHECOLORAPI, QT_TR_NOOP("Lookup THECOLORAPI..."),
         QT_TR_NOOP("Lookup THECOLORAPI..."), "actnLookupTHECOLORAPI",
         &TColorPanel::actnLookupTHECOLORAPIExecute},
        {&TColorPanel::actnContrast, "", "", "actnContrast", &TColorPanel::actnContrastExecute},
        {&TColorPanel::actnApcaContrast, "", "", "actnApcaContrast",
         &TColorPanel::actnApcaContrastExecute},
        // Enabled, so that the menu's arrows reach it and a screen reader says
        // which profile serves, or why none does: a menu passes over what is off.
        {&TColorPanel::actnProfileInUse, "", "", "actnProfileInUse",
         &TColorPanel::actnProfileInUseExecute},
        {&TColorPanel::actnDisplayProfile, QT_TR_NOOP("Display Profile..."), "",
         "actnDisplayProfile", &TColorPanel::actnDisplayProfileExecute},
        {&TColorPanel::actnAutomaticProfile, QT_TR_NOOP("Automatic"), "", "actnAutomaticProfile",
         &TColorPanel::actnAutomaticProfileExecute},
        {&TColorPanel::actnClearRecent, QT_TR_NOOP("Clear Recent Colors"), "", "actnClearRecent",
         &TColorPanel::actnClearRecentExecute},
    };
    MakeMenuActions(this, MenuRows);
    actionUpdater->add([this] { actnLookupTHECOLORAPIUpdate(); });
    // Its check mark is set by UpdateProfileActions each time the menu opens, not by the click
    // alone.
    actnAutomaticProfile->setCheckable(true);

    // How picks are read.
    auto* values = new QActionGroup(this);
    for (const auto& [action, way, text, name] :
         {std::tuple{&actnValuesScreen, TValues::Screen, tr("As on Screen"), "actnValuesScreen"},
          std::tuple{&actnValuesSrgb, TValues::Srgb, tr("In sRGB"), "actnValuesSrgb"}}) {
        QAction* item = new QAction(text, values);
        item->setCheckable(true);
        item->setObjectName(QString::fromLatin1(name));
        // A copy: a structured binding is captured by name only from C++20
        // compilers newer than Debian's clang.
        connect(item, &QAction::triggered, this,
                [this, way = way] { RunGuarded(this, [&] { actnValuesExecute(way); }); });
        *action = item;
    }

    // The colour's names first; then what to do with it; how it is copied;
    // how picks are read and the profile they are read through.
    pmnuColor = new QMenu(this);
    pmnuColor->setObjectName(QStringLiteral("pmnuColor"));
    pmnuColor->addActions({actnCssName, actnXkcdName});
    pmnuColor->addSeparator();
    pmnuRecent = pmnuColor->addMenu(tr("Recent Colors"));
    pmnuRecent->setObjectName(QStringLiteral("pmnuRecent"));
    // Made with a parent but not yet put in a menu: FillRecentColors adds it after the colours,
    // each time it has cleared the menu.
    pmnuRecentAdd = new QMenu(tr("Add to Collection"), pmnuRecent);
    pmnuRecentAdd->setObjectName(QStringLiteral("pmnuRecentAdd"));
    pmnuColor->addSeparator();
    pmnuColor->addActions({actnTweakColor, actnLookupTHECOLORAPI});
    pmnuColor->addSeparator();
    pmnuCopyAs = pmnuColor->addMenu(tr("Copy as"));
    pmnuCopyAs->setObjectName(QStringLiteral("pmnuCopyAs"));
    pmnuColor->addActions({actnContrast, actnApcaContrast});
    pmnuColorVision = pmnuColor->addMenu(tr("Color Vision"));
    pmnuColorVision->setObjectName(QStringLiteral("pmnuColorVision"));
    pmnuColorFamily = pmnuColor->addMenu(tr("Tints, Shades and Harmonies"));
    pmnuColorFamily->setObjectName(QStringLiteral("pmnuColorFamily"));
    pmnuCopyOnPick = pmnuColor->addMenu(tr("Copy Each Pick As"));
    pmnuCopyOnPick->setObjectName(QStringLiteral("pmnuCopyOnPick"));
    pmnuColor->addSeparator();
    pmnuColor->addActions({actnValuesScreen, actnValuesSrgb, actnProfileInUse, actnDisplayProfile,
                           actnAutomaticProfile});
    // Names, formats, contrasts and recent colours are worked out only now, just before the menu
    // shows, so a change of colour costs nothing for a menu nobody opens.
    connect(pmnuColor, &QMenu::aboutToShow, this, Guarded(this, &TColorPanel::pmnuColorPopup));

    // Precise: a coarse timer may fire 5 % early, and the bold stage is short.
    timrFlash.setTimerType(Qt::PreciseTimer);
    timrFlashEnd.setTimerType(Qt::PreciseTimer);
    // Both timers fire once per start: the first starts the second, and nothing repeats until the
    // next copy.
    timrFlash.setSingleShot(true);
    timrFlash.setInterval(FlashDelayMs);
    connect(&timrFlash, &QTimer::timeout, this, Guarded(this, &TColorPanel::timrFlashTimer));
    timrFlashEnd.setSingleShot(true);
    timrFlashEnd.setInterval(FlashBoldMs);
    connect(&timrFlashEnd, &QTimer::timeout, this, Guarded(this, &TColorPanel::timrFlashEndTimer));

    panlColor->setAccessibleDescription(
        tr("Space or Enter opens the color dialog; the Menu key opens the copy formats"));
    lablAnnouncement = new TAnnouncement(this);
    lablAnnouncement->setObjectName(QStringLiteral("lablAnnouncement"));
    // Without a colour this sets only the swatch's accessible name and tooltip; nothing is spoken.
    AnnounceColor();
}

// Places the finished controls in nested layouts: the caption in the swatch, the add button over
// it, the value rows in a grid, and all of these in one column. Sizes go through the design scale,
// so the places keep their proportions when the text size changes.
void TColorPanel::LayOut(const TDesignScale& design)
{
    // The caption in the swatch's upper left, inside its frame.
    auto* inSwatch = new QVBoxLayout(panlColor);
    inSwatch->setContentsMargins(design(6), 0, 0, 0);
    inSwatch->addWidget(lablCurrentColor, 0, Qt::AlignLeft | Qt::AlignTop);
    inSwatch->addStretch();

    // "+" over the swatch's lower right, four pixels in.
    auto* swatch = new QGridLayout;
    swatch->setSpacing(0);
    // The grid's outer cells push the button into place, and the sums give the swatch's size: 40 +
    // 29 + 4 = 73 across and 14 + 27 + 4 = 45 down. A new size for the button or the swatch has to
    // be balanced here.
    swatch->setColumnMinimumWidth(0, design(40));
    swatch->setColumnMinimumWidth(2, design(4));
    swatch->setRowMinimumHeight(0, design(14));
    swatch->setRowMinimumHeight(2, design(4));
    // The swatch spans all nine cells and the button sits in the middle one. Both are children of
    // the panel, and the button was created later, so it is stacked on top.
    swatch->addWidget(panlColor, 0, 0, 3, 3);
    swatch->addWidget(spbnAddtoLibrary, 1, 1);

    // The value rows: a tag and its field each.
    auto* rows = new QGridLayout;
    rows->setHorizontalSpacing(0);
    rows->setVerticalSpacing(design(5));
    int row = 0;
    for (TNotation notation : PanelNotations) {
        rows->addWidget(Row(notation).tag, row, 0);
        rows->addWidget(Row(notation).field, row++, 1);
    }

    // Beside the eyedropper, which the window puts at the left.
    auto* panel = new QVBoxLayout(this);
    panel->setContentsMargins(0, design(9), 0, 0);
    panel->setSpacing(0);
    // Puts an item in a row of its own, a fixed distance from the left, with the stretch taking up
    // the rest. A layout has to go in by addLayout, which gives it a parent; other items are added
    // as they are.
    const auto line = [&](int indent, QLayoutItem* item) {
        auto* indented = new QHBoxLayout;
        indented->addSpacing(indent);
        if (QLayout* layout = item->layout())
            indented->addLayout(layout);
        else
            indented->addItem(item);
        indented->addStretch();
        panel->addLayout(indented);
    };
    line(design(63), swatch);
    panel->addSpacing(design(1));
    // The label is wrapped in an item because the helper above takes layout items; the row's
    // layout then owns the wrapper.
    line(design(63), new QWidgetItem(lablOutsideSrgb));
    panel->addSpacing(design(1));
    line(design(8), rows);
    panel->addStretch();
}

// The blank colour is remembered as well as applied, since ClearColor needs it later. A swatch
// that shows a colour is left as it is, while the tags are recoloured in either case.
void TColorPanel::ApplyTheme(const TThemeColors& theme)
{
    fBlankColor = theme.leftPanel;
    if (!fCurrentColor)
        panlColor->setColor(fBlankColor);
    for (TNotation notation : PanelNotations) {
        QLabel* tag = Row(notation).tag;
        SetPaletteColor(tag, QPalette::Window, ColorToQColor(theme.tagBackground));
        SetPaletteColor(tag, QPalette::WindowText, ColorToQColor(theme.tagText));
    }
}

// Formats have to be set before SetCopyOnPick, which looks its name up in this list and drops a
// name it does not find.
void TColorPanel::SetFormats(std::vector<TColorFormat> formats)
{
    fFormats = std::move(formats);
}

// The partner is a function, not a colour: pmnuColorPopup calls it at each opening, so it can
// answer for the row selected at that moment. Without a function, or when it returns nothing, the
// contrast items stay hidden.
void TColorPanel::SetContrastPartner(TContrastPartner partner)
{
    fContrastPartner = std::move(partner);
}

// The swatch and the add button come first, then tag and field of each row, in the order LayOut
// shows them. Both walk PanelNotations, so a reordering there changes the two together.
std::vector<QWidget*> TColorPanel::TabStops() const
{
    std::vector<QWidget*> stops{panlColor, spbnAddtoLibrary};
    for (TNotation notation : PanelNotations) {
        stops.push_back(Row(notation).tag);
        stops.push_back(Row(notation).field);
    }
    return stops;
}

// The one place that ties a notation to its two controls. It returns pointers to members rather
// than the controls, so the constructor can assign through them before the controls exist. Number
// leaves the switch for the final return, which gives every path a result.
TColorPanel::TValueRowMembers TColorPanel::RowMembers(TNotation notation)
{
    switch (notation) {
    case TNotation::Rgb:
        return {&TColorPanel::lablRGB, &TColorPanel::editRGB};
    case TNotation::Html:
        return {&TColorPanel::lablHTML, &TColorPanel::editHTML};
    case TNotation::Pascal:
        return {&TColorPanel::lablPascal, &TColorPanel::editPascal};
    case TNotation::CHex:
        return {&TColorPanel::lablCHex, &TColorPanel::editCHexNumber};
    case TNotation::Cmyk:
        return {&TColorPanel::lablCMYK, &TColorPanel::editCMYKValue};
    case TNotation::Number:
        break;
    }
    return {&TColorPanel::lablNumber, &TColorPanel::editNumValue};
}

TColorPanel::TValueRowControls TColorPanel::Row(TNotation notation) const
{
    const TValueRowMembers members = RowMembers(notation);
    return {this->*members.tag, this->*members.field};
}

// Shows a colour that has no exact value beyond its sRGB one. It neither announces, copies nor
// remembers it; ChooseColor and ChooseReading add those steps.
void TColorPanel::DoSetColor(TColor mColor)
{
    ShowReading({mColor, std::nullopt});
}

// Showing comes first, because the three steps after it work from fCurrentColor, and announcing
// and copying also from fExact.
void TColorPanel::ChooseReading(const TReading& reading)
{
    ShowReading(reading);
    AnnounceColor();
    CopyPick();
    RememberCurrent();
}

// Every change to another colour passes through here, and ClearColor is its counterpart for none.
// It stores the colour with its exact value, then brings the fields, the caption, the swatch and
// the add button into line. It runs for each step of a pick, so it avoids work that would change
// nothing.
void TColorPanel::ShowReading(const TReading& reading)
{
    const TColor mColor = reading.color;
    fCurrentColor = mColor;
    // Replaced even when the new reading has none, or an exact value from the colour before would
    // be copied with this one.
    fExact = reading.exact;
    lablOutsideSrgb->setVisible(reading.outsideSrgb());
    // A field given the text it shows lays it out and paints it again all
    // the same: over a plain area, a pick's steps change nothing.
    for (TNotation notation : PanelNotations) {
        TClickEdit* field = Row(notation).field;
        if (QString text = NotationText(notation, mColor); text != field->text())
            field->setText(text);
    }

    const TRgb c = ColorChannels(mColor);
    // One channel below 150 is enough for a white caption: 200, 200, 149 gives white, and 150,
    // 150, 150 gives black.
    const bool dim = c.r < 150 || c.g < 150 || c.b < 150;
    const QColor captionColor = dim ? Qt::white : Qt::black;
    // Only on a change: a palette change goes through the style.
    if (lablCurrentColor->palette().color(QPalette::WindowText) != captionColor) {
        // The test looks only at the caption, so the button's text has to be given the same colour
        // here and wherever else the caption's is set.
        SetPaletteColor(lablCurrentColor, QPalette::WindowText, captionColor);
        SetPaletteColor(spbnAddtoLibrary, QPalette::ButtonText, captionColor);
    }

    panlColor->setColor(mColor);
    // Painted now, not queued, so the swatch keeps up with the pointer during a
    // pick; the one repaint flushes every pending change of the window with it.
    panlColor->repaint();
    // RecallColor and RestoreColorBeforePick want another state, and therefore set the button
    // after this has run.
    spbnAddtoLibrary->setEnabled(true);
}

// Takes the panel back to having no colour: the exact value goes with it, the swatch gets the
// theme's blank colour, and caption and button return to the black they were created with.
void TColorPanel::ClearColor()
{
    fCurrentColor.reset();
    fExact.reset();
    lablOutsideSrgb->hide();
    for (TNotation notation : PanelNotations)
        Row(notation).field->clear();
    SetPaletteColor(lablCurrentColor, QPalette::WindowText, Qt::black);
    SetPaletteColor(spbnAddtoLibrary, QPalette::ButtonText, Qt::black);
    panlColor->setColor(fBlankColor);
    spbnAddtoLibrary->setEnabled(false);
}

// Copies the notation in its tagged form, while the field beside it copies the bare one. The field
// gets the focus and a full selection, so the user sees which value was taken. Without a colour
// the click does nothing.
void TColorPanel::lablTagClick(TNotation notation)
{
    if (!fCurrentColor)
        return;
    TClickEdit* field = Row(notation).field;
    field->setFocus(Qt::MouseFocusReason);
    field->selectAll();
    CopyAndAcknowledge(TaggedNotationText(notation, *fCurrentColor));
}

// The text is selected even without a colour, when the field is empty; only the copying needs one.
// What is copied is made afresh from the colour, not read from the field.
void TColorPanel::editFieldClick(TNotation notation)
{
    Row(notation).field->selectAll();
    if (!fCurrentColor)
        return;
    CopyAndAcknowledge(NotationText(notation, *fCurrentColor));
}

// For a colour chosen as a whole, from the dialog or the recent ones. Unlike ChooseReading it does
// not call CopyPick, so the copy-on-pick setting has no effect here.
void TColorPanel::ChooseColor(TColor color)
{
    DoSetColor(color);
    AnnounceColor();
    RememberCurrent();
}

// The button is turned off after the colour is set, because ShowReading turns it on.
void TColorPanel::RecallColor(TColor color)
{
    ChooseColor(color);
    spbnAddtoLibrary->setEnabled(false);
}

// Saves what RestoreColorBeforePick needs to undo a pick: the colour, its exact value, and whether
// it could be added. It has to run before the pick shows its first colour, and EndPick compares
// against the colour kept here.
void TColorPanel::KeepColorBeforePick()
{
    fColorBeforePick = fCurrentColor;
    fExactBeforePick = fExact;
    fAddEnabledBeforePick = spbnAddtoLibrary->isEnabled();
}

// The add button comes last, as both branches set it themselves: a colour recalled from the
// collection had it off, and showing that colour again would leave it on.
void TColorPanel::RestoreColorBeforePick()
{
    if (fColorBeforePick)
        ShowReading({*fColorBeforePick, fExactBeforePick});
    else
        ClearColor();
    spbnAddtoLibrary->setEnabled(fAddEnabledBeforePick);
}

// Does once, for the whole pick, what ChooseReading does after showing a single reading.
void TColorPanel::EndPick()
{
    // A cancelled pick has put the colour back: nothing is said or copied.
    if (fCurrentColor == fColorBeforePick)
        return;
    AnnounceColor();
    CopyPick();
    RememberCurrent();
}

// The time goes in as milliseconds since the epoch, next to the colour.
void TColorPanel::RememberCurrent()
{
    if (fCurrentColor)
        RememberColor(*fCurrentColor, QDateTime::currentMSecsSinceEpoch());
}

// The panel does not add anything itself; it hands the colour on by a signal. As the button is off
// without a colour, a click carries one.
void TColorPanel::spbnAddtoLibraryClick()
{
    Q_EMIT addRequested(fCurrentColor);
}

// Every copy the panel makes ends here, so each is both spoken and flashed. Starting the timer
// again restarts it: with copies at 0 and 100 ms, the flash comes on once, at 300 ms, and goes off
// at 600 ms.
void TColorPanel::CopyAndAcknowledge(const QString& text)
{
    fDesktop.setClipboardText(text);
    timrFlash.start();
    lablAnnouncement->Announce(tr("Copied %1").arg(text));
}

// A flash that is still on when this fires is prolonged, since the end timer starts over with its
// full 300 ms.
void TColorPanel::timrFlashTimer()
{
    Q_EMIT copyAcknowledged(true);
    timrFlashEnd.start();
}

void TColorPanel::timrFlashEndTimer()
{
    Q_EMIT copyAcknowledged(false);
}

// Starts from the swatch's colour rather than fCurrentColor, so the dialog has the blank colour to
// open with when there is none. A cancelled dialog returns an invalid colour, and nothing changes.
void TColorPanel::actnColorDialogExecute()
{
    const QColor chosen = QColorDialog::getColor(ColorToQColor(panlColor->color()), this);
    if (chosen.isValid())
        ChooseColor(QColorToColor(chosen));
}

// Goes through the action, so a double-click, a key and the menu item all take the same path.
void TColorPanel::panlColorDblClick()
{
    actnTweakColor->trigger();
}

void TColorPanel::panlColorKeyDown(QKeyEvent* event)
{
    if (IsActivationKey(*event))
        actnTweakColor->trigger();
}

void TColorPanel::AnnounceColor()
{
    // The swatch's accessible name always says the current colour; a change
    // of it is announced as well, as screen readers speak name changes only
    // of the object that has the focus.
    QString name = tr("Current color");
    QString hint = tr("Color (DblClick for Color Dialog)");
    if (fCurrentColor) {
        // The nearest name is looked up in both lists: the accessible name uses the CSS one, with
        // "near" before it unless the match is exact, and the tooltip shows both.
        const TColorName css = NearestColorName(*fCurrentColor, TNameList::Css);
        const TColorName xkcd = NearestColorName(*fCurrentColor, TNameList::Xkcd);
        const QString family = TColorWords::HueFamily(HueWords(*fCurrentColor));
        name = tr("Current color %1, %2, %3")
                   .arg(TaggedNotationText(TNotation::Html, *fCurrentColor),
                        css.exact ? css.name : tr("near %1").arg(css.name), family);
        // Only a reading with an exact value can be said to lie outside sRGB; the rounded colour
        // alone does not show it.
        if (fExact && IsOutsideSrgb(*fExact))
            name = tr("%1, outside sRGB").arg(name);
        // The tooltip becomes three lines: the hint, the hue family, and the two names.
        hint += u'\n' + family + u'\n' +
                tr("%1 (CSS), %2 (xkcd)").arg(ColorNameText(css), ColorNameText(xkcd));
    }
    panlColor->setAccessibleName(name);
    panlColor->setToolTip(hint);
    // The name and tooltip above are kept current in a hidden panel too, but nothing is spoken for
    // it.
    if (fCurrentColor && isVisible())
        lablAnnouncement->Announce(panlColor->accessibleName());
}

void TColorPanel::panlColorContextPopup(QPoint globalPos)
{
    pmnuColor->popup(globalPos);
}

namespace {

// A text shown as a menu item's text as it stands: "&" is no mnemonic there.
QString MenuText(QString text)
{
    // "R&D" becomes "R&&D", which a menu shows as "R&D" again. Text meant for the clipboard must
    // not pass through here, or it would be copied with the doubled sign.
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

// The copy formats and the contrast depend on the colour and the selected
// row: the menu is filled in as it opens.
void TColorPanel::pmnuColorPopup()
{
    // What follows a tab in a menu text is shown in the column for shortcuts, so the name stands
    // at the left and its list at the right. Without a colour both items are hidden.
    for (const auto& [action, list, source] :
         {std::tuple{actnCssName, TNameList::Css, tr("CSS")},
          std::tuple{actnXkcdName, TNameList::Xkcd, tr("xkcd")}}) {
        action->setVisible(fCurrentColor.has_value());
        if (fCurrentColor)
            action->setText(MenuText(ColorNameText(NearestColorName(*fCurrentColor, list))) +
                            u'\t' + source);
    }
    // Also sets fProfileText, which the profile item copies when it is chosen.
    UpdateProfileActions();

    // Clearing deletes the actions of the last opening along with their connections, so entries
    // neither pile up nor act for an older colour.
    pmnuCopyAs->clear();
    pmnuCopyAs->setEnabled(fCurrentColor.has_value());
    if (fCurrentColor) {
        for (const TColorFormat& format : MenuFormats(fFormats)) {
            QAction* action = pmnuCopyAs->addAction(
                MenuText(ExpandTemplate(format.pattern, *fCurrentColor, fExact)) + u'\t' +
                MenuText(format.name));
            // The format is captured by value, as the loop's list is gone by the time an item is
            // chosen.
            connect(action, &QAction::triggered, this,
                    [this, format] { RunGuarded(this, [&] { CopyAsFormat(format); }); });
        }
    }

    FillColorVision();
    FillColorFamily();
    FillCopyOnPick();
    FillRecentColors();

    // The partner is asked for only when there is a colour to compare it with.
    const std::optional<TColorInfo> partner =
        fCurrentColor && fContrastPartner ? fContrastPartner() : std::nullopt;
    actnContrast->setVisible(partner.has_value());
    actnApcaContrast->setVisible(partner.has_value());
    // The two hidden items keep their old texts and data; they are rewritten before they are shown
    // again.
    if (!partner)
        return;
    const TColorInfo& row = *partner;
    const double ratio = ContrastRatio(*fCurrentColor, row.fColor);
    const QString shown = ContrastRatioText(ratio);
    const TContrastLevels levels = ContrastLevels(ratio);
    // The levels met are listed side by side: a ratio of 5 meets AA and AA large but not AAA, and
    // reads "AA, AA large".
    QStringList met;
    if (levels.aa)
        met << tr("AA");
    if (levels.aaLarge)
        met << tr("AA large");
    if (levels.aaa)
        met << tr("AAA");
    actnContrast->setText(
        MenuText(tr("Contrast with %1: %2:1 (%3)")
                     .arg(row.fCaption, shown,
                          met.isEmpty() ? tr("below every WCAG level") : met.join(tr(", ")))));
    // The item's data is what actnContrastExecute copies: the bare ratio with ":1" after it, not
    // the whole sentence shown.
    actnContrast->setData(shown + QStringLiteral(":1"));

    // APCA both ways: this colour as text on the row's, and the row's on this.
    const double asText = ApcaContrast(*fCurrentColor, row.fColor);
    const double asBackground = ApcaContrast(row.fColor, *fCurrentColor);
    actnApcaContrast->setText(MenuText(
        tr("APCA with %1: %2 as text on it (%3), %4 under its text (%5)")
            .arg(row.fCaption, TColorWords::Lc(asText), TColorWords::ApcaUse(ApcaUse(asText)),
                 TColorWords::Lc(asBackground), TColorWords::ApcaUse(ApcaUse(asBackground)))));
    // Only the first direction is copied, with this colour as the text.
    actnApcaContrast->setData(TColorWords::Lc(asText));
}

// Lists the colour as it appears with each of three deficiencies. Each item captures the very text
// it shows, so a click copies that simulated value and not the current colour.
void TColorPanel::FillColorVision()
{
    pmnuColorVision->clear();
    pmnuColorVision->setEnabled(fCurrentColor.has_value());
    if (!fCurrentColor)
        return;
    for (const TDeficiency deficiency :
         {TDeficiency::Protanopia, TDeficiency::Deuteranopia, TDeficiency::Tritanopia}) {
        const QString seen =
            TaggedNotationText(TNotation::Html, SimulatedColor(*fCurrentColor, deficiency));
        QAction* action = pmnuColorVision->addAction(MenuText(TColorWords::Deficiency(deficiency)) +
                                                     u'\t' + seen);
        connect(action, &QAction::triggered, this,
                [this, seen] { RunGuarded(this, [&] { CopyAndAcknowledge(seen); }); });
    }
}

namespace {

// The current colour's family as the menu lists it and the collection takes
// it, with the words each item is named by.
std::vector<TPaletteItem> FamilyItems(TColor color)
{
    // The order is a contract with FillColorFamily, which draws its separators by position. The
    // numbers in the captions start at 1, while the arrays start at 0.
    const TColorFamily family = ColorFamily(color);
    std::vector<TPaletteItem> items;
    for (size_t i = 0; i < family.tints.size(); ++i)
        items.push_back({TColorPanel::tr("Tint %1").arg(i + 1), family.tints[i]});
    for (size_t i = 0; i < family.shades.size(); ++i)
        items.push_back({TColorPanel::tr("Shade %1").arg(i + 1), family.shades[i]});
    items.push_back({TColorPanel::tr("Complementary"), family.complementary});
    items.push_back({TColorPanel::tr("Analogous, 30° back"), family.analogous[0]});
    items.push_back({TColorPanel::tr("Analogous, 30° on"), family.analogous[1]});
    items.push_back({TColorPanel::tr("Triadic, 120° back"), family.triadic[0]});
    items.push_back({TColorPanel::tr("Triadic, 120° on"), family.triadic[1]});
    return items;
}

} // namespace

// Fills the submenu with the items actnAddFamilyExecute would add, so the two cannot drift apart.
// A single item copies its value; the last entry adds them all.
void TColorPanel::FillColorFamily()
{
    pmnuColorFamily->clear();
    pmnuColorFamily->setEnabled(fCurrentColor.has_value());
    if (!fCurrentColor)
        return;
    int shown = 0;
    for (const TPaletteItem& item : FamilyItems(*fCurrentColor)) {
        // Tints, shades, then the harmonies.
        if (shown == 5 || shown == 10)
            pmnuColorFamily->addSeparator();
        ++shown;
        // Each item of FamilyItems has a colour, so it can be read without a test. Headings, which
        // have none, are added only in actnAddFamilyExecute.
        const QString value = TaggedNotationText(TNotation::Html, *item.color);
        QAction* action = pmnuColorFamily->addAction(MenuText(item.caption) + u'\t' + value);
        connect(action, &QAction::triggered, this,
                [this, value] { RunGuarded(this, [&] { CopyAndAcknowledge(value); }); });
    }
    pmnuColorFamily->addSeparator();
    QAction* all = MenuAction(this, tr("Add All to Collection"), QString(), "actnAddFamily",
                              &TColorPanel::actnAddFamilyExecute);
    all->setParent(pmnuColorFamily); // gone with the menu's next filling
    pmnuColorFamily->addAction(all);
}

// Rebuilds the choices from the formats as they are now, with the one in force checked. Formats
// are told apart by name, the form in which the choice is stored.
void TColorPanel::FillCopyOnPick()
{
    pmnuCopyOnPick->clear();
    auto* choices = new QActionGroup(pmnuCopyOnPick);
    const auto add = [&](const QString& text, std::optional<QString> format) {
        QAction* action = pmnuCopyOnPick->addAction(MenuText(text));
        action->setCheckable(true);
        // Both sides are optional: "Off" passes nothing, which equals an unset choice, so it is
        // checked when no format is set.
        action->setChecked(format == fCopyOnPick);
        choices->addAction(action);
        connect(action, &QAction::triggered, this,
                [this, format] { RunGuarded(this, [&] { SetCopyOnPick(format); }); });
    };
    add(tr("Off"), std::nullopt);
    pmnuCopyOnPick->addSeparator();
    for (const QString& name : FormatNames(fFormats))
        add(name, name);
}

namespace {

QIcon SwatchIcon(TColor color)
{
    QPixmap swatch(16, 16);
    swatch.fill(ColorToQColor(color));
    QPainter painter(&swatch);
    painter.setPen(QColor(0, 0, 0, 96));
    // One pixel is taken off because the outline is drawn on its right and lower edges: a
    // rectangle 15 wide touches pixels 0 to 15 and stays inside the 16. The half-transparent frame
    // keeps pale colours visible against the menu.
    painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    return QIcon(swatch);
}

} // namespace

// Fills two menus from one list: in the first a click makes the colour current, in the second it
// adds the colour to the collection. With no recent colours the submenu is left empty and
// disabled.
void TColorPanel::FillRecentColors()
{
    pmnuRecent->clear();
    pmnuRecentAdd->clear();
    pmnuRecent->setEnabled(!fRecent.empty());
    if (fRecent.empty())
        return;
    for (const TRecentColor& entry : fRecent) {
        // Copied out of the entry for the handlers: choosing a colour remembers it, which replaces
        // the very list the entry belongs to.
        const TColor color = entry.color;
        const QIcon swatch = SwatchIcon(color);
        const QString text = MenuText(TaggedNotationText(TNotation::Html, color)) + u'\t' +
                             MenuText(ColorNameText(NearestColorName(color, TNameList::Css)));
        connect(pmnuRecent->addAction(swatch, text), &QAction::triggered, this,
                [this, color] { RunGuarded(this, [&] { actnRecentExecute(color); }); });
        connect(pmnuRecentAdd->addAction(swatch, text), &QAction::triggered, this,
                [this, color] { RunGuarded(this, [&] { actnRecentAddExecute(color); }); });
    }
    pmnuRecent->addSeparator();
    // Clearing the menu took these two out without deleting them, as they belong to other objects,
    // so they are put back behind the colours.
    pmnuRecent->addMenu(pmnuRecentAdd);
    pmnuRecent->addAction(actnClearRecent);
}

// A stored list is put in order here, so the menu can simply run through it from the front.
void TColorPanel::SetRecentColors(TRecentColors recent)
{
    fRecent = InRecentOrder(std::move(recent));
}

// The list is moved out and the updated one takes its place, so no reference into fRecent may be
// held across this call.
void TColorPanel::RememberColor(TColor color, qint64 when)
{
    fRecent = Remembered(std::move(fRecent), color, when);
}

void TColorPanel::actnRecentExecute(TColor color)
{
    ChooseColor(color);
}

// Only passes the colour on: the current colour and the recent ones stay as they are.
void TColorPanel::actnRecentAddExecute(TColor color)
{
    Q_EMIT addRequested(color);
}

void TColorPanel::actnClearRecentExecute()
{
    fRecent.clear();
}

// Keeps the name and not the format itself, so CopyPick has to look it up again and always uses
// the current pattern.
void TColorPanel::SetCopyOnPick(std::optional<QString> format)
{
    // A format that is not known (a template since removed) copies nothing.
    fCopyOnPick = format && FindFormat(*format, fFormats) ? format : std::nullopt;
}

// Does nothing when the setting is off, there is no colour, or the name is no longer among the
// formats, as can happen when SetFormats has replaced them since.
void TColorPanel::CopyPick()
{
    if (!fCopyOnPick || !fCurrentColor)
        return;
    if (const std::optional<TFormatChoice> format = FindFormat(*fCopyOnPick, fFormats))
        CopyAndAcknowledge(FormatColor(*format, *fCurrentColor, fExact));
}

// Hands the family over as one palette through a signal, so it can be added as a whole. The names
// come from the colour at the time of the click.
void TColorPanel::actnAddFamilyExecute()
{
    if (!fCurrentColor)
        return;
    const TColorName css = NearestColorName(*fCurrentColor, TNameList::Css);
    TPalette palette;
    palette.name =
        tr("Family of %1 (%2)")
            .arg(TaggedNotationText(TNotation::Html, *fCurrentColor), ColorNameText(css));
    // An item without a colour is a heading; it carries the palette's name and has to come before
    // the colours it heads.
    palette.items.push_back({palette.name, std::nullopt});
    for (TPaletteItem& item : FamilyItems(*fCurrentColor))
        palette.items.push_back(std::move(item));
    Q_EMIT paletteAddRequested(palette);
}

// Expands the pattern again instead of copying the menu's text, in which each "&" is doubled. The
// exact value goes along for patterns that can express a colour beyond sRGB.
void TColorPanel::CopyAsFormat(const TColorFormat& format)
{
    if (fCurrentColor)
        CopyAndAcknowledge(ExpandTemplate(format.pattern, *fCurrentColor, fExact));
}

// The data was set when the menu opened with a partner, the only case in which the item is
// visible.
void TColorPanel::actnContrastExecute()
{
    CopyAndAcknowledge(actnContrast->data().toString());
}

void TColorPanel::actnApcaContrastExecute()
{
    CopyAndAcknowledge(actnApcaContrast->data().toString());
}

// The action can be triggered only while there is a colour; the slot tests for one all the same.
void TColorPanel::actnLookupTHECOLORAPIUpdate()
{
    actnLookupTHECOLORAPI->setEnabled(fCurrentColor.has_value());
}

void TColorPanel::actnLookupTHECOLORAPIExecute()
{
    if (!fCurrentColor)
        return;
    fDesktop.openUrl(ColorLookupUrl(QString::fromUtf8(BuildInfo::ColorApiBase),
                                    NotationText(TNotation::Html, *fCurrentColor)));
}

// Copies the bare name, without whatever else ColorNameText shows in the menu.
void TColorPanel::CopyName(TNameList list)
{
    if (fCurrentColor)
        CopyAndAcknowledge(NearestColorName(*fCurrentColor, list).name);
}

void TColorPanel::actnCssNameExecute()
{
    CopyName(TNameList::Css);
}

void TColorPanel::actnXkcdNameExecute()
{
    CopyName(TNameList::Xkcd);
}

// The output is that of the top-level window, since profiles are chosen per display. It is empty
// when the window has no screen.
QString TColorPanel::WindowOutput() const
{
    const QScreen* screen = window()->screen();
    return screen ? screen->name() : QString();
}

void TColorPanel::UpdateProfileActions()
{
    actnValuesScreen->setChecked(fProfiles.values() == TValues::Screen);
    actnValuesSrgb->setChecked(fProfiles.values() == TValues::Srgb);
    const QString output = WindowOutput();
    // Three cases, in this order: a profile is in use and is named with its origin; one was found
    // but could not be used, and the reason is given; or there is none at all.
    const TDisplayProfiles::TInUse& inUse = fProfiles.forOutput(output);
    if (inUse.profile)
        fProfileText = tr("Profile: %1 (from %2)").arg(inUse.profile->description(), inUse.origin);
    else if (!inUse.problem.isEmpty())
        fProfileText = tr("Profile of %1 left out: %2").arg(inUse.origin, inUse.problem);
    else
        fProfileText = tr("No display profile: values as on screen");
    // Only the menu gets the escaped text; fProfileText stays plain for actnProfileInUseExecute to
    // copy.
    actnProfileInUse->setText(MenuText(fProfileText));
    // Automatic means that no profile has been chosen for this output, so a choice made for
    // another display does not uncheck it.
    actnAutomaticProfile->setChecked(!fProfiles.chosen().contains(output));
}

void TColorPanel::actnProfileInUseExecute()
{
    CopyAndAcknowledge(fProfileText);
}

void TColorPanel::actnValuesExecute(TValues values)
{
    fProfiles.setValues(values);
}

// The chosen file applies to the output the window is on when the dialog has closed. A cancelled
// dialog returns an empty path, which must not reach choose(), as that is what
// actnAutomaticProfileExecute passes.
void TColorPanel::actnDisplayProfileExecute()
{
    const QString path = QFileDialog::getOpenFileName(
        this, tr("Display Profile"), QStringLiteral("/usr/share/color/icc"),
        tr("ICC profiles (*.icc *.icm *.ICC *.ICM);;All files (*)"));
    if (path.isEmpty())
        return;
    // A returned text is the reason the file was refused; it is thrown as an error that names the
    // file, for the user to read.
    if (const std::optional<QString> problem = fProfiles.choose(WindowOutput(), path))
        throw AppError(tr("%1 cannot serve as the display's profile: %2").arg(path, *problem));
}

void TColorPanel::actnAutomaticProfileExecute()
{
    fProfiles.choose(WindowOutput(), QString());
}
