// The floor for start-up: the smallest Qt Widgets window of Huelark's size and
// flags that shows one line of text, so font set-up is in the floor too.
#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window.setGeometry(560, 201, 155, 245);
    QLabel label(QStringLiteral("Huelark"), &window);
    label.move(8, 5);
    window.show();
    return QApplication::exec();
}
