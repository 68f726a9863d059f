#pragma once

#include "model/collection/ColorCollection.h"
#include "model/color/ColorFormats.h"
#include "model/color/ColorText.h"

#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class TAnnouncement;
class TClickEdit;
class TClickLabel;
class TDesktop;
class TPanel;
class TSpeedButton;
struct TThemeColors;

// The current colour: the swatch with its menu ("Copy as", contrast), "+",
// and the six value rows that copy a notation with a click. It holds the
// current colour; the eyedropper and the collection hand it colours.
class TColorPanel : public QWidget {
    Q_OBJECT
public:
    // The colour row the current colour is compared with, when there is one.
    using TContrastPartner = std::function<std::optional<TColorInfo>()>;

    explicit TColorPanel(TDesktop& desktop, QWidget* parent = nullptr);

    void ApplyTheme(const TThemeColors& theme);
    void SetFormats(std::vector<TColorFormat> formats);
    void SetContrastPartner(TContrastPartner partner);

    void DoSetColor(TColor mColor);
    // Back to no current colour, as at start.
    void ClearColor();
    const std::optional<TColor>& CurrentColor() const { return fCurrentColor; }
    // A colour the user chose (a pick, a recall, the dialog): shown and announced.
    void ChooseColor(TColor color);
    // A colour recalled from the collection, which "+" would only add again.
    void RecallColor(TColor color);

    // A pick's bookkeeping: the colour and "+" as they were when it began,
    // put back when it is cancelled; an ended pick that changed the colour
    // announces it.
    void KeepColorBeforePick();
    void RestoreColorBeforePick();
    void EndPick();

    // The controls that take the focus, in Tab order.
    std::vector<QWidget*> TabStops() const;

    TPanel* panlColor = nullptr;
    QLabel* lablCurrentColor = nullptr;
    TSpeedButton* spbnAddtoLibrary = nullptr;
    TClickLabel* lablRGB = nullptr;
    TClickLabel* lablHTML = nullptr;
    TClickLabel* lablPascal = nullptr;
    TClickLabel* lablCHex = nullptr;
    TClickLabel* lablCMYK = nullptr;
    TClickLabel* lablNumber = nullptr;
    TClickEdit* editRGB = nullptr;
    TClickEdit* EditHTML = nullptr;
    TClickEdit* editPascal = nullptr;
    TClickEdit* editCHexNumber = nullptr;
    TClickEdit* editCMYKValue = nullptr;
    TClickEdit* EditNumValue = nullptr;
    QMenu* pmnuColor = nullptr;
    QMenu* pmnuCopyAs = nullptr;
    QAction* actnTweakColor = nullptr;
    QAction* actnLookupTHECOLORAPI = nullptr;
    QAction* actnContrast = nullptr;
    TAnnouncement* lablAnnouncement = nullptr; // what a screen reader says of a copy or a pick

Q_SIGNALS:
    // "+": add the current colour (none: black) to the collection.
    void addRequested(std::optional<TColor> color);
    // The copy acknowledgement's stages: the caption bold, then plain again.
    void copyAcknowledged(bool bold);

private:
    void lablHtmlClick(TNotation notation);
    void editHTMLClick(TNotation notation);
    void spbnAddtoLibraryClick();
    // The tag and the field of a notation's row.
    struct TValueRowControls {
        TClickLabel* tag;
        TClickEdit* field;
    };
    TValueRowControls Row(TNotation notation) const;
    struct TValueRowMembers {
        TClickLabel* TColorPanel::*tag;
        TClickEdit* TColorPanel::*field;
    };
    static TValueRowMembers RowMembers(TNotation notation);
    void CopyAndAcknowledge(const QString& text);
    void timrFlashTimer();
    void timrFlashEndTimer();
    void actnColorDialogExecute();
    void panlColorDblClick();
    void panlColorKeyDown(QKeyEvent* event);
    // Tells assistive technology the current colour, once per pick or recall.
    void AnnounceColor();
    void panlColorContextPopup(QPoint globalPos);
    void pmnuColorPopup();
    void CopyAsFormat(const TColorFormat& format);
    void actnContrastExecute();
    void actnLookupTHECOLORAPIUpdate();
    void actnLookupTHECOLORAPIExecute();

    TDesktop& fDesktop;
    std::optional<TColor> fCurrentColor; // none until the first pick or recall
    TColor fBlankColor = 0;              // the swatch without a current colour
    std::vector<TColorFormat> fFormats;  // the user's own, from the settings file
    TContrastPartner fContrastPartner;
    std::optional<TColor> fColorBeforePick;
    bool fAddEnabledBeforePick = false;

    // The copy acknowledgement: timrFlash is the pending stage, restarted by
    // every copy; timrFlashEnd ends the bold stage.
    QTimer timrFlash;
    QTimer timrFlashEnd;
};
