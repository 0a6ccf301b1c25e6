"""Section of the unit <IDL>TypeSupportC: the typed local interfaces of every
topic type (type support, data writer, data reader), their pointer and holder
types, reference traits and repository ids."""

from string import Template

from templates import Section, each, export, fill, in_namespace

FORWARD = Template("""\
class $iface;
typedef $iface* ${iface}_ptr;
typedef TAO_Objref_Var_T<$iface> ${iface}_var;
""")

TRAITS_DECLARATION = Template("""\
template <>
struct ${export}Objref_Traits< ::$scoped> {
  static ::${scoped}_ptr duplicate(::${scoped}_ptr p);
  static void release(::${scoped}_ptr p);
  static ::${scoped}_ptr nil();
  static CORBA::Boolean marshal(const ::${scoped}_ptr p, TAO_OutputCDR& cdr);
};

""")

INTERFACE = Template("""\
class ${export}$iface : public virtual $base {
public:
  typedef ${iface}_ptr _ptr_type;
  typedef ${iface}_var _var_type;

  static ${iface}_ptr _duplicate(${iface}_ptr obj);
  static void _tao_release(${iface}_ptr obj);
  static ${iface}_ptr _narrow(CORBA::Object_ptr obj);
  static ${iface}_ptr _unchecked_narrow(CORBA::Object_ptr obj);
  static ${iface}_ptr _nil() { return nullptr; }

$operations
  CORBA::Boolean _is_a(const char* type_id) override;
  const char* _interface_repository_id() const override;
  CORBA::Boolean marshal(TAO_OutputCDR& cdr) override;

protected:
  $iface();
  ~$iface() override;
};

""")

TYPE_SUPPORT_OPERATIONS = Template("""\
  virtual DDS::ReturnCode_t encode_to_string(const $name& sample, CORBA::String_out encoded,
                                             OpenDDS::DCPS::RepresentationFormat* format) = 0;
  virtual DDS::ReturnCode_t encode_to_bytes(const $name& sample, DDS::OctetSeq_out encoded,
                                            OpenDDS::DCPS::RepresentationFormat* format) = 0;
  virtual DDS::ReturnCode_t decode_from_string(const char* encoded, $name& sample,
                                               OpenDDS::DCPS::RepresentationFormat* format) = 0;
  virtual DDS::ReturnCode_t decode_from_bytes(const DDS::OctetSeq& encoded, $name& sample,
                                              OpenDDS::DCPS::RepresentationFormat* format) = 0;
""")

WRITER_OPERATIONS = Template("""\
  virtual DDS::InstanceHandle_t register_instance(const $name& instance) = 0;
  virtual DDS::InstanceHandle_t register_instance_w_timestamp(const $name& instance,
                                                              const DDS::Time_t& timestamp) = 0;
  virtual DDS::ReturnCode_t unregister_instance(const $name& instance, DDS::InstanceHandle_t handle) = 0;
  virtual DDS::ReturnCode_t unregister_instance_w_timestamp(const $name& instance,
                                                            DDS::InstanceHandle_t handle,
                                                            const DDS::Time_t& timestamp) = 0;
  virtual DDS::ReturnCode_t write(const $name& sample, DDS::InstanceHandle_t handle) = 0;
  virtual DDS::ReturnCode_t write_w_timestamp(const $name& sample, DDS::InstanceHandle_t handle,
                                              const DDS::Time_t& timestamp) = 0;
  virtual DDS::ReturnCode_t dispose(const $name& instance, DDS::InstanceHandle_t handle) = 0;
  virtual DDS::ReturnCode_t dispose_w_timestamp(const $name& instance, DDS::InstanceHandle_t handle,
                                                const DDS::Time_t& timestamp) = 0;
  virtual DDS::ReturnCode_t get_key_value($name& key_holder, DDS::InstanceHandle_t handle) = 0;
  virtual DDS::InstanceHandle_t lookup_instance(const $name& instance) = 0;
""")

# One read or take operation of the typed reader; $what names its selection
# parameters after max_samples.
READER_OPERATION = Template("""\
  virtual DDS::ReturnCode_t $operation(
      TAO::DCPS::ZeroCopyDataSeq<$name, 20>& received_data, DDS::SampleInfoSeq& info_seq,
      CORBA::Long max_samples$what) = 0;
""")

STATES = (",\n      DDS::SampleStateMask sample_states, DDS::ViewStateMask view_states,"
          " DDS::InstanceStateMask instance_states")
CONDITION = ", DDS::ReadCondition_ptr condition"
HANDLE = ", DDS::InstanceHandle_t a_handle"

READER_SELECTIONS = (
    ("read", STATES), ("take", STATES),
    ("read_w_condition", CONDITION), ("take_w_condition", CONDITION),
    ("read_next_sample", None), ("take_next_sample", None),
    ("read_instance", HANDLE + STATES), ("take_instance", HANDLE + STATES),
    ("read_instance_w_condition", HANDLE + CONDITION),
    ("take_instance_w_condition", HANDLE + CONDITION),
    ("read_next_instance", HANDLE + STATES), ("take_next_instance", HANDLE + STATES),
    ("read_next_instance_w_condition", HANDLE + CONDITION),
    ("take_next_instance_w_condition", HANDLE + CONDITION),
)

NEXT_SAMPLE = Template("""\
  virtual DDS::ReturnCode_t $operation($name& received_data, DDS::SampleInfo& sample_info) = 0;
""")

READER_TAIL = Template("""\
  virtual DDS::ReturnCode_t return_loan(TAO::DCPS::ZeroCopyDataSeq<$name, 20>& received_data,
                                        DDS::SampleInfoSeq& info_seq) = 0;
  virtual DDS::ReturnCode_t get_key_value($name& key_holder, DDS::InstanceHandle_t handle) = 0;
  virtual DDS::InstanceHandle_t lookup_instance(const $name& instance) = 0;
""")

