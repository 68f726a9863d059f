// The current colour panel: the swatch, the six value rows, copying and the
// colour dialog.
#include "widgets/FrmMain.h"

#include "BuildInfo.h"
#include "model/ColorCollection.h"
#include "model/ColorMath.h"
#include "model/WebLookup.h"
#include "model/untGlobal.h"
#include "platform/Desktop.h"
#include "widgets/ActionUpdater.h"
#include "widgets/ColorListBox.h"
#include "widgets/Controls.h"
#include "widgets/Theme.h"

#include <QAction>
#include <QColorDialog>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>

namespace {

// Ties one notation to the tag and field that show it. The hint, tagAction and fieldHolds strings
// are only marked for translation here, which lets the table be constexpr; CreateColorPanel passes
// them through tr() when it builds the controls.
struct TValueRow {
    TNotation notation;
    int top;
    const char* tagName;
    const char* fieldName;
    const char* hint;
    const char* tagAction;  // what the tag does, for assistive technology
    const char* fieldHolds; // what the field holds
};

// The rows sit 24 pixels apart and the controls are 19 high, which leaves a gap of 5. Rows are
// matched to their members by notation and not by position, so a new notation needs an entry here
// and a case in RowMembers.
constexpr TValueRow ValueRows[] = {
    {TNotation::Rgb, 68, "lablRGB", "editRGB",
     QT_TRANSLATE_NOOP("TformMain", "RGB Color Values (Click to copy)"),
     QT_TRANSLATE_NOOP("TformMain", "Copy RGB notation"),
     QT_TRANSLATE_NOOP("TformMain", "RGB values")},
    {TNotation::Html, 92, "lablHTML", "EditHTML",
     QT_TRANSLATE_NOOP("TformMain", "HTML Color Value (Click to copy)"),
     QT_TRANSLATE_NOOP("TformMain", "Copy HTML notation"),
     QT_TRANSLATE_NOOP("TformMain", "HTML value")},
    {TNotation::Pascal, 116, "lablPascal", "editPascal",
     QT_TRANSLATE_NOOP("TformMain", "Pascal TColor Value (Click to copy)"),
     QT_TRANSLATE_NOOP("TformMain", "Copy Pascal notation"),
     QT_TRANSLATE_NOOP("TformMain", "Pascal TColor value")},
    {TNotation::CHex, 140, "lablCHex", "editCHexNumber",
     QT_TRANSLATE_NOOP("TformMain", "C/C++/Java Hex Value (Click to copy)"),
     QT_TRANSLATE_NOOP("TformMain", "Copy C hex notation"),
     QT_TRANSLATE_NOOP("TformMain", "C/C++/Java hex value")},
    {TNotation::Cmyk, 164, "lablCMYK", "editCMYKValue",
     QT_TRANSLATE_NOOP("TformMain", "CMYK Value (click to copy)"),
     QT_TRANSLATE_NOOP("TformMain", "Copy CMYK notation"),
     QT_TRANSLATE_NOOP("TformMain", "CMYK values")},
    {TNotation::Number, 188, "lablNumber", "EditNumValue",
     QT_TRANSLATE_NOOP("TformMain", "Numerical Color Value (Click to copy)"),
     QT_TRANSLATE_NOOP("TformMain", "Copy color number"),
     QT_TRANSLATE_NOOP("TformMain", "Color number")},
};

// Counted from the copy, the window caption turns bold after 200 ms and returns to normal 300 ms
// later, at about 500 ms.
constexpr int FlashDelayMs = 200;
constexpr int FlashBoldMs = 300;

} // namespace

