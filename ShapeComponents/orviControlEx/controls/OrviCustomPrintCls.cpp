/*
 * Replaces the base's JSON and property list with short fixed ones. One static table of name,
 * type, getter and setter drives registration, reading and writing of properties, so a new entry
 * reaches all three. The JSON has no such table: DoSaveToJson and DoLoadFromJson name their keys
 * separately and must be changed together.
 */
#include "OrviCustomPrintCls.h"

#include "GxShapeJson.h"
#include "OrviPropertyTable_p.h"

using plat::JsonPtr;

struct TOrviCustomPrintControl::TPropertyEntry
{
    // Views a literal of the table; a view of a temporary string would dangle.
    QStringView Name;
    int Type;
    TOrviVariant (*Get)(TOrviCustomPrintControl &AControl);
    // Null for a property that is only read.
    void (*Set)(TOrviCustomPrintControl &AControl, const TOrviVariant &AValue);
};

namespace OrviCustomPrintClsImpl {

// Places and sizes are plain numbers here; an unreadable one keeps the current value.
float NumberOr(const TOrviVariant &AValue, float ACurrent)
{
    return float(OrviVarToFloat(AValue, ACurrent));
}

} // namespace OrviCustomPrintClsImpl

using OrviCustomPrintClsImpl::NumberOr;

const TGxShapeClass &TOrviCustomPrintControl::ClassRecord()
{
    static const TGxShapeClass record{"TOrviCustomPrintControl", &TOrviCustomDBControl::ClassRecord(), nullptr,
                                      nullptr};
    return record;
}

// ---- JSON

void TOrviCustomPrintControl::DoSaveToJson(const JsonPtr &AJson)
{
    // The base is not called, so none of its keys get in. className is written here but not read
    // by DoLoadFromJson.
    AJson->SetString(QStringLiteral("className"), GxShapeJson::GetShapeClassName(this));
    AJson->SetString(QStringLiteral("objectName"), GetName());
    AJson->SetInteger(QStringLiteral("z"), GetZOrder());
    AJson->SetDouble(QStringLiteral("x"), GetBasePoint().X);
    AJson->SetDouble(QStringLiteral("y"), GetBasePoint().Y);
    AJson->SetDouble(QStringLiteral("w"), GetWidth());
    AJson->SetDouble(QStringLiteral("h"), GetHeight());
    AJson->SetString(QStringLiteral("fieldName"), FieldName());
}

void TOrviCustomPrintControl::DoLoadFromJson(const JsonPtr &AJson)
{
    SetInteriorName(AJson->GetString(QStringLiteral("objectName")));
    SetZOrder(int(AJson->GetInteger(QStringLiteral("z"))));
    TranslateTo(float(AJson->GetDouble(QStringLiteral("x"))), float(AJson->GetDouble(QStringLiteral("y"))));
    const float w = float(AJson->GetDouble(QStringLiteral("w"))), h = float(AJson->GetDouble(QStringLiteral("h")));
    // Outer and content size get the same numbers, as no margins or padding are stored: w 120 and
    // h 30 give 120 x 30 for both. RecomputeDistances comes last, when place and size are set.
    SetSizeFields(w, h);
    SetContentSize(w, h);
    SetFieldName(AJson->GetString(QStringLiteral("fieldName")));
    RecomputeDistances();
}

// ---- properties

const std::vector<TOrviCustomPrintControl::TPropertyEntry> &TOrviCustomPrintControl::PropertyTable()
{
    using C = TOrviCustomPrintControl;
    using V = const TOrviVariant &;
    // Built on the first call and unchanged after it, so pointers to entries stay valid. The order
    // here is the order of registration.
    static const std::vector<TPropertyEntry> table{
        {u"类型", 1, [](C &A) { return TOrviVariant(A.GetCtrlClassName()); }, nullptr},
        {u"名称", 0, [](C &A) { return TOrviVariant(A.GetName()); },
         [](C &A, V AValue) { A.SetName(OrviVarToStr(AValue, A.GetName())); }},
        {u"描述", 1, [](C &A) { return TOrviVariant(A.GetCaption()); },
         [](C &A, V AValue) { A.SetCaption(OrviVarToStr(AValue, A.GetCaption())); }},
        {u"数据项", 17, [](C &A) { return TOrviVariant(A.FieldName()); },
         [](C &A, V AValue) { A.SetFieldName(OrviVarToStr(AValue, A.FieldName())); }},
        {u"左距", 2, [](C &A) { return TOrviVariant(double(A.GetBasePoint().X)); },
         [](C &A, V AValue) {
             const TOrviPoint base = A.GetBasePoint();
             // An unreadable or equal value gives base.X again and causes no realign. With the
             // control at (10, 20), writing 15 calls RealignPos(15, 20).
             if (const float x = NumberOr(AValue, base.X); x != base.X)
                 A.RealignPos(x, base.Y);
         }},
        {u"顶距", 2, [](C &A) { return TOrviVariant(double(A.GetBasePoint().Y)); },
         [](C &A, V AValue) {
             const TOrviPoint base = A.GetBasePoint();
             if (const float y = NumberOr(AValue, base.Y); y != base.Y)
                 A.RealignPos(base.X, y);
         }},
        {u"宽度", 2, [](C &A) { return TOrviVariant(double(A.GetWidth())); },
         [](C &A, V AValue) {
             // The other extent is passed along as it is: a control of 120 x 30 given width 150
             // calls RealignSize(150, 30).
             if (const float w = NumberOr(AValue, A.GetWidth()); w != A.GetWidth())
                 A.RealignSize(w, A.GetHeight());
         }},
        {u"高度", 2, [](C &A) { return TOrviVariant(double(A.GetHeight())); },
         [](C &A, V AValue) {
             if (const float h = NumberOr(AValue, A.GetHeight()); h != A.GetHeight())
                 A.RealignSize(A.GetWidth(), h);
         }},
        {u"层", 2, [](C &A) { return TOrviVariant(A.GetZOrder()); },
         [](C &A, V AValue) {
             const int z = OrviVarToInt(AValue, A.GetZOrder());
             // An equal or unreadable value stops here, which spares the repaint and the parent's
             // realign.
             if (z == A.GetZOrder())
                 return;
             A.SetZOrder(z);
             A.Invalidate();
             if (const TShapeRef parent = A.GetParent())
                 parent->Realign();
         }},
    };
    return table;
}

const TOrviCustomPrintControl::TPropertyEntry *TOrviCustomPrintControl::FindProperty(const QString &AName)
{
    return OrviPropertyTable::Find(PropertyTable(), AName);
}

void TOrviCustomPrintControl::RegisterClass(IClassInfoRegister *AInfo)
{
    // The base's RegisterClass is left out, so its properties are not registered from here. The
    // last argument is true for an entry without a setter, such as 类型.
    for (const TPropertyEntry &entry : PropertyTable())
        AddClassProperty(AInfo, entry.Name.toString(), entry.Type, !entry.Set);
}

TOrviVariant TOrviCustomPrintControl::GetPropertyValue(const QString &AName)
{
    // No fallback to the base: its properties outside the table cannot be read by name here.
    return OrviPropertyTable::Value(FindProperty(AName), *this);
}

void TOrviCustomPrintControl::SetPropertyValue(const QString &AName, const TOrviVariant &AValue)
{
    OrviPropertyTable::SetValue(FindProperty(AName), *this, AValue);
}
