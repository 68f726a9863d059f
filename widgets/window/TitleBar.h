#pragma once

#include "widgets/common/Controls.h"
#include "widgets/window/WindowDrag.h"

#include <vector>

class QLabel;
struct TThemeColors;

// The title strip of the borderless window: the caption, "?", ">>"/"<<" and
// "X". Dragging the strip moves the window.
class TTitleBar : public TPanel {
    Q_OBJECT
public:
    explicit TTitleBar(QWidget* parent = nullptr);

    void ApplyTheme(const TThemeColors& theme);
    // ">>" while the collection is hidden, "<<" while it shows.
    void ShowExpanded(bool expanded);
    // The copy acknowledgement: the caption turns bold for a moment.
    void SetCaptionBold(bool bold);
    // Said to a screen reader from the strip, which is always shown: what a
    // title button did to the window.
    void Announce(const QString& text);
    // The controls that take the focus, in Tab order.
    std::vector<QWidget*> TabStops() const;

Q_SIGNALS:
    void helpClicked();
    void shrinkClicked();
    void exitClicked();

private:
    // The controls, found by the tests by their object names.
    QLabel* lablFormCaption = nullptr;
    TSpeedButton* spbnHelp = nullptr;
    TSpeedButton* spbnShrink = nullptr;
    TSpeedButton* spbnExit = nullptr;

    void panlTitleMouseDown(QMouseEvent* event);
    void panlTitleMouseMove(QMouseEvent* event);
    void panlTitleMouseUp(QMouseEvent* event);

    TWindowDrag fWindowDrag;
    TAnnouncement* lablAnnouncement = nullptr;
};