// Needs panlLeft, actnTweakColor and fActionUpdater to exist already. It must run before
// DoSetColor or ClearColor, which write through the row members that are filled in here.
void TformMain::CreateColorPanel()
{
    panlColor = new TPanel(panlLeft);
    panlColor->setObjectName(QStringLiteral("panlColor"));
    panlColor->setGeometry(63, 9, 73, 45);
    panlColor->setFrameShape(QFrame::Box);
    panlColor->setLineWidth(1);
    panlColor->setToolTip(tr("Color (DblClick for Color Dialog)"));
    panlColor->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal reports the position in the swatch's own coordinates, while a popup menu is
    // placed in global ones.
    connect(panlColor, &QWidget::customContextMenuRequested, this, [this](QPoint pos) {
        RunGuarded(this, [&] { panlColorContextPopup(panlColor->mapToGlobal(pos)); });
    });
    connect(panlColor, &TPanel::doubleClicked, this, Guarded(&TformMain::panlColorDblClick));
    connect(panlColor, &TPanel::keyPressed, this, Guarded(&TformMain::panlColorKeyDown));
    // Without a focus policy the swatch would not take the keyboard focus, and panlColorKeyDown
    // would have no key presses to act on.
    panlColor->setFocusPolicy(Qt::StrongFocus);

    lablCurrentColor = new QLabel(tr("Current Color"), panlColor);
    lablCurrentColor->setObjectName(QStringLiteral("lablCurrentColor"));
    // Set before the size hint is read, because the hint depends on the font. A hint of 50 gives a
    // width of 56, 60 stays 60 and 80 is cut to 65.
    lablCurrentColor->setFont(DesignFont(9));
    // At least the designed width; wider where the stand-in font needs it.
    lablCurrentColor->setGeometry(7, 1, std::clamp(lablCurrentColor->sizeHint().width(), 56, 65),
                                  11);
    // The caption lies on top of the swatch; letting the mouse through means a double click or
    // right click on the text still reaches panlColor.
    lablCurrentColor->setAttribute(Qt::WA_TransparentForMouseEvents);
    SetPaletteColor(lablCurrentColor, QPalette::WindowText, Qt::black);

    spbnAddtoLibrary = new TSpeedButton(QStringLiteral("+"), panlColor);
    spbnAddtoLibrary->setObjectName(QStringLiteral("spbnAddtoLibrary"));
    spbnAddtoLibrary->setGeometry(40, 14, 29, 27);
    spbnAddtoLibrary->setFont(DesignFont(21, true));
    spbnAddtoLibrary->setToolTip(tr("Add to Collection"));
    SetPaletteColor(spbnAddtoLibrary, QPalette::ButtonText, Qt::black);
    connect(spbnAddtoLibrary, &QToolButton::clicked, this,
            Guarded(&TformMain::actnAddtoLibraryExecute));

    for (const TValueRow& row : ValueRows) {
        // A copy for the two lambdas below to capture by value, as they run long after the loop
        // has ended.
        const TNotation notation = row.notation;
        auto* tag = new TClickLabel(NotationTag(notation), panlLeft);
        tag->setObjectName(QString::fromLatin1(row.tagName));
        tag->setGeometry(8, row.top, 28, 19);
        tag->setAlignment(Qt::AlignCenter);
        tag->setFont(DesignFont(11, true));
        tag->setAutoFillBackground(true);
        tag->setCursor(Qt::PointingHandCursor);
        tag->setToolTip(tr(row.hint));
        tag->setAccessibleName(tr(row.tagAction));
        connect(tag, &TClickLabel::clicked, this,
                [this, notation] { RunGuarded(this, [&] { lablHtmlClick(notation); }); });
        // Stores the label through a pointer to member, so the Rgb row lands in lablRGB. Row()
        // later finds the control by the same mapping.
        this->*RowMembers(notation).tag = tag;

        auto* field = new TClickEdit(panlLeft);
        field->setObjectName(QString::fromLatin1(row.fieldName));
        field->setGeometry(36, row.top, 101, 19);
        // Read-only still allows selecting, which the click handlers rely on to highlight what was
        // copied.
        field->setReadOnly(true);
        field->setFrame(false);
        field->setToolTip(tr(row.hint));
        field->setAccessibleName(tr(row.fieldHolds));
        connect(field, &TClickEdit::clicked, this,
                [this, notation] { RunGuarded(this, [&] { editHTMLClick(notation); }); });
        this->*RowMembers(notation).field = field;
    }

    pmnuColor = new QMenu(this);
    pmnuColor->setObjectName(QStringLiteral("pmnuColor"));
    pmnuColor->addAction(actnTweakColor);
    actnLookupTHECOLORAPI = new QAction(tr("Lookup THECOLORAPI..."), this);
    actnLookupTHECOLORAPI->setToolTip(tr("Lookup THECOLORAPI..."));
    connect(actnLookupTHECOLORAPI, &QAction::triggered, this,
            Guarded(&TformMain::actnLookupTHECOLORAPIExecute));
    // Keeps the lookup action enabled only while there is a current colour; the action's handler
    // checks again for itself.
    fActionUpdater->add([this] { actnLookupTHECOLORAPIUpdate(); });
    pmnuColor->addAction(actnLookupTHECOLORAPI);
    pmnuColor->addSeparator();
    // Left empty here: pmnuColorPopup rebuilds the submenu each time the colour menu opens.
    pmnuCopyAs = pmnuColor->addMenu(tr("Copy as"));
    pmnuCopyAs->setObjectName(QStringLiteral("pmnuCopyAs"));
    // Created without a text. pmnuColorPopup sets the text and the data, or hides the action when
    // there is nothing to compare.
    actnContrast = new QAction(this);
    actnContrast->setObjectName(QStringLiteral("actnContrast"));
    connect(actnContrast, &QAction::triggered, this, Guarded(&TformMain::actnContrastExecute));
    pmnuColor->addAction(actnContrast);
    connect(pmnuColor, &QMenu::aboutToShow, this, Guarded(&TformMain::pmnuColorPopup));

    // Precise: a coarse timer may fire 5 % early, and the bold stage is short.
    timrFlash.setTimerType(Qt::PreciseTimer);
    timrFlashEnd.setTimerType(Qt::PreciseTimer);
    // Single shot, and started afresh by each copy, so two copies within 200 ms lead to one flash.
    timrFlash.setSingleShot(true);
    timrFlash.setInterval(FlashDelayMs);
    connect(&timrFlash, &QTimer::timeout, this, Guarded(&TformMain::timrFlashTimer));
    timrFlashEnd.setSingleShot(true);
    timrFlashEnd.setInterval(FlashBoldMs);
    connect(&timrFlashEnd, &QTimer::timeout, this, Guarded(&TformMain::timrFlashEndTimer));
}

