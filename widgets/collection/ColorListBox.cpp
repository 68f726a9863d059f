/*
 * Paints the collection's rows and turns mouse and key input into signals, leaving the items
 * themselves alone. A left press arms a drag, a move past the drag distance starts it, and a
 * release inside the viewport ends it with a drop; two flags and two points carry that state
 * between events. Selection and current index are kept apart, so a row can hold the keyboard's
 * place without being selected. The list and its delegate use one design scale.
 */
#include "widgets/collection/ColorListBox.h"

#include "model/collection/ColorCollection.h"
#include "model/color/SystemColors.h"
#include "widgets/common/Controls.h"
#include "widgets/common/Theme.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

// Alt with one of these keys does not count as a move, so keyPressEvent selects nothing for it;
// Shift and Ctrl do not matter.
bool IsNavigationKey(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return !(event.modifiers() & Qt::AltModifier);
    default:
        return false;
    }
}

} // namespace

TColorListBox::TColorListBox(QWidget* parent)
    : QListView(parent)
{
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With one scroll step per row the scroll bar's value is a row number, which topRow and
    // setTopRow rely on.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setUniformItemSizes(true);
    setAutoScroll(false); // the main window's own timer scrolls during a drag
    auto* rows = new TColorItemDelegate(this);
    setFont(rows->Design().Font(11));
    // The view does not own its delegate; the parent given above frees it. RowHeight casts it back
    // to this type, so no other kind may be set.
    setItemDelegate(rows);
    SetPaletteColor(this, QPalette::Base, ColorToQColor(ListBackground));
    SetPaletteColor(viewport(), QPalette::Base, ColorToQColor(ListBackground));
}

int TColorListBox::RowHeight() const
{
    return static_cast<const TColorItemDelegate*>(itemDelegate())->Design()(20);
}

int TColorListBox::rowAt(QPoint pos) const
{
    const QModelIndex index = indexAt(pos);
    return index.isValid() ? index.row() : -1;
}

// Reads the selection, not the current index: after keepPlaceAt there can be a current row and
// still -1 here.
int TColorListBox::selectedRow() const
{
    const QModelIndexList selected =
        selectionModel() ? selectionModel()->selectedRows() : QModelIndexList();
    return selected.isEmpty() ? -1 : selected.constFirst().row();
}

