/*
 * Ties the control classes to the names that controls write and read. The header's template finds
 * the class record of a type and passes it to the plain function here, which hands it to the
 * property register. RegisterShapeControls does this for the whole kit behind a one-time guard.
 */
#include "OrviShapeRegister.h"

#include "OrviButton.h"
#include "OrviCheckBox.h"
#include "OrviEdit.h"
#include "OrviFoldButton.h"
#include "OrviHotControl.h"
#include "OrviHotLabel.h"
#include "OrviImage.h"
#include "OrviImageSpirit.h"
#include "OrviLabel.h"
#include "OrviListBox.h"
#include "OrviPLabel.h"
#include "OrviPager.h"
#include "OrviPanel.h"
#include "OrviQRBox.h"
#include "OrviTabButton.h"

// The class record's registration runs the control class's own RegisterClass.
void RegisterShapeControlClass(const TOrviClassRecord *AClass, const QString &AName, const QString &ACaption,
                               const QString &AGroup)
{
    RegisterPropertyClass(AClass, AName, ACaption, AGroup);
}

namespace OrviShapeRegisterImpl {

// Passes no group, so the kit's classes are registered with the empty default.
template <class T>
void Register(const char16_t *AName, const char16_t *ACaption)
{
    RegisterShapeControlClass<T>(QString::fromUtf16(AName), QString::fromUtf16(ACaption));
}

} // namespace OrviShapeRegisterImpl

// The work sits in the initialiser of a local static, which runs once even when several threads
// arrive together; later calls go straight past it.
void RegisterShapeControls()
{
    using OrviShapeRegisterImpl::Register;
    // The register raises for a name given twice, and the library's
    // registration may run again (tests do).
    static const bool registered = [] {
        // The first text becomes the "className" of stored controls, so changing it would leave
        // existing ones with an unknown name. It need not follow the class name: TOrviPanel is
        // stored as "OrviBox".
        Register<TOrviImage>(u"OrviImage", u"图片");
        Register<TOrviImageSpirit>(u"OrviSpirit", u"图片帧");
        Register<TOrviButton>(u"OrviButton", u"按钮");
        Register<TOrviTabButton>(u"OrviTabButton", u"分页按钮");
        Register<TOrviFoldButton>(u"OrviFoldButton", u"面板折叠展开按钮");
        Register<TOrviCheckBox>(u"OrviCheckBox", u"复选框");
        Register<TOrviEdit>(u"OrviEdit", u"文本框");
        Register<TOrviLabel>(u"OrviLabel", u"标签");
        Register<TOrviHotLabel>(u"OrviHotLabel", u"热点标签");
        Register<TOrviUrlLabel>(u"OrviUrlLabel", u"超链接标签");
        Register<TOrviVersionLabel>(u"OrviVersionLabel", u"版本标签");
        Register<TOrviPanel>(u"OrviBox", u"组合面板");
        Register<TOrviHotControl>(u"OrviHotCtl", u"超链接");
        Register<TOrviListBox>(u"OrviListBox", u"列表");
        Register<TOrviPager>(u"OrviPager", u"纸张");
        Register<TOrviQRBox>(u"QR", u"二维码");
        // Has the same caption as TOrviLabel, which is allowed because only the names must differ.
        Register<TOrviPLabel>(u"Label", u"标签");
        return true;
    }();
    (void)registered;
}
