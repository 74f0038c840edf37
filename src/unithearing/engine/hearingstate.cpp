// SPDX-License-Identifier: GPL-3.0-or-later
// The hearing module's state and its sections of the settings file.
#include "unithearing/engine/hearingstate.h"

#include "unithearing/engine/hearingextension.h"

#include "StdUnits/UnitIniFiles/inikeys.h"

#include <algorithm>
#include <span>

// Holds the hearing module's state and ties it to the settings file. One table of keys, built in
// WithHearingKeys, serves both reading and writing, so names and targets cannot drift apart
// between the two. The comparison switch has no key, so it does not outlast the program, and a
// reset turns it off along with the rest.
THearingSettings Hearing;
bool ComparingWithPartialSum = false;
TFileLocation SoundInputFile{{}, {}, {}, {}, {}, {}, 1};

namespace {
// Runs during static initialization, so the reset step is registered without a call from the
// module's start; the variable exists only to carry that call.
[[maybe_unused]] const bool HearingResetRegistered = RegisterResetStep(ResetHearingModuleState);
} // namespace

double VolumeGain(int percent) {
    const double v = std::clamp(percent, 0, 100) / 100.0;
    // 50 % gives 0.125 and 80 % gives 0.512, while 0 stays silent and 100 stays full scale.
    return v * v * v;
}

void ResetHearingModuleState() {
    Hearing = {};
    ComparingWithPartialSum = false;
    SoundInputFile = TFileLocation{{}, {}, {}, {}, {}, {}, 1};
    ForgetHearingCaches();
}

namespace UnitHearing {
namespace {
constexpr QStringView SectionHearing = u"Hearing";
constexpr QStringView SectionSoundInputFile = u"SoundInputFile";

template <typename TUse>
void WithHearingKeys(TUse &&use) {
    auto &h = Hearing;
    // Built anew at each call, so the default path is the Files.IniFilePath of that moment.
    const TIniKey keys[] = {
        {SectionHearing, u"SpeakerPlays",
         TIniIntegerKey{&h.SpeakerPlays, SpeakerPlaysPartialSum, 0, SpeakerPlaysCount - 1, TIniOutOfRange::Default}},
        {SectionHearing, u"Volume", TIniIntegerKey{&h.Volume, DefaultVolume, 0, 100}},
        {SectionHearing, u"BuildUpRate", TIniIntegerKey{&h.BuildUpRate, DefaultBuildUpRate, MinBuildUpRate, MaxBuildUpRate}},
        {SectionHearing, u"RecordSeconds",
         TIniIntegerKey{&h.RecordSeconds, DefaultRecordSeconds, MinRecordSeconds, MaxRecordSeconds}},

        {SectionSoundInputFile, u"SoundInputFilePath", TIniStringKey{&SoundInputFile.Path, Files.IniFilePath}},
        {SectionSoundInputFile, u"SoundInputFileSpec", TIniStringKey{&SoundInputFile.Spec, {}}},
        {SectionSoundInputFile, u"SoundInputFileFilterIndex", UnboundedIniInteger(&SoundInputFile.FilterIndex, 1)},
    };
    use(std::span<const TIniKey>(keys));
}
} // namespace

void ReadIniFileKeys(const TIniFile &ini) {
    WithHearingKeys([&ini](std::span<const TIniKey> keys) { ReadIniKeys(ini, keys); });
    // Has to follow the read of the table, which sets SpeakerPlays itself; a stored choice, even
    // 0, wins over the old switch.
    if (!ini.ValueExists(SectionHearing, u"SpeakerPlays") && ini.ReadBool(u"Analysis", u"PlayResidual", false))
        Hearing.SpeakerPlays = SpeakerPlaysResidual;
}

void WriteIniFileKeys(TIniFile &ini) {
    WithHearingKeys([&ini](std::span<const TIniKey> keys) { WriteIniKeys(ini, keys); });
}

} // namespace UnitHearing
