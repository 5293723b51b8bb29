#!/usr/bin/python3
# What a screen reader reads of the running program, through AT-SPI:
#   atspi_query.py pad             the pad's text
#   atspi_query.py swatches        each swatch as "NAME: DESCRIPTION"
#   atspi_query.py windows         each top-level window as "ROLE: NAME"
# Prints nothing while the program is not on the accessibility bus yet.
import os
import sys

# The shared module beside this script, left uncompiled in the source tree.
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True

import atspi_common  # noqa: E402
from atspi_common import nodes  # noqa: E402


def main(what):
    application = atspi_common.application('quillmarsh')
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
