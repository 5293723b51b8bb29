#!/usr/bin/python3
# What a screen reader reads of the running program's pad and find field,
# through AT-SPI:
#   pad_query.py selection   the pad's selection as "START END"
#   pad_query.py focus       the outermost focused object as "ROLE: NAME"
#   pad_query.py status      what the find field's label says
#   pad_query.py height      the height of the pad's first character, in pixels
#   pad_query.py tail N      the last N characters of the pad, line breaks as \r and \n
# Prints nothing while the program is not on the accessibility bus yet.
import os
import sys

# The shared module beside this script, left uncompiled in the source tree.
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True

import pyatspi  # noqa: E402

import atspi_common  # noqa: E402
from atspi_common import nodes  # noqa: E402


def pad(application):
    for node in nodes(application):
        if node.getRoleName() == 'text' and node.name == 'Pad':
            return node
    return None


def main(what, argument):
    application = atspi_common.application('quillmarsh')
    if application is None:
        return
    if what == 'focus':
        for node in nodes(application):
            # The first one: a text box's viewport, within it, says it has
            # the focus too.
            if node.getState().contains(pyatspi.STATE_FOCUSED):
                print('%s: %s' % (node.getRoleName(), node.name))
                return
        return
    if what == 'status':
        for node in nodes(application):
            if node.getRoleName() == 'label' and node.parent is not None and \
                    any(child.name == 'Find' for child in node.parent if child is not None) and \
                    node.name not in ('Find:',):
                print(node.name)
        return
    text = pad(application).queryText()
    if what == 'selection':
        if text.getNSelections() == 0:
            print('%d %d' % (text.caretOffset, text.caretOffset))
        else:
            start, end = text.getSelection(0)
            print('%d %d' % (start, end))
    elif what == 'height':
        print(text.getCharacterExtents(0, pyatspi.DESKTOP_COORDS)[3])
    elif what == 'tail':
        count = text.characterCount
        tail = text.getText(max(0, count - int(argument)), count)
        print(tail.replace('\r', '\\r').replace('\n', '\\n'))


main(sys.argv[1], sys.argv[2] if len(sys.argv) > 2 else '')
