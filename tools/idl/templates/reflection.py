"""Section of the type-support unit: the reflection of every struct for
content filters and query conditions (MetaStructImpl, getMetaStruct and
gen_skip_over). Members are found by a fixed chain of name comparisons in
declaration order."""

from string import Template

import cxx
from templates import Section, each, export, fill, in_namespace

# --- declarations -----------------------------------------------------------

DECLARATIONS = Template("""\
template <> ${export}const MetaStruct& getMetaStruct<$cxx>();
${export}bool gen_skip_over(Serializer& strm, $cxx*);
""")

# --- definitions ------------------------------------------------------------

META_STRUCT = Template("""\
template <>
class MetaStructImpl<$cxx> : public MetaStruct {
public:
  typedef $cxx T;

  Value getValue(const void* stru, const char* field) const override
  {
    const T& typed = *static_cast<const T*>(stru);
$memory_reads    throw_field_not_found(field, "$type_name");
  }

  Value getValue(Serializer& strm, const char* field, const TypeSupportImpl*) const override
  {
    read_encoded_delimiter(strm);
    const FieldPath path(field);
$encoded_walk    return end_of_encoded_walk(field);
  }

  ComparatorBase::Ptr create_qc_comparator(const char* field, ComparatorBase::Ptr next) const override
  {
$comparators    throw_field_not_found(field, "$type_name");
  }

  size_t numDcpsKeys() const override { return $key_count; }

  bool compare(const void* lhs, const void* rhs, const char* field) const override
  {
    const T& a = *static_cast<const T*>(lhs);
    const T& b = *static_cast<const T*>(rhs);
$comparisons    throw_field_not_found(field, "$type_name");
  }

  const char** getFieldNames() const override
  {
    static const char* names[] = {$names, nullptr};
    return names;
  }

  void assign(void* lhs, const char* field, const void* rhs, const char* rhs_field,
              const MetaStruct& rhs_meta) const override
  {
    T& typed = *static_cast<T*>(lhs);
$assignments    throw_field_not_found(field, "$type_name");
  }

  const void* getRawField(const void* stru, const char* field) const override
  {
    const T& typed = *static_cast<const T*>(stru);
$raw_fields    throw_field_not_found(field, "$type_name");
  }

  void* allocate() const override { return new T(); }

  void deallocate(void* stru) const override { delete static_cast<T*>(stru); }
};

template <>
const MetaStruct& getMetaStruct<$cxx>()
{
  static const MetaStructImpl<$cxx> meta;
  return meta;
}

bool gen_skip_over(Serializer& strm, $cxx*)
{
  MetaStructImpl<$cxx>().getValue(strm, "", nullptr);
  return true;
}

""")

MEMORY_SCALAR = Template("""\
    if (std::strcmp(field, "$name") == 0) {
      return filter_value(typed.$name);
    }
""")

MEMORY_NESTED = Template("""\
    if (std::strncmp(field, "$name.", $prefix_length) == 0) {
      return getMetaStruct<$nested>().getValue(&typed.$name, field + $prefix_length);
    }
""")

ENCODED_SCALAR = Template("""\
    if (path.names("$name", $length)) {
      return read_encoded_member<$type>(strm, "$name");
    }
    skip_encoded_member(strm, $width, "$name");
""")

ENCODED_NESTED = Template("""\
    if (path.names("$name", $length)) {
      return getMetaStruct<$nested>().getValue(strm, path.rest(), nullptr);
    }
    check_encoded_skip(gen_skip_over(strm, static_cast<$nested*>(nullptr)), "$name");
""")

COMPARATOR_SCALAR = Template("""\
    if (std::strcmp(field, "$name") == 0) {
      return make_field_cmp(&T::$name, std::move(next));
    }
""")

COMPARATOR_NESTED = Template("""\
    if (std::strncmp(field, "$name.", $prefix_length) == 0) {
      return make_struct_cmp(&T::$name,
                             getMetaStruct<$nested>().create_qc_comparator(field + $prefix_length),
                             std::move(next));
    }
""")

COMPARISON = Template("""\
    if (std::strcmp(field, "$name") == 0) {
      return a.$name == b.$name;
    }
""")

ASSIGNMENT = Template("""\
    if (std::strcmp(field, "$name") == 0) {
      typed.$name = *static_cast<const $type*>(rhs_meta.getRawField(rhs, rhs_field));
      return;
    }
""")

RAW_FIELD = Template("""\
    if (std::strcmp(field, "$name") == 0) {
      return &typed.$name;
    }
""")


def declarations(s, export_prefix: str) -> str:
    return fill(DECLARATIONS, cxx=cxx.scoped(s), export=export_prefix)


def _by_kind(scalar: Template, nested: Template, m) -> str:
    values = dict(name=m.name, type=cxx.cxx_type(m), length=len(m.name),
                  prefix_length=len(m.name) + 1)
    if m.is_primitive:
        return fill(scalar, width=cxx.width(m), **values)
    return fill(nested, nested=cxx.cxx_type(m), **values)


def definitions(s) -> str:
    scalars = [m for m in s.members if m.is_primitive]
    return fill(
        META_STRUCT, cxx=cxx.scoped(s), type_name=s.scoped_name, key_count=len(cxx.key_leaves(s)) if s.keys else 0,
        names=", ".join(f'"{m.name}"' for m in s.members),
        memory_reads=each(s.members, lambda m: _by_kind(MEMORY_SCALAR, MEMORY_NESTED, m)),
        encoded_walk=each(s.members, lambda m: _by_kind(ENCODED_SCALAR, ENCODED_NESTED, m)),
        comparators=each(s.members, lambda m: _by_kind(COMPARATOR_SCALAR, COMPARATOR_NESTED, m)),
        comparisons=each(scalars, lambda m: fill(COMPARISON, name=m.name)),
        assignments=each(s.members, lambda m: fill(ASSIGNMENT, name=m.name, type=cxx.cxx_type(m))),
        raw_fields=each(s.members, lambda m: fill(RAW_FIELD, name=m.name)))


def section(model) -> Section:
    return Section(
        "Field reflection for content filters (templates/reflection.py)",
        header_includes=('"dds/DCPS/FilterEvaluator.h"',) + export.includes(model),
        source_includes=("<cstring>", "<utility>"),
        declarations=in_namespace(
            each(model.structs, lambda s: declarations(s, export.prefix(model))), "OpenDDS", "DCPS"),
        definitions=in_namespace(each(model.structs, definitions), "OpenDDS", "DCPS"))
