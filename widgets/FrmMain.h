#pragma once

#include "model/ColorFormats.h"
#include "model/ColorText.h"
#include "model/SettingsStore.h"
#include "widgets/ErrorBox.h"
#include "widgets/OnePick.h"
#include "widgets/WindowDrag.h"

#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QFileDialog;
class QLabel;
class QMenu;
class TActionUpdater;
class TColorCollection;
class TColorListBox;
class TClickEdit;
class TClickLabel;
class TDesktop;
class TDropperImage;
class TScreenReader;
class TPanel;
class TShape;
class TSpeedButton;
struct TThemeColors;

class TformMain : public QWidget {
    Q_OBJECT
public:
    static constexpr int DesignedWidth = 333;
    static constexpr int NarrowWidth = 155;
    static constexpr int WideWidth = 375;
    static constexpr int MinHeight = 245;
    static constexpr QPoint DesignedPosition{560, 201};
    static constexpr int Padding = 4; // the band of the window's own surface around the controls
    static constexpr int TitleHeight = 25;

    // The width: narrow shows the colour panel, wide the collection beside it.
    enum class TWidth { Narrow, Wide };
    // A pick from the press on the eyedropper to the release that ends it. A
    // left-button pick captures the pointer and follows it everywhere; any
    // other follows it only over the eyedropper.
    enum class TPickState { Resting, Following, Captured };

    explicit TformMain(TDesktop& desktop, QWidget* parent = nullptr);
    ~TformMain() override;

    void DoSetColor(TColor mColor);
    // Back to no current colour, as at start.
    void ClearColor();
    const std::optional<TColor>& CurrentColor() const { return fCurrentColor; }
    // Brings the window to the front, as a second start asks.
    void BringToFront();
    // Asks for a line of text; true with the confirmed text, trimmed, on OK.
    bool PromptForText(const QString& caption, const QString& prompt, QString& text);
    void SetExpanded(bool expanded);
    // Adds a palette file's items after the selected row (at the end with
    // none), all or nothing. Throws AppError when the file cannot be read.
    void ImportPalette(const QString& path);
    bool IsExpanded() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Wraps a handler so that an error it raises ends in the error box.
    template <typename... Args> auto Guarded(void (TformMain::*handler)(Args...))
    {
        return
            [this, handler](Args... args) { RunGuarded(this, [&] { (this->*handler)(args...); }); };
    }

    // Frame and start-up (FrmMain.cpp)
    void FormCreate();
    void FormShow();
    void CreateFrame();
    void CreateActions();
    void DescribeControls();
    void ApplyTheme(const TThemeColors& theme);
    void LayoutFrame();
    void panlTitleMouseDown(QMouseEvent* event);
    void panlTitleMouseMove(QMouseEvent* event);
    void panlTitleMouseUp(QMouseEvent* event);
    void spbnShrinkClick();
    void actnExitExecute();
    void actnHelpExecute();

    // Settings and window state (FrmMainStore.cpp)
    void LoadSettings();
    void FormDestroy();
    void StorMainRestore();
    void StorMainSave();

    // Current colour panel (FrmMainColor.cpp)
    void CreateColorPanel();
    void lablHtmlClick(TNotation notation);
    void editHTMLClick(TNotation notation);
    // The tag and the field of a notation's row.
    struct TValueRowControls {
        TClickLabel* tag;
        TClickEdit* field;
    };
    TValueRowControls Row(TNotation notation) const;
    struct TValueRowMembers {
        TClickLabel* TformMain::*tag;
        TClickEdit* TformMain::*field;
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

    // Eyedropper (FrmMainDropper.cpp)
    void CreateDropper();
    void LoadRestingPicture();
    void ImagDropperMouseDown(QMouseEvent* event);
    void ImagDropperMouseMove(QMouseEvent* event);
    void ImagDropperMouseUp(QMouseEvent* event);
    void ImagDropperKeyDown(QKeyEvent* event);
    void StartPick();
    void StartKeyboardPick();
    void KeepColorBeforePick();
    void CancelPick();
    void ImagDropperContextPopup(QPoint globalPos);
    void SetSampleSide(int side);
    void SampleScreen(QPoint hint);
    void PickFromStill();
    void StillPickWayChosen(TOnePick::TWay way);
    void StillPickHovered(TColor color);
    void StillPickPicked(TColor color);
    void StillPickCancelled();
    void StillPickFailed(const QString& message);
    void EndStillPick();
    void EndPick();
    void UpdateDropperHint();

