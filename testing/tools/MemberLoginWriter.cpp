// quill_member_login_writer <account>   (the password on standard input)
//
// Remembers a member login as the client's member login view does when
// "自动登录" is checked: the account with its password sealed for this user
// in the member's saved logins (the pseudo server "OrviVIP"), so that the
// client logs the member in at start. The folders are those of the
// environment (XDG_DATA_HOME). The password never appears on a command line.
// Exit status 1 with a message on standard error when it cannot be written.

#include "Exception.h"
#include "OrviUserInfoReader.h"

#include <JsonNode.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: quill_member_login_writer ACCOUNT < PASSWORD\n", stderr);
        return 2;
    }
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return 1;
    const plat::JsonPtr login = plat::TJsonNode::Object();
    login->SetString(QStringLiteral("account"), QString::fromLocal8Bit(argv[1]));
    login->SetString(QStringLiteral("password"), QString::fromUtf8(input.readAll()).trimmed());
    const plat::JsonPtr logins = plat::TJsonNode::Array();
    logins->Append(login);
    try {
        CreateUserInfoWriter(QStringLiteral("OrviVIP"))->SetJson(logins);
    } catch (const Exception &E) {
        std::fprintf(stderr, "quill_member_login_writer: %s\n", E.Message().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