// Returns pointers to members and not the controls themselves, so that one mapping serves both
// CreateColorPanel, which assigns the members, and Row, which reads them.
TformMain::TValueRowMembers TformMain::RowMembers(TNotation notation)
{
    switch (notation) {
    case TNotation::Rgb:
        return {&TformMain::lablRGB, &TformMain::editRGB};
    case TNotation::Html:
        return {&TformMain::lablHTML, &TformMain::EditHTML};
    case TNotation::Pascal:
        return {&TformMain::lablPascal, &TformMain::editPascal};
    case TNotation::CHex:
        return {&TformMain::lablCHex, &TformMain::editCHexNumber};
    case TNotation::Cmyk:
        return {&TformMain::lablCMYK, &TformMain::editCMYKValue};
    // Leaves the switch for the return below, which gives the function a result on every path.
    case TNotation::Number:
        break;
    }
    return {&TformMain::lablNumber, &TformMain::EditNumValue};
}

TformMain::TValueRowControls TformMain::Row(TNotation notation) const
{
    const TValueRowMembers members = RowMembers(notation);
    return {this->*members.tag, this->*members.field};
}

// The common way in for a new colour, whether sampled, chosen in the dialog or recalled from the
// collection. It does not announce the colour; callers that want that call AnnounceColor
// afterwards.
void TformMain::DoSetColor(TColor mColor)
{
    fCurrentColor = mColor;
    for (TNotation notation : PanelNotations)
        Row(notation).field->setText(NotationText(notation, mColor));

    const TRgb c = ColorChannels(mColor);
    // One channel under 150 is enough for a white caption: (200, 180, 149) gets white, (150, 150,
    // 150) gets black.
    const bool dim = c.r < 150 || c.g < 150 || c.b < 150;
    const QColor captionColor = dim ? Qt::white : Qt::black;
    // Only on a change: a palette change goes through the style.
    if (lablCurrentColor->palette().color(QPalette::WindowText) != captionColor) {
        SetPaletteColor(lablCurrentColor, QPalette::WindowText, captionColor);
        SetPaletteColor(spbnAddtoLibrary, QPalette::ButtonText, captionColor);
    }

    panlColor->setColor(mColor);
    // Painted now, not queued, so the swatch keeps up with the pointer during a
    // pick; the one repaint flushes every pending change of the window with it.
    panlColor->repaint();
    // A caller that wants the button off must disable it after this call, as
    // lsbxColorLibraryDblClick does.
    spbnAddtoLibrary->setEnabled(true);
}

