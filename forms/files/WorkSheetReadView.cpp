/*
 * Runs every sheet choice through one sequence, ExecuteClass: create the view, open the file,
 * settle the index, read the sheet. The subclasses answer these steps by forwarding to the one
 * reader each of them holds, so the base class knows the file formats only in Get. The .xls and
 * .qgs views create their reader in OpenFile, so their other calls must come after it; the .xlsx
 * view has its helper from construction on. A sheet is named by its index throughout, and the row
 * in the list is that index.
 */
#include "WorkSheetReadView.h"

#include "GxGridExcelRW.h"
#include "GxIntfPtr.h"
#include "OrviDlgButtonPanel.h"
#include "OrviExcelXlsxHelper.h"
#include "OrviFormStyleFile.h"
#include "OrviMessageLayer.h"

#include <Exception.h>

#include <QtCore/QFileInfo>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace WorkSheetReadViewP {

// The .xlsx helper reports through return codes while the view's methods return plain values, so a
// code other than GxS_OK has to leave as an exception.
void CheckXlsxCode(std::int32_t ACode)
{
    if (ACode != GxS_OK)
        throw Exception(QStringLiteral("Excel文件无效或已损坏"));
}

} // namespace WorkSheetReadViewP

TWorkSheetReadView::TWorkSheetReadView(QWidget *AOwner) : TApiView(AOwner)
{
    setWindowTitle(QStringLiteral("表格选择"));
    setFixedSize(289, 286);
    CreateControls();
}

TWorkSheetReadView::~TWorkSheetReadView() = default;

