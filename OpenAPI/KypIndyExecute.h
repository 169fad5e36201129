#pragma once
// Runs one open-API exchange on the calling thread through the system's one
// transfer engine: the request's headers, cookies, time-outs and body, no
// proxy, redirects followed when the request says so (only harmless headers
// cross to another origin), and the answer handed to the response receiver.
// Every failure becomes one exception of the EKyp family with a detail line
// naming the address.

#include <QtCore/QString>

class TKypRequest;
class TKypMultiPartParamList;
class TKypUrlencodedParamList;
class IKypHttpResponseNoticer;

class TKypHttpExecute
{
public:
    TKypHttpExecute() = delete;

    static void GetForm(const QString &AActionUrl, TKypRequest &AHttpRequest, IKypHttpResponseNoticer *AResponse);
    static void GetFile(const QString &AActionUrl, TKypRequest &AHttpRequest, IKypHttpResponseNoticer *AResponse);
    // POST, or PUT for a request of method mdPut.
    static void PostForm(const QString &AActionUrl, TKypRequest &AHttpRequest, const TKypMultiPartParamList &AParamList,
                         IKypHttpResponseNoticer *AResponse);
    static void PostFile(const QString &AActionUrl, TKypRequest &AHttpRequest, const TKypMultiPartParamList &AParamList,
                         IKypHttpResponseNoticer *AResponse);
    // A form-urlencoded POST; a request of method mdPut fails unsent.
    static void PostForm(const QString &AActionUrl, TKypRequest &AHttpRequest,
                         const TKypUrlencodedParamList &AParamList, IKypHttpResponseNoticer *AResponse);
    static void DelForm(const QString &AActionUrl, TKypRequest &AHttpRequest, IKypHttpResponseNoticer *AResponse);
};
