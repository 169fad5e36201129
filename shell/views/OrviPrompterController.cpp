/*
 * Collects the settings for a prompter and runs it for one text box. InitDataSrc and InitQueryCtrl
 * only store what they get and bind the trigger; DoTrigger makes the prompter when first needed,
 * reads the text and starts the search. Both belong before the first trigger, because the prompter
 * takes the stored values over just once.
 */
#include "OrviPrompterController.h"

#include "OrviException.h"

TOrviPrompterController::TOrviPrompterController() = default;

TOrviPrompterController::~TOrviPrompterController() = default;

void TOrviPrompterController::InitDataSrc(TGxTree *ASrcTree, plat::TImageList *AImageList,
                                          const TFilterNodeEvent &ALoadFilterProc,
                                          const THandleAddSrcQueryNodeEvent &AHandleAddSrcNodeProc)
{
    FSrcTree = ASrcTree;
    FImageList = AImageList;
    FLoadFilterProc = ALoadFilterProc;
    FHandleAddSrcNodeProc = AHandleAddSrcNodeProc;
}

void TOrviPrompterController::InitQueryCtrl(QWidget &AEdit, const TOrviTextBoxValueEvent &AGetValueProc,
                                            const TOrviRegisterTriggerProc &ARegisterTrigger)
{
    FEdit = &AEdit;
    if (!AGetValueProc)
        throw EOrviDevMethodParamIsNullException(QStringLiteral("OrviPrompterController"),
                                                 QStringLiteral("InitQueryCtrl"),
                                                 QStringLiteral("GetTextBoxValueEvent"));
    FGetValueProc = AGetValueProc;
    // The trigger captures this, so whatever it is bound to must not fire after the controller is
    // gone.
    if (ARegisterTrigger)
        ARegisterTrigger([this] { DoTrigger(); });
}

TOrviNavigateTreeViewAutoPrompter &TOrviPrompterController::EnsureAutoPrompter()
{
    if (!FAutoPrompter) {
        FAutoPrompter = std::make_unique<TOrviNavigateTreeViewAutoPrompter>();
        FAutoPrompter->InitSrc(FSrcTree, FImageList, FEdit);
        FAutoPrompter->OnFilter = FLoadFilterProc;
        FAutoPrompter->OnHandleAddSrcQueryNode = FHandleAddSrcNodeProc;
        FAutoPrompter->SetOnSelect(
            [this](TOrviNavigateTreeViewAutoPrompter *ASender, TGxTreeNode *APromptNode, TGxTreeNode *ASrcNode) {
                // OnSelect is looked up at each pick, so it may be set or changed after the
                // prompter exists.
                if (OnSelect)
                    OnSelect(ASender, APromptNode, ASrcNode);
            });
    }
    return *FAutoPrompter;
}

void TOrviPrompterController::DoTrigger()
{
    // FEdit turns null when the box is destroyed, and a trigger that still fires does nothing.
    if (!FEdit || !FGetValueProc)
        return;
    TOrviNavigateTreeViewAutoPrompter &prompter = EnsureAutoPrompter();
    // The width is set before Search, which measures the list in order to place it.
    prompter.resize(FEdit->width(), prompter.height());
    QString text;
    FGetValueProc(FEdit, text);
    prompter.Search(text, *FEdit);
}
