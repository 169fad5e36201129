/*
 * Checks what registering the control classes leaves in the editors' register: which classes are
 * in it, in what order, and under which names and captions. The register is shared by the whole
 * process, so tests look up particular classes and do not count its entries. Documents are loaded
 * as well, since the class name in their JSON is resolved through the same names.
 */
#include "OrviShapeRegister.h"

#include "../../properties/tests/PropertyTestKit.h"
#include "ControlTestKit.h"
#include "OrviCustomPrintCls.h"
#include "OrviCustomImage.h"
#include "OrviDataSource.h"
#include "OrviLabel.h"
#include "OrviPLabel.h"

#include <gtest/gtest.h>

using controltest::TTestDocument;

namespace {

// The order is part of the expectation, because the test compares the two lists element by
// element.
const QStringList KitClasses{
    QStringLiteral("OrviImage"),      QStringLiteral("OrviSpirit"),     QStringLiteral("OrviButton"),
    QStringLiteral("OrviTabButton"),  QStringLiteral("OrviFoldButton"), QStringLiteral("OrviCheckBox"),
    QStringLiteral("OrviEdit"),       QStringLiteral("OrviLabel"),      QStringLiteral("OrviHotLabel"),
    QStringLiteral("OrviUrlLabel"),   QStringLiteral("OrviVersionLabel"), QStringLiteral("OrviBox"),
    QStringLiteral("OrviHotCtl"),     QStringLiteral("OrviListBox"),    QStringLiteral("OrviPager"),
    QStringLiteral("QR"),             QStringLiteral("Label")};

// Registers the controls before handing out the register, so a test does not depend on another one
// having run first.
TOrviPtyEditorsRegister *Register()
{
    controltest::RegisterTestControls();
    return TOrviPtyEditorsRegister::EditorsManager();
}

// A control registered without name or caption.
class TNamelessControl : public controltest::TTestLeaf
{
public:
    static const TGxShapeClass &ClassRecord()
    {
        return controltest::TTestClass<TTestLeaf, TNamelessControl>::Record("TNamelessControl");
    }
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }
    // Adds a single property and does not call the base, so the property list of the class is
    // exactly "own".
    void RegisterClass(IClassInfoRegister *AInfo) override { AddClassProperty(AInfo, QStringLiteral("own"), 1, false); }
};

} // namespace

TEST(ShapeControlRegistration, registers_the_kits_controls_in_their_table_order)
{
    QStringList registered;
    // The enumeration visits the latest class first. Prepending turns that round: classes
    // registered as A, B are visited as B, A and collected as A, B. Classes outside the kit, such
    // as the test controls, are skipped.
    Register()->EnumClasses([&registered](TOrviClassInfo *AInfo) {
        if (KitClasses.contains(AInfo->ShapeClassName()))
            registered.prepend(AInfo->ShapeClassName());
    });

    EXPECT_EQ(registered, KitClasses);
}

TEST(ShapeControlRegistration, leaves_the_abstract_bases_and_the_plain_data_source_out)
{
    TOrviPtyEditorsRegister *reg = Register();

    // These classes have a shape record like any other, but no entry in the register, so an editor
    // that lists the register does not offer them.
    for (const TGxShapeClass *shape :
         {&TOrviCustomControl::ClassRecord(), &TOrviCustomDBControl::ClassRecord(),
          &TOrviCustomImage::ClassRecord(), &TOrviCustomPrintControl::ClassRecord(),
          &TOrviShapeDataSource::ClassRecord()}) {
        SCOPED_TRACE(shape->Name);
        EXPECT_EQ(reg->FindShapeClassInfo(shape), nullptr);
    }
}

TEST(ShapeControlRegistration, the_label_and_the_print_label_share_their_caption)
{
    TOrviPtyEditorsRegister *reg = Register();

    // The captions are equal, so only the registered names "OrviLabel" and "Label" tell the two
    // classes apart.
    EXPECT_EQ(reg->FindShapeClassInfo(&TOrviLabel::ClassRecord())->ShapeClassName(), QStringLiteral("OrviLabel"));
    EXPECT_EQ(reg->FindShapeClassInfo(&TOrviPLabel::ClassRecord())->ShapeClassName(), QStringLiteral("Label"));
    EXPECT_EQ(reg->GetRegClassCaption(&OrviControlPropertyClass<TOrviLabel>()), QStringLiteral("标签"));
    EXPECT_EQ(reg->GetRegClassCaption(&OrviControlPropertyClass<TOrviPLabel>()), QStringLiteral("标签"));
}

TEST(ShapeControlRegistration, a_document_names_its_classes_exactly_as_registered)
{
    TTestDocument doc;

    TOrviCustomControl *box = doc.Load(QStringLiteral(R"({"className":"OrviBox","objectName":"b"})"), doc.Root.get());
    // Differs from the name above only in case. Loading it gives null and no control of a similar
    // class.
    TOrviCustomControl *lower = doc.Load(QStringLiteral(R"({"className":"orvibox","objectName":"c"})"), doc.Root.get());

    ASSERT_TRUE(box);
    // The registered name need not resemble the class: "OrviBox" makes a TOrviPanel.
    EXPECT_EQ(&box->ShapeClass(), &TOrviPanel::ClassRecord());
    EXPECT_EQ(box->GetCtrlClassCaption(), QStringLiteral("组合面板"));
    EXPECT_EQ(lower, nullptr);
}

TEST(ShapeControlRegistration, an_empty_name_and_caption_come_from_the_class_name)
{
    TOrviPtyEditorsRegister *reg = Register();
    // Has to be a named variable that lasts to the end of the test; the register outlives the test
    // and would otherwise keep the extra class.
    const auto unregister = ptytest::UnregisteredAtEnd({QStringLiteral("NamelessControl")});

    // Without a shape class nothing is registered, even though a name is given.
    RegisterShapeControlClass(nullptr, QStringLiteral("Nothing"), {}, {});
    // Both texts are derived from the record's name by dropping the leading T, so
    // "TNamelessControl" becomes "NamelessControl" as name and as caption. The group is taken as
    // given.
    RegisterShapeControlClass<TNamelessControl>({}, {}, QStringLiteral("group"));

    EXPECT_EQ(reg->FindClassInfo(QStringLiteral("Nothing")), nullptr);
    const TOrviClassInfo *info = reg->FindClassInfo(QStringLiteral("NamelessControl"));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Describe(), QStringLiteral("NamelessControl"));
    EXPECT_EQ(info->Group(), QStringLiteral("group"));
    EXPECT_EQ(controltest::PropertyNames(info), QStringList{QStringLiteral("own")});
}
