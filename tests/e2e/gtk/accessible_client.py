# An assistive technology's view of the accessible demo (e2e_gtk --accessible-demo),
# over AT-SPI on the private session's accessibility bus: finds the window, its button
# by role and name, presses it through its action, and hears the status label's text
# and name change; reads the slider's value, the places on the screen and a table's
# cells; selects a row. Prints "ok: ..." or "FAILED: ..." per check; exit code 0 when
# all passed. Every wait is bounded. Run with Debian's python (python3-gi, gir1.2-atspi-2.0):
#   /usr/bin/python3 accessible_client.py <window x> <window y>
import os
import sys
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from atspi_view import check, descendants, exit_code, find, wait_for  # noqa: E402
import atspi_view  # noqa: E402

TITLE = "Quorlin 无障碍"












def extents(node, coordinates):
    rect = node.get_extents(coordinates)
    return (rect.x, rect.y, rect.width, rect.height)


def main():
    window_x, window_y = int(sys.argv[1]), int(sys.argv[2])
    Atspi.init()
    frames = []
    if not check("the window is on the accessibility bus",
                 wait_for(lambda: frames.append(atspi_view.find_frame(TITLE)) or frames[-1] is not None, 20)):
        return 1
    frame = frames[-1]
    for node, depth in descendants(frame):
        print("  " * depth + "%s '%s'" % (node.get_role_name(), node.get_name()), flush=True)

    button = find(frame, Atspi.Role.PUSH_BUTTON, "播放")
    status = find(frame, Atspi.Role.LABEL, "已停止")
    volume = find(frame, Atspi.Role.SLIDER, "音量")
    stations = find(frame, Atspi.Role.LIST, "电台")
    check("the play button is found by role and name", button is not None)
    check("the status label is found by role and name", status is not None)
    check("the volume slider is found by role and name", volume is not None)
    check("the station list is found by role and name", stations is not None)
    if None in (button, status, volume, stations):
        return 1

    check("the button's place on the screen is the window's plus its own",
          extents(button, Atspi.CoordType.SCREEN) == (window_x + 10, window_y + 20, 80, 40))
    check("and in the window its own", extents(button, Atspi.CoordType.WINDOW) == (10, 20, 80, 40))
    check("the button is focusable and enabled",
          button.get_state_set().contains(Atspi.StateType.FOCUSABLE)
          and button.get_state_set().contains(Atspi.StateType.ENABLED))
    with warnings.catch_warnings():
        # Its replacement, get_name, is hidden behind the accessible's own get_name here.
        warnings.simplefilter("ignore", DeprecationWarning)
        check("the button's action is click", button.get_action_name(0) == "click")
    check("the label reads its text", status.get_text(0, -1) == "已停止")
    check("the label is a polite live region",
          status.get_attributes().get("live") == "polite"
          and status.get_attributes().get("container-live") == "polite")
    check("the slider's value is 30 of 0 to 100",
          (volume.get_current_value(), volume.get_minimum_value(), volume.get_maximum_value()) == (30, 0, 100))
    check("the list has two stations", stations.get_child_count() == 2)
    history = find(frame, Atspi.Role.TABLE, "历史")
    check("the table has two rows of two cells",
          history is not None and (history.get_n_rows(), history.get_n_columns()) == (2, 2))
    if history is not None:
        cell = history.get_accessible_at(1, 1)
        check("its second row's second cell is the frequency",
              cell is not None and cell.get_name() == "FM 96.6")

    labels = atspi_view.LabelChanges()
    heard = labels.heard

    check("the button's action is accepted", button.do_action(0))
    check("the status label's text changes",
          wait_for(lambda: status.get_text(0, -1) == "正在播放", 5))
    check("and its name", status.get_name() == "正在播放")
    check("the button is now named 停止", wait_for(lambda: button.get_name() == "停止", 5))
    check("the change is announced as inserted text",
          wait_for(lambda: any(kind.startswith("object:text-changed:insert") and text == "正在播放"
                               for kind, text in heard), 5))
    check("and as a new name",
          any(kind == "object:property-change:accessible-name" for kind, _ in heard))

    second = stations.get_child_at_index(1)
    check("selecting the second station is accepted", stations.select_child(1))
    check("the second station is selected",
          wait_for(lambda: second.get_state_set().contains(Atspi.StateType.SELECTED), 5))
    check("and the first no longer",
          not stations.get_child_at_index(0).get_state_set().contains(Atspi.StateType.SELECTED))
    labels.stop()
    return exit_code()


sys.exit(main())
