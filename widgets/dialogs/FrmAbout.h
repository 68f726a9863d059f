#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class TClickLabel;

// The program's logo, name and version, and a link to the product page.
class TformAbout : public QDialog {
    Q_OBJECT
public:
    // `openUrl` is how the link is opened.
    TformAbout(const QUrl& productPage, std::function<void(const QUrl&)> openUrl,
               QWidget* parent = nullptr);

    QLabel* imagAbout = nullptr;
    QLabel* lablAppInfo = nullptr;
    TClickLabel* lablWeb = nullptr;
    QPushButton* butnOk = nullptr;

private:
    void FormCreate(const QUrl& productPage);
    void lablWebClick();

    std::function<void(const QUrl&)> fOpenUrl;
};

// The product page: the configured address, else the page installed with the program.
QUrl ProductPageUrl();
