#pragma once

#include "model/collection/ColorCollection.h"
#include "model/settings/SettingsStore.h"
#include "platform/DisplayProfiles.h"
#include "widgets/common/Controls.h"
#include "widgets/window/WindowDrag.h"

#include <QWidget>
#include <optional>

class QAction;
class TCollectionPanel;
class TColorPanel;
class TDesktop;
class TDropperPanel;
class TPanel;
class TTitleBar;
struct TThemeColors;

// The main window: a borderless frame around four panels (the title bar, the
// eyedropper, the current colour and the collection). It keeps the frame, the
// theme, the width, the settings and the window's place, and wires the panels.
class TformMain : public QWidget {
    Q_OBJECT
public:
    static constexpr int DesignedWidth = 333;
    static constexpr QPoint DesignedPosition{560, 201};
    static constexpr int Padding = 4; // the band of the window's own surface around the controls

    // The width: narrow shows the colour panel, wide the collection beside it.
    enum class TWidth { Narrow, Wide };

    explicit TformMain(TDesktop& desktop, QWidget* parent = nullptr);
    ~TformMain() override;

    // Brings the window to the front, as a second start asks.
    void BringToFront();
    void SetExpanded(bool expanded);
    bool IsExpanded() const;
    // Where the window is on the screen, as the window system has it.
    QPoint WindowPlace() const;
    // A palette handed over by `huelark --import`: imported, then written to
    // the settings file at once with the same merged write as at the end.
    // Throws AppError saying why it is not in the file; it is then not in
    // the collection either. `deadline` (milliseconds since the epoch) is
    // when the command stopped waiting: an import that ends later is taken
    // out again, as the command has said it was not imported.
    void ImportHandedOver(const QString& path, qint64 deadline);
    // A colour a `huelark --pick` beside the window picked at `when`.
    void RememberHandedOver(TColor color, qint64 when);

    TTitleBar* framTitle = nullptr;
    TPanel* panlLeft = nullptr; // the backdrop of the eyedropper and the colour panel
    TDropperPanel* framDropper = nullptr;
    TColorPanel* framColor = nullptr;
    QWidget* shapSpacer = nullptr;
    TCollectionPanel* framCollection = nullptr;
    QAction* actnExit = nullptr;
    QAction* actnHelp = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Frame and start-up (FrmMain.cpp)
    void FormCreate();
    void FormShow();
    void ConnectPanels();
    void DescribeControls();
    void ApplyTheme(const TThemeColors& theme);
    // The padding band, the title strip, and the panels side by side.
    void LayOut();
    // The window's widths and least height: 155, 375 and 245 at the designed
    // text size, the panels growing with the text.
    int NarrowWidth() const;
    int WideWidth() const;
    int MinHeight() const;
    int TitleHeight() const;
    void spbnShrinkClick();
    void actnExitExecute();
    void actnHelpExecute();
    // The colour row the swatch's contrast compares with: only while it shows.
    std::optional<TColorInfo> ContrastPartner() const;

    // Settings and window state (FrmMainStore.cpp)
    void LoadSettings();
    void FormDestroy();
    void StorMainRestore();
    void StorMainSave();
    TWindowState CurrentWindowState() const;
    // The profiles chosen by hand, when they changed since start.
    std::optional<TChosenProfiles> ChangedProfiles() const;

    TDesktop& fDesktop;
    const TDesignScale fDesign;
    TDisplayProfiles fProfiles; // how picks are read, shared by the panels
    TWindowDrag fWindowDrag;    // resizing by the window's edges
    bool fShown = false;
    TWidth fWidth = TWidth::Narrow;

    // Read at start, written once at the end. The window state stored at
    // start is restored when the window first shows; the state to store is
    // taken when the window closes.
    TSettingsStore fStore{std::nullopt};
    TWindowState fStoredWindow;
    TChosenProfiles fStoredProfiles;
    std::optional<TWindowState> fClosingWindow;
};
