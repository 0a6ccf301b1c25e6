"""The generator's minimal type objects for the Messenger types: bytes, hashes, numbering."""

import os
import struct
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))

from idl_model import Member, Model, Struct  # noqa: E402
import typeobjects  # noqa: E402


def make_struct(name, fields, keys=()):
    s = Struct(name=name, module="Messenger")
    for i, (member, type_name) in enumerate(fields):
        nested = type_name if isinstance(type_name, Struct) else None
        s.members.append(Member(name=member, member_id=i, is_key=member in keys,
                                type_name=nested.name if nested else type_name, struct=nested))
    s.is_topic_type = bool(keys)
    return s


def messenger_model():
    pos = make_struct("pos_t", [("lat", "double"), ("lon", "double"), ("alt", "long")])
    att = make_struct("att_t", [("pitch", "short"), ("roll", "short"), ("yaw", "short"),
                                ("heading", "float")])
    acc = make_struct("acc_t", [("X", "double"), ("Y", "double"), ("Z", "double")])
    speed = make_struct("speed_t", [("X", "double"), ("Y", "double"), ("Z", "double")])
    egi = make_struct("Position_EGI", [("pos", pos), ("att", att), ("speed", "double"),
                                       ("speed_NED", speed), ("acc_NED", acc),
                                       ("timestamp", "long long")], keys={"timestamp"})
    gps = make_struct("Position_GPS", [("pos", pos), ("att", att), ("speed", "double"),
                                       ("timestamp", "long long")], keys={"timestamp"})
    monitor = make_struct("Monitor", [("code", "long"), ("timestamp", "long long")],
                          keys={"timestamp"})
    return Model(idl_name="FaceMessage", structs=[pos, att, acc, speed, egi, gps, monitor])


def earlier_model():
    """The earlier variant: Message first, position types keyed on every member."""
    current = {s.name: s for s in messenger_model().structs}
    pos, att, acc, speed = (current[n] for n in ("pos_t", "att_t", "acc_t", "speed_t"))
    message = make_struct("Message", [("id", "long")], keys={"id"})
    egi = make_struct("Position_EGI", [("pos", pos), ("att", att), ("speed", "double")],
                      keys={"pos", "att", "speed"})
    gps = make_struct("Position_GPS", [("pos", pos), ("att", att), ("speed", "double"),
                                       ("speed_NED", speed), ("acc_NED", acc)],
                      keys={"pos", "att", "speed", "speed_NED", "acc_NED"})
    return Model(idl_name="FaceMessage", structs=[message, pos, att, acc, speed, egi, gps])


def h(text):
    return bytes.fromhex(text)


# struct -> (stored object number, length, struct flags, member count, identifier hash)
EXPECTED = {
    "pos_t": (0, 71, 0x000A, 3, h("25b9e611141bb2ced3a7cbefb661")),
    "acc_t": (1, 71, 0x000A, 3, h("3a01ec0acc8cd785b9fb69054c05")),
    "speed_t": (1, 71, 0x000A, 3, h("3a01ec0acc8cd785b9fb69054c05")),
    "Position_EGI": (2, 183, 0x0002, 6, h("a539491ca3679dc66fd70171e246")),
    "att_t": (3, 87, 0x000A, 4, h("c0b7330c2cebdaec7133e353a8af")),
    "Monitor": (4, 55, 0x0002, 2, h("e53c068929dd1e381518026eb3e2")),
    "Position_GPS": (5, 119, 0x0002, 4, h("fb43d903cc350419004c22e16e1c")),
}

# struct -> [(record offset, member id, flags, type identifier, name hash)]
MEMBERS = {
    "pos_t": [(24, 0, 1, h("0a"), h("4073d41b")), (40, 1, 1, h("0a"), h("a7bc1ad1")),
              (56, 2, 1, h("04"), h("34823136"))],
    "acc_t": [(24, 0, 1, h("0a"), h("02129bb8")), (40, 1, 1, h("0a"), h("57cec413")),
              (56, 2, 1, h("0a"), h("21c2e595"))],
    "att_t": [(24, 0, 1, h("03"), h("8ee0b79f")), (40, 1, 1, h("03"), h("b6a5d96a")),
              (56, 2, 1, h("03"), h("92dda644")), (72, 3, 1, h("09"), h("f74f539f"))],
    "Position_EGI": [
        (24, 0, 1, b"\xf1" + EXPECTED["pos_t"][4], h("5e0bdcbd")),
        (56, 1, 1, b"\xf1" + EXPECTED["att_t"][4], h("65db43f2")),
        (88, 2, 1, h("0a"), h("ce4ef3ec")),
        (104, 3, 1, b"\xf1" + EXPECTED["speed_t"][4], h("a04fe1b4")),
        (136, 4, 1, b"\xf1" + EXPECTED["acc_t"][4], h("2e353b6b")),
        (168, 5, 0x21, h("05"), h("d7e6d55b"))],
    "Monitor": [(24, 0, 1, h("04"), h("c1336794")), (40, 1, 0x21, h("05"), h("d7e6d55b"))],
    "Position_GPS": [
        (24, 0, 1, b"\xf1" + EXPECTED["pos_t"][4], h("5e0bdcbd")),
        (56, 1, 1, b"\xf1" + EXPECTED["att_t"][4], h("65db43f2")),
        (88, 2, 1, h("0a"), h("ce4ef3ec")),
        (104, 3, 0x21, h("05"), h("d7e6d55b"))],
}


