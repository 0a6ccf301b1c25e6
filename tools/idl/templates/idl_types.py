"""Section of the unit <IDL>C.h: the C++ mapping of the IDL's structs."""

from string import Template

import cxx
from templates import Section, each, export, fill

STRUCT = Template("""\
namespace $module {

struct ${export}$name {
$fields
  bool operator==(const $name& rhs) const;
$inequality
  static void* operator new(size_t size);
  static void operator delete(void* ptr);
$array_allocation};

} // namespace $module

""")

FIELD = Template("  $type $name;\n")

INEQUALITY = Template("  bool operator!=(const $name& rhs) const;\n")

ARRAY_ALLOCATION = """\
  static void* operator new[](size_t size);
  static void operator delete[](void* ptr);
"""


def struct(s, export_prefix: str) -> str:
    return fill(STRUCT, module=s.module, name=s.name, export=export_prefix,
                fields=each(s.members, lambda m: fill(FIELD, type=cxx.cxx_type(m), name=m.name)),
                inequality=fill(INEQUALITY, name=s.name) if cxx.is_nested(s) else "",
                array_allocation="" if cxx.is_nested(s) else ARRAY_ALLOCATION)


def section(model) -> Section:
    return Section("The structs (templates/idl_types.py)",
                   header_includes=("<cstddef>", "<cstdint>") + export.includes(model),
                   declarations=each(model.structs,
                                     lambda s: struct(s, export.prefix(model))))
