/*
 * Takes the window manager's demands-attention mark off one window. The filter is a child of the
 * window and sees every xcb event that Qt receives. When the window's _NET_WM_STATE property gets
 * a new value, the filter reads that state, and if the attention atom is in it, asks the window
 * manager to remove it. Atoms are interned on the first such change. The connection is fetched
 * again for each change.
 */
#include "widgets/Attention.h"

#include <QWidget>

#ifdef QUILLON_HAVE_XCB
#include "platform/XcbSupport.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <algorithm>
#include <cstdlib>

namespace {

// The window manager owns the state of a mapped window and announces each change of it: the
// mark is taken off as soon as it appears, by the request an application makes for that.
class AttentionFilter : public QObject, public QAbstractNativeEventFilter {
public:
    explicit AttentionFilter(QWidget* window) : QObject(window), m_window(window) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type == "xcb_generic_event_t" &&
            IsStateChange(*static_cast<xcb_generic_event_t*>(message)))
            ClearMark();
        // Returning false lets Qt handle the event as well.
        return false;
    }

private:
    bool IsStateChange(const xcb_generic_event_t& event) {
        if ((event.response_type & ~0x80) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto& notice = reinterpret_cast<const xcb_property_notify_event_t&>(event);
        if (notice.window != xcb_window_t(m_window->internalWinId()) ||
            notice.state != XCB_PROPERTY_NEW_VALUE)
            return false;
        m_connection = QtXcbConnection();
        if (m_connection && m_stateAtom == XCB_ATOM_NONE) {
            m_stateAtom = InternAtom(m_connection, "_NET_WM_STATE");
            m_attentionAtom = InternAtom(m_connection, "_NET_WM_STATE_DEMANDS_ATTENTION");
        }
        return m_connection && notice.atom == m_stateAtom;
    }

    void ClearMark() {
        const xcb_window_t window = xcb_window_t(m_window->internalWinId());
        // Removing the mark changes the state again; this check ends that round, because the
        // second notice finds no mark.
        if (!IsMarked(window))
            return;
        constexpr uint32_t Remove = 0;
        constexpr uint32_t FromApplication = 1;
        // The fields are: the action, the first state, no second state, and a source marked as a
        // normal application.
        SendToWindowManager(m_connection, window, m_stateAtom,
                            {Remove, m_attentionAtom, 0, FromApplication});
        // SendToWindowManager does not flush, so the request would otherwise wait in the buffer.
        xcb_flush(m_connection);
    }

    bool IsMarked(xcb_window_t window) const {
        const xcb_get_property_cookie_t cookie =
            xcb_get_property(m_connection, 0, window, m_stateAtom, XCB_ATOM_ATOM, 0, 64);
        xcb_get_property_reply_t* reply = xcb_get_property_reply(m_connection, cookie, nullptr);
        const int count = reply ? xcb_get_property_value_length(reply) / 4 : 0;
        const auto* states =
            reply ? static_cast<const xcb_atom_t*>(xcb_get_property_value(reply)) : nullptr;
        // With no reply, the range is empty and the window counts as unmarked.
        const bool marked = std::find(states, states + count, m_attentionAtom) != states + count;
        free(reply);
        return marked;
    }

    QWidget* m_window;
    xcb_connection_t* m_connection = nullptr;
    xcb_atom_t m_stateAtom = XCB_ATOM_NONE;
    xcb_atom_t m_attentionAtom = XCB_ATOM_NONE;
};

} // namespace

void NeverDemandAttention(QWidget* window) {
    if (QtXcbConnection())
        new AttentionFilter(window);
}

#else

void NeverDemandAttention(QWidget*) {}

#endif
