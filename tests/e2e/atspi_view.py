# What the AT-SPI end-to-end clients share: checks that count their failures, a bounded
# wait that runs the main loop (AT-SPI's events arrive through it), the frame of a
# title, and walks of the accessible tree bounded in depth and breadth. Debian's python
# (python3-gi, gir1.2-atspi-2.0).
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

failures = 0


def check(what, condition):
    global failures
    print(("ok: " if condition else "FAILED: ") + what, flush=True)
    if not condition:
        failures += 1
    return condition


def exit_code():
    return 0 if failures == 0 else 1


def wait_for(predicate, seconds, step=0.02):
    """Runs the main loop until predicate() holds; a GLib error counts as not yet."""
    deadline = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < deadline:
        try:
            if predicate():
                return True
        except GLib.Error:
            pass
        while context.pending():
            context.iteration(False)
        time.sleep(step)
    try:
        return predicate()
    except GLib.Error:
        return False


def find_frame(title):
    desktop = Atspi.get_desktop(0)
    for i in range(min(desktop.get_child_count(), 100)):
        app = desktop.get_child_at_index(i)
        if app is None:
            continue
        for j in range(min(app.get_child_count(), 100)):
            frame = app.get_child_at_index(j)
            if frame is not None and frame.get_name() == title:
                return frame
    return None


def descendants(node, depth=0, breadth=400):
    yield node, depth
    if depth >= 8:
        return
    for i in range(min(node.get_child_count(), breadth)):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from descendants(child, depth + 1, breadth)


def find(root, role, name):
    for node, _ in descendants(root):
        if node.get_role() == role and node.get_name() == name:
            return node
    return None


# What labels announce while it listens: (event type, inserted text or None) in order.
LABEL_EVENTS = ("object:text-changed", "object:property-change:accessible-name")


class LabelChanges:
    def __init__(self):
        self.heard = []
        self._listener = Atspi.EventListener.new(self._on_event)
        # The registry tells the application's bridge of a new listener before it answers
        # the registration, so the bridge knows of it before any later action reaches it.
        for kind in LABEL_EVENTS:
            self._listener.register(kind)

    def _on_event(self, event):
        if event.source is not None and event.source.get_role() == Atspi.Role.LABEL:
            self.heard.append((event.type, event.any_data if isinstance(event.any_data, str) else None))

    def stop(self):
        for kind in LABEL_EVENTS:
            self._listener.deregister(kind)
