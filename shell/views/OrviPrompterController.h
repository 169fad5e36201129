#pragma once
// Ties a text box, a source tree and the auto prompter together: the
// trigger (bound by the caller to the box's changes, a button...) drops the
// prompter, as wide as the box, with the box's current text. The prompter
// is made on the first trigger and freed with the controller.

#include "OrviNavigateTreeViewAutoPrompter.h"

#include <QtCore/QPointer>

#include <functional>
#include <memory>

using TOrviTextBoxValueEvent = std::function<void(QObject *Sender, QString &AText)>;
using TOrviPrompterTrigger = std::function<void()>;
// Binds the controller's trigger to whatever should drop the prompter.
using TOrviRegisterTriggerProc = std::function<void(const TOrviPrompterTrigger &ATrigger)>;

class TOrviPrompterController
{
public:
    TOrviPrompterController();
    ~TOrviPrompterController();
    TOrviPrompterController(const TOrviPrompterController &) = delete;
    TOrviPrompterController &operator=(const TOrviPrompterController &) = delete;

    // The tree and the image list are borrowed.
    void InitDataSrc(TGxTree *ASrcTree, plat::TImageList *AImageList, const TFilterNodeEvent &ALoadFilterProc,
                     const THandleAddSrcQueryNodeEvent &AHandleAddSrcNodeProc);
    // AGetValueProc is required: without it EOrviDevMethodParamIsNullException.
    void InitQueryCtrl(QWidget &AEdit, const TOrviTextBoxValueEvent &AGetValueProc,
                       const TOrviRegisterTriggerProc &ARegisterTrigger = {});

    // None before the first trigger.
    TOrviNavigateTreeViewAutoPrompter *AutoPrompter() const { return FAutoPrompter.get(); }

    TGridTreeNodeEvent OnSelect;

private:
    void DoTrigger();
    TOrviNavigateTreeViewAutoPrompter &EnsureAutoPrompter();

    std::unique_ptr<TOrviNavigateTreeViewAutoPrompter> FAutoPrompter;
    QPointer<QWidget> FEdit;
    TOrviTextBoxValueEvent FGetValueProc;
    TGxTree *FSrcTree = nullptr;
    plat::TImageList *FImageList = nullptr;
    TFilterNodeEvent FLoadFilterProc;
    THandleAddSrcQueryNodeEvent FHandleAddSrcNodeProc;
};
