#pragma once

#include "model/collection/ColorCollection.h"
#include "model/collection/RecentColors.h"
#include "model/color/ColorFormats.h"
#include "model/color/ColorNames.h"
#include "model/color/ColorText.h"
#include "model/color/Reading.h"
#include "model/exchange/PaletteItems.h"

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
class TDesignScale;
class TDisplayProfiles;
class TPanel;
class TSpeedButton;
struct TThemeColors;

// The current colour: the swatch with its menu (the colour's names, "Copy as",
// contrast, how picks are read and the display's profile), "+", and the six
// value rows that copy a notation with a click. It holds the current colour;
// the eyedropper and the collection hand it colours.
class TColorPanel : public QWidget {
    Q_OBJECT
public:
    // The colour row the current colour is compared with, when there is one.
    using TContrastPartner = std::function<std::optional<TColorInfo>()>;

    TColorPanel(TDesktop& desktop, TDisplayProfiles& profiles, QWidget* parent = nullptr);

    void ApplyTheme(const TThemeColors& theme);
    void SetFormats(std::vector<TColorFormat> formats);
    void SetContrastPartner(TContrastPartner partner);

    void DoSetColor(TColor mColor);
    // A colour as read from the screen; one converted into sRGB keeps its
    // exact value for the formats that can hold it beyond sRGB.
    void ShowReading(const TReading& reading);
    void ChooseReading(const TReading& reading);
    // Back to no current colour, as at start.
    void ClearColor();
    const std::optional<TColor>& CurrentColor() const { return fCurrentColor; }
    // A colour the user chose (a pick, a recall, the dialog): shown and announced.
    void ChooseColor(TColor color);
    // A colour recalled from the collection, which "+" would only add again.
    void RecallColor(TColor color);

    // The recent colours, most recent first: each pick and recall joins them.
    const TRecentColors& RecentColors() const { return fRecent; }
    void SetRecentColors(TRecentColors recent);
    void RememberColor(TColor color, qint64 when);

    // The format each pick is copied in at once (a name --format takes), or none.
    const std::optional<QString>& CopyOnPick() const { return fCopyOnPick; }
    void SetCopyOnPick(std::optional<QString> format);

    // A pick's bookkeeping: the colour and "+" as they were when it began,
    // put back when it is cancelled; an ended pick that changed the colour
    // announces it.
    void KeepColorBeforePick();
    void RestoreColorBeforePick();
    void EndPick();

    // The controls that take the focus, in Tab order.
    std::vector<QWidget*> TabStops() const;

Q_SIGNALS:
    // "+": add the current colour (none: black) to the collection.
    void addRequested(std::optional<TColor> color);
    // The copy acknowledgement's stages: the caption bold, then plain again.
    void copyAcknowledged(bool bold);
    // "Add All to Collection" of the tints, shades and harmonies: a heading
    // named after the colour and the colours under it.
    void paletteAddRequested(const TPalette& palette);

private:
    // The controls, found by the tests by their object names.
    TPanel* panlColor = nullptr;
    QLabel* lablCurrentColor = nullptr;
    QLabel* lablOutsideSrgb = nullptr; // shown for a colour that lies beyond sRGB
    TSpeedButton* spbnAddtoLibrary = nullptr;
    TClickLabel* lablRGB = nullptr;
    TClickLabel* lablHTML = nullptr;
    TClickLabel* lablPascal = nullptr;
    TClickLabel* lablCHex = nullptr;
    TClickLabel* lablCMYK = nullptr;
    TClickLabel* lablNumber = nullptr;
    TClickEdit* editRGB = nullptr;
    TClickEdit* editHTML = nullptr;
    TClickEdit* editPascal = nullptr;
    TClickEdit* editCHexNumber = nullptr;
    TClickEdit* editCMYKValue = nullptr;
    TClickEdit* editNumValue = nullptr;
    QMenu* pmnuColor = nullptr;
    QAction* actnCssName = nullptr;
    QAction* actnXkcdName = nullptr;
    QMenu* pmnuCopyAs = nullptr;
    QAction* actnTweakColor = nullptr;
    QAction* actnLookupTHECOLORAPI = nullptr;
    QAction* actnContrast = nullptr;
    QAction* actnApcaContrast = nullptr;
    QMenu* pmnuColorVision = nullptr; // the colour as seen with each deficiency
    QMenu* pmnuColorFamily = nullptr; // tints, shades and harmonies
    QMenu* pmnuCopyOnPick = nullptr;  // "Copy Each Pick As": off or a format
    QMenu* pmnuRecent = nullptr;      // the recent colours: a click makes one current
    QMenu* pmnuRecentAdd = nullptr;   // the same, each added to the collection with a click
    QAction* actnClearRecent = nullptr;
    QAction* actnValuesScreen = nullptr;
    QAction* actnValuesSrgb = nullptr;
    QAction* actnProfileInUse = nullptr; // names the profile, and copies what it says
    QAction* actnDisplayProfile = nullptr;
    QAction* actnAutomaticProfile = nullptr;
    TAnnouncement* lablAnnouncement = nullptr; // what a screen reader says of a copy or a pick

    // The swatch with "+", the note below it and the value rows, at the scale.
    void LayOut(const TDesignScale& design);

    void lablTagClick(TNotation notation);
    void editFieldClick(TNotation notation);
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
    void actnApcaContrastExecute();
    // The current colour seen with each deficiency, and its family, as the
    // swatch's menu opens.
    void FillColorVision();
    void FillColorFamily();
    void actnAddFamilyExecute();
    void FillCopyOnPick();
    void FillRecentColors();
    void actnRecentExecute(TColor color);
    void actnRecentAddExecute(TColor color);
    void actnClearRecentExecute();
    // A pick has ended with the current colour: copied, where the user asked.
    void CopyPick();
    // The chosen colour joins the recent ones.
    void RememberCurrent();
    void actnLookupTHECOLORAPIUpdate();
    void actnLookupTHECOLORAPIExecute();
    // Copies the current colour's nearest name in a list.
    void CopyName(TNameList list);
    void actnCssNameExecute();
    void actnXkcdNameExecute();
    void actnValuesExecute(TValues values);
    void actnProfileInUseExecute();
    void actnDisplayProfileExecute();
    void actnAutomaticProfileExecute();
    void UpdateProfileActions();
    // The output the window is on, whose profile the menu shows and sets.
    QString WindowOutput() const;

    std::optional<QString> fCopyOnPick;
    TRecentColors fRecent;
    TDesktop& fDesktop;
    TDisplayProfiles& fProfiles;
    std::optional<TColor> fCurrentColor; // none until the first pick or recall
    QString fProfileText;                // what the menu says of the profile in use
    std::optional<TSrgb> fExact;         // a converted colour's value before clipping
    TColor fBlankColor = 0;              // the swatch without a current colour
    std::vector<TColorFormat> fFormats;  // the user's own, from the settings file
    TContrastPartner fContrastPartner;
    std::optional<TColor> fColorBeforePick;
    std::optional<TSrgb> fExactBeforePick;
    bool fAddEnabledBeforePick = false;

    // The copy acknowledgement: timrFlash is the pending stage, restarted by
    // every copy; timrFlashEnd ends the bold stage.
    QTimer timrFlash;
    QTimer timrFlashEnd;
};
