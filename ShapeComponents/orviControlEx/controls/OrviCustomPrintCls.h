#pragma once
// The base of the controls placed on a paper page: only what a printed
// item needs is kept, its name, place, size, z order and bound field. Its
// JSON is exactly "className", "objectName", "z", "x", "y", "w", "h" and
// "fieldName" (also when empty), with the place and size read as they are,
// without layout; no margins, padding, frame, alignment, anchors, percent
// sizes, visibility or caption are stored. Its property list is the short
// print list, and a print control never realigns its children.

#include "OrviCustomDBControl.h"

class TOrviCustomPrintControl : public TOrviCustomDBControl
{
public:
    static const TGxShapeClass &ClassRecord();
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }

    void RegisterClass(IClassInfoRegister *AInfo) override;
    bool SupportRealign() override { return false; }
    // Other names read null and write nothing.
    TOrviVariant GetPropertyValue(const QString &AName) override;
    void SetPropertyValue(const QString &AName, const TOrviVariant &AValue) override;

protected:
    TOrviCustomPrintControl() = default;

    void DoSaveToJson(const plat::JsonPtr &AJson) override;
    void DoLoadFromJson(const plat::JsonPtr &AJson) override;

private:
    struct TPropertyEntry;
    static const std::vector<TPropertyEntry> &PropertyTable();
    static const TPropertyEntry *FindProperty(const QString &AName);
};
