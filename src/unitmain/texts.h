// The main window's texts in both languages: titles, hints, captions and messages.
#pragma once

#include "unitlanguage.h"

extern const TMultilingualString ApplicationTitle;
extern const TMultilingualString ApproximationErrorText;
extern const TMultilingualString EditForeFactorHint;
