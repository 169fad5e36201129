#pragma once
// Message boxes of the data interface designers in a test: each shown box
// is recorded as "<caption>|<message>" and answered Yes.

#include "OrviMessageLayer.h"
#include "OrviModalForm.h"

#include <QtCore/QStringList>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

namespace dataspecdesigntest {

class TShownMessagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetShowModalForm([this](QDialog &AForm) {
            const auto *message = dynamic_cast<TMessageForm *>(&AForm);
            Shown << AForm.windowTitle() + u'|' + (message ? message->Message()->text() : QString());
            return int(mrYes);
        });
    }
    void TearDown() override { SetShowModalForm({}); }

    QStringList Shown;
};

} // namespace dataspecdesigntest
