"""The IDL reader: what it makes of the subset, and the errors it reports."""

import os
import unittest

import idl_parser

HERE = os.path.dirname(os.path.abspath(__file__))


class ReadsTheSubset(unittest.TestCase):
    def test_message_types(self):
        model = idl_parser.parse_file(os.path.join(HERE, "..", "..", "..", "message_types",
                                                   "FaceMessage.idl"))
        self.assertEqual(model.idl_name, "FaceMessage")
        self.assertEqual([s.name for s in model.structs],
                         ["pos_t", "att_t", "acc_t", "speed_t", "Position_EGI", "Position_GPS",
                          "Monitor"])
        self.assertEqual([s.name for s in model.topic_types],
                         ["Position_EGI", "Position_GPS", "Monitor"])
        egi = model.structs[4]
        self.assertEqual([(m.name, m.member_id) for m in egi.members],
                         [("pos", 0), ("att", 1), ("speed", 2), ("speed_NED", 3), ("acc_NED", 4),
                          ("timestamp", 5)])
        self.assertEqual([m.name for m in egi.keys], ["timestamp"])
        self.assertIs(egi.members[3].struct, model.structs[3])
        self.assertEqual(egi.members[5].type_name, "long long")

    def test_declarators_comments_and_scopes(self):
        model = idl_parser.parse("""
            #include "other.idl"
            /* a block
               comment */
            module A { module B {
              struct In { unsigned long long x, y; };   // two members
              struct Out { @key ::A::B::In in; B::In again; @key(FALSE) short s; };
            }; };
        """, "x.idl")
        inner, outer = model.structs
        self.assertEqual(inner.module, "A::B")
        self.assertEqual([(m.name, m.type_name) for m in inner.members],
                         [("x", "unsigned long long"), ("y", "unsigned long long")])
        self.assertEqual([m.name for m in outer.keys], ["in"])
        self.assertIs(outer.members[1].struct, inner)
        self.assertFalse(outer.members[2].is_key)


class ReportsErrors(unittest.TestCase):
    CASES = {
        "module M { struct S { string s; }; };": "unknown type 'string'",
        "module M { struct S { T t; }; };": "unknown type 'T'",
        "module M { struct S { long a; long a; }; };": "declared twice",
        "module M { struct S { long a; }; struct S { long b; }; };": "declared twice",
        "module M { @mutable struct S { long a; }; };": "@mutable is not supported",
        "module M { struct S { long a } };": "expected ',' or ';'",
        "module M { struct S { }; };": "has no members",
        "struct S { long a; };": "inside a module",
        "module M { union U { }; };": "unsupported definition",
        "module M { struct S { long a; };": "unexpected end of file",
        "module M { struct S { long double d; }; };": "unsupported type",
        "module M { struct S { long $a; }; };": "unexpected character",
    }

    def test_each_error_names_the_fault_and_the_line(self):
        for text, message in self.CASES.items():
            with self.subTest(text=text):
                with self.assertRaises(idl_parser.IdlError) as raised:
                    idl_parser.parse("\n" + text, "bad.idl")
                self.assertIn(message, str(raised.exception))
                self.assertTrue(str(raised.exception).startswith("bad.idl:2:"))


if __name__ == "__main__":
    unittest.main()
