#pragma once
// The shared template fixtures under testing/fixtures/templates/ and a tree
// comparison that ignores member order.

#include "JsonNode.h"
#include "QuillTest.h"

#include <QtCore/QFile>
#include <QtCore/QString>

#include <algorithm>

namespace templatetest {

inline plat::JsonPtr LoadFixture(const char *AName)
{
    QFile file(quilltest::SourceDir() + QStringLiteral("/testing/fixtures/templates/") + QString::fromUtf8(AName));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return plat::TJsonNode::ParseUtf8(file.readAll());
}

// The path of the first difference between two trees ("" when equal);
// objects compare as sets of members.
inline QString FirstDifference(const plat::JsonPtr &A, const plat::JsonPtr &B, const QString &APath = QStringLiteral("$"))
{
    if (!A || !B)
        return A || B ? APath : QString();
    if (A->Kind() != B->Kind())
        return APath + QStringLiteral(" kind");
    if (A->IsKind(plat::TJsonKind::Object)) {
        if (A->Count() != B->Count())
            return APath + QStringLiteral(" members");
        for (const plat::TJsonMember &member : A->Members()) {
            if (!B->Contains(member.Key))
                return APath + u'.' + member.Key + QStringLiteral(" missing");
            const QString inner = FirstDifference(member.Value, B->Get(member.Key), APath + u'.' + member.Key);
            if (!inner.isEmpty())
                return inner;
        }
        return {};
    }
    if (A->IsKind(plat::TJsonKind::Array)) {
        if (A->Count() != B->Count())
            return APath + QStringLiteral(" length");
        for (int i = 0; i < A->Count(); ++i) {
            const QString inner = FirstDifference(A->At(i), B->At(i), APath + QStringLiteral("[%1]").arg(i));
            if (!inner.isEmpty())
                return inner;
        }
        return {};
    }
    return A->AsJson() == B->AsJson() ? QString() : APath + QStringLiteral(": ") + A->AsJson() + QStringLiteral(" vs ") + B->AsJson();
}

} // namespace templatetest
