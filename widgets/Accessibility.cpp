#include "widgets/Accessibility.h"

#include "widgets/Controls.h"
#include "widgets/DropperImage.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeyEvent>

namespace {

class TAccessibleControl : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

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
    const bool control =
        className == QStringLiteral("TClickLabel") ||
        className == QStringLiteral("TDropperImage") ||
        // a panel that takes the focus is the swatch; the others are backdrops
        (className == QStringLiteral("TPanel") && widget->focusPolicy() != Qt::NoFocus);
    return control ? new TAccessibleControl(widget, QAccessible::Button) : nullptr;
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
