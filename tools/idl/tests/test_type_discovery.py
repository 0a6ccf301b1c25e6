"""The wire form of the type objects and what Cyclone's type discovery is told of each topic type."""

import os
import struct
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))

import idl_parser  # noqa: E402
import type_discovery  # noqa: E402
from typeobjects import EK_COMPLETE, EK_MINIMAL, WIRE_FORM, TypeObjects  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..")


def model(folder):
    return idl_parser.parse_file(os.path.join(ROOT, folder, "FaceMessage.idl"))


def u32(raw, at):
    return struct.unpack_from("<I", raw, at)[0]


def record_offsets(raw):
    """Where each member record of an encoded struct type object starts."""
    sequence = 12 + u32(raw, 8)
    sequence += -sequence % 4
    at = sequence + 8
    for _ in range(u32(raw, sequence + 4)):
        yield at
        at += 4 + u32(raw, at)
        at += -at % 4


# The identifiers in idlc's typeinfo arrays for the two IDLs (first 4 hash
# bytes): the wire form's must be these.
IDLC = {
    "message_types": {
        EK_MINIMAL: {"pos_t": "d7fd206e", "att_t": "8b620323", "acc_t": "824de043", "speed_t": "824de043",
                     "Position_EGI": "09601df5", "Position_GPS": "1f15024c", "Monitor": "903afe01"},
        EK_COMPLETE: {"pos_t": "17874a56", "att_t": "1e3ae6fb", "acc_t": "603834e5", "speed_t": "2ad1ab71",
                      "Position_EGI": "0c6e060a", "Position_GPS": "9a84622b", "Monitor": "4c4b31dc"},
    },
    "message_types_earlier": {
        EK_MINIMAL: {"pos_t": "d7fd206e", "att_t": "8b620323", "acc_t": "824de043", "speed_t": "824de043",
                     "Message": "d2a4e157", "Position_EGI": "926b1caf", "Position_GPS": "3e568b90"},
        EK_COMPLETE: {"pos_t": "17874a56", "att_t": "1e3ae6fb", "acc_t": "603834e5", "speed_t": "2ad1ab71",
                      "Message": "be29ed2a", "Position_EGI": "96122f85", "Position_GPS": "03044e90"},
    },
}


class WireFormTest(unittest.TestCase):
    def test_pos_t_carries_its_names(self):
        m = model("message_types")
        pos = next(s for s in m.structs if s.name == "pos_t")
        raw = TypeObjects(m, WIRE_FORM).encoded(pos, EK_COMPLETE)
        self.assertEqual(raw[4:8], bytes([EK_COMPLETE, 0x51, 0x02, 0x00]))
        self.assertEqual(raw[8:20], bytes.fromhex("19000000 00 0000 00 11000000"))
        self.assertEqual(raw[20:37], b"Messenger::pos_t\0")
        first = next(record_offsets(raw))
        self.assertEqual(raw[first + 4:first + 11], bytes.fromhex("00000000 0100 0a"))
        self.assertEqual(raw[first + 12:first + 22], bytes.fromhex("04000000") + b"lat\0" + b"\0\0")

    def test_key_member_must_be_understood(self):
        m = model("message_types")
        egi = next(s for s in m.structs if s.name == "Position_EGI")
        for kind in (EK_MINIMAL, EK_COMPLETE):
            with self.subTest(kind=hex(kind)):
                raw = TypeObjects(m, WIRE_FORM).encoded(egi, kind)
                timestamp = list(record_offsets(raw))[-1]
                self.assertEqual(struct.unpack_from("<H", raw, timestamp + 8)[0], 0x0031)

    def test_identifiers_are_idlcs(self):
        for folder, kinds in IDLC.items():
            m = model(folder)
            objects = TypeObjects(m, WIRE_FORM)
            for kind, expected in kinds.items():
                with self.subTest(idl=folder, kind=hex(kind)):
                    found = {s.name: objects.hash_of(s, kind)[:4].hex() for s in m.structs}
                    self.assertEqual(found, expected)


class TypeInformationTest(unittest.TestCase):
    def setUp(self):
        self.model = model("message_types")
        self.objects = TypeObjects(self.model, WIRE_FORM)
        self.egi = next(s for s in self.model.structs if s.name == "Position_EGI")

    def test_position_egi_minimal_then_complete_with_their_dependencies(self):
        raw = type_discovery.type_information(self.objects, self.egi)
        self.assertEqual((len(raw), u32(raw, 0)), (268, 264))
        self.assertEqual((u32(raw, 4), u32(raw, 8)), (0x40001001, 112))
        self.assertEqual(raw[20:35], self.objects.identifier(self.egi, EK_MINIMAL))
        self.assertEqual(u32(raw, 36), 183)
        self.assertEqual(u32(raw, 40), 3)        # acc_t and speed_t share one minimal object
        self.assertEqual((u32(raw, 124), u32(raw, 128)), (0x40001002, 136))
        self.assertEqual(raw[140:155], self.objects.identifier(self.egi, EK_COMPLETE))
        self.assertEqual(u32(raw, 160), 4)

    def test_mapping_holds_every_object_under_its_identifier_once_per_struct(self):
        raw = type_discovery.type_mapping(self.objects, self.egi)
        at, found = 0, {}
        for kind in (EK_MINIMAL, EK_COMPLETE):
            count = u32(raw, at + 4)
            at += 8
            found[kind] = []
            for _ in range(count):
                identifier = raw[at:at + 15]
                at += 15 + (-(at + 15) % 4)
                length = u32(raw, at) + 4
                found[kind].append((identifier, raw[at:at + length]))
                at += length
            at += -at % 4
        structs = [self.egi] + type_discovery.dependencies(self.egi)
        for kind in (EK_MINIMAL, EK_COMPLETE):
            with self.subTest(kind=hex(kind)):
                expected = [(self.objects.identifier(s, kind), self.objects.encoded(s, kind)) for s in structs]
                self.assertEqual(found[kind], expected)   # acc_t and speed_t each list their minimal object
        self.assertEqual(u32(raw, at + 4), 5)    # complete to minimal, one pair per struct
        self.assertEqual(len(raw), at + 8 + 5 * 30)

if __name__ == "__main__":
    unittest.main()
