"""Templates of the generated units.

A unit is a header and (mostly) a source file made of a list of sections.
Each section module holds string.Template texts written as the C++ they
produce ($name marks what is filled in) and a function section(model) that
returns a Section: the includes it needs and its declarations and
definitions. A new family of generated code is a new section module added
to a unit's list (see units.py).
"""

from dataclasses import dataclass
from string import Template
from typing import Dict, List, Sequence

import cxx


def fill(template: Template, **values) -> str:
    return template.substitute(**values)


def each(items, render) -> str:
    return "".join(render(item) for item in items)


def per_form_declarations(declarations: Template, s, export_prefix: str) -> str:
    """The declarations of a section once for each form of the struct
    (full, key-only, nested key-only), each starting with export_prefix."""
    return each(cxx.forms(s), lambda form: fill(
        declarations, const_param=form.param(s, True), param=form.param(s, False),
        export=export_prefix))


def in_namespace(text: str, *names: str) -> str:
    """text inside the nested namespaces names (outermost first; "" is the
    unnamed namespace)."""
    opening = "".join(f"namespace {name} {{\n".replace("  ", " ") for name in names)
    closing = "".join(f"}} // namespace {name}".rstrip() + "\n" for name in reversed(names))
    return f"{opening}\n{text}{closing}\n"


@dataclass
class Section:
    """One family of generated code in a unit. Includes are written as they
    appear after #include ("dds/DCPS/Serializer.h", <cstring>)."""
    title: str
    declarations: str = ""
    definitions: str = ""
    header_includes: Sequence[str] = ()
    source_includes: Sequence[str] = ()


@dataclass
class Unit:
    """A generated header <stem><header_suffix> and, with a source, <stem>.cpp."""
    stem: str
    idl_name: str
    sections: List[Section]
    with_source: bool = True
    header_suffix: str = ".h"

    def files(self) -> Dict[str, str]:
        files = {self.stem + self.header_suffix: self.header()}
        if self.with_source:
            files[f"{self.stem}.cpp"] = self.source()
        return files

    def header(self) -> str:
        guard = f"GENERATED_{self.stem.upper()}_{self.header_suffix[1:].upper()}"
        includes = _includes(s.header_includes for s in self.sections)
        body = each(self.sections, lambda s: _block(s.title, s.declarations))
        return (f"{_banner(self.idl_name)}#ifndef {guard}\n#define {guard}\n\n"
                f"{includes}{body}#endif\n")

    def source(self) -> str:
        includes = _includes(s.source_includes for s in self.sections)
        body = each(self.sections, lambda s: _block(s.title, s.definitions))
        return (f'{_banner(self.idl_name)}#include "{self.stem}{self.header_suffix}"\n\n{includes}'
                + body.rstrip("\n") + "\n")


def _banner(idl_name: str) -> str:
    return f"// Generated from {idl_name}.idl; do not edit.\n"


def _includes(groups) -> str:
    seen = []
    for group in groups:
        seen.extend(name for name in group if name not in seen)
    return each(seen, lambda name: f"#include {name}\n") + ("\n" if seen else "")


def _block(title: str, text: str) -> str:
    return f"// {title}\n{text}" if text else ""
