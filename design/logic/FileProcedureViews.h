#pragma once
// The views of the file kinds: adding a file to the attachments, uploading
// files into the platform's file box, scanning a code with the camera, and
// importing forms of several templates from one workbook.
// The upload and camera views are data sources: their rows' table lists
// what the procedure hands to the following steps.

#include "NamedDataSrcConfigView.h"
#include "ToolProcedureViews.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QToolButton;
class QWidget;
class TOrviBatchImportFormFromExcelProcedure;
class TOrviCameraScanProcedure;
class TOrviTemplateNameSelectView;
class TOrviQueryFuncDataSrc;
class TOrviUploadFileProcedure;
class TVornDataGrid;

// "addAttachment": the default file (an expression) and the filter of the
// file dialog, picked from the common filters.
class TFileProcedureView : public TCaptionedProcedureView
{
public:
    explicit TFileProcedureView(QWidget *AOwner = nullptr);
    void InitProcedure(TOrviClientProcedure &AProcedure) override;

protected:
    void InitOwnView() override;
    void SaveOwn() override;

private:
    QLabel *lblDesc;
    QLineEdit *edtBtnFileName;
    QWidget *pnlFilter;
    QLineEdit *edtFilter;
};

// "uploadFile": the target folder is a path (an expression) or a folder the
// user picks in the tree of a directory-tree interface. A directory-tree
// choice made here stays the view's until Save hands it to the procedure.
class TUploadFileProcedureView : public TProcedureViewOf<TOrviUploadFileProcedure, TNamedDataSrcConfigView>
{
public:
    explicit TUploadFileProcedureView(QWidget *AOwner = nullptr);
    ~TUploadFileProcedureView() override;

    // A directory-tree choice in dynamic mode, else a path.
    bool CheckSave() override;
    QObject *Save() override;
    // The uploaded files' fields, made on first request.
    IOrviBizClass *GetDataSrcClass() override;

protected:
    void InnerInitView() override;

private:
    bool IsDynamicMode() const;
    void ApplyModeLayout();
    void PickFolderDataSrc();
    void ReplaceChoice(std::unique_ptr<TOrviQueryFuncDataSrc> AChoice);

    QRadioButton *rbFolderPath;
    QRadioButton *rbDynamic;
    QWidget *pnlFolderPath;
    QLineEdit *edtBtnFolderPath;
    QWidget *pnlDataSrc;
    QLineEdit *edtBtnDataSrc;
    QLineEdit *edtBtnFileSysName;
    QLineEdit *edtFileFilter;

    // The procedure's folder source or FOwnChoice; none while unchosen.
    TOrviQueryFuncDataSrc *FSelectDataSrc = nullptr;
    std::unique_ptr<TOrviQueryFuncDataSrc> FOwnChoice;
};

// "cameraScan": nothing to set; the kind's description and one field.
class TCameraScanProcedureView : public TProcedureViewOf<TOrviCameraScanProcedure, TNamedDataSrcConfigView>
{
public:
    explicit TCameraScanProcedureView(QWidget *AOwner = nullptr);

    // Keeps the caption as it was.
    QObject *Save() override;
    IOrviBizClass *GetDataSrcClass() override;

protected:
    void InnerInitView() override;

private:
    QPlainTextEdit *mmoDesc;
};

// "importMultiFormFromExcel": the workbook and the new forms' address
// parameters (expressions), the Excel filter, and the patterns that pick a
// sheet's template (one grid row each: pattern, template name). Save keeps
// the rows that have both, in row order.
class TBatchImportFormFromExcelProcedureView : public TCaptionedProcedureViewOf<TOrviBatchImportFormFromExcelProcedure>
{
public:
    explicit TBatchImportFormFromExcelProcedureView(QWidget *AOwner = nullptr);
    ~TBatchImportFormFromExcelProcedureView() override;

protected:
    void InitOwnView() override;
    void SaveOwn() override;

private:
    void CreateMatchPage();
    void PickTemplate(int ARow);
    void DeleteSelectedRows();
    void MoveSelectedRows(bool IsUp);

    QLineEdit *btnEdtFileName;
    QLineEdit *btnEdtUrlParam;
    TVornDataGrid *gridTemplateMath;
    QLineEdit *edtFilter;
    std::unique_ptr<TOrviTemplateNameSelectView> FTemplateSelectView;
};
