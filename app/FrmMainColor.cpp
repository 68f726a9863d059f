// The current colour panel: the swatch, the six value rows, copying and the
// colour dialog.
#include "app/FrmMain.h"

#include "BuildInfo.h"
#include "app/Controls.h"
#include "app/Theme.h"
#include "colour/SystemColors.h"
#include "output/WebLookup.h"
#include "platform/ActionUpdater.h"
#include "platform/Desktop.h"
#include "util/untGlobal.h"

#include <QAction>
#include <QColorDialog>
#include <QMenu>

#include <algorithm>

namespace {

// One value row: the tag and its field share top and hint, and the two names become the widgets'
// object names.
struct TValueRow {
    int top;
    const char* tagCaption;
    const char* tagName;
    const char* fieldName;
    const char* hint;
};

// The order must match the tags and fields arrays in CreateColorPanel, which are walked by the
// same index. Tops lie 24 apart and the widgets are 19 high, which leaves a gap of 5.
constexpr TValueRow ValueRows[] = {
    {68, "r", "lablRGB", "editRGB", "RGB Color Values (Click to copy)"},
    {92, "#", "lablHTML", "EditHTML", "HTML Color Value (Click to copy)"},
    {116, "$", "lablPascal", "editPascal", "Pascal TColor Value (Click to copy)"},
    {140, "0x", "lablCHex", "editCHexNumber", "C/C++/Java Hex Value (Click to copy)"},
    {164, "k", "lablCMYK", "editCMYKValue", "CMYK Value (click to copy)"},
    {188, "n", "lablNumber", "EditNumValue", "Numerical Color Value (Click to copy)"},
};

// The caption turns bold 200 ms after the last copy and goes back 300 ms later, so about 500 ms in
// all.
constexpr int FlashDelayMs = 200;
constexpr int FlashBoldMs = 300;

// Packs red into the low byte and blue into the third, dropping alpha: (255, 128, 0) gives 255 +
// 32768 + 0 = 33023, or 0x0080FF.
TColor RgbToColor(const QColor& c)
{
    return TColor(c.red() | c.green() << 8 | c.blue() << 16);
}

} // namespace

