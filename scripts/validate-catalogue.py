#!/usr/bin/env python3
"""Checks catalogues (virlo /json) against their JSON Schema,
catalogue.schema.json: the one beside this script where it is installed
(share/virlo/), else docs/ of the source tree.

usage: validate-catalogue.py CATALOGUE.json...
Prints each catalogue that does not match, with why, and ends with 1 then.
Needs Python's jsonschema module (Debian: python3-jsonschema).
"""
import json
import pathlib
import sys

import jsonschema

here = pathlib.Path(__file__).resolve().parent
schema_path = here / "catalogue.schema.json"
if not schema_path.exists():
    schema_path = here.parent / "docs" / "catalogue.schema.json"
schema = json.loads(schema_path.read_text(encoding="utf-8"))
jsonschema.Draft202012Validator.check_schema(schema)
validator = jsonschema.Draft202012Validator(schema)
failed = 0
for name in sys.argv[1:]:
    with open(name, encoding="utf-8") as file:
        catalogue = json.load(file)
    errors = sorted(validator.iter_errors(catalogue), key=lambda e: list(e.path))
    for error in errors[:5]:
        print(f"{name}: {'/'.join(map(str, error.path))}: {error.message}")
    failed += bool(errors)
sys.exit(1 if failed else 0)
