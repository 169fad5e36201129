#pragma once
// The set functions of the client library. Expressions have no collection
// type, so a set travels as text: the JSON {"type": "set", "elements": [...]}
// with the elements in insertion order and without duplicates. Elements are
// null, booleans, numbers, trimmed texts, and dates {"type": 0, "value":
// serial} or date-times {"type": 2, "value": serial}. Numbers are equal
// within 1e-9, texts exactly, dates by their day, date-times within a
// millisecond. A null argument (which reaches a text parameter as the empty
// text) is the empty set.

#include "OrviClientExpressionFuncs.h"

#include "GxFormulaValue.h"
#include "JsonNode.h"

class TOrviSetFuncs
{
public:
    class TOrviSet
    {
    public:
        TOrviSet();
        // Text that is no set JSON gives an object that is no set.
        explicit TOrviSet(const QString &ASet);

        bool IsSet() const;
        bool IsNull() const { return Count() == 0; }
        int Count() const;
        // Replaces the contents; whether the text is a set.
        bool Update(const QString &ASet);

        // Each adds unless an equal element is there, and returns the new
        // element's index or -1. Texts are trimmed of blanks first.
        int AddNull();
        int AddBoolean(bool AValue);
        int AddNumber(double AValue);
        int AddText(const QString &AValue);
        int AddDate(double AValue);
        int AddDateTime(double AValue);
        // Adds a formula value of a kind a set holds; other kinds are left out.
        void AddValue(const TGxFormulaValue &AValue);

        bool Contains(const plat::JsonPtr &AElement) const;
        // Whether a formula value equals an element (texts untrimmed).
        bool ContainsValue(const TGxFormulaValue &AValue) const;
        bool Equal(const TOrviSet &ASet) const;
        bool IsInclude(const TOrviSet &ASet) const;
        void Intersect(const TOrviSet &ASet);
        void Union(const TOrviSet &ASet);

        void LoadFormText(const QString &AText, const QString &ADelimeter);
        QString SaveToText(const QString &ADelimeter) const;
        QString SaveToJsonStr() const;

    private:
        int AddElement(const plat::JsonPtr &AElement);
        const std::vector<plat::JsonPtr> &Elements() const;

        plat::JsonPtr FSetMainJo;
        plat::JsonPtr FElementsAryJo;
    };

    static void LoadFunDefine(TOrviExpressionCatalog *ASender, const TOrviFunDefineLoader &ADefineLoader);
    void LoadFuncs(TGxUserFunctionList *AFuncList);
};
