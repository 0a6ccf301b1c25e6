"""Section of the type-support unit: XCDR sizes, writers and readers of every
serialized form (full, key-only, nested key-only) of every struct."""

from string import Template

import cxx
import layout
from templates import Section, each, export, fill, in_namespace, per_form_declarations

DECLARATIONS = Template("""\
${export}void serialized_size(const Encoding& encoding, size_t& size, $const_param stru);
${export}bool operator<<(Serializer& strm, $const_param stru);
${export}bool operator>>(Serializer& strm, $param stru);
""")

# A form's sizes, every DHEADER and every offset are fixed: the generator
# lays them out (layout.py), and a sample that fits goes in or out in one
# block at those offsets.
FIXED_SIZE = Template("""\
// $name: $xcdr1 bytes under XCDR1, $xcdr2 under XCDR2, $unaligned under unaligned CDR
constexpr FixedSize $size_name = {{$xcdr1_sizes}, $xcdr2, $unaligned};

""")

STORE = Template("""\
template <typename Order>
void store_fixed(Layout<$kind>, BlockWriter<Order> out, $const_param stru)
{
$stores}

""")

LOAD = Template("""\
template <typename Order>
bool load_fixed(Layout<$kind>, BlockReader<Order> in, $param stru)
{
$checks$loads  return true;
}

""")

# Under XCDR2 a block is the fixed layout only when every DHEADER says so.
CHECK_DELIMITERS = Template("""\
  if ($mismatch) {
    return false;
  }
""")

SERIALIZED_SIZE = Template("""\
void serialized_size(const Encoding& encoding, size_t& size, $const_param)
{
  $size_name.add_to(encoding, size);
}

""")

# One block at the fixed offsets, or member by member when the whole sample
# does not fit (bytes written before the first member that fails stay) or an
# XCDR1 sample starts off its 8-byte alignment. The member-by-member routines
# are kept out of line, so that the block path needs no stack frame.
BLOCK_WRITER = Template("""\
bool operator<<(Serializer& strm, $const_param stru)
{
  return strm.write_fixed(stru, $size_name) || write_members(strm, stru);
}

""")

WRITER = Template("""\
[[gnu::noinline]] static bool write_members(Serializer& strm, $const_param stru)
{
  if (strm.encoding().xcdr_version() == Encoding::XCDR_VERSION_2) {
    if (!strm.write_delimiter($size_name.xcdr2 - 4)) {
      return false;
    }
  }
$members  return true;
}

""")

WRITE_MEMBER = Template("""\
  if (!(strm << $value)) {
    return false;
  }
""")

# Appendable reading: a member at or past the end of the body takes its
# default; what a longer body holds after the known members is skipped. A
# member that runs past the end of the body was read from bytes outside it:
# the body is damaged.
READER = Template("""\
[[gnu::noinline]] static bool read_members(Serializer& strm, $param stru)
{
  const bool delimited = strm.encoding().xcdr_version() == Encoding::XCDR_VERSION_2;
  size_t body_size = 0;
  if (delimited && !strm.read_delimiter(body_size)) {
    return false;
  }
  const size_t end_of_body = strm.rpos() + body_size;
$members  if (delimited && strm.rpos() > end_of_body) {
    return false;
  }
  if (delimited && strm.rpos() < end_of_body && !strm.skip(end_of_body - strm.rpos())) {
    return false;
  }
  return true;
}

""")

# One block when it holds the fixed layout (its DHEADERs say so), else the
# appendable reading.
BLOCK_READER = Template("""\
bool operator>>(Serializer& strm, $param stru)
{
  return strm.read_fixed(stru, $size_name) || read_members(strm, stru);
}

""")

READ_MEMBER = Template("""\
  if (delimited && strm.rpos() >= end_of_body) {
    $default_value;
  } else if (!(strm >> $value)) {
    return false;
  }
""")


def _member_value(form, m, const) -> str:
    access = f"{form.sample()}.{m.name}"
    return access if m.is_primitive else form.nested(m, access, const)


def _default_value(form, m) -> str:
    access = f"{form.sample()}.{m.name}"
    return f"{access} = {{}}" if m.is_primitive else f"set_default({access})"


def declarations(s, export_prefix: str) -> str:
    return per_form_declarations(DECLARATIONS, s, export_prefix)


def definitions(s) -> str:
    return each(cxx.forms(s), lambda form: _definitions(s, form))


def _size_name(s, form) -> str:
    return f"fixed_size_{form.wrapper}{s.module}_{s.name}".replace("::", "_")


def _store(slot) -> str:
    if slot.kind == "padding":
        return f"  out.pad({slot.offset}, {slot.size});\n"
    if slot.kind == "delimiter":
        return f"  out.delimiter({slot.offset}, {slot.value});\n"
    return f"  out.put({slot.offset}, {slot.value});\n"


def _fixed_layouts(s, form) -> str:
    size_name = _size_name(s, form)
    xcdr1 = layout.xcdr1_sizes(s, form)
    text = fill(FIXED_SIZE, name=f"{cxx.scoped(s)}{'' if form.is_full else ' ' + form.wrapper}",
                size_name=size_name, xcdr1=xcdr1[0], xcdr1_sizes=", ".join(map(str, xcdr1)),
                xcdr2=layout.size(s, form, layout.XCDR2),
                unaligned=layout.size(s, form, layout.UNALIGNED_CDR))
    for encoding in layout.ENCODINGS:
        slots = layout.slots(s, form, encoding)
        delimiters = [slot for slot in slots if slot.kind == "delimiter"]
        checks = fill(CHECK_DELIMITERS, mismatch=" || ".join(
            f"in.delimiter({d.offset}) != {d.value}" for d in delimiters)) if delimiters else ""
        text += fill(STORE, kind=encoding.kind, const_param=form.param(s, True),
                     stores=each(slots, _store))
        text += fill(LOAD, kind=encoding.kind, param=form.param(s, False), checks=checks,
                     loads=each([slot for slot in slots if slot.kind == "member"],
                                lambda slot: f"  in.get({slot.offset}, {slot.value});\n"))
    return text


def _definitions(s, form) -> str:
    members = form.members(s)
    size_name = _size_name(s, form)
    writes = each(members, lambda m: fill(WRITE_MEMBER, value=_member_value(form, m, True)))
    reads = each(members, lambda m: fill(READ_MEMBER, value=_member_value(form, m, False),
                                          default_value=_default_value(form, m)))
    return (_fixed_layouts(s, form)
            + fill(SERIALIZED_SIZE, const_param=form.param(s, True), size_name=size_name)
            + fill(WRITER, const_param=form.param(s, True), size_name=size_name, members=writes)
            + fill(BLOCK_WRITER, const_param=form.param(s, True), size_name=size_name)
            + fill(READER, param=form.param(s, False), members=reads)
            + fill(BLOCK_READER, param=form.param(s, False), size_name=size_name))


def section(model) -> Section:
    return Section(
        "XCDR sizes, writers and readers (templates/serializer.py)",
        header_includes=('"dds/DCPS/KeyOnly.h"', '"dds/DCPS/Serializer.h"') + export.includes(model),
        declarations=in_namespace(
            each(model.structs, lambda s: declarations(s, export.prefix(model))), "OpenDDS", "DCPS"),
        definitions=in_namespace(each(model.structs, definitions), "OpenDDS", "DCPS"))
