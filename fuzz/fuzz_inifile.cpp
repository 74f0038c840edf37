// libFuzzer target for the settings file: the reader takes any bytes, the main window's reader holds
// every value to its range, and reading and writing agree: what is written reads back the same and
// writes the same bytes again.
#include "files.h"
#include "state.h"
#include "unitinifiles.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

namespace {
void Check(bool condition) {
    if (!condition)
        std::abort();
}

// Reads the main window's keys from ini, writes them back into it, and returns the written file.
QByteArray ReadAndWrite(TIniFile &ini) {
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

    // The program's keys: read (every value in its range) and written back into the file. Every key
    // is read, so no state of an earlier input carries over.
    TIniFile first = ini;
    const QByteArray once = ReadAndWrite(first);
    // For every fourth input also the fixed point: read again and written again, the same state
    // gives the same bytes. (Not for all: it doubles the time of a run.)
    if (size % 4 == 0) {
        TIniFile second(once);
        Check(ReadAndWrite(second) == once);
    }
    return 0;
}
