// SPDX-License-Identifier: GPL-3.0-or-later
// A web page's program has no threads: the work ahead is left out.
#include "platform/workahead.h"

namespace Platform {

struct TWorkAhead::TThread {};

TWorkAhead::TWorkAhead(std::function<void()>) {}

TWorkAhead::~TWorkAhead() = default;

} // namespace Platform
