#!/usr/bin/python3
"""Checks that a written BPMN document keeps every name of the one it was
read from: each element and attribute name, as namespace URI and local
name, that occurs in the input must occur in the output. Prints the
missing names and exits 1 when there are any.

usage: bpmn_names.py input.bpmn output.bpmn
"""
import sys
import xml.etree.ElementTree as ET


def names(path):
    found = set()
    for element in ET.parse(path).iter():
        found.add(element.tag)
        found.update(element.attrib.keys())
    return found


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    missing = sorted(names(sys.argv[1]) - names(sys.argv[2]))
    for name in missing:
        print("missing:", name)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
