#!/usr/bin/python3
"""The inner direction of the library client.

client/CMakeLists.txt lists the client's folders from the inside out. A file
of one of those folders (its *.cpp and *.h; tests/ is free) may include
headers of its own folder, of folders listed before it and of the libraries
below the client, never a header of a folder listed after it. Includes are
resolved as the compiler does: the including file's folder first, then the
client's folders in their order.

Usage: check_client_direction.py [source root]. Exits 1 listing each include
against the direction that EXCEPTIONS does not allow; notes the exceptions
that are no longer needed.
"""
import pathlib
import re
import sys

# Folders whose files still include headers of folders after them, with the
# folders they reach and why; an edge not listed here fails the check. The
# list shrinks as shared classes move down or are reached through hooks.
EXCEPTIONS = {
    # The library's registration step installs every folder's pieces.
    "client": "*",
    # The form persister and the business view host every kind of form: its
    # grids, trees, filters, layouts, controls, procedures and the lists it opens.
    "model/forms": "forms/chart forms/extra forms/files forms/filler forms/filters forms/grid forms/layout "
                   "forms/trees forms/util lists/formlist lists/navigation logic/analysers logic/controls "
                   "logic/devices logic/formula logic/procedures model/services net/views",
    # Cell helpers recognise the grid's attachment cells and its tree views.
    "forms/util": "forms/grid forms/trees",
    # Form actions run procedures on grids and trees and open shape forms.
    "net/views": "ShapeComponents/orviShapeForm forms/grid forms/trees logic/controls logic/formula "
                 "logic/procedures model/services",
    # Procedures run on the form's grid, files and controls, build on the
    # logic's execute items and open lists, selections and workbook imports.
    "logic/procedures": "forms/excel forms/extra forms/files forms/grid lists/files lists/formlist logic/controls "
                        "logic/formula query/select",
    # The procedure kinds' register creates the device procedures.
    "logic/formula": "logic/devices",
    # The grid's cells keep their files, open lists and selections and raise
    # the analysers' and devices' events.
    "forms/grid": "forms/files lists/formlist logic/analysers logic/devices query/select",
    # The template designer edits every part of a form. Its catalogue picker
    # opens the data interfaces' tree select view.
    "design/template/pickers": "query/select",
    # Table commands keep the template's chart shapes in step.
    "design/template/commands": "pivotchart",
    # A form content shows the form's extra-info panel in its page container.
    "design/template/layouts": "forms/extra",
    # The space layout's design tree also edits the shell's browser panels.
    "design/template/space": "shell/views",
    # The template information pages edit expressions, side bars, chart
    # colours, form-list pages and links, key filters and privileges.
    "design/template/info": "design/data lists/folders lists/formlist lists/navigation logic/expression "
                            "pivotchart shell/views",
    # The client definition views build on the logic designer's base, which opens them.
    "design/template/definitions": "design/logic",
    # The template design view edits expressions, charts, the data designer's
    # tables and the list page info.
    "design/template/views": "design/data lists/formlist logic/expression pivotchart",
    # The data-interface designers use the logic designer's binders and the
    # interface test views.
    "design/data": "design/logic query/design",
}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)


def client_folders(root):
    text = (root / "client" / "CMakeLists.txt").read_text(encoding="utf-8")
    block = re.search(r"set\(client_folders\s+(.*?)\)", text, re.DOTALL).group(1)
    words = [line.split("#")[0].split() for line in block.splitlines()]
    pairs = [word for line in words for word in line]
    return pairs[0::2]


def folder_files(root, folder):
    path = root / folder
    return sorted(p for p in path.iterdir() if p.suffix in (".cpp", ".h") and p.is_file())


def resolve(root, folders, including, name):
    own = including.parent / name
    if own.is_file():
        return None  # its own folder (or below it)
    for index, folder in enumerate(folders):
        if (root / folder / name).is_file():
            return index
    return None  # a library below the client


def violations(root):
    folders = client_folders(root)
    found = []
    for index, folder in enumerate(folders):
        for path in folder_files(root, folder):
            for name in INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace")):
                target = resolve(root, folders, path, name)
                if target is not None and target > index:
                    found.append((folder, path.relative_to(root), name, folders[target]))
    return found


def allowed(folder, target):
    targets = EXCEPTIONS.get(folder, "").split()
    return "*" in targets or target in targets


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    found = violations(root)
    against = [edge for edge in found if not allowed(edge[0], edge[3])]
    for folder, path, name, target in against:
        print(f"{path}: includes {name} of {target}, which comes after {folder}")
    used = {(edge[0], edge[3]) for edge in found}
    for folder, targets in sorted(EXCEPTIONS.items()):
        for target in sorted(set(targets.split()) - {"*"}):
            if (folder, target) not in used:
                print(f"note: {folder} no longer includes {target}; drop it from EXCEPTIONS")
    return 1 if against else 0


if __name__ == "__main__":
    sys.exit(main())
