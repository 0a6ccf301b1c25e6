"""Reads the IDL subset of the navigation chain's message types into a Model.

The subset: comments, preprocessor lines (passed over), nested modules,
structs annotated @appendable (the default), members of the primitive types
of idl_model.PRIMITIVES or of a struct declared before, several declarators
per member line, and @key on members. Anything else is an IdlError that
names the file and line.
"""

import os
import re
from typing import List, Tuple

from idl_model import PRIMITIVES, Member, Model, Struct


class IdlError(Exception):
    pass


_TOKEN = re.compile(r"""
    (?P<space>\s+)
  | (?P<comment>//[^\n]*|/\*.*?\*/)
  | (?P<pragma>\#[^\n]*)
  | (?P<annotation>@[A-Za-z_]\w*(\s*\([^)]*\))?)
  | (?P<name>::|[A-Za-z_]\w*)
  | (?P<punct>[{};,])
""", re.VERBOSE | re.DOTALL)

_SUPPORTED_EXTENSIBILITY = {"appendable"}
_EXTENSIBILITY = {"final", "appendable", "mutable"}


def _tokenize(text: str, path: str) -> List[Tuple[str, str, int]]:
    tokens = []
    pos, line = 0, 1
    while pos < len(text):
        match = _TOKEN.match(text, pos)
        if not match:
            raise IdlError(f"{path}:{line}: unexpected character {text[pos]!r}")
        kind = match.lastgroup
        if kind in ("name", "punct", "annotation"):
            tokens.append((kind, match.group(), line))
        line += match.group().count("\n")
        pos = match.end()
    return tokens


class _Parser:
    def __init__(self, tokens, path):
        self.tokens = tokens
        self.path = path
        self.pos = 0
        self.structs: List[Struct] = []

    def error(self, message):
        line = self.tokens[min(self.pos, len(self.tokens) - 1)][2] if self.tokens else 1
        return IdlError(f"{self.path}:{line}: {message}")

    def peek(self):
        return self.tokens[self.pos][1] if self.pos < len(self.tokens) else None

    def take(self, expected=None):
        if self.pos >= len(self.tokens):
            raise self.error(f"unexpected end of file, expected {expected or 'more'}")
        text = self.tokens[self.pos][1]
        if expected is not None and text != expected:
            raise self.error(f"expected {expected!r}, found {text!r}")
        self.pos += 1
        return text

    def identifier(self):
        kind = self.tokens[self.pos][0] if self.pos < len(self.tokens) else None
        if kind != "name" or self.peek() == "::":
            raise self.error(f"expected a name, found {self.peek()!r}")
        return self.take()

    def annotations(self):
        found = []
        while self.pos < len(self.tokens) and self.tokens[self.pos][0] == "annotation":
            text = self.take()
            name = re.match(r"@(\w+)", text).group(1)
            args = re.search(r"\(\s*(.*?)\s*\)", text)
            found.append((name, args.group(1) if args else None))
        return found

    def definitions(self, scope, closing):
        while self.peek() != closing:
            annotations = self.annotations()
            keyword = self.take()
            if keyword == "module":
                name = self.identifier()
                self.take("{")
                self.definitions(scope + [name], "}")
                self.take("}")
                self.take(";")
            elif keyword == "struct":
                self.struct(scope, annotations)
            else:
                raise self.error(f"unsupported definition {keyword!r}")

    def struct(self, scope, annotations):
        if not scope:
            raise self.error("structs must be declared inside a module")
        extensibility = "appendable"
        for name, _ in annotations:
            if name in _EXTENSIBILITY:
                extensibility = name
        struct = Struct(name=self.identifier(), module="::".join(scope),
                        extensibility=extensibility)
        if extensibility not in _SUPPORTED_EXTENSIBILITY:
            raise self.error(f"struct {struct.name}: @{extensibility} is not supported")
        if self.find_struct(struct.name, scope, must_exist=False):
            raise self.error(f"struct {struct.name} declared twice")
        self.take("{")
        while self.peek() != "}":
            self.member_line(struct, scope)
        self.take("}")
        self.take(";")
        if not struct.members:
            raise self.error(f"struct {struct.name} has no members")
        struct.is_topic_type = bool(struct.keys)
        self.structs.append(struct)

    def member_line(self, struct, scope):
        is_key = any(name == "key" and (args is None or args.upper() == "TRUE")
                     for name, args in self.annotations())
        type_name, nested = self.type_spec(scope)
        while True:
            name = self.identifier()
            if any(m.name == name for m in struct.members):
                raise self.error(f"member {name} declared twice in {struct.name}")
            struct.members.append(Member(name=name, type_name=type_name,
                                         member_id=len(struct.members),
                                         is_key=is_key, struct=nested))
            if self.take() == ";":
                return
            if self.tokens[self.pos - 1][1] != ",":
                raise self.error("expected ',' or ';'")

    def type_spec(self, scope):
        words = []
        while self.peek() in ("unsigned", "long", "short") or (
                not words and self.peek() in PRIMITIVES):
            words.append(self.take())
            if words[-1] not in ("unsigned", "long"):
                break
        if words and self.peek() in PRIMITIVES:
            words.append(self.take())   # e.g. "long double": reported below
        if words:
            type_name = " ".join(words)
            if type_name not in PRIMITIVES:
                raise self.error(f"unsupported type {type_name!r}")
            return type_name, None
        parts = []
        if self.peek() == "::":
            self.take()
        parts.append(self.identifier())
        while self.peek() == "::":
            self.take()
            parts.append(self.identifier())
        nested = self.find_struct("::".join(parts), scope, must_exist=True)
        return nested.name, nested

    def find_struct(self, scoped, scope, must_exist):
        # A relative name is looked up from the innermost scope outward.
        for depth in range(len(scope), -1, -1):
            wanted = "::".join(scope[:depth] + [scoped])
            for s in self.structs:
                if s.scoped_name == wanted:
                    return s
        if must_exist:
            raise self.error(f"unknown type {scoped!r}")
        return None


def parse(text: str, path: str = "<idl>") -> Model:
    parser = _Parser(_tokenize(text, path), path)
    parser.definitions([], None)
    return Model(idl_name=os.path.splitext(os.path.basename(path))[0],
                 structs=parser.structs)


def parse_file(path: str) -> Model:
    with open(path, encoding="utf-8") as f:
        return parse(f.read(), path)
