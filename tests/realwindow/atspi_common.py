# What the AT-SPI queries of this folder share: the running application of a
# name and the walk over its objects. Imported by path, from the scripts'
# own folder.
import pyatspi


def application(part):
    """The application on the desktop whose name holds part, in lower case."""
    for candidate in pyatspi.Registry.getDesktop(0):
        if candidate is not None and part in (candidate.name or '').lower():
            return candidate
    return None


def nodes(node):
    """The node and everything below it, depth first."""
    yield node
    for child in node:
        if child is not None:
            yield from nodes(child)
