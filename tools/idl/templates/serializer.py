"""Section of the type-support unit: XCDR sizes, writers and readers of every
serialized form (full, key-only, nested key-only) of every struct."""

from string import Template

import cxx
from templates import Section, each, fill, in_namespace, per_form_declarations

DECLARATIONS = Template("""\
void serialized_size(const Encoding& encoding, size_t& size, $const_param stru);
bool operator<<(Serializer& strm, $const_param stru);
bool operator>>(Serializer& strm, $param stru);
""")

SERIALIZED_SIZE = Template("""\
void serialized_size(const Encoding& encoding, size_t& size, $const_param stru)
{
  serialized_size_delimiter(encoding, size);
$members}

""")

SIZE_PRIMITIVE = Template("  primitive_serialized_size(encoding, size, $sample.$name);\n")
SIZE_NESTED = Template("  serialized_size(encoding, size, $nested);\n")

WRITER = Template("""\
bool operator<<(Serializer& strm, $const_param stru)
{
  const Encoding& encoding = strm.encoding();
  if (encoding.xcdr_version() == Encoding::XCDR_VERSION_2) {
    size_t total_size = 0;
    serialized_size(encoding, total_size, stru);
    if (!strm.write_delimiter(total_size - 4)) {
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
bool operator>>(Serializer& strm, $param stru)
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


def declarations(s) -> str:
    return per_form_declarations(DECLARATIONS, s)


def definitions(s) -> str:
    return each(cxx.forms(s), lambda form: _definitions(s, form))


def _definitions(s, form) -> str:
    members = form.members(s)
    size = each(members, lambda m: fill(SIZE_PRIMITIVE, sample=form.sample(), name=m.name)
                if m.is_primitive else fill(SIZE_NESTED, nested=_member_value(form, m, True)))
    writes = each(members, lambda m: fill(WRITE_MEMBER, value=_member_value(form, m, True)))
    reads = each(members, lambda m: fill(READ_MEMBER, value=_member_value(form, m, False),
                                          default_value=_default_value(form, m)))
    return (fill(SERIALIZED_SIZE, const_param=form.param(s, True), members=size)
            + fill(WRITER, const_param=form.param(s, True), members=writes)
            + fill(READER, param=form.param(s, False), members=reads))


def section(model) -> Section:
    return Section(
        "XCDR sizes, writers and readers (templates/serializer.py)",
        header_includes=('"dds/DCPS/KeyOnly.h"', '"dds/DCPS/Serializer.h"'),
        declarations=in_namespace(each(model.structs, declarations), "OpenDDS", "DCPS"),
        definitions=in_namespace(each(model.structs, definitions), "OpenDDS", "DCPS"))
