// The main window's texts in both languages.
#include "texts.h"

const TMultilingualString ApplicationTitle{{"Sinuflex", "Sinuflex"}};
const TMultilingualString ApproximationErrorText{{"Approximation Error = ", "Approximations-Fehler = "}};
const TMultilingualString EditForeFactorHint{{"User-defined forefactor", "Benutzerdefinierter Vorfaktor"}};
