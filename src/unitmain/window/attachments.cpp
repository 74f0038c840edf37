// SPDX-License-Identifier: GPL-3.0-or-later
// What the modules attached to the main window.
#include "unitmain/window/attachments.h"

#include <utility>

namespace {
// Functions' own statics, filled by the modules' start steps; they are the program's shape, not its
// state, and stay through ResetProgramState.
std::vector<TGraphMenuItem> &GraphMenuItems() {
    // Built on the first call, so an attachment made while another file's globals are still being
    // initialised already finds a usable list.
    static std::vector<TGraphMenuItem> items;
    return items;
}

std::vector<TGraphMenuItem> &SpeakerMenuItems() {
    static std::vector<TGraphMenuItem> items;
    return items;
}

std::pair<const TMultilingualString *, const TMultilingualString *> &SpeakerMenuTitle() {
    static std::pair<const TMultilingualString *, const TMultilingualString *> title{nullptr, nullptr};
    return title;
}

std::vector<TWindowKey> &WindowKeys() {
    static std::vector<TWindowKey> keys;
    return keys;
}

TSettingsCommand &SettingsCommand() {
    static TSettingsCommand command = nullptr;
    return command;
}

std::vector<TCurveSetting> &CurveSettings() {
    static std::vector<TCurveSetting> settings;
    return settings;
}
} // namespace

// Returns the item's position in the list: the first one attached gets 0, the third gets 2.
// Entries are only ever appended, so the number stays valid.
int AttachGraphMenuItem(const TGraphMenuItem &item) {
    GraphMenuItems().push_back(item);
    return int(GraphMenuItems().size()) - 1;
}

// This is the live list, not a copy: a later attachment may move its elements, so iterators and
// element addresses must not be kept across one.
const std::vector<TGraphMenuItem> &AttachedGraphMenuItems() { return GraphMenuItems(); }

// Counted separately from the graph menu's items, so both menus have an item 0.
int AttachSpeakerMenuItem(const TGraphMenuItem &item) {
    SpeakerMenuItems().push_back(item);
    return int(SpeakerMenuItems().size()) - 1;
}

const std::vector<TGraphMenuItem> &AttachedSpeakerMenuItems() { return SpeakerMenuItems(); }

// Only the addresses are stored, so both texts must outlive their use; a second call replaces the
// pair.
void AttachSpeakerMenuTitle(const TMultilingualString *title, const TMultilingualString *hint) {
    SpeakerMenuTitle() = {title, hint};
}

// Null until a title has been attached.
const TMultilingualString *AttachedSpeakerMenuTitle() { return SpeakerMenuTitle().first; }
const TMultilingualString *AttachedSpeakerMenuHint() { return SpeakerMenuTitle().second; }

void AttachWindowKey(const TWindowKey &key) { WindowKeys().push_back(key); }

const std::vector<TWindowKey> &AttachedWindowKeys() { return WindowKeys(); }

// There is one slot: the last command attached wins.
void AttachSettingsCommand(TSettingsCommand command) { SettingsCommand() = command; }

TSettingsCommand AttachedSettingsCommand() { return SettingsCommand(); }

void AttachCurveSetting(const TCurveSetting &setting) { CurveSettings().push_back(setting); }

const std::vector<TCurveSetting> &AttachedCurveSettings() { return CurveSettings(); }
