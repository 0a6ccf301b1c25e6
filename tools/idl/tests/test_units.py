"""Units made of sections: layout, includes, file names, and the units of the
sample IDL."""

import os
import unittest

import idl_parser
from templates import Section, Unit, units

SAMPLE_IDL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "sample.idl")


def sample_files(export_macro):
    model = idl_parser.parse_file(SAMPLE_IDL)
    model.file_tag = "sample"
    model.export_macro = export_macro
    files = {}
    for unit in units.units(model):
        files.update(unit.files())
    return files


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
        files = sample_files(export_macro="SAMPLE_EXPORT")
        self.assertEqual(sorted(files), [
            "sampleC.h", "sampleExport.h", "sampleTypeSupportC.cpp", "sampleTypeSupportC.h",
            "sampleTypeSupportImpl.cpp", "sampleTypeSupportImpl.h",
            "sample_TS.cpp", "sample_TS.hpp"])
        self.assertIn("namespace FACE::TS {\n\nnamespace {\n", files["sample_TS.cpp"])
        self.assertIn("TypeSupportInitializer<Sample::Deeper::LeafTypeSupportImpl> "
                      "ts_init_Sample_Deeper_Leaf;", files["sample_TS.cpp"])
        self.assertIn('"IDL:Sample/Deeper/LeafDataWriter:1.0"', files["sampleTypeSupportC.cpp"])

    def test_the_export_macro_marks_what_the_library_defines_for_its_users(self):
        files = sample_files(export_macro="SAMPLE_EXPORT")
        self.assertIn('#define SAMPLE_EXPORT __attribute__((visibility("default")))\n',
                      files["sampleExport.h"])
        leaf, impl = "::Sample::Deeper::Leaf", "sampleTypeSupportImpl.h"
        marked = [
            ("sampleC.h", "struct SAMPLE_EXPORT Leaf {"),
            ("sampleTypeSupportC.h", "class SAMPLE_EXPORT LeafDataWriter : public virtual"),
            ("sampleTypeSupportC.h", f"struct SAMPLE_EXPORT Objref_Traits< {leaf}DataReader> {{"),
            (impl, "class SAMPLE_EXPORT LeafTypeSupportImpl\n"),
            (impl, f"struct SAMPLE_EXPORT DDSTraits<{leaf}> {{"),
            (impl, f"SAMPLE_EXPORT bool operator<<(Serializer& strm, const {leaf}"),
            (impl, f"SAMPLE_EXPORT bool vwrite(ValueWriter& value_writer, const {leaf}"),
            (impl, f"<> SAMPLE_EXPORT const TypeDiscovery& type_discovery<{leaf}>"),
            ("sample_TS.hpp", "SAMPLE_EXPORT void Send_Message("),
        ]
        for file_name, declaration in marked:
            with self.subTest(declaration=declaration):
                self.assertIn('#include "sampleExport.h"\n', files[file_name])
                self.assertIn(declaration, files[file_name])
        # The definitions and the units' private functions carry nothing.
        for file_name in ("sampleTypeSupportC.cpp", "sampleTypeSupportImpl.cpp", "sample_TS.cpp"):
            self.assertNotIn("SAMPLE_EXPORT", files[file_name])

    def test_units_compiled_into_their_program_export_nothing(self):
        files = sample_files(export_macro="")
        self.assertNotIn("sampleExport.h", files)
        self.assertFalse([name for name, text in files.items() if "_EXPORT" in text])


if __name__ == "__main__":
    unittest.main()
