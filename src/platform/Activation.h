#pragma once

#include <QByteArray>
#include <cstdint>

// What a start brings from its launcher, passed on to the running copy so that it may come
// forward in this start's name: window managers refuse to raise a window for a request older
// than the user's last input, and a launcher shows a busy pointer until its start is answered.
struct Activation {
    QByteArray StartupId; // the X11 launcher's startup notification id
    QByteArray Token;     // the Wayland compositor's activation token
    uint32_t Time = 0;    // the X server's time of the start; 0 where unknown

    // The request that a second copy sends to the running one, and what the running copy takes
    // from it: a malformed or unknown line is left out.
    QByteArray Encode() const;
    static Activation Decode(const QByteArray& request);
    // True for a whole request as Encode makes it: its first line "show", then each known field
    // at most once with a value of its form, every line ended. Any other bytes on the socket
    // are not a request and bring nothing forward.
    static bool IsRequest(const QByteArray& request);
    bool operator==(const Activation&) const = default;
};

// The launcher's ids of this start. The Wayland token is taken out of the environment, so that
// programs started from this one later do not present it. Call before the application exists.
Activation TakeLaunchActivation();

// Completes a request with the time of this start: the time its startup id carries, else the
// X server's clock now; without X it stays unknown.
void StampStartTime(Activation& activation);

// The time that a startup id carries at its end ("..._TIME<number>"); 0 where it has none.
uint32_t StartupIdTime(const QByteArray& startupId);

// The startup notification message that ends a launcher's busy feedback for its id.
QByteArray StartupRemoveMessage(const QByteArray& startupId);
