"""Section of the type-support unit: what every struct class does on its own
(equality, class allocation, defaults, key order, the ACE CDR operators)."""

from string import Template

import cxx
from templates import Section, each, export, fill, in_namespace

# --- declarations -----------------------------------------------------------

FORWARD_DECLARATIONS = """\
class ACE_InputCDR;
class ACE_OutputCDR;

"""

KEY_LESS_THAN = Template("""\
namespace $module {

struct ${name}_OpenDDS_KeyLessThan {
  bool operator()(const $name& a, const $name& b) const
  {
$leaves    return false;
  }
};

} // namespace $module

""")

KEY_LEAF = Template("""\
    if (a.$leaf < b.$leaf) {
      return true;
    }
    if (b.$leaf < a.$leaf) {
      return false;
    }
""")

DECLARATIONS = Template("""\
namespace $module {
${export}bool operator<<(ACE_OutputCDR& strm, const $name& stru);
${export}bool operator>>(ACE_InputCDR& strm, $name& stru);
} // namespace $module

namespace OpenDDS {
namespace DCPS {
${export}void set_default($cxx& stru);
} // namespace DCPS
} // namespace OpenDDS

""")

# --- definitions ------------------------------------------------------------

EQUALITY = Template("""\
namespace $module {

bool $name::operator==(const $name& rhs) const
{
$comparisons  return true;
}
$inequality
void* $name::operator new(size_t size)
{
  return OpenDDS::DCPS::allocate_from_ace(size);
}

void $name::operator delete(void* ptr)
{
  OpenDDS::DCPS::free_to_ace(ptr);
}
$array_allocation
bool operator<<(ACE_OutputCDR&, const $name&)
{
  return true;
}

bool operator>>(ACE_InputCDR&, $name&)
{
  return true;
}

} // namespace $module

""")

COMPARISON = Template("""\
  if ($differs) {
    return false;
  }
""")

INEQUALITY = Template("""
bool $name::operator!=(const $name& rhs) const
{
  return !(*this == rhs);
}
""")

ARRAY_ALLOCATION = Template("""
void* $name::operator new[](size_t size)
{
  return OpenDDS::DCPS::allocate_from_ace(size);
}

void $name::operator delete[](void* ptr)
{
  OpenDDS::DCPS::free_to_ace(ptr);
}
""")

SET_DEFAULT = Template("""\
void set_default($cxx& stru)
{
$members}

""")

DEFAULT_PRIMITIVE = Template("  stru.$name = {};\n")
DEFAULT_NESTED = Template("  set_default(stru.$name);\n")


def _differs(m) -> str:
    if m.is_primitive or cxx.is_nested(m.struct):
        return f"{m.name} != rhs.{m.name}"
    return f"!({m.name} == rhs.{m.name})"


def key_less_than(s) -> str:
    return fill(KEY_LESS_THAN, module=s.module, name=s.name,
                leaves=each(cxx.key_leaves(s), lambda leaf: fill(KEY_LEAF, leaf=leaf)))


def declarations(s, export_prefix: str) -> str:
    return fill(DECLARATIONS, module=s.module, name=s.name, cxx=cxx.scoped(s),
                export=export_prefix)


def class_definitions(s) -> str:
    return fill(EQUALITY, module=s.module, name=s.name,
                comparisons=each(s.members, lambda m: fill(COMPARISON, differs=_differs(m))),
                inequality=fill(INEQUALITY, name=s.name) if cxx.is_nested(s) else "",
                array_allocation="" if cxx.is_nested(s) else fill(ARRAY_ALLOCATION, name=s.name))


def set_default(s) -> str:
    return fill(SET_DEFAULT, cxx=cxx.scoped(s),
                members=each(s.members, lambda m: fill(
                    DEFAULT_PRIMITIVE if m.is_primitive else DEFAULT_NESTED, name=m.name)))


def section(model) -> Section:
    return Section(
        "Key order and the structs' own operators (templates/struct_ops.py)",
        header_includes=(f'"{model.idl_name}C.h"',) + export.includes(model),
        declarations=(FORWARD_DECLARATIONS
                      + each(model.topic_types, key_less_than)
                      + each(model.structs, lambda s: declarations(s, export.prefix(model)))),
        source_includes=('"dds/DCPS/Allocation.h"',),
        definitions=(each(model.structs, class_definitions)
                     + in_namespace(each(model.structs, set_default), "OpenDDS", "DCPS")))
