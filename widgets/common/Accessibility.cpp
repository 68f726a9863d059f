/*
 * Gives assistive technology an interface to the program's own controls. Qt passes the installed
 * factory a class name and an object, and the factory answers with an interface whose role follows
 * from that name. Button-like controls gain a press action that is turned into a Space key press,
 * so it takes the same path as the keyboard. Line edits are exposed as text, with each value read
 * from the widget when asked, so nothing here can go stale.
 */
#include "widgets/common/Accessibility.h"

#include "widgets/common/Controls.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

class TAccessibleControl : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    // A label that acts as a button (the About box's link) is called by its text.
    QString text(QAccessible::Text kind) const override
    {
        QString text = QAccessibleWidget::text(kind);
        // The label's own text is only a fallback: a name set on the widget wins, and a widget
        // that is no label keeps its empty name.
        if (kind == QAccessible::Name && text.isEmpty())
            if (const auto* label = qobject_cast<const QLabel*>(widget()))
                text = label->text();
        return text;
    }

    QStringList actionNames() const override
    {
        return QAccessibleWidget::actionNames() << pressAction();
    }

    void doAction(const QString& name) override
    {
        // Actions other than the press, such as setting the focus, stay with the base class.
        if (name != pressAction()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        // A press does what Space does on the focused control.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        // sendEvent delivers at once and takes no ownership, so the event can live on the stack.
        QCoreApplication::sendEvent(widget(), &press);
    }
};

// A line edit's text to a screen reader, with the text's attributes as one run
// over the whole text.
class TAccessibleTextField : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TAccessibleTextField(QLineEdit* field)
        : QAccessibleWidget(field, QAccessible::EditableText)
    {
    }

    // The cast holds because the constructor accepts nothing but a QLineEdit.
    QLineEdit* field() const { return static_cast<QLineEdit*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Qt finds the text methods through this call. The cast matters: with two base classes,
        // the text part lies at another address than the object itself, and void* would hide a
        // mismatch.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !field()->isReadOnly();
        state.readOnly = field()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return field()->text();
        return QAccessibleWidget::text(kind);
    }

    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        // One answer fits every offset: the run spans the whole text and carries no attributes.
        Q_UNUSED(offset);
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        // A line edit has at most one selection, so index 0 is the only valid one; otherwise both
        // offsets stay 0.
        if (selectionIndex == 0 && field()->hasSelectedText()) {
            *startOffset = field()->selectionStart();
            *endOffset = field()->selectionEnd();
        }
    }
    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            field()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        // The interface gives an end offset, the line edit wants a length: 2 to 5 becomes start 2,
        // length 3.
        if (selectionIndex == 0)
            field()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override
    {
        return field()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(field()->text().size()); }
    QRect characterRect(int offset) const override
    {
        const QFontMetrics metrics(field()->font());
        const QRect contents = field()->contentsRect().marginsRemoved(field()->textMargins());
        const QString text = field()->text();
        const int left = contents.left() + metrics.horizontalAdvance(text.left(offset));
        // The offset just past the last character is a valid caret place without a glyph, so it
        // gets width 0 and text.at is not called out of range.
        const int width = offset < text.size() ? metrics.horizontalAdvance(text.at(offset)) : 0;
        return QRect(field()->mapToGlobal(QPoint(left, contents.top())),
                     QSize(width, contents.height()));
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        // Screen readers work in screen coordinates, the field in its own.
        return field()->cursorPositionAt(field()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        Q_UNUSED(endIndex);
        // The line edit scrolls to keep its caret visible, so moving the caret brings the start
        // into view.
        field()->setCursorPosition(startIndex);
    }
};

// Qt asks again with the base class's name after a null answer, so a subclass is matched by its
// nearest listed ancestor. A returned interface belongs to Qt.
QAccessibleInterface* AccessibleControl(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    // The main window is the frame a screen reader looks for around the
    // focus; without its role it would be a filler, and the focus unheard.
    if (className == QStringLiteral("TformMain"))
        return new QAccessibleWidget(widget, QAccessible::Window);
    // The static cast is unchecked: a class name added here must belong to a QLineEdit.
    if (className == QStringLiteral("TTextField") || className == QStringLiteral("TClickEdit"))
        return new TAccessibleTextField(static_cast<QLineEdit*>(widget));
    if (className == QStringLiteral("TAnnouncement"))
        return new QAccessibleWidget(widget, QAccessible::Notification);
    // The focus policy is read when the interface is made, so a panel meant as a button needs its
    // policy set before then.
    const bool control =
        className == QStringLiteral("TClickLabel") ||
        className == QStringLiteral("TDropperImage") ||
        // a panel that takes the focus is the swatch; the others are backdrops
        (className == QStringLiteral("TPanel") && widget->focusPolicy() != Qt::NoFocus);
    if (control)
        return new TAccessibleControl(widget, QAccessible::Button);
    // A backdrop is a plain panel: as a QFrame it would be one more frame,
    // which a screen reader takes for the window.
    if (className == QStringLiteral("TPanel"))
        return new QAccessibleWidget(widget, QAccessible::Pane);
    return nullptr;
}

} // namespace

void InstallAccessibleControls()
{
    // The static's initializer runs on the first call only.
    static const bool installed = [] {
        QAccessible::installFactory(AccessibleControl);
        return true;
    }();
    Q_UNUSED(installed);
}
