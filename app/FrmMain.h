#pragma once

#include "collection/IniDocument.h"
#include "colour/ColorText.h"
#include "platform/ErrorBox.h"
#include "platform/WindowDrag.h"

#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>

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

    explicit TformMain(TDesktop& desktop, QWidget* parent = nullptr);
    ~TformMain() override;

    void DoSetColor(TColor mColor);
    // Asks for a line of text; true with the confirmed text, trimmed, on OK.
    bool PromptForText(const QString& caption, const QString& prompt, QString& text);
    void SetExpanded(bool expanded);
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
    void ApplyTheme(bool dark);
    void LayoutFrame();
    void panlTitleMouseDown(QMouseEvent* event);
    void panlTitleMouseMove(QMouseEvent* event);
    void panlTitleMouseUp(QMouseEvent* event);
    void spbnShrinkClick();
    void actnExitExecute();
    void actnHelpExecute();

    // Settings and window state (FrmMainStore.cpp)
    void FormDestroy();
    void StorMainRestore();
    void StorMainSave();
    void StorMainRestorePlacement();
    std::optional<int> StoredNumber(const QString& key) const;
    void StorMainSavePlacement();
    void FlushSettingsStore();

    // Current colour panel (FrmMainColor.cpp)
    void CreateColorPanel();
    void lablHtmlClick(TClickLabel* sender);
    void editHTMLClick(TClickEdit* sender);
    void CopyAndAcknowledge(const QString& text);
    void timrFlashTimer();
    void timrFlashEndTimer();
    void actnColorDialogExecute();
    void panlColorDblClick();
    void panlColorContextPopup(QPoint globalPos);
    void actnLookupTHECOLORAPIUpdate();
    void actnLookupTHECOLORAPIExecute();

    // Eyedropper (FrmMainDropper.cpp)
    void CreateDropper();
    void LoadRestingPicture();
    void ImagDropperMouseDown(QMouseEvent* event);
    void ImagDropperMouseMove(QMouseEvent* event);
    void ImagDropperMouseUp(QMouseEvent* event);
    void ImagDropperKeyDown(QKeyEvent* event);
    void SampleScreen(QPoint hint);
    void PickWithDesktop();
    void EndPick();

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

    // The settings store: its copy of the settings file, read at start and
    // written whole at the end. StorMain keeps the window state in [formMain].
    QString fSettingsFile;
    TIniDocument apstIniMain;
    bool fStorMainActive = false;
    bool fStorMainSaved = false;
    std::vector<QString> fKeptColorLines; // [Colors] lines that did not load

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

    TShape* shapDropper = nullptr;
    TDropperImage* ImagDropper = nullptr;
    int fTag = 0;           // 1 from a press on the eyedropper to the release that ends the pick
    QPoint fCurPos;         // last sampled point, physical pixels of the screen
    bool fCaptured = false; // a left-button pick follows the pointer everywhere
    std::unique_ptr<TScreenReader> fDevice; // held from the press to the release

    QAction* actnExit = nullptr;
    QAction* actnHelp = nullptr;
    QAction* actnTweakColor = nullptr;
    QAction* actnLookupTHECOLORAPI = nullptr;
    QAction* actnCreateColorSheet = nullptr;
    QAction* actnAddBookmark = nullptr;
    QAction* actnRename = nullptr;
    QAction* actnDeleteColorItem = nullptr;
    QAction* actnClearColorItems = nullptr;

    // The copy acknowledgement: timrFlash is the pending stage, restarted by
    // every copy; timrFlashEnd ends the bold stage.
    QTimer timrFlash;
    QTimer timrFlashEnd;
};
