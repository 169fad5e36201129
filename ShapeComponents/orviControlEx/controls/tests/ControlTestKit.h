#pragma once
// Test support for controls: a Y-down shape document as shape forms have
// it (the context answers the document's resources and history), a root
// whose box starts at its origin, and small registered controls: a panel
// that holds children, a leaf, a control bound to a field, one that keeps
// the value it is bound to, one that stands for a table, a data source, and
// one that does not realign. Used by the tests and the fuzz target; no test
// framework here.

#include "../../../orviShapeEx/tests/ShapeTestKit.h"
#include "ControlsRegistration.h"
#include "OrviCustomDBControl.h"
#include "OrviDataIntfs.h"
#include "OrviImage.h"
#include "OrviOperationMgr.h"
#include "OrviPager.h"
#include "OrviPanel.h"
#include "OrviResManager.h"
#include "OrviShapeGraphicContext.h"
#include "OrviShapeRegister.h"

namespace controltest {

// A graphic context of a Y-down shape document as shape forms have it: it
// answers the document's resources and its design history.
template <class TBase>
using TDocumentContext = TOrviDocumentContext<TBase>;

using TTestContext = TDocumentContext<TGxBasicGraphicContext>;

// The root of a shape form: its box and content box start at its origin.
class TTestRoot : public GxNewShapeBases::TShapeManager
{
public:
    static const TGxShapeClass &ClassRecord()
    {
        static const TGxShapeClass record{"TTestRoot", &TShapeManager::ClassRecord(), nullptr, nullptr};
        return record;
    }
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }
    TOrviBounds GetContainerRect() override { return {0, 0, GetWidth(), GetHeight()}; }
    TOrviBounds GetContentRect() override { return {0, 0, GetContentWidth(), GetContentHeight()}; }
};

template <class TBase, class T>
struct TTestClass
{
    static const TGxShapeClass &Record(const char *AName)
    {
        static const TGxShapeClass record{AName, &TBase::ClassRecord(), &GxCreateShape<T>, &GxBareShape<T>};
        return record;
    }
};

class TTestPanel : public TOrviCustomControl
{
public:
    static const TGxShapeClass &ClassRecord()
    {
        return TTestClass<TOrviCustomControl, TTestPanel>::Record("TTestPanel");
    }
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }
    bool IsContainer() override { return true; }
    void PaintControl(TOrviCanvas *) override {}
};

class TTestLeaf : public TOrviCustomControl
{
public:
    static const TGxShapeClass &ClassRecord() { return TTestClass<TOrviCustomControl, TTestLeaf>::Record("TTestLeaf"); }
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }
    void PaintControl(TOrviCanvas *) override {}
};

class TTestFixed : public TTestLeaf
{
public:
    static const TGxShapeClass &ClassRecord() { return TTestClass<TTestLeaf, TTestFixed>::Record("TTestFixed"); }
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }
    bool SupportRealign() override { return false; }
};

class TTestField : public TOrviCustomDBControl
{
public:
    static const TGxShapeClass &ClassRecord()
    {
        return TTestClass<TOrviCustomDBControl, TTestField>::Record("TTestField");
    }
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }
    void PaintControl(TOrviCanvas *) override {}
};

class TTestTable : public TTestField
{
public:
    static const TGxShapeClass &ClassRecord() { return TTestClass<TTestField, TTestTable>::Record("TTestTable"); }
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }
    bool IsContainer() override { return true; }
    bool IsDataTable() override { return true; }
};

// A field control that keeps the value and object the data binding gives
// it, counts the monitors it is handed, and can be typed into.
class TTestValue : public TTestField
{
public:
    static const TGxShapeClass &ClassRecord() { return TTestClass<TTestField, TTestValue>::Record("TTestValue"); }
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }
    TOrviVariant GetValue() override { return Value; }
    TspRef<IInterface> GetObjectValue() override { return Object; }
    void SetValue(const TOrviVariant &AValue) override { Value = AValue; }
    void SetObjectValue(const TspRef<IInterface> &AValue) override { Object = AValue; }
    void SetMonitor(IOrviCtlMonitor *AMonitor) override
    {
        Monitors += AMonitor ? 1 : 0;
        TTestField::SetMonitor(AMonitor);
    }
    // What a control does when the user changed its value.
    void Type(const TOrviVariant &AValue)
    {
        Value = AValue;
        ValueChanged();
    }
    void TypeObject(const TspRef<IInterface> &AValue)
    {
        Object = AValue;
        ObjectValueChanged();
    }

    TOrviVariant Value;
    TspRef<IInterface> Object;
    int Monitors = 0;
};