void TColorListBox::selectRow(int row)
{
    if (row < 0) {
        clearSelection();
        selectionModel()->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
        return;
    }
    const QModelIndex index = model()->index(row, 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

void TColorListBox::keepPlaceAt(int row)
{
    clearSelection();
    // With rows 0 to 4, deleting row 4 leaves last at 3, so the place moves to row 3. An emptied
    // list gives -1 and an invalid index.
    const int last = model()->rowCount() - 1;
    selectionModel()->setCurrentIndex(last >= 0 ? model()->index(std::min(row, last), 0)
                                                : QModelIndex(),
                                      QItemSelectionModel::NoUpdate);
}

int TColorListBox::topRow() const
{
    return verticalScrollBar()->value();
}

void TColorListBox::setTopRow(int row)
{
    verticalScrollBar()->setValue(row); // the scroll bar keeps it within the list
}

void TColorListBox::mousePressEvent(QMouseEvent* event)
{
    // The view goes first, so the selection has followed the press when leftButtonPressed is
    // handled.
    QListView::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    fArmed = true;
    fDragging = false;
    fPressPos = event->position().toPoint();
    Q_EMIT leftButtonPressed(fPressPos);
}

void TColorListBox::mouseMoveEvent(QMouseEvent* event)
{
    // The view's own drag-to-select would move the selection along with the pointer.
    if (!fArmed || !(event->buttons() & Qt::LeftButton)) {
        QListView::mouseMoveEvent(event);
        return;
    }
    fDragPos = event->position().toPoint();
    if (!fDragging) {
        // With a drag distance of 10, a move by 4 across and 3 down counts 7 and is still a click;
        // 6 and 4 count 10 and start the drag.
        if ((fDragPos - fPressPos).manhattanLength() < QApplication::startDragDistance())
            return;
        fDragging = true;
        viewport()->setCursor(Qt::DragMoveCursor);
    }
    Q_EMIT dragMovedOver(fDragPos);
}

void TColorListBox::mouseReleaseEvent(QMouseEvent* event)
{
    QListView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // Worked out before the flags are cleared, which in turn happens before droppedAt, so its
    // receivers find isDragging false. A release outside the viewport ends the drag without a
    // drop.
    const bool dropped = fDragging && viewport()->rect().contains(event->position().toPoint());
    fArmed = false;
    fDragging = false;
    viewport()->unsetCursor();
    if (dropped)
        Q_EMIT droppedAt(event->position().toPoint());
}

void TColorListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    QListView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        Q_EMIT doubleClicked();
}

void TColorListBox::keyPressEvent(QKeyEvent* event)
{
    // Each is consumed: nothing else sees it.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Q_EMIT enterPressed();
    } else if (event->key() == Qt::Key_Delete) {
        Q_EMIT deletePressed();
    } else if (event->key() == Qt::Key_F2) {
        Q_EMIT renamePressed();
    } else if (IsMenuKey(*event)) {
        // A key has no pointer position: the menu is asked for at the middle of the current row,
        // or of the viewport without one.
        const QModelIndex current = currentIndex();
        Q_EMIT customContextMenuRequested(current.isValid() ? visualRect(current).center()
                                                            : viewport()->rect().center());
    } else {
        QListView::keyPressEvent(event);
        // From a place with no row selected (after a Delete), a move that
        // stays on the place (Home on the first row) selects it all the same.
        if (selectedRow() < 0 && currentIndex().isValid() && IsNavigationKey(*event))
            selectRow(currentIndex().row());
    }
}

void TColorItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const
{
    const TColorInfo item{index.data(TColorCollection::ColorRole).toInt(),
                          index.data(Qt::DisplayRole).toString()};
    const bool selected = option.state & QStyle::State_Selected;
    const QRect& r = option.rect;
    const int left = r.x();
    const int top = r.y();
    const int bottom = top + r.height(); // exclusive, as the row's rectangle gives it

    // The painter is shared between rows: the pen, brush, font and hint set here must not reach
    // the next one.
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->fillRect(r.adjusted(-1, -1, 1, 1),
                      ColorToQColor(selected ? SelectedRowBackground : ListBackground));
    QFont font = option.font;
    int textLeft = left + fDesign(3);
    if (IsDrawnAsBookmark(item)) {
        font.setBold(true);
    } else {
        painter->setBrush(ColorToQColor(item.fColor));
        painter->setRenderHint(QPainter::Antialiasing, false);
        // The corners are exclusive edges, hence the pixel taken off. At the designed size a row
        // at 40, 20 high, gets a swatch from 42 up to 58, 26 wide, and its caption starts 3
        // further right.
        painter->drawRoundedRect(QRect(QPoint(left + fDesign(4), top + fDesign(2)),
                                       QPoint(left + fDesign(30), bottom - fDesign(2)))
                                     .adjusted(0, 0, -1, -1),
                                 1.5, 1.5);
        textLeft = left + fDesign(33);
    }
    painter->setFont(font);
    painter->setPen(selected ? option.palette.color(QPalette::HighlightedText)
                             : ColorToQColor(ListText));
    painter->drawText(QRect(textLeft, top + 1, r.right() + 1 - textLeft, r.height() - 1),
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, item.fCaption);
    // The frame follows the current row, which need not be selected, so its background is chosen
    // again here.
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.initFrom(option.widget);
        focus.rect = r;
        focus.backgroundColor = ColorToQColor(selected ? SelectedRowBackground : ListBackground);
        option.widget->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter,
                                              option.widget);
    }
    painter->restore();
}

QSize TColorItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // Has to match RowHeight, which callers use to reckon with rows.
    return {option.rect.width(), fDesign(20)};
}
