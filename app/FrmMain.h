#pragma once

#include "colour/ColorText.h"
#include "platform/ErrorBox.h"
#include "platform/WindowDrag.h"

#include <QTimer>
#include <QWidget>

class QAction;
class QLabel;
class QListView;
class QMenu;
class TActionUpdater;
class TClickEdit;
class TClickLabel;
class TDesktop;
class TPanel;
class TSpeedButton;

class TformMain : public QWidget {
    Q_OBJECT
public:
    static constexpr int NarrowWidth = 155;
    static constexpr int WideWidth = 375;
    static constexpr int MinHeight = 245;
    static constexpr QPoint DesignedPosition{560, 201};

    explicit TformMain(TDesktop& desktop, QWidget* parent = nullptr);
    ~TformMain() override;

    void DoSetColor(TColor mColor);
    void SetExpanded(bool expanded);
    bool IsExpanded() const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Wraps a handler so that an error it raises ends in the error box.
    template <typename... Args> auto Guarded(void (TformMain::*handler)(Args...)) {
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

    TDesktop& fDesktop;
    TActionUpdater* fActionUpdater = nullptr;
    TWindowDrag fWindowDrag;
    bool fShown = false;

    TPanel* panlTitle = nullptr;
    QLabel* lablFormCaption = nullptr;
    TSpeedButton* spbnHelp = nullptr;
    TSpeedButton* spbnShrink = nullptr;
    TSpeedButton* spbnExit = nullptr;
    TPanel* panlLeft = nullptr;
    QWidget* shapSpacer = nullptr;
    QListView* lsbxColorLibrary = nullptr;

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

    QAction* actnExit = nullptr;
    QAction* actnHelp = nullptr;
    QAction* actnTweakColor = nullptr;

    // The copy acknowledgement: timrFlash is the pending stage, restarted by
    // every copy; timrFlashEnd ends the bold stage.
    QTimer timrFlash;
    QTimer timrFlashEnd;
};
