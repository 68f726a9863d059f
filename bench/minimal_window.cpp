// The floor for start-up: the cheapest Qt Widgets window of Huelark's size and
// flags that shows one line of text, a top-level label, so font set-up is in
// the floor too.
#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Huelark"), nullptr,
                  Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window.setGeometry(560, 201, 155, 245);
    window.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    window.setContentsMargins(8, 5, 0, 0);
    window.show();
    return QApplication::exec();
}
