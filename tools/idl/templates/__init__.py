"""Templates of the generated units, one module per unit or section.

Each module holds string.Template texts written as the C++ they produce
($name marks what is filled in) and small functions that fill them for a
Model. A unit module puts its sections together into one file.
"""

from string import Template

import cxx


def fill(template: Template, **values) -> str:
    return template.substitute(**values)


def each(items, render) -> str:
    return "".join(render(item) for item in items)


def per_form_declarations(declarations: Template, s) -> str:
    """The declarations of a section once for each form of the struct
    (full, key-only, nested key-only)."""
    return each(cxx.forms(s), lambda form: fill(
        declarations, const_param=form.param(s, True), param=form.param(s, False)))
