"""A small assistive-technology client: what a screen reader learns of a program over AT-SPI.

  atspi_client.py tree APP     prints the program's objects, one a line, indented by depth:
                               role|name|description|states
  atspi_client.py log FILE     writes every name, description, showing, focus and window event
                               to FILE as type|role|name|description|detail, and the items of
                               each menu or list that takes the focus as item|role|name|states;
                               the first line is "ready" once the listener is registered.
  atspi_client.py choose CAPTION...
                               prints "ready" once it listens, waits for a line on its input
                               (the menu is open), then steps with the arrow keys to the item
                               read as chosen under each caption in turn, Right into a submenu
                               and Return on the last; fails if an item is not reached.
"""

import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

EVENTS = [
    "object:property-change:accessible-name",
    "object:property-change:accessible-description",
    "object:state-changed:showing",
    "object:state-changed:focused",
    "window:activate",
]
STATES = ("focusable", "focused", "checked", "selected", "showing")
CONTAINERS = ("popup menu", "menu", "list")


def states(accessible):
    held = accessible.get_state_set().get_states()
    return ",".join(state.value_nick for state in held if state.value_nick in STATES)


def fields(accessible):
    return [accessible.get_role_name(), accessible.get_name(), accessible.get_description()]


def find_application(name):
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(index)
        if application is not None and application.get_name() == name:
            return application
    return None


def children(accessible):
    for index in range(accessible.get_child_count()):
        child = accessible.get_child_at_index(index)
        if child is not None:
            yield child


# A combo box's list is only the frame of its entries: the entries are what is read.
def print_tree(accessible, depth=0):
    print("  " * depth + "|".join(fields(accessible) + [states(accessible)]))
    for child in children(accessible):
        if accessible.get_role_name() == "combo box":
            for entry in children(child):
                print_tree(entry, depth + 1)
        else:
            print_tree(child, depth + 1)


def tree(name):
    application = find_application(name)
    if application is None:
        return 1
    print_tree(application)
    return 0


def log(path):
    out = open(path, "w", encoding="utf-8", buffering=1)
    listed = set()

    def write(*parts):
        out.write("|".join(str(part).replace("\n", " ") for part in parts) + "\n")

    def list_items(container):
        if container is None or container.get_role_name() not in CONTAINERS:
            return
        # Keyed by the program's process and the menu's object path, which name one menu of
        # one run: a wrapper's hash comes back for a later run's menu once the first is freed.
        key = (container.get_process_id(), container.path)
        if key in listed:
            return
        listed.add(key)
        for item in children(container):
            write("item", item.get_role_name(), item.get_name(), states(item))

    def heard(event):
        try:
            write(event.type, *fields(event.source), event.detail1)
            if event.type.startswith("object:state-changed:focused") and event.detail1:
                list_items(event.source.get_parent())
        except GLib.Error as error:
            write(event.type, "gone", error.message, "", event.detail1)

    listener = Atspi.EventListener.new(heard)
    for event_type in EVENTS:
        listener.register(event_type)
    out.write("ready\n")
    Atspi.event_main()
    return 0


def menu_item_focused(event):
    return event.detail1 == 1 and event.source.get_role_name() == "menu item"


class MenuKeys:
    """The keyboard on an open menu, and the items it chooses as assistive technology hears."""

    QUIET = 0.1  # the last of the events that one key press sends is the one that holds

    def __init__(self):
        self.focused = []
        self.listener = Atspi.EventListener.new(self.heard)
        self.listener.register("object:state-changed:focused")

    def heard(self, event):
        try:
            if menu_item_focused(event):
                self.focused.append(event.source)
        except GLib.Error:
            pass

    def dispatch(self):
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)

    # The item chosen last within the seconds given, or None when none was.
    def next_item(self, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            self.dispatch()
            if self.focused:
                time.sleep(self.QUIET)
                self.dispatch()
                item, self.focused = self.focused[-1], []
                return item
            time.sleep(0.02)
        return None

    def press(self, key):
        self.focused = []
        subprocess.run(["xdotool", "key", key], check=True)


def caption(accessible):
    return (accessible.get_name() or "").strip()


# Steps from the chosen item towards the one with the caption, within the menu both stand in.
# Whether the item is the one chosen now, asked of the program rather than taken from an event
# that may have come late.
def chosen_now(item):
    item.clear_cache()
    return item.get_state_set().contains(Atspi.StateType.FOCUSED)


def step_to(keys, item, wanted):
    for _ in range(3 * item.get_parent().get_child_count()):
        if caption(item) == wanted and chosen_now(item):
            return item
        if caption(item) == wanted:
            item = keys.next_item(1) or item
            continue
        siblings = [caption(child) for child in children(item.get_parent())]
        if wanted not in siblings:
            sys.stderr.write(f"no item {wanted!r} in the menu: {siblings}\n")
            return None
        here = item.get_index_in_parent()
        keys.press("Down" if siblings.index(wanted) > here else "Up")
        item = keys.next_item(2)
        if item is None:
            sys.stderr.write(f"no item was chosen on the way to {wanted!r}\n")
            return None
    return None


def choose(captions):
    deadline = time.monotonic() + 10
    while find_application("quillon") is None:
        if time.monotonic() > deadline:
            sys.stderr.write("the program is not on the accessibility bus\n")
            return 1
        time.sleep(0.1)
    keys = MenuKeys()
    print("ready", flush=True)
    sys.stdin.readline()
    # A menu opened from the keyboard has its first item chosen already, and says so as it
    # shows; should that come late, the steps below go back to it.
    item = keys.next_item(MenuKeys.QUIET)
    if item is None:
        keys.press("Down")
        item = keys.next_item(2)
    for index, wanted in enumerate(captions):
        item = step_to(keys, item, wanted) if item is not None else None
        if item is None:
            return 1
        if index == len(captions) - 1:
            keys.press("Return")
            return 0
        keys.press("Right")
        item = keys.next_item(2)
    return 1


def main(argv):
    if len(argv) == 3 and argv[1] == "tree":
        return tree(argv[2])
    if len(argv) == 3 and argv[1] == "log":
        return log(argv[2])
    if len(argv) >= 3 and argv[1] == "choose":
        captions = [wanted.strip() for wanted in argv[2:]]
        if not all(captions):
            sys.stderr.write(f"an empty caption, a key the language file lacks: {argv[2:]}\n")
            return 2
        return choose(captions)
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
