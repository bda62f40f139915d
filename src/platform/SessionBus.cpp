#include "platform/SessionBus.h"

#ifdef QUILLON_HAVE_DBUS
#include <QDBusConnection>
#endif

// A bus that cannot be reached is met again by the bridge, which goes on without it.
void ConnectToSessionBus() {
#ifdef QUILLON_HAVE_DBUS
    QDBusConnection::sessionBus();
#endif
}
