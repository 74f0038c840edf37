// The main window's files.
#include "files.h"

#include "state.h"

void ReadIniFile(const QString &) { ApplyDefaultSettings(); }
