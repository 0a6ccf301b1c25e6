"""Unit <IDL>C.h: the C++ mapping of the IDL's structs."""

from string import Template

import cxx
from templates import each, fill

HEADER = Template("""\
// Generated from $idl_name.idl; do not edit.
#ifndef GENERATED_${guard}C_H
#define GENERATED_${guard}C_H

#include <cstddef>
#include <cstdint>

$structs
#endif
""")

STRUCT = Template("""\
namespace $module {

struct $name {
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


def struct(s) -> str:
    return fill(STRUCT, module=s.module, name=s.name,
                fields=each(s.members, lambda m: fill(FIELD, type=cxx.cxx_type(m), name=m.name)),
                inequality=fill(INEQUALITY, name=s.name) if cxx.is_nested(s) else "",
                array_allocation="" if cxx.is_nested(s) else ARRAY_ALLOCATION)


def header(model) -> str:
    return fill(HEADER, idl_name=model.idl_name, guard=model.idl_name.upper(),
                structs=each(model.structs, struct))
