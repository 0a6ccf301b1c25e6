"""What the templates need to know of a struct or member, in C++ terms.

The templates never look at IDL type names; they ask this module for the C++
type of a member, the value-writer call of its kind, its width, the key
leaves of a topic type and the members each serialized form carries.
"""

from dataclasses import dataclass
from typing import List, Tuple

from idl_model import PRIMITIVES, Member, Struct

# C++ type -> kind name of the ValueWriter/ValueReader calls (write_<kind>).
VALUE_KINDS = {
    "bool": "boolean", "uint8_t": "byte", "char": "char8",
    "int16_t": "int16", "uint16_t": "uint16",
    "int32_t": "int32", "uint32_t": "uint32",
    "int64_t": "int64", "uint64_t": "uint64",
    "float": "float32", "double": "float64",
}

EXTENSIBILITY = {"final": "FINAL", "appendable": "APPENDABLE", "mutable": "MUTABLE"}


def cxx_type(member: Member) -> str:
    if member.is_primitive:
        return PRIMITIVES[member.type_name][0]
    return scoped(member.struct)


def scoped(struct: Struct) -> str:
    """The struct's C++ name from the global namespace, so that a module named
    like a class of the DDS layer (a module Sample) is still found."""
    return "::" + struct.scoped_name


def width(member: Member) -> int:
    return PRIMITIVES[member.type_name][1]


def value_kind(member: Member) -> str:
    return VALUE_KINDS[cxx_type(member)]


def is_nested(struct: Struct) -> bool:
    """Nested structs (no keys) get operator!=; topic types get array new."""
    return not struct.is_topic_type


def key_members(struct: Struct) -> List[Member]:
    """Members of a key-only form: the keys, or every member of a struct
    that has no keys of its own."""
    return struct.keys or struct.members


def key_leaf_members(struct: Struct, prefix: str = "") -> List[Tuple[str, Member]]:
    """The primitive key members with their dotted paths, in order, a nested
    key expanded."""
    leaves = []
    for m in key_members(struct):
        if m.is_primitive:
            leaves.append((prefix + m.name, m))
        else:
            leaves.extend(key_leaf_members(m.struct, prefix + m.name + "."))
    return leaves


def key_leaves(struct: Struct) -> List[str]:
    """Dotted paths of the primitive key members, a nested key expanded."""
    return [path for path, _ in key_leaf_members(struct)]


def is_floating_point(member: Member) -> bool:
    return cxx_type(member) in ("float", "double")


@dataclass(frozen=True)
class Form:
    """One serialized form of a struct: the full sample, the key-only sample,
    or the key-only form of a struct inside a key-only sample."""
    wrapper: str        # "", "KeyOnly" or "NestedKeyOnly"

    @property
    def is_full(self) -> bool:
        return not self.wrapper

    def param(self, struct: Struct, const: bool) -> str:
        """Parameter type of the routines on this form; readers take the
        wrapper of the non-const sample by const reference."""
        cxx = scoped(struct)
        if self.is_full:
            return f"const {cxx}&" if const else f"{cxx}&"
        return f"const {self.wrapper}<{'const ' if const else ''}{cxx}>&"

    def sample(self, name: str = "stru") -> str:
        return name if self.is_full else f"{name}.value"

    def members(self, struct: Struct) -> List[Member]:
        return struct.members if self.is_full else key_members(struct)

    def nested(self, member: Member, access: str, const: bool) -> str:
        """Argument that hands a nested member to its struct's routine."""
        if self.is_full:
            return access
        return f"NestedKeyOnly<{'const ' if const else ''}{scoped(member.struct)}>({access})"


FULL = Form("")
KEY_ONLY = Form("KeyOnly")
NESTED_KEY_ONLY = Form("NestedKeyOnly")


def forms(struct: Struct) -> List[Form]:
    """Every struct has the full and the nested key-only form; topic types
    also have the key-only form."""
    return [FULL, KEY_ONLY, NESTED_KEY_ONLY] if struct.is_topic_type else [FULL, NESTED_KEY_ONLY]
