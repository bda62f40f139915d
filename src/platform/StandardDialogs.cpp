#include "platform/StandardDialogs.h"
#include "platform/SystemError.h"
#include "platform/Translation.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace {

OpenFileAnswer FileAnswer;

void ShowErrorDialog(const QString& message) {
    QMessageBox box(QMessageBox::Warning, "Quillon", message, QMessageBox::NoButton,
                    QApplication::activeWindow());
    // A button of our own: Qt would put its own text back on a standard one.
    box.setDefaultButton(box.addButton(DialogText("OK"), QMessageBox::AcceptRole));
    box.exec();
}

} // namespace

QString ChooseOpenFile(QWidget* parent, const QString& folder, const QString& filter) {
    if (FileAnswer)
        return FileAnswer(folder, filter);
    return QFileDialog::getOpenFileName(parent, QString(), folder, filter);
}

void SetOpenFileAnswer(OpenFileAnswer answer) {
    FileAnswer = std::move(answer);
}

void InstallErrorDialog() {
    SetErrorReporter(ShowErrorDialog);
}
