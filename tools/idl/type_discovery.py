"""What the DDS layer's Cyclone sertype announces for each topic type, and the
C++ that holds it.

Two XCDR2 little-endian blobs per topic type, as Cyclone's type discovery
reads them: the XTypes TypeInformation (the minimal and the complete type
identifier, each with its serialized object size and the identifiers of the
structs it depends on) and Cyclone's TypeMapping (every one of those type
objects under its identifier, minimal and complete, and which complete
identifier goes with which minimal one). With them Cyclone checks that a
remote endpoint's type is assignable to ours instead of matching by type
name alone.

The objects are in the wire form (typeobjects.WIRE_FORM) and both blobs are
byte for byte what Cyclone's idlc writes for the same IDL: an idlc program's
endpoints then announce the same identifiers and Cyclone matches them without
asking either side for a type object.
"""

from typing import List

from idl_model import Model, Struct
from templates import Section, each, export, in_namespace
import cxx
import typeobjects
from typeobjects import EK_COMPLETE, EK_MINIMAL, WIRE_FORM, TypeObjects, Xcdr2Writer

# TypeInformation's two members and the length code of their member headers:
# the member's length follows the header (LC 4).
MINIMAL_MEMBER_ID = 0x1001
COMPLETE_MEMBER_ID = 0x1002
LENGTH_FOLLOWS = 0x40000000
KINDS = ((MINIMAL_MEMBER_ID, EK_MINIMAL), (COMPLETE_MEMBER_ID, EK_COMPLETE))


def dependencies(s: Struct) -> List[Struct]:
    """Every struct s refers to, directly or not, depth first in member order, each once."""
    found: List[Struct] = []

    def visit(struct: Struct):
        for m in sorted(struct.members, key=lambda m: m.member_id):
            if m.struct is not None and all(m.struct is not f for f in found):
                found.append(m.struct)
                visit(m.struct)

    visit(s)
    return found


def _distinct(objects: TypeObjects, structs: List[Struct], kind: int) -> List[Struct]:
    """structs less those whose identifier of this kind an earlier one has."""
    seen, result = set(), []
    for s in structs:
        if objects.identifier(s, kind) not in seen:
            seen.add(objects.identifier(s, kind))
            result.append(s)
    return result


def _identifier_with_size(w: Xcdr2Writer, objects: TypeObjects, s: Struct, kind: int):
    record = w.open_delimited()
    w.octets(objects.identifier(s, kind))
    w.uint32(len(objects.encoded(s, kind)))
    w.close_delimited(record)


def type_information(objects: TypeObjects, s: Struct) -> bytes:
    """The TypeInformation of topic type s (a mutable struct of two members)."""
    w = Xcdr2Writer()
    information = w.open_delimited()
    for member_id, kind in KINDS:
        w.uint32(LENGTH_FOLLOWS | member_id)
        length = w.open_delimited()
        with_dependencies = w.open_delimited()
        _identifier_with_size(w, objects, s, kind)
        deps = _distinct(objects, dependencies(s), kind)
        w.uint32(len(deps))
        sequence = w.open_delimited()
        w.uint32(len(deps))
        for d in deps:
            _identifier_with_size(w, objects, d, kind)
        w.close_delimited(sequence)
        w.close_delimited(with_dependencies)
        w.close_delimited(length)
    w.close_delimited(information)
    return bytes(w.data)


def type_mapping(objects: TypeObjects, s: Struct) -> bytes:
    """Cyclone's TypeMapping of topic type s: the type objects of s and of
    every struct it depends on, one entry per struct as idlc writes it (two
    structs with the same minimal object list it twice)."""
    structs = [s] + dependencies(s)
    w = Xcdr2Writer()
    for kind in (EK_MINIMAL, EK_COMPLETE):
        sequence = w.open_delimited()
        w.uint32(len(structs))
        for t in structs:
            w.octets(objects.identifier(t, kind))
            w.align(4)
            w.octets(objects.encoded(t, kind))
        w.close_delimited(sequence)
    sequence = w.open_delimited()
    w.uint32(len(structs))
    for t in structs:
        w.octets(objects.identifier(t, EK_COMPLETE) + objects.identifier(t, EK_MINIMAL))
    w.close_delimited(sequence)
    return bytes(w.data)


HEADER_INCLUDES = ('"dds/DCPS/cyclone/TypeDiscovery.h"',)

_DECLARATION = """\
template <> {export}const TypeDiscovery& type_discovery<{cxx}>();
"""

_DEFINITION = """\
template <>
const TypeDiscovery& type_discovery<{cxx}>()
{{
  static const unsigned char information[] = {{
{information}
  }};
  static const unsigned char mapping[] = {{
{mapping}
  }};
  static const TypeDiscovery discovery = {{information, sizeof information, mapping, sizeof mapping}};
  return discovery;
}}
"""


def section(model: Model) -> Section:
    """The type discovery bytes of every topic type of the model."""
    objects = TypeObjects(model, WIRE_FORM)
    topics = model.topic_types
    declarations = each(topics, lambda s: _DECLARATION.format(cxx=cxx.scoped(s),
                                                              export=export.prefix(model)))
    definitions = "\n".join(_DEFINITION.format(
        cxx=cxx.scoped(s),
        information=typeobjects.byte_list(type_information(objects, s), "    "),
        mapping=typeobjects.byte_list(type_mapping(objects, s), "    ")) for s in topics)
    return Section("Type discovery bytes for Cyclone (type_discovery.py)",
                   header_includes=HEADER_INCLUDES + export.includes(model),
                   declarations=in_namespace(declarations, "OpenDDS", "DCPS", "Cyclone"),
                   definitions=in_namespace(definitions, "OpenDDS", "DCPS", "Cyclone"))
