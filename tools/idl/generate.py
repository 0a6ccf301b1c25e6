#!/usr/bin/env python3
"""Generates the C++ type code of an IDL file.

usage: generate.py IDL OUTPUT_DIR [--file-tag TAG] [--export-macro MACRO]

Writes the units of templates/units.py into OUTPUT_DIR: <IDL>Export.h (the
export macro, <IDL>_EXPORT unless --export-macro names it), <IDL>C.h (the
structs), <IDL>TypeSupportC.{h,cpp} (the typed interfaces),
<IDL>TypeSupportImpl.{h,cpp} (serializers, traits, value walks, type objects,
type supports) and <IDL>_TS.{hpp,cpp} (the FACE transport unit).
"""

import argparse
import os
import sys

import idl_parser
from templates import units


def render_units(model):
    """File name -> text of every generated unit."""
    files = {}
    for unit in units.units(model):
        files.update(unit.files())
    return files


def main(argv):
    parser = argparse.ArgumentParser(description="Generate C++ type code from IDL.")
    parser.add_argument("idl")
    parser.add_argument("output_dir")
    parser.add_argument("--file-tag", default="",
                        help="tag in the names of the unit's private functions")
    parser.add_argument("--export-macro",
                        help="the macro marking what the library exports (default: <IDL>_EXPORT)")
    args = parser.parse_args(argv)
    try:
        model = idl_parser.parse_file(args.idl)
    except (OSError, idl_parser.IdlError) as error:
        print(f"generate.py: {error}", file=sys.stderr)
        return 1
    model.file_tag = args.file_tag
    model.export_macro = args.export_macro or f"{model.idl_name.upper()}_EXPORT"
    os.makedirs(args.output_dir, exist_ok=True)
    for file_name, text in render_units(model).items():
        with open(os.path.join(args.output_dir, file_name), "w", encoding="utf-8") as f:
            f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