// Builds the panel, the value rows, the context menu and the flash timers. panlLeft,
// actnTweakColor and fActionUpdater must be set before this runs, as they are used here unchecked.
void TformMain::CreateColorPanel()
{
    panlColor = new TPanel(panlLeft);
    panlColor->setObjectName(QStringLiteral("panlColor"));
    panlColor->setGeometry(63, 9, 73, 45);
    panlColor->setFrameShape(QFrame::Box);
    panlColor->setLineWidth(1);
    panlColor->setColor(LightTheme.leftPanel);
    panlColor->setToolTip(QStringLiteral("Color (DblClick for Color Dialog)"));
    panlColor->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(panlColor, &QWidget::customContextMenuRequested, this, [this](QPoint pos) {
        RunGuarded(this, [&] { panlColorContextPopup(panlColor->mapToGlobal(pos)); });
    });
    connect(panlColor, &TPanel::doubleClicked, this, Guarded(&TformMain::panlColorDblClick));

    lablCurrentColor = new QLabel(QStringLiteral("Current Color"), panlColor);
    lablCurrentColor->setObjectName(QStringLiteral("lablCurrentColor"));
    lablCurrentColor->setFont(DesignFont(9));
    // At least the designed width; wider where the stand-in font needs it.
    lablCurrentColor->setGeometry(7, 1, std::clamp(lablCurrentColor->sizeHint().width(), 56, 65),
                                  11);
    // The label lies over the swatch; letting the mouse through keeps double clicks and right
    // clicks on it reaching panlColor.
    lablCurrentColor->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Must start in the same colour as the button text below: DoSetColor tests the label alone and
    // then changes both.
    SetPaletteColor(lablCurrentColor, QPalette::WindowText, Qt::black);

    spbnAddtoLibrary = new TSpeedButton(QStringLiteral("+"), panlColor);
    spbnAddtoLibrary->setObjectName(QStringLiteral("spbnAddtoLibrary"));
    spbnAddtoLibrary->setGeometry(40, 14, 29, 27);
    spbnAddtoLibrary->setFont(DesignFont(21, true));
    spbnAddtoLibrary->setToolTip(QStringLiteral("Add to Collection"));
    SetPaletteColor(spbnAddtoLibrary, QPalette::ButtonText, Qt::black);
    connect(spbnAddtoLibrary, &QToolButton::clicked, this,
            Guarded(&TformMain::actnAddtoLibraryExecute));

    // Pointers to the members, so that the loop can store the widgets it makes. Both arrays need
    // an entry for each ValueRows row, or the loop reads past their end.
    TClickLabel** tags[] = {&lablRGB, &lablHTML, &lablPascal, &lablCHex, &lablCMYK, &lablNumber};
    TClickEdit** fields[] = {&editRGB,        &EditHTML,      &editPascal,
                             &editCHexNumber, &editCMYKValue, &EditNumValue};
    for (std::size_t i = 0; i < std::size(ValueRows); ++i) {
        const TValueRow& row = ValueRows[i];
        auto* tag = new TClickLabel(QString::fromLatin1(row.tagCaption), panlLeft);
        tag->setObjectName(QString::fromLatin1(row.tagName));
        tag->setGeometry(8, row.top, 28, 19);
        tag->setAlignment(Qt::AlignCenter);
        tag->setFont(DesignFont(11, true));
        // Without this the label would not paint the Window colour set next.
        tag->setAutoFillBackground(true);
        SetPaletteColor(tag, QPalette::Window, ColorToQColor(LightTheme.tagBackground));
        SetPaletteColor(tag, QPalette::WindowText, ColorToQColor(LightTheme.tagText));
        tag->setCursor(Qt::PointingHandCursor);
        tag->setToolTip(QString::fromLatin1(row.hint));
        // The tags share one handler, which tells them apart by the sender.
        connect(tag, &TClickLabel::clicked, this, Guarded(&TformMain::lablHtmlClick));
        *tags[i] = tag;

        auto* field = new TClickEdit(panlLeft);
        field->setObjectName(QString::fromLatin1(row.fieldName));
        field->setGeometry(36, row.top, 101, 19);
        field->setReadOnly(true);
        field->setFrame(false);
        field->setToolTip(QString::fromLatin1(row.hint));
        connect(field, &TClickEdit::clicked, this, Guarded(&TformMain::editHTMLClick));
        *fields[i] = field;
    }

    pmnuColor = new QMenu(this);
    pmnuColor->setObjectName(QStringLiteral("pmnuColor"));
    pmnuColor->addAction(actnTweakColor);
    actnLookupTHECOLORAPI = new QAction(QStringLiteral("Lookup THECOLORAPI..."), this);
    actnLookupTHECOLORAPI->setToolTip(QStringLiteral("Lookup THECOLORAPI..."));
    connect(actnLookupTHECOLORAPI, &QAction::triggered, this,
            Guarded(&TformMain::actnLookupTHECOLORAPIExecute));
    fActionUpdater->add([this] { actnLookupTHECOLORAPIUpdate(); });
    pmnuColor->addAction(actnLookupTHECOLORAPI);

    timrFlash.setSingleShot(true);
    timrFlash.setInterval(FlashDelayMs);
    connect(&timrFlash, &QTimer::timeout, this, Guarded(&TformMain::timrFlashTimer));
    timrFlashEnd.setSingleShot(true);
    timrFlashEnd.setInterval(FlashBoldMs);
    connect(&timrFlashEnd, &QTimer::timeout, this, Guarded(&TformMain::timrFlashEndTimer));
}

// Shows the colour in the six fields and on the swatch. The colour dialog, the copy handlers and
// the web lookup read it back from these widgets, so they must be updated together.
void TformMain::DoSetColor(TColor mColor)
{
    editRGB->setText(ColorToRGBText(mColor));
    EditHTML->setText(ColorToHtmlText(mColor));
    editPascal->setText(ColorToPascalText(mColor));
    editCHexNumber->setText(ColorToCHexText(mColor));
    EditNumValue->setText(ColorToNumberText(mColor));
    editCMYKValue->setText(ColorToCMYKText(mColor));

    const TRgb c = ColorChannels(mColor);
    // One channel below 150 is enough for white text: (255, 255, 149) gets white, (150, 150, 150)
    // gets black.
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
    spbnAddtoLibrary->setEnabled(true);
}

