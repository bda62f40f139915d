#pragma once

#include <QString>

// A folder for this user's sockets and locks that only this user can reach: the session's
// runtime folder where there is a sound one, else a folder of the program's own in the
// temporary folder (or the user's cache folder), made with mode 0700 and used only while it
// belongs to this user and nobody else may enter it. Empty when there is none.
QString PrivateRuntimeFolder();
