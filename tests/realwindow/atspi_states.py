#!/usr/bin/python3
# The role and states a screen reader gets for each text of a running
# program, through AT-SPI, and the press of a menu item:
#   atspi_states.py PROGRAM texts        each text as "WINDOW: NAME: ROLE: STATES",
#                                        the states by AT-SPI's names, focused left out
#   atspi_states.py PROGRAM press ITEM   presses the menu item of that name
# PROGRAM is a part of the application's name. Prints nothing while the
# program is not on the accessibility bus yet.
import sys

import pyatspi


def application(part):
    for candidate in pyatspi.Registry.getDesktop(0):
        if candidate is not None and part in (candidate.name or '').lower():
            return candidate
    return None


def nodes(node):
    yield node
    for child in node:
        if child is not None:
            yield from nodes(child)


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