def u16(raw, at):
    return struct.unpack_from("<H", raw, at)[0]


def u32(raw, at):
    return struct.unpack_from("<I", raw, at)[0]


class StoredObjectsTest(unittest.TestCase):
    def setUp(self):
        self.model = messenger_model()
        self.objects = typeobjects.TypeObjects(self.model)
        self.by_name = {s.name: s for s in self.model.structs}

    def test_frame_of_every_object(self):
        for name, (number, length, flags, count, hash_) in EXPECTED.items():
            with self.subTest(struct=name):
                s = self.by_name[name]
                raw = self.objects.encoded(s)
                self.assertEqual(len(raw), length)
                self.assertEqual(self.objects.number_of(s), number)
                self.assertEqual(self.objects.hash_of(s), hash_)
                self.assertEqual(u32(raw, 0), length - 4)
                self.assertEqual(raw[4:6], b"\xf1\x51")
                self.assertEqual(u16(raw, 6), flags)
                self.assertEqual(raw[8:16], h("0100000000000000"))
                self.assertEqual(u32(raw, 16), length - 20)
                self.assertEqual(u32(raw, 20), count)

    def test_member_records(self):
        for name, records in MEMBERS.items():
            raw = self.objects.encoded(self.by_name[name])
            for at, member_id, flags, type_id, name_hash in records:
                with self.subTest(struct=name, member=member_id):
                    self.assertEqual(u32(raw, at), 10 + len(type_id))
                    self.assertEqual(u32(raw, at + 4), member_id)
                    self.assertEqual(u16(raw, at + 8), flags)
                    self.assertEqual(raw[at + 10:at + 10 + len(type_id)], type_id)
                    end = at + 10 + len(type_id)
                    self.assertEqual(raw[end:end + 4], name_hash)
                    padding = raw[end + 4:(end + 4 + 3) // 4 * 4]
                    self.assertEqual(padding, bytes(len(padding)))

    def test_six_stored_objects_in_hash_order(self):
        stored = self.objects.stored
        self.assertEqual(len(stored), 6)
        hashes = [typeobjects.equivalence_hash(raw) for raw in stored]
        self.assertEqual(hashes, sorted(hashes))

    def test_primitive_without_type_kind_is_refused(self):
        s = make_struct("odd", [("text", "string")])
        with self.assertRaises(ValueError):
            typeobjects.TypeObjects(Model(idl_name="Odd", structs=[s]))


class EarlierVariantTest(unittest.TestCase):
    # struct -> (stored object number, length, identifier hash)
    EXPECTED = {
        "Position_GPS": (0, 165, h("130acc618900ff1cb8fc8e9eed71")),
        "Message": (1, 39, h("1aefb0a237d266dd0d2781933cc9")),
        "pos_t": (2, 71, EXPECTED["pos_t"][4]),
        "acc_t": (3, 71, EXPECTED["acc_t"][4]),
        "speed_t": (3, 71, EXPECTED["acc_t"][4]),
        "att_t": (4, 87, EXPECTED["att_t"][4]),
        "Position_EGI": (5, 103, h("cd00e7bebd0a856f9e93b9ca1bd4")),
    }

    def test_numbers_lengths_and_hashes(self):
        model = earlier_model()
        objects = typeobjects.TypeObjects(model)
        for s in model.structs:
            number, length, hash_ = self.EXPECTED[s.name]
            with self.subTest(struct=s.name):
                self.assertEqual(objects.number_of(s), number)
                self.assertEqual(len(objects.encoded(s)), length)
                self.assertEqual(objects.hash_of(s), hash_)

    def test_every_member_of_a_position_is_a_key(self):
        objects = typeobjects.TypeObjects(earlier_model())
        raw = objects.stored[0]
        for at in (24, 56, 88, 104, 136):
            self.assertEqual(u16(raw, at + 8), 0x0021)


class RenderTest(unittest.TestCase):
    def setUp(self):
        self.header, self.source = typeobjects.render(messenger_model(), unit_tag="8tw4t7")

    def test_header_declares_every_tag_and_specialisation(self):
        for name in EXPECTED:
            tag = f"Messenger_{name}_xtag"
            self.assertIn(f"struct {tag} {{}};", self.header)
            self.assertIn(f"getMinimalTypeIdentifier<{tag}>();", self.header)
            self.assertIn(f"getMinimalTypeMap<{tag}>();", self.header)

    def test_source_names_and_messages(self):
        prefix = "opendds_idl_generated_facemessagetypesupportimpl_cpp_8tw4t7_"
        self.assertIn(f"static const XTypes::TypeMap& {prefix}get_minimal_type_map0()", self.source)
        self.assertIn(f"XTypes::TypeMap {prefix}get_minimal_type_map_private0()", self.source)
        for n in range(6):
            self.assertIn(f"XTypes::TypeObject {prefix}minimal_to{n}()", self.source)
            self.assertIn(f'"Could not deserialize minimal Type Object {n}"', self.source)
        self.assertNotIn("minimal_to6", self.source)

    def test_bad_unit_tag_is_refused(self):
        with self.assertRaises(ValueError):
            typeobjects.render(messenger_model(), unit_tag="a b")


if __name__ == "__main__":
    unittest.main()