// A data source: its children's fields go to a table of its own, and it
// makes a row control (a copy of its first child) for every row.
class TTestDataSource : public TTestTable, public virtual IOrviDataSource
{
public:
    static const TGxShapeClass &ClassRecord()
    {
        return TTestClass<TTestTable, TTestDataSource>::Record("TTestDataSource");
    }
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }
    QString GetDataSourceName() override { return FieldName(); }
    TspRef<IOrviDataSource> GetDataSource() override { return this; }
    TspRef<IOrviShapeRoot> GetShapeRoot() override { return TTestTable::GetShapeRoot(); }
    TspRef<IOrviDBRowControl> NewRowControl() override { return InsertRowControl(GetCount()); }
    TspRef<IOrviDBRowControl> InsertRowControl(int) override
    {
        auto *first = GetCount() > 0 ? dynamic_cast<TOrviCustomControl *>(GetChild(0)->GetObject()) : nullptr;
        return first ? dynamic_cast<IOrviDBRowControl *>(first->CloneControl(this).get()) : nullptr;
    }
    void DeleteRowControl(int AIndex) override { Deleted.push_back(AIndex); }
    void ClearRowControls() override { ++Cleared; }
    void AttachRoot(IOrviShapeRoot *ARoot) override { CollectFieldNames(ARoot->AddDataSource(this).get()); }
    void CollectFieldNames(IOrviTable *ATable) override { CollectChildFields(ATable); }
    void BindData(IOrviData *, const QString &) override {}
    void RegisterFields(IOrviTable *) override {}

    std::vector<int> Deleted;
    int Cleared = 0;
};

// A control of class T under AParent, laid out at that size (content box
// included) at (X, Y).
template <class T>
T *AddControl(GxNewShapeIntfs::IShape *AParent, float W, float H, float X, float Y)
{
    auto *control = static_cast<T *>(TGxShape::Create(T::ClassRecord(), AParent)->GetObject());
    control->RealignSize(W, H);
    control->MoveTo(X, Y);
    return control;
}

// Registers the kit's controls through the library's registration, and the
// test controls once, under their names without the "T".
inline void RegisterTestControls()
{
    static const bool registered = [] {
        RegisterControlsLibrary();
        RegisterShapeControlClass<TTestPanel>({}, {});
        RegisterShapeControlClass<TTestLeaf>({}, {});
        RegisterShapeControlClass<TTestFixed>({}, {});
        RegisterShapeControlClass<TTestField>({}, {});
        RegisterShapeControlClass<TTestTable>({}, {});
        RegisterShapeControlClass<TTestValue>({}, {});
        RegisterShapeControlClass<TTestDataSource>({}, {});
        return true;
    }();
    (void)registered;
}

// The names of a registered class's properties, in their order.
inline QStringList PropertyNames(const TOrviClassInfo *AInfo)
{
    QStringList names;
    for (int i = 0; i < AInfo->PropertyCount(); ++i)
        names << AInfo->Property(i)->PropertyName();
    return names;
}

// A Y-down document of 800 × 600 with the test controls registered.
class TTestDocument
{
public:
    explicit TTestDocument(TGxSceneStatus AStatus = ssDesign)
    {
        RegisterTestControls();
        TOrviPtyEditorsRegister::EditorsManager()->InstallShapeClassLookups();
        Context.SetStatus(AStatus);
        Root = spNew<TTestRoot>();
        Root->Construct(&Context, nullptr);
        Root->RealignSize(800, 600);
        ViewPort.Root = Root.get();
    }

    // A control of class T under AParent (the root without one), of that size at (X, Y).
    template <class T>
    T *Add(GxNewShapeIntfs::IShape *AParent, float W, float H, float X = 0, float Y = 0)
    {
        const GxNewShapeIntfs::TShapeRef shape =
            TGxShape::Create(T::ClassRecord(), AParent ? AParent : static_cast<GxNewShapeIntfs::IShape *>(Root.get()));
        auto *control = static_cast<T *>(shape->GetObject());
        control->SetSize(W, H);
        control->MoveTo(X, Y);
        return control;
    }

    // A control read from JSON text under AParent as a document load reads
    // it, then the parent lays out its children.
    TOrviCustomControl *Load(const QString &AText, GxNewShapeIntfs::IShape *AParent, const QString &AName = {})
    {
        Context.Include(ssLoading);
        const GxNewShapeIntfs::TShapeRef shape = GxShapeJson::CreateShapeFromJson(AText, AParent, AName);
        Context.Exclude(ssLoading);
        AParent->Realign();
        return shape ? dynamic_cast<TOrviCustomControl *>(shape->GetObject()) : nullptr;
    }

    // The view port holds the root: it goes before the context does.
    shapetest::TListener Listener;
    TTestContext Context{&ViewPort, &Listener};
    shapetest::TViewPort ViewPort;
    TspRef<TTestRoot> Root;
};

} // namespace controltest
