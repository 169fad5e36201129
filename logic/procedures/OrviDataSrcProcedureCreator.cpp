/*
 * Picks the procedure class for a data source definition and makes the procedure, over either a
 * copy of the definition or the definition itself. Both creators go through ProcedureClassOf,
 * which treats data-interface sources on its own and looks the others up in the shared map.
 * RegisterDataSrcProcedures has to fill that map before the first lookup.
 */
#include "OrviDataSrcProcedureCreator.h"

#include "OrviConstantDataSrcProcedure.h"
#include "OrviDataSrcDefine.h"
#include "OrviExcelDataSrcProcedure.h"
#include "OrviException.h"
#include "OrviNewFormProcedure.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviUploadFileProcedure.h"

TOrviDataSrcProcedureMapList &TOrviDataSrcProcedureMapList::Instance()
{
    static TOrviDataSrcProcedureMapList instance;
    return instance;
}

void TOrviDataSrcProcedureMapList::AddItem(std::type_index ADataSrcClass, const QString &ASrcType,
                                           TOrviDataSrcProcedureClass AProcedureClass)
{
    // The size before the push is the slot of the new entry. Registering a class twice keeps both
    // entries: the lookup by class then gives the later one, the lookup by kind word the earlier.
    FIndexOfClass.insert_or_assign(ADataSrcClass, FEntries.size());
    FEntries.push_back({ADataSrcClass, ASrcType, std::move(AProcedureClass)});
}

std::vector<std::pair<std::type_index, QString>> TOrviDataSrcProcedureMapList::Rows() const
{
    std::vector<std::pair<std::type_index, QString>> rows;
    for (const TEntry &entry : FEntries)
        rows.emplace_back(entry.DataSrcClass, entry.ProcedureClass.ClassName);
    return rows;
}

const TOrviDataSrcProcedureClass *TOrviDataSrcProcedureMapList::FindProcedureClass(std::type_index ADataSrcClass) const
{
    const auto found = FIndexOfClass.find(ADataSrcClass);
    // Points into FEntries, so a later AddItem may invalidate the result.
    return found == FIndexOfClass.end() ? nullptr : &FEntries[found->second].ProcedureClass;
}

const TOrviDataSrcProcedureClass *TOrviDataSrcProcedureMapList::FindProcedureClass(const QString &ADataSrcType) const
{
    for (const TEntry &entry : FEntries)
        if (entry.SrcType.compare(ADataSrcType, Qt::CaseInsensitive) == 0)
            return &entry.ProcedureClass;
    return nullptr;
}

const TOrviDataSrcProcedureClass &TOrviDataSrcProcedureCreator::ProcedureClassOf(const TOrviDataSrcDefine &ADataSrc)
{
    if (ADataSrc.SrcType().compare(TOrviQueryFuncDataSrc::SrcTypeWord(), Qt::CaseInsensitive) == 0) {
        // The kind word promises this class; a definition using the word without deriving from it
        // makes the cast throw std::bad_cast.
        const TOrviDataSpecType type = dynamic_cast<const TOrviQueryFuncDataSrc &>(ADataSrc).GetDataSpecType();
        if (type != lrtListSelect)
            RaiseOrviErrorFmt(QStringLiteral("还未支持数据接口([%1])的数据源，请联系开发人员检查!"),
                              EnumToName(OrviDataSpecTypeNames, type));
        static const TOrviDataSrcProcedureClass listSelect =
            TOrviDataSrcProcedureClass::Of<TOrviListSelectFuncDataSrcProcedure>();
        return listSelect;
    }
    // On a reference to a polymorphic object, typeid gives the actual class, so a subclass of a
    // registered definition needs an entry of its own.
    const TOrviDataSrcProcedureClass *found = TOrviDataSrcProcedureMapList::Instance().FindProcedureClass(typeid(ADataSrc));
    if (!found)
        RaiseOrviErrorFmt(QStringLiteral("还未支持对数据源定义类型[%1]，请联系开发人员检查!"), ADataSrc.SrcType());
    return *found;
}

std::unique_ptr<TOrviDataSrcProcedure> TOrviDataSrcProcedureCreator::CreateSrcCopyProdure(const TOrviDataSrcDefine *ADataSrc)
{
    return ADataSrc ? ProcedureClassOf(*ADataSrc).CreateByAssign(*ADataSrc) : nullptr;
}

std::unique_ptr<TOrviDataSrcProcedure> TOrviDataSrcProcedureCreator::CreateSrcProdure(TOrviDataSrcDefine *ADataSrc)
{
    // Takes a non-const definition because the procedure works on it directly, whereas the copying
    // creator above just reads it.
    return ADataSrc ? ProcedureClassOf(*ADataSrc).CreateByDataSrc(*ADataSrc) : nullptr;
}

void RegisterDataSrcProcedures(TOrviDataSrcProcedureMapList &AMapList)
{
    // Each pair supplies the definition class as key, its SrcTypeWord and the procedure class; the
    // procedure needs a default constructor and one taking a definition.
    AMapList.AddItem<TOrviNewFormToolCmd, TOrviNewFormProcedure>();
    AMapList.AddItem<TOrviOpenFormToolCmd, TOrviOpenFormProcedure>();
    AMapList.AddItem<TOrviUploadFileDataSrcDefine, TOrviUploadFileProcedure>();
    AMapList.AddItem<TOrviClipboardData, TOrviCliboardSrcProcedure>();
    AMapList.AddItem<TOrviSelfData, TOrviSelfSrcProcedure>();
    AMapList.AddItem<TOrviEventDataSrcDefine, TOrviEventDataSrcProcedure>();
    AMapList.AddItem<TOrviMessageDlgDataSrcDefine, TOrviMessageDlgProcedure>();
    AMapList.AddItem<TOrviExcelDataSrcDefine, TOrviExcelDataSrcDefineProcedure>();
}
