#pragma once
// The template file (".qgt"): one form template with the sheet style of one
// grid, so that a template moves between systems as a single file. Layout,
// little-endian, no padding:
//
//   "orvi" (UTF-16LE, 8 bytes)  version u16 (1)  type length u16 (8)
//   "form" (UTF-16LE, 8 bytes)
//   template length i64  template: the template's JSON text enciphered with
//                        LocalDESEncrpt, its hexadecimal digits as UTF-16LE
//   style length i64     style: the grid's workbook stream, fixed cells included
//
// Nothing after the style is read. A file comes from outside: every length is
// checked against the bytes left before anything is allocated, and the
// cipher only obscures, so its content is never trusted. Each operation opens
// and closes the file itself; failures raise Exception (EOrviException for a
// wrong header, EFOpenError or EReadError from the file layer).

#include <QtCore/QString>

class TGxCustomGrid;
class TOrviUserTemplate;

class TOrviTemplateFilePerisister
{
public:
    TOrviTemplateFilePerisister() = delete;

    // Raises "模板对象为空" for a null template before the file is created;
    // an existing file is truncated.
    static void SaveTemplate(const QString &ASaveFile, const TOrviUserTemplate *ATemplate, TGxCustomGrid &AStyleFile);
    // Reads both sections before changing either target, so that a damaged
    // style section leaves the template and the grid as they were.
    static void LoadTemplate(const QString &ALoadFile, TOrviUserTemplate &ATemplate, TGxCustomGrid &AStyleFile);
    // The style section is never read.
    static void LoadTemplateDefine(const QString &ALoadFile, TOrviUserTemplate &ATemplate);
    // The template section is skipped without being deciphered.
    static void LoadStyle(const QString &ALoadFile, TGxCustomGrid &AStyleFile);

    // TemplateFileKey of [Settings] in the all-users Service.ini, by default
    // "QmTepoKvad47"; writers and readers that exchange files share it.
    static QString TemplateFileKey();
};
