#pragma once

#include <QString>
#include <QStringList>

// True when a Shift key is down according to the event being handled.
bool ShiftDown();
// Opens a document or web address with the desktop's default handler; failures are ignored.
void ShellOpen(const QString& target);
// Opens the running desktop's background settings, where it has any.
void OpenDesktopSettings();
// The command that opens the background settings of a desktop named as in
// XDG_CURRENT_DESKTOP (a colon-separated list); empty where none is known.
QStringList DesktopSettingsCommand(const QString& currentDesktops);
