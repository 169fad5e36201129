#pragma once
// Printing from client logic:
//
//   "print"    {"documentName": a text expression, "printList":
//              [{"viewAreaName", "pageNumberType": "Expression" or "Series",
//              "pageNumberExpression" (with "Expression")}], "printType":
//              "Sequence" or "UserCustom" (any case; otherwise UserCustom),
//              "printerLabel", "isNotShowDialog" (true when absent)}: the
//              areas the view has, on the printer of the label; the user
//              picks the areas and their first pages when there are several
//              and the type is UserCustom
//   "preview"  {"documentName", "previewList": [view area names]}: the
//              preview of one area the view has, picked by the user among
//              several
//
// A printer label is looked up in "LocalPrinter.conf" of the user's folder
// for the current server (TOrviLocalPrinterConfig), else taken as the
// printer's name; it must name a printer of the system. The default printer
// is current again after the print.

#include "OrviClientProcedure.h"
#include "OrviList.h"

#include <QtCore/QStringList>

#include <cstdint>
#include <memory>

class IOrviSessionInfo;

class TOrviLocalPrinterConfig
{
public:
    TOrviLocalPrinterConfig() = delete;
    static QString GetPrinterConfigFile(IOrviSessionInfo &ASessionInfo);
    // The printer of the label (section "printer", labels ignoring case);
    // false for an empty label, a missing file or label.
    static bool FindPrinter(IOrviSessionInfo &ASessionInfo, const QString &ALabel, QString &APrinter);
    // The printer of the label; raises "本地打印配置文件中未找到【%s】的打印机标签" when FindPrinter finds none.
    static QString GetPrinter(IOrviSessionInfo &ASessionInfo, const QString &ALabel);
};

enum TOrviPageNumberType : std::uint8_t { pntExpression, pntSeries };

class TOrviPrintItemConfig
{
public:
    QString ViewAreaName;
    TOrviPageNumberType PageNumberType = pntExpression;
    // A number expression: the area's first page.
    QString PageNumberExpression;

    plat::JsonPtr SaveToJson() const;
    void ReadFromJson(const plat::JsonPtr &AItemJson);
};

// Owns its items, in print order.
class TOrviPrintItemConfigManager : public TOrviList<TOrviPrintItemConfig>
{
public:
    // A new item with empty values, appended.
    TOrviPrintItemConfig &AddItem() { return *Add(std::make_unique<TOrviPrintItemConfig>()); }
};

// The base of the two kinds.
class TOrviPrintProcedure : public TOrviNoParamProcedure
{
public:
    QString DocumentName;

    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &AProcedureJson) override;
};

enum TOrviPrintType : std::uint8_t { ptSequence, ptUserCustom };

class TOrviPrintDefine : public TOrviProcedureKind<TOrviPrintDefine, TOrviPrintProcedure>
{
public:
    QString PrinterLabel;
    TOrviPrintType PrintType = ptUserCustom;
    bool IsNotShowPrintDlg = true;
    TOrviPrintItemConfigManager PrintItemConfigList;

    QString ClassName() const override { return QStringLiteral("TOrviPrintDefine"); }
    QString GetName() const override { return QStringLiteral("print"); }
    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &AProcedureJson) override;
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};

class TOrviPreviewProcedure : public TOrviProcedureKind<TOrviPreviewProcedure, TOrviPrintProcedure>
{
public:
    QStringList PreviewItemList;

    QString ClassName() const override { return QStringLiteral("TOrviPreviewProcedure"); }
    QString GetName() const override { return QStringLiteral("preview"); }
    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &AProcedureJson) override;
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};
