/*
 * Checks that a call to RegisterAdministration() connects the administration views to the program:
 * content types to views and processors, and designer hooks to their dialogs. These links live in
 * static registers and hooks shared by the whole process. Each test therefore creates both
 * registers before registering, and at its end clears the privilege hook and frees the registers
 * in reverse order. The first test looks the entries up directly, while the second goes through a
 * property grid to the dialog.
 */
#include "AdminRegistration.h"

#include "../../net/views/tests/NetViewsModalSpy.h"
#include "GxCell.h"
#include "GxTreeGrid.h"
#include "OrviBizContentProcess.h"
#include "OrviCtrlEditor.h"
#include "OrviDrawPanel.h"
#include "OrviFormTemplateDesignerView.h"
#include "OrviUserTemplate.h"
#include "QuillTest.h"
#include "ShapesRegistration.h"

#include <gtest/gtest.h>

TEST(RegisterAdministration, each_view_is_registered_under_the_content_type_of_its_answers)
{
    TOrviBizContentProcessRegister::Create();
    TOrviContentTypeMapViewRegister::Create();

    RegisterAdministration();

    const std::pair<const char *, const char *> views[] = {
        {"application/x-orvi-mailconfig+json", "MailConfigView"},
        {"application/x-orvi-ediconfig+json", "EdiConfigView"},
        {"application/x-orvi-smsconfig+json", "SMSConfigView"},
        {"application/x-orvi-msgserviceconfig+json", "MsgServiceConfigView"},
        {"application/x-orvi-appmsgserviceconfig+json", "AppMsgServiceConfigView"},
        {"application/x-orvi-verificodeserviceconfig+json", "VerifiCodeServiceConfigView"},
        {"application/x-orvi-userregisterserviceconfig+json", "UserRegisterConfigView"},
        {"application/x-orvi-autoauthserviceconfig+json", "AutoAuthServiceView"},
        {"application/x-orvi-userresetpwdserviceconfig+json", "UserResetPwdServiceView"},
        {"application/x-orvi-apptimeoutconfig+json", "AppTimeoutConfigView"},
        {"application/x-orvi-sharedglobalpanelconfig+json", "SideBarServiceConfigView"},
        {"application/x-orvi-phonemoniterserviceconfig+json", "PhoneMonitorServiceConfigView"},
        {"application/x-orvi-ivrserviceconfig+json", "CMCServiceConfigView"},
        {"application/x-orvi-userpassword+json", "UserPasswordView"},
        {"application/x-orvi-role+json", "RoleDefineView"},
        {"application/x-orvi-privilege+json", "PrivilegeFormView"},
        {"application/x-orvi-design-dbsourceform+json", "ForeignTemplateDesignView"},
        {"application/x-orvi-design-dudedododPinboard+json", "DudedododPinboardDesignView"},
        {"application/x-orvi-account+json", "UserView"},
        {"application/x-orvi-organization+json", "OrgnizationView"},
        {"application/x-orvi-apisourceregister+json", "ApiSourceDefineView"},
        {"application/x-orvi-dbsourceregister+json", "ForeignDBSourceDefineView"},
        {"application/x-orvi-design-apisourceform+json", "ApiTemplateDesignView"},
    };
    for (const auto &[contentType, name] : views) {
        SCOPED_TRACE(contentType);
        const TOrviViewClass *viewClass = TOrviContentTypeMapViewRegister::FindViewClass(QString::fromLatin1(contentType));
        // This has to be an ASSERT, since the next check dereferences the pointer. The trace above
        // names the content type that has no view.
        ASSERT_NE(viewClass, nullptr);
        EXPECT_EQ(viewClass->Name, QString::fromLatin1(name));
        EXPECT_TRUE(TOrviBizContentProcessRegister::HasContentType(QString::fromLatin1(contentType)));
    }
    // Registration must have filled the hook. It is emptied right afterwards because, being
    // static, it would otherwise still be set in the next test.
    EXPECT_TRUE(TOrviTemplateDesignerHooks::PrivilegeEditor);
    TOrviTemplateDesignerHooks::PrivilegeEditor = {};
    TOrviContentTypeMapViewRegister::Free();
    TOrviBizContentProcessRegister::Free();
}

// The shape-form designer's property grid of the form: its last row "数据表"
// opens the data item dialog over the master table.
TEST(RegisterAdministration, the_shape_form_grid_s_table_row_opens_the_data_item_dialog)
{
    RegisterShapesLibrary();
    TOrviBizContentProcessRegister::Create();
    TOrviContentTypeMapViewRegister::Create();
    RegisterAdministration();
    TVornTreeGrid grid;
    grid.SetColCount(3);
    TOrviDrawPanel panel;
    TOrviUserTemplate templ;
    // The editor gets the addresses of the grid, panel and template, so it is declared after them
    // and destroyed before them.
    TOrviCtrlEditor editor(&grid, &panel, &templ);
    editor.Initial(nullptr);
    netviewstest::TModalSpy spy;
    QStringList shown;
    spy.OnView = [&](TApiView &AView) {
        shown << AView.windowTitle();
        AView.SetModalResult(mrCancel);
    };

    // Checking the caption in column 1 first proves that row 6 is the table row. The click is then
    // sent to column 2 of that row, the last of the three columns, by calling the grid's handler
    // directly.
    ASSERT_EQ(grid.GetCells(1, 6).GetAsString(), QStringLiteral("数据表"));
    grid.OnCellButtonClick(&grid, 2, 6);

    // Comparing the whole list also proves that exactly one dialog opened.
    EXPECT_EQ(shown, QStringList{"图形数据项定义"});
    TOrviCtrlEditor::SetFieldViewExecute(nullptr);
    TOrviTemplateDesignerHooks::PrivilegeEditor = {};
    TOrviContentTypeMapViewRegister::Free();
    TOrviBizContentProcessRegister::Free();
}
