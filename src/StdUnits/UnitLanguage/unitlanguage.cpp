// UnitLanguage: the language variables and the language names.
#include "unitlanguage.h"

TLanguage DefaultLanguage = NoLanguage;
TLanguage Language = English;

const TMultilingualString LanguageName{{"English", "German"}};
const TMultilingualString NativeLanguageName{{"English", "Deutsch"}};
