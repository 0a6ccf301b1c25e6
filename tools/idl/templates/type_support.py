"""Section of the type-support unit: the type-support class of every topic
type (entities, JSON conversions, type information) and its first
registration object."""

from string import Template

import typeobjects
from templates import Section, each, export, fill, in_namespace

DECLARATION = Template("""\
class ${export}${name}TypeSupportImpl
  : public virtual OpenDDS::DCPS::LocalObject<${name}TypeSupport>,
    public virtual OpenDDS::DCPS::TypeSupportImpl_T<$name>,
    public virtual OpenDDS::DCPS::ValueDispatcher_T<$name> {
public:
  typedef ${name}TypeSupport TypeSupportType;
  typedef ${name}TypeSupport_ptr _ptr_type;
  typedef ${name}TypeSupport_var _var_type;

  ${name}TypeSupportImpl();
  ~${name}TypeSupportImpl() override;

  DDS::DataWriter_ptr create_datawriter() override;
  DDS::DataReader_ptr create_datareader() override;
  DDS::DataReader_ptr create_multitopic_datareader() override;

  DDS::ReturnCode_t encode_to_string(const $name& sample, CORBA::String_out encoded,
                                     OpenDDS::DCPS::RepresentationFormat* format) override;
  DDS::ReturnCode_t encode_to_bytes(const $name& sample, DDS::OctetSeq_out encoded,
                                    OpenDDS::DCPS::RepresentationFormat* format) override;
  DDS::ReturnCode_t decode_from_string(const char* encoded, $name& sample,
                                       OpenDDS::DCPS::RepresentationFormat* format) override;
  DDS::ReturnCode_t decode_from_bytes(const DDS::OctetSeq& encoded, $name& sample,
                                      OpenDDS::DCPS::RepresentationFormat* format) override;

  const OpenDDS::DCPS::MetaStruct& getMetaStructForType() const override;
  const OpenDDS::XTypes::TypeIdentifier& getMinimalTypeIdentifier() const override;
  const OpenDDS::XTypes::TypeMap& getMinimalTypeMap() const override;
  const OpenDDS::XTypes::TypeIdentifier& getCompleteTypeIdentifier() const override;
  const OpenDDS::XTypes::TypeMap& getCompleteTypeMap() const override;

  static ${name}TypeSupport_ptr _narrow(CORBA::Object_ptr obj);
};

""")

