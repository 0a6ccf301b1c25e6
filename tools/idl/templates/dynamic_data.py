"""Section of the type-support unit: every struct as XTypes dynamic data
(the adapter class over a sample in memory, its two factories and its
unwrapping) and its dynamic type, built from the minimal type object and the
member names kept here beside it."""

from string import Template

import cxx
import typeobjects
from templates import Section, each, export, fill, in_namespace

# --- declarations -----------------------------------------------------------

ADAPTER_DECLARATIONS = Template("""\
template <>
class ${export}DynamicDataAdapterImpl<$cxx, $cxx> : public DynamicDataAdapter_T<$cxx> {
public:
  DynamicDataAdapterImpl(DDS::DynamicType_ptr type, const $cxx& value);
  DynamicDataAdapterImpl(DDS::DynamicType_ptr type, $cxx& value);

  CORBA::ULong get_item_count() override;
  DDS::DynamicData_ptr clone() override;
  bool serialized_size(const DCPS::Encoding& encoding, size_t& size,
                       DCPS::Sample::Extent extent) const override;
  bool serialize(DCPS::Serializer& strm, DCPS::Sample::Extent extent) const override;

protected:
  DDS::ReturnCode_t get_raw_value(const char* method, void* dest, DDS::TypeKind tk,
                                  DDS::MemberId id) override;
  DDS::ReturnCode_t set_raw_value(const char* method, DDS::MemberId id, const void* source,
                                  DDS::TypeKind tk) override;
};

template <>
${export}DDS::DynamicData_ptr get_dynamic_data_adapter<$cxx, $cxx>(DDS::DynamicType_ptr type,
                                                                   const $cxx& value);
template <>
${export}DDS::DynamicData_ptr get_dynamic_data_adapter<$cxx, $cxx>(DDS::DynamicType_ptr type,
                                                                   $cxx& value);
template <>
${export}const $cxx* get_dynamic_data_adapter_value<$cxx, $cxx>(DDS::DynamicData_ptr value);

""")

TYPE_DECLARATION = Template("""\
template <> ${export}DDS::DynamicType_ptr getDynamicType<$cxx>();
""")

# --- definitions ------------------------------------------------------------

ADAPTER = Template("""\
DynamicDataAdapterImpl<$cxx, $cxx>::DynamicDataAdapterImpl(DDS::DynamicType_ptr type,
                                                           const $cxx& value)
  : DynamicDataAdapter_T<$cxx>(type, value) {}

DynamicDataAdapterImpl<$cxx, $cxx>::DynamicDataAdapterImpl(DDS::DynamicType_ptr type, $cxx& value)
  : DynamicDataAdapter_T<$cxx>(type, value) {}

CORBA::ULong DynamicDataAdapterImpl<$cxx, $cxx>::get_item_count()
{
  return $count;
}

DDS::DynamicData_ptr DynamicDataAdapterImpl<$cxx, $cxx>::clone()
{
  return writable_clone<DynamicDataAdapterImpl>();
}

bool DynamicDataAdapterImpl<$cxx, $cxx>::serialized_size(const DCPS::Encoding& encoding, size_t& size,
                                                         DCPS::Sample::Extent extent) const
{
  switch (extent) {
  case DCPS::Sample::Full:
    DCPS::serialized_size(encoding, size, wrapped());
    return true;
  case DCPS::Sample::NestedKeyOnly:
    DCPS::serialized_size(encoding, size, DCPS::NestedKeyOnly<const $cxx>(wrapped()));
    return true;
  default:
$key_only_size  }
}

bool DynamicDataAdapterImpl<$cxx, $cxx>::serialize(DCPS::Serializer& strm,
                                                   DCPS::Sample::Extent extent) const
{
  switch (extent) {
  case DCPS::Sample::Full:
    return strm << wrapped();
  case DCPS::Sample::NestedKeyOnly:
    return strm << DCPS::NestedKeyOnly<const $cxx>(wrapped());
  default:
$key_only_write  }
}

DDS::ReturnCode_t DynamicDataAdapterImpl<$cxx, $cxx>::get_raw_value(const char* method, void* dest,
                                                                     DDS::TypeKind tk, DDS::MemberId id)
{
  switch (id) {
$gets  default:
    return invalid_id(method, id);
  }
}

DDS::ReturnCode_t DynamicDataAdapterImpl<$cxx, $cxx>::set_raw_value(const char* method, DDS::MemberId id,
                                                                     const void* source, DDS::TypeKind tk)
{
  const DDS::ReturnCode_t rc = assert_mutable(method);
  if (rc != DDS::RETCODE_OK) {
    return rc;
  }
  switch (id) {
$sets  default:
    return invalid_id(method, id);
  }
}

template <>
DDS::DynamicData_ptr get_dynamic_data_adapter<$cxx, $cxx>(DDS::DynamicType_ptr type,
                                                          const $cxx& value)
{
  return make_dynamic_data_adapter(type, value);
}

template <>
DDS::DynamicData_ptr get_dynamic_data_adapter<$cxx, $cxx>(DDS::DynamicType_ptr type, $cxx& value)
{
  return make_dynamic_data_adapter(type, value);
}

template <>
const $cxx* get_dynamic_data_adapter_value<$cxx, $cxx>(DDS::DynamicData_ptr value)
{
  return dynamic_data_adapter_value<$cxx>(value);
}

""")

