#pragma once
// "数据项选择", the logic designer's picker of one field or several fields of
// a template, is the template designer's field picker.

#include "BizTemplateFieldSelectView.h"

using TFieldSelectView = TBizTemplateFieldSelectView;
