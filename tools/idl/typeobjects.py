"""XTypes type objects of a model's structs, and the C++ that stores the minimal ones.

Every struct gets a minimal TypeObject, encoded here as XCDR2 little-endian
bytes; its type identifier is EK_MINIMAL followed by the first 14 bytes of the
MD5 digest of those bytes. Structs whose objects are the same bytes share one
identifier and one stored object. The generated unit keeps the stored objects
as constant arrays, decodes them into one type map on first use and hands out
each struct's identifier through a specialisation selected by a tag type.

Every struct also gets a complete TypeObject: the same flags and members,
with the type and member names in place of the name hashes and complete
identifiers (EK_COMPLETE) for nested structs. The API hands out none of them;
the DDS layer announces them to Cyclone (type_discovery.py).

The objects come in two forms that differ only in flags. The API form is the
one the API answers with: nested structs marked IS_NESTED, key members
IS_KEY. The wire form, announced to Cyclone, sets the flags as Cyclone's own
idlc does (no IS_NESTED, key members also IS_MUST_UNDERSTAND), so that its
hashes equal those of an idlc program of the same IDL and Cyclone matches the
two on equal identifiers, without a type lookup.
"""

import hashlib
import re
import struct as binary
from typing import Dict, List, NamedTuple, Tuple

from idl_model import Member, Model, Struct
from templates import Section, export, in_namespace

EK_MINIMAL = 0xF1
EK_COMPLETE = 0xF2
TK_NONE = 0x00
TK_STRUCTURE = 0x51
HASH_LENGTH = 14
NAME_HASH_LENGTH = 4

# IDL primitive -> XTypes type kind.
PRIMITIVE_KINDS = {
    "boolean": 0x01,
    "octet": 0x02,
    "char": 0x10,
    "short": 0x03, "int16": 0x03,
    "unsigned short": 0x06, "uint16": 0x06,
    "long": 0x04, "int32": 0x04,
    "unsigned long": 0x07, "uint32": 0x07,
    "long long": 0x05, "int64": 0x05,
    "unsigned long long": 0x08, "uint64": 0x08,
    "float": 0x09,
    "double": 0x0A,
}

EXTENSIBILITY_FLAGS = {"final": 0x0001, "appendable": 0x0002, "mutable": 0x0004}
IS_NESTED = 0x0008
TRY_CONSTRUCT1 = 0x0001
IS_MUST_UNDERSTAND = 0x0010
IS_KEY = 0x0020
# The two optional annotation members of a complete type or member detail,
# both absent: one zero presence byte each.
NO_ANNOTATIONS = b"\0\0"


def name_hash(name: str) -> bytes:
    """First 4 bytes of the MD5 digest of a member name, without terminator."""
    return hashlib.md5(name.encode("ascii")).digest()[:NAME_HASH_LENGTH]


def equivalence_hash(type_object: bytes) -> bytes:
    """First 14 bytes of the MD5 digest of an encoded type object."""
    return hashlib.md5(type_object).digest()[:HASH_LENGTH]


class Xcdr2Writer:
    """Little-endian XCDR2 with alignment counted from the start of the buffer."""

    def __init__(self):
        self.data = bytearray()

    def align(self, size: int):
        self.data.extend(b"\0" * (-len(self.data) % size))

    def octets(self, raw: bytes):
        self.data.extend(raw)

    def uint16(self, value: int):
        self.align(2)
        self.data.extend(binary.pack("<H", value))

    def uint32(self, value: int):
        self.align(4)
        self.data.extend(binary.pack("<I", value))

    def open_delimited(self) -> int:
        """Writes a DHEADER placeholder; returns where it is."""
        self.uint32(0)
        return len(self.data) - 4

    def close_delimited(self, at: int):
        binary.pack_into("<I", self.data, at, len(self.data) - at - 4)

    def string(self, text: str):
        """A bounded string: its length with the terminator, then the characters and NUL."""
        raw = text.encode("ascii") + b"\0"
        self.uint32(len(raw))
        self.octets(raw)


class Form(NamedTuple):
    """The flags that tell one form of the type objects from the other."""
    nested_struct: int          # added to the struct flags of a struct that is no topic type
    key_member: int             # added to the member flags of a key member


API_FORM = Form(nested_struct=IS_NESTED, key_member=IS_KEY)
WIRE_FORM = Form(nested_struct=0, key_member=IS_KEY | IS_MUST_UNDERSTAND)