// The state without a colour: fCurrentColor is empty, which the copy and lookup handlers test
// before they do anything.
void TformMain::ClearColor()
{
    fCurrentColor.reset();
    for (TNotation notation : PanelNotations)
        Row(notation).field->clear();
    SetPaletteColor(lablCurrentColor, QPalette::WindowText, Qt::black);
    SetPaletteColor(spbnAddtoLibrary, QPalette::ButtonText, Qt::black);
    // The swatch still holds a colour, that of the panel behind it, and the colour dialog starts
    // from it when there is no current colour.
    panlColor->setColor(fTheme->leftPanel);
    spbnAddtoLibrary->setEnabled(false);
}

// A click on the tag copies the tagged form of the notation, a click on the field the plain one.
// The field is selected in both cases.
void TformMain::lablHtmlClick(TNotation notation)
{
    if (!fCurrentColor)
        return;
    TClickEdit* field = Row(notation).field;
    // Clicking the label does not focus the field, so the focus is moved there before its text is
    // selected.
    field->setFocus(Qt::MouseFocusReason);
    field->selectAll();
    CopyAndAcknowledge(TaggedNotationText(notation, *fCurrentColor));
}

void TformMain::editHTMLClick(TNotation notation)
{
    // Comes before the colour check, which is harmless without a colour because ClearColor has
    // emptied the field.
    Row(notation).field->selectAll();
    if (!fCurrentColor)
        return;
    CopyAndAcknowledge(NotationText(notation, *fCurrentColor));
}

// Every copy from the panel and its menu goes through here, so each is acknowledged by the same
// flash of the window caption.
void TformMain::CopyAndAcknowledge(const QString& text)
{
    fDesktop.setClipboardText(text);
    timrFlash.start();
}

void TformMain::timrFlashTimer()
{
    QFont font = lablFormCaption->font();
    font.setBold(true);
    lablFormCaption->setFont(font);
    // Bold text is wider, so the label is resized to keep it from being cut off; timrFlashEndTimer
    // shrinks it again.
    lablFormCaption->adjustSize();
    timrFlashEnd.start();
}

void TformMain::timrFlashEndTimer()
{
    QFont font = lablFormCaption->font();
    font.setBold(false);
    lablFormCaption->setFont(font);
    lablFormCaption->adjustSize();
}

void TformMain::actnColorDialogExecute()
{
    // Starts from the swatch and not from fCurrentColor, so there is a starting colour even when
    // none has been picked.
    const QColor chosen = QColorDialog::getColor(ColorToQColor(panlColor->color()), this);
    // A cancelled dialog returns an invalid colour, and the current one then stays.
    if (chosen.isValid()) {
        DoSetColor(QColorToColor(chosen));
        // Must follow DoSetColor, because the announcement is built from fCurrentColor.
        AnnounceColor();
    }
}

void TformMain::panlColorDblClick()
{
    // Triggers the action instead of calling its handler, so a disabled action stays without
    // effect here too.
    actnTweakColor->trigger();
}

void TformMain::panlColorKeyDown(QKeyEvent* event)
{
    if (IsActivationKey(*event))
        actnTweakColor->trigger();
}

