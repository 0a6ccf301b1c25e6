"""The generated units and the sections each is made of, in order.

Every section module has section(model) -> Section; a new family of
generated code is a new module added to a unit's list here.
"""

from typing import List

import type_discovery
import typeobjects
from templates import (Unit, dynamic_data, export, face_ts, flat_key, idl_types, json_values,
                       reflection, serializer, struct_ops, traits, ts_registration, type_support,
                       typed_interfaces)

# <IDL>Export.h: the library's export macro.
EXPORT = (export,)

# <IDL>C.h: the C++ mapping of the structs.
TYPES = (idl_types,)

# <IDL>TypeSupportC.{h,cpp}: the typed interfaces of the topic types.
TYPED_INTERFACES = (typed_interfaces,)

# <IDL>TypeSupportImpl.{h,cpp}: serializers, flat keys, traits, value walks, type
# objects and what Cyclone's type discovery is told, reflection, dynamic data,
# the type-support classes and their first registration.
TYPE_SUPPORT_IMPL = (struct_ops, serializer, flat_key, json_values, traits, typeobjects,
                     type_discovery, reflection, dynamic_data, type_support)

# <IDL>_TS.{hpp,cpp}: the FACE transport unit: the second registration and
# the FACE::TS calls of each topic type.
FACE_TS = (ts_registration, face_ts)


def units(model) -> List[Unit]:
    name = model.idl_name

    def unit(suffix, modules, **form):
        return Unit(name + suffix, name, [m.section(model) for m in modules], **form)

    exported = [unit("Export", EXPORT, with_source=False)] if model.export_macro else []
    return exported + [
        unit("C", TYPES, with_source=False),
        unit("TypeSupportC", TYPED_INTERFACES),
        unit("TypeSupportImpl", TYPE_SUPPORT_IMPL),
        unit("_TS", FACE_TS, header_suffix=".hpp"),
    ]
