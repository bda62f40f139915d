#pragma once

#include <QString>

// The user's home folder: HOME, or where that is not set (a service, a cron job, a bare
// session), the home folder of the user's password entry.
QString HomeFolder();
