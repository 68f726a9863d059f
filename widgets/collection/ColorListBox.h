#pragma once

#include "widgets/common/Controls.h"

#include <QListView>
#include <QStyledItemDelegate>

// The collection list: owner-drawn rows of a fixed height (20 pixels at the
// designed text size), one selected row or
// none, and a drag of its own rows that it carries out by hand (press, move
// past the drag distance, release), so the main window decides what a drop
// does and scrolls with its own timer.
class TColorListBox : public QListView {
    Q_OBJECT
public:
    explicit TColorListBox(QWidget* parent = nullptr);

    int RowHeight() const;

    bool isDragging() const { return fDragging; }
    // The pointer during a drag, in the viewport's coordinates.
    QPoint dragPointerPos() const { return fDragPos; }
    // The row under a viewport point, existing rows only; -1 elsewhere.
    int rowAt(QPoint pos) const;
    int selectedRow() const;
    void selectRow(int row);
    // No row selected, but the keyboard's place stays at the row (the last
    // one when it is past the end), so the arrows go on from there.
    void keepPlaceAt(int row);
    int topRow() const;
    void setTopRow(int row);

Q_SIGNALS:
    void leftButtonPressed(QPoint pos);
    void dragMovedOver(QPoint pos);
    void droppedAt(QPoint pos);
    void doubleClicked();
    void enterPressed();
    void deletePressed();
    void renamePressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool fArmed = false;
    bool fDragging = false;
    QPoint fPressPos;
    QPoint fDragPos;
};

// Paints a row: a rounded swatch and the caption for a colour, a bold caption
// for a bookmark.
class TColorItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The row's height, and its swatch and text places, at the text scale.
    const TDesignScale& Design() const { return fDesign; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    TDesignScale fDesign;
};
