/*
 * Checks the lookup from the class of a control definition to the page that edits it:
 * CreateDefineView takes a definition and a parent widget, and the page's dynamic type is compared
 * with the expected one. A refusal is observed through the message of the EOrviException it
 * raises. The fixture cases use the shared register, while the last case fills one of its own, so
 * its Add calls do not touch the shared count.
 */
#include "OrviFormCtrlDefineRegister.h"

#include "ClientEventToolBtnView.h"
#include "ClipboardDefineView.h"
#include "DeviceDefineView.h"
#include "EventTimerView.h"
#include "OrviException.h"
#include "OrviFormCtrlDefine.h"
#include "ShortCutDefineView.h"
#include "logicdesign/LogicDesignTestBed.h"

#include <typeindex>

namespace definepagestest {

using namespace logicdesigntest;

class TOrviFormCtrlDefineRegisterTest : public TLogicDesignFixture
{
protected:
    // The message CreateDefineView raises for the definition; empty when it made a page.
    QString RefusalOf(const TOrviFormCtrlDefine &ADefine)
    {
        try {
            // The page made on success is held by a temporary smart pointer and destroyed at once,
            // so it does not stay behind as a child of Page.
            TOrviFormCtrlDefineRegister::CreateDefineView(ADefine, &Page);
        } catch (const EOrviException &E) {
            return E.Message();
        }
        return QString();
    }
};

TEST_F(TOrviFormCtrlDefineRegisterTest, each_definition_class_has_its_page)
{
    const TOrviToolBarBtnDefine button;
    const TOrviTimerDefine timer;
    const TOrviShortCutDefine shortCut;
    const TOrviClipboardDefine clipboard;
    const TOrviDeviceDefine device;
    const std::pair<const TOrviFormCtrlDefine *, std::type_index> cases[] = {
        {&button, typeid(TClientEventToolBtnView)}, {&timer, typeid(TEventTimerView)},
        {&shortCut, typeid(TShortCutDefineView)},   {&clipboard, typeid(TClipboardDefineView)},
        {&device, typeid(TDeviceDefineView)}};
    for (const auto &[define, page] : cases) {
        SCOPED_TRACE(define->ClassRecord().Name);

        const std::unique_ptr<TOrviFormCtrlDefineBaseView> view =
            TOrviFormCtrlDefineRegister::CreateDefineView(*define, &Page);

        // typeid of the dereferenced page gives its dynamic type, so the match is exact: a class
        // derived from the expected page would not pass.
        EXPECT_EQ(std::type_index(typeid(*view)), page);
        EXPECT_EQ(view->parentWidget(), &Page);
    }
    EXPECT_EQ(TOrviFormCtrlDefineRegister::Instance().Count(), 5);
}

TEST_F(TOrviFormCtrlDefineRegisterTest, classes_without_a_page_are_refused_with_their_name)
{
    const TOrviFieldControlDefine field(nullptr, nullptr, nullptr);
    const TOrviBtnDefine button;

    EXPECT_EQ(RefusalOf(field), "FormCtrlDefineViewClass[TOrviFieldControlDefine]没有找到，请联系开发人员检查!");
    EXPECT_EQ(RefusalOf(button), "FormCtrlDefineViewClass[TOrviBtnDefine]没有找到，请联系开发人员检查!");
}

TEST(TOrviFormCtrlDefineRegister, a_class_is_registered_once)
{
    TOrviFormCtrlDefineRegister pages;
    pages.Add<TOrviTimerDefine, TEventTimerView>();

    // The second Add names another page, but the definition class alone is the key, so it raises
    // and the count stays at 1.
    EXPECT_EQ(quilltest::RaisedMessage<EOrviException>([&] { pages.Add<TOrviTimerDefine, TClipboardDefineView>(); }),
              "Duplicates not allowed");
    EXPECT_EQ(pages.Count(), 1);
}

} // namespace definepagestest
