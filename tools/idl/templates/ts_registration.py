"""Section of the unit <IDL>_TS: the second registration object of every
topic type, inside FACE::TS."""

from templates import Section, type_support


def section(model) -> Section:
    return Section(
        "Second registration of the topic types (templates/ts_registration.py)",
        header_includes=(f'"{model.idl_name}TypeSupportImpl.h"',),
        definitions=type_support.registration(model.topic_types, "FACE::TS"))
