#include "widgets/StandardDialogs.h"
#include "platform/SystemError.h"
#include "platform/Translation.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QMessageBox>
#include <QScreen>
#include <QTreeView>
#include <algorithm>

namespace {

OpenFileAnswer FileAnswer;

void ShowErrorDialog(const QString& message) {
    QMessageBox box(QMessageBox::Warning, "Quillon", message, QMessageBox::NoButton,
                    QApplication::activeWindow());
    // A button of our own: Qt would put its own text back on a standard one.
    box.setDefaultButton(box.addButton(DialogText("OK"), QMessageBox::AcceptRole));
    box.exec();
}

// Qt's own file dialog sizes its columns for short English texts: once a folder is read, each
// column takes the width of its widest entry or title, and the dialog grows about its middle to
// show them all, as far as the screen allows. A dialog of the desktop's own is left as it is.
void FitColumns(QFileDialog& dialog, QTreeView& view) {
    QHeaderView* header = view.header();
    for (int column = 0; column < header->count(); ++column)
        view.resizeColumnToContents(column);
    const int missing = header->length() - view.viewport()->width();
    const QScreen* screen = dialog.screen();
    if (missing <= 0 || !screen)
        return;
    const QRect room = screen->availableGeometry();
    const int frame = dialog.frameGeometry().width() - dialog.width();
    const int width = std::min(dialog.width() + missing, room.width() - frame);
    const int left = dialog.x() - (width - dialog.width()) / 2;
    dialog.resize(width, dialog.height());
    dialog.move(std::clamp(left, room.left(), room.right() + 1 - width - frame), dialog.y());
}

void ShowColumnsWhole(QFileDialog& dialog) {
    auto* view = dialog.findChild<QTreeView*>();
    auto* model = dialog.findChild<QFileSystemModel*>();
    if (!view || !model)
        return;
    QObject::connect(
        model, &QFileSystemModel::directoryLoaded, &dialog,
        [&dialog, view] { FitColumns(dialog, *view); }, Qt::QueuedConnection);
}

} // namespace

QString ChooseOpenFile(QWidget* parent, const QString& folder, const QString& filter) {
    if (FileAnswer)
        return FileAnswer(folder, filter);
    QFileDialog dialog(parent, QString(), folder, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    ShowColumnsWhole(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

void SetOpenFileAnswer(OpenFileAnswer answer) {
    FileAnswer = std::move(answer);
}

void InstallErrorDialog() {
    SetErrorReporter(ShowErrorDialog);
}
