#!/usr/bin/python3
# The role and states a screen reader gets for each text of a running
# program, through AT-SPI, and the press of a menu item:
#   atspi_states.py PROGRAM texts        each text as "WINDOW: NAME: ROLE: STATES",
#                                        the states by AT-SPI's names, focused left out
#   atspi_states.py PROGRAM press ITEM   presses the menu item of that name
# PROGRAM is a part of the application's name. Prints nothing while the
# program is not on the accessibility bus yet.
import os
import sys

# The shared module beside this script, left uncompiled in the source tree.
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True

import pyatspi  # noqa: E402

from atspi_common import application, nodes  # noqa: E402


def states(node):
    names = []
    for state in sorted(node.getState().getStates(), key=int):
        if state != pyatspi.STATE_FOCUSED:
            names.append(state.value_nick)
    return ', '.join(names)


def main(part, what, *rest):
    program = application(part)
    if program is None:
        return
    if what == 'texts':
        for window in program:
            for node in nodes(window):
                if 'Text' in node.get_interfaces() and node.getRoleName() != 'label':
                    print('%s: %s: %s: %s' % (window.name, node.name, node.getRoleName(), states(node)))
    elif what == 'press':
        for node in nodes(program):
            if node.getRoleName() == 'menu item' and node.name == rest[0]:
                node.queryAction().doAction(0)


main(*sys.argv[1:])
