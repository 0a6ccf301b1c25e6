"""Section of the FACE transport unit: the FACE::TS send, receive and
callback calls of every topic type, each one call to the transport's
template for its own type."""

from string import Template

import cxx
from templates import Section, each, export, fill, in_namespace

DECLARATIONS = Template("""\
${export}void Receive_Message(CONNECTION_ID_TYPE connection_id, TIMEOUT_TYPE timeout,
                     TRANSACTION_ID_TYPE& transaction_id, $cxx& message,
                     MESSAGE_SIZE_TYPE message_size, RETURN_CODE_TYPE& return_code);
${export}void Send_Message(CONNECTION_ID_TYPE connection_id, TIMEOUT_TYPE timeout,
                  TRANSACTION_ID_TYPE& transaction_id, $cxx& message,
                  MESSAGE_SIZE_TYPE& message_size, RETURN_CODE_TYPE& return_code);
${export}void Register_Callback(CONNECTION_ID_TYPE connection_id, const WAITSET_TYPE waitset,
                       OpenDDS::FaceTSS::MessageCallback<$cxx> data_callback,
                       MESSAGE_SIZE_TYPE max_message_size, RETURN_CODE_TYPE& return_code);

""")

DEFINITIONS = Template("""\
void Receive_Message(CONNECTION_ID_TYPE connection_id, TIMEOUT_TYPE timeout,
                     TRANSACTION_ID_TYPE& transaction_id, $cxx& message,
                     MESSAGE_SIZE_TYPE message_size, RETURN_CODE_TYPE& return_code)
{
  OpenDDS::FaceTSS::receive_message<$cxx>(connection_id, timeout, transaction_id, message,
                                         message_size, return_code);
}

void Send_Message(CONNECTION_ID_TYPE connection_id, TIMEOUT_TYPE timeout,
                  TRANSACTION_ID_TYPE& transaction_id, $cxx& message,
                  MESSAGE_SIZE_TYPE& message_size, RETURN_CODE_TYPE& return_code)
{
  OpenDDS::FaceTSS::send_message<$cxx>(connection_id, timeout, transaction_id, message,
                                      message_size, return_code);
}

void Register_Callback(CONNECTION_ID_TYPE connection_id, const WAITSET_TYPE waitset,
                       OpenDDS::FaceTSS::MessageCallback<$cxx> data_callback,
                       MESSAGE_SIZE_TYPE max_message_size, RETURN_CODE_TYPE& return_code)
{
  OpenDDS::FaceTSS::register_callback<$cxx>(connection_id, waitset, data_callback,
                                           max_message_size, return_code);
}

""")


def section(model) -> Section:
    def render(template):
        return in_namespace(each(model.topic_types, lambda s: fill(
            template, cxx=cxx.scoped(s), export=export.prefix(model))), "FACE", "TS")

    return Section(
        "FACE transport calls (templates/face_ts.py)",
        header_includes=(f'"{model.idl_name}C.h"', '"dds/FACE/FaceTSS.h"') + export.includes(model),
        declarations=render(DECLARATIONS),
        definitions=render(DEFINITIONS))