void TWorkSheetReadView::CreateControls()
{
    auto *layout = new QVBoxLayout(this);
    // The label and the list have the view as parent and are deleted with it by Qt, so lstWorkBook
    // stays a plain pointer.
    auto *lbl1 = new QLabel(QStringLiteral("请选择指定表格："), this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    layout->addWidget(lbl1);
    lstWorkBook = new QListWidget(this);
    lstWorkBook->setObjectName(QStringLiteral("lstWorkBook"));
    layout->addWidget(lstWorkBook, 1);
    pnl1 = new TOrviDlgButtonPanel(this, QStringLiteral("pnl1"));
    btnOK = pnl1->AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    btnCancel = pnl1->AddButton(QStringLiteral("btnCancel"), QStringLiteral("取消"));
    layout->addWidget(pnl1);
    // OK and the double click share AcceptSelected, so neither can close the dialog with mrOk
    // while no row is current.
    connect(btnOK, &QPushButton::clicked, this, [this] { AcceptSelected(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(lstWorkBook, &QListWidget::itemDoubleClicked, this, [this] { AcceptSelected(); });
}

// Without a chosen line there is no sheet to hand on.
void TWorkSheetReadView::AcceptSelected()
{
    // currentRow is -1 when no row is current; the dialog then simply stays open.
    if (lstWorkBook->currentRow() >= 0)
        done(mrOk);
}

// Writes ASheetIndex only on the paths that return true.
bool TWorkSheetReadView::ChooseSheet(int &ASheetIndex)
{
    const int count = SheetCount();
    if (count == 1) {
        ASheetIndex = 0;
        return true;
    }
    if (count <= 0)
        return false;
    // Rows left from an earlier call would shift the new ones, and a row would no longer equal its
    // sheet index.
    lstWorkBook->clear();
    for (int i = 0; i < count; ++i)
        lstWorkBook->addItem(GetSheetName(i));
    // With row 0 current from the start, pressing OK at once takes the first sheet.
    lstWorkBook->setCurrentRow(0);
    if (!ShowDlg())
        return false;
    // The rows were added in index order, so the third line gives 2 without a search by name, and
    // sheets with equal names stay apart.
    ASheetIndex = lstWorkBook->currentRow();
    return true;
}

bool TWorkSheetReadView::ExecuteClass(TWorkSheetReadViewClass AClass, const QString &AFileName,
                                      TGxCustomGrid *AReadGrid, int &ASheetIndex)
{
    const std::unique_ptr<TWorkSheetReadView> view = AClass();
    view->OpenFile(AFileName);
    // The index stays in a local until the sheet has been read, so a cancelled choice or a reader
    // that raises leaves the caller's value as it was.
    int index = -1;
    if (!view->ChooseSheet(index))
        return false;
    if (AReadGrid)
        view->ReadSheet(*AReadGrid, index);
    ASheetIndex = index;
    return true;
}

bool TWorkSheetReadView::Execute(const QString &AFileName, TGxCustomGrid *AReadGrid, int &ASheetIndex)
{
    const QString suffix = QFileInfo(AFileName).suffix();
    // suffix() gives what follows the last dot, without the dot that Get expects: "book.v2.XLSX"
    // becomes ".XLSX". A name without a suffix stays empty and gets the default view.
    const QString ext = suffix.isEmpty() ? QString() : u'.' + suffix;
    return ExecuteClass(Get(ext, TOrviExcelSheetReadView::Class()), AFileName, AReadGrid, ASheetIndex);
}

bool TWorkSheetReadView::Execute(const QString &AFileName, TGxCustomGrid *AReadGrid)
{
    int index = -1;
    return Execute(AFileName, AReadGrid, index);
}

bool TWorkSheetReadView::Execute(const QString &AFileName, int &ASheetIndex)
{
    return Execute(AFileName, nullptr, ASheetIndex);
}

TWorkSheetReadViewClass TWorkSheetReadView::Get(const QString &AFileExt, TWorkSheetReadViewClass ADef)
{
    const auto is = [&AFileExt](QStringView AExt) { return AFileExt.compare(AExt, Qt::CaseInsensitive) == 0; };
    if (is(u".xls"))
        return TOrviExcelSheetReadView::Class();
    if (is(u".xlsx"))
        return TOrviExcelXlsxSheetReadView::Class();
    if (is(u".qgs"))
        return TOrviQGSSheetReadView::Class();
    return ADef;
}

TOrviExcelSheetReadView::TOrviExcelSheetReadView() = default;

// Defined here because the header only declares the reader, and unique_ptr must see the whole type
// to delete it.
TOrviExcelSheetReadView::~TOrviExcelSheetReadView() = default;

void TOrviExcelSheetReadView::OpenFile(const QString &AFileName)
{
    FExcelRW = std::make_unique<TGxGridExcelRW>();
    FExcelRW->Open(AFileName);
}

int TOrviExcelSheetReadView::SheetCount()
{
    return FExcelRW->SheetCount();
}

void TOrviExcelSheetReadView::ReadSheet(TGxCustomGrid &AGrid, int ASheetIndex)
{
    FExcelRW->ReadSheet(AGrid, ASheetIndex, -1, -1);
}

QString TOrviExcelSheetReadView::GetSheetName(int AIndex)
{
    return FExcelRW->GetSheetName(AIndex);
}

TOrviExcelXlsxSheetReadView::TOrviExcelXlsxSheetReadView()
    : FExcel2007Helper(std::make_unique<TOrviExcelXlsxHelper>())
{
}

TOrviExcelXlsxSheetReadView::~TOrviExcelXlsxSheetReadView() = default;

void TOrviExcelXlsxSheetReadView::OpenFile(const QString &AFileName)
{
    FExcel2007Helper->LoadFromFile(AFileName);
}

int TOrviExcelXlsxSheetReadView::SheetCount()
{
    int count = 0;
    // Checked before the count is used: a failure passed on as 0 sheets would make ChooseSheet
    // answer a quiet false, as if the workbook were merely empty.
    WorkSheetReadViewP::CheckXlsxCode(FExcel2007Helper->GetSheetCount(count));
    return count;
}

void TOrviExcelXlsxSheetReadView::ReadSheet(TGxCustomGrid &AGrid, int ASheetIndex)
{
    FExcel2007Helper->ReadSheet(AGrid, ASheetIndex, -1, -1);
}

QString TOrviExcelXlsxSheetReadView::GetSheetName(int AIndex)
{
    QString name;
    WorkSheetReadViewP::CheckXlsxCode(FExcel2007Helper->GetSheetName(AIndex, name));
    return name;
}

// The style file with its sheet names in reach of the view.
class TOrviQGSSheetReadView::TStyleFile : public TOrviFormStyleFile
{
public:
    using TOrviFormStyleFile::GetSheetName;
};

TOrviQGSSheetReadView::TOrviQGSSheetReadView() = default;

// TStyleFile is complete only in this file, so the code that deletes it must stand here, below the
// class.
TOrviQGSSheetReadView::~TOrviQGSSheetReadView() = default;

void TOrviQGSSheetReadView::OpenFile(const QString &AFileName)
{
    FStyleFile = std::make_unique<TStyleFile>();
    FStyleFile->Open(AFileName);
}

int TOrviQGSSheetReadView::SheetCount()
{
    return FStyleFile->SheetCount();
}

void TOrviQGSSheetReadView::ReadSheet(TGxCustomGrid &AGrid, int ASheetIndex)
{
    FStyleFile->ReadWorkBook(AGrid, ASheetIndex, true);
}

QString TOrviQGSSheetReadView::GetSheetName(int AIndex)
{
    return FStyleFile->GetSheetName(AIndex);
}
