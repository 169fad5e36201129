#pragma once
// Loads the definition of the data interface a data source refers to, for
// a designer opening the settings of a field or procedure. When the load
// fails (the interface was deleted or renamed, its template is gone, the
// server fails) the loader shows the error in its modal dialog "加载数据接口"
// and lets the designer load again, pick another interface of the same
// kind in its place, or ignore the error. Main thread.

#include "OrviBizPageServiceView.h"

#include <cstdint>
#include <exception>
#include <memory>

class IOrviDataSpecSelectView;
class IOrviTemplateFuncInfo;
class QLabel;
class QPlainTextEdit;
class TOrviDataSpecCatalogManager;
class TOrviDataSpecDefine;
class TOrviDataSpecDefineManager;
class TOrviQueryFuncDataSrc;
class TOrviUserTemplate;

// tfsReplace: the designer picked another interface; the data source now
// names it. tfsIgnore: no definition.
enum TOrviTemplateFuncDefineGetState : std::uint8_t { tfsSucc, tfsReplace, tfsIgnore };

class TTemplateFuncDefineLoader : public TOrviBizPageServiceView
{
    Q_OBJECT
public:
    explicit TTemplateFuncDefineLoader(QWidget *AOwner = nullptr);
    ~TTemplateFuncDefineLoader() override;

    // Borrowed; they outlive the loader.
    void InitParam(TOrviUserTemplate *AOwnerTemplate, const TOrviBizPageService &ABizPageService,
                   TOrviDataSpecCatalogManager &ACatalogManager, TOrviDataSpecDefineManager &ADefineManager);
    // None (tfsSucc) without a data source; the definition belongs to the
    // definition cache or the template. ATitle heads the dialog.
    TOrviDataSpecDefine *GetTemplateFuncDefine(const QString &ATitle, TOrviQueryFuncDataSrc *ADataSrc,
                                               TOrviTemplateFuncDefineGetState &AGetState);

private:
    TOrviDataSpecDefine *LookUp(const TOrviQueryFuncDataSrc &ADataSrc) const;
    void ShowError(const QString &APrefix, const std::exception &E);
    void Reload();
    void Replace();
    void DoReplaceSelect(const IOrviTemplateFuncInfo &AFuncInfo);
    // Keeps a found definition with its state and closes with OK.
    void TryLoad(const QString &AFailPrefix, TOrviTemplateFuncDefineGetState AState);

    QLabel *FTitle = nullptr;
    QPlainTextEdit *FError = nullptr;
    std::unique_ptr<TOrviQueryFuncDataSrc> FCurDataSrcCopy;
    TOrviDataSpecDefine *FQueryResult = nullptr;
    TOrviDataSpecCatalogManager *FCatalogManager = nullptr;
    TOrviTemplateFuncDefineGetState FGetState = tfsSucc;
    TOrviDataSpecDefineManager *FDataSpecDefineManager = nullptr;
    TOrviUserTemplate *FOwnerTemplate = nullptr;
    std::unique_ptr<IOrviDataSpecSelectView> FSpecSelectView;
};