// Copies the row's value with its notation added, while the field keeps the bare text. DoSetColor
// fills the fields together, so an empty EditHTML means that there is no colour to copy yet.
void TformMain::lablHtmlClick(TClickLabel* sender)
{
    if (TrimText(EditHTML->text()).isEmpty())
        return;
    QString text;
    // The starting value serves the last branch, where a sender that matches no other tag copies
    // the plain number.
    TClickEdit* field = EditNumValue;
    if (sender == lablHTML) {
        field = EditHTML;
        text = QLatin1Char('#') + field->text();
    } else if (sender == lablPascal) {
        field = editPascal;
        text = QLatin1Char('$') + field->text();
    } else if (sender == lablCHex) {
        field = editCHexNumber;
        text = QStringLiteral("0x") + field->text();
    } else if (sender == lablRGB) {
        field = editRGB;
        text = QStringLiteral("rgb(%1)").arg(field->text());
    } else if (sender == lablCMYK) {
        field = editCMYKValue;
        text = QStringLiteral("cmyk(%1)").arg(field->text());
    } else {
        text = field->text();
    }
    // Selects the field though the tag was clicked, to show which value was taken; the selection
    // lacks the prefix that the clipboard gets.
    field->setFocus(Qt::MouseFocusReason);
    field->selectAll();
    CopyAndAcknowledge(text);
}

// Unlike a click on the tag, this copies the text just as the field shows it, without prefix or
// brackets.
void TformMain::editHTMLClick(TClickEdit* sender)
{
    sender->selectAll();
    if (TrimText(sender->text()).isEmpty())
        return;
    CopyAndAcknowledge(sender->text());
}

void TformMain::CopyAndAcknowledge(const QString& text)
{
    fDesktop.setClipboardText(text);
    // Starting a running timer restarts it: copies at 0 and 150 ms give one flash, at 350 ms. A
    // copy during the bold stage leaves timrFlashEnd running, so the caption may go plain before
    // it turns bold again.
    timrFlash.start();
}

void TformMain::timrFlashTimer()
{
    QFont font = lablFormCaption->font();
    font.setBold(true);
    lablFormCaption->setFont(font);
    // Bold text is wider, and the label keeps its old size unless told, which could cut the
    // caption off.
    lablFormCaption->adjustSize();
    timrFlashEnd.start();
}

void TformMain::timrFlashEndTimer()
{
    QFont font = lablFormCaption->font();
    font.setBold(false);
    lablFormCaption->setFont(font);
    // Shrinks the label back to the plain text's size.
    lablFormCaption->adjustSize();
}

void TformMain::actnColorDialogExecute()
{
    const QColor chosen = QColorDialog::getColor(ColorToQColor(panlColor->color()), this);
    // A cancelled dialog returns an invalid colour, and the current one then stays.
    if (chosen.isValid())
        DoSetColor(RgbToColor(chosen));
}

void TformMain::panlColorDblClick()
{
    // Goes through the action, so that a double click and the menu entry take the same path.
    actnTweakColor->trigger();
}

void TformMain::panlColorContextPopup(QPoint globalPos)
{
    // popup returns at once, without waiting for a choice; the chosen action's own signal does the
    // work.
    pmnuColor->popup(globalPos);
}

void TformMain::actnLookupTHECOLORAPIUpdate()
{
    actnLookupTHECOLORAPI->setEnabled(!EditHTML->text().isEmpty());
}

void TformMain::actnLookupTHECOLORAPIExecute()
{
    const QString html = EditHTML->text();
    // Tested again here because the action's enabled state is only as fresh as its last update.
    if (html.isEmpty())
        return;
    fDesktop.openUrl(ColorLookupUrl(QString::fromUtf8(BuildInfo::ColorApiBase), html));
}