    // Collection list (FrmMainLibrary.cpp)
    void CreateColorLibrary();
    void actnAddtoLibraryExecute();
    void actnAddBookmarkExecute();
    void actnRenameExecute();
    void actnRenameUpdate();
    void actnDeleteColorItemExecute();
    void actnDeleteColorItemUpdate();
    void actnClearColorItemsExecute();
    void actnCreateColorSheetExecute();
    void CreateColorSheet();
    void actnExportPaletteExecute();
    void actnImportPaletteExecute();
    void lsbxColorLibraryMouseDown(QPoint pos);
    void lsbxColorLibraryDragOver(QPoint pos);
    void lsbxColorLibraryDragDrop(QPoint pos);
    void lsbxColorLibraryDblClick();
    void lsbxColorLibraryKeyPress();
    void lsbxColorLibraryContextPopup(QPoint pos);
    void timrLsbxAutoScrollTimer();

    TDesktop& fDesktop;
    TActionUpdater* fActionUpdater = nullptr;
    TWindowDrag fWindowDrag;
    bool fShown = false;

    std::optional<TColor> fCurrentColor; // none until the first pick or recall
    const TThemeColors* fTheme = nullptr;
    TWidth fWidth = TWidth::Narrow;
    TPickState fPickState = TPickState::Resting;
    int fSampleSide = 1;                // the eyedropper averages a square of this side
    std::vector<TColorFormat> fFormats; // the user's own, from the settings file

    // Read at start, written once at the end. The window state stored at
    // start is restored when the window first shows; the state to store is
    // taken when the window closes.
    TSettingsStore fStore{std::nullopt};
    TWindowState fStoredWindow;
    std::optional<TWindowState> fClosingWindow;

    TPanel* panlTitle = nullptr;
    QLabel* lablFormCaption = nullptr;
    TSpeedButton* spbnHelp = nullptr;
    TSpeedButton* spbnShrink = nullptr;
    TSpeedButton* spbnExit = nullptr;
    TPanel* panlLeft = nullptr;
    QWidget* shapSpacer = nullptr;
    TColorListBox* lsbxColorLibrary = nullptr;
    TColorCollection* fCollection = nullptr;
    QMenu* pmnuLibrary = nullptr;
    QFileDialog* dlogSaveHtml = nullptr; // made at the first export, kept for the last folder
    QString fPaletteFolder;              // where the last palette was exported or imported
    int fStartDragItem = -1;
    QTimer timrLsbxAutoScroll;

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
    QAction* actnContrast = nullptr;

    TShape* shapDropper = nullptr;
    TDropperImage* ImagDropper = nullptr;
    QPoint fCurPos; // last sampled point, physical pixels of the screen
    // Where the screen cannot be read live: how a pick is made, which the
    // eyedropper's tooltip names.
    TOnePick::TWay fStillPick = TOnePick::TWay::Overlay;
    TOnePick* fStillPickRun = nullptr; // from the click to the pick's end
    // The colour and the "+" button as they were when the pick began, for a
    // cancelled pick.
    std::optional<TColor> fColorBeforePick;
    bool fAddEnabledBeforePick = false;
    std::unique_ptr<TScreenReader> fDevice; // held from the press to the release
    bool fSampledSincePress = false;        // a right click that samples nothing opens the menu
    QMenu* pmnuDropper = nullptr;

    QAction* actnExit = nullptr;
    QAction* actnHelp = nullptr;
    QAction* actnTweakColor = nullptr;
    QAction* actnLookupTHECOLORAPI = nullptr;
    QAction* actnCreateColorSheet = nullptr;
    QAction* actnExportPalette = nullptr;
    QAction* actnImportPalette = nullptr;
    QAction* actnAddBookmark = nullptr;
    QAction* actnRename = nullptr;
    QAction* actnDeleteColorItem = nullptr;
    QAction* actnClearColorItems = nullptr;

    // The copy acknowledgement: timrFlash is the pending stage, restarted by
    // every copy; timrFlashEnd ends the bold stage.
    QTimer timrFlash;
    QTimer timrFlashEnd;
};
