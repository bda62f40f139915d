"""A small assistive-technology client: what a screen reader learns of a program over AT-SPI.

  atspi_client.py tree APP     prints the program's objects, one a line, indented by depth:
                               role|name|description|states
  atspi_client.py log FILE     writes every name, description, showing, focus and window event
                               to FILE as type|role|name|description|detail, and the items of
                               each menu or list that takes the focus as item|role|name|states;
                               the first line is "ready" once the listener is registered.
"""

import sys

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
        if hash(container) in listed:
            return
        listed.add(hash(container))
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


def main(argv):
    if len(argv) == 3 and argv[1] == "tree":
        return tree(argv[2])
    if len(argv) == 3 and argv[1] == "log":
        return log(argv[2])
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
