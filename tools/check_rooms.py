#!/usr/bin/env python3
"""Checks that every include in src/ points down the rooms of the program.

Each folder below src/ is a room. A file may include the standard library,
Qt where its room allows it, and headers of its own room or of the rooms
listed for it below; nothing else. Nor may a file of src/ name the tests'
way to the simulation step's turn. Run by the test suite; prints every
include that runs up or sideways and exits non-zero when there is one.
"""
import os
import re
import sys

# The rooms each room may include besides itself, from the bottom up.
PLATFORM = {"platform"}
TABLES = PLATFORM | {"core/tables"}
SERVICES = TABLES | {"core/services"}
CORE = SERVICES | {"core/rules"}
DAYDATA = CORE | {"daydata"}
MOVEMENT = DAYDATA | {"movement"}
UI_SHARED = MOVEMENT | {"ui"}
UI_LOWER = UI_SHARED | {"ui/files", "ui/screens"}

MAY_INCLUDE = {
    "platform": PLATFORM,
    "platform/headless": PLATFORM,
    "platform/qt": PLATFORM,
    "core/tables": TABLES,
    "core/services": SERVICES,
    "core/rules": CORE,
    "daydata": DAYDATA,
    "movement": MOVEMENT,
    "ui": UI_SHARED,
    "ui/files": UI_SHARED,
    "ui/screens": UI_SHARED,
    "ui/info": UI_LOWER,
    "ui/commands": UI_LOWER | {"ui/info"},
    "ui/shell": UI_LOWER | {"ui/info", "ui/commands", "platform/qt"},
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)

# The tests' way to the simulation step's turn: in src/ only the header that
# lets it in may name it, so that no rule counts a timer down outside the step.
TEST_TURN = "TStepTurnForTests"
TEST_TURN_HOME = "core/tables/counted_rows.h"


def main(source_root):
    src = os.path.join(source_root, "src")
    faults = []
    for folder, _, files in os.walk(src):
        room = os.path.relpath(folder, src).replace(os.sep, "/")
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            if room not in MAY_INCLUDE:
                faults.append(f"src/{room}/{name}: the folder src/{room} is no room of the program")
                continue
            allowed = MAY_INCLUDE[room] | {room}
            with open(os.path.join(folder, name), encoding="utf-8") as f:
                text = f.read()
            if TEST_TURN in text and f"{room}/{name}" != TEST_TURN_HOME:
                faults.append(f"src/{room}/{name} names {TEST_TURN}: only the tests may count a timer down outside the step")
            for header in INCLUDE.findall(text):
                target = os.path.dirname(header)
                if target not in allowed:
                    faults.append(f"src/{room}/{name} includes {header}: {room} may not include {target or 'that'}")
    for fault in faults:
        print(fault)
    print(f"{len(faults)} fault(s) against the order of the rooms")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")))
