#pragma once

#include <QString>
#include <functional>

class QWidget;

// Asks the user for a file to open; the empty string when cancelled. Replaceable so that
// tests can answer the dialog.
using OpenFileAnswer = std::function<QString(const QString& folder, const QString& filter)>;
QString ChooseOpenFile(QWidget* parent, const QString& folder, const QString& filter);
void SetOpenFileAnswer(OpenFileAnswer answer);

// Shows errors that ended a handler in a message box.
void InstallErrorDialog();
