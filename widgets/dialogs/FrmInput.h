#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class TTextField;

// Asks for one line of text: a prompt, an edit field, OK and Cancel.
class TformInput : public QDialog {
    Q_OBJECT
public:
    explicit TformInput(QWidget* parent = nullptr);

    QLabel* lablPrompt = nullptr;
    TTextField* editInput = nullptr;
    QPushButton* butnOk = nullptr;
    QPushButton* butnCancel = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// Asks for a line of text over `parent`'s window; true with the confirmed
// text, trimmed, on OK.
bool PromptForText(QWidget* parent, const QString& caption, const QString& prompt, QString& text);
