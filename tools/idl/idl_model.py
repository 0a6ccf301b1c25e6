"""The parsed form of an IDL file: what every template of the generator reads."""

from dataclasses import dataclass, field
from typing import List, Optional

# IDL primitive type name -> (C++ type, size in bytes).
PRIMITIVES = {
    "boolean": ("bool", 1),
    "octet": ("uint8_t", 1),
    "char": ("char", 1),
    "short": ("int16_t", 2),
    "int16": ("int16_t", 2),
    "unsigned short": ("uint16_t", 2),
    "uint16": ("uint16_t", 2),
    "long": ("int32_t", 4),
    "int32": ("int32_t", 4),
    "unsigned long": ("uint32_t", 4),
    "uint32": ("uint32_t", 4),
    "long long": ("int64_t", 8),
    "int64": ("int64_t", 8),
    "unsigned long long": ("uint64_t", 8),
    "uint64": ("uint64_t", 8),
    "float": ("float", 4),
    "double": ("double", 8),
}


@dataclass
class Member:
    name: str
    type_name: str          # an IDL primitive name (a key of PRIMITIVES) or a struct's name
    member_id: int          # position in the struct's declaration, from 0
    is_key: bool = False
    struct: Optional["Struct"] = None   # the nested struct when type_name names one

    @property
    def is_primitive(self) -> bool:
        return self.struct is None


@dataclass
class Struct:
    name: str               # e.g. "Position_EGI"
    module: str             # e.g. "Messenger"
    members: List[Member] = field(default_factory=list)
    extensibility: str = "appendable"   # "final", "appendable" or "mutable"
    is_topic_type: bool = False         # has at least one @key member

    @property
    def scoped_name(self) -> str:       # "Messenger::Position_EGI"
        return f"{self.module}::{self.name}"

    @property
    def keys(self) -> List[Member]:
        return [m for m in self.members if m.is_key]


@dataclass
class Model:
    idl_name: str                       # the file's base name, e.g. "FaceMessage"
    structs: List[Struct] = field(default_factory=list)   # in declaration order
    file_tag: str = ""                  # per-file tag of the unit's private names, e.g. "8tw4t7"
    export_macro: str = ""              # marks what the library exports, e.g. "NAVTOPICS_EXPORT";
                                        # none: the units are compiled into their program

    @property
    def topic_types(self) -> List[Struct]:
        return [s for s in self.structs if s.is_topic_type]
