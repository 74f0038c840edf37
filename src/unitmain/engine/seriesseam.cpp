// SPDX-License-Identifier: GPL-3.0-or-later
// The slot of the series seam; the analysis module fills it at its start.
#include "unitmain/engine/seriesseam.h"

TSeriesSeam *SeriesSeam = nullptr;
