"""tools/make-pictograms.py as a module, for the generators that share what it knows: which code
each picture shows, the carrier's mapping of its pictograms to emoji, the npm packages it pins
and the scratch folder they go into. Its name has a dash, so it is loaded from its file rather
than imported."""
import importlib.machinery
import os
import types


def load():
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "make-pictograms.py")
    module = types.ModuleType("make_pictograms")
    module.__file__ = path
    importlib.machinery.SourceFileLoader("make_pictograms", path).exec_module(module)
    return module
