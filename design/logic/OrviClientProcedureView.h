#pragma once
// The configuration views of the client procedure kinds. A host gets the
// view of a procedure from the procedure view register, already bound
// (InitProcedure), hands it its context (InitCmd, InitParamByView), shows
// it (ShowView fills the controls quietly), asks CheckSave only when the
// view reports Changed, then Save. A view edits its procedure in place; the
// procedure stays its owner's (an execute item, a data-source panel).
//
// TParamProcedureView is the base of nearly every view: it fills inside
// its update bracket (InnerInitView), and keeps one expression editor for
// the expression boxes of its controls, made on first need. Its Save
// writes the controls back and marks the view changed; it answers no
// QObject, since a procedure is none (hosts hold the procedure).

#include "OrviClientDefineBaseView.h"

#include <functional>

class TOrviClientProcedure;

class TOrviClientProcedureView : public TOrviClientDefineBaseView
{
public:
    using TOrviClientDefineBaseView::TOrviClientDefineBaseView;

    // Keeps the procedure, typed as the view's own kind, and adjusts the
    // view to it; fills no control yet.
    virtual void InitProcedure(TOrviClientProcedure &AProcedure) = 0;
    // The smallest usable height in pixels.
    virtual int GetMinHeight() { return 200; }

    // Offers more sources to the view's expression editors: the data of
    // the steps before this one in a condition or graph block.
    std::function<void(TExpressView &AView)> OnUpdateDataSrcToExpressionView;

protected:
    void InitExpressView(TExpressView &AView) override;
};

class TParamProcedureView : public TOrviClientProcedureView
{
public:
    using TOrviClientProcedureView::TOrviClientProcedureView;

    // InnerInitView and the showing inside the update bracket, which
    // closes also when filling fails.
    void ShowView() override;
    // The view's editor, prepared afresh; none when it cannot be made.
    TExpressView *GetParamExpressView();
    // Edits AText (trimmed) in the view's editor; true, with the confirmed
    // expression trimmed in AText, when the user confirmed.
    bool EditByParamExpressView(QString &AText);
    // The change handler of the helpers and grid controllers the view owns.
    void HelperChanged() { DoChanged(); }

protected:
    // Fills the controls from the procedure.
    virtual void InnerInitView() {}

private:
    // A child of the view.
    TExpressView *FParamExpressionView = nullptr;
};

// A view of one procedure kind over the view base TBase: InitProcedure
// keeps the procedure as FOperateProcedure; given another kind, it raises
// std::bad_cast.
template <class TProcedure, class TBase = TParamProcedureView>
class TProcedureViewOf : public TBase
{
public:
    using TBase::TBase;

    void InitProcedure(TOrviClientProcedure &AProcedure) override
    {
        FOperateProcedure = &dynamic_cast<TProcedure &>(AProcedure);
    }

protected:
    TProcedure *FOperateProcedure = nullptr;
};
