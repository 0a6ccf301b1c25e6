"""Section of the type-support unit: the DDSTraits and MarshalTraits of every
topic type (name, keys, representations, size bounds, extensibility)."""

from string import Template

import cxx
import layout
from templates import Section, each, export, fill, in_namespace

DECLARATIONS = Template("""\
template <>
struct ${export}DDSTraits<$cxx> {
  typedef $cxx MessageType;
  typedef TAO::DCPS::ZeroCopyDataSeq<$cxx, 20> MessageSequenceType;
  typedef ${cxx}TypeSupport TypeSupportType;
  typedef ${cxx}DataWriter DataWriterType;
  typedef ${cxx}DataReader DataReaderType;
  typedef $cxx_less LessThan;

  static const char* type_name() { return "$type_name"; }
  static size_t key_count() { return $key_count; }
  static bool is_key(const char* name);
};

template <>
struct ${export}MarshalTraits<$cxx> {
  static void representations_allowed_by_type(DDS::DataRepresentationIdSeq& seq);
  static SerializedSizeBound serialized_size_bound(const Encoding& encoding);
  static SerializedSizeBound key_only_serialized_size_bound(const Encoding& encoding);
  static bool to_message_block(ACE_Message_Block&, const $cxx&) { return false; }
  static bool from_message_block($cxx&, const ACE_Message_Block&) { return false; }
  static Extensibility extensibility() { return $extensibility; }
  static Extensibility max_extensibility_level() { return $extensibility; }
};

""")

DEFINITIONS = Template("""\
bool DDSTraits<$cxx>::is_key(const char* name)
{
  return $is_key;
}

void MarshalTraits<$cxx>::representations_allowed_by_type(DDS::DataRepresentationIdSeq& seq)
{
  seq.length(4);
  seq[0] = DDS::XCDR_DATA_REPRESENTATION;
  seq[1] = DDS::XCDR2_DATA_REPRESENTATION;
  seq[2] = DDS::XML_DATA_REPRESENTATION;
  seq[3] = UNALIGNED_CDR_DATA_REPRESENTATION;
}

SerializedSizeBound MarshalTraits<$cxx>::serialized_size_bound(const Encoding& encoding)
{
  switch (encoding.kind()) {
  case Encoding::KIND_XCDR1:
  case Encoding::KIND_XCDR2:
    return SerializedSizeBound();
  case Encoding::KIND_UNALIGNED_CDR:
    return SerializedSizeBound($unaligned_size);
  }
  unknown_encoding_kind("serialized_size_bound", encoding.kind());
}

SerializedSizeBound MarshalTraits<$cxx>::key_only_serialized_size_bound(const Encoding& encoding)
{
  switch (encoding.kind()) {
  case Encoding::KIND_XCDR1:
  case Encoding::KIND_XCDR2:
    return SerializedSizeBound();
  case Encoding::KIND_UNALIGNED_CDR:
    return SerializedSizeBound($unaligned_key_size);
  }
  unknown_encoding_kind("key_only_serialized_size_bound", encoding.kind());
}

""")

IS_KEY_LEAF = Template('std::strcmp(name, "$leaf") == 0')


def _values(s):
    leaves = cxx.key_leaves(s)
    return dict(cxx=cxx.scoped(s), type_name=s.scoped_name,
                cxx_less=f"::{s.module}::{s.name}_OpenDDS_KeyLessThan",
                key_count=len(leaves),
                is_key="\n      || ".join(fill(IS_KEY_LEAF, leaf=leaf) for leaf in leaves),
                extensibility=cxx.EXTENSIBILITY[s.extensibility],
                unaligned_size=layout.size(s, cxx.FULL, layout.UNALIGNED_CDR),
                unaligned_key_size=layout.size(s, cxx.KEY_ONLY, layout.UNALIGNED_CDR))


def declarations(s, export_prefix: str) -> str:
    return fill(DECLARATIONS, export=export_prefix, **_values(s))


def definitions(s) -> str:
    return fill(DEFINITIONS, **_values(s))


def section(model) -> Section:
    return Section(
        "Topic type traits (templates/traits.py)",
        header_includes=(f'"{model.idl_name}TypeSupportC.h"', '"dds/DCPS/Serializer.h"',
                         '"dds/DCPS/TypeTraits.h"') + export.includes(model),
        declarations=in_namespace(
            each(model.topic_types, lambda s: declarations(s, export.prefix(model))), "OpenDDS", "DCPS"),
        source_includes=("<cstring>",),
        definitions=in_namespace(each(model.topic_types, definitions), "OpenDDS", "DCPS"))
