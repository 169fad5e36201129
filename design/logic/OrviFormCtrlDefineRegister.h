#pragma once
// Which page edits which form-control definition (tool bar button, timer,
// shortcut, clipboard and device listeners) in the client formula editor.
// The key is the definition's exact class: a subclass of a registered
// class, and a class registered only with the property registry (the
// field control), have no page. The program's register is Instance,
// filled by the start-up registration (RegisterLogicDesigner) and
// unchanged afterwards; a test may fill a register of its own. Main thread.

#include "OrviFormCtrlDefineBaseView.h"

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class QWidget;
class TOrviFormCtrlDefine;
struct TOrviClassRecord;

template <class TView>
std::unique_ptr<TOrviFormCtrlDefineBaseView> NewFormCtrlDefineView(QWidget *AOwner)
{
    return std::make_unique<TView>(AOwner);
}

class TOrviFormCtrlDefineRegister
{
public:
    static TOrviFormCtrlDefineRegister &Instance();

    // A class registered before raises "Duplicates not allowed".
    void Add(const TOrviClassRecord &AFormCtrlDefineClass, TOrviFormCtrlDefineViewClass AViewClass);
    template <class TDefine, class TView>
    void Add()
    {
        Add(TDefine::Class, &NewFormCtrlDefineView<TView>);
    }

    // The view class of the definition's exact class; none registered
    // raises "FormCtrlDefineViewClass[<class name>]没有找到，请联系开发人员检查!".
    TOrviFormCtrlDefineViewClass GetViewClass(const TOrviFormCtrlDefine &AFormCtrlDefine) const;
    // A new page of the program's register for the definition, a child of
    // AOwner, not yet given the definition (the host hands over its
    // context first, then InitDefine). Raises as GetViewClass.
    static std::unique_ptr<TOrviFormCtrlDefineBaseView> CreateDefineView(const TOrviFormCtrlDefine &AFormCtrlDefine,
                                                                         QWidget *AOwner);

    int Count() const { return int(FRows.size()); }
    // Definition class and page class, in registration order.
    using TRow = std::pair<const TOrviClassRecord *, TOrviFormCtrlDefineViewClass>;
    const std::vector<TRow> &Rows() const { return FRows; }

private:
    std::unordered_map<const TOrviClassRecord *, TOrviFormCtrlDefineViewClass> FMapList;
    std::vector<TRow> FRows;
};
