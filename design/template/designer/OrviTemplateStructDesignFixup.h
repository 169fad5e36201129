#pragma once
// What the designer does around data interfaces before it shows a template:
// the structure fixup brings a user template up to the structure version
// this designer understands, and refuses a template whose source template
// has another structure version. Main thread.
//
// The upgrade is a chain of procedures keyed by the structure version each
// one produces: while some key is above the template's version, the lowest
// such procedure runs (ascending order), and each pass must raise the
// version, so the chain ends after at most one pass per procedure.

#include "OrviResourceRule.h"

#include <QtCore/QString>

#include <functional>
#include <map>
#include <memory>

class TOrviDataSpecHelper;
class TOrviDesignCustomTemplateStruct;
class TOrviRunSpecManager;
class TOrviUserTemplate;
struct TOrviFormClassInfo;

class TOrviCustomTemplateStructDesignFixup : public TOrviBizPageServiceWrapper
{
public:
    using TTemplateFixupProc = std::function<void(TOrviDesignCustomTemplateStruct &AStruct)>;

    TOrviCustomTemplateStructDesignFixup();
    ~TOrviCustomTemplateStructDesignFixup() override;

    int MaxVersion() const { return FMaxVersion; }
    // A source of another structure version raises EOrviTopException
    // "客户端模板设计器的版本为1, <name>的版本为<version>, ..." before
    // anything changes; a field whose interface is gone is skipped; any
    // other failure while reading a field's interface ends the fixup (fields
    // done so far keep their settings, the version stays).
    void Fixup(TOrviUserTemplate &ATemplate, const TOrviFormClassInfo &AClassInfo);
    void InitDataSpecHelper(TOrviDataSpecHelper *) {}

private:
    void RunPasses(TOrviDesignCustomTemplateStruct &AStruct, std::size_t APass);

    int FMaxVersion = 0;
    std::unique_ptr<TOrviRunSpecManager> FRunSpecManager;
    std::map<int, TTemplateFixupProc> FFixupProcList;
};

