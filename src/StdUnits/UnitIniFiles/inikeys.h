// SPDX-License-Identifier: GPL-3.0-or-later
// A module's keys of the settings file as one table: for each key its section and name, its type, its
// default, for a number the range it may take and what a value outside becomes, and the variable it
// feeds. One routine reads a table from a settings file in memory and one writes it, so that no key is
// read without its range or written in another place than it is read. Every module that keeps settings
// (the main window, the settings dialog, the debug window, the analysis and the function module)
// describes its keys so.
#pragma once

#include "StdUnits/UnitIniFiles/unitinifiles.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <span>
#include <variant>

// What a number outside its key's range becomes.
enum class TIniOutOfRange : std::uint8_t {
    Nearest,   // the nearer end of the range: counts, widths, sizes, indices into tables
    Default,   // the key's default: numbers that name something (a coefficient set, a window state)
    Low16Bits, // its low 16 bits, unsigned (the play time)
};

// An integer variable of any integral or enumeration type, read and written as an int.
class TIniIntegerVariable {
public:
    template <typename T>
    TIniIntegerVariable(T *variable) : Variable(variable), Get(&GetAs<T>), Set(&SetAs<T>) {}
    int Value() const { return Get(Variable); }
    void SetValue(int value) const { Set(Variable, value); }

private:
    template <typename T>
    static int GetAs(const void *variable) {
        return static_cast<int>(*static_cast<const T *>(variable));
    }
    template <typename T>
    static void SetAs(void *variable, int value) {
        *static_cast<T *>(variable) = static_cast<T>(value);
    }
    void *Variable;
    int (*Get)(const void *);
    void (*Set)(void *, int);
};

// A number key cannot be made without its range.
struct TIniIntegerKey {
    TIniIntegerKey(TIniIntegerVariable variable, int defaultValue, int min, int max,
                   TIniOutOfRange outOfRange = TIniOutOfRange::Nearest)
        : Variable(variable), Default(defaultValue), Min(min), Max(max), OutOfRange(outOfRange) {}
    TIniIntegerVariable Variable;
    int Default;
    int Min;
    int Max;
    TIniOutOfRange OutOfRange;
};

// A number whose every value can be used as it is: a place on the screen (the window placement brings a
// window onto a screen), a colour, a filter index (a filter the dialog does not have selects its first).
TIniIntegerKey UnboundedIniInteger(TIniIntegerVariable variable, int defaultValue);

struct TIniBooleanKey {
    bool *Variable;
    bool Default;
};

struct TIniStringKey {
    QString *Variable;
    QString Default;
    // An empty value is not written into a file without the key's section: a module that never had
    // anything to keep leaves the file as the others write it.
    bool OmittedWhileEmpty = false;
};

struct TIniKey {
    QStringView Section;
    QStringView Name;
    std::variant<TIniIntegerKey, TIniBooleanKey, TIniStringKey> Value;
    // Written only while this is true; null: always.
    const bool *WrittenWhen = nullptr;
};

// Every key of the table into its variable: a missing key or a value of the wrong kind gives the default,
// a number outside its range is treated as its key says.
void ReadIniKeys(const TIniFile &ini, std::span<const TIniKey> keys);
// Every key of the table from its variable, in the table's order.
void WriteIniKeys(TIniFile &ini, std::span<const TIniKey> keys);
