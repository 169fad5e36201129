#pragma once
// Helpers of the form layout tests: a form layout over a plain parent
// widget, style streams written as a designer saves them, and small layouts
// that tests register under the space layout names.

#include "GxCustomDataGrid.h"
#include "OrviDataGrid.h"
#include "OrviFormContent.h"
#include "OrviFormGridManager.h"
#include "OrviFormLayout.h"
#include "OrviFormLayoutConfig.h"
#include "OrviFormStyleFile.h"
#include "OrviSheetInfo.h"
#include "SheetRegistration.h"

#include <QtCore/QBuffer>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

namespace formlayouttest {

inline void RegisterAll()
{
    RegisterSheetClasses();
    RegisterSheetInfoKinds();
    RegisterFormContentLayouts();
}

// The parent comes first: the form layout is made over it.
struct TLayoutParent
{
    QWidget Parent;
};

class TParentFormLayout : public TLayoutParent, public TOrviFormLayout
{
public:
    explicit TParentFormLayout(bool AIsDesignTime) : TOrviFormLayout(&Parent, AIsDesignTime)
    {
        Parent.resize(800, 600);
    }
    QWidget *GetContentParent() override { return &Parent; }
};

// A layout of its own type that tests register under a space layout's name.
class TSpaceLikeLayout : public TOrviFormContent
{
public:
    TSpaceLikeLayout(QWidget *AOwner, bool AIsDesignTime, QString AType)
        : TOrviFormContent(AOwner, AIsDesignTime), FType(std::move(AType))
    {
    }
    QString LayoutType() const override { return FType; }
    void Build(const plat::JsonPtr &AData) override { BuiltFrom = AData ? AData->AsJson() : QString(); }
    void InitDef() override
    {
        ++InitDefs;
        CreateGrid(QStringLiteral("main"), TOrviDataGridSheetInfo::GetSheetType());
    }

    QString BuiltFrom;
    int InitDefs = 0;

private:
    QString FType;
};

inline void RegisterSpaceLikeLayouts()
{
    for (const char *type : {"treeSpace", "panel"})
        for (const bool design : {true, false})
            TOrviFormContentRegister::Register(QString::fromLatin1(type), design,
                                               [type, design](QWidget *AOwner) {
                                                   return std::make_unique<TSpaceLikeLayout>(
                                                       AOwner, design, QString::fromLatin1(type));
                                               });
}

// A style stream of one 8 × 6 sheet per name, docked under its name, with
// AType and AData in the configuration, then a browser sheet per name of
// ABrowsers. AShape changes each grid before it is written, ASheet each
// grid's sheet info.
inline QByteArray StyleStream(const QString &AType, const QStringList &ASheets = {QStringLiteral("main")},
                              const plat::JsonPtr &AData = {},
                              const std::function<void(TGxCustomDataGrid &)> &AShape = {},
                              const std::function<void(TOrviGridExInfo &)> &ASheet = {},
                              const QStringList &ABrowsers = {})
{
    QWidget parent;
    TOrviFormGridManager manager(&parent);
    TOrviFormLayoutConfig config;
    config.Content().SetLayoutType(AType);
    config.Content().SetLayoutData(AData);
    for (const QString &name : ASheets) {
        TOrviDataGrid &grid = *manager.AddDataSheet();
        grid.setObjectName(name);
        grid.SetColCount(6);
        grid.SetRowCount(8);
        grid.SetFixedRowCount(1);
        grid.SetFixedColCount(1);
        if (AShape)
            AShape(grid);
        auto *info = config.GetContentSheetInfoList().AddSheetExInfo(TOrviDataGridSheetInfo::GetSheetType(), name,
                                                                     name);
        info->SetDockerName(name);
        if (ASheet)
            ASheet(static_cast<TOrviGridExInfo &>(*info));
    }
    for (const QString &name : ABrowsers)
        config.GetContentSheetInfoList()
            .AddSheetExInfo(TOrviBrowserSheetInfo::GetSheetType(), name, name)
            ->SetDockerName(name);
    TOrviFormStyleFile file;
    file.Write(manager, config);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    file.SaveToStream(buffer);
    return bytes;
}

inline TOrviFormContent *Load(TOrviFormLayout &ALayout, const QByteArray &ABytes)
{
    QBuffer buffer;
    buffer.setData(ABytes);
    buffer.open(QIODevice::ReadOnly);
    return ALayout.LoadFromStream(buffer);
}

} // namespace formlayouttest
