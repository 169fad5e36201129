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
    # The form persister and the business view host every kind of form.
    "model/forms": "design/logic design/template forms/chart forms/extra forms/files forms/filler "
                   "forms/filters forms/grid forms/layout forms/trees forms/util forms/view lists/folders "
                   "lists/formlist lists/navigation logic/analysers logic/controls logic/devices logic/formula "
                   "logic/procedures model/services net/views query/select",
    # The services open folder pages and answer through the net views.
    "model/services": "lists/folders net/views",
    # Form actions run procedures on grids and open shape forms.
    "net/views": "ShapeComponents/orviShapeForm design/template forms/grid forms/trees forms/util "
                 "logic/controls logic/formula logic/procedures",
    # The file layer reads and writes the grid's cells; the save conflict
    # dialog still lives in workflow.
    "forms/files": "forms/grid forms/util workflow",
    # The Excel bridge fills grids and opens form lists.
    "forms/excel": "forms/grid forms/util forms/view lists/formlist",
    # Cell utilities work on the grid and its trees.
    "forms/util": "forms/grid forms/trees",
    # The procedure kinds create their controls, devices and procedures.
    "logic/formula": "logic/controls logic/devices logic/procedures",
    "logic/controls": "logic/procedures",
    "logic/analysers": "forms/filler forms/grid logic/devices logic/procedures",
    "logic/devices": "forms/grid",
    # Procedures open selection dialogs, lists and files on the form.
    "logic/procedures": "design/template forms/extra forms/grid lists/files lists/formlist query/select",
    # The expression editor uses the shell views' tree.
    "logic/expression": "shell/views",
    # Shape forms reuse the designers' dialogs and the grid.
    "ShapeComponents/orviShapeForm": "admin/pickers admin/shapeform design/logic design/template forms/grid",
    # Charts and form panels use the shared dialog bases of design/template.
    "pivotchart": "design/template forms/trees",
    # The drop-down list saves its rows with the form list's workbook export.
    "forms/grid": "lists/formlist query/select",
    "forms/extra": "design/template",
    "forms/trees": "shell/views",
    "forms/filters": "shell/views",
    "forms/layout": "design/template",
    "forms/filler": "query/select",
    "forms/view": "lists/formlist",
    "shell/views": "design/template",
    "lists/files": "lists/folders",
    "lists/formlist": "design/template lists/files query/select",
    "lists/folders": "design/template query/select",
    # The query designer picks data interfaces and privileges.
    "query/design": "admin/privilege design/data design/template",
    # The workflow designer picks users, roles and data fields.
    "workflow": "admin/org admin/privilege admin/role admin/user design/data design/logic design/template",
    # The designers share their pickers both ways.
    "design/template": "design/data design/logic",
    "design/logic": "admin/pickers design/data",
    # The administration page opens each of its sub-folders' views.
    "admin": "admin/dashboard admin/foreign admin/org admin/privilege admin/role admin/services "
             "admin/shapeform admin/user",
    "admin/org": "admin/pickers admin/role",
    "admin/user": "admin/role",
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
