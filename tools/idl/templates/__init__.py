"""Templates of the generated units, one module per unit or section.

Each module holds string.Template texts written as the C++ they produce
($name marks what is filled in) and small functions that fill them for a
Model. A unit module puts its sections together into one file.
"""

from string import Template


def fill(template: Template, **values) -> str:
    return template.substitute(**values)


def each(items, render) -> str:
    return "".join(render(item) for item in items)
