#include "widgets/Accessibility.h"

#include "widgets/Controls.h"
#include "widgets/DropperImage.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>

namespace {

class TAccessibleControl : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    // A label that acts as a button (the About box's link) is called by its text.
    QString text(QAccessible::Text kind) const override
    {
        QString text = QAccessibleWidget::text(kind);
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
        if (name != pressAction()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        // A press does what Space does on the focused control.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(widget(), &press);
    }
};

QAccessibleInterface* AccessibleControl(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    // The main window is the frame a screen reader looks for around the
    // focus; without its role it would be a filler, and the focus unheard.
    if (className == QStringLiteral("TformMain"))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (className == QStringLiteral("TAnnouncement"))
        return new QAccessibleWidget(widget, QAccessible::Notification);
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
    static const bool installed = [] {
        QAccessible::installFactory(AccessibleControl);
        return true;
    }();
    Q_UNUSED(installed);
}
