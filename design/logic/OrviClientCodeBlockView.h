#pragma once
// The property pages of client code blocks in the client formula editor.
// CreateCodeBlockView makes a block's page by the block's kind: a graph
// block gets TGraphCodeBlockView, any other condition block
// TConditionCodeBlockView, a single-procedure block (of any fixed kind)
// TSingleProcedureCodeBlockView.
//
// The host then hands the page its context (InitEvent, then InitParam, or
// InitParamByView), shows it (ShowView loads it quietly), asks CheckSave
// and calls Save. A page embeds the configuration view of each procedure
// it shows (OrviProcedureViewRegister.h). Graph and condition pages edit a
// clone and decide on Save how the result goes back: unchanged, nothing
// happens; into the block the page was opened for; or, for a built-in
// block, which is never changed, as a new block of the formula that takes
// the built-in block's place. OnCodeBlockSaved then names the block the
// event now holds.
//
// Errors a page raises while it is made or loaded (a damaged block) are
// the host's to show; the block stays as it was. Main thread.

#include "OrviClientDefineBaseView.h"

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TOrviClientCodeBlock;
class TOrviClientProcedure;
class TOrviClientProcedureView;

class TOrviClientCodeBlockView : public TOrviClientDefineBaseView
{
public:
    explicit TOrviClientCodeBlockView(QWidget *AOwner = nullptr);
    ~TOrviClientCodeBlockView() override;

    // Called once, right after the page is made.
    virtual void InitCodeBlock(TOrviClientCodeBlock &ACodeBlock) = 0;
    // The name check: not empty, no other block's caption, no built-in
    // block's caption; shows why (caption "提示") and focuses the name.
    // Then the check of the page's one procedure view, when it reports edits.
    bool CheckSave() override;
    // Loads the page from its block inside the update bracket, then shows it.
    void ShowView() override;
    // SaveCodeBlock; a code block is no QObject, so nothing is answered.
    QObject *Save() override;
    // Writes the page back; answers the block the event now holds.
    virtual TOrviClientCodeBlock &SaveCodeBlock() = 0;

    // After a Save that changed a block, with the block the event now holds.
    std::function<void(TOrviClientCodeBlock &ABlock)> OnCodeBlockSaved;

protected:
    // Fills the page from its block; may raise for a damaged block.
    virtual void LoadView() = 0;

    // The name row: "名称", edtCaption, then AExtras, left to right.
    QWidget *CreateNameRow(std::initializer_list<QWidget *> AExtras);
    // The label shown beside the name of a built-in block.
    QLabel *CreateSystemPresetLabel();
    // A condition row: "执行条件", the read-only memo (a double click edits)
    // and its button, both running AEdit.
    QWidget *CreateConditionRow(const char *AName, const char *AMemoName, QPlainTextEdit *&AMemo,
                                const char *AButtonName, const std::function<void()> &AEdit);
    // The view of AProcedure in AHost, hosted as the pages host: ACmd, this
    // page's context, its edits marking this page changed, AUpdateDataSrc
    // offering its editors the data before this step.
    std::unique_ptr<TOrviClientProcedureView>
    EmbedProcedureView(TOrviClientProcedure &AProcedure, QWidget &AHost, const QString &ACmd,
                       std::function<void(TExpressView &)> AUpdateDataSrc = {});
    // ACondition in the page's expression editor, APrepare run on the
    // editor first; confirmed, ACondition and AMemo take the trimmed result
    // and the page is changed.
    void EditCondition(QString &ACondition, QPlainTextEdit &AMemo,
                       const std::function<void(TExpressView &)> &APrepare = {});
    // The view's own check, for a view that reports edits.
    static bool CheckProcedureView(TOrviClientProcedureView *AView);
    // The page's one procedure view (single and condition pages), shown in
    // AHost with its caption in brackets on ALabel.
    void ShowProcedureView(TOrviClientProcedure &AProcedure, QWidget &AHost, QLabel &ALabel, const QString &ACmd);
    // ABlock takes the trimmed name, the page's one procedure view saves.
    void SaveCaptionAndView(TOrviClientCodeBlock &ABlock);
    // Clones ACodeBlock into FOwnedClone and remembers ACodeBlock.
    TOrviClientCodeBlock &CloneCodeBlock(TOrviClientCodeBlock &ACodeBlock);
    // Saves the edited clone for FSrcBlock (see the file comment); a
    // built-in block is replaced in every event, or in this page's only.
    // A clone handed to the formula is the page's block from then on.
    enum class TPresetScope
    {
        AllEvents,
        ThisEvent
    };
    TOrviClientCodeBlock &SaveClone(TPresetScope AScope);
    void NotifyCodeBlockSaved(TOrviClientCodeBlock &ABlock);

    QLineEdit *edtCaption;
    TOrviClientCodeBlock *FSrcBlock = nullptr;
    // What graph and condition pages edit: the clone, owned until SaveClone
    // hands it to the formula.
    TOrviClientCodeBlock *FOperateBlock = nullptr;
    std::unique_ptr<TOrviClientCodeBlock> FOwnedClone;
    std::unique_ptr<TOrviClientProcedureView> FCurProcedurePropertyView;

private:
    // Made on first use, a child of the page.
    TExpressView *FExpressView = nullptr;
};

// The page of ABlock, a child of AOwner, given the block; none for a kind
// without a page. Raises what the page raises for a damaged block.
std::unique_ptr<TOrviClientCodeBlockView> CreateCodeBlockView(TOrviClientCodeBlock &ABlock, QWidget *AOwner);