KEY_ONLY_SIZE = Template("""\
    DCPS::serialized_size(encoding, size, DCPS::KeyOnly<const $cxx>(wrapped()));
    return true;
""")
KEY_ONLY_WRITE = Template("""\
    return strm << DCPS::KeyOnly<const $cxx>(wrapped());
""")
NO_KEY_ONLY = "    return false;\n"

GET_SIMPLE = Template("""\
  case $id:
    return get_simple_raw_value(method, dest, tk, wrapped().$name, id);
""")
GET_COMPLEX = Template("""\
  case $id:
    return get_complex_raw_value(method, dest, tk, wrapped().$name, id);
""")
SET_SIMPLE = Template("""\
  case $id:
    return set_simple_raw_value(method, value().$name, id, source, tk);
""")
SET_COMPLEX = Template("""\
  case $id:
    return set_direct_complex_raw_value(method, value().$name, id, source, tk);
""")

NAMES = Template("""\
const char* const ${prefix}_member_names[] = {$names};
const XTypes::StructNames* const ${prefix}_nested[] = {$nested};
const XTypes::StructNames ${prefix}_names = {"$type_name", $count, ${prefix}_member_names, ${prefix}_nested};
""")

DYNAMIC_TYPE = Template("""\
template <>
DDS::DynamicType_ptr getDynamicType<$cxx>()
{
  static const DDS::DynamicType_var type = XTypes::make_dynamic_type(
    getMinimalTypeIdentifier<$tag>(), getMinimalTypeMap<$tag>(), ${prefix}_names);
  return DDS::DynamicType::_duplicate(type.in());
}

""")


def _prefix(s) -> str:
    return s.scoped_name.replace("::", "_")


def adapter_declarations(s, export_prefix: str) -> str:
    return fill(ADAPTER_DECLARATIONS, cxx=cxx.scoped(s), export=export_prefix)


def adapter_definitions(s) -> str:
    def access(simple, complex_, m):
        return fill(simple if m.is_primitive else complex_, id=m.member_id, name=m.name)
    topic = s.is_topic_type
    return fill(ADAPTER, cxx=cxx.scoped(s), count=len(s.members),
                key_only_size=fill(KEY_ONLY_SIZE, cxx=cxx.scoped(s)) if topic else NO_KEY_ONLY,
                key_only_write=fill(KEY_ONLY_WRITE, cxx=cxx.scoped(s)) if topic else NO_KEY_ONLY,
                gets=each(s.members, lambda m: access(GET_SIMPLE, GET_COMPLEX, m)),
                sets=each(s.members, lambda m: access(SET_SIMPLE, SET_COMPLEX, m)))


def names(s) -> str:
    nested = ", ".join("nullptr" if m.is_primitive else f"&{_prefix(m.struct)}_names"
                       for m in s.members)
    return fill(NAMES, prefix=_prefix(s), type_name=s.scoped_name, count=len(s.members),
                names=", ".join(f'"{m.name}"' for m in s.members), nested=nested)


def dynamic_type(s) -> str:
    return fill(DYNAMIC_TYPE, cxx=cxx.scoped(s), tag=typeobjects.xtag_name(s), prefix=_prefix(s))


def section(model) -> Section:
    export_prefix = export.prefix(model)
    declarations = (
        in_namespace(each(model.structs, lambda s: adapter_declarations(s, export_prefix)),
                     "OpenDDS", "XTypes")
        + in_namespace(each(model.structs, lambda s: fill(TYPE_DECLARATION, cxx=cxx.scoped(s),
                                                          export=export_prefix)),
                       "OpenDDS", "DCPS"))
    definitions = (
        in_namespace(each(model.structs, adapter_definitions), "OpenDDS", "XTypes")
        + in_namespace("// The member names that minimal type objects do not carry.\nnamespace {\n\n"
                       + each(model.structs, names) + "\n} // namespace\n\n"
                       + each(model.structs, dynamic_type), "OpenDDS", "DCPS"))
    return Section(
        "Dynamic data and dynamic types (templates/dynamic_data.py)",
        header_includes=('"dds/DCPS/XTypes/DynamicDataAdapter.h"', '"dds/DCPS/XTypes/DynamicTypeImpl.h"')
        + export.includes(model),
        declarations=declarations,
        definitions=definitions)