class TypeObjects:
    """The minimal and complete type objects of every struct of a model, in one form."""

    def __init__(self, model: Model, form: Form = API_FORM):
        self._form = form
        self._encoded: Dict[int, Dict[str, bytes]] = {EK_MINIMAL: {}, EK_COMPLETE: {}}
        for s in model.structs:
            self._encode(s, EK_MINIMAL)
            self._encode(s, EK_COMPLETE)
        # One stored object per distinct minimal encoding, numbered in the
        # order of their identifiers (the type map's order).
        minimal = self._encoded[EK_MINIMAL].values()
        self.stored: List[bytes] = sorted(set(minimal), key=equivalence_hash)

    def encoded(self, s: Struct, kind: int = EK_MINIMAL) -> bytes:
        return self._encoded[kind][s.scoped_name]

    def hash_of(self, s: Struct, kind: int = EK_MINIMAL) -> bytes:
        return equivalence_hash(self.encoded(s, kind))

    def identifier(self, s: Struct, kind: int = EK_MINIMAL) -> bytes:
        """The struct's type identifier of that kind, as encoded: kind, then hash."""
        return bytes([kind]) + self.hash_of(s, kind)

    def number_of(self, s: Struct) -> int:
        return self.stored.index(self.encoded(s))

    def _encode(self, s: Struct, kind: int) -> bytes:
        done = self._encoded[kind]
        if s.scoped_name in done:
            return done[s.scoped_name]
        flags = EXTENSIBILITY_FLAGS[s.extensibility]
        if not s.is_topic_type:
            flags |= self._form.nested_struct
        w = Xcdr2Writer()
        type_object = w.open_delimited()
        w.octets(bytes([kind, TK_STRUCTURE]))
        w.uint16(flags)
        header = w.open_delimited()
        w.octets(bytes([TK_NONE]))          # no base type; the empty minimal detail takes no bytes
        if kind == EK_COMPLETE:
            w.octets(NO_ANNOTATIONS)
            w.string(s.scoped_name)
        w.close_delimited(header)
        member_seq = w.open_delimited()
        w.uint32(len(s.members))
        for m in sorted(s.members, key=lambda m: m.member_id):
            record = w.open_delimited()
            w.uint32(m.member_id)
            w.uint16(TRY_CONSTRUCT1 | (self._form.key_member if m.is_key else 0))
            w.octets(self._type_identifier(m, kind))
            if kind == EK_MINIMAL:
                w.octets(name_hash(m.name))
            else:
                w.string(m.name)
                w.octets(NO_ANNOTATIONS)
            w.close_delimited(record)
        w.close_delimited(member_seq)
        w.close_delimited(type_object)
        done[s.scoped_name] = bytes(w.data)
        return done[s.scoped_name]

    def _type_identifier(self, m: Member, kind: int) -> bytes:
        if m.struct is not None:
            return bytes([kind]) + equivalence_hash(self._encode(m.struct, kind))
        if m.type_name not in PRIMITIVE_KINDS:
            raise ValueError(f"member {m.name}: no type kind for '{m.type_name}'")
        return bytes([PRIMITIVE_KINDS[m.type_name]])


def default_unit_tag(model: Model) -> str:
    """Six lower-case letters and digits that tell this unit's private names apart."""
    digest = hashlib.md5(model.idl_name.encode("ascii")).digest()
    number = int.from_bytes(digest[:4], "little")
    alphabet = "0123456789abcdefghijklmnopqrstuvwxyz"
    tag = ""
    for _ in range(6):
        number, digit = divmod(number, 36)
        tag += alphabet[digit]
    return tag


def xtag_name(s: Struct) -> str:
    return s.scoped_name.replace("::", "_") + "_xtag"


def byte_list(raw: bytes, indent: str, per_line: int = 12) -> str:
    lines = []
    for i in range(0, len(raw), per_line):
        lines.append(indent + ", ".join(f"0x{b:02x}" for b in raw[i:i + per_line]))
    return ",\n".join(lines)


def _hash_wrapper(hash_bytes: bytes) -> str:
    return "XTypes::EquivalenceHashWrapper(" + ", ".join(f"0x{b:02x}" for b in hash_bytes) + ")"


HEADER_INCLUDES = ('"dds/DCPS/XTypes/TypeObject.h"',)
SOURCE_INCLUDES = ("<stdexcept>", "<ace/Guard_T.h>", "<ace/Thread_Mutex.h>",
                   '"dds/DCPS/Service_Participant.h"')

