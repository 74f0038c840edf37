// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing a table of settings keys.
#include "StdUnits/UnitIniFiles/inikeys.h"

#include <algorithm>
#include <limits>

namespace {
// Applies the key's rule to a value just read. With a range of 1 to 7, a 9 becomes 7 under Nearest
// and the key's default under Default; Low16Bits ignores Min and Max, so 65537 becomes 1 and −1
// becomes 65535.
int HeldToRange(const TIniIntegerKey &key, int value) {
    switch (key.OutOfRange) {
    case TIniOutOfRange::Nearest: return std::clamp(value, key.Min, key.Max);
    case TIniOutOfRange::Default: return value >= key.Min && value <= key.Max ? value : key.Default;
    case TIniOutOfRange::Low16Bits: return static_cast<std::uint16_t>(value);
    }
    // Reached only when OutOfRange holds none of the enumerators.
    return key.Default;
}

// Overloaded lambdas, one per kind of key.
template <typename... Kinds>
struct TByKind : Kinds... {
    using Kinds::operator()...;
};
template <typename... Kinds>
TByKind(Kinds...) -> TByKind<Kinds...>;
} // namespace

TIniIntegerKey UnboundedIniInteger(TIniIntegerVariable variable, int defaultValue) {
    // With the whole int range as bounds, the clamp of Nearest changes nothing.
    return {variable, defaultValue, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
}

void ReadIniKeys(const TIniFile &ini, std::span<const TIniKey> keys) {
    for (const TIniKey &key : keys) {
        std::visit(TByKind{
                       [&](const TIniIntegerKey &k) {
                           // A missing or unparsable number comes back as k.Default and passes
                           // through the range rule too, so under Nearest a default outside the
                           // range would be clamped.
                           k.Variable.SetValue(HeldToRange(k, ini.ReadInteger(key.Section, key.Name, k.Default)));
                       },
                       [&](const TIniBooleanKey &k) { *k.Variable = ini.ReadBool(key.Section, key.Name, k.Default); },
                       [&](const TIniStringKey &k) { *k.Variable = ini.ReadString(key.Section, key.Name, k.Default); },
                   },
                   key.Value);
    }
}

void WriteIniKeys(TIniFile &ini, std::span<const TIniKey> keys) {
    for (const TIniKey &key : keys) {
        if (key.WrittenWhen && !*key.WrittenWhen)
            continue;
        std::visit(TByKind{
                       [&](const TIniIntegerKey &k) { ini.WriteInteger(key.Section, key.Name, k.Variable.Value()); },
                       [&](const TIniBooleanKey &k) { ini.WriteBool(key.Section, key.Name, *k.Variable); },
                       [&](const TIniStringKey &k) {
                           // The test sees the file as written so far: a key of the same section
                           // written earlier in the table makes the section exist, and then the
                           // empty value is written and replaces an old one.
                           if (k.OmittedWhileEmpty && k.Variable->isEmpty() && !ini.SectionExists(key.Section))
                               return;
                           ini.WriteString(key.Section, key.Name, *k.Variable);
                       },
                   },
                   key.Value);
    }
}
