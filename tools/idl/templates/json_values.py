"""Section of the type-support unit: vwrite and vread, the member-by-member
walk of every form of every struct through a ValueWriter or ValueReader."""

from string import Template

import cxx
from templates import Section, each, export, fill, in_namespace, per_form_declarations

DECLARATIONS = Template("""\
${export}bool vwrite(ValueWriter& value_writer, $const_param stru);
${export}bool vread(ValueReader& value_reader, $param stru);
""")

WRITER = Template("""\
bool vwrite(ValueWriter& value_writer, $const_param stru)
{
  if (!value_writer.begin_struct($extensibility)) {
    return false;
  }
$members  return value_writer.end_struct();
}

""")

WRITE_MEMBER = Template("""\
  if (!value_writer.begin_struct_member(MemberParam($id, $must_understand, "$name", false, true))) {
    return false;
  }
  if (!$write) {
    return false;
  }
  if (!value_writer.end_struct_member()) {
    return false;
  }
""")

READER = Template("""\
bool vread(ValueReader& value_reader, $param stru)
{
  static const ListMemberHelper::Pair pairs[] = {$pairs{nullptr, 0}};
  ListMemberHelper helper(pairs);
  if (!value_reader.begin_struct($extensibility)) {
    return false;
  }
  XTypes::MemberId member_id = 0;
  while (value_reader.members_remaining()) {
    if (!value_reader.begin_struct_member(member_id, helper)) {
      return false;
    }
    switch (member_id) {
$cases    default:
      break;
    }
    if (!value_reader.end_struct_member()) {
      return false;
    }
  }
  return value_reader.end_struct();
}

""")

PAIR = Template('{"$name", $id}, ')

READ_CASE = Template("""\
    case $id:
      if (!$read) {
        return false;
      }
      break;
""")


def _write(form, m) -> str:
    access = f"{form.sample()}.{m.name}"
    if m.is_primitive:
        return f"value_writer.write_{cxx.value_kind(m)}({access})"
    return f"vwrite(value_writer, {form.nested(m, access, True)})"


def _read(form, m) -> str:
    access = f"{form.sample()}.{m.name}"
    if m.is_primitive:
        return f"value_reader.read_{cxx.value_kind(m)}({access})"
    return f"vread(value_reader, {form.nested(m, access, False)})"


def declarations(s, export_prefix: str) -> str:
    return per_form_declarations(DECLARATIONS, s, export_prefix)


def definitions(s) -> str:
    return each(cxx.forms(s), lambda form: _definitions(s, form))


def _definitions(s, form) -> str:
    members = form.members(s)
    extensibility = cxx.EXTENSIBILITY[s.extensibility]
    writes = each(members, lambda m: fill(
        WRITE_MEMBER, id=m.member_id, name=m.name, write=_write(form, m),
        must_understand="true" if m.is_key else "false"))
    pairs = each(members, lambda m: fill(PAIR, name=m.name, id=m.member_id))
    cases = each(members, lambda m: fill(READ_CASE, id=m.member_id, read=_read(form, m)))
    return (fill(WRITER, const_param=form.param(s, True), extensibility=extensibility,
                 members=writes)
            + fill(READER, param=form.param(s, False), extensibility=extensibility,
                   pairs=pairs, cases=cases))


def section(model) -> Section:
    return Section(
        "Member-by-member value walks (templates/json_values.py)",
        header_includes=('"dds/DCPS/KeyOnly.h"', '"dds/DCPS/ValueReader.h"', '"dds/DCPS/ValueWriter.h"') + export.includes(model),
        declarations=in_namespace(
            each(model.structs, lambda s: declarations(s, export.prefix(model))), "OpenDDS", "DCPS"),
        definitions=in_namespace(each(model.structs, definitions), "OpenDDS", "DCPS"))