_HEADER_DECLARATION = """\
struct {tag} {{}};
template <> {export}const XTypes::TypeIdentifier& getMinimalTypeIdentifier<{tag}>();
template <> {export}const XTypes::TypeMap& getMinimalTypeMap<{tag}>();
"""

_SOURCE = """\
namespace {{

{decoders}
XTypes::TypeMap {prefix}get_minimal_type_map_private0()
{{
  XTypes::TypeMap tm;
{builder_steps}  return tm;
}}

}} // namespace

static const XTypes::TypeMap& {prefix}get_minimal_type_map0()
{{
  static XTypes::TypeMap tm;
  ACE_Guard<ACE_Thread_Mutex> guard(Service_Participant::instance()->get_static_xtypes_lock());
  if (guard.locked() && tm.empty()) {{
    tm = {prefix}get_minimal_type_map_private0();
  }}
  return tm;
}}

{accessors}"""

_DECODER = """\
XTypes::TypeObject {prefix}minimal_to{number}()
{{
  static const unsigned char to_bytes[] = {{
{bytes}
  }};
  XTypes::TypeObject to;
  if (!to_type_object(to_bytes, sizeof to_bytes, to)) {{
    throw std::runtime_error("Could not deserialize minimal Type Object {number}");
  }}
  return to;
}}
"""

_BUILDER_STEP = """\
  tm[XTypes::TypeIdentifier(XTypes::EK_MINIMAL, {hash})] = {prefix}minimal_to{number}();
"""

_ACCESSORS = """\
template <>
const XTypes::TypeIdentifier& getMinimalTypeIdentifier<{tag}>()
{{
  static XTypes::TypeIdentifier ti;
  ACE_Guard<ACE_Thread_Mutex> guard(Service_Participant::instance()->get_static_xtypes_lock());
  if (guard.locked() && ti.kind() == XTypes::TK_NONE) {{
    ti = XTypes::TypeIdentifier(XTypes::EK_MINIMAL, {hash});
  }}
  return ti;
}}

template <>
const XTypes::TypeMap& getMinimalTypeMap<{tag}>()
{{
  return {prefix}get_minimal_type_map0();
}}
"""


def section(model: Model, unit_tag: str = None) -> Section:
    """The section of the model's minimal type objects.

    Its declarations are the tag types and the specialisations; its
    definitions define them with the stored objects, decoders, builder and
    map holder. unit_tag makes the unit's private names unique (default: the
    model's file_tag, or one derived from the IDL name).
    """
    if unit_tag is None:
        unit_tag = getattr(model, "file_tag", "") or default_unit_tag(model)
    if not re.fullmatch(r"[0-9a-z]+", unit_tag):
        raise ValueError(f"unit tag '{unit_tag}' must be lower-case letters and digits")
    objects = TypeObjects(model)
    unit = (model.idl_name + "TypeSupportImpl").lower()
    prefix = f"opendds_idl_generated_{unit}_cpp_{unit_tag}_"

    declarations = "".join(_HEADER_DECLARATION.format(tag=xtag_name(s), export=export.prefix(model))
                           for s in model.structs)

    decoders = "\n".join(
        _DECODER.format(prefix=prefix, number=n, bytes=byte_list(raw, "    "))
        for n, raw in enumerate(objects.stored))
    builder_steps = "".join(
        _BUILDER_STEP.format(prefix=prefix, number=n, hash=_hash_wrapper(equivalence_hash(raw)))
        for n, raw in enumerate(objects.stored))
    accessors = "\n".join(
        _ACCESSORS.format(prefix=prefix, tag=xtag_name(s), hash=_hash_wrapper(objects.hash_of(s)))
        for s in model.structs)
    definitions = _SOURCE.format(prefix=prefix, decoders=decoders,
                                 builder_steps=builder_steps, accessors=accessors)
    return Section("Minimal type objects (typeobjects.py)",
                   header_includes=HEADER_INCLUDES + export.includes(model),
                   declarations=in_namespace(declarations, "OpenDDS", "DCPS"),
                   source_includes=SOURCE_INCLUDES,
                   definitions=in_namespace(definitions, "OpenDDS", "DCPS"))


def render(model: Model, unit_tag: str = None) -> Tuple[str, str]:
    """(header text, source text) of the type-object section on its own,
    includes first."""
    objects = section(model, unit_tag)
    header = "".join(f"#include {name}\n" for name in objects.header_includes)
    source = "".join(f"#include {name}\n" for name in objects.source_includes)
    return f"{header}\n{objects.declarations}", f"{source}\n{objects.definitions}"
