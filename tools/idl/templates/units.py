"""The generated units and the sections each is made of, in order.

Every section module has section(model) -> Section; a new family of
generated code is a new module added to a unit's list here.
"""

from typing import List

import typeobjects
from templates import Unit, idl_types, json_values, serializer, struct_ops, traits

# <IDL>C.h: the C++ mapping of the structs.
TYPES = (idl_types,)

# <IDL>TypeSupportImpl.{h,cpp}: serializers, traits, value walks, type objects.
TYPE_SUPPORT_IMPL = (struct_ops, serializer, json_values, traits, typeobjects)


def units(model) -> List[Unit]:
    name = model.idl_name

    def unit(suffix, modules, with_source=True):
        return Unit(name + suffix, name, [m.section(model) for m in modules], with_source)

    return [
        unit("C", TYPES, with_source=False),
        unit("TypeSupportImpl", TYPE_SUPPORT_IMPL),
    ]
