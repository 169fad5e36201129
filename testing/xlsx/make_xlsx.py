#!/usr/bin/python3
"""Writes test workbooks that our own writer cannot make:
  openpyxl OUT   a workbook written by openpyxl with one of each thing the
                 bridge reads (values, formula, merge, pane,
                 hidden row and column, hidden sheet, active tab)
  colors OUT     a workbook written by openpyxl with theme colours with
                 tints, palette colours and a picture at C3
  shared OUT     a hand-made package with the shared formula A1*2 over B1:B3
                 and "A1"&'A1 x'!A1 over C1:C3
  outside OUT    a package whose relationships point outside the package
  bomb OUT       a sheet that inflates 2000-fold
  doctype OUT    a sheet with a DOCTYPE
  texts OUT      a hand-made package with texts real files hold: blanks
                 alone, blank rich runs, a plain text with runs after it,
                 shared-string and Boolean cells without a value, a time of
                 day alone in a date cell
  emptyvalues OUT  a hand-made package whose A1 is shared string 3 and whose
                 B1 to G1 hold empty <v/> elements of the types s, b, e, str,
                 n and none, H1 a shared-string cell without <v>; A2 to G2
                 formulas with empty <v/> elements of the types str,
                 inlineStr, str, n, b, e and none
  colruns OUT [N]  a sheet of N (500) <col> elements each over all 16384
                 columns, element i of width i + 1 (every tenth also hidden),
                 N merged areas over the whole sheet and N rows
  colmix OUT     overlapping, reversed, outside and bare <col> elements
  builtins OUT   a hand-made package whose cell styles name built-in number
                 formats by id alone, without <numFmt> elements, as Chinese
                 spreadsheet programs write them: row i holds the id in A
                 and 45356.5 (5 March 2024, noon) in B styled with that id
"""
import sys
import zipfile

CONTENT_TYPES = """<?xml version="1.0" encoding="UTF-8"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
</Types>"""
ROOT_RELS = """<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>
</Relationships>"""
WORKBOOK = """<?xml version="1.0" encoding="UTF-8"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"
 xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>"""
WORKBOOK_RELS = """<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>
<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="%s"/>
</Relationships>"""
SHEET = """<?xml version="1.0" encoding="UTF-8"?>
%s<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>%s</sheetData></worksheet>"""
SHARED_ROWS = """<row r="1"><c r="B1"><f t="shared" ref="B1:B3" si="0">A1*2</f></c>
<c r="C1"><f t="shared" ref="C1:C3" si="1">"A1"&amp;'A1 x'!A1</f></c></row>
<row r="2"><c r="B2"><f t="shared" si="0"/></c><c r="C2"><f t="shared" si="1"/></c></row>
<row r="3"><c r="B3"><f t="shared" si="0"/></c><c r="C3"><f t="shared" si="1"/></c></row>"""


TYPED_CONTENT = """<?xml version="1.0" encoding="UTF-8"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>
<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>
<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>
</Types>"""
TEXT_STRINGS = """<?xml version="1.0" encoding="UTF-8"?>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="4" uniqueCount="4">
<si><t>   </t></si>
<si><r><t>The</t></r><r><rPr><b/></rPr><t xml:space="preserve"> </t></r><r><t>quick</t></r><r><t>brown fox</t></r></si>
<si><t>plain</t><r><t xml:space="preserve"> run</t></r><rPh sb="0" eb="1"><t>ふ</t></rPh></si>
<si><t xml:space="preserve"> padded </t></si>
</sst>"""
TEXT_ROWS = """<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="s"><v>2</v></c>
<c r="D1" t="s"><v>3</v></c></row>
<row r="2"><c r="A2" t="s"/><c r="B2" t="b"/><c r="C2" t="d"><v>12:30:00</v></c>
<c r="D2" t="inlineStr"><is><t> </t></is></c></row>"""


EMPTY_VALUE_ROWS = """<row r="1"><c r="A1" t="s"><v>3</v></c><c r="B1" t="s"><v/></c><c r="C1" t="b"><v/></c>
<c r="D1" t="e"><v/></c><c r="E1" t="str"><v></v></c><c r="F1" t="n"><v/></c><c r="G1"><v/></c>
<c r="H1" t="s"/></row>
<row r="2"><c r="A2" t="str"><f>""</f><v/></c><c r="B2" t="inlineStr"><f>""</f><v/></c>
<c r="C2" t="str"><f>IF(A1="","",A1)</f><v></v></c><c r="D2" t="n"><f>1+1</f><v/></c>
<c r="E2" t="b"><f>TRUE()</f><v/></c><c r="F2" t="e"><f>1/0</f><v/></c><c r="G2"><f>1+2</f><v/></c></row>"""


def empty_values(zf):
    zf.writestr("xl/worksheets/sheet1.xml", SHEET % ("", EMPTY_VALUE_ROWS))
    zf.writestr("xl/sharedStrings.xml", TEXT_STRINGS)


def texts(zf):
    zf.writestr("xl/worksheets/sheet1.xml", SHEET % ("", TEXT_ROWS))
    zf.writestr("xl/sharedStrings.xml", TEXT_STRINGS)


def package(out, sheet, strings_target="sharedStrings.xml", extra=None):
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as zf:
        zf.writestr("[Content_Types].xml", TYPED_CONTENT if extra is texts else CONTENT_TYPES)
        zf.writestr("_rels/.rels", ROOT_RELS)
        zf.writestr("xl/workbook.xml", WORKBOOK)
        zf.writestr("xl/_rels/workbook.xml.rels", WORKBOOK_RELS % strings_target)
        if extra:
            extra(zf)
        else:
            zf.writestr("xl/worksheets/sheet1.xml", sheet)


