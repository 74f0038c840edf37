// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the settings file: the reader takes any bytes, the main window's reader holds
// every value to its range, and reading and writing agree: what is written reads back the same and
// writes the same bytes again.
#include "unitmain/engine/files.h"
#include "unitmain/engine/state.h"
#include "StdUnits/UnitIniFiles/unitinifiles.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

namespace {
void Check(bool condition) {
    if (!condition)
        std::abort();
}

// Reads the main window's keys from ini; every value must be in its range.
void ReadKeys(const TIniFile &ini) {
    ReadIniFileKeys(ini);
    const auto &s = Settings;
    const auto &c = Coefficients;
    Check(Language == English || Language == German);
    Check(c.N >= 0 && c.N <= NMax);
    Check(c.FourierCoefficientSet >= 0 && c.FourierCoefficientSet < FourierCoefficientSetCount);
    Check(s.FrequencyIndex >= 0 && s.FrequencyIndex <= MaxFrequencyIndex);
    Check(s.SampleRateIndex >= 0 && s.SampleRateIndex <= MaxSampleRateIndex);
    Check(View.XZoomFactorIndex >= 1 && View.XZoomFactorIndex <= 7);
    Check(s.MaxHarmonicsGraphCount >= 0 && s.MaxHarmonicsGraphCount <= MaxMaxHarmonicsGraphCount);
}

// Reads the keys, writes them back into ini, and returns the written file.
QByteArray ReadAndWrite(TIniFile &ini) {
    ReadKeys(ini);
    WriteIniFileKeys(ini);
    return ini.ToBytes();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    // Writing what was read is stable.
    const TIniFile ini(bytes);
    const QByteArray written = ini.ToBytes();
    Check(TIniFile(written).ToBytes() == written);

    // The program's keys read from it, each in its range. Every key is read, so no state of an earlier
    // input carries over.
    // For every fourth input also the writer: the keys written back into the file, read again and
    // written again give the same bytes. (Not for all: it takes four times as long as the rest.)
    if (size % 4 != 0) {
        ReadKeys(ini);
        return 0;
    }
    TIniFile first = ini;
    const QByteArray once = ReadAndWrite(first);
    TIniFile second(once);
    Check(ReadAndWrite(second) == once);
    return 0;
}
