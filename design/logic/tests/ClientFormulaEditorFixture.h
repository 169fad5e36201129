/*
 * Builds a client formula editor that is not shown, and offers a sample formula plus helpers to
 * read and drive its event trees. OpenEditor hands the fixture's caller and template to the editor
 * and records in Built whether the view came up; Captions and Root then look up nodes, and Select
 * moves the current cell onto one. The editor gets the template in use when OpenEditor runs, so a
 * test that needs another one must switch it first.
 */
#pragma once
// The client formula editor in a test: OpenEditor prepares it as Execute
// does (before showing it) on the logic designer's test bed; tree helpers
// find nodes by caption and select them as a click does.

#include "logicdesign/LogicDesignTestBed.h"

#include "ClientFormulaManageView.h"
#include "GxTree.h"
#include "GxTreeNode.h"
#include "OrviEventRegister.h"
#include "OrviEventTreeBuilder.h"
#include "OrviFormTemplateDesignerView.h"
#include "OrviVornGridNaviTreeView.h"

namespace clientformulaeditortest {

using namespace logicdesigntest;

// Two events share onToolBarBtnClick and differ only by their object. btnB lists 块2 before 块1, the
// reverse of codeBlockList, so a tree that followed the definitions instead of the event would be
// noticed.
const QString TwoButtons = QStringLiteral(
    R"({"version":1,"codeBlockList":[{"codeTemplateType":"conditionBlock","caption":"块1"},)"
    R"({"codeTemplateType":"conditionBlock","caption":"块2"}],"eventList":[)"
    R"({"triggerEvent":"onToolBarBtnClick","triggerObjList":{"name":"btnA","caption":"甲"},"codeBlockList":["块1"]},)"
    R"({"triggerEvent":"onNewForm","triggerObjList":"","codeBlockList":["块2"]},)"
    R"({"triggerEvent":"onToolBarBtnClick","triggerObjList":{"name":"btnB","caption":"乙"},"codeBlockList":["块2","块1"]}]})");

class TClientFormulaEditorTest : public TLogicDesignFixture
{
protected:
    // The editor as Execute prepares it, before it is shown.
    std::unique_ptr<TClientFormulaManageView> OpenEditor(const plat::JsonPtr &AFormulaJo,
                                                         const TOrviEventRegister *ARegister = nullptr,
                                                         unsigned ACallerFaces = cfAll)
    {
        auto editor = std::make_unique<TClientFormulaManageView>();
        TOrviClientFormulaViewParam param;
        param.Caller = Caller.Caller(ACallerFaces);
        param.ClientFormula = AFormulaJo;
        param.BizTemplate = Template.get();
        param.PrivilegeManager = &Template->PrivilegeManager();
        editor->InitParam(param);
        // When InitView returns false, UpdateView is skipped but the editor is still returned, so
        // a test checks Built before it reads the trees.
        Built = editor->InitView(AFormulaJo, Template.get(), ARegister);
        if (Built)
            editor->UpdateView();
        return editor;
    }
    static QStringList Captions(const TGxTreeNode *AParent, TOrviVornGridNaviTreeView &ATree)
    {
        // A null AParent stands for the roots of ATree; with a parent given, ATree is not read.
        QStringList result;
        if (!AParent) {
            for (int i = 0; i < ATree.Tree().RootItemCount(); ++i)
                result << ATree.Tree().RootItems(i)->Caption();
            return result;
        }
        for (int i = 0; i < AParent->ChildCount(); ++i)
            result << AParent->FindItem(i)->Caption();
        return result;
    }
    static TGxTreeNode *Root(TOrviVornGridNaviTreeView &ATree, const QString &ACaption)
    {
        for (int i = 0; i < ATree.Tree().RootItemCount(); ++i)
            if (ATree.Tree().RootItems(i)->Caption() == ACaption)
                return ATree.Tree().RootItems(i);
        return nullptr;
    }
    static void Select(TOrviVornGridNaviTreeView &ATree, TGxTreeNode &ANode)
    {
        // The node is reached through its grid row, so a test expands a collapsed group before
        // selecting a child of it.
        ATree.ChangeCurrent(QPoint(ATree.TreeColumn(), ANode.RowIndex()), true, false);
    }

    bool Built = false;
};

} // namespace clientformulaeditortest
