#pragma once
// Creates and prepares expression editors for the common cases. Dialogs
// made for a caller's variable are reused while the variable holds them.

#include "OrviExpressionManager.h"

class IOrviBizTemplate;
class QWidget;
class TExpressView;

class TOrviExpressViewBuilder
{
public:
    TOrviExpressViewBuilder() = delete;

    // Reuses the dialog in AExpressView after ClearSelectData(true), or
    // makes and initialises one. A preparation that fails is shown with
    // "创建表达式视图出错!", frees the dialog, empties the variable and
    // answers false.
    static bool BuildExpressView(QWidget *AOwner, const TOrviBizPageService &ABizpageService, bool IsShowParamNode,
                                 TExpressView *&AExpressView);
    static bool BuildExpressView(QWidget *AOwner, const TOrviBizPageService &ABizpageService, bool IsShowParamNode,
                                 TOrviExpressionType AExpressionType, TExpressView *&AExpressView);

    // A new dialog over one template, owned by the caller.
    static std::unique_ptr<TExpressView> CreateParamBindExpressView(QWidget *AOwner,
                                                                    const TOrviBizPageService &ABizPageService,
                                                                    IOrviBizTemplate &ASrcTemplate,
                                                                    bool IsOnlySrcMasterTable,
                                                                    TOrviExpressionType AExpressionType);
    static void UpdateDataSrcToExpressView(TExpressView &AExpressionView, const IOrviBizTemplate &ASrcTemplate,
                                           bool IsOnlySrcMasterTable, bool IsClearDataBeforeUpdate);
    static std::unique_ptr<TExpressView> CreateSelfFormExpressView(QWidget *AOwner,
                                                                   const TOrviBizPageService &ABizPageService,
                                                                   IOrviBizTemplate &ASelfFormTemplate,
                                                                   TOrviExpressionType AExpressionType,
                                                                   bool IsOnlySrcMasterTable = true);

private:
    static bool Prepare(QWidget *AOwner, const TOrviBizPageService &ABizpageService,
                        const std::function<void(TExpressView &)> &AInit, TExpressView *&AExpressView);
};