# The entities are allocated without throwing: exhausted memory gives nil
# and errno ENOMEM.
DEFINITIONS = Template("""\
${name}TypeSupportImpl::${name}TypeSupportImpl()
{
}

${name}TypeSupportImpl::~${name}TypeSupportImpl()
{
}

DDS::DataWriter_ptr ${name}TypeSupportImpl::create_datawriter()
{
  typedef OpenDDS::DCPS::DataWriterImpl_T<$name> Writer;
  Writer* const writer = new (std::nothrow) Writer();
  if (!writer) {
    errno = ENOMEM;
  }
  return writer;
}

DDS::DataReader_ptr ${name}TypeSupportImpl::create_datareader()
{
  typedef OpenDDS::DCPS::DataReaderImpl_T<$name> Reader;
  Reader* const reader = new (std::nothrow) Reader();
  if (!reader) {
    errno = ENOMEM;
  }
  return reader;
}

DDS::DataReader_ptr ${name}TypeSupportImpl::create_multitopic_datareader()
{
  typedef OpenDDS::DCPS::MultiTopicDataReader_T<$name, OpenDDS::DCPS::DataReaderImpl_T<$name> > Reader;
  Reader* const reader = new (std::nothrow) Reader();
  if (!reader) {
    errno = ENOMEM;
  }
  return reader;
}

DDS::ReturnCode_t ${name}TypeSupportImpl::encode_to_string(const $name& sample, CORBA::String_out encoded,
                                                       OpenDDS::DCPS::RepresentationFormat* format)
{
  return OpenDDS::DCPS::encode_to_json_string(sample, encoded, format);
}

DDS::ReturnCode_t ${name}TypeSupportImpl::encode_to_bytes(const $name& sample, DDS::OctetSeq_out encoded,
                                                      OpenDDS::DCPS::RepresentationFormat* format)
{
  return OpenDDS::DCPS::encode_to_json_bytes(*this, sample, encoded, format);
}

DDS::ReturnCode_t ${name}TypeSupportImpl::decode_from_string(const char* encoded, $name& sample,
                                                         OpenDDS::DCPS::RepresentationFormat* format)
{
  OpenDDS::DCPS::set_default(sample);
  return OpenDDS::DCPS::decode_from_json_string(encoded, sample, format);
}

DDS::ReturnCode_t ${name}TypeSupportImpl::decode_from_bytes(const DDS::OctetSeq& encoded, $name& sample,
                                                        OpenDDS::DCPS::RepresentationFormat* format)
{
  return OpenDDS::DCPS::decode_from_json_bytes(*this, encoded, sample, format);
}

const OpenDDS::DCPS::MetaStruct& ${name}TypeSupportImpl::getMetaStructForType() const
{
  return OpenDDS::DCPS::getMetaStruct<$name>();
}

const OpenDDS::XTypes::TypeIdentifier& ${name}TypeSupportImpl::getMinimalTypeIdentifier() const
{
  return OpenDDS::DCPS::getMinimalTypeIdentifier<OpenDDS::DCPS::$xtag>();
}

const OpenDDS::XTypes::TypeMap& ${name}TypeSupportImpl::getMinimalTypeMap() const
{
  return OpenDDS::DCPS::getMinimalTypeMap<OpenDDS::DCPS::$xtag>();
}

const OpenDDS::XTypes::TypeIdentifier& ${name}TypeSupportImpl::getCompleteTypeIdentifier() const
{
  static const OpenDDS::XTypes::TypeIdentifier ti;
  return ti;
}

const OpenDDS::XTypes::TypeMap& ${name}TypeSupportImpl::getCompleteTypeMap() const
{
  static const OpenDDS::XTypes::TypeMap tm;
  return tm;
}

${name}TypeSupport_ptr ${name}TypeSupportImpl::_narrow(CORBA::Object_ptr obj)
{
  return ${name}TypeSupport::_narrow(obj);
}

""")

# Registers the type while the library is loaded; the unit's registration
# objects are constructed in declaration order at load.
REGISTRATION = Template("""\
OpenDDS::DCPS::TypeSupportInitializer<$impl> ts_init_$tag;
""")


def registration(topic_types, namespace: str) -> str:
    """The registration objects of topic_types, in an unnamed namespace
    inside namespace."""
    objects = each(topic_types, lambda s: fill(
        REGISTRATION, impl=f"{s.scoped_name}TypeSupportImpl", tag=s.scoped_name.replace("::", "_")))
    return in_namespace(in_namespace(objects, ""), namespace)


def section(model) -> Section:
    topics = model.topic_types
    modules = list(dict.fromkeys(s.module for s in topics))
    definitions = each(topics, lambda s: in_namespace(
        fill(DEFINITIONS, name=s.name, xtag=typeobjects.xtag_name(s)), s.module))
    registrations = each(modules, lambda module: registration(
        [s for s in topics if s.module == module], module))
    return Section(
        "Type support of the topic types and their registration (templates/type_support.py)",
        header_includes=(f'"{model.idl_name}TypeSupportC.h"', '"dds/DCPS/TypeSupportImpl.h"',
                         '"dds/DCPS/ValueDispatcher.h"') + export.includes(model),
        declarations=each(topics, lambda s: in_namespace(
            fill(DECLARATION, name=s.name, export=export.prefix(model)), s.module)),
        source_includes=("<cerrno>", "<new>", '"dds/DCPS/DataReaderImpl_T.h"',
                         '"dds/DCPS/DataWriterImpl_T.h"', '"dds/DCPS/JsonConversions.h"',
                         '"dds/DCPS/MultiTopicDataReader_T.h"'),
        definitions=definitions + registrations)
