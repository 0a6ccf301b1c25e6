"""Units made of sections: layout, includes, file names, and the units of the
sample IDL."""

import os
import unittest

import idl_parser
from templates import Section, Unit, units

SAMPLE_IDL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "sample.idl")


class UnitTest(unittest.TestCase):
    def test_sections_in_order_with_their_includes_once(self):
        unit = Unit("DemoC", "Demo", [
            Section("first", declarations="int a;\n", header_includes=("<cstdint>", '"x.h"'),
                    definitions="int a = 1;\n", source_includes=("<cstring>",)),
            Section("second", declarations="int b;\n", header_includes=('"x.h"', "<vector>")),
        ])
        files = unit.files()
        self.assertEqual(sorted(files), ["DemoC.cpp", "DemoC.h"])
        self.assertEqual(files["DemoC.h"],
                         "// Generated from Demo.idl; do not edit.\n"
                         "#ifndef GENERATED_DEMOC_H\n#define GENERATED_DEMOC_H\n\n"
                         '#include <cstdint>\n#include "x.h"\n#include <vector>\n\n'
                         "// first\nint a;\n// second\nint b;\n#endif\n")
        self.assertEqual(files["DemoC.cpp"],
                         '// Generated from Demo.idl; do not edit.\n#include "DemoC.h"\n\n'
                         "#include <cstring>\n\n// first\nint a = 1;\n")

    def test_header_only_and_header_suffix(self):
        header_only = Unit("DemoC", "Demo", [Section("types", declarations="int a;\n")],
                           with_source=False)
        self.assertEqual(list(header_only.files()), ["DemoC.h"])
        ts = Unit("Demo_TS", "Demo", [Section("registration", definitions="int r;\n")],
                  header_suffix=".hpp")
        files = ts.files()
        self.assertIn("#ifndef GENERATED_DEMO_TS_HPP\n", files["Demo_TS.hpp"])
        self.assertTrue(files["Demo_TS.cpp"].startswith(
            '// Generated from Demo.idl; do not edit.\n#include "Demo_TS.hpp"\n'))

    def test_every_unit_of_the_sample(self):
        model = idl_parser.parse_file(SAMPLE_IDL)
        model.file_tag = "sample"
        files = {}
        for unit in units.units(model):
            files.update(unit.files())
        self.assertEqual(sorted(files), [
            "sampleC.h", "sampleTypeSupportC.cpp", "sampleTypeSupportC.h",
            "sampleTypeSupportImpl.cpp", "sampleTypeSupportImpl.h",
            "sample_TS.cpp", "sample_TS.hpp"])
        self.assertIn("namespace FACE::TS {\n\nnamespace {\n", files["sample_TS.cpp"])
        self.assertIn("TypeSupportInitializer<Sample::Deeper::LeafTypeSupportImpl> "
                      "ts_init_Sample_Deeper_Leaf;", files["sample_TS.cpp"])
        self.assertIn('"IDL:Sample/Deeper/LeafDataWriter:1.0"', files["sampleTypeSupportC.cpp"])


if __name__ == "__main__":
    unittest.main()
