"""The export macro of a generated type library, built with hidden
visibility: the unit <IDL>Export.h defines it, and every declaration of the
generated headers that the library defines out of line carries it (the
structs' operators, the serializers, value walks, traits, type objects, the
typed interfaces and type supports, the FACE transport calls). Template
instantiations and the units' private functions stay hidden.

A model without an export macro has units compiled into the program that
uses them: no header, and the declarations carry nothing."""

from string import Template

from templates import Section, fill

DEFINITION = Template("""\
// The type library is built with hidden visibility: only what is marked
// with $macro is seen by the programs and the FACE layer.
#define $macro __attribute__((visibility("default")))

""")


def prefix(model) -> str:
    """What a declaration starts with ("" or the macro and a space)."""
    return f"{model.export_macro} " if model.export_macro else ""


def includes(model):
    """The header includes of a section whose declarations carry the macro."""
    return (f'"{model.idl_name}Export.h"',) if model.export_macro else ()


def section(model) -> Section:
    return Section("The export macro (templates/export.py)",
                   declarations=fill(DEFINITION, macro=model.export_macro))
