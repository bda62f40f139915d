#pragma once

#include <QString>

// Folder of the running program's real file (links resolved), ending with "/".
QString ProgramFolder();
// The per-user settings folder: $XDG_CONFIG_HOME/Quillon, else ~/.config/Quillon. No trailing "/".
QString UserSettingsFolder();

// The file name without folder and without its last extension.
QString FileBaseName(const QString& path);
