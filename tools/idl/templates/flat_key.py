"""Section of the type-support unit: the flat key of every topic type, its
key leaves one after the other without DHEADERs, as Cyclone DDS sends keys
(dispose, unregister) and hashes them."""

from string import Template

import cxx
from templates import Section, each, export, fill, in_namespace

DECLARATIONS = Template("""\
${export}void serialized_size(const Encoding& encoding, size_t& size, const FlatKey<const $cxx>& stru);
${export}bool operator<<(Serializer& strm, const FlatKey<const $cxx>& stru);
${export}bool operator>>(Serializer& strm, const FlatKey<$cxx>& stru);

template <>
struct FlatKeyTraits<$cxx> {
  static constexpr bool has_floating_leaves = $has_floating_leaves;
};

""")

DEFINITIONS = Template("""\
void serialized_size(const Encoding& encoding, size_t& size, const FlatKey<const $cxx>& stru)
{
$sizes}

bool operator<<(Serializer& strm, const FlatKey<const $cxx>& stru)
{
  return $writes;
}

bool operator>>(Serializer& strm, const FlatKey<$cxx>& stru)
{
  return $reads;
}

""")

SIZE_LEAF = Template("  primitive_serialized_size(encoding, size, stru.value.$leaf);\n")
WRITE_LEAF = Template("(strm << stru.leaf(stru.value.$leaf))")
READ_LEAF = Template("(strm >> stru.value.$leaf)")
LEAF_JOIN = "\n    && "


def _leaf_steps(s, template) -> str:
    return LEAF_JOIN.join(fill(template, leaf=path) for path, _ in cxx.key_leaf_members(s))


def declarations(s, export_prefix: str) -> str:
    floating = any(cxx.is_floating_point(m) for _, m in cxx.key_leaf_members(s))
    return fill(DECLARATIONS, cxx=cxx.scoped(s), has_floating_leaves="true" if floating else "false",
                export=export_prefix)


def definitions(s) -> str:
    sizes = each(cxx.key_leaf_members(s), lambda leaf: fill(SIZE_LEAF, leaf=leaf[0]))
    return fill(DEFINITIONS, cxx=cxx.scoped(s), sizes=sizes,
                writes=_leaf_steps(s, WRITE_LEAF), reads=_leaf_steps(s, READ_LEAF))


def section(model) -> Section:
    return Section(
        "Flat keys (templates/flat_key.py)",
        header_includes=('"dds/DCPS/KeyOnly.h"', '"dds/DCPS/Serializer.h"') + export.includes(model),
        declarations=in_namespace(
            each(model.topic_types, lambda s: declarations(s, export.prefix(model))), "OpenDDS", "DCPS"),
        definitions=in_namespace(each(model.topic_types, definitions), "OpenDDS", "DCPS"))
