#pragma once
// Stores a local file as a new record of a folder's file template: a
// commit-new form of the template whose main table holds one new row of the
// record's columns, posted with the file as a multipart form ("formJson",
// "file") to the template's blank-form address. Any thread: it only uses
// the page's record and request path.

#include <QtCore/QString>

#include <functional>
#include <memory>

class TOrviDataRow;
class TOrviDataTable;
struct TOrviBizPageService;
struct TOrviNetWorkObserver;

// After a save: the saved main table, handed over, and its first row.
using TOrviNewFileDataRowProc = std::function<void(std::unique_ptr<TOrviDataTable> ATable, TOrviDataRow &ARow)>;

class TOrviFileFormHelper
{
public:
    TOrviFileFormHelper() = delete;

    // The record's main table has the text columns "orviId",
    // "m_folder_id", "m_folder_path", "m_name" (the file's name with its
    // extension), "m_url", "m_type" (its last extension without the dot),
    // "m_size" and "m_file_version". With ANewFormProc the answer updates
    // the form, its main table gains "m_file_id" (caption "文件ID", the saved
    // form's id) and goes to the callback; an answer without rows raises
    // "上传文件返回的记录为空，请联系开发人员检查！".
    static void NewFileForm(const TOrviBizPageService &ABizPageService, const QString &ASysFileTemplateName,
                            const QString &AFolderID, const QString &AFolderPath, const QString &AFullFileName,
                            const TOrviNewFileDataRowProc &ANewFormProc);
    static void NewFileForm(const TOrviBizPageService &ABizPageService, const QString &ASysFileTemplateName,
                            const QString &AFolderID, const QString &AFolderPath, const QString &AFullFileName,
                            const TOrviNetWorkObserver &AObserver, const TOrviNewFileDataRowProc &ANewFormProc);
};