def with_openpyxl(out):
    import openpyxl
    book = openpyxl.Workbook()
    ws = book.active
    ws.title = "Values"
    ws["A1"] = 3
    ws["A2"] = "text\r"
    ws["A3"] = True
    ws["A4"] = "=1/0"
    ws["A5"] = "=SUM(A1:A2)"
    ws.merge_cells("B2:C3")
    ws.freeze_panes = "B2"
    ws.row_dimensions[4].hidden = True
    ws.column_dimensions["D"].hidden = True
    hidden = book.create_sheet("Hidden")
    hidden.sheet_state = "hidden"
    book.create_sheet("Last")
    book.active = 2
    book.save(out)


def with_colors(out):
    import io
    import openpyxl
    from openpyxl.drawing.image import Image
    from openpyxl.styles import Color, Font, PatternFill
    from PIL import Image as PilImage
    book = openpyxl.Workbook()
    ws = book.active
    ws["A1"].font = Font(color=Color(theme=4, tint=0.3999755851924192))
    ws["A2"].font = Font(color=Color(theme=1, tint=0.5))
    ws["A3"].fill = PatternFill("solid", fgColor=Color(theme=0, tint=-0.05))
    ws["A4"].font = Font(color=Color(indexed=10))
    for cell in ("A1", "A2", "A3", "A4"):
        ws[cell] = 1
    png = io.BytesIO()
    PilImage.new("RGB", (40, 30), (255, 0, 0)).save(png, "PNG")
    ws.add_image(Image(png), "C3")
    book.save(out)


def bomb(zf):
    with zf.open("xl/worksheets/sheet1.xml", "w") as entry:
        entry.write(b"<worksheet>")
        chunk = b" " * (1 << 20)
        for _ in range(40):
            entry.write(chunk)
        entry.write(b"</worksheet>")


def col_runs(count):
    cols = "".join('<col min="1" max="16384" width="%d"%s/>' % (i + 1, ' hidden="1"' if i % 10 == 0 else "")
                   for i in range(count))
    rows = "".join('<row r="%d" ht="%d" customHeight="1"/>' % (1048576 - i, i % 50 + 1) for i in reversed(range(count)))
    merges = '<mergeCell ref="A1:XFD1048576"/>' * count
    return ("""<?xml version="1.0" encoding="UTF-8"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><cols>%s</cols>
<sheetData>%s</sheetData><mergeCells count="%d">%s</mergeCells></worksheet>""" % (cols, rows, count, merges))


COL_MIX = """<?xml version="1.0" encoding="UTF-8"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><cols>
<col min="1" max="10" width="5"/><col min="3" max="4" width="9" hidden="1"/><col min="4" max="6" hidden="0"/>
<col min="9" max="12" width="2"/><col min="20000" max="20001" width="7"/><col min="7" max="3" width="8"/>
<col width="3"/></cols><sheetData/></worksheet>"""


BUILTIN_IDS = [0, 2, 14, 22] + list(range(27, 37)) + list(range(50, 59))
STYLED_CONTENT = TYPED_CONTENT.replace(
    "</Types>", '<Override PartName="/xl/styles.xml" '
    'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>\n</Types>')
STYLED_WORKBOOK_RELS = WORKBOOK_RELS.replace(
    "</Relationships>", '<Relationship Id="rId3" '
    'Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>\n'
    "</Relationships>")


def builtins(out):
    xfs = "".join('<xf numFmtId="%d" fontId="0" fillId="0" borderId="0" applyNumberFormat="1"/>' % i
                  for i in BUILTIN_IDS)
    styles = ("""<?xml version="1.0" encoding="UTF-8"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<fonts count="1"><font><sz val="11"/><name val="宋体"/></font></fonts>
<fills count="2"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill></fills>
<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>
<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>
<cellXfs count="%d">%s</cellXfs></styleSheet>""" % (len(BUILTIN_IDS), xfs))
    rows = "".join('<row r="%d"><c r="A%d"><v>%d</v></c><c r="B%d" s="%d"><v>45356.5</v></c></row>'
                   % (i + 1, i + 1, fmt, i + 1, i) for i, fmt in enumerate(BUILTIN_IDS))
    strings = '<?xml version="1.0" encoding="UTF-8"?>\n<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"/>'
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as zf:
        zf.writestr("[Content_Types].xml", STYLED_CONTENT)
        zf.writestr("_rels/.rels", ROOT_RELS)
        zf.writestr("xl/workbook.xml", WORKBOOK)
        zf.writestr("xl/_rels/workbook.xml.rels", STYLED_WORKBOOK_RELS % "sharedStrings.xml")
        zf.writestr("xl/styles.xml", styles)
        zf.writestr("xl/sharedStrings.xml", strings)
        zf.writestr("xl/worksheets/sheet1.xml", SHEET % ("", rows))


def main():
    mode, out = sys.argv[1], sys.argv[2]
    if mode == "openpyxl":
        with_openpyxl(out)
    elif mode == "colors":
        with_colors(out)
    elif mode == "shared":
        package(out, SHEET % ("", SHARED_ROWS))
    elif mode == "outside":
        package(out, SHEET % ("", SHARED_ROWS), "../../../../outside.bin")
    elif mode == "bomb":
        package(out, None, extra=bomb)
    elif mode == "texts":
        package(out, None, extra=texts)
    elif mode == "emptyvalues":
        package(out, None, extra=empty_values)
    elif mode == "colruns":
        package(out, col_runs(int(sys.argv[3]) if len(sys.argv) > 3 else 500))
    elif mode == "colmix":
        package(out, COL_MIX)
    elif mode == "builtins":
        builtins(out)
    elif mode == "doctype":
        package(out, SHEET % ('<!DOCTYPE worksheet [<!ENTITY x "y">]>', "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"))


if __name__ == "__main__":
    main()
