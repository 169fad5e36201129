#include "OrviUserFormListHabit.h"

#include "FileLog.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "OrviColumnFieldMap.h"
#include "OrviDevHabit.h"
#include "OrviException.h"
#include "OrviFieldMap.h"
#include "OrviNameHelper.h"
#include "OrviTableMap.h"
#include "OrviUserHabit_p.h"
#include "OvriUserFormHabit.h"

#include <IniFile.h>

#include <QtCore/QFile>
#include <QtCore/QSaveFile>

#include <algorithm>
#include <array>
#include <vector>

namespace {

const QString DataSpecSection = QStringLiteral("DataSpecSelectView");
const QString DataSpecKey = QStringLiteral("IsQueryEditDataSpecInTemplate");

QString Extension(TOrviFormListHabitType AKind)
{
    static const std::array<QString, 5> extensions{QStringLiteral(".ini"), QStringLiteral(".listspec"),
                                                   QStringLiteral(".query"), QStringLiteral(".marker"),
                                                   QStringLiteral(".form")};
    return extensions.at(std::size_t(AKind));
}

// Without the form runtime's set-up the column gets everything but its cell kind.
void PlainConvertColumn(TOrviFieldMap &AField, TGxDataGridColumn &AColumn)
{
    AColumn.SetTitle(AField.DisplayName());
    AColumn.ColName = AField.Caption();
    AColumn.Grid().SetColWidths(AColumn.ColIndex(), AField.Width);
    AColumn.Grid().SetColVisible(AColumn.ColIndex(), AField.Visible);
    SetOrviColumnFieldMap(AColumn, &AField);
}

TOrviConvertColumn &ConvertColumn()
{
    static TOrviConvertColumn convert = PlainConvertColumn;
    return convert;
}

class TGridUpdateBracket
{
public:
    explicit TGridUpdateBracket(TGxCustomGrid &AGrid) : FGrid(AGrid) { FGrid.BeginUpdate(); }
    ~TGridUpdateBracket() { FGrid.EndUpdate(); }
    TGridUpdateBracket(const TGridUpdateBracket &) = delete;
    TGridUpdateBracket &operator=(const TGridUpdateBracket &) = delete;

private:
    TGxCustomGrid &FGrid;
};

using TFieldMapList = std::vector<TOrviFieldMap *>;

TFieldMapList FieldMapsByColumn(const TOrviTableMap &ATableMap)
{
    TFieldMapList fields;
    for (const auto &field : ATableMap)
        fields.push_back(field.get());
    std::stable_sort(fields.begin(), fields.end(),
                     [](const TOrviFieldMap *A, const TOrviFieldMap *B) { return A->Col < B->Col; });
    return fields;
}

// A new last column for the field, shaped by the layout file's section.
void AddSavedColumn(TGxCustomDataGrid &AGrid, TOrviFieldMap &AField, const plat::TIniFile &AIni,
                    const QString &ASection, bool IgnoreHabitVisible)
{
    TOrviDataFieldMap shape;
    shape.BareSetCaption(AField.Caption());
    shape.SetFriendlyName(AField.FriendlyName());
    shape.SetFieldType(AField.FieldType());
    shape.FormatStr = AField.FormatStr;
    shape.Width = AIni.ReadInteger(ASection, QStringLiteral("width"), 0);
    shape.Visible = IgnoreHabitVisible
                        ? AField.Visible
                        : AField.Visible && AIni.ReadBool(ASection, QStringLiteral("visible"), false);
    const std::int32_t col = AGrid.ColCount();
    AGrid.SetColCount(col + 1);
    TGxDataGridColumn &column = AGrid.Columns(col);
    ConvertColumn()(shape, column);
    SetOrviColumnFieldMap(column, &AField);
}

// The saved fields in file order, each taken out of AFields.
void AddSavedColumns(TGxCustomDataGrid &AGrid, TFieldMapList &AFields, const QString &AFile,
                     bool IgnoreHabitVisible)
{
    const plat::TIniFile ini(AFile);
    for (const QString &section : ini.ReadSections()) {
        const QString name = ini.ReadString(section, QStringLiteral("name"), QString());
        const auto found = std::find_if(AFields.begin(), AFields.end(),
                                        [&name](const TOrviFieldMap *AField) { return AField->Name() == name; });
        if (found == AFields.end())
            continue;
        AddSavedColumn(AGrid, **found, ini, section, IgnoreHabitVisible);
        AFields.erase(found);
    }
}

// Each field at its own column (1 for none) when that lies inside the grid,
// else in a new last column: a table map that keeps its form positions
// (columns with gaps between them) leaves no column without a field.
void AddTemplateColumns(TGxCustomDataGrid &AGrid, const TFieldMapList &AFields)
{
    for (TOrviFieldMap *field : AFields) {
        std::int32_t col = std::max(field->Col, 1);
        if (col < AGrid.ColCount()) {
            AGrid.InsertCol(col, 1);
        } else {
            col = AGrid.ColCount();
            AGrid.SetColCount(col + 1);
        }
        TGxDataGridColumn &column = AGrid.Columns(col);
        ConvertColumn()(*field, column);
        SetOrviColumnFieldMap(column, field);
    }
}

QString PrinterSetFile(IOrviSessionInfo &ALogin, const QString &ATemplate)
{
    return OrviUserHabit::UserPath(ALogin) + QStringLiteral("PrintSetup/") + TOrviNameHelper::FixedFolderName(ATemplate)
           + QStringLiteral(".vorn");
}

} // namespace

