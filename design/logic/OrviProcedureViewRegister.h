#pragma once
// Which configuration view edits which client procedure kind. Hosts hand a
// procedure to CreateProcedureView and get its view, bound; they never
// name a view class.
//
// The key is the procedure's exact class (its dynamic type): a subclass of
// a registered kind has no view. A class is registered once. The program's register is
// Instance, filled by the start-up registration (RegisterLogicDesigner)
// and unchanged afterwards; a test may fill a register of its own. Main
// thread.

#include "OrviClientProcedureView.h"

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

class QWidget;
class TOrviClientProcedure;

// Makes a view of one class, a child of AOwner.
using TOrviClientProcedureViewClass = std::unique_ptr<TOrviClientProcedureView> (*)(QWidget *AOwner);

template <class TView>
std::unique_ptr<TOrviClientProcedureView> NewProcedureView(QWidget *AOwner)
{
    return std::make_unique<TView>(AOwner);
}

class TOrviProcedureViewRegister
{
public:
    static TOrviProcedureViewRegister &Instance();

    // A class registered before raises "Duplicates not allowed".
    void Add(std::type_index AProcedureClass, TOrviClientProcedureViewClass AViewClass);
    template <class TProcedure, class TView>
    void Add()
    {
        Add(typeid(TProcedure), &NewProcedureView<TView>);
    }

    // The view class of the procedure's exact class; none registered raises
    // "PrcedureViewClass[<class name>]没有找到，请联系开发人员检查!".
    TOrviClientProcedureViewClass GetViewClass(const TOrviClientProcedure &AProcedure) const;
    // A new view of the procedure's class, a child of AOwner, bound to the
    // procedure. Raises as GetViewClass, creating nothing; a view whose
    // InitProcedure raises is freed.
    std::unique_ptr<TOrviClientProcedureView> CreateView(TOrviClientProcedure &AProcedure, QWidget *AOwner) const;
    // CreateView of the program's register.
    static std::unique_ptr<TOrviClientProcedureView> CreateProcedureView(TOrviClientProcedure &AProcedure,
                                                                        QWidget *AOwner);

    int Count() const { return int(FRows.size()); }
    // Procedure class and view class, in registration order.
    using TRow = std::pair<std::type_index, TOrviClientProcedureViewClass>;
    const std::vector<TRow> &Rows() const { return FRows; }

private:
    std::unordered_map<std::type_index, TOrviClientProcedureViewClass> FMapList;
    std::vector<TRow> FRows;
};
