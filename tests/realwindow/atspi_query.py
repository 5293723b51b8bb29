#!/usr/bin/python3
# What a screen reader reads of the running program, through AT-SPI:
#   atspi_query.py pad             the pad's text
#   atspi_query.py swatches        each swatch as "NAME: DESCRIPTION"
#   atspi_query.py windows         each top-level window as "ROLE: NAME"
# Prints nothing while the program is not on the accessibility bus yet.
import sys

import pyatspi


def program():
    for application in pyatspi.Registry.getDesktop(0):
        if application is not None and 'quillmarsh' in (application.name or '').lower():
            return application
    return None


def nodes(node):
    yield node
    for child in node:
        if child is not None:
            yield from nodes(child)


def main(what):
    application = program()
    if application is None:
        return
    if what == 'windows':
        for window in application:
            print('%s: %s' % (window.getRoleName(), window.name))
        return
    for node in nodes(application):
        role = node.getRoleName()
        if what == 'pad' and role == 'text' and node.name == 'Pad':
            text = node.queryText()
            print(text.getText(0, text.characterCount))
        elif what == 'swatches' and role == 'push button' and node.description.startswith('Click to choose'):
            print('%s: %s' % (node.name, node.description))


main(sys.argv[1])
