/*
 * Asks for a line of text in a modal dialog that lives only for the length of one call. The
 * caller's string is both the starting value and the result: it is written back after OK and left
 * as it was otherwise.
 */
#include "widgets/dialogs/FrmInput.h"

#include "model/base/untGlobal.h"
#include "widgets/common/Controls.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TformInput::TformInput(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("formInput"));
    setWindowTitle(tr("Input"));
    setFixedSize(380, 131);
    setFont(DesignFont(13));
    // PromptForText keeps the dialog on the stack and reads the field after it has closed, so
    // closing must not delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);

    lablPrompt = new QLabel(tr("Prompt"), this);
    lablPrompt->setObjectName(QStringLiteral("lablPrompt"));
    lablPrompt->move(16, 12);

    editInput = new TTextField(this);
    editInput->setObjectName(QStringLiteral("editInput"));
    editInput->setGeometry(16, 36, 349, 24);
    lablPrompt->setBuddy(editInput); // the field is named by its prompt

    butnOk = new QPushButton(tr("&Ok"), this);
    butnOk->setObjectName(QStringLiteral("butnOk"));
    butnOk->setGeometry(210, 93, 75, 25);
    butnOk->setDefault(true);
    connect(butnOk, &QPushButton::clicked, this, &QDialog::accept);

    butnCancel = new QPushButton(tr("&Cancel"), this);
    butnCancel->setObjectName(QStringLiteral("butnCancel"));
    butnCancel->setGeometry(290, 93, 75, 25);
    connect(butnCancel, &QPushButton::clicked, this, &QDialog::reject);

    setTabOrder(editInput, butnOk);
    setTabOrder(butnOk, butnCancel);
    editInput->setFocus();
}

void TformInput::keyPressEvent(QKeyEvent* event)
{
    // Escape neither confirms nor closes the prompt: a name is easily lost to it.
    if (event->key() == Qt::Key_Escape)
        return;
    // Enter still gets through to QDialog, which presses the default button, OK.
    QDialog::keyPressEvent(event);
}

bool PromptForText(QWidget* parent, const QString& caption, const QString& prompt, QString& text)
{
    // Parented so that it opens centred over the window and never behind it.
    TformInput formInput(parent);
    formInput.setWindowTitle(caption);
    formInput.lablPrompt->setText(prompt);
    // The label was only given a position, so it has to be sized again for the new prompt or a
    // longer one would be cut off.
    formInput.lablPrompt->adjustSize();
    formInput.editInput->setText(TrimText(text));
    formInput.editInput->selectAll();
    if (formInput.exec() != QDialog::Accepted)
        return false;
    // An empty field is accepted like any other: the result is then true with an empty text, and
    // the caller has to allow for it.
    text = TrimText(formInput.editInput->text());
    return true;
}
