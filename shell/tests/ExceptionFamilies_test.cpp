// Each exception family is raised inside the library that owns it and caught
// here, in the program's top library, by the base its callers name: a type
// whose identity split between libraries would slip past these catches.

#include "CompoundFile.h"
#include "Exception.h"
#include "KypException.h"
#include "OrviException.h"
#include "OrviHttpBase.h"
#include "OrviHttpException.h"
#include "OrviNetRequest.h"
#include "spException.h"
#include "spUTF8StringBuffer.h"

#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

namespace {

// What the first matching handler of the list caught, by the list's order.
template <class TBase>
QString CaughtAs(const std::function<void()> &ARaise)
{
    try {
        ARaise();
    } catch (const TBase &E) {
        return QString::fromUtf8(typeid(E).name());
    } catch (...) {
        return QStringLiteral("<other>");
    }
    return QStringLiteral("<none>");
}

} // namespace

TEST(ExceptionFamilies, each_family_raised_in_its_library_is_caught_by_its_base_here)
{
    const auto platform = [] { plat::TCompoundFile::ReadStream(QStringLiteral("/no/such/file.xls"), "Workbook"); };
    const auto spectrane = [] {
        const char bad[] = {'a', char(0xC3), char(0x28)};
        TspUTF8StringBuffer buffer(sizeof bad, bad);
        buffer.ReadString(-1);
    };
    const auto foundation = [] { RaiseOrviError(QStringLiteral("x")); };
    const auto ignore = [] { RaiseIgnore(); };
    const auto net = [] {
        TOrviHttpRequest request;
        TOrviHttpBase::GetForm(QStringLiteral("http://127.0.0.1:1/x"), request, nullptr);
    };
    const auto openApi = [] { RaiseKypError(QStringLiteral("x")); };

    EXPECT_NE(CaughtAs<EReadError>(platform), "<other>");
    EXPECT_NE(CaughtAs<spException>(spectrane), "<other>");
    EXPECT_NE(CaughtAs<Exception>(spectrane), "<other>");
    EXPECT_NE(CaughtAs<EOrviException>(foundation), "<other>");
    EXPECT_NE(CaughtAs<EOrviIgnoreException>(ignore), "<other>");
    EXPECT_NE(CaughtAs<EOrviException>(ignore), "<other>");
    EXPECT_NE(CaughtAs<EOrviServerCloseException>(net), "<other>");
    EXPECT_NE(CaughtAs<EOrviTopException>(net), "<other>");
    EXPECT_NE(CaughtAs<Exception>(net), "<other>");
    EXPECT_NE(CaughtAs<KypException::EKypException>(openApi), "<other>");
    EXPECT_NE(CaughtAs<Exception>(openApi), "<other>");
}