void TformMain::AnnounceColor()
{
    // A change of the swatch's accessible name is what screen readers speak.
    panlColor->setAccessibleName(
        fCurrentColor
            ? tr("Current color %1").arg(TaggedNotationText(TNotation::Html, *fCurrentColor))
            : tr("Current color"));
}

void TformMain::panlColorContextPopup(QPoint globalPos)
{
    // Returns at once, without waiting for a choice; aboutToShow runs pmnuColorPopup before the
    // menu appears.
    pmnuColor->popup(globalPos);
}

namespace {

// A text shown as a menu item's text as it stands: "&" is no mnemonic there.
QString MenuText(QString text)
{
    // For example, "R&D" becomes "R&&D", which the menu draws as "R&D".
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

// The copy formats and the contrast depend on the colour and the selected
// row: the menu is filled in as it opens.
void TformMain::pmnuColorPopup()
{
    // Also deletes the actions of the previous opening, since the submenu owns them.
    pmnuCopyAs->clear();
    pmnuCopyAs->setEnabled(fCurrentColor.has_value());
    if (fCurrentColor) {
        for (const TColorFormat& format : MenuFormats(fFormats)) {
            // The part after the tab is drawn in the shortcut column, so the expanded value stands
            // on the left and the format's name on the right.
            QAction* action =
                pmnuCopyAs->addAction(MenuText(ExpandTemplate(format.pattern, *fCurrentColor)) +
                                      u'\t' + MenuText(format.name));
            // The format is captured by value because the action outlives this loop. CopyAsFormat
            // expands the pattern again when the item is chosen.
            connect(action, &QAction::triggered, this,
                    [this, format] { RunGuarded(this, [&] { CopyAsFormat(format); }); });
        }
    }

    const int selected = lsbxColorLibrary->selectedRow();
    // The order matters: the row is looked up only after selected is known to be 0 or more. A
    // bookmark has no colour to compare.
    const bool comparable = fCurrentColor && fWidth == TWidth::Wide && selected >= 0 &&
                            !IsBookmark(fCollection->Objects(selected));
    actnContrast->setVisible(comparable);
    if (!comparable)
        return;
    const TColorInfo& row = fCollection->Objects(selected);
    const double ratio = ContrastRatio(*fCurrentColor, row.fColor);
    const QString shown = ContrastRatioText(ratio);
    const TContrastLevels levels = ContrastLevels(ratio);
    // Collects the levels that are met. With aa and aaLarge set but not aaa, the text in brackets
    // reads "AA, AA large".
    QStringList met;
    if (levels.aa)
        met << tr("AA");
    if (levels.aaLarge)
        met << tr("AA large");
    if (levels.aaa)
        met << tr("AAA");
    // The three values are given to a single arg() call, so a "%2" inside a caption is left as it
    // stands instead of being replaced.
    actnContrast->setText(
        MenuText(tr("Contrast with %1: %2:1 (%3)")
                     .arg(row.fCaption, shown,
                          met.isEmpty() ? tr("below every WCAG level") : met.join(tr(", ")))));
    // Only the ratio is kept for copying; actnContrastExecute puts this on the clipboard, not the
    // whole menu text.
    actnContrast->setData(shown + QStringLiteral(":1"));
}

void TformMain::CopyAsFormat(const TColorFormat& format)
{
    // Tested again, because the item runs separately from the menu filling that created it.
    if (fCurrentColor)
        CopyAndAcknowledge(ExpandTemplate(format.pattern, *fCurrentColor));
}

void TformMain::actnContrastExecute()
{
    CopyAndAcknowledge(actnContrast->data().toString());
}

void TformMain::actnLookupTHECOLORAPIUpdate()
{
    actnLookupTHECOLORAPI->setEnabled(fCurrentColor.has_value());
}

void TformMain::actnLookupTHECOLORAPIExecute()
{
    if (!fCurrentColor)
        return;
    fDesktop.openUrl(ColorLookupUrl(QString::fromUtf8(BuildInfo::ColorApiBase),
                                    NotationText(TNotation::Html, *fCurrentColor)));
}
