#!/usr/bin/env python3
"""Writes the type-object unit of a small IDL of its own, for the C++ tests of
the generated code.

usage: test_typeobjects_probe.py OUTPUT_DIR MODULE [--damage N]

Writes <MODULE>TypeObjects.h and .cpp: the tag types, identifiers, stored
objects, decoders, builder and map holder of module MODULE's structs. With
--damage N, stored object N is written with a type object kind that does not
decode, so that its decoder throws.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

import idl_parser  # noqa: E402
import typeobjects  # noqa: E402

PROBE_IDL = """
module {module} {{
  struct Every {{
    boolean b; octet o; char c; short s; unsigned short us; long l;
    unsigned long ul; long long ll; unsigned long long ull; float f; double d;
  }};
  struct Twin {{ double a; }};
  struct Other {{ double a; }};
  struct Sample {{ Every every; Twin twin; Other other; @key long id; }};
}};
"""


def damage(source: str, number: int) -> str:
    """Turns stored object number's EK_MINIMAL discriminator into EK_COMPLETE."""
    start = source.index(f"minimal_to{number}()\n{{\n  static const unsigned char to_bytes[]")
    at = source.index("0xf1", start)
    return source[:at] + "0xf2" + source[at + 4:]


def main(argv):
    parser = argparse.ArgumentParser()
    parser.add_argument("output_dir")
    parser.add_argument("module")
    parser.add_argument("--damage", type=int)
    args = parser.parse_args(argv)
    model = idl_parser.parse(PROBE_IDL.format(module=args.module), f"{args.module}.idl")
    model.idl_name = args.module
    header, source = typeobjects.render(model)
    if args.damage is not None:
        source = damage(source, args.damage)
    name = f"{args.module}TypeObjects"
    guard = f"GENERATED_{args.module.upper()}_TYPEOBJECTS_H"
    os.makedirs(args.output_dir, exist_ok=True)
    with open(os.path.join(args.output_dir, f"{name}.h"), "w", encoding="utf-8") as f:
        f.write(f"#ifndef {guard}\n#define {guard}\n\n{header}\n#endif\n")
    with open(os.path.join(args.output_dir, f"{name}.cpp"), "w", encoding="utf-8") as f:
        f.write(f'#include "{name}.h"\n\n{source}')
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
