"""Where each byte of a serialized form goes under each encoding.

Every member the generator supports has a fixed size, so a form of a struct
has a fixed layout per encoding: its DHEADERs (XCDR2), padding and
primitive members at offsets known here, with nested structs laid out in
place. The serializer templates write these offsets into the generated
code; the offsets count from a start at the encoding's largest alignment.
"""

from dataclasses import dataclass
from typing import List

import cxx
from idl_model import Struct


@dataclass(frozen=True)
class Encoding:
    kind: str               # the C++ Encoding::Kind
    max_align: int          # largest alignment of a primitive; 1 for none
    delimited: bool         # a DHEADER before every struct


XCDR1 = Encoding("Encoding::KIND_XCDR1", 8, False)
XCDR2 = Encoding("Encoding::KIND_XCDR2", 4, True)
UNALIGNED_CDR = Encoding("Encoding::KIND_UNALIGNED_CDR", 1, False)
ENCODINGS = (XCDR1, XCDR2, UNALIGNED_CDR)


@dataclass(frozen=True)
class Slot:
    """Bytes at an offset of the layout: a DHEADER (value: the body size), a
    primitive member (value: the C++ access of the member) or padding."""
    kind: str               # "delimiter", "member" or "padding"
    offset: int
    size: int
    value: str = ""


def _align(offset: int, size: int, encoding: Encoding) -> int:
    alignment = min(size, encoding.max_align)
    return (offset + alignment - 1) // alignment * alignment


def _walk(struct: Struct, form: cxx.Form, access: str, encoding: Encoding, offset: int,
          slots: List[Slot]) -> int:
    def place(size: int) -> int:
        aligned = _align(offset, size, encoding)
        if aligned > offset:
            slots.append(Slot("padding", offset, aligned - offset))
        return aligned

    delimiter = None
    if encoding.delimited:
        offset = place(4)
        delimiter = len(slots)
        slots.append(None)  # filled once the body's size is known
        offset += 4
    body = offset
    for m in form.members(struct):
        member_access = f"{access}.{m.name}"
        if m.is_primitive:
            offset = place(cxx.width(m))
            slots.append(Slot("member", offset, cxx.width(m), member_access))
            offset += cxx.width(m)
        else:
            nested_form = cxx.FULL if form.is_full else cxx.NESTED_KEY_ONLY
            offset = _walk(m.struct, nested_form, member_access, encoding, offset, slots)
    if delimiter is not None:
        slots[delimiter] = Slot("delimiter", body - 4, 4, str(offset - body))
    return offset


def slots(struct: Struct, form: cxx.Form, encoding: Encoding) -> List[Slot]:
    """The form's layout from an aligned start, in offset order."""
    result: List[Slot] = []
    _walk(struct, form, form.sample(), encoding, 0, result)
    return result


def size(struct: Struct, form: cxx.Form, encoding: Encoding, start: int = 0) -> int:
    """Encoded size of the form when it starts at offset `start`."""
    return _walk(struct, form, form.sample(), encoding, start, []) - start


def xcdr1_sizes(struct: Struct, form: cxx.Form) -> List[int]:
    """XCDR1 sizes for a start at each offset modulo 8."""
    return [size(struct, form, XCDR1, start) for start in range(8)]