TRAITS_DEFINITIONS = Template("""\
::${scoped}_ptr Objref_Traits< ::$scoped>::duplicate(::${scoped}_ptr p)
{
  return ::$scoped::_duplicate(p);
}

void Objref_Traits< ::$scoped>::release(::${scoped}_ptr p)
{
  CORBA::release(p);
}

::${scoped}_ptr Objref_Traits< ::$scoped>::nil()
{
  return ::$scoped::_nil();
}

CORBA::Boolean Objref_Traits< ::$scoped>::marshal(const ::${scoped}_ptr p, TAO_OutputCDR& cdr)
{
  return CORBA::Object::marshal(p, cdr);
}

""")

INTERFACE_DEFINITIONS = Template("""\
$iface::$iface()
{
}

$iface::~$iface()
{
}

${iface}_ptr $iface::_duplicate(${iface}_ptr obj)
{
  if (obj) {
    obj->_add_ref();
  }
  return obj;
}

void $iface::_tao_release(${iface}_ptr obj)
{
  CORBA::release(obj);
}

${iface}_ptr $iface::_narrow(CORBA::Object_ptr obj)
{
  return _duplicate(obj ? dynamic_cast<${iface}_ptr>(obj) : nullptr);
}

${iface}_ptr $iface::_unchecked_narrow(CORBA::Object_ptr obj)
{
  return _duplicate(obj ? dynamic_cast<${iface}_ptr>(obj) : nullptr);
}

CORBA::Boolean $iface::_is_a(const char* type_id)
{
  return OpenDDS::DCPS::repository_id_in(type_id, {
$chain  });
}

const char* $iface::_interface_repository_id() const
{
  return "$own_id";
}

CORBA::Boolean $iface::marshal(TAO_OutputCDR&)
{
  return false;
}

""")

CHAIN_ID = Template('    "$id",\n')

LOCAL_IDS = ("IDL:omg.org/CORBA/LocalObject:1.0", "IDL:omg.org/CORBA/Object:1.0")

# (interface suffix, untyped base, ids of the base chain before the own id)
KINDS = (
    ("TypeSupport", "OpenDDS::DCPS::TypeSupport",
     ("IDL:DDS/TypeSupport:1.0", "IDL:OpenDDS/DCPS/TypeSupport:1.0")),
    ("DataWriter", "DDS::DataWriter", ("IDL:DDS/Entity:1.0", "IDL:DDS/DataWriter:1.0")),
    ("DataReader", "OpenDDS::DCPS::DataReaderEx",
     ("IDL:DDS/Entity:1.0", "IDL:DDS/DataReader:1.0", "IDL:OpenDDS/DCPS/DataReaderEx:1.0")),
)


def repository_id(s, suffix: str) -> str:
    return f"IDL:{s.module.replace('::', '/')}/{s.name}{suffix}:1.0"


def _operations(s, suffix: str) -> str:
    if suffix == "TypeSupport":
        return fill(TYPE_SUPPORT_OPERATIONS, name=s.name)
    if suffix == "DataWriter":
        return fill(WRITER_OPERATIONS, name=s.name)
    return each(READER_SELECTIONS, lambda selection: (
        fill(NEXT_SAMPLE, operation=selection[0], name=s.name) if selection[1] is None
        else fill(READER_OPERATION, operation=selection[0], name=s.name, what=selection[1]))
    ) + fill(READER_TAIL, name=s.name)


def _forwards(s) -> str:
    return each(KINDS, lambda kind: fill(FORWARD, iface=s.name + kind[0]))


def _traits_declarations(s, export_prefix: str) -> str:
    return each(KINDS, lambda kind: fill(TRAITS_DECLARATION, scoped=f"{s.scoped_name}{kind[0]}",
                                         export=export_prefix))


def _interfaces(s, export_prefix: str) -> str:
    return each(KINDS, lambda kind: fill(INTERFACE, iface=s.name + kind[0], base=kind[1],
                                         operations=_operations(s, kind[0]), export=export_prefix))


def _traits_definitions(s) -> str:
    return each(KINDS, lambda kind: fill(TRAITS_DEFINITIONS, scoped=f"{s.scoped_name}{kind[0]}"))


def _interface_definitions(s) -> str:
    def one(kind):
        suffix, _, base_ids = kind
        own_id = repository_id(s, suffix)
        chain = each(base_ids + (own_id,) + LOCAL_IDS, lambda i: fill(CHAIN_ID, id=i))
        return fill(INTERFACE_DEFINITIONS, iface=s.name + suffix, own_id=own_id, chain=chain)
    return each(KINDS, one)


def section(model) -> Section:
    topics = model.topic_types
    export_prefix = export.prefix(model)
    return Section(
        "Typed interfaces of the topic types (templates/typed_interfaces.py)",
        header_includes=(f'"{model.idl_name}C.h"', '"dds/DCPS/ZeroCopySeq_T.h"',
                         '"dds/DdsDcpsSubscriptionExtC.h"', '"dds/DdsDcpsTypeSupportExtC.h"')
        + export.includes(model),
        declarations=(each(topics, lambda s: in_namespace(_forwards(s), s.module))
                      + in_namespace(each(topics, lambda s: _traits_declarations(s, export_prefix)),
                                     "TAO")
                      + each(topics, lambda s: in_namespace(_interfaces(s, export_prefix),
                                                            s.module))),
        definitions=(in_namespace(each(topics, _traits_definitions), "TAO")
                     + each(topics, lambda s: in_namespace(_interface_definitions(s), s.module))))
