#pragma once
// Small helpers of the form runtime's tests.

#include "Exception.h"
#include "GxImageRecord.h"
#include "QuillTest.h"

#include <QtCore/QString>
#include <QtGui/QImage>

#include <functional>

namespace formstest {

// The message of the Exception that ACall raises; empty when it raises none.
inline QString RaisedMessage(const std::function<void()> &ACall)
{
    const auto raised = quilltest::Raised<Exception>(ACall);
    return raised ? raised->Message() : QString();
}

// A PNG picture of one colour, without file bytes of its own.
inline TGxGraphic Picture(QRgb AColor, QSize ASize = QSize(2, 2))
{
    QImage image(ASize, QImage::Format_RGB32);
    image.fill(AColor);
    return {ikPng, image, {}};
}

} // namespace formstest
