# The player as an assistive technology sees it over AT-SPI: the main window's buttons
# and status label by role and name, the chooser opened through its button, a region
# button and a station row activated through their actions, the status change heard,
# the play switch's name following what it does, the keyboard focus following Tab. Prints "ok: ..." or "FAILED: ..." per
# check; exit code 0 when all passed. Touches <folder>/played once the row played and
# <folder>/replayed once 播放 was pressed, for the script to look at the server. Every
# wait is bounded. Run with Debian's python (python3-gi, gir1.2-atspi-2.0):
#   /usr/bin/python3 access_client.py <station name> <folder>
import os
import subprocess
import sys
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from atspi_view import check, descendants, exit_code, find, find_frame, wait_for  # noqa: E402
import atspi_view  # noqa: E402

MAIN = "Quorlin在线广播电台"
CHOOSER = "选择电台 - Quorlin在线广播电台"
HINT = "选择你喜欢的电台吧"












def all_of(root, role):
    return [node for node, _ in descendants(root) if node.get_role() == role]


def outline(frame):
    for node, depth in descendants(frame):
        if depth <= 2:
            print("  " * depth + "%s '%s'" % (node.get_role_name(), node.get_name()), flush=True)


def act(node, name):
    """Performs the node's action of that name; False when it has none."""
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", DeprecationWarning)
        for i in range(node.get_n_actions()):
            if node.get_action_name(i) == name:
                return node.do_action(i)
    return False


def touch(folder, name):
    with open(os.path.join(folder, name), "w"):
        pass


def main():
    station, folder = sys.argv[1], sys.argv[2]
    Atspi.init()
    frames = []
    if not check("the main window is on the accessibility bus",
                 wait_for(lambda: frames.append(find_frame(MAIN)) or frames[-1] is not None, 20)):
        return 1
    main_window = frames[-1]
    outline(main_window)

    buttons = {name: find(main_window, Atspi.Role.PUSH_BUTTON, name)
               for name in ("上个电台", "下个电台", "更多功能", "选择电台")}
    for name, node in buttons.items():
        check("the push button %s is found" % name, node is not None)
    play = find(main_window, Atspi.Role.TOGGLE_BUTTON, "播放")
    check("the toggle button 播放 is found", play is not None)
    status = find(main_window, Atspi.Role.LABEL, HINT)
    check("the status label is found by its text", status is not None)
    if None in buttons.values() or play is None or status is None:
        return 1
    check("the status label is a polite live region", status.get_attributes().get("live") == "polite")

    labels = atspi_view.LabelChanges()
    heard = labels.heard

    check("选择电台's click is accepted", act(buttons["选择电台"], "click"))
    if not check("the chooser is on the accessibility bus",
                 wait_for(lambda: frames.append(find_frame(CHOOSER)) or frames[-1] is not None, 10)):
        return 1
    chooser = frames[-1]
    regions = all_of(chooser, Atspi.Role.PUSH_BUTTON)
    tables = all_of(chooser, Atspi.Role.TABLE)
    print("  regions: " + " ".join(node.get_name() for node in regions), flush=True)
    check("the chooser lists its region buttons", len(regions) >= 9)
    if not check("and its station table", len(tables) == 1) or not regions:
        return 1
    table = tables[0]
    check("the first region's click is accepted", act(regions[0], "click"))
    check("the table fills with the region's stations",
          wait_for(lambda: table.get_child_count() > 30, 5))
    rows = []
    wait_for(lambda: rows.append(next((row for row in all_of(table, Atspi.Role.TABLE_ROW)
                                       if station in row.get_name()), None)) or rows[-1] is not None, 5)
    row = rows[-1]
    if not check("the station's row is found by its name", row is not None):
        return 1
    print("  row: " + row.get_name(), flush=True)
    check("its activation is accepted", act(row, "activate"))
    check("the chooser closes as a row click closes it",
          wait_for(lambda: find_frame(CHOOSER) is None, 10))
    check("the status label's text changes from the hint",
          wait_for(lambda: status.get_text(0, -1) not in ("", HINT), 15))
    print("  status: " + status.get_text(0, -1), flush=True)
    check("the change is announced as inserted text",
          wait_for(lambda: any(kind.startswith("object:text-changed:insert") for kind, _ in heard), 5))
    check("the play switch is now named 停止",
          wait_for(lambda: find(main_window, Atspi.Role.TOGGLE_BUTTON, "停止") is not None, 10))
    touch(folder, "played")

    stop = find(main_window, Atspi.Role.TOGGLE_BUTTON, "停止")
    if stop is None:
        return 1
    playing_text = status.get_text(0, -1)
    check("停止's click is accepted", act(stop, "click"))
    check("the status label leaves the playing text",
          wait_for(lambda: status.get_text(0, -1) != playing_text, 10))
    print("  status: " + status.get_text(0, -1), flush=True)
    check("the switch is named 播放 again",
          wait_for(lambda: find(main_window, Atspi.Role.TOGGLE_BUTTON, "播放") is not None, 10))
    play = find(main_window, Atspi.Role.TOGGLE_BUTTON, "播放")
    if play is None:
        return 1
    check("播放's click is accepted", act(play, "click"))
    check("and the switch is named 停止",
          wait_for(lambda: find(main_window, Atspi.Role.TOGGLE_BUTTON, "停止") is not None, 10))
    check("it is checked", find(main_window, Atspi.Role.TOGGLE_BUTTON, "停止").get_state_set().contains(
        Atspi.StateType.CHECKED))
    touch(folder, "replayed")

    # Tab twice from no focus: past the play switch to the first button, which the
    # reader is told has the focus.
    subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % MAIN, "windowactivate", "--sync"],
                   timeout=10, check=False, capture_output=True)
    subprocess.run(["xdotool", "key", "--delay", "150", "Tab", "Tab"], timeout=10, check=False)
    previous = buttons["上个电台"]
    check("Tab twice gives 上个电台 the keyboard focus",
          wait_for(lambda: previous.get_state_set().contains(Atspi.StateType.FOCUSED), 5))
    subprocess.run(["xdotool", "key", "shift+Tab"], timeout=10, check=False)
    check("Shift+Tab gives it back to the play switch",
          wait_for(lambda: not previous.get_state_set().contains(Atspi.StateType.FOCUSED)
                   and find(main_window, Atspi.Role.TOGGLE_BUTTON, "停止").get_state_set().contains(
                       Atspi.StateType.FOCUSED), 5))
    labels.stop()
    return exit_code()


sys.exit(main())