QString TOrviUserFormListHabit::GetFormListHabitFolderPath(IOrviSessionInfo &ALogin, TOrviFormListHabitType)
{
    return OrviUserHabit::UserPath(ALogin) + QStringLiteral("FormList");
}

QString TOrviUserFormListHabit::GetFormListHabitFile(IOrviSessionInfo &ALogin, const QString &ATemplate,
                                                     TOrviFormListHabitType AKind)
{
    return OrviUserHabit::UserFolder(ALogin, QStringLiteral("FormList")) + TOrviNameHelper::FixedFolderName(ATemplate)
           + Extension(AKind);
}

void TOrviUserFormListHabit::DeleteFormListHabit(IOrviSessionInfo &ALogin, const QString &ATemplate,
                                                 TOrviFormListHabitType AKind)
{
    QFile::remove(GetFormListHabitFile(ALogin, ATemplate, AKind));
}

bool TOrviUserFormListHabit::IsQueryEditDataSpecInTemplate(IOrviSessionInfo &ALogin)
{
    return plat::TIniFile(TOvriUserFormHabit::UserFormIni(ALogin)).ReadBool(DataSpecSection, DataSpecKey, false);
}

void TOrviUserFormListHabit::SetQueryEditDataSpecInTemplate(IOrviSessionInfo &ALogin, bool AValue)
{
    plat::TIniFile ini(TOvriUserFormHabit::UserFormIni(ALogin));
    OrviUserHabit::CheckWritten(ini, ini.WriteBool(DataSpecSection, DataSpecKey, AValue));
}

void TOrviUserFormListHabit::InitConvertColumn(TOrviConvertColumn AConvert)
{
    ConvertColumn() = AConvert ? std::move(AConvert) : TOrviConvertColumn(PlainConvertColumn);
}

void TOrviUserFormListHabit::LoadFormListHabit(IOrviSessionInfo &ALogin, const QString &ATemplate,
                                               bool IgnoreHabitVisible, TOrviFormListHabitType AKind,
                                               TGxCustomDataGrid &AGrid, TOrviTableMap *ATableMap)
{
    if (AGrid.FixedRowCount() > 1 || !ATableMap)
        return;
    const TGridUpdateBracket bracket(AGrid);
    AGrid.SetColCount(AGrid.FixedColCount());
    TFieldMapList fields = FieldMapsByColumn(*ATableMap);
    const QString file = GetFormListHabitFile(ALogin, ATemplate, AKind);
    if (TOrviDevHabit::GetAllowLoadFormListHabit() && QFile::exists(file))
        AddSavedColumns(AGrid, fields, file, IgnoreHabitVisible);
    AddTemplateColumns(AGrid, fields);
    for (std::int32_t col = AGrid.FixedColCount(); col < AGrid.ColCount(); ++col) {
        if (TOrviFieldMap *field = OrviColumnFieldMap(AGrid.Columns(col)))
            field->Col = col;
    }
}

void TOrviUserFormListHabit::SaveFormListHabit(IOrviSessionInfo &ALogin, const QString &ATemplate,
                                               TOrviFormListHabitType AKind, TGxCustomDataGrid &AGrid)
{
    if (AGrid.FixedRowCount() > 1)
        return;
    plat::TIniFile ini(GetFormListHabitFile(ALogin, ATemplate, AKind), plat::TIniUpdate::OnRequest);
    // The old layout goes as a whole, and only once the new one is written.
    for (const QString &section : ini.ReadSections())
        ini.EraseSection(section);
    for (std::int32_t col = AGrid.FixedColCount(); col < AGrid.ColCount(); ++col) {
        TGxDataGridColumn &column = AGrid.Columns(col);
        const TOrviFieldMap *field = OrviColumnFieldMap(column);
        if (!field)
            continue;
        LogInfoFmt(QStringLiteral("FormGrid Col:%1 saved"), {column.Title()});
        const QString section = QStringLiteral("Col") + QString::number(col);
        ini.WriteString(section, QStringLiteral("name"), field->Name());
        ini.WriteInteger(section, QStringLiteral("width"), AGrid.ColWidths().SavedWidth(col));
        ini.WriteBool(section, QStringLiteral("visible"), AGrid.GetColVisible(col));
    }
    try {
        OrviUserHabit::CheckWritten(ini, ini.UpdateFile());
    } catch (const EOrviException &E) {
        LogErrorFmt(QStringLiteral("Save FormGrid Habit Error: %1"), {E.Message()});
        throw;
    }
}

bool TOrviUserFormListHabit::LoadPrinterSetFile(IOrviSessionInfo &ALogin, const QString &ATemplate,
                                                TGxCustomGrid &AGrid)
{
    const QString file = PrinterSetFile(ALogin, ATemplate);
    if (!QFile::exists(file))
        return false;
    AGrid.LoadFromFile(file, false);
    return true;
}

void TOrviUserFormListHabit::SavePrinterSetFile(IOrviSessionInfo &ALogin, const QString &ATemplate,
                                                TGxCustomGrid &AGrid)
{
    OrviUserHabit::UserFolder(ALogin, QStringLiteral("PrintSetup"));
    QSaveFile file(PrinterSetFile(ALogin, ATemplate));
    if (file.open(QIODevice::WriteOnly))
        AGrid.SaveToStream(file, true);
    if (!file.commit())
        throw EOrviException(QStringLiteral("无法写入文件 ") + file.fileName());
}
