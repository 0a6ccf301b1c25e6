"""Unit <IDL>TypeSupportImpl.{h,cpp}: serializers, traits and value walks of
the IDL's structs, and the type objects' section when the generator has it."""

from string import Template

import cxx
from templates import each, fill, json_values, serializer, struct_ops, traits

HEADER = Template("""\
// Generated from $idl_name.idl; do not edit.
#ifndef GENERATED_${guard}TYPESUPPORTIMPL_H
#define GENERATED_${guard}TYPESUPPORTIMPL_H

#include "${idl_name}C.h"

#include "dds/DCPS/KeyOnly.h"
#include "dds/DCPS/Serializer.h"
#include "dds/DCPS/TypeTraits.h"
#include "dds/DCPS/ValueReader.h"
#include "dds/DCPS/ValueWriter.h"

class ACE_InputCDR;
class ACE_OutputCDR;

// Key order and the structs' own operators (templates/struct_ops.py)
$key_less_than$struct_declarations
namespace OpenDDS {
namespace DCPS {

// XCDR sizes, writers and readers (templates/serializer.py)
$serializer_declarations
// Member-by-member value walks (templates/json_values.py)
$value_declarations
// Topic type traits (templates/traits.py)
$traits_declarations
} // namespace DCPS
} // namespace OpenDDS

$extra
#endif
""")

SOURCE = Template("""\
// Generated from $idl_name.idl; do not edit.
#include "${idl_name}TypeSupportImpl.h"

#include "dds/DCPS/Allocation.h"

#include <cstring>

// The structs' own operators (templates/struct_ops.py)
$class_definitions
namespace OpenDDS {
namespace DCPS {

// Defaults (templates/struct_ops.py)
$set_defaults
// XCDR sizes, writers and readers (templates/serializer.py)
$serializers
// Member-by-member value walks (templates/json_values.py)
$values
// Topic type traits (templates/traits.py)
$traits
} // namespace DCPS
} // namespace OpenDDS

$extra""")


def header(model, extra: str = "") -> str:
    return fill(HEADER, idl_name=model.idl_name, guard=model.idl_name.upper(),
                key_less_than=each(model.topic_types, struct_ops.key_less_than),
                struct_declarations=each(model.structs, struct_ops.declarations),
                serializer_declarations=each(model.structs, serializer.declarations),
                value_declarations=each(model.structs, json_values.declarations),
                traits_declarations=each(model.topic_types, traits.declarations),
                extra=extra)


def source(model, extra: str = "") -> str:
    return fill(SOURCE, idl_name=model.idl_name,
                class_definitions=each(model.structs, struct_ops.class_definitions),
                set_defaults=each(model.structs, struct_ops.set_default),
                serializers=each(model.structs, serializer.definitions),
                values=each(model.structs, json_values.definitions),
                traits=each(model.topic_types, traits.definitions),
                extra=extra)
